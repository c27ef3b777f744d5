/*
 * Opens engine cursors on one database and hands them out as DatabaseCursor objects. OpenCursor
 * and OpenTable follow the same path: make the engine cursor, open it, copy its status, then let
 * Wrap join cursor, status and a database reference. Failures travel in that status, so the caller
 * still gets an object to ask. Each cursor handed out is also recorded with the manager.
 */
#include "tavfrm/databaseconnection.h"

#include <algorithm>
#include <new>

#include "tavfrm/databasemanager.h"
#include "tbeengine.h"

namespace {

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The length is cut to STRING_MAXLEN before the cast to 16 bits; a bare cast would turn a size of
// 65536 into 0.
String ToString(const std::string& r) {
  return String(r.c_str(), static_cast<uint16_t>(std::min<size_t>(r.size(), STRING_MAXLEN)));
}

}  // namespace

DatabaseConnection::DatabaseConnection(DatabaseManager& rNewManager, const String& rSource,
                                       TbeDatabase* pNewDatabase)
    : rManager(rNewManager), aSource(rSource), pDatabase(pNewDatabase) {}

// Gives back the reference the constructor took over without an AddRef of its own. Cursors still
// open hold theirs.
DatabaseConnection::~DatabaseConnection() {
  if (pDatabase != nullptr) pDatabase->Release();
}

String DatabaseConnection::QuoteIdentifier(const String& rName) const {
  TbeConnection* pConnection = pDatabase->GetConnection();
  return pConnection ? ToString(pConnection->QuoteIdentifier(Std(rName))) : rName;
}

std::unique_ptr<DatabaseCursor> DatabaseConnection::Wrap(std::unique_ptr<TbeCursor> pCursor,
                                                         const TbeStatus& rStatus) {
  // The cursor keeps the database while it lives, longer than the connection if need be.
  pDatabase->AddRef();
  auto pResult = std::unique_ptr<DatabaseCursor>(
      new (std::nothrow) DatabaseCursor(pDatabase, std::move(pCursor), rStatus));
  // Without a DatabaseCursor nobody would give back the reference added above, so it is released
  // here.
  if (!pResult) pDatabase->Release();
  return pResult;
}

std::unique_ptr<DatabaseCursor> DatabaseConnection::OpenCursor(
    const String& rStatement, const std::vector<String>& rParameters) {
  std::unique_ptr<TbeCursor> pCursor(
      pDatabase->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  TbeStatus aStatus;
  if (!pCursor) {
    aStatus.SetError(TBE_ERROR_NO_MEMORY, "no memory for the cursor");
  } else if (pCursor->Prepare(Std(rStatement))) {
    const TbeRowRef pValues = pCursor->GetParameterRow();
    // Place 0 of the row is no parameter, so two "?" make a count of 3 and nWanted 2, and the
    // texts go to places 1 and 2.
    const size_t nWanted = pValues ? pValues->Count() - 1 : 0;
    // A wrong count is reported as an error and the statement is not executed.
    if (nWanted != rParameters.size()) {
      aStatus.SetError(TBE_ERROR_GENERAL, "the statement wants another count of parameters");
    } else {
      for (size_t n = 0; n < nWanted; ++n) pValues->GetValue(n + 1)->SetString(Std(rParameters[n]));
      // The result of the move is dropped because a statement without rows is no failure;
      // DatabaseCursor works out its state from whether it stands on a row.
      if (pCursor->Execute()) (void)pCursor->Move(TBE_MOVE_NEXT, 1);
      // The status is copied while pCursor still owns the cursor; Wrap takes it away below.
      aStatus = pCursor->GetStatus();
    }
  } else {
    aStatus = pCursor->GetStatus();
  }
  std::unique_ptr<DatabaseCursor> pResult = Wrap(std::move(pCursor), aStatus);
  if (pResult) rManager.Record("Cursor", rStatement, pResult->GetState());
  return pResult;
}

std::unique_ptr<DatabaseCursor> DatabaseConnection::OpenTable(const String& rTable, uint16_t nShare,
                                                              uint16_t nMode) {
  // Only appending asks for a cursor that is not read-only. Such a cursor is not moved to a first
  // row either.
  const uint16_t nFlags = nMode == DB_TABLE_APPEND ? 0 : TBE_CURSOR_READONLY;
  std::unique_ptr<TbeCursor> pCursor(pDatabase->NewCursor(false, 1, nFlags));
  TbeStatus aStatus;
  if (!pCursor) {
    aStatus.SetError(TBE_ERROR_NO_MEMORY, "no memory for the cursor");
  } else {
    if (pCursor->Open(Std(rTable)) && nMode != DB_TABLE_APPEND)
      (void)pCursor->Move(TBE_MOVE_NEXT, 1);
    aStatus = pCursor->GetStatus();
    // A table may open and yet refuse changes; the error set here makes the state DB_CURSOR_ERROR
    // although the engine's cursor is open.
    if (aStatus.IsSuccess() && nMode == DB_TABLE_APPEND && !pCursor->IsUpdatable())
      aStatus.SetError(TBE_ERROR_NOT_UPDATABLE, "the table takes no rows");
  }
  std::unique_ptr<DatabaseCursor> pResult = Wrap(std::move(pCursor), aStatus);
  // Share goes in the upper 16 bits and mode in the lower: share 2 with mode 4 is recorded as
  // 0x00020004.
  if (pResult) rManager.Record("Table", rTable, static_cast<uint32_t>(nShare) << 16 | nMode);
  return pResult;
}
