// DataCellSource: what the data grid's cells need of the grid that browses a cursor: whether
// it edits, its current record buffer, and per column the field type (the column's "Table"
// item 247), the alignment (item 245), the value, the engine's description of the column and
// the text of the value in its editing form. The data grid implements it.
#pragma once

#include <cstdint>

#include "kutils/string.h"

struct EngineColumn;
class TbeValue;

class DataCellSource {
 public:
  virtual bool IsEditMode() const = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual bool HasCurrentRecord() const = 0;
  virtual bool IsCurrentRecordDeleted() const = 0;
  virtual uint16_t GetFieldType(uint16_t nColumnId) const = 0;
  virtual uint16_t GetFieldAlignment(uint16_t nColumnId) const = 0;
  // Null when the record buffer or the column's description has none.
  virtual const TbeValue* GetCurrentValue(uint16_t nColumnId) const = 0;
  virtual const EngineColumn* GetEngineColumn(uint16_t nColumnId) const = 0;
  // The browsed object's cell text of the current value for editing (not the display form).
  virtual String GetEditText(uint16_t nColumnId) const = 0;

 protected:
  ~DataCellSource() = default;
};
