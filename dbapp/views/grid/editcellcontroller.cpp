/*
 * Judges the cell by the state of its Edit: the modify flag stands for a change, and the selection
 * decides whether a horizontal cursor key may leave the cell.
 */
#include "views/grid/editcellcontroller.h"

#include "controls/edit.h"

EditCellController::EditCellController(Edit* pEdit) : CellController(pEdit) {}

Edit& EditCellController::GetEdit() const { return static_cast<Edit&>(GetWindow()); }

bool EditCellController::HasChanged() const { return GetEdit().IsModified(); }

void EditCellController::ResetChanged() { GetEdit().ClearModifyFlag(); }

bool EditCellController::EditAllowsLeave(const Edit& rEdit, uint16_t nCode) {
  if (nCode != KEY_LEFT && nCode != KEY_RIGHT) return true;
  const Selection aSel = rEdit.GetSelection();
  if (aSel.nMin != aSel.nMax) return false;
  if (nCode == KEY_LEFT) return aSel.nMin == 0;
  // With the text "abc" Right leaves only from position 3. In an empty text position 0 is both
  // start and end, so either key leaves.
  return aSel.nMax == static_cast<int32_t>(rEdit.GetText().Len());
}

bool EditCellController::AllowsLeave(const KeyEvent& rEvent) const {
  return EditAllowsLeave(GetEdit(), rEvent.aKeyCode.GetCode());
}

void EditCellController::SetChangeLink(const Link& rLink) { GetEdit().SetModifyHdl(rLink); }
