// TbxTableBrowseWindow: the browse window of a table: the document grid with sorting and
// filtering by the dialogs (TbxBrowseWindow), stand-alone with the module's table tool box.
// Its rows are stored as they are written, so its close test only commits the record being
// edited (asking whether to save it). The change handler hears of each change of a cell of
// the record being edited, the edit-mode handler when a slot switched the edit mode
// (whichever way the slot came: through the view, or the grid's own interceptor while it has
// the focus).
#pragma once

#include "kutils/link.h"
#include "views/browse/tbxbrowsewindow.h"

class TbxTableBrowseWindow : public TbxBrowseWindow {
 public:
  TbxTableBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner, TbxStatementObject* pStatement);
  TbxTableBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement);
  ~TbxTableBrowseWindow() override;

  static TypeId StaticType();
  static bool IsTypeOf(TypeId aType);
  TypeId Type() const override;
  bool IsA(TypeId aType) const override;

  // False when the user cancelled saving the edited record or it could not be written.
  bool PrepareClose();
  void SetChangeHdl(const Link& rLink) { aChangeHdl = rLink; }
  void SetEditModeHdl(const Link& rLink) { aEditModeHdl = rLink; }
  void CellChanged() override;
  void Execute(uint16_t nSlot, Request* pRequest) override;

 private:
  Link aChangeHdl;
  Link aEditModeHdl;
};
