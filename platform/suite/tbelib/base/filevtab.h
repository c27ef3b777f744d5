// What the file tables' SQLite virtual tables share: the module, the arguments of CREATE
// VIRTUAL TABLE (a DOS path, then the format's own), the declared columns, the scan by row id
// and the statements that change rows. A format's table fills in how its file opens, which of
// its rows a scan shows, how a column reads and how a row is written:
//
//   struct Table : FileTable {
//     using Cursor = ...;  // FileCursor or a type made from it
//     static constexpr FileTableWords kWords{...};
//     static constexpr double kScanCost = ...;
//     static std::unique_ptr<Table> Open(const FileTableArgs&, std::string& error);
//     std::vector<ColumnDecl> Columns() const;
//     void Refresh();                     // before a scan: follows another writer
//     sqlite3_int64 RowCount() const;     // row ids run from 1 to this
//     RowState StateOf(Cursor&);          // of the cursor's row
//     int Column(Cursor&, sqlite3_context*, size_t column);
//     int Delete(sqlite3_int64 row);
//     int Insert(sqlite3_value** apValues, size_t nValues, sqlite3_int64* pRowid);
//     int Replace(sqlite3_int64 row, sqlite3_value** apValues, size_t nValues);
//     int Sync(); int Commit(); void Rollback();
//   };
//   int Register(sqlite3* pDb) { return FileModule<Table>::Register(pDb); }
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/fieldvalue.h"

namespace tbe {

// The words of a file table's messages.
struct FileTableWords {
  const char* pModule;      // "tbe_dbf"
  const char* pNoun;        // "table": "tbe_dbf needs the table's path"
  const char* pFile;        // "the dBase table": "... is not in the machine's files"
  const char* pNames;       // "field": "PATH: the field names cannot be used"
  const char* pRowidFixed;  // an update that changes a row id
  const char* pRowidGiven;  // an insert that names its row id
};

// CREATE VIRTUAL TABLE's arguments with their quotes taken off.
struct FileTableArgs {
  std::string aPath;  // the DOS path as given
  std::filesystem::path aHost;
  std::vector<std::string> aOptions;  // the arguments after the path
};

struct ColumnDecl {
  std::string aName;  // UTF-8
  std::string aType;
};

struct FileTable : sqlite3_vtab {
  FileTable() : sqlite3_vtab{} {}
};

struct FileCursor : sqlite3_vtab_cursor {
  FileCursor() : sqlite3_vtab_cursor{} {}
  sqlite3_int64 nRow = 0;   // the current row id
  sqlite3_int64 nLast = 0;  // the scan's last row id
  FieldValue aValue;        // the column last read
};

enum class RowState { Shown, Hidden, Missing };

void SetVtabError(sqlite3_vtab* pVtab, const std::string& message);

// Plans a scan: a row id equal to a value reads one row, anything else reads them all.
int PlanRowidOrScan(sqlite3_index_info* pInfo, double scanCost);

// SQLITE_OK, or the error with its message in *pzErr.
[[nodiscard]] int ReadFileTableArgs(const FileTableWords& words, int argc, const char* const* argv,
                                    FileTableArgs& args, char** pzErr);
[[nodiscard]] int DeclareFileTable(sqlite3* pDb, const FileTableWords& words,
                                   const std::string& path, const std::vector<ColumnDecl>& columns,
                                   char** pzErr);

// Sets the cursor's rows: the one a row id plan names (none when it names no row), else all.
void StartScan(FileCursor& cursor, int idxNum, int argc, sqlite3_value** argv, sqlite3_int64 nRows);

// SQLITE_OK, or SQLITE_CONSTRAINT with its message when an update would change a row id or an
// insert names one: the rows of a file table are numbered by the file.
[[nodiscard]] int CheckRowids(sqlite3_vtab* pVtab, const FileTableWords& words,
                              sqlite3_value** argv);

template <class Table>
class FileModule {
 public:
  static int Register(sqlite3* pDb) {
    static const sqlite3_module kModule = Make();
    return sqlite3_create_module_v2(pDb, Table::kWords.pModule, &kModule, nullptr, nullptr);
  }

 private:
  using Cursor = typename Table::Cursor;

  static Table& TableOf(sqlite3_vtab* pVtab) { return *static_cast<Table*>(pVtab); }
  static Cursor& CursorOf(sqlite3_vtab_cursor* pCur) { return *static_cast<Cursor*>(pCur); }

  static int Connect(sqlite3* pDb, void*, int argc, const char* const* argv, sqlite3_vtab** ppVtab,
                     char** pzErr) {
    FileTableArgs args;
    int rc = ReadFileTableArgs(Table::kWords, argc, argv, args, pzErr);
    if (rc != SQLITE_OK) return rc;
    std::string error;
    std::unique_ptr<Table> pTable = Table::Open(args, error);
    if (!pTable) {
      *pzErr = sqlite3_mprintf("%s", error.c_str());
      return SQLITE_CANTOPEN;
    }
    rc = DeclareFileTable(pDb, Table::kWords, args.aPath, pTable->Columns(), pzErr);
    if (rc != SQLITE_OK) return rc;
    *ppVtab = pTable.release();
    return SQLITE_OK;
  }

  static int Disconnect(sqlite3_vtab* pVtab) {
    delete &TableOf(pVtab);
    return SQLITE_OK;
  }

  static int BestIndex(sqlite3_vtab*, sqlite3_index_info* pInfo) {
    return PlanRowidOrScan(pInfo, Table::kScanCost);
  }

  static int Open(sqlite3_vtab*, sqlite3_vtab_cursor** ppCursor) {
    *ppCursor = new Cursor;
    return SQLITE_OK;
  }

  static int Close(sqlite3_vtab_cursor* pCur) {
    delete &CursorOf(pCur);
    return SQLITE_OK;
  }

  // Moves to the first row at or after the cursor's that the scan shows.
  static void Settle(Cursor& c, Table& t) {
    for (; c.nRow <= c.nLast; ++c.nRow) {
      RowState eState = t.StateOf(c);
      if (eState == RowState::Shown) return;
      if (eState == RowState::Missing) break;
    }
    c.nRow = c.nLast + 1;
  }

  static int Filter(sqlite3_vtab_cursor* pCur, int idxNum, const char*, int argc,
                    sqlite3_value** argv) {
    Table& t = TableOf(pCur->pVtab);
    t.Refresh();
    StartScan(CursorOf(pCur), idxNum, argc, argv, t.RowCount());
    Settle(CursorOf(pCur), t);
    return SQLITE_OK;
  }

  static int Next(sqlite3_vtab_cursor* pCur) {
    ++CursorOf(pCur).nRow;
    Settle(CursorOf(pCur), TableOf(pCur->pVtab));
    return SQLITE_OK;
  }

  static int Eof(sqlite3_vtab_cursor* pCur) { return CursorOf(pCur).nRow > CursorOf(pCur).nLast; }

  static int Column(sqlite3_vtab_cursor* pCur, sqlite3_context* pCtx, int i) {
    if (i < 0) {
      sqlite3_result_null(pCtx);
      return SQLITE_OK;
    }
    return TableOf(pCur->pVtab).Column(CursorOf(pCur), pCtx, static_cast<size_t>(i));
  }

  static int Rowid(sqlite3_vtab_cursor* pCur, sqlite3_int64* pRowid) {
    *pRowid = CursorOf(pCur).nRow;
    return SQLITE_OK;
  }

  static int Update(sqlite3_vtab* pVtab, int argc, sqlite3_value** argv, sqlite3_int64* pRowid) {
    Table& t = TableOf(pVtab);
    if (argc == 1) return t.Delete(sqlite3_value_int64(argv[0]));
    int rc = CheckRowids(pVtab, Table::kWords, argv);
    if (rc != SQLITE_OK) return rc;
    const auto nValues = static_cast<size_t>(argc - 2);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return t.Insert(argv + 2, nValues, pRowid);
    return t.Replace(sqlite3_value_int64(argv[0]), argv + 2, nValues);
  }

  static int Begin(sqlite3_vtab*) { return SQLITE_OK; }
  static int Sync(sqlite3_vtab* pVtab) { return TableOf(pVtab).Sync(); }
  static int Commit(sqlite3_vtab* pVtab) { return TableOf(pVtab).Commit(); }

  static int Rollback(sqlite3_vtab* pVtab) {
    TableOf(pVtab).Rollback();
    return SQLITE_OK;
  }

  static sqlite3_module Make() {
    sqlite3_module m{};
    m.iVersion = 2;
    m.xCreate = Connect;
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xDestroy = Disconnect;  // dropping the table leaves its files alone
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = Rowid;
    m.xUpdate = Update;
    m.xBegin = Begin;
    m.xSync = Sync;
    m.xCommit = Commit;
    m.xRollback = Rollback;
    return m;
  }
};

}  // namespace tbe
