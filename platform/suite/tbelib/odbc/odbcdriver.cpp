/*
 * Talks to databases through the ODBC driver manager: it lists data sources, builds a checked
 * connect string, reads the catalogue and runs statements with bound parameters. Connection holds
 * the environment and connection handles, and Statement allocates its handle on that connection,
 * so Connect must succeed before anything is prepared. A statement goes through Prepare, Execute
 * and then Fetch until no row is left; Execute also describes the result columns that Fetch relies
 * on. Catalogue calls share one loop that passes each row to a callback. Error texts from the
 * driver come from Diagnostic, which masks passwords.
 */
#include "odbc/odbcdriver.h"

#include <sql.h>
#include <sqlext.h>
#include <algorithm>
#include <cstring>

#include "base/textcodec.h"

namespace tbe::odbc {

namespace {

// Success with info is success too; it also reports a value cut to fit its buffer, which the
// reading loops below depend on.
bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

SQLHENV NewEnvironment() {
  SQLHENV hEnv = SQL_NULL_HENV;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv))) return SQL_NULL_HENV;
  // The version has to be set before a connection handle is allocated, or the driver manager
  // refuses the allocation.
  SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  return hEnv;
}

// Masks the value of every "PWD=" in a text, whatever its case.
std::string MaskPasswords(std::string text) {
  std::string upper = UpperAscii(text);
  for (size_t at = upper.find("PWD="); at != std::string::npos; at = upper.find("PWD=", at + 4)) {
    size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    text.replace(at + 4, end - at - 4, "***");
    // The upper-case copy gets the same replacement, so that positions found in it still fit the
    // text after a value has changed length.
    upper.replace(at + 4, end - at - 4, "***");
  }
  return text;
}

// Puts a value in braces when it holds a character with a meaning in connect strings, and doubles
// closing braces: a;b} becomes {a;b}}}. Other values stay as they are.
std::string Braced(const std::string& value) {
  if (value.find_first_of(";{}= ") == std::string::npos) return value;
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  size_t e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Reads a text column of a catalogue result.
std::string TextAt(SQLHSTMT hStmt, SQLUSMALLINT column, bool* pNull = nullptr) {
  std::string out;
  char buf[1024];
  // Long text comes in pieces of 1023 characters, as each piece ends with a zero. For 2500
  // characters len is 2500, 1477 and 454, and the pieces are 1023, 1023 and 454. Plain SQL_SUCCESS
  // marks the last one. A failed read ends the loop and returns what has been gathered.
  for (;;) {
    SQLLEN len = 0;
    SQLRETURN rc = SQLGetData(hStmt, column, SQL_C_CHAR, buf, sizeof buf, &len);
    if (!Ok(rc)) break;
    if (len == SQL_NULL_DATA) {
      if (pNull != nullptr) *pNull = true;
      return out;
    }
    size_t got = len == SQL_NO_TOTAL || len >= static_cast<SQLLEN>(sizeof buf)
                     ? sizeof buf - 1
                     : static_cast<size_t>(len);
    out.append(buf, got);
    if (rc == SQL_SUCCESS) break;
  }
  if (pNull != nullptr) *pNull = false;
  return out;
}

// Null and a failed read both give 0, so callers cannot tell them from a real 0.
int64_t NumberAt(SQLHSTMT hStmt, SQLUSMALLINT column) {
  SQLBIGINT n = 0;
  SQLLEN len = 0;
  if (!Ok(SQLGetData(hStmt, column, SQL_C_SBIGINT, &n, sizeof n, &len)) || len == SQL_NULL_DATA)
    return 0;
  return n;
}

// Walks the rows of a catalogue call; false with the driver's message.
template <class Call, class Row>
bool Catalogue(void* hDbc, Call call, Row row, std::string& error) {
  // The call starts the catalogue function on a new statement handle, and row is run once per
  // fetched row. Rows handed over before a failure stay in the caller's list. Messages are read
  // before the handle is freed, because they go with it.
  SQLHSTMT hStmt = SQL_NULL_HSTMT;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &hStmt))) {
    error = Diagnostic(SQL_HANDLE_DBC, hDbc);
    return false;
  }
  bool ok = Ok(call(hStmt));
  if (!ok) error = Diagnostic(SQL_HANDLE_STMT, hStmt);
  while (ok) {
    SQLRETURN rc = SQLFetch(hStmt);
    if (rc == SQL_NO_DATA) break;
    if (!Ok(rc)) {
      error = Diagnostic(SQL_HANDLE_STMT, hStmt);
      ok = false;
      break;
    }
    row(hStmt);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
  return ok;
}

// ODBC declares its input text as non-const. The pointer holds only as long as the string lives
// unchanged, so a temporary must not outlast the call.
SQLCHAR* Text(const std::string& s) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

SQLSMALLINT Length(const std::string& s) { return static_cast<SQLSMALLINT>(s.size()); }

}  // namespace

// Joins up to five records of the handle. It has to run right after the failed call, since the
// next ODBC call on the same handle discards them. A message cut to the buffer is still used.
std::string Diagnostic(int16_t handleType, void* handle) {
  std::string out;
  SQLCHAR state[6];
  SQLCHAR message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  for (SQLSMALLINT i = 1; i < 6; ++i) {
    if (!Ok(SQLGetDiagRec(handleType, handle, i, state, &native, message, sizeof message, &len)))
      break;
    if (!out.empty()) out += " ";
    out += reinterpret_cast<char*>(message);
  }
  return MaskPasswords(out.empty() ? "the driver reported an error" : out);
}

// An empty list is still a success; false means that no environment could be had.
bool ListDataSources(std::vector<DataSourceName>& out) {
  out.clear();
  SQLHENV hEnv = NewEnvironment();
  if (hEnv == SQL_NULL_HENV) return false;
  SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
  SQLCHAR description[512];
  SQLSMALLINT nameLen = 0, descriptionLen = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  while (Ok(SQLDataSources(hEnv, direction, name, sizeof name, &nameLen, description,
                           sizeof description, &descriptionLen))) {
    out.push_back({reinterpret_cast<char*>(name), reinterpret_cast<char*>(description)});
    direction = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
  return true;
}

// Keys must be entered in upper case, because BuildConnectString looks them up in that form.
const std::vector<std::string>& AllowedOptionKeys() {
  // Keys of the usual drivers that change how the connection behaves, never where it goes,
  // who logs in or what is loaded.
  static const std::vector<std::string> keys = {"READONLY",
                                                "TIMEOUT",
                                                "LOGINTIMEOUT",
                                                "SSLMODE",
                                                "FETCH",
                                                "USEDECLAREFETCH",
                                                "NOTXN",
                                                "STEPAPI",
                                                "SHORTNAMES",
                                                "LONGNAMES",
                                                "NOCREAT",
                                                "FKSUPPORT",
                                                "BIGINTASCHAR",
                                                "BOOLSASCHAR",
                                                "TEXTASLONGVARCHAR",
                                                "MAXVARCHARSIZE",
                                                "MAXLONGVARCHARSIZE"};
  return keys;
}

// The data source must be a listed one, and its name is taken from the list, not from the login.
// Values go through Braced, so a semicolon in a user name or password cannot start another
// setting. Nothing is left in out on failure.
bool BuildConnectString(const Login& login, const std::vector<DataSourceName>& known,
                        std::string& out, std::string& error) {
  out.clear();
  auto listed = std::find_if(known.begin(), known.end(), [&](const DataSourceName& d) {
    return EqualNoCase(d.aName, login.aDsn);
  });
  if (login.aDsn.empty() || listed == known.end()) {
    error = "the data source \"" + login.aDsn + "\" is not one the driver manager lists";
    return false;
  }
  out = "DSN=" + Braced(listed->aName) + ";";
  if (!login.aUid.empty()) out += "UID=" + Braced(login.aUid) + ";";
  if (!login.aPwd.empty()) out += "PWD=" + Braced(login.aPwd) + ";";
  const auto& allowed = AllowedOptionKeys();
  size_t at = 0;
  // Takes the options pair by pair, skipping empty ones: "ReadOnly = 1;;Timeout=5" adds
  // "READONLY=1;TIMEOUT=5;". A key without "=" gets an empty value.
  while (at < login.aOptions.size()) {
    size_t end = login.aOptions.find(';', at);
    if (end == std::string::npos) end = login.aOptions.size();
    std::string pair = login.aOptions.substr(at, end - at);
    at = end + 1;
    if (Trim(pair).empty()) continue;
    size_t eq = pair.find('=');
    std::string key = UpperAscii(Trim(pair.substr(0, eq)));
    std::string value = eq == std::string::npos ? std::string() : Trim(pair.substr(eq + 1));
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      error = "the connection option " + key + " is not allowed";
      // The text built so far may already hold the password, so it is not left with the caller.
      out.clear();
      return false;
    }
    out += key + "=" + Braced(value) + ";";
  }
  return true;
}

Connection::Connection() = default;

Connection::~Connection() { Disconnect(); }

bool Connection::Connect(const Login& login, std::string& error) {
  // Handles of an earlier connection would be lost if they were overwritten below.
  Disconnect();
  std::vector<DataSourceName> known;
  if (!ListDataSources(known)) {
    error = "there is no ODBC driver manager";
    return false;
  }
  std::string connect;
  if (!BuildConnectString(login, known, connect, error)) return false;
  hEnv = NewEnvironment();
  if (hEnv == nullptr || !Ok(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc))) {
    error = "the ODBC driver manager cannot make a connection";
    Disconnect();
    return false;
  }
  // Ten seconds for the login; it has to be set before connecting to take effect.
  SQLSetConnectAttr(hDbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
  SQLCHAR outText[1024];
  SQLSMALLINT outLen = 0;
  // Without a window and with SQL_DRIVER_NOPROMPT, missing login details make the call fail
  // instead of opening a dialog.
  SQLRETURN rc = SQLDriverConnect(hDbc, nullptr, Text(connect), SQL_NTS, outText, sizeof outText,
                                  &outLen, SQL_DRIVER_NOPROMPT);
  std::fill(connect.begin(), connect.end(), '\0');
  std::memset(outText, 0, sizeof outText);
  if (!Ok(rc)) {
    error = Diagnostic(SQL_HANDLE_DBC, hDbc);
    // This handle never got connected, so it is freed here and set to null; Disconnect then skips
    // SQLDisconnect and frees just the environment. The message had to be read first.
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    hDbc = nullptr;
    Disconnect();
    return false;
  }
  return true;
}

// ODBC demands this order: disconnect, free the connection, then the environment it belongs to.
// The null handles make a second call harmless, which Connect and the destructor rely on.
void Connection::Disconnect() {
  if (hDbc != nullptr) {
    SQLDisconnect(hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
  }
  if (hEnv != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
  hDbc = hEnv = nullptr;
}

// A driver answers with one space when it has no quoting, and that becomes an empty string. If the
// question itself fails, the double quote of standard SQL is assumed.
std::string Connection::QuoteChar() {
  char buf[8] = {};
  SQLSMALLINT len = 0;
  if (!Ok(SQLGetInfo(hDbc, SQL_IDENTIFIER_QUOTE_CHAR, buf, sizeof buf, &len))) return "\"";
  std::string q(buf);
  return q == " " ? std::string() : q;
}

std::string Connection::DbmsName() {
  char buf[128] = {};
  SQLSMALLINT len = 0;
  if (!Ok(SQLGetInfo(hDbc, SQL_DBMS_NAME, buf, sizeof buf, &len))) return {};
  return buf;
}

// The buffer must have the width ODBC defines for the item, 16 bits for the four listed and 32 for
// the rest. A new 16-bit item needs its own case, or its value would be read from a half-filled
// number. 0 can mean a failed call as well as a reported 0.
int32_t Connection::InfoNumber(uint16_t infoType) {
  SQLUINTEGER n32 = 0;
  SQLUSMALLINT n16 = 0;
  SQLSMALLINT len = 0;
  switch (infoType) {
    case SQL_MAX_COLUMN_NAME_LEN:
    case SQL_MAX_TABLE_NAME_LEN:
    case SQL_MAX_COLUMNS_IN_TABLE:
    case SQL_IDENTIFIER_CASE:
      if (!Ok(SQLGetInfo(hDbc, infoType, &n16, sizeof n16, &len))) return 0;
      return n16;
    default:
      if (!Ok(SQLGetInfo(hDbc, infoType, &n32, sizeof n32, &len))) return 0;
      return static_cast<int32_t>(n32);
  }
}

// Mixed or case-sensitive names and a failed query all give 0, meaning no folding.
char Connection::NameFolding() {
  switch (InfoNumber(SQL_IDENTIFIER_CASE)) {
    case SQL_IC_UPPER: return 'U';
    case SQL_IC_LOWER: return 'L';
    default: return 0;
  }
}

// Either sign is enough: the bit for SQL-92 date literals, or support for at least one conversion
// function.
bool Connection::DateEscapes() {
  return (static_cast<uint32_t>(InfoNumber(SQL_DATETIME_LITERALS)) & SQL_DL_SQL92_DATE) != 0 ||
         (static_cast<uint32_t>(InfoNumber(SQL_CONVERT_FUNCTIONS)) != 0);
}

bool Connection::TypeInfo(std::vector<TypeRow>& out, std::string& error) {
  out.clear();
  return Catalogue(
      hDbc, [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_ALL_TYPES); },
      [&](SQLHSTMT h) {
        // The numbers are the column positions that ODBC fixes for SQLGetTypeInfo. Since NumberAt
        // turns null into 0, an unknown nullability reads as not nullable.
        TypeRow t;
        t.aName = TextAt(h, 1);
        t.nSqlType = static_cast<int16_t>(NumberAt(h, 2));
        t.nColumnSize = static_cast<int32_t>(NumberAt(h, 3));
        t.aCreateParams = TextAt(h, 6);
        t.bNullable = NumberAt(h, 7) != SQL_NO_NULLS;
        t.bMoney = NumberAt(h, 11) != 0;
        t.bAutoIncrement = NumberAt(h, 12) != 0;
        t.nMaxScale = static_cast<int16_t>(NumberAt(h, 15));
        out.push_back(std::move(t));
      },
      error);
}

bool Connection::Tables(std::vector<std::string>& out, std::string& error) {
  out.clear();
  // Restricts the list to ordinary tables, so views and system tables stay out.
  std::string kinds = "TABLE";
  return Catalogue(
      hDbc,
      [&](SQLHSTMT h) {
        return SQLTables(h, nullptr, 0, nullptr, 0, nullptr, 0, Text(kinds), Length(kinds));
      },
      [&](SQLHSTMT h) { out.push_back(TextAt(h, 3)); }, error);
}

bool Connection::Columns(const std::string& table, std::vector<ColumnRow>& out,
                         std::string& error) {
  out.clear();
  return Catalogue(
      hDbc,
      [&](SQLHSTMT h) {
        return SQLColumns(h, nullptr, 0, nullptr, 0, Text(table), Length(table), nullptr, 0);
      },
      [&](SQLHSTMT h) {
        ColumnRow c;
        c.aName = TextAt(h, 4);
        c.nSqlType = static_cast<int16_t>(NumberAt(h, 5));
        c.nSize = static_cast<int32_t>(NumberAt(h, 7));
        c.nScale = static_cast<int16_t>(NumberAt(h, 9));
        c.bNullable = NumberAt(h, 11) != SQL_NO_NULLS;
        out.push_back(std::move(c));
      },
      error);
}

// The driver sends one row per index column, ordered by index, so following rows with the same
// name belong together. IX1/A, IX1/B with "D" and IX2/C become IX1 with A ascending and B
// descending, and IX2 with C.
bool Connection::Indexes(const std::string& table, std::vector<IndexRow>& out, std::string& error) {
  out.clear();
  return Catalogue(
      hDbc,
      [&](SQLHSTMT h) {
        return SQLStatistics(h, nullptr, 0, nullptr, 0, Text(table), Length(table), SQL_INDEX_ALL,
                             SQL_QUICK);
      },
      [&](SQLHSTMT h) {
        bool nullName = false;
        std::string name = TextAt(h, 6, &nullName);
        if (nullName || name.empty()) return;  // the table's statistics row
        // Column 4 says whether the index is non-unique, hence the comparison with false.
        bool unique = NumberAt(h, 4) == SQL_FALSE;
        std::string column = TextAt(h, 9);
        bool descending = TextAt(h, 10) == "D";
        if (out.empty() || out.back().aName != name) out.push_back({name, unique, {}});
        out.back().aColumns.emplace_back(column, descending);
      },
      error);
}

// Columns arrive in key order. A table without a primary key gives an empty list and true.
bool Connection::PrimaryKey(const std::string& table, std::vector<std::string>& out,
                            std::string& error) {
  out.clear();
  return Catalogue(
      hDbc,
      [&](SQLHSTMT h) {
        return SQLPrimaryKeys(h, nullptr, 0, nullptr, 0, Text(table), Length(table));
      },
      [&](SQLHSTMT h) { out.push_back(TextAt(h, 4)); }, error);
}

// Prepares the statement anew at each call and frees it on every return. pRows is written just on
// success, and may get -1 when the driver does not know the count.
bool Connection::Execute(const std::string& sql,
                         const std::vector<std::optional<std::string>>& params, std::string& error,
                         int64_t* pRows) {
  Statement statement(*this);
  if (!statement.Prepare(sql, error) || !statement.Execute(params, error)) return false;
  if (pRows != nullptr) {
    SQLLEN n = 0;
    SQLRowCount(statement.hStmt, &n);
    *pRows = n;
  }
  return true;
}

// With autocommit off, the statements that follow form one transaction until EndWork ends it and
// switches autocommit back on.
bool Connection::BeginWork(std::string& error) {
  if (hDbc == nullptr) {
    error = "the connection is closed";
    return false;
  }
  if (!Ok(SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER))) {
    error = Diagnostic(SQL_HANDLE_DBC, hDbc);
    return false;
  }
  return true;
}

bool Connection::EndWork(bool commit, std::string& error) {
  if (hDbc == nullptr) {
    error = "the connection is closed";
    return false;
  }
  // The transaction must end before autocommit returns, because switching it on commits whatever
  // is still open.
  bool ok = Ok(SQLEndTran(SQL_HANDLE_DBC, hDbc, commit ? SQL_COMMIT : SQL_ROLLBACK));
  if (!ok) {
    error = Diagnostic(SQL_HANDLE_DBC, hDbc);
    // What could not be kept is not left pending either.
    if (commit) SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_ROLLBACK);
  }
  // Tried after a failed commit or rollback too, so that the connection does not stay in manual
  // mode. Its own failure is reported only if nothing failed before, which keeps the first
  // message.
  if (!Ok(SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER)) &&
      ok) {
    error = Diagnostic(SQL_HANDLE_DBC, hDbc);
    ok = false;
  }
  return ok;
}

Statement::Statement(Connection& rNewConnection) : rConnection(rNewConnection) {}

Statement::~Statement() { Close(); }

// Freeing the handle also drops its cursor and bindings. With no columns left, Fetch returns 0.
void Statement::Close() {
  if (hStmt != nullptr) SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
  hStmt = nullptr;
  aColumns.clear();
}

bool Statement::Prepare(const std::string& sql, std::string& error) {
  // Lets one object be prepared again with other SQL.
  Close();
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, rConnection.hDbc, &hStmt))) {
    // No statement handle exists yet, so the message lies with the connection.
    error = Diagnostic(SQL_HANDLE_DBC, rConnection.hDbc);
    hStmt = nullptr;
    return false;
  }
  if (!Ok(SQLPrepare(hStmt, Text(sql), SQL_NTS))) {
    error = Diagnostic(SQL_HANDLE_STMT, hStmt);
    Close();
    return false;
  }
  return true;
}

int16_t Statement::ParameterCount() {
  SQLSMALLINT n = 0;
  if (hStmt == nullptr || !Ok(SQLNumParams(hStmt, &n))) return 0;
  return n;
}

// May be called repeatedly after one Prepare. Values travel as text, and the driver converts them
// to the parameter's type.
bool Statement::Execute(const std::vector<std::optional<std::string>>& params, std::string& error) {
  if (hStmt == nullptr) {
    error = "the statement is not prepared";
    return false;
  }
  // Closes the cursor of the previous run, without which SQLExecute would fail; the prepared
  // statement stays.
  SQLFreeStmt(hStmt, SQL_CLOSE);
  // The driver reads the bound buffers only in SQLExecute, so values and lengths live in members.
  // Both lists get their full size before the loop, as growing them later would move buffers that
  // are already bound.
  aBound.assign(params.size(), std::string());
  aLengths.assign(params.size(), 0);
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i]) aBound[i] = *params[i];
    aLengths[i] = params[i] ? static_cast<long>(aBound[i].size()) : SQL_NULL_DATA;
    // An empty string is bound with size 1 and length 0, because drivers may refuse a column size
    // of 0. Null is told by the length entry alone.
    SQLULEN size = std::max<SQLULEN>(1, aBound[i].size());
    if (!Ok(SQLBindParameter(hStmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                             SQL_VARCHAR, size, 0, aBound[i].data(),
                             static_cast<SQLLEN>(aBound[i].size()), &aLengths[i]))) {
      error = Diagnostic(SQL_HANDLE_STMT, hStmt);
      return false;
    }
  }
  SQLRETURN rc = SQLExecute(hStmt);
  // An update or delete that touches no row answers SQL_NO_DATA, which is no error.
  if (!Ok(rc) && rc != SQL_NO_DATA) {
    error = Diagnostic(SQL_HANDLE_STMT, hStmt);
    return false;
  }
  return Describe(error);
}

// Fills aColumns for Fetch. A statement without a result, such as an insert, has 0 columns and
// succeeds with an empty list.
bool Statement::Describe(std::string& error) {
  aColumns.clear();
  SQLSMALLINT count = 0;
  if (!Ok(SQLNumResultCols(hStmt, &count))) {
    error = Diagnostic(SQL_HANDLE_STMT, hStmt);
    return false;
  }
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
    ResultColumn c;
    SQLCHAR name[256];
    SQLSMALLINT nameLen = 0, type = 0, scale = 0, nullable = 0;
    SQLULEN size = 0;
    if (!Ok(SQLDescribeCol(hStmt, i, name, sizeof name, &nameLen, &type, &size, &scale,
                           &nullable))) {
      error = Diagnostic(SQL_HANDLE_STMT, hStmt);
      return false;
    }
    c.aName = reinterpret_cast<char*>(name);
    c.nSqlType = type;
    c.nSize = size;
    c.nScale = scale;
    c.bNullable = nullable != SQL_NO_NULLS;
    SQLLEN flag = 0;
    // A driver need not know these three attributes; when it fails to answer, the field keeps its
    // initial value.
    if (Ok(SQLColAttribute(hStmt, i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &flag)))
      c.bAutoIncrement = flag == SQL_TRUE;
    char text[256] = {};
    SQLSMALLINT len = 0;
    if (Ok(SQLColAttribute(hStmt, i, SQL_DESC_BASE_TABLE_NAME, text, sizeof text, &len, nullptr)))
      c.aBaseTable = text;
    // Keeps the table name from being taken for the column name if the driver succeeds without
    // writing anything.
    text[0] = 0;
    if (Ok(SQLColAttribute(hStmt, i, SQL_DESC_BASE_COLUMN_NAME, text, sizeof text, &len, nullptr)))
      c.aBaseColumn = text;
    aColumns.push_back(std::move(c));
  }
  return true;
}

// Gives 1 for a row, 0 at the end or without a result, and -1 with a message on failure. After -1
// the row may be partly filled.
int Statement::Fetch(std::vector<std::optional<std::string>>& row, std::string& error) {
  if (hStmt == nullptr || aColumns.empty()) return 0;
  SQLRETURN rc = SQLFetch(hStmt);
  if (rc == SQL_NO_DATA) return 0;
  if (!Ok(rc)) {
    error = Diagnostic(SQL_HANDLE_STMT, hStmt);
    return -1;
  }
  row.resize(aColumns.size());
  // Columns are read from left to right, since many drivers do not let SQLGetData go back to an
  // earlier one.
  for (size_t i = 0; i < aColumns.size(); ++i) {
    bool binary = aColumns[i].nSqlType == SQL_BINARY || aColumns[i].nSqlType == SQL_VARBINARY ||
                  aColumns[i].nSqlType == SQL_LONGVARBINARY;
    std::string value;
    char buf[4096];
    bool isNull = false;
    for (;;) {
      SQLLEN len = 0;
      rc = SQLGetData(hStmt, static_cast<SQLUSMALLINT>(i + 1), binary ? SQL_C_BINARY : SQL_C_CHAR,
                      buf, sizeof buf, &len);
      // The value was already complete after the piece before.
      if (rc == SQL_NO_DATA) break;
      if (!Ok(rc)) {
        error = Diagnostic(SQL_HANDLE_STMT, hStmt);
        return -1;
      }
      if (len == SQL_NULL_DATA) {
        isNull = true;
        break;
      }
      // Text loses one byte of the buffer to its closing zero, binary data does not. 10000 binary
      // bytes come as 4096, 4096 and 1808; 5000 characters as 4095 and 905.
      size_t room = binary ? sizeof buf : sizeof buf - 1;
      size_t got =
          len == SQL_NO_TOTAL || len > static_cast<SQLLEN>(room) ? room : static_cast<size_t>(len);
      value.append(buf, got);
      if (rc == SQL_SUCCESS) break;
    }
    if (isNull)
      row[i].reset();
    else
      row[i] = std::move(value);
  }
  return 1;
}

}  // namespace tbe::odbc
