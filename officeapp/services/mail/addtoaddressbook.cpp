// AddToAddressBook (messageheadercontrol.h): the address book's table of the database manager,
// a look-up for the row first, then the new row.
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/messagedialog.h"
#include "app/tlvresid.h"
#include "services/mail/messageheadercontrol.h"
#include "tavfrm/databasemanager.h"
#include "tavfrm/frameworkapplication.h"

namespace {

constexpr uint16_t kDuplicateQueryId = 16556;
// Has to be the same character as in the ESCAPE clauses of HasRow, which spell it out again.
constexpr char kEscape = '\\';

// The value as a LIKE pattern that matches only itself.
String LiteralPattern(const String& rValue) {
  String aPattern;
  for (uint16_t n = 0; n < rValue.Len(); ++n) {
    const char c = rValue.GetChar(n);
    // The escape character is escaped as well, or it would swallow the character after it: a_b
    // becomes a\_b, and a\b becomes a\\b.
    if (c == '%' || c == '_' || c == kEscape) aPattern += kEscape;
    aPattern += c;
  }
  return aPattern;
}

// Whether a row of the address and names is in the table.
bool HasRow(DatabaseConnection& rConnection, const String& rTable, const String& rFirst,
            const String& rLast, const String& rAddress) {
  // A table name cannot be bound as a parameter, so it is quoted into the statement, while the
  // values travel separately. Each further condition adds its text and its value together, which
  // keeps the question marks and aValues in step.
  String aStatement = String("SELECT * FROM ") + rConnection.QuoteIdentifier(rTable) +
                      String(" WHERE EMAIL LIKE ? ESCAPE '\\'");
  std::vector<String> aValues{LiteralPattern(rAddress)};
  // An empty name adds no condition: with both names empty, any row with the address counts as a
  // match.
  if (!rFirst.IsEmpty()) {
    aStatement += String(" AND VORNAME LIKE ? ESCAPE '\\'");
    aValues.push_back(LiteralPattern(rFirst));
  }
  if (!rLast.IsEmpty()) {
    aStatement += String(" AND NAME LIKE ? ESCAPE '\\'");
    aValues.push_back(LiteralPattern(rLast));
  }
  std::unique_ptr<DatabaseCursor> pCursor = rConnection.OpenCursor(aStatement, aValues);
  // A cursor that could not be opened counts as no match, and the caller then goes on without
  // asking.
  return pCursor && pCursor->GetState() == DB_CURSOR_ROWS;
}

}  // namespace

// Returns true only when the row was inserted; a missing database manager, connection or table
// name, a refused duplicate and a failed write all give false.
bool AddToAddressBook(const String& rFirst, const String& rLast, const String& rAddress,
                      Window* pParent) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr;
  if (!pManager) return false;
  Application::BeginWaitCursor();
  const String aTable = pManager->GetAddressTable();
  CountedRef<DatabaseConnection> pConnection =
      pManager->OpenConnection(pManager->GetAddressSource(), 1, 1);
  const bool bThere =
      pConnection && !aTable.IsEmpty() && HasRow(*pConnection, aTable, rFirst, rLast, rAddress);
  // The wait cursor ends before the early return and before the question, so it neither stays on
  // nor shows over the dialog.
  Application::EndWaitCursor();
  if (!pConnection || aTable.IsEmpty()) return false;
  if (bThere) {
    QueryMessageDialog aQuery(pParent, TlvResId(kDuplicateQueryId));
    // Only Yes goes on, and it appends a second row; the existing one is not changed.
    if (aQuery.Execute() != RET_YES) return false;
  }
  std::unique_ptr<DatabaseCursor> pTable = pConnection->OpenTable(aTable, 1, DB_TABLE_APPEND);
  if (!pTable || pTable->GetState() == DB_CURSOR_ERROR) return false;
  Application::BeginWaitCursor();
  bool bAdded = pTable->StartNewRow();
  const struct {
    const char* pColumn;
    const String& rValue;
  } aColumns[] = {{"VORNAME", rFirst}, {"NAME", rLast}, {"EMAIL", rAddress}};
  for (const auto& r : aColumns)
    if (bAdded && pTable->HasColumn(String(r.pColumn)))
      bAdded = pTable->SetText(String(r.pColumn), r.rValue);
  bAdded = bAdded && pTable->InsertRow();
  Application::EndWaitCursor();
  // Reached after a failure too, so the table is closed either way.
  pTable->Close();
  return bAdded;
}
