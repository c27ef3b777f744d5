// DrawText on the DC with the test font (Arial -10: a 5, space 3, I 3, H 7; cell 11).
#include <gtest/gtest.h>

#include "textfixture.h"

namespace {

using namespace win16;

using DrawTextDc = TextDcTest;

TEST_F(DrawTextDc, CalcRectWrapsWithoutDrawing) {
  UseFont("Arial", -10);
  RECT r{2, 3, 2 + 35, 100};
  EXPECT_EQ(DrawText(dc_, "aaa bbb ccc", -1, &r, DT_WORDBREAK | DT_CALCRECT), 22);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 2 + 33);  // "aaa bbb"
  EXPECT_EQ(r.bottom, 3 + 22);
  EXPECT_EQ(InkBox().right, 0);  // nothing drawn
}

TEST_F(DrawTextDc, CentredSingleLine) {
  UseFont("Arial", -10);
  RECT r{0, 0, 20, 20};
  EXPECT_EQ(DrawText(dc_, "I", 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 11);
  RECT ink = InkBox();
  EXPECT_EQ(ink.left, (20 - 3) / 2);
  EXPECT_EQ(ink.right, (20 - 3) / 2 + 2);
  EXPECT_EQ(ink.top, (20 - 11) / 2 + 1);
  EXPECT_EQ(ink.bottom, (20 - 11) / 2 + 9);
}

TEST_F(DrawTextDc, ClippedToTheRectangleUnlessNoClip) {
  UseFont("Arial", -10);
  RECT r{0, 0, 10, 20};
  DrawText(dc_, "HHH", 3, &r, DT_SINGLELINE);
  EXPECT_EQ(InkBox().right, 10);
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  DrawText(dc_, "HHH", 3, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(InkBox().right, 14 + 6);
}

TEST_F(DrawTextDc, MnemonicIsUnderlined) {
  UseFont("Arial", -10);
  RECT r{0, 0, 40, 20};
  DrawText(dc_, "I&H", -1, &r, DT_SINGLELINE);
  // The underline of the font (row ascent + descent / 2) under 'H' alone.
  EXPECT_EQ(Picture(0, 8, 12, 3), Rows({"##.######...", "............", "...#######.."}));
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  DrawText(dc_, "I&H", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Picture(0, 10, 12, 1), Rows({"............"}));
  EXPECT_EQ(InkBox().right, 3 + 6 + 6);  // '&' is drawn as a character
}

}  // namespace
