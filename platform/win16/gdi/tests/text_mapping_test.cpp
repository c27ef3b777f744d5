// Text through SetMapMode: TextOut places text at the mapped point, upright and running right
// on the device, while measures come back in logical units and stay positive when an axis
// runs up. The test font's Arial -10 pixels: cell 11, ascent 9; 'H' advances 7, 'I' 3 with ink
// in columns 0-1 and rows 1-8 of the cell.
#include <gtest/gtest.h>

#include "textfixture.h"

namespace {

using namespace win16;

// A screen of 127 dots per inch, 640 x 480: 128 x 96 mm, so that a pixel is two units of
// MM_LOMETRIC (tenths of a millimetre) on both axes.
class TextMapping : public TextDcTest {
 protected:
  TextMapping() : TextDcTest(Config()) {}
  static MachineConfig Config() {
    MachineConfig c;
    c.screenWidth = 640;
    c.screenHeight = 480;
    c.screenDpi = 127;
    return c;
  }
  // Whitens the bitmap whatever the mapping, and keeps the mapping.
  void Clear() {
    SaveDC(dc_);
    SetMapMode(dc_, MM_TEXT);
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    RestoreDC(dc_, -1);
  }
};

TEST_F(TextMapping, LowMetricRunsYUpAndMeasuresInTenthsOfMillimetres) {
  ASSERT_EQ(SetMapMode(dc_, MM_LOMETRIC), MM_TEXT);
  UseFont("Arial", -20);  // 20 tenths of a millimetre: 10 pixels
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, 22);
  EXPECT_EQ(tm.tmAscent, 18);
  EXPECT_EQ(GetTextExtent(dc_, "HI", 2), MAKELONG(20, 22));
  INT widths[2] = {};
  ASSERT_TRUE(GetCharWidth(dc_, 'H', 'I', widths));
  EXPECT_EQ(widths[0], 14);
  EXPECT_EQ(widths[1], 6);

  // Logical (2, -2) is pixel (1, 1); the cell hangs below it on the device.
  ASSERT_TRUE(TextOut(dc_, 2, -2, "I", 1));
  EXPECT_EQ(InkBox().left, 1);
  EXPECT_EQ(InkBox().right, 3);
  EXPECT_EQ(InkBox().top, 2);
  EXPECT_EQ(InkBox().bottom, 10);

  // An opaque rectangle given top above bottom in logical units still fills downward.
  Clear();
  const RECT r{0, 0, 12, -8};
  ASSERT_TRUE(ExtTextOut(dc_, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "", 0, nullptr));
  EXPECT_EQ(Picture(0, 0, 7, 5), Rows({"oooooo.", "oooooo.", "oooooo.", "oooooo.", "......."}));

  // The current position moves by the advance in logical units; y up has no say in it.
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 2, -2);
  ASSERT_TRUE(TextOut(dc_, 0, 0, "HI", 2));
  POINT at;
  ASSERT_TRUE(MoveToEx(dc_, 0, 0, &at));
  EXPECT_EQ(at.x, 22);
  EXPECT_EQ(at.y, -2);
}

TEST_F(TextMapping, AnisotropicWithANegativeExtentScalesEachAxis) {
  // Two logical units to a pixel across, one down, y up from pixel row 20.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 4, 2, nullptr);
  SetViewportExtEx(dc_, 2, -2, nullptr);
  SetViewportOrgEx(dc_, 5, 20, nullptr);
  UseFont("Arial", -10);
  EXPECT_EQ(GetTextExtent(dc_, "HI", 2), MAKELONG(20, 11));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, 11);

  // Logical (4, 3) is pixel (7, 17).
  ASSERT_TRUE(TextOut(dc_, 4, 3, "I", 1));
  EXPECT_EQ(InkBox().left, 7);
  EXPECT_EQ(InkBox().top, 18);
  EXPECT_EQ(InkBox().bottom, 26);

  // Distances are logical too: 10 units put the 'I' five pixels on.
  Clear();
  const INT dx[2] = {10, 6};
  ASSERT_TRUE(ExtTextOut(dc_, 4, 3, 0, nullptr, "II", 2, dx));
  EXPECT_EQ(Picture(7, 18, 9, 1), Rows({"##...##.."}));
}

}  // namespace
