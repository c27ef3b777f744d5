#include "dbase/dbfvtab.h"

#include <sqlite3.h>
#include <memory>
#include <string>

#include "base/dospath.h"
#include "dbase/dbffile.h"

namespace tbe::dbase {

namespace {

struct DbfTable {
  sqlite3_vtab base{};
  DbfFile file;
  bool showDeleted = true;
};

struct DbfCursor {
  sqlite3_vtab_cursor base{};
  uint32_t recno = 0;  // current record, 1-based
  uint32_t last = 0;   // last record of the scan
  const char* pRecord = nullptr;
  DbfValue value;
};

bool IsYes(const std::string& s) {
  return s == "1" || EqualNoCase(s, "true") || EqualNoCase(s, "yes");
}

void SetError(sqlite3_vtab* pVtab, const std::string& message) {
  sqlite3_free(pVtab->zErrMsg);
  pVtab->zErrMsg = sqlite3_mprintf("%s", message.c_str());
}

std::string DeclType(const DbfField& f) {
  switch (f.cType) {
    case 'C': return "CHAR(" + std::to_string(f.nLength) + ")";
    case 'N':
      return "NUMERIC(" + std::to_string(f.nLength) + "," + std::to_string(f.nDecimals) + ")";
    case 'F': return "FLOAT(" + std::to_string(f.nLength) + "," + std::to_string(f.nDecimals) + ")";
    case 'D': return "DATE";
    case 'L': return "BOOLEAN";
    case 'M': return "MEMO";
    default: return "";
  }
}

int Connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** ppVtab,
            char** pzErr) {
  if (argc < 4) {
    *pzErr = sqlite3_mprintf("tbe_dbf needs the table's path");
    return SQLITE_ERROR;
  }
  std::string path = UnquoteArgument(argv[3]);
  std::string charset = argc > 4 ? UnquoteArgument(argv[4]) : "IBMPC";
  bool showDeleted = argc > 5 ? IsYes(UnquoteArgument(argv[5])) : true;
  HostFile host;
  if (!ResolveDosPath(path, host) || !host.bExists || host.bDirectory) {
    *pzErr = sqlite3_mprintf("the dBase table %s is not in the machine's files", path.c_str());
    return SQLITE_CANTOPEN;
  }
  auto pTable = std::make_unique<DbfTable>();
  pTable->showDeleted = showDeleted;
  std::string error;
  bool writable = true;
  if (!pTable->file.Open(host.aHost, CodePageOfCharset(charset), writable, error) &&
      !pTable->file.Open(host.aHost, CodePageOfCharset(charset), writable = false, error)) {
    *pzErr = sqlite3_mprintf("%s: %s", path.c_str(), error.c_str());
    return SQLITE_CANTOPEN;
  }
  std::string schema = "CREATE TABLE x(";
  const auto& fields = pTable->file.Fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) schema += ", ";
    schema += '"';
    for (char c : ToUtf8(fields[i].aName, pTable->file.GetCodePage())) {
      schema += c;
      if (c == '"') schema += '"';
    }
    schema += "\" " + DeclType(fields[i]);
  }
  schema += ")";
  int rc = sqlite3_declare_vtab(db, schema.c_str());
  if (rc != SQLITE_OK) {
    *pzErr = sqlite3_mprintf("%s: the field names cannot be used", path.c_str());
    return rc;
  }
  *ppVtab = &pTable.release()->base;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* pVtab) {
  delete reinterpret_cast<DbfTable*>(pVtab);
  return SQLITE_OK;
}

int BestIndex(sqlite3_vtab*, sqlite3_index_info* pInfo) { return PlanRowidOrScan(pInfo, 1e6); }

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** ppCursor) {
  *ppCursor = &(new DbfCursor)->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* pCur) {
  delete reinterpret_cast<DbfCursor*>(pCur);
  return SQLITE_OK;
}

DbfTable& TableOf(sqlite3_vtab_cursor* pCur) { return *reinterpret_cast<DbfTable*>(pCur->pVtab); }

bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// Digits right-aligned in blanks, with an optional minus; false for anything else.
bool ParseWhole(const char* p, size_t n, int64_t& value) {
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  bool negative = i < n && p[i] == '-';
  if (negative) ++i;
  if (i == n || n - i > 18) return false;
  int64_t v = 0;
  for (; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    v = v * 10 + (p[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

// Moves to the first record at or after the cursor's that the scan shows.
void Settle(DbfCursor& c, DbfTable& t) {
  for (; c.recno <= c.last; ++c.recno) {
    c.pRecord = t.file.Record(c.recno);
    if (c.pRecord == nullptr) break;
    if (t.showDeleted || !DbfFile::IsDeleted(c.pRecord)) return;
  }
  c.pRecord = nullptr;
  c.recno = c.last + 1;
}

int Filter(sqlite3_vtab_cursor* pCur, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto& c = *reinterpret_cast<DbfCursor*>(pCur);
  DbfTable& t = TableOf(pCur);
  t.file.Refresh();
  if (idxNum == 1 && argc == 1) {
    sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    bool valid = sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && id >= 1 &&
                 id <= static_cast<sqlite3_int64>(t.file.RecordCount());
    c.recno = valid ? static_cast<uint32_t>(id) : 1;
    c.last = valid ? c.recno : 0;
  } else {
    c.recno = 1;
    c.last = t.file.RecordCount();
  }
  Settle(c, t);
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* pCur) {
  auto& c = *reinterpret_cast<DbfCursor*>(pCur);
  ++c.recno;
  Settle(c, TableOf(pCur));
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* pCur) {
  return reinterpret_cast<DbfCursor*>(pCur)->pRecord == nullptr;
}

int Column(sqlite3_vtab_cursor* pCur, sqlite3_context* pCtx, int i) {
  auto& c = *reinterpret_cast<DbfCursor*>(pCur);
  DbfTable& t = TableOf(pCur);
  if (c.pRecord == nullptr || i < 0 || static_cast<size_t>(i) >= t.file.Fields().size()) {
    sqlite3_result_null(pCtx);
    return SQLITE_OK;
  }
  // An update that leaves a memo alone need not read it (nor write it again).
  if (t.file.Fields()[static_cast<size_t>(i)].cType == 'M' && sqlite3_vtab_nochange(pCtx))
    return SQLITE_OK;
  // Plain texts and whole numbers go to SQLite straight from the record: a scan then costs
  // little more than reading the file.
  const DbfField& f = t.file.Fields()[static_cast<size_t>(i)];
  if (f.cType == 'C' || (f.cType == 'N' && f.nDecimals == 0)) {
    const char* p = c.pRecord + f.nOffset;
    size_t n = f.nLength;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    if (f.cType == 'C' && IsAscii(p, n)) {
      c.value.aText.assign(p, n);
      ResultText(pCtx, c.value.aText);
      return SQLITE_OK;
    }
    if (f.cType == 'N') {
      int64_t value = 0;
      if (ParseWhole(p, n, value)) {
        sqlite3_result_int64(pCtx, value);
        return SQLITE_OK;
      }
    }
  }
  if (!t.file.Decode(c.pRecord, static_cast<size_t>(i), c.value)) {
    sqlite3_result_error(pCtx, "a memo of the table cannot be read", -1);
    return SQLITE_ERROR;
  }
  ResultOf(pCtx, c.value);
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* pCur, sqlite3_int64* pRowid) {
  *pRowid = reinterpret_cast<DbfCursor*>(pCur)->recno;
  return SQLITE_OK;
}

int Update(sqlite3_vtab* pVtab, int argc, sqlite3_value** argv, sqlite3_int64* pRowid) {
  auto& t = *reinterpret_cast<DbfTable*>(pVtab);
  std::string error;
  if (argc == 1) {
    auto recno = static_cast<uint32_t>(sqlite3_value_int64(argv[0]));
    if (!t.file.MarkDeleted(recno, error)) {
      SetError(pVtab, error);
      return SQLITE_ERROR;
    }
    return SQLITE_OK;
  }
  bool insert = sqlite3_value_type(argv[0]) == SQLITE_NULL;
  if (!insert && sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1])) {
    SetError(pVtab, "the record number of a dBase record cannot change");
    return SQLITE_CONSTRAINT;
  }
  if (insert && sqlite3_value_type(argv[1]) != SQLITE_NULL) {
    SetError(pVtab, "a new dBase record takes the next record number");
    return SQLITE_CONSTRAINT;
  }
  const auto& fields = t.file.Fields();
  std::string record = t.file.BlankRecord();
  if (!insert) {
    const char* p = t.file.Record(static_cast<uint32_t>(sqlite3_value_int64(argv[0])));
    if (p == nullptr) {
      SetError(pVtab, "the record is not there");
      return SQLITE_ERROR;
    }
    record.assign(p, record.size());
  }
  for (size_t i = 0; i < fields.size() && i + 2 < static_cast<size_t>(argc); ++i) {
    if (!insert && sqlite3_value_nochange(argv[i + 2])) continue;
    if (!t.file.Encode(FieldValueOf(argv[i + 2]), i, record, error)) {
      SetError(pVtab, error);
      return SQLITE_CONSTRAINT;
    }
  }
  if (insert) {
    uint32_t recno = 0;
    if (!t.file.Append(record, recno, error)) {
      SetError(pVtab, error);
      return SQLITE_ERROR;
    }
    *pRowid = recno;
  } else if (!t.file.Write(static_cast<uint32_t>(sqlite3_value_int64(argv[0])), record, error)) {
    SetError(pVtab, error);
    return SQLITE_ERROR;
  }
  return SQLITE_OK;
}

int Begin(sqlite3_vtab*) { return SQLITE_OK; }

int Sync(sqlite3_vtab* pVtab) {
  auto& t = *reinterpret_cast<DbfTable*>(pVtab);
  std::string error;
  if (!t.file.Commit(error)) {
    SetError(pVtab, error);
    return SQLITE_IOERR;
  }
  return SQLITE_OK;
}

int Commit(sqlite3_vtab* pVtab) { return Sync(pVtab); }

int Rollback(sqlite3_vtab* pVtab) {
  reinterpret_cast<DbfTable*>(pVtab)->file.Rollback();
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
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

const sqlite3_module kModule = MakeModule();

}  // namespace

int RegisterDbfModule(sqlite3* pDb) {
  return sqlite3_create_module_v2(pDb, kDbfModule, &kModule, nullptr, nullptr);
}

}  // namespace tbe::dbase
