// The scroll bar: the 32-bit range on the native 16-bit bar up to the 32-bit limits, the steps
// and the drag with what they report, the bar of the own class inside embedded-object windows,
// the resource, and the messages of a bar clicked through the script reaching the control.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/eventlibrary.h"
#include "app/globaldata.h"
#include "app/windowfactory.h"
#include "controls/scrollbar.h"
#include "controltest.h"
#include "kutils/link.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Pump;
using controltest::Root;

// Drives scroll bars with native scroll messages and checks three sides of each: the 32-bit values
// the control keeps, the 16-bit values the native bar shows, and the calls its links receive. A
// test makes a root window and a bar under it, usually attaches a Recorder, and sends scroll codes
// to the bar's parent, which passes them on by the handle in the message. The Recorder turns calls
// into short strings, compared in order. An action stays open until SB_ENDSCROLL, which reports
// the summed movement and then clears type and delta, so messages sent without it belong to one
// action.
class ScrollBarTest : public restest::ResourceTest {};

// What the links heard: kind, delta and thumb at each call; 'E' for the end of an action.
struct Recorder {
  ScrollBar* pBar = nullptr;
  std::vector<std::string> aHeard;
  int32_t OnScroll(void*) {
    // Type and delta are read inside the call because they are cleared once the action has ended.
    // The text "2:5@15" would be a line down that moved the thumb by 5 to 15.
    aHeard.push_back(std::to_string(pBar->GetType()) + ":" + std::to_string(pBar->GetDelta()) +
                     "@" + std::to_string(pBar->GetThumbPos()));
    return 0;
  }
  int32_t OnEnd(void*) {
    // At the end of an action GetDelta gives the sum since its start, not the last step.
    aHeard.push_back("E" + std::to_string(pBar->GetDelta()));
    return 0;
  }
  // Both links keep the address of this object, so a recorder must not be copied or moved while
  // the bar can still report.
  explicit Recorder(ScrollBar& rBar) : pBar(&rBar) {
    rBar.SetScrollHdl(Link::Create<&Recorder::OnScroll>(this));
    rBar.SetEndScrollHdl(Link::Create<&Recorder::OnEnd>(this));
  }
};

// Plays the part of the native bar: the message goes to the parent, with the thumb position in the
// low word of lParam and the bar's handle in the high word. The native bar itself does not move,
// so a changed native position afterwards was set by the control.
void Send(ScrollBar& rBar, uint16_t nCode, uint16_t nNative = 0) {
  const uint16_t nMsg = (rBar.GetStyle() & WB_HSCROLL) ? win16::WM_HSCROLL : win16::WM_VSCROLL;
  win16::SendMessage(win16::GetParent(rBar.GetWindowHandle()), nMsg, nCode,
                     win16::MAKELPARAM(nNative, rBar.GetWindowHandle()));
}

struct NativeRange {
  // Starts at -1, which no expected range contains, so a range that was not filled in cannot pass
  // for an empty one.
  win16::INT nMin = -1, nMax = -1;
};
NativeRange RangeOf(const ScrollBar& rBar) {
  NativeRange a;
  win16::GetScrollRange(rBar.GetWindowHandle(), win16::SB_CTL, &a.nMin, &a.nMax);
  return a;
}

TEST_F(ScrollBarTest, RangesUpToTheLimitsFitTheNativeBarWithoutWrap) {
  Root aRoot;
  ScrollBar aBar(&aRoot, 0);
  aBar.Show();
  // The bar as made: range {0, 100}, thumb 0, sizes 1, 1 and 0.
  EXPECT_EQ(aBar.GetRange(), (Range{0, 100}));
  EXPECT_EQ(aBar.GetLineSize(), 1);
  EXPECT_EQ(aBar.GetPageSize(), 1);
  EXPECT_EQ(aBar.GetVisibleSize(), 0);
  EXPECT_EQ(RangeOf(aBar).nMax, 100);
  struct Case {
    Range aRange;
    int32_t nVisible;
    Range aStored;
    uint32_t nDivisor;
    int nNativeMax;  // -1: no room, the bar disabled
  };
  // The divisor is the smallest that brings the room, maximum less minimum less visible size, down
  // to 32767 when rounded up. For 100000 a divisor of 3 gives 33334, too much, and 4 gives 25000.
  // For INT32_MAX, 65538 still gives 32768 after rounding, so it takes 65539. A negative minimum
  // is stored as 0, and a maximum below the minimum is raised to it.
  const Case aCases[] = {
      {{0, 100}, 10, {0, 100}, 1, 90},
      {{0, 32767}, 0, {0, 32767}, 1, 32767},
      {{0, 32768}, 0, {0, 32768}, 2, 16384},
      {{0, 100000}, 0, {0, 100000}, 4, 25000},
      {{0, INT32_MAX}, 0, {0, INT32_MAX}, 65539, 32767},
      {{INT32_MAX - 1, INT32_MAX}, 0, {INT32_MAX - 1, INT32_MAX}, 1, 1},
      {{INT32_MIN, INT32_MAX}, 0, {0, INT32_MAX}, 65539, 32767},
      {{INT32_MIN, INT32_MIN}, 0, {0, 0}, 1, -1},
      {{50, 10}, 0, {50, 50}, 1, -1},
      {{0, 100}, 100, {0, 100}, 1, -1},
      {{0, INT32_MAX}, -1, {0, INT32_MAX}, 1, -1},
      {{0, INT32_MAX}, INT32_MAX - 1, {0, INT32_MAX}, 1, 1},
  };
  for (const Case& c : aCases) {
    // Clears the visible size of the case before, so that the new range is not set against it.
    aBar.SetVisibleSize(0);
    aBar.SetRange(c.aRange);
    aBar.SetVisibleSize(c.nVisible);
    const std::string aWhat = std::to_string(c.aRange.nMin) + ".." + std::to_string(c.aRange.nMax) +
                              " visible " + std::to_string(c.nVisible);
    EXPECT_EQ(aBar.GetRange(), c.aStored) << aWhat;
    EXPECT_EQ(aBar.GetDivisor(), c.nDivisor) << aWhat;
    EXPECT_EQ(aBar.IsEnabled(), c.nNativeMax >= 0) << aWhat;
    if (c.nNativeMax >= 0) {
      EXPECT_EQ(RangeOf(aBar).nMin, 0) << aWhat;
      EXPECT_EQ(RangeOf(aBar).nMax, c.nNativeMax) << aWhat;
      // The far end is reachable and shown where the divisor puts it.
      const int32_t nTop = aBar.GetRange().nMax - aBar.GetVisibleSize();
      // The thumb stops at the maximum less the visible size: 90 for the range 0 to 100 with 10
      // visible.
      EXPECT_EQ(aBar.SetThumbPos(INT32_MAX), nTop) << aWhat;
      EXPECT_EQ(win16::GetScrollPos(aBar.GetWindowHandle(), win16::SB_CTL),
                static_cast<int>((int64_t{nTop} - aBar.GetRange().nMin) / c.nDivisor))
          << aWhat;
      EXPECT_EQ(aBar.SetThumbPos(INT32_MIN), aBar.GetRange().nMin) << aWhat;
    } else {
      EXPECT_EQ(aBar.GetThumbPos(), aBar.GetRange().nMin) << aWhat;
      EXPECT_EQ(win16::GetScrollPos(aBar.GetWindowHandle(), win16::SB_CTL), 0) << aWhat;
    }
  }
  // Relies on the last case of the table having set this size. A negative size then counts as
  // everything visible and is stored as INT32_MAX.
  EXPECT_EQ(aBar.GetVisibleSize(), INT32_MAX - 1);
  aBar.SetVisibleSize(-5);
  EXPECT_EQ(aBar.GetVisibleSize(), INT32_MAX);
}

TEST_F(ScrollBarTest, StepsStopAtTheEndsAndReportWhatMoved) {
  Root aRoot;
  ScrollBar aBar(&aRoot, 0);
  Recorder aRec(aBar);
  aBar.SetVisibleSize(10);
  aBar.SetLineSize(5);
  aBar.SetPageSize(30);
  // With 10 of 100 visible the thumb can go no further than 90, so the first line down of 5 moves
  // it by 2 and the second by 0. Steps that move nothing are still reported.
  EXPECT_EQ(aBar.SetThumbPos(88), 88);
  Send(aBar, win16::SB_LINEDOWN);
  Send(aBar, win16::SB_LINEDOWN);
  Send(aBar, win16::SB_PAGEUP);
  Send(aBar, win16::SB_PAGEUP);
  Send(aBar, win16::SB_PAGEUP);
  Send(aBar, win16::SB_PAGEUP);
  Send(aBar, win16::SB_LINEUP);
  // SB_TOP and SB_BOTTOM neither move the thumb nor call a link: the log has no entry for them,
  // and the final sum is still 0 - 88 = -88.
  Send(aBar, win16::SB_TOP);
  Send(aBar, win16::SB_BOTTOM);
  Send(aBar, win16::SB_ENDSCROLL);
  EXPECT_EQ(aRec.aHeard, (std::vector<std::string>{"2:2@90", "2:0@90", "3:-30@60", "3:-30@30",
                                                   "3:-30@0", "3:0@0", "1:0@0", "E-88"}));
  EXPECT_EQ(aBar.GetDelta(), 0);
  EXPECT_EQ(aBar.GetType(), SCROLL_DONTKNOW);
  // A page down to the end of a range the divisor does not split evenly shows the native end.
  aBar.SetVisibleSize(0);
  aBar.SetRange(Range{0, 100001});
  ASSERT_EQ(aBar.GetDivisor(), 4u);
  Send(aBar, win16::SB_PAGEDOWN);
  // The thumb is at 30 here, so adding this page size in 32 bits would overflow; the step has to
  // stop at the maximum instead.
  aBar.SetPageSize(INT32_MAX);
  Send(aBar, win16::SB_PAGEDOWN);
  EXPECT_EQ(aBar.GetThumbPos(), 100001);
  // 100001 / 4 rounded down would be 25000, the value SetThumbPos shows; a step that reaches the
  // end shows the native maximum, 25001.
  EXPECT_EQ(win16::GetScrollPos(aBar.GetWindowHandle(), win16::SB_CTL), 25001);
  EXPECT_EQ(aRec.aHeard.back(), "4:99971@100001");
}

TEST_F(ScrollBarTest, DragModeReportsEachMoveAndTheSumAtTheEnd) {
  Root aRoot;
  for (const bool bDrag : {true, false}) {
    ScrollBar aBar(&aRoot, bDrag ? 0x4000 : 0);
    EXPECT_EQ(aBar.IsDragMode(), bDrag);
    Recorder aRec(aBar);
    aBar.SetRange(Range{0, 100000});  // divisor 4
    // Native positions are multiplied by the divisor: 100, 250 and 200 become 400, 1000 and 800.
    // In drag mode each is reported at once and the final SB_THUMBPOSITION adds nothing; otherwise
    // tracking is silent and SB_THUMBPOSITION reports the whole 800.
    Send(aBar, win16::SB_THUMBTRACK, 100);
    Send(aBar, win16::SB_THUMBTRACK, 250);
    Send(aBar, win16::SB_THUMBTRACK, 200);
    Send(aBar, win16::SB_THUMBPOSITION, 200);
    EXPECT_EQ(win16::GetScrollPos(aBar.GetWindowHandle(), win16::SB_CTL), 200);
    Send(aBar, win16::SB_ENDSCROLL);
    if (bDrag)
      EXPECT_EQ(aRec.aHeard,
                (std::vector<std::string>{"5:400@400", "5:600@1000", "5:-200@800", "E800"}));
    else
      EXPECT_EQ(aRec.aHeard, (std::vector<std::string>{"5:800@800", "E800"}));
    EXPECT_EQ(aBar.GetThumbPos(), 800);
  }
}

TEST_F(ScrollBarTest, TheScriptScrollsTheNativeBarThroughItsParent) {
  Root aRoot;
  ScrollBar aBar(&aRoot, 0);
  aBar.SetPositionAndSize(Point(10, 10), Size(17, 120));
  aBar.Show();
  Recorder aRec(aBar);
  aBar.SetRange(Range{0, 50});
  aBar.SetLineSize(3);
  aBar.SetVisibleSize(5);
  // Five pixels above the lower edge of the 120-pixel bar, so on its down arrow. The script takes
  // screen coordinates, hence the conversion.
  win16::POINT aArrow{8, 115};
  win16::ClientToScreen(aBar.GetWindowHandle(), &aArrow);
  win16::input::Script(
      {win16::input::Down(aArrow.x, aArrow.y), win16::input::Up(aArrow.x, aArrow.y)});
  while (win16::input::FeedNext()) Pump();
  Pump();
  EXPECT_EQ(aRec.aHeard, (std::vector<std::string>{"2:3@3", "E3"}));
  EXPECT_EQ(win16::GetScrollPos(aBar.GetWindowHandle(), win16::SB_CTL), 3);
  // A scroll message naming no scroll bar object is ignored.
  win16::SendMessage(aRoot.GetWindowHandle(), win16::WM_VSCROLL, win16::SB_LINEDOWN,
                     win16::MAKELPARAM(0, aRoot.GetWindowHandle()));
  win16::SendMessage(aRoot.GetWindowHandle(), win16::WM_VSCROLL, win16::SB_LINEDOWN, 0);
  EXPECT_EQ(aRec.aHeard.size(), 2u);
}

TEST_F(ScrollBarTest, InsideAnEmbeddedWindowTheBarIsTheOwnClassWindowsScrollBar) {
  Root aRoot;
  Window aEmbedded(&aRoot, 0);
  // Has to be set before the bar is made, since the constructor chooses the window class by its
  // parent.
  aEmbedded.nStateBits |= WSB_ATTACHED;
  ScrollBar aBar(&aEmbedded, WB_HSCROLL);
  // Attached windows are not the library's to destroy; this one is, once the bar is made.
  aEmbedded.nStateBits &= static_cast<uint8_t>(~WSB_ATTACHED);
  ASSERT_TRUE(aBar.IsOwnClass());
  const uint16_t hBar = aBar.GetWindowHandle();
  char aClass[32] = {};
  win16::GetClassName(hBar, aClass, sizeof aClass);
  EXPECT_STREQ(aClass, "KNOLESCRBAR");
  // The scroll bar is part of this window and not a control, so it is addressed with SB_HORZ
  // instead of SB_CTL, and its messages go to the window itself with no handle in lParam.
  EXPECT_NE(win16::GetWindowLong(hBar, win16::GWL_STYLE) & win16::WS_HSCROLL, 0);
  EXPECT_EQ(aBar.GetSize().Height(), win16::GetSystemMetrics(win16::SM_CYHSCROLL) + 1);
  win16::INT nMin = -1, nMax = -1;
  win16::GetScrollRange(hBar, win16::SB_HORZ, &nMin, &nMax);
  EXPECT_EQ(nMax, 100);
  Recorder aRec(aBar);
  win16::SendMessage(hBar, win16::WM_HSCROLL, win16::SB_LINEDOWN, 0);
  win16::SendMessage(hBar, win16::WM_HSCROLL, win16::SB_ENDSCROLL, 0);
  EXPECT_EQ(aRec.aHeard, (std::vector<std::string>{"2:1@1", "E1"}));
  EXPECT_EQ(win16::GetScrollPos(hBar, win16::SB_HORZ), 1);
  // "KN_GetKNWinMsg" with the task's instance answers the object.
  EXPECT_EQ(win16::SendMessage(hBar, GetKNWinMsg(), GetGlobalData()->aFoundation.hInstance, 0),
            reinterpret_cast<intptr_t>(&aBar));
  // Without room the window's bar is disabled, not the window.
  aBar.SetVisibleSize(-1);
  EXPECT_TRUE(aBar.IsEnabled());
  // EnableScrollBar answers FALSE when the arrows are already in the requested state, which shows
  // that the bar was disabled before this call.
  EXPECT_FALSE(win16::EnableScrollBar(hBar, win16::SB_HORZ, win16::ESB_DISABLE_BOTH));
}

TEST_F(ScrollBarTest, AHandlerMayDeleteTheBarItReports) {
  Root aRoot;
  for (const uint16_t nCode : {win16::SB_LINEDOWN, win16::SB_PAGEUP, win16::SB_THUMBTRACK,
                               win16::SB_THUMBPOSITION, win16::SB_ENDSCROLL}) {
    // Tracking calls the link only in drag mode; without it the handler would not run and the bar
    // would not be deleted.
    auto* pBar = new ScrollBar(&aRoot, nCode == win16::SB_THUMBTRACK ? 0x4000 : 0);
    controltest::SelfDeleter aDeleter;
    aDeleter.pWindow = pBar;
    const Link aLink = Link::Create<&controltest::SelfDeleter::Call<ScrollBar>>(&aDeleter);
    pBar->SetScrollHdl(aLink);
    // The same link serves both handlers because SB_ENDSCROLL reaches only this one.
    pBar->SetEndScrollHdl(aLink);
    // Differs from the native position 10 sent below, so the thumb messages have a movement to
    // report.
    pBar->SetThumbPos(50);
    // Taken beforehand, because the object is gone once the message returns.
    const uint16_t hBar = pBar->GetWindowHandle();
    win16::SendMessage(aRoot.GetWindowHandle(), win16::WM_VSCROLL, nCode,
                       win16::MAKELPARAM(10, hBar));
    EXPECT_EQ(aDeleter.pWindow, nullptr) << nCode;
    EXPECT_FALSE(win16::IsWindow(hBar)) << nCode;
  }
}

TEST_F(ScrollBarTest, TheResourceAppliesItsSixWordsAndTheBoxFillsTheCorner) {
  // Window part: device word, flags, options, style, help id; then minimum, maximum, thumb,
  // page, line and visible size.
  SetProgramResources(
      "resource ScrollBar 1 { word 0 word 0 0 0 long 0 word 10 500 40 7 3 20 }\n"
      "resource ScrollBar 2 { word 0 word 0 0 0 long 0 word 0 100 0 1 1 -1 }\n");
  Root aRoot;
  std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, WindowType::ScrollBar, ResourceId(1)));
  auto* pBar = dynamic_cast<ScrollBar*>(p.get());
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(pBar->GetRange(), (Range{10, 500}));
  EXPECT_EQ(pBar->GetThumbPos(), 40);
  EXPECT_EQ(pBar->GetPageSize(), 7);
  EXPECT_EQ(pBar->GetLineSize(), 3);
  EXPECT_EQ(pBar->GetVisibleSize(), 20);
  // 500 - 10 - 20 = 470, which fits the native bar with divisor 1.
  EXPECT_EQ(RangeOf(*pBar).nMax, 470);
  ScrollBar aAll(&aRoot, ResourceId(2));
  EXPECT_EQ(aAll.GetVisibleSize(), INT32_MAX);
  EXPECT_FALSE(aAll.IsEnabled());
  ScrollBarBox aBox(&aRoot, 0);
  EXPECT_EQ(aBox.GetSize(), Size(win16::GetSystemMetrics(win16::SM_CXVSCROLL),
                                 win16::GetSystemMetrics(win16::SM_CYHSCROLL)));
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
