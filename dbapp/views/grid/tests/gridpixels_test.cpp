// What the grid cells look like on the screen: the row indicators in the handle column, the
// check box cell in its four states, and the list cell's drop-down button.
#include <array>

#include "gridtest.h"
#include "views/grid/listcellbutton.h"

namespace {

using namespace gridtest;

// Black '#', white ' ', light grey 'l', grey 'g', yellow 'y', '?' any other.
char LookChar(win16::COLORREF n) {
  switch (n) {
    case 0x000000: return '#';
    case 0xFFFFFF: return ' ';
    case 0xC0C0C0: return 'l';
    case 0x808080: return 'g';
    case 0x00FFFF: return 'y';
    default: return '?';
  }
}

// A rectangle of a window's output as it shows on the screen, one character a pixel.
std::string Picture(const Window& rWindow, const Rectangle& rRect) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  std::string a;
  for (int32_t y = rRect.Top(); y <= rRect.Bottom(); ++y) {
    for (int32_t x = rRect.Left(); x <= rRect.Right(); ++x)
      a += LookChar(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    a += '\n';
  }
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

TEST_F(GridTest, EachRowIndicatorInTheHandleColumn) {
  // The images of list 2000 at the top of the handle cell, centred in its 12 pixels, on the
  // handle column's grey; codes 1 and 2 show the same image.
  const std::array<const char*, 6> aExpected = {
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n"
      "llllllllllll\n",
      "llllllllllll\n"
      "lll#llllllll\n"
      "lll##lllllll\n"
      "lll###llllll\n"
      "lll####lllll\n"
      "lll###llllll\n"
      "lll##lllllll\n"
      "lll#llllllll\n"
      "llllllllllll\n"
      "llllllllllll\n",
      nullptr,  // as code 1
      "lllllll##lll\n"
      "llllll#yy#ll\n"
      "lllll#yy#lll\n"
      "llll#yy#llll\n"
      "lll#yy#lllll\n"
      "ll#yy#llllll\n"
      "ll###lllllll\n"
      "l###llllllll\n"
      "llllllllllll\n"
      "llllllllllll\n",
      "lllll#llllll\n"
      "ll#ll#ll#lll\n"
      "lll#l#l#llll\n"
      "llll###lllll\n"
      "l#########ll\n"
      "llll###lllll\n"
      "lll#l#l#llll\n"
      "ll#ll#ll#lll\n"
      "lllll#llllll\n"
      "llllllllllll\n",
      "llllllllllll\n"
      "ll#lllll#lll\n"
      "lll#lll#llll\n"
      "llll#l#lllll\n"
      "lllll#llllll\n"
      "llll#l#lllll\n"
      "lll#lll#llll\n"
      "ll#lllll#lll\n"
      "llllllllllll\n"
      "llllllllllll\n",
  };
  TestGrid& g = Make(6, 6);
  g.aIndicators = {0, 1, 2, 3, 4, 5};
  g.InvalidateAll();
  g.GetDataWindow().Update();
  for (int32_t nRow = 0; nRow < 6; ++nRow) {
    const Rectangle aCell = g.GetFieldRect(nRow, 0);
    ASSERT_EQ(aCell.GetSize(), Size(12, g.GetDataRowHeight() - 1));
    const Rectangle aTop(aCell.TopLeft(), Size(12, 10));
    const char* pExpected = aExpected[static_cast<size_t>(nRow)];
    EXPECT_EQ(Picture(g.GetDataWindow(), aTop), pExpected ? pExpected : aExpected[1])
        << "indicator " << nRow;
  }
}

TEST_F(GridTest, TheCheckBoxCellInItsFourStates) {
  // 13 x 13, centred in the cell, on white: unchecked, checked, and both pressed (grey).
  const std::array<const char*, 4> aExpected = {
      "               \n"
      " ############# \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " ############# \n"
      "               \n",
      "               \n"
      " ############# \n"
      " #           # \n"
      " #           # \n"
      " #        #  # \n"
      " #       ##  # \n"
      " #  #   ##   # \n"
      " #  ## ##    # \n"
      " #   ###     # \n"
      " #    #      # \n"
      " #           # \n"
      " #           # \n"
      " #           # \n"
      " ############# \n"
      "               \n",
      "               \n"
      " ############# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " ############# \n"
      "               \n",
      "               \n"
      " ############# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #llllllll#ll# \n"
      " #lllllll##ll# \n"
      " #ll#lll##lll# \n"
      " #ll##l##llll# \n"
      " #lll###lllll# \n"
      " #llll#llllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " #lllllllllll# \n"
      " ############# \n"
      "               \n",
  };
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(0, kCheck));
  Pump();
  CheckBoxCellWindow& r = g.aCheck;
  const Size aSize = r.GetOutputSizePixel();
  const Point aImage((aSize.Width() - 13) / 2, (aSize.Height() - 13) / 2);
  const Rectangle aAround(Point(aImage.X() - 1, aImage.Y() - 1), Size(15, 15));
  for (size_t n = 0; n < aExpected.size(); ++n) {
    r.SetState(n & 1);
    MouseEvent aEvent;
    aEvent.nCode = (n & 2) ? MOUSE_LEFT : 0;
    r.MouseButtonDown(aEvent);
    r.Update();
    EXPECT_EQ(Picture(r, aAround), aExpected[n]) << "state " << n;
  }
}

TEST_F(GridTest, TheListCellsButton) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(0, kList));
  Pump();
  ListCellButton& r = g.aList.GetButton();
  // 16 pixels at the right edge, the whole height; the system's combo-box arrow on it, the
  // button's corners rounded.
  EXPECT_EQ(r.GetPosition(), Point(g.aList.GetOutputSizePixel().Width() - 16, 0));
  EXPECT_EQ(r.GetSize(), Size(16, g.aList.GetOutputSizePixel().Height()));
  EXPECT_EQ(g.aList.GetEdit().GetSize().Width(), g.aList.GetOutputSizePixel().Width() - 16);
  r.Update();
  EXPECT_EQ(Picture(r, Rectangle(Point(0, 0), Size(16, 17))),
            "l##############l\n"
            "#             g#\n"
            "#            gg#\n"
            "#  llllllllllgg#\n"
            "#  llllllllllgg#\n"
            "#  llllllllllgg#\n"
            "#  ll#######lgg#\n"
            "#  lll#####llgg#\n"
            "#  llll###lllgg#\n"
            "#  lllll#llllgg#\n"
            "#  llllllllllgg#\n"
            "#  llllllllllgg#\n"
            "#  llllllllllgg#\n"
            "#  llllllllllgg#\n"
            "# ggggggggggggg#\n"
            "#gggggggggggggg#\n"
            "l##############l\n");
}

}  // namespace
