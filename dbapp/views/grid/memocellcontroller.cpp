/*
 * Reads changes, selection and caret from the cell's editing engine. Left and Home share the test
 * for the start, Right and End the one for the end; other keys leave without a look at the
 * selection.
 */
#include "views/grid/memocellcontroller.h"

#include "views/grid/memocellwindow.h"

MemoCellController::MemoCellController(MemoCellWindow* pCell) : CellController(pCell) {}

MemoCellWindow& MemoCellController::GetCell() const {
  return static_cast<MemoCellWindow&>(GetWindow());
}

bool MemoCellController::HasChanged() const { return GetCell().GetEngine().IsModified(); }

void MemoCellController::ResetChanged() { GetCell().GetEngine().ClearModified(); }

bool MemoCellController::EngineAllowsLeave(const CellEditEngine& rEngine, uint16_t nCode) {
  const bool bStart = nCode == KEY_LEFT || nCode == KEY_HOME;
  const bool bEnd = nCode == KEY_RIGHT || nCode == KEY_END;
  if (!bStart && !bEnd) return true;
  const Selection aSel = rEngine.GetSelection();
  if (aSel.nMin != aSel.nMax) return false;
  // The position counts within the paragraph, so Left also leaves from the start of a second
  // paragraph.
  if (bStart) return rEngine.GetParagraphPos() == 0;
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  return aSel.nMax >= 0 && static_cast<uint32_t>(aSel.nMax) == rEngine.GetTextLen();
}

bool MemoCellController::AllowsLeave(const KeyEvent& rEvent) const {
  return EngineAllowsLeave(GetCell().GetEngine(), rEvent.aKeyCode.GetCode());
}

void MemoCellController::SetChangeLink(const Link& rLink) { GetCell().SetChangeLink(rLink); }
