/*
 * Keeps no state of its own: the current and the saved state both lie in the cell, and
 * ResetChanged makes them equal.
 */
#include "views/grid/checkboxcellcontroller.h"

#include "views/grid/checkboxcellwindow.h"

CheckBoxCellController::CheckBoxCellController(CheckBoxCellWindow* pCell) : CellController(pCell) {}

// The cast holds because the constructor accepts no other kind of window.
CheckBoxCellWindow& CheckBoxCellController::GetCell() const {
  return static_cast<CheckBoxCellWindow&>(GetWindow());
}

bool CheckBoxCellController::HasChanged() const {
  return GetCell().GetState() != (GetCell().bSavedState != 0);
}

void CheckBoxCellController::ResetChanged() { GetCell().bSavedState = GetCell().GetState() ? 1 : 0; }

void CheckBoxCellController::SetChangeLink(const Link& rLink) { GetCell().SetChangeLink(rLink); }
