/*
 * Creates report entries and renames them, making the object first when a new entry holds none.
 */
#include "app/explorer/dbexplorerreport.h"

#include <new>

#include "core/tbxdbobject.h"

DbExplorerReport::~DbExplorerReport() = default;

ExplorerEntry* DbExplorerReport::Create() { return new (std::nothrow) DbExplorerReport(); }

bool DbExplorerReport::Rename(const String& rNewName) {
  if (IsNew()) {
    if (TbxDbObject* p = GetHeldContent()) return p->Rename(rNewName);
    TbxDbObject* p = MakeNewContent(rNewName);
    if (!p) return false;
    SetName(p->GetName());
    return true;
  }
  TbxDbObject* p = GetContentObject();
  // A busy object refuses the rename; the new-entry branch above does not ask this.
  return p && !p->IsBusy() && p->Rename(rNewName);
}
