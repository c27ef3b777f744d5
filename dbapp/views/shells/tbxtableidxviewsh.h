// TbxTableIdxViewSh: the index design view: the indexes of the table, edited in a `IndexDesignEditor`.
#pragma once

#include "views/shells/indexdesigneditor.h"
#include "views/shells/tbxtableeditorviewsh.h"

class TbxTableIdxViewSh final
    : public TbxTableEditorViewSh<IndexDesignEditor, TbxTableIdxViewSh, TBX_INTERFACE_TABLE_INDEX_VIEW, TBX_VIEW_TABLE_INDEX> {
 public:
  static constexpr const char* kInterfaceName = "TbxTableIdxViewSh";

  explicit TbxTableIdxViewSh(ViewFrame& rOnFrame) : TbxTableEditorViewSh(rOnFrame) {}

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
