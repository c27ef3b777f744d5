#include "base/fieldvalue.h"

#include <sqlite3.h>

#include <cstring>

namespace tbe {

FieldValue FieldValueOf(sqlite3_value* v) {
  FieldValue out;
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
      out.eKind = FieldValue::Kind::Integer;
      out.nInteger = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      out.eKind = FieldValue::Kind::Real;
      out.fReal = sqlite3_value_double(v);
      break;
    default: {
      out.eKind = FieldValue::Kind::Text;
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      out.aText.assign(p == nullptr ? "" : p, static_cast<size_t>(sqlite3_value_bytes(v)));
    }
  }
  return out;
}

void ResultOf(sqlite3_context* pCtx, const FieldValue& value) {
  switch (value.eKind) {
    case FieldValue::Kind::Null: sqlite3_result_null(pCtx); break;
    case FieldValue::Kind::Integer: sqlite3_result_int64(pCtx, value.nInteger); break;
    case FieldValue::Kind::Real: sqlite3_result_double(pCtx, value.fReal); break;
    case FieldValue::Kind::Text: ResultText(pCtx, value.aText); break;
  }
}

void ResultText(sqlite3_context* pCtx, const std::string& text) {
  // A text handed over with its ending zero is one SQLite need not copy again to end it, when
  // a reader asks for it as a C string.
  if (std::memchr(text.data(), 0, text.size()) == nullptr)
    sqlite3_result_text(pCtx, text.c_str(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_result_text(pCtx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace tbe
