/*
 * Keeps a list of database connections, one for each family and source, and opens what they need
 * on demand. GetConnection is the way in: it settles the family's current key and finds or makes
 * the connection, and the other methods reach the same one again by family. Work on it goes in
 * order: the source is opened first, then the column set and the cursor are taken from it. A
 * reopen mark set by SetRecordSelection or MarkForReopen waits in the connection until
 * GetConnection next meets it. The engine behind the sources is made on first need and then shared
 * by all connections.
 */
#include "basicdatacontext.h"

#include <limits>
#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "app/tlvapplication.h"
#include "app/tlvservicehooks.h"
#include "connectionkey.h"
#include "core/tbxtext.h"
#include "datacolumnset.h"
#include "dataconnection.h"
#include "datasource.h"
#include "jostorage.h"
#include "kotlib/configgroup.h"
#include "tavfrm/configstore.h"
#include "tavfrm/suitelog.h"
#include "tbxdataengine.h"

const double DATA_NO_NUMBER = std::numeric_limits<double>::max();

namespace {

constexpr size_t kInitialConnections = 5;
// A selection span beyond this leaves the selection empty (all records): a span up to the
// largest record number would ask for gigabytes.
constexpr int64_t kMostSelected = 1048576;

// A failed allocation gives null here, not an exception.
TlvDataContext* CreateContext(TlvApplication& rApp) {
  return new (std::nothrow) BasicDataContext(rApp);
}

// The initializer runs for its side effect while the statics are set up, so the context can be
// made through the hook; the variable itself is not read.
[[maybe_unused]] const bool bHooked = [] {
  GetTlvServiceHooks().pCreateDataContext = &CreateContext;
  return true;
}();

// The first text of a database document's stream "TabrixDocument"; empty when the document,
// the stream or the text cannot be read.
String ReadDocumentText(const String& rDocument) {
  JoStorage aStorage(rDocument, 0x0405, 4, true);
  if (aStorage.HasError()) return String();
  CountedRef<JoStream> pStream = aStorage.OpenStream(String("TabrixDocument"), 0x0105, false);
  if (!pStream || pStream->HasError()) return String();
  String aText;
  if (!pStream->ReadText(aText)) return String();
  aText.Convert(CHARSET_ANSI, CHARSET_SYSTEM);
  return aText;
}

}  // namespace

BasicDataContext::BasicDataContext(TlvApplication& rApp, std::unique_ptr<DataEngine> pNewEngine)
    : rApplication(rApp), pEngine(std::move(pNewEngine)) {
  aConnections.reserve(kInitialConnections);
  LogSuiteCall("new tlv.DataContext");
}

BasicDataContext::~BasicDataContext() {
  // The connections end first, while the engine their sources came from still stands, and before
  // the end is logged.
  aConnections.clear();
  LogSuiteCall("delete tlv.DataContext");
}

// The cast is unchecked, so it relies on the application's context being of this class, as
// CreateContext makes it. Null stays null.
BasicDataContext* BasicDataContext::Get(TlvApplication& rApp) {
  return static_cast<BasicDataContext*>(rApp.GetDataContext());
}

// An engine once made is kept; while there is none, each call asks the application again.
DataEngine* BasicDataContext::GetEngine() {
  if (!pEngine)
    if (TbxModule* pModule = rApplication.GetDatabaseEngine())
      pEngine = TbxDataEngine::Create(*pModule);
  return pEngine.get();
}

// A key that is given becomes the family's current key, so later calls without a key reach the
// same connection. The default key stands in for an empty current key but is not stored as
// current.
DataConnection& BasicDataContext::GetConnection(uint8_t nFamily, const String& rKey) {
  String& rCurrent = nFamily == FAMILY_MACRO ? aMacroKey : aUserKey;
  if (!rKey.IsEmpty()) rCurrent = rKey;
  String aKey = rCurrent;
  if (aKey.IsEmpty()) aKey = DefaultSourceKey();
  // Only the source part is compared. A key that differs just in its statement finds the existing
  // connection, which keeps the statement it has.
  const String aSource = connectionkey::SourcePart(aKey);
  DataConnection* pFound = nullptr;
  // The same as comparing the upper-case forms, without making them.
  for (const auto& p : aConnections)
    if (p->IsFamily(nFamily) && p->aSourceKey.EqualsIgnoreCase(aSource)) {
      pFound = p.get();
      break;
    }
  if (!pFound) {
    // The list holds pointers, so references handed out earlier stay valid when it grows.
    aConnections.push_back(std::make_unique<DataConnection>());
    pFound = aConnections.back().get();
    if (nFamily != FAMILY_USER) pFound->nConnFlags |= CONNECTION_FAMILY;
    pFound->aSourceKey = aSource;
    pFound->aStatement = connectionkey::Statement(aKey);
    // A key that names an object but has no statement selects mode 0, in which OpenEngineCursor
    // opens the object as a table.
    if (pFound->aStatement.IsEmpty() && !connectionkey::Object(aSource).IsEmpty())
      pFound->nStatementMode = 0;
  }
  if (pFound->nConnFlags & CONNECTION_REOPEN) {
    // The mark must go before the source is opened: OpenSource calls GetConnection again, which
    // would otherwise meet the mark and start over without end.
    pFound->nConnFlags &= static_cast<uint8_t>(~CONNECTION_REOPEN);
    if (OpenSource(nFamily, pFound->aSourceKey, false)) (void)FirstRecord(nFamily);
  }
  return *pFound;
}

// Builds the key from the setting "document;table". With "a.db;people" the table is PEOPLE, and if
// the document's text is "x;Book" the source is Book; a text without exactly two parts leaves the
// source as Address. The key is kept after the first call, so a later change of the setting is not
// seen.
const String& BasicDataContext::DefaultSourceKey() {
  if (!aDefaultKey.IsEmpty()) return aDefaultKey;
  String aValue;
  if (ConfigStore* pConfig = rApplication.GetConfigManager())
    aValue = ConfigGroup(*pConfig, String("Database"), true, false).ReadKey(String("Addressbook"));
  const String aDocument = aValue.GetToken(0, ';');
  const String aTable = Upper(aValue.GetToken(1, ';'));
  String aName("Address");
  String aKeyTable = aTable;
  if (!aDocument.IsEmpty() && !aTable.IsEmpty()) {
    const String aText = ReadDocumentText(aDocument);
    if (aText.GetTokenCount(';') == 2) aName = aText.GetToken(1, ';');
  } else if (aKeyTable.IsEmpty()) {
    // The address book's own table when none is configured.
    aKeyTable = String("ADRESSEN");
  }
  aDefaultKey = connectionkey::Make(aName, aKeyTable);
  return aDefaultKey;
}

// The flag is set anew with each source taken here, and a null source clears it, so it does not
// carry over from the source before.
void BasicDataContext::TakeSource(DataConnection& r, std::shared_ptr<DataSource> pSource) {
  r.pSource = std::move(pSource);
  if (r.pSource && r.pSource->CanMoveAbsolute())
    r.nConnFlags |= CONNECTION_ABSOLUTE;
  else
    r.nConnFlags &= static_cast<uint8_t>(~CONNECTION_ABSOLUTE);
}

std::shared_ptr<DataSource> BasicDataContext::OpenSourceOf(const String& rName, bool bOpenFlag) {
  DataEngine* pDataEngine = GetEngine();
  if (!pDataEngine || rName.IsEmpty()) return nullptr;
  return pDataEngine->GetDatabase(rName, bOpenFlag);
}

// The key becomes the family's current one even when the opening fails. aOpenKey is set only after
// the source was found, so a failure does not record the key as open.
bool BasicDataContext::OpenSource(uint8_t nFamily, const String& rKey, bool bOpenFlag) {
  DataConnection& r = GetConnection(nFamily, rKey);
  if (rKey.IsEmpty()) return false;
  if (!r.aOpenKey.IsEmpty() && r.IsSourceOpen()) {
    // An open source that matches the key is kept together with its cursor; another one is closed
    // before the new one is asked for.
    if (connectionkey::SameSource(rKey, r.aSourceKey)) return true;
    CloseSource(nFamily);
  }
  std::shared_ptr<DataSource> pSource = OpenSourceOf(connectionkey::DataSource(rKey), bOpenFlag);
  if (!pSource) return false;
  r.aOpenKey = rKey;
  TakeSource(r, std::move(pSource));
  return true;
}

bool BasicDataContext::EnsureSourceOpen(uint8_t nFamily, bool bOpenFlag) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.aOpenKey.IsEmpty() && r.IsSourceOpen()) return true;
  Application::BeginWaitCursor();
  std::shared_ptr<DataSource> pSource =
      OpenSourceOf(connectionkey::DataSource(r.aSourceKey), bOpenFlag);
  // The wait cursor ends before the result is tested, so a failed opening also takes it down.
  Application::EndWaitCursor();
  if (!pSource) return false;
  TakeSource(r, std::move(pSource));
  return true;
}

// Makes the key current and tells whether its source is open; false does not undo the switch. With
// no connections at all the key is not taken.
bool BasicDataContext::SwitchConnection(uint8_t nFamily, const String& rKey) {
  if (aConnections.empty()) return false;
  return GetConnection(nFamily, rKey).IsSourceOpen();
}

// The set is fetched once and kept until OpenCursor takes a new statement or the connection is
// closed. Without an open source and a kept set the result is null.
DataColumnSet* BasicDataContext::GetColumnSet(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pColumns && r.IsSourceOpen()) {
    String aObject = r.ObjectName();
    bool bQuery = false;
    if (!r.aStatement.IsEmpty()) {
      // The statement form of a name: a tab, "0", a tab and the statement.
      aObject = String("\t0\t") + r.aStatement;
      bQuery = true;
    } else {
      bQuery = r.pSource->IsQuery(aObject);
    }
    r.pColumns = r.pSource->GetColumnSet(bQuery ? DB_KIND_QUERY : DB_KIND_TABLE, aObject,
                                         nFamily == FAMILY_USER);
  }
  return r.pColumns.get();
}

// Changes only the description of the connection. A cursor or column set that is already there
// still belongs to the old statement, so the caller has to drop both, as OpenCursor does.
void BasicDataContext::SetStatement(uint8_t nFamily, const String& rStatement) {
  DataConnection& r = GetConnection(nFamily);
  r.aStatement = rStatement;
  r.aOpenKey = r.aSourceKey + ";" + rStatement;
  r.nStatementMode = 1;
}

// Needs an open source, which OpenCursor checks beforehand. Mode 0 opens the named object even if
// a statement is kept. In another mode an empty statement leaves no cursor, and CheckCursor then
// returns false.
void BasicDataContext::OpenEngineCursor(DataConnection& r, uint8_t nFamily) {
  const bool bUser = nFamily == FAMILY_USER;
  if (r.nStatementMode == 0) {
    r.CloseCursor();
    r.pCursor = r.pSource->OpenTable(r.ObjectName(), bUser);
  } else if (!r.aStatement.IsEmpty()) {
    r.CloseCursor();
    r.pCursor = r.pSource->OpenStatement(r.aStatement, bUser);
  } else {
    r.CloseCursor();
  }
}

bool BasicDataContext::OpenCursor(uint8_t nFamily, const String& rStatement) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen()) return false;
  // An empty statement means the present one. A new one makes the cursor and columns of the old
  // one useless, so both are dropped.
  if (rStatement != r.aStatement && !rStatement.IsEmpty()) {
    SetStatement(nFamily, rStatement);
    r.CloseCursor();
    r.pColumns.reset();
  }
  if (r.pCursor) return true;
  OpenEngineCursor(r, nFamily);
  r.nPosition = 0;
  return CheckCursor(nFamily);
}

// After false the cursor may be gone: an error status shows its message and closes it, while other
// statuses leave it open. The message is read from the cursor, so closing has to come last.
bool BasicDataContext::CheckCursor(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor) return false;
  const uint16_t nStatus = r.pCursor->GetStatus();
  if (nStatus == TBE_STATUS_SUCCESS || nStatus == TBE_STATUS_SUCCESS_INFO) return true;
  if (nStatus == TBE_STATUS_ERROR) {
    InfoMessageDialog aBox(Application::GetMainWindow(), r.pCursor->GetMessage());
    aBox.Execute();
    r.CloseCursor();
  }
  return false;
}

void BasicDataContext::CloseSource(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen()) return;
  r.CloseCursor();
  r.Reset();
}

// Walks the list directly, so no current key changes and no reopen mark is acted on. The
// connections stay with their keys and statements and can be opened again.
void BasicDataContext::CloseFamilyCursors(uint8_t nFamily) {
  for (const auto& p : aConnections) {
    if (!p->IsFamily(nFamily)) continue;
    p->CloseCursor();
    p->pSource.reset();
    p->pColumns.reset();
  }
}

bool BasicDataContext::Requery(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  r.CloseCursor();
  // Handing back the same statement makes OpenCursor keep the columns and open just the cursor
  // anew.
  const String aStatement = r.aStatement;
  (void)OpenCursor(nFamily, aStatement);
  return FirstRecord(nFamily);
}

bool BasicDataContext::ExecuteStatement(uint8_t nFamily, const String& rStatement) {
  // The place is noted before Requery, which goes to the first record.
  const uint32_t nIndex = CurrentIndex(nFamily);
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen()) return false;
  if (!r.pSource->Execute(rStatement)) return false;
  (void)Requery(nFamily);
  (void)GoToRecord(nFamily, nIndex);
  // If the statement removed the last of five records, index 4 now lies outside and the step back
  // lands on index 3.
  if (r.pCursor && r.pCursor->IsOutside() && nIndex != 0) (void)GoToRecord(nFamily, nIndex - 1);
  return CheckCursor(nFamily);
}

// The place and family of the walk are kept in the context, so there is one walk at a time and a
// new call starts it over. A family other than the user's counts as macro.
DataConnection* BasicDataContext::FirstConnection(uint8_t nFamily) {
  nCtxFlags = static_cast<uint8_t>((nCtxFlags & ~CONTEXT_ITERATED_FAMILY) |
                                   (nFamily != FAMILY_USER ? CONTEXT_ITERATED_FAMILY : 0));
  nIterPos = 0;
  return NextConnection();
}

DataConnection* BasicDataContext::NextConnection() {
  const uint8_t nFamily = (nCtxFlags & CONTEXT_ITERATED_FAMILY) ? FAMILY_MACRO : FAMILY_USER;
  while (nIterPos < aConnections.size()) {
    DataConnection* p = aConnections[nIterPos++].get();
    if (p->IsFamily(nFamily)) return p;
  }
  return nullptr;
}

void BasicDataContext::SetRecordSelection(const String& rKey, int32_t nFrom, int32_t nTo) {
  DataConnection& r = GetConnection(FAMILY_USER, rKey);
  std::vector<uint32_t>& rList = r.pSelection->aRecords;
  rList.clear();
  if (nFrom > 0) {
    int64_t nLow = nFrom;
    // In 64 bits neither the difference nor the last ++n can overflow, even at the largest 32-bit
    // number.
    int64_t nHigh = nTo;
    if (nHigh < nLow) std::swap(nLow, nHigh);
    // From 5 and 3 the list becomes 3, 4, 5. Starting at 1, the longest span taken ends at
    // 1048576.
    if (nHigh - nLow < kMostSelected) {
      rList.reserve(static_cast<size_t>(nHigh - nLow + 1));
      for (int64_t n = nLow; n <= nHigh; ++n) rList.push_back(static_cast<uint32_t>(n));
    }
  }
  // The next GetConnection for this connection acts on the mark and goes to the first record.
  r.nConnFlags |= CONNECTION_REOPEN;
}

// Gives the first unbroken run: 3, 4, 5, 9 yields 3 and 5. A repeated number does not end the run.
// For an empty selection rFirst is -1 and rLast is left untouched.
void BasicDataContext::GetSelectionRange(const String& rKey, int32_t& rFirst, int32_t& rLast) {
  const DataConnection& r = GetConnection(FAMILY_USER, rKey);
  const std::vector<uint32_t>& rList = r.pSelection->aRecords;
  if (rList.empty()) {
    rFirst = -1;
    return;
  }
  rFirst = static_cast<int32_t>(rList.front());
  size_t n = 1;
  while (n < rList.size() && rList[n] <= rList[n - 1] + 1) ++n;
  rLast = static_cast<int32_t>(rList[n - 1]);
}

// Goes past GetConnection, which would act on the mark at once. Unmarking cancels a reopening that
// is still pending.
void BasicDataContext::MarkForReopen(uint8_t nFamily, bool bMark) {
  for (const auto& p : aConnections) {
    if (!p->IsFamily(nFamily)) continue;
    if (bMark)
      p->nConnFlags |= CONNECTION_REOPEN;
    else
      p->nConnFlags &= static_cast<uint8_t>(~CONNECTION_REOPEN);
  }
}

// A null value gives an empty text. *pNumber is written only for numeric and currency columns, so
// the caller presets it to tell whether a number came back.
String BasicDataContext::ReadColumnText(uint16_t nColumn, const DataColumnSet& rColumns,
                                        const TbeRow& rRow, double* pNumber) {
  const TbeValue* pValue = rRow.GetValue(nColumn);
  if (!pValue || pValue->IsNull()) return String();
  const ColumnDescription* pColumn = rColumns.Get(nColumn);
  // A column without a description falls to the default case and is read as plain text.
  const uint16_t nType = pColumn ? pColumn->nType : uint16_t{COLUMN_NONE};
  switch (nType) {
    case COLUMN_NUMERIC:
    case COLUMN_CURRENCY:
      if (pNumber) *pNumber = pValue->GetDouble();
      return rColumns.Format(*pValue, nColumn, true);
    case COLUMN_DATETIME:
    case COLUMN_DATE:
    case COLUMN_TIME:
      return rColumns.Format(*pValue, nColumn, true);
    default:
      return TbxOwn(pValue->GetString());
  }
}
