// DatabaseCursor: the rows of a statement or a table as the database manager hands them out,
// over a cursor of the database engine. It stands on its first row as soon as it opened; its
// state says how the opening went:
//   DB_CURSOR_ROWS (10)   open, on a row
//   DB_CURSOR_EMPTY (11)  open, without rows (or a table opened to append)
//   DB_CURSOR_ERROR (13)  not open; the status tells why
// A table opened to append takes new rows: start one, set its columns, insert it.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"
#include "tbestatus.h"

class TbeCursor;
class TbeDatabase;

constexpr uint16_t DB_CURSOR_ROWS = 10;
constexpr uint16_t DB_CURSOR_EMPTY = 11;
constexpr uint16_t DB_CURSOR_ERROR = 13;

class DatabaseCursor {
 public:
  // Takes the engine's cursor (null: a cursor that did not open) and a reference to its
  // database, which it releases at its end.
  DatabaseCursor(TbeDatabase* pNewDatabase, std::unique_ptr<TbeCursor> pNewCursor,
                 const TbeStatus& rStatus);
  DatabaseCursor(const DatabaseCursor&) = delete;
  DatabaseCursor& operator=(const DatabaseCursor&) = delete;
  ~DatabaseCursor();

  uint16_t GetState() const { return nState; }
  const TbeStatus& GetStatus() const { return aStatus; }
  bool IsOnRow() const;
  // To the next row; false after the last.
  bool Next();

  // The place of the column of that name (from 1, letter case ignored); 0 when there is none.
  uint16_t FindColumn(const String& rName) const;
  bool HasColumn(const String& rName) const { return FindColumn(rName) != 0; }
  // The current row's value of the column as a text; empty for null or no such column.
  String GetText(const String& rColumn) const;

  // A new row to append; its columns' values; the row written. False (the status says why)
  // for a cursor that takes no rows, no such column, or a refused row.
  [[nodiscard]] bool StartNewRow();
  [[nodiscard]] bool SetText(const String& rColumn, const String& rValue);
  [[nodiscard]] bool InsertRow();

  void Close();

 private:
  TbeDatabase* pDatabase;
  std::unique_ptr<TbeCursor> pCursor;
  TbeStatus aStatus;
  uint16_t nState;
};
