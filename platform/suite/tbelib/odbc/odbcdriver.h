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
  std::string name;
  std::string description;
};

// The data sources of the driver manager (user and system ones); false when there is no
// driver manager to ask.
bool ListDataSources(std::vector<DataSourceName>& out);

// What a connection is made from. The password is only ever handed to the driver.
struct Login {
  std::string dsn;
  std::string uid;
  std::string pwd;
  std::string options;  // further "key=value" pairs, separated by ";"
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
  std::string name;
  int16_t sqlType = 0;
  int32_t columnSize = 0;
  int16_t maxScale = 0;
  bool money = false;
  bool autoIncrement = false;
  bool nullable = true;
  std::string createParams;
};

struct ColumnRow {
  std::string name;
  int16_t sqlType = 0;
  int32_t size = 0;
  int16_t scale = 0;
  bool nullable = true;
  bool autoIncrement = false;
};

struct IndexRow {
  std::string name;
  bool unique = false;
  std::vector<std::pair<std::string, bool>> columns;  // name, descending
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
  bool IsConnected() const { return hDbc_ != nullptr; }

  std::string QuoteChar();  // empty when the driver quotes nothing
  bool DateEscapes();       // the driver takes {d '...'}, {t '...'}, {ts '...'}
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

  void* Handle() const { return hDbc_; }

 private:
  friend class Statement;
  void* hEnv_ = nullptr;
  void* hDbc_ = nullptr;
};

struct ResultColumn {
  std::string name;
  int16_t sqlType = 0;
  uint64_t size = 0;
  int16_t scale = 0;
  bool nullable = true;
  bool autoIncrement = false;
  std::string baseTable;
  std::string baseColumn;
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
  const std::vector<ResultColumn>& Columns() const { return columns_; }
  // 1 a row, 0 the end, -1 an error.
  int Fetch(std::vector<std::optional<std::string>>& row, std::string& error);
  void Close();

 private:
  friend class Connection;

  Connection& rConnection_;
  void* hStmt_ = nullptr;
  std::vector<ResultColumn> columns_;
  std::vector<std::string> bound_;  // parameter texts, alive until the statement runs
  std::vector<long> lengths_;
};

// The diagnostic of a handle, with any "PWD=" value masked.
std::string Diagnostic(int16_t handleType, void* handle);

}  // namespace tbe::odbc
