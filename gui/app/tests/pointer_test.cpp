// Pointer styles and shared native cursors, the shown flag, and the pointer position.
#include <algorithm>
#include <string>
#include <vector>

#include "app/mouseevent.h"
#include "app/pointer.h"
#include "appprinters.h"
#include "eventfixture.h"
#include "windowfixture.h"

namespace {

class PointerTest : public EventTest {
 protected:
  // Whether the cursor handle is still alive: only a live one can be drawn.
  static bool Alive(uint16_t hCursor) {
    win16::HDC hDC = win16::CreateCompatibleDC(0);
    win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(hDC, 32, 32);
    win16::HGDIOBJ hOld = win16::SelectObject(hDC, hBitmap);
    bool bAlive = win16::DrawIcon(hDC, 0, 0, hCursor) != 0;
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
    return bAlive;
  }
  // The system's show count, read without changing it.
  static int ShowCount() {
    int n = win16::ShowCursor(win16::TRUE) - 1;
    win16::ShowCursor(win16::FALSE);
    return n;
  }
};

TEST_F(PointerTest, StylesShareTheirRecordAndOtherValuesHaveNoCursor) {
  EXPECT_EQ(Pointer().GetHandle(), win16::LoadCursor(0, win16::IDC_ARROW));
  EXPECT_EQ(Pointer(POINTER_WAIT).GetHandle(), win16::LoadCursor(0, win16::IDC_WAIT));
  EXPECT_EQ(Pointer(POINTER_TEXT).GetHandle(), win16::LoadCursor(0, win16::IDC_IBEAM));
  EXPECT_NE(Pointer().GetHandle(), 0);
  EXPECT_EQ(Pointer(), Pointer(POINTER_ARROW));
  EXPECT_NE(Pointer(), Pointer(POINTER_WAIT));
  Pointer aOutside(52);
  EXPECT_EQ(aOutside.GetHandle(), 0);
  EXPECT_EQ(aOutside, Pointer(0xFFFF));
  Pointer aCopy;
  aCopy = aOutside;
  EXPECT_EQ(aCopy, aOutside);
  aCopy = aCopy;
  EXPECT_EQ(aCopy, Pointer(60));
}

// The pixels a cursor inks over a grey ground: '#' where it drew, '.' where it left the ground.
std::vector<std::string> Ink(uint16_t hCursor) {
  using namespace win16;
  const HDC hDC = CreateCompatibleDC(0);
  const HBITMAP hBitmap = CreateBitmap(32, 32, 1, 24, nullptr);
  const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
  const HBRUSH hGrey = CreateSolidBrush(RGB(128, 128, 128));
  const RECT aAll{0, 0, 32, 32};
  FillRect(hDC, &aAll, hGrey);
  DrawIcon(hDC, 0, 0, hCursor);
  std::vector<std::string> aRows(32, std::string(32, '.'));
  for (INT y = 0; y < 32; ++y) {
    for (INT x = 0; x < 32; ++x) {
      if (GetPixel(hDC, x, y) != RGB(128, 128, 128)) aRows[y][x] = '#';
    }
  }
  SelectObject(hDC, hOld);
  DeleteObject(hGrey);
  DeleteObject(hBitmap);
  DeleteDC(hDC);
  return aRows;
}

// Inked pixels in a square of the cursor.
int InkIn(const std::vector<std::string>& rInk, int x0, int y0, int nSize) {
  int n = 0;
  for (int y = y0; y < y0 + nSize; ++y) {
    for (int x = x0; x < x0 + nSize; ++x) n += rInk[y][x] == '#';
  }
  return n;
}

TEST_F(PointerTest, TheLibrarysStylesHaveCursorsDrawnAsTheirNamesSay) {
  for (uint16_t nStyle = 3; nStyle < POINTER_STYLE_COUNT; ++nStyle) {
    EXPECT_NE(Pointer(nStyle).GetHandle(), 0) << nStyle;
    EXPECT_NE(Pointer(nStyle), Pointer()) << nStyle;
  }
  // The sizing pointers point along their edges: left-right, up-down and the two diagonals.
  struct Extent {
    int nWidth = 0;
    int nHeight = 0;
  };
  auto Measure = [](const std::vector<std::string>& rInk) {
    int x0 = 32, x1 = -1, y0 = 32, y1 = -1;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (rInk[y][x] != '#') continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    return Extent{x1 - x0 + 1, y1 - y0 + 1};
  };
  const Extent aWestEast = Measure(Ink(Pointer(6).GetHandle()));
  EXPECT_GT(aWestEast.nWidth, 2 * aWestEast.nHeight);
  const Extent aNorthSouth = Measure(Ink(Pointer(7).GetHandle()));
  EXPECT_GT(aNorthSouth.nHeight, 2 * aNorthSouth.nWidth);
  const std::vector<std::string> aRising = Ink(Pointer(8).GetHandle());
  const std::vector<std::string> aFalling = Ink(Pointer(9).GetHandle());
  EXPECT_GT(InkIn(aRising, 20, 4, 8) + InkIn(aRising, 4, 20, 8), 40);
  EXPECT_EQ(InkIn(aRising, 4, 4, 8) + InkIn(aRising, 20, 20, 8), 0);
  EXPECT_GT(InkIn(aFalling, 4, 4, 8) + InkIn(aFalling, 20, 20, 8), 40);
  EXPECT_EQ(InkIn(aFalling, 20, 4, 8) + InkIn(aFalling, 4, 20, 8), 0);
  // The split pointers: two bars across the split with arrows away from them.
  const Extent aLeftRight = Measure(Ink(Pointer(10).GetHandle()));
  const Extent aUpDown = Measure(Ink(Pointer(11).GetHandle()));
  EXPECT_EQ(aLeftRight.nWidth, aUpDown.nHeight);
  EXPECT_EQ(aLeftRight.nHeight, aUpDown.nWidth);
  // No drop: a crossed circle, the same turned half round.
  const std::vector<std::string> aNoDrop = Ink(Pointer(39).GetHandle());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) EXPECT_EQ(aNoDrop[y][x], aNoDrop[31 - y][31 - x]) << x << "," << y;
  }
  EXPECT_GT(InkIn(aNoDrop, 12, 12, 8), 0) << "crossed";
  // The drag pointers carry a page under the arrow: move, copy and link differ.
  EXPECT_NE(Ink(Pointer(27).GetHandle()), Ink(Pointer(28).GetHandle()));
  EXPECT_NE(Ink(Pointer(28).GetHandle()), Ink(Pointer(29).GetHandle()));
  EXPECT_NE(Ink(Pointer(27).GetHandle()), Ink(Pointer(3).GetHandle()));
}

TEST_F(PointerTest, OwnedCursorIsDestroyedWithTheLastShare) {
  win16::HCURSOR hOwn = win16::CopyCursor(0, win16::LoadCursor(0, win16::IDC_CROSS));
  ASSERT_NE(hOwn, 0);
  {
    Pointer aFirst = PointerFromHandle(hOwn, true);
    EXPECT_EQ(aFirst.GetHandle(), hOwn);
    {
      Pointer aSecond(aFirst);
      Pointer aThird;
      aThird = aSecond;
    }
    EXPECT_TRUE(Alive(hOwn));
  }
  EXPECT_FALSE(Alive(hOwn));

  // A cursor that is not owned stays, and compares equal by handle.
  win16::HCURSOR hArrow = win16::LoadCursor(0, win16::IDC_ARROW);
  { EXPECT_EQ(PointerFromHandle(hArrow, false), Pointer()); }
  EXPECT_TRUE(Alive(hArrow));
}

TEST_F(PointerTest, ShowAndHideChangeTheSystemCountOnce) {
  int nStart = ShowCount();
  Pointer::HidePointer();
  Pointer::HidePointer();
  EXPECT_FALSE(Pointer::IsPointerShown());
  EXPECT_EQ(ShowCount(), nStart - 1);
  Pointer::ShowPointer();
  Pointer::ShowPointer();
  EXPECT_TRUE(Pointer::IsPointerShown());
  EXPECT_EQ(ShowCount(), nStart);

  // The library end shows a pointer the library hid.
  Pointer::HidePointer();
  End();
  EXPECT_EQ(ShowCount(), nStart);
}

TEST_F(PointerTest, PositionInScreenPixels) {
  // Put over a window, the pointer reaches it as a move at that place of its client area.
  wintest::CallLog aLog;
  wintest::RootWindow aWindow(aLog, 0);
  aWindow.SetPositionAndSize(Point(100, 300), Size(80, 80));
  aWindow.Show();
  Pump();
  const Point aOrigin = aWindow.OutputToScreen(Point(0, 0));
  Pointer::SetPointerPosition(Point(120, 345));
  Pump();
  EXPECT_EQ(Pointer::GetPointerPosition(), Point(120, 345));
  ASSERT_FALSE(aLog.empty());
  EXPECT_EQ(aLog.back(), "root:MouseMove " + std::to_string(120 - aOrigin.X()) + "," +
                             std::to_string(345 - aOrigin.Y()) + " " +
                             std::to_string(MOUSE_ENTERWINDOW | MOUSE_SIMPLEMOVE));
}

}  // namespace
