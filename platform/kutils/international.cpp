/*
 * Formats dates, times, numbers and amounts of money for a language and a country, compares texts,
 * and holds the settings that steer the formatting. MakeData builds those settings: names by
 * language, formats by country, laid over the USA defaults. Objects reach them through a shared
 * pointer; Data reads it, first catching up with the system settings where the object follows
 * them, and WritableData makes it the object's own before a change. The methods that build texts
 * collect them in a std::string and end in ToString. FromIntlSection fills an object from the keys
 * of WIN.INI's [intl] section.
 */
#include "kutils/international.h"

#include <array>
#include <string>
#include <vector>

#include "kutils/charset.h"

// The settings behind one or more International objects. They may be shared, so a change goes
// through International::WritableData, which copies them first when somebody else holds them too.
struct InternationalData {
  LanguageType eRealLanguage = LANGUAGE_ENGLISH_US;
  LanguageType eRealFormatLanguage = LANGUAGE_ENGLISH_US;

  DateFormat eDateFormat = MDY;
  char cDateSep = '/';
  bool bDateDayLeadingZero = false;
  bool bDateMonthLeadingZero = false;
  bool bDateCentury = false;

  DateFormat eLongDateFormat = MDY;
  DayOfWeekFormat eLongDateDayOfWeekFormat = DAYOFWEEK_LONG;
  String aLongDateDayOfWeekSep = ", ";
  bool bLongDateDayLeadingZero = false;
  String aLongDateDaySep = ", ";
  MonthFormat eLongDateMonthFormat = MONTH_LONG;
  String aLongDateMonthSep = " ";
  bool bLongDateCentury = true;
  // Written only when something follows the year, which is the case in the order YMD; in DMY and
  // MDY the year comes last.
  String aLongDateYearSep = " ";

  TimeFormat eTimeFormat = HOUR_12;
  char cTimeSep = ':';
  char cTime100SecSep = '.';
  bool bTimeLeadingZero = false;
  String aTimeAM = "AM";
  String aTimePM = "PM";

  // GetNum and GetCurr take their count of digits as an argument and do not read this or
  // nCurrDigits; the caller passes it on.
  uint16_t nNumDigits = 2;
  char cNumDecimalSep = '.';
  // A value of '\0' turns grouping off in NumberText.
  char cNumThousandSep = ',';
  bool bNumLeadingZero = true;
  uint16_t nCurrDigits = 2;
  String aCurrSymbol = "$";
  // Numbers of the layouts in GetCurr. With the defaults of 0 the symbol stands directly before
  // the amount, "$1.50", and a negative amount goes in parentheses, "($1.50)".
  uint16_t nCurrPositiveFormat = 0;
  uint16_t nCurrNegativeFormat = 0;
  MeasurementSystem eMeasurementSystem = MEASURE_US;
  char cListSep = ',';

  // Index 0 is January, while the public methods count months from 1.
  std::array<String, 12> aMonthText;
  std::array<String, 12> aAbbrevMonthText;
  std::array<String, 7> aDayText;
  std::array<String, 7> aAbbrevDayText;
  // Characters that IsWordChar accepts besides letters and digits.
  String aWordChars = "_";
  String aCountryName = "United States";
  std::array<String, INTN_MESSAGE_COUNT> aMessageText;

  // Compares member by member, so a field added above takes part in the comparison of
  // International objects without further work.
  bool operator==(const InternationalData&) const = default;
};

namespace {

constexpr LanguageType kPrimaryGerman = 0x07;

// The low 10 bits of a language id are the primary language and the bits above it the country's
// variant, so 0x0407, 0x0807 and 0x0C07 all count as German.
bool IsGerman(LanguageType e) { return (e & 0x3FF) == kPrimaryGerman; }

const char* const kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// Monday comes first: a DayOfWeek value is used directly as the index of the day texts, so this
// order has to match that enumeration.
const char* const kEnglishDays[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};
const char* const kGermanMonths[12] = {"Januar",
                                       "Februar",
                                       "M\xE4"
                                       "rz",
                                       "April",
                                       "Mai",
                                       "Juni",
                                       "Juli",
                                       "August",
                                       "September",
                                       "Oktober",
                                       "November",
                                       "Dezember"};
const char* const kGermanAbbrevMonths[12] = {"Jan",
                                             "Feb",
                                             "M\xE4"
                                             "r",
                                             "Apr",
                                             "Mai",
                                             "Jun",
                                             "Jul",
                                             "Aug",
                                             "Sep",
                                             "Okt",
                                             "Nov",
                                             "Dez"};
const char* const kGermanDays[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                    "Freitag", "Samstag",  "Sonntag"};
// The German days shorten to two letters, so they need a table, where the English ones are cut
// from the full names at three.
const char* const kGermanAbbrevDays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// The buttons' texts and their help texts, from INTN_MESSAGE_OK on.
const char* const kEnglishMessages[8] = {"OK",
                                         "Cancel",
                                         "Help",
                                         "More",
                                         "Accepts the entries and closes the window.",
                                         "Closes the window without accepting the entries.",
                                         "Shows help on this window.",
                                         "Shows further settings."};
// A hexadecimal escape takes in every hexadecimal digit that follows it. The literal is therefore
// broken after "\xDC" and "\xFC", or the "b" of the next letters would become part of the
// character's number.
const char* const kGermanMessages[8] = {"OK",
                                        "Abbrechen",
                                        "Hilfe",
                                        "Mehr",
                                        "\xDC"
                                        "bernimmt die Eingaben und schlie\xDF"
                                        "t das Fenster.",
                                        "Schlie\xDF"
                                        "t das Fenster, ohne die Eingaben zu \xFC"
                                        "bernehmen.",
                                        "Zeigt die Hilfe zu diesem Fenster.",
                                        "Zeigt weitere Einstellungen."};

LanguageType RealLanguage(LanguageType e) { return e == LANGUAGE_SYSTEM ? GetSystemLanguage() : e; }

// Expects a language already resolved by RealLanguage. Languages other than German get the English
// names, whose short forms are the first three characters: "September" gives "Sep".
void SetNames(InternationalData& r, LanguageType eReal) {
  bool bGerman = IsGerman(eReal);
  for (size_t i = 0; i < 12; ++i) {
    r.aMonthText[i] = bGerman ? kGermanMonths[i] : kEnglishMonths[i];
    r.aAbbrevMonthText[i] = bGerman ? String(kGermanAbbrevMonths[i]) : String(kEnglishMonths[i], 3);
  }
  for (size_t i = 0; i < 7; ++i) {
    r.aDayText[i] = bGerman ? kGermanDays[i] : kEnglishDays[i];
    r.aAbbrevDayText[i] = bGerman ? String(kGermanAbbrevDays[i]) : String(kEnglishDays[i], 3);
  }
  // The eight texts land in consecutive entries, so the order of both tables has to follow the
  // message numbers.
  for (size_t i = 0; i < 8; ++i)
    r.aMessageText[INTN_MESSAGE_OK + i] = bGerman ? kGermanMessages[i] : kEnglishMessages[i];
}

// The formats of a language's country; the member defaults above are those of the USA.
void SetFormats(InternationalData& r, LanguageType eFormat) {
  // The language is kept as given, while the switch below folds the German variants into one:
  // 0x0C07 gets the German formats and is still reported as 0x0C07. A language without a case
  // keeps the USA defaults, apart from this field.
  r.eRealFormatLanguage = eFormat;
  switch (IsGerman(eFormat) ? LANGUAGE_GERMAN : eFormat) {
    case LANGUAGE_ENGLISH_UK:
      r.aCountryName = "United Kingdom";
      r.eDateFormat = DMY;
      r.bDateDayLeadingZero = r.bDateMonthLeadingZero = r.bDateCentury = true;
      r.eLongDateFormat = DMY;
      r.aLongDateDaySep = " ";
      r.eTimeFormat = HOUR_24;
      r.bTimeLeadingZero = true;
      r.aCurrSymbol = "\xA3";
      r.nCurrNegativeFormat = 1;
      r.eMeasurementSystem = MEASURE_METRIC;
      break;
    case LANGUAGE_GERMAN:
      r.aCountryName = "Germany";
      r.eDateFormat = DMY;
      r.cDateSep = '.';
      r.bDateDayLeadingZero = r.bDateMonthLeadingZero = r.bDateCentury = true;
      r.eLongDateFormat = DMY;
      r.aLongDateDaySep = ". ";
      r.eTimeFormat = HOUR_24;
      r.bTimeLeadingZero = true;
      // With empty texts GetTime adds no suffix, even if the 12-hour clock is chosen later.
      r.aTimeAM = r.aTimePM = "";
      r.cTime100SecSep = ',';
      r.cNumDecimalSep = ',';
      r.cNumThousandSep = '.';
      r.aCurrSymbol = "DM";
      r.nCurrPositiveFormat = 3;
      r.nCurrNegativeFormat = 8;
      r.eMeasurementSystem = MEASURE_METRIC;
      r.cListSep = ';';
      break;
    default: break;
  }
}

// Builds fresh settings that nobody shares yet. When no format language is named, the formats
// follow the resolved text language and not the system's: German with LANGUAGE_SYSTEM as its
// format gives German formats on an English system too. SetFormats only overrides fields, so it
// needs the untouched defaults of a new object.
std::shared_ptr<InternationalData> MakeData(LanguageType eLanguage, LanguageType eFormat) {
  auto p = std::make_shared<InternationalData>();
  LanguageType eReal = RealLanguage(eLanguage);
  p->eRealLanguage = eReal;
  SetNames(*p, eReal);
  SetFormats(*p, eFormat == LANGUAGE_SYSTEM ? eReal : eFormat);
  return p;
}

// The settings that following objects share. nGeneration counts their changes: an object remembers
// the number it last saw and fetches the settings again when it differs. Replaced settings live on
// as long as some object still holds them, because a change swaps the pointer and leaves the old
// data as they were.
struct SystemSettings {
  std::shared_ptr<InternationalData> pExplicit;  // set by SetSystemInternational
  std::shared_ptr<InternationalData> pDefault;   // of the system language, when not set
  LanguageType eDefaultLanguage = LANGUAGE_SYSTEM;
  uint32_t nGeneration = 1;

  // The current system settings; a change of the system language counts as a change.
  const std::shared_ptr<InternationalData>& Current() {
    // Once explicit settings are in place, the system language is no longer looked at.
    if (pExplicit) return pExplicit;
    // The language is compared on each call, so a changed system language is noticed at the next
    // use without any notification. The first call finds no default, builds one and raises the
    // generation from 1 to 2.
    if (!pDefault || eDefaultLanguage != GetSystemLanguage()) {
      eDefaultLanguage = GetSystemLanguage();
      pDefault = MakeData(LANGUAGE_SYSTEM, LANGUAGE_SYSTEM);
      ++nGeneration;
    }
    return pDefault;
  }
};

SystemSettings& System() {
  static SystemSettings aSystem;
  return aSystem;
}

void AppendText(std::string& r, const String& rText) { r.append(rText.GetStr(), rText.Len()); }

// Pads with zeros on the left and does not cut: 7 with a minimum of 2 gives "07", 123 stays "123".
void AppendNumber(std::string& r, int64_t n, size_t nMinDigits) {
  std::string aDigits = std::to_string(n);
  if (aDigits.size() < nMinDigits) r.append(nMinDigits - aDigits.size(), '0');
  r += aDigits;
}

// A String holds at most STRING_MAXLEN characters; what goes beyond is cut off at the end, which
// also keeps the cast to 16 bits from wrapping.
String ToString(const std::string& r) {
  size_t n = r.size() > STRING_MAXLEN ? STRING_MAXLEN : r.size();
  return String(r.data(), static_cast<uint16_t>(n));
}

// The digits of a magnitude counted in units of 10^-nDigits, without a sign.
// Any count of digits: the magnitude's digits are split, never scaled, so that the text
// always reads back to the same magnitude.
std::string NumberText(const InternationalData& r, int64_t nMagnitude, uint16_t nDigits,
                       bool bThousandSep) {
  // For 1234567 with 2 digits, the last two characters become the fraction and "12345" the integer
  // part, giving "12,345.67" in the USA format. For 5 with 2 digits the text is first filled up to
  // "005", which gives "0.05".
  std::string aAll = std::to_string(nMagnitude);
  // At least one integer digit before the fraction's.
  if (aAll.size() <= nDigits) aAll.insert(0, nDigits + 1 - aAll.size(), '0');
  const std::string aInteger = aAll.substr(0, aAll.size() - nDigits);
  std::string aText;
  // Without the leading zero 0.05 is written ".05"; a number without a fraction keeps its "0", or
  // nothing would be left of it.
  if (!(aInteger == "0" && nDigits > 0 && !r.bNumLeadingZero)) {
    for (size_t i = 0; i < aInteger.size(); ++i) {
      // A separator goes before a digit that has a multiple of three digits from itself to the
      // end: in "12345" that is index 2, as 5 - 2 is 3.
      if (bThousandSep && r.cNumThousandSep && i > 0 && (aInteger.size() - i) % 3 == 0)
        aText += r.cNumThousandSep;
      aText += aInteger[i];
    }
  }
  if (nDigits > 0) {
    aText += r.cNumDecimalSep;
    aText.append(aAll, aAll.size() - nDigits, nDigits);
  }
  return aText;
}

// The letter a character is sorted under in the first pass of a national comparison: the accented
// ones give their plain letter in the same case, the others themselves. Compare uses the result as
// a key and does not show it.
uint16_t BaseLetter(unsigned char c) {
  // Indexed by the character less 0xC0. The entries for D7, DE, F7 and FE repeat the character
  // itself, as these have no plain letter to go by.
  static const char kBase[64 + 1] =
      "AAAAAAACEEEEIIII"         // C0..CF
      "DNOOOOO\xD7OUUUUY\xDEs"   // D0..DF
      "aaaaaaaceeeeiiii"         // E0..EF
      "dnooooo\xF7ouuuuy\xFEy";  // F0..FF
  if (c >= 0xC0) return static_cast<unsigned char>(kBase[c - 0xC0]);
  switch (c) {
    case 0x8A: return 'S';
    case 0x8C: return 'O';
    case 0x8E: return 'Z';
    case 0x9A: return 's';
    case 0x9C: return 'o';
    case 0x9E: return 'z';
    case 0x9F: return 'Y';
    default: return c;
  }
}

}  // namespace

International::International(LanguageType eNewLanguage, LanguageType eNewFormatLanguage)
    : eLanguage(eNewLanguage), eFormatLanguage(eNewFormatLanguage) {
  // An object follows the system only when both languages are left to it. With one of them named,
  // the system language is resolved here, once, and later changes of it do not reach the object.
  if (eLanguage == LANGUAGE_SYSTEM && eFormatLanguage == LANGUAGE_SYSTEM) {
    bFollowsSystem = true;
    // Current has to run before the generation is read, since it may build new settings and raise
    // the number. The other way round, the object would remember an outdated generation.
    pData = System().Current();
    nSystemGeneration = System().nGeneration;
  } else {
    pData = MakeData(eLanguage, eFormatLanguage);
  }
}

// A copy shares the settings with its source and also takes over whether it follows the system;
// WritableData separates the two at the first change.
International::International(const International& r) = default;
International& International::operator=(const International& r) = default;
International::~International() = default;

// Nearly all reading goes through here. For an object that follows the system, this const call may
// exchange pData for newer settings, so a reference from an earlier call should not be kept across
// a change of the system settings. An object with settings of its own gets them back unchanged.
const InternationalData& International::Data() const {
  if (bFollowsSystem) {
    SystemSettings& rSystem = System();
    const auto& pCurrent = rSystem.Current();
    if (nSystemGeneration != rSystem.nGeneration) {
      pData = pCurrent;
      nSystemGeneration = rSystem.nGeneration;
    }
  }
  return *pData;
}

// The one way to change settings. Data runs first, so an object that has been following the system
// starts its own settings from the current state and not from the one it last saw.
InternationalData& International::WritableData() {
  const InternationalData& r = Data();
  // A changed object has settings of its own from now on.
  bFollowsSystem = false;
  // Settings held by another object or by the system are copied, so the change stays with this
  // object. Those of a following object have at least two holders, the object and SystemSettings,
  // and are thus copied.
  if (pData.use_count() > 1) pData = std::make_shared<InternationalData>(r);
  return *pData;
}

// Stores a copy, so later changes to r do not reach the system settings. r may itself follow the
// system, as its data are copied before they take the place of the current ones. Following objects
// see the new generation at their next Data call.
void International::SetSystemInternational(const International& r) {
  SystemSettings& rSystem = System();
  rSystem.pExplicit = std::make_shared<InternationalData>(r.Data());
  ++rSystem.nGeneration;
}

// Compares the languages as they were asked for and then the settings; whether an object follows
// the system plays no part. Objects sharing one set of data are settled by the address, without
// comparing the many texts.
bool operator==(const International& a, const International& b) {
  return a.eLanguage == b.eLanguage && a.eFormatLanguage == b.eFormatLanguage &&
         (&a.Data() == &b.Data() || a.Data() == b.Data());
}

// The languages as given to the constructor, possibly LANGUAGE_SYSTEM; the two "Real" getters
// below answer what that was resolved to.
LanguageType International::GetLanguage() const { return eLanguage; }
LanguageType International::GetFormatLanguage() const { return eFormatLanguage; }
LanguageType International::GetRealLanguage() const { return Data().eRealLanguage; }
LanguageType International::GetRealFormatLanguage() const { return Data().eRealFormatLanguage; }

// Plain getters and setters; a setter that changes nothing does not copy shared settings.
#define KN_INTN_FIELD(Type, Get, Set, field)               \
  Type International::Get() const { return Data().field; } \
  void International::Set(Type v) {                        \
    if (Data().field == v) return;                         \
    WritableData().field = v;                              \
  }
// The same pair for texts, passed by reference. The getter's reference points into the settings,
// so a later setter may change the text behind it.
#define KN_INTN_TEXT(Get, Set, field)                               \
  const String& International::Get() const { return Data().field; } \
  void International::Set(const String& v) {                        \
    if (Data().field == v) return;                                  \
    WritableData().field = v;                                       \
  }

// Each line defines a getter and a setter for one field. Setting the value already there also
// leaves an object following the system, since WritableData is not reached.
KN_INTN_FIELD(DateFormat, GetDateFormat, SetDateFormat, eDateFormat)
KN_INTN_FIELD(char, GetDateSep, SetDateSep, cDateSep)
KN_INTN_FIELD(bool, IsDateDayLeadingZero, SetDateDayLeadingZero, bDateDayLeadingZero)
KN_INTN_FIELD(bool, IsDateMonthLeadingZero, SetDateMonthLeadingZero, bDateMonthLeadingZero)
KN_INTN_FIELD(bool, IsDateCentury, SetDateCentury, bDateCentury)
KN_INTN_FIELD(DateFormat, GetLongDateFormat, SetLongDateFormat, eLongDateFormat)
KN_INTN_FIELD(DayOfWeekFormat, GetLongDateDayOfWeekFormat, SetLongDateDayOfWeekFormat,
              eLongDateDayOfWeekFormat)
KN_INTN_TEXT(GetLongDateDayOfWeekSep, SetLongDateDayOfWeekSep, aLongDateDayOfWeekSep)
KN_INTN_FIELD(bool, IsLongDateDayLeadingZero, SetLongDateDayLeadingZero, bLongDateDayLeadingZero)
KN_INTN_TEXT(GetLongDateDaySep, SetLongDateDaySep, aLongDateDaySep)
KN_INTN_FIELD(MonthFormat, GetLongDateMonthFormat, SetLongDateMonthFormat, eLongDateMonthFormat)
KN_INTN_TEXT(GetLongDateMonthSep, SetLongDateMonthSep, aLongDateMonthSep)
KN_INTN_FIELD(bool, IsLongDateCentury, SetLongDateCentury, bLongDateCentury)
KN_INTN_TEXT(GetLongDateYearSep, SetLongDateYearSep, aLongDateYearSep)
KN_INTN_FIELD(TimeFormat, GetTimeFormat, SetTimeFormat, eTimeFormat)
KN_INTN_FIELD(char, GetTimeSep, SetTimeSep, cTimeSep)
KN_INTN_FIELD(char, GetTime100SecSep, SetTime100SecSep, cTime100SecSep)
KN_INTN_FIELD(bool, IsTimeLeadingZero, SetTimeLeadingZero, bTimeLeadingZero)
KN_INTN_TEXT(GetTimeAM, SetTimeAM, aTimeAM)
KN_INTN_TEXT(GetTimePM, SetTimePM, aTimePM)
KN_INTN_FIELD(uint16_t, GetNumDigits, SetNumDigits, nNumDigits)
KN_INTN_FIELD(char, GetNumDecimalSep, SetNumDecimalSep, cNumDecimalSep)
KN_INTN_FIELD(char, GetNumThousandSep, SetNumThousandSep, cNumThousandSep)
KN_INTN_FIELD(bool, IsNumLeadingZero, SetNumLeadingZero, bNumLeadingZero)
KN_INTN_FIELD(uint16_t, GetCurrDigits, SetCurrDigits, nCurrDigits)
KN_INTN_TEXT(GetCurrSymbol, SetCurrSymbol, aCurrSymbol)
KN_INTN_FIELD(uint16_t, GetCurrPositiveFormat, SetCurrPositiveFormat, nCurrPositiveFormat)
KN_INTN_FIELD(uint16_t, GetCurrNegativeFormat, SetCurrNegativeFormat, nCurrNegativeFormat)
KN_INTN_FIELD(MeasurementSystem, GetMeasurementSystem, SetMeasurementSystem, eMeasurementSystem)
KN_INTN_FIELD(char, GetListSep, SetListSep, cListSep)
KN_INTN_TEXT(GetWordChars, SetWordChars, aWordChars)
KN_INTN_TEXT(GetCountryName, SetCountryName, aCountryName)

#undef KN_INTN_FIELD
#undef KN_INTN_TEXT

namespace {
// The text getters return references, so an index out of range needs a String that outlives the
// call.
const String& EmptyText() {
  static const String aEmpty;
  return aEmpty;
}
}  // namespace

// Months count from 1 to 12. Any other number gives an empty text here and is ignored by the
// setters, so a date with an invalid month can be formatted without reading outside the array.
const String& International::GetMonthText(uint16_t n) const {
  return n >= 1 && n <= 12 ? Data().aMonthText[n - 1] : EmptyText();
}
const String& International::GetAbbrevMonthText(uint16_t n) const {
  return n >= 1 && n <= 12 ? Data().aAbbrevMonthText[n - 1] : EmptyText();
}
void International::SetMonthText(uint16_t n, const String& r) {
  if (n >= 1 && n <= 12 && Data().aMonthText[n - 1] != r) WritableData().aMonthText[n - 1] = r;
}
void International::SetAbbrevMonthText(uint16_t n, const String& r) {
  if (n >= 1 && n <= 12 && Data().aAbbrevMonthText[n - 1] != r)
    WritableData().aAbbrevMonthText[n - 1] = r;
}
// The enumeration's value is the index and SUNDAY the last one; a value above it gives the empty
// text.
const String& International::GetDayText(DayOfWeek e) const {
  return e <= SUNDAY ? Data().aDayText[e] : EmptyText();
}
const String& International::GetAbbrevDayText(DayOfWeek e) const {
  return e <= SUNDAY ? Data().aAbbrevDayText[e] : EmptyText();
}
void International::SetDayText(DayOfWeek e, const String& r) {
  if (e <= SUNDAY && Data().aDayText[e] != r) WritableData().aDayText[e] = r;
}
void International::SetAbbrevDayText(DayOfWeek e, const String& r) {
  if (e <= SUNDAY && Data().aAbbrevDayText[e] != r) WritableData().aAbbrevDayText[e] = r;
}

const String& International::GetMessageText(uint16_t n) const {
  return n < INTN_MESSAGE_COUNT ? Data().aMessageText[n] : EmptyText();
}
void International::SetMessageText(uint16_t n, const String& r) {
  if (n < INTN_MESSAGE_COUNT && Data().aMessageText[n] != r) WritableData().aMessageText[n] = r;
}

// Letters, digits and case come from the character set's functions and do not depend on this
// object's language.
bool International::IsAlpha(char c) const { return IsLetterChar(c); }
bool International::IsDigit(char c) const { return IsDigitChar(c); }

char International::Upper(char c) const { return ToUpperChar(c); }
char International::Lower(char c) const { return ToLowerChar(c); }

// String::Upper works on the copy, so the caller's text stays as it is.
String International::Upper(const String& r) const {
  String a(r);
  return a.Upper();
}

String International::Lower(const String& r) const {
  String a(r);
  return a.Lower();
}

bool International::IsWordChar(char c) const {
  if (IsAlphaNumeric(c)) return true;
  // The zero character is kept out of the search, so that it cannot match in the list of extra
  // characters.
  return c != 0 && Data().aWordChars.Search(c) != STRING_NOTFOUND;
}

// Joins day, month and year with cDateSep in the order of the format. 5 March 2001 is "3/5/01"
// with the USA defaults and "05.03.2001" with the German formats.
String International::GetDate(const Date& rDate) const {
  const InternationalData& r = Data();
  std::string aText;
  auto Part = [&](char cPart) {
    // Text already present means that this is not the first part, so the separator falls between
    // parts and not before them.
    if (!aText.empty()) aText += r.cDateSep;
    if (cPart == 'd') AppendNumber(aText, rDate.GetDay(), r.bDateDayLeadingZero ? 2 : 1);
    if (cPart == 'm') AppendNumber(aText, rDate.GetMonth(), r.bDateMonthLeadingZero ? 2 : 1);
    if (cPart == 'y') {
      if (r.bDateCentury)
        AppendNumber(aText, rDate.GetYear(), 4);
      else
        AppendNumber(aText, rDate.GetYear() % 100, 2);
    }
  };
  // Whatever is neither DMY nor YMD is written as month, day, year.
  const char* pOrder = r.eDateFormat == DMY ? "dmy" : r.eDateFormat == YMD ? "ymd" : "mdy";
  for (const char* p = pOrder; *p; ++p) Part(*p);
  return ToString(aText);
}

// The day of the week comes first, if wanted, then the three parts, with the separator belonging
// to the part before it. In the USA format 5 March 2001 becomes "Monday, March 5, 2001": the month
// brings the " " and the day the ", ". The last part writes no separator.
String International::GetLongDate(const Date& rDate) const {
  const InternationalData& r = Data();
  std::string aText;
  // An invalid date has no day of the week to index the day texts with, so that part is left out.
  if (r.eLongDateDayOfWeekFormat != DAYOFWEEK_NONE && rDate.IsValid()) {
    DayOfWeek e = rDate.GetDayOfWeek();
    AppendText(aText,
               r.eLongDateDayOfWeekFormat == DAYOFWEEK_SHORT ? r.aAbbrevDayText[e] : r.aDayText[e]);
    AppendText(aText, r.aLongDateDayOfWeekSep);
  }
  const char* pOrder = r.eLongDateFormat == DMY ? "dmy" : r.eLongDateFormat == YMD ? "ymd" : "mdy";
  for (const char* p = pOrder; *p; ++p) {
    // The order string holds one letter for each part, so a terminating zero after this letter
    // marks the last one.
    bool bLast = p[1] == 0;
    if (*p == 'd') {
      AppendNumber(aText, rDate.GetDay(), r.bLongDateDayLeadingZero ? 2 : 1);
      if (!bLast) AppendText(aText, r.aLongDateDaySep);
    } else if (*p == 'm') {
      uint16_t nMonth = rDate.GetMonth();
      if (r.eLongDateMonthFormat == MONTH_NUMBER)
        AppendNumber(aText, nMonth, 1);
      else
        AppendText(aText, r.eLongDateMonthFormat == MONTH_SHORT ? GetAbbrevMonthText(nMonth)
                                                                : GetMonthText(nMonth));
      if (!bLast) AppendText(aText, r.aLongDateMonthSep);
    } else {
      if (r.bLongDateCentury)
        AppendNumber(aText, rDate.GetYear(), 4);
      else
        AppendNumber(aText, rDate.GetYear() % 100, 2);
      if (!bLast) AppendText(aText, r.aLongDateYearSep);
    }
  }
  return ToString(aText);
}

namespace {

// The part GetTime and GetDuration have in common. The hour comes separately because the two count
// it differently. Minutes and seconds take two digits whatever the settings say, and hundredths
// appear only together with seconds.
void AppendClock(std::string& rText, const InternationalData& r, uint16_t nHour, const Time& rTime,
                 bool bSec, bool b100Sec) {
  AppendNumber(rText, nHour, r.bTimeLeadingZero ? 2 : 1);
  rText += r.cTimeSep;
  AppendNumber(rText, rTime.GetMin(), 2);
  if (bSec) {
    rText += r.cTimeSep;
    AppendNumber(rText, rTime.GetSec(), 2);
    if (b100Sec) {
      rText += r.cTime100SecSep;
      AppendNumber(rText, rTime.Get100Sec(), 2);
    }
  }
}

}  // namespace

String International::GetTime(const Time& rTime, bool bSec, bool b100Sec) const {
  const InternationalData& r = Data();
  std::string aText;
  // A Time can hold more than a day; as a time of day, 25 hours read as 1.
  uint16_t nHour = static_cast<uint16_t>(rTime.GetHour() % 24);
  if (r.eTimeFormat == HOUR_24) {
    AppendClock(aText, r, nHour, rTime, bSec, b100Sec);
    return ToString(aText);
  }
  // The 12-hour clock has no hour 0: both midnight and noon show 12, so 0:05 is "12:05 AM" and
  // 12:05 is "12:05 PM".
  uint16_t n12 = static_cast<uint16_t>(nHour % 12 == 0 ? 12 : nHour % 12);
  AppendClock(aText, r, n12, rTime, bSec, b100Sec);
  // The suffix is chosen by the hour of the 24-hour count, as n12 no longer tells morning from
  // afternoon.
  const String& rSuffix = nHour < 12 ? r.aTimeAM : r.aTimePM;
  if (!rSuffix.IsEmpty()) {
    aText += ' ';
    AppendText(aText, rSuffix);
  }
  return ToString(aText);
}

// A span of time, so the hours are not wrapped at 24 and carry no AM or PM: 30 hours give "30:00"
// without seconds. The sign is written once in front, and a span of zero gets none.
String International::GetDuration(const Time& rTime, bool bSec, bool b100Sec) const {
  std::string aText;
  if (rTime.IsNegative() && rTime.GetTotal100Sec() != 0) aText += '-';
  AppendClock(aText, Data(), rTime.GetHour(), rTime, bSec, b100Sec);
  return ToString(aText);
}

// nNumber counts units of 10^-nDigits: -1234567 with 2 digits and grouping gives "-12,345.67" in
// the USA format. It is widened to 64 bits before the sign is turned, because the smallest 32-bit
// number has no positive counterpart in 32 bits.
String International::GetNum(int32_t nNumber, uint16_t nDigits, bool bThousandSep) const {
  int64_t n = nNumber;
  std::string aText = n < 0 ? "-" : "";
  aText += NumberText(Data(), n < 0 ? -n : n, nDigits, bThousandSep);
  return ToString(aText);
}

// Formats the magnitude first, with grouping, and then places sign and symbol by the layout
// number. 123456 with 2 digits is "$1,234.56" in the USA format and "1.234,56 DM" in the German
// one (layout 3); negative, they are "($1,234.56)" and "-1.234,56 DM" (layout 8). Layout 0 and
// unknown numbers take the default branches.
String International::GetCurr(int32_t nNumber, uint16_t nDigits) const {
  const InternationalData& r = Data();
  int64_t n = nNumber;
  std::string aNum = NumberText(r, n < 0 ? -n : n, nDigits, true);
  std::string aSym(r.aCurrSymbol.GetStr(), r.aCurrSymbol.Len());
  std::string aText;
  if (n >= 0) {
    switch (r.nCurrPositiveFormat) {
      case 1: aText = aNum + aSym; break;
      case 2: aText = aSym + " " + aNum; break;
      case 3: aText = aNum + " " + aSym; break;
      default: aText = aSym + aNum; break;
    }
  } else {
    switch (r.nCurrNegativeFormat) {
      case 1: aText = "-" + aSym + aNum; break;
      case 2: aText = aSym + "-" + aNum; break;
      case 3: aText = aSym + aNum + "-"; break;
      case 4: aText = "(" + aNum + aSym + ")"; break;
      case 5: aText = "-" + aNum + aSym; break;
      case 6: aText = aNum + "-" + aSym; break;
      case 7: aText = aNum + aSym + "-"; break;
      case 8: aText = "-" + aNum + " " + aSym; break;
      case 9: aText = "-" + aSym + " " + aNum; break;
      case 10: aText = aNum + " " + aSym + "-"; break;
      default: aText = "(" + aSym + aNum + ")"; break;
    }
  }
  return ToString(aText);
}

// A national comparison runs twice. The first pass compares plain letters, so that "\xC4pfel"
// sorts before "Birne", although 0xC4 is above 'B'. Only when that finds no difference does the
// second pass compare the characters themselves, which puts "Apfel" before "\xC4pfel". Accents
// thus decide between texts that are otherwise the same. Without the national option the single
// pass goes by character values.
StringCompare International::Compare(const String& a, const String& b, uint16_t nOptions) const {
  bool bIgnoreCase = nOptions & INTN_COMPARE_IGNORECASE;
  bool bNational = nOptions & INTN_COMPARE_NATIONAL;
  auto Key = [&](char c, bool bPrimary) -> uint16_t {
    if (bIgnoreCase) c = ToLowerChar(c);
    // Taken as unsigned, or characters from 0x80 on could count as negative and sort before the
    // letters.
    auto u = static_cast<unsigned char>(c);
    if (!bPrimary || !bNational) return u;
    uint16_t nBase = BaseLetter(u);
    // BaseLetter can answer a capital, as it does with 'Y' for 0x9F, so the plain letter is folded
    // once more.
    return bIgnoreCase ? static_cast<unsigned char>(ToLowerChar(static_cast<char>(nBase))) : nBase;
  };
  auto Run = [&](bool bPrimary) -> StringCompare {
    uint16_t nLen = a.Len() < b.Len() ? a.Len() : b.Len();
    for (uint16_t i = 0; i < nLen; ++i) {
      uint16_t ka = Key(a.GetChar(i), bPrimary), kb = Key(b.GetChar(i), bPrimary);
      if (ka != kb) return ka < kb ? COMPARE_LESS : COMPARE_GREATER;
    }
    // With the common length equal, the shorter text comes first: "Tag" before "Tage".
    if (a.Len() != b.Len()) return a.Len() < b.Len() ? COMPARE_LESS : COMPARE_GREATER;
    return COMPARE_EQUAL;
  };
  StringCompare e = Run(true);
  if (e == COMPARE_EQUAL && bNational) e = Run(false);
  return e;
}

// Changes one setting by its number. Enumerations and digit counts are taken from nValue, single
// characters from its low byte, texts from rText. The public setters do the work, so shared
// settings are copied only when a value really changes. An unknown number answers false and
// changes nothing.
bool International::ApplyResourceSetting(uint16_t nSetting, uint16_t nValue, const String& rText) {
  char cByte = static_cast<char>(nValue & 0xFF);
  bool bFlag = (nValue & 0xFF) != 0;
  switch (nSetting) {
    case 1: SetDateFormat(static_cast<DateFormat>(nValue)); break;
    case 2: SetDateSep(cByte); break;
    case 3: SetDateDayLeadingZero(bFlag); break;
    case 4: SetDateMonthLeadingZero(bFlag); break;
    case 5: SetDateCentury(nValue != 0); break;
    case 6: SetLongDateFormat(static_cast<DateFormat>(nValue)); break;
    case 7: SetLongDateDayOfWeekSep(rText); break;
    case 8: SetLongDateDayLeadingZero(bFlag); break;
    case 9: SetLongDateDaySep(rText); break;
    case 10: SetLongDateMonthFormat(static_cast<MonthFormat>(nValue)); break;
    case 11: SetLongDateMonthSep(rText); break;
    case 12: SetLongDateCentury(bFlag); break;
    case 13: SetLongDateYearSep(rText); break;
    case 14: SetLongDateDayOfWeekFormat(static_cast<DayOfWeekFormat>(nValue)); break;
    case 15: SetTimeSep(cByte); break;
    case 16: SetTimeAM(rText); break;
    case 17: SetTimePM(rText); break;
    case 18: SetTime100SecSep(cByte); break;
    case 19: SetTimeFormat(static_cast<TimeFormat>(nValue)); break;
    case 20: SetTimeLeadingZero(nValue != 0); break;
    case 21: SetNumDigits(nValue); break;
    case 22: SetCurrDigits(nValue); break;
    case 23: SetNumDecimalSep(cByte); break;
    case 24: SetNumThousandSep(cByte); break;
    default: return false;
  }
  return true;
}

// ---- WIN.INI's [intl] section ---------------------------------------------------------------

namespace {

// sLanguage's three letters and the language each names.
struct LanguageCode {
  const char* pCode;
  LanguageType eLanguage;
};
// A code that is not listed leaves FromIntlSection with the system language.
constexpr LanguageCode kLanguageCodes[] = {
    {"dan", 0x0406}, {"deu", 0x0407}, {"eng", 0x0809}, {"enu", 0x0409}, {"esn", 0x0C0A},
    {"esp", 0x040A}, {"fin", 0x040B}, {"fra", 0x040C}, {"frc", 0x0C0C}, {"isl", 0x040F},
    {"ita", 0x0410}, {"nld", 0x0413}, {"nor", 0x0414}, {"ptg", 0x0816}, {"sve", 0x041D}};

// iCountry's codes (the international telephone codes) and the language of each country.
struct CountryCode {
  uint16_t nCode;
  LanguageType eLanguage;
};
// The language picked here decides the formats that the other keys then refine. 41 and 43 lead to
// variants of German and so to the German formats; where SetFormats has no case for the language,
// the USA defaults are the start.
constexpr CountryCode kCountryCodes[] = {
    {1, 0x0409},   {2, 0x0C0C},  {3, 0x080A},  {31, 0x0413},  {32, 0x080C},
    {33, 0x040C},  {34, 0x0C0A}, {39, 0x0410}, {41, 0x0807},  {43, 0x0C07},
    {44, 0x0809},  {45, 0x0406}, {46, 0x041D}, {47, 0x0414},  {49, 0x0407},
    {61, 0x0C09},  {81, 0x0411}, {82, 0x0412}, {351, 0x0816}, {354, 0x040F},
    {358, 0x040B}};

// One part of a date picture: a run of one letter (d, M or y) and the text after it up to
// the next run, quoted text taken as it stands.
struct PicturePart {
  char cLetter = 0;
  uint16_t nCount = 0;
  std::string aAfter;
};

// Cuts a picture into its runs of letters, in order. "dddd, MMMM dd, yyyy" gives four parts: d
// four times with ", " after it, M four times with " ", d twice with ", " and y four times with
// nothing. Capital and small letters count as the same, and the letter is stored as d, M or y.
std::vector<PicturePart> SplitPicture(const String& rPicture) {
  std::vector<PicturePart> aParts;
  auto Letter = [](char c) -> char {
    if (c == 'd' || c == 'D') return 'd';
    if (c == 'M' || c == 'm') return 'M';
    if (c == 'y' || c == 'Y') return 'y';
    return 0;
  };
  for (uint16_t i = 0; i < rPicture.Len();) {
    const char c = rPicture.GetChar(i);
    if (const char cLetter = Letter(c)) {
      PicturePart aPart;
      aPart.cLetter = cLetter;
      while (i < rPicture.Len() && Letter(rPicture.GetChar(i)) == cLetter) ++i, ++aPart.nCount;
      aParts.push_back(aPart);
      continue;
    }
    std::string aText;
    if (c == '\'') {
      // Letters inside quotes are text and start no run: in "d' de 'MMMM" the day is followed by "
      // de ". A quote that is not closed runs to the end of the picture.
      for (++i; i < rPicture.Len() && rPicture.GetChar(i) != '\''; ++i) aText += rPicture.GetChar(i);
      ++i;
    } else {
      aText += c;
      ++i;
    }
    // Text may arrive in several pieces, quoted and plain, and is gathered behind the last run.
    // Text before the first run has no part to belong to and is dropped.
    if (!aParts.empty()) aParts.back().aAfter += aText;
  }
  return aParts;
}

// The order of the day, month and year parts, when it is one of the three the settings know.
bool PictureOrder(const std::vector<const PicturePart*>& rDate, DateFormat& rFormat) {
  // The letters are strung together and compared as a whole, so a missing or repeated part, as in
  // "MMMM yyyy" with its "My", matches none of the three. rFormat then keeps its value.
  std::string aOrder;
  for (const PicturePart* p : rDate) aOrder += p->cLetter;
  if (aOrder == "Mdy") rFormat = MDY;
  else if (aOrder == "dMy") rFormat = DMY;
  else if (aOrder == "yMd") rFormat = YMD;
  else return false;
  return true;
}

// The parts of a picture that are day, month and year (the day of the week is none of them).
std::vector<const PicturePart*> DateParts(const std::vector<PicturePart>& rParts) {
  // One or two d are the day of the month, three or more the day of the week. The result points
  // into rParts, which has to stay alive and unchanged while it is used.
  std::vector<const PicturePart*> aDate;
  for (const PicturePart& r : rParts)
    if (r.cLetter != 'd' || r.nCount <= 2) aDate.push_back(&r);
  return aDate;
}

// sShortDate, e.g. "M/d/yy" or "dd.MM.yyyy": the order, the leading zeros and the century;
// the separator where sDate gives none.
void ApplyShortDate(InternationalData& r, const String& rPicture, bool bHaveSep) {
  const std::vector<PicturePart> aParts = SplitPicture(rPicture);
  const std::vector<const PicturePart*> aDate = DateParts(aParts);
  DateFormat eFormat = r.eDateFormat;
  // A picture in another order leaves the order as it was, while the zeros and the century below
  // are still taken from the parts it has.
  if (PictureOrder(aDate, eFormat)) r.eDateFormat = eFormat;
  for (const PicturePart* p : aDate) {
    if (p->cLetter == 'd') r.bDateDayLeadingZero = p->nCount >= 2;
    if (p->cLetter == 'M') r.bDateMonthLeadingZero = p->nCount >= 2;
    // "yy" asks for two digits of the year and "yyyy" for the century as well.
    if (p->cLetter == 'y') r.bDateCentury = p->nCount >= 3;
  }
  // The settings hold a single character between all parts, so the first one after the first part
  // is taken: "dd.MM.yyyy" gives '.'.
  if (!bHaveSep && !aDate.empty() && !aDate.front()->aAfter.empty())
    r.cDateSep = aDate.front()->aAfter.front();
}

// sLongDate, e.g. "dddd, MMMM dd, yyyy": the day of the week with its separator, then the
// order, the forms and the separators of day, month and year.
void ApplyLongDate(InternationalData& r, const String& rPicture) {
  const std::vector<PicturePart> aParts = SplitPicture(rPicture);
  // A picture without a run of three or more d means a long date without the day of the week, so
  // the default form has to be cleared before the search.
  r.eLongDateDayOfWeekFormat = DAYOFWEEK_NONE;
  for (const PicturePart& rPart : aParts) {
    if (rPart.cLetter != 'd' || rPart.nCount <= 2) continue;
    r.eLongDateDayOfWeekFormat = rPart.nCount == 3 ? DAYOFWEEK_SHORT : DAYOFWEEK_LONG;
    r.aLongDateDayOfWeekSep = ToString(rPart.aAfter);
  }
  const std::vector<const PicturePart*> aDate = DateParts(aParts);
  DateFormat eFormat = r.eLongDateFormat;
  if (PictureOrder(aDate, eFormat)) r.eLongDateFormat = eFormat;
  // "dddd, MMMM dd, yyyy" thus sets the full month name with " " after it, a two-digit day with ",
  // " and a four-digit year with an empty separator.
  for (const PicturePart* p : aDate) {
    const String aSep = ToString(p->aAfter);
    if (p->cLetter == 'd') {
      r.bLongDateDayLeadingZero = p->nCount == 2;
      r.aLongDateDaySep = aSep;
    } else if (p->cLetter == 'M') {
      // Up to two M give the number, three the short name and more the full name.
      r.eLongDateMonthFormat = p->nCount <= 2 ? MONTH_NUMBER : p->nCount == 3 ? MONTH_SHORT
                                                                               : MONTH_LONG;
      r.aLongDateMonthSep = aSep;
    } else {
      r.bLongDateCentury = p->nCount >= 3;
      r.aLongDateYearSep = aSep;
    }
  }
}

}  // namespace

// Starts from the settings of the section's language and country and then lets the single keys
// override them. A key that is missing or does not pass its check leaves the value in place, so an
// empty reader gives the system language's settings, separate from the system ones.
International International::FromIntlSection(const IntlKeyReader& rRead) {
  String aValue;
  // Every read uses the same aValue, so a value has to be used up before the next key is read. An
  // unset reader counts as having no keys.
  auto Read = [&](const char* pKey) { return rRead && rRead(pKey, aValue); };
  // A number in its range; anything else leaves the setting alone.
  auto Number = [&](const char* pKey, uint16_t nMax, uint16_t& rNumber) {
    if (!Read(pKey) || aValue.IsEmpty()) return false;
    for (uint16_t i = 0; i < aValue.Len(); ++i)
      if (!IsDigitChar(aValue.GetChar(i))) return false;
    const uint32_t n = aValue.ToUInt32();
    if (n > nMax) return false;
    rNumber = static_cast<uint16_t>(n);
    return true;
  };
  // A separator: the value's first character; an empty one is kept only where it may be.
  auto Char = [&](const char* pKey, bool bMayBeNone, char& rChar) {
    if (!Read(pKey) || (aValue.IsEmpty() && !bMayBeNone)) return false;
    // '\0' stands for no separator; of the keys below only sThousand may be empty, and NumberText
    // then does not group.
    rChar = aValue.IsEmpty() ? '\0' : aValue.GetChar(0);
    return true;
  };

  LanguageType eLanguage = GetSystemLanguage();
  if (Read("sLanguage"))
    for (const LanguageCode& r : kLanguageCodes)
      if (aValue.EqualsIgnoreCase(r.pCode)) eLanguage = r.eLanguage;
  // The country's formats follow the language unless iCountry names a listed country: "enu" with
  // 49 gives English names with German formats.
  LanguageType eFormat = eLanguage;
  uint16_t nCountry = 0;
  if (Number("iCountry", 0xFFFF, nCountry))
    for (const CountryCode& r : kCountryCodes)
      if (r.nCode == nCountry) eFormat = r.eLanguage;

  International aIntn(eLanguage, eFormat);
  // The object has settings of its own from here on, so the keys are written straight to the
  // fields. No copy of aIntn may be taken before the last of them, as it would share the fields
  // being written.
  InternationalData& r = aIntn.WritableData();
  if (Read("sCountry")) r.aCountryName = aValue;
  Char("sDecimal", false, r.cNumDecimalSep);
  Char("sThousand", true, r.cNumThousandSep);
  Char("sList", false, r.cListSep);
  uint16_t n = 0;
  if (Number("iDigits", 0xFFFF, n)) r.nNumDigits = n;
  if (Number("iLzero", 1, n)) r.bNumLeadingZero = n != 0;
  // The number is cast as it stands, here as well as for iDate and iTime, so the enumerations have
  // to keep the values these keys use; the limit keeps other numbers out.
  if (Number("iMeasure", 1, n)) r.eMeasurementSystem = static_cast<MeasurementSystem>(n);
  if (Read("sCurrency")) r.aCurrSymbol = aValue;
  // The limits of 3 and 10 are the highest layouts GetCurr has a case for.
  if (Number("iCurrency", 3, n)) r.nCurrPositiveFormat = n;
  if (Number("iNegCurr", 10, n)) r.nCurrNegativeFormat = n;
  if (Number("iCurrDigits", 0xFFFF, n)) r.nCurrDigits = n;
  // iDate is the older key of the order; sShortDate, when there is one, decides.
  if (Number("iDate", 2, n)) r.eDateFormat = static_cast<DateFormat>(n);
  // Remembers whether sDate gave a separator, as that one takes precedence over the one in the
  // sShortDate picture.
  const bool bHaveDateSep = Char("sDate", false, r.cDateSep);
  if (Read("sShortDate")) ApplyShortDate(r, aValue, bHaveDateSep);
  if (Read("sLongDate")) ApplyLongDate(r, aValue);
  if (Number("iTime", 1, n)) r.eTimeFormat = static_cast<TimeFormat>(n);
  Char("sTime", false, r.cTimeSep);
  // These texts may be empty; GetTime then leaves out the space before them too.
  if (Read("s1159")) r.aTimeAM = aValue;
  if (Read("s2359")) r.aTimePM = aValue;
  if (Number("iTLZero", 1, n)) r.bTimeLeadingZero = n != 0;
  return aIntn;
}
