// The module's address source: found by the address source setting, made on first use (a
// database document over a folder of dBase files with an address table of 18 text columns),
// older address tables brought up to the present layout, and the quick lookups of the office
// module's mail and hyperlink windows.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/tbxerrorbox.h"
#include "core/tbxfullpath.h"
#include "core/tbxmodule.h"
#include "core/tbxquerybox.h"
#include "core/tbxresid.h"
#include "core/tbxsettings.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/usereventtext.h"
#include "tbelib.h"

namespace {

// The query box that asks before the address source is made, and the box of a failure to
// make it; the table name used when the setting names none, and the new document's title.
constexpr uint16_t kBoxCreateSource = 15608;
constexpr uint16_t kBoxSourceFailed = 15614;
constexpr uint16_t kStrDefaultTable = 15708;
constexpr uint16_t kStrSourceTitle = 15709;
// Tells the application that a new address database document lies in the folder (the text).
constexpr uint32_t kEventAddressSourceMade = 5508;

constexpr const char* kDocumentName = "adressen";
constexpr const char* kDocumentExtension = "pmb";

// The columns of a new address table, name and size, in their order.
constexpr const char* kAddressLayout =
    "FIRMA;50;ABTEILUNG;50;VORNAME;50;NAME;50;STRASSE;50;LAND;50;PLZ;15;ORT;50;TITEL;50;"
    "POSITION;100;ANREDE;25;KUERZEL;10;BRIEFANRED;50;TELPRIV;25;TELGESCH;25;FAX;25;EMAIL;50;"
    "URL;128";
// An address table of the older layout has 16 data columns and neither of these two.
constexpr size_t kOldLayoutEntries = 17;

std::string Std(const String& r) { return TbxStd(r); }
String Own(const std::string& r) { return TbxOwn(r); }

EngineColumn TextColumn(const std::string& rName, uint16_t nType, uint32_t nSize) {
  EngineColumn aColumn;
  aColumn.aName = rName;
  aColumn.nNameHash = TbeNameHash(rName);
  aColumn.nType = nType;
  aColumn.nSize = nSize;
  return aColumn;
}

// The folder of a file's full path, without the separator.
String FolderOf(const String& rPath) {
  const uint16_t nSep = rPath.SearchBackward('\\');
  return nSep == STRING_NOTFOUND ? String() : rPath.Copy(0, nSep);
}

String JoinPath(const String& rFolder, const String& rName) {
  String aPath = rFolder;
  if (!aPath.IsEmpty() && aPath.GetChar(aPath.Len() - 1) != '\\') aPath += '\\';
  aPath += rName;
  return aPath;
}

// A table name that, put after a folder, names a file in that folder and nowhere else.
bool IsPlainFileName(const String& rName) {
  if (rName.IsEmpty() || rName.Equals(".") || rName.Equals("..")) return false;
  for (uint16_t n = 0; n < rName.Len(); ++n) {
    const char c = rName.GetChar(n);
    if (c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

// The path with its extension (after the last dot of its last part) replaced.
String WithExtension(const String& rPath, const char* pExtension) {
  const uint16_t nSep = rPath.SearchBackward('\\');
  const uint16_t nDot = rPath.SearchBackward('.');
  String aPath = rPath;
  if (nDot != STRING_NOTFOUND && (nSep == STRING_NOTFOUND || nDot > nSep)) aPath.Erase(nDot);
  aPath += '.';
  aPath += pExtension;
  return aPath;
}

// A byte-for-byte copy; false when either file cannot be had.
bool CopyWholeFile(const String& rFrom, const String& rTo) {
  FileStream aIn(rFrom, STREAM_READ);
  if (!aIn.IsOpen() || aIn.GetError()) return false;
  FileStream aOut(rTo, STREAM_WRITE | STREAM_TRUNC);
  if (!aOut.IsOpen() || aOut.GetError()) return false;
  char aBuffer[4096];
  for (;;) {
    const uint32_t nRead = aIn.Read(aBuffer, sizeof aBuffer);
    if (nRead && aOut.Write(aBuffer, nRead) != nRead) return false;
    if (nRead < sizeof aBuffer) break;
  }
  aOut.Close();
  return aIn.GetError() == 0 && aOut.GetError() == 0;
}

bool IsFolder(const String& rPath) {
  FileStatus aStatus;
  return GetFileStatus(rPath, aStatus) && aStatus.bDirectory;
}

// The text of an SQL string literal: each quote doubled; for LIKE also the wildcards and the
// escape character escaped, so that they match only themselves.
constexpr char kLikeEscape = '\\';
String SqlText(const String& rText, bool bForLike) {
  String aText;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    if (c == '\'') aText += '\'';
    if (bForLike && (c == '%' || c == '_' || c == kLikeEscape)) aText += kLikeEscape;
    aText += c;
  }
  return aText;
}

// A cursor over one statement, closed and deleted when it goes.
struct LookupStatement {
  explicit LookupStatement(TbeDatabase& rDatabase)
      : pCursor(rDatabase.NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY)) {}
  ~LookupStatement() {
    if (pCursor && pCursor->IsOpen()) pCursor->Close();
  }
  // The first column of the first row as a text; false (the failure shown) when the
  // statement fails.
  bool Run(TbxModule& rModule, const String& rSql, String& rFirst) {
    rFirst = String();
    if (!pCursor) return false;
    if (pCursor->IsOpen()) pCursor->Close();
    if (!pCursor->Open(Std(rSql)) || pCursor->GetStatus().IsError()) {
      rModule.ShowDbError(pCursor->GetStatus());
      return false;
    }
    if (pCursor->Move(TBE_MOVE_FIRST, 1) && !pCursor->IsAfterLast()) {
      const TbeRowRef pRow = pCursor->GetRow();
      const TbeValue* pValue = pRow ? pRow->GetValue(1) : nullptr;
      if (pValue && !pValue->IsNull()) rFirst = Own(pValue->GetString());
    }
    return true;
  }
  std::unique_ptr<TbeCursor> pCursor;
};

// A reference on an engine database, given back when it goes.
struct DatabaseRef {
  explicit DatabaseRef(TbeDatabase* pNew) : p(pNew) {}
  ~DatabaseRef() {
    if (p) p->Release();
  }
  DatabaseRef(const DatabaseRef&) = delete;
  DatabaseRef& operator=(const DatabaseRef&) = delete;
  TbeDatabase* Take() {
    TbeDatabase* pTaken = p;
    p = nullptr;
    return pTaken;
  }
  TbeDatabase* p;
};

}  // namespace

bool TbxModule::AskCreateAddressSource() {
  TbxQueryBox aBox(Application::GetMainWindow(), TbxResId(kBoxCreateSource));
  return aBox.Execute() == RET_YES;
}

TbeDatabase* TbxModule::CreateAddressDatabase() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigManager* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  const String aFolder =
      pConfig ? TbxGetFullPath(pConfig->ReadKey(CONFIG_PATH_DATABASES)) : String();
  String aFileName(kDocumentName);
  aFileName += '.';
  aFileName += kDocumentExtension;
  const String aDocument = aFolder.IsEmpty() ? String() : JoinPath(aFolder, aFileName);
  if (aDocument.IsEmpty() || !IsFolder(aFolder)) {
    ShowErrorBox(kBoxSourceFailed);
    return nullptr;
  }
  // Registered already under another title: that one is the source.
  bool bRegistered = false;
  if (pEnvironment)
    for (const auto& rEntry : pEnvironment->GetRegistered())
      bRegistered = bRegistered || TbxGetFullPath(Own(rEntry.second)).EqualsIgnoreCase(aDocument);
  if (bRegistered)
    if (TbeDatabase* pKnown = GetDatabase(aDocument, false)) return pKnown;
  // A document of that name that the registry lost still holds its stored queries, forms and
  // reports: it is registered as it is, with its own data source settings.
  String aConnection;
  if (FileExists(aDocument) && pEnvironment)
    aConnection = Own(pEnvironment->GetDatabaseSettings(Std(aDocument)));
  if (aConnection.IsEmpty()) {
    aConnection = "typ=DBF;dsn=";
    aConnection += JoinPath(TbxGetFullPath(GetBookmarkDir()), "*.dbf");
    aConnection += ";charset=IBMPC;isdir=true;dbase4=false;deleted=false";
  }
  const String aTitle = ResourceString(TbxResId(kStrSourceTitle));
  TbeDatabase* pDatabase = nullptr;
  if (AddDatabase(aDocument, aTitle, aConnection, false)) {
    PostUserEventText(kEventAddressSourceMade, aFolder);
    pDatabase = GetDatabase(aDocument, false);
  }
  if (!pDatabase) ShowErrorBox(kBoxSourceFailed);
  return pDatabase;
}

TbeDatabase* TbxModule::OpenAddressSource(bool bCreate, bool bAsk) {
  // What happens here may store the source's setting: that reopens no address book.
  const bool bWasOpening = bOpeningAddressSource;
  bOpeningAddressSource = true;
  struct Restore {
    bool& r;
    bool b;
    ~Restore() { r = b; }
  } aRestore{bOpeningAddressSource, bWasOpening};

  TbxSettings aSettings;
  String aTable = aSettings.GetAddressTable();
  DatabaseRef aDatabase(GetDatabase(aSettings.GetAddressDatabase(), false));
  if (!aDatabase.p) {
    if (!bCreate || (bAsk && !AskCreateAddressSource())) return nullptr;
    aDatabase.p = CreateAddressDatabase();
    if (!aDatabase.p) return nullptr;
  }
  TbeDatabase& rDatabase = *aDatabase.p;
  const String aDatabaseName = Own(rDatabase.GetName());
  if (aTable.IsEmpty()) aTable = ResourceString(TbxResId(kStrDefaultTable));
  if (!rDatabase.HasTable(Std(aTable))) {
    if (!bCreate || (bAsk && !AskCreateAddressSource())) return nullptr;
    if (std::unique_ptr<TbeTableDescriptor> pDefinition{rDatabase.NewTableDescriptor()}) {
      bool bMade = pDefinition->CreateDefinition(Std(aTable));
      if (bMade) {
        const String aLayout(kAddressLayout);
        const uint16_t nTokens = aLayout.GetTokenCount(';');
        TbeColumnList& rColumns = *pDefinition->GetColumns();
        for (uint16_t n = 0; n + 1 < nTokens; n = static_cast<uint16_t>(n + 2))
          rColumns.push_back(
              TextColumn(Std(aLayout.GetToken(n, ';')), TBE_TYPE_CHAR,
                         aLayout.GetToken(static_cast<uint16_t>(n + 1), ';').ToUInt32()));
        bMade = pDefinition->Apply();
      }
      if (!bMade) {
        ShowErrorBox(kBoxSourceFailed);
        return nullptr;
      }
      SetAddressSource(aDatabaseName, aTable);
    }
  }
  // The older layout is looked for under the table the setting names.
  SetAddressSource(aDatabaseName, aTable);
  if (!UpgradeAddressTable(Own(rDatabase.GetConnectString()))) return nullptr;
  if (GetBookmarkDir().IsEmpty()) TbxSettings().SetBookmarkDir(FolderOf(aDatabaseName));
  return aDatabase.Take();
}

bool TbxModule::UpgradeAddressTable(const String& rConnection) {
  const TbeConnectString aSettings(rConnection, ';', '=', 1);
  if (!aSettings.GetValue("typ").Equals("DBF")) return true;
  // The table's name is put after the data source's folder: it must stay a name in it.
  const String aTable = GetAddressTable();
  if (!IsPlainFileName(aTable)) return true;
  const String aDsn = aSettings.GetValue("dsn");
  if (aDsn.IsEmpty()) return true;
  String aFile;
  if (IsFolder(aDsn)) {
    aFile = JoinPath(aDsn, aTable);
  } else {
    const uint16_t nSep = aDsn.SearchBackward('\\');
    aFile = nSep == STRING_NOTFOUND ? aTable : JoinPath(aDsn.Copy(0, nSep), aTable);
  }
  aFile = WithExtension(aFile, "dbf");
  if (!FileExists(aFile)) return true;
  if (!CopyWholeFile(aFile, WithExtension(aFile, "bak"))) return true;

  DatabaseRef aDatabase(OpenEngineObject(rConnection, false));
  if (!aDatabase.p) return true;
  std::unique_ptr<TbeTableDescriptor> pTable{aDatabase.p->NewTableDescriptor()};
  if (!pTable || !pTable->Load(Std(aTable), std::string()) || !pTable->GetColumns()) return true;
  const TbeColumnList& rColumns = *pTable->GetColumns();
  if (rColumns.size() != kOldLayoutEntries) return true;
  // dBase keeps its column names in upper case.
  for (const EngineColumn& rColumn : rColumns) {
    const String aColumn = Own(rColumn.aName);
    if (aColumn.EqualsIgnoreCase("Url") || aColumn.EqualsIgnoreCase("Abteilung")) return true;
  }
  const TbeColumnList aAdded = {TextColumn("Abteilung", TBE_TYPE_VARCHAR, 50),
                                TextColumn("Url", TBE_TYPE_VARCHAR, 128)};
  if (!pTable->AddColumns(aAdded)) return true;
  return true;
}

uint32_t TbxModule::LookupAddress(const String& rName, String& rResult, uint16_t nField,
                                  uint16_t& rVariant) {
  rResult = String();
  rVariant = 0;
  DatabaseRef aDatabase(OpenAddressSource(true, true));
  if (!aDatabase.p) return 0;
  LookupStatement aStatement(*aDatabase.p);
  const String aTable = Own(aDatabase.p->GetConnection()->QuoteIdentifier(Std(GetAddressTable())));
  String aCount("SELECT COUNT(*) FROM ");
  aCount += aTable;

  // Equal name, equal company, then the same as prefixes; the wanted kind's column first.
  const char* const pFirst = nField == 2 ? "Firma" : "Name";
  const char* const pSecond = nField == 2 ? "Name" : "Firma";
  const char* const aColumns[4] = {pFirst, pSecond, pFirst, pSecond};
  uint32_t nCount = 0;
  String aCondition;
  const char* pMatched = nullptr;
  for (int nTry = 0; nTry < 4 && nCount == 0; ++nTry) {
    const bool bPrefix = nTry >= 2;
    aCondition = " WHERE ";
    aCondition += aColumns[nTry];
    aCondition += bPrefix ? " LIKE '" : " = '";
    aCondition += SqlText(rName, bPrefix);
    aCondition += bPrefix ? "%' ESCAPE '\\'" : "'";
    String aFirst;
    if (!aStatement.Run(*this, aCount + aCondition, aFirst)) continue;
    nCount = aFirst.ToUInt32();
    if (nCount) pMatched = aColumns[nTry];
  }
  if (!pMatched) return 0;
  rVariant = String(pMatched).Equals("Name") ? 1 : 2;
  if (nCount == 1) {
    String aSelect("SELECT ");
    aSelect += nField == 2 ? "URL" : "EMail";
    aSelect += " FROM ";
    aSelect += aTable;
    aSelect += aCondition;
    String aValue;
    if (aStatement.Run(*this, aSelect, aValue)) rResult = aValue;
  }
  return nCount;
}
