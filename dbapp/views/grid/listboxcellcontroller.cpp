/*
 * Tracks changes and the caret in the cell's Edit, and adds one condition to the rules for
 * leaving: while the popup's list has the focus, the cursor keys stay with the list.
 */
#include "views/grid/listboxcellcontroller.h"

#include "controls/edit.h"
#include "views/grid/editcellcontroller.h"
#include "views/grid/editlistcellwindow.h"

ListBoxCellController::ListBoxCellController(EditListCellWindow* pCell) : CellController(pCell) {}

EditListCellWindow& ListBoxCellController::GetCell() const {
  return static_cast<EditListCellWindow&>(GetWindow());
}

bool ListBoxCellController::HasChanged() const { return GetCell().GetEdit().IsModified(); }

void ListBoxCellController::ResetChanged() { GetCell().GetEdit().ClearModifyFlag(); }

bool ListBoxCellController::AllowsLeave(const KeyEvent& rEvent) const {
  const uint16_t nCode = rEvent.aKeyCode.GetCode();
  switch (nCode) {
    case KEY_DOWN:
    case KEY_UP:
    case KEY_PAGEUP:
    case KEY_PAGEDOWN: return !GetCell().IsListFocused();
    case KEY_LEFT:
    case KEY_RIGHT:
      // The focus test comes first: Left at position 0 would leave by the Edit's rule, but still
      // stays in the cell while the list is focused.
      return !GetCell().IsListFocused() &&
             EditCellController::EditAllowsLeave(GetCell().GetEdit(), nCode);
    default: return true;
  }
}

void ListBoxCellController::SetChangeLink(const Link& rLink) {
  GetCell().GetEdit().SetModifyHdl(rLink);
}
