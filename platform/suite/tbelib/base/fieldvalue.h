// A field's value on its way between a file table and SQLite, and what the file tables'
// virtual tables share.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3_value;
struct sqlite3_context;
struct sqlite3_index_info;

namespace tbe {

struct FieldValue {
  enum class Kind { Null, Integer, Real, Text };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0;
  std::string text;  // UTF-8
};

FieldValue FieldValueOf(sqlite3_value* pValue);
void ResultOf(sqlite3_context* pContext, const FieldValue& value);

// An argument of CREATE VIRTUAL TABLE without its quotes.
std::string UnquoteArgument(const char* pArgument);

// Plans a scan: a row id equal to a value reads one row, anything else reads them all.
int PlanRowidOrScan(sqlite3_index_info* pInfo, double scanCost);

}  // namespace tbe
