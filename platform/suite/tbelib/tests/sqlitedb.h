// An SQLite database in memory with the statement table's schema, in which double quotes
// always mean names (never strings), so that a rendering that names a wrong column fails.
#pragma once

#include <sqlite3.h>

#include <string>

#include "statementtable.h"

class SqliteDb {
 public:
  SqliteDb() {
    if (sqlite3_open(":memory:", &pDb) != SQLITE_OK) return;
    sqlite3_db_config(pDb, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(pDb, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    bReady = sqlite3_exec(pDb, kTbeSqliteSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb() { sqlite3_close(pDb); }

  bool IsReady() const { return bReady; }
  sqlite3* Get() const { return pDb; }

  // Empty when the text prepares, else SQLite's message.
  std::string Prepare(const char* pSql, int nLen = -1) const {
    sqlite3_stmt* pStmt = nullptr;
    const int nRc = sqlite3_prepare_v2(pDb, pSql, nLen, &pStmt, nullptr);
    std::string aError = nRc == SQLITE_OK ? "" : sqlite3_errmsg(pDb);
    if (nRc == SQLITE_OK && !pStmt) aError = "no statement";
    sqlite3_finalize(pStmt);
    return aError;
  }

 private:
  sqlite3* pDb = nullptr;
  bool bReady = false;
};
