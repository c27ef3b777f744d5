// The menu loop driven by scripted clicks and keys: the messages the owner hears, the hook
// called with MSGF_MENU, the command posted; TrackPopupMenu; the system menu and a keyboard
// move.
//
// Geometry with the test font: a frame at (0, 0) with a thick frame (4) and a caption (19
// rows) has its bar at y 23..41; "&File" spans x 4..50 and "&Edit" 50..96 (text 30 pixels and
// 8 on either side). A popup opens under its bar item with a one-pixel border: its items are
// 18 high from y 42. (The bold system font's text is one pixel wider than its advances.)
#include "msgseq.h"

namespace {

using namespace seq;

HHOOK filter = 0;
WNDPROC logged = nullptr;
LRESULT menuCharAnswer = 0;
HWND idlePopup = 0;
int drawn = 0;
DRAWITEMSTRUCT lastDraw;

LRESULT FilterProc(INT code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  Record(m->hwnd, static_cast<UINT>(code), hook | wparam, m->message, 0);
  return CallNextHookEx(filter, code, wParam, lParam);
}

// The logging window procedure with the answers a program gives to menu messages.
LRESULT Answering(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = CallWindowProc(logged, hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MENUCHAR: return menuCharAnswer;
    case WM_ENTERIDLE: idlePopup = static_cast<HWND>(lParam); return r;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      mis->itemWidth = 40;
      mis->itemHeight = 30;
      return TRUE;
    }
    case WM_DRAWITEM:
      lastDraw = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      ++drawn;
      return TRUE;
    default: return r;
  }
}

class MenuLoopSeq : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_PAINT, WM_ERASEBKGND,
            WM_NCPAINT, WM_ENTERIDLE});
    menuCharAnswer = 0;
    drawn = 0;
    bar_ = CreateMenu();
    file_ = CreatePopupMenu();
    edit_ = CreatePopupMenu();
    AppendMenu(file_, MF_STRING, 101, "&Open");
    AppendMenu(file_, MF_STRING, 102, "E&xit");
    AppendMenu(edit_, MF_STRING, 201, "&Copy");
    AppendMenu(edit_, MF_STRING | MF_GRAYED, 202, "&Paste");
    AppendMenu(bar_, MF_POPUP, file_, "&File");
    AppendMenu(bar_, MF_POPUP, edit_, "&Edit");
    frame_ = CreateWindow("SeqWindow", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                          bar_, 0, nullptr);
    logged = reinterpret_cast<WNDPROC>(
        SetWindowLong(frame_, GWL_WNDPROC, reinterpret_cast<intptr_t>(&Answering)));
    Pump();
    Clear();
  }
  void TearDown() override {
    if (filter != 0) UnhookWindowsHookEx(filter);
    filter = 0;
    SeqTest::TearDown();
  }
  HMENU bar_ = 0, file_ = 0, edit_ = 0;
  HWND frame_ = 0;
};

// Measures an open popup from the idle message, which names its window.
struct Probe {
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_ENTERIDLE && l != 0) GetWindowRect(static_cast<HWND>(l), &rect);
    return DefWindowProc(h, m, w, l);
  }
  static inline RECT rect{};
};

LPARAM Select(UINT flags, HMENU menu) { return MAKELPARAM(static_cast<WORD>(flags), menu); }

TEST_F(MenuLoopSeq, ClickOnTheBarThenOnAnItemPostsItsCommand) {
  filter = SetWindowsHookEx(WH_MSGFILTER, FilterProc, 0, machine_.CurrentTask());
  input::Script({input::Down(20, 30), input::Up(20, 30), input::Down(20, 50), input::Up(20, 50)});
  Pump();
  const UINT mouse = MF_HILITE | MF_MOUSESELECT;
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDOWN, posted | wparam, HTMENU},
      {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOUSEMENU | HTMENU},
      {WM_INITMENU, sent | defwinproc | wparam, bar_},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, file_, Select(MF_POPUP | mouse, bar_)},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, file_, MAKELPARAM(0, 0)},
      {MSGF_MENU, hook | wparam, WM_LBUTTONUP},  // the release on the bar keeps it open
      {MSGF_MENU, hook | wparam, WM_LBUTTONDOWN},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 101, Select(mouse, file_)},
      {MSGF_MENU, hook | wparam, WM_LBUTTONUP},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, posted | wparam | lparam, 101, 0},
  }));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(FindWindow("#32768", nullptr), 0);  // the popup is gone
  EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION) & MF_HILITE, 0u);
}

TEST_F(MenuLoopSeq, AltThenArrowsAndEnterWalkTheBarAndThePopup) {
  input::Script({input::KeyDown(VK_MENU), input::KeyUp(VK_MENU), input::KeyDown(VK_RIGHT),
                 input::KeyDown(VK_DOWN), input::KeyDown(VK_DOWN), input::KeyDown(VK_DOWN),
                 input::KeyDown(VK_RETURN)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam, VK_MENU},
      {WM_SYSKEYUP, posted | wparam, VK_MENU},
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
      {WM_INITMENU, sent | defwinproc | wparam, bar_},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, file_,
       Select(MF_POPUP | MF_HILITE, bar_)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, edit_,
       Select(MF_POPUP | MF_HILITE, bar_)},
      // Down opens the popup on its first item; the next Down selects the greyed one, a third
      // comes round to the first again.
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, edit_, MAKELPARAM(1, 0)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 201, Select(MF_HILITE, edit_)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 202,
       Select(MF_HILITE | MF_GRAYED, edit_)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 201, Select(MF_HILITE, edit_)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, posted | wparam | lparam, 201, 0},
  }));
}

TEST_F(MenuLoopSeq, EscapeClosesThePopupThenTheMenuWithoutACommand) {
  input::Script({input::KeyDown(VK_F10), input::KeyUp(VK_F10), input::KeyDown(VK_DOWN),
                 input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam, VK_F10},
      {WM_SYSKEYUP, posted | wparam, VK_F10},
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
      {WM_INITMENU, sent | defwinproc | wparam, bar_},
      {WM_MENUSELECT, sent | defwinproc | wparam, file_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, file_},
      {WM_MENUSELECT, sent | defwinproc | wparam, 101},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
  }));
}

TEST_F(MenuLoopSeq, MnemonicsOpenAndChooseAndTheOwnerAnswersUnknownKeys) {
  // Alt+F opens File; 'q' is no mnemonic there: WM_MENUCHAR, whose answer runs item 1.
  menuCharAnswer = MAKELONG(1, MNC_EXECUTE);
  input::Script({input::KeyDown(VK_MENU), input::KeyDown('F'), input::KeyUp('F'),
                 input::KeyUp(VK_MENU), input::Char('q')});
  Pump();
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam, VK_MENU},
      {WM_SYSKEYDOWN, posted | wparam, 'F'},
      {WM_SYSCHAR, posted | wparam, 'f'},
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 'f'},
      {WM_INITMENU, sent | defwinproc | wparam, bar_},
      {WM_MENUSELECT, sent | defwinproc | wparam, file_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, file_},
      {WM_MENUSELECT, sent | defwinproc | wparam, 101},
      {WM_MENUCHAR, sent | defwinproc | wparam | lparam, 'q', Select(MF_POPUP, file_)},
      {WM_MENUSELECT, sent | defwinproc | wparam, 102},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, posted | wparam, 102},
      {WM_KEYUP, posted | wparam, 'Q'},  // the menu was gone before the key came up
  }));
  auto altE = {input::KeyDown(VK_MENU), input::KeyDown('E'), input::KeyUp('E'),
               input::KeyUp(VK_MENU)};
  // MNC_IGNORE beeps and the menu stays open, for the Escapes.
  size_t beeps = input::Beeps().size();
  menuCharAnswer = MAKELONG(0, MNC_IGNORE);
  input::Script(altE);
  input::Script({input::Char('z'), input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  EXPECT_EQ(input::Beeps().size(), beeps + 1);
  Clear();
  // MNC_CLOSE ends the menu.
  menuCharAnswer = MAKELONG(0, MNC_CLOSE);
  input::Script(altE);
  input::Script({input::KeyDown('Z')});
  Pump();
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam, VK_MENU},
      {WM_SYSKEYDOWN, posted | wparam, 'E'},
      {WM_SYSCHAR, posted | wparam, 'e'},
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 'e'},
      {WM_INITMENU, sent | defwinproc},
      {WM_MENUSELECT, sent | defwinproc | wparam, edit_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, edit_},
      {WM_MENUSELECT, sent | defwinproc | wparam, 201},
      {WM_MENUCHAR, sent | defwinproc | wparam, 'z'},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
  }));
  // A mnemonic of a command item chooses it at once: Alt+E, C.
  input::Script(altE);
  input::Script({input::KeyDown('C')});
  Pump();
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back().message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(Log().back().wParam, 201);
  Clear();
}

TEST_F(MenuLoopSeq, TrackPopupMenuAlignsItsPopupAndPostsTheCommand) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 301, "&Cut");
  AppendMenu(popup, MF_STRING, 302, "C&opy");
  // The right button was pressed for it; its release stays open, a left click chooses.
  input::Script({input::Up(150, 100, input::Button::Right), input::MouseMove(140, 100 + 18 + 5),
                 input::Down(140, 123), input::Up(140, 123)});
  EXPECT_TRUE(
      TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, 150, 100, 0, frame_, nullptr));
  EXPECT_TRUE(Check({
      {WM_INITMENU, sent | wparam, popup},
      {WM_INITMENUPOPUP, sent | wparam | lparam, popup, MAKELPARAM(0, 0)},
      {WM_MENUSELECT, sent | wparam | lparam, 302, Select(MF_HILITE | MF_MOUSESELECT, popup)},
      {WM_MENUSELECT, sent | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
  }));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.wParam, 302);
  // A click outside ends it without a command; the popup's right edge was at x.
  input::Script({input::Down(5, 190), input::Up(5, 190)});
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTALIGN, 150, 100, 0, frame_, nullptr));
  EXPECT_FALSE(PeekMessage(&m, frame_, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_FALSE(TrackPopupMenu(0x3333, 0, 0, 0, 0, frame_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(popup, 0, 0, 0, 0, 0x3333, nullptr));
  DestroyMenu(popup);
  Clear();
}

TEST_F(MenuLoopSeq, ThePopupStandsWhereTheAlignmentPutsIt) {
  HMENU popup = CreatePopupMenu();
  // 14 + 33 + 14 = 61 wide (the bold system font's text is one pixel wider than its advances),
  // 63 with the border.
  AppendMenu(popup, MF_STRING, 1, "Item");
  struct Case {
    UINT flags;
    INT left;
  } cases[] = {{TPM_LEFTALIGN, 200}, {TPM_CENTERALIGN, 169}, {TPM_RIGHTALIGN, 137}};
  for (const Case& c : cases) {
    idlePopup = 0;
    input::Script({input::KeyDown(VK_ESCAPE)});
    TrackPopupMenu(popup, c.flags, 200, 120, 0, frame_, nullptr);
    // The owner was told of the idle loop with the popup window, gone by now.
    EXPECT_NE(idlePopup, 0) << c.flags;
    EXPECT_FALSE(IsWindow(idlePopup));
  }
  WNDCLASS wc;
  wc.lpfnWndProc = Probe::Proc;
  wc.lpszClassName = "Probe";
  RegisterClass(&wc);
  HWND probe = CreateWindow("Probe", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  for (const Case& c : cases) {
    input::Script({input::KeyDown(VK_ESCAPE)});
    TrackPopupMenu(popup, c.flags, 200, 120, 0, probe, nullptr);
    EXPECT_EQ(Probe::rect.left, c.left) << c.flags;
    EXPECT_EQ(Probe::rect.right - Probe::rect.left, 63) << c.flags;
    EXPECT_EQ(Probe::rect.top, 120);
  }
  // Near the corner of the screen it is kept on the screen.
  input::Script({input::KeyDown(VK_ESCAPE)});
  TrackPopupMenu(popup, 0, 1020, 760, 0, probe, nullptr);
  EXPECT_EQ(Probe::rect.right, 1024);
  EXPECT_EQ(Probe::rect.bottom, 768);
  DestroyMenu(popup);
  Clear();
}

TEST_F(MenuLoopSeq, RightAndLeftGoIntoAndOutOfASubmenuAndOnAlongTheBar) {
  HMENU recent = CreatePopupMenu();
  AppendMenu(recent, MF_STRING, 111, "&a.txt");
  InsertMenu(file_, 1, MF_BYPOSITION | MF_POPUP, recent, "&Recent");
  input::Script({input::KeyDown(VK_MENU), input::KeyUp(VK_MENU), input::KeyDown(VK_DOWN),
                 input::KeyDown(VK_DOWN), input::KeyDown(VK_RIGHT), input::KeyDown(VK_LEFT),
                 input::KeyDown(VK_RIGHT), input::KeyDown(VK_RETURN)});
  Pump();
  Keep({WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
  EXPECT_TRUE(Check({
      {WM_MENUSELECT, sent | defwinproc | wparam, file_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, file_, MAKELPARAM(0, 0)},
      {WM_MENUSELECT, sent | defwinproc | wparam, 101},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, recent,
       Select(MF_POPUP | MF_HILITE, file_)},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, recent, MAKELPARAM(1, 0)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 111, Select(MF_HILITE, recent)},
      // Left closes it without a word; Right opens it again.
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, recent, MAKELPARAM(1, 0)},
      {WM_MENUSELECT, sent | defwinproc | wparam, 111},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, posted | wparam, 111},
  }));
  // Right on an item without a submenu goes on to the next bar item, opened.
  input::Script({input::KeyDown(VK_MENU), input::KeyUp(VK_MENU), input::KeyDown(VK_DOWN),
                 input::KeyDown(VK_RIGHT), input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  Keep({WM_INITMENUPOPUP, WM_MENUSELECT});
  EXPECT_TRUE(Check({
      {WM_MENUSELECT, sent | defwinproc | wparam, file_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, file_},
      {WM_MENUSELECT, sent | defwinproc | wparam, 101},
      {WM_MENUSELECT, sent | defwinproc | wparam, edit_},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, edit_},
      {WM_MENUSELECT, sent | defwinproc | wparam, 201},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
  }));
}

TEST_F(MenuLoopSeq, DraggingAcrossTheBarOpensEachPopupAndTheReleaseChooses) {
  // From File (x 4..50) to Edit (50..96), down into Copy under Edit.
  input::Script(
      {input::Down(20, 30), input::MouseMove(60, 30), input::MouseMove(60, 50), input::Up(60, 50)});
  Pump();
  Keep({WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
  const UINT mouse = MF_HILITE | MF_MOUSESELECT;
  EXPECT_TRUE(Check({
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, file_, Select(MF_POPUP | mouse, bar_)},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam, file_},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, edit_, Select(MF_POPUP | mouse, bar_)},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, edit_, MAKELPARAM(1, 0)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 201, Select(mouse, edit_)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, posted | wparam, 201},
  }));
}

TEST_F(MenuLoopSeq, MenuBreaksStartNewColumnsOfThePopup) {
  WNDCLASS wc;
  wc.lpfnWndProc = Probe::Proc;
  wc.lpszClassName = "Probe";
  RegisterClass(&wc);
  HWND probe = CreateWindow("Probe", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  struct Case {
    UINT breakFlag;
    INT width;
  } cases[] = {{0, 42}, {MF_MENUBREAK, 82}, {MF_MENUBARBREAK, 83}};
  for (const Case& c : cases) {
    // "A" and "B" are 12 pixels of text each: 40-pixel columns, then the border.
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "A");
    AppendMenu(popup, MF_STRING | c.breakFlag, 2, "B");
    input::Script({input::KeyDown(VK_ESCAPE)});
    TrackPopupMenu(popup, 0, 100, 100, 0, probe, nullptr);
    EXPECT_EQ(Probe::rect.right - Probe::rect.left, c.width) << c.breakFlag;
    EXPECT_EQ(Probe::rect.bottom - Probe::rect.top, c.breakFlag != 0 ? 20 : 38) << c.breakFlag;
    DestroyMenu(popup);
  }
  Clear();
}

TEST_F(MenuLoopSeq, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  static int object = 7;
  AppendMenu(file_, MF_OWNERDRAW, 103, reinterpret_cast<LPCSTR>(&object));
  input::Script({input::Down(20, 30), input::Up(20, 30), input::KeyDown(VK_ESCAPE),
                 input::KeyDown(VK_ESCAPE)});
  Pump();
  EXPECT_TRUE(Check({
      {WM_NCLBUTTONDOWN, posted},
      {WM_SYSCOMMAND, sent | defwinproc},
      {WM_INITMENU, sent | defwinproc},
      {WM_MENUSELECT, sent | defwinproc},
      {WM_INITMENUPOPUP, sent | defwinproc},
      {WM_MEASUREITEM, sent | defwinproc},
      {WM_DRAWITEM, sent | defwinproc},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
  }));
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(lastDraw.CtlType, ODT_MENU);
  EXPECT_EQ(lastDraw.itemID, 103u);
  EXPECT_EQ(lastDraw.itemData, reinterpret_cast<LPARAM>(&object));
  EXPECT_EQ(lastDraw.hwndItem, file_);
  // Below the two text items, as high as the owner said.
  EXPECT_EQ(lastDraw.rcItem.top, 36);
  EXPECT_EQ(lastDraw.rcItem.bottom, 66);
}

TEST_F(MenuLoopSeq, AltSpaceOpensTheSystemMenuAndMMovesTheWindowByTheKeys) {
  SetMenu(frame_, 0);
  Pump();
  Clear();
  HMENU sys = GetSystemMenu(frame_, FALSE);
  input::Script({input::KeyDown(VK_MENU), input::KeyDown(VK_SPACE), input::KeyUp(VK_SPACE),
                 input::KeyUp(VK_MENU), input::Char('m'), input::KeyDown(VK_RIGHT),
                 input::KeyDown(VK_RIGHT), input::KeyDown(VK_DOWN), input::KeyDown(VK_RETURN)});
  Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_PAINT, WM_ERASEBKGND,
          WM_NCPAINT, WM_ENTERIDLE, WM_GETMINMAXINFO, WM_NCCALCSIZE});
  Pump();
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam, VK_MENU},
      {WM_SYSKEYDOWN, posted | wparam, VK_SPACE},
      {WM_SYSCHAR, posted | wparam, ' '},
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, ' '},
      {WM_INITMENU, sent | defwinproc | wparam, sys},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, sys,
       Select(MF_POPUP | MF_SYSMENU | MF_HILITE, sys)},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, sys, MAKELPARAM(0, TRUE)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, SC_RESTORE,
       Select(MF_SYSMENU | MF_HILITE | MF_GRAYED, sys)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, SC_MOVE,
       Select(MF_SYSMENU | MF_HILITE, sys)},
      {WM_MENUSELECT, sent | defwinproc | wparam | lparam, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_SYSCOMMAND, posted | wparam | lparam, SC_MOVE, 0},
      {WM_WINDOWPOSCHANGING, sent | defwinproc},
      {WM_WINDOWPOSCHANGED, sent | defwinproc},
      {WM_MOVE, sent | defwinproc},
  }));
  RECT r;
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.left, 16);
  EXPECT_EQ(r.top, 8);
  // The system menu greys what the window's state does not allow.
  EXPECT_EQ(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MenuLoopSeq, EscapeLeavesAKeyboardMoveWhereItWas) {
  input::Script({input::KeyDown(VK_LEFT), input::KeyDown(VK_UP), input::KeyDown(VK_ESCAPE)});
  SendMessage(frame_, WM_SYSCOMMAND, SC_MOVE, 0);
  RECT r;
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // Sizing by the keys: the first arrow picks the edge, the next ones move it.
  input::Script({input::KeyDown(VK_RIGHT), input::KeyDown(VK_RIGHT), input::KeyDown(VK_RIGHT),
                 input::KeyDown(VK_RETURN)});
  SendMessage(frame_, WM_SYSCOMMAND, SC_SIZE, 0);
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.right, 316);
  EXPECT_EQ(r.bottom, 200);
  Clear();
}

TEST_F(MenuLoopSeq, DraggingTheCaptionMovesAndDraggingTheFrameSizesWithinTheLimits) {
  input::Script({input::Down(150, 10), input::MouseMove(170, 40), input::Up(170, 40)});
  Pump();
  RECT r;
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  // The bottom right corner, dragged far up and left, stops at the smallest tracking size.
  input::Script({input::Down(319, 229), input::MouseMove(0, 0), input::Up(0, 0)});
  Pump();
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
  Clear();
}

}  // namespace
