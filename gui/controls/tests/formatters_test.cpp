// The formatters' own logic as tables, without a window: text in, value out and the text
// shown, conversions, stepping and the key editing of patterns, each over two settings (a
// comma and a 24-hour clock; a dot and AM/PM), including the 32- and 64-bit limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/keyevent.h"
#include "controls/dateformatter.h"
#include "controls/longcurrencyformatter.h"
#include "controls/metricformatter.h"
#include "controls/numericformatter.h"
#include "controls/patternformatter.h"
#include "controls/timeformatter.h"
#include "formattertest.h"

namespace {

using formattertest::CommaSettings;
using formattertest::DotSettings;
using formattertest::Key;
using formattertest::S;

// ---- Numbers ----

struct NumberCase {
  bool bComma;
  const char* pText;
  // Number of decimals the value carries. The expected nValue is the amount times ten to this
  // power, so "5" with 2 digits is 500 and with 0 digits would be 5.
  uint16_t nDigits;
  bool bCurrency;
  // Whether the text holds a number at all. When false, nValue is not compared, so its 0 in those
  // rows is only a filler.
  bool bReads;
  int32_t nValue;
};

// ParseNumberText skips what it cannot use and fails only when no digit is found: "a1b" reads as
// 1, while "abc" and the empty text are refused. A second decimal separator is passed over too, so
// "1.2.3" is 1.23 and gives 123.
TEST(NumberTextTest, ReadsSignDigitsAndRoundsHalfAwayFromZero) {
  // With two digits "1.236" is 123.6 units and rounds to 124; "-1.235" is -123.5 and goes away
  // from zero to -124. Rounding can also reach the limit: "21474836.475" would become 2147483648,
  // one too many, and stays at INT32_MAX. With the comma settings the dot only groups thousands,
  // so "1.5" is read as 15 and gives 1500.
  const NumberCase aCases[] = {
      {false, "1.236", 2, false, true, 124},
      {false, "-1.235", 2, false, true, -124},
      {false, "-1.234", 2, false, true, -123},
      {false, ".5", 2, false, true, 50},
      {false, "5", 2, false, true, 500},
      {false, "  7  ", 2, false, true, 700},
      {false, "1.2.3", 2, false, true, 123},
      {false, "1,2,3,4", 0, false, true, 1234},
      {false, "abc", 2, false, false, 0},
      {false, "", 2, false, false, 0},
      {false, "a1b", 2, false, true, 100},
      {false, "12-", 0, false, true, 12},
      // The sign is kept apart from the digits: -0.6 and -1.6 round away from zero.
      {false, "-0.6", 0, false, true, -1},
      {false, "-1.6", 0, false, true, -2},
      {false, "-0.4", 0, false, true, 0},
      {false, "1.6", 0, false, true, 2},
      // The 32-bit limits, and beyond them saturation, never a wrap.
      {false, "2147483647", 0, false, true, INT32_MAX},
      {false, "-2147483648", 0, false, true, INT32_MIN},
      {false, "21474836.47", 2, false, true, INT32_MAX},
      {false, "21474836.475", 2, false, true, INT32_MAX},
      {false, "2147483648", 0, false, true, INT32_MAX},
      {false, "99999999999999999999999", 0, false, true, INT32_MAX},
      {false, "-99999999999999999999999", 0, false, true, INT32_MIN},
      {true, "1,236", 2, false, true, 124},
      {true, "1.234,5", 2, false, true, 123450},
      {true, "-0,5", 0, false, true, -1},
      {true, "1.5", 2, false, true, 1500},
      // Currency mode: parentheses, a leading minus and, only with the formats that write
      // it so, a trailing minus.
      {false, "($1.50)", 2, true, true, -150},
      {false, "$1.50-", 2, true, true, 150},
      {false, "-$1.50", 2, true, true, -150},
      {false, "12-", 0, false, true, 12},
      {true, "-1,50 DM", 2, true, true, -150},
      {true, "(1,50 DM)", 2, true, true, -150},
      {true, "1.234,56 DM", 2, true, true, 123456},
  };
  for (const NumberCase& c : aCases) {
    const International aIntn = c.bComma ? CommaSettings() : DotSettings();
    int32_t nValue = 0;
    const bool bReads = ParseNumberText(c.pText, c.nDigits, aIntn, c.bCurrency, nValue);
    EXPECT_EQ(bReads, c.bReads) << c.pText;
    // The out value is checked only after a successful read; what a refused text leaves in it is
    // not part of this test.
    if (bReads) {
      EXPECT_EQ(nValue, c.nValue) << c.pText;
    }
  }
}

// Runs the same text through all eleven negative currency formats. It must be readable in each of
// them; only the sign depends on the format.
TEST(NumberTextTest, TrailingMinusCountsForTheFormatsThatWriteIt) {
  International aIntn = DotSettings();
  for (uint16_t nFormat = 0; nFormat <= 10; ++nFormat) {
    aIntn.SetCurrNegativeFormat(nFormat);
    int32_t nValue = 0;
    ASSERT_TRUE(ParseNumberText("1.50-", 2, aIntn, true, nValue));
    // These four formats put the minus behind the amount. In the other seven the trailing minus is
    // passed over and the result stays 150, not an error.
    const bool bTrailing = nFormat == 3 || nFormat == 6 || nFormat == 7 || nFormat == 10;
    EXPECT_EQ(nValue, bTrailing ? -150 : 150) << nFormat;
  }
}

// Also with a currency string that holds the decimal separator, before or after the amount.
TEST(NumberTextTest, EveryCurrencyTextReadsBackToItsValue) {
  // Zero, amounts smaller than one whole unit (1 is 0.01) and both 32-bit ends. INT32_MIN matters
  // because its magnitude, 2147483648, has no positive int32_t counterpart.
  const int32_t aValues[] = {0, 1, -1, 150, -150, 123456789, INT32_MAX, INT32_MIN};
  for (bool bComma : {false, true}) {
    International aIntn = bComma ? CommaSettings() : DotSettings();
    // The row is chosen by the settings, so that the second symbol contains the decimal separator
    // of its own row and the third is nothing but that separator. A parser that took the first
    // separator it met as the decimal point would misread these texts.
    static const char* const aSymbols[2][3] = {{"$", "SFr.", "."}, {"DM", "Kr,", ","}};
    for (const char* pSymbol : aSymbols[bComma ? 1 : 0]) {
      aIntn.SetCurrSymbol(pSymbol);
      for (uint16_t nFormat = 0; nFormat <= 10; ++nFormat) {
        aIntn.SetCurrNegativeFormat(nFormat);
        // There are four positive formats against eleven negative ones, so the remainder pairs
        // them: negative format 10 runs with positive format 2. Each positive format is used, but
        // not every combination of the two.
        aIntn.SetCurrPositiveFormat(nFormat % 4);
        for (int32_t n : aValues) {
          const String aText = aIntn.GetCurr(n, 2);
          int32_t nRead = 0;
          ASSERT_TRUE(ParseNumberText(aText, 2, aIntn, true, nRead)) << S(aText);
          EXPECT_EQ(nRead, n) << S(aText) << " format " << nFormat;
        }
      }
    }
  }
}

// Normalize multiplies by ten to the number of digits and Denormalize divides by it. Both are
// checked on the same input, so the two expected columns are independent results and not a round
// trip.
TEST(NumericFormatterTest, ScalingSaturatesAndRoundsHalfAwayFromZero) {
  NumericFormatter aFormatter;
  struct Case {
    uint16_t nDigits;
    int32_t nValue;
    int32_t nNormalized;
    int32_t nDenormalized;
  };
  // With one digit, -16 denormalizes to -1.6 and so to -2, while -14 gives -1.4 and so -1. With
  // two digits, 30000000 would normalize to 3000000000, above INT32_MAX, and saturates. With 12
  // digits the factor itself exceeds 32 bits: 1 saturates upwards and divides down to 0.
  const Case aCases[] = {
      {2, 5, 500, 0},
      {2, 150, 15000, 2},
      {2, -150, -15000, -2},
      {1, -16, -160, -2},
      {1, -15, -150, -2},
      {1, -14, -140, -1},
      {1, 16, 160, 2},
      {2, 30000000, INT32_MAX, 300000},
      {2, -30000000, INT32_MIN, -300000},
      {1, INT32_MAX, INT32_MAX, 214748365},
      {1, INT32_MIN, INT32_MIN, -214748365},
      {12, 1, INT32_MAX, 0},
      {12, -1, INT32_MIN, 0},
      {0, INT32_MIN, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : aCases) {
    aFormatter.SetDecimalDigits(c.nDigits);
    EXPECT_EQ(aFormatter.Normalize(c.nValue), c.nNormalized) << c.nValue << " " << c.nDigits;
    EXPECT_EQ(aFormatter.Denormalize(c.nValue), c.nDenormalized) << c.nValue << " " << c.nDigits;
  }
}

TEST(NumericFormatterTest, FractionsConvertBothWaysWithinTheLimits) {
  NumericFormatter aFormatter;
  aFormatter.SetDecimalDigits(2);
  // The fraction is the value over its scale, in lowest terms: 1250 / 100 is 25/2.
  EXPECT_EQ(aFormatter.ConvertToFraction(1250), Fraction(25, 2));
  // The way back multiplies by the scale and rounds: 100/3 is 33.33 and gives 33. The integer
  // limits below overflow when multiplied by 100 and must saturate with their own sign.
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(1, 3)), 33);
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(-1, 3)), -33);
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(25, 2)), 1250);
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(INT32_MAX, 1)), INT32_MAX);
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(INT32_MIN, 1)), INT32_MIN);
  EXPECT_EQ(aFormatter.ConvertToLong(Fraction(0, -1)), 0);
  aFormatter.SetDecimalDigits(12);
  // 10^12 does not fit a denominator, but 10^9 / 10^12 reduces to one that does.
  EXPECT_EQ(aFormatter.ConvertToFraction(1000000000), Fraction(1, 1000));
  // 7 shares no factor with 10^12, so nothing can be cancelled and the denominator stays too
  // large. The result is an invalid fraction, which a caller has to test for, and not a rounded
  // one.
  EXPECT_FALSE(aFormatter.ConvertToFraction(7).IsValid());
}

TEST(NumericFormatterTest, WithoutAWindowOnlyTheValueIsKeptAndTheRangeMaySwap) {
  NumericFormatter aFormatter;
  EXPECT_EQ(aFormatter.GetValue(), 0);
  // The value set here is seen through GetLastValue only; GetValue goes on returning 0 for a
  // formatter that has no window.
  aFormatter.SetValue(500);
  EXPECT_EQ(aFormatter.GetLastValue(), 500);
  EXPECT_EQ(aFormatter.GetValue(), 0);
  aFormatter.SetMax(100);
  aFormatter.SetValue(500);
  EXPECT_EQ(aFormatter.GetLastValue(), 100);
  // A minimum above the maximum: the two ends change places.
  aFormatter.SetMin(300);
  // The range is now 100 to 300, although 100 was set as the maximum and 300 as the minimum.
  // Values outside go to the nearer end and 200 passes unchanged.
  EXPECT_EQ(aFormatter.Clamp(500), 300);
  EXPECT_EQ(aFormatter.Clamp(50), 100);
  EXPECT_EQ(aFormatter.Clamp(200), 200);
}

TEST(NumericFormatterTest, TextsOfBothSettingsAtTheLimits) {
  struct Case {
    bool bComma;
    int32_t nValue;
    uint16_t nDigits;
    const char* pNumber;
    const char* pCurrency;
  };
  // The texts cover digit grouping, the zeros filled in before a small amount (-5 with two digits
  // is -0.05) and the 32-bit ends. The same negative value is written with parentheses or with a
  // minus, depending on the settings' currency format.
  const Case aCases[] = {
      {false, 123456, 2, "1,234.56", "$1,234.56"},
      {false, -5, 2, "-0.05", "($0.05)"},
      {false, INT32_MAX, 0, "2,147,483,647", "$2,147,483,647"},
      {false, INT32_MIN, 0, "-2,147,483,648", "($2,147,483,648)"},
      {true, 123456, 2, "1.234,56", "1.234,56 DM"},
      {true, -150, 2, "-1,50", "-1,50 DM"},
      {true, INT32_MIN, 2, "-21.474.836,48", "-21.474.836,48 DM"},
  };
  for (const Case& c : aCases) {
    NumericFormatter aNumber;
    CurrencyFormatter aCurrency;
    aNumber.SetInternational(c.bComma ? CommaSettings() : DotSettings());
    aCurrency.SetInternational(c.bComma ? CommaSettings() : DotSettings());
    aNumber.SetDecimalDigits(c.nDigits);
    aCurrency.SetDecimalDigits(c.nDigits);
    EXPECT_EQ(S(aNumber.FormatValue(c.nValue)), c.pNumber);
    EXPECT_EQ(S(aCurrency.FormatValue(c.nValue)), c.pCurrency);
    int32_t nRead = 0;
    // Only the plain number text is read back here; currency texts have their own round trips in
    // the tests around this one.
    ASSERT_TRUE(aNumber.ParseValue(aNumber.FormatValue(c.nValue), nRead));
    EXPECT_EQ(nRead, c.nValue);
  }
}

// A value never changes by being shown and read again, however many decimals it has.
TEST(NumericFormatterTest, ShownValuesReadBackWithAnyNumberOfDigits) {
  const int32_t aValues[] = {0, 1, -5, 123456, INT32_MAX, INT32_MIN};
  // The counts lie on both sides of the places where the scale outgrows an integer type: 10^9 fits
  // 32 bits and 10^10 does not, 10^18 fits a signed 64-bit integer and 10^19 does not, and 10^20
  // is beyond an unsigned one as well. With 30 digits the value is all fraction, behind a run of
  // zeros.
  const uint16_t aDigitCounts[] = {0, 2, 9, 10, 17, 18, 19, 20, 30};
  for (uint16_t nDigits : aDigitCounts) {
    NumericFormatter aNumber;
    CurrencyFormatter aCurrency;
    // The number uses the dot settings and the currency the comma settings, so one pass over the
    // values covers both separators.
    aNumber.SetInternational(DotSettings());
    aCurrency.SetInternational(CommaSettings());
    aNumber.SetDecimalDigits(nDigits);
    aCurrency.SetDecimalDigits(nDigits);
    for (int32_t n : aValues) {
      int32_t nNumber = 0;
      int32_t nCurrency = 0;
      ASSERT_TRUE(aNumber.ParseValue(aNumber.FormatValue(n), nNumber));
      ASSERT_TRUE(aCurrency.ParseValue(aCurrency.FormatValue(n), nCurrency));
      EXPECT_EQ(nNumber, n) << S(aNumber.FormatValue(n)) << " " << nDigits;
      EXPECT_EQ(nCurrency, n) << S(aCurrency.FormatValue(n)) << " " << nDigits;
    }
  }
}

TEST(NumericFormatterTest, StrictFormatLetsOnlyNumberKeysThrough) {
  NumericFormatter aFormatter;
  aFormatter.SetInternational(CommaSettings());
  // FilterKey returns true when the key is to be swallowed. A new formatter is not strict, so even
  // a letter passes.
  EXPECT_FALSE(aFormatter.FilterKey(Key(KEY_A, 'a')));
  aFormatter.SetStrictFormat(true);
  struct Case {
    KeyEvent aKey;
    bool bRefused;
  };
  // Editing and function keys pass, and so do digits, the minus and both separators: with these
  // settings the comma is the decimal separator and the point groups thousands. Some keys carry
  // code 0, so that the decision must come from the character alone.
  const Case aCases[] = {
      {Key(KEY_0 + 5, '5'), false}, {Key(0, ','), false},           {Key(0, '.'), false},
      {Key(0, '-'), false},         {Key(KEY_A, 'a'), true},        {Key(KEY_LEFT), false},
      {Key(KEY_F1), false},         {Key(KEY_BACKSPACE, 8), false}, {Key(0, '/'), true},
  };
  for (const Case& c : aCases) EXPECT_EQ(aFormatter.FilterKey(c.aKey), c.bRefused) << c.aKey.cChar;
  // Without thousands separators the point is refused.
  International aIntn = CommaSettings();
  // A separator of 0 means there is none. The strict set of characters follows the settings, so
  // the point, allowed a moment ago, is now refused.
  aIntn.SetNumThousandSep(0);
  aFormatter.SetInternational(aIntn);
  EXPECT_TRUE(aFormatter.FilterKey(Key(0, '.')));
  // Money passes every key whatever the strict flag says.
  CurrencyFormatter aCurrency;
  aCurrency.SetStrictFormat(true);
  EXPECT_FALSE(aCurrency.FilterKey(Key(KEY_A, 'a')));
}

// ---- Measures ----

struct ProbeMetric : MetricFormatter {
  // The override only counts its calls and changes no value, so the results expected in the tests
  // below come from the formatter alone.
  void CustomConvert() override { ++nCustomConverts; }
  int nCustomConverts = 0;
};

TEST(MetricConversionTest, TableConversionsRoundAndSaturate) {
  struct Case {
    int32_t nValue;
    // What a percentage is taken of. The conversions between units of length do not need it and
    // pass 0.
    int32_t nBase;
    // Decimals carried by the value and, between lengths, by the result: with one digit, 10 inches
    // in tenths means 1.0 inch, or 2.54 cm, which is 25 tenths.
    uint16_t nDigits;
    FieldUnit eFrom;
    FieldUnit eTo;
    int32_t nResult;
  };
  // One kilometre is 1000000 mm or 56692913.4 twips, rounded down here. Fourteen miles would be
  // 2253081600 hundredths of a millimetre, just above INT32_MAX, so the result saturates. For
  // percentages the digits belong to the percentage: 5000 with two digits is 50.00 %, and of 200
  // that is 100. A negative percentage, a base of 0 and units without a length leave the value as
  // it is.
  const Case aCases[] = {
      {10, 0, 1, FUNIT_INCH, FUNIT_CM, 25},  // 2.54 cm to tenths
      {1, 0, 0, FUNIT_INCH, FUNIT_MM, 25},
      {-1, 0, 0, FUNIT_INCH, FUNIT_MM, -25},
      {-16, 0, 0, FUNIT_MM, FUNIT_CM, -2},
      {-15, 0, 0, FUNIT_MM, FUNIT_CM, -2},
      {-14, 0, 0, FUNIT_MM, FUNIT_CM, -1},
      {1, 0, 0, FUNIT_MM, FUNIT_100TH_MM, 100},
      {1440, 0, 0, FUNIT_TWIP, FUNIT_INCH, 1},
      {1, 0, 0, FUNIT_FOOT, FUNIT_INCH, 12},
      {1, 0, 0, FUNIT_MILE, FUNIT_100TH_MM, 160934400},
      // Kilometres and twips have no factor of their own: they go through millimetres.
      {1, 0, 0, FUNIT_KM, FUNIT_TWIP, 56692913},
      {56692913, 0, 0, FUNIT_TWIP, FUNIT_KM, 1},
      {-1, 0, 0, FUNIT_KM, FUNIT_TWIP, -56692913},
      {INT32_MAX, 0, 0, FUNIT_KM, FUNIT_TWIP, INT32_MAX},
      // Beyond 32 bits the result saturates, it never becomes 0.
      {14, 0, 0, FUNIT_MILE, FUNIT_100TH_MM, INT32_MAX},
      {INT32_MAX, 0, 0, FUNIT_KM, FUNIT_MM, INT32_MAX},
      {INT32_MIN, 0, 0, FUNIT_KM, FUNIT_MM, INT32_MIN},
      {INT32_MIN, 0, 0, FUNIT_MM, FUNIT_KM, -2147},
      // Percentages of the base; negative ones and nothing into percent.
      {50, 200, 0, FUNIT_PERCENT, FUNIT_MM, 100},
      {-50, 200, 0, FUNIT_PERCENT, FUNIT_MM, -50},
      {50, 0, 0, FUNIT_PERCENT, FUNIT_MM, 50},
      {5000, 200, 2, FUNIT_PERCENT, FUNIT_MM, 100},
      {INT32_MAX, INT32_MAX, 0, FUNIT_PERCENT, FUNIT_MM, INT32_MAX},
      {5, 0, 0, FUNIT_CM, FUNIT_PERCENT, 5},
      {5, 0, 0, FUNIT_CUSTOM, FUNIT_MM, 5},
      {5, 0, 0, FUNIT_NONE, FUNIT_MM, 5},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(ConvertFieldValue(c.nValue, c.nBase, c.nDigits, c.eFrom, c.eTo), c.nResult)
        << c.nValue << " " << c.eFrom << "->" << c.eTo;
}

TEST(MetricConversionTest, MapUnitsCarryTheirDigits) {
  // The digits belong to the field's side: 1000 hundredths of a millimetre are 10 mm, written 1000
  // with two digits and 10 with none.
  EXPECT_EQ(ConvertFromMapUnit(1000, 2, MAP_100TH_MM, FUNIT_MM), 1000);
  EXPECT_EQ(ConvertFromMapUnit(1000, 0, MAP_100TH_MM, FUNIT_MM), 10);
  EXPECT_EQ(ConvertFromMapUnit(-15, 0, MAP_10TH_MM, FUNIT_MM), -2);
  EXPECT_EQ(ConvertFromMapUnit(1440, 0, MAP_TWIP, FUNIT_INCH), 1);
  EXPECT_EQ(ConvertFromMapUnit(254, 1, MAP_100TH_INCH, FUNIT_CM), 64);
  // Three digits would multiply the limit by 1000, so both ends saturate.
  EXPECT_EQ(ConvertFromMapUnit(INT32_MAX, 3, MAP_MM, FUNIT_MM), INT32_MAX);
  EXPECT_EQ(ConvertFromMapUnit(INT32_MIN, 3, MAP_MM, FUNIT_MM), INT32_MIN);
  // A pixel has no fixed length here and a percentage is not a length, so in both cases the number
  // is handed back unconverted.
  EXPECT_EQ(ConvertFromMapUnit(77, 0, MAP_PIXEL, FUNIT_MM), 77);
  EXPECT_EQ(ConvertFromMapUnit(77, 0, MAP_MM, FUNIT_PERCENT), 77);
  // In this direction the digits are taken out first: 100 with two digits is 1.00 cm, which is
  // 1000 hundredths of a millimetre. In the same way 25 with one digit is 2.5 mm and rounds away
  // from zero to 3.
  EXPECT_EQ(ConvertToMapUnit(100, 2, FUNIT_CM, MAP_100TH_MM), 1000);
  EXPECT_EQ(ConvertToMapUnit(1, 0, FUNIT_INCH, MAP_TWIP), 1440);
  EXPECT_EQ(ConvertToMapUnit(25, 1, FUNIT_MM, MAP_MM), 3);
  EXPECT_EQ(ConvertToMapUnit(-25, 1, FUNIT_MM, MAP_MM), -3);
  EXPECT_EQ(ConvertToMapUnit(INT32_MAX, 0, FUNIT_KM, MAP_100TH_MM), INT32_MAX);
  EXPECT_EQ(ConvertToMapUnit(77, 0, FUNIT_CUSTOM, MAP_MM), 77);
}

TEST(MetricConversionTest, UnitWordsAreFoundAtTheEnd) {
  struct Case {
    const char* pText;
    const char* pWord;
    FieldUnit eUnit;
  };
  // The word is collected from the end of the text and put into capitals. Blanks behind it are
  // skipped, but a blank inside ends it, so "5 c m" yields M and means metres. A word that names
  // no unit and a missing word both give FUNIT_NONE, though the word itself still tells them
  // apart.
  const Case aCases[] = {
      {"12 cm", "CM", FUNIT_CM},   {"12cm  ", "CM", FUNIT_CM},
      {"5 c m", "M", FUNIT_M},     {"3\"", "\"", FUNIT_INCH},
      {"3 in", "IN", FUNIT_INCH},  {"7 Feet", "FEET", FUNIT_FOOT},
      {"2'", "'", FUNIT_FOOT},     {"1 Miles", "MILES", FUNIT_MILE},
      {"50%", "%", FUNIT_PERCENT}, {"9 twip", "TWIP", FUNIT_TWIP},
      {"5xyz", "XYZ", FUNIT_NONE}, {"42", "", FUNIT_NONE},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(S(GetUnitWord(c.pText)), c.pWord) << c.pText;
    EXPECT_EQ(GetUnitOfWord(GetUnitWord(c.pText)), c.eUnit) << c.pText;
  }
}

TEST(MetricFormatterTest, TextsReadInAnyUnitAndShowTheFieldUnit) {
  struct Case {
    bool bComma;
    FieldUnit eUnit;
    uint16_t nDigits;
    int32_t nBase;
    const char* pText;
    int32_t nValue;
    const char* pShown;
  };
  // A unit written in the text is converted to the field's unit: "24in" in a field of feet is 2.
  // Without a word the number already counts as the field's unit, so "1,5" in kilometres with
  // three digits is 1500. A length typed into a percent field is not converted and is shown again
  // without a sign.
  const Case aCases[] = {
      {false, FUNIT_CM, 1, 0, "1in", 25, "2.5cm"},
      {true, FUNIT_CM, 1, 0, "1in", 25, "2,5cm"},
      {false, FUNIT_MM, 0, 200, "50%", 100, "100mm"},
      {false, FUNIT_MM, 0, 0, "12 cm", 120, "120mm"},
      {false, FUNIT_INCH, 2, 0, "2.54cm", 100, "1.00\""},
      {false, FUNIT_FOOT, 0, 0, "24in", 2, "2'"},
      {false, FUNIT_PERCENT, 0, 0, "5cm", 5, "5"},
      {true, FUNIT_KM, 3, 0, "1,5", 1500, "1,500km"},
      {false, FUNIT_TWIP, 0, 0, "1km", 56692913, "56,692,913twips"},
  };
  for (const Case& c : aCases) {
    ProbeMetric aFormatter;
    aFormatter.SetInternational(c.bComma ? CommaSettings() : DotSettings());
    aFormatter.SetUnit(c.eUnit);
    aFormatter.SetDecimalDigits(c.nDigits);
    // Needed for the "50%" row: half of the base 200 is 100. The base is in the field's own unit.
    aFormatter.SetBaseValue(c.nBase);
    int32_t nValue = 0;
    ASSERT_TRUE(aFormatter.ParseValue(c.pText, nValue)) << c.pText;
    EXPECT_EQ(nValue, c.nValue) << c.pText;
    EXPECT_EQ(S(aFormatter.FormatValue(nValue)), c.pShown) << c.pText;
  }
}

TEST(MetricFormatterTest, HundredthsOfAMillimetreAddTheirDigitsOnce) {
  ProbeMetric aFormatter;
  aFormatter.SetDecimalDigits(1);
  aFormatter.SetUnit(FUNIT_100TH_MM);
  EXPECT_EQ(aFormatter.GetUnit(), FUNIT_MM);
  // A hundredth of a millimetre is not kept as a unit: the field turns to millimetres and gains
  // two digits, from 1 to 3.
  EXPECT_EQ(aFormatter.GetDecimalDigits(), 3);
  // Setting the same unit again must not add the two digits a second time, although GetUnit
  // already reports millimetres.
  aFormatter.SetUnit(FUNIT_100TH_MM);
  EXPECT_EQ(aFormatter.GetDecimalDigits(), 3);
  aFormatter.SetUnit(FUNIT_CM);
  EXPECT_EQ(aFormatter.GetDecimalDigits(), 3);
  aFormatter.SetUnit(FUNIT_100TH_MM);
  // The change to centimetres in between kept the three digits but ended the earlier setting, so
  // the unit counts as new and two more digits are added.
  EXPECT_EQ(aFormatter.GetDecimalDigits(), 5);
  EXPECT_EQ(aFormatter.GetUnit(), FUNIT_MM);
}

TEST(MetricFormatterTest, ValuesGivenInAUnitAreKeptInTheFieldUnit) {
  ProbeMetric aFormatter;
  aFormatter.SetUnit(FUNIT_MM);
  aFormatter.SetMax(1, FUNIT_M);
  EXPECT_EQ(aFormatter.GetMax(), 1000);
  EXPECT_EQ(aFormatter.GetMax(FUNIT_CM), 100);
  // Three metres are 3000 mm. The conversion comes before the clamping, so the value is held at
  // the 1000 mm that one metre became above.
  aFormatter.SetValue(3, FUNIT_M);
  EXPECT_EQ(aFormatter.GetLastValue(), 1000);
  aFormatter.SetBaseValue(10, FUNIT_CM);
  EXPECT_EQ(aFormatter.GetBaseValue(), 100);
  // A percentage is taken of the old base value.
  aFormatter.SetBaseValue(50, FUNIT_PERCENT);
  EXPECT_EQ(aFormatter.GetBaseValue(), 50);
}

// ---- Patterns ----

TEST(PatternMaskTest, TextsAreBroughtIntoTheShape) {
  // Characters of the text are handed to the mask positions in turn, and those that fit no
  // position are dropped: "12a3" becomes "123-". Literals in the text are matched and not entered
  // twice. A, C and X store capitals while a, c and x keep the letter as typed. A mask letter that
  // is not known, such as n, takes no input and shows its literal. An empty mask leaves the text
  // alone.
  const International aIntn = CommaSettings();
  struct Case {
    const char* pEdit;
    const char* pLiteral;
    const char* pText;
    const char* pShaped;
  };
  const Case aCases[] = {
      {"NNNLNNNN", "   -    ", "12 34 56 7", "123-4567"},
      {"NNNLNNNN", "   -    ", "123-4567", "123-4567"},
      {"NNNLNNNN", "   -    ", "12a3", "123-    "},
      {"NNNLNNNN", "   -    ", "", "   -    "},
      {"AaCcN", "_____", "bb1x9", "Bb1x9"},
      {"CC", "__", "a1", "A1"},
      {"Xx", "__", "\xE4\xE4", "\xC4\xE4"},
      {"nN", "__", "12", "_1"},
      {"", "", "free text", "free text"},
      {"LLNN", "(#__", "(#42", "(#42"},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(S(ApplyPatternMasks(c.pText, c.pEdit, c.pLiteral, aIntn)), c.pShaped) << c.pText;
}

TEST(PatternMaskTest, TheLiteralMaskTakesTheEditMasksLength) {
  PatternFormatter aFormatter;
  aFormatter.SetMask("NNNN", "ab");
  // Both masks are read position by position, so they must be equally long: a short literal mask
  // is filled with blanks and a long one cut.
  EXPECT_EQ(S(aFormatter.GetLiteralMask()), "ab  ");
  aFormatter.SetMask("NN", "abcdef");
  EXPECT_EQ(S(aFormatter.GetLiteralMask()), "ab");
}

TEST(PatternKeyTest, StrictKeysOverwritePositionsAndSkipLiterals) {
  PatternFormatter aFormatter;
  aFormatter.SetMask("NNNLNNNN", "   -    ");
  aFormatter.SetStrictFormat(true);
  struct Case {
    // The text and selection before the key; the fields after eResult hold what the key should
    // make of them.
    const char* pText;
    Selection aSel;
    KeyEvent aKey;
    PatternKeyResult eResult;
    const char* pAfter;
    Selection aSelAfter;
  };
  const PatternKeyResult T = PatternKeyResult::Taken;
  const PatternKeyResult N = PatternKeyResult::NotTaken;
  // Typing at position 2 writes there and moves the caret over the literal at 3 to 4; at the end
  // the last position is overwritten. Backspace at 4 steps back over the literal and blanks
  // position 2. A selection is blanked first, literals excepted, so '9' over 1 to 6 gives "19 -
  // 67". A letter is taken but changes nothing, which keeps it from the edit. Shift, Alt and
  // Return are left to others.
  const Case aCases[] = {
      {"   -    ", {0, 0}, Key(KEY_0 + 5, '5'), T, "5  -    ", {1, 1}},
      {"12 -    ", {2, 2}, Key(KEY_0 + 3, '3'), T, "123-    ", {4, 4}},
      {"123-    ", {3, 3}, Key(KEY_0 + 4, '4'), T, "123-4   ", {5, 5}},
      {"123-4567", {8, 8}, Key(KEY_0 + 9, '9'), T, "123-4569", {8, 8}},
      {"123-    ", {4, 4}, Key(KEY_A, 'a'), T, "123-    ", {4, 4}},
      {"123-45  ", {4, 4}, Key(KEY_BACKSPACE, 8), T, "12 -45  ", {2, 2}},
      {"123-45  ", {0, 0}, Key(KEY_BACKSPACE, 8), T, "123-45  ", {0, 0}},
      {"123-45  ", {2, 2}, Key(KEY_DELETE), T, "123-45  ", {2, 2}},
      {"123-4567", {1, 6}, Key(KEY_DELETE), T, "1  -  67", {1, 1}},
      {"123-4567", {1, 6}, Key(KEY_0 + 9, '9'), T, "19 -  67", {2, 2}},
      {"123-4567", {4, 4}, Key(KEY_LEFT), T, "123-4567", {2, 2}},
      {"123-4567", {2, 2}, Key(KEY_RIGHT), T, "123-4567", {4, 4}},
      {"123-4567", {8, 8}, Key(KEY_LEFT), T, "123-4567", {7, 7}},
      {"123-4567", {5, 5}, Key(KEY_HOME), T, "123-4567", {0, 0}},
      {"123-4567", {0, 0}, Key(KEY_END), T, "123-4567", {8, 8}},
      {"123-4567", {4, 4}, Key(KEY_LEFT | KEY_SHIFT), N, "123-4567", {4, 4}},
      {"123-4567", {4, 4}, Key(KEY_A | KEY_ALT, 'a'), N, "123-4567", {4, 4}},
      {"123-4567", {4, 4}, Key(KEY_RETURN, 13), N, "123-4567", {4, 4}},
      {"123-4567",
       {0, 0},
       Key((KEY_A + 21) | KEY_CTRL, 22),
       PatternKeyResult::Paste,
       "123-4567",
       {0, 0}},
      // A short text is padded to the mask before it is edited, a long one cut.
      {"", {0, 0}, Key(KEY_0 + 1, '1'), T, "1  -    ", {1, 1}},
      {"12", {5, 5}, Key(KEY_0 + 7, '7'), T, "12 - 7  ", {6, 6}},
      {"123-45678", {8, 8}, Key(KEY_LEFT), T, "123-4567", {7, 7}},
  };
  for (const Case& c : aCases) {
    // EditKey changes the text and the selection in place, so each case works on copies of its
    // table row.
    String aText(c.pText);
    Selection aSel = c.aSel;
    EXPECT_EQ(aFormatter.EditKey(c.aKey, aText, aSel), c.eResult) << c.pText;
    // For keys that are not taken and for pasting, only the result is compared; the text and
    // selection columns of those rows are not checked.
    if (c.eResult == N || c.eResult == PatternKeyResult::Paste) continue;
    EXPECT_EQ(S(aText), c.pAfter) << c.pText << " key " << c.aKey.aKeyCode.GetCode();
    EXPECT_EQ(aSel, c.aSelAfter) << c.pText << " key " << c.aKey.aKeyCode.GetCode();
  }
  String aPasted("555 12 34");
  Selection aSel{2, 2};
  // Shaping goes over the whole text and not just the pasted part, and the caret goes behind the
  // last position wherever it was before: from 2 to 8.
  aFormatter.ShapePasted(aPasted, aSel);
  EXPECT_EQ(S(aPasted), "555-1234");
  EXPECT_EQ(aSel, (Selection{8, 8}));
}

TEST(PatternKeyTest, LettersAreStoredAsTheMaskSays) {
  PatternFormatter aFormatter;
  aFormatter.SetMask("AX", "  ");
  aFormatter.SetStrictFormat(true);
  String aText("  ");
  Selection aSel{0, 0};
  aFormatter.EditKey(Key(KEY_A + 1, 'b'), aText, aSel);
  // This key counts on the selection left by the one before, which moved from 0 to 1. The key code
  // is 0, so the character alone decides, and the umlaut is put into capitals like any other
  // letter.
  aFormatter.EditKey(Key(0, '\xE4'), aText, aSel);
  EXPECT_EQ(S(aText), "B\xC4");
  // Without strict format no key is taken.
  aFormatter.SetStrictFormat(false);
  EXPECT_EQ(aFormatter.EditKey(Key(KEY_A + 1, 'b'), aText, aSel), PatternKeyResult::NotTaken);
}

// ---- Dates ----

TEST(DateTextTest, ReadsTheOrderOfTheSettingsAndChecksBeforePacking) {
  struct Case {
    bool bComma;
    bool bLong;
    const char* pText;
    bool bReads;
    // The date packed as year, month and day in decimal digits: 24 December 1999 is 19991224.
    uint32_t nDate;
  };
  // Components are split at any of the usual separators and ordered as the settings say. Each is
  // checked before the date is packed; otherwise a day of 101 would spill into the month's digits.
  // Days are checked against the real month, so 29 February is read for 2000 and refused for 1900.
  const Case aCases[] = {
      {true, false, "24-12-1999", true, 19991224},
      {true, false, "24/12/99", true, 20991224},
      {true, false, "24.12.1999", true, 19991224},
      {true, false, "31.02.1999", false, 0},
      {true, false, "29.02.2000", true, 20000229},
      {true, false, "29.02.1900", false, 0},
      {true, false, "101.12.1999", false, 0},  // not taken as day 1
      {true, false, "1.112.1999", false, 0},
      {true, false, "1.12.10000", false, 0},
      {true, false, "1.12.9999", true, 99991201},
      {true, false, "0.12.1999", false, 0},
      {true, false, "24.12", true, 20001224},  // year 0: the century's first year
      {true, false, "2412", false, 0},
      {true, false, "", false, 0},
      {true, false, "-1.12.1999", false, 0},
      {true, false, "99999999999.1.1999", false, 0},
      {true, false, "5. Dezember 1999", true, 19991205},
      {false, false, "12/24/99", true, 20991224},
      {false, false, "12-24-1999", true, 19991224},
      {false, false, "March 5, 1999", true, 19990305},
      {false, false, "Mar 5, 1999", true, 19990305},
      {false, false, "March 1999", false, 0},      // the digits are the day
      {false, false, "March", false, 0},           // no day digits: day 0
      {false, true, "March 5, 99", true, 990305},  // long form: no century added
      {false, true, "3/5/1999", true, 19990305},
  };
  for (const Case& c : aCases) {
    Date aDate(0);
    // The current year is passed in as 2026, so that two-digit years give the same century
    // whenever the test is run: "99" becomes 2099.
    const bool bReads =
        ParseDateText(c.pText, c.bLong, c.bComma ? CommaSettings() : DotSettings(), 2026, aDate);
    EXPECT_EQ(bReads, c.bReads) << c.pText;
    if (bReads) {
      EXPECT_EQ(aDate.GetDate(), c.nDate) << c.pText;
    }
  }
}

TEST(DateTextTest, TheStepChangesTheComponentUnderTheCaret) {
  struct Case {
    bool bComma;
    const char* pText;
    Selection aSel;
    DateComponent eComponent;
    bool bFourDigits;
  };
  // The end of the selection is the caret: {2, 7} ends in the year, although it begins at the day.
  // With the whole text selected the day is stepped and the year counts as two-digit even when
  // four digits are shown. A caret behind a third separator belongs to no component.
  const Case aCases[] = {
      {true, "24.12.1999", {1, 1}, DateComponent::Day, true},
      {true, "24.12.1999", {4, 4}, DateComponent::Month, true},
      {true, "24.12.1999", {2, 7}, DateComponent::Year, true},
      {true, "24.12.1999", {0, 10}, DateComponent::Day, false},
      {true, "24.12.1999.", {11, 11}, DateComponent::None, true},
      {false, "12/24/99", {0, 0}, DateComponent::Month, false},
      {false, "12/24/99", {3, 3}, DateComponent::Day, false},
      {false, "12/24/99", {7, 7}, DateComponent::Year, false},
  };
  for (const Case& c : aCases) {
    bool bFourDigits = false;
    EXPECT_EQ(GetDateComponent(c.pText, c.aSel, false, c.bComma ? CommaSettings() : DotSettings(),
                               bFourDigits),
              c.eComponent)
        << c.pText << " " << c.aSel.nMax;
    EXPECT_EQ(bFourDigits, c.bFourDigits) << c.pText << " " << c.aSel.nMax;
  }
  bool bFourDigits = false;
  EXPECT_EQ(
      GetDateComponent("Friday, December 24, 1999", {20, 20}, true, DotSettings(), bFourDigits),
      DateComponent::Month);
}

TEST(DateTextTest, StepsStayInsideTheCalendarAndTheYearForm) {
  struct Case {
    uint32_t nDate;
    DateComponent eComponent;
    // The direction of the step; false goes down.
    bool bUp;
    // Whether the text shows the whole year. If not, a step must stay inside the century, since
    // the text could not tell the new one from the old.
    bool bFourDigits;
    uint32_t nStepped;
  };
  using D = DateComponent;
  // Where the new month is shorter the day is cut to its last one: 31 January 1999 goes to 28
  // February, and 29 February 2000 one year up to 28 February 2001. A step that would leave year
  // 9999, or the century of a two-digit year, returns the date unchanged: 20991231 stays when only
  // 99 is shown.
  const Case aCases[] = {
      {19991231, D::Day, true, true, 20000101},    {20000101, D::Day, false, true, 19991231},
      {99991231, D::Day, true, true, 99991231},    {20991231, D::Day, true, false, 20991231},
      {20000101, D::Day, false, false, 20000101},  {20000228, D::Day, true, true, 20000229},
      {19990131, D::Month, true, true, 19990228},  {19991215, D::Month, true, true, 20000115},
      {20000115, D::Month, false, true, 19991215}, {99991215, D::Month, true, true, 99991215},
      {20991215, D::Month, true, false, 20991215}, {20000115, D::Month, false, false, 20000115},
      {20000331, D::Month, false, true, 20000229}, {20000229, D::Year, true, true, 20010228},
      {20000229, D::Year, false, true, 19990228},  {99990101, D::Year, true, true, 99990101},
      {20990101, D::Year, true, false, 20990101},  {20000101, D::Year, false, false, 20000101},
      {19990101, D::None, true, true, 19990101},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(StepDate(Date(c.nDate), c.eComponent, c.bUp, c.bFourDigits).GetDate(), c.nStepped)
        << c.nDate << " up " << c.bUp;
}

TEST(DateFormatterTest, TheTextOfTheLastDateKeepsItsCentury) {
  DateFormatter aFormatter;
  aFormatter.SetInternational(DotSettings());
  // Two-digit years: 1/1/00 would read as 2000, but it is the text of the last date 1900.
  EXPECT_EQ(S(aFormatter.FormatValue(Date(19000101))), "1/1/00");
  Date aDate(0);
  ASSERT_TRUE(aFormatter.ParseValue("1/1/00", aDate));
  EXPECT_EQ(aDate.GetDate(), 19000101u);
  // This text differs from the one last formatted, so the remembered century does not apply and
  // year 00 is the first of the current century.
  ASSERT_TRUE(aFormatter.ParseValue("1/2/00", aDate));
  // Dividing the packed date by 10000 leaves the year. The expected year is computed from today's
  // date, since ParseValue, unlike ParseDateText, is given no year.
  EXPECT_EQ(aDate.GetDate() / 10000, static_cast<uint32_t>(Date().GetYear() / 100 * 100));
  aFormatter.SetStrictFormat(true);
  EXPECT_TRUE(aFormatter.FilterKey(Key(KEY_A, 'a')));
  EXPECT_FALSE(aFormatter.FilterKey(Key(0, '/')));
  aFormatter.SetLongFormat(true);
  // The long form is written with month names, so there letters have to pass even in strict mode.
  EXPECT_FALSE(aFormatter.FilterKey(Key(KEY_A, 'a')));
}

// ---- Times ----

TEST(TimeTextTest, ReadsComponentsSeparatorsAndTheDayHalves) {
  using F = TimeFieldFormat;
  struct Case {
    bool bComma;
    F eFormat;
    bool bDuration;
    const char* pText;
    bool bReads;
    int32_t nTime;  // packed
  };
  // The packed time holds hours, minutes, seconds and hundredths in decimal: 9:05:30 is 9053000.
  // With separate components the last part is a count, so "30.5" ends in 05 hundredths; in the
  // seconds format it is a decimal fraction, so "125.5" is 2:05.50 and "1.999" rounds up to 2
  // seconds. Hours are bounded by what the packed number holds: 2148:00 would be 2148000000 and is
  // refused, while 2147:48:36.47 is exactly INT32_MAX.
  const Case aCases[] = {
      {false, F::HourMinuteSecond, false, "9.5.30", true, 9053000},
      {false, F::HourMinuteSecond, false, "9", false, 0},
      {false, F::HourMinuteSecond, false, "9:75", false, 0},
      {false, F::HourMinute, false, "2:30 pm", true, 14300000},
      {false, F::HourMinute, false, "12:10 AM", true, 100000},
      {false, F::HourMinute, false, "12:10 PM", true, 12100000},
      {false, F::HourMinute, false, "25:00", true, 25000000},
      {false, F::HourMinute, false, "-1:00", true, 10000},      // the minus separates
      {false, F::HourMinute, false, "9:05:30", true, 9050000},  // seconds dropped
      {false, F::HourMinuteSecond100, false, "9:05:30.5", true, 9053005},
      {false, F::HourMinuteSecond100, false, "9:05:30.101", false, 0},
      // 100 hundredths pass and carry into the seconds, and on.
      {false, F::HourMinuteSecond100, false, "9:59:59.100", true, 10000000},
      {false, F::Seconds100, false, "125", true, 20500},
      {false, F::Seconds100, false, "125.5", true, 20550},
      {false, F::Seconds100, false, "1:02.345", true, 10235},
      {false, F::Seconds100, false, "1.999", true, 200},
      {false, F::Seconds100, false, "1.2.3.4", true, 1020340},
      {false, F::Seconds100, false, "3600", true, 1000000},
      {false, F::Seconds100, false, "99999999", false, 0},  // 27777 hours
      {false, F::HourMinute, true, "-1:30", true, -1300000},
      {false, F::HourMinute, true, "1:-30", true, -1300000},
      {false, F::HourMinute, true, "2147:00", true, 2147000000},
      {false, F::HourMinute, true, "2148:00", false, 0},
      {false, F::HourMinuteSecond100, true, "2147:48:36.47", true, INT32_MAX},
      {false, F::HourMinuteSecond100, true, "-2147:48:36.47", true, -INT32_MAX},
      {false, F::HourMinuteSecond100, true, "2147:48:36.48", false, 0},
      {false, F::HourMinute, true, "99999:00", false, 0},
      {false, F::Seconds100, true, "-90", true, -13000},
      // Without AM and PM strings nothing marks a half of the day.
      {true, F::HourMinute, false, "2:30", true, 2300000},
      {true, F::HourMinute, false, "2:30 PM", true, 2300000},
      {true, F::HourMinute, false, "14:30", true, 14300000},
      {true, F::HourMinuteSecond100, false, "9:05:30,5", true, 9053005},
      {true, F::Seconds100, false, "125,5", true, 20550},
      {true, F::HourMinute, false, "", false, 0},
  };
  for (const Case& c : aCases) {
    Time aTime(0);
    const bool bReads = ParseTimeText(c.pText, c.eFormat, c.bDuration,
                                      c.bComma ? CommaSettings() : DotSettings(), aTime);
    EXPECT_EQ(bReads, c.bReads) << c.pText;
    if (bReads) {
      EXPECT_EQ(aTime.GetTime(), c.nTime) << c.pText;
    }
  }
}

TEST(TimeTextTest, TextsOfEachFormatReadBack) {
  using F = TimeFieldFormat;
  struct Case {
    bool bComma;
    F eFormat;
    bool bDuration;
    int32_t nTime;
    const char* pText;
  };
  // The seconds format writes the whole time in seconds: 23:59:59.99 is 86399.99 and minus 1:30
  // minutes is -90.00. In the twelve-hour settings the hour after midnight is shown as 12 AM.
  const Case aCases[] = {
      {true, F::HourMinute, false, 14300000, "14:30"},
      {false, F::HourMinute, false, 14300000, "2:30 PM"},
      {false, F::HourMinute, false, 100000, "12:10 AM"},
      {false, F::HourMinuteSecond100, false, 9053005, "9:05:30.05 AM"},
      {true, F::HourMinuteSecond100, false, 9053005, "09:05:30,05"},
      {false, F::Seconds100, false, 23595999, "86399.99"},
      {true, F::Seconds100, false, 20550, "125,50"},
      {false, F::Seconds100, true, -13000, "-90.00"},
      {true, F::HourMinute, true, -1300000, "-01:30"},
      {true, F::HourMinuteSecond100, true, INT32_MAX, "2147:48:36,47"},
  };
  for (const Case& c : aCases) {
    const International aIntn = c.bComma ? CommaSettings() : DotSettings();
    const String aText = FormatTimeText(Time(c.nTime), c.eFormat, c.bDuration, aIntn);
    EXPECT_EQ(S(aText), c.pText);
    Time aTime(0);
    // The text is read with the same format, duration flag and settings that wrote it. Times in
    // the table have no parts finer than their format shows, so the value must come back exactly.
    ASSERT_TRUE(ParseTimeText(aText, c.eFormat, c.bDuration, aIntn, aTime)) << c.pText;
    EXPECT_EQ(aTime.GetTime(), c.nTime) << c.pText;
  }
}

// Markers that hold the characters which separate the components are matched whole: the
// afternoon stays the afternoon, in every format and at every hour.
TEST(TimeTextTest, DaysHalvesWrittenWithDotsReadBack) {
  using F = TimeFieldFormat;
  International aIntn = DotSettings();
  // The dot in these markers is also a separator of components, as in "9.5.30". If the text were
  // split first, the marker would be torn apart and the afternoon lost.
  aIntn.SetTimeAM("a.m.");
  aIntn.SetTimePM("p.m.");
  struct Case {
    F eFormat;
    const char* pText;
    int32_t nTime;
  };
  for (const Case& c : {Case{F::HourMinute, "2:30 p.m.", 14300000},
                        Case{F::HourMinute, "2:30 P.M.", 14300000},
                        Case{F::HourMinute, "12:10 a.m.", 100000},
                        Case{F::HourMinute, "2.30p.m.", 14300000},
                        Case{F::HourMinuteSecond100, "9:05:30.05 p.m.", 21053005}}) {
    Time aTime(0);
    ASSERT_TRUE(ParseTimeText(c.pText, c.eFormat, false, aIntn, aTime)) << c.pText;
    EXPECT_EQ(aTime.GetTime(), c.nTime) << c.pText;
  }
  // The seconds format is left out because it counts through the day and writes no marker. Running
  // all 24 hours includes 0 and 12, which are both shown as 12 and differ by the marker alone.
  for (const F eFormat : {F::HourMinute, F::HourMinuteSecond, F::HourMinuteSecond100}) {
    for (int32_t nHour = 0; nHour < 24; ++nHour) {
      const Time aTime(static_cast<uint16_t>(nHour), 7, 8, 9);
      const String aText = FormatTimeText(aTime, eFormat, false, aIntn);
      Time aRead(0);
      ASSERT_TRUE(ParseTimeText(aText, eFormat, false, aIntn, aRead)) << S(aText);
      // Only the hour is compared: the shorter formats drop the seconds or hundredths that were
      // put into the time.
      EXPECT_EQ(aRead.GetHour(), nHour) << S(aText);
    }
  }
}

TEST(TimeTextTest, StepsFindTheirComponentAndKeepTheirLimits) {
  const International aIntn = DotSettings();
  using F = TimeFieldFormat;
  // The unit is in hundredths of a second: 360000 is an hour, 6000 a minute, 100 a second. The
  // caret's place among the separators selects it, and a caret behind one separator too many gives
  // 0, which means no step.
  EXPECT_EQ(GetTimeStepUnit("23:59", 0, F::HourMinute, aIntn), 360000);
  EXPECT_EQ(GetTimeStepUnit("23:59", 4, F::HourMinute, aIntn), 6000);
  EXPECT_EQ(GetTimeStepUnit("1:02:03.04", 9, F::HourMinuteSecond100, aIntn), 1);
  EXPECT_EQ(GetTimeStepUnit("1:02:03.04.5", 12, F::HourMinuteSecond100, aIntn), 0);
  EXPECT_EQ(GetTimeStepUnit("125.50", 2, F::Seconds100, aIntn), 100);
  EXPECT_EQ(GetTimeStepUnit("125.50", 5, F::Seconds100, aIntn), 1);
  // A time of day stops at its ends, a duration at what the packed time holds.
  EXPECT_EQ(StepTime(Time(23, 59), 6000, false).GetTime(), 23595999);
  // A step back from midnight stays at midnight, whereas the duration below goes on to minus one
  // minute, packed as -10000.
  EXPECT_EQ(StepTime(Time(0, 0), -6000, false).GetTime(), 0);
  EXPECT_EQ(StepTime(Time(23, 59), 6000, true).GetTime(), 24000000);
  EXPECT_EQ(StepTime(Time(0, 0), -6000, true).GetTime(), -10000);
  // One hour more would not fit the packed number, so the duration stops at its limit instead of
  // wrapping to the other sign.
  EXPECT_EQ(StepTime(Time(INT32_MAX), 360000, true).GetTime(), INT32_MAX);
  EXPECT_EQ(StepTime(Time(-INT32_MAX), -360000, true).GetTime(), -INT32_MAX);
}

TEST(TimeFormatterTest, StrictKeysFollowTheFormat) {
  TimeFormatter aFormatter;
  aFormatter.SetInternational(CommaSettings());
  aFormatter.SetStrictFormat(true);
  EXPECT_FALSE(aFormatter.FilterKey(Key(0, ':')));
  // As created, the format has no hundredths and is no duration, so neither the decimal comma nor
  // the minus has a use. Both pass further down, once the format and the duration flag are
  // changed.
  EXPECT_TRUE(aFormatter.FilterKey(Key(0, ',')));
  EXPECT_TRUE(aFormatter.FilterKey(Key(0, '-')));
  aFormatter.SetFormat(TimeFieldFormat::Seconds100);
  aFormatter.SetDuration(true);
  EXPECT_FALSE(aFormatter.FilterKey(Key(0, ',')));
  EXPECT_FALSE(aFormatter.FilterKey(Key(0, '-')));
  EXPECT_TRUE(aFormatter.FilterKey(Key(KEY_A, 'a')));
  EXPECT_FALSE(aFormatter.FilterKey(Key(KEY_TAB, 9)));
}

// ---- Long currency ----

TEST(LongCurrencyTextTest, ChunksOfNineDigitsKeepTheGrouping) {
  struct Case {
    bool bComma;
    const char* pValue;
    uint16_t nDigits;
    const char* pText;
  };
  // Inner groups must keep their zeros, as in 1,000,000,000.00, or the amount would shrink when
  // digits are joined chunk by chunk. With 12 decimals the cut between whole part and fraction
  // falls inside a chunk, and a value of ten digits needs zeros in front: 0.004567890123. The
  // values around 2147483647 and the 64-bit ends cross the integer types.
  const Case aCases[] = {
      {false, "123456789012345", 2, "$1,234,567,890,123.45"},
      {false, "100000000000", 2, "$1,000,000,000.00"},
      {false, "-300000000000", 2, "($3,000,000,000.00)"},
      {false, "2147483647", 2, "$21,474,836.47"},
      {false, "2147483648", 2, "$21,474,836.48"},
      {false, "-2147483649", 0, "($2,147,483,649)"},
      {false, "9223372036854775807", 2, "$92,233,720,368,547,758.07"},
      {false, "-9223372036854775808", 2, "($92,233,720,368,547,758.08)"},
      {false, "1234567890123456789", 12, "$1,234,567.890123456789"},
      {false, "4567890123", 12, "$0.004567890123"},
      {true, "123456789012345", 2, "1.234.567.890.123,45 DM"},
      {true, "-300000000000", 2, "-3.000.000.000,00 DM"},
      {true, "4611686014132420609", 2, "46.116.860.141.324.206,09 DM"},
  };
  for (const Case& c : aCases) {
    const International aIntn = c.bComma ? CommaSettings() : DotSettings();
    // Built from a string, since a literal would have to fit an integer type first.
    const BigInteger aValue{String(c.pValue)};
    const String aText = FormatLongCurrencyText(aValue, c.nDigits, aIntn);
    EXPECT_EQ(S(aText), c.pText);
    BigInteger aRead;
    ASSERT_TRUE(ParseLongCurrencyText(aText, c.nDigits, aIntn, aRead)) << c.pText;
    EXPECT_TRUE(aRead == aValue) << c.pText;
  }
}

TEST(LongCurrencyTextTest, ShownValuesReadBackWithAnyNumberOfDigits) {
  const char* const aValues[] = {"0",          "5",           "-5",
                                 "2147483647", "-2147483648", "2147483648",
                                 "-30000000000000", "4611686014132420609"};
  // 9 and 18 are whole chunks of digits, 10 and 19 one digit more. From 20 on there are more
  // decimals than the longest value has digits, so the text is a 0 and a padded fraction.
  const uint16_t aDigitCounts[] = {0, 2, 9, 10, 18, 19, 20, 30, 40};
  for (uint16_t nDigits : aDigitCounts) {
    for (bool bComma : {false, true}) {
      const International aIntn = bComma ? CommaSettings() : DotSettings();
      for (const char* pValue : aValues) {
        const BigInteger aValue{String(pValue)};
        const String aText = FormatLongCurrencyText(aValue, nDigits, aIntn);
        BigInteger aRead;
        ASSERT_TRUE(ParseLongCurrencyText(aText, nDigits, aIntn, aRead)) << S(aText);
        EXPECT_TRUE(aRead == aValue) << pValue << " as " << S(aText) << " " << nDigits;
      }
    }
  }
}

TEST(LongCurrencyTextTest, ReadsInCurrencyModeAndSaturatesAtTheLimit) {
  const International aIntn = DotSettings();
  BigInteger aValue;
  // Parentheses make the amount negative: -12.345 is -1234.5 units and rounds away from zero to
  // -1235.
  ASSERT_TRUE(ParseLongCurrencyText("($12.345)", 2, aIntn, aValue));
  EXPECT_TRUE(aValue == BigInteger(-1235));
  ASSERT_TRUE(ParseLongCurrencyText("-0.005", 2, aIntn, aValue));
  EXPECT_TRUE(aValue == BigInteger(-1));
  // A currency symbol without a digit is no number and is refused, not read as 0.
  EXPECT_FALSE(ParseLongCurrencyText("$", 2, aIntn, aValue));
  // Far more digits than the limit has. Such a text is still read, as the limit, and the
  // parentheses below turn it into the negative limit.
  const std::string aNines(45, '9');
  ASSERT_TRUE(ParseLongCurrencyText(aNines.c_str(), 2, aIntn, aValue));
  EXPECT_TRUE(aValue == GetLongCurrencyLimit());
  ASSERT_TRUE(ParseLongCurrencyText(("(" + aNines + ")").c_str(), 2, aIntn, aValue));
  EXPECT_TRUE(aValue == -GetLongCurrencyLimit());
}

TEST(LongCurrencyFormatterTest, ScalingWorksBeyond32BitsAndSaturates) {
  LongCurrencyFormatter aFormatter;
  aFormatter.SetDecimalDigits(2);
  const BigInteger aBig(int64_t{30000000000});
  EXPECT_TRUE(aFormatter.Normalize(aBig) == BigInteger(int64_t{3000000000000}));
  // Dividing by 100 gives -30000000000.5, and the half goes away from zero. The next two lines
  // show the border with small numbers: -1.49 gives -1 and -1.5 gives -2.
  EXPECT_TRUE(aFormatter.Denormalize(BigInteger(int64_t{-3000000000050})) ==
              BigInteger(int64_t{-30000000001}));
  EXPECT_TRUE(aFormatter.Denormalize(BigInteger(-149)) == BigInteger(-1));
  EXPECT_TRUE(aFormatter.Denormalize(BigInteger(-150)) == BigInteger(-2));
  EXPECT_TRUE(aFormatter.Normalize(GetLongCurrencyLimit()) == GetLongCurrencyLimit());
  EXPECT_TRUE(aFormatter.Normalize(-GetLongCurrencyLimit()) == -GetLongCurrencyLimit());
  // With 60 digits the scale is larger than the limit itself, so even 1 saturates when multiplied,
  // and INT32_MAX divides down to 0.
  aFormatter.SetDecimalDigits(60);
  EXPECT_TRUE(aFormatter.Normalize(BigInteger(1)) == GetLongCurrencyLimit());
  EXPECT_TRUE(aFormatter.Denormalize(BigInteger(INT32_MAX)) == BigInteger(0));
  // The default range ends at (2^31 - 1)^2; the currency digits come with the settings.
  EXPECT_TRUE(aFormatter.GetMax() == BigInteger(int64_t{INT32_MAX}) * BigInteger(INT32_MAX));
  International aIntn = CommaSettings();
  // The two digit counts differ on purpose: the 3 expected below can only come from the currency
  // digits, and it also replaces the 60 set before.
  aIntn.SetCurrDigits(3);
  aIntn.SetNumDigits(1);
  aFormatter.SetInternational(aIntn);
  EXPECT_EQ(aFormatter.GetDecimalDigits(), 3);
}

}  // namespace
