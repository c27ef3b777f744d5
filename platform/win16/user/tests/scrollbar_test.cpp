// A window's own scroll bars: their state, their picture in the non-client area, and tracking
// a press on their arrows, track and thumb.
//
// The window: a popup with a border and WS_VSCROLL at (0, 0), 60 by 100. Its bar is x 43..59
// (sharing the border's right column) and y 0..99 (sharing its top and bottom rows); the arrows
// are 17 high, the thumb 17 high travels 51 pixels from y 16.
#include <map>
#include <string>
#include <vector>

#include "msgseq.h"

namespace {

using namespace seq;

constexpr COLORREF kTrack = RGB(0, 255, 0);

std::vector<std::string> Mask(INT x, INT y, INT w, INT h) {
  const std::map<COLORREF, char> legend{{RGB(0, 0, 0), 'F'},
                                        {RGB(255, 255, 255), 'W'},
                                        {RGB(128, 128, 128), 'S'},
                                        {RGB(192, 192, 192), 'B'},
                                        {kTrack, 'T'}};
  HDC screen = GetDC(0);
  std::vector<std::string> rows;
  for (INT r = 0; r < h; ++r) {
    std::string row;
    for (INT c = 0; c < w; ++c) {
      auto it = legend.find(GetPixel(screen, static_cast<INT>(x + c), static_cast<INT>(y + r)));
      row += it != legend.end() ? it->second : '.';
    }
    rows.push_back(row);
  }
  ReleaseDC(0, screen);
  return rows;
}

// Follows the program's part: the thumb goes where it was dragged, a line is one step.
LRESULT ScrollingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL) {
    INT pos = GetScrollPos(hwnd, SB_VERT);
    if (wParam == SB_LINEDOWN) SetScrollPos(hwnd, SB_VERT, static_cast<INT>(pos + 1), TRUE);
    if (wParam == SB_PAGEDOWN) SetScrollPos(hwnd, SB_VERT, static_cast<INT>(pos + 10), TRUE);
    if (wParam == SB_THUMBPOSITION)
      SetScrollPos(hwnd, SB_VERT, static_cast<INT>(LOWORD(static_cast<DWORD>(lParam))), TRUE);
  }
  return LogThen(hwnd, msg, wParam, lParam, 0, DefWindowProc);
}

class ScrollBarTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    INT which[] = {COLOR_SCROLLBAR};
    COLORREF colors[] = {kTrack};
    SetSysColors(1, which, colors);
    WNDCLASS wc;
    wc.lpfnWndProc = ScrollingProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "Scrolling";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("Scrolling", nullptr, WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE, 0, 0,
                         60, 100, 0, 0, 0, nullptr);
    Pump();
    Clear();
  }
  HWND hwnd_ = 0;
};

TEST_F(ScrollBarTest, TheBarIsDrawnInTheNonClientArea) {
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 42);  // 60 less the border and the bar, which shares the border's line
  // The up arrow with the thumb under it at position 0, the track, the down arrow.
  EXPECT_EQ(Mask(43, 0, 17, 19),
            (std::vector<std::string>{
                "FFFFFFFFFFFFFFFFF", "FWWWWWWWWWWWWWWSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF",
                "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBFBBBBBBBSF",
                "FWBBBBFFFBBBBBBSF", "FWBBBFFFFFBBBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF",
                "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF", "FSSSSSSSSSSSSSSSF",
                "FFFFFFFFFFFFFFFFF", "FWWWWWWWWWWWWWWSF", "FWBBBBBBBBBBBBBSF",
            }));
  EXPECT_EQ(Mask(43, 40, 17, 1)[0], "FTTTTTTTTTTTTTTTF");
  EXPECT_EQ(Mask(43, 99, 17, 1)[0], "FFFFFFFFFFFFFFFFF");
  // At the end of the range the thumb sits on the down arrow.
  SetScrollPos(hwnd_, SB_VERT, 100, TRUE);
  EXPECT_EQ(Mask(43, 67, 17, 1)[0], "FFFFFFFFFFFFFFFFF");
  EXPECT_EQ(Mask(43, 66, 17, 1)[0], "FTTTTTTTTTTTTTTTF");
  // A disabled arrow is grey.
  EnableScrollBar(hwnd_, SB_VERT, ESB_DISABLE_UP);
  EXPECT_EQ(Mask(43, 9, 17, 1)[0], "FWBBBSSSSSBBBBBSF");
}

TEST_F(ScrollBarTest, StateRangesAndShowing) {
  INT lo = -1, hi = -1;
  GetScrollRange(hwnd_, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(SetScrollPos(hwnd_, SB_VERT, 250, FALSE), 0);
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 100);  // kept in the range
  SetScrollRange(hwnd_, SB_VERT, 10, 20, FALSE);
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 20);
  SetScrollRange(hwnd_, SB_VERT, -20000, 20000, FALSE);  // wider than 32767: refused
  GetScrollRange(hwnd_, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 20);
  // An empty range takes the bar away and gives the client its room; another brings it back.
  SetScrollRange(hwnd_, SB_VERT, 5, 5, TRUE);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_STYLE) & WS_VSCROLL, 0);
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 58);
  SetScrollRange(hwnd_, SB_VERT, 0, 9, TRUE);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 42);
  ShowScrollBar(hwnd_, SB_HORZ, TRUE);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.bottom, 82);
  EXPECT_TRUE(EnableScrollBar(hwnd_, SB_BOTH, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(hwnd_, SB_BOTH, ESB_DISABLE_BOTH));
  EXPECT_EQ(GetScrollPos(0x4444, SB_VERT), 0);
  EXPECT_EQ(SetScrollPos(hwnd_, 7, 1, FALSE), 0);
}

TEST_F(ScrollBarTest, ArrowsRepeatOnTheClockAndTheThumbTracks) {
  input::Script({input::Down(51, 90), input::Wait(400), input::Wait(50), input::Up(51, 90)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDOWN, posted | wparam, HTVSCROLL},
      {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_VSCROLL | HTVSCROLL},
      {WM_VSCROLL, sent | defwinproc | wparam | lparam, SB_LINEDOWN, MAKELPARAM(0, 0)},
      {WM_VSCROLL, sent | defwinproc | wparam, SB_LINEDOWN},  // after 400 ms held
      {WM_VSCROLL, sent | defwinproc | wparam, SB_LINEDOWN},  // and each 50 ms after
      {WM_VSCROLL, sent | defwinproc | wparam, SB_ENDSCROLL},
  }));
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 3);
  // The thumb (from y 17 at 3) taken 4 below its top and dragged 25 down: its top goes to 42,
  // 26 of its 51 pixels of travel, which is position 51.
  input::Script({input::Down(51, 21), input::MouseMove(51, 46), input::Up(51, 46)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDOWN, posted},
      {WM_SYSCOMMAND, sent | defwinproc},
      {WM_VSCROLL, sent | defwinproc | wparam | lparam, SB_THUMBTRACK, MAKELPARAM(51, 0)},
      {WM_VSCROLL, sent | defwinproc | wparam | lparam, SB_THUMBPOSITION, MAKELPARAM(51, 0)},
      {WM_VSCROLL, sent | defwinproc | wparam, SB_ENDSCROLL},
  }));
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 51);
  // The track above the thumb pages up (a press so soon after the last is a double click, which
  // the bar takes as a press); a disabled arrow does nothing.
  input::Script({input::Down(51, 20), input::Up(51, 20)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDBLCLK, posted},
      {WM_SYSCOMMAND, sent | defwinproc},
      {WM_VSCROLL, sent | defwinproc | wparam, SB_PAGEUP},
      {WM_VSCROLL, sent | defwinproc | wparam, SB_ENDSCROLL},
  }));
  EnableScrollBar(hwnd_, SB_VERT, ESB_DISABLE_DOWN);
  input::Script({input::Down(51, 90), input::Up(51, 90)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDOWN, posted},
      {WM_SYSCOMMAND, sent | defwinproc},
      {WM_NCLBUTTONUP, posted},  // no loop took the release
  }));
}

}  // namespace
