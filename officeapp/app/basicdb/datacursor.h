// DataCursor: what the macro database access asks of an engine cursor: moves by direction
// code, the two outside states, the status word of the last operation, the row count, the
// current row and the edits. The engine's cursor stands behind it (TbxDataCursor); tests put a
// fake of their own there.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tbeengine.h"

// The move codes: next, previous, first, last and absolute (to a 1-based record number).
constexpr uint16_t DATA_MOVE_NEXT = 0;
constexpr uint16_t DATA_MOVE_PREVIOUS = 1;
constexpr uint16_t DATA_MOVE_FIRST = 2;
constexpr uint16_t DATA_MOVE_LAST = 3;
constexpr uint16_t DATA_MOVE_ABSOLUTE = 5;

class DataCursor {
 public:
  DataCursor() = default;
  DataCursor(const DataCursor&) = delete;
  DataCursor& operator=(const DataCursor&) = delete;
  virtual ~DataCursor();

  // nValue is 1 for the codes 0 to 3 and the target record number for code 5.
  virtual void Move(uint16_t nCode, int32_t nValue) = 0;
  virtual bool IsBeforeFirst() const = 0;
  virtual bool IsAfterLast() const = 0;
  bool IsOutside() const { return IsBeforeFirst() || IsAfterLast(); }
  // TBE_STATUS_SUCCESS, TBE_STATUS_SUCCESS_INFO or an error (TBE_STATUS_ERROR carries a
  // message to show); the message of the last error.
  virtual uint16_t GetStatus() const = 0;
  virtual String GetMessage() const = 0;
  // Counts all rows (the count is known afterwards); the count, negative read as 0.
  virtual int32_t CountRows() = 0;
  virtual bool IsCountKnown() const = 0;
  virtual int32_t GetCount() const = 0;
  // The 0-based number of the current row, -1 outside.
  virtual int32_t GetRowNumber() const = 0;
  // The current row (value n is column n), null outside.
  virtual TbeRowRef GetRow() const = 0;
  virtual bool IsUpdatable() const = 0;
  // Each 1 when the edit began.
  virtual int16_t BeginAppend() = 0;
  virtual int16_t BeginEdit() = 0;
  // The row being appended or edited; its value n is field n (null beyond the last).
  virtual TbeValue* GetField(uint16_t nColumn) = 0;
  [[nodiscard]] virtual bool Post() = 0;
  virtual void Cancel() = 0;
  [[nodiscard]] virtual bool Delete() = 0;
  virtual void Close() = 0;
};
