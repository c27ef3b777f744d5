/*
 * Represents a database document as an explorer entry and keeps its file, its title and the
 * bookmarks that point to it in step. An entry starts from a URL, or as a new one through the
 * properties dialog, which leaves the name and aConnection for a later Commit. Commit then creates
 * the document, or moves and retitles an existing one, through the open database if a child holds
 * one and through the module otherwise. The bookmark methods share the file helpers at the top and
 * match entries by the database path in their URLs.
 */
#include "app/explorer/dbexplorerdatabase.h"

#include <new>
#include <vector>

#include "app/explorer/dbexplorerentry.h"
#include "app/explorer/dbexplorerforms.h"
#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/dbexplorerqueries.h"
#include "app/explorer/dbexplorerreports.h"
#include "app/explorer/dbexplorertables.h"
#include "app/explorer/dbexplorerurl.h"
#include "app/iniconfig.h"
#include "app/tlvapplication.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "jostorage.h"
#include "jostream.h"
#include "kutils/filesystem.h"
#include "tavfrm/configstore.h"
#include "tbeengine.h"

namespace {

const char* const pGroup = "InternetShortcut";

// The bookmark files of a folder ("*.url").
std::vector<String> BookmarkFiles(const String& rDir) {
  std::vector<String> aFiles;
  std::vector<DirEntry> aEntries;
  // An empty folder name or a failed listing gives an empty list, so the callers' loops simply do
  // nothing.
  if (rDir.IsEmpty() || !GetFileSystem().List(rDir, String("*.url"), aEntries)) return aFiles;
  for (const DirEntry& r : aEntries) {
    if (r.aStatus.bDirectory) continue;
    String aPath = rDir;
    // Both "C:\BM" and "C:\BM\" lead to "C:\BM\A.URL". Reading the last character relies on the
    // check above that rDir is not empty.
    if (aPath.GetStr()[aPath.Len() - 1] != '\\') aPath += "\\";
    aPath += r.aName;
    aFiles.push_back(aPath);
  }
  return aFiles;
}

// Bookmark files hold ANSI text while the program works in the system character set. This and
// WriteBookmarkKey must convert in opposite directions, or names with accented letters change on
// each rewrite.
String ReadBookmarkKey(IniConfig& rFile, const char* pKey) {
  String a = rFile.ReadKey(String(pKey));
  a.Convert(CHARSET_ANSI, CHARSET_SYSTEM);
  return a;
}

void WriteBookmarkKey(IniConfig& rFile, const char* pKey, const String& rValue) {
  String a = rValue;
  a.Convert(CHARSET_SYSTEM, CHARSET_ANSI);
  rFile.WriteKey(String(pKey), a);
}

// The database path a bookmark's URL names; empty for another URL.
String BookmarkDatabase(const String& rUrl) {
  DbExplorerUrl aUrl;
  if (rUrl.IsEmpty() || !DbExplorerUrl::Read(rUrl, aUrl)) return String();
  return aUrl.aDatabase;
}

ConfigStore* Configuration() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetConfigManager() : nullptr;
}

}  // namespace

DbExplorerDatabase::DbExplorerDatabase() : ExplorerFileEntry(129) {
  SetFrameworkFlag(ENTRY_EXPANDABLE);
}

DbExplorerDatabase::~DbExplorerDatabase() = default;

ExplorerEntry* DbExplorerDatabase::Create() { return new (std::nothrow) DbExplorerDatabase(); }

// The address of a class's creation function serves as its kind, and the question passes up to the
// base class, so the entry also counts as an ExplorerFileEntry.
bool DbExplorerDatabase::IsKind(ExplorerCreateFunc pKind) const {
  return pKind == &Create || ExplorerFileEntry::IsKind(pKind);
}

ExplorerImage DbExplorerDatabase::GetImage(uint16_t nMode) {
  return DbExplorerImage(GetDbExplorerKind(0).nImage, nMode);
}

uint16_t DbExplorerDatabase::GetIcon() { return GetDbExplorerKind(0).nIcon; }

// Accepts any name and changes nothing here; the file and the title are changed in CommitRename.
bool DbExplorerDatabase::Rename(const String&) { return true; }

// Fails only when there is no path or the storage cannot be opened. A missing or unreadable title
// stream still succeeds, with the entry's present name as the title.
bool DbExplorerDatabase::ReadTitle(String& rTitle) const {
  const String aPath = GetFilePath();
  if (aPath.IsEmpty()) return false;
  JoStorage aStorage(aPath, 0x0405, 4, true);
  if (aStorage.HasError()) return false;
  CountedRef<JoStream> pStream = aStorage.OpenStream(String("TabrixDocument"), 0x0105, false);
  String aText;
  if (pStream && !pStream->HasError() && pStream->ReadText(aText)) {
    aText.Convert(CHARSET_ANSI, CHARSET_SYSTEM);
    // Only a text of exactly two parts carries a title: "x;Sales" gives "Sales", while "Sales" or
    // "x;y;z" falls back to the name.
    rTitle = aText.GetTokenCount(';') == 2 ? aText.GetToken(1, ';') : GetName();
  } else {
    rTitle = GetName();
  }
  return true;
}

// Gives the first database held by a direct child, or null if none holds one. No reference is
// added for the caller, so CommitRename takes its own while it works.
TbeDatabase* DbExplorerDatabase::FindOpenDatabase() const {
  for (uint16_t n = 0; n < GetChildCount(); ++n) {
    ExplorerEntry* p = GetChild(n);
    if (p && p->IsKind(&DbExplorerEntry::CreateBase))
      if (TbeDatabase* pDb = static_cast<DbExplorerEntry*>(p)->GetHeldDatabase()) return pDb;
  }
  return nullptr;
}

bool DbExplorerDatabase::InitFromUrl(const String& rUrl) {
  DbExplorerUrl aUrl;
  if (!DbExplorerUrl::Read(rUrl, aUrl) || aUrl.eKind != DbEntryKind::Database) return false;
  // The file object must be set before ReadTitle, which finds the document through GetFilePath.
  SetFileObject(new (std::nothrow) ExplorerFileObject(aUrl.aDatabase));
  String aTitle;
  if (!ReadTitle(aTitle)) return false;
  SetName(aTitle);
  return true;
}

bool DbExplorerDatabase::InitAsNew(ExplorerEntry* pNewParent) {
  (void)ExplorerFileEntry::InitAsNew(pNewParent);
  // The dialog reports no result, so a name that is still empty afterwards is what marks the new
  // entry as given up.
  EditProperties();
  return !GetName().IsEmpty();
}

String DbExplorerDatabase::GetUrl() {
  if (!GetFileObject()) return String();
  DbExplorerUrl aUrl;
  aUrl.aDatabase = GetFilePath();
  return aUrl.GetText();
}

void DbExplorerDatabase::FillChildren(uint16_t nFlag) {
  ExplorerFileEntry::FillChildren(nFlag);
  const ExplorerCreateFunc aFolders[4] = {&DbExplorerTables::Create, &DbExplorerQueries::Create,
                                          &DbExplorerReports::Create, &DbExplorerForms::Create};
  for (ExplorerCreateFunc pCreate : aFolders) {
    // The reference keeps the new folder alive during the insertion and gives up its own hold at
    // the end of each round.
    CountedRef<ExplorerEntry> p(pCreate());
    InsertChild(p.Get(), 0, -1, -1, nFlag);
  }
}

void DbExplorerDatabase::GetStateImage(uint16_t& rnCode) {
  ExplorerFileEntry::GetStateImage(rnCode);
  ConfigStore* pConfig = Configuration();
  if (!pConfig || !GetFileObject()) return;
  // The setting may carry more after the path: from "C:\A.PMB;T" only "C:\A.PMB" is compared,
  // ignoring case. A match replaces the code the base class chose.
  const String aFile = pConfig->ReadKey(CONFIG_PATH_ADDRESS_SOURCE).GetToken(0, ';');
  if (!aFile.IsEmpty() && aFile.EqualsIgnoreCase(GetFilePath())) rnCode = 5;
}

bool DbExplorerDatabase::Delete() {
  // The path is copied before the file object is dropped, because RemoveDatabase still needs it.
  // The entry is deleted whatever that call returns.
  const String aPath = GetFilePath();
  SetFileObject(nullptr);
  if (TbxModule* pModule = GetDbExplorerModule(); pModule && !aPath.IsEmpty())
    (void)pModule->RemoveDatabase(aPath, true);
  return ExplorerEntry::Delete();
}

void DbExplorerDatabase::EditProperties() {
  TbxModule* pModule = GetDbExplorerModule();
  TbxServices* pServices = pModule ? pModule->GetServices() : nullptr;
  if (!pServices) return;
  const bool bInitialised = IsInitialised();
  if (bInitialised) {
    TbeDatabase* pDb = FindOpenDatabase();
    // An open database is asked directly; otherwise the module looks the text up by path. A new
    // entry starts with an empty one.
    aConnection = pDb ? String(pDb->GetConnectString().c_str())
                      : pModule->GetDatabaseText(GetFilePath(), true);
  } else {
    aConnection = String();
  }
  // The dialog works on a copy of the name, so the old one is still there to compare with and
  // stays in place if the dialog fails.
  String aName = GetName();
  const String aPath = bInitialised ? GetFilePath() : String();
  if (!pServices->EditDataSource(aPath, false, aName, aConnection)) return;
  const bool bRenamed = !(aName == GetName());
  if (bRenamed) SetName(aName);
  // A new entry has no document yet: its name and aConnection wait here until Commit calls
  // CommitNew.
  if (!bInitialised) return;
  // The rename comes first so that GetFilePath below already gives the new path; if it fails, the
  // connection text is not sent.
  if (bRenamed && !Commit()) return;
  if (pModule->DatabaseRequest1(GetFilePath(), aConnection, true)) Refresh();
}

bool DbExplorerDatabase::Commit() {
  const bool bDone = IsInitialised() ? CommitRename() : CommitNew();
  if (bDone) Changed(0);
  return bDone;
}

bool DbExplorerDatabase::CommitNew() {
  // The parent is cast only after its kind is checked, since its path supplies the folder for the
  // new document.
  auto* pParent = GetParent() && GetParent()->IsKind(&ExplorerFileEntry::Create)
                      ? static_cast<ExplorerFileEntry*>(GetParent())
                      : nullptr;
  TbxModule* pModule = GetDbExplorerModule();
  if (!pParent || !pModule) return false;
  CountedRef<ExplorerFileObject> pFile(
      CreateFileObject(pParent->GetFilePath(), GetName(), String("pmb"), 1, -1, 0));
  // Never over another file: it may be another database's document.
  if (!pFile || FileExists(pFile->GetPath())) return false;
  SetFileObject(pFile.Get());
  if (!pModule->AddDatabase(pFile->GetPath(), GetName(), aConnection, true)) return false;
  // Set only after AddDatabase succeeds, so that after a failure another Commit goes through
  // CommitNew again and not CommitRename.
  SetInitialised();
  return true;
}

bool DbExplorerDatabase::CommitRename() {
  TbxModule* pModule = GetDbExplorerModule();
  ExplorerFileObject* pOld = GetFileObject();
  if (!pModule || !pOld) return false;
  // Copied now because the file object may be replaced below, while MoveBookmarks still has to
  // search for the old path.
  const String aOldPath = pOld->GetPath();
  CountedRef<ExplorerFileObject> pFile(
      CreateFileObject(pOld->GetDirectory(), GetName(), String("pmb"), 1, -1, 0));
  if (!pFile) return false;
  const String aNewPath = pFile->GetPath();
  // A path that differs only in case, such as "C:\A.pmb" and "C:\a.pmb", counts as the same file.
  // Nothing is moved then, and the test for an existing file is skipped, as it would find the
  // document itself.
  const bool bSamePath = aNewPath.EqualsIgnoreCase(aOldPath);
  if (!bSamePath && FileExists(aNewPath)) return false;
  TbeDatabase* pDb = FindOpenDatabase();
  if (pDb) {
    // Keeps the database alive until its status has been shown, even if its holder lets go of it
    // meanwhile.
    pDb->AddRef();
    const bool bMoved = bSamePath || pDb->SetFile(std::string(aNewPath.GetStr()));
    // Once the document has moved the entry follows it, also when the title is refused.
    if (bMoved && !bSamePath) {
      SetFileObject(pFile.Get());
      MoveBookmarks(aOldPath);
    }
    const bool bDone = bMoved && pDb->SetTitle(std::string(GetName().GetStr()));
    if (!bDone) pModule->ShowDbError(pDb->GetStatus());
    pDb->Release();
    if (!bDone) return false;
    // After a move the file object and bookmarks were already updated above. With an unchanged
    // path the code runs on, because the bookmarks still need the new title.
    if (!bSamePath) return true;
  } else {
    if (!bSamePath && !pModule->DatabaseRequest2(aOldPath, aNewPath, false)) return false;
    // The title request must name the place where the document now is: the new path after the
    // request above, or the old one if nothing moved.
    if (!pModule->DatabaseRequest3(bSamePath ? aOldPath : aNewPath, GetName(), false))
      return false;
  }
  if (!bSamePath) SetFileObject(pFile.Get());
  MoveBookmarks(aOldPath);
  return true;
}

// Call this after the file object has been replaced: GetUrl writes the entry's current path, while
// rOldPath picks the bookmarks to rewrite.
void DbExplorerDatabase::MoveBookmarks(const String& rOldPath) {
  TbxModule* pModule = GetDbExplorerModule();
  if (!pModule) return;
  for (const String& rFile : BookmarkFiles(pModule->GetBookmarkDir())) {
    IniConfig aFile(rFile);
    aFile.SetGroup(String(pGroup));
    const String aUrl = ReadBookmarkKey(aFile, "URL");
    if (aUrl.IsEmpty() || !BookmarkDatabase(aUrl).EqualsIgnoreCase(rOldPath)) continue;
    WriteBookmarkKey(aFile, "URL", GetUrl());
    WriteBookmarkKey(aFile, "Title", GetName());
  }
}

void DbExplorerDatabase::MakeSureBookmark() {
  ConfigStore* pConfig = Configuration();
  if (!pConfig || !GetFileObject()) return;
  const String aDir = pConfig->ReadKey(CONFIG_PATH_BOOKMARKS);
  FileStatus aStatus;
  if (aDir.IsEmpty() || !GetFileSystem().GetStatus(aDir, aStatus) || !aStatus.bDirectory) return;
  const String aOwn = GetUrl();
  for (const String& rFile : BookmarkFiles(aDir)) {
    IniConfig aFile(rFile);
    aFile.SetGroup(String(pGroup));
    const String aUrl = ReadBookmarkKey(aFile, "URL");
    // One bookmark for the same entry is enough, whatever its file name or title, so an existing
    // one is left as it is.
    if (!aUrl.IsEmpty() && DbExplorerUrl::IsSameEntry(aUrl, aOwn)) return;
  }
  // A stem of the name (it may be a title read from a document), unique in the folder.
  const String aStem = MakeDosStem(GetName());
  String aPath;
  for (uint32_t n = 0; n < 1000; ++n) {
    // Five letters and up to three digits stay within eight characters: after CUSTOMER.url come
    // CUSTO1.url, CUSTO2.url and so on to CUSTO999.url.
    String aName = n == 0 ? aStem : aStem.Copy(0, 5);
    if (n) aName += String(std::to_string(n).c_str());
    aPath = aDir;
    if (aPath.GetStr()[aPath.Len() - 1] != '\\') aPath += "\\";
    aPath += aName;
    aPath += ".url";
    if (!FileExists(aPath)) break;
    // Cleared after each name already taken, so an empty path after the loop means that all 1000
    // were in use and no bookmark is written.
    aPath = String();
  }
  if (aPath.IsEmpty()) return;
  IniConfig aFile(aPath);
  aFile.SetGroup(String(pGroup));
  WriteBookmarkKey(aFile, "URL", aOwn);
  WriteBookmarkKey(aFile, "Title", GetName());
}

void DbExplorerDatabase::RemoveBookmarks() {
  TbxModule* pModule = GetDbExplorerModule();
  if (!pModule || !GetFileObject()) return;
  for (const String& rFile : BookmarkFiles(pModule->GetBookmarkDir())) {
    // The flag carries the answer out of the inner block, whose end destroys aFile, so no
    // IniConfig object is still on the file when it is removed.
    bool bOurs = false;
    {
      IniConfig aFile(rFile);
      aFile.SetGroup(String(pGroup));
      bOurs = BookmarkDatabase(ReadBookmarkKey(aFile, "URL")).EqualsIgnoreCase(GetFilePath());
    }
    if (bOurs) (void)RemoveFile(rFile);
  }
}

void DbExplorerDatabase::OnEvent(void* pArgument, uint16_t nEvent) {
  // The bookmarks go before the base class handles the event, because finding them needs the
  // entry's file object and path.
  if (nEvent == ENTRY_EVENT_FILE_DELETED && GetFileObject()) RemoveBookmarks();
  ExplorerFileEntry::OnEvent(pArgument, nEvent);
}

bool DbExplorerDatabase::IsAllowed(uint16_t nOperation) {
  switch (nOperation) {
    case 1: case 2: case 5: case 6: case 8: case 9: case 10: return true;
    default: return false;
  }
}

void DbExplorerDatabase::AddShortcut(void* pArgument) {
  ExplorerFileEntry::AddShortcut(pArgument);
  String aTitle;
  // The title is taken over first, because MakeSureBookmark builds both the file name and the
  // Title key from GetName.
  if (ReadTitle(aTitle)) SetName(aTitle);
  MakeSureBookmark();
}
