/*
 * Compares the texts that International makes with literal strings, by language, after its
 * setters, and from a table of WIN.INI keys. Amounts go in as whole numbers with a count of
 * decimals, so 123456789 with 2 decimals is 1,234,567.89. Accented letters are expected as single
 * bytes, such as \xE4. Objects that follow the system share settings of the whole process, so the
 * test that changes these sets them to US English again at its end, which other tests here rely
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kutils/international.h"
#include "kutilsprinters.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The day is above 12, so a text with day and month swapped cannot pass unseen.
const Date kDate(14, 3, 1996);  // a Thursday

TEST(International, TextsOfTheUsa) {
  International a(LANGUAGE_ENGLISH_US);
  EXPECT_EQ(Str(a.GetDate(kDate)), "3/14/96");
  EXPECT_EQ(Str(a.GetLongDate(kDate)), "Thursday, March 14, 1996");
  EXPECT_EQ(Str(a.GetTime(Time(13, 5, 9, 7))), "1:05:09 PM");
  // On the twelve-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM. The first flag turns
  // the seconds off; the second, used below, adds the hundredths.
  EXPECT_EQ(Str(a.GetTime(Time(0, 0), false)), "12:00 AM");
  EXPECT_EQ(Str(a.GetTime(Time(12, 30), false)), "12:30 PM");
  EXPECT_EQ(Str(a.GetTime(Time(13, 5, 9, 7), true, true)), "1:05:09.07 PM");
  EXPECT_EQ(Str(a.GetNum(123456789, 2)), "1,234,567.89");
  EXPECT_EQ(Str(a.GetNum(123456789, 2, false)), "1234567.89");
  EXPECT_EQ(Str(a.GetNum(-5, 2)), "-0.05");
  // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by negating it
  // in that type.
  EXPECT_EQ(Str(a.GetNum(INT32_MIN, 0)), "-2,147,483,648");
  EXPECT_EQ(Str(a.GetNum(999, 0)), "999");
  // As many decimals as asked for, also beyond what 64 bits could scale by.
  EXPECT_EQ(Str(a.GetNum(5, 20)), "0.00000000000000000005");
  // The ten digits of 2147483648 fill 19 decimals after nine zeros. The brackets are this
  // language's form of a negative amount.
  EXPECT_EQ(Str(a.GetCurr(INT32_MIN, 19)), "($0.0000000002147483648)");
  a.SetNumLeadingZero(false);
  EXPECT_EQ(Str(a.GetNum(5, 2)), ".05");
}

TEST(International, TextsOfGermany) {
  International a(0x0C07);  // German of Austria: formats as the other German languages
  // The language asked for is still reported, although its formats are those shared by the German
  // languages.
  EXPECT_EQ(a.GetRealFormatLanguage(), 0x0C07);
  EXPECT_EQ(Str(a.GetDate(kDate)), "14.03.1996");
  EXPECT_EQ(Str(a.GetLongDate(kDate)), "Donnerstag, 14. M\xE4rz 1996");
  EXPECT_EQ(Str(a.GetTime(Time(13, 5, 9, 7))), "13:05:09");
  EXPECT_EQ(Str(a.GetTime(Time(7, 5), false)), "07:05");
  EXPECT_EQ(Str(a.GetNum(123456789, 2)), "1.234.567,89");
  EXPECT_EQ(Str(a.GetCurr(-123456, 2)), "-1.234,56 DM");
  EXPECT_EQ(Str(a.GetAbbrevMonthText(3)), "M\xE4r");
  // Names and formats come from their own languages.
  International aMixed(LANGUAGE_GERMAN, LANGUAGE_ENGLISH_US);
  // The first language gives the names of day and month, the second the order and the separators.
  EXPECT_EQ(Str(aMixed.GetLongDate(kDate)), "Donnerstag, M\xE4rz 14, 1996");
  EXPECT_EQ(Str(aMixed.GetDate(kDate)), "3/14/96");
}

TEST(International, TextsOfTheUnitedKingdom) {
  International a(LANGUAGE_ENGLISH_UK);
  EXPECT_EQ(Str(a.GetDate(kDate)), "14/03/1996");
  EXPECT_EQ(Str(a.GetLongDate(kDate)), "Thursday, 14 March 1996");
  EXPECT_EQ(Str(a.GetTime(Time(13, 5), false)), "13:05");
  // The literal is split because a hexadecimal escape takes every hexadecimal digit after it:
  // joined, \xA3 would swallow the 1.
  EXPECT_EQ(Str(a.GetCurr(-150, 2)),
            "-\xA3"
            "1.50");
}

TEST(International, DurationsKeepTheirHours) {
  International a(LANGUAGE_ENGLISH_US);
  // Hours do not wrap at 24, unlike a time of day.
  EXPECT_EQ(Str(a.GetDuration(Time(26, 3, 4))), "26:03:04");
  // 1:00 less 2:30 is a negative time, and the sign stands once before the hours.
  EXPECT_EQ(Str(a.GetDuration(Time(1, 0) - Time(2, 30), false)), "-1:30");
  EXPECT_EQ(Str(a.GetDuration(Time(0, 0, 5, 50), true, true)), "0:00:05.50");
}

TEST(International, CurrencyFormats) {
  International a(LANGUAGE_ENGLISH_US);
  // The place in the table is the number of the format, here 0 to 3 and below 0 to 10 for negative
  // amounts.
  const char* const positive[] = {"$123", "123$", "$ 123", "123 $"};
  for (uint16_t i = 0; i < 4; ++i) {
    a.SetCurrPositiveFormat(i);
    EXPECT_EQ(Str(a.GetCurr(123, 0)), positive[i]) << i;
  }
  const char* const negative[] = {"($123)", "-$123", "$-123",  "$123-",  "(123$)", "-123$",
                                  "123-$",  "123$-", "-123 $", "-$ 123", "123 $-"};
  for (uint16_t i = 0; i < 11; ++i) {
    a.SetCurrNegativeFormat(i);
    EXPECT_EQ(Str(a.GetCurr(-123, 0)), negative[i]) << i;
  }
}

TEST(International, CopiesShareUntilChanged) {
  International a(LANGUAGE_ENGLISH_US);
  International b(a);
  EXPECT_EQ(a, b);
  // The change must first give b settings of its own, or a would get the new separator too.
  b.SetDateSep('-');
  EXPECT_EQ(a.GetDateSep(), '/');
  EXPECT_EQ(Str(b.GetDate(kDate)), "3-14-96");
  EXPECT_NE(a, b);
  b.SetDateSep('/');
  EXPECT_EQ(a, b);  // equal settings, no longer shared
}

// Each of the 24 fields of the resource form feeds a setter of its own.
TEST(International, ResourceSettingsAreDistinct) {
  const International aBase(LANGUAGE_ENGLISH_US);
  std::vector<International> aChanged;
  for (uint16_t n = 1; n <= 24; ++n) {
    // A value unlike the default: 7 for words and bytes, "#" for texts; 0 for flags that are
    // on by default.
    International a(aBase);
    ASSERT_TRUE(a.ApplyResourceSetting(n, 7, "#")) << n;
    // An object still equal to the default means that the flag was on already, so 0 is tried to
    // turn it off.
    if (a == aBase) a.ApplyResourceSetting(n, 0, "#");
    EXPECT_NE(a, aBase) << "setting " << n << " changed nothing";
    // Comparing with all earlier results finds two numbers that end in the same setter. Entry i
    // holds setting i + 1, as the numbers start at 1.
    for (size_t i = 0; i < aChanged.size(); ++i)
      EXPECT_NE(a, aChanged[i]) << "settings " << n << " and " << i + 1 << " are one";
    aChanged.push_back(a);
  }
  International a(aBase);
  // 0 and 25 lie just outside the range 1 to 24; they are refused and leave the object as it was.
  EXPECT_FALSE(a.ApplyResourceSetting(0, 1, "#"));
  EXPECT_FALSE(a.ApplyResourceSetting(25, 1, "#"));
  EXPECT_EQ(a, aBase);
  // Bytes take the low byte only.
  a.ApplyResourceSetting(2, 0x312E, String());
  // 0x312E keeps 0x2E, the point; the high byte 0x31 is dropped.
  EXPECT_EQ(a.GetDateSep(), '.');
}

TEST(International, SystemObjectsAreRenewed) {
  International aSystem;
  International aOwn;
  // This setter cuts aOwn off from the system's settings, so the changes below pass it by.
  aOwn.SetTimeSep('.');
  // Read before the change of language, so that a value kept from the first reading would show up
  // below.
  EXPECT_EQ(aSystem.GetDateSep(), '/');
  SetSystemLanguage(0x0407);
  EXPECT_EQ(Str(aSystem.GetMonthText(3)), "M\xE4rz");
  EXPECT_EQ(aSystem.GetDateSep(), '.');
  International aCopy(aSystem);
  International aChanged(LANGUAGE_ENGLISH_US);
  aChanged.SetDateFormat(YMD);
  International::SetSystemInternational(aChanged);
  EXPECT_EQ(aSystem.GetDateFormat(), YMD);
  EXPECT_EQ(aCopy.GetDateFormat(), YMD);  // copies follow too
  // The object goes on naming the system as its language, although its formats now come from
  // aChanged.
  EXPECT_EQ(aSystem.GetLanguage(), LANGUAGE_SYSTEM);
  // A changed one keeps its own settings.
  EXPECT_EQ(aOwn.GetDateFormat(), MDY);
  EXPECT_EQ(aOwn.GetTimeSep(), '.');
  // Both settings reach beyond this test, so language and formats go back to US English.
  SetSystemLanguage(LANGUAGE_ENGLISH_US);
  International::SetSystemInternational(International(LANGUAGE_ENGLISH_US));
}

TEST(International, CompareOptions) {
  International a(LANGUAGE_ENGLISH_US);
  const String aApfel = "Apfel", aUmlaut = "\xC4pfel", aBirne = "Birne";
  // The code of \xC4 is above that of B, while the national order places it just after A.
  EXPECT_EQ(a.Compare(aUmlaut, aBirne), COMPARE_GREATER);  // by code
  EXPECT_EQ(a.Compare(aUmlaut, aBirne, INTN_COMPARE_NATIONAL), COMPARE_LESS);
  EXPECT_EQ(a.Compare(aApfel, aUmlaut, INTN_COMPARE_NATIONAL), COMPARE_LESS);
  // Small letters have higher codes than capitals, so "apfel" comes after "APFEL" unless case is
  // ignored.
  EXPECT_EQ(a.Compare("apfel", "APFEL"), COMPARE_GREATER);
  EXPECT_EQ(a.Compare("apfel", "APFEL", INTN_COMPARE_IGNORECASE), COMPARE_EQUAL);
  EXPECT_EQ(a.Compare("\xE4pfel", "Apfel", 9), COMPARE_GREATER);
  EXPECT_EQ(a.Compare("\xE4pfel", "Birne", 9), COMPARE_LESS);
  // A text that is the start of another comes before it.
  EXPECT_EQ(a.Compare("Apf", "Apfel", 9), COMPARE_LESS);
}

TEST(International, WordCharactersAndCase) {
  International a(LANGUAGE_ENGLISH_US);
  const String aMixed =
      "Stra\xDF"
      "e \xE4\xC4x";
  // \xDF has no capital in a single byte and stays as it is.
  EXPECT_EQ(Str(a.Upper(aMixed)),
            "STRA\xDF"
            "E \xC4\xC4X");
  EXPECT_EQ(Str(a.Lower(aMixed)),
            "stra\xDF"
            "e \xE4\xE4x");
  EXPECT_EQ(Str(aMixed),
            "Stra\xDF"
            "e \xE4\xC4x");            // the argument stays
  EXPECT_EQ(a.Upper('\xFF'), '\x9F');  // its capital lies outside the Latin-1 rows
  EXPECT_TRUE(a.IsWordChar('x'));
  EXPECT_TRUE(a.IsWordChar('7'));
  EXPECT_TRUE(a.IsWordChar('\xE4'));
  EXPECT_TRUE(a.IsWordChar('_'));
  EXPECT_FALSE(a.IsWordChar('-'));
  // The zero byte ends the list of extra word characters, so a plain search of that list could
  // take it for a member.
  EXPECT_FALSE(a.IsWordChar('\0'));
  // The new list replaces the old one, so the underscore no longer counts.
  a.SetWordChars("-");
  EXPECT_TRUE(a.IsWordChar('-'));
  EXPECT_FALSE(a.IsWordChar('_'));
}

TEST(International, MessageTextsOfTheButtonsByLanguage) {
  const International aEnglish(LANGUAGE_ENGLISH_US);
  const International aGerman(LANGUAGE_GERMAN);
  const char* const aTexts[][2] = {{"OK", "OK"}, {"Cancel", "Abbrechen"}, {"Help", "Hilfe"},
                                   {"More", "Mehr"}};
  // The four texts must have consecutive numbers from INTN_MESSAGE_OK, in the order of the table.
  for (uint16_t n = 0; n < 4; ++n) {
    EXPECT_EQ(Str(aEnglish.GetMessageText(INTN_MESSAGE_OK + n)), aTexts[n][0]);
    EXPECT_EQ(Str(aGerman.GetMessageText(INTN_MESSAGE_OK + n)), aTexts[n][1]);
    // Each button has a help text of its own.
    const uint16_t nHelp = INTN_MESSAGE_OK + INTN_MESSAGE_HELPTEXT + n;
    EXPECT_FALSE(aEnglish.GetMessageText(nHelp).IsEmpty()) << n;
    EXPECT_NE(Str(aEnglish.GetMessageText(nHelp)), Str(aGerman.GetMessageText(nHelp))) << n;
  }
  // 0 and INTN_MESSAGE_COUNT lie outside the valid numbers and give an empty text.
  EXPECT_TRUE(aEnglish.GetMessageText(0).IsEmpty());
  EXPECT_TRUE(aEnglish.GetMessageText(INTN_MESSAGE_COUNT).IsEmpty());
  // The copy is changed and the original asked again, so a text written into shared settings would
  // be noticed.
  International aOwn(aEnglish);
  aOwn.SetMessageText(INTN_MESSAGE_OK, "Yes");
  aOwn.SetMessageText(INTN_MESSAGE_COUNT, "beyond");  // no such text: nothing
  EXPECT_EQ(Str(aOwn.GetMessageText(INTN_MESSAGE_OK)), "Yes");
  EXPECT_EQ(Str(aEnglish.GetMessageText(INTN_MESSAGE_OK)), "OK");
}

// WIN.INI's [intl] keys as a table: what a section gives, and what an empty one keeps.
TEST(International, TheIntlSectionOfWinIni) {
  using Keys = std::vector<std::pair<const char*, const char*>>;
  // Builds an International from a table of keys. The lookup answers false for a key that is not
  // in the table, which differs from a key present with an empty value. It holds rKeys by
  // reference, so it may be called only while From runs.
  auto From = [](const Keys& rKeys) {
    return International::FromIntlSection([&rKeys](const char* pKey, String& rValue) {
      for (const auto& [pName, pValue] : rKeys)
        if (std::string(pName) == pKey) {
          rValue = pValue;
          return true;
        }
      return false;
    });
  };
  const International aNone = From({});
  EXPECT_EQ(aNone.GetRealLanguage(), GetSystemLanguage());
  EXPECT_EQ(Str(aNone.GetCurrSymbol()), "$");

  const International a = From({{"sLanguage", "deu"},
                                {"iCountry", "41"},
                                {"sCountry", "Schweiz"},
                                {"sDecimal", "."},
                                {"sThousand", "'"},
                                {"sList", ";"},
                                {"iDigits", "3"},
                                {"iLzero", "0"},
                                {"iMeasure", "0"},
                                {"sCurrency", "Fr."},
                                {"iCurrency", "2"},
                                {"iNegCurr", "9"},
                                {"iCurrDigits", "1"},
                                {"iDate", "0"},
                                {"sDate", "."},
                                {"sShortDate", "dd.MM.yyyy"},
                                {"sLongDate", "ddd, d. MMM yy"},
                                {"iTime", "0"},
                                {"sTime", "."},
                                {"s1159", "vorm."},
                                {"s2359", "nachm."},
                                {"iTLZero", "1"}});
  // sLanguage decides the names, while iCountry 41 leads to a format language of its own, 0x0807.
  EXPECT_EQ(a.GetRealLanguage(), LANGUAGE_GERMAN);
  EXPECT_EQ(a.GetRealFormatLanguage(), 0x0807);
  EXPECT_EQ(Str(a.GetMonthText(3)), "M\xE4rz");
  EXPECT_EQ(Str(a.GetCountryName()), "Schweiz");
  EXPECT_EQ(Str(a.GetNum(-12345678, 3)), "-12'345.678");
  EXPECT_EQ(a.GetListSep(), ';');
  EXPECT_EQ(a.GetNumDigits(), 3);
  EXPECT_EQ(Str(a.GetNum(5, 3)), ".005");
  EXPECT_EQ(a.GetMeasurementSystem(), MEASURE_METRIC);
  // iCurrency 2 is the form "$ 123" and iNegCurr 9 the form "-$ 123", with "Fr." in place of the
  // symbol.
  EXPECT_EQ(Str(a.GetCurr(12345, 1)), "Fr. 1'234.5");
  EXPECT_EQ(Str(a.GetCurr(-12345, 1)), "-Fr. 1'234.5");
  EXPECT_EQ(a.GetCurrDigits(), 1);
  // The picture in sShortDate outweighs iDate: the day comes first although iDate is 0.
  EXPECT_EQ(Str(a.GetDate(kDate)), "14.03.1996");
  // ddd and MMM give the short names, a single d the day without padding, and yy the last two
  // digits of the year.
  EXPECT_EQ(Str(a.GetLongDate(kDate)), "Do, 14. M\xE4r 96");
  // iTime 0 selects twelve hours, so 13 becomes 1; iTLZero pads it to 01, and s2359 supplies the
  // text after noon.
  EXPECT_EQ(Str(a.GetTime(Time(13, 5, 9))), "01.05.09 nachm.");
  EXPECT_EQ(Str(a.GetTime(Time(9, 5), false)), "09.05 vorm.");

  // The long date of the USA; the order of the older key where no picture says otherwise;
  // numbers out of their range and empty separators keep what the language gives.
  const International aUs = From({{"sLongDate", "dddd, MMMM dd, yyyy"},
                                  {"iDate", "2"},
                                  {"sDate", "-"},
                                  {"iNegCurr", "11"},
                                  {"iCurrency", "x"},
                                  {"sDecimal", ""},
                                  {"sThousand", ""},
                                  {"iTime", "1"}});
  EXPECT_EQ(Str(aUs.GetLongDate(kDate)), "Thursday, March 14, 1996");
  // iDate 2 puts the year first, and sDate replaces the slash.
  EXPECT_EQ(Str(aUs.GetDate(kDate)), "96-3-14");
  // 11 is one past the last negative format and "x" is no number, so both formats stay at 0.
  EXPECT_EQ(aUs.GetCurrNegativeFormat(), 0);
  EXPECT_EQ(aUs.GetCurrPositiveFormat(), 0);
  // The empty sThousand leaves the digits ungrouped, while the empty sDecimal does not remove the
  // point.
  EXPECT_EQ(Str(aUs.GetNum(123456, 2)), "1234.56");
  EXPECT_EQ(Str(aUs.GetTime(Time(13, 5), false)), "13:05");
  // A short date without sDate takes its separator from the picture; an unknown order keeps
  // the language's.
  EXPECT_EQ(Str(From({{"sShortDate", "yyyy/MM/dd"}}).GetDate(kDate)), "1996/03/14");
  // Year between month and day is none of the known orders, so MDY of the language remains.
  EXPECT_EQ(From({{"sShortDate", "MM/yy/dd"}}).GetDateFormat(), MDY);
  // The separators come from the picture too: blanks alone, with no comma as in the long date of
  // the USA.
  EXPECT_EQ(Str(From({{"sLongDate", "d MMMM yyyy"}}).GetLongDate(kDate)), "14 March 1996");
}

}  // namespace
