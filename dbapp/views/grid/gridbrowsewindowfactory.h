// GridBrowseWindowFactory: the module's browse windows of tables and queries while no browse
// window of their own exists: a document grid over a new statement of the object, without a
// tool box (the framework serves its save, undo and edit-mode slots).
#pragma once

#include "core/tbxbrowsewindowfactory.h"

class GridBrowseWindowFactory final : public TbxBrowseWindowFactory {
 public:
  Window* CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, void* pOwner) override;
  TypeId GetBrowseWindowType(const TbxDbObject& rObject) const override;
  ToolBox* GetBrowseToolBox(TbxDbObject& rObject) override;
};
