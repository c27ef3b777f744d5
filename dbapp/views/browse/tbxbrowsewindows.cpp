/*
 * Makes the browse window that fits an object's run-time type and later finds its tool box through
 * the same object. Nothing is recorded here, so that lookup relies on TbxBrowseWindow::FindFor.
 * The caller gets a raw pointer and owns the window.
 */
#include "views/browse/tbxbrowsewindows.h"

#include <new>

#include "core/tbxqueryobject.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtableobject.h"
#include "kutils/countedobject.h"
#include "views/browse/tbxquerybrowsewindow.h"
#include "views/browse/tbxtablebrowsewindow.h"

Window* TbxBrowseWindows::CreateBrowseWindow(Window* pNewParent, TbxDbObject& rObject,
                                             FrameLinkOwner* pOwner) {
  const bool bTable = rObject.IsA(TbxTableObject::StaticType());
  if (!bTable && !rObject.IsA(TbxQueryObject::StaticType())) return nullptr;
  // The kind test above makes this cast valid. The local reference ends on return, so the window
  // needs a hold of its own on the statement.
  const CountedRef<TbxStatementObject> xStatement(
      static_cast<TbxDataObject&>(rObject).CreateStatement());
  if (!xStatement) return nullptr;
  if (bTable) return new (std::nothrow) TbxTableBrowseWindow(pNewParent, pOwner, xStatement.Get());
  return new (std::nothrow) TbxQueryBrowseWindow(pNewParent, pOwner, xStatement.Get());
}

TypeId TbxBrowseWindows::GetBrowseWindowType(const TbxDbObject& rObject) const {
  if (rObject.IsA(TbxTableObject::StaticType())) return TbxTableBrowseWindow::StaticType();
  if (rObject.IsA(TbxQueryObject::StaticType())) return TbxQueryBrowseWindow::StaticType();
  return nullptr;
}

ToolBox* TbxBrowseWindows::GetBrowseToolBox(TbxDbObject& rObject) {
  TbxBrowseWindow* pWindow = TbxBrowseWindow::FindFor(rObject);
  return pWindow ? pWindow->GetOwnToolBox() : nullptr;
}
