// Driver-managed data sources: statements go to the driver as they are; rows are read forward
// and kept in the cursors' row caches; edits find their row by the table's key columns.
#include <sql.h>
#include <sqlext.h>
#include <algorithm>
#include <charconv>

#include "engine/internal.h"
#include "odbc/odbcdriver.h"

namespace tbe {

namespace {

using Params = std::vector<std::optional<std::string>>;

// Every value goes to the driver as text. A null becomes nullopt, which keeps it apart from an
// empty text, and a binary value keeps its bytes as they are, since converting from code page 1252
// to UTF-8 would change each byte above 127.
Params TextsOf(const std::vector<TbeValue>& values) {
  Params out;
  for (const TbeValue& v : values) {
    if (v.IsNull())
      out.emplace_back(std::nullopt);
    else if (v.GetState() == TBE_VALUE_BINARY)
      out.emplace_back(v.GetString());
    else
      out.emplace_back(AnsiToUtf8(v.GetString()));
  }
  return out;
}

// Brings a driver's column into the engine's form for Run, Describe and TableColumns. The engine's
// names are in code page 1252, while aBaseTable and aBaseColumn keep the UTF-8 spelling that goes
// back into SQL and key lookups. The position counts from 1.
SourceColumn ColumnOf(const odbc::ResultColumn& r, size_t position) {
  SourceColumn c;
  c.aColumn.aName = Utf8ToAnsi(r.aName);
  // The hash is taken from the converted name, so it must follow the line that sets aName.
  c.aColumn.nNameHash = TbeNameHash(c.aColumn.aName);
  c.aColumn.nType = TypeOfOdbc(r.nSqlType);
  // Sizes and scales are held to the range of the narrower field instead of wrapping: a size of
  // 4294967296 becomes 4294967295, not 0, and a scale of -1 becomes 0, not 255.
  c.aColumn.nSize = static_cast<uint32_t>(std::min<uint64_t>(r.nSize, 0xFFFFFFFFu));
  c.aColumn.nScale = static_cast<uint8_t>(std::clamp<int16_t>(r.nScale, 0, 255));
  c.aColumn.nPosition = static_cast<uint16_t>(position);
  c.aColumn.nFlags = static_cast<uint8_t>((r.bNullable ? TBE_COLUMN_NULLABLE : 0) |
                                          (r.bAutoIncrement ? TBE_COLUMN_AUTOINCREMENT : 0));
  c.aColumn.aTable = Utf8ToAnsi(r.aBaseTable);
  c.aBaseTable = r.aBaseTable;
  // A driver that reports no base column leaves the result's own name here, so that Run can still
  // match it against the names of the primary key.
  c.aBaseColumn = r.aBaseColumn.empty() ? r.aName : r.aBaseColumn;
  return c;
}

// Holds the executed statement for as long as its rows are wanted and reads it forward only. What
// has been fetched lives on in the caller's arena alone, since aRow is filled anew by each Fetch.
class OdbcResult : public SourceResult {
 public:
  OdbcResult(std::unique_ptr<odbc::Statement> st, std::vector<SourceColumn> columns)
      : pStmt(std::move(st)), aColumns(std::move(columns)) {}
  const std::vector<SourceColumn>& Columns() const override { return aColumns; }
  // The bookmark is the row's number as it was read: it stays when rows before it go.
  bool HasBookmark() const override { return true; }

  // Fetch answers below 0 for an error, 0 for the end and above 0 for a row. The end shows only
  // when a fetch finds nothing: with 100 rows and a max of 50, two calls answer 50 with end false
  // and the third answers 0 with end true.
  int64_t Read(RowArena& arena, int64_t first, int64_t max, bool& end,
               std::string& error) override {
    end = false;
    for (int64_t read = 0; read < max; ++read) {
      int rc = pStmt->Fetch(aRow, error);
      if (rc < 0) return -1;
      if (rc == 0) {
        end = true;
        return read;
      }
      Put(arena, first + read);
    }
    return max;
  }

 private:
  // Writes the fetched row in the order RowArena::Decode reads it: the bookmark first, then one
  // value per column. The type in aColumns picks the tag, so aRow must have an entry for each
  // column.
  void Put(RowArena& arena, int64_t rowNumber) {
    RowArena::Row row = arena.BeginRow();
    row.Integer(rowNumber);
    for (size_t i = 0; i < aColumns.size(); ++i) {
      if (!aRow[i]) {
        row.Null();
        continue;
      }
      const std::string& s = *aRow[i];
      switch (aColumns[i].aColumn.nType) {
        case TBE_TYPE_TINYINT:
        case TBE_TYPE_SMALLINT:
        case TBE_TYPE_INTEGER:
        case TBE_TYPE_BIGINT:
        case TBE_TYPE_BIT: {
          int64_t n = 0;
          // from_chars stops at the first character that is no digit, so "12.00" is kept as 12. A
          // text it cannot read as a number is taken as a truth value: "t" and "true" give 1,
          // others 0.
          if (std::from_chars(s.data(), s.data() + s.size(), n).ec == std::errc())
            row.Integer(n);
          else
            row.Integer(s == "t" || s == "true" ? 1 : 0);
          break;
        }
        case TBE_TYPE_REAL:
        case TBE_TYPE_FLOAT:
        case TBE_TYPE_DOUBLE: {
          double d = 0;
          // from_chars takes a point as the decimal sign whatever the locale is. It leaves d alone
          // when it finds no number, so such a text is kept as 0.
          std::from_chars(s.data(), s.data() + s.size(), d);
          row.Real(d);
          break;
        }
        case TBE_TYPE_BINARY: row.Blob(s.data(), s.size()); break;
        default: row.Utf8Text(s.data(), s.size()); break;
      }
    }
    arena.EndRow(row);
  }

  std::unique_ptr<odbc::Statement> pStmt;
  std::vector<SourceColumn> aColumns;
  std::vector<std::optional<std::string>> aRow;
};

// Open comes first: it connects and reads the quote character, the name folding and the type list,
// on which Quote, Dialect, Limit and Definition then rest. Rows are found again by primary key
// columns, so RowidName stays the base's empty answer and Run uses neither aKeyedSql nor aRowid.
class OdbcSource : public DataSource {
 public:
  bool Open(const ConnectSettings& s, const std::string& password, std::string& error) {
    odbc::Login login{s.Get("dsn"), s.Get("uid"), password, s.Get("options")};
    // Options of the module's settings may also stand as pairs of their own.
    for (const char* key : {"DRIVER", "FILEDSN", "SAVEFILE"})
      if (s.Has(key)) {
        // The test comes before Connect, so a refused setting never reaches the driver manager.
        // Has ignores letter case, so "driver" is refused just as "DRIVER" is.
        error = std::string("the connection option ") + key + " is not allowed";
        return false;
      }
    if (!aConnection.Connect(login, error)) return false;
    aQuote = aConnection.QuoteChar();
    bEscapes = aConnection.DateEscapes();
    cFold = aConnection.NameFolding();
    std::vector<odbc::TypeRow> rows;
    if (!aConnection.TypeInfo(rows, error)) return false;
    for (const odbc::TypeRow& r : rows) {
      TypeInfo t;
      t.aName = Utf8ToAnsi(r.aName);
      t.nType = TypeOfOdbc(r.nSqlType);
      // A negative size counts as 0. Cast directly, -4 would become 4294967292 and pass for the
      // longest text in Limit.
      t.nMaxSize = static_cast<uint32_t>(std::max(0, r.nColumnSize));
      t.nMaxScale = static_cast<uint8_t>(std::clamp<int16_t>(r.nMaxScale, 0, 255));
      t.bMoney = r.bMoney ? 1 : 0;
      t.bAutoIncrement = r.bAutoIncrement ? 1 : 0;
      t.bAutoValue = r.bAutoIncrement ? 1 : 0;
      t.bRequiredOption = 1;
      // This overrides the type drawn from the SQL code, so that Definition does not take a money
      // type for an ordinary numeric column, and finds it for a currency column.
      if (r.bMoney) t.nType = TBE_TYPE_CURRENCY;
      // Keyed by the 1252 name, the same spelling by which Definition looks the creation
      // parameters up.
      aParams[t.aName] = r.aCreateParams;
      aTypes.push_back(std::move(t));
      if (t.bAutoIncrement != 0) bAutoTypes = true;
    }
    return true;
  }

  // Runs the statement and, if asked, works out how its rows can be found again. Finding no key is
  // no error: the rows still come, but key and table stay empty and no column is marked updatable.
  std::unique_ptr<SourceResult> Run(const SourceStatement& statement,
                                    const std::vector<TbeValue>& values, bool wantKey, RowKey& key,
                                    std::string& table, std::string& error) override {
    key = RowKey();
    table.clear();
    auto st = std::make_unique<odbc::Statement>(aConnection);
    // The values are bound by position, so they must stand in the order of the markers in the
    // text.
    if (!st->Prepare(AnsiToUtf8(statement.aSql), error) || !st->Execute(TextsOf(values), error))
      return nullptr;
    std::vector<SourceColumn> columns;
    for (size_t i = 0; i < st->Columns().size(); ++i)
      columns.push_back(ColumnOf(st->Columns()[i], i + 1));
    // Rows of one table are found again by its key, when the result has every key column.
    if (wantKey && !statement.aTable.empty() && !columns.empty()) {
      std::string base = columns.front().aBaseTable;
      // Each column must come from the same named table. One column of another table, or one for
      // which the driver names no table, is enough to leave the result without a key.
      bool one = !base.empty() && std::all_of(columns.begin(), columns.end(),
                                              [&](const auto& c) { return c.aBaseTable == base; });
      std::vector<std::string> keyNames;
      std::string ignored;
      // A failure to read the primary key is treated like a table without one, so its message is
      // dropped and the query still succeeds.
      if (one && aConnection.PrimaryKey(base, keyNames, ignored) && !keyNames.empty()) {
        for (const std::string& k : keyNames) {
          auto it = std::find_if(columns.begin(), columns.end(),
                                 [&](const auto& c) { return EqualNoCase(c.aBaseColumn, k); });
          if (it == columns.end()) {
            // Part of a key could match several rows, so one missing column voids the whole key.
            // With a key of (order, line) and a result holding only order, the position already
            // stored for order is cleared again.
            key.aColumns.clear();
            break;
          }
          // Positions are 1-based because value 0 of a row is the bookmark: a key in the first
          // result column is stored as 1.
          key.aColumns.push_back(static_cast<size_t>(it - columns.begin()) + 1);
        }
        if (!key.aColumns.empty()) {
          table = base;
          for (SourceColumn& c : columns) c.aColumn.nFlags |= TBE_COLUMN_UPDATABLE;
        }
      }
    }
    return std::make_unique<OdbcResult>(std::move(st), std::move(columns));
  }

  bool Describe(const std::string& sql, std::vector<SourceColumn>& columns,
                std::vector<std::string>& parameters, std::string& error) override {
    columns.clear();
    parameters.clear();
    odbc::Statement st(aConnection);
    // The statement is prepared and described but never executed, so asking for its columns
    // changes no data.
    if (!st.Prepare(AnsiToUtf8(sql), error) || !st.Describe(error)) return false;
    for (size_t i = 0; i < st.Columns().size(); ++i)
      columns.push_back(ColumnOf(st.Columns()[i], i + 1));
    // The markers have no names here, so each parameter is an empty string and only their number
    // tells. A negative count gives none.
    parameters.assign(static_cast<size_t>(std::max<int16_t>(0, st.ParameterCount())),
                      std::string());
    return true;
  }

  bool Exec(const std::string& sql, const std::vector<TbeValue>& params, std::string& error,
            int64_t* pNewRowid) override {
    // Rows are found by key columns and not by row ids, so the new row id is always reported as 0.
    if (pNewRowid != nullptr) *pNewRowid = 0;
    return aConnection.Execute(AnsiToUtf8(sql), TextsOf(params), error);
  }

  std::vector<std::string> Tables() override {
    std::vector<std::string> out;
    std::string error;
    // A failure gives an empty list, which callers cannot tell from a database without tables.
    // TableColumns then answers false for any name.
    if (!aConnection.Tables(out, error)) out.clear();
    return out;
  }

  // The name is matched without regard to letter case against the driver's own list, and realName
  // receives the spelling found there. Statements need that spelling because Quote makes a name
  // exact for many databases.
  bool TableColumns(const std::string& name, std::string& realName,
                    std::vector<SourceColumn>& columns) override {
    columns.clear();
    std::vector<std::string> tables = Tables();
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const std::string& t) { return EqualNoCase(t, name); });
    if (it == tables.end()) return false;
    realName = *it;
    std::vector<odbc::ColumnRow> rows;
    std::string error;
    if (!aConnection.Columns(realName, rows, error)) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
      // The catalog row is put into the shape of a result column so that ColumnOf does the same
      // conversions for both. With aBaseColumn left empty, ColumnOf uses the column's name for it.
      odbc::ResultColumn r;
      r.aName = rows[i].aName;
      r.nSqlType = rows[i].nSqlType;
      r.nSize = static_cast<uint64_t>(std::max(0, rows[i].nSize));
      r.nScale = rows[i].nScale;
      r.bNullable = rows[i].bNullable;
      r.aBaseTable = realName;
      SourceColumn c = ColumnOf(r, i + 1);
      c.aColumn.nFlags |= TBE_COLUMN_UPDATABLE;
      columns.push_back(std::move(c));
    }
    return true;
  }

  // Entry 0 of the list is not a column of the table, so definitions start at 1, here as in
  // AlterTable.
  bool CreateTable(const std::string& name, const TbeColumnList& columns,
                   std::string& error) override {
    std::string sql = "CREATE TABLE " + Quote(name) + " (";
    for (size_t i = 1; i < columns.size(); ++i) {
      std::string def;
      if (!Definition(columns[i], def, error)) return false;
      sql += (i == 1 ? "" : ", ") + def;
    }
    return aConnection.Execute(sql + ")", {}, error);
  }

  // Works in a fixed order: renames, the check of types, drops, then additions. The list old
  // follows each rename, so the later steps compare by name alone. Columns that merely change
  // places match by name and cause no statement.
  bool AlterTable(const std::string& name, const TbeColumnList& columns,
                  std::string& error) override {
    std::string real;
    std::vector<SourceColumn> old;
    if (!TableColumns(name, real, old)) {
      error = "the table is not there";
      return false;
    }
    // A column renamed in place keeps its values: it is renamed, not dropped and added.
    for (size_t i = 1; i < columns.size(); ++i) {
      // With old columns A and B and new ones X and B, X has no namesake, but A stands at its
      // place and is no longer wanted. If their types agree, A is renamed to X and its values
      // stay.
      const SourceColumn* kept = FindKeptColumn(old, columns, i);
      if (kept == nullptr || EqualNoCase(kept->aColumn.aName, columns[i].aName)) continue;
      SourceColumn& renamed = old[static_cast<size_t>(kept - old.data())];
      if (!aConnection.Execute("ALTER TABLE " + Quote(real) + " RENAME COLUMN " +
                                   Quote(renamed.aBaseColumn) + " TO " +
                                   Quote(AnsiToUtf8(columns[i].aName)),
                               {}, error))
        return false;
      // Without these two lines the drop step would still see the old name and drop the column
      // just renamed, and the last step would add it again empty.
      renamed.aColumn.aName = columns[i].aName;
      renamed.aBaseColumn = AnsiToUtf8(columns[i].aName);
    }
    for (size_t i = 1; i < columns.size(); ++i) {
      auto it = std::find_if(old.begin(), old.end(), [&](const SourceColumn& c) {
        return EqualNoCase(c.aColumn.aName, columns[i].aName);
      });
      // This check stands before the first drop, so a refused change of type costs no column its
      // values. A column with both a new name and a new type does not stop here: its old one is
      // dropped and a new one added.
      if (it != old.end() && it->aColumn.nType != columns[i].nType) {
        error =
            "the type of the column " + AnsiToUtf8(columns[i].aName) + " cannot be changed here";
        return false;
      }
    }
    for (const SourceColumn& c : old) {
      // The list must hold at least its entry 0, since the search starts one past the beginning.
      bool kept = std::any_of(columns.begin() + 1, columns.end(), [&](const EngineColumn& n) {
        return EqualNoCase(n.aName, c.aColumn.aName);
      });
      if (!kept &&
          !aConnection.Execute(
              "ALTER TABLE " + Quote(real) + " DROP COLUMN " + Quote(c.aBaseColumn), {}, error))
        return false;
    }
    for (size_t i = 1; i < columns.size(); ++i) {
      bool had = std::any_of(old.begin(), old.end(), [&](const SourceColumn& c) {
        return EqualNoCase(c.aColumn.aName, columns[i].aName);
      });
      std::string def;
      if (had) continue;
      if (!Definition(columns[i], def, error) ||
          !aConnection.Execute("ALTER TABLE " + Quote(real) + " ADD COLUMN " + def, {}, error))
        return false;
    }
    return true;
  }

  bool DropTable(const std::string& name, std::string& error) override {
    return aConnection.Execute("DROP TABLE " + Quote(name), {}, error);
  }

  bool RenameTable(const std::string& from, const std::string& to, std::string& error) override {
    return aConnection.Execute("ALTER TABLE " + Quote(from) + " RENAME TO " + Quote(to), {}, error);
  }

  bool Indexes(const std::string& table, std::vector<IndexDef>& out) override {
    out.clear();
    std::vector<odbc::IndexRow> rows;
    std::string error;
    std::string real;
    std::vector<SourceColumn> columns;
    // The driver is asked with the real spelling found by TableColumns, so a caller may give the
    // table's name in any letter case.
    if (!TableColumns(table, real, columns) || !aConnection.Indexes(real, rows, error))
      return false;
    for (const odbc::IndexRow& r : rows) out.push_back({r.aName, r.bUnique, r.aColumns});
    return true;
  }

  // The second part of each pair means descending. A unique index i on t over a and b, with b
  // descending, gives CREATE UNIQUE INDEX "i" ON "t" ("a", "b" DESC) when the quote is a double
  // quote.
  bool CreateIndex(const std::string& table, const IndexDef& index, std::string& error) override {
    std::string sql = std::string(index.bUnique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      Quote(index.aName) + " ON " + Quote(table) + " (";
    for (size_t i = 0; i < index.aColumns.size(); ++i)
      sql += (i == 0 ? "" : ", ") + Quote(index.aColumns[i].first) +
             (index.aColumns[i].second ? " DESC" : "");
    return aConnection.Execute(sql + ")", {}, error);
  }

  bool DropIndex(const std::string&, const std::string& name, std::string& error) override {
    return aConnection.Execute("DROP INDEX " + Quote(name), {}, error);
  }

  bool BeginWork(std::string& error) override { return aConnection.BeginWork(error); }
  bool EndWork(bool commit, std::string& error) override {
    return aConnection.EndWork(commit, error);
  }

  std::string Quote(const std::string& name) const override {
    if (aQuote.empty()) return name;
    std::string out = aQuote;
    for (char c : name) {
      out += c;
      // A quote character inside the name is doubled so that it does not end the name early: a"b
      // becomes "a""b".
      if (std::string(1, c) == aQuote) out += c;
    }
    return out + aQuote;
  }

  bool Capability(uint16_t key) const override {
    // This answer depends on the types the connected driver listed, so it cannot come from the
    // fixed table of capabilities.
    if (key == TBE_CAN_AUTO_VALUE_BY_TYPE) return bAutoTypes;
    return CapabilityOf(key, SourceKind::Odbc);
  }

  // The text length is the largest size among the VARCHAR types, capped because the answer is
  // signed: 4294967295 is given as 2147483647. A kind not listed here answers 0.
  int32_t Limit(uint16_t kind) const override {
    auto& c = const_cast<odbc::Connection&>(aConnection);
    switch (kind) {
      case TBE_LIMIT_TEXT_LENGTH: {
        uint32_t most = 0;
        for (const TypeInfo& t : aTypes)
          if (t.nType == TBE_TYPE_VARCHAR) most = std::max(most, t.nMaxSize);
        return static_cast<int32_t>(std::min<uint32_t>(most, 0x7FFFFFFF));
      }
      case TBE_LIMIT_NAME_LENGTH: return c.InfoNumber(SQL_MAX_COLUMN_NAME_LEN);
      case TBE_LIMIT_COLUMNS: return c.InfoNumber(SQL_MAX_COLUMNS_IN_TABLE);
      case TBE_LIMIT_TABLE_NAME: return c.InfoNumber(SQL_MAX_TABLE_NAME_LEN);
      default: return 0;
    }
  }

  const std::vector<TypeInfo>& Types() const override { return aTypes; }
  TbeSqlDialect Dialect() const override {
    return TbeSqlDialect::Odbc(aQuote.empty() ? '"' : aQuote[0], cFold, bEscapes);
  }

 private:
  // Writes one column for CREATE TABLE or ADD COLUMN, in UTF-8. The first type that agrees in both
  // kind and auto-increment is taken, else the first of that kind, so the driver's order of types
  // decides between equals.
  bool Definition(const EngineColumn& c, std::string& def, std::string& error) {
    auto it = std::find_if(aTypes.begin(), aTypes.end(), [&](const TypeInfo& t) {
      return t.nType == c.nType &&
             (t.bAutoIncrement != 0) == ((c.nFlags & TBE_COLUMN_AUTOINCREMENT) != 0);
    });
    if (it == aTypes.end())
      it = std::find_if(aTypes.begin(), aTypes.end(),
                        [&](const TypeInfo& t) { return t.nType == c.nType; });
    if (it == aTypes.end()) {
      error = "the data source has no type for the column " + AnsiToUtf8(c.aName);
      return false;
    }
    std::string type = AnsiToUtf8(it->aName);
    std::string create = UpperAscii(aParams[it->aName]);
    // The driver's creation parameters say what goes in brackets. With precision and scale, size
    // 10 and scale 2 give (10,2), and a size of 0 is raised to 1. With a single parameter, size 50
    // gives (50). With none, as is usual for integers, nothing is added.
    if (create.find("PRECISION") != std::string::npos && create.find("SCALE") != std::string::npos)
      type += "(" + std::to_string(std::max<uint32_t>(1, c.nSize)) + "," +
              std::to_string(c.nScale) + ")";
    else if (!create.empty() && c.nSize > 0 && create.find(',') == std::string::npos)
      type += "(" + std::to_string(c.nSize) + ")";
    def = Quote(AnsiToUtf8(c.aName)) + " " + type;
    if ((c.nFlags & TBE_COLUMN_NULLABLE) == 0) def += " NOT NULL";
    return true;
  }

  odbc::Connection aConnection;
  std::string aQuote = "\"";
  bool bEscapes = false;
  char cFold = 0;
  bool bAutoTypes = false;
  std::vector<TypeInfo> aTypes;
  // Creation parameters by type name, filled by Open beside aTypes, as TypeInfo is given none of
  // them here.
  std::map<std::string, std::string> aParams;
};

}  // namespace

// Several SQL types share one engine type, so the way back in Definition can pick another native
// type than the column had. Dates and times are listed under both their older and newer ODBC
// codes. An unknown code becomes TBE_TYPE_OTHER, whose values OdbcResult keeps as text.
uint16_t TypeOfOdbc(int16_t t) {
  switch (t) {
    case SQL_CHAR: return TBE_TYPE_CHAR;
    case SQL_VARCHAR: return TBE_TYPE_VARCHAR;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return TBE_TYPE_LONGVARCHAR;
    case SQL_DECIMAL: return TBE_TYPE_NUMERIC;
    case SQL_NUMERIC: return TBE_TYPE_DECIMAL;
    case SQL_TINYINT: return TBE_TYPE_TINYINT;
    case SQL_SMALLINT: return TBE_TYPE_SMALLINT;
    case SQL_INTEGER: return TBE_TYPE_INTEGER;
    case SQL_BIGINT: return TBE_TYPE_BIGINT;
    case SQL_REAL: return TBE_TYPE_REAL;
    case SQL_FLOAT: return TBE_TYPE_FLOAT;
    case SQL_DOUBLE: return TBE_TYPE_DOUBLE;
    case SQL_WCHAR:
    case SQL_WVARCHAR: return TBE_TYPE_WCHAR;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return TBE_TYPE_BINARY;
    case SQL_TYPE_DATE:
    case SQL_DATE: return TBE_TYPE_DATE;
    case SQL_TYPE_TIME:
    case SQL_TIME: return TBE_TYPE_TIME;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return TBE_TYPE_TIMESTAMP;
    case SQL_BIT: return TBE_TYPE_BIT;
    default: return TBE_TYPE_OTHER;
  }
}

std::unique_ptr<DataSource> MakeOdbcSource(const ConnectSettings& settings,
                                           const std::string& password, std::string& error) {
  auto source = std::make_unique<OdbcSource>();
  // A source is handed out only when both the connection and its type list were had; otherwise it
  // is destroyed here and the reason stays in error.
  if (!source->Open(settings, password, error)) return nullptr;
  return source;
}

}  // namespace tbe
