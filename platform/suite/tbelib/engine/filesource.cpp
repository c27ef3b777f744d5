// dBase directories and text files: an SQLite database in memory whose tables are the files,
// each a virtual table of the engine's modules.
#include <sqlite3.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/dospath.h"
#include "dbase/dbffile.h"
#include "dbase/dbfvtab.h"
#include "engine/internal.h"
#include "textfile/textformat.h"
#include "textfile/textvtab.h"

namespace tbe {

namespace fs = std::filesystem;

namespace {

// Binds one value at a 1-based parameter position. Integers and booleans share the 64-bit binding,
// since SQLite has no boolean type of its own, and a state not named in the switch is bound as
// NULL.
void Bind(sqlite3_stmt* st, int at, const TbeValue& v) {
  switch (v.GetState()) {
    case TBE_VALUE_INTEGER:
    case TBE_VALUE_BOOLEAN: sqlite3_bind_int64(st, at, v.GetInteger()); break;
    case TBE_VALUE_DOUBLE: sqlite3_bind_double(st, at, v.GetDouble()); break;
    case TBE_VALUE_STRING: {
      std::string utf8 = AnsiToUtf8(v.GetString());
      // SQLITE_TRANSIENT makes SQLite take its own copy. The converted string dies at the end of
      // this block, long before the statement is stepped. The length is passed too, so a zero byte
      // inside the text does not cut it short.
      sqlite3_bind_text(st, at, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
      break;
    }
    case TBE_VALUE_BINARY: {
      std::string bytes = v.GetString();
      sqlite3_bind_blob(st, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(st, at); break;
  }
}

// Fills the parameters of a statement from the list, where parameter 1 takes params[0]. Too few
// values give false and leave the error text to the caller; surplus values are ignored. With 3
// parameters and 2 values, the first two are bound and the third makes it fail.
bool BindAll(sqlite3_stmt* st, const std::vector<TbeValue>& params) {
  int count = sqlite3_bind_parameter_count(st);
  for (int i = 1; i <= count; ++i) {
    if (static_cast<size_t>(i) > params.size()) return false;
    Bind(st, i, params[static_cast<size_t>(i - 1)]);
  }
  return true;
}

// The rows of one prepared statement, read forward once. It owns the statement from construction
// on and finalizes it when destroyed, so whoever hands one over must not finalize it as well.
// Start must succeed before Read is called: it performs the first step and fills the column list.
class SqliteResult : public SourceResult {
 public:
  SqliteResult(sqlite3_stmt* st, bool bookmark) : pStmt(st), bBookmark(bookmark) {}
  ~SqliteResult() override { sqlite3_finalize(pStmt); }

  bool Start(std::string& error) {
    // With a bookmark, statement column 0 is the row key. It is left out of the column list, so
    // statement column 1 gets position 1, but Read still puts it into each row as the first cell.
    int first = bBookmark ? 1 : 0;
    int count = nCount = sqlite3_column_count(pStmt);
    // The first step comes before the columns are described because a column without a declared
    // type takes its type from the first row. That row stays current in the statement, and Read
    // picks it up without stepping again.
    nRc = sqlite3_step(pStmt);
    if (nRc != SQLITE_ROW && nRc != SQLITE_DONE) {
      error = sqlite3_errmsg(sqlite3_db_handle(pStmt));
      return false;
    }
    for (int i = first; i < count; ++i) {
      SourceColumn c;
      c.aColumn.aName = Utf8ToAnsi(sqlite3_column_name(pStmt, i));
      const char* decl = sqlite3_column_decltype(pStmt, i);
      if (decl != nullptr) {
        TypeOfDeclaration(decl, c.aColumn);
      } else {
        // Expressions such as a sum have no declaration. An integer in the first row gives INTEGER
        // with size 19, a float DOUBLE with 15. An empty result, or NULL in the first row, ends as
        // VARCHAR with 255.
        int type = nRc == SQLITE_ROW ? sqlite3_column_type(pStmt, i) : SQLITE_TEXT;
        c.aColumn.nType = type == SQLITE_INTEGER ? TBE_TYPE_INTEGER
                          : type == SQLITE_FLOAT ? TBE_TYPE_DOUBLE
                          : type == SQLITE_BLOB  ? TBE_TYPE_BINARY
                                                 : TBE_TYPE_VARCHAR;
        c.aColumn.nSize = type == SQLITE_INTEGER ? 19 : type == SQLITE_FLOAT ? 15 : 255;
      }
      c.aColumn.nPosition = static_cast<uint16_t>(i - first + 1);
      c.aColumn.nFlags = TBE_COLUMN_NULLABLE;
      const char* origin = sqlite3_column_origin_name(pStmt, i);
      const char* table = sqlite3_column_table_name(pStmt, i);
      // Both names are null for an expression. They are kept as SQLite gives them, in UTF-8, while
      // the names shown to callers are converted to ANSI.
      if (origin != nullptr && table != nullptr) {
        c.aBaseColumn = origin;
        c.aBaseTable = table;
        c.aColumn.aTable = Utf8ToAnsi(table);
        // A column can be written back only when its row can be found again, so the flag needs the
        // bookmark as well as a base table.
        if (bBookmark) c.aColumn.nFlags |= TBE_COLUMN_UPDATABLE;
      }
      c.aColumn.nNameHash = TbeNameHash(c.aColumn.aName);
      aColumns.push_back(std::move(c));
    }
    return true;
  }

  const std::vector<SourceColumn>& Columns() const override { return aColumns; }
  bool HasBookmark() const override { return bBookmark; }

  // Appends up to max rows to the arena and returns how many, or -1 on an error, even if rows of
  // this call were already added. With 3 rows and max 2, the first call returns 2 and the second
  // returns 1 with end set. With exactly 2 rows, the first call leaves end false, and the next
  // returns 0 and sets it.
  int64_t Read(RowArena& arena, int64_t, int64_t max, bool& end, std::string& error) override {
    end = false;
    int64_t read = 0;
    for (; read < max; ++read) {
      // The first pass uses the row Start has already fetched; stepping here would lose it. Later
      // passes step only while the last outcome was a row. Stepping a finished statement would run
      // it again from the beginning, so after the end, or an error, repeated calls give the same
      // answer.
      if (!bStarted)
        bStarted = true;
      else if (nRc == SQLITE_ROW)
        nRc = sqlite3_step(pStmt);
      if (nRc == SQLITE_DONE) {
        end = true;
        break;
      }
      if (nRc != SQLITE_ROW) {
        error = sqlite3_errmsg(sqlite3_db_handle(pStmt));
        return -1;
      }
      // Texts are taken as their bytes, which SQLite need not end with a zero for us.
      RowArena::Row row = arena.BeginRow();
      for (int i = 0; i < nCount; ++i) {
        sqlite3_value* pValue = sqlite3_column_value(pStmt, i);
        switch (sqlite3_value_type(pValue)) {
          case SQLITE_INTEGER: row.Integer(sqlite3_value_int64(pValue)); break;
          case SQLITE_FLOAT: row.Real(sqlite3_value_double(pValue)); break;
          case SQLITE_TEXT: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(pValue));
            row.Utf8Text(p, static_cast<size_t>(sqlite3_value_bytes(pValue)));
            break;
          }
          case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(pValue));
            row.Blob(p, static_cast<size_t>(sqlite3_value_bytes(pValue)));
            break;
          }
          default: row.Null(); break;
        }
      }
      arena.EndRow(row);
    }
    return read;
  }

 private:
  sqlite3_stmt* pStmt;
  // Counts the statement's columns including the row key, so it is one more than the size of
  // aColumns when bBookmark is set.
  int nCount = 0;
  bool bBookmark;
  bool bStarted = false;
  // Outcome of the latest step, carried from Start to Read and from one Read to the next.
  int nRc = SQLITE_DONE;
  std::vector<SourceColumn> aColumns;
};

// Presents a folder of files, or one single file, as a database. Open settles the folder and the
// options, and Refresh declares a virtual table for each file found. Statements then run against
// the connection, while creating, altering, renaming and dropping work on the files themselves.
// Those methods must keep three things in step: the files, the virtual tables and the names in
// aTables.
class FileSource : public DataSource {
 public:
  explicit FileSource(bool text) : bText(text) {}

  bool Open(const ConnectSettings& s, std::string& error) {
    std::string dsn = s.Get("dsn");
    aCharset = s.Has("charset") ? s.Get("charset") : std::string("IBMPC");
    bShowDeleted = s.Flag("deleted", false);
    bDBase4 = s.Flag("dbase4", false);
    bool isDir = s.Flag("isdir", true);
    aExt = bText ? (s.Has("ext") ? s.Get("ext") : std::string("txt")) : std::string("dbf");
    if (bText) {
      for (const char* key : {"hdr", "fix", "del", "str", "decdel", "thodel", "datedir", "datesep",
                              "datezero", "datefour", "timedel", "charset"}) {
        if (!s.Has(key)) continue;
        std::string value = s.Get(key);
        std::string flagValue = s.Flag(key, true) ? "true" : "false";
        bool isFlag = std::strcmp(key, "hdr") == 0 || std::strcmp(key, "fix") == 0 ||
                      std::strcmp(key, "datezero") == 0 || std::strcmp(key, "datefour") == 0;
        // Each option is used twice: as a module argument for attaching files, and in aTextOptions
        // for writing new ones. The leading comma fits behind the file name in Attach, so hdr
        // switched on adds a further argument hdr=true. The four flag options are reduced to true
        // or false first, the others pass as written.
        aTextArgs += ", " + SqlLiteral(std::string(key) + "=" + (isFlag ? flagValue : value));
        textfile::ApplyOption(aTextOptions, key, isFlag ? flagValue : value);
      }
    }
    // A folder may be named with a pattern of its files ("C:\DATA\*.DBF").
    size_t slash = dsn.find_last_of("\\/");
    // For C:\DATA\*.DBF the last part is *.DBF, so the source becomes the folder C:\DATA, whatever
    // isdir said. The pattern itself is dropped: which files count is decided by aExt alone.
    std::string last = slash == std::string::npos ? dsn : dsn.substr(slash + 1);
    if (last.find_first_of("*?") != std::string::npos) {
      dsn = slash == std::string::npos ? std::string(".") : dsn.substr(0, slash);
      isDir = true;
    }
    if (!ResolveDosPath(dsn.empty() ? std::string(".") : dsn, aFolder) || !aFolder.bExists) {
      error = "the data source's files are not in the machine's files: " + dsn;
      return false;
    }
    // The setting and the disk must agree, so a file given where a folder is expected is refused,
    // and the reverse too.
    if (isDir != aFolder.bDirectory) {
      error = isDir ? "the data source names no folder: " + dsn
                    : "the data source names no file: " + dsn;
      return false;
    }
    if (!aDb.Open("", true, false, error)) return false;
    if (!isDir) {
      aOnlyFile = aFolder;
      HostFile parent;
      ResolveDosPath(aFolder.aDos.substr(0, aFolder.aDos.find_last_of('\\') + 1), parent);
      aFolder = parent;
    }
    // The folder of the files is the database; its user is whom the connection names.
    aDb.SetIdentity(AnsiToUtf8(aFolder.aDos), AnsiToUtf8(s.Get("uid")));
    // A file that cannot be attached does not make the opening fail; it is just missing from the
    // tables.
    Refresh();
    return true;
  }

  // Brings the tables in line with the files, in two passes: new files are attached, then tables
  // whose file is gone are detached. Tables that are still there are not touched. A name enters
  // aTables only when its attachment succeeded, so a file that failed is tried again at the next
  // call.
  void Refresh() override {
    std::vector<fs::path> files;
    if (!aOnlyFile.aDos.empty())
      files.push_back(aOnlyFile.aHost);
    else
      files = ListFiles(aFolder.aHost, aExt);
    std::vector<std::string> now;
    for (const fs::path& f : files) {
      // The table is named by the file name without its extension, so KUNDEN.dbf becomes KUNDEN.
      // The comparison with aTables is exact, upper and lower case included.
      std::string name = f.stem().string();
      now.push_back(name);
      if (std::find(aTables.begin(), aTables.end(), name) == aTables.end()) {
        std::string error;
        if (Attach(name, f, error)) aTables.push_back(name);
      }
    }
    for (auto it = aTables.begin(); it != aTables.end();) {
      if (std::find(now.begin(), now.end(), *it) == now.end()) {
        Detach(*it);
        it = aTables.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Runs a query, in its keyed form if the caller wants keys and the result allows them. The plain
  // statement is prepared first, for its errors and to inspect its columns. If the keyed form does
  // not fit, the plain one is used, key and table stay empty and the columns are not marked
  // updatable.
  std::unique_ptr<SourceResult> Run(const SourceStatement& statement,
                                    const std::vector<TbeValue>& values, bool wantKey, RowKey& key,
                                    std::string& table, std::string& error) override {
    key = RowKey();
    table.clear();
    sqlite3_stmt* st = Prepare(statement.aSql, error);
    if (st == nullptr) return nullptr;
    bool keyed = false;
    int count = sqlite3_column_count(st);
    if (wantKey && !statement.aKeyedSql.empty() && count > 0) {
      // Every column must be one of the table's own for its rows to be found again by row id.
      std::string base;
      bool one = true;
      for (int i = 0; i < count && one; ++i) {
        const char* t = sqlite3_column_table_name(st, i);
        const char* o = sqlite3_column_origin_name(st, i);
        // SELECT NAME, ORT from one table passes. A COUNT(*) has no origin column and a join
        // brings a second table name; either one ends the loop, and the result has no keys.
        one = t != nullptr && o != nullptr && (base.empty() || base == t);
        if (one) base = t;
      }
      sqlite3_stmt* keyedSt = nullptr;
      if (one && EqualNoCase(base, AnsiToUtf8(statement.aTable))) {
        std::string ignored;
        keyedSt = Prepare(statement.aKeyedSql, ignored);
      }
      // The keyed form must have exactly the plain columns plus the row id, 3 for a query of 2.
      // Only one of the two statements survives this branch. Finalizing a null keyedSt in the
      // other branch does nothing.
      if (keyedSt != nullptr && sqlite3_column_count(keyedSt) == count + 1) {
        sqlite3_finalize(st);
        st = keyedSt;
        keyed = true;
        key.aRowid = statement.aRowid;
        table = base;
      } else {
        sqlite3_finalize(keyedSt);
      }
    }
    if (!BindAll(st, values)) {
      error = "the statement has more parameters than values";
      sqlite3_finalize(st);
      return nullptr;
    }
    // From here the result owns the statement, so a failing Start needs no finalize of its own.
    auto result = std::make_unique<SqliteResult>(st, keyed);
    if (!result->Start(error)) return nullptr;
    return result;
  }

  // Prepares the statement without stepping it, so nothing is read or changed. With no row to look
  // at, columns without a declared type are given as VARCHAR with 255, where an executed query may
  // find a narrower type.
  bool Describe(const std::string& sql, std::vector<SourceColumn>& columns,
                std::vector<std::string>& parameters, std::string& error) override {
    columns.clear();
    parameters.clear();
    sqlite3_stmt* st = Prepare(sql, error);
    if (st == nullptr) return false;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      SourceColumn c;
      c.aColumn.aName = Utf8ToAnsi(sqlite3_column_name(st, i));
      const char* decl = sqlite3_column_decltype(st, i);
      if (decl != nullptr)
        TypeOfDeclaration(decl, c.aColumn);
      else
        c.aColumn.nType = TBE_TYPE_VARCHAR, c.aColumn.nSize = 255;
      c.aColumn.nPosition = static_cast<uint16_t>(i + 1);
      c.aColumn.nFlags = TBE_COLUMN_NULLABLE;
      c.aColumn.nNameHash = TbeNameHash(c.aColumn.aName);
      const char* table = sqlite3_column_table_name(st, i);
      if (table != nullptr) c.aColumn.aTable = Utf8ToAnsi(table);
      columns.push_back(std::move(c));
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
      const char* name = sqlite3_bind_parameter_name(st, i);
      // SQLite returns the name with its prefix, so :ORT becomes ORT. A plain question mark has no
      // name and gives an empty string, which keeps the list aligned with the parameter numbers.
      parameters.push_back(name == nullptr ? std::string() : Utf8ToAnsi(name + 1));
    }
    sqlite3_finalize(st);
    return true;
  }

  // Runs a statement to its end and discards the rows it may return. If binding fails, the loop is
  // not entered and rc stays SQLITE_DONE, so the message about the values is not overwritten.
  bool Exec(const std::string& sql, const std::vector<TbeValue>& params, std::string& error,
            int64_t* pNewRowid) override {
    sqlite3_stmt* st = Prepare(sql, error);
    if (st == nullptr) return false;
    bool ok = BindAll(st, params);
    if (!ok) error = "the statement has more parameters than values";
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (ok && rc != SQLITE_DONE) {
      error = sqlite3_errmsg(aDb.Handle());
      ok = false;
    }
    sqlite3_finalize(st);
    // This is the connection's latest insert, so the number says something about this statement
    // only if it was an INSERT. On failure the caller's variable is left as it was.
    if (ok && pNewRowid != nullptr) *pNewRowid = sqlite3_last_insert_rowid(aDb.Handle());
    return ok;
  }

  std::vector<std::string> Tables() override { return aTables; }

  // Finds a table regardless of case and returns its stored spelling in realName. The altering
  // methods start here because FilesOf and the erasing from aTables compare exactly: a caller may
  // say kunden, the file is found as KUNDEN.
  bool TableColumns(const std::string& name, std::string& realName,
                    std::vector<SourceColumn>& columns) override {
    auto it = std::find_if(aTables.begin(), aTables.end(),
                           [&](const std::string& t) { return EqualNoCase(t, name); });
    if (it == aTables.end()) return false;
    realName = *it;
    std::vector<std::string> parameters;
    std::string error;
    if (!Describe("SELECT * FROM " + Quote(realName), columns, parameters, error)) return false;
    for (SourceColumn& c : columns) {
      c.aBaseColumn = AnsiToUtf8(c.aColumn.aName);
      c.aBaseTable = realName;
      c.aColumn.aTable = Utf8ToAnsi(realName);
      c.aColumn.nFlags |= TBE_COLUMN_UPDATABLE;
    }
    return true;
  }

  bool CreateTable(const std::string& name, const TbeColumnList& columns,
                   std::string& error) override {
    if (!ValidTableName(name, error)) return false;
    fs::path file = aFolder.aHost / (name + "." + aExt);
    std::error_code ec;
    // The disk is asked for files not attached so far, and Has for names that differ only in case,
    // which a case-sensitive file system would let stand side by side.
    if (fs::exists(file, ec) || Has(name)) {
      error = "a table of that name exists";
      return false;
    }
    if (!bText) {
      std::vector<dbase::DbfField> fields;
      // Index 0 of the column list is not one of the table's columns; they begin at 1, here as in
      // AlterTable.
      for (size_t i = 1; i < columns.size(); ++i) {
        dbase::DbfField f;
        if (!FieldOf(columns[i], f, error)) return false;
        fields.push_back(f);
      }
      if (!dbase::DbfFile::Create(file, fields, bDBase4, CodePageOfCharset(aCharset), error))
        return false;
    } else {
      std::vector<textfile::TextColumn> cols;
      for (size_t i = 1; i < columns.size(); ++i)
        cols.push_back({AnsiToUtf8(columns[i].aName), textfile::TextType::Text, 0, 0});
      textfile::TextOptions o = aTextOptions;
      // The new file has no rows, so the header line is the only place where its column names are
      // kept, whatever the connection's own header option says.
      o.bHeader = true;
      std::string body = textfile::FormatText(cols, {}, o);
      // The x mode fails if the file exists by now, so one that appeared after the check above is
      // not overwritten.
      FILE* f = std::fopen(file.c_str(), "wbx");
      if (f == nullptr) {
        error = "the text file cannot be made";
        return false;
      }
      bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
      // fclose stands first so that it also runs after a short write. Its result counts because
      // buffered data may reach the disk only on closing.
      ok = std::fclose(f) == 0 && ok;
      if (!ok) {
        error = "the text file cannot be written";
        return false;
      }
    }
    if (!Attach(name, file, error)) return false;
    aTables.push_back(name);
    return true;
  }

  // The table is written anew with the new columns; rows keep the values of the columns whose
  // names stay, and of a column renamed in place (the old one at that position, of the same
  // type, whose name is gone). The old files are kept aside until the new table holds every
  // row.
  bool AlterTable(const std::string& name, const TbeColumnList& columns,
                  std::string& error) override {
    std::string real;
    std::vector<SourceColumn> old;
    if (!TableColumns(name, real, old)) {
      error = "the table is not there";
      return false;
    }
    std::vector<std::string> keep;  // the new names
    std::vector<std::string> from;  // the old names they take their values from
    for (size_t i = 1; i < columns.size(); ++i) {
      const SourceColumn* source = FindKeptColumn(old, columns, i);
      if (source == nullptr) continue;
      // keep and from run in parallel. If NAME, ORT becomes NAME, STADT with the types unchanged,
      // from holds NAME, ORT and keep holds NAME, STADT. Rows are read in the order of from and
      // inserted in the order of keep, so value i belongs to parameter i + 1.
      keep.push_back(AnsiToUtf8(columns[i].aName));
      from.push_back(AnsiToUtf8(source->aColumn.aName));
    }
    std::vector<std::vector<FieldValue>> rows;
    // If no old column survives there is nothing to carry over: no rows are read, no INSERT is
    // built and the new table stays empty.
    if (!keep.empty()) {
      std::string list;
      for (const std::string& k : from) list += (list.empty() ? "" : ", ") + Quote(k);
      sqlite3_stmt* st = Prepare("SELECT " + list + " FROM " + Quote(real), error);
      if (st == nullptr) return false;
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<FieldValue> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
          row.push_back(FieldValueOf(sqlite3_column_value(st, i)));
        rows.push_back(std::move(row));
      }
      // The statement must be gone before Detach, because SQLite refuses to drop a table that is
      // still being read.
      sqlite3_finalize(st);
    }
    // The list is taken while the files still bear their names, since FilesOf looks on the disk.
    std::vector<fs::path> files = FilesOf(real);
    std::vector<fs::path> aside;
    Detach(real);
    std::erase(aTables, real);
    std::error_code ec;
    for (const fs::path& f : files) {
      fs::path a = f;
      // KUNDEN.dbf becomes KUNDEN.dbf~, which frees the name for CreateTable. Entry i of aside
      // belongs to entry i of files, and restore relies on that pairing.
      a += "~";
      fs::rename(f, a, ec);
      aside.push_back(a);
    }
    // Removes what was written under the table's name, moves the old files back and attaches the
    // table again. The caller must have detached the new table first. files.front() is the table
    // file, as FilesOf puts memo files behind it.
    auto restore = [&] {
      for (const fs::path& f : FilesOf(real)) fs::remove(f, ec);
      for (size_t i = 0; i < files.size(); ++i) fs::rename(aside[i], files[i], ec);
      std::string e;
      if (Attach(real, files.front(), e)) aTables.push_back(real);
    };
    if (!CreateTable(real, columns, error)) {
      restore();
      return false;
    }
    // All rows go into one transaction, so a failure at a later row can be answered by a rollback
    // and restore.
    bool ok = aDb.Exec("BEGIN", error);
    std::string insert;
    if (!keep.empty()) {
      std::string list, marks;
      for (const std::string& k : keep) {
        list += (list.empty() ? "" : ", ") + Quote(k);
        marks += marks.empty() ? "?" : ", ?";
      }
      insert = "INSERT INTO " + Quote(real) + " (" + list + ") VALUES (" + marks + ")";
    }
    sqlite3_stmt* st = insert.empty() ? nullptr : Prepare(insert, error);
    if (!insert.empty() && st == nullptr) ok = false;
    for (size_t r = 0; ok && st != nullptr && r < rows.size(); ++r) {
      // A stepped statement accepts new values only after a reset. The reset keeps the old
      // bindings, but each row has a value for each parameter and replaces them all.
      sqlite3_reset(st);
      for (size_t i = 0; i < rows[r].size(); ++i) {
        const FieldValue& v = rows[r][i];
        int at = static_cast<int>(i + 1);
        if (v.eKind == FieldValue::Kind::Integer)
          sqlite3_bind_int64(st, at, v.nInteger);
        else if (v.eKind == FieldValue::Kind::Real)
          sqlite3_bind_double(st, at, v.fReal);
        else if (v.eKind == FieldValue::Kind::Text)
          sqlite3_bind_text(st, at, v.aText.data(), static_cast<int>(v.aText.size()),
                            SQLITE_TRANSIENT);
        else
          sqlite3_bind_null(st, at);
      }
      if (sqlite3_step(st) != SQLITE_DONE) {
        error = sqlite3_errmsg(aDb.Handle());
        ok = false;
      }
    }
    // Finalized before the transaction ends and before a failure leads to Detach, so that no open
    // statement holds the table.
    sqlite3_finalize(st);
    std::string ignored;
    if (ok) ok = aDb.Exec("COMMIT", error);
    if (!ok) {
      if (!aDb.Exec("ROLLBACK", ignored)) ignored.clear();
      Detach(real);
      std::erase(aTables, real);
      restore();
      return false;
    }
    // Only after the commit are the old files given up; until then they are what restore needs.
    for (const fs::path& a : aside) fs::remove(a, ec);
    return true;
  }

  bool DropTable(const std::string& name, std::string& error) override {
    std::string real;
    std::vector<SourceColumn> columns;
    if (!TableColumns(name, real, columns)) {
      error = "the table is not there";
      return false;
    }
    std::vector<fs::path> files = FilesOf(real);
    Detach(real);
    std::erase(aTables, real);
    std::error_code ec;
    for (const fs::path& f : files) fs::remove(f, ec);
    return true;
  }

  bool RenameTable(const std::string& from, const std::string& to, std::string& error) override {
    std::string real;
    std::vector<SourceColumn> columns;
    if (!TableColumns(from, real, columns)) {
      error = "the table is not there";
      return false;
    }
    if (!ValidTableName(to, error)) return false;
    // A new name equal to the old one but for its case is let through, so kunden can become
    // KUNDEN.
    if (Has(to) && !EqualNoCase(to, real)) {
      error = "a table of that name exists";
      return false;
    }
    std::vector<fs::path> files = FilesOf(real);
    Detach(real);
    std::erase(aTables, real);
    std::error_code ec;
    fs::path main;
    for (const fs::path& f : files) {
      // Each file keeps its own extension, so ALT.dbf and ALT.dbt become NEU.dbf and NEU.dbt. The
      // first target is the table file, and that is the one attached afterwards.
      fs::path target = aFolder.aHost / (to + f.extension().string());
      fs::rename(f, target, ec);
      if (main.empty()) main = target;
    }
    if (!Attach(to, main, error)) return false;
    aTables.push_back(to);
    return true;
  }

  bool Indexes(const std::string&, std::vector<IndexDef>& out) override {
    out.clear();
    return true;
  }
  bool CreateIndex(const std::string&, const IndexDef&, std::string& error) override {
    error = "the tables of this data source have no indexes";
    return false;
  }
  bool DropIndex(const std::string&, const std::string&, std::string& error) override {
    error = "the tables of this data source have no indexes";
    return false;
  }

  std::string Quote(const std::string& name) const override { return SqlIdentifier(name); }
  TbeSqlDialect Dialect() const override { return TbeSqlDialect::Sqlite(); }

  // Chooses a name by which SQLite will give the row id. A real column of the same name would hide
  // it, so a table with a column ROWID gets oid. The result is empty if the table is unknown or
  // all three names are taken by columns.
  std::string RowidName(const std::string& table) override {
    std::string real;
    std::vector<SourceColumn> columns;
    if (!TableColumns(table, real, columns)) return {};
    for (const char* name : {"rowid", "oid", "_rowid_"})
      if (std::none_of(columns.begin(), columns.end(),
                       [&](const SourceColumn& c) { return EqualNoCase(c.aBaseColumn, name); }))
        return name;
    return {};
  }

  bool Capability(uint16_t key) const override {
    return CapabilityOf(key, bText ? SourceKind::Text : SourceKind::Dbase);
  }

  // 0 stands for every kind not listed. The dBase figures must agree with the code that enforces
  // them: 254 is the clamp for text in FieldOf, and 8 the length ValidTableName accepts.
  int32_t Limit(uint16_t kind) const override {
    if (bText) return kind == TBE_LIMIT_NAME_LENGTH ? 64 : 0;
    switch (kind) {
      case TBE_LIMIT_TEXT_LENGTH: return 254;
      case TBE_LIMIT_NAME_LENGTH: return 10;
      case TBE_LIMIT_COLUMNS: return 255;
      case TBE_LIMIT_TABLE_NAME: return 8;
      default: return 0;
    }
  }

  const std::vector<TypeInfo>& Types() const override {
    static const std::vector<TypeInfo> dbf = {{"C", TBE_TYPE_CHAR, 254, 0, 0, 0, 0, 0},
                                              {"M", TBE_TYPE_LONGVARCHAR, 0, 0, 0, 0, 0, 0},
                                              {"N", TBE_TYPE_NUMERIC, 20, 15, 0, 0, 0, 0},
                                              {"D", TBE_TYPE_DATE, 8, 0, 0, 0, 0, 0},
                                              {"L", TBE_TYPE_BIT, 1, 0, 0, 0, 0, 0}};
    static const std::vector<TypeInfo> text = {
        {"VARCHAR", TBE_TYPE_VARCHAR, 65535, 0, 0, 0, 0, 0},
        {"INTEGER", TBE_TYPE_INTEGER, 19, 0, 0, 0, 0, 0},
        {"DOUBLE", TBE_TYPE_DOUBLE, 15, 0, 0, 0, 0, 0},
        {"DATE", TBE_TYPE_DATE, 10, 0, 0, 0, 0, 0},
        {"TIME", TBE_TYPE_TIME, 8, 0, 0, 0, 0, 0},
        {"TIMESTAMP", TBE_TYPE_TIMESTAMP, 19, 0, 0, 0, 0, 0}};
    return bText ? text : dbf;
  }

 private:
  // Compiles an ANSI statement, which the caller must then finalize. Text with nothing but blanks
  // or comments compiles without error to a null statement, so that case gets its own message.
  // Only the first statement in the text is compiled.
  sqlite3_stmt* Prepare(const std::string& sql, std::string& error) {
    std::string utf8 = AnsiToUtf8(sql);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(aDb.Handle(), utf8.c_str(), -1, &st, nullptr) != SQLITE_OK ||
        st == nullptr) {
      error = st == nullptr && sqlite3_errcode(aDb.Handle()) == SQLITE_OK
                  ? std::string("the statement is empty")
                  : std::string(sqlite3_errmsg(aDb.Handle()));
      sqlite3_finalize(st);
      return nullptr;
    }
    return st;
  }

  bool Has(const std::string& name) const {
    return std::any_of(aTables.begin(), aTables.end(),
                       [&](const std::string& t) { return EqualNoCase(t, name); });
  }

  // The name becomes part of a file path, so only ASCII letters, digits and the underscore are
  // accepted: no dot, separator or blank. The length is at most 8 for dBase and 64 for text files.
  bool ValidTableName(const std::string& name, std::string& error) const {
    bool ok = !name.empty() && name.size() <= (bText ? 64u : 8u) &&
              std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_';
              });
    if (!ok) error = "\"" + name + "\" cannot name a table file here";
    return ok;
  }

  // Translates a column to a dBase field, or fails for a type without a counterpart. Memo, date
  // and logical fields get only their type letter here, no length.
  bool FieldOf(const EngineColumn& c, dbase::DbfField& f, std::string& error) const {
    f.aName = c.aName;
    switch (c.nType) {
      case TBE_TYPE_CHAR:
      case TBE_TYPE_VARCHAR:
      case TBE_TYPE_WCHAR:
      case TBE_TYPE_OTHER:
        f.cType = 'C';
        f.nLength = static_cast<uint8_t>(std::clamp<uint32_t>(c.nSize, 1, 254));
        break;
      case TBE_TYPE_LONGVARCHAR: f.cType = 'M'; break;
      case TBE_TYPE_DATE: f.cType = 'D'; break;
      case TBE_TYPE_BIT: f.cType = 'L'; break;
      case TBE_TYPE_NUMERIC:
      case TBE_TYPE_DECIMAL:
      case TBE_TYPE_TINYINT:
      case TBE_TYPE_SMALLINT:
      case TBE_TYPE_INTEGER:
      case TBE_TYPE_BIGINT:
      case TBE_TYPE_REAL:
      case TBE_TYPE_FLOAT:
      case TBE_TYPE_DOUBLE:
      case TBE_TYPE_CURRENCY: {
        uint32_t size = c.nSize == 0 ? 10 : c.nSize;
        uint32_t scale = c.nScale;
        // NUMERIC with size 10 and scale 2 becomes a field of length 12 with 2 decimals. Size 19
        // with scale 4 would need 21 and is clamped to 20. Without a scale nothing is added, and a
        // size of 0 counts as 10.
        if (scale > 0) size += 2;  // the sign and the decimal point
        f.cType = 'N';
        f.nLength = static_cast<uint8_t>(std::clamp<uint32_t>(size, 1, 20));
        f.nDecimals = static_cast<uint8_t>(std::min<uint32_t>(scale, 15));
        break;
      }
      default: error = "dBase has no field type for the column " + c.aName; return false;
    }
    return true;
  }

  // Lists the files that make up a table, the table file first and a dBase memo file after it.
  // Callers depend on that order when they attach the first entry. The name must match exactly,
  // and without a table file no memo file is looked for.
  std::vector<fs::path> FilesOf(const std::string& name) const {
    std::vector<fs::path> out;
    std::vector<fs::path> files = !aOnlyFile.aDos.empty() ? std::vector<fs::path>{aOnlyFile.aHost}
                                                          : ListFiles(aFolder.aHost, aExt);
    for (const fs::path& f : files)
      if (f.stem().string() == name) out.push_back(f);
    if (!bText && !out.empty()) {
      for (const fs::path& m : ListFiles(aFolder.aHost, "dbt"))
        if (m.stem().string() == name) out.push_back(m);
    }
    return out;
  }

  // Declares the virtual table for a file. A dBase table gets the file's DOS path, the character
  // set and 1 or 0 for showing deleted rows; a text table gets the path and the collected options.
  // Recording the name in aTables is left to the caller.
  bool Attach(const std::string& name, const fs::path& file, std::string& error) {
    std::string dos = DosChild(aFolder, file);
    std::string sql = "CREATE VIRTUAL TABLE " + Quote(name) + " USING ";
    if (bText)
      sql +=
          std::string(textfile::kTextModule) + "(" + SqlLiteral(AnsiToUtf8(dos)) + aTextArgs + ")";
    else
      sql += std::string(dbase::kDbfModule) + "(" + SqlLiteral(AnsiToUtf8(dos)) + ", " +
             SqlLiteral(aCharset) + ", " + (bShowDeleted ? "1" : "0") + ")";
    return aDb.ExecEngine(sql, error);
  }

  // Drops only the declaration; callers erase the name from aTables and move or remove the files
  // themselves. A table that is not there is no error.
  void Detach(const std::string& name) {
    std::string error;
    if (!aDb.ExecEngine("DROP TABLE IF EXISTS " + Quote(name), error)) error.clear();
  }

  bool bText;
  SqliteConnection aDb;
  HostFile aFolder;
  // Set only when the source is a single file. An empty aDos means that the whole folder is
  // served.
  HostFile aOnlyFile;
  std::string aCharset;
  bool bShowDeleted = false;
  bool bDBase4 = false;
  std::string aExt;
  std::string aTextArgs;
  textfile::TextOptions aTextOptions;
  std::vector<std::string> aTables;  // UTF-8 names
};

}  // namespace

// Splits a declared type into name and numbers: NUMERIC(12,2) gives NUMERIC, size 12 and scale 2.
// Numbers that are missing stay 0. Types with a fixed width then replace the size, so INTEGER(4)
// still ends with 10, and an unknown name is treated as VARCHAR.
void TypeOfDeclaration(const std::string& declared, EngineColumn& c) {
  std::string d = UpperAscii(declared);
  unsigned a = 0, b = 0;
  size_t open = d.find('(');
  if (open != std::string::npos) {
    std::sscanf(d.c_str() + open + 1, "%u,%u", &a, &b);
    d = d.substr(0, open);
  }
  while (!d.empty() && d.back() == ' ') d.pop_back();
  c.nSize = a;
  // The limit comes before the cast, as 256 would otherwise wrap to 0 in eight bits.
  c.nScale = static_cast<uint8_t>(std::min(b, 255u));
  if (d == "CHAR" || d == "CHARACTER") {
    c.nType = TBE_TYPE_CHAR;
  } else if (d == "VARCHAR" || d == "TEXT") {
    c.nType = TBE_TYPE_VARCHAR;
    if (c.nSize == 0) c.nSize = 255;
  } else if (d == "MEMO" || d == "LONGVARCHAR" || d == "CLOB") {
    c.nType = TBE_TYPE_LONGVARCHAR;
  } else if (d == "NUMERIC" || d == "DECIMAL" || d == "FLOAT" || d == "NUMBER") {
    c.nType = TBE_TYPE_NUMERIC;
  } else if (d == "INTEGER" || d == "INT") {
    c.nType = TBE_TYPE_INTEGER;
    c.nSize = 10;
  } else if (d == "SMALLINT") {
    c.nType = TBE_TYPE_SMALLINT;
    c.nSize = 5;
  } else if (d == "BIGINT") {
    c.nType = TBE_TYPE_BIGINT;
    c.nSize = 19;
  } else if (d == "DOUBLE" || d == "REAL" || d == "DOUBLE PRECISION") {
    c.nType = TBE_TYPE_DOUBLE;
    c.nSize = 15;
  } else if (d == "DATE") {
    c.nType = TBE_TYPE_DATE;
    c.nSize = 10;
  } else if (d == "TIME") {
    c.nType = TBE_TYPE_TIME;
    c.nSize = 8;
  } else if (d == "TIMESTAMP" || d == "DATETIME") {
    c.nType = TBE_TYPE_TIMESTAMP;
    c.nSize = 19;
  } else if (d == "BOOLEAN" || d == "BIT") {
    c.nType = TBE_TYPE_BIT;
    c.nSize = 1;
  } else if (d == "BLOB" || d == "BINARY") {
    c.nType = TBE_TYPE_BINARY;
  } else {
    c.nType = TBE_TYPE_VARCHAR;
    if (c.nSize == 0) c.nSize = 255;
  }
}

// Returns an opened source, or null with the reason in error; a source that fails to open is
// destroyed here.
std::unique_ptr<DataSource> MakeFileSource(const ConnectSettings& settings, bool text,
                                           std::string& error) {
  auto source = std::make_unique<FileSource>(text);
  if (!source->Open(settings, error)) return nullptr;
  return source;
}

}  // namespace tbe
