// DataColumnSet: the columns of a table, query or statement as the macro database access
// reads them: their descriptions (1-based) and the formatted text of a value of a column,
// in the column's number format. The database module's table or query object stands behind
// it (TbxDataColumnSet).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "columndescription.h"
#include "kutils/string.h"

class TbeValue;

class DataColumnSet {
 public:
  explicit DataColumnSet(std::vector<ColumnDescription> aNewColumns)
      : aColumns(std::move(aNewColumns)) {}
  DataColumnSet(const DataColumnSet&) = delete;
  DataColumnSet& operator=(const DataColumnSet&) = delete;
  virtual ~DataColumnSet();

  uint16_t Count() const { return static_cast<uint16_t>(aColumns.size()); }
  // Column nColumn (from 1); null outside 1 to Count().
  const ColumnDescription* Get(uint16_t nColumn) const {
    return nColumn >= 1 && nColumn <= aColumns.size() ? &aColumns[nColumn - 1] : nullptr;
  }
  // Whether the column's number format is a text format.
  virtual bool IsTextFormat(uint16_t nColumn) const = 0;
  // The value's text in column nColumn's format; bFormat as the caller's format flag.
  virtual String Format(const TbeValue& rValue, uint16_t nColumn, bool bFormat) const = 0;
  // Reads a text as a number in the column's format; false when it is none.
  virtual bool ParseNumber(const String& rText, uint16_t nColumn, double& rNumber) const = 0;

 private:
  std::vector<ColumnDescription> aColumns;
};
