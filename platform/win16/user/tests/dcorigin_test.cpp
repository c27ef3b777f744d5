// Where a DC's device origin lies on the screen: a window DC starts at its window's client
// area, a memory DC at 0, wherever the window is.
#include "msgseq.h"

namespace {

using namespace seq;

using DcOriginTest = SeqTest;

POINT Origin(HDC hdc) {
  const DWORD n = GetDCOrg(hdc);
  return POINT{static_cast<int16_t>(LOWORD(n)), static_cast<int16_t>(HIWORD(n))};
}

TEST_F(DcOriginTest, AWindowDcStartsAtItsClientAreaOnTheScreen) {
  HWND main = CreateWindow("SeqParent", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, 30, 40, 100,
                           80, 0, 0, 0, nullptr);
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, 5, 7, 20, 20, main, 1, 0,
                            nullptr);
  struct Case {
    HWND hwnd;
    POINT at;
  };
  // The border is one pixel wide.
  for (const Case c : {Case{main, {31, 41}}, Case{child, {36, 48}}, Case{0, {0, 0}}}) {
    HDC hdc = GetDC(c.hwnd);
    EXPECT_EQ(Origin(hdc).x, c.at.x) << c.hwnd;
    EXPECT_EQ(Origin(hdc).y, c.at.y) << c.hwnd;
    ReleaseDC(c.hwnd, hdc);
  }
  // Moved partly off the screen, the origin is negative.
  MoveWindow(main, -10, -20, 100, 80, FALSE);
  HDC hdc = GetDC(main);
  EXPECT_EQ(Origin(hdc).x, -9);
  EXPECT_EQ(Origin(hdc).y, -19);
  HDC mem = CreateCompatibleDC(hdc);
  EXPECT_EQ(GetDCOrg(mem), 0u);
  DeleteDC(mem);
  ReleaseDC(main, hdc);
  EXPECT_EQ(GetDCOrg(0), 0u);
}

}  // namespace
