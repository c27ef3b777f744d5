/*
 * Lets every key leave the cell unless a derived controller overrides AllowsLeave().
 */
#include "views/grid/cellcontroller.h"

CellController::~CellController() = default;

bool CellController::AllowsLeave(const KeyEvent&) const { return true; }
