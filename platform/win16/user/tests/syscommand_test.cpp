// The system commands left to DefWindowProc, and the other system behaviour of windows:
// the next window, the task list and the screen saver, the system box, icons, flashing, and
// the WM_SIZE that popups hear when another window is maximized.
#include <string>

#include "msgseq.h"

namespace {

using namespace seq;

// Adds to the logging fixture a maker of visible top-level windows, always 300 by 200, so that
// clicks and pixels can be reckoned from the place given.
class SysCommandSeq : public SeqTest {
 protected:
  HWND Overlapped(const char* title, INT x, INT y) {
    return CreateWindow("SeqWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200, 0, 0,
                        0, nullptr);
  }
};

// Made in this order, the windows stand C, B, A from the top. SC_NEXTWINDOW puts C at the bottom
// and activates B, leaving B, A, C; SC_PREVWINDOW then brings up the last one, C.
TEST_F(SysCommandSeq, NextWindowSendsTheActiveOneToTheBottomAndPreviousTakesTheLast) {
  HWND a = Overlapped("A", 0, 0), b = Overlapped("B", 10, 10), c = Overlapped("C", 20, 20);
  ASSERT_EQ(GetActiveWindow(), c);
  SendMessage(c, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  SendMessage(b, WM_SYSCOMMAND, SC_PREVWINDOW, 0);
  EXPECT_EQ(GetActiveWindow(), c);
  Clear();
}

// Five commands leave three programs in the log. Without a taskman.exe key the task list falls
// back to that very name, and the screen saver needs both its name in system.ini and
// ScreenSaveActive in WIN.INI, so the first two SC_SCREENSAVE start nothing.
TEST_F(SysCommandSeq, TaskListAndScreenSaverStartTheProgramsOfTheProfile) {
  HWND w = Overlapped("W", 0, 0);
  SendMessage(w, WM_SYSCOMMAND, SC_TASKLIST, 0);
  WritePrivateProfileString("boot", "taskman.exe", "mytasks.exe", "system.ini");
  SendMessage(w, WM_SYSCOMMAND, SC_TASKLIST, 0);
  // No screen saver until one is set and switched on.
  SendMessage(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\SSSTARS.SCR", "system.ini");
  SendMessage(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  WriteProfileString("windows", "ScreenSaveActive", "1");
  SendMessage(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  ASSERT_EQ(machine_.ExecLog().size(), 3u);
  EXPECT_EQ(machine_.ExecLog()[0].cmdLine, "taskman.exe");
  EXPECT_EQ(machine_.ExecLog()[1].cmdLine, "mytasks.exe");
  EXPECT_EQ(machine_.ExecLog()[2].cmdLine, "C:\\WINDOWS\\SSSTARS.SCR /s");
  EXPECT_EQ(machine_.ExecLog()[2].nCmdShow, SW_SHOWNORMAL);
  Clear();
}

// Kept outside the test because the hook procedure, passed as a plain function pointer, can
// capture nothing and still needs the handle for CallNextHookEx.
HHOOK cbt = 0;

TEST_F(SysCommandSeq, TheCbtHookSeesEachSystemCommandAndCanStopIt) {
  HWND w = Overlapped("W", 0, 0);
  cbt = SetWindowsHookEx(
      WH_CBT,
      [](INT code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (code == HCBT_SYSCOMMAND) {
          Record(0, static_cast<UINT>(code), hook | wparam, wParam, 0);
          // A nonzero answer stops the command, so the window outlives SC_CLOSE until the hook is
          // taken off.
          return wParam == SC_CLOSE ? TRUE : FALSE;
        }
        return CallNextHookEx(cbt, code, wParam, lParam);
      },
      0, machine_.CurrentTask());
  Clear();
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(w));
  // An empty list drops the window messages but leaves what the hook recorded.
  Keep({});
  EXPECT_TRUE(Check({{HCBT_SYSCOMMAND, hook | wparam, SC_CLOSE}}));
  UnhookWindowsHookEx(cbt);
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w));
  Clear();
}

// The items start at y 23, below the border, so Close begins at 23 + 5 * 18 + 7 = 120 and the
// click at y 130 falls on it. In the second half no time passes between the two presses at one
// place, so they make a double click.
TEST_F(SysCommandSeq, TheSystemBoxOpensTheSystemMenuAndADoubleClickCloses) {
  HWND w = Overlapped("W", 0, 0);
  Pump();
  // The box is x 4..20, y 4..21 of the caption; the menu opens under it, its border at y 22:
  // five text items of 18 and a separator of 7 put Close at y 120..137.
  input::Script({input::Down(10, 10), input::Up(10, 10), input::Down(20, 130), input::Up(20, 130)});
  Pump();
  EXPECT_FALSE(IsWindow(w));
  HWND v = Overlapped("V", 0, 0);
  Pump();
  input::Script({input::Down(10, 10), input::Up(10, 10), input::Down(10, 10)});
  Pump();
  EXPECT_FALSE(IsWindow(v));
  Clear();
}

// The keys are scripted ahead with the click, because the menu takes its input while Pump is still
// running; without the Escapes it would be left open. The TRUE in the high word of lParam marks
// the popup as the system menu.
TEST_F(SysCommandSeq, AClickOnAnIconOpensItsSystemMenu) {
  HWND w = Overlapped("W", 0, 0);
  ShowWindow(w, SW_MINIMIZE);
  Pump();
  RECT icon;
  GetWindowRect(w, &icon);
  HMENU sys = GetSystemMenu(w, FALSE);
  Clear();
  input::Script({input::Down(static_cast<INT>(icon.left + 5), static_cast<INT>(icon.top + 5)),
                 input::Up(static_cast<INT>(icon.left + 5), static_cast<INT>(icon.top + 5)),
                 input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  Keep({WM_INITMENUPOPUP});
  EXPECT_TRUE(
      Check({{WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, sys, MAKELPARAM(0, TRUE)}}));
  // The icon's menu offers Restore and greys Minimize.
  EXPECT_EQ(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(sys, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

// Each answer is the state before the call, starting from active: TRUE, FALSE, TRUE while
// flashing. The last call finds the caption active already and sends nothing, hence four messages
// for five calls.
TEST_F(SysCommandSeq, FlashWindowTurnsTheCaptionAndAnswersHowItWas) {
  HWND w = Overlapped("W", 0, 0);
  Clear();
  EXPECT_TRUE(FlashWindow(w, TRUE));
  EXPECT_FALSE(FlashWindow(w, TRUE));
  EXPECT_TRUE(FlashWindow(w, TRUE));
  EXPECT_FALSE(FlashWindow(w, FALSE));  // back to how its state is: active
  EXPECT_TRUE(FlashWindow(w, FALSE));
  Keep({WM_NCACTIVATE});
  EXPECT_TRUE(Check({
      {WM_NCACTIVATE, sent | wparam, FALSE},
      {WM_NCACTIVATE, sent | wparam, TRUE},
      {WM_NCACTIVATE, sent | wparam, FALSE},
      {WM_NCACTIVATE, sent | wparam, TRUE},
  }));
  EXPECT_FALSE(FlashWindow(0x4444, TRUE));
}

TEST_F(SysCommandSeq, ArrangeIconicWindowsLinesUpTheIconsAlongTheBottom) {
  EXPECT_EQ(ArrangeIconicWindows(GetDesktopWindow()), 0u);
  HWND w[3];
  for (int i = 0; i < 3; ++i) {
    w[i] = Overlapped("I", 0, 0);
    ShowWindow(w[i], SW_MINIMIZE);
  }
  // Lifts the first icon out of the bottom row, so that place and not order of making decides: the
  // row becomes w[1], w[2], w[0] at x 16, 80 and 144.
  SetWindowPos(w[0], 0, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ArrangeIconicWindows(GetDesktopWindow()),
            static_cast<UINT>(GetSystemMetrics(SM_CYICONSPACING)));
  // Icons 64 apart with 16 on either side of each, 16 above the bottom; the row along the bottom
  // keeps its order, the one above comes after it.
  RECT r;
  GetWindowRect(w[1], &r);
  EXPECT_EQ(r.left, 16);
  EXPECT_EQ(r.top, 768 - 32 - 16);
  GetWindowRect(w[2], &r);
  EXPECT_EQ(r.left, 80);
  GetWindowRect(w[0], &r);
  EXPECT_EQ(r.left, 144);
  EXPECT_EQ(r.top, 768 - 32 - 16);
  Clear();
}

TEST_F(SysCommandSeq, PopupsHearWhenAnotherWindowIsMaximizedAndRestored) {
  HWND popup =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, 0, 0, 0, nullptr);
  HWND w = Overlapped("W", 100, 100);
  Clear();
  ShowWindow(w, SW_MAXIMIZE);
  ShowWindow(w, SW_RESTORE);
  std::vector<Entry> sizes;
  for (const Entry& e : Log())
    if (e.message == WM_SIZE && e.hwnd == popup) sizes.push_back(e);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MAXHIDE);
  EXPECT_EQ(sizes[1].wParam, SIZE_MAXSHOW);
  // The popup's own size goes with the message; it has not changed.
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(40, 30));
  Clear();
}

TEST_F(SysCommandSeq, HiliteMenuItemLightsABarItem) {
  HMENU bar = CreateMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 2, "Two");
  AppendMenu(bar, MF_STRING, 1, "One");
  AppendMenu(bar, MF_POPUP, sub, "Sub");
  HWND w = CreateWindow("SeqWindow", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar,
                        0, nullptr);
  EXPECT_TRUE(HiliteMenuItem(w, bar, 1, MF_BYCOMMAND | MF_HILITE));
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYCOMMAND) & MF_HILITE, MF_HILITE);
  HDC screen = GetDC(0);
  // The frame and caption take 4 + 19 rows, so y 25 lies in the menu bar and x 6 in its first
  // item. The pixel is read without pumping, so the item must be drawn at once.
  EXPECT_EQ(GetPixel(screen, 6, 25), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(HiliteMenuItem(w, bar, 0, MF_BYPOSITION | MF_UNHILITE));
  EXPECT_EQ(GetPixel(screen, 6, 25), GetSysColor(COLOR_MENU));
  ReleaseDC(0, screen);
  EXPECT_FALSE(HiliteMenuItem(w, bar, 2, MF_BYCOMMAND | MF_HILITE));  // not on the bar
  // A menu that is not the window's bar is refused, even with a valid position.
  EXPECT_FALSE(HiliteMenuItem(w, sub, 0, MF_BYPOSITION | MF_HILITE));
  Clear();
}

}  // namespace
