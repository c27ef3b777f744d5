// A field's value on its way between a file table and SQLite.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3_value;
struct sqlite3_context;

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

}  // namespace tbe
