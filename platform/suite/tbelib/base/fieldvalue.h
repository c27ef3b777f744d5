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
  Kind eKind = Kind::Null;
  int64_t nInteger = 0;
  double fReal = 0;
  std::string aText;  // UTF-8
};

FieldValue FieldValueOf(sqlite3_value* pValue);
void ResultOf(sqlite3_context* pContext, const FieldValue& value);
void ResultText(sqlite3_context* pContext, const std::string& text);  // UTF-8

// An argument of CREATE VIRTUAL TABLE without its quotes.
std::string UnquoteArgument(const char* pArgument);

// Plans a scan: a row id equal to a value reads one row, anything else reads them all.
int PlanRowidOrScan(sqlite3_index_info* pInfo, double scanCost);

}  // namespace tbe
