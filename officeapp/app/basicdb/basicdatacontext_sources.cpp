// Data sources and their objects in BasicDataContext: registering and unregistering data
// sources, listing and counting tables, creating and deleting tables, indexes, queries, forms
// and reports, their document windows, query properties, quoting and closing connections.
// Unless said otherwise the data source is the macro family's current one, opened anew for
// each operation and let go at its end.
#include "app/tlvapplication.h"
#include "basicdatacontext.h"
#include "connectionkey.h"
#include "datacolumnset.h"
#include "dataconnection.h"
#include "datasource.h"
#include "dbcontenthint.h"

// Drops the object and any statement from aMacroKey before opening. The result is null when the
// data source does not open, so each caller tests it first.
std::shared_ptr<DataSource> BasicDataContext::OpenCurrentSource() {
  return OpenSourceOf(connectionkey::DataSource(aMacroKey), true);
}

// Call it only after the engine has done the work, since listeners take the hint as fact. The
// source is named by its own GetName, not by the text in the connection key.
void BasicDataContext::BroadcastContent(bool bCreated, uint16_t nKind, const String& rName,
                                        DataSource& rSource) {
  if (bCreated)
    Broadcast(DbObjectCreatedHint(nKind, rName, rSource.GetName()));
  else
    Broadcast(DbObjectRemovedHint(nKind, rName, rSource.GetName()));
}

bool BasicDataContext::RegisterSource(const String& rName, const String& rParameters) {
  // Without a database module GetEngine gives null, and the registration fails like one the module
  // refuses.
  DataEngine* p = GetEngine();
  return p && p->AddDatabase(rName, rParameters);
}

bool BasicDataContext::UnregisterSource(const String& rName) {
  DataEngine* p = GetEngine();
  return p && p->RemoveDatabase(rName);
}

// Goes over the connections of both families. The connection objects stay in aConnections with
// their keys; only what they hold open is let go. rName must be the bare data source name, because
// it is compared with the key's part before 0xFF.
void BasicDataContext::CloseSourceConnections(const String& rName) {
  const String aName = Upper(rName);
  for (const auto& p : aConnections) {
    if (Upper(connectionkey::DataSource(p->aSourceKey)) != aName) continue;
    // The cursor is closed while the connection still holds the data source it runs on.
    p->CloseCursor();
    p->pSource.reset();
    p->pColumns.reset();
  }
  // When the macro family stands on this source, its key is emptied too. Otherwise
  // OpenCurrentSource would open the source again on the next operation.
  if (Upper(connectionkey::DataSource(aMacroKey)) == aName) {
    nCtxFlags &= static_cast<uint8_t>(~CONTEXT_MACRO_OPEN);
    aMacroKey = String();
  }
}

// Works on the key it is given, not on the macro family's current one. -1 stands both for a source
// that does not open and for a type outside 1 to 3.
int32_t BasicDataContext::SourceLimit(const String& rKey, uint16_t nType) {
  // The key may carry the object after 0xFF: only the data source part names the database.
  const std::shared_ptr<DataSource> pSource = OpenSourceOf(connectionkey::DataSource(rKey), false);
  if (!pSource) return -1;
  switch (nType) {
    case 1: return pSource->GetLimit(TBE_LIMIT_TABLE_NAME);
    case 2: return pSource->GetLimit(TBE_LIMIT_NAME_LENGTH);
    case 3: return pSource->GetLimit(TBE_LIMIT_COLUMNS);
    default: return -1;
  }
}

// Takes its source from the argument instead of the macro key. A result of 0 can mean no tables or
// a source that did not open.
uint16_t BasicDataContext::TableCount(const String& rSourceName) {
  const String aName = rApplication.GetRegistry().ConvertDataSourceName(true, rSourceName, ';');
  const std::shared_ptr<DataSource> pSource = OpenSourceOf(aName, true);
  return pSource ? static_cast<uint16_t>(pSource->GetNames(DB_KIND_TABLE).size()) : 0;
}

String BasicDataContext::TableName(const String& rSourceName, uint16_t nNumber) {
  // Converted exactly as in TableCount, so that a number from 1 to that count refers to the same
  // source's list.
  const String aName = rApplication.GetRegistry().ConvertDataSourceName(true, rSourceName, ';');
  const std::shared_ptr<DataSource> pSource = OpenSourceOf(aName, true);
  if (!pSource || nNumber == 0) return String();
  const std::vector<String> aNames = pSource->GetNames(DB_KIND_TABLE);
  // Numbers start at 1: with three tables, 3 reads index 2 and 4 gives an empty string. The list
  // is fetched again on each call, so a number holds only while the tables stay the same.
  return nNumber <= aNames.size() ? aNames[nNumber - 1u] : String();
}

// Shared by TableColumns and QueryColumns. Texts are appended to rList, which is not cleared
// first, and it is left as it was when the name is empty or the source or object is not found.
void BasicDataContext::ListColumns(uint16_t nKind, const String& rName, std::vector<String>& rList) {
  if (rName.IsEmpty()) return;
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource) return;
  const std::shared_ptr<DataColumnSet> pColumns = pSource->GetColumnSet(nKind, rName, false);
  // Columns count from 1, and Get is never null within 1 to Count, so the dereference needs no
  // test. The null test of pColumns sits in the loop condition. A text column comes out as
  // "Name,TEXT,50,FALSE", for example.
  for (uint16_t n = 1; pColumns && n <= pColumns->Count(); ++n)
    rList.push_back(ColumnDescriptionText(*pColumns->Get(n)));
}

void BasicDataContext::TableColumns(const String& rTableName, std::vector<String>& rList) {
  ListColumns(DB_KIND_TABLE, rTableName, rList);
}

void BasicDataContext::QueryColumns(const String& rQueryName, std::vector<String>& rList) {
  ListColumns(DB_KIND_QUERY, rQueryName, rList);
}

// Appends in the engine's order and keeps what the caller already has in rList. FormNames and
// ReportNames do the same for their kinds.
void BasicDataContext::QueryNames(std::vector<String>& rList) {
  if (const std::shared_ptr<DataSource> pSource = OpenCurrentSource())
    for (const String& r : pSource->GetNames(DB_KIND_QUERY)) rList.push_back(r);
}

void BasicDataContext::FormNames(std::vector<String>& rList) {
  if (const std::shared_ptr<DataSource> pSource = OpenCurrentSource())
    for (const String& r : pSource->GetNames(DB_KIND_FORM)) rList.push_back(r);
}

void BasicDataContext::ReportNames(std::vector<String>& rList) {
  if (const std::shared_ptr<DataSource> pSource = OpenCurrentSource())
    for (const String& r : pSource->GetNames(DB_KIND_REPORT)) rList.push_back(r);
}

void BasicDataContext::IndexNames(const String& rTableName, std::vector<String>& rList) {
  if (const std::shared_ptr<DataSource> pSource = OpenCurrentSource())
    for (const String& r : pSource->GetIndexNames(rTableName)) rList.push_back(r);
}

bool BasicDataContext::CreateTable(const String& rName, const std::vector<String>& rDefinitions) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource || rName.IsEmpty()) return false;
  std::vector<ColumnDescription> aColumns;
  aColumns.reserve(rDefinitions.size());
  // A definition is not rejected here: an unknown type name becomes COLUMN_NONE and goes on to the
  // engine, which decides whether the table can be made.
  for (const String& r : rDefinitions) aColumns.push_back(ParseColumnDefinition(r));
  String aCreated;
  if (!pSource->CreateTable(rName, aColumns, aCreated)) return false;
  // Announces aCreated, the engine's spelling, which may differ from the name the macro asked for.
  BroadcastContent(true, DB_KIND_TABLE, aCreated, *pSource);
  return true;
}

// The common path of the Delete methods for tables, queries, forms and reports. The tests run from
// left to right, so Remove is reached only with an open source and a name, and the hint goes out
// only after a removal that worked.
bool BasicDataContext::RemoveObject(uint16_t nKind, const String& rName) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource || rName.IsEmpty() || !pSource->Remove(nKind, rName)) return false;
  BroadcastContent(false, nKind, rName, *pSource);
  return true;
}

bool BasicDataContext::DeleteTable(const String& rName) {
  // An empty name means the table of the current macro key. If that key has no object either,
  // RemoveObject refuses the empty name.
  return RemoveObject(DB_KIND_TABLE, rName.IsEmpty() ? connectionkey::Object(aMacroKey) : rName);
}

// Each column text reads name, ascending flag, unique flag. "City,FALSE,TRUE" gives a descending
// key column City and asks for a unique index. An index name the table already has is refused
// before anything is built.
bool BasicDataContext::CreateIndex(const String& rTableName, const String& rIndexName,
                                   const std::vector<String>& rColumns) {
  if (rTableName.IsEmpty() || rIndexName.IsEmpty()) return false;
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource) return false;
  for (const String& r : pSource->GetIndexNames(rTableName))
    if (r == rIndexName) return false;
  std::vector<IndexColumnEntry> aEntries;
  bool bUnique = false;
  for (const String& r : rColumns) {
    const String aColumn = r.GetToken(0, ',');
    // A text without a column name is passed over entirely, so its unique flag does not count
    // either.
    if (aColumn.IsEmpty()) continue;
    // Only the exact word FALSE makes the column descending; a missing or differently spelled flag
    // leaves it ascending.
    aEntries.emplace_back(aColumn, r.GetToken(1, ',') == String("FALSE"));
    // The last column decides.
    bUnique = r.GetToken(2, ',') == String("TRUE");
  }
  return pSource->CreateIndex(rTableName, rIndexName, aEntries, bUnique);
}

bool BasicDataContext::DeleteIndex(const String& rIndexName) {
  // Unlike CreateIndex, the table is not an argument: it must be the object of the current macro
  // key, or nothing is dropped.
  const String aTable = connectionkey::Object(aMacroKey);
  if (aTable.IsEmpty() || rIndexName.IsEmpty()) return false;
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  return pSource && pSource->DropIndex(aTable, rIndexName);
}

bool BasicDataContext::CreateQuery(const String& rName, const String& rStatement, bool bNative) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource || rName.IsEmpty()) return false;
  String aCreated;
  // The statement is passed on unchecked, and bNative goes with it to be stored; GetQuery returns
  // both later.
  if (!pSource->CreateQuery(rName, rStatement, bNative, aCreated)) return false;
  BroadcastContent(true, DB_KIND_QUERY, aCreated, *pSource);
  return true;
}

bool BasicDataContext::DeleteQuery(const String& rName) { return RemoveObject(DB_KIND_QUERY, rName); }

// An empty result does not tell an unknown query from a source that failed to open.
String BasicDataContext::QueryStatement(const String& rName) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  String aSql;
  bool bNative = false;
  if (!pSource || !pSource->GetQuery(rName, aSql, bNative)) return String();
  return aSql;
}

bool BasicDataContext::IsQueryNative(const String& rName) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  String aSql;
  bool bNative = false;
  return pSource && pSource->GetQuery(rName, aSql, bNative) && bNative;
}

bool BasicDataContext::IsQueryReadOnly(const String& rName) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  // Without an open source the answer is read-only, so a failure never promises that edits are
  // possible.
  return !pSource || !pSource->HasUpdateTarget(DB_KIND_QUERY, rName);
}

// Prefers the answer of a live cursor on the table and falls back on the data source's own
// knowledge of an update target. A missing source or table name counts as read-only.
bool BasicDataContext::IsTableReadOnly(const String& rName) {
  const String aSource = connectionkey::DataSource(aMacroKey);
  if (aSource.IsEmpty() || rName.IsEmpty()) return true;
  if (SwitchConnection(FAMILY_MACRO, connectionkey::Make(aSource, rName))) {
    const DataConnection& r = GetConnection(FAMILY_MACRO);
    // The connection can be there without a cursor, so a successful switch alone does not settle
    // the question.
    if (r.pCursor) return !r.pCursor->IsUpdatable();
  }
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  return !pSource || !pSource->HasUpdateTarget(DB_KIND_TABLE, rName);
}

bool BasicDataContext::CreateForm(const String& rName, const String& rUrl) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource || rName.IsEmpty()) return false;
  String aCreated;
  if (!pSource->CreateDocument(DB_KIND_FORM, rName, rUrl, aCreated)) return false;
  BroadcastContent(true, DB_KIND_FORM, aCreated, *pSource);
  return true;
}

bool BasicDataContext::DeleteForm(const String& rName) { return RemoveObject(DB_KIND_FORM, rName); }

bool BasicDataContext::CreateReport(const String& rName, const String& rUrl) {
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource || rName.IsEmpty()) return false;
  String aCreated;
  if (!pSource->CreateDocument(DB_KIND_REPORT, rName, rUrl, aCreated)) return false;
  BroadcastContent(true, DB_KIND_REPORT, aCreated, *pSource);
  return true;
}

bool BasicDataContext::DeleteReport(const String& rName) {
  return RemoveObject(DB_KIND_REPORT, rName);
}

bool BasicDataContext::OpenObjectWindow(uint16_t nKind, const String& rName, bool bReadOnly) {
  if (const std::shared_ptr<DataSource> pSource = OpenCurrentSource())
    if (!rName.IsEmpty()) pSource->Show(nKind, rName, bReadOnly);
  return false;
}

void BasicDataContext::ShowStatement(const String& rName) {
  const String aSource = connectionkey::DataSource(aMacroKey);
  if (aSource.IsEmpty()) return;
  const DataConnection& r = GetConnection(FAMILY_MACRO, connectionkey::Make(aSource, rName));
  const std::shared_ptr<DataSource> pSource = OpenCurrentSource();
  if (!pSource) return;
  // A connection that carries a statement shows that text without a name; otherwise the name is
  // shown without a text. The data source tells the two forms apart by which argument is empty.
  if (!r.aStatement.IsEmpty())
    pSource->ShowStatement(aEmptyText, r.aStatement);
  else
    pSource->ShowStatement(rName, aEmptyText);
}

// Ends the macro connection of one object but keeps its data source, where CloseSourceConnections
// lets that go as well. An empty name means the current object. Both sides of the comparison are
// in upper case, so "Biblio" also finds "BIBLIO".
void BasicDataContext::CloseObjectConnection(const String& rName) {
  const String aObject = rName.IsEmpty() ? connectionkey::Object(aMacroKey) : rName;
  const String aKey = Upper(connectionkey::Make(connectionkey::DataSource(aMacroKey), aObject));
  for (const auto& p : aConnections) {
    if (!p->IsFamily(FAMILY_MACRO) || Upper(p->aSourceKey) != aKey) continue;
    // Settled before GetConnection is called with a key, so the comparison uses aMacroKey as it
    // stood on entry.
    const bool bCurrent = Upper(connectionkey::SourcePart(aMacroKey)) == aKey;
    DataConnection& r = GetConnection(FAMILY_MACRO, p->aSourceKey);
    r.CloseCursor();
    r.pColumns.reset();
    // Only the open mark goes; aMacroKey keeps naming the object.
    if (bCurrent) nCtxFlags &= static_cast<uint8_t>(~CONTEXT_MACRO_OPEN);
    // Stops at the first match, so the loop does not go on over aConnections after GetConnection
    // has run.
    return;
  }
}

// Quoting depends on the data source, so one is needed even for a plain name. A connection that
// can be switched to lends its source; otherwise one is opened. Without any, the name comes back
// unquoted.
String BasicDataContext::QuoteIdentifier(const String& rName) {
  const String aSource = connectionkey::DataSource(aMacroKey);
  if (aSource.IsEmpty() || rName.IsEmpty()) return rName;
  std::shared_ptr<DataSource> pSource;
  if (SwitchConnection(FAMILY_MACRO, connectionkey::Make(aSource, rName)))
    pSource = GetConnection(FAMILY_MACRO).pSource;
  else
    pSource = OpenSourceOf(aSource, true);
  return pSource ? pSource->Quote(rName) : rName;
}
