// QueryFieldDesc: one column of the query design grid: the field it shows (table, alias,
// qualifier and column name, "*" for all columns, empty for a free column), whether it is
// selected, its six criteria, the column's engine data type and its sort.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kutils/string.h"

class QueryTableModel;

constexpr uint16_t QUERY_CRITERIA_ROWS = 6;
constexpr uint16_t QUERY_SORT_NONE = 0;
constexpr uint16_t QUERY_SORT_ASCENDING = 1;
constexpr uint16_t QUERY_SORT_DESCENDING = 2;

class QueryFieldDesc {
 public:
  // The criterion of row 0 to 5; any other row reads empty and keeps nothing.
  const String& GetCriterion(int32_t nRow) const;
  void SetCriterion(int32_t nRow, const String& rText);
  bool HasCriteria() const;

  // Whether a criterion value for the engine type is a number (a bare word then is a name).
  static bool IsNumericType(uint16_t nType);
  bool IsNumericType() const { return IsNumericType(nDataType); }

  String aTableName;
  String aAlias;
  String aFieldName;
  String aQualifier;
  bool bVisible = false;
  const QueryTableModel* pSourceWindow = nullptr;  // not owned
  uint16_t nDataType = 0;
  uint16_t nSort = QUERY_SORT_NONE;

 private:
  std::array<String, QUERY_CRITERIA_ROWS> aCriteria;
};
