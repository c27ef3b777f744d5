/*
 * Wraps an engine cursor for reading rows by column name and for appending new ones. The
 * constructor fixes the state once from the opening; later moves and writes do not change it, so a
 * reader loops on IsOnRow and Next. Appending needs the order StartNewRow, SetText for the
 * columns, InsertRow, and the first and last of these refresh the status.
 */
#include "tavfrm/databasecursor.h"

#include <algorithm>

#include "tbeengine.h"

namespace {

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace

DatabaseCursor::DatabaseCursor(TbeDatabase* pNewDatabase, std::unique_ptr<TbeCursor> pNewCursor,
                               const TbeStatus& rStatus)
    : pDatabase(pNewDatabase), pCursor(std::move(pNewCursor)), aStatus(rStatus) {
  // An error status wins over an open cursor, so a table that opened but cannot be appended to
  // still ends up as DB_CURSOR_ERROR.
  if (!pCursor || !pCursor->IsOpen() || aStatus.IsError())
    nState = DB_CURSOR_ERROR;
  else
    nState = IsOnRow() ? DB_CURSOR_ROWS : DB_CURSOR_EMPTY;
}

DatabaseCursor::~DatabaseCursor() {
  // The engine's cursor goes first, while the reference still keeps its database alive.
  pCursor.reset();
  if (pDatabase != nullptr) pDatabase->Release();
}

// A row being edited does not count, so GetText answers an empty text between StartNewRow and the
// end of editing.
bool DatabaseCursor::IsOnRow() const {
  return pCursor && pCursor->IsOpen() && !pCursor->IsBeforeFirst() && !pCursor->IsAfterLast() &&
         pCursor->GetRow() != nullptr && !pCursor->IsEditing();
}

bool DatabaseCursor::Next() {
  return pCursor && pCursor->IsOpen() && pCursor->Move(TBE_MOVE_NEXT, 1) && IsOnRow();
}

uint16_t DatabaseCursor::FindColumn(const String& rName) const {
  if (!pCursor) return 0;
  const TbeColumnListRef pColumns = pCursor->GetColumns();
  if (!pColumns) return 0;
  const std::string aName = Std(rName);
  // Columns count from 1, which leaves 0 free to mean "not found". With equal names the first one
  // wins.
  for (size_t n = 1; n < pColumns->size(); ++n) {
    const String aColumn(
        (*pColumns)[n].aName.c_str(),
        static_cast<uint16_t>(std::min<size_t>((*pColumns)[n].aName.size(), STRING_MAXLEN)));
    if (aColumn.EqualsIgnoreCase(rName)) return static_cast<uint16_t>(n);
  }
  return 0;
}

String DatabaseCursor::GetText(const String& rColumn) const {
  const uint16_t n = FindColumn(rColumn);
  if (n == 0 || !IsOnRow()) return String();
  const TbeRowRef pRow = pCursor->GetRow();
  const TbeValue* pValue = pRow ? pRow->GetValue(n) : nullptr;
  if (pValue == nullptr || pValue->IsNull()) return String();
  const std::string aText = pValue->GetString();
  return String(aText.c_str(),
                static_cast<uint16_t>(std::min<size_t>(aText.size(), STRING_MAXLEN)));
}

bool DatabaseCursor::StartNewRow() {
  // The state is checked as well as the pointer because a cursor in the error state may still hold
  // an engine cursor.
  if (!pCursor || nState == DB_CURSOR_ERROR) return false;
  const bool bOk = pCursor->BeginInsert();
  aStatus = pCursor->GetStatus();
  return bOk;
}

bool DatabaseCursor::SetText(const String& rColumn, const String& rValue) {
  const uint16_t n = FindColumn(rColumn);
  // FindColumn answers 0 for a null cursor, so the first test also guards the use of pCursor in
  // the second.
  if (n == 0 || !pCursor->IsEditing()) return false;
  const TbeRowRef pRow = pCursor->GetRow();
  TbeValue* pValue = pRow ? pRow->GetValue(n) : nullptr;
  if (pValue == nullptr) return false;
  pValue->SetString(Std(rValue));
  pValue->MarkChanged();
  return true;
}

bool DatabaseCursor::InsertRow() {
  // Refused unless a row was started, in which case the status stays as it was.
  if (!pCursor || !pCursor->IsEditing()) return false;
  const bool bOk = pCursor->Write();
  aStatus = pCursor->GetStatus();
  return bOk;
}

// Ends the engine's cursor but keeps the object and its database reference; afterwards IsOnRow and
// Next answer false while GetState keeps its old value.
void DatabaseCursor::Close() {
  if (pCursor) pCursor->Close();
}
