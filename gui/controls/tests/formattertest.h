// What the formatter tests share: two international settings (a comma and a 24-hour clock
// without AM and PM; a dot and AM/PM with two-digit years), set field by field so that they
// do not follow the library's defaults, a key event and a text as a standard string.
#pragma once

#include <cstdint>
#include <string>

#include "app/keyevent.h"
#include "kutils/international.h"

namespace formattertest {

// Comma decimals, dot thousands, a 24-hour clock without AM and PM, day.month.year.
inline International CommaSettings() {
  International a(LANGUAGE_GERMAN, LANGUAGE_GERMAN);
  a.SetNumDecimalSep(',');
  a.SetNumThousandSep('.');
  a.SetNumLeadingZero(true);
  a.SetTimeFormat(HOUR_24);
  a.SetTimeLeadingZero(true);
  a.SetTimeAM("");
  a.SetTimePM("");
  a.SetTimeSep(':');
  a.SetTime100SecSep(',');
  a.SetDateFormat(DMY);
  a.SetDateSep('.');
  a.SetDateDayLeadingZero(true);
  a.SetDateMonthLeadingZero(true);
  a.SetDateCentury(true);
  a.SetCurrSymbol("DM");
  a.SetCurrPositiveFormat(3);
  a.SetCurrNegativeFormat(8);
  a.SetCurrDigits(2);
  a.SetNumDigits(2);
  return a;
}

// Dot decimals, comma thousands, AM and PM, month/day/year with two-digit years.
inline International DotSettings() {
  International a(LANGUAGE_ENGLISH_US, LANGUAGE_ENGLISH_US);
  a.SetNumDecimalSep('.');
  a.SetNumThousandSep(',');
  a.SetNumLeadingZero(true);
  a.SetTimeFormat(HOUR_12);
  a.SetTimeLeadingZero(false);
  a.SetTimeAM("AM");
  a.SetTimePM("PM");
  a.SetTimeSep(':');
  a.SetTime100SecSep('.');
  a.SetDateFormat(MDY);
  a.SetDateSep('/');
  a.SetDateDayLeadingZero(false);
  a.SetDateMonthLeadingZero(false);
  a.SetDateCentury(false);
  a.SetLongDateFormat(MDY);
  a.SetCurrSymbol("$");
  a.SetCurrPositiveFormat(0);
  a.SetCurrNegativeFormat(0);
  a.SetCurrDigits(2);
  a.SetNumDigits(2);
  return a;
}

inline std::string S(const String& r) { return r.GetStr(); }

inline KeyEvent Key(uint16_t nCode, char c = 0) {
  KeyEvent a;
  a.aKeyCode = KeyCode(nCode);
  a.cChar = static_cast<uint8_t>(c);
  return a;
}

}  // namespace formattertest
