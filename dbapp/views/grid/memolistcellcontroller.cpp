/*
 * Works on the text cell inside the list cell: its engine holds the modified flag and the caret,
 * and its change link reports edits. The popup's focus is asked for first, and only then the rule
 * shared with MemoCellController.
 */
#include "views/grid/memolistcellcontroller.h"

#include "views/grid/memocellcontroller.h"
#include "views/grid/memocellwindow.h"
#include "views/grid/memolistcellwindow.h"

MemoListCellController::MemoListCellController(MemoListCellWindow* pCell)
    : CellController(pCell) {}

MemoListCellWindow& MemoListCellController::GetCell() const {
  return static_cast<MemoListCellWindow&>(GetWindow());
}

bool MemoListCellController::HasChanged() const {
  return GetCell().GetMemo().GetEngine().IsModified();
}

void MemoListCellController::ResetChanged() { GetCell().GetMemo().GetEngine().ClearModified(); }

bool MemoListCellController::AllowsLeave(const KeyEvent& rEvent) const {
  const uint16_t nCode = rEvent.aKeyCode.GetCode();
  switch (nCode) {
    case KEY_DOWN:
    case KEY_UP:
    case KEY_PAGEUP:
    // The vertical keys depend on the list's focus alone; the caret's line in the text plays no
    // part.
    case KEY_PAGEDOWN: return !GetCell().IsListFocused();
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_HOME:
    case KEY_END:
      // Home at the start of a paragraph leaves while the list is unfocused, but stays once the
      // list has the focus.
      return !GetCell().IsListFocused() &&
             MemoCellController::EngineAllowsLeave(GetCell().GetMemo().GetEngine(), nCode);
    default: return true;
  }
}

void MemoListCellController::SetChangeLink(const Link& rLink) {
  GetCell().GetMemo().SetChangeLink(rLink);
}
