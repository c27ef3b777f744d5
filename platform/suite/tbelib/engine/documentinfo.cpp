// What a database document says of itself, read without opening it as a database: no data
// source is opened, no password unsealed and the registry is not asked.
#include <sqlite3.h>

#include "base/dospath.h"
#include "engine/internal.h"

namespace {

// One value of the document's settings; false when the file holds no settings at all.
bool ReadInfo(sqlite3* pDb, const char* pKey, std::string& rValue) {
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(pDb, "SELECT value FROM tbe_info WHERE key = ?", -1, &pStmt, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_bind_text(pStmt, 1, pKey, -1, SQLITE_STATIC);
  const int nStep = sqlite3_step(pStmt);
  const char* pText =
      nStep == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 0)) : nullptr;
  rValue = tbe::Utf8ToAnsi(pText != nullptr ? pText : "");
  sqlite3_finalize(pStmt);
  return nStep == SQLITE_ROW || nStep == SQLITE_DONE;
}

}  // namespace

bool TbeReadDocumentInfo(const std::string& rFile, std::string& rKind, std::string& rTitle) {
  rKind.clear();
  rTitle.clear();
  tbe::HostFile aHost;
  tbe::SqliteConnection aStore;
  std::string aError, aConnect;
  if (!tbe::ResolveDosPath(rFile, aHost) || !aHost.bExists || aHost.bDirectory ||
      !aStore.Open(rFile, false, true, aError) || !ReadInfo(aStore.Handle(), "connect", aConnect) ||
      !ReadInfo(aStore.Handle(), "title", rTitle)) {
    rTitle.clear();
    return false;
  }
  const tbe::ConnectSettings aSettings(aConnect);
  if (!aSettings.IsComplete()) {
    rTitle.clear();
    return false;
  }
  rKind = aSettings.Get("typ");
  return true;
}
