#include "sqlite/scalarfunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/textcodec.h"

namespace tbe {

namespace {

// ---- Arguments and results ---------------------------------------------------------------

bool AnyNull(int nArgs, sqlite3_value** pArgs) {
  for (int i = 0; i < nArgs; ++i)
    if (sqlite3_value_type(pArgs[i]) == SQLITE_NULL) return true;
  return false;
}

std::string_view Text(sqlite3_value* pValue) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(pValue));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(pValue)))
           : std::string_view();
}

void ResultText(sqlite3_context* pContext, std::string_view aText) {
  sqlite3_result_text64(pContext, aText.data(), aText.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A result of n bytes fits the connection's length limit.
bool Fits(sqlite3_context* pContext, uint64_t n) {
  const int nLimit = sqlite3_limit(sqlite3_context_db_handle(pContext), SQLITE_LIMIT_LENGTH, -1);
  if (n <= static_cast<uint64_t>(nLimit)) return true;
  sqlite3_result_error_toobig(pContext);
  return false;
}

// ---- Characters of UTF-8 texts -----------------------------------------------------------

bool IsLead(char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; }

size_t Characters(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += IsLead(c) ? 1 : 0;
  return n;
}

// The byte offset of character n (0-based), the end when the text is shorter.
size_t OffsetOf(std::string_view s, int64_t n) {
  size_t nAt = 0;
  for (int64_t i = 0; i < n && nAt < s.size(); ++i) {
    ++nAt;
    while (nAt < s.size() && !IsLead(s[nAt])) ++nAt;
  }
  return nAt;
}

// ---- Texts ---------------------------------------------------------------------------------

// The code of the first character in the system's code page 1252.
void Ascii(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const std::string_view s = Text(pArgs[0]);
  if (s.empty()) return sqlite3_result_null(pContext);
  const std::string aAnsi = Utf8ToAnsi(s.substr(0, OffsetOf(s, 1)));
  sqlite3_result_int(pContext, aAnsi.empty() ? 0 : static_cast<uint8_t>(aAnsi[0]));
}

// The character of a code of 1252; null for a code outside it or one it leaves undefined.
void Char(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const int64_t nCode = sqlite3_value_int64(pArgs[0]);
  if (nCode < 0 || nCode > 255) return sqlite3_result_null(pContext);
  const char c = static_cast<char>(nCode);
  const std::string aUtf8 = AnsiToUtf8(std::string_view(&c, 1));
  if (aUtf8 == "?" && c != '?') return sqlite3_result_null(pContext);
  ResultText(pContext, aUtf8);
}

// American soundex: the first letter, then the codes of the letters after it, a code only
// when it differs from the one before (H and W keep the one before, vowels part two), as
// four characters. Letters other than A to Z are left out; a text without one gives "".
std::string Soundex(std::string_view s) {
  static const char kCodes[] = "01230120022455012623010202";  // A to Z
  std::string aOut;
  char cLast = 0;
  for (char c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') continue;
    const char cCode = kCodes[c - 'A'];
    if (aOut.empty()) {
      aOut += c;
    } else if (cCode != '0' && cCode != cLast) {
      aOut += cCode;
      if (aOut.size() == 4) break;
    }
    if (c != 'H' && c != 'W') cLast = cCode;
  }
  if (!aOut.empty()) aOut.resize(4, '0');
  return aOut;
}

void SoundexOf(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  ResultText(pContext, Soundex(Text(pArgs[0])));
}

// How many of the four soundex characters of two texts agree: 4 is the same sound.
void Difference(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const std::string a = Soundex(Text(pArgs[0]));
  const std::string b = Soundex(Text(pArgs[1]));
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 1 : 0;
  sqlite3_result_int(pContext, n);
}

// INSERT(text, start, length, new): length characters from start (from 1) give way to new; a
// start past the end appends. Null for a start below 1 or a negative length.
void Insert(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const std::string_view s = Text(pArgs[0]);
  const int64_t nStart = sqlite3_value_int64(pArgs[1]);
  const int64_t nLength = sqlite3_value_int64(pArgs[2]);
  const std::string_view aNew = Text(pArgs[3]);
  if (nStart < 1 || nLength < 0) return sqlite3_result_null(pContext);
  const size_t nFrom = OffsetOf(s, nStart - 1);
  const size_t nTo = nFrom + OffsetOf(s.substr(nFrom), nLength);
  if (!Fits(pContext, uint64_t{nFrom} + aNew.size() + (s.size() - nTo))) return;
  std::string aOut(s.substr(0, nFrom));
  aOut += aNew;
  aOut += s.substr(nTo);
  ResultText(pContext, aOut);
}

// LOCATE(sought, text[, start]): where sought first begins in text at start (from 1) or after
// it, 0 when nowhere.
void Locate(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const std::string_view aSought = Text(pArgs[0]);
  const std::string_view s = Text(pArgs[1]);
  int64_t nStart = nArgs > 2 ? sqlite3_value_int64(pArgs[2]) : 1;
  if (nStart < 1) nStart = 1;
  if (static_cast<uint64_t>(nStart) > Characters(s) + 1) return sqlite3_result_int(pContext, 0);
  const size_t nFrom = OffsetOf(s, nStart - 1);
  const size_t nAt = s.find(aSought, nFrom);
  sqlite3_result_int64(pContext, nAt == std::string_view::npos
                                     ? 0
                                     : static_cast<int64_t>(Characters(s.substr(0, nAt)) + 1));
}

// A text of n copies; empty for n below 1.
void RepeatText(sqlite3_context* pContext, std::string_view s, int64_t n) {
  if (n < 1 || s.empty()) return ResultText(pContext, "");
  if (!Fits(pContext, static_cast<uint64_t>(n) > UINT64_MAX / s.size()
                          ? UINT64_MAX
                          : static_cast<uint64_t>(n) * s.size()))
    return;
  std::string aOut;
  aOut.reserve(static_cast<size_t>(n) * s.size());
  for (int64_t i = 0; i < n; ++i) aOut += s;
  ResultText(pContext, aOut);
}

void Repeat(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  RepeatText(pContext, Text(pArgs[0]), sqlite3_value_int64(pArgs[1]));
}

void Space(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  RepeatText(pContext, " ", sqlite3_value_int64(pArgs[0]));
}

// The last n characters; empty for n below 1.
void Right(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const std::string_view s = Text(pArgs[0]);
  const int64_t n = sqlite3_value_int64(pArgs[1]);
  const auto nChars = static_cast<int64_t>(Characters(s));
  if (n < 1) return ResultText(pContext, "");
  ResultText(pContext, n >= nChars ? s : s.substr(OffsetOf(s, nChars - n)));
}

// ---- Numbers -------------------------------------------------------------------------------

// ATAN2(x, y): the angle of the point (x, y), x first as ODBC names them.
void Atan2(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  sqlite3_result_double(pContext,
                        std::atan2(sqlite3_value_double(pArgs[1]), sqlite3_value_double(pArgs[0])));
}

// RAND([seed]): the next number of [0, 1) of the connection's sequence; a seed starts the
// sequence anew, so that one seed always gives the same numbers.
void Rand(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  auto* pState = static_cast<ScalarState*>(sqlite3_user_data(pContext));
  if (nArgs > 0 && sqlite3_value_type(pArgs[0]) != SQLITE_NULL) {
    pState->nRandom = static_cast<uint64_t>(sqlite3_value_int64(pArgs[0]));
    pState->bSeeded = true;
  } else if (!pState->bSeeded) {
    sqlite3_randomness(sizeof pState->nRandom, &pState->nRandom);
    pState->bSeeded = true;
  }
  // SplitMix64: a well-mixed number of each step of a counter.
  uint64_t z = (pState->nRandom += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  sqlite3_result_double(pContext, static_cast<double>(z >> 11) * 0x1.0p-53);
}

// ROUND and TRUNCATE to a number of decimal places; a negative number of places rounds to the
// left of the point. Integers stay integers; a real keeps the digits it has.
void RoundTo(sqlite3_context* pContext, sqlite3_value** pArgs, bool bTruncate) {
  const int64_t nPlaces = sqlite3_value_int64(pArgs[1]);
  if (sqlite3_value_numeric_type(pArgs[0]) == SQLITE_INTEGER) {
    const int64_t n = sqlite3_value_int64(pArgs[0]);
    if (nPlaces >= 0) return sqlite3_result_int64(pContext, n);
    if (nPlaces < -18) return sqlite3_result_int64(pContext, 0);
    int64_t nUnit = 1;
    for (int64_t i = 0; i < -nPlaces; ++i) nUnit *= 10;
    const int64_t nRest = n % nUnit;
    int64_t nOut = n - nRest;
    if (!bTruncate && (nRest >= 0 ? nRest : -nRest) * 2 >= nUnit) nOut += n < 0 ? -nUnit : nUnit;
    return sqlite3_result_int64(pContext, nOut);
  }
  const double f = sqlite3_value_double(pArgs[0]);
  if (!std::isfinite(f) || nPlaces > 15) return sqlite3_result_double(pContext, f);
  if (nPlaces < -308) return sqlite3_result_double(pContext, 0.0);
  const double fScale = std::pow(10.0, static_cast<double>(nPlaces));
  double fScaled = f * fScale;
  // 0.29 * 100 is 28.999999999999996: a product that misses a whole number by its last bits
  // is that number.
  const double fNearest = std::nearbyint(fScaled);
  if (std::fabs(fScaled - fNearest) <= 1e-9 * std::fmax(1.0, std::fabs(fScaled)))
    fScaled = fNearest;
  const double fOut = (bTruncate ? std::trunc(fScaled) : std::round(fScaled)) / fScale;
  sqlite3_result_double(pContext, fOut);
}

void Round(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  RoundTo(pContext, pArgs, false);
}

void Truncate(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  RoundTo(pContext, pArgs, true);
}

// ---- Dates and times -----------------------------------------------------------------------

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t nEra = (y >= 0 ? y : y - 399) / 400;
  const int64_t nYearOfEra = y - nEra * 400;
  const int64_t nDayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
  return nEra * 146097 + nDayOfEra - 719468;
}

void CivilFromDays(int64_t nDays, int64_t& y, int64_t& m, int64_t& d) {
  nDays += 719468;
  const int64_t nEra = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
  const int64_t nDayOfEra = nDays - nEra * 146097;
  const int64_t nYearOfEra =
      (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
  const int64_t nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
  const int64_t mp = (5 * nDayOfYear + 2) / 153;
  d = nDayOfYear - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = nYearOfEra + nEra * 400 + (m <= 2 ? 1 : 0);
}

int64_t DaysInMonth(int64_t y, int64_t m) {
  return DaysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - DaysFromCivil(y, m, 1);
}

// A point in time as SQLite's strftime writes it: "YYYY-MM-DD", then " HH:MM:SS" and ".SSS".
struct Moment {
  int64_t nYear = 0, nMonth = 0, nDay = 0;
  int64_t nMillis = 0;  // of the day
};

bool ReadNumber(std::string_view s, size_t nAt, size_t nLen, int64_t& rOut) {
  if (nAt + nLen > s.size()) return false;
  rOut = 0;
  for (size_t i = nAt; i < nAt + nLen; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    rOut = rOut * 10 + (s[i] - '0');
  }
  return true;
}

bool ReadMoment(std::string_view s, Moment& r) {
  int64_t h = 0, mi = 0, se = 0, ms = 0;
  if (!ReadNumber(s, 0, 4, r.nYear) || !ReadNumber(s, 5, 2, r.nMonth) ||
      !ReadNumber(s, 8, 2, r.nDay))
    return false;
  if (s.size() >= 19 &&
      (!ReadNumber(s, 11, 2, h) || !ReadNumber(s, 14, 2, mi) || !ReadNumber(s, 17, 2, se)))
    return false;
  if (s.size() >= 23 && !ReadNumber(s, 20, 3, ms)) return false;
  r.nMillis = ((h * 60 + mi) * 60 + se) * 1000 + ms;
  return r.nMonth >= 1 && r.nMonth <= 12 && r.nDay >= 1 && r.nDay <= 31;
}

int64_t MillisOf(const Moment& r) {
  return DaysFromCivil(r.nYear, r.nMonth, r.nDay) * 86400000 + r.nMillis;
}

std::string Format(int64_t nMillis) {
  const int64_t nDays = (nMillis >= 0 ? nMillis : nMillis - 86399999) / 86400000;
  const int64_t nOfDay = nMillis - nDays * 86400000;
  int64_t y = 0, m = 0, d = 0;
  CivilFromDays(nDays, y, m, d);
  char aBuffer[48];
  const int64_t s = nOfDay / 1000;
  int n = std::snprintf(aBuffer, sizeof aBuffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                        static_cast<long long>(y), static_cast<long long>(m),
                        static_cast<long long>(d), static_cast<long long>(s / 3600),
                        static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  if (nOfDay % 1000 != 0)
    n += std::snprintf(aBuffer + n, sizeof aBuffer - static_cast<size_t>(n), ".%03lld",
                       static_cast<long long>(nOfDay % 1000));
  return std::string(aBuffer, static_cast<size_t>(n));
}

// The intervals of TIMESTAMPADD and TIMESTAMPDIFF: a length in milliseconds, or 0 and a
// number of months.
struct Interval {
  const char* pName;
  int64_t nMillis;
  int64_t nMonths;
};
constexpr Interval kIntervals[] = {
    {"SQL_TSI_SECOND", 1000, 0},  {"SQL_TSI_MINUTE", 60000, 0},   {"SQL_TSI_HOUR", 3600000, 0},
    {"SQL_TSI_DAY", 86400000, 0}, {"SQL_TSI_WEEK", 604800000, 0}, {"SQL_TSI_MONTH", 0, 1},
    {"SQL_TSI_QUARTER", 0, 3},    {"SQL_TSI_YEAR", 0, 12},
};
// Billionths of a second, of which the engine keeps milliseconds.
constexpr const char* kFracSecond = "SQL_TSI_FRAC_SECOND";

const Interval* IntervalOf(sqlite3_context* pContext, sqlite3_value* pName) {
  const std::string aName = UpperAscii(Text(pName));
  static constexpr Interval kFrac = {kFracSecond, 0, 0};
  if (aName == kFracSecond) return &kFrac;
  for (const Interval& r : kIntervals)
    if (aName == r.pName) return &r;
  sqlite3_result_error(pContext, "unknown interval", -1);
  return nullptr;
}

void TimestampAdd(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const Interval* pInterval = IntervalOf(pContext, pArgs[0]);
  if (!pInterval) return;
  const int64_t nCount = sqlite3_value_int64(pArgs[1]);
  Moment a;
  if (!ReadMoment(Text(pArgs[2]), a)) return sqlite3_result_null(pContext);
  // A count this large leaves every calendar: none of the products below can overflow.
  constexpr int64_t kMaxCount = int64_t{1} << 33;
  if (nCount > kMaxCount || nCount < -kMaxCount) return sqlite3_result_null(pContext);
  int64_t nMillis = MillisOf(a);
  if (pInterval->nMonths != 0) {
    // Months: the same day of the month, or the month's last.
    const int64_t nMonth = a.nYear * 12 + (a.nMonth - 1) + nCount * pInterval->nMonths;
    const int64_t y = (nMonth >= 0 ? nMonth : nMonth - 11) / 12;
    const int64_t m = nMonth - y * 12 + 1;
    if (y < 0 || y > 9999) return sqlite3_result_null(pContext);
    const int64_t d = a.nDay < DaysInMonth(y, m) ? a.nDay : DaysInMonth(y, m);
    nMillis = DaysFromCivil(y, m, d) * 86400000 + a.nMillis;
  } else if (pInterval->nMillis == 0) {
    nMillis += nCount / 1000000;
  } else {
    nMillis += nCount * pInterval->nMillis;
  }
  // Years of four digits, as SQLite writes them.
  if (nMillis < DaysFromCivil(0, 1, 1) * 86400000 ||
      nMillis >= DaysFromCivil(10000, 1, 1) * 86400000)
    return sqlite3_result_null(pContext);
  ResultText(pContext, Format(nMillis));
}

// TIMESTAMPDIFF(interval, from, to): the whole intervals by which to lies after from (before
// it, negative).
void TimestampDiff(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  if (AnyNull(nArgs, pArgs)) return sqlite3_result_null(pContext);
  const Interval* pInterval = IntervalOf(pContext, pArgs[0]);
  if (!pInterval) return;
  Moment a, b;
  if (!ReadMoment(Text(pArgs[1]), a) || !ReadMoment(Text(pArgs[2]), b))
    return sqlite3_result_null(pContext);
  const int64_t nDiff = MillisOf(b) - MillisOf(a);
  if (pInterval->nMonths == 0 && pInterval->nMillis == 0) {
    // Billionths of a second overflow past 292 years.
    if (nDiff > INT64_MAX / 1000000 || nDiff < -(INT64_MAX / 1000000))
      return sqlite3_result_null(pContext);
    return sqlite3_result_int64(pContext, nDiff * 1000000);
  }
  if (pInterval->nMonths == 0) return sqlite3_result_int64(pContext, nDiff / pInterval->nMillis);
  int64_t nMonths = (b.nYear - a.nYear) * 12 + (b.nMonth - a.nMonth);
  // A month not yet full does not count.
  const int64_t nRestA = a.nDay * 86400000 + a.nMillis, nRestB = b.nDay * 86400000 + b.nMillis;
  if (nMonths > 0 && nRestB < nRestA) --nMonths;
  if (nMonths < 0 && nRestB > nRestA) ++nMonths;
  sqlite3_result_int64(pContext, nMonths / pInterval->nMonths);
}

// The name that a number of strftime stands for: names[n - first], null for any other n.
template <size_t N>
void NameOf(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs,
            const char* const (&rNames)[N], int64_t nFirst) {
  const int64_t n = AnyNull(nArgs, pArgs) ? -1 : sqlite3_value_int64(pArgs[0]) - nFirst;
  if (n < 0 || n >= static_cast<int64_t>(N)) return sqlite3_result_null(pContext);
  ResultText(pContext, rNames[n]);
}

void DayName(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  NameOf(pContext, nArgs, pArgs, kNames, 0);
}

void MonthName(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  static const char* const kNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  NameOf(pContext, nArgs, pArgs, kNames, 1);
}

// The week of the year, 1 to 53: the first holds January 1st, each begins on a Sunday.
void Week(sqlite3_context* pContext, int nArgs, sqlite3_value** pArgs) {
  Moment a;
  if (AnyNull(nArgs, pArgs) || !ReadMoment(Text(pArgs[0]), a)) return sqlite3_result_null(pContext);
  const int64_t nJanuary1 = DaysFromCivil(a.nYear, 1, 1);
  const int64_t nDayOfYear = DaysFromCivil(a.nYear, a.nMonth, a.nDay) - nJanuary1;
  // 1970-01-01 was a Thursday.
  const int64_t nWeekday = ((nJanuary1 + 4) % 7 + 7) % 7;
  sqlite3_result_int64(pContext, (nDayOfYear + nWeekday) / 7 + 1);
}

// ---- The connection ------------------------------------------------------------------------

void Database(sqlite3_context* pContext, int, sqlite3_value**) {
  ResultText(pContext, static_cast<ScalarState*>(sqlite3_user_data(pContext))->aDatabase);
}

void User(sqlite3_context* pContext, int, sqlite3_value**) {
  ResultText(pContext, static_cast<ScalarState*>(sqlite3_user_data(pContext))->aUser);
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
struct Entry {
  const char* pName;
  int nArgs;
  Function pFunction;
  bool bDeterministic = true;
};
const Entry kFunctions[] = {
    {"tbe_ascii", 1, Ascii},
    {"tbe_char", 1, Char},
    {"tbe_difference", 2, Difference},
    {"tbe_insert", 4, Insert},
    {"tbe_locate", 2, Locate},
    {"tbe_locate", 3, Locate},
    {"tbe_repeat", 2, Repeat},
    {"tbe_right", 2, Right},
    {"tbe_soundex", 1, SoundexOf},
    {"tbe_space", 1, Space},
    {"tbe_atan2", 2, Atan2},
    {"tbe_rand", 0, Rand, false},
    {"tbe_rand", 1, Rand, false},
    {"tbe_round", 2, Round},
    {"tbe_truncate", 2, Truncate},
    {"tbe_dayname", 1, DayName},
    {"tbe_monthname", 1, MonthName},
    {"tbe_week", 1, Week},
    {"tbe_timestampadd", 3, TimestampAdd},
    {"tbe_timestampdiff", 3, TimestampDiff},
    {"tbe_database", 0, Database, false},
    {"tbe_user", 0, User, false},
};

}  // namespace

int RegisterScalarFunctions(sqlite3* pDb, ScalarState* pState) {
  for (const Entry& r : kFunctions) {
    // Innocuous: they read nothing but their arguments, so that views may use them.
    const int nFlags =
        SQLITE_UTF8 | SQLITE_INNOCUOUS | (r.bDeterministic ? SQLITE_DETERMINISTIC : 0);
    const int nRc = sqlite3_create_function_v2(pDb, r.pName, r.nArgs, nFlags, pState, r.pFunction,
                                               nullptr, nullptr, nullptr);
    if (nRc != SQLITE_OK) return nRc;
  }
  return SQLITE_OK;
}

}  // namespace tbe
