// Focus, activation between windows and between tasks, and capture.
#include "msgseq.h"

namespace {

using namespace seq;

// Expected rows list the message, flags, wParam, lParam and, where it matters, the receiving
// window. A row sets the wparam or lparam flag where it gives a value for that parameter.
class FocusSeq : public SeqTest {
 protected:
  // Each window is shown as it is made, which activates it, so the last one made starts out
  // active. At x 0 and 300, windows 200 wide do not overlap.
  HWND Top(const char* name, INT x) {
    return CreateWindow("SeqParent", name, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, 200, 150, 0, 0,
                        0, nullptr);
  }
  static HWND Kid(HWND parent, INT x, INT size, WORD id) {
    return CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, x, 0, size, size, parent, id, 0,
                        nullptr);
  }
};

TEST_F(FocusSeq, SetFocusBetweenChildrenPassesTheOtherWindow) {
  HWND main = Top("Main", 0);
  HWND a = Kid(main, 0, 20, 1);
  HWND b = Kid(main, 30, 20, 2);
  // SetFocus returns the previous holder. That is the top window here, because activation had
  // given it the focus.
  EXPECT_EQ(SetFocus(a), main);
  Clear();
  HookCbt(true);
  EXPECT_EQ(SetFocus(b), a);
  // The hook hears of the change before either window does, with the gaining window in wParam and
  // the losing one in lParam. Then the loser is told before the gainer.
  EXPECT_TRUE(Check({
      {HCBT_SETFOCUS, hook | wparam | lparam, b, static_cast<LPARAM>(a)},
      {WM_KILLFOCUS, sent | wparam, b, 0, a},
      {WM_SETFOCUS, sent | wparam, a, 0, b},
  }));
  EXPECT_EQ(SetFocus(b), b);  // again: nothing happens
  // No Clear stands between the two checks, so this one relies on the earlier Check having emptied
  // the record.
  EXPECT_TRUE(Check({}));
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(FocusSeq, ActivatingAnotherWindowOfTheSameTask) {
  HWND one = Top("One", 0);
  HWND two = Top("Two", 300);
  ASSERT_EQ(GetActiveWindow(), two);
  // Whatever creation left in the queue is handled before Clear, so that it cannot turn up in the
  // record below.
  Pump();
  Clear();
  EXPECT_EQ(SetActiveWindow(one), two);
  // The z-order changes first, then the old window is deactivated, then the new one activated. The
  // focus moves last, from inside DefWindowProc, so a window that kept WM_ACTIVATE to itself would
  // not get it this way.
  EXPECT_TRUE(Check({
      {WM_WINDOWPOSCHANGING, sent | parent, 0, 0, one},
      {WM_WINDOWPOSCHANGED, sent | parent, 0, 0, one},
      {WM_NCACTIVATE, sent | parent | wparam, FALSE, 0, two},
      {WM_ACTIVATE, sent | parent | wparam | lparam, WA_INACTIVE, MAKELPARAM(one, 0), two},
      {WM_NCACTIVATE, sent | parent | wparam, TRUE, 0, one},
      {WM_ACTIVATE, sent | parent | wparam | lparam, WA_ACTIVE, MAKELPARAM(two, 0), one},
      {WM_KILLFOCUS, sent | parent | defwinproc | wparam, one, 0, two},
      {WM_SETFOCUS, sent | parent | defwinproc | wparam, two, 0, one},
  }));
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), one);
  EXPECT_EQ(GetFocus(), one);
}

TEST_F(FocusSeq, ActivatingAWindowOfAnotherTaskSendsActivateApp) {
  HTASK first = machine_.CurrentTask();
  HWND one = Top("One", 0);
  HTASK second = machine_.StartTask("SECOND");
  machine_.SwitchTask(second);
  RegisterClasses();
  // Created hidden and then shown without activation, so that the first task's window is still
  // active when SetActiveWindow runs.
  HWND two =
      CreateWindow("SeqParent", "Two", WS_OVERLAPPEDWINDOW, 300, 0, 200, 150, 0, 0, 0, nullptr);
  ShowWindow(two, SW_SHOWNOACTIVATE);
  machine_.SwitchTask(first);
  Pump();
  Clear();
  SetActiveWindow(two);  // made last, it is on top already
  // WM_ACTIVATEAPP falls between deactivating the old window and activating the new one, and each
  // side is given the other's task in lParam.
  EXPECT_TRUE(Check({
      {WM_NCACTIVATE, sent | parent | wparam, FALSE, 0, one},
      {WM_ACTIVATE, sent | parent | wparam, WA_INACTIVE, 0, one},
      {WM_ACTIVATEAPP, sent | parent | wparam | lparam, FALSE, static_cast<LPARAM>(second), one},
      {WM_ACTIVATEAPP, sent | parent | wparam | lparam, TRUE, static_cast<LPARAM>(first), two},
      {WM_NCACTIVATE, sent | parent | wparam, TRUE, 0, two},
      {WM_ACTIVATE, sent | parent | wparam, WA_ACTIVE, 0, two},
      {WM_KILLFOCUS, sent | parent | defwinproc | wparam, two, 0, one},
      {WM_SETFOCUS, sent | parent | defwinproc | wparam, one, 0, two},
  }));
  EXPECT_EQ(GetActiveWindow(), two);
}

TEST_F(FocusSeq, DisablingTakesFocusAndCancelsMode) {
  HWND main = Top("Main", 0);
  HWND child =
      CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, main, 1, 0, nullptr);
  SetFocus(child);
  SetCapture(child);
  Clear();
  // EnableWindow returns whether the window was disabled before the call: FALSE here, TRUE when it
  // is enabled again below.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  // The focus goes to no window, not to the parent, hence the 0 in WM_KILLFOCUS. WM_ENABLE comes
  // only after capture mode and focus have been dealt with.
  EXPECT_TRUE(Check({
      {WM_CANCELMODE, sent},
      {WM_KILLFOCUS, sent | wparam, 0},
      {WM_ENABLE, sent | wparam, FALSE},
  }));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(Check({{WM_ENABLE, sent | wparam, TRUE}}));
}

TEST_F(FocusSeq, TheFocusCannotGoToADisabledWindowOrIntoOne) {
  HWND main = Top("Main", 0);
  HWND box = Kid(main, 0, 80, 1);
  HWND inner = Kid(box, 5, 20, 2);
  HWND other = Kid(main, 90, 20, 3);
  SetFocus(other);
  EnableWindow(box, FALSE);
  Clear();
  HookCbt(true);
  // Neither the disabled window nor a child of it takes the focus; it stays where it was.
  EXPECT_EQ(SetFocus(box), 0);
  // The inner window was never disabled itself; its disabled parent is what rules it out.
  EXPECT_EQ(SetFocus(inner), 0);
  // The hook is on, so an empty record also proves that a refused call does not reach it.
  EXPECT_TRUE(Check({}));
  EXPECT_EQ(GetFocus(), other);
  EnableWindow(box, TRUE);
  EXPECT_EQ(SetFocus(inner), other);
  EXPECT_EQ(GetFocus(), inner);
}

TEST_F(FocusSeq, MinimizingTheActiveWindowActivatesTheNextAndClosesItsMenu) {
  HWND one = Top("One", 0);
  HWND two = Top("Two", 300);
  HWND field = Kid(two, 10, 20, 1);
  SetFocus(field);
  Pump();
  // The system command comes while a popup of the window is open: the menu closes (the script
  // holds nothing to close it otherwise) and the window below takes activation and focus.
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "&One");
  // Posted, not sent: it must wait in the queue until the menu's own message loop fetches it.
  PostMessage(two, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(TrackPopupMenu(popup, 0, 320, 50, 0, two, nullptr));
  DestroyMenu(popup);
  EXPECT_TRUE(IsIconic(two));
  EXPECT_EQ(GetActiveWindow(), one);
  EXPECT_EQ(GetFocus(), one);
  // With no other window to go to, the icon stays active and no window has the focus.
  ShowWindow(two, SW_RESTORE);
  DestroyWindow(one);
  // The focus is put on the child first, so that the 0 at the end shows that minimizing took it
  // away.
  SetFocus(field);
  ASSERT_EQ(GetActiveWindow(), two);
  ShowWindow(two, SW_MINIMIZE);
  EXPECT_EQ(GetActiveWindow(), two);
  EXPECT_EQ(GetFocus(), 0);
}

TEST_F(FocusSeq, CaptureTakesTheMouseWithoutHitTests) {
  HWND one = Top("One", 0);
  HWND two = Top("Two", 300);
  Pump();
  EXPECT_EQ(SetCapture(two), 0);
  EXPECT_EQ(SetCapture(two), two);
  // With nothing ignored, a stray hit test or cursor message would show in the record and fail the
  // check.
  Ignore({});
  Clear();
  input::Script({input::MouseMove(20, 50)});  // over the first window
  Pump();
  // Client coordinates start 4 right of and 23 below the window's corner. The capturing window
  // stands at x 300, so the point (20, 50) reaches it as (-284, 27).
  EXPECT_TRUE(Check({{WM_MOUSEMOVE, posted | parent | lparam, 0, MAKELPARAM(20 - 304, 50 - 23)}}));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
  input::Script({input::MouseMove(21, 50)});
  Pump();
  // Without capture the window under the mouse is found by hit test and asked for its cursor, and
  // the move arrives in its own coordinates, (17, 27).
  EXPECT_TRUE(Check({
      {WM_NCHITTEST, sent | parent},
      {WM_SETCURSOR, sent | parent | wparam, one},
      {WM_MOUSEMOVE, posted | parent | lparam, 0, MAKELPARAM(21 - 4, 50 - 23)},
  }));
}

}  // namespace
