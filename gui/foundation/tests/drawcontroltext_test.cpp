// Control text: enabled as plain single-line text, disabled in the grey look over the
// background of the text's box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/drawcontroltext.h"
#include "pixelmask.h"
#include "win16.h"

namespace {

using Rows = std::vector<std::string>;

// A 60 x 24 memory DC on the stand-in, white, with the test font's raster face.
class ControlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const win16::HDC hScreen = win16::GetDC(0);
    hDC = win16::CreateCompatibleDC(hScreen);
    hBitmap = win16::CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    win16::ReleaseDC(0, hScreen);
    hOldBitmap = win16::SelectObject(hDC, hBitmap);
    win16::PatBlt(hDC, 0, 0, kWidth, kHeight, win16::WHITENESS);
    win16::LOGFONT aLog;
    aLog.lfHeight = -10;
    std::string("MS Sans Serif").copy(aLog.lfFaceName, win16::LF_FACESIZE - 1);
    hFont = win16::CreateFontIndirect(&aLog);
    hOldFont = win16::SelectObject(hDC, hFont);
  }
  void TearDown() override {
    win16::SelectObject(hDC, hOldFont);
    win16::SelectObject(hDC, hOldBitmap);
    win16::DeleteObject(hFont);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
  }

  // '#' black, '-' any other colour but white, '.' white.
  Rows Pixels() const {
    return PixelMask(hDC, kWidth, kHeight, [](win16::COLORREF c) {
      return c == 0 ? '#' : c == win16::RGB(255, 255, 255) ? '.' : '-';
    });
  }
  void Clear() { win16::PatBlt(hDC, 0, 0, kWidth, kHeight, win16::WHITENESS); }

  static constexpr win16::INT kWidth = 60;
  static constexpr win16::INT kHeight = 24;
  win16::Machine aMachine;
  win16::HDC hDC = 0;
  win16::HBITMAP hBitmap = 0;
  win16::HGDIOBJ hOldBitmap = 0;
  win16::HFONT hFont = 0;
  win16::HGDIOBJ hOldFont = 0;
};

TEST_F(ControlTextTest, EnabledTextIsSingleLineTextAtThePoint) {
  win16::SetBkMode(hDC, win16::TRANSPARENT);
  win16::TextOut(hDC, 3, 2, "Ab", 2);
  const Rows aPlain = Pixels();
  Clear();
  // The length -1 runs to the terminating zero.
  DrawControlText(hDC, 3, 2, "Ab", -1, false);
  EXPECT_EQ(Pixels(), aPlain);
  Clear();
  DrawControlText(hDC, 3, 2, "Abcdef", 2, false);
  EXPECT_EQ(Pixels(), aPlain);
}

TEST_F(ControlTextTest, DisabledTextIsGreyOnItsOwnBox) {
  win16::SIZE aText, aX;
  ASSERT_TRUE(win16::GetTextExtentPoint(hDC, "Ab", 2, &aText));
  ASSERT_TRUE(win16::GetTextExtentPoint(hDC, "x", 1, &aX));
  win16::SetBkMode(hDC, win16::TRANSPARENT);
  win16::TextOut(hDC, 3, 2, "Ab", 2);
  const Rows aPlain = Pixels();
  Clear();

  // Transparent: no box; the text only in part, and grey where the look is grey.
  DrawControlText(hDC, 3, 2, "Ab", -1, true);
  const Rows aGrey = Pixels();
  int nPlain = 0, nGrey = 0;
  for (size_t y = 0; y < aPlain.size(); ++y)
    for (size_t x = 0; x < aPlain[y].size(); ++x) {
      if (aPlain[y][x] == '#') ++nPlain;
      if (aGrey[y][x] != '.') {
        ++nGrey;
        EXPECT_EQ(aPlain[y][x], '#') << "grey only where the text is, at " << x << "," << y;
      }
    }
  EXPECT_GT(nGrey, 0);
  EXPECT_LT(nGrey, nPlain);

  // Opaque: the box of the text, one row taller than the character cell, in the background
  // colour first.
  Clear();
  win16::SetBkMode(hDC, win16::OPAQUE);
  win16::SetBkColor(hDC, win16::RGB(0, 0, 0));
  win16::SetGdiCallLog(true);
  DrawControlText(hDC, 3, 2, "Ab", 2, true);
  win16::SetGdiCallLog(false);
  const std::string aFill = "FillRect " + std::to_string(hDC) + " 3 2 " +
                            std::to_string(3 + aText.cx) + " " + std::to_string(2 + aX.cy + 1);
  bool bFilled = false;
  for (const std::string& rLine : win16::GetGdiCallLog())
    if (rLine.starts_with(aFill)) bFilled = true;
  EXPECT_TRUE(bFilled) << aFill;
  const Rows aBox = Pixels();
  EXPECT_EQ(aBox[1][3], '.');
  EXPECT_NE(aBox[2][3], '.');
  EXPECT_NE(aBox[2 + aX.cy][3 + aText.cx - 1], '.');
  EXPECT_EQ(aBox[2 + aX.cy + 1][3], '.');
  EXPECT_EQ(aBox[2][3 + aText.cx], '.');
}

}  // namespace
