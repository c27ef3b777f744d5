// TbxTableDesignViewSh: the table design view: the fields of the table, edited in a `TableDesignEditor`.
#pragma once

#include "views/shells/tabledesigneditor.h"
#include "views/shells/tbxtableeditorviewsh.h"

class TbxTableDesignViewSh final
    : public TbxTableEditorViewSh<TableDesignEditor, TbxTableDesignViewSh, TBX_INTERFACE_TABLE_DESIGN_VIEW, TBX_VIEW_TABLE_DESIGN> {
 public:
  static constexpr const char* kInterfaceName = "TbxTableDesignViewSh";

  explicit TbxTableDesignViewSh(ViewFrame& rOnFrame) : TbxTableEditorViewSh(rOnFrame) {}

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
