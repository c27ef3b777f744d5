/*
 * Runs a folder that lists the objects of one kind in a database. The database comes from the
 * parent's file path or from a URL and is then held by a counted reference. Filling enumerates the
 * engine's names and makes a child for each; after that, hints add or remove single children, but
 * just while the database is held. New objects come from a wizard macro, started directly or
 * posted to the message loop.
 */
#include "app/explorer/dbexplorerentry.h"

#include <memory>
#include <string>

#include "app/application.h"
#include "app/basicdb/basicdatacontext.h"
#include "app/basicdb/dbcontenthint.h"
#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/dbexplorerobjectentry.h"
#include "app/explorer/dbexplorerurl.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "foundation/resourcestring.h"
#include "kotlib/stringitem.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/explorer/explorerfileentry.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/idhint.h"
#include "tavfrm/stringhint.h"
#include "tbeengine.h"

namespace {

// One record per folder, indexed by DbObjectKind, so the order of aFolders must follow the
// DBOBJECT constants.
struct FolderInfo {
  uint16_t nKindIndex;  // in the kinds' table
  uint16_t nNewName;    // the base of new names
  bool bAskDatabase;    // new names must be neither table nor query of the database
  const char* pMacro;
};

const FolderInfo aFolders[4] = {
    {1, 16525, true, "TableWizard.TableWizard.SubCreateTabelWithDefault"},
    {3, 16527, true, "QueryWizard.QueryWizard.QueryMainWithDefault"},
    {5, 16534, false, "FormWizard.FormWizard.MainWithDefault"},
    {7, 16536, false, "ReportWizard.ReportWizard.MainWithDefault"},
};

// A kind above 3 falls back to the tables record, which keeps the index inside the array.
const FolderInfo& Info(uint16_t nKind) { return aFolders[nKind < 4 ? nKind : 0]; }

const DbEntryKind aFolderUrlKinds[4] = {DbEntryKind::Tables, DbEntryKind::Queries,
                                        DbEntryKind::Forms, DbEntryKind::Reports};

}  // namespace

TbxModule* GetDbExplorerModule() {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? pApp->GetDatabaseEngine() : nullptr;
}

// The new reference is not counted again here, so the caller must not release it afterwards. Null
// just empties the holder.
void DbDatabaseRef::Adopt(TbeDatabase* pNew) {
  Reset();
  pDatabase = pNew;
}

// The new reference is taken before the old one is dropped. If pNew is the database already held,
// the reverse order could release its last reference before it is counted again.
void DbDatabaseRef::Share(TbeDatabase* pNew) {
  if (pNew) pNew->AddRef();
  Reset();
  pDatabase = pNew;
}

void DbDatabaseRef::Reset() {
  if (pDatabase) pDatabase->Release();
  pDatabase = nullptr;
}

DbExplorerEntry::DbExplorerEntry(uint16_t nNewKind) : ExplorerEntry(129), nKind(nNewKind) {
  SetFrameworkFlag(ENTRY_EXPANDABLE);
  const DbExplorerKindInfo& r = GetDbExplorerKind(Info(nKind).nKindIndex);
  SetName(ResourceString(TlvResId(r.nTitle)));
  if (TlvApplication* pApp = TlvApplication::Get()) {
    if (BasicDataContext* pContext = BasicDataContext::Get(*pApp)) StartListening(*pContext);
    // So that a table or query saved in its document shows up in an open folder.
    StartListening(*pApp);
  }
}

// A posted event carries a link to this entry, so it is withdrawn here; otherwise the message loop
// would call into a destroyed object.
DbExplorerEntry::~DbExplorerEntry() {
  EndListeningAll();
  if (pNewObjectEvent) Application::RemoveUserEvent(static_cast<::UserEvent*>(pNewObjectEvent));
}

// Makes nothing: the function's address serves as the mark that IsKind compares, which lets other
// code recognise any folder before casting to DbExplorerEntry.
ExplorerEntry* DbExplorerEntry::CreateBase() { return nullptr; }

bool DbExplorerEntry::IsKind(ExplorerCreateFunc pKind) const {
  return pKind == GetKind() || pKind == &CreateBase || ExplorerEntry::IsKind(pKind);
}

// Fetches the database once and keeps it. The parent must be a file entry with a path; when it is
// not, or the module gives no database, the result is null and the next call tries again.
TbeDatabase* DbExplorerEntry::GetDatabase() {
  if (!aDatabase.Get() && GetParent() && GetParent()->IsKind(&ExplorerFileEntry::Create)) {
    const String aPath = static_cast<ExplorerFileEntry*>(GetParent())->GetFilePath();
    if (TbxModule* pModule = GetDbExplorerModule(); pModule && !aPath.IsEmpty())
      aDatabase.Adopt(pModule->GetDatabase(aPath, true));
  }
  return aDatabase.Get();
}

ExplorerEntry* DbExplorerEntry::FindChild(const String& rName) const {
  for (uint16_t n = 0; n < GetChildCount(); ++n)
    if (ExplorerEntry* p = GetChild(n); p && p->GetName() == rName) return p;
  return nullptr;
}

uint16_t DbExplorerEntry::CountChildren(const String& rName) const {
  uint16_t nCount = 0;
  for (uint16_t n = 0; n < GetChildCount(); ++n)
    if (ExplorerEntry* p = GetChild(n); p && p->GetName() == rName) ++nCount;
  return nCount;
}

// While one event is waiting, further requests are dropped, so repeated calls start one wizard.
void DbExplorerEntry::PostNewObject() {
  if (pNewObjectEvent) return;
  pNewObjectEvent =
      Application::PostUserEventLink(Link::Create<&DbExplorerEntry::RunNewObject>(this), 0);
}

int32_t DbExplorerEntry::RunNewObject(void*) {
  // Cleared before NewObject runs, so that a request made while the wizard is up can be posted,
  // and the destructor does not remove an event that has already fired.
  pNewObjectEvent = nullptr;
  NewObject();
  return 0;
}

// Works on the held database and does nothing when none was fetched yet; it does not fetch one
// itself.
void DbExplorerEntry::StartWizard(const char* pMacro) {
  TbeDatabase* pDb = aDatabase.Get();
  TlvApplication* pApp = TlvApplication::Get();
  TbxModule* pModule = GetDbExplorerModule();
  if (!pDb || !pApp) return;
  const String aTitle(pDb->GetTitle().c_str());
  // The macro receives the title alone, so the bookmark that links the title to the database name
  // is added before the call.
  if (pModule && pModule->GetServices())
    pModule->GetServices()->AddBookmark(String(pDb->GetName().c_str()), aTitle);
  const StringItem aArgument(0, aTitle);
  const PoolItem* aArgs[1] = {&aArgument};
  std::unique_ptr<PoolItem> pResult;
  pApp->EnterMacroBracket();
  (void)pApp->CallMacro(0, String(pMacro), &pApp->GetMacroManager(), aArgs, &pResult);
  pApp->LeaveMacroBracket();
}

// Both sides are compared as explorer URLs, so the given database name is first put into the same
// form as the parent's URL.
bool DbExplorerEntry::IsOwnDatabase(const String& rDatabase) {
  return GetParent() &&
         DbExplorerUrl::IsSameEntry(DbExplorerDatabaseUrl(rDatabase), GetParent()->GetUrl());
}

// The notice of an object saved in its document: "database;name".
void DbExplorerEntry::ObjectSaved(const String& rText) {
  // For the text "a.pmb;Orders" the separator is at 5: the first five characters are the database
  // and the copy from 6 on gives "Orders". Text without a separator, or about another database, is
  // ignored.
  const uint16_t nSep = rText.Search(';');
  if (nSep == STRING_NOTFOUND || !IsOwnDatabase(rText.Copy(0, nSep))) return;
  const String aName = rText.Copy(static_cast<uint16_t>(nSep + 1));
  // An empty folder is filled as a whole, which picks up the saved object with the rest, so no
  // single child is added afterwards.
  if (GetChildCount() == 0) {
    FillChildren(1);
    if (FrameworkExplorer* pExplorer = FrameworkExplorer::Get()) pExplorer->ShowEntry(*this);
    return;
  }
  const std::string a(aName.GetStr());
  if (FindChild(aName)) return;
  // The notice does not say what kind of object was saved, so the engine is asked: a saved query
  // is added by the queries folder and passed over by the tables folder. Form and report folders
  // add no single child here.
  if ((nKind == DBOBJECT_TABLE && aDatabase.Get()->HasTable(a)) ||
      (nKind == DBOBJECT_QUERY && aDatabase.Get()->HasQuery(a)))
    AddChildFor(aName, 1);
}

// Handles two sources: the application's saved notice, which is text to be split, and the macro
// context's hints, which carry kind, database and name. A folder that holds no database ignores
// both.
void DbExplorerEntry::Notify(Broadcaster&, const Hint& rHint) {
  if (!aDatabase.Get()) return;
  if (rHint.IsA(StringHint::StaticType()) &&
      static_cast<const IdHint&>(rHint).GetId() == FRAMEWORK_HINT_OBJECT_SAVED) {
    ObjectSaved(static_cast<const StringHint&>(rHint).GetText());
    return;
  }
  if (!rHint.IsA(DbContentHint::StaticType())) return;
  const auto& r = static_cast<const DbContentHint&>(rHint);
  // The context reports on objects of other kinds and databases too, so both must match before the
  // children are touched.
  if (r.nKind != nKind || !IsOwnDatabase(r.aDatabase)) return;
  if (rHint.IsA(DbObjectCreatedHint::StaticType())) {
    if (GetChildCount() == 0) {
      FillChildren(1);
      if (FrameworkExplorer* pExplorer = FrameworkExplorer::Get()) pExplorer->ShowEntry(*this);
    } else {
      AddChildFor(r.aName, 1);
    }
  } else if (rHint.IsA(DbObjectRemovedHint::StaticType())) {
    if (ExplorerEntry* pChild = FindChild(r.aName)) {
      // Deleting takes the child out of this folder, which may drop its last reference; the hold
      // keeps it alive until Delete has returned.
      CountedRef<ExplorerEntry> pHold(pChild);
      (void)pChild->Delete();
    }
  }
}

// The child shares the database with a reference of its own, so it does not depend on how long the
// folder keeps its one.
void DbExplorerEntry::AddChildFor(const String& rName, uint16_t nFlag) {
  CountedRef<ExplorerEntry> pChild(NewDbObjectEntry(nKind, rName, aDatabase.Get()));
  InsertChild(pChild.Get(), 0, -1, -1, nFlag);
}

ExplorerImage DbExplorerEntry::GetImage(uint16_t nMode) {
  return DbExplorerImage(GetDbExplorerKind(Info(nKind).nKindIndex).nImage, nMode);
}

uint16_t DbExplorerEntry::GetIcon() { return GetDbExplorerKind(Info(nKind).nKindIndex).nIcon; }

// Reports success but changes nothing: the folder keeps the title from its kind's record.
bool DbExplorerEntry::Rename(const String&) { return true; }

// Gets the database from the URL alone, without a parent. A database held before is released even
// when the new one cannot be had.
bool DbExplorerEntry::InitFromUrl(const String& rUrl) {
  DbExplorerUrl aUrl;
  TbxModule* pModule = GetDbExplorerModule();
  if (!DbExplorerUrl::Read(rUrl, aUrl) || !pModule) return false;
  aDatabase.Adopt(pModule->GetDatabase(aUrl.aDatabase, true));
  return aDatabase.Get() != nullptr;
}

// The false result tells that a folder cannot be made new.
bool DbExplorerEntry::InitAsNew(ExplorerEntry* pNewParent) {
  (void)ExplorerEntry::InitAsNew(pNewParent);
  return false;
}

bool DbExplorerEntry::Commit() { return true; }

// Uses the name of the held database, or else the parent's file path, so asking for the URL does
// not fetch the database. Empty when neither gives a name.
String DbExplorerEntry::GetUrl() {
  DbExplorerUrl aUrl;
  aUrl.eKind = aFolderUrlKinds[nKind < 4 ? nKind : 0];
  if (TbeDatabase* pDb = aDatabase.Get())
    aUrl.aDatabase = String(pDb->GetName().c_str());
  else if (GetParent() && GetParent()->IsKind(&ExplorerFileEntry::Create))
    aUrl.aDatabase = static_cast<ExplorerFileEntry*>(GetParent())->GetFilePath();
  if (aUrl.aDatabase.IsEmpty()) return String();
  return aUrl.GetText();
}

void DbExplorerEntry::FillChildren(uint16_t nFlag) {
  // The extra flag goes to the base call alone; the children are inserted with the caller's flag.
  ExplorerEntry::FillChildren(static_cast<uint16_t>(nFlag | 0x1000));
  TbeDatabase* pDb = GetDatabase();
  if (!pDb) return;
  std::string aName;
  // The first call starts the enumeration and the later ones continue it until one returns false,
  // so two tables take three calls. The name is valid only after a true result.
  for (bool bFirst = true;; bFirst = false) {
    bool bMore = false;
    switch (nKind) {
      case DBOBJECT_TABLE: bMore = pDb->EnumTables(bFirst, aName); break;
      case DBOBJECT_QUERY: bMore = pDb->EnumQueries(bFirst, aName); break;
      default: bMore = pDb->EnumDocuments(nKind, bFirst, aName); break;
    }
    if (!bMore) break;
    AddChildFor(String(aName.c_str()), nFlag);
  }
}

// Has the engine read its table list again before the base refreshes; a database that is not held
// yet is not fetched for this.
void DbExplorerEntry::Refresh() {
  if (nKind == DBOBJECT_TABLE && aDatabase.Get()) aDatabase.Get()->RefreshTables();
  ExplorerEntry::Refresh();
}

void DbExplorerEntry::GetStateImage(uint16_t& rnCode) {
  ExplorerEntry::GetStateImage(rnCode);
  rnCode = 0;
}

bool DbExplorerEntry::Open(const String& rTarget) {
  return GetDatabase() ? ExplorerEntry::Open(rTarget) : false;
}

void DbExplorerEntry::EditProperties() {}

// Asks for the first table name only, which is enough to know whether there is one.
bool DbExplorerEntry::HasTable() {
  TbeDatabase* pDb = GetDatabase();
  std::string aName;
  return pDb && pDb->EnumTables(true, aName);
}

// New in the tables folder needs a connection that can create tables; in the other folders it
// needs at least one table to build on, so there it is also disabled without a database.
void DbExplorerEntry::FillMenu(EntryMenu& rMenu) {
  ExplorerEntry::FillMenu(rMenu);
  if (nKind == DBOBJECT_TABLE) {
    TbeDatabase* pDb = GetDatabase();
    TbeConnection* pConnection = pDb ? pDb->GetConnection() : nullptr;
    if (pDb && !(pConnection && pConnection->HasCapability(TBE_CAN_CREATE_TABLES)))
      rMenu.EnableItem(ENTRY_CMD_NEW, false);
  } else if (!HasTable()) {
    rMenu.EnableItem(ENTRY_CMD_NEW, false);
  }
}

bool DbExplorerEntry::IsAllowed(uint16_t nOperation) {
  switch (nOperation) {
    case 2: case 8: case 9: case 10: case 11: return true;
    default: return false;
  }
}

// Counts up from 1 until a name is free. If the base is "Query", Query1 is a table and Query2 a
// child, the result is Query3. Tables and queries are both checked because they share one set of
// names; for forms and reports just the children present in the folder count.
String DbExplorerEntry::GetNewName() {
  const FolderInfo& r = Info(nKind);
  const String aBase = ResourceString(TlvResId(r.nNewName));
  TbeDatabase* pDb = r.bAskDatabase ? GetDatabase() : nullptr;
  for (uint32_t n = 1;; ++n) {
    String aCandidate = aBase;
    aCandidate += String(std::to_string(n).c_str());
    const std::string a(aCandidate.GetStr());
    if (pDb && (pDb->HasQuery(a) || pDb->HasTable(a))) continue;
    if (!FindChild(aCandidate)) return aCandidate;
  }
}

void DbExplorerEntry::NewObject() { StartWizard(Info(nKind).pMacro); }
