// TbxTableBrowseWindow: the browse window of a table: the document grid with sorting and
// filtering by the dialogs (TbxBrowseWindow), stand-alone with the module's table tool box.
#pragma once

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
};
