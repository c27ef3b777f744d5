/*
 * Connects callers to the database engine and keeps three things in step with it: the bookmark
 * files, the stored address source and the application's wait pointer. Requests resolve a name or
 * file to a file, pass it to the engine environment and, if asked, turn a failure into a dialog or
 * box. The environment may be missing, so requests test it first and take their error from
 * EngineStatus. Engine callbacks and direct callers share the two busy counters. Statements and
 * stored objects are opened by building a URL and dispatching it to the framework synchronously.
 */
#include "core/tbxmodule.h"

#include <new>
#include <string>

#include "app/application.h"
#include "core/addressbook.h"
#include "core/tbxbookmarks.h"
#include "core/tbxdbobject.h"
#include "core/tbxerrorbox.h"
#include "core/tbxerrordialog.h"
#include "core/tbxerrorrecord.h"
#include "core/tbxfullpath.h"
#include "core/tbxhint.h"
#include "core/tbxresid.h"
#include "core/tbxservices.h"
#include "core/tbxsettings.h"
#include "core/tbxtext.h"
#include "core/tbxviewlayer.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/url.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/inputdialog.h"
#include "tbelib.h"

namespace {

// Only the address of this constant matters: it is the module's type id, and the value is not
// read.
const char cModuleType = 0;

// The framework's slot that opens a URL, and its items.
constexpr uint16_t kSlotOpenUrl = 5501;
constexpr uint16_t kItemUrl = 5507;
constexpr uint16_t kItemFlag = 6306;
constexpr uint16_t kItemTarget = 5560;
constexpr uint16_t kItemReferrer = 5654;
// Synchronous, marked as a call from the keyboard.
constexpr uint16_t kOpenUrlCallMode = 4;

// The texts of the engine pass as std::string.
std::string Std(const String& r) { return TbxStd(r); }
String Own(const std::string& r) { return TbxOwn(r); }

// A folder does not count, so a text that names a folder is looked up as a registered name.
bool IsExistingFile(const String& rText) {
  FileStatus aStatus;
  return !rText.IsEmpty() && GetFileStatus(rText, aStatus) && !aStatus.bDirectory;
}

Window* MainWindow() { return Application::GetMainWindow(); }

TbxModule* Owner(void* pModule) { return static_cast<TbxModule*>(pModule); }

}  // namespace

TbxModule::TbxModule(DocumentFactory* pNewQueryFactory, DocumentFactory* pNewTableFactory)
    : TbxModuleBase(FrameworkApplication::CreateResourceManager("tbx"), pNewQueryFactory,
                    pNewTableFactory) {
  // A failed allocation leaves the pointer null instead of throwing, which is why later uses of
  // the environment test it.
  pEnvironment.reset(new (std::nothrow) TbeEnvironment);
  // The services are made before the engine is checked, so they can exist without one; only the
  // callbacks are skipped then.
  pServices.reset(new (std::nothrow) TbxServices(*this));
  if (!pEnvironment) return;
  // The callback holds a plain pointer to this module, so the module has to outlive the
  // environment. The destructor keeps to that by deleting the environment itself.
  pEnvironment->SetCallback(TBE_CALLBACK_PROMPT, TbeCallback{this, &TbxModule::PromptText});
  // Puts the status back to success before the next callback is installed, whatever the last call
  // left in it.
  pEnvironment->GetStatus().SetSuccess(TBE_STATUS_SUCCESS);
  pEnvironment->SetCallback(TBE_CALLBACK_BUSY_START, TbeCallback{this, &TbxModule::OnBusyStart});
  pEnvironment->GetStatus().SetSuccess(TBE_STATUS_SUCCESS);
  pEnvironment->SetCallback(TBE_CALLBACK_WAIT, TbeCallback{this, &TbxModule::OnWait});
  pEnvironment->GetStatus().SetSuccess(TBE_STATUS_SUCCESS);
  pEnvironment->SetCallback(TBE_CALLBACK_BUSY_END, TbeCallback{this, &TbxModule::OnBusyEnd});
}

TbxModule::~TbxModule() {
  // Comes first, while the services and the engine still exist. Inside a destructor this virtual
  // call runs TbxModule's own version, not an override of a derived class.
  CloseAddressBook();
  // The services let go of the content objects, which refer to the engine's databases.
  pServices.reset();
  // Reset by hand, after the services: left to the members' reverse order of declaration, the
  // environment would go before them.
  pEnvironment.reset();
}

TypeId TbxModule::StaticType() { return &cModuleType; }

bool TbxModule::IsA(TypeId aType) const {
  return aType == StaticType() || TbxModuleBase::IsA(aType);
}

Module* TbxModule::Load() { return this; }

TbxModule* TbxModule::Get() {
  TbxModuleBase* pModule = GetSlotModule();
  // The slot can hold another kind of module, so the type is tested before the downcast.
  return pModule && pModule->IsA(StaticType()) ? static_cast<TbxModule*>(pModule) : nullptr;
}

// ---- Callbacks and the busy bracket ---------------------------------------------------------

int32_t TbxModule::PromptText(void*, void* pText) {
  // What the engine asks for is a password: it is typed unseen.
  InputDialog aDialog(MainWindow(), INPUTDIALOG_PASSWORD);
  aDialog.SetText(Application::GetAppName());
  // When the dialog is cancelled the engine's text stays as it was. The callback returns 0 in both
  // cases, so its result does not tell them apart.
  if (aDialog.Execute() == 1 && pText) *static_cast<std::string*>(pText) = Std(aDialog.GetValue());
  return 0;
}

int32_t TbxModule::OnBusyStart(void* pModule, void*) {
  ++Owner(pModule)->nBusyCount;
  return 0;
}

int32_t TbxModule::OnWait(void* pModule, void*) {
  // Only the first wait request switches the pointer on; later ones just count, so that a single
  // EndWaitCursor is enough at the end.
  if (Owner(pModule)->nWaitCount++ == 0) Application::BeginWaitCursor();
  return 0;
}

int32_t TbxModule::OnBusyEnd(void* pModule, void*) {
  Owner(pModule)->EndBusy();
  return 0;
}

void TbxModule::BeginBusy() { ++nBusyCount; }

void TbxModule::EndBusy() {
  // Brackets nest, and only the outermost end goes on. With two begins and two waits, the first
  // end takes the count from 2 to 1 and returns; the second reaches 0, ends the wait pointer once
  // and clears the wait count. An end without a begin returns at once, as the unsigned count would
  // otherwise wrap round.
  if (nBusyCount == 0 || --nBusyCount != 0) return;
  if (nWaitCount != 0) Application::EndWaitCursor();
  nWaitCount = 0;
}

// Drops all open levels at once. Ends that still arrive for them find the count at 0 and are
// ignored by EndBusy.
void TbxModule::ResetBusy() {
  if (nBusyCount == 0) return;
  if (nWaitCount != 0) Application::EndWaitCursor();
  nBusyCount = 0;
  nWaitCount = 0;
}

// ---- Errors -------------------------------------------------------------------------------

const TbeStatus& TbxModule::EngineStatus() const {
  // Static because the method returns a reference, which must stay valid after the call when there
  // is no environment to supply a status.
  static const TbeStatus aNoEngine(TBE_ERROR_NO_MEMORY, "the database engine could not start");
  return pEnvironment ? pEnvironment->GetStatus() : aNoEngine;
}

void TbxModule::ShowErrorBox(uint16_t nId, const String& rArgument) {
  TbxErrorBox aBox(MainWindow(), TbxResId(nId), rArgument);
  aBox.Execute();
}

void TbxModule::ShowEngineFailure(const TbeStatus& rStatus, uint16_t nKind) {
  // Without an engine nothing was asked: the generic box says so.
  if (pEnvironment && rStatus.GetType() == TBE_STATUS_ERROR)
    ShowDbError(rStatus, nKind);
  else
    ShowErrorBox(TBX_BOX_ENGINE_ERROR);
}

void TbxModule::ShowDbError(const TbeStatus& rStatus) { ShowDbError(rStatus, TBX_ERRORKIND_READ); }

void TbxModule::ShowDbError(const TbeStatus& rStatus, uint16_t nKind) {
  // Callers may pass a status without testing it first: anything but an error shows nothing.
  if (rStatus.GetType() != TBE_STATUS_ERROR) return;
  TbxErrorRecord aRecord;
  aRecord.Fill(TBX_ERROR_TO_SHOW, rStatus, nKind);
  TbxErrorDialog aDialog(MainWindow(), aRecord);
  aDialog.Execute();
}

// ---- Databases ----------------------------------------------------------------------------

String TbxModule::ResolveFile(const String& rNameOrFile) {
  // An existing file wins over a registered name with the same text. An unknown name gives an
  // empty text, which the callers hand on to the engine without a box of their own.
  return IsExistingFile(rNameOrFile) ? rNameOrFile : GetDatabaseFile(rNameOrFile);
}

bool TbxModule::AddDatabase(const String& rFile, const String& rName, const String& rConnection,
                            bool bShowErrors) {
  const bool bDone =
      pEnvironment && pEnvironment->RegisterDatabase(Std(rFile), Std(rName), Std(rConnection));
  if (!bDone) {
    // A missing environment ends up here too; ShowEngineFailure then shows the generic box in
    // place of the error dialog.
    if (bShowErrors) ShowEngineFailure(EngineStatus(), TBX_ERRORKIND_WRITE);
    return false;
  }
  AddBookmark(rFile, rName);
  return true;
}

// Does not use ResolveFile, because an unknown name has to be told apart from an engine failure to
// get its own box.
TbeDatabase* TbxModule::GetDatabase(const String& rNameOrFile, bool bShowErrors) {
  if (rNameOrFile.IsEmpty()) return nullptr;
  String aFile = rNameOrFile;
  if (!IsExistingFile(rNameOrFile)) {
    aFile = GetDatabaseFile(rNameOrFile);
    if (aFile.IsEmpty() && bShowErrors) {
      ShowErrorBox(TBX_BOX_UNKNOWN_DATABASE, rNameOrFile);
      return nullptr;
    }
  }
  TbeDatabase* pDatabase = pEnvironment ? pEnvironment->GetDatabase(Std(aFile)) : nullptr;
  if (!pDatabase && bShowErrors) ShowEngineFailure(EngineStatus(), TBX_ERRORKIND_READ);
  return pDatabase;
}

String TbxModule::GetDatabaseText(const String& rNameOrFile, bool bShowErrors) {
  String aText;
  if (pEnvironment) aText = Own(pEnvironment->GetDatabaseSettings(Std(ResolveFile(rNameOrFile))));
  // No settings is no failure: only an engine error is shown.
  if (aText.IsEmpty() && bShowErrors) {
    // ShowDbError drops a status that is no error, whereas ShowEngineFailure would answer it with
    // the generic box. The latter is therefore kept for the case without an engine.
    if (pEnvironment)
      ShowDbError(EngineStatus());
    else
      ShowEngineFailure(EngineStatus(), TBX_ERRORKIND_READ);
  }
  return aText;
}

bool TbxModule::RunFileRequest(const String& rNameOrFile, const String& rArgument, bool bShowErrors,
                               uint16_t nKind, FileRequest pRequest) {
  // Only the first text is resolved to a file; the argument reaches the engine as given. The plain
  // pointer is fetched because unique_ptr has no operator for calls through a member pointer.
  const bool bDone = pEnvironment &&
                     (pEnvironment.get()->*pRequest)(Std(ResolveFile(rNameOrFile)), Std(rArgument));
  if (!bDone && bShowErrors) ShowEngineFailure(EngineStatus(), nKind);
  return bDone;
}

bool TbxModule::DatabaseRequest1(const String& rNameOrFile, const String& rArgument,
                                 bool bShowErrors) {
  return RunFileRequest(rNameOrFile, rArgument, bShowErrors, TBX_ERRORKIND_WRITE,
                        &TbeEnvironment::SetDatabaseSettings);
}

bool TbxModule::DatabaseRequest2(const String& rNameOrFile, const String& rArgument,
                                 bool bShowErrors) {
  // Moving the file and changing the title report their failures under the same error kind.
  return RunFileRequest(rNameOrFile, rArgument, bShowErrors, TBX_ERRORKIND_RENAME,
                        &TbeEnvironment::MoveDatabase);
}

bool TbxModule::DatabaseRequest3(const String& rNameOrFile, const String& rArgument,
                                 bool bShowErrors) {
  return RunFileRequest(rNameOrFile, rArgument, bShowErrors, TBX_ERRORKIND_RENAME,
                        &TbeEnvironment::SetDatabaseTitle);
}

// Works in a fixed order: engine, bookmarks, address source. The address file is compared as
// written and then as a full path, both times ignoring case, so that two spellings of one path
// count as the same database.
bool TbxModule::RemoveDatabase(const String& rNameOrFile, bool bShowErrors) {
  const String aFile = ResolveFile(rNameOrFile);
  const bool bDone = pEnvironment && pEnvironment->UnregisterDatabase(Std(aFile));
  if (!bDone) {
    if (bShowErrors) ShowEngineFailure(EngineStatus(), TBX_ERRORKIND_DELETE);
    return false;
  }
  // The address source names its database by name or file: the same file is the same one.
  // Its name is looked up before the bookmarks that know it go.
  const String aAddressFile = ResolveFile(GetAddressDatabase());
  // Reached only after the engine has agreed, so a refused request leaves the bookmarks in place.
  TbxBookmarks(GetBookmarkDir()).Remove(aFile);
  if (!aAddressFile.IsEmpty() &&
      (aAddressFile.EqualsIgnoreCase(aFile) ||
       TbxGetFullPath(aAddressFile).EqualsIgnoreCase(TbxGetFullPath(aFile))))
    SetAddressSource(String(), String());
  return true;
}

// No bookmark object is kept: this call and the two below build one on the directory the settings
// give at that moment.
String TbxModule::GetDatabaseNames() { return TbxBookmarks(GetBookmarkDir()).GetDatabaseNames(); }

String TbxModule::GetDatabaseFile(const String& rName) {
  return TbxBookmarks(GetBookmarkDir()).GetDatabaseFile(rName);
}

void TbxModule::AddBookmark(const String& rFile, const String& rTitle) {
  TbxBookmarks(GetBookmarkDir()).Add(rFile, rTitle);
}

TbeDatabase* TbxModule::OpenEngineObject(const String& rText, bool bShowErrors) {
  if (rText.IsEmpty()) return nullptr;
  TbeDatabase* pDatabase = pEnvironment ? pEnvironment->OpenDatabase(Std(rText)) : nullptr;
  if (!pDatabase) {
    if (bShowErrors) ShowEngineFailure(EngineStatus(), TBX_ERRORKIND_READ);
    return nullptr;
  }
  // The engine can return a database whose opening failed, so a non-null pointer is not enough.
  // The status belongs to that database and must be shown before the reference is released.
  if (pDatabase->GetStatus().IsSuccess()) return pDatabase;
  if (bShowErrors) ShowDbError(pDatabase->GetStatus());
  pDatabase->Release();
  return nullptr;
}

String& TbxModule::GetEngineText(String& rResult, const String& rArgument) {
  // Cleared before the search, so no match means an empty result. For the same reason rArgument
  // must not be the same object as rResult.
  rResult = String();
  if (!pEnvironment) return rResult;
  for (const auto& [aTitle, aFile] : pEnvironment->GetRegistered()) {
    // The title must match exactly, and the first match ends the search. This asks the engine's
    // own registry, while GetDatabaseFile asks the bookmarks.
    if (Own(aTitle).Equals(rArgument)) {
      rResult = Own(aFile);
      break;
    }
  }
  return rResult;
}

void TbxModule::BroadcastDatabaseRemoved(const String& rName) {
  // Without an application object nothing is sent. The hint is a temporary that ends with the
  // statement, so a listener must copy what it wants to keep.
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->Broadcast(TbxDbRemovedHint(rName));
}

void TbxModule::BroadcastDatabaseRenamed(const String& rName) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->Broadcast(TbxDbRenamedHint(rName));
}

// ---- Settings -----------------------------------------------------------------------------

String TbxModule::GetBookmarkDir() { return TbxSettings().GetBookmarkDir(); }
String TbxModule::GetAddressDatabase() { return TbxSettings().GetAddressDatabase(); }
String TbxModule::GetAddressTable() { return TbxSettings().GetAddressTable(); }

void TbxModule::SetAddressSource(const String& rDatabase, const String& rTable) {
  TbxSettings aSettings;
  // OpenAddressSource can store the same pair twice in a row after making the table; the second
  // call stops here. Without this test an unchanged source would also reopen the address book.
  if (aSettings.GetAddressDatabase() == rDatabase && aSettings.GetAddressTable() == rTable) return;
  aSettings.SetAddressSource(rDatabase, rTable);
  // An open address book follows the change, unless it made it while opening the source.
  if (pAddressBook && !bOpeningAddressSource && !pAddressBook->Reopen()) CloseAddressBook();
}

// ---- Statements and URLs ------------------------------------------------------------------

void TbxModule::OpenUrl(const String& rUrl) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  const StringItem aUrl(kItemUrl, rUrl);
  const BoolItem aFlag(kItemFlag, true);
  const StringItem aTarget(kItemTarget, String("_browser"));
  const StringItem aReferrer(kItemReferrer, String("private:"));
  // The list ends with a null pointer. Its items are locals of this method, so the call has to be
  // the synchronous one.
  pApp->GetDispatcher().Execute(kSlotOpenUrl, kOpenUrlCallMode,
                                {&aUrl, &aFlag, &aTarget, &aReferrer, nullptr});
}

void TbxModule::OpenSqlStatement(TbeDatabase* pDatabase, const String& rName, const String& rSql,
                                 bool bNative) {
  if (!pDatabase) return;
  if (!rSql.IsEmpty()) {
    String aPath("explorer/database/");
    aPath += Own(pDatabase->GetName());
    // The mark carries name, native flag and SQL text, separated by tabs. For the name Q1, native,
    // with SELECT 1 it reads "Statement:Q1", tab, "1", tab, "SELECT 1". The SQL comes last, so
    // tabs inside it follow the two separators.
    String aMark("Statement:");
    aMark += rName;
    aMark += '\t';
    aMark += bNative ? '1' : '0';
    aMark += '\t';
    aMark += rSql;
    // The statement object made from this URL may run the text, whatever it does.
    if (pServices) pServices->AddOwnStatement(rSql);
    // The dispatch is synchronous, so the statement must have been given to the services before
    // this line.
    OpenUrl(Url(URL_PROTOCOL_PRIVATE, aPath, aMark).GetText());
    return;
  }
  // A stored table or query of that name opens as itself.
  const uint16_t nKind = pDatabase->HasTable(Std(rName)) ? TBX_CONTENT_TABLE : TBX_CONTENT_QUERY;
  // A name that is no table is tried as a query without a further test; true asks OpenContent to
  // show the failure. The object's reference is held until OpenUrl has returned.
  if (TbxDbObject* pObject = OpenContent(pDatabase, nKind, rName, true)) {
    OpenUrl(pObject->GetURL());
    pObject->Release();
  }
}

void TbxModule::OpenSqlStatementByName(const String& rDatabaseName, const String& rName,
                                       const String& rSql, bool bNative) {
  // An unknown database ends the call silently, since no errors are asked for.
  TbeDatabase* pDatabase = GetDatabase(rDatabaseName, false);
  if (!pDatabase) return;
  OpenSqlStatement(pDatabase, rName, rSql, bNative);
  // Gives back the reference from GetDatabase; OpenSqlStatement does not take it over.
  pDatabase->Release();
}

// ---- What the views give the module -------------------------------------------------------

TbxParameterPrompt* TbxModule::GetParameterPrompt() const {
  // No layer is set until SetViewLayer is called, and a layer may leave single entries null.
  // Callers of these four getters must therefore expect null.
  return pViewLayer ? pViewLayer->pParameterPrompt : nullptr;
}

TbxQueryViewAccess* TbxModule::GetQueryViewAccess() const {
  return pViewLayer ? pViewLayer->pQueryViews : nullptr;
}

TbxBrowseWindowFactory* TbxModule::GetBrowseWindowFactory() const {
  return pViewLayer ? pViewLayer->pBrowseWindows : nullptr;
}

TbxQueryDesignAccess* TbxModule::GetQueryDesignAccess() const {
  return pViewLayer ? pViewLayer->pQueryDesign : nullptr;
}
