/*
 * Turns the drag data of a database object into one text of addresses. The entry point for drops
 * fetches the text from the drag item and finds the database manager; the second function parses
 * the text, opens the source and collects a column through a cursor. Failures on the way end in an
 * empty string, so a caller cannot tell them from a result without text.
 */
#include "services/mail/readdroppedemailaddresses.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "services/mail/dbdragformats.h"
#include "tavfrm/databasemanager.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// One statement that only reads: it starts with SELECT and no ";" ends it early.
bool IsSingleSelect(const String& rCommand) {
  String aText = rCommand;
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  // Seven characters are the keyword and the one after it, which must be white space, so
  // "SELECTED" is refused.
  if (aText.Len() < 7 || !aText.Copy(0, 6).EqualsIgnoreCase(String("SELECT"))) return false;
  const char cAfter = aText.GetChar(6);
  if (cAfter != ' ' && cAfter != '\t' && cAfter != '\r' && cAfter != '\n') return false;
  // A semicolon anywhere refuses the text, even inside a quoted value or at the very end.
  return aText.Search(';') == STRING_NOTFOUND;
}

std::unique_ptr<DatabaseCursor> OpenObject(DatabaseConnection& rConnection,
                                           const DbDragData& rData) {
  std::unique_ptr<DatabaseCursor> pCursor = rConnection.OpenTable(rData.aObject, 1, DB_TABLE_READ);
  if (pCursor && pCursor->GetState() != DB_CURSOR_ERROR) return pCursor;
  if (!IsSingleSelect(rData.aCommand)) return nullptr;
  pCursor = rConnection.OpenCursor(rData.aCommand);
  if (pCursor && pCursor->GetState() != DB_CURSOR_ERROR) return pCursor;
  return nullptr;
}

}  // namespace

String ReadEmailAddressesOf(const String& rText, DatabaseManager& rManager) {
  DbDragData aData;
  if (!DbDragFormats::ParseData(rText, aData)) return String();
  CountedRef<DatabaseConnection> pConnection = rManager.OpenConnection(aData.aSource, 1, 1);
  if (!pConnection) return String();
  std::unique_ptr<DatabaseCursor> pCursor = OpenObject(*pConnection, aData);
  if (!pCursor || !pCursor->HasColumn(String("EMAIL"))) return String();

  // The cursor only moves forward: the values up to the highest row named are read once and
  // then taken in the order the rows were named.
  const bool bAll = aData.aRows.empty();
  // For the rows 3 and 1 this is 3, so three values are read and the third comes out first.
  const uint32_t nLast =
      bAll ? DB_DRAG_MAX_ROWS : *std::max_element(aData.aRows.begin(), aData.aRows.end());
  std::vector<String> aValues;
  for (bool bRow = pCursor->IsOnRow(); bRow && aValues.size() < nLast; bRow = pCursor->Next())
    aValues.push_back(pCursor->GetText(String("EMAIL")));
  pCursor->Close();
  if (bAll)
    for (uint32_t n = 1; n <= aValues.size(); ++n) aData.aRows.push_back(n);

  String aResult;
  for (const uint32_t nRow : aData.aRows) {
    // Rows count from 1. One row past the end empties the whole result instead of leaving a gap.
    if (nRow > aValues.size()) return String();
    aResult += aValues[nRow - 1];
    aResult += ',';
  }
  // Only the last comma goes. An empty value keeps its place, as in "a,,c" for three rows with the
  // second empty.
  if (!aResult.IsEmpty()) aResult.Erase(static_cast<uint16_t>(aResult.Len() - 1), 1);
  return aResult;
}

String ReadDroppedEmailAddresses(uint16_t nItem) {
  String aText;
  if (!DbDragFormats::ReadItem(nItem, DbDragFormats::DataFormat(), aText)) return String();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr;
  return pManager ? ReadEmailAddressesOf(aText, *pManager) : String();
}
