/*
 * Adds two reports to the work of the base grid: one handler call when a cell changed in a
 * modified record, another when a slot switched the edit mode.
 */
#include "views/browse/tbxtablebrowsewindow.h"

namespace {

// The address is the type id; the value is not read.
const char cTableBrowseWindow = 0;

}  // namespace

TbxTableBrowseWindow::TbxTableBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner,
                                           TbxStatementObject* pStatement)
    : TbxBrowseWindow(pNewParent, pNewOwner, pStatement, TBXBROWSE_TOOLBOX_TABLE) {}

TbxTableBrowseWindow::TbxTableBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement)
    : TbxBrowseWindow(pNewParent, pStatement) {}

TbxTableBrowseWindow::~TbxTableBrowseWindow() = default;

TypeId TbxTableBrowseWindow::StaticType() { return &cTableBrowseWindow; }
bool TbxTableBrowseWindow::IsTypeOf(TypeId aType) {
  return aType == StaticType() || DocumentBrowseControl::IsTypeOf(aType);
}
TypeId TbxTableBrowseWindow::Type() const { return StaticType(); }
bool TbxTableBrowseWindow::IsA(TypeId aType) const { return IsTypeOf(aType); }

bool TbxTableBrowseWindow::PrepareClose() { return CommitRecord(true); }

void TbxTableBrowseWindow::CellChanged() {
  // The base handles the change first, so that IsRowModified is asked afterwards.
  TbxBrowseWindow::CellChanged();
  // Each change of a cell: the record may have been saved since the last one.
  if (IsRowModified()) aChangeHdl.Call(this);
}

void TbxTableBrowseWindow::Execute(uint16_t nSlot, Request* pRequest) {
  // Read before the base runs and compared after it, so a slot that leaves the mode as it was
  // reports nothing.
  const bool bWasEditing = IsEditMode();
  TbxBrowseWindow::Execute(nSlot, pRequest);
  if (IsEditMode() != bWasEditing) aEditModeHdl.Call(this);
}
