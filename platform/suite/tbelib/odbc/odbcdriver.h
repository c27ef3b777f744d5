// Driver-managed data sources through unixODBC: the names the driver manager lists, the
// connection built from a name, a user, a password and allowed options, and statements whose
// values travel as texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tbe::odbc {

struct DataSourceName {
  std::string aName;
  std::string aDescription;
};

// The data sources of the driver manager (user and system ones); false when there is no
// driver manager to ask.
bool ListDataSources(std::vector<DataSourceName>& out);

// What a connection is made from. The password is only ever handed to the driver.
struct Login {
  std::string aDsn;
  std::string aUid;
  std::string aPwd;
  std::string aOptions;  // further "key=value" pairs, separated by ";"
};

// The connection string of a login: the data source must be one the driver manager lists,
// and only allowed option keys pass; DRIVER=, FILEDSN=, SAVEFILE= and any other key that
// names a driver, a file or a login are refused. False with a message that never holds the
// password.
bool BuildConnectString(const Login& login, const std::vector<DataSourceName>& known,
                        std::string& out, std::string& error);
// The option keys that may pass.
const std::vector<std::string>& AllowedOptionKeys();

struct TypeRow {
  std::string aName;
  int16_t nSqlType = 0;
  int32_t nColumnSize = 0;
  int16_t nMaxScale = 0;
  bool bMoney = false;
  bool bAutoIncrement = false;
  bool bNullable = true;
  std::string aCreateParams;
};

struct ColumnRow {
  std::string aName;
  int16_t nSqlType = 0;
  int32_t nSize = 0;
  int16_t nScale = 0;
  bool bNullable = true;
  bool bAutoIncrement = false;
};

struct IndexRow {
  std::string aName;
  bool bUnique = false;
  std::vector<std::pair<std::string, bool>> aColumns;  // name, descending
};

class Statement;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  [[nodiscard]] bool Connect(const Login& login, std::string& error);
  void Disconnect();
  bool IsConnected() const { return hDbc != nullptr; }

  std::string QuoteChar();  // empty when the driver quotes nothing
  bool DateEscapes();       // the driver takes {d '...'}, {t '...'}, {ts '...'}
  // How the data source folds names written without quotes: 'U' upper, 'L' lower case, 0
  // not at all.
  char NameFolding();
  std::string DbmsName();
  int32_t InfoNumber(uint16_t infoType);
  bool TypeInfo(std::vector<TypeRow>& out, std::string& error);
  bool Tables(std::vector<std::string>& out, std::string& error);
  bool Columns(const std::string& table, std::vector<ColumnRow>& out, std::string& error);
  bool Indexes(const std::string& table, std::vector<IndexRow>& out, std::string& error);
  bool PrimaryKey(const std::string& table, std::vector<std::string>& out, std::string& error);
  // Runs a statement without results, with bound text parameters (nullopt is NULL).
  bool Execute(const std::string& sql, const std::vector<std::optional<std::string>>& params,
               std::string& error, int64_t* pRows = nullptr);

  // A transaction: automatic commits off until it ends with a commit or a rollback; false
  // when the driver cannot switch them off or end it.
  bool BeginWork(std::string& error);
  bool EndWork(bool commit, std::string& error);

  void* Handle() const { return hDbc; }

 private:
  friend class Statement;
  void* hEnv = nullptr;
  void* hDbc = nullptr;
};

struct ResultColumn {
  std::string aName;
  int16_t nSqlType = 0;
  uint64_t nSize = 0;
  int16_t nScale = 0;
  bool bNullable = true;
  bool bAutoIncrement = false;
  std::string aBaseTable;
  std::string aBaseColumn;
};

class Statement {
 public:
  explicit Statement(Connection& rConnection);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool Prepare(const std::string& sql, std::string& error);
  int16_t ParameterCount();
  [[nodiscard]] bool Execute(const std::vector<std::optional<std::string>>& params,
                             std::string& error);
  // The result's columns as the prepared statement describes them (before it runs).
  bool Describe(std::string& error);
  const std::vector<ResultColumn>& Columns() const { return aColumns; }
  // 1 a row, 0 the end, -1 an error.
  int Fetch(std::vector<std::optional<std::string>>& row, std::string& error);
  void Close();

 private:
  friend class Connection;

  Connection& rConnection;
  void* hStmt = nullptr;
  std::vector<ResultColumn> aColumns;
  std::vector<std::string> aBound;  // parameter texts, alive until the statement runs
  std::vector<long> aLengths;
};

// The diagnostic of a handle, with any "PWD=" value masked.
std::string Diagnostic(int16_t handleType, void* handle);

}  // namespace tbe::odbc
