/*
 * Carries the work shared by the entries of a single table, query, form or report. An entry holds
 * its database and, once needed, a content object that GetContentObject opens by kind and name;
 * GetValidContent also checks and opens that object before it is shown or renamed. A new entry
 * either stays, getting its content when it is first renamed, or only starts a dialog or the
 * folder's wizard and reports false.
 */
#include "app/explorer/dbexplorerobjectentry.h"

#include <string>

#include "app/application.h"
#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/dbexplorerurl.h"
#include "app/explorer/dbnewobjectdialog.h"
#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "foundation/resourcestring.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "tbeengine.h"

namespace {

// The object kinds' rows in the kinds' table.
uint16_t KindIndex(uint16_t nKind) { return static_cast<uint16_t>(2 + 2 * (nKind < 4 ? nKind : 0)); }

// Null when there is no module or it has no services, so each caller tests the result.
TbxServices* Services() {
  TbxModule* pModule = GetDbExplorerModule();
  return pModule ? pModule->GetServices() : nullptr;
}

}  // namespace

DbExplorerObjectEntry::DbExplorerObjectEntry(uint16_t nNewKind)
    : ExplorerEntry(4), nKind(nNewKind), bNew(true) {}

DbExplorerObjectEntry::DbExplorerObjectEntry(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
    : ExplorerEntry(nNewStyle), nKind(nNewKind), bNew(bNewNew) {}

// The entry of an object that exists already: it shares the caller's database, and the content is
// not opened until something asks for it.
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

// Opens the content on the first call and keeps it. The look-up uses the entry's name, so database
// and name must be set before. A failed attempt stores nothing, and the next call tries again.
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
  // The name has to be set before the content is fetched, because the object is looked up by it.
  // The entry stops being new only when the object was found.
  SetName(aUrl.aName);
  if (!GetContentObject()) return false;
  bNew = false;
  return true;
}

// New entries can be asked for on the folder itself or on one of its objects; in the second case
// the folder is one level up. The search goes no further, and the IsKind tests are what make the
// casts valid.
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
  // A name set beforehand is kept; otherwise the folder offers a free one.
  if (GetName().IsEmpty()) SetName(pFolder->GetNewName());
  bNew = true;
  return true;
}

// The new mark is cleared once, when there is content and the entry is not initialised yet.
// Without content the entry stays as it is, and the result is true all the same.
bool DbExplorerObjectEntry::Commit() {
  if (GetContentObject() && !IsInitialised()) {
    bNew = false;
    SetInitialised();
  }
  return true;
}

// The content object makes the URL, so asking for it may open the object; empty when that fails.
String DbExplorerObjectEntry::GetUrl() {
  TbxDbObject* p = GetContentObject();
  return p ? p->GetURL() : String();
}

void DbExplorerObjectEntry::Refresh() {}

void DbExplorerObjectEntry::GetStateImage(uint16_t& rnCode) {
  ExplorerEntry::GetStateImage(rnCode);
  rnCode = 0;
}

// Both explorer targets end up in the browser frame and need content that can be opened; other
// targets go to the base unchecked.
bool DbExplorerObjectEntry::Open(const String& rTarget) {
  if (rTarget == String("_explorer") || rTarget == String("_browser"))
    return GetValidContent() && ExplorerEntry::Open(String("_browser"));
  return ExplorerEntry::Open(rTarget);
}

bool DbExplorerObjectEntry::Delete() {
  // The object goes before its entry: if it refuses to be deleted, the entry stays. An entry
  // without content is just removed.
  if (TbxDbObject* p = GetContentObject(); p && !p->Delete()) return false;
  return ExplorerEntry::Delete();
}

TbxDbObject* DbExplorerObjectEntry::GetValidContent() {
  TbxDbObject* p = GetContentObject();
  return p && p->IsUsable() && p->Open() ? p : nullptr;
}

// Tests for a stored object first, so that one not yet stored is not opened.
TbxDbObject* DbExplorerObjectEntry::GetStoredContent() {
  TbxDbObject* p = GetContentObject();
  return p && p->IsStored() ? GetValidContent() : nullptr;
}

bool DbExplorerObjectEntry::ShowContent(bool bFlag, uint16_t nView, bool bFrame,
                                        const String& rTarget) {
  TbxDbObject* p = GetValidContent();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!p) return false;
  const UInt16Item aView(ITEM_VIEW_ID, nView);
  const FrameItem aFrame(ITEM_FRAME, pApp ? pApp->GetDesktop().GetCurrent() : nullptr);
  const StringItem aTarget(ITEM_TARGET, rTarget);
  // A null pointer leaves an argument out: view 0, no frame wanted, or an empty target. The items
  // are locals, so their addresses hold just for this call.
  return p->Show(bFlag, {nView ? &aView : nullptr, bFrame ? &aFrame : nullptr,
                         rTarget.IsEmpty() ? nullptr : &aTarget});
}

String DbExplorerObjectEntry::OpenTarget(const String& rTarget) {
  if (rTarget == String("_document") || rTarget == String("_smartself")) return String("_top");
  return rTarget;
}

bool DbExplorerObjectEntry::IsInBrowser() const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ViewFrame* pFrame = pApp ? pApp->GetDesktop().FindFrame(String("_browser")) : nullptr;
  return pFrame && pFrame->GetEntry() == this;
}

// The entry itself counts as a child, so its present name may occur once and another name not at
// all. For the entry "Orders", "Orders" passes with a count of 1 and fails with 2, while "Sales"
// passes only with 0.
bool DbExplorerObjectEntry::MayTakeName(const String& rNewName) {
  DbExplorerEntry* pFolder = FindFolder(GetParent());
  if (!pFolder) return false;
  const uint16_t nCount = pFolder->CountChildren(rNewName);
  return nCount <= 1 && (rNewName == GetName() || nCount == 0);
}

// The result is false on every path: the entry given serves to run the dialog and is not kept
// itself.
bool DbExplorerObjectEntry::CreateThroughDialog(ExplorerEntry* pNewParent, uint16_t nTitle,
                                                uint16_t nView) {
  (void)ExplorerEntry::InitAsNew(pNewParent);
  DbExplorerEntry* pFolder = FindFolder(pNewParent);
  if (!pFolder) return false;
  aDatabase.Share(pFolder->GetDatabase());
  if (!aDatabase.Get()) return false;
  DbNewObjectDialog aDialog(Application::GetMainWindow(), aDatabase.Get(),
                            ResourceString(TlvResId(nTitle)), nKind, pFolder->GetNewName());
  if (aDialog.Execute() != 1) return false;
  if (aDialog.IsCreateChecked()) {
    SetContentObject(aDialog.GetResult());
    if (pContent) {
      if (TbxServices* pServices = Services()) pServices->OfferObject(pContent.Get());
      (void)ShowContent(false, nView, false, String());
    }
  } else if (aDialog.IsWizardChecked()) {
    // Posted rather than run here, because the framework's call that creates this entry has not
    // returned yet.
    pFolder->PostNewObject();
  }
  return false;
}

bool DbExplorerObjectEntry::StartWizardOfFolder(ExplorerEntry* pNewParent) {
  (void)ExplorerEntry::InitAsNew(pNewParent);
  DbExplorerEntry* pFolder = FindFolder(pNewParent);
  // The kinds must agree, so a form entry asked for in the tables folder does not start the table
  // wizard.
  if (pFolder && pFolder->GetObjectKind() == nKind) pFolder->PostNewObject();
  return false;
}

bool DbExplorerObjectEntry::DeleteShown() {
  // Delete may drop the last reference to this entry, which is still compared with the browser's
  // entry below.
  CountedRef<ExplorerEntry> pHold(this);
  // The qualified call bypasses overrides, so a derived Delete can use this function without
  // calling itself.
  if (!DbExplorerObjectEntry::Delete()) return false;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (pApp && IsInBrowser()) pApp->GetDesktop().RefreshViews();
  return true;
}

// Forms have no case here and give null, as they are made by the wizard or the dialog.
TbxDbObject* DbExplorerObjectEntry::MakeNewContent(const String& rName) {
  TbxServices* pServices = Services();
  TbeDatabase* pDb = aDatabase.Get();
  if (!pServices || !pDb) return nullptr;
  switch (nKind) {
    case DBOBJECT_TABLE: pContent.Reset(pServices->NewTable(pDb, rName, true)); break;
    case DBOBJECT_QUERY: pContent.Reset(pServices->NewQuery(pDb, rName, true)); break;
    case DBOBJECT_REPORT: pContent.Reset(pServices->NewReport(pDb, rName, true)); break;
    default: return nullptr;
  }
  return pContent.Get();
}

// There are three cases after the name check. An existing object is opened and renamed; a new one
// with content is renamed, and the entry follows if bTakeName is set; a new one without content
// gets it made under the new name.
bool DbExplorerObjectEntry::RenameObject(const String& rNewName, bool bTakeName) {
  if (!MayTakeName(rNewName)) return false;
  if (!bNew) {
    TbxDbObject* p = GetValidContent();
    return p && p->Rename(rNewName);
  }
  if (TbxDbObject* p = pContent.Get()) {
    if (!p->Rename(rNewName)) return false;
    if (bTakeName) SetName(p->GetName());
    return true;
  }
  if (TbxDbObject* p = MakeNewContent(rNewName)) {
    (void)Open(String("_document"));
    // The name is read back from the object, after it was opened, rather than taken from the
    // argument.
    SetName(p->GetName());
  }
  return true;
}

// Uses the database already held; New is disabled when there is none or when it has no table.
void DbExplorerObjectEntry::DisableNewWithoutTable(EntryMenu& rMenu) {
  std::string aName;
  if (!aDatabase.Get() || !aDatabase.Get()->EnumTables(true, aName))
    rMenu.EnableItem(ENTRY_CMD_NEW, false);
}

void DbExplorerObjectEntry::EditProperties() {}

// For a new entry the answers come from bNew alone; otherwise operations 1 and 12 fetch the
// content object to decide.
bool DbExplorerObjectEntry::IsAllowed(uint16_t nOperation) {
  switch (nOperation) {
    case 1: return bNew || GetContentObject() != nullptr;
    case 2: case 6: case 7: case 8: case 9: return true;
    case 12: return !bNew && GetContentObject() != nullptr;
    default: return false;
  }
}
