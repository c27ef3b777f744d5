/*
 * Checks the translation of colours and font attributes between the library's values and those of
 * Windows, and the dithering of colours to an 8 by 8 pattern. The expected values are literals, so
 * a changed table or rounding rule shows up here directly.
 */
#include "foundation/nativeobjects.h"

#include "cachefixture.h"

namespace {

Color User(uint16_t r, uint16_t g, uint16_t b) {
  Color a;
  a.SetRed(r);
  a.SetGreen(g);
  a.SetBlue(b);
  return a;
}

}  // namespace

TEST(NativeObjects, ColorReferences) {
  EXPECT_EQ(ColorToColorRef(Color(COL_BLUE)), 0x00800000u);
  // The high byte of each component is kept, in the order blue, green, red; the leading 02 marks a
  // palette-relative colour.
  EXPECT_EQ(ColorToColorRef(User(0x12FF, 0x3400, 0xFF00)), 0x02FF3412u);
  Color a = ColorFromColorRef(0x00804020);
  EXPECT_TRUE(a.IsUserColor());
  // Each byte is repeated to fill 16 bits, so 0x20 becomes 0x2020.
  EXPECT_EQ(a.GetRed(), 0x2020);
  EXPECT_EQ(a.GetGreen(), 0x4040);
  EXPECT_EQ(a.GetBlue(), 0x8080);
}

TEST(NativeObjects, AttributeMappings) {
  EXPECT_EQ(CharSetFromWindows(0), 1);
  EXPECT_EQ(CharSetFromWindows(2), 10);
  EXPECT_EQ(CharSetFromWindows(128), 0);
  EXPECT_EQ(FamilyFromWindows(0x22), 5);
  EXPECT_EQ(FamilyFromWindows(0x50), 1);
  EXPECT_EQ(FamilyToWindows(6), 0x20);
  EXPECT_EQ(FamilyToWindows(9), 0x00);
  // The pairs sit on the edges of the ranges: 100 is still 1 and 101 already 2. The two directions
  // are not inverses, as 4 maps to 400 but 400 maps to 5.
  const std::pair<int32_t, uint16_t> aWeights[] = {{100, 1}, {101, 2}, {300, 3}, {400, 5},
                                                   {499, 5}, {500, 6}, {501, 7}, {700, 8},
                                                   {800, 9}, {900, 10}};
  for (auto [nWin, nLib] : aWeights) EXPECT_EQ(WeightFromWindows(nWin), nLib) << nWin;
  EXPECT_EQ(WeightToWindows(4), 400);
  EXPECT_EQ(WeightToWindows(10), 900);
  EXPECT_EQ(WeightToWindows(11), 0);
  EXPECT_EQ(PitchFromWindows(1), 1);
  EXPECT_EQ(PitchFromWindows(2), 2);
  EXPECT_EQ(PitchFromTextMetric(1), 2);  // the bit set means variable pitch here
  EXPECT_EQ(PitchFromTextMetric(0), 1);
  EXPECT_EQ(PitchToWindows(3), 0);
}

TEST(NativeObjects, PaletteColours) {
  // The components count together: 0xC000 passes as a grey, but not with red at 0x1200 or blue at
  // 0.
  struct Case {
    Color aColor;
    bool bPalette;
  } aCases[] = {
      {User(0x3300, 0x6600, 0xFF00), true},  {User(0x8000, 0x0000, 0xFF00), true},
      {User(0xC000, 0xC000, 0xC000), true},  {User(0x1200, 0xC000, 0xC000), false},
      {User(0x8000, 0x4000, 0x0000), false}, {User(0x0000, 0xB800, 0xFF00), true},
      {Color(COL_LIGHTGRAY), true},          {User(0xC000, 0xC000, 0x0000), false},
  };
  for (const Case& c : aCases) EXPECT_EQ(IsPaletteColor(c.aColor), c.bPalette);
}

TEST(NativeObjects, DitherLevels) {
  // Spot values of the threshold matrix.
  EXPECT_EQ(GetDitherThreshold(0, 1), 44);
  EXPECT_EQ(GetDitherThreshold(2, 3), 3);
  EXPECT_EQ(GetDitherThreshold(2, 6), 50);
  EXPECT_EQ(GetDitherThreshold(7, 7), 32);
  EXPECT_EQ(GetDitherThreshold(4, 4), 1);
  // q(128) = 2, r(128) = 26; q(64) = 1, r(64) = 13.
  EXPECT_EQ(GetDitherLevel(128, 25), 3);
  // The level is q, plus one while the threshold is below r: 25 < 26 gives 3, 26 gives 2.
  EXPECT_EQ(GetDitherLevel(128, 26), 2);
  EXPECT_EQ(GetDitherLevel(64, 12), 2);
  EXPECT_EQ(GetDitherLevel(64, 13), 1);
  EXPECT_EQ(GetDitherLevel(255, 0), 5);

  uint8_t aPixels[64];
  // Each pixel is the red level plus 6 times the green level, blue being 0 here. Threshold 34 is
  // below neither 26 nor 13, which leaves 2 + 6 * 1 = 8.
  FillDitherPixels(User(0x8000, 0x4000, 0), aPixels);
  // Stored row y, column x takes the threshold of matrix row x, column y.
  EXPECT_EQ(aPixels[0], 3 + 6 * 2);          // threshold 0
  EXPECT_EQ(aPixels[1], 2 + 6 * 1);          // row 1, column 0: 34
  EXPECT_EQ(aPixels[8], 2 + 6 * 1);          // row 0, column 1: 44
  EXPECT_EQ(aPixels[8 * 3 + 2], 3 + 6 * 2);  // row 2, column 3: 3, both round up
}
