/*
 * Opens one SQLite handle through the DOS file layer, restricts it, and keeps it for running
 * statements until it is closed. Open sets the options, registers modules and functions, and
 * installs the authorizer last; SQLite then calls Authorize as it compiles statements. Virtual
 * tables can be made or dropped only while the depth counter shared with EngineWork is above zero,
 * which ExecEngine arranges around Exec. SqlLiteral and SqlIdentifier quote text for use inside
 * statements.
 */
#include "sqlite/sqliteconnection.h"

#include <sqlite3.h>
#include <cstring>

#include "base/textcodec.h"
#include "dbase/dbfvtab.h"
#include "sqlite/dosvfs.h"
#include "textfile/textvtab.h"

namespace tbe {

namespace {

// Pragmas that take an argument only to say what they report.
bool IsReadingPragma(const char* pName) {
  for (const char* p :
       {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list"})
    if (EqualNoCase(pName, p)) return true;
  return false;
}

bool IsEngineModule(const char* pModule) {
  return pModule != nullptr && (std::strcmp(pModule, dbase::kDbfModule) == 0 ||
                                std::strcmp(pModule, textfile::kTextModule) == 0);
}

}  // namespace

SqliteConnection::~SqliteConnection() { Close(); }

void SqliteConnection::Close() {
  // The v2 close accepts a handle that still has unfinished statements: SQLite frees it once the
  // last of them is finalized.
  if (pDb != nullptr) sqlite3_close_v2(pDb);
  pDb = nullptr;
}

int SqliteConnection::Authorize(void* pData, int action, const char* p1, const char* p2,
                                const char*, const char*) {
  auto* self = static_cast<SqliteConnection*>(pData);
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    case SQLITE_PRAGMA: return p2 == nullptr || IsReadingPragma(p1) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      // For both actions SQLite passes the table's name in p1 and the module's in p2.
      return self->nEngineDepth > 0 && IsEngineModule(p2) ? SQLITE_OK : SQLITE_DENY;
    default: return SQLITE_OK;
  }
}

bool SqliteConnection::Open(const std::string& dosPath, bool create, bool readOnly,
                            std::string& error) {
  Close();
  if (!RegisterDosVfs()) {
    error = "SQLite has no file system to build on";
    return false;
  }
  int flags =
      readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  std::string name = dosPath.empty() ? ":memory:" : dosPath;
  if (dosPath.empty()) flags |= SQLITE_OPEN_MEMORY | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(name.c_str(), &pDb, flags, kDosVfs);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle. Its message must be copied before Close frees
    // the handle.
    error = pDb != nullptr ? sqlite3_errmsg(pDb) : "SQLite cannot open the database";
    if (rc == SQLITE_CANTOPEN) error = "the database file cannot be opened: " + dosPath;
    Close();
    return false;
  }
  sqlite3_db_config(pDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Double quotes always name something: a misspelt name is an error, never a text.
  sqlite3_db_config(pDb, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(pDb, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(pDb, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(pDb, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_extended_result_codes(pDb, 1);
  // SQLite keeps the addresses of aScalars and of this object, so the connection must stay where
  // it is while the handle lives.
  if (dbase::RegisterDbfModule(pDb) != SQLITE_OK ||
      textfile::RegisterTextModule(pDb) != SQLITE_OK ||
      RegisterScalarFunctions(pDb, &aScalars) != SQLITE_OK ||
      sqlite3_set_authorizer(pDb, &SqliteConnection::Authorize, this) != SQLITE_OK) {
    error = sqlite3_errmsg(pDb);
    Close();
    return false;
  }
  // A locked database is retried for up to 2000 milliseconds before the statement fails as busy.
  sqlite3_busy_timeout(pDb, 2000);
  return true;
}

bool SqliteConnection::Exec(const std::string& sql, std::string& error) {
  if (pDb == nullptr) {
    error = "the database is not open";
    return false;
  }
  char* pMessage = nullptr;
  // Execution stops at the first failing statement; those before it in the same text have already
  // run.
  if (sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, &pMessage) != SQLITE_OK) {
    error = pMessage != nullptr ? pMessage : sqlite3_errmsg(pDb);
    sqlite3_free(pMessage);
    return false;
  }
  return true;
}

bool SqliteConnection::ExecEngine(const std::string& sql, std::string& error) {
  // sqlite3_exec compiles and runs inside this scope, so the authorizer sees the raised depth. A
  // counter lets scopes nest.
  EngineWork work(*this);
  return Exec(sql, error);
}

std::string SqliteConnection::LastError() const {
  return pDb == nullptr ? std::string("the database is not open") : sqlite3_errmsg(pDb);
}

std::string SqlLiteral(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    // O'Neil becomes 'O''Neil'.
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string SqlIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace tbe
