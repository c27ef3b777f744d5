/*
 * Holds either a text or a number; setting one resets the other, and reading converts as needed.
 */
#include "kotlib/macrovalue.h"

bool MacroValue::PutString(const String& rText) {
  bText = true;
  aText = rText;
  nValue = 0;
  return true;
}

bool MacroValue::PutInteger(int16_t nNumber) {
  bText = false;
  aText = String();
  nValue = nNumber;
  return true;
}

String MacroValue::GetString() const { return bText ? aText : String(int32_t{nValue}); }

int16_t MacroValue::GetInteger() const {
  if (!bText) return nValue;
  const int32_t n = aText.ToInt32();
  // Clamps instead of wrapping: 70000 becomes 32767, not 4464.
  return static_cast<int16_t>(n < INT16_MIN ? INT16_MIN : n > INT16_MAX ? INT16_MAX : n);
}
