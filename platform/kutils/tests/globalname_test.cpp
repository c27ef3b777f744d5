/*
 * Pins the text form of a GlobalName, 8-4-4-4-12 hexadecimal digits joined by hyphens, in both
 * directions. MakeId answers whether the text was taken, and the object changes only if it was.
 */
#include <gtest/gtest.h>

#include "kutils/globalname.h"

namespace {

TEST(GlobalName, TextGivesTheParts) {
  GlobalName aName;
  ASSERT_TRUE(aName.MakeId("2C569F40-3E29-11D0-89CA-008029E4B0B1"));
  EXPECT_EQ(aName, GlobalName(0x2C569F40, 0x3E29, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4,
                              0xB0, 0xB1));
  EXPECT_EQ(aName.GetData1(), 0x2C569F40u);
  EXPECT_EQ(aName.GetData4(7), 0xB1);
  EXPECT_EQ(aName.GetData4(8), 0) << "past the eight bytes";
  // Small letters read as capitals; the text comes out in capitals.
  GlobalName aSmall;
  ASSERT_TRUE(aSmall.MakeId("fce6ea00-1234-101d-b8ed-3273768855a7"));
  EXPECT_EQ(aSmall.GetHexName(), String("FCE6EA00-1234-101D-B8ED-3273768855A7"));
  // Each part is padded with zeros to its full width, so 0x0002 is written as 0002.
  EXPECT_EQ(GlobalName(0x00000001, 0x0002, 0x0003, 0, 0, 0, 0, 0, 0, 0, 0x0F).GetHexName(),
            String("00000001-0002-0003-0000-00000000000F"));
  EXPECT_TRUE(GlobalName().IsNull());
  EXPECT_FALSE(aName.IsNull());
  EXPECT_NE(aName, aSmall);
}

TEST(GlobalName, AnythingElseIsRefusedAndChangesNothing) {
  // The last four texts have the right length of 36 characters, so a check of the length alone
  // would let them pass.
  const char* aBad[] = {
      "",
      "2C569F40-3E29-11D0-89CA-008029E4B0B",    // a digit short
      "2C569F40-3E29-11D0-89CA-008029E4B0B10",  // a digit more
      "{2C569F40-3E29-11D0-89CA-008029E4B0}",   // braces
      "2C569F40-3E2911D0-89CA-008029E4B0B1-",   // a separator moved
      "2C569F40 3E29 11D0 89CA 008029E4B0B1",   // blanks for separators
      "2C569G40-3E29-11D0-89CA-008029E4B0B1",   // not a digit
  };
  for (const char* pText : aBad) {
    // Starts from parts that are not zero, so that a text refused halfway shows any part already
    // overwritten.
    GlobalName aName(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    EXPECT_FALSE(aName.MakeId(pText)) << pText;
    EXPECT_EQ(aName, GlobalName(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)) << pText;
  }
}

}  // namespace
