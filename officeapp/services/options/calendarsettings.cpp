/*
 * Turns the text of a calendar URL into settings, and a URL template plus a date into a URL. Parse
 * starts from defaults and overwrites a setting only with a value that passes its check, so a bad
 * part leaves the default or an earlier good value standing; of several good parts with one key,
 * the last wins. Expand works on a copy of the template and runs one replacement pass for each
 * placeholder. The helpers above them hold no state.
 */
#include "services/options/calendarsettings.h"

#include <cstdio>

#include "kutils/international.h"

namespace {

// The position is the colour number, "black" being 0 and "white" 15. The calendar window casts
// that number to ColorName, so the order must not change.
constexpr const char* kColors[16] = {
    "black",     "blue",       "green",       "cyan",      "red",          "magenta",
    "brown",     "gray",       "lightgray",   "lightblue", "lightgreen",   "lightcyan",
    "lightred",  "lightmagenta", "yellow",    "white"};

String Trimmed(String a) {
  a.EraseLeadingChars(' ');
  a.EraseTrailingChars(' ');
  return a;
}

// Whether the text begins with the key, ignoring ASCII case.
bool StartsWith(const String& rText, const char* pKey) {
  const String aKey(pKey);
  return rText.Len() >= aKey.Len() && rText.CompareIgnoreCase(aKey, aKey.Len()) == COMPARE_EQUAL;
}

// A decimal number of 1 to 5 digits, alone; -1 for anything else.
int32_t Number(const String& rText) {
  // Five digits cannot overflow the result, and as a sign is refused, -1 is free to mean failure.
  if (rText.IsEmpty() || rText.Len() > 5) return -1;
  for (uint16_t n = 0; n < rText.Len(); ++n)
    if (rText.GetChar(n) < '0' || rText.GetChar(n) > '9') return -1;
  return rText.ToInt32();
}

// May have written to rDate even when it returns false, so the caller passes a local and copies it
// only on success.
bool ParseDate(const String& rValue, Date& rDate) {
  if (rValue.GetTokenCount('.') != 3) return false;
  const int32_t nDay = Number(Trimmed(rValue.GetToken(0, '.')));
  const int32_t nMonth = Number(Trimmed(rValue.GetToken(1, '.')));
  int32_t nYear = Number(Trimmed(rValue.GetToken(2, '.')));
  if (nDay < 1 || nMonth < 1 || nMonth > 12 || nYear < 0) return false;
  // 49 becomes 2049 and 50 becomes 1950, while 100 and above are taken as written.
  if (nYear < 100) nYear += nYear > 49 ? 1900 : 2000;
  // Needs the month already checked and the full year, as February depends on it: 29.2.2024 passes
  // and 29.2.2023 does not.
  if (nDay > Date::DaysInMonth(static_cast<uint16_t>(nMonth), static_cast<uint16_t>(nYear)))
    return false;
  rDate = Date(static_cast<uint16_t>(nDay), static_cast<uint16_t>(nMonth),
               static_cast<uint16_t>(nYear));
  return rDate.IsValid();
}

// Swaps characters one for one, so positions found in the result are valid in the original text.
// ReplaceAll relies on this.
String Lowered(String a) {
  for (uint16_t n = 0; n < a.Len(); ++n) {
    const char c = a.GetChar(n);
    if (c >= 'A' && c <= 'Z') a.SetChar(n, static_cast<char>(c - 'A' + 'a'));
  }
  return a;
}

String Encoded(const String& rValue) {
  String aOut;
  for (uint16_t n = 0; n < rValue.Len(); ++n) {
    // Unsigned, so that characters above 127 do not turn negative, which would miss the test below
    // and spoil the two hex digits.
    const auto c = static_cast<unsigned char>(rValue.GetChar(n));
    if (c == ' ' || c == '%' || c == '&' || c == '#' || c > 127) {
      // Room for the percent sign, two digits and the closing zero: a blank gives "%20".
      char aHex[4];
      std::snprintf(aHex, sizeof aHex, "%%%02X", c);
      aOut += aHex;
    } else {
      aOut += static_cast<char>(c);
    }
  }
  return aOut;
}

// Every occurrence of the placeholder (ignoring ASCII case) replaced by the value.
void ReplaceAll(String& rText, const char* pPlaceholder, const String& rValue) {
  const String aKey(pPlaceholder);
  const String aEncoded = Encoded(rValue);
  // The search runs on a lowered copy, so the placeholder must be given in lower case. Both
  // strings get each replacement, which keeps their positions equal.
  String aLower = Lowered(rText);
  uint16_t nAt = aLower.Search(aKey);
  while (nAt != STRING_NOTFOUND) {
    rText.Replace(nAt, aKey.Len(), aEncoded);
    aLower.Replace(nAt, aKey.Len(), Lowered(aEncoded));
    // Continues behind the inserted value, so a value is not searched for the same placeholder
    // again.
    nAt = aLower.Search(aKey, static_cast<uint16_t>(nAt + aEncoded.Len()));
  }
}

String Decimal(uint32_t n) { return String(n); }

}  // namespace

CalendarSettings CalendarSettings::Parse(const String& rText) {
  CalendarSettings aSettings;
  const uint16_t nParts = rText.GetTokenCount('&');
  for (uint16_t n = 0; n < nParts; ++n) {
    const String aPart = Trimmed(rText.GetToken(n, '&'));
    // Call it only after StartsWith has matched the same key, as it cuts off the key's length
    // without comparing.
    auto Value = [&](const char* pKey) {
      return Trimmed(aPart.Copy(static_cast<uint16_t>(String(pKey).Len())));
    };
    if (StartsWith(aPart, "date=")) {
      Date aDate{0u};
      if (ParseDate(Value("date="), aDate)) {
        aSettings.bDate = true;
        aSettings.aDate = aDate;
      }
    } else if (StartsWith(aPart, "select=")) {
      const String aUrl = Value("select=");
      if (IsAllowedTemplate(aUrl)) aSettings.aSelectUrl = aUrl;
    } else if (StartsWith(aPart, "doubleclick=")) {
      const String aUrl = Value("doubleclick=");
      if (IsAllowedTemplate(aUrl)) aSettings.aDoubleClickUrl = aUrl;
    } else if (StartsWith(aPart, "sunday=")) {
      if (const uint16_t c = ColorOf(Value("sunday=")); c != CALENDAR_NO_COLOR)
        aSettings.nSundayColor = c;
    } else if (StartsWith(aPart, "saturday=")) {
      if (const uint16_t c = ColorOf(Value("saturday=")); c != CALENDAR_NO_COLOR)
        aSettings.nSaturdayColor = c;
    }
  }
  return aSettings;
}

uint16_t CalendarSettings::ColorOf(const String& rName) {
  for (uint16_t n = 0; n < 16; ++n)
    if (rName.EqualsIgnoreCase(kColors[n])) return n;
  return CALENDAR_NO_COLOR;
}

bool CalendarSettings::IsAllowedTemplate(const String& rTemplate) {
  const uint16_t nColon = rTemplate.Search(':');
  if (nColon == STRING_NOTFOUND) return false;
  const String aScheme = rTemplate.Copy(0, nColon);
  for (const char* p : {"http", "https", "ftp", "mailto", "news", "private"})
    if (aScheme.EqualsIgnoreCase(p)) return true;
  return false;
}

uint16_t CalendarSettings::WeekOfYear(const Date& rDate) {
  const Date aFirst(1, 1, rDate.GetYear());
  const int32_t nOffset = static_cast<int32_t>(aFirst.GetDayOfWeek());
  // The offset counts the days of the first week that lie before 1 January. With an offset of 3,
  // day 4 gives (3 + 3) / 7 + 1 = 1 and day 5 gives (4 + 3) / 7 + 1 = 2.
  return static_cast<uint16_t>((rDate.GetDayOfYear() - 1 + nOffset) / 7 + 1);
}

String CalendarSettings::Expand(const String& rTemplate, const Date& rDate,
                                const International& rIntl) {
  String aUrl = rTemplate;
  // Formats "$datex$" independently of rIntl, so that placeholder does not follow the
  // application's settings as "$date$" does.
  International aPlain(0, 0);
  aPlain.SetDateCentury(true);
  // The closing "$" belongs to each key, so "$day$" does not match inside "$dayofweek$" and a
  // shorter name may come first.
  ReplaceAll(aUrl, "$date$", rIntl.GetDate(rDate));
  ReplaceAll(aUrl, "$datex$", aPlain.GetDate(rDate));
  ReplaceAll(aUrl, "$day$", Decimal(rDate.GetDay()));
  ReplaceAll(aUrl, "$dayofweek$", rIntl.GetDayText(rDate.GetDayOfWeek()));
  ReplaceAll(aUrl, "$month$", Decimal(rDate.GetMonth()));
  ReplaceAll(aUrl, "$monthtxt$", rIntl.GetMonthText(rDate.GetMonth()));
  ReplaceAll(aUrl, "$year$", Decimal(rDate.GetYear()));
  ReplaceAll(aUrl, "$weekofyear$", Decimal(WeekOfYear(rDate)));
  ReplaceAll(aUrl, "$dayofyear$", Decimal(rDate.GetDayOfYear()));
  return aUrl;
}
