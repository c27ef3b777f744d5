/*
 * Checks the readers that turn resources into strings, times, dates, international settings and
 * string arrays. Most of these resources start with a flag word or a count that says which fields
 * follow, and a reader takes just those and leaves the rest of the target as it was. The tests
 * share one script and one manager, and look at the depth to see that a reader has closed what it
 * opened. A missing resource reports 256.
 */
#include <gtest/gtest.h>

#include "foundation/resourcedate.h"
#include "foundation/resourceinternational.h"
#include "foundation/resourcestring.h"
#include "foundation/resourcestringarray.h"
#include "foundation/resourcetime.h"
#include "kutils/date.h"
#include "kutils/international.h"
#include "kutils/time.h"
#include "resourcefixture.h"

namespace {

// Time 3 and StringArray 3 announce more than they hold, to test where reading stops. pManager is
// borrowed and serves mainly to look at the open contexts.
class ResourceValues : public restest::ResourceTest {
 protected:
  ResourceValues() {
    SetProgramResources(R"(
resource String 1 { string "Hello, world" }
resource Time 1 { word 0x000A word 30 word 45 word 0x7777 }
resource Time 2 { word 0x000F word 23 word 59 word 58 word 99 }
resource Time 3 { word 0x000F word 1 }
resource Date 1 { word 0x0007 word 1999 word 12 word 31 }
resource Date 2 { word 0x0002 word 6 }
resource StringArray 1 { word 3 string "one" long 1 string "two" long 0x12345678 string "" long -1 }
resource StringArray 2 { word 0 }
resource StringArray 3 { word 3 string "one" long 1 string "tw" }
resource International 1 {
  word 0x0105  # both languages, date format, long date day-of-week separator
  word 0x0407 word 2 string ", "
  word 0x0291  # time separator, time format, currency digits, thousand separator
  word 0x2E word 1 word 3 word 0x5F27
}
resource International 2 { word 0x0003 word 0x0809 word 0x0407 word 0x0000 }
)");
    pManager = ResourceManager::GetResourceManager();
  }
  ResourceManager* pManager = nullptr;
};

TEST_F(ResourceValues, StringsAndTheirFailure) {
  EXPECT_EQ(String(ResourceString(ResourceId(1))), String("Hello, world"));
  EXPECT_EQ(pManager->GetDepth(), 0);
  EXPECT_TRUE(String(ResourceString(ResourceId(9))).IsEmpty());
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
}

TEST_F(ResourceValues, TimeFieldsByTheirFlags) {
  Time aTime(1, 2, 3, 4);
  // Minute and hundredth only; the step covers the flag word and the two fields, so the
  // trailing word is left.
  ResourceTime(ResourceId(1 | RSC_DONTRELEASE), aTime);
  // The flags 0x000A have bits 1 and 3 set, which select the minute and the hundredth. The values
  // 30 and 45 go there, and hour 1 and second 3 survive from the constructor.
  EXPECT_EQ(aTime.GetHour(), 1);
  EXPECT_EQ(aTime.GetMin(), 30);
  EXPECT_EQ(aTime.GetSec(), 3);
  EXPECT_EQ(aTime.Get100Sec(), 45);
  EXPECT_EQ(pManager->GetDepth(), 1);
  // The data is four words, 8 bytes. The reader steps over 2 + 2 + 2 of them, and the flag in the
  // id keeps the context open so the last 2 can be seen.
  EXPECT_EQ(pManager->GetRemainSize(), 2);
  pManager->PopContext();

  ResourceTime(ResourceId(2), aTime);
  EXPECT_EQ(aTime, Time(23, 59, 58, 99));
  EXPECT_EQ(pManager->GetDepth(), 0);

  // Fields announced but missing are not read; a missing resource changes nothing.
  ResourceTime(ResourceId(3), aTime);
  // The flags 0x000F ask for four fields but only one word follows, so the hour becomes 1 and the
  // others keep 59, 58 and 99.
  EXPECT_EQ(aTime, Time(1, 59, 58, 99));
  ResourceTime(ResourceId(4), aTime);
  EXPECT_EQ(aTime, Time(1, 59, 58, 99));
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
}

TEST_F(ResourceValues, DateFieldsByTheirFlags) {
  Date aDate(1, 1, 2000);
  // Flag 0x0002 selects the month alone, so day and year stay. With 0x0007 the words come as year,
  // month, day: 1999, 12, 31.
  ResourceDate(ResourceId(2), aDate);
  EXPECT_EQ(aDate, Date(1, 6, 2000));
  ResourceDate(ResourceId(1), aDate);
  EXPECT_EQ(aDate, Date(31, 12, 1999));
  ResourceDate(ResourceId(3), aDate);
  EXPECT_EQ(aDate, Date(31, 12, 1999));
  EXPECT_EQ(pManager->GetDepth(), 0);
}

TEST_F(ResourceValues, InternationalSettingsFromBothFlagWords) {
  International aIntn(LANGUAGE_ENGLISH_UK);
  // The second flag word stands after the fields of the first, so it can be found only once those
  // have been read. In 0x5F27 the low byte 0x27 is the apostrophe.
  ResourceInternational(ResourceId(1), aIntn);
  EXPECT_EQ(aIntn.GetLanguage(), 0x0407);
  EXPECT_EQ(aIntn.GetFormatLanguage(), 0x0407) << "one identifier for both";
  EXPECT_EQ(aIntn.GetDateFormat(), YMD);
  EXPECT_EQ(aIntn.GetLongDateDayOfWeekSep(), String(", "));
  EXPECT_EQ(aIntn.GetTimeSep(), '.');
  EXPECT_EQ(aIntn.GetTimeFormat(), HOUR_24);
  EXPECT_EQ(aIntn.GetCurrDigits(), 3);
  EXPECT_EQ(aIntn.GetNumThousandSep(), '\'') << "the low byte of the word";
  EXPECT_EQ(aIntn.GetNumDecimalSep(), International(0x0407).GetNumDecimalSep())
      << "a field not present keeps the language's";
  EXPECT_EQ(pManager->GetDepth(), 0);

  // Flags 0x0003 bring two identifiers, one for the language and one for the formats. The
  // separators set by the first resource must not survive, hence the comparison with a fresh
  // object.
  ResourceInternational(ResourceId(2), aIntn);
  EXPECT_EQ(aIntn.GetLanguage(), 0x0809);
  EXPECT_EQ(aIntn.GetFormatLanguage(), 0x0407);
  EXPECT_EQ(aIntn, International(0x0809, 0x0407)) << "made anew, nothing kept";

  ResourceInternational(ResourceId(3), aIntn);
  EXPECT_EQ(aIntn.GetLanguage(), 0x0809) << "a missing resource changes nothing";
}

TEST_F(ResourceValues, StringArrays) {
  // Each item is a string followed by its long value. FindValue goes from a value to its index,
  // and an index past the end gives an empty string.
  ResourceStringArray aArray(ResourceId(1));
  ASSERT_EQ(aArray.Count(), 3);
  EXPECT_EQ(aArray.GetString(0), String("one"));
  EXPECT_EQ(aArray.GetString(1), String("two"));
  EXPECT_EQ(aArray.GetString(2), String());
  EXPECT_EQ(aArray.GetValue(1), 0x12345678);
  EXPECT_EQ(aArray.GetValue(2), -1);
  EXPECT_EQ(aArray.FindValue(0x12345678), 1);
  EXPECT_EQ(aArray.FindValue(7), RESARRAY_NOTFOUND);
  EXPECT_EQ(aArray.GetString(3), String()) << "past the end";
  EXPECT_EQ(pManager->GetDepth(), 0);

  ResourceStringArray aEmpty(ResourceId(2));
  EXPECT_EQ(aEmpty.Count(), 0);
  EXPECT_EQ(aEmpty.FindValue(0), RESARRAY_NOTFOUND);
  EXPECT_EQ(pManager->GetDepth(), 0);

  // Announced items that the resource does not hold are not read, and it is closed.
  ResourceStringArray aShort(ResourceId(3));
  // Three items are announced. "one" is complete, but "tw" has no value after it, so it is not
  // counted.
  EXPECT_EQ(aShort.Count(), 1);
  EXPECT_EQ(pManager->GetDepth(), 0);

  ResourceStringArray aMissing(ResourceId(4));
  EXPECT_EQ(aMissing.Count(), 0);
  // Only the missing array reports; the short one ended quietly.
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>{256}));
  EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
}

}  // namespace
