// TbxBrowseWindows: the module's stand-alone browse windows: a table window for a table
// object, a query window for a query object, each over a new statement of the object.
#pragma once

#include "core/tbxbrowsewindowfactory.h"

class TbxBrowseWindows final : public TbxBrowseWindowFactory {
 public:
  Window* CreateBrowseWindow(Window* pNewParent, TbxDbObject& rObject,
                             FrameLinkOwner* pOwner) override;
  TypeId GetBrowseWindowType(const TbxDbObject& rObject) const override;
  ToolBox* GetBrowseToolBox(TbxDbObject& rObject) override;
};
