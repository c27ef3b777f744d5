// The engine's own SQL functions, which the renderer writes for the ODBC scalar functions of a
// file source: an expression of SQLite's evaluated on a connection of the engine's, its texts
// held to a length and its evaluation to a number of steps.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzhooks.h"
#include "sqlite/sqliteconnection.h"

namespace {

// Virtual machine steps between two calls of the progress handler, and the calls allowed.
constexpr int kStepsPerCall = 1000;
constexpr uint64_t kCalls = 1000;
uint64_t nWork = 0;

int Progress(void* pCalls) {
  ++nWork;
  return ++*static_cast<uint64_t*>(pCalls) > kCalls ? 1 : 0;
}

}  // namespace

void KnFuzzStartWork() { nWork = 0; }
uint64_t KnFuzzWork() { return nWork * kStepsPerCall; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  tbe::SqliteConnection aDb;
  std::string aError;
  if (!aDb.Open("", true, false, aError)) std::abort();
  sqlite3* pDb = aDb.Handle();
  sqlite3_limit(pDb, SQLITE_LIMIT_LENGTH, 1 << 20);
  uint64_t nCalls = 0;
  sqlite3_progress_handler(pDb, kStepsPerCall, Progress, &nCalls);
  const std::string aSql = "SELECT " + std::string(reinterpret_cast<const char*>(pData), nSize);
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(pDb, aSql.c_str(), static_cast<int>(aSql.size()), &pStmt, nullptr) ==
          SQLITE_OK &&
      pStmt) {
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(pStmt); ++i) (void)sqlite3_column_text(pStmt, i);
    }
  }
  sqlite3_finalize(pStmt);
  return 0;
}
