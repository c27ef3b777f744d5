// Databases, their connection, their storages and descriptors, and the environment that keeps
// the registry of databases.
#include <sqlite3.h>
#include <algorithm>
#include <cstring>

#include "base/dospath.h"
#include "engine/internal.h"
#include "odbc/odbcdriver.h"
#include "win16/kernel.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS tbe_info(key TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE IF NOT EXISTS tbe_query(name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT, "
    "native INTEGER);"
    "CREATE TABLE IF NOT EXISTS tbe_element(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, "
    "name TEXT NOT NULL COLLATE NOCASE, data BLOB, UNIQUE(parent, name));";

constexpr const char* kRegistry = "TBELIB.INI";
constexpr const char* kRegistrySection = "Databases";

// One prepared statement of the database file, finalized when it goes.
class Query {
 public:
  Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Query() { sqlite3_finalize(st_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool Ok() const { return st_ != nullptr; }
  Query& Text(int at, const std::string& ansi) {
    std::string utf8 = tbe::AnsiToUtf8(ansi);
    sqlite3_bind_text(st_, at, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& Int(int at, int64_t n) {
    sqlite3_bind_int64(st_, at, n);
    return *this;
  }
  Query& Blob(int at, const std::string& bytes) {
    sqlite3_bind_blob(st_, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool Row() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_ROW; }
  bool Run() {
    if (st_ == nullptr) return false;
    int rc = sqlite3_step(st_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  std::string ColumnText(int i) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return tbe::Utf8ToAnsi(p == nullptr ? "" : p);
  }
  std::string ColumnBlob(int i) {
    const char* p = static_cast<const char*>(sqlite3_column_blob(st_, i));
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, i)));
  }
  int64_t ColumnInt(int i) { return sqlite3_column_int64(st_, i); }

 private:
  sqlite3_stmt* st_ = nullptr;
};

std::string Info(tbe::SqliteConnection& store, const char* key) {
  Query q(store.Handle(), "SELECT value FROM tbe_info WHERE key = ?");
  q.Text(1, key);
  return q.Row() ? q.ColumnText(0) : std::string();
}

bool SetInfo(tbe::SqliteConnection& store, const char* key, const std::string& value) {
  Query q(store.Handle(), "INSERT OR REPLACE INTO tbe_info(key, value) VALUES (?, ?)");
  return q.Text(1, key).Text(2, value).Run();
}

// The element of a kind's storage, made on first use.
int64_t RootOf(tbe::SqliteConnection& store, uint16_t kind) {
  std::string name = "#" + std::to_string(kind);
  {
    Query q(store.Handle(), "SELECT id FROM tbe_element WHERE parent = 0 AND name = ?");
    if (q.Text(1, name).Row()) return q.ColumnInt(0);
  }
  Query insert(store.Handle(), "INSERT INTO tbe_element(parent, name, data) VALUES (0, ?, X'')");
  if (!insert.Text(1, name).Run()) return 0;
  return sqlite3_last_insert_rowid(store.Handle());
}

}  // namespace

// ---- Storage and streams -------------------------------------------------------------------

TbeStream::TbeStream(TbeDatabase& rDatabase, int64_t nElement, uint16_t nMode, std::string aBytes)
    : rDatabase_(rDatabase), nElement_(nElement), nMode_(nMode), aBytes_(std::move(aBytes)) {}

TbeStream::~TbeStream() { FlushData(); }

uint32_t TbeStream::GetData(uint32_t nOffset, void* pData, uint32_t nCount) {
  if ((nMode_ & TBE_MODE_READ) == 0 || nOffset >= aBytes_.size()) return 0;
  uint32_t n = std::min<uint32_t>(nCount, static_cast<uint32_t>(aBytes_.size() - nOffset));
  std::memcpy(pData, aBytes_.data() + nOffset, n);
  return n;
}

uint32_t TbeStream::PutData(uint32_t nOffset, const void* pData, uint32_t nCount) {
  if ((nMode_ & TBE_MODE_WRITE) == 0) return 0;
  if (aBytes_.size() < static_cast<size_t>(nOffset) + nCount)
    aBytes_.resize(static_cast<size_t>(nOffset) + nCount);
  std::memcpy(aBytes_.data() + nOffset, pData, nCount);
  bDirty_ = true;
  return nCount;
}

uint32_t TbeStream::GetSize() { return static_cast<uint32_t>(aBytes_.size()); }

void TbeStream::FlushData() {
  if (!bDirty_) return;
  Query q(rDatabase_.GetImpl().aStore.Handle(), "UPDATE tbe_element SET data = ? WHERE id = ?");
  if (q.Blob(1, aBytes_).Int(2, nElement_).Run())
    bDirty_ = false;
  else
    SetError(ERRCODE_IO_CANTWRITE);
}

TbeStorage::TbeStorage(TbeDatabase& rDatabase, int64_t nId, bool bWrite)
    : rDatabase_(rDatabase), nId_(nId), bWrite_(bWrite) {
  rDatabase_.AddRef();
}

TbeStorage::~TbeStorage() { rDatabase_.Release(); }

void TbeStorage::Release() {
  if (--nRefs_ == 0) delete this;
}

TbeStorage* TbeStorage::OpenElement(const std::string& rName, uint16_t nMode) {
  sqlite3* db = rDatabase_.GetImpl().aStore.Handle();
  int64_t id = 0;
  {
    Query q(db, "SELECT id FROM tbe_element WHERE parent = ? AND name = ?");
    if (q.Int(1, nId_).Text(2, rName).Row()) id = q.ColumnInt(0);
  }
  bool write = (nMode & TBE_MODE_WRITE) != 0;
  if (write && !bWrite_) return nullptr;
  if (id == 0) {
    if ((nMode & TBE_MODE_CREATE) == 0 || !write) return nullptr;
    Query insert(db, "INSERT INTO tbe_element(parent, name, data) VALUES (?, ?, X'')");
    if (!insert.Int(1, nId_).Text(2, rName).Run()) return nullptr;
    id = sqlite3_last_insert_rowid(db);
  }
  return new (std::nothrow) TbeStorage(rDatabase_, id, write);
}

TbeStream* TbeStorage::OpenStream(uint16_t nMode) {
  bool write = (nMode & TBE_MODE_WRITE) != 0;
  if (write && !bWrite_) return nullptr;
  std::string bytes;
  if ((nMode & TBE_MODE_TRUNCATE) == 0) {
    Query q(rDatabase_.GetImpl().aStore.Handle(), "SELECT data FROM tbe_element WHERE id = ?");
    if (!q.Int(1, nId_).Row()) return nullptr;
    bytes = q.ColumnBlob(0);
  }
  auto* pStream = new (std::nothrow) TbeStream(rDatabase_, nId_, nMode, std::move(bytes));
  if (pStream != nullptr && (nMode & TBE_MODE_TRUNCATE) != 0 && write) {
    pStream->bDirty_ = true;
    pStream->FlushData();
  }
  return pStream;
}

TbeStream* TbeStorage::OpenDocument(const std::string& rName, uint16_t nMode) {
  TbeStorage* pElement = OpenElement(rName, nMode);
  if (pElement == nullptr) return nullptr;
  TbeStream* pStream = pElement->OpenStream(nMode);
  pElement->Release();
  return pStream;
}

bool TbeStorage::HasElement(const std::string& rName) const {
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "SELECT 1 FROM tbe_element WHERE parent = ? AND name = ?");
  return q.Int(1, nId_).Text(2, rName).Row();
}

std::vector<std::string> TbeStorage::ListElements() const {
  std::vector<std::string> names;
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "SELECT name FROM tbe_element WHERE parent = ? ORDER BY id");
  q.Int(1, nId_);
  while (q.Row()) names.push_back(q.ColumnText(0));
  return names;
}

bool TbeStorage::RemoveElement(const std::string& rName) {
  if (!bWrite_) return false;
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "WITH RECURSIVE sub(id) AS (SELECT id FROM tbe_element WHERE parent = ? AND name = ? "
          "UNION ALL SELECT e.id FROM tbe_element e JOIN sub ON e.parent = sub.id) "
          "DELETE FROM tbe_element WHERE id IN sub");
  return q.Int(1, nId_).Text(2, rName).Run();
}

bool TbeStorage::RenameElement(const std::string& rOld, const std::string& rNew) {
  if (!bWrite_) return false;
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "UPDATE tbe_element SET name = ? WHERE parent = ? AND name = ?");
  return q.Text(1, rNew).Int(2, nId_).Text(3, rOld).Run() &&
         sqlite3_changes(rDatabase_.GetImpl().aStore.Handle()) == 1;
}

// ---- Database ---------------------------------------------------------------------------------

TbeDatabase::TbeDatabase(std::unique_ptr<Impl> pImpl) : pImpl_(std::move(pImpl)) {
  pImpl_->pConnection.reset(new TbeConnection(*this));
}

TbeDatabase::~TbeDatabase() = default;

const TbeEngineStatus& TbeDatabase::GetStatus() const { return pImpl_->aStatus; }
const std::string& TbeDatabase::GetName() const { return pImpl_->aFile; }
const std::string& TbeDatabase::GetTitle() const { return pImpl_->aTitle; }
TbeConnection* TbeDatabase::GetConnection() { return pImpl_->pConnection.get(); }
bool TbeDatabase::IsReadOnly() const { return pImpl_->bReadOnly; }

std::string TbeDatabase::GetConnectString() const {
  tbe::ConnectSettings s(pImpl_->aConnect);
  return s.Compose(s.Flag("pwdsave", false));
}

TbeTableDescriptor* TbeDatabase::NewTableDescriptor() {
  return new (std::nothrow) TbeTableDescriptor(*this);
}

TbeQueryDescriptor* TbeDatabase::NewQueryDescriptor() {
  return new (std::nothrow) TbeQueryDescriptor(*this);
}

bool TbeDatabase::ExecuteNative(const std::string& rSql) {
  Impl& m = *pImpl_;
  m.aStatus.Clear();
  if (!m.pSource) return m.Fail(TBE_ERROR_NOT_OPEN, "the data source of the database is not open");
  if (m.bReadOnly) return m.Fail(TBE_ERROR_REFUSED, "the database is read-only");
  std::string error;
  if (!m.pSource->Exec(rSql, {}, error, nullptr))
    return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  return true;
}

bool TbeDatabase::HasTable(const std::string& rName) {
  if (!pImpl_->pSource) return false;
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  return pImpl_->pSource->TableColumns(tbe::AnsiToUtf8(rName), real, columns);
}

bool TbeDatabase::HasQuery(const std::string& rName) {
  Query q(pImpl_->aStore.Handle(), "SELECT 1 FROM tbe_query WHERE name = ?");
  return q.Text(1, rName).Row();
}

bool TbeDatabase::HasDocument(uint16_t nKind, const std::string& rName) {
  Query q(pImpl_->aStore.Handle(),
          "SELECT 1 FROM tbe_element WHERE parent = (SELECT id FROM tbe_element WHERE parent = 0 "
          "AND name = ?) AND name = ?");
  return q.Text(1, "#" + std::to_string(nKind)).Text(2, rName).Row();
}

namespace {
bool Step(std::vector<std::string>& names, size_t& pos, bool first, std::string& out) {
  if (first) pos = 0;
  if (pos >= names.size()) return false;
  out = names[pos++];
  return true;
}
}  // namespace

bool TbeDatabase::EnumTables(bool bFirst, std::string& rName) {
  Impl& m = *pImpl_;
  if (bFirst) {
    m.aTableNames.clear();
    if (m.pSource)
      for (const std::string& t : m.pSource->Tables()) m.aTableNames.push_back(tbe::Utf8ToAnsi(t));
  }
  return Step(m.aTableNames, m.nTablePos, bFirst, rName);
}

bool TbeDatabase::EnumQueries(bool bFirst, std::string& rName) {
  Impl& m = *pImpl_;
  if (bFirst) {
    m.aQueryNames.clear();
    Query q(m.aStore.Handle(), "SELECT name FROM tbe_query ORDER BY rowid");
    while (q.Row()) m.aQueryNames.push_back(q.ColumnText(0));
  }
  return Step(m.aQueryNames, m.nQueryPos, bFirst, rName);
}

bool TbeDatabase::EnumDocuments(uint16_t nKind, bool bFirst, std::string& rName) {
  Impl& m = *pImpl_;
  if (nKind > 3) return false;
  if (bFirst) {
    m.aDocNames[nKind].clear();
    Query q(m.aStore.Handle(),
            "SELECT name FROM tbe_element WHERE parent = (SELECT id FROM tbe_element WHERE "
            "parent = 0 AND name = ?) ORDER BY id");
    q.Text(1, "#" + std::to_string(nKind));
    while (q.Row()) m.aDocNames[nKind].push_back(q.ColumnText(0));
  }
  return Step(m.aDocNames[nKind], m.nDocPos[nKind], bFirst, rName);
}

void TbeDatabase::RefreshTables() {
  if (pImpl_->pSource) pImpl_->pSource->Refresh();
}

TbeStorage* TbeDatabase::OpenStorage(uint16_t nKind, bool bWrite) {
  Impl& m = *pImpl_;
  m.aStatus.Clear();
  if (nKind > 3) {
    m.Fail(TBE_ERROR_NOT_SUPPORTED, "there is no storage of that kind");
    return nullptr;
  }
  Impl::OpenStorage& slot = m.aStorages[nKind];
  if (slot.pStorage != nullptr) {
    if (bWrite && !slot.bWrite) {
      m.Fail(TBE_ERROR_REFUSED, "the storage is open for reading");
      return nullptr;
    }
    slot.pStorage->AddRef();
    return slot.pStorage;
  }
  if (bWrite && m.bReadOnly) {
    m.Fail(TBE_ERROR_REFUSED, "the database is read-only");
    return nullptr;
  }
  std::string error;
  if (bWrite && !m.aStore.Exec("SAVEPOINT tbe_storage_" + std::to_string(nKind), error)) {
    m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  int64_t root = RootOf(m.aStore, nKind);
  if (root == 0) {
    m.StoreFailed();
    return nullptr;
  }
  slot.pStorage = new (std::nothrow) TbeStorage(*this, root, bWrite);
  slot.bWrite = bWrite;
  if (slot.pStorage == nullptr) return nullptr;
  slot.pStorage->AddRef();  // the slot's own reference
  return slot.pStorage;
}

bool TbeDatabase::CloseStorage(uint16_t nKind, bool bCommit) {
  Impl& m = *pImpl_;
  if (nKind > 3 || m.aStorages[nKind].pStorage == nullptr)
    return m.Fail(TBE_ERROR_NOT_OPEN, "the storage is not open");
  Impl::OpenStorage slot = m.aStorages[nKind];
  m.aStorages[nKind] = Impl::OpenStorage();
  slot.pStorage->Release();
  if (!slot.bWrite) return true;
  std::string name = "tbe_storage_" + std::to_string(nKind);
  std::string error;
  if (bCommit && m.aStore.Exec("RELEASE " + name, error)) return true;
  std::string ignored;
  if (!m.aStore.Exec("ROLLBACK TO " + name + "; RELEASE " + name, ignored)) ignored.clear();
  return bCommit ? m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error)) : true;
}

bool TbeDatabase::DeleteDocument(uint16_t nKind, const std::string& rName) {
  TbeStorage* pStorage = OpenStorage(nKind, true);
  if (pStorage == nullptr) return false;
  bool found = pStorage->HasElement(rName);
  bool ok = found && pStorage->RemoveElement(rName);
  pStorage->Release();
  CloseStorage(nKind, ok);
  if (!found) return pImpl_->Fail(TBE_ERROR_NOT_FOUND, "there is no document " + rName);
  return ok || pImpl_->StoreFailed();
}

bool TbeDatabase::RenameDocument(uint16_t nKind, const std::string& rOld, const std::string& rNew) {
  TbeStorage* pStorage = OpenStorage(nKind, true);
  if (pStorage == nullptr) return false;
  bool taken = pStorage->HasElement(rNew) && !tbe::EqualNoCase(rOld, rNew);
  bool ok = !taken && pStorage->RenameElement(rOld, rNew);
  pStorage->Release();
  CloseStorage(nKind, ok);
  if (taken)
    pImpl_->aStatus = MakeStatus(TBE_ERROR_NAME_EXISTS, nKind, rNew);
  else if (!ok)
    pImpl_->Fail(TBE_ERROR_NOT_FOUND, "there is no document " + rOld);
  return ok;
}

TbeEngineStatus TbeDatabase::MakeStatus(uint32_t nCode, uint16_t nKind,
                                        const std::string& rName) const {
  static const char* const kKinds[] = {"table", "query", "form", "report"};
  std::string what = std::string(nKind < 4 ? kKinds[nKind] : "object") + " \"" + rName + "\"";
  TbeEngineStatus status;
  switch (nCode) {
    case TBE_ERROR_NAME_EXISTS: status.SetError(nCode, "The " + what + " exists already."); break;
    case TBE_ERROR_NOT_UPDATABLE:
      status.SetError(nCode, "The " + what + " cannot be edited here.");
      break;
    case TBE_ERROR_NOT_FOUND: status.SetError(nCode, "There is no " + what + "."); break;
    default:
      status.SetError(nCode,
                      "The " + what + " cannot be stored (error " + std::to_string(nCode) + ").");
  }
  return status;
}

bool TbeDatabase::SetFile(const std::string& rFile) {
  return pImpl_->pEnvironment != nullptr &&
         pImpl_->pEnvironment->MoveDatabase(pImpl_->aFile, rFile) && (pImpl_->aFile = rFile, true);
}

bool TbeDatabase::SetTitle(const std::string& rTitle) {
  Impl& m = *pImpl_;
  if (!SetInfo(m.aStore, "title", rTitle)) return m.StoreFailed();
  if (m.pEnvironment != nullptr && !m.aFile.empty())
    m.pEnvironment->SetDatabaseTitle(m.aFile, rTitle);
  m.aTitle = rTitle;
  return true;
}

// ---- Connection ---------------------------------------------------------------------------

std::string TbeConnection::QuoteIdentifier(const std::string& rName) const {
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  return p == nullptr ? rName : tbe::Utf8ToAnsi(p->Quote(tbe::AnsiToUtf8(rName)));
}

bool TbeConnection::HasCapability(uint16_t nKey) const {
  const auto& m = rDatabase_.GetImpl();
  if (m.pSource == nullptr) return false;
  if (m.bReadOnly &&
      (nKey == TBE_CAN_CREATE_TABLES || nKey == TBE_CAN_ALTER_TABLES || nKey == TBE_CAN_UPDATE ||
       nKey == TBE_CAN_INSERT_ROWS || nKey == TBE_CAN_UPDATE_ROWS || nKey == TBE_CAN_DELETE_ROWS))
    return false;
  return m.pSource->Capability(nKey);
}

int32_t TbeConnection::GetLimit(uint16_t nKind) const {
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  return p == nullptr ? 0 : p->Limit(nKind);
}

const std::vector<TypeInfo>& TbeConnection::GetTypeList() const {
  static const std::vector<TypeInfo> none;
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  return p == nullptr ? none : p->Types();
}

const TbeEngineStatus& TbeConnection::GetStatus() const { return rDatabase_.GetStatus(); }

TbeColumnListRef TbeConnection::DescribeStatement(const std::string& rSql, bool) {
  auto& m = rDatabase_.GetImpl();
  if (m.pSource == nullptr) return nullptr;
  std::vector<tbe::SourceColumn> columns;
  std::vector<std::string> parameters;
  std::string error;
  if (!m.pSource->Describe(rSql, columns, parameters, error)) {
    m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  TbeColumnListRef list = TbeNewColumnList();
  for (const tbe::SourceColumn& c : columns) list->push_back(c.aColumn);
  return list;
}

std::string TbeConnection::RenderLiteral(const TbeValue& rValue, uint16_t nType) const {
  if (rValue.IsNull()) return "NULL";
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  bool escapes = p != nullptr && p->DateEscapes();
  auto quoted = [](const std::string& s) {
    std::string out = "'";
    for (char c : s) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  };
  switch (nType) {
    case TBE_TYPE_CHAR:
    case TBE_TYPE_VARCHAR:
    case TBE_TYPE_LONGVARCHAR:
    case TBE_TYPE_WCHAR:
    case TBE_TYPE_OTHER: return quoted(rValue.GetString());
    case TBE_TYPE_DATE:
      return escapes ? "{d " + quoted(rValue.GetString()) + "}" : quoted(rValue.GetString());
    case TBE_TYPE_TIME:
      return escapes ? "{t " + quoted(rValue.GetString()) + "}" : quoted(rValue.GetString());
    case TBE_TYPE_TIMESTAMP:
      return escapes ? "{ts " + quoted(rValue.GetString()) + "}" : quoted(rValue.GetString());
    case TBE_TYPE_BIT:
      return escapes ? (rValue.GetBool() ? "TRUE" : "FALSE") : (rValue.GetBool() ? "1" : "0");
    default:
      if (rValue.GetState() == TBE_VALUE_STRING) {
        // A number typed as text stays a number when it is one.
        std::string s = rValue.GetString();
        bool number = !s.empty() && s.find_first_not_of("+-.0123456789eE") == std::string::npos;
        return number ? s : quoted(s);
      }
      return rValue.GetString();
  }
}

bool TbeConnection::EnumTables(bool bFirst, const std::string&, std::string& rName) {
  if (bFirst) {
    aCatalogue_.clear();
    tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
    if (p != nullptr)
      for (const std::string& t : p->Tables()) aCatalogue_.push_back(tbe::Utf8ToAnsi(t));
  }
  return Step(aCatalogue_, nCataloguePos_, bFirst, rName);
}

TbeColumnListRef TbeConnection::FindTable(const std::string& rName, const std::string&) {
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  if (p == nullptr) return nullptr;
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  if (!p->TableColumns(tbe::AnsiToUtf8(rName), real, columns)) return nullptr;
  TbeColumnListRef list = TbeNewColumnList();
  for (const tbe::SourceColumn& c : columns) list->push_back(c.aColumn);
  return list;
}

// ---- Table descriptors ---------------------------------------------------------------------

TbeTableDescriptor::TbeTableDescriptor(TbeDatabase& rDatabase) : rDatabase_(rDatabase) {
  rDatabase_.AddRef();
}

TbeTableDescriptor::~TbeTableDescriptor() { rDatabase_.Release(); }

namespace {
bool DescriptorFail(TbeEngineStatus& status, uint32_t code, const std::string& message) {
  status.SetError(code, message);
  return false;
}
}  // namespace

bool TbeTableDescriptor::Load(const std::string& rName, const std::string&) {
  aStatus_.Clear();
  bOpen_ = false;
  tbe::DataSource* p = rDatabase_.GetImpl().pSource.get();
  if (p == nullptr)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "the data source is not open");
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  if (!p->TableColumns(tbe::AnsiToUtf8(rName), real, columns))
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_FOUND, "there is no table " + rName);
  aName_ = tbe::Utf8ToAnsi(real);
  pColumns_ = TbeNewColumnList();
  for (const tbe::SourceColumn& c : columns) pColumns_->push_back(c.aColumn);
  pLoadedColumns_ = pColumns_;
  bOpen_ = true;
  bNew_ = false;
  return true;
}

bool TbeTableDescriptor::CreateDefinition(const std::string& rName) {
  aStatus_.Clear();
  if (rDatabase_.GetImpl().pSource == nullptr)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "the data source is not open");
  aName_ = rName;
  pColumns_ = TbeNewColumnList();
  pLoadedColumns_.reset();
  bNew_ = true;
  bOpen_ = true;
  return true;
}

bool TbeTableDescriptor::Apply() {
  aStatus_.Clear();
  auto& m = rDatabase_.GetImpl();
  if (!bOpen_ || !pColumns_)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no table definition is open");
  if (!rDatabase_.GetConnection()->HasCapability(bNew_ ? TBE_CAN_CREATE_TABLES
                                                       : TBE_CAN_ALTER_TABLES))
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_SUPPORTED, "the table cannot be changed here");
  if (pColumns_->size() < 2)
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, "a table needs a column");
  std::string error;
  bool ok = bNew_ ? m.pSource->CreateTable(tbe::AnsiToUtf8(aName_), *pColumns_, error)
                  : m.pSource->AlterTable(tbe::AnsiToUtf8(aName_), *pColumns_, error);
  if (!ok) return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  return Load(aName_, "");
}

bool TbeTableDescriptor::AddColumns(const TbeColumnList& rColumns) {
  if (!bOpen_ || bNew_ || !pLoadedColumns_)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  auto columns = std::make_shared<TbeColumnList>(*pLoadedColumns_);
  for (const EngineColumn& c : rColumns) columns->push_back(c);
  pColumns_ = columns;
  return Apply();
}

bool TbeTableDescriptor::Drop() {
  if (!bOpen_ || bNew_)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  if (!Drop(aName_)) return false;
  bOpen_ = false;
  return true;
}

bool TbeTableDescriptor::Drop(const std::string& rName) {
  aStatus_.Clear();
  auto& m = rDatabase_.GetImpl();
  if (m.pSource == nullptr)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "the data source is not open");
  std::string error;
  if (!m.pSource->DropTable(tbe::AnsiToUtf8(rName), error))
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  if (TbeStorage* pStorage = rDatabase_.OpenStorage(TBE_KIND_TABLE, true)) {
    bool ok = !pStorage->HasElement(rName) || pStorage->RemoveElement(rName);
    pStorage->Release();
    rDatabase_.CloseStorage(TBE_KIND_TABLE, ok);
  }
  return true;
}

bool TbeTableDescriptor::Rename(const std::string& rNewName) {
  aStatus_.Clear();
  auto& m = rDatabase_.GetImpl();
  if (!bOpen_ || bNew_)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  if (rDatabase_.HasTable(rNewName) && !tbe::EqualNoCase(rNewName, aName_)) {
    aStatus_ = rDatabase_.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_TABLE, rNewName);
    return false;
  }
  std::string error;
  if (!m.pSource->RenameTable(tbe::AnsiToUtf8(aName_), tbe::AnsiToUtf8(rNewName), error))
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  if (TbeStorage* pStorage = rDatabase_.OpenStorage(TBE_KIND_TABLE, true)) {
    bool ok = !pStorage->HasElement(aName_) || pStorage->RenameElement(aName_, rNewName);
    pStorage->Release();
    rDatabase_.CloseStorage(TBE_KIND_TABLE, ok);
  }
  return Load(rNewName, "");
}

bool TbeTableDescriptor::EnumIndexes(bool bFirst, std::string& rName) {
  if (bFirst) {
    aIndexNames_.clear();
    std::vector<tbe::IndexDef> indexes;
    auto& m = rDatabase_.GetImpl();
    if (bOpen_ && !bNew_ && m.pSource != nullptr &&
        m.pSource->Indexes(tbe::AnsiToUtf8(aName_), indexes))
      for (const auto& i : indexes) aIndexNames_.push_back(tbe::Utf8ToAnsi(i.aName));
  }
  return Step(aIndexNames_, nIndexPos_, bFirst, rName);
}

TbeIndex* TbeTableDescriptor::OpenIndex(const std::string& rName) {
  auto& m = rDatabase_.GetImpl();
  std::vector<tbe::IndexDef> indexes;
  TbeIndex* pIndex = new (std::nothrow) TbeIndex(rDatabase_, aName_);
  if (pIndex == nullptr) return nullptr;
  pIndex->aName_ = rName;
  if (!bOpen_ || m.pSource == nullptr || !m.pSource->Indexes(tbe::AnsiToUtf8(aName_), indexes)) {
    pIndex->aStatus_.SetError(TBE_ERROR_NOT_OPEN, "the table is not loaded");
    return pIndex;
  }
  for (const auto& i : indexes) {
    if (!tbe::EqualNoCase(tbe::Utf8ToAnsi(i.aName), rName)) continue;
    pIndex->nFlags_ = i.bUnique ? TBE_INDEX_UNIQUE : 0;
    for (const auto& [column, descending] : i.aColumns)
      pIndex->AddColumn(tbe::Utf8ToAnsi(column), descending);
    pIndex->bOpen_ = true;
    return pIndex;
  }
  pIndex->aStatus_.SetError(TBE_ERROR_NOT_FOUND, "there is no index " + rName);
  return pIndex;
}

TbeIndex* TbeTableDescriptor::NewIndex() { return new (std::nothrow) TbeIndex(rDatabase_, aName_); }

// ---- Index objects ------------------------------------------------------------------------

TbeIndex::TbeIndex(TbeDatabase& rDatabase, std::string aTable)
    : rDatabase_(rDatabase), aTable_(std::move(aTable)), aColumns_(1) {
  rDatabase_.AddRef();
}

TbeIndex::~TbeIndex() { rDatabase_.Release(); }

void TbeIndex::AddColumn(const std::string& rName, bool bDescending) {
  EngineColumn c;
  c.aName = rName;
  c.nNameHash = TbeNameHash(rName);
  c.nFlags = bDescending ? TBE_COLUMN_DESCENDING : 0;
  aColumns_.push_back(c);
}

bool TbeIndex::HasEqualColumns(const TbeIndex& rOther) const {
  if (aColumns_.size() != rOther.aColumns_.size()) return false;
  for (size_t i = 1; i < aColumns_.size(); ++i)
    if (!tbe::EqualNoCase(aColumns_[i].aName, rOther.aColumns_[i].aName) ||
        (aColumns_[i].nFlags & TBE_COLUMN_DESCENDING) !=
            (rOther.aColumns_[i].nFlags & TBE_COLUMN_DESCENDING))
      return false;
  return true;
}

bool TbeIndex::Create() {
  aStatus_.Clear();
  auto& m = rDatabase_.GetImpl();
  if (m.pSource == nullptr || !rDatabase_.GetConnection()->HasCapability(TBE_CAN_INDEX))
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_SUPPORTED, "the data source has no indexes");
  tbe::IndexDef def;
  def.aName = tbe::AnsiToUtf8(aName_);
  def.bUnique = (nFlags_ & TBE_INDEX_UNIQUE) != 0;
  for (size_t i = 1; i < aColumns_.size(); ++i)
    def.aColumns.emplace_back(tbe::AnsiToUtf8(aColumns_[i].aName),
                              (aColumns_[i].nFlags & TBE_COLUMN_DESCENDING) != 0);
  std::string error;
  if (def.aColumns.empty() || !m.pSource->CreateIndex(tbe::AnsiToUtf8(aTable_), def, error))
    return DescriptorFail(
        aStatus_, TBE_ERROR_GENERAL,
        def.aColumns.empty() ? "an index needs a column" : tbe::Utf8ToAnsi(error));
  bOpen_ = true;
  return true;
}

bool TbeIndex::Drop() {
  aStatus_.Clear();
  auto& m = rDatabase_.GetImpl();
  std::string error;
  if (m.pSource == nullptr ||
      !m.pSource->DropIndex(tbe::AnsiToUtf8(aTable_), tbe::AnsiToUtf8(aName_), error))
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  bOpen_ = false;
  return true;
}

// ---- Query descriptors ---------------------------------------------------------------------

TbeQueryDescriptor::TbeQueryDescriptor(TbeDatabase& rDatabase) : rDatabase_(rDatabase) {
  rDatabase_.AddRef();
}

TbeQueryDescriptor::~TbeQueryDescriptor() { rDatabase_.Release(); }

bool TbeQueryDescriptor::Load(const std::string& rName) {
  aStatus_.Clear();
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "SELECT name, sql, native FROM tbe_query WHERE name = ?");
  if (!q.Text(1, rName).Row()) {
    bOpen_ = false;
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_FOUND, "there is no query " + rName);
  }
  aName_ = q.ColumnText(0);
  aSql_ = q.ColumnText(1);
  bNative_ = q.ColumnInt(2) != 0;
  bOpen_ = true;
  return true;
}

bool TbeQueryDescriptor::Create(const std::string& rName, const std::string& rSql, bool bNative) {
  aStatus_.Clear();
  if (rDatabase_.IsReadOnly())
    return DescriptorFail(aStatus_, TBE_ERROR_REFUSED, "the database is read-only");
  if (rDatabase_.HasQuery(rName)) {
    aStatus_ = rDatabase_.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_QUERY, rName);
    return false;
  }
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "INSERT INTO tbe_query(name, sql, native) VALUES (?, ?, ?)");
  if (!q.Text(1, rName).Text(2, rSql).Int(3, bNative ? 1 : 0).Run())
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL,
                          tbe::Utf8ToAnsi(rDatabase_.GetImpl().aStore.LastError()));
  return Load(rName);
}

bool TbeQueryDescriptor::Store(const std::string& rSql, bool bNative) {
  aStatus_.Clear();
  if (!bOpen_) return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no query is loaded");
  Query q(rDatabase_.GetImpl().aStore.Handle(),
          "UPDATE tbe_query SET sql = ?, native = ? WHERE name = ?");
  if (!q.Text(1, rSql).Int(2, bNative ? 1 : 0).Text(3, aName_).Run())
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL,
                          tbe::Utf8ToAnsi(rDatabase_.GetImpl().aStore.LastError()));
  aSql_ = rSql;
  bNative_ = bNative;
  return true;
}

bool TbeQueryDescriptor::Drop() {
  if (!bOpen_) return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no query is loaded");
  bool ok = Drop(aName_);
  if (ok) bOpen_ = false;
  return ok;
}

bool TbeQueryDescriptor::Drop(const std::string& rName) {
  aStatus_.Clear();
  sqlite3* db = rDatabase_.GetImpl().aStore.Handle();
  Query q(db, "DELETE FROM tbe_query WHERE name = ?");
  if (!q.Text(1, rName).Run())
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, "the query cannot be deleted");
  if (sqlite3_changes(db) == 0)
    return DescriptorFail(aStatus_, TBE_ERROR_NOT_FOUND, "there is no query " + rName);
  if (TbeStorage* pStorage = rDatabase_.OpenStorage(TBE_KIND_QUERY, true)) {
    bool ok = !pStorage->HasElement(rName) || pStorage->RemoveElement(rName);
    pStorage->Release();
    rDatabase_.CloseStorage(TBE_KIND_QUERY, ok);
  }
  return true;
}

bool TbeQueryDescriptor::Rename(const std::string& rNewName) {
  aStatus_.Clear();
  if (!bOpen_) return DescriptorFail(aStatus_, TBE_ERROR_NOT_OPEN, "no query is loaded");
  if (rDatabase_.HasQuery(rNewName) && !tbe::EqualNoCase(rNewName, aName_)) {
    aStatus_ = rDatabase_.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_QUERY, rNewName);
    return false;
  }
  Query q(rDatabase_.GetImpl().aStore.Handle(), "UPDATE tbe_query SET name = ? WHERE name = ?");
  if (!q.Text(1, rNewName).Text(2, aName_).Run())
    return DescriptorFail(aStatus_, TBE_ERROR_GENERAL, "the query cannot be renamed");
  if (TbeStorage* pStorage = rDatabase_.OpenStorage(TBE_KIND_QUERY, true)) {
    bool ok = !pStorage->HasElement(aName_) || pStorage->RenameElement(aName_, rNewName);
    pStorage->Release();
    rDatabase_.CloseStorage(TBE_KIND_QUERY, ok);
  }
  aName_ = rNewName;
  return true;
}

TbeColumnListRef TbeQueryDescriptor::GetColumns() {
  if (!bOpen_) return nullptr;
  return rDatabase_.GetConnection()->DescribeStatement(aSql_, bNative_);
}

// ---- Environment ---------------------------------------------------------------------------

struct TbeEnvironment::Impl {
  std::vector<std::pair<std::string, TbeDatabase*>> aOpen;  // file (upper case), database
};

TbeEnvironment::TbeEnvironment() : pImpl_(std::make_unique<Impl>()) {}

TbeEnvironment::~TbeEnvironment() {
  for (auto& [file, pDatabase] : pImpl_->aOpen) pDatabase->GetImpl().pEnvironment = nullptr;
}

void TbeEnvironment::SetCallback(uint16_t nKind, TbeCallback aCallback) {
  if (nKind < 4) aCallbacks_[nKind] = aCallback;
}

int32_t TbeEnvironment::Call(uint16_t nKind, void* pArgument) {
  if (nKind >= 4 || aCallbacks_[nKind].pFunction == nullptr) return 0;
  return aCallbacks_[nKind].pFunction(aCallbacks_[nKind].pObject, pArgument);
}

void TbeDatabase::Release() {
  if (--nRefs_ != 0) return;
  if (TbeEnvironment* pEnvironment = pImpl_->pEnvironment)
    std::erase_if(pEnvironment->pImpl_->aOpen, [this](const auto& p) { return p.second == this; });
  delete this;
}

namespace {

std::string RegistryTitle(const std::string& file) {
  char buf[512] = {};
  win16::GetPrivateProfileString(kRegistrySection, tbe::UpperAscii(file).c_str(), "", buf,
                                 sizeof buf, kRegistry);
  return buf;
}

// Opens the data source a connection string names; false with a message.
bool OpenSource(TbeDatabase::Impl& m, TbeEnvironment& env, std::string& error) {
  tbe::ConnectSettings s(m.aConnect);
  std::string kind = tbe::UpperAscii(s.Get("typ"));
  if (kind == "DBF" || kind == "TXT") {
    m.pSource = tbe::MakeFileSource(s, kind == "TXT", error);
  } else if (kind == "ODBC") {
    if (!m.aSessionPassword.empty()) s.Set("pwd", m.aSessionPassword);
    if (!s.Get("uid").empty() && s.Get("pwd").empty()) {
      std::string answer;
      env.Call(TBE_CALLBACK_PROMPT, &answer);
      if (!answer.empty()) {
        m.aSessionPassword = answer;
        s.Set("pwd", answer);
      }
    }
    m.pSource = tbe::MakeOdbcSource(s, error);
  } else {
    error = "the engine offers no data source of the kind \"" + s.Get("typ") + "\"";
  }
  return m.pSource != nullptr;
}

}  // namespace

TbeDatabase* TbeEnvironment::OpenDatabase(const std::string& rConnectString) {
  aStatus_.Clear();
  auto pImpl = std::make_unique<TbeDatabase::Impl>();
  pImpl->pEnvironment = this;
  pImpl->aConnect = rConnectString;
  std::string error;
  if (!pImpl->aStore.Open("", true, false, error) || !pImpl->aStore.Exec(kSchema, error) ||
      !OpenSource(*pImpl, *this, error)) {
    aStatus_.SetError(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  pImpl->pEnvironment = nullptr;  // not shared by file
  return new (std::nothrow) TbeDatabase(std::move(pImpl));
}

TbeDatabase* TbeEnvironment::GetDatabase(const std::string& rFile) {
  aStatus_.Clear();
  std::string key = tbe::UpperAscii(rFile);
  for (auto& [file, pDatabase] : pImpl_->aOpen)
    if (file == key) {
      pDatabase->AddRef();
      return pDatabase;
    }
  tbe::HostFile host;
  if (rFile.empty() || !tbe::ResolveDosPath(rFile, host) || !host.exists || host.isDirectory) {
    aStatus_.SetError(TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return nullptr;
  }
  auto pImpl = std::make_unique<TbeDatabase::Impl>();
  pImpl->pEnvironment = this;
  pImpl->aFile = rFile;
  std::string error;
  if (!pImpl->aStore.Open(rFile, false, false, error)) {
    pImpl->bReadOnly = true;
    if (!pImpl->aStore.Open(rFile, false, true, error)) {
      aStatus_.SetError(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
      return nullptr;
    }
  }
  if ((!pImpl->bReadOnly && !pImpl->aStore.Exec(kSchema, error))) {
    aStatus_.SetError(TBE_ERROR_GENERAL, "the file is not a database: " + tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  pImpl->aConnect = Info(pImpl->aStore, "connect");
  pImpl->aTitle = Info(pImpl->aStore, "title");
  if (pImpl->aTitle.empty()) pImpl->aTitle = RegistryTitle(rFile);
  if (!OpenSource(*pImpl, *this, error)) {
    aStatus_.SetError(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  auto* pDatabase = new (std::nothrow) TbeDatabase(std::move(pImpl));
  if (pDatabase != nullptr) pImpl_->aOpen.emplace_back(key, pDatabase);
  return pDatabase;
}

bool TbeEnvironment::RegisterDatabase(const std::string& rFile, const std::string& rTitle,
                                      const std::string& rConnectString) {
  aStatus_.Clear();
  tbe::HostFile host;
  if (!tbe::ResolveDosPath(rFile, host) || host.isDirectory) {
    aStatus_.SetError(TBE_ERROR_REFUSED,
                      "the database file \"" + rFile + "\" is not in the machine's files");
    return false;
  }
  tbe::SqliteConnection store;
  std::string error;
  tbe::ConnectSettings s(rConnectString);
  std::string stored = s.Compose(s.Flag("pwdsave", false));
  if (!store.Open(rFile, true, false, error) || !store.Exec(kSchema, error) ||
      !SetInfo(store, "connect", stored) || !SetInfo(store, "title", rTitle)) {
    aStatus_.SetError(TBE_ERROR_GENERAL,
                      tbe::Utf8ToAnsi(error.empty() ? store.LastError() : error));
    return false;
  }
  if (!win16::WritePrivateProfileString(kRegistrySection, tbe::UpperAscii(host.dos).c_str(),
                                        rTitle.c_str(), kRegistry)) {
    aStatus_.SetError(TBE_ERROR_GENERAL, "the registry of databases cannot be written");
    return false;
  }
  return true;
}

bool TbeEnvironment::UnregisterDatabase(const std::string& rFile) {
  aStatus_.Clear();
  tbe::HostFile host;
  std::string key = tbe::ResolveDosPath(rFile, host) ? host.dos : tbe::UpperAscii(rFile);
  if (RegistryTitle(key).empty()) {
    aStatus_.SetError(TBE_ERROR_NOT_FOUND, "the database \"" + rFile + "\" is not registered");
    return false;
  }
  win16::WritePrivateProfileString(kRegistrySection, key.c_str(), nullptr, kRegistry);
  return true;
}

bool TbeEnvironment::MoveDatabase(const std::string& rOldFile, const std::string& rNewFile) {
  aStatus_.Clear();
  tbe::HostFile from, to;
  if (!tbe::ResolveDosPath(rOldFile, from) || !from.exists || !tbe::ResolveDosPath(rNewFile, to) ||
      to.exists) {
    aStatus_.SetError(TBE_ERROR_REFUSED, "the database cannot be moved to \"" + rNewFile + "\"");
    return false;
  }
  std::string title = RegistryTitle(from.dos);
  std::error_code ec;
  std::filesystem::rename(from.host, to.host, ec);
  if (ec) {
    aStatus_.SetError(TBE_ERROR_GENERAL, "the database file cannot be moved");
    return false;
  }
  win16::WritePrivateProfileString(kRegistrySection, from.dos.c_str(), nullptr, kRegistry);
  if (!title.empty())
    win16::WritePrivateProfileString(kRegistrySection, to.dos.c_str(), title.c_str(), kRegistry);
  for (auto& [file, pDatabase] : pImpl_->aOpen)
    if (file == tbe::UpperAscii(rOldFile)) file = tbe::UpperAscii(rNewFile);
  return true;
}

bool TbeEnvironment::SetDatabaseTitle(const std::string& rFile, const std::string& rTitle) {
  aStatus_.Clear();
  tbe::HostFile host;
  if (!tbe::ResolveDosPath(rFile, host) || !host.exists) {
    aStatus_.SetError(TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return false;
  }
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, false, false, error) || !SetInfo(store, "title", rTitle)) {
    aStatus_.SetError(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return false;
  }
  return win16::WritePrivateProfileString(kRegistrySection, host.dos.c_str(), rTitle.c_str(),
                                          kRegistry) != 0;
}

std::string TbeEnvironment::GetDatabaseSettings(const std::string& rFile) {
  aStatus_.Clear();
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, false, true, error)) {
    aStatus_.SetError(TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return {};
  }
  tbe::ConnectSettings s(Info(store, "connect"));
  return s.Compose(s.Flag("pwdsave", false));
}

bool TbeEnvironment::SetDatabaseSettings(const std::string& rFile,
                                         const std::string& rConnectString) {
  aStatus_.Clear();
  tbe::SqliteConnection store;
  std::string error;
  tbe::ConnectSettings s(rConnectString);
  if (!store.Open(rFile, false, false, error) ||
      !SetInfo(store, "connect", s.Compose(s.Flag("pwdsave", false)))) {
    aStatus_.SetError(TBE_ERROR_GENERAL,
                      tbe::Utf8ToAnsi(error.empty() ? store.LastError() : error));
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> TbeEnvironment::GetRegistered() {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<char> keys(8192);
  int n = win16::GetPrivateProfileString(kRegistrySection, nullptr, "", keys.data(),
                                         static_cast<win16::INT>(keys.size()), kRegistry);
  for (size_t at = 0; at < static_cast<size_t>(n) && keys[at] != 0;) {
    std::string file(keys.data() + at);
    at += file.size() + 1;
    out.emplace_back(RegistryTitle(file), file);
  }
  return out;
}

std::string TbeEnvironment::Browse(const std::string& rKind) {
  aStatus_.Clear();
  std::string kind = tbe::UpperAscii(rKind);
  if (kind == "DBF" || kind == "TXT") return "*";
  if (kind == "ODBC") {
    std::vector<tbe::odbc::DataSourceName> names;
    if (!tbe::odbc::ListDataSources(names)) {
      aStatus_.SetError(TBE_ERROR_GENERAL, "there is no ODBC driver manager");
      return {};
    }
    std::string out;
    for (const auto& d : names) {
      if (!out.empty()) out += ";";
      out += tbe::Utf8ToAnsi(d.name);
      if (!d.description.empty()) out += " (" + tbe::Utf8ToAnsi(d.description) + ")";
    }
    return out;
  }
  aStatus_.SetError(TBE_ERROR_NOT_SUPPORTED,
                    "the engine offers no data source of the kind \"" + rKind + "\"");
  return {};
}
