// Databases, their connection, their storages and descriptors, and the environment that keeps
// the registry of databases.
#include <sqlite3.h>
#include <algorithm>
#include <cstring>

#include "base/dospath.h"
#include "engine/internal.h"
#include "engine/secrets.h"
#include "odbc/odbcdriver.h"
#include "tbesqlrenderer.h"
#include "win16/kernel.h"

namespace {

// Keeps a database as an SQLite store with settings, saved queries and a tree of named blobs,
// while the user's tables live in a separate data source that the connection string names. The
// environment opens the store, reads connection string and title from it, opens the data source
// and shares one counted database object per file name. Descriptors, indexes and storages hold a
// reference to their database and give it back when they go. Work on the store runs through Query
// and work on tables through pSource, with text converted between ANSI and UTF-8 on the way. A
// storage opened for writing starts a savepoint, which CloseStorage must keep or roll back.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS tbe_info(key TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE IF NOT EXISTS tbe_query(name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT, "
    "native INTEGER);"
    "CREATE TABLE IF NOT EXISTS tbe_element(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, "
    "name TEXT NOT NULL COLLATE NOCASE, data BLOB, UNIQUE(parent, name));";

// In this file the DOS name of a database file is the key and its title the value.
constexpr const char* kRegistry = "TBELIB.INI";
constexpr const char* kRegistrySection = "Databases";

// One prepared statement of the database file, finalized when it goes.
class Query {
 public:
  // A statement that cannot be prepared leaves pStmt null; Row and Run then return false, so most
  // callers need not ask Ok first.
  Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &pStmt, nullptr); }
  ~Query() { sqlite3_finalize(pStmt); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool Ok() const { return pStmt != nullptr; }
  // Returns the object itself so that bindings can be chained. Positions count from 1, as in
  // SQLite.
  Query& Text(int at, const std::string& ansi) {
    std::string utf8 = tbe::AnsiToUtf8(ansi);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // method returns.
    sqlite3_bind_text(pStmt, at, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& Int(int at, int64_t n) {
    sqlite3_bind_int64(pStmt, at, n);
    return *this;
  }
  Query& Blob(int at, const std::string& bytes) {
    // An empty string still has a data pointer, so it is stored as a blob of no bytes and not as
    // NULL.
    sqlite3_bind_blob(pStmt, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Steps once. A false result can mean the end of the rows or an error; the two are not told
  // apart.
  bool Row() { return pStmt != nullptr && sqlite3_step(pStmt) == SQLITE_ROW; }
  bool Run() {
    if (pStmt == nullptr) return false;
    int rc = sqlite3_step(pStmt);
    // A statement that yields a row has also run, so both codes count as success.
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  std::string ColumnText(int i) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, i));
    // SQL NULL reads as empty text.
    return tbe::Utf8ToAnsi(p == nullptr ? "" : p);
  }
  std::string ColumnBlob(int i) {
    const char* p = static_cast<const char*>(sqlite3_column_blob(pStmt, i));
    // SQLite gives a null pointer for NULL and also for a blob without bytes, and both come back
    // as an empty string.
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(pStmt, i)));
  }
  int64_t ColumnInt(int i) { return sqlite3_column_int64(pStmt, i); }

 private:
  sqlite3_stmt* pStmt = nullptr;
};

constexpr const char* kPasswordInfo = "password";  // the saved password, sealed

// A missing key and an empty value look the same to the caller: both give an empty string.
std::string Info(tbe::SqliteConnection& store, const char* key) {
  Query q(store.Handle(), "SELECT value FROM tbe_info WHERE key = ?");
  q.Text(1, key);
  return q.Row() ? q.ColumnText(0) : std::string();
}

bool SetInfo(tbe::SqliteConnection& store, const char* key, const std::string& value) {
  // The key is the primary key, so REPLACE swaps the old value for the new one instead of adding a
  // second row.
  Query q(store.Handle(), "INSERT OR REPLACE INTO tbe_info(key, value) VALUES (?, ?)");
  return q.Text(1, key).Text(2, value).Run();
}

// Deleting a key that is not there succeeds too, which StoreConnect relies on when no password was
// saved before.
bool DeleteInfo(tbe::SqliteConnection& store, const char* key) {
  Query q(store.Handle(), "DELETE FROM tbe_info WHERE key = ?");
  return q.Text(1, key).Run();
}

// Keeps a connection string in the database file: everything but the password, which is kept
// sealed beside it when it is to be saved. False with a message.
bool StoreConnect(tbe::SqliteConnection& store, const std::string& connect, std::string& error) {
  tbe::ConnectSettings s(connect);
  if (!s.IsComplete()) {
    error = tbe::kNoMemory;
    return false;
  }
  // The password is cut out first, so it does not reach the readable connect entry.
  std::string stored = s.Without("pwd");
  if (!stored.empty()) stored += ';';
  std::string password = s.Get("pwd");
  std::string sealed;
  // The password is sealed before anything is written; if sealing fails, the settings in the store
  // stay as they were.
  if (s.Flag("pwdsave", false) && !password.empty() && !tbe::SealSecret(password, sealed, error))
    return false;
  // When no password is to be kept, the earlier sealed one is deleted, so it cannot turn up again
  // beside a new connection string.
  bool ok =
      SetInfo(store, "connect", stored) &&
      (sealed.empty() ? DeleteInfo(store, kPasswordInfo) : SetInfo(store, kPasswordInfo, sealed));
  if (!ok) error = store.LastError();
  return ok;
}

// The password a database file keeps for its connection, or empty.
std::string SavedPassword(tbe::SqliteConnection& store, const std::string& connect) {
  // Both the pwdsave setting and a secret that can be opened are needed; a partial result of a
  // failed opening is cleared.
  std::string password;
  if (!tbe::ConnectSettings(connect).Flag("pwdsave", false) ||
      !tbe::OpenSecret(Info(store, kPasswordInfo), password))
    password.clear();
  return password;
}

// The connection string the module sees: the password in it only when it is saved.
std::string ShownConnect(const std::string& stored, const std::string& savedPassword) {
  // With a saved password, "typ=ODBC" becomes "typ=ODBC;pwd=...;". The separator is added only
  // when the stored text lacks it.
  std::string out = stored;
  if (!out.empty() && out.back() != ';') out += ';';
  if (!savedPassword.empty())
    out += "pwd=" + tbe::FromString(TbeConnectString::ComposeValue(tbe::ToString(savedPassword))) +
           ";";
  return out;
}

// The element of a kind's storage, made on first use.
int64_t RootOf(tbe::SqliteConnection& store, uint16_t kind) {
  std::string name = "#" + std::to_string(kind);
  {
    // The inner block finalizes this query before the insert runs.
    Query q(store.Handle(), "SELECT id FROM tbe_element WHERE parent = 0 AND name = ?");
    if (q.Text(1, name).Row()) return q.ColumnInt(0);
  }
  Query insert(store.Handle(), "INSERT INTO tbe_element(parent, name, data) VALUES (0, ?, X'')");
  if (!insert.Text(1, name).Run()) return 0;
  return sqlite3_last_insert_rowid(store.Handle());
}

}  // namespace

// ---- Storage and streams -------------------------------------------------------------------

TbeStream::TbeStream(TbeDatabase& rNewDatabase, int64_t nNewElement, uint16_t nNewMode,
                     std::string aNewBytes)
    : rDatabase(rNewDatabase),
      nElement(nNewElement),
      nMode(nNewMode),
      aBytes(std::move(aNewBytes)) {}

// Changes not yet flushed are written here, so the database has to be alive when a stream goes.
TbeStream::~TbeStream() { FlushData(); }

uint32_t TbeStream::GetData(uint32_t nOffset, void* pData, uint32_t nCount) {
  // Reading at or past the end gives 0 bytes, as does a stream not opened for reading.
  if ((nMode & TBE_MODE_READ) == 0 || nOffset >= aBytes.size()) return 0;
  // Cuts the count at the end: with 10 bytes stored, 5 asked for at offset 8 give 2.
  uint32_t n = std::min<uint32_t>(nCount, static_cast<uint32_t>(aBytes.size() - nOffset));
  std::memcpy(pData, aBytes.data() + nOffset, n);
  return n;
}

// Changes the bytes in memory; FlushData brings them to the store.
uint32_t TbeStream::PutData(uint32_t nOffset, const void* pData, uint32_t nCount) {
  if ((nMode & TBE_MODE_WRITE) == 0) return 0;
  // Writing past the end grows the stream and fills the gap with zero bytes: 2 bytes at offset 6
  // of a 4-byte stream make it 8 bytes long, with bytes 4 and 5 zero.
  if (aBytes.size() < static_cast<size_t>(nOffset) + nCount)
    aBytes.resize(static_cast<size_t>(nOffset) + nCount);
  std::memcpy(aBytes.data() + nOffset, pData, nCount);
  bDirty = true;
  return nCount;
}

uint32_t TbeStream::GetSize() { return static_cast<uint32_t>(aBytes.size()); }

// Writes the whole content in one UPDATE, however little was changed. After a failure the stream
// stays dirty, so a later flush or the destructor tries again.
void TbeStream::FlushData() {
  if (!bDirty) return;
  Query q(rDatabase.GetImpl().aStore.Handle(), "UPDATE tbe_element SET data = ? WHERE id = ?");
  if (q.Blob(1, aBytes).Int(2, nElement).Run())
    bDirty = false;
  else
    SetError(ERRCODE_IO_CANTWRITE);
}

TbeStorage::TbeStorage(TbeDatabase& rNewDatabase, int64_t nNewId, bool bNewWrite)
    : rDatabase(rNewDatabase), nId(nNewId), bWrite(bNewWrite) {
  // The reference keeps the database alive as long as the storage is; the destructor returns it.
  rDatabase.AddRef();
}

TbeStorage::~TbeStorage() { rDatabase.Release(); }

// The storage deletes itself with its last reference, so callers must not use or delete it after
// their Release.
void TbeStorage::Release() {
  if (--nRefs == 0) delete this;
}

// Finds the child by name, or creates it when both create and write are asked for. The result is a
// new storage that the caller must release; null means not found, not allowed or not stored.
TbeStorage* TbeStorage::OpenElement(const std::string& rName, uint16_t nMode) {
  sqlite3* db = rDatabase.GetImpl().aStore.Handle();
  int64_t id = 0;
  {
    Query q(db, "SELECT id FROM tbe_element WHERE parent = ? AND name = ?");
    if (q.Int(1, nId).Text(2, rName).Row()) id = q.ColumnInt(0);
  }
  bool write = (nMode & TBE_MODE_WRITE) != 0;
  // Write access cannot be gained below a storage that was opened for reading.
  if (write && !bWrite) return nullptr;
  if (id == 0) {
    if ((nMode & TBE_MODE_CREATE) == 0 || !write) return nullptr;
    Query insert(db, "INSERT INTO tbe_element(parent, name, data) VALUES (?, ?, X'')");
    if (!insert.Int(1, nId).Text(2, rName).Run()) return nullptr;
    id = sqlite3_last_insert_rowid(db);
  }
  return new (std::nothrow) TbeStorage(rDatabase, id, write);
}

// The stream works on a copy of the element's bytes read here, so a later change made through
// another stream is not seen in it.
TbeStream* TbeStorage::OpenStream(uint16_t nMode) {
  bool write = (nMode & TBE_MODE_WRITE) != 0;
  if (write && !bWrite) return nullptr;
  std::string bytes;
  // When truncating, the old bytes are not loaded at all.
  if ((nMode & TBE_MODE_TRUNCATE) == 0) {
    Query q(rDatabase.GetImpl().aStore.Handle(), "SELECT data FROM tbe_element WHERE id = ?");
    if (!q.Int(1, nId).Row()) return nullptr;
    bytes = q.ColumnBlob(0);
  }
  auto* pStream = new (std::nothrow) TbeStream(rDatabase, nId, nMode, std::move(bytes));
  if (pStream != nullptr && (nMode & TBE_MODE_TRUNCATE) != 0 && write) {
    // The empty content is stored at once. Otherwise a truncated stream that is never written to
    // would not be dirty, and the old bytes would stay.
    pStream->bDirty = true;
    pStream->FlushData();
  }
  return pStream;
}

TbeStream* TbeStorage::OpenDocument(const std::string& rName, uint16_t nMode) {
  TbeStorage* pElement = OpenElement(rName, nMode);
  if (pElement == nullptr) return nullptr;
  TbeStream* pStream = pElement->OpenStream(nMode);
  // The stream keeps the element's id and the database, not the storage, so the storage can go
  // before it.
  pElement->Release();
  return pStream;
}

// Names compare without regard to case, because the name column is declared NOCASE.
bool TbeStorage::HasElement(const std::string& rName) const {
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "SELECT 1 FROM tbe_element WHERE parent = ? AND name = ?");
  return q.Int(1, nId).Text(2, rName).Row();
}

std::vector<std::string> TbeStorage::ListElements() const {
  std::vector<std::string> names;
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "SELECT name FROM tbe_element WHERE parent = ? ORDER BY id");
  q.Int(1, nId);
  while (q.Row()) names.push_back(q.ColumnText(0));
  return names;
}

// Removes the element with everything below it: the recursive query collects the ids level by
// level and the DELETE takes them together. Removing a name that is not there also counts as
// success, so callers that care ask HasElement first.
bool TbeStorage::RemoveElement(const std::string& rName) {
  if (!bWrite) return false;
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "WITH RECURSIVE sub(id) AS (SELECT id FROM tbe_element WHERE parent = ? AND name = ? "
          "UNION ALL SELECT e.id FROM tbe_element e JOIN sub ON e.parent = sub.id) "
          "DELETE FROM tbe_element WHERE id IN sub");
  return q.Int(1, nId).Text(2, rName).Run();
}

bool TbeStorage::RenameElement(const std::string& rOld, const std::string& rNew) {
  if (!bWrite) return false;
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "UPDATE tbe_element SET name = ? WHERE parent = ? AND name = ?");
  // The change count is read only after a successful run, since otherwise it would still belong to
  // an earlier statement. A count of 0 means there was no such element; a name already taken under
  // the same parent breaks the UNIQUE rule and makes Run fail.
  return q.Text(1, rNew).Int(2, nId).Text(3, rOld).Run() &&
         sqlite3_changes(rDatabase.GetImpl().aStore.Handle()) == 1;
}

// ---- Database ---------------------------------------------------------------------------------

TbeDatabase::TbeDatabase(std::unique_ptr<Impl> pNewImpl) : pImpl(std::move(pNewImpl)) {
  // The connection is made here because it refers back to this database; it belongs to the
  // database and goes with it.
  pImpl->pConnection.reset(new TbeConnection(*this));
}

TbeDatabase::~TbeDatabase() = default;

const TbeStatus& TbeDatabase::GetStatus() const { return pImpl->aStatus; }
const std::string& TbeDatabase::GetName() const { return pImpl->aFile; }
const std::string& TbeDatabase::GetTitle() const { return pImpl->aTitle; }
TbeConnection* TbeDatabase::GetConnection() { return pImpl->pConnection.get(); }
bool TbeDatabase::IsReadOnly() const { return pImpl->bReadOnly; }

std::string TbeDatabase::GetConnectString() const {
  // A password typed for this session is left out; one that is saved is shown.
  return ShownConnect(pImpl->aConnect, pImpl->bPasswordSaved ? pImpl->aSessionPassword : "");
}

TbeTableDescriptor* TbeDatabase::NewTableDescriptor() {
  pImpl->aStatus.SetSuccess();
  return tbe::Made(new (std::nothrow) TbeTableDescriptor(*this), pImpl->aStatus);
}

TbeQueryDescriptor* TbeDatabase::NewQueryDescriptor() {
  pImpl->aStatus.SetSuccess();
  return tbe::Made(new (std::nothrow) TbeQueryDescriptor(*this), pImpl->aStatus);
}

// Passes the text to the data source unchanged and returns no rows. The read-only test is needed
// here because the text may change data.
bool TbeDatabase::ExecuteNative(const std::string& rSql) {
  Impl& m = *pImpl;
  m.aStatus.SetSuccess();
  if (!m.pSource) return m.Fail(TBE_ERROR_NOT_OPEN, "the data source of the database is not open");
  if (m.bReadOnly) return m.Fail(TBE_ERROR_REFUSED, "the database is read-only");
  std::string error;
  if (!m.pSource->Exec(rSql, {}, error, nullptr))
    return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  return true;
}

bool TbeDatabase::BeginTransaction() {
  Impl& m = *pImpl;
  m.aStatus.SetSuccess();
  if (!m.pSource) return m.Fail(TBE_ERROR_NOT_OPEN, "the data source of the database is not open");
  std::string error;
  // A refusal is reported as not supported, while a failure in EndTransaction is a general error.
  if (!m.pSource->BeginWork(error)) return m.Fail(TBE_ERROR_NOT_SUPPORTED, tbe::Utf8ToAnsi(error));
  return true;
}

bool TbeDatabase::EndTransaction(bool bCommit) {
  Impl& m = *pImpl;
  m.aStatus.SetSuccess();
  if (!m.pSource) return m.Fail(TBE_ERROR_NOT_OPEN, "the data source of the database is not open");
  std::string error;
  if (!m.pSource->EndWork(bCommit, error)) return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  return true;
}

bool TbeDatabase::HasTable(const std::string& rName) {
  if (!pImpl->pSource) return false;
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  return pImpl->pSource->TableColumns(tbe::AnsiToUtf8(rName), real, columns);
}

// Asks the store and not the data source, so it also works for a database without one.
bool TbeDatabase::HasQuery(const std::string& rName) {
  Query q(pImpl->aStore.Handle(), "SELECT 1 FROM tbe_query WHERE name = ?");
  return q.Text(1, rName).Row();
}

// If the kind has no root yet, the inner query gives NULL, nothing matches and the answer is
// false. Unlike OpenStorage this creates no root.
bool TbeDatabase::HasDocument(uint16_t nKind, const std::string& rName) {
  Query q(pImpl->aStore.Handle(),
          "SELECT 1 FROM tbe_element WHERE parent = (SELECT id FROM tbe_element WHERE parent = 0 "
          "AND name = ?) AND name = ?");
  return q.Text(1, "#" + std::to_string(nKind)).Text(2, rName).Row();
}

namespace {
// Hands out the next name of a list gathered earlier. The caller fills the list when first is
// true; pos then starts again at 0, and the end of the list gives false without touching out.
bool Step(std::vector<std::string>& names, size_t& pos, bool first, std::string& out) {
  if (first) pos = 0;
  if (pos >= names.size()) return false;
  out = names[pos++];
  return true;
}
}  // namespace

// The names are gathered on the first call, so the caller may create or drop tables while it goes
// through them. There is one list and one position per database, so a second enumeration started
// meanwhile restarts the first.
bool TbeDatabase::EnumTables(bool bFirst, std::string& rName) {
  Impl& m = *pImpl;
  if (bFirst) {
    m.aTableNames.clear();
    if (m.pSource)
      for (const std::string& t : m.pSource->Tables()) m.aTableNames.push_back(tbe::Utf8ToAnsi(t));
  }
  return Step(m.aTableNames, m.nTablePos, bFirst, rName);
}

bool TbeDatabase::EnumQueries(bool bFirst, std::string& rName) {
  Impl& m = *pImpl;
  if (bFirst) {
    m.aQueryNames.clear();
    Query q(m.aStore.Handle(), "SELECT name FROM tbe_query ORDER BY rowid");
    while (q.Row()) m.aQueryNames.push_back(q.ColumnText(0));
  }
  return Step(m.aQueryNames, m.nQueryPos, bFirst, rName);
}

bool TbeDatabase::EnumDocuments(uint16_t nKind, bool bFirst, std::string& rName) {
  Impl& m = *pImpl;
  // Lists and positions are arrays with one place per kind, 0 to 3.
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
  if (pImpl->pSource) pImpl->pSource->Refresh();
}

// There is one shared storage per kind. The first call opens it, for writing inside a savepoint,
// and later calls add a reference to it. Each caller releases its own reference, and CloseStorage
// ends the change.
TbeStorage* TbeDatabase::OpenStorage(uint16_t nKind, bool bWrite) {
  Impl& m = *pImpl;
  m.aStatus.SetSuccess();
  if (nKind > 3) {
    m.Fail(TBE_ERROR_NOT_SUPPORTED, "there is no storage of that kind");
    return nullptr;
  }
  Impl::OpenStorage& slot = m.aStorages[nKind];
  if (slot.pStorage != nullptr) {
    // A storage open for reading has no savepoint to roll back to, so it cannot be turned into a
    // writable one.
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
  const std::string aSavepoint = "tbe_storage_" + std::to_string(nKind);
  // Begun before the root is looked up, so a root created on the way is undone as well if the
  // change is rolled back.
  if (bWrite && !m.aStore.Exec("SAVEPOINT " + aSavepoint, error)) {
    m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  int64_t root = RootOf(m.aStore, nKind);
  if (root == 0) m.StoreFailed();
  TbeStorage* pStorage =
      root == 0 ? nullptr
                : tbe::Made(new (std::nothrow) TbeStorage(*this, root, bWrite), m.aStatus);
  if (pStorage == nullptr) {
    // The change begun for it ends with it.
    if (bWrite) (void)m.aStore.Exec("ROLLBACK TO " + aSavepoint + "; RELEASE " + aSavepoint, error);
    return nullptr;
  }
  slot.pStorage = pStorage;
  slot.bWrite = bWrite;
  slot.pStorage->AddRef();  // the slot's own reference
  return slot.pStorage;
}

// Takes the storage out of its slot, drops the slot's reference and then keeps or undoes the
// change. For a storage opened for reading there is nothing to undo.
bool TbeDatabase::CloseStorage(uint16_t nKind, bool bCommit) {
  Impl& m = *pImpl;
  if (nKind > 3 || m.aStorages[nKind].pStorage == nullptr)
    return m.Fail(TBE_ERROR_NOT_OPEN, "the storage is not open");
  // The slot is copied and emptied first, so a new OpenStorage starts afresh even if someone still
  // holds the old storage.
  Impl::OpenStorage slot = m.aStorages[nKind];
  m.aStorages[nKind] = Impl::OpenStorage();
  slot.pStorage->Release();
  if (!slot.bWrite) return true;
  std::string name = "tbe_storage_" + std::to_string(nKind);
  std::string error;
  if (bCommit && m.aStore.Exec("RELEASE " + name, error)) return true;
  std::string ignored;
  // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE after it removes
  // it.
  if (!m.aStore.Exec("ROLLBACK TO " + name + "; RELEASE " + name, ignored)) ignored.clear();
  return bCommit ? m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error)) : true;
}

// The document goes with all its parts. Its presence is asked for separately because RemoveElement
// also succeeds when nothing was there.
bool TbeDatabase::DeleteDocument(uint16_t nKind, const std::string& rName) {
  TbeStorage* pStorage = OpenStorage(nKind, true);
  if (pStorage == nullptr) return false;
  bool found = pStorage->HasElement(rName);
  bool ok = found && pStorage->RemoveElement(rName);
  // The caller's reference goes back before CloseStorage drops the one of the slot.
  pStorage->Release();
  CloseStorage(nKind, ok);
  if (!found) return pImpl->Fail(TBE_ERROR_NOT_FOUND, "there is no document " + rName);
  return ok || pImpl->StoreFailed();
}

bool TbeDatabase::RenameDocument(uint16_t nKind, const std::string& rOld, const std::string& rNew) {
  TbeStorage* pStorage = OpenStorage(nKind, true);
  if (pStorage == nullptr) return false;
  // A change of case only, such as "orders" to "Orders", finds the document itself and must not
  // count as a name already taken.
  bool taken = pStorage->HasElement(rNew) && !tbe::EqualNoCase(rOld, rNew);
  bool ok = !taken && pStorage->RenameElement(rOld, rNew);
  pStorage->Release();
  CloseStorage(nKind, ok);
  if (taken)
    pImpl->aStatus = MakeStatus(TBE_ERROR_NAME_EXISTS, nKind, rNew);
  else if (!ok)
    pImpl->Fail(TBE_ERROR_NOT_FOUND, "there is no document " + rOld);
  return ok;
}

// Builds a status without changing that of the database; the caller decides where it goes. A kind
// above 3 is called "object".
TbeStatus TbeDatabase::MakeStatus(uint32_t nCode, uint16_t nKind, const std::string& rName) const {
  static const char* const kKinds[] = {"table", "query", "form", "report"};
  std::string what = std::string(nKind < 4 ? kKinds[nKind] : "object") + " \"" + rName + "\"";
  TbeStatus status;
  switch (nCode) {
    case TBE_ERROR_NAME_EXISTS: tbe::Fail(status, nCode, "The " + what + " exists already."); break;
    case TBE_ERROR_NOT_UPDATABLE:
      tbe::Fail(status, nCode, "The " + what + " cannot be edited here.");
      break;
    case TBE_ERROR_NOT_FOUND: tbe::Fail(status, nCode, "There is no " + what + "."); break;
    default:
      tbe::Fail(status, nCode,
                "The " + what + " cannot be stored (error " + std::to_string(nCode) + ").");
  }
  return status;
}

// Moves the file through the environment, which also changes its registry entry and the key of the
// open database, and then opens the store again at the new place.
bool TbeDatabase::SetFile(const std::string& rFile) {
  Impl& m = *pImpl;
  if (m.pEnvironment == nullptr)
    return m.Fail(TBE_ERROR_REFUSED, "the database has no file to move");
  // A change begun in a storage lives in the connection to the old file: it ends first.
  for (const Impl::OpenStorage& rSlot : m.aStorages)
    if (rSlot.pStorage != nullptr && rSlot.bWrite)
      return m.Fail(TBE_ERROR_REFUSED, "the database has a change in progress");
  if (!m.pEnvironment->MoveDatabase(m.aFile, rFile)) {
    m.aStatus = m.pEnvironment->GetStatus();
    return false;
  }
  m.aFile = rFile;
  // SQLite writes nothing through a connection whose file has moved away: the store opens
  // again where the file now is. Storages and streams keep only ids, so they go on working.
  std::string error;
  if (m.aStore.Open(rFile, false, m.bReadOnly, error)) return true;
  // If the file cannot be opened for writing at its new place, the database goes on as read-only.
  m.bReadOnly = true;
  if (m.aStore.Open(rFile, false, true, error)) return true;
  return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
}

bool TbeDatabase::SetTitle(const std::string& rTitle) {
  Impl& m = *pImpl;
  // The title in the file comes first: GetDatabase turns to the registry only when the file holds
  // none.
  if (!SetInfo(m.aStore, "title", rTitle)) return m.StoreFailed();
  if (m.pEnvironment != nullptr && !m.aFile.empty())
    m.pEnvironment->SetDatabaseTitle(m.aFile, rTitle);
  m.aTitle = rTitle;
  return true;
}

// ---- Connection ---------------------------------------------------------------------------

std::string TbeConnection::QuoteIdentifier(const std::string& rName) const {
  tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
  // Without a data source there are no quoting rules to apply, and the name comes back as it was.
  return p == nullptr ? rName : tbe::Utf8ToAnsi(p->Quote(tbe::AnsiToUtf8(rName)));
}

// A read-only database refuses the capabilities that change tables or rows, whatever the data
// source can do; other keys are answered by the source.
bool TbeConnection::HasCapability(uint16_t nKey) const {
  const auto& m = rDatabase.GetImpl();
  if (m.pSource == nullptr) return false;
  if (m.bReadOnly &&
      (nKey == TBE_CAN_CREATE_TABLES || nKey == TBE_CAN_ALTER_TABLES || nKey == TBE_CAN_UPDATE ||
       nKey == TBE_CAN_INSERT_ROWS || nKey == TBE_CAN_UPDATE_ROWS || nKey == TBE_CAN_DELETE_ROWS))
    return false;
  return m.pSource->Capability(nKey);
}

int32_t TbeConnection::GetLimit(uint16_t nKind) const {
  tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
  return p == nullptr ? 0 : p->Limit(nKind);
}

const std::vector<TypeInfo>& TbeConnection::GetTypeList() const {
  static const std::vector<TypeInfo> none;
  tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
  return p == nullptr ? none : p->Types();
}

const TbeStatus& TbeConnection::GetStatus() const { return rDatabase.GetStatus(); }

// Prepares the statement to learn its columns and does not run it. Null means failure, and when a
// data source is open the reason is in the status of the database.
TbeColumnListRef TbeConnection::DescribeStatement(const std::string& rSql, bool bNative) {
  auto& m = rDatabase.GetImpl();
  if (m.pSource == nullptr) return nullptr;
  std::vector<tbe::SourceColumn> columns;
  tbe::SourceStatement statement;
  if (!tbe::PrepareStatement(*m.pSource, rSql, bNative, statement, columns, m.aStatus))
    return nullptr;
  TbeColumnListRef list = TbeNewColumnList();
  // The new list already has its entry 0, which is not a table column, so the real columns follow
  // from 1.
  for (const tbe::SourceColumn& c : columns) list->push_back(c.aColumn);
  return list;
}

bool TbeConnection::RenderNode(const TbeParseNode& rNode, std::string& rOut) const {
  String aText;
  // rOut is appended to and stays untouched when rendering fails.
  if (!TbeSqlRenderer::Render(rNode, TbeSqlDialect::Own(), aText)) return false;
  rOut += tbe::FromString(aText);
  return true;
}

std::string TbeConnection::RenderLiteral(const TbeValue& rValue, uint16_t nType) const {
  if (rValue.IsNull()) return "NULL";
  String aText;
  // A value no literal of the dialect holds (a zero byte, a text longer than a statement)
  // becomes NULL, which no comparison matches.
  if (!TbeSqlRenderer::RenderLiteral(tbe::ToString(rValue.GetString()), nType, TbeSqlDialect::Own(),
                                     aText))
    return "NULL";
  return tbe::FromString(aText);
}

// Keeps a list and position of its own, so it does not disturb an enumeration running through
// TbeDatabase::EnumTables.
bool TbeConnection::EnumTables(bool bFirst, const std::string&, std::string& rName) {
  if (bFirst) {
    aCatalogue.clear();
    tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
    if (p != nullptr)
      for (const std::string& t : p->Tables()) aCatalogue.push_back(tbe::Utf8ToAnsi(t));
  }
  return Step(aCatalogue, nCataloguePos, bFirst, rName);
}

TbeColumnListRef TbeConnection::FindTable(const std::string& rName, const std::string&) {
  tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
  if (p == nullptr) return nullptr;
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  if (!p->TableColumns(tbe::AnsiToUtf8(rName), real, columns)) return nullptr;
  TbeColumnListRef list = TbeNewColumnList();
  for (const tbe::SourceColumn& c : columns) list->push_back(c.aColumn);
  return list;
}

// ---- Table descriptors ---------------------------------------------------------------------

TbeTableDescriptor::TbeTableDescriptor(TbeDatabase& rNewDatabase) : rDatabase(rNewDatabase) {
  rDatabase.AddRef();
}

TbeTableDescriptor::~TbeTableDescriptor() { rDatabase.Release(); }

// On failure the descriptor counts as closed, even if another table was loaded before.
bool TbeTableDescriptor::Load(const std::string& rName, const std::string&) {
  aStatus.SetSuccess();
  bOpen = false;
  tbe::DataSource* p = rDatabase.GetImpl().pSource.get();
  if (p == nullptr) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "the data source is not open");
  std::string real;
  std::vector<tbe::SourceColumn> columns;
  if (!p->TableColumns(tbe::AnsiToUtf8(rName), real, columns))
    return tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no table " + rName);
  // Takes the name as the data source spells it, which may differ from the one asked for.
  aName = tbe::Utf8ToAnsi(real);
  pColumns = TbeNewColumnList();
  for (const tbe::SourceColumn& c : columns) pColumns->push_back(c.aColumn);
  // The columns as stored; AddColumns starts from them whatever has been put into pColumns since.
  pLoadedColumns = pColumns;
  bOpen = true;
  bNew = false;
  return true;
}

// Begins a table in memory only. Nothing reaches the data source until columns are set and Apply
// is called.
bool TbeTableDescriptor::CreateDefinition(const std::string& rName) {
  aStatus.SetSuccess();
  if (rDatabase.GetImpl().pSource == nullptr)
    return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "the data source is not open");
  aName = rName;
  pColumns = TbeNewColumnList();
  pLoadedColumns.reset();
  bNew = true;
  bOpen = true;
  return true;
}

// Creates or alters the table depending on bNew, then loads it again so that the descriptor shows
// what the data source really stored.
bool TbeTableDescriptor::Apply() {
  aStatus.SetSuccess();
  auto& m = rDatabase.GetImpl();
  if (!bOpen || !pColumns)
    return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no table definition is open");
  if (!rDatabase.GetConnection()->HasCapability(bNew ? TBE_CAN_CREATE_TABLES
                                                     : TBE_CAN_ALTER_TABLES))
    return tbe::Fail(aStatus, TBE_ERROR_NOT_SUPPORTED, "the table cannot be changed here");
  // Entry 0 is not a column, so a list of size 1 describes a table without columns.
  if (pColumns->size() < 2) return tbe::Fail(aStatus, TBE_ERROR_GENERAL, "a table needs a column");
  std::string error;
  bool ok = bNew ? m.pSource->CreateTable(tbe::AnsiToUtf8(aName), *pColumns, error)
                 : m.pSource->AlterTable(tbe::AnsiToUtf8(aName), *pColumns, error);
  if (!ok) return tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  return Load(aName, "");
}

bool TbeTableDescriptor::AddColumns(const TbeColumnList& rColumns) {
  if (!bOpen || bNew || !pLoadedColumns)
    return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  // A copy, because the loaded list must still describe the stored table if Apply fails; another
  // try then does not add the columns twice.
  auto columns = std::make_shared<TbeColumnList>(*pLoadedColumns);
  for (const EngineColumn& c : rColumns) columns->push_back(c);
  pColumns = columns;
  return Apply();
}

bool TbeTableDescriptor::Drop() {
  if (!bOpen || bNew) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  if (!Drop(aName)) return false;
  bOpen = false;
  return true;
}

// Drops the table first and then the element of the same name in the table storage. If that
// storage cannot be opened the result is still true, since the table is gone.
bool TbeTableDescriptor::Drop(const std::string& rName) {
  aStatus.SetSuccess();
  auto& m = rDatabase.GetImpl();
  if (m.pSource == nullptr)
    return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "the data source is not open");
  std::string error;
  if (!m.pSource->DropTable(tbe::AnsiToUtf8(rName), error))
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  if (TbeStorage* pStorage = rDatabase.OpenStorage(TBE_KIND_TABLE, true)) {
    bool ok = !pStorage->HasElement(rName) || pStorage->RemoveElement(rName);
    pStorage->Release();
    rDatabase.CloseStorage(TBE_KIND_TABLE, ok);
  }
  return true;
}

bool TbeTableDescriptor::Rename(const std::string& rNewName) {
  aStatus.SetSuccess();
  auto& m = rDatabase.GetImpl();
  if (!bOpen || bNew) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no stored table is loaded");
  // The new name may differ from the old in case alone; then the table found is this one.
  if (rDatabase.HasTable(rNewName) && !tbe::EqualNoCase(rNewName, aName)) {
    aStatus = rDatabase.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_TABLE, rNewName);
    return false;
  }
  std::string error;
  if (!m.pSource->RenameTable(tbe::AnsiToUtf8(aName), tbe::AnsiToUtf8(rNewName), error))
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  if (TbeStorage* pStorage = rDatabase.OpenStorage(TBE_KIND_TABLE, true)) {
    // The element kept for the table follows it to the new name, so its settings stay attached. A
    // table without one needs nothing.
    bool ok = !pStorage->HasElement(aName) || pStorage->RenameElement(aName, rNewName);
    pStorage->Release();
    rDatabase.CloseStorage(TBE_KIND_TABLE, ok);
  }
  return Load(rNewName, "");
}

// A new or closed definition gives an empty list, as does a source that cannot list indexes.
bool TbeTableDescriptor::EnumIndexes(bool bFirst, std::string& rName) {
  if (bFirst) {
    aIndexNames.clear();
    std::vector<tbe::IndexDef> indexes;
    auto& m = rDatabase.GetImpl();
    if (bOpen && !bNew && m.pSource != nullptr &&
        m.pSource->Indexes(tbe::AnsiToUtf8(aName), indexes))
      for (const auto& i : indexes) aIndexNames.push_back(tbe::Utf8ToAnsi(i.aName));
  }
  return Step(aIndexNames, nIndexPos, bFirst, rName);
}

// Null means that memory ran out. Other failures come back as an index object that is not open,
// with the reason in its status, and the caller owns that object too.
TbeIndex* TbeTableDescriptor::OpenIndex(const std::string& rName) {
  auto& m = rDatabase.GetImpl();
  std::vector<tbe::IndexDef> indexes;
  TbeIndex* pIndex = new (std::nothrow) TbeIndex(rDatabase, aName);
  if (pIndex == nullptr) return nullptr;
  pIndex->aName = rName;
  if (!bOpen || m.pSource == nullptr || !m.pSource->Indexes(tbe::AnsiToUtf8(aName), indexes)) {
    tbe::Fail(pIndex->aStatus, TBE_ERROR_NOT_OPEN, "the table is not loaded");
    return pIndex;
  }
  for (const auto& i : indexes) {
    if (!tbe::EqualNoCase(tbe::Utf8ToAnsi(i.aName), rName)) continue;
    pIndex->nFlags = i.bUnique ? TBE_INDEX_UNIQUE : 0;
    for (const auto& [column, descending] : i.aColumns)
      pIndex->AddColumn(tbe::Utf8ToAnsi(column), descending);
    pIndex->bOpen = true;
    return pIndex;
  }
  tbe::Fail(pIndex->aStatus, TBE_ERROR_NOT_FOUND, "there is no index " + rName);
  return pIndex;
}

TbeIndex* TbeTableDescriptor::NewIndex() { return new (std::nothrow) TbeIndex(rDatabase, aName); }

// ---- Index objects ------------------------------------------------------------------------

TbeIndex::TbeIndex(TbeDatabase& rNewDatabase, std::string aNewTable)
    : rDatabase(rNewDatabase), aTable(std::move(aNewTable)), aColumns(1) {
  // aColumns starts with one unused entry, so index columns count from 1 as table columns do;
  // loops over them begin at 1.
  rDatabase.AddRef();
}

TbeIndex::~TbeIndex() { rDatabase.Release(); }

void TbeIndex::AddColumn(const std::string& rName, bool bDescending) {
  EngineColumn c;
  c.aName = rName;
  c.nNameHash = TbeNameHash(rName);
  c.nFlags = bDescending ? TBE_COLUMN_DESCENDING : 0;
  aColumns.push_back(c);
}

// Compares columns in order with their direction; (a, b) and (b, a) differ. Index names and
// uniqueness play no part.
bool TbeIndex::HasEqualColumns(const TbeIndex& rOther) const {
  if (aColumns.size() != rOther.aColumns.size()) return false;
  for (size_t i = 1; i < aColumns.size(); ++i)
    if (!tbe::EqualNoCase(aColumns[i].aName, rOther.aColumns[i].aName) ||
        (aColumns[i].nFlags & TBE_COLUMN_DESCENDING) !=
            (rOther.aColumns[i].nFlags & TBE_COLUMN_DESCENDING))
      return false;
  return true;
}

// Sends the name, uniqueness and columns gathered so far to the data source. The object counts as
// open only after that has worked.
bool TbeIndex::Create() {
  aStatus.SetSuccess();
  auto& m = rDatabase.GetImpl();
  if (m.pSource == nullptr || !rDatabase.GetConnection()->HasCapability(TBE_CAN_INDEX))
    return tbe::Fail(aStatus, TBE_ERROR_NOT_SUPPORTED, "the data source has no indexes");
  tbe::IndexDef def;
  def.aName = tbe::AnsiToUtf8(aName);
  def.bUnique = (nFlags & TBE_INDEX_UNIQUE) != 0;
  for (size_t i = 1; i < aColumns.size(); ++i)
    def.aColumns.emplace_back(tbe::AnsiToUtf8(aColumns[i].aName),
                              (aColumns[i].nFlags & TBE_COLUMN_DESCENDING) != 0);
  std::string error;
  // The test for columns comes first, so a definition without any is refused before the data
  // source is asked.
  if (def.aColumns.empty() || !m.pSource->CreateIndex(tbe::AnsiToUtf8(aTable), def, error))
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL,
                     def.aColumns.empty() ? "an index needs a column" : tbe::Utf8ToAnsi(error));
  bOpen = true;
  return true;
}

bool TbeIndex::Drop() {
  aStatus.SetSuccess();
  auto& m = rDatabase.GetImpl();
  std::string error;
  if (m.pSource == nullptr ||
      !m.pSource->DropIndex(tbe::AnsiToUtf8(aTable), tbe::AnsiToUtf8(aName), error))
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  bOpen = false;
  return true;
}

// ---- Query descriptors ---------------------------------------------------------------------

TbeQueryDescriptor::TbeQueryDescriptor(TbeDatabase& rNewDatabase) : rDatabase(rNewDatabase) {
  rDatabase.AddRef();
}

TbeQueryDescriptor::~TbeQueryDescriptor() { rDatabase.Release(); }

// The name is matched without regard to case, and aName then takes the stored spelling.
bool TbeQueryDescriptor::Load(const std::string& rName) {
  aStatus.SetSuccess();
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "SELECT name, sql, native FROM tbe_query WHERE name = ?");
  if (!q.Text(1, rName).Row()) {
    bOpen = false;
    return tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no query " + rName);
  }
  aName = q.ColumnText(0);
  aSql = q.ColumnText(1);
  bNative = q.ColumnInt(2) != 0;
  bOpen = true;
  return true;
}

bool TbeQueryDescriptor::Create(const std::string& rName, const std::string& rSql,
                                bool bNewNative) {
  aStatus.SetSuccess();
  if (rDatabase.IsReadOnly())
    return tbe::Fail(aStatus, TBE_ERROR_REFUSED, "the database is read-only");
  // The primary key would refuse the duplicate too; asking first gives a status that names the
  // query.
  if (rDatabase.HasQuery(rName)) {
    aStatus = rDatabase.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_QUERY, rName);
    return false;
  }
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "INSERT INTO tbe_query(name, sql, native) VALUES (?, ?, ?)");
  if (!q.Text(1, rName).Text(2, rSql).Int(3, bNewNative ? 1 : 0).Run())
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL,
                     tbe::Utf8ToAnsi(rDatabase.GetImpl().aStore.LastError()));
  return Load(rName);
}

// The copy in memory changes only after the store has taken the new text, so after a failure the
// descriptor still shows what is stored.
bool TbeQueryDescriptor::Store(const std::string& rSql, bool bNewNative) {
  aStatus.SetSuccess();
  if (!bOpen) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no query is loaded");
  Query q(rDatabase.GetImpl().aStore.Handle(),
          "UPDATE tbe_query SET sql = ?, native = ? WHERE name = ?");
  if (!q.Text(1, rSql).Int(2, bNewNative ? 1 : 0).Text(3, aName).Run())
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL,
                     tbe::Utf8ToAnsi(rDatabase.GetImpl().aStore.LastError()));
  aSql = rSql;
  bNative = bNewNative;
  return true;
}

bool TbeQueryDescriptor::Drop() {
  if (!bOpen) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no query is loaded");
  bool ok = Drop(aName);
  // After a failed drop the query stays loaded and can still be used.
  if (ok) bOpen = false;
  return ok;
}

bool TbeQueryDescriptor::Drop(const std::string& rName) {
  aStatus.SetSuccess();
  sqlite3* db = rDatabase.GetImpl().aStore.Handle();
  Query q(db, "DELETE FROM tbe_query WHERE name = ?");
  if (!q.Text(1, rName).Run())
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL, "the query cannot be deleted");
  // DELETE succeeds without a match, so the count shows whether there was a query. It is read
  // before the storage is opened, because that may run statements that change it.
  if (sqlite3_changes(db) == 0)
    return tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no query " + rName);
  if (TbeStorage* pStorage = rDatabase.OpenStorage(TBE_KIND_QUERY, true)) {
    bool ok = !pStorage->HasElement(rName) || pStorage->RemoveElement(rName);
    pStorage->Release();
    rDatabase.CloseStorage(TBE_KIND_QUERY, ok);
  }
  return true;
}

bool TbeQueryDescriptor::Rename(const std::string& rNewName) {
  aStatus.SetSuccess();
  if (!bOpen) return tbe::Fail(aStatus, TBE_ERROR_NOT_OPEN, "no query is loaded");
  if (rDatabase.HasQuery(rNewName) && !tbe::EqualNoCase(rNewName, aName)) {
    aStatus = rDatabase.MakeStatus(TBE_ERROR_NAME_EXISTS, TBE_KIND_QUERY, rNewName);
    return false;
  }
  Query q(rDatabase.GetImpl().aStore.Handle(), "UPDATE tbe_query SET name = ? WHERE name = ?");
  if (!q.Text(1, rNewName).Text(2, aName).Run())
    return tbe::Fail(aStatus, TBE_ERROR_GENERAL, "the query cannot be renamed");
  if (TbeStorage* pStorage = rDatabase.OpenStorage(TBE_KIND_QUERY, true)) {
    // The document kept under the query's name moves along; aName must still hold the old name
    // here.
    bool ok = !pStorage->HasElement(aName) || pStorage->RenameElement(aName, rNewName);
    pStorage->Release();
    rDatabase.CloseStorage(TBE_KIND_QUERY, ok);
  }
  aName = rNewName;
  return true;
}

// Describes the loaded text through the data source, so a statement the source does not accept
// gives null.
TbeColumnListRef TbeQueryDescriptor::GetColumns() {
  if (!bOpen) return nullptr;
  return rDatabase.GetConnection()->DescribeStatement(aSql, bNative);
}

// ---- Environment ---------------------------------------------------------------------------

struct TbeEnvironment::Impl {
  // Plain pointers without a reference: a database takes itself out of the list in its last
  // Release.
  std::vector<std::pair<std::string, TbeDatabase*>> aOpen;  // file (upper case), database
};

TbeEnvironment::TbeEnvironment() : pImpl(std::make_unique<Impl>()) {}

TbeEnvironment::~TbeEnvironment() {
  // Databases may live longer than the environment; without this their last Release would reach
  // into an environment that is gone.
  for (auto& [file, pDatabase] : pImpl->aOpen) pDatabase->GetImpl().pEnvironment = nullptr;
}

void TbeEnvironment::SetCallback(uint16_t nKind, TbeCallback aCallback) {
  if (nKind < 4) aCallbacks[nKind] = aCallback;
}

int32_t TbeEnvironment::Call(uint16_t nKind, void* pArgument) {
  // A kind outside 0 to 3 or one without a function answers 0, so callers need not check whether a
  // callback was set.
  if (nKind >= 4 || aCallbacks[nKind].pFunction == nullptr) return 0;
  return aCallbacks[nKind].pFunction(aCallbacks[nKind].pObject, pArgument);
}

// The last reference removes the database from the list before deleting it, so GetDatabase cannot
// hand out a dead pointer.
void TbeDatabase::Release() {
  if (--nRefs != 0) return;
  if (TbeEnvironment* pEnvironment = pImpl->pEnvironment)
    std::erase_if(pEnvironment->pImpl->aOpen, [this](const auto& p) { return p.second == this; });
  delete this;
}

namespace {

std::string RegistryTitle(const std::string& file) {
  // Longer titles are cut to 511 characters. An empty result stands for a file that is not
  // registered.
  char buf[512] = {};
  win16::GetPrivateProfileString(kRegistrySection, tbe::UpperAscii(file).c_str(), "", buf,
                                 sizeof buf, kRegistry);
  return buf;
}

// Opens the data source a connection string names; false with a message.
bool OpenSource(TbeDatabase::Impl& m, TbeEnvironment& env, std::string& error) {
  tbe::ConnectSettings s(m.aConnect);
  if (!s.IsComplete()) {
    error = tbe::kNoMemory;
    return false;
  }
  // The kind is compared in upper case, so "dbf" and "DBF" both choose the dBase source.
  std::string kind = tbe::UpperAscii(s.Get("typ"));
  if (kind == "DBF" || kind == "TXT") {
    m.pSource = tbe::MakeFileSource(s, kind == "TXT", error);
  } else if (kind == "ODBC") {
    // A user without a password is asked for one, for this session only.
    if (!s.Get("uid").empty() && m.aSessionPassword.empty()) {
      std::string answer;
      env.Call(TBE_CALLBACK_PROMPT, &answer);
      m.aSessionPassword = answer;
      // The typed password serves this session; the cleared flag keeps it out of GetConnectString.
      m.bPasswordSaved = false;
    }
    m.pSource = tbe::MakeOdbcSource(s, m.aSessionPassword, error);
  } else {
    error = "the engine offers no data source of the kind \"" + s.Get("typ") + "\"";
  }
  // The sources report failure as null with the message in error, and an unknown kind leaves
  // pSource null as well.
  return m.pSource != nullptr;
}

}  // namespace

// Opens a database from a connection string alone. It is not put into the list, so two calls with
// the same string give two databases.
TbeDatabase* TbeEnvironment::OpenDatabase(const std::string& rConnectString) {
  aStatus.SetSuccess();
  auto pNewImpl = std::make_unique<TbeDatabase::Impl>();
  pNewImpl->pEnvironment = this;
  tbe::ConnectSettings settings(rConnectString);
  if (!settings.IsComplete()) {
    tbe::Fail(aStatus, TBE_ERROR_NO_MEMORY, tbe::kNoMemory);
    return nullptr;
  }
  // The password is held apart from the connection string, so the text kept in aConnect can be
  // shown without it.
  pNewImpl->aConnect = settings.Without("pwd");
  pNewImpl->aSessionPassword = settings.Get("pwd");
  pNewImpl->bPasswordSaved = settings.Flag("pwdsave", false);
  std::string error;
  if (!pNewImpl->aStore.Open("", true, false, error) || !pNewImpl->aStore.Exec(kSchema, error) ||
      !OpenSource(*pNewImpl, *this, error)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  // Release then skips the list, and SetFile refuses, since there is no file to move.
  pNewImpl->pEnvironment = nullptr;  // not shared by file
  return tbe::Made(new (std::nothrow) TbeDatabase(std::move(pNewImpl)), aStatus);
}

// Returns the database already open under this name, or opens it. In both cases the caller must
// call Release when done.
TbeDatabase* TbeEnvironment::GetDatabase(const std::string& rFile) {
  aStatus.SetSuccess();
  // The name is compared as given but in upper case, so "c:\a.tbe" and "C:\A.TBE" find the same
  // object.
  std::string key = tbe::UpperAscii(rFile);
  for (auto& [file, pDatabase] : pImpl->aOpen)
    if (file == key) {
      pDatabase->AddRef();
      return pDatabase;
    }
  tbe::HostFile host;
  if (rFile.empty() || !tbe::ResolveDosPath(rFile, host) || !host.bExists || host.bDirectory) {
    tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return nullptr;
  }
  auto pNewImpl = std::make_unique<TbeDatabase::Impl>();
  pNewImpl->pEnvironment = this;
  pNewImpl->aFile = rFile;
  std::string error;
  if (!pNewImpl->aStore.Open(rFile, false, false, error)) {
    // A file that cannot be opened for writing is tried again for reading, and the database is
    // then marked read-only for good.
    pNewImpl->bReadOnly = true;
    if (!pNewImpl->aStore.Open(rFile, false, true, error)) {
      tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
      return nullptr;
    }
  }
  // SQLite looks at the content of a file only when a statement runs, so this is where a file of
  // another kind is found out. A read-only file is left as it is, because the tables cannot be
  // added there.
  if ((!pNewImpl->bReadOnly && !pNewImpl->aStore.Exec(kSchema, error))) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, "the file is not a database: " + tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  pNewImpl->aConnect = Info(pNewImpl->aStore, "connect");
  pNewImpl->aSessionPassword = SavedPassword(pNewImpl->aStore, pNewImpl->aConnect);
  // A saved password that cannot be opened counts as not saved, and OpenSource may then ask for
  // it.
  pNewImpl->bPasswordSaved = !pNewImpl->aSessionPassword.empty();
  pNewImpl->aTitle = Info(pNewImpl->aStore, "title");
  if (pNewImpl->aTitle.empty()) pNewImpl->aTitle = RegistryTitle(rFile);
  if (!OpenSource(*pNewImpl, *this, error)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return nullptr;
  }
  auto* pDatabase = tbe::Made(new (std::nothrow) TbeDatabase(std::move(pNewImpl)), aStatus);
  // Entered only when everything has worked, so the list holds no half-opened database.
  if (pDatabase != nullptr) pImpl->aOpen.emplace_back(key, pDatabase);
  return pDatabase;
}

// Prepares the file with schema, connection and title, then enters it in the registry. A file that
// could not be prepared gets no entry. The data source itself is not opened, so a wrong connection
// shows up only in GetDatabase.
bool TbeEnvironment::RegisterDatabase(const std::string& rFile, const std::string& rTitle,
                                      const std::string& rConnectString) {
  aStatus.SetSuccess();
  tbe::HostFile host;
  if (!tbe::ResolveDosPath(rFile, host) || host.bDirectory) {
    tbe::Fail(aStatus, TBE_ERROR_REFUSED,
              "the database file \"" + rFile + "\" is not in the machine's files");
    return false;
  }
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, true, false, error) || !store.Exec(kSchema, error) ||
      !StoreConnect(store, rConnectString, error) || !SetInfo(store, "title", rTitle)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL,
              tbe::Utf8ToAnsi(error.empty() ? store.LastError() : error));
    return false;
  }
  if (!win16::WritePrivateProfileString(kRegistrySection, tbe::UpperAscii(host.aDos).c_str(),
                                        rTitle.c_str(), kRegistry)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, "the registry of databases cannot be written");
    return false;
  }
  return true;
}

// Removes the registry entry alone; the file and its content stay.
bool TbeEnvironment::UnregisterDatabase(const std::string& rFile) {
  aStatus.SetSuccess();
  tbe::HostFile host;
  std::string key = tbe::ResolveDosPath(rFile, host) ? host.aDos : tbe::UpperAscii(rFile);
  if (RegistryTitle(key).empty()) {
    tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "the database \"" + rFile + "\" is not registered");
    return false;
  }
  // A null value deletes the key from the section.
  win16::WritePrivateProfileString(kRegistrySection, key.c_str(), nullptr, kRegistry);
  return true;
}

// Renames the file, moves its registry entry and corrects the list of open databases. An open
// database must also open its store again, which SetFile does after this call.
bool TbeEnvironment::MoveDatabase(const std::string& rOldFile, const std::string& rNewFile) {
  aStatus.SetSuccess();
  tbe::HostFile from, to;
  // The target must not exist, because rename can replace an existing file without asking.
  if (!tbe::ResolveDosPath(rOldFile, from) || !from.bExists || !tbe::ResolveDosPath(rNewFile, to) ||
      to.bExists) {
    tbe::Fail(aStatus, TBE_ERROR_REFUSED, "the database cannot be moved to \"" + rNewFile + "\"");
    return false;
  }
  // Read before the old entry is deleted, or the title would be lost. A file that was never
  // registered stays unregistered.
  std::string title = RegistryTitle(from.aDos);
  std::error_code ec;
  std::filesystem::rename(from.aHost, to.aHost, ec);
  if (ec) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, "the database file cannot be moved");
    return false;
  }
  win16::WritePrivateProfileString(kRegistrySection, from.aDos.c_str(), nullptr, kRegistry);
  if (!title.empty())
    win16::WritePrivateProfileString(kRegistrySection, to.aDos.c_str(), title.c_str(), kRegistry);
  for (auto& [file, pDatabase] : pImpl->aOpen)
    if (file == tbe::UpperAscii(rOldFile)) file = tbe::UpperAscii(rNewFile);
  return true;
}

// Writes the title to the file and then to the registry; a database already open keeps its own
// copy, which SetTitle changes.
bool TbeEnvironment::SetDatabaseTitle(const std::string& rFile, const std::string& rTitle) {
  aStatus.SetSuccess();
  tbe::HostFile host;
  if (!tbe::ResolveDosPath(rFile, host) || !host.bExists) {
    tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return false;
  }
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, false, false, error) || !SetInfo(store, "title", rTitle)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    return false;
  }
  return win16::WritePrivateProfileString(kRegistrySection, host.aDos.c_str(), rTitle.c_str(),
                                          kRegistry) != 0;
}

// Reads the settings without opening the data source, so they can be seen even when the connection
// no longer works. A saved password is part of the result.
std::string TbeEnvironment::GetDatabaseSettings(const std::string& rFile) {
  aStatus.SetSuccess();
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, false, true, error)) {
    tbe::Fail(aStatus, TBE_ERROR_NOT_FOUND, "there is no database file \"" + rFile + "\"");
    return {};
  }
  std::string stored = Info(store, "connect");
  return ShownConnect(stored, SavedPassword(store, stored));
}

// Changes what the file holds; a database already open goes on with the connection it has.
bool TbeEnvironment::SetDatabaseSettings(const std::string& rFile,
                                         const std::string& rConnectString) {
  aStatus.SetSuccess();
  tbe::SqliteConnection store;
  std::string error;
  if (!store.Open(rFile, false, false, error) || !StoreConnect(store, rConnectString, error)) {
    tbe::Fail(aStatus, TBE_ERROR_GENERAL,
              tbe::Utf8ToAnsi(error.empty() ? store.LastError() : error));
    return false;
  }
  return true;
}

// Gives title and file name as a pair, in that order.
std::vector<std::pair<std::string, std::string>> TbeEnvironment::GetRegistered() {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<char> keys(8192);
  // A null key asks for all key names of the section, one after another, each ended by a zero byte
  // and the last followed by one more. Names that do not fit into the 8192 bytes are left out.
  int n = win16::GetPrivateProfileString(kRegistrySection, nullptr, "", keys.data(),
                                         static_cast<win16::INT>(keys.size()), kRegistry);
  for (size_t at = 0; at < static_cast<size_t>(n) && keys[at] != 0;) {
    std::string file(keys.data() + at);
    // Steps over the name and its zero byte: after the 8 characters of "C:\A.TBE" at 0 the next
    // name starts at 9.
    at += file.size() + 1;
    out.emplace_back(RegistryTitle(file), file);
  }
  return out;
}

// Tells what can be chosen for a kind of data source: "*" for the file kinds, and for ODBC the
// configured names in one line, such as "Sales (orders);Stock". An empty result with a good status
// means that ODBC has no names set up.
std::string TbeEnvironment::Browse(const std::string& rKind) {
  aStatus.SetSuccess();
  std::string kind = tbe::UpperAscii(rKind);
  if (kind == "DBF" || kind == "TXT") return "*";
  if (kind == "ODBC") {
    std::vector<tbe::odbc::DataSourceName> names;
    if (!tbe::odbc::ListDataSources(names)) {
      tbe::Fail(aStatus, TBE_ERROR_GENERAL, "there is no ODBC driver manager");
      return {};
    }
    std::string out;
    for (const auto& d : names) {
      if (!out.empty()) out += ";";
      out += tbe::Utf8ToAnsi(d.aName);
      if (!d.aDescription.empty()) out += " (" + tbe::Utf8ToAnsi(d.aDescription) + ")";
    }
    return out;
  }
  tbe::Fail(aStatus, TBE_ERROR_NOT_SUPPORTED,
            "the engine offers no data source of the kind \"" + rKind + "\"");
  return {};
}
