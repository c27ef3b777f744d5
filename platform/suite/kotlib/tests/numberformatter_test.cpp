// The number formatter: standard formats written and read back in two settings, generated
// codes, texts, refusals, keys, colours, edit texts and the day numbers of dates.
#include "kotlib/numberformat/numberformatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/color.h"
#include "kotlib/numberformat/numberinfoitem.h"

namespace {

// The length is passed on to std::string, so the comparison covers the whole text and doesn't stop
// at a zero byte. The colour argument is left out here; tests that look at the colour call
// GetOutputString themselves.
std::string Out(const NumberFormatter& r, double f, uint32_t nKey) {
  String a;
  r.GetOutputString(f, nKey, a);
  return std::string(a.GetStr(), a.Len());
}

double DayOf(uint16_t nDay, uint16_t nMonth, uint16_t nYear) {
  return NumberFormatter::DateToNumber(Date(nDay, nMonth, nYear));
}

// A value, its key, and the texts the two settings show it as.
struct KindCase {
  // Becomes part of the test's name through the generator below, so it must be unique in the table
  // and hold nothing but letters, digits or underscores.
  const char* pName;
  uint32_t nKey;
  double fValue;
  const char* pUs;
  const char* pGerman;
};

// Day 45351, counted from 30 December 1899 as day 0. It must stand before kKinds, whose rows read
// it: both are set at run time in the order they are written, and a row built earlier would see 0.
const double kLeapDay = DayOf(29, 2, 2024);
// 9:05:03 is 32703 seconds, about 0.3785 of a day. The divisor is a double because an integer
// division would give 0.
const double kMorning = (9 * 3600 + 5 * 60 + 3) / 86400.0;

// The values are chosen so that their text loses nothing: 1234.5 fits the two decimals of a
// currency, and the integer row has no fraction. A value such as 1234.567 under a two-decimal key
// would fail when it is read back.
const KindCase kKinds[] = {
    {"General", NUMBERKEY_GENERAL, 1234.5678, "1234.5678", "1234,5678"},
    {"GeneralLarge", NUMBERKEY_GENERAL, -1.5e20, "-1.5E+20", "-1,5E+20"},
    {"GeneralTenDecimals", NUMBERKEY_GENERAL, 0.0000000001, "0.0000000001", "0,0000000001"},
    {"Integer", NUMBERKEY_INTEGER, -1235, "-1235", "-1235"},
    {"Decimal", NUMBERKEY_DECIMAL, 0.5, "0.50", "0,50"},
    {"Thousands", NUMBERKEY_THOUSANDS_DEC, 1234567.89, "1,234,567.89", "1.234.567,89"},
    {"Currency", NUMBERKEY_CURRENCY, 1234.5, "$1,234.50", "1.234,50 DM"},
    {"NegativeCurrency", NUMBERKEY_CURRENCY, -1234.5, "($1,234.50)", "-1.234,50 DM"},
    {"Date", NUMBERKEY_DATE, kLeapDay, "2/29/24", "29.02.2024"},
    {"IsoDate", NUMBERKEY_ISO_DATE, kLeapDay, "2024-02-29", "2024-02-29"},
    {"Time", NUMBERKEY_TIME, kMorning, "9:05:03", "09:05:03"},
    {"DateTime", NUMBERKEY_DATETIME, kLeapDay + kMorning, "2/29/24 9:05:03", "29.02.2024 09:05:03"},
    {"IsoDateTime", NUMBERKEY_ISO_DATETIME, kLeapDay + kMorning, "2024-02-29 09:05:03",
     "2024-02-29 09:05:03"},
    {"True", NUMBERKEY_LOGICAL, 1, "TRUE", "TRUE"},
    {"False", NUMBERKEY_LOGICAL, 0, "FALSE", "FALSE"},
};

class StandardKinds : public testing::TestWithParam<KindCase> {};

// GoogleTest finds this overload by the type's namespace and prints the row's name for a failure
// instead of its raw bytes.
void PrintTo(const KindCase& r, std::ostream* pOut) { *pOut << r.pName; }

// Writes the value, compares the text with the setting's column, then parses that same text with
// the same key. A new row therefore needs a text that both directions accept in both languages.
TEST_P(StandardKinds, WriteAndReadTheirOwnTextInBothSettings) {
  const KindCase& r = GetParam();
  for (const LanguageType eLanguage : {LANGUAGE_ENGLISH_US, LANGUAGE_GERMAN}) {
    SCOPED_TRACE(eLanguage);
    const NumberFormatter aFormatter(eLanguage);
    const std::string aText = Out(aFormatter, r.fValue, r.nKey);
    EXPECT_EQ(aText, eLanguage == LANGUAGE_GERMAN ? r.pGerman : r.pUs);
    // No row holds -99, so a parse that returned true without storing a result would show up in
    // the comparison.
    double fRead = -99;
    ASSERT_TRUE(aFormatter.ParseNumber(aText.c_str(), r.nKey, fRead)) << aText;
    // The tolerance has a relative part for large values, about 1.5e5 for -1.5e20, and an absolute
    // part for day fractions, where 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(fRead, r.fValue, std::fabs(r.fValue) * 1e-15 + 1e-9) << aText;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StandardKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& r) { return r.param.pName; });

// Checks the way from a kind to its standard key and back to code and type. Kind 99 stands for an
// unknown one: it gets the General format, and its type then reads as number, not 99.
TEST(NumberFormatter, StandardKeysOfTheKinds) {
  const NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  struct Case {
    uint16_t nKind;
    const char* pCode;
  } const aCases[] = {
      {NUMBERFORMAT_TEXT, "@"},          {NUMBERFORMAT_DATETIME, "M/D/YY H:MM:SS"},
      {NUMBERFORMAT_DATE, "M/D/YY"},     {NUMBERFORMAT_TIME, "H:MM:SS"},
      {NUMBERFORMAT_LOGICAL, "BOOLEAN"}, {NUMBERFORMAT_CURRENCY, "[CURR]#,##0.00"},
      {NUMBERFORMAT_NUMBER, "General"},  {99, "General"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.nKind);
    const uint32_t nKey = NumberFormatter::GetStandardFormat(r.nKind);
    EXPECT_EQ(aFormatter.GetFormatCode(nKey), String(r.pCode));
    EXPECT_EQ(aFormatter.GetType(nKey), r.nKind == 99 ? NUMBERFORMAT_NUMBER : r.nKind);
  }
  // The key is the same for both languages, but the code behind it follows the formatter's
  // setting.
  EXPECT_EQ(NumberFormatter(LANGUAGE_GERMAN).GetFormatCode(NUMBERKEY_DATE), String("DD.MM.YYYY"));
}

TEST(NumberFormatter, GeneratedNumberCodesOfTheColumns) {
  NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  struct Case {
    uint16_t nDecimals;
    const char* pCode;
    const char* pText;
  } const aCases[] = {{0, "0", "1235"}, {2, "0.00", "1234.50"}};
  // 1234.5 with no decimals gives 1235: a half is rounded away from zero.
  for (const Case& r : aCases) {
    const String aCode =
        NumberFormatter::GenerateFormatCode(LANGUAGE_DONTKNOW, false, false, r.nDecimals, 1);
    EXPECT_EQ(aCode, String(r.pCode));
    uint32_t nKey = 0;
    ASSERT_TRUE(aFormatter.PutEntry(aCode, nKey, LANGUAGE_DONTKNOW));
    EXPECT_EQ(Out(aFormatter, 1234.5, nKey), r.pText);
    EXPECT_EQ(aFormatter.GetType(nKey), NUMBERFORMAT_NUMBER);
    // The key means the same in a formatter that never saw the code (a later run).
    const NumberFormatter aLater(LANGUAGE_GERMAN);
    // This formatter has another language and was never given the code, so the key can't rest on
    // an entry stored in aFormatter.
    EXPECT_EQ(aLater.GetFormatCode(nKey), aCode);
    uint32_t nAgain = 0;
    ASSERT_TRUE(aFormatter.PutEntry(aCode, nAgain, LANGUAGE_DONTKNOW));
    // Entering a code again succeeds and returns the first key, so callers need not remember which
    // codes they have entered.
    EXPECT_EQ(nAgain, nKey);
  }
  // Every combination of the generator reads back as itself.
  for (const bool bThousands : {false, true})
    for (const bool bRed : {false, true})
      for (uint16_t nDecimals = 0; nDecimals <= 15; nDecimals += 5)
        for (uint16_t nLeading = 0; nLeading <= 5; ++nLeading) {
          // Two flags, the decimals 0, 5, 10 and 15, and 0 to 5 leading digits make 96 codes. The
          // text that comes back must match exactly, which ties the generator's spelling to the
          // one GetFormatCode writes.
          const String aCode =
              NumberFormatter::GenerateFormatCode(0, bThousands, bRed, nDecimals, nLeading);
          uint32_t nKey = 0;
          ASSERT_TRUE(aFormatter.PutEntry(aCode, nKey)) << aCode.GetStr();
          EXPECT_EQ(aFormatter.GetFormatCode(nKey), aCode);
        }
  // Codes with few or many digits.
  struct Shown {
    const char* pCode;
    double f;
    const char* pText;
  } const aShown[] = {
      {"#", 0.4, ""},
      {"#.00", 0.5, ".50"},
      {"000", 7, "007"},
      {"#,###", 0, ""},
      {"0,000", 12, "0,012"},
      {"0", -0.4, "0"},
      {"0.0", 2.25, "2.3"},
      {"0.00", 2.675, "2.68"},
      {"0", 999.5, "1000"},
      {"#,##0", 999999.5, "1,000,000"},
      {"0", 1e20, "100000000000000000000"},
  };
  for (const Shown& r : aShown) {
    uint32_t nKey = 0;
    ASSERT_TRUE(aFormatter.PutEntry(r.pCode, nKey)) << r.pCode;
    // Rounding goes by the decimal digits, not by the binary value: 2.675 is stored slightly below
    // that, yet shows 2.68. 2.25 gives 2.3, where rounding to even would give 2.2. A carry may add
    // a digit and a separator, as 999999.5 does, and -0.4 loses its minus once it is rounded to 0.
    // Without a 0 in the code, a zero has no digits to show and the text is empty.
    EXPECT_EQ(Out(aFormatter, r.f, nKey), r.pText) << r.pCode;
  }
}

TEST(NumberFormatter, CodesEnteredAndRefused) {
  NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  // A marker: a refused code must leave the caller's key as it was. It is not set again inside the
  // loop, so a single overwrite fails the checks from there on.
  uint32_t nKey = 99;
  // Refused are the empty code, a # after a 0, plain words, a colour without a format or before a
  // date, runs of a letter with no meaning, and runs of zeros that are too long.
  for (const char* pBad : {"", "0.#", "0#", "abc", "[RED]", "DDD", "YYY", "[RED]DD",
                           "0.0000000000000000", "0000000000000000", "MMMMM"}) {
    EXPECT_FALSE(aFormatter.PutEntry(pBad, nKey)) << pBad;
    EXPECT_EQ(nKey, 99u);
  }
  // Known codes give their keys, in any spelling of letters.
  ASSERT_TRUE(aFormatter.PutEntry("yyyy-mm-dd", nKey));
  EXPECT_EQ(nKey, NUMBERKEY_ISO_DATE);
  ASSERT_TRUE(aFormatter.PutEntry("general", nKey));
  EXPECT_EQ(nKey, NUMBERKEY_GENERAL);
  // A code of its own, once per language.
  uint32_t nLong = 0, nSame = 0, nGerman = 0;
  ASSERT_TRUE(aFormatter.PutEntry("DD MMMM YYYY", nLong));
  ASSERT_TRUE(aFormatter.PutEntry("dd mmmm yyyy", nSame));
  ASSERT_TRUE(aFormatter.PutEntry("DD MMMM YYYY", nGerman, LANGUAGE_GERMAN));
  // Letter case doesn't make a new entry, but the language does. The month name depends on it, so
  // the two entries can't share a key although their codes are equal.
  EXPECT_EQ(nLong, nSame);
  EXPECT_NE(nLong, nGerman);
  EXPECT_EQ(Out(aFormatter, kLeapDay, nLong), "29 February 2024");
  EXPECT_EQ(Out(aFormatter, kLeapDay, nGerman), "29 Februar 2024");
  double f = 0;
  // Reading is more lenient than writing: the code writes the full month name, but the short one
  // is accepted too.
  ASSERT_TRUE(aFormatter.ParseNumber("29 Feb 2024", nLong, f));
  EXPECT_EQ(f, kLeapDay);
  // Minutes stand next to hours and seconds.
  ASSERT_TRUE(aFormatter.PutEntry("HH:MM", nKey));
  // M means minutes here because it follows the hours; 0.75 of a day is 18 hours and 0 minutes.
  // Taken as a month it would show 12, from 30 December 1899.
  EXPECT_EQ(Out(aFormatter, 0.75, nKey), "18:00");
  ASSERT_TRUE(aFormatter.PutEntry("MM:SS", nKey));
  // Here M stands before the seconds, with no hours. The type shows that it was not taken for a
  // month, which would make the code a date.
  EXPECT_EQ(aFormatter.GetType(nKey), NUMBERFORMAT_TIME);
  // Currency codes for a language take that language's settings.
  ASSERT_TRUE(aFormatter.PutEntry("[CURR]#,##0.00", nKey, LANGUAGE_GERMAN));
  // The formatter itself is set to US English, so the comma and the DM can come from nowhere but
  // the language given with the code.
  EXPECT_EQ(Out(aFormatter, 5, nKey), "5,00 DM");
  EXPECT_EQ(aFormatter.GetLanguage(nKey), LANGUAGE_GERMAN);
}

TEST(NumberFormatter, TextsPassThroughAndTextFormatsAreKnown) {
  const NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  // Blanks, comma and leading zeros must survive under number and date keys as well: a text is
  // never parsed or trimmed on its way out.
  for (const uint32_t nKey : {NUMBERKEY_TEXT, NUMBERKEY_GENERAL, NUMBERKEY_DATE}) {
    String aOut;
    // An address that is not null and must not be read. The check for nullptr below proves that
    // the call clears the pointer and does not merely leave it alone.
    const Color* pColor = reinterpret_cast<const Color*>(1);
    aFormatter.GetOutputString(String(" Smith, 0042 "), nKey, aOut, &pColor);
    EXPECT_EQ(aOut, String(" Smith, 0042 "));
    EXPECT_EQ(pColor, nullptr);
  }
  EXPECT_TRUE(aFormatter.IsTextFormat(NUMBERKEY_TEXT));
  EXPECT_FALSE(aFormatter.IsTextFormat(NUMBERKEY_GENERAL));
  EXPECT_FALSE(aFormatter.IsTextFormat(NUMBERKEY_LOGICAL));
  // A number under a text format is written in full.
  EXPECT_EQ(Out(aFormatter, 12.5, NUMBERKEY_TEXT), "12.5");
}

TEST(NumberFormatter, TextsThatAreNoNumbers) {
  const NumberFormatter aUs(LANGUAGE_ENGLISH_US);
  const NumberFormatter aGerman(LANGUAGE_GERMAN);
  struct Case {
    // A reference, so the two formatters above must outlive the table. Each row picks the setting
    // its text is read in.
    const NumberFormatter& rFormatter;
    const char* pText;
    uint32_t nKey;
  } const aCases[] = {
      {aUs, "12abc", NUMBERKEY_GENERAL},
      {aUs, "", NUMBERKEY_GENERAL},
      {aUs, "   ", NUMBERKEY_DECIMAL},
      {aUs, "1e999", NUMBERKEY_GENERAL},
      {aUs, "-1e999", NUMBERKEY_THOUSANDS},
      {aUs, "1e", NUMBERKEY_GENERAL},
      {aUs, "--1", NUMBERKEY_GENERAL},
      {aUs, "1-", NUMBERKEY_GENERAL},
      {aUs, ".", NUMBERKEY_GENERAL},
      {aUs, "1,2", NUMBERKEY_GENERAL},  // not a group of three
      {aUs, "1,2345", NUMBERKEY_GENERAL},
      {aUs, ",123", NUMBERKEY_GENERAL},
      {aUs, "1.5.2", NUMBERKEY_GENERAL},
      {aGerman, "1.5", NUMBERKEY_GENERAL},  // the German thousands separator
      {aUs, "$$5", NUMBERKEY_CURRENCY},
      {aUs, "(-5)", NUMBERKEY_CURRENCY},
      {aUs, "5 DM", NUMBERKEY_CURRENCY},
      {aUs, "2/30/2024", NUMBERKEY_DATE},
      {aUs, "0/1/2024", NUMBERKEY_DATE},
      {aUs, "1/1/10000", NUMBERKEY_DATE},
      {aUs, "1/1/0000", NUMBERKEY_DATE},
      {aUs, "1/2", NUMBERKEY_DATE},
      {aUs, "1/2/2024/", NUMBERKEY_DATE},
      {aUs, "1/2/2024 10:00", NUMBERKEY_DATE},
      {aUs, "Smarch 1 2024", NUMBERKEY_DATE},
      {aUs, "0000-01-01", NUMBERKEY_ISO_DATE},
      {aUs, "25:00:00", NUMBERKEY_TIME},
      {aUs, "10:60", NUMBERKEY_TIME},
      {aUs, "10:00am", NUMBERKEY_TIME},
      {aUs, "maybe", NUMBERKEY_LOGICAL},
      {aUs, "12abc", 0x12345678},  // an unknown key reads as key 0
  };
  // The rows cover two signs at once, as in (-5), separators out of place, days that don't exist
  // such as 2/30, and values out of range. 1e999 is refused and not turned into infinity.
  for (const Case& r : aCases) {
    double f = 42;
    EXPECT_FALSE(r.rFormatter.ParseNumber(r.pText, r.nKey, f)) << '"' << r.pText << '"';
    // The result is written on success alone, so a caller may keep its old value when the text is
    // refused.
    EXPECT_EQ(f, 42) << r.pText;
  }
}

TEST(NumberFormatter, TextsThatAreNumbers) {
  const NumberFormatter aUs(LANGUAGE_ENGLISH_US);
  const NumberFormatter aGerman(LANGUAGE_GERMAN);
  struct Case {
    const NumberFormatter& rFormatter;
    const char* pText;
    uint32_t nKey;
    double f;
  } const aCases[] = {
      {aUs, " 12 ", NUMBERKEY_GENERAL, 12},
      {aUs, "+1,234,567.5", NUMBERKEY_DECIMAL, 1234567.5},
      {aUs, "-.5", NUMBERKEY_GENERAL, -0.5},
      {aUs, "1.5e3", NUMBERKEY_GENERAL, 1500},
      {aUs, "1e-999", NUMBERKEY_GENERAL, 0},  // too small to tell from 0
      {aGerman, "1.234,5", NUMBERKEY_GENERAL, 1234.5},
      {aUs, "-$5.25", NUMBERKEY_CURRENCY, -5.25},
      {aUs, "($5.25)", NUMBERKEY_CURRENCY, -5.25},
      {aUs, "5.25", NUMBERKEY_CURRENCY, 5.25},
      {aGerman, "-5,25 dm", NUMBERKEY_CURRENCY, -5.25},
      {aUs, "2024-02-29", NUMBERKEY_DATE, kLeapDay},  // the database's order
      {aUs, "2/29/2024", NUMBERKEY_DATE, kLeapDay},
      {aUs, "2/29/24", NUMBERKEY_DATE, kLeapDay},
      {aUs, "1/1/30", NUMBERKEY_DATE, DayOf(1, 1, 1930)},
      {aGerman, "29.2.2024", NUMBERKEY_DATE, kLeapDay},
      {aUs, "2/29/2024", NUMBERKEY_DATETIME, kLeapDay},  // midnight
      {aUs, "2024-02-29 09:05:03.5", NUMBERKEY_ISO_DATETIME, kLeapDay + kMorning + 0.5 / 86400},
      {aUs, "9", NUMBERKEY_TIME, 9 / 24.0},
      {aUs, "true", NUMBERKEY_LOGICAL, 1},
      {aUs, "0", NUMBERKEY_LOGICAL, 0},
  };
  // Two-digit years are spread over two centuries: 24 reads as 2024 but 30 as 1930, so the switch
  // lies between them. A lone 9 under a time key means nine hours, 0.375 of a day. A number too
  // small for a double becomes 0 and is accepted, unlike one that is too large.
  for (const Case& r : aCases) {
    double f = 42;
    ASSERT_TRUE(r.rFormatter.ParseNumber(r.pText, r.nKey, f)) << '"' << r.pText << '"';
    // Half a second is about 5.8e-6 of a day, so the tolerance still tells the fraction in
    // 09:05:03.5.
    EXPECT_NEAR(f, r.f, 1e-9) << r.pText;
  }
}

TEST(NumberFormatter, UnknownKeysFormatAsKeyZero) {
  const NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  // Four keys that no call handed out here. Text, type and code must agree on the General format,
  // so that a key the formatter doesn't know never shows one format and reports another.
  for (const uint32_t nKey : {12345u, 0x40000005u, 0xFFFFFFFFu, 0x88000000u}) {
    EXPECT_EQ(Out(aFormatter, 1234.5678, nKey), "1234.5678");
    EXPECT_EQ(aFormatter.GetType(nKey), NUMBERFORMAT_NUMBER);
    EXPECT_EQ(aFormatter.GetFormatCode(nKey), String("General"));
  }
}

TEST(NumberFormatter, RedNegativesAndTheEditText) {
  NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  uint32_t nRed = 0;
  // The arguments ask for thousands separators, red negatives, two decimals and one leading digit.
  ASSERT_TRUE(aFormatter.PutEntry(NumberFormatter::GenerateFormatCode(0, true, true, 2, 1), nRed));
  String aOut;
  const Color* pColor = nullptr;
  aFormatter.GetOutputString(-1234.5, nRed, aOut, &pColor);
  EXPECT_EQ(aOut, String("-1,234.50"));
  // Must stop the test, since the next line reads through the pointer.
  ASSERT_NE(pColor, nullptr);
  EXPECT_EQ(pColor->GetColorName(), COL_LIGHTRED);
  aFormatter.GetOutputString(1234.5, nRed, aOut, &pColor);
  // The pointer still held the red of the call before, so nullptr shows that a positive value
  // clears it.
  EXPECT_EQ(pColor, nullptr);
  // Sign and colour are decided after rounding: -0.001 becomes 0.00, which is no longer negative.
  aFormatter.GetOutputString(-0.001, nRed, aOut, &pColor);  // shown as 0.00
  EXPECT_EQ(aOut, String("0.00"));
  EXPECT_EQ(pColor, nullptr);

  struct Edit {
    double f;
    uint32_t nKey;
    const char* pText;
  } const aEdits[] = {
      {-1234.5, NUMBERKEY_CURRENCY, "-1234.50"},     // no symbol, no grouping
      {1234.5678, NUMBERKEY_CURRENCY, "1234.5678"},  // no decimal lost
      {1234.5, NUMBERKEY_INTEGER, "1234.5"},
      {DayOf(2, 1, 1920), NUMBERKEY_DATE, "1/2/1920"},  // the whole year
      {kLeapDay + kMorning, NUMBERKEY_DATETIME, "2/29/2024 9:05:03"},
      {1, NUMBERKEY_LOGICAL, "TRUE"},
  };
  // The edit text has to bring back the value itself, so the format's decimals are a minimum:
  // -1234.5 is filled up to -1234.50, while 1234.5678 keeps its four. The year 1920 is written in
  // full because a two-digit 20 could be read as another century.
  for (const Edit& r : aEdits) {
    aFormatter.GetInputLineString(r.f, r.nKey, aOut);
    EXPECT_EQ(aOut, String(r.pText));
    double fRead = 0;
    ASSERT_TRUE(aFormatter.ParseNumber(aOut, r.nKey, fRead)) << r.pText;
    EXPECT_NEAR(fRead, r.f, 1e-9) << r.pText;
  }
}

TEST(NumberFormatter, DayNumbersCountFromTheEndOf1899) {
  // The zero point of the count. 1 January 1900 is then 2, and the days before 30 December 1899
  // are negative.
  EXPECT_EQ(DayOf(30, 12, 1899), 0);
  EXPECT_EQ(DayOf(1, 1, 1900), 2);
  EXPECT_EQ(DayOf(1, 1, 1), -693593);
  EXPECT_EQ(DayOf(31, 12, 9999), 2958465);
  Date aDate;
  // The day is found by rounding down, not towards zero: -0.25 lies in day -1, three quarters of
  // the way through it.
  ASSERT_TRUE(NumberFormatter::NumberToDate(-0.25, aDate));
  EXPECT_EQ(aDate, Date(29, 12, 1899));
  // One day past 31 December 9999; the next line is one day before 1 January of year 1. NaN is
  // refused as well, and since it compares false with either bound, a range test has to be written
  // with that in mind.
  EXPECT_FALSE(NumberFormatter::NumberToDate(2958466, aDate));
  EXPECT_FALSE(NumberFormatter::NumberToDate(-693594, aDate));
  EXPECT_FALSE(NumberFormatter::NumberToDate(std::nan(""), aDate));
  // 18 of 24 hours is 0.75, which a double holds exactly, so no tolerance is needed.
  EXPECT_EQ(NumberFormatter::TimeToNumber(Time(18, 0)), 0.75);
  const NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  // The time is counted forward from the start of the day even when the number is negative: -0.25
  // is day -1 plus 0.75, thus 18:00 on the 29th.
  EXPECT_EQ(Out(aFormatter, -0.25, NUMBERKEY_ISO_DATETIME), "1899-12-29 18:00:00");
  // A second short of midnight rounds into the next day; beyond the years 1 to 9999 a day
  // number is written as a number.
  EXPECT_EQ(Out(aFormatter, 1 - 0.1 / 86400, NUMBERKEY_ISO_DATETIME), "1899-12-31 00:00:00");
  EXPECT_EQ(Out(aFormatter, 3e6, NUMBERKEY_ISO_DATE), "3000000");
}

TEST(NumberFormatter, SettingsChangeAndKeysStay) {
  NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  uint32_t nKey = 0;
  // Entered without a language, so the key follows the formatter's current setting. The same key
  // shows German separators after the change and need not be entered again.
  ASSERT_TRUE(aFormatter.PutEntry("#,##0.00", nKey));
  EXPECT_EQ(Out(aFormatter, 1234.5, nKey), "1,234.50");
  aFormatter.ChangeInternational(International(LANGUAGE_GERMAN));
  EXPECT_EQ(Out(aFormatter, 1234.5, nKey), "1.234,50");
  EXPECT_EQ(Out(aFormatter, kLeapDay, NUMBERKEY_DATE), "29.02.2024");
}

TEST(NumberInfoItem, CarriesTheFormatterAndASample) {
  NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  const NumberInfoItem aItem(NUMBERINFO_ITEM_ID, &aFormatter, 12.5);
  const std::unique_ptr<PoolItem> pCopy = aItem.Clone();
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(*pCopy, aItem);
  // The copy points to the same formatter. The item doesn't own it: here it is a local object that
  // the items must not delete.
  EXPECT_EQ(static_cast<const NumberInfoItem&>(*pCopy).GetFormatter(), &aFormatter);
  // Equality takes in both parts: another sample or another formatter makes the items differ.
  EXPECT_FALSE(aItem.Equals(NumberInfoItem(NUMBERINFO_ITEM_ID, &aFormatter, 13.0)));
  EXPECT_FALSE(aItem.Equals(NumberInfoItem(NUMBERINFO_ITEM_ID, nullptr, 12.5)));
  // The String argument selects the text kind of value, where 12.5 above is a number.
  EXPECT_EQ(NumberInfoItem(1, &aFormatter, String("x")).GetValueKind(),
            NumberInfoItem::ValueKind::Text);
}

}  // namespace
