// SCROLLBAR and the window scroll bars: ranges and positions, showing and enabling, what a
// click, a held button and a thumb drag send (with Win16 packing), keys, and the look; a
// window's own bars in its non-client area, drawn and tracked with the control's functions.
#include "../scrollbar.h"
#include "ctltest.h"

namespace {

using namespace ctl;
using seq::Pump;
using seq::Screen;

constexpr COLORREF kShaft = RGB(0, 128, 0);
constexpr COLORREF kLight = RGB(255, 255, 0);

const std::map<COLORREF, char> kLegend{
    {RGB(0, 0, 0), 'K'}, {RGB(192, 192, 192), 'F'}, {RGB(128, 128, 128), 'S'}, {kLight, 'H'},
    {kShaft, 'G'},       {RGB(255, 255, 255), 'W'}};

class ScrollTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    INT which[] = {COLOR_SCROLLBAR, COLOR_BTNHIGHLIGHT};
    COLORREF colors[] = {kShaft, kLight};
    SetSysColors(2, which, colors);
  }
  // A vertical bar of 17 x 100 at (10, 10): arrow boxes 17 long, the thumb 17 from y 26 (on
  // the up arrow's inner line), a travel of 51.
  HWND Bar(INT minPos, INT maxPos) {
    HWND bar = Make("SCROLLBAR", nullptr, SBS_VERT | WS_VISIBLE, 10, 10, 17, 100, 8);
    SetScrollRange(bar, SB_CTL, minPos, maxPos, FALSE);
    Pump();
    return bar;
  }
};

TEST_F(ScrollTest, RangesAndPositions) {
  HWND bar = Make("SCROLLBAR", nullptr, SBS_HORZ, 0, 0, 100, 17, 1);
  INT lo = -1, hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 0);  // a control starts empty
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, FALSE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // kept within the range
  SetScrollRange(bar, SB_CTL, 10, 20, FALSE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 15, FALSE), 10);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, FALSE), 15);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
  SetScrollRange(bar, SB_CTL, 0, 12, FALSE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 12);
  // A window's own bars start at 0 to 100; a window that is no scroll bar has no SB_CTL.
  HWND window =
      CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VSCROLL, 0, 0, 50, 50, 0, 0, 0, nullptr);
  GetScrollRange(window, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(SetScrollPos(window, SB_VERT, 40, FALSE), 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 40);
  GetScrollRange(window, SB_CTL, &lo, &hi);
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(SetScrollPos(window, SB_CTL, 3, FALSE), 0);
  EXPECT_EQ(GetScrollPos(0, SB_VERT), 0);
}

TEST_F(ScrollTest, WindowBarsShowAndHide) {
  HWND window = CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 60, 60,
                             0, 0, 0, nullptr);
  RECT before, after;
  GetClientRect(window, &before);
  SetScrollRange(window, SB_VERT, 0, 10, TRUE);  // a range that is not empty shows the bar
  EXPECT_NE(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(window, &after);
  EXPECT_EQ(before.right - after.right, GetSystemMetrics(SM_CXVSCROLL) - 1);  // over the border
  RECT bar;
  ASSERT_TRUE(win16::user::WindowScrollBarRect(window, SB_VERT, &bar));
  EXPECT_EQ(bar.left, after.right + 1);
  EXPECT_EQ(bar.right, 60);  // its outer line is the window's border
  SetScrollRange(window, SB_VERT, 3, 3, TRUE);
  EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL, 0);
  ShowScrollBar(window, SB_BOTH, TRUE);
  EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
  ShowScrollBar(window, SB_HORZ, FALSE);
  EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
  EXPECT_FALSE(win16::user::WindowScrollBarRect(window, SB_HORZ, &bar));
  // Enabling answers whether anything changed.
  EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(window, SB_HORZ, ESB_DISABLE_UP));  // the window lacks it
  EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH));
}

TEST_F(ScrollTest, ClicksSendTheirCodesWithTheControlInTheHighWord) {
  HWND bar = Bar(0, 10);
  struct Case {
    INT y;
    std::string code;
  } cases[] = {{12, "SB_LINEUP"}, {105, "SB_LINEDOWN"}, {80, "SB_PAGEDOWN"}};
  for (const Case& c : cases) {
    input::Script({input::Down(18, c.y), input::Up(18, c.y)});
    Pump();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"VSCROLL " + c.code + " 0 ctl",
                                                 "VSCROLL SB_ENDSCROLL 0 ctl"}));
    EXPECT_EQ(HIWORD(static_cast<DWORD>(Answer().lastScroll)), bar);
  }
  SetScrollPos(bar, SB_CTL, 10, TRUE);
  input::Script({input::Down(18, 30), input::Up(18, 30)});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"VSCROLL SB_PAGEUP 0 ctl", "VSCROLL SB_ENDSCROLL 0 ctl"}));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollTest, AHeldArrowRepeatsOnTheClock) {
  Bar(0, 10);
  input::Script({input::Down(18, 105), input::Wait(win16::user::kScrollFirstDelay),
                 input::Wait(win16::user::kScrollRepeatDelay), input::Up(18, 105)});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"VSCROLL SB_LINEDOWN 0 ctl", "VSCROLL SB_LINEDOWN 0 ctl",
                                      "VSCROLL SB_LINEDOWN 0 ctl", "VSCROLL SB_ENDSCROLL 0 ctl"}));
}

TEST_F(ScrollTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  Bar(0, 10);
  // The thumb covers y 26 to 42; 51 pixels of travel make the range of 10.
  input::Script({input::Down(18, 30), input::MouseMove(18, 35), input::MouseMove(18, 79),
                 input::MouseMove(18, 150), input::Up(18, 150)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{
                         "VSCROLL SB_THUMBTRACK 1 ctl", "VSCROLL SB_THUMBTRACK 10 ctl",
                         "VSCROLL SB_THUMBPOSITION 10 ctl", "VSCROLL SB_ENDSCROLL 0 ctl"}));
}

TEST_F(ScrollTest, DisabledArrowsAndEmptyRangesDoNothing) {
  HWND bar = Bar(0, 10);
  EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP);
  input::Script({input::Down(18, 12), input::Up(18, 12)});
  Pump();
  EXPECT_TRUE(Notes().empty());
  SetScrollRange(bar, SB_CTL, 0, 0, TRUE);  // no thumb: the shaft is dead
  input::Script({input::Down(18, 60), input::Up(18, 60)});
  Pump();
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ScrollTest, KeysOfAFocusedBar) {
  HWND bar = Bar(0, 10);
  SetFocus(bar);
  input::Script({input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN), input::KeyDown(VK_HOME),
                 input::KeyUp(VK_HOME)});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"VSCROLL SB_LINEDOWN 0 ctl", "VSCROLL SB_ENDSCROLL 0 ctl",
                                      "VSCROLL SB_TOP 0 ctl", "VSCROLL SB_ENDSCROLL 0 ctl"}));
}

TEST_F(ScrollTest, Look) {
  HWND bar = Bar(0, 0);
  const std::vector<std::string> arrowBox{
      "KKKKKKKKKKKKKKKKK", "KHHHHHHHHHHHHHHSK", "KHFFFFFFFFFFFFFSK", "KHFFFFFFFFFFFFFSK",
      "KHFFFFFFFFFFFFFSK", "KHFFFFFFFFFFFFFSK", "KHFFFFFFKFFFFFFSK", "KHFFFFFKKKFFFFFSK",
      "KHFFFFKKKKKFFFFSK", "KHFFFKKKKKKKFFFSK", "KHFFFFFFFFFFFFFSK", "KHFFFFFFFFFFFFFSK",
      "KHFFFFFFFFFFFFFSK", "KHFFFFFFFFFFFFFSK", "KHFFFFFFFFFFFFFSK", "KSSSSSSSSSSSSSSSK",
      "KKKKKKKKKKKKKKKKK",
  };
  EXPECT_EQ(Screen(10, 10, 17, 17, kLegend), arrowBox);
  EXPECT_EQ(Screen(10, 27, 17, 1, kLegend)[0], "KGGGGGGGGGGGGGGGK");  // no thumb: all shaft
  EXPECT_EQ(Screen(10, 109, 17, 1, kLegend)[0], "KKKKKKKKKKKKKKKKK");
  // With a range the thumb sits at the top of the shaft, its outline on the arrow's.
  SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
  EXPECT_EQ(
      Screen(10, 26, 17, 3, kLegend),
      (std::vector<std::string>{"KKKKKKKKKKKKKKKKK", "KHHHHHHHHHHHHHHSK", "KHFFFFFFFFFFFFFSK"}));
  EXPECT_EQ(Screen(10, 42, 17, 2, kLegend),
            (std::vector<std::string>{"KKKKKKKKKKKKKKKKK", "KGGGGGGGGGGGGGGGK"}));
  // A disabled arrow is drawn in the shadow colour.
  EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP);
  EXPECT_EQ(Screen(10, 19, 17, 1, kLegend)[0], "KHFFFSSSSSSSFFFSK");
}

TEST_F(ScrollTest, WindowBarIsTrackedLikeTheControl) {
  HWND window = CreateWindow("NoteParent", nullptr, WS_POPUP | WS_VSCROLL | WS_VISIBLE, 100, 50, 80,
                             80, 0, 0, 0, nullptr);
  SetScrollRange(window, SB_VERT, 0, 5, TRUE);
  RECT bar;
  ASSERT_TRUE(win16::user::WindowScrollBarRect(window, SB_VERT, &bar));
  EXPECT_EQ(Screen(static_cast<INT>(100 + bar.left), 50, 17, 1, kLegend)[0], "KKKKKKKKKKKKKKKKK");
  input::Script({input::Up(0, 0)});
  win16::user::TrackWindowScrollBar(
      window, SB_VERT,
      POINT{static_cast<INT>(100 + bar.left + 5), static_cast<INT>(50 + bar.bottom - 5)});
  EXPECT_EQ(Notes(), (std::vector<std::string>{"VSCROLL SB_LINEDOWN 0", "VSCROLL SB_ENDSCROLL 0"}));
}

// A window's own bars. The window: a popup with a border and WS_VSCROLL at (0, 0), 60 by 100.
// Its bar is x 43..59 (sharing the border's right column) and y 0..99 (sharing its top and
// bottom rows); the arrows are 17 high, the thumb 17 high travels 51 pixels from y 16.
using seq::Check;
using seq::Clear;
using seq::defwinproc;
using seq::LogThen;
using seq::lparam;
using seq::posted;
using seq::sent;
using seq::SeqTest;
using seq::wparam;

constexpr COLORREF kTrack = RGB(0, 255, 0);

std::vector<std::string> Mask(INT x, INT y, INT w, INT h) {
  return Screen(x, y, w, h,
                {{RGB(0, 0, 0), 'F'},
                 {RGB(255, 255, 255), 'W'},
                 {RGB(128, 128, 128), 'S'},
                 {RGB(192, 192, 192), 'B'},
                 {kTrack, 'T'}});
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
                "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBFBBBBBBSF", "FWBBBBBFFFBBBBBSF",
                "FWBBBBFFFFFBBBBSF", "FWBBBFFFFFFFBBBSF", "FWBBBBBBBBBBBBBSF", "FWBBBBBBBBBBBBBSF",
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
  EXPECT_EQ(Mask(43, 9, 17, 1)[0], "FWBBBSSSSSSSBBBSF");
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
  // The corner between the bars, inside their lines and the border, in the button face.
  Pump();
  EXPECT_EQ(Mask(43, 83, 17, 1)[0], std::string(17, 'F'));
  EXPECT_EQ(Mask(43, 84, 17, 1)[0], "F" + std::string(15, 'B') + "F");
  EXPECT_EQ(Mask(43, 98, 17, 2),
            (std::vector<std::string>{"F" + std::string(15, 'B') + "F", std::string(17, 'F')}));
  EXPECT_TRUE(EnableScrollBar(hwnd_, SB_BOTH, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(hwnd_, SB_BOTH, ESB_DISABLE_BOTH));
  EXPECT_EQ(GetScrollPos(0x4444, SB_VERT), 0);
  EXPECT_EQ(SetScrollPos(hwnd_, 7, 1, FALSE), 0);
}

TEST_F(ScrollBarTest, ArrowsRepeatOnTheClockAndTheThumbTracks) {
  input::Script({input::Down(51, 90), input::Wait(win16::user::kScrollFirstDelay),
                 input::Wait(win16::user::kScrollRepeatDelay), input::Up(51, 90)});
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
