// TextOut and ExtTextOut on the test font (Arial -10: cell 11, ascent 9, internal leading 1;
// 'H' advances 7 with ink in columns 0-5, 'I' 3 with ink in 0-1, rows 1-8 of the cell).
#include <gtest/gtest.h>

#include "gdi/dc.h"
#include "textfixture.h"

namespace {

using namespace win16;

using TextOutput = TextDcTest;

TEST_F(TextOutput, TransparentAndOpaqueBackground) {
  UseFont("Arial", -10);
  ASSERT_TRUE(TextOut(dc_, 1, 1, "HI", 2));
  EXPECT_EQ(Picture(0, 0, 12, 13),
            Rows({"............", "............", ".######.##..", ".######.##..", ".######.##..",
                  ".######.##..", ".######.##..", ".######.##..", ".######.##..", ".######.##..",
                  "............", "............", "............"}));
  SetBkMode(dc_, OPAQUE);
  ASSERT_TRUE(TextOut(dc_, 1, 1, "HI", 2));
  EXPECT_EQ(Picture(0, 0, 12, 13),
            Rows({"............", ".oooooooooo.", ".######o##o.", ".######o##o.", ".######o##o.",
                  ".######o##o.", ".######o##o.", ".######o##o.", ".######o##o.", ".######o##o.",
                  ".oooooooooo.", ".oooooooooo.", "............"}));
}

TEST_F(TextOutput, OpaqueAndClippedRectangle) {
  UseFont("Arial", -10);
  const RECT r{0, 0, 6, 5};
  ASSERT_TRUE(ExtTextOut(dc_, 1, 1, ETO_OPAQUE | ETO_CLIPPED, &r, "HI", 2, nullptr));
  EXPECT_EQ(Picture(0, 0, 12, 6), Rows({"oooooo......", "oooooo......", "o#####......",
                                        "o#####......", "o#####......", "............"}));
  // ETO_OPAQUE alone fills the rectangle but does not clip the text.
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  ASSERT_TRUE(ExtTextOut(dc_, 1, 1, ETO_OPAQUE, &r, "H", 1, nullptr));
  EXPECT_EQ(Picture(0, 4, 8, 2), Rows({"o######.", ".######."}));
}

TEST_F(TextOutput, DistanceArrayPlacesEachCharacter) {
  UseFont("Arial", -10);
  const INT dx[] = {4, 9, 7};  // one distance per character
  ASSERT_TRUE(ExtTextOut(dc_, 0, 0, 0, nullptr, "IIH", 3, dx));
  EXPECT_EQ(Picture(0, 1, 20, 1), Rows({"##..##.......######."}));
}

TEST_F(TextOutput, AlignmentAroundTheReferencePoint) {
  UseFont("Arial", -10);
  struct Case {
    UINT align;
    RECT ink;
  } cases[] = {
      {TA_LEFT | TA_TOP, {20, 21, 26, 29}},      {TA_RIGHT | TA_TOP, {13, 21, 19, 29}},
      {TA_CENTER | TA_TOP, {17, 21, 23, 29}},  // 7 / 2 to the left
      {TA_LEFT | TA_BASELINE, {20, 12, 26, 20}}, {TA_LEFT | TA_BOTTOM, {20, 10, 26, 18}},
  };
  for (const Case& c : cases) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    SetTextAlign(dc_, c.align);
    ASSERT_TRUE(TextOut(dc_, 20, 20, "H", 1));
    RECT ink = InkBox();
    EXPECT_EQ(ink.left, c.ink.left) << c.align;
    EXPECT_EQ(ink.top, c.ink.top) << c.align;
    EXPECT_EQ(ink.right, c.ink.right) << c.align;
    EXPECT_EQ(ink.bottom, c.ink.bottom) << c.align;
  }
}

TEST_F(TextOutput, UpdateCurrentPosition) {
  UseFont("Arial", -10);
  gdi::Dc* dc = gdi::FindDc(dc_);
  ASSERT_NE(dc, nullptr);
  dc->a.currentPosition = {5, 5};
  SetTextAlign(dc_, TA_UPDATECP);
  TextOut(dc_, 30, 30, "H", 1);  // the coordinates are ignored
  TextOut(dc_, 30, 30, "H", 1);
  EXPECT_EQ(dc->a.currentPosition.x, 5 + 14);
  EXPECT_EQ(dc->a.currentPosition.y, 5);
  EXPECT_EQ(InkBox().left, 5);
  EXPECT_EQ(InkBox().right, 5 + 7 + 6);
  SetTextAlign(dc_, TA_UPDATECP | TA_RIGHT);
  TextOut(dc_, 0, 0, "H", 1);
  EXPECT_EQ(dc->a.currentPosition.x, 5 + 7);
}

TEST_F(TextOutput, EscapementTurnsOutlineText) {
  UseFont("Arial", -10, FW_NORMAL, 0, 0, 900);
  gdi::Dc* dc = gdi::FindDc(dc_);
  dc->a.currentPosition = {20, 25};
  SetTextAlign(dc_, TA_UPDATECP);
  ASSERT_TRUE(TextOut(dc_, 0, 0, "H", 1));
  // A quarter turn: the text runs up from the reference point, its cell lies to the right.
  RECT ink = InkBox();
  EXPECT_EQ(ink.left, 21);
  EXPECT_EQ(ink.right, 29);
  EXPECT_EQ(ink.top, 19);
  EXPECT_EQ(ink.bottom, 25);
  EXPECT_EQ(dc->a.currentPosition.x, 20);
  EXPECT_EQ(dc->a.currentPosition.y, 25 - 7);
  // Raster faces do not turn.
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  UseFont("MS Sans Serif", 13, FW_NORMAL, 0, 0, 900);
  SetTextAlign(dc_, TA_LEFT);
  TextOut(dc_, 0, 0, "H", 1);
  EXPECT_EQ(InkBox().top, 1);
}

TEST_F(TextOutput, LogicalUnitsGoThroughTheMapping) {
  // Two logical units to a pixel: a font 20 logical units high is 10 pixels high.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 2, 2, nullptr);
  SetViewportExtEx(dc_, 1, 1, nullptr);
  UseFont("Arial", -20);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, 22);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_EQ(GetTextExtent(dc_, "Hello", 5), MAKELONG(46, 22));
  ASSERT_TRUE(TextOut(dc_, 2, 2, "I", 1));
  EXPECT_EQ(InkBox().left, 1);
  EXPECT_EQ(InkBox().top, 2);
  EXPECT_EQ(InkBox().bottom, 10);  // the cell starts at pixel row 1
}

TEST_F(TextOutput, HugeFontsDrawNothingInsteadOfExhaustingMemory) {
  UseFont("Arial", -30000);
  EXPECT_TRUE(TextOut(dc_, 0, 0, "W", 1));
  EXPECT_EQ(InkBox().right, 0);
  UseFont("Arial", -30000, FW_NORMAL, 0, 0, 450);
  EXPECT_TRUE(TextOut(dc_, 0, 0, "W", 1));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));  // measuring still works, up to 16384 pixels
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16384);
}

TEST_F(TextOutput, UnderlineAndNoDrawingWithoutText) {
  UseFont("Arial", -10, FW_NORMAL, 0, 1);
  ASSERT_TRUE(TextOut(dc_, 0, 0, "I", 1));
  // The underline runs under the advance, at ascent + descent / 2.
  EXPECT_EQ(Picture(0, 8, 4, 3), Rows({"##..", "....", "###."}));
  EXPECT_TRUE(TextOut(dc_, 0, 0, "", 0));
  EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(0, 0, 0, "I", 1));
}

TEST_F(TextOutput, GrayStringDrawsEveryOtherPixel) {
  UseFont("Arial", -10);
  ASSERT_TRUE(GrayString(dc_, 0, nullptr, reinterpret_cast<LPARAM>("H"), 0, 0, 0, 0, 0));
  EXPECT_EQ(Picture(0, 0, 8, 4), Rows({"........", ".#.#.#..", "#.#.#...", ".#.#.#.."}));

  // With an output procedure the procedure draws, here at the origin of the gray bitmap.
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  auto proc = [](HDC hdc, LPARAM data, INT count) -> BOOL {
    return TextOut(hdc, 0, 0, reinterpret_cast<const char*>(data), count);
  };
  ASSERT_TRUE(GrayString(dc_, 0, proc, reinterpret_cast<LPARAM>("II"), 2, 10, 10, 6, 11));
  EXPECT_EQ(Picture(10, 11, 6, 2), Rows({".#.#..", "#...#."}));
  EXPECT_FALSE(GrayString(dc_, 0, proc, reinterpret_cast<LPARAM>("I"), 1, 0, 0, 0, 0));
}

}  // namespace
