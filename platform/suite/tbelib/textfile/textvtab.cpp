/*
 * Holds a text file's records in memory and serves them to SQLite as a virtual table. Open parses
 * the whole file into rows, and Column turns a field into a typed value when it is read. Changes
 * stay in memory first: Delete marks a record, Insert appends one, Replace overwrites one, and the
 * first change keeps a copy of the old state for Rollback. Sync writes the live records to a
 * temporary file and renames it over the original. A row id is the place in rows counted from 1,
 * so records must not be erased from rows while ids are in use.
 */
#include "textfile/textvtab.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/filevtab.h"
#include "textfile/textformat.h"

namespace tbe::textfile {

namespace {

// Modification time in nanoseconds plus the file size, so a rewrite within one clock tick still
// shows if the length differs: 2 s and 5 ns with 100 bytes give 2000000105. A file that cannot be
// examined gives -1.
int64_t FileTime(const std::filesystem::path& p) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec +
         static_cast<int64_t>(st.st_size);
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

struct TextTable : FileTable {
  using Cursor = FileCursor;
  static constexpr FileTableWords kWords{kTextModule,
                                         "file",
                                         "the text file",
                                         "column",
                                         "the records of a text file are numbered by their place",
                                         "the records of a text file are numbered by their place"};
  static constexpr double kScanCost = 1e5;

  std::filesystem::path host;
  TextOptions options;
  std::vector<TextColumn> columns;
  std::vector<TextRow> rows;
  // Runs parallel to rows: both must grow and be replaced together.
  std::vector<bool> deleted;
  int64_t fileTime = -1;
  bool dirty = false;
  // The rows as they were when the transaction made its first change.
  std::unique_ptr<std::vector<TextRow>> savedRows;
  // Valid only while savedRows is set; that pointer is also the sign that a transaction has begun
  // changing the table.
  std::vector<bool> savedDeleted;

  // The arguments after the path: 'key=value' text settings.
  static std::unique_ptr<TextTable> Open(const FileTableArgs& args, std::string& error) {
    auto pTable = std::make_unique<TextTable>();
    pTable->host = args.aHost;
    for (const std::string& pair : args.aOptions) {
      size_t eq = pair.find('=');
      // An option without "=" is applied with an empty value; a second "=" stays part of the
      // value.
      ApplyOption(
          pTable->options, pair.substr(0, eq),
          eq == std::string::npos ? std::string_view() : std::string_view(pair).substr(eq + 1));
    }
    if (!pTable->Load()) {
      error = "the text file " + args.aPath + " cannot be read";
      return nullptr;
    }
    // SQLite cannot declare a table without columns, so a file that yields none gets one text
    // column.
    if (pTable->columns.empty()) pTable->columns.push_back({"F1", TextType::Text, 0, 0});
    return pTable;
  }

  std::vector<ColumnDecl> Columns() const {
    std::vector<ColumnDecl> decls;
    for (const TextColumn& c : columns) decls.push_back({c.aName, DeclType(c)});
    return decls;
  }

  bool Load() {
    std::ifstream in(host, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<TextColumn> read;
    ParseText(ss.str(), options, read, rows);
    // Columns are taken from the first load alone, because SQLite already knows the table by them.
    // After a reload the records are cut or padded with nulls to that number, which lets Column
    // index them by column.
    if (columns.empty()) columns = std::move(read);
    for (TextRow& r : rows) r.resize(columns.size());
    deleted.assign(rows.size(), false);
    fileTime = FileTime(host);
    return true;
  }

  // Another writer changed the file: read it again (row ids then follow the new file).
  void Refresh() {
    // Reading again now would lose unsaved changes or leave the saved copy describing another
    // file.
    if (dirty || savedRows) return;
    // If the file has vanished, Load fails before it touches the rows, so the old ones stay and
    // the next call tries again.
    if (FileTime(host) != fileTime) Load();
  }

  // Counts deleted records too, as they keep their ids.
  sqlite3_int64 RowCount() const { return static_cast<sqlite3_int64>(rows.size()); }

  RowState StateOf(const FileCursor& c) const {
    return deleted[static_cast<size_t>(c.nRow - 1)] ? RowState::Hidden : RowState::Shown;
  }

  int Column(FileCursor& c, sqlite3_context* pCtx, size_t i) const {
    const auto index = static_cast<size_t>(c.nRow - 1);
    if (index >= rows.size() || i >= columns.size() || !rows[index][i]) {
      sqlite3_result_null(pCtx);
      return SQLITE_OK;
    }
    const std::string& raw = *rows[index][i];
    TextType type = columns[i].eType;
    // A value that does not read as its column's type (written by another program) shows as
    // its text.
    if (!ReadField(raw, type, options, c.aValue)) ReadField(raw, TextType::Text, options, c.aValue);
    ResultOf(pCtx, c.aValue);
    return SQLITE_OK;
  }

  // A row that is not there (or no longer) is left alone.
  int Delete(sqlite3_int64 row) {
    SaveForRollback();
    size_t index = 0;
    if (!IndexOf(row, index)) return SQLITE_OK;
    // Marked, not erased: erasing record 2 of 3 would turn id 3 into id 2.
    deleted[index] = true;
    dirty = true;
    return SQLITE_OK;
  }

  int Insert(sqlite3_value** apValues, size_t nValues, sqlite3_int64* pRowid) {
    SaveForRollback();
    rows.push_back(RowOf(apValues, nValues));
    deleted.push_back(false);
    *pRowid = static_cast<sqlite3_int64>(rows.size());
    dirty = true;
    return SQLITE_OK;
  }

  int Replace(sqlite3_int64 row, sqlite3_value** apValues, size_t nValues) {
    SaveForRollback();
    TextRow values = RowOf(apValues, nValues);
    size_t index = 0;
    // Comes after SaveForRollback, so even a change that finds no row holds back Refresh until
    // Commit or Rollback.
    if (!IndexOf(row, index)) return SQLITE_OK;
    rows[index] = std::move(values);
    dirty = true;
    return SQLITE_OK;
  }

  // Changes rewrite the whole file.
  int Sync() {
    // Commit calls this too; once the changes are written, dirty is false and nothing is written
    // twice.
    if (!dirty) return SQLITE_OK;
    std::vector<TextRow> live;
    for (size_t i = 0; i < rows.size(); ++i)
      if (!deleted[i]) live.push_back(rows[i]);
    std::string text = FormatText(columns, live, options);
    // The temporary file lies beside the original, so the rename stays within one file system and
    // readers see either the old or the new file.
    std::filesystem::path temp = host;
    temp += ".tb~";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      if (!out.flush()) {
        SetVtabError(this, "the text file cannot be written");
        return SQLITE_IOERR;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temp, host, ec);
    if (ec) {
      std::filesystem::remove(temp, ec);
      return SQLITE_IOERR;
    }
    // Takes note of the table's own write, or Refresh would read it as another program's and
    // renumber the rows.
    fileTime = FileTime(host);
    dirty = false;
    return SQLITE_OK;
  }

  int Commit() {
    int rc = Sync();
    savedRows.reset();
    return rc;
  }

  void Rollback() {
    if (savedRows) {
      rows = std::move(*savedRows);
      deleted = std::move(savedDeleted);
      savedRows.reset();
    }
    dirty = false;
  }

 private:
  bool IndexOf(sqlite3_int64 id, size_t& index) const {
    if (id < 1 || id > static_cast<sqlite3_int64>(rows.size()) ||
        deleted[static_cast<size_t>(id - 1)])
      return false;
    index = static_cast<size_t>(id - 1);
    return true;
  }

  TextRow RowOf(sqlite3_value** apValues, size_t nValues) const {
    TextRow row(columns.size());
    // Columns without a value stay null, and surplus values are ignored.
    for (size_t i = 0; i < columns.size() && i < nValues; ++i) {
      TextValue v = FieldValueOf(apValues[i]);
      if (v.eKind != TextValue::Kind::Null) row[i] = WriteField(v, columns[i].eType, options);
    }
    return row;
  }

  void SaveForRollback() {
    // Later changes in the same transaction must not overwrite the copy, which has to show the
    // state before the first one.
    if (savedRows) return;
    savedRows = std::make_unique<std::vector<TextRow>>(rows);
    savedDeleted = deleted;
  }
};

}  // namespace

int RegisterTextModule(sqlite3* pDb) { return FileModule<TextTable>::Register(pDb); }

}  // namespace tbe::textfile
