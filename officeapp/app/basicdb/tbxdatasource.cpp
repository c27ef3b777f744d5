/*
 * Serves one engine database through the data source interface. Cursors, native SQL, name lists,
 * limits and indexes go straight to the engine database, while new tables, queries, forms, reports
 * and column sets go through content objects obtained from the module's services. The services are
 * fetched anew by each operation that needs them and may be null, in which case it fails or does
 * nothing. Names pass through TbxStd on the way to the engine and TbxOwn on the way back.
 */
#include "tbxdatasource.h"

#include <new>

#include "core/tbxdocumentobject.h"
#include "core/tbxmodule.h"
#include "core/tbxqueryobject.h"
#include "core/tbxservices.h"
#include "core/tbxtext.h"
#include "kutils/countedobject.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tbxdatacolumnset.h"
#include "tbxdatacursor.h"

namespace {

// A content object of the module, held by reference while the operation runs.
using Content = CountedRef<TbxDbObject>;

// A copy of the file in the temporary folder; empty when it cannot be made.
String CopyToTemporary(const String& rFile) {
  FileStream aFrom(rFile, STREAM_READ);
  if (!aFrom.IsOpen() || aFrom.GetError() != ERRCODE_NONE) return String();
  FileSystemProvider& rSystem = GetFileSystem();
  // The counter runs on across calls, so names differ within a run: MDOC1.TMP, MDOC2.TMP, and
  // after MDOC9999.TMP comes MDOC0.TMP. The remainder keeps the number to four digits and the name
  // to eight characters.
  static uint32_t nNext = 0;
  String aCopy;
  for (uint32_t nTry = 0; nTry < 1000; ++nTry) {
    aCopy = rSystem.GetTempDirectory() + String(rSystem.GetSeparator()) + "MDOC" +
            String(++nNext % 10000) + ".TMP";
    if (!FileExists(aCopy)) break;
  }
  FileStream aTo(aCopy, STREAM_WRITE | STREAM_TRUNC);
  if (!aTo.IsOpen()) return String();
  char aBuffer[4096];
  for (uint32_t nRead = 0; (nRead = aFrom.Read(aBuffer, sizeof aBuffer)) > 0;)
    aTo.Write(aBuffer, nRead);
  // Flushed before the errors are read, so that a write failing only when buffered data goes out
  // still counts. The read error matters too, since a loop that stopped early would otherwise pass
  // for a full copy.
  aTo.Flush();
  const bool bCopied = aFrom.GetError() == ERRCODE_NONE && aTo.GetError() == ERRCODE_NONE;
  aTo.Close();
  if (!bCopied) {
    (void)RemoveFile(aCopy);
    return String();
  }
  return aCopy;
}

}  // namespace

std::shared_ptr<DataSource> TbxDataSource::Create(TbxModule& rModule, TbeDatabase& rDatabase) {
  auto* p = new (std::nothrow) TbxDataSource(rModule, rDatabase);
  if (!p) {
    // The caller has handed its reference over, and without an object there is no destructor to
    // give it back.
    rDatabase.Release();
    return nullptr;
  }
  return std::shared_ptr<DataSource>(p);
}

// Cursors share ownership of the source, so the database is released only after the last of them
// has gone.
TbxDataSource::~TbxDataSource() { rDatabase.Release(); }

TbxServices* TbxDataSource::Services() const { return rModule.GetServices(); }

String TbxDataSource::GetName() const { return TbxOwn(rDatabase.GetName()); }

bool TbxDataSource::CanMoveAbsolute() {
  const TbeConnection* p = rDatabase.GetConnection();
  return p && p->HasCapability(TBE_CAN_MOVE_ABSOLUTE);
}

// rText is a table name when bStatement is false and SQL when it is true; only SQL gets the parsed
// flag.
std::unique_ptr<DataCursor> TbxDataSource::Open(bool bStatement, const String& rText) {
  std::unique_ptr<TbeCursor> pCursor(
      rDatabase.NewCursor(bStatement, 1, bStatement ? TBE_CURSOR_PARSED : uint16_t{0}));
  if (!pCursor) return nullptr;
  // A cursor that did not open is handed on all the same: its status says why.
  (void)pCursor->Open(TbxStd(rText));
  // shared_from_this needs a source that a shared pointer already owns, which is why sources are
  // made through Create.
  return TbxDataCursor::Create(std::move(pCursor), shared_from_this());
}

std::unique_ptr<DataCursor> TbxDataSource::OpenTable(const String& rName, bool) {
  return Open(false, rName);
}

std::unique_ptr<DataCursor> TbxDataSource::OpenStatement(const String& rSql, bool) {
  return Open(true, rSql);
}

bool TbxDataSource::IsQuery(const String& rName) { return rDatabase.HasQuery(TbxStd(rName)); }

std::shared_ptr<DataColumnSet> TbxDataSource::GetColumnSet(uint16_t nKind, const String& rName,
                                                           bool) {
  TbxServices* pServices = Services();
  if (!pServices || (nKind != DB_KIND_TABLE && nKind != DB_KIND_QUERY)) return nullptr;
  const Content pObject = pServices->OpenContent(&rDatabase, nKind, rName, false);
  if (!pObject) return nullptr;
  // The cast holds because the test above lets only tables and queries through.
  return TbxDataColumnSet::Create(*pServices, static_cast<TbxDataObject&>(*pObject.Get()));
}

bool TbxDataSource::HasObject(uint16_t nKind, const String& rName) {
  TbxServices* pServices = Services();
  // The object is opened only to see whether it exists and is let go at once.
  return pServices && Content(pServices->OpenContent(&rDatabase, nKind, rName, false));
}

bool TbxDataSource::Execute(const String& rSql) { return rDatabase.ExecuteNative(TbxStd(rSql)); }

int32_t TbxDataSource::GetLimit(uint16_t nKind) {
  const TbeConnection* p = rDatabase.GetConnection();
  // -1 stands for a missing connection; otherwise the engine's own answer is passed on.
  return p ? p->GetLimit(nKind) : -1;
}

String TbxDataSource::Quote(const String& rName) {
  const TbeConnection* p = rDatabase.GetConnection();
  // Without a connection the name comes back unquoted.
  return p ? TbxOwn(p->QuoteIdentifier(TbxStd(rName))) : rName;
}

std::vector<String> TbxDataSource::GetNames(uint16_t nKind) {
  std::vector<String> aNames;
  std::string aName;
  // bFirst starts the enumeration and is false from the second round on: two tables take three
  // calls, the last of which returns false and ends the loop. Kinds other than table and query are
  // listed as documents.
  for (bool bFirst = true;; bFirst = false) {
    const bool bMore = nKind == DB_KIND_TABLE   ? rDatabase.EnumTables(bFirst, aName)
                       : nKind == DB_KIND_QUERY ? rDatabase.EnumQueries(bFirst, aName)
                                                : rDatabase.EnumDocuments(nKind, bFirst, aName);
    if (!bMore) break;
    aNames.push_back(TbxOwn(aName));
  }
  return aNames;
}

std::vector<String> TbxDataSource::GetIndexNames(const String& rTable) {
  std::vector<String> aNames;
  std::unique_ptr<TbeTableDescriptor> pTable(rDatabase.NewTableDescriptor());
  // A table that cannot be loaded also gives an empty list, so an empty result does not prove that
  // the table has no indexes.
  if (!pTable || !pTable->Load(TbxStd(rTable), std::string())) return aNames;
  std::string aName;
  for (bool bFirst = true; pTable->EnumIndexes(bFirst, aName); bFirst = false)
    aNames.push_back(TbxOwn(aName));
  return aNames;
}

bool TbxDataSource::CreateTable(const String& rName, const std::vector<ColumnDescription>& rColumns,
                                String& rCreated) {
  TbxServices* pServices = Services();
  if (!pServices) return false;
  const Content pTable = pServices->NewTable(&rDatabase, rName, false);
  if (!pTable) return false;
  std::vector<TbxNewField> aFields(rColumns.size());
  for (size_t n = 0; n < rColumns.size(); ++n)
    aFields[n] = TbxNewField{rColumns[n].aName, rColumns[n].nType, rColumns[n].nSize,
                             rColumns[n].bRequired != 0};
  if (!pServices->CreateTableFields(*pTable.Get(), aFields)) return false;
  // The name is read back from the object instead of copied from rName, and rCreated is left alone
  // on failure.
  rCreated = pTable->GetName();
  return true;
}

bool TbxDataSource::CreateQuery(const String& rName, const String& rSql, bool bNative,
                                String& rCreated) {
  TbxServices* pServices = Services();
  if (!pServices) return false;
  const Content pQuery = pServices->NewQuery(&rDatabase, rName, false);
  // The query object is made first and given its SQL second; the call succeeds only when both
  // steps do.
  if (!pQuery || !pServices->SetQueryDefinition(*pQuery.Get(), rSql, bNative)) return false;
  rCreated = pQuery->GetName();
  return true;
}

bool TbxDataSource::CreateDocument(uint16_t nKind, const String& rName, const String& rUrl,
                                   String& rCreated) {
  TbxServices* pServices = Services();
  if (!pServices || (nKind != DB_KIND_FORM && nKind != DB_KIND_REPORT)) return false;
  const Content pDocument = nKind == DB_KIND_FORM ? pServices->NewForm(&rDatabase, rName, false)
                                                  : pServices->NewReport(&rDatabase, rName, false);
  // Without a document object the call ends here, before any file is copied.
  if (!pDocument) return false;
  // A new document takes its file and deletes it: it takes a copy, and the macro's file stays.
  const String aCopy = CopyToTemporary(rUrl);
  if (aCopy.IsEmpty()) return false;
  // Only a successful store takes the copy over; after a failure it still belongs to this method,
  // which removes it. The kind test at the top makes the cast to a document object valid.
  if (!static_cast<TbxDocumentObject&>(*pDocument.Get()).StoreFromFile(aCopy)) {
    (void)RemoveFile(aCopy);
    return false;
  }
  rCreated = pDocument->GetName();
  return true;
}

bool TbxDataSource::Remove(uint16_t nKind, const String& rName) {
  TbxServices* pServices = Services();
  if (!pServices) return false;
  const Content pObject = pServices->OpenContent(&rDatabase, nKind, rName, false);
  // An object that cannot be opened counts as not removed.
  return pObject && pObject->Delete();
}

bool TbxDataSource::CreateIndex(const String& rTable, const String& rIndex,
                                const std::vector<IndexColumnEntry>& rColumns, bool bUnique) {
  std::unique_ptr<TbeTableDescriptor> pTable(rDatabase.NewTableDescriptor());
  if (!pTable || !pTable->Load(TbxStd(rTable), std::string())) return false;
  // The index is described in memory first, by name, columns and flags; Create comes last because
  // it acts on that description.
  std::unique_ptr<TbeIndex> pIndex(pTable->NewIndex());
  if (!pIndex) return false;
  pIndex->SetName(TbxStd(rIndex));
  for (const IndexColumnEntry& r : rColumns) {
    pIndex->AddColumn(TbxStd(r.aName), r.IsDescending());
    // AddColumn appends, so back() is the column just added, and its hash must be set before the
    // next one is added.
    pIndex->GetColumns().back().nNameHash = r.nHash;
  }
  pIndex->SetFlags(bUnique ? TBE_INDEX_UNIQUE : uint16_t{0});
  return pIndex->Create();
}

bool TbxDataSource::DropIndex(const String& rTable, const String& rIndex) {
  std::unique_ptr<TbeTableDescriptor> pTable(rDatabase.NewTableDescriptor());
  if (!pTable || !pTable->Load(TbxStd(rTable), std::string())) return false;
  std::unique_ptr<TbeIndex> pIndex(pTable->NewIndex());
  if (!pIndex) return false;
  // Dropping needs no columns: the name alone tells which index of the loaded table is meant.
  pIndex->SetName(TbxStd(rIndex));
  return pIndex->Drop();
}

bool TbxDataSource::GetQuery(const String& rName, String& rSql, bool& rNative) {
  TbxServices* pServices = Services();
  if (!pServices || rName.IsEmpty()) return false;
  const Content pQuery = pServices->OpenContent(&rDatabase, DB_KIND_QUERY, rName, false);
  if (!pQuery) return false;
  const auto& rObject = static_cast<const TbxQueryObject&>(*pQuery.Get());
  // Both results are set only when the query was opened; on false they keep the caller's values.
  rSql = rObject.GetSql();
  rNative = rObject.IsNative();
  return true;
}

bool TbxDataSource::HasUpdateTarget(uint16_t nKind, const String& rName) {
  TbxServices* pServices = Services();
  const TbeConnection* pConnection = rDatabase.GetConnection();
  // These tests need no content object, so a read-only database or a connection that cannot update
  // is turned down before one is opened.
  if (!pServices || !pConnection || rName.IsEmpty() || rDatabase.IsReadOnly() ||
      !pConnection->HasCapability(TBE_CAN_UPDATE))
    return false;
  const Content pObject = pServices->OpenContent(&rDatabase, nKind, rName, false);
  if (!pObject) return false;
  if (nKind == DB_KIND_TABLE) return true;
  if (nKind != DB_KIND_QUERY) return false;
  // A query edits the one table all its columns come from.
  const TbeColumnListRef& pColumns = static_cast<const TbxQueryObject&>(*pObject.Get()).GetDescription();
  // Result columns start at entry 1, so fewer than two entries means that there are none.
  if (!pColumns || pColumns->size() < 2) return false;
  const std::string& rTable = (*pColumns)[1].aTable;
  // Entry 1 is compared with itself so that its own empty table name is caught too. NAME and AGE
  // both from PEOPLE give true; NAME from PEOPLE beside a computed column without a table gives
  // false.
  for (size_t n = 1; n < pColumns->size(); ++n)
    if ((*pColumns)[n].aTable.empty() || (*pColumns)[n].aTable != rTable) return false;
  return true;
}

void TbxDataSource::Show(uint16_t nKind, const String& rName, bool bReadOnly) {
  TbxServices* pServices = Services();
  if (!pServices) return;
  const Content pObject = pServices->OpenContent(&rDatabase, nKind, rName, false);
  if (!pObject) return;
  // The kind alone decides the cast, which is not checked at run time, so a new kind must be
  // sorted into the right branch.
  if (nKind == DB_KIND_TABLE || nKind == DB_KIND_QUERY)
    (void)static_cast<TbxDataObject&>(*pObject.Get()).Show(bReadOnly);
  else
    (void)static_cast<TbxDocumentObject&>(*pObject.Get()).Show(bReadOnly);
}

void TbxDataSource::ShowStatement(const String& rName, const String& rSql) {
  // A bare statement has no stored object to open, so this goes to the module directly and needs
  // no services.
  rModule.OpenSqlStatement(&rDatabase, rName, rSql, false);
}
