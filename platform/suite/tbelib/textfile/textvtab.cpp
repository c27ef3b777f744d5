#include "textfile/textvtab.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/dospath.h"
#include "textfile/textformat.h"

namespace tbe::textfile {

namespace {

struct TextTable {
  sqlite3_vtab base{};
  std::filesystem::path host;
  TextOptions options;
  std::vector<TextColumn> columns;
  std::vector<TextRow> rows;
  std::vector<bool> deleted;
  int64_t fileTime = -1;
  bool dirty = false;
  // The rows as they were when the transaction made its first change.
  std::unique_ptr<std::vector<TextRow>> savedRows;
  std::vector<bool> savedDeleted;
};

struct TextCursor {
  sqlite3_vtab_cursor base{};
  size_t index = 0;  // 0-based into rows
  size_t last = 0;   // one past the scan's end
  TextValue value;
};

int64_t FileTime(const std::filesystem::path& p) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec +
         static_cast<int64_t>(st.st_size);
}

bool Load(TextTable& t) {
  std::ifstream in(t.host, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<TextColumn> columns;
  ParseText(ss.str(), t.options, columns, t.rows);
  if (t.columns.empty()) t.columns = std::move(columns);
  for (TextRow& r : t.rows) r.resize(t.columns.size());
  t.deleted.assign(t.rows.size(), false);
  t.fileTime = FileTime(t.host);
  return true;
}

// Another writer changed the file: read it again (row ids then follow the new file).
void Refresh(TextTable& t) {
  if (t.dirty || t.savedRows) return;
  if (FileTime(t.host) != t.fileTime) Load(t);
}

const char* DeclType(const TextColumn& c) {
  switch (c.eType) {
    case TextType::Integer: return "INTEGER";
    case TextType::Decimal: return "DOUBLE";
    case TextType::Date: return "DATE";
    case TextType::Time: return "TIME";
    case TextType::DateTime: return "TIMESTAMP";
    case TextType::Text: return "VARCHAR";
  }
  return "";
}

int Connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** ppVtab,
            char** pzErr) {
  if (argc < 4) {
    *pzErr = sqlite3_mprintf("tbe_text needs the file's path");
    return SQLITE_ERROR;
  }
  std::string path = UnquoteArgument(argv[3]);
  HostFile host;
  if (!ResolveDosPath(path, host) || !host.bExists || host.bDirectory) {
    *pzErr = sqlite3_mprintf("the text file %s is not in the machine's files", path.c_str());
    return SQLITE_CANTOPEN;
  }
  auto pTable = std::make_unique<TextTable>();
  pTable->host = host.aHost;
  for (int i = 4; i < argc; ++i) {
    std::string pair = UnquoteArgument(argv[i]);
    size_t eq = pair.find('=');
    ApplyOption(
        pTable->options, pair.substr(0, eq),
        eq == std::string::npos ? std::string_view() : std::string_view(pair).substr(eq + 1));
  }
  if (!Load(*pTable)) {
    *pzErr = sqlite3_mprintf("the text file %s cannot be read", path.c_str());
    return SQLITE_CANTOPEN;
  }
  std::string schema = "CREATE TABLE x(";
  for (size_t i = 0; i < pTable->columns.size(); ++i) {
    if (i != 0) schema += ", ";
    schema += '"';
    for (char c : pTable->columns[i].aName) {
      schema += c;
      if (c == '"') schema += '"';
    }
    schema += "\" ";
    schema += DeclType(pTable->columns[i]);
  }
  if (pTable->columns.empty()) schema += "F1 VARCHAR";
  schema += ")";
  int rc = sqlite3_declare_vtab(db, schema.c_str());
  if (rc != SQLITE_OK) {
    *pzErr = sqlite3_mprintf("%s: the column names cannot be used", path.c_str());
    return rc;
  }
  if (pTable->columns.empty()) pTable->columns.push_back({"F1", TextType::Text, 0, 0});
  *ppVtab = &pTable.release()->base;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* pVtab) {
  delete reinterpret_cast<TextTable*>(pVtab);
  return SQLITE_OK;
}

int BestIndex(sqlite3_vtab*, sqlite3_index_info* pInfo) { return PlanRowidOrScan(pInfo, 1e5); }

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** ppCursor) {
  *ppCursor = &(new TextCursor)->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* pCur) {
  delete reinterpret_cast<TextCursor*>(pCur);
  return SQLITE_OK;
}

TextTable& TableOf(sqlite3_vtab_cursor* pCur) { return *reinterpret_cast<TextTable*>(pCur->pVtab); }

void Settle(TextCursor& c, const TextTable& t) {
  while (c.index < c.last && t.deleted[c.index]) ++c.index;
}

int Filter(sqlite3_vtab_cursor* pCur, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto& c = *reinterpret_cast<TextCursor*>(pCur);
  TextTable& t = TableOf(pCur);
  Refresh(t);
  c.index = 0;
  c.last = t.rows.size();
  if (idxNum == 1 && argc == 1) {
    sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    bool valid = sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && id >= 1 &&
                 id <= static_cast<sqlite3_int64>(t.rows.size());
    c.index = valid ? static_cast<size_t>(id - 1) : 0;
    c.last = valid ? c.index + 1 : 0;
  }
  Settle(c, t);
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* pCur) {
  auto& c = *reinterpret_cast<TextCursor*>(pCur);
  ++c.index;
  Settle(c, TableOf(pCur));
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* pCur) {
  auto& c = *reinterpret_cast<TextCursor*>(pCur);
  return c.index >= c.last;
}

int Column(sqlite3_vtab_cursor* pCur, sqlite3_context* pCtx, int i) {
  auto& c = *reinterpret_cast<TextCursor*>(pCur);
  TextTable& t = TableOf(pCur);
  if (c.index >= t.rows.size() || i < 0 || static_cast<size_t>(i) >= t.columns.size() ||
      !t.rows[c.index][static_cast<size_t>(i)]) {
    sqlite3_result_null(pCtx);
    return SQLITE_OK;
  }
  const std::string& raw = *t.rows[c.index][static_cast<size_t>(i)];
  TextType type = t.columns[static_cast<size_t>(i)].eType;
  // A value that does not read as its column's type (written by another program) shows as
  // its text.
  if (!ReadField(raw, type, t.options, c.value)) ReadField(raw, TextType::Text, t.options, c.value);
  ResultOf(pCtx, c.value);
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* pCur, sqlite3_int64* pRowid) {
  *pRowid = static_cast<sqlite3_int64>(reinterpret_cast<TextCursor*>(pCur)->index + 1);
  return SQLITE_OK;
}

void SaveForRollback(TextTable& t) {
  if (t.savedRows) return;
  t.savedRows = std::make_unique<std::vector<TextRow>>(t.rows);
  t.savedDeleted = t.deleted;
}

int Update(sqlite3_vtab* pVtab, int argc, sqlite3_value** argv, sqlite3_int64* pRowid) {
  auto& t = *reinterpret_cast<TextTable*>(pVtab);
  auto indexOf = [&](sqlite3_value* v, size_t& index) {
    sqlite3_int64 id = sqlite3_value_int64(v);
    if (id < 1 || id > static_cast<sqlite3_int64>(t.rows.size()) ||
        t.deleted[static_cast<size_t>(id - 1)])
      return false;
    index = static_cast<size_t>(id - 1);
    return true;
  };
  size_t index = 0;
  SaveForRollback(t);
  if (argc == 1) {
    if (!indexOf(argv[0], index)) return SQLITE_OK;
    t.deleted[index] = true;
    t.dirty = true;
    return SQLITE_OK;
  }
  bool insert = sqlite3_value_type(argv[0]) == SQLITE_NULL;
  if ((insert && sqlite3_value_type(argv[1]) != SQLITE_NULL) ||
      (!insert && sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1]))) {
    sqlite3_free(pVtab->zErrMsg);
    pVtab->zErrMsg = sqlite3_mprintf("the records of a text file are numbered by their place");
    return SQLITE_CONSTRAINT;
  }
  TextRow row(t.columns.size());
  for (size_t i = 0; i < t.columns.size() && i + 2 < static_cast<size_t>(argc); ++i) {
    TextValue v = FieldValueOf(argv[i + 2]);
    if (v.eKind != TextValue::Kind::Null) row[i] = WriteField(v, t.columns[i].eType, t.options);
  }
  if (insert) {
    t.rows.push_back(std::move(row));
    t.deleted.push_back(false);
    *pRowid = static_cast<sqlite3_int64>(t.rows.size());
  } else {
    if (!indexOf(argv[0], index)) return SQLITE_OK;
    t.rows[index] = std::move(row);
  }
  t.dirty = true;
  return SQLITE_OK;
}

int Sync(sqlite3_vtab* pVtab) {
  auto& t = *reinterpret_cast<TextTable*>(pVtab);
  if (!t.dirty) return SQLITE_OK;
  std::vector<TextRow> live;
  for (size_t i = 0; i < t.rows.size(); ++i)
    if (!t.deleted[i]) live.push_back(t.rows[i]);
  std::string text = FormatText(t.columns, live, t.options);
  std::filesystem::path temp = t.host;
  temp += ".tb~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) {
      sqlite3_free(pVtab->zErrMsg);
      pVtab->zErrMsg = sqlite3_mprintf("the text file cannot be written");
      return SQLITE_IOERR;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, t.host, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return SQLITE_IOERR;
  }
  t.fileTime = FileTime(t.host);
  t.dirty = false;
  return SQLITE_OK;
}

int Commit(sqlite3_vtab* pVtab) {
  auto& t = *reinterpret_cast<TextTable*>(pVtab);
  int rc = Sync(pVtab);
  t.savedRows.reset();
  return rc;
}

int Rollback(sqlite3_vtab* pVtab) {
  auto& t = *reinterpret_cast<TextTable*>(pVtab);
  if (t.savedRows) {
    t.rows = std::move(*t.savedRows);
    t.deleted = std::move(t.savedDeleted);
    t.savedRows.reset();
  }
  t.dirty = false;
  return SQLITE_OK;
}

int Begin(sqlite3_vtab*) { return SQLITE_OK; }

sqlite3_module MakeModule() {
  sqlite3_module m{};
  m.iVersion = 1;
  m.xCreate = Connect;
  m.xConnect = Connect;
  m.xBestIndex = BestIndex;
  m.xDisconnect = Disconnect;
  m.xDestroy = Disconnect;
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

int RegisterTextModule(sqlite3* pDb) {
  return sqlite3_create_module_v2(pDb, kTextModule, &kModule, nullptr, nullptr);
}

}  // namespace tbe::textfile
