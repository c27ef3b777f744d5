// International settings: how dates, times, numbers and money are written, the names of
// months and days, and how texts compare. Two languages make them: the language of the names
// and the format language, whose country's conventions the formats follow.
//
// Settings are shared between copies and copied before a change. An object made for the
// system (both languages 0) that was not changed follows the system's settings: when
// they change (SetSystemInternational, e.g. after the user changed them), it is renewed on
// its next use.
//
// The resource form of the settings carries 24 optional fields in a fixed order; the table
// at ApplyResourceSetting says which setter each one feeds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "kutils/time.h"

constexpr LanguageType LANGUAGE_ENGLISH_UK = 0x0809;
constexpr LanguageType LANGUAGE_GERMAN = 0x0407;

// Order of the parts of a date.
enum DateFormat : uint16_t { MDY = 0, DMY = 1, YMD = 2 };
// How the long date shows the day of the week and the month.
enum DayOfWeekFormat : uint16_t { DAYOFWEEK_NONE = 0, DAYOFWEEK_SHORT = 1, DAYOFWEEK_LONG = 2 };
enum MonthFormat : uint16_t { MONTH_NUMBER = 0, MONTH_SHORT = 1, MONTH_LONG = 2 };
enum TimeFormat : uint16_t { HOUR_12 = 0, HOUR_24 = 1 };
enum MeasurementSystem : uint16_t { MEASURE_METRIC = 0, MEASURE_US = 1 };

// Options of International::Compare.
constexpr uint16_t INTN_COMPARE_IGNORECASE = 0x0001;
// Accented letters sort with their base letter (the accent only breaks ties).
constexpr uint16_t INTN_COMPARE_NATIONAL = 0x0008;

// Message texts by index (GetMessageText): the texts of the OK, Cancel, Help and More
// buttons, and 4 further on the help text of each.
constexpr uint16_t INTN_MESSAGE_OK = 44;
constexpr uint16_t INTN_MESSAGE_CANCEL = 45;
constexpr uint16_t INTN_MESSAGE_HELP = 46;
constexpr uint16_t INTN_MESSAGE_MORE = 47;
constexpr uint16_t INTN_MESSAGE_HELPTEXT = 4;
constexpr uint16_t INTN_MESSAGE_COUNT = 52;

// Gives the text of a key of WIN.INI's [intl] section; false when the key is absent.
using IntlKeyReader = std::function<bool(const char* pKey, String& rValue)>;

struct InternationalData;

class International {
 public:
  // A language of 0 stands for the system's; a format language of 0 for the (real) language.
  // Formats are those of the USA, the United Kingdom or Germany (any German language); other
  // languages take the USA's. Names are English or German.
  explicit International(LanguageType eLanguage = LANGUAGE_SYSTEM,
                         LanguageType eFormatLanguage = LANGUAGE_SYSTEM);
  International(const International& r);
  International& operator=(const International& r);
  ~International();

  // The languages the object was made for (0 for the system's) and what they stand for now.
  LanguageType GetLanguage() const;
  LanguageType GetFormatLanguage() const;
  LanguageType GetRealLanguage() const;
  LanguageType GetRealFormatLanguage() const;

  // Short date: order, separator, leading zeros of day and month, four-digit year.
  DateFormat GetDateFormat() const;
  void SetDateFormat(DateFormat e);
  char GetDateSep() const;
  void SetDateSep(char c);
  bool IsDateDayLeadingZero() const;
  void SetDateDayLeadingZero(bool b);
  bool IsDateMonthLeadingZero() const;
  void SetDateMonthLeadingZero(bool b);
  bool IsDateCentury() const;
  void SetDateCentury(bool b);

  // Long date: the day of the week with its separator, then day, month and year in the long
  // order, each followed by its separator except the last.
  DateFormat GetLongDateFormat() const;
  void SetLongDateFormat(DateFormat e);
  DayOfWeekFormat GetLongDateDayOfWeekFormat() const;
  void SetLongDateDayOfWeekFormat(DayOfWeekFormat e);
  const String& GetLongDateDayOfWeekSep() const;
  void SetLongDateDayOfWeekSep(const String& r);
  bool IsLongDateDayLeadingZero() const;
  void SetLongDateDayLeadingZero(bool b);
  const String& GetLongDateDaySep() const;
  void SetLongDateDaySep(const String& r);
  MonthFormat GetLongDateMonthFormat() const;
  void SetLongDateMonthFormat(MonthFormat e);
  const String& GetLongDateMonthSep() const;
  void SetLongDateMonthSep(const String& r);
  bool IsLongDateCentury() const;
  void SetLongDateCentury(bool b);
  const String& GetLongDateYearSep() const;
  void SetLongDateYearSep(const String& r);

  // Times.
  TimeFormat GetTimeFormat() const;
  void SetTimeFormat(TimeFormat e);
  char GetTimeSep() const;
  void SetTimeSep(char c);
  char GetTime100SecSep() const;
  void SetTime100SecSep(char c);
  bool IsTimeLeadingZero() const;
  void SetTimeLeadingZero(bool b);
  const String& GetTimeAM() const;
  void SetTimeAM(const String& r);
  const String& GetTimePM() const;
  void SetTimePM(const String& r);

  // Numbers and money.
  uint16_t GetNumDigits() const;
  void SetNumDigits(uint16_t n);
  char GetNumDecimalSep() const;
  void SetNumDecimalSep(char c);
  char GetNumThousandSep() const;
  void SetNumThousandSep(char c);
  bool IsNumLeadingZero() const;
  void SetNumLeadingZero(bool b);
  uint16_t GetCurrDigits() const;
  void SetCurrDigits(uint16_t n);
  const String& GetCurrSymbol() const;
  void SetCurrSymbol(const String& r);
  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  uint16_t GetCurrPositiveFormat() const;
  void SetCurrPositiveFormat(uint16_t n);
  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
  // 9 "-$ 1", 10 "1 $-".
  uint16_t GetCurrNegativeFormat() const;
  void SetCurrNegativeFormat(uint16_t n);
  MeasurementSystem GetMeasurementSystem() const;
  void SetMeasurementSystem(MeasurementSystem e);
  char GetListSep() const;
  void SetListSep(char c);

  // Names: months 1 to 12, days of the week from Monday.
  const String& GetMonthText(uint16_t nMonth) const;
  const String& GetAbbrevMonthText(uint16_t nMonth) const;
  void SetMonthText(uint16_t nMonth, const String& r);
  void SetAbbrevMonthText(uint16_t nMonth, const String& r);
  const String& GetDayText(DayOfWeek e) const;
  const String& GetAbbrevDayText(DayOfWeek e) const;
  void SetDayText(DayOfWeek e, const String& r);
  void SetAbbrevDayText(DayOfWeek e, const String& r);

  // The country's name, as the system's settings give it ("United States").
  const String& GetCountryName() const;
  void SetCountryName(const String& r);

  // Texts of the language by index (INTN_MESSAGE_...): empty for an index without one.
  const String& GetMessageText(uint16_t nIndex) const;
  void SetMessageText(uint16_t nIndex, const String& r);

  // Characters that count as part of a word besides letters and digits.
  const String& GetWordChars() const;
  void SetWordChars(const String& r);
  bool IsWordChar(char c) const;
  bool IsAlpha(char c) const;
  bool IsDigit(char c) const;
  bool IsAlphaNumeric(char c) const { return IsAlpha(c) || IsDigit(c); }
  // Case folding, national letters included.
  char Upper(char c) const;
  char Lower(char c) const;
  String Upper(const String& r) const;
  String Lower(const String& r) const;

  // Texts of values.
  String GetDate(const Date& rDate) const;
  String GetLongDate(const Date& rDate) const;
  String GetTime(const Time& rTime, bool bSec = true, bool b100Sec = false) const;
  // A length of time: hours are not folded into a day or into 12, a negative one gets "-".
  String GetDuration(const Time& rTime, bool bSec = true, bool b100Sec = false) const;
  // nNumber counts units of 10^-nDigits: 123456 with 2 digits is "1,234.56".
  String GetNum(int32_t nNumber, uint16_t nDigits, bool bThousandSep = true) const;
  String GetCurr(int32_t nNumber, uint16_t nDigits) const;

  StringCompare Compare(const String& a, const String& b, uint16_t nOptions = 0) const;

  // Hands field nSetting (1 to 24) of the resource form to its setter: a word field passes
  // nValue, a byte field its low byte in nValue, a string field rText.
  //   1 date format (word)             13 long date year sep (string)
  //   2 date sep (byte)                14 long date day-of-week format (word)
  //   3 date day leading zero (byte)   15 time sep (byte)
  //   4 date month leading zero (byte) 16 time AM (string)
  //   5 date century (word)            17 time PM (string)
  //   6 long date format (word)        18 time 1/100 sec sep (byte)
  //   7 long date day-of-week sep (s)  19 time format (word)
  //   8 long date day leading 0 (byte) 20 time leading zero (word)
  //   9 long date day sep (string)     21 number digits (word)
  //  10 long date month format (word)  22 currency digits (word)
  //  11 long date month sep (string)   23 decimal sep (byte)
  //  12 long date century (byte)       24 thousand sep (word, low byte)
  // False for a number out of range.
  bool ApplyResourceSetting(uint16_t nSetting, uint16_t nValue, const String& rText);

  // Equal settings (not only the same shared ones).
  friend bool operator==(const International& a, const International& b);

  // The settings that system objects follow. Changing them renews every such object.
  static void SetSystemInternational(const International& r);

  // The settings that WIN.INI's [intl] section describes, its keys read as Windows documents
  // them: the language is sLanguage's (else the system's), the formats first those of
  // iCountry's country (else the language's), and every other key present replaces the
  // setting it names; a key absent or out of its range keeps what they give.
  static International FromIntlSection(const IntlKeyReader& rRead);

 private:
  const InternationalData& Data() const;
  InternationalData& WritableData();

  LanguageType eLanguage;
  LanguageType eFormatLanguage;
  mutable std::shared_ptr<InternationalData> pData;
  // Set while the object follows the system's settings: the change count it last saw.
  mutable uint32_t nSystemGeneration = 0;
  bool bFollowsSystem = false;
};
