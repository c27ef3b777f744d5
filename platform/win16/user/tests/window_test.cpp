// Creation, destruction, showing and hiding, as message sequences.
#include "msgseq.h"

namespace {

using namespace seq;

// Uses the logging fixture as it is. A test acts, then compares the whole log with Check, or first
// cuts it down with Keep to the messages it is about. Check also empties the log, so the next one
// sees only what came after it.
class WindowSeq : public SeqTest {};

// The order is the point here: the hook and WM_GETMINMAXINFO come before WM_NCCREATE, and
// activation and focus fall between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED. The client size
// is 300 - 4 - 4 = 292 by 200 - 4 - 4 - 19 = 173, for the frame and the caption, and its corner
// lies at 10 + 4 = 14 and 20 + 4 + 19 = 43.
TEST_F(WindowSeq, CreateVisibleOverlappedWindow) {
  HookCbt(true);
  HWND hwnd = CreateWindow("SeqWindow", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200,
                           0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0);
  EXPECT_TRUE(Check({
      {HCBT_CREATEWND, hook | wparam, hwnd},
      {WM_GETMINMAXINFO, sent},
      {WM_NCCREATE, sent},
      {WM_NCCALCSIZE, sent | wparam, FALSE},
      {WM_CREATE, sent},
      {WM_SHOWWINDOW, sent | wparam | lparam, TRUE, 0},
      {WM_WINDOWPOSCHANGING, sent},
      {HCBT_ACTIVATE, hook | wparam, hwnd},
      {WM_ACTIVATEAPP, sent | wparam, TRUE},
      {WM_NCACTIVATE, sent | wparam, TRUE},
      {WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, MAKELPARAM(0, 0)},
      {HCBT_SETFOCUS, hook | wparam | lparam, hwnd, 0},
      {WM_SETFOCUS, sent | defwinproc | wparam, 0},
      {WM_NCPAINT, sent},
      {WM_ERASEBKGND, sent},
      {WM_WINDOWPOSCHANGED, sent},
      // An overlapped window hears of its size and place when it is first shown.
      {WM_SIZE, sent | wparam | lparam, SIZE_RESTORED, MAKELPARAM(292, 173)},
      {WM_MOVE, sent | lparam, 0, MAKELPARAM(14, 43)},
  }));
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
  Pump();
  // The background was erased while the window was being shown, so only WM_PAINT is left for the
  // queue.
  EXPECT_TRUE(Check({{WM_PAINT, posted}}));
}

// WM_SIZE and WM_MOVE are put off from creation to the first showing, and come just once: hiding
// the window and showing it again brings neither.
TEST_F(WindowSeq, AHiddenOverlappedWindowHearsOfItsSizeAtItsFirstShowing) {
  HWND hwnd =
      CreateWindow("SeqWindow", "Main", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, 0, 0, 0, nullptr);
  Keep({WM_SIZE, WM_MOVE});
  EXPECT_TRUE(Check({}));
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  Keep({WM_SIZE, WM_MOVE});
  EXPECT_TRUE(Check({
      {WM_SIZE, sent | wparam | lparam, SIZE_RESTORED, MAKELPARAM(292, 173)},
      {WM_MOVE, sent | lparam, 0, MAKELPARAM(14, 43)},
  }));
  ShowWindow(hwnd, SW_HIDE);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  Keep({WM_SIZE, WM_MOVE});
  EXPECT_TRUE(Check({}));
  // A popup, like a child, hears of them as it is made.
  HWND popup = CreateWindow("SeqWindow", nullptr, WS_POPUP, 5, 5, 50, 40, 0, 0, 0, nullptr);
  Keep({WM_SIZE, WM_MOVE});
  EXPECT_TRUE(Check({
      {WM_SIZE, sent | wparam | lparam, SIZE_RESTORED, MAKELPARAM(50, 40), popup},
      {WM_MOVE, sent | lparam, 0, MAKELPARAM(5, 5), popup},
  }));
}

// The menu argument of a child is its id, which returns in the high word of WM_PARENTNOTIFY's
// lParam with the handle in the low one. The one-pixel border makes the client 48 by 38 and puts
// its corner at 6, 6. No activation or focus message may appear in the log.
TEST_F(WindowSeq, CreateChildNotifiesParentAndShowsWithoutActivating) {
  HWND main = CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                           0, 0, nullptr);
  // Lets the parent finish painting first, so that its messages don't mix with the child's.
  Pump();
  Clear();
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 50, 40,
                            main, static_cast<HMENU>(7), 0, nullptr);
  ASSERT_NE(child, 0);
  EXPECT_TRUE(Check({
      {WM_NCCREATE, sent},
      {WM_NCCALCSIZE, sent | wparam, FALSE},
      {WM_CREATE, sent},
      {WM_SIZE, sent | wparam | lparam, SIZE_RESTORED, MAKELPARAM(48, 38)},
      {WM_MOVE, sent | lparam, 0, MAKELPARAM(6, 6)},
      {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_CREATE, MAKELPARAM(child, 7)},
      {WM_SHOWWINDOW, sent | wparam, TRUE},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_NCPAINT, sent},
      {WM_ERASEBKGND, sent},
      {WM_WINDOWPOSCHANGED, sent},
  }));
  EXPECT_EQ(GetParent(child), main);
  EXPECT_TRUE(IsChild(main, child));
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 7);
}

// The parent is hidden first, and gives up focus and activation during that step, while both
// windows still exist. Only then does WM_DESTROY go from parent to child and WM_NCDESTROY from
// child to parent. The child gets no hook call and no WM_PARENTNOTIFY of its own, as it goes down
// with its parent.
TEST_F(WindowSeq, DestroyParentSendsDestroyDownAndNcDestroyUp) {
  HookCbt(true);
  HWND main = CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                           0, 0, nullptr);
  HWND child =
      CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, main, 1, 0, nullptr);
  // Puts the focus on the child, so WM_KILLFOCUS goes to it while the activation messages go to
  // the parent.
  SetFocus(child);
  Pump();
  Clear();
  ASSERT_TRUE(DestroyWindow(main));
  EXPECT_TRUE(Check({
      {HCBT_DESTROYWND, hook | wparam, main},
      {WM_WINDOWPOSCHANGING, sent | parent},
      {HCBT_SETFOCUS, hook | wparam, 0},
      {WM_KILLFOCUS, sent | wparam, 0},
      {WM_NCACTIVATE, sent | parent | wparam, FALSE},
      {WM_ACTIVATE, sent | parent | wparam, WA_INACTIVE},
      {WM_ACTIVATEAPP, sent | parent | wparam, FALSE},
      {WM_WINDOWPOSCHANGED, sent | parent},
      {WM_DESTROY, sent | parent},
      {WM_DESTROY, sent},
      {WM_NCDESTROY, sent},
      {WM_NCDESTROY, sent | parent},
  }));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_EQ(GetFocus(), 0);
}

// WM_PARENTNOTIFY comes before WM_DESTROY, so the parent hears while the child's handle is still
// good. The parent is never shown, which keeps painting out of the log.
TEST_F(WindowSeq, DestroyChildTellsParentFirst) {
  HWND main =
      CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD, 5, 5, 50, 40, main, 3, 0, nullptr);
  Clear();
  DestroyWindow(child);
  EXPECT_TRUE(Check({
      {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_DESTROY, MAKELPARAM(child, 3)},
      {WM_DESTROY, sent},
      {WM_NCDESTROY, sent},
  }));
  EXPECT_EQ(GetWindow(main, GW_CHILD), 0);
}

// WS_POPUP together with WS_CHILD silences WM_PARENTNOTIFY both at creation and at destruction;
// the log is read once, after both.
TEST_F(WindowSeq, AChildThatIsAlsoAPopupTellsItsParentNothing) {
  HWND main =
      CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
  Clear();
  HWND both =
      CreateWindow("SeqChild", nullptr, WS_CHILD | WS_POPUP, 5, 5, 50, 40, main, 3, 0, nullptr);
  ASSERT_NE(both, 0);
  DestroyWindow(both);
  Keep({WM_PARENTNOTIFY});
  EXPECT_TRUE(Check({}));
}

// A WM_CREATE answered with -1 undoes the creation: the window still gets WM_NCDESTROY, which is
// how the test learns a handle that CreateWindow never returns, and the handle is dead afterwards.
TEST_F(WindowSeq, CreateFailsWhenCreateReturnsMinusOne) {
  static HWND seen = 0;
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CREATE) return -1;
    if (m == WM_NCDESTROY) seen = h;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "Refuses";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The static outlives the test, so it is cleared in case the test runs again in one process.
  seen = 0;
  EXPECT_EQ(CreateWindow("Refuses", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
  EXPECT_NE(seen, 0);
  EXPECT_FALSE(IsWindow(seen));
}

// ShowWindow answers whether the window was visible before the call: FALSE, then TRUE twice. A
// second SW_SHOW still sends the pair of position messages, but no WM_SHOWWINDOW and no painting.
TEST_F(WindowSeq, ShowAndHideChild) {
  HWND main = CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                           0, 0, nullptr);
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD, 5, 5, 50, 40, main, 1, 0, nullptr);
  Pump();
  Clear();
  EXPECT_FALSE(ShowWindow(child, SW_SHOW));
  EXPECT_TRUE(Check({
      {WM_SHOWWINDOW, sent | wparam, TRUE},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_NCPAINT, sent},
      {WM_ERASEBKGND, sent},
      {WM_WINDOWPOSCHANGED, sent},
  }));
  EXPECT_TRUE(ShowWindow(child, SW_SHOW));  // already visible: nothing to do
  EXPECT_TRUE(Check({{WM_WINDOWPOSCHANGING, sent}, {WM_WINDOWPOSCHANGED, sent}}));
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_TRUE(Check({
      {WM_SHOWWINDOW, sent | wparam, FALSE},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_WINDOWPOSCHANGED, sent},
  }));
  EXPECT_FALSE(IsWindowVisible(child));
  // What the child covered is the parent's to paint again.
  Pump();
  // The erasing follows WM_PAINT here and is marked defwinproc, because it happens when
  // DefWindowProc begins the painting.
  EXPECT_TRUE(Check({{WM_PAINT, posted | parent}, {WM_ERASEBKGND, sent | parent | defwinproc}}));
}

// Showing the child sets its own visible style, but IsWindowVisible also asks the ancestors and
// stays FALSE. Moving it with repaint asked for paints nothing either. Once the parent shows,
// frames and backgrounds are drawn parent first, then WM_PAINT comes in the same order.
TEST_F(WindowSeq, ChildrenOfAHiddenParentAreNotPaintedUntilItShows) {
  HWND main =
      CreateWindow("SeqParent", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
  HWND child =
      CreateWindow("SeqChild", nullptr, WS_CHILD | WS_BORDER, 5, 5, 50, 40, main, 1, 0, nullptr);
  Clear();
  ShowWindow(child, SW_SHOW);
  MoveWindow(child, 10, 10, 60, 50, TRUE);
  Keep({WM_SHOWWINDOW, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
  EXPECT_TRUE(Check({{WM_SHOWWINDOW, sent | wparam, TRUE, 0, child}}));
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(main, SW_SHOWNOACTIVATE);
  Pump();
  Keep({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
  EXPECT_TRUE(Check({
      {WM_NCPAINT, sent | parent},
      {WM_ERASEBKGND, sent | parent},
      {WM_NCPAINT, sent, 0, 0, child},
      {WM_ERASEBKGND, sent, 0, 0, child},
      {WM_PAINT, posted | parent},
      {WM_PAINT, posted, 0, 0, child},
  }));
}

// WM_MOVE and WM_SIZE are marked defwinproc because DefWindowProc sends them in answer to
// WM_WINDOWPOSCHANGED; a procedure that keeps that message to itself won't get them. The size
// counts from the new corner, so the bottom is 20 + 80 = 100.
TEST_F(WindowSeq, MoveWindowSendsMoveAndSizeThroughDefWindowProc) {
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
  Clear();
  MoveWindow(hwnd, 10, 20, 120, 80, TRUE);
  EXPECT_TRUE(Check({
      {WM_WINDOWPOSCHANGING, sent},
      {WM_NCCALCSIZE, sent | wparam, TRUE},
      {WM_WINDOWPOSCHANGED, sent},
      {WM_MOVE, sent | defwinproc | lparam, 0, MAKELPARAM(10, 20)},
      {WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, MAKELPARAM(120, 80)},
  }));
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 100);
}

TEST_F(WindowSeq, PlacingASizeableWindowKeepsItWithinItsTrackSizes) {
  // The procedure narrows the largest size; DefWindowProc's WM_WINDOWPOSCHANGING asks for it.
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_GETMINMAXINFO) {
      // The default handling has to run first, or it would write its own sizes over the limit set
      // below.
      LogThen(h, m, w, l, 0, DefWindowProc);
      reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = POINT{200, 150};
      return 0;
    }
    return LogThen(h, m, w, l, 0, DefWindowProc);
  };
  wc.lpszClassName = "Tracked";
  RegisterClass(&wc);
  // Both styles have a sizing frame, which is what brings in the limits; a popup needs no caption
  // for it.
  for (DWORD style : {DWORD{WS_OVERLAPPEDWINDOW}, DWORD{WS_POPUP | WS_THICKFRAME}}) {
    HWND hwnd = CreateWindow("Tracked", nullptr, style, 10, 10, 150, 100, 0, 0, 0, nullptr);
    Clear();
    MoveWindow(hwnd, 10, 10, 400, 300, FALSE);
    Keep({WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED});
    EXPECT_TRUE(Check({
        {WM_WINDOWPOSCHANGING, sent},
        {WM_GETMINMAXINFO, sent | defwinproc},
        {WM_WINDOWPOSCHANGED, sent},
    }));
    RECT r;
    GetWindowRect(hwnd, &r);
    // Asked for 400 by 300, the window stops at the procedure's 200 by 150.
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 150);
    // The lower limit works the same way: 5 by 5 is raised to the system's smallest tracking size.
    SetWindowPos(hwnd, 0, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
    DestroyWindow(hwnd);
  }
}

// The child asks for 600 by 400 inside a parent of 200 by 150 and gets it in full, since the limit
// comes from the screen and not from the parent.
TEST_F(WindowSeq, ASizeableChildMayStandLargerThanItsParent) {
  // The default largest tracking size is the screen's with the frame, for children too.
  HWND parent = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, 0, 0, 0,
                             nullptr);
  HWND child = CreateWindow("SeqWindow", nullptr, WS_CHILD | WS_THICKFRAME, 0, 0, 50, 50, parent,
                            0, 0, nullptr);
  MINMAXINFO info{};
  SendMessage(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  SetWindowPos(child, 0, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 400);
  DestroyWindow(parent);
}

// WM_GETMINMAXINFO comes twice when maximizing: once before the move, to learn the maximized
// place, and once from DefWindowProc's WM_WINDOWPOSCHANGING, to hold the size within the tracking
// limits.
TEST_F(WindowSeq, MinimizeMaximizeRestore) {
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                           0, 0, 0, nullptr);
  Pump();
  Clear();
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_TRUE(Check({
      {WM_GETMINMAXINFO, sent},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_GETMINMAXINFO, sent | defwinproc},
      {WM_NCCALCSIZE, sent | wparam, TRUE},
      {WM_NCPAINT, sent},
      {WM_ERASEBKGND, sent},
      {WM_WINDOWPOSCHANGED, sent},
      {WM_MOVE, sent | defwinproc},
      {WM_SIZE, sent | defwinproc | wparam, SIZE_MAXIMIZED},
  }));
  auto span = [hwnd] {
    RECT r;
    GetWindowRect(hwnd, &r);
    return std::pair{r.left, r.right};
  };
  // The frame hangs over the screen's edges: 4 to the left of 0 and 4 past 1024.
  EXPECT_EQ(span(), (std::pair<INT, INT>{-4, 1028}));
  // Sized by hand while maximized, it is still maximized; maximizing again puts it back.
  SetWindowPos(hwnd, 0, 10, 10, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(IsZoomed(hwnd));
  Pump();
  Clear();
  // The hook is on only for this one call, to show that HCBT_MINMAX comes even though the window
  // is maximized already.
  HookCbt(true);
  EXPECT_TRUE(ShowWindow(hwnd, SW_SHOWMAXIMIZED));
  HookCbt(false);
  Keep({WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  EXPECT_TRUE(Check({
      {HCBT_MINMAX, hook | wparam | lparam, hwnd, SW_SHOWMAXIMIZED},
      {WM_GETMINMAXINFO, sent},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_GETMINMAXINFO, sent | defwinproc},
      {WM_WINDOWPOSCHANGED, sent},
      {WM_MOVE, sent | defwinproc},
      {WM_SIZE, sent | defwinproc | wparam, SIZE_MAXIMIZED},
  }));
  EXPECT_EQ(span(), (std::pair<INT, INT>{-4, 1028}));
  // Restored, it comes back to the place it had before it was first maximized.
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_FALSE(IsZoomed(hwnd));
  Clear();
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(hwnd));
  // The place is 50 to 50 + 300; neither the sizing by hand to 10..410 nor the minimizing replaced
  // it.
  EXPECT_EQ(span(), (std::pair<INT, INT>{50, 350}));
  ASSERT_FALSE(Log().empty());
  // WM_QUERYOPEN must lead, because the window can refuse to be opened from an icon before
  // anything else has happened.
  EXPECT_EQ(Log().front().message, WM_QUERYOPEN);
}

// WS_MAXIMIZE without WS_VISIBLE gives the window its maximized place at creation, -4 to 1028, yet
// leaves activation and focus with the other window. The log is cut down to showing, activation,
// focus and painting messages, and none may be there.
TEST_F(WindowSeq, AHiddenMaximizedWindowIsSizedButNeitherShownNorActivated) {
  HWND other = CreateWindow("SeqWindow", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                            0, 0, 0, nullptr);
  Pump();
  Clear();
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 50, 50, 300,
                           200, 0, 0, 0, nullptr);
  Keep({WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_NCPAINT,
        WM_ERASEBKGND});
  EXPECT_TRUE(Check({}));
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.right, 1028);
  // Shown, it comes up as it is; restored, it takes the place it was made with.
  ShowWindow(hwnd, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // SW_SHOW activates the window, which its creation did not.
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_TRUE(IsZoomed(hwnd));
  ShowWindow(hwnd, SW_RESTORE);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 350);
}

// With a class icon, the minimized window gets WM_ICONERASEBKGND and WM_PAINTICON in place of the
// usual pair; without one it gets WM_ERASEBKGND and WM_PAINT and draws itself. The loop runs both
// cases and tells them apart by the first letter of the class name.
TEST_F(WindowSeq, AnIconOfAClassWithAnIconIsPaintedByPaintIcon) {
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) {
    return LogThen(h, m, w, l, 0, DefWindowProc);
  };
  wc.hIcon = LoadIcon(0, IDI_APPLICATION);
  wc.lpszClassName = "WithIcon";
  RegisterClass(&wc);
  for (const char* cls : {"WithIcon", "SeqWindow"}) {
    HWND hwnd = CreateWindow(cls, "Icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                             0, nullptr);
    Pump();
    Clear();
    // Drawing as a normal window is pumped and cleared away before this, so the log holds the
    // icon's painting alone.
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    Pump();
    Keep({WM_PAINT, WM_ERASEBKGND, WM_PAINTICON, WM_ICONERASEBKGND});
    const bool icon = cls[0] == 'W';
    std::vector<Msg> painted{
        {icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, sent, 0, 0, hwnd},
        {icon ? WM_PAINTICON : WM_PAINT, posted, 0, 0, hwnd},
    };
    EXPECT_TRUE(Check(painted)) << cls;
    // Its title is a popup of its own, owned by the icon.
    HWND title = 0;
    // The title can't be reached through the icon's children, so the top-level windows are
    // searched for one it owns. If none is found, title stays 0 and the check below fails.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
      if (GetWindow(h, GW_OWNER) == hwnd) title = h;
    EXPECT_TRUE(IsWindowVisible(title)) << cls;
    DestroyWindow(hwnd);
    // An owned window is destroyed along with its owner.
    EXPECT_FALSE(IsWindow(title));
  }
}

// DefWindowProc answers WM_CLOSE by destroying the window, so both destroy messages are marked
// defwinproc. The window was never shown, so no hiding or activation messages come between.
TEST_F(WindowSeq, CloseDestroysThroughDefWindowProc) {
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  Clear();
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Check({
      {WM_CLOSE, sent},
      {WM_DESTROY, sent | defwinproc},
      {WM_NCDESTROY, sent | defwinproc},
  }));
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
