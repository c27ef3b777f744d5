// TbxBrowseWindowFactory: how the core makes the stand-alone browse windows of tables and
// queries, which stand on the data browse grid of the database views: the views implement it,
// and the module's browse-window operations go through it.
#pragma once

#include "foundation/typedobject.h"

class FrameLinkOwner;
class TbxDbObject;
class ToolBox;
class Window;

class TbxBrowseWindowFactory {
 public:
  virtual ~TbxBrowseWindowFactory() = default;
  // A browse window in the parent for a table or query object, shown for the owner (the
  // caller's object), over a new statement object of the content object; null for an object
  // of another kind or when it cannot be made.
  virtual Window* CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, FrameLinkOwner* pOwner) = 0;
  // The type of that window for the object; null for another kind (the framework's default).
  virtual TypeId GetBrowseWindowType(const TbxDbObject& rObject) const = 0;
  // The tool box of the object's browse window; null when it has none or is of another kind.
  virtual ToolBox* GetBrowseToolBox(TbxDbObject& rObject) = 0;
};
