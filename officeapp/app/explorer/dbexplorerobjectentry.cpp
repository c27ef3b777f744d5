#include "app/explorer/dbexplorerobjectentry.h"

#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/dbexplorerurl.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "tbeengine.h"

namespace {

// The object kinds' rows in the kinds' table.
uint16_t KindIndex(uint16_t nKind) { return static_cast<uint16_t>(2 + 2 * (nKind < 4 ? nKind : 0)); }

TbxServices* Services() {
  TbxModule* pModule = GetDbExplorerModule();
  return pModule ? pModule->GetServices() : nullptr;
}

}  // namespace

DbExplorerObjectEntry::DbExplorerObjectEntry(uint16_t nNewKind)
    : ExplorerEntry(4), nKind(nNewKind), bNew(true) {}

DbExplorerObjectEntry::DbExplorerObjectEntry(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
    : ExplorerEntry(nNewStyle), nKind(nNewKind), bNew(bNewNew) {}

DbExplorerObjectEntry::DbExplorerObjectEntry(const String& rName, TbeDatabase* pDb,
                                             uint16_t nNewKind, uint16_t nNewStyle)
    : ExplorerEntry(nNewStyle), nKind(nNewKind), bNew(false) {
  aDatabase.Share(pDb);
  SetName(rName);
}

DbExplorerObjectEntry::~DbExplorerObjectEntry() = default;

ExplorerEntry* DbExplorerObjectEntry::CreateBase() { return nullptr; }

bool DbExplorerObjectEntry::IsKind(ExplorerCreateFunc pKind) const {
  return pKind == GetKind() || pKind == &CreateBase || ExplorerEntry::IsKind(pKind);
}

TbxDbObject* DbExplorerObjectEntry::GetContentObject() {
  if (!pContent && aDatabase.Get())
    if (TbxServices* pServices = Services())
      pContent.Reset(pServices->OpenContent(aDatabase.Get(), nKind, GetName(), false));
  return pContent.Get();
}

void DbExplorerObjectEntry::SetContentObject(TbxDbObject* pObject) { pContent.Reset(pObject); }

ExplorerImage DbExplorerObjectEntry::GetImage(uint16_t nMode) {
  return DbExplorerImage(GetDbExplorerKind(KindIndex(nKind)).nImage, nMode);
}

bool DbExplorerObjectEntry::InitFromUrl(const String& rUrl) {
  DbExplorerUrl aUrl;
  TbxModule* pModule = GetDbExplorerModule();
  if (!DbExplorerUrl::Read(rUrl, aUrl) || !pModule) return false;
  aDatabase.Adopt(pModule->GetDatabase(aUrl.aDatabase, false));
  if (!aDatabase.Get()) return false;
  SetName(aUrl.aName);
  if (!GetContentObject()) return false;
  bNew = false;
  return true;
}

DbExplorerEntry* DbExplorerObjectEntry::FindFolder(ExplorerEntry* pParent) {
  if (pParent && pParent->IsKind(&DbExplorerEntry::CreateBase))
    return static_cast<DbExplorerEntry*>(pParent);
  if (pParent && pParent->IsKind(&CreateBase) && pParent->GetParent() &&
      pParent->GetParent()->IsKind(&DbExplorerEntry::CreateBase))
    return static_cast<DbExplorerEntry*>(pParent->GetParent());
  return nullptr;
}

bool DbExplorerObjectEntry::InitAsNew(ExplorerEntry* pNewParent) {
  (void)ExplorerEntry::InitAsNew(pNewParent);
  DbExplorerEntry* pFolder = FindFolder(pNewParent);
  if (!pFolder || !pFolder->GetDatabase()) return false;
  aDatabase.Share(pFolder->GetDatabase());
  if (GetName().IsEmpty()) SetName(pFolder->GetNewName());
  bNew = true;
  return true;
}

bool DbExplorerObjectEntry::Commit() {
  if (GetContentObject() && !IsInitialised()) {
    bNew = false;
    SetInitialised();
  }
  return true;
}

String DbExplorerObjectEntry::GetUrl() {
  TbxDbObject* p = GetContentObject();
  return p ? p->GetURL() : String();
}

void DbExplorerObjectEntry::Refresh() {}

void DbExplorerObjectEntry::GetStateImage(uint16_t& rnCode) {
  ExplorerEntry::GetStateImage(rnCode);
  rnCode = 0;
}

bool DbExplorerObjectEntry::Open(const String& rTarget) {
  if (rTarget == String("_explorer") || rTarget == String("_browser")) {
    TbxDbObject* p = GetContentObject();
    return p && p->IsUsable() && ExplorerEntry::Open(String("_browser"));
  }
  return ExplorerEntry::Open(rTarget);
}

void DbExplorerObjectEntry::EditProperties() {}

bool DbExplorerObjectEntry::IsAllowed(uint16_t nOperation) {
  switch (nOperation) {
    case 1: return bNew || GetContentObject() != nullptr;
    case 2: case 6: case 7: case 8: case 9: return true;
    case 12: return !bNew && GetContentObject() != nullptr;
    default: return false;
  }
}
