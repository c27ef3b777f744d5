// MDI: creating and activating children, the list in the window menu, a maximized child in the
// frame's bar, tiling and cascading, and the keys of TranslateMDISysAccel.
#include <cstdlib>
#include <string>

#include "msgseq.h"
#include "screenmask.h"

namespace {

using namespace seq;

HWND theClient = 0;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return LogThen(hwnd, msg, wParam, lParam, parent, [](HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefFrameProc(h, theClient, m, w, l);
  });
}

LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return LogThen(hwnd, msg, wParam, lParam, 0, DefMDIChildProc);
}

// The title of the MDICREATESTRUCT that the last child's WM_CREATE carried.
std::string createdTitle;

LRESULT CreateSeeingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE)
    createdTitle = static_cast<const MDICREATESTRUCT*>(
                       reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams)
                       ->szTitle;
  return ChildProc(hwnd, msg, wParam, lParam);
}

class MdiTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "MdiFrame";
    RegisterClass(&wc);
    wc.lpfnWndProc = CreateSeeingProc;
    wc.lpszClassName = "MdiChild";
    RegisterClass(&wc);
    bar_ = CreateMenu();
    window_ = CreatePopupMenu();
    AppendMenu(window_, MF_STRING, 50, "&Tile");
    AppendMenu(bar_, MF_POPUP, window_, "&Window");
    frame_ = CreateWindow("MdiFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, 0,
                          bar_, 0, nullptr);
    CLIENTCREATESTRUCT ccs{window_, 100};
    client_ = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 400,
                           300, frame_, 1, 0, &ccs);
    theClient = client_;
    Pump();
    Clear();
  }
  void TearDown() override {
    theClient = 0;
    SeqTest::TearDown();
  }
  HWND Child(const char* title, INT x = CW_USEDEFAULT, INT y = 0, INT cx = CW_USEDEFAULT,
             INT cy = 0, LONG style = 0) {
    MDICREATESTRUCT mcs;
    mcs.szClass = "MdiChild";
    mcs.szTitle = title;
    mcs.x = x;
    mcs.y = y;
    mcs.cx = cx;
    mcs.cy = cy;
    mcs.style = style;
    return static_cast<HWND>(LOWORD(
        static_cast<DWORD>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)))));
  }
  // The client made again with these styles and no window menu.
  void NewClient(DWORD style) {
    DestroyWindow(client_);
    CLIENTCREATESTRUCT ccs{0, 100};
    client_ = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 300,
                           frame_, 1, 0, &ccs);
    theClient = client_;
  }
  HWND Active() {
    return static_cast<HWND>(
        LOWORD(static_cast<DWORD>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0))));
  }
  std::string MenuText(HMENU m, INT pos) {
    char buf[64];
    INT n = GetMenuString(m, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
    return std::string(buf, static_cast<size_t>(n));
  }
  RECT Placed(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    POINT o{};
    ClientToScreen(client_, &o);
    return RECT{static_cast<INT>(r.left - o.x), static_cast<INT>(r.top - o.y),
                static_cast<INT>(r.right - o.x), static_cast<INT>(r.bottom - o.y)};
  }
  HMENU bar_ = 0, window_ = 0;
  HWND frame_ = 0, client_ = 0;
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(MdiTest, CreatingAChildActivatesItAndTellsBothWithTheirHandles) {
  HWND a = Child("Alpha");
  ASSERT_NE(a, 0);
  EXPECT_EQ(createdTitle, "Alpha");  // the child's create parameter
  EXPECT_EQ(GetWindowWord(a, GWW_ID), 100);
  EXPECT_EQ(GetWindowLong(a, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
            static_cast<intptr_t>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
  Clear();
  HWND b = Child("Beta");
  EXPECT_EQ(GetWindowWord(b, GWW_ID), 101);
  // All of it within the default handling of Beta's WM_CHILDACTIVATE.
  Keep({WM_NCACTIVATE, WM_MDIACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
  EXPECT_TRUE(Check({
      {WM_NCACTIVATE, sent | defwinproc | wparam, FALSE},  // Alpha
      {WM_MDIACTIVATE, sent | defwinproc | wparam | lparam, FALSE, MAKELPARAM(b, a)},
      {WM_NCACTIVATE, sent | defwinproc | wparam, TRUE},  // Beta
      {WM_MDIACTIVATE, sent | defwinproc | wparam | lparam, TRUE, MAKELPARAM(b, a)},
      {WM_KILLFOCUS, sent | defwinproc | wparam, b},
      {WM_SETFOCUS, sent | defwinproc | wparam, a},
  }));
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(GetFocus(), b);
  // The next child comes up and the one that was active goes to the bottom.
  SendMessage(client_, WM_MDINEXT, 0, 0);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(GetWindow(client_, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
  SendMessage(client_, WM_MDIACTIVATE, b, 0);
  EXPECT_EQ(Active(), b);
  Clear();
}

TEST_F(MdiTest, EveryActivationOfAChildComesThroughItsChildActivate) {
  // DefMDIChildProc activates a child when it hears WM_CHILDACTIVATE: made, chosen, next,
  // maximized, restored.
  HWND a = Child("A");
  HWND b = 0;
  auto change = [](HWND from, HWND to) {
    return std::vector<Msg>{
        {WM_CHILDACTIVATE, sent, 0, 0, to},
        {WM_MDIACTIVATE, sent | defwinproc | wparam | lparam, FALSE, MAKELPARAM(to, from), from},
        {WM_MDIACTIVATE, sent | defwinproc | wparam | lparam, TRUE, MAKELPARAM(to, from), to},
    };
  };
  Clear();
  b = Child("B");
  Keep({WM_CHILDACTIVATE, WM_MDIACTIVATE});
  EXPECT_TRUE(Check(change(a, b)));
  SendMessage(client_, WM_MDIACTIVATE, a, 0);
  Keep({WM_CHILDACTIVATE, WM_MDIACTIVATE});
  EXPECT_TRUE(Check(change(b, a)));
  SendMessage(client_, WM_MDINEXT, 0, 0);
  Keep({WM_CHILDACTIVATE, WM_MDIACTIVATE});
  EXPECT_TRUE(Check(change(a, b)));
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  Keep({WM_CHILDACTIVATE, WM_MDIACTIVATE});
  EXPECT_TRUE(Check(change(b, a)));
  SendMessage(client_, WM_MDIRESTORE, a, 0);
  Keep({WM_CHILDACTIVATE, WM_MDIACTIVATE});
  EXPECT_TRUE(Check({{WM_CHILDACTIVATE, sent, 0, 0, a}}));  // active already
  EXPECT_EQ(Active(), a);
  EXPECT_FALSE(IsZoomed(a));
}

TEST_F(MdiTest, TheWindowMenuListsTheChildrenAndRenumbersThem) {
  HWND a = Child("Alpha");
  HWND b = Child("Beta");
  ASSERT_EQ(GetMenuItemCount(window_), 4);
  EXPECT_EQ(GetMenuState(window_, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(MenuText(window_, 2), "&1 Alpha");
  EXPECT_EQ(MenuText(window_, 3), "&2 Beta");
  EXPECT_EQ(GetMenuItemID(window_, 3), 101u);
  EXPECT_EQ(GetMenuState(window_, 3, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(window_, 2, MF_BYPOSITION) & MF_CHECKED, 0u);
  // Choosing an entry activates its child.
  SendMessage(frame_, WM_COMMAND, 100, 0);
  EXPECT_EQ(Active(), a);
  // A new title shows; the last child takes the id of one that goes.
  SetWindowText(b, "Gamma");
  EXPECT_EQ(MenuText(window_, 3), "&2 Gamma");
  SendMessage(client_, WM_MDIDESTROY, a, 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(GetWindowWord(b, GWW_ID), 100);
  EXPECT_EQ(Active(), b);
  ASSERT_EQ(GetMenuItemCount(window_), 3);
  EXPECT_EQ(MenuText(window_, 2), "&1 Gamma");
  // Past nine children the list ends with "More Windows".
  for (int i = 0; i < 9; ++i) Child("More");
  ASSERT_EQ(GetMenuItemCount(window_), 12);
  EXPECT_EQ(MenuText(window_, 11), "&More Windows...");
  EXPECT_EQ(GetMenuItemID(window_, 11), 109u);
  // Closing a child the usual way goes through WM_MDIDESTROY too.
  SendMessage(b, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(b));
  ASSERT_EQ(GetMenuItemCount(window_), 11);
  EXPECT_EQ(MenuText(window_, 10), "&9 More");
  Clear();
}

// What the "More Windows" dialog shows, seen from the dialog's message filter.
struct SeenDialog {
  std::string caption;
  std::vector<std::string> items;
  INT selected = -1;
  std::vector<std::string> buttons;
};
SeenDialog seen;
HHOOK seenHook = 0;

LRESULT SeeDialog(INT code, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetActiveWindow();
  char text[64] = {};
  GetClassName(dialog, text, sizeof text);
  if (code == MSGF_DIALOGBOX && seen.caption.empty() && std::string(text) == "#32770") {
    GetWindowText(dialog, text, sizeof text);
    seen.caption = text;
    for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
      GetClassName(h, text, sizeof text);
      if (std::string(text) == "LISTBOX") {
        INT n = static_cast<INT>(SendMessage(h, LB_GETCOUNT, 0, 0));
        for (INT i = 0; i < n; ++i) {
          SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
          seen.items.push_back(text);
        }
        seen.selected = static_cast<INT>(SendMessage(h, LB_GETCURSEL, 0, 0));
      } else {
        GetWindowText(h, text, sizeof text);
        seen.buttons.push_back(text);
      }
    }
  }
  return CallNextHookEx(seenHook, code, wParam, lParam);
}

TEST_F(MdiTest, MoreWindowsListsEveryChildAndActivatesTheOneChosen) {
  std::vector<HWND> children;
  for (int i = 0; i < 11; ++i) children.push_back(Child(("Doc " + std::to_string(i)).c_str()));
  ASSERT_EQ(Active(), children.back());
  seen = SeenDialog{};
  seenHook = SetWindowsHookEx(WH_MSGFILTER, SeeDialog, 0, machine_.CurrentTask());
  // Up twice from the active child, then Enter: the ninth child.
  input::Script({input::KeyDown(VK_UP), input::KeyUp(VK_UP), input::KeyDown(VK_UP),
                 input::KeyUp(VK_UP), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  SendMessage(frame_, WM_COMMAND, 109, 0);  // "More Windows..."
  EXPECT_EQ(seen.caption, "Select Window");
  ASSERT_EQ(seen.items.size(), 11u);
  EXPECT_EQ(seen.items[0], "Doc 0");
  EXPECT_EQ(seen.items[10], "Doc 10");
  EXPECT_EQ(seen.selected, 10);
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(Active(), children[8]);
  EXPECT_TRUE(IsWindowEnabled(frame_));  // again, after the dialog
  // Escape leaves the active child as it was; an icon chosen comes back restored.
  input::Script({input::KeyDown(VK_HOME), input::KeyUp(VK_HOME), input::KeyDown(VK_ESCAPE),
                 input::KeyUp(VK_ESCAPE)});
  SendMessage(frame_, WM_COMMAND, 109, 0);
  EXPECT_EQ(Active(), children[8]);
  ShowWindow(children[0], SW_MINIMIZE);
  input::Script({input::KeyDown(VK_HOME), input::KeyUp(VK_HOME), input::KeyDown(VK_RETURN),
                 input::KeyUp(VK_RETURN)});
  SendMessage(frame_, WM_COMMAND, 109, 0);
  EXPECT_EQ(Active(), children[0]);
  EXPECT_FALSE(IsIconic(children[0]));
  UnhookWindowsHookEx(seenHook);
  Clear();
}

TEST_F(MdiTest, AMaximizedChildPutsItsSystemMenuAndRestoreButtonInTheFramesBar) {
  HWND a = Child("Alpha");
  HWND b = Child("Beta");
  SendMessage(client_, WM_MDIMAXIMIZE, b, 0);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_EQ(HIWORD(static_cast<DWORD>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0))), 1);
  ASSERT_EQ(GetMenuItemCount(bar_), 3);
  EXPECT_EQ(GetSubMenu(bar_, 0), GetSystemMenu(b, FALSE));
  EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION) & (MF_POPUP | MF_BITMAP), MF_POPUP | MF_BITMAP);
  EXPECT_EQ(GetMenuItemID(bar_, 2), SC_RESTORE);
  EXPECT_EQ(GetMenuState(bar_, 2, MF_BYPOSITION), MF_BITMAP | MF_HELP);
  char title[64];
  GetWindowText(frame_, title, sizeof title);
  EXPECT_STREQ(title, "Frame - [Beta]");
  // Its client fills the MDI client; caption and frame lie outside.
  RECT inner;
  GetClientRect(b, &inner);
  EXPECT_EQ(inner.right, 400);
  EXPECT_EQ(inner.bottom, 300);
  POINT o{};
  ClientToScreen(b, &o);
  POINT c{};
  ClientToScreen(client_, &c);
  EXPECT_EQ(o.x, c.x);
  EXPECT_EQ(o.y, c.y);
  // Activating the other child hands the maximized look over.
  SendMessage(client_, WM_MDIACTIVATE, a, 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetMenuItemCount(bar_), 3);
  EXPECT_EQ(GetSubMenu(bar_, 0), GetSystemMenu(a, FALSE));
  GetWindowText(frame_, title, sizeof title);
  EXPECT_STREQ(title, "Frame - [Alpha]");
  // The restore button is a command to the frame, which passes it to the child.
  SendMessage(frame_, WM_COMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_EQ(GetMenuItemCount(bar_), 1);
  EXPECT_EQ(GetSubMenu(bar_, 0), window_);
  GetWindowText(frame_, title, sizeof title);
  EXPECT_STREQ(title, "Frame");
  // A maximized child that goes takes its items along.
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  SendMessage(client_, WM_MDIDESTROY, a, 0);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_EQ(GetSubMenu(bar_, 0), GetSystemMenu(b, FALSE));
  SendMessage(client_, WM_MDIDESTROY, b, 0);
  EXPECT_EQ(GetMenuItemCount(bar_), 1);
  EXPECT_EQ(Active(), 0);
  Clear();
}

TEST_F(MdiTest, TheBarShowsTheMaximizedChildsSystemBoxAndRestoreButton) {
  HWND a = Child("Alpha");
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  Pump();
  // The bar runs from (4, 23) and is 18 high; its items are 18 x 18 bitmaps. Each row is
  // read across the first and the last 20 pixels of the bar.
  const std::map<COLORREF, char> legend{{GetSysColor(COLOR_BTNFACE), 'G'},
                                        {GetSysColor(COLOR_BTNSHADOW), 'S'},
                                        {RGB(255, 255, 255), 'W'},
                                        {RGB(0, 0, 0), 'K'}};
  auto row = [&](INT x, INT y) { return Screen(x, static_cast<INT>(23 + y), 20, 1, legend)[0]; };
  // The document box at the left: its face, its short white bar with a shadow, and the frame
  // line at its right, then the bar's white.
  EXPECT_EQ(row(4, 2), "GGGGGGGGGGGGGGGGGKWW");
  EXPECT_EQ(row(4, 8), "GGGGGWWWWWWGGGGGGKWW");
  EXPECT_EQ(row(4, 9), "GGGGGWWWWWWSGGGGGKWW");
  EXPECT_EQ(row(4, 10), "GGGGGGSSSSSSGGGGGKWW");
  // The restore button at the right end: the frame line at its left, then its face.
  EXPECT_EQ(row(496 - 20, 2).substr(0, 4), "WWKG");
  Clear();
}

TEST_F(MdiTest, AnIconShowsItsClassIconAndItsTitleUnderIt) {
  constexpr COLORREF kWorkspace = RGB(0, 128, 128);
  SetSysColor(COLOR_APPWORKSPACE, kWorkspace);
  WNDCLASS wc;
  wc.lpfnWndProc = ChildProc;
  wc.hIcon = LoadIcon(0, IDI_APPLICATION);
  wc.lpszClassName = "IconChild";
  RegisterClass(&wc);
  MDICREATESTRUCT mcs;
  mcs.szClass = "IconChild";
  mcs.szTitle = "Alpha";
  mcs.x = mcs.cx = static_cast<INT>(CW_USEDEFAULT);
  HWND a = static_cast<HWND>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  Child("Beta");  // the active one
  ShowWindow(a, SW_MINIMIZE);
  Pump();
  // The icon shows the class icon on the workspace, as DrawIcon draws it there.
  RECT icon;
  GetWindowRect(a, &icon);
  HDC screen = GetDC(0);
  RECT spare{600, 500, 632, 532};
  HBRUSH workspace = CreateSolidBrush(kWorkspace);
  FillRect(screen, &spare, workspace);
  DeleteObject(workspace);
  DrawIcon(screen, spare.left, spare.top, wc.hIcon);
  ReleaseDC(0, screen);
  const std::map<COLORREF, char> legend{{kWorkspace, 'W'},
                                        {RGB(0, 0, 0), 'K'},
                                        {RGB(255, 255, 255), 'w'},
                                        {GetSysColor(COLOR_ACTIVECAPTION), 'A'}};
  std::vector<std::string> drawn = Screen(icon.left, icon.top, 32, 32, legend);
  EXPECT_EQ(drawn, Screen(spare.left, spare.top, 32, 32, legend));
  EXPECT_LT(CountOf(drawn, 'W'), 32 * 32);
  // Its title is a window of its own beside it in the client, owned by it, centred under it.
  HWND title = 0;
  for (HWND h = GetWindow(client_, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindow(h, GW_OWNER) == a) title = h;
  ASSERT_NE(title, 0);
  char cls[16] = {};
  GetClassName(title, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32772");
  EXPECT_TRUE(IsWindowVisible(title));
  RECT t;
  GetWindowRect(title, &t);
  EXPECT_EQ(t.top, icon.bottom);
  EXPECT_LE(std::abs((t.left + t.right) - (icon.left + icon.right)), 1);
  // Inactive, the text stands on the workspace; active, on the caption's colour.
  auto titleMask = [&] {
    return Screen(t.left, t.top, static_cast<INT>(t.right - t.left),
                  static_cast<INT>(t.bottom - t.top), legend);
  };
  std::vector<std::string> shown = titleMask();
  EXPECT_GT(CountOf(shown, 'K'), 0);
  EXPECT_EQ(CountOf(shown, 'K') + CountOf(shown, 'W'), (t.right - t.left) * (t.bottom - t.top));
  // A click on the title activates the icon; a double click restores it.
  const INT x = static_cast<INT>((t.left + t.right) / 2), y = static_cast<INT>(t.top + 4);
  input::Script({input::Down(x, y), input::Up(x, y)});
  Pump();
  EXPECT_EQ(Active(), a);
  shown = titleMask();
  EXPECT_GT(CountOf(shown, 'w'), 0);
  EXPECT_EQ(CountOf(shown, 'w') + CountOf(shown, 'A'), (t.right - t.left) * (t.bottom - t.top));
  input::Script({input::Wait(GetDoubleClickTime() + 1), input::Down(x, y), input::Up(x, y),
                 input::Down(x, y), input::Up(x, y)});
  Pump();
  // Restored, the title goes out of sight; with its icon, it goes for good.
  EXPECT_FALSE(IsIconic(a));
  EXPECT_FALSE(IsWindowVisible(title));
  SendMessage(client_, WM_MDIDESTROY, a, 0);
  EXPECT_FALSE(IsWindow(title));
  Clear();
}

TEST_F(MdiTest, TileAndCascadeGeometry) {
  HWND w[4];
  for (int i = 0; i < 3; ++i) w[i] = Child("Win");
  // Three side by side in one row (vertical tiling), in the z-order from the top.
  SendMessage(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  EXPECT_TRUE(Same(Placed(w[2]), RECT{0, 0, 133, 300}));
  EXPECT_TRUE(Same(Placed(w[1]), RECT{133, 0, 266, 300}));
  EXPECT_TRUE(Same(Placed(w[0]), RECT{266, 0, 400, 300}));
  SendMessage(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  EXPECT_TRUE(Same(Placed(w[2]), RECT{0, 0, 400, 100}));
  EXPECT_TRUE(Same(Placed(w[0]), RECT{0, 200, 400, 300}));
  // Four make a square; five put the one left over in the last column.
  w[3] = Child("Win");
  SendMessage(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  EXPECT_TRUE(Same(Placed(w[3]), RECT{0, 0, 200, 150}));
  EXPECT_TRUE(Same(Placed(w[2]), RECT{0, 150, 200, 300}));
  EXPECT_TRUE(Same(Placed(w[0]), RECT{200, 150, 400, 300}));
  HWND fifth = Child("Win");
  SendMessage(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  EXPECT_TRUE(Same(Placed(fifth), RECT{0, 0, 200, 150}));
  EXPECT_TRUE(Same(Placed(w[0]), RECT{200, 200, 400, 300}));
  // Cascading steps by a caption and a frame (24), as many times as a third of the height
  // holds (4); the active child ends in front.
  SendMessage(client_, WM_MDICASCADE, 0, 0);
  EXPECT_TRUE(Same(Placed(w[0]), RECT{0, 0, 304, 204}));
  EXPECT_TRUE(Same(Placed(w[1]), RECT{24, 24, 328, 228}));
  EXPECT_TRUE(Same(Placed(fifth), RECT{96, 96, 400, 300}));
  EXPECT_EQ(GetWindow(client_, GW_CHILD), fifth);
  // An iconic child stays in the icon row, which the others leave free.
  ShowWindow(w[0], SW_MINIMIZE);
  SendMessage(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  EXPECT_TRUE(IsIconic(w[0]));
  EXPECT_EQ(Placed(w[1]).bottom, 300 - GetSystemMetrics(SM_CYICONSPACING));
  Clear();
}

TEST_F(MdiTest, DefaultPlacesCascadeAndMaximizedClientsMakeMaximizedChildren) {
  HWND a = Child("A");
  HWND b = Child("B");
  EXPECT_TRUE(Same(Placed(a), RECT{0, 0, 304, 204}));
  EXPECT_TRUE(Same(Placed(b), RECT{24, 24, 328, 228}));
  HWND fixed = Child("Fixed", 10, 20, 100, 50);
  EXPECT_TRUE(Same(Placed(fixed), RECT{10, 20, 110, 70}));
  SendMessage(client_, WM_MDIMAXIMIZE, fixed, 0);
  HWND c = Child("C");
  EXPECT_TRUE(IsZoomed(c));
  EXPECT_FALSE(IsZoomed(fixed));
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(GetSubMenu(bar_, 0), GetSystemMenu(c, FALSE));
  Clear();
}

TEST_F(MdiTest, SysAccelKeysGoToTheActiveChild) {
  HWND a = Child("A");
  HWND b = Child("B");
  BYTE keys[256] = {};
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  MSG m{};
  m.hwnd = b;
  m.message = WM_KEYDOWN;
  m.wParam = VK_F6;
  Clear();
  EXPECT_TRUE(TranslateMDISysAccel(client_, &m));
  EXPECT_EQ(Active(), a);
  // Ctrl+Tab is the other key of the next window, with Shift the previous one.
  m.wParam = VK_TAB;
  EXPECT_TRUE(TranslateMDISysAccel(client_, &m));
  EXPECT_EQ(Active(), b);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  EXPECT_TRUE(TranslateMDISysAccel(client_, &m));
  EXPECT_EQ(Active(), a);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  m.wParam = VK_F4;
  EXPECT_TRUE(TranslateMDISysAccel(client_, &m));
  EXPECT_FALSE(IsWindow(a));
  m.wParam = 'A';
  EXPECT_FALSE(TranslateMDISysAccel(client_, &m));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  m.wParam = VK_F4;
  EXPECT_FALSE(TranslateMDISysAccel(client_, &m));
  EXPECT_TRUE(IsWindow(b));
  Clear();
}

TEST_F(MdiTest, SetMenuMovesTheListAndTheMaximizedChildsItems) {
  HWND a = Child("Alpha");
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  HMENU bar2 = CreateMenu(), window2 = CreatePopupMenu();
  AppendMenu(bar2, MF_POPUP, window2, "&Windows");
  EXPECT_EQ(static_cast<HMENU>(SendMessage(client_, WM_MDISETMENU, 0, MAKELPARAM(bar2, window2))),
            bar_);
  EXPECT_EQ(GetMenu(frame_), bar2);
  EXPECT_EQ(GetMenuItemCount(bar_), 1);  // the old bar is as it was
  EXPECT_EQ(GetMenuItemCount(window_), 1);
  ASSERT_EQ(GetMenuItemCount(bar2), 3);
  EXPECT_EQ(GetSubMenu(bar2, 0), GetSystemMenu(a, FALSE));
  EXPECT_EQ(GetMenuItemID(bar2, 2), SC_RESTORE);
  EXPECT_EQ(GetMenuItemCount(window2), 1);  // an empty menu gets no separator
  EXPECT_EQ(MenuText(window2, 0), "&1 Alpha");
  DestroyMenu(bar_);
  Clear();
}

TEST_F(MdiTest, AllChildStylesKeepsTheStyleAskedFor) {
  NewClient(MDIS_ALLCHILDSTYLES);
  HWND plain = Child("Plain", 0, 0, 100, 100, WS_BORDER);
  DWORD style = static_cast<DWORD>(GetWindowLong(plain, GWL_STYLE));
  EXPECT_EQ(style & (WS_CHILD | WS_BORDER | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE),
            WS_CHILD | WS_BORDER);  // not shown: it was not asked to be
  EXPECT_EQ(Active(), 0);
  HWND shown = Child("Shown", 0, 0, 100, 100, WS_CAPTION | WS_VISIBLE);
  EXPECT_EQ(GetWindowLong(shown, GWL_STYLE) & WS_THICKFRAME, 0);
  EXPECT_EQ(Active(), shown);
  Clear();
}

TEST_F(MdiTest, AHiddenMaximizedChildIsSizedButNeitherShownNorActivated) {
  NewClient(MDIS_ALLCHILDSTYLES);
  HWND shown = Child("Shown", 0, 0, 100, 100, WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
  Clear();
  HWND hidden = Child("Hidden", 10, 10, 100, 100, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE);
  Keep({WM_SHOWWINDOW, WM_NCACTIVATE, WM_MDIACTIVATE, WM_SETFOCUS, WM_NCPAINT});
  EXPECT_TRUE(Check({}));
  EXPECT_TRUE(IsZoomed(hidden));
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(Active(), shown);
  RECT inner;
  GetClientRect(hidden, &inner);
  EXPECT_EQ(inner.right, 400);
  EXPECT_EQ(inner.bottom, 300);
  Clear();
}

TEST_F(MdiTest, TheClientShowsScrollBarsOnlyWhileChildrenLieOutside) {
  NewClient(WS_HSCROLL | WS_VSCROLL);
  RECT area = {};
  GetClientRect(client_, &area);
  EXPECT_EQ(area.right, 400);  // none shown yet
  EXPECT_EQ(area.bottom, 300);
  HWND c = Child("Wide", 350, 10, 100, 100);
  GetClientRect(client_, &area);
  EXPECT_EQ(area.bottom, 300 - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(area.right, 400);
  INT lo = 0, hi = 0;
  GetScrollRange(client_, SB_HORZ, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  // Scrolling moves the children under the view.
  SendMessage(client_, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Placed(c).left, 350 - GetSystemMetrics(SM_CXHSCROLL));
  SendMessage(client_, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Placed(c).right, 400);
  GetClientRect(client_, &area);
  EXPECT_EQ(area.bottom, 300);  // all inside again: the bar is gone
  Clear();
}

TEST_F(MdiTest, AltMinusOpensTheChildsSystemMenu) {
  HWND a = Child("Alpha");
  ASSERT_EQ(GetFocus(), a);
  HMENU sys = GetSystemMenu(a, FALSE);
  Clear();
  input::Script({input::KeyDown(VK_MENU), input::Char('-'), input::KeyUp(VK_MENU),
                 input::KeyDown(VK_ESCAPE), input::KeyDown(VK_ESCAPE)});
  Pump();
  Keep({WM_INITMENU, WM_INITMENUPOPUP});
  EXPECT_TRUE(Check({
      {WM_INITMENU, sent | defwinproc | wparam, sys},
      {WM_INITMENUPOPUP, sent | defwinproc | wparam | lparam, sys, MAKELPARAM(0, TRUE)},
  }));
}

TEST_F(MdiTest, AClickInAnInactiveChildOrOnItsCaptionActivatesIt) {
  HWND a = Child("A", 0, 0, 100, 100);
  HWND b = Child("B", 200, 0, 100, 100);
  EXPECT_EQ(Active(), b);
  POINT p{50, 60};  // in a's client area
  ClientToScreen(client_, &p);
  input::Script({input::Down(p.x, p.y), input::Up(p.x, p.y)});
  Pump();
  EXPECT_EQ(Active(), a);
  p = POINT{250, 10};  // on b's caption
  ClientToScreen(client_, &p);
  input::Script({input::Down(p.x, p.y), input::Up(p.x, p.y)});
  Pump();
  EXPECT_EQ(Active(), b);
  Clear();
}

}  // namespace
