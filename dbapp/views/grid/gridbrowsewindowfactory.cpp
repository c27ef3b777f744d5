/*
 * Opens a document grid over a new statement of a TbxDataObject and answers null for other
 * objects. The type query makes the same test without creating a statement.
 */
#include "views/grid/gridbrowsewindowfactory.h"

#include <new>

#include "core/tbxdataobject.h"
#include "core/tbxstatementobject.h"
#include "kutils/countedobject.h"
#include "views/grid/documentbrowsecontrol.h"

Window* GridBrowseWindowFactory::CreateBrowseWindow(Window* pParent, TbxDbObject& rObject,
                                                    void*) {
  if (!rObject.IsA(TbxDataObject::StaticType())) return nullptr;
  const CountedRef<TbxStatementObject> xStatement(
      static_cast<TbxDataObject&>(rObject).CreateStatement());
  // A statement that cannot be made gives null, as does a lack of memory below, so a type from
  // GetBrowseWindowType does not promise a window.
  if (!xStatement) return nullptr;
  return new (std::nothrow) DocumentBrowseControl(pParent, xStatement.Get(), nullptr);
}

TypeId GridBrowseWindowFactory::GetBrowseWindowType(const TbxDbObject& rObject) const {
  return rObject.IsA(TbxDataObject::StaticType()) ? DocumentBrowseControl::StaticType() : nullptr;
}

ToolBox* GridBrowseWindowFactory::GetBrowseToolBox(TbxDbObject&) { return nullptr; }
