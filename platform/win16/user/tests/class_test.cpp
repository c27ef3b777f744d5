// Classes, class and window words and longs, subclassing, the window tree and geometry.
#include <cstring>

#include "msgseq.h"

namespace {

using namespace seq;

class ClassTest : public SeqTest {};

// Hands every message to DefWindowProc. Windows of these classes therefore leave nothing in the
// message log, and the address serves as a known value to compare GCL_WNDPROC with.
LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

TEST_F(ClassTest, RegistrationRulesAndLookup) {
  WNDCLASS wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = Plain;
  wc.cbClsExtra = 4;
  wc.cbWndExtra = 10;
  wc.hInstance = 0x0111;
  wc.hbrBackground = 6;  // COLOR_WINDOW + 1
  wc.lpszClassName = "MyClass";
  ATOM atom = RegisterClass(&wc);
  // Atoms for names start at 0xC000; the values below that are integer atoms.
  EXPECT_GE(atom, 0xC000);
  // Name and instance together identify a class, so the same name fails for 0x0111 a second time
  // but succeeds for 0x0222.
  EXPECT_EQ(RegisterClass(&wc), 0);  // once per instance
  wc.hInstance = 0x0222;
  EXPECT_NE(RegisterClass(&wc), 0);  // another instance may have its own
  WNDCLASS sys = wc;
  // The mixed case matters: names of system classes are found whatever their case. A program
  // cannot register one of them again, even under an instance of its own.
  for (const char* name : {"BUTTON", "edit", "ListBox"}) {
    sys.lpszClassName = name;
    EXPECT_EQ(RegisterClass(&sys), 0) << name;
    // The call overwrites sys with the system class it finds, so the name has to be set anew at
    // the start of each round.
    EXPECT_TRUE(GetClassInfo(0, name, &sys)) << name;
  }
  // The dialog class answers to its integer atom as to its name.
  WNDCLASS dialog, byAtom;
  ASSERT_TRUE(GetClassInfo(0, "#32770", &dialog));
  ASSERT_TRUE(GetClassInfo(0, MAKEINTATOM(32770), &byAtom));
  EXPECT_EQ(byAtom.lpfnWndProc, dialog.lpfnWndProc);
  EXPECT_FALSE(GetClassInfo(0, MAKEINTATOM(32771), &byAtom));
  WNDCLASS got;
  // Found under another spelling of the case, with the values it was registered with. Instance
  // 0x0333 below registered nothing and finds nothing.
  ASSERT_TRUE(GetClassInfo(0x0111, "myclass", &got));
  EXPECT_EQ(got.style, CS_OWNDC);
  EXPECT_EQ(got.cbWndExtra, 10);
  EXPECT_EQ(got.hbrBackground, 6);
  EXPECT_FALSE(GetClassInfo(0x0333, "MyClass", &got));

  // The instance selects between the two classes named MyClass. This one is the first, whose atom
  // is compared below.
  HWND hwnd = CreateWindow("MyClass", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0x0111, nullptr);
  ASSERT_NE(hwnd, 0);
  char name[32];
  EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 7);
  EXPECT_STREQ(name, "MyClass");
  // The size counts the closing zero, so a buffer of 3 holds two characters, and the result is the
  // number copied without the zero.
  EXPECT_EQ(GetClassName(hwnd, name, 3), 2);
  EXPECT_STREQ(name, "My");
  EXPECT_EQ(GetClassWord(hwnd, GCW_ATOM), atom);
  EXPECT_FALSE(UnregisterClass("MyClass", 0x0111));  // a window still uses it
  DestroyWindow(hwnd);
  // Succeeds now that the last window of the class is gone. The system classes can never be
  // removed this way.
  EXPECT_TRUE(UnregisterClass("MyClass", 0x0111));
  EXPECT_FALSE(UnregisterClass("BUTTON", 0));
}

TEST_F(ClassTest, GlobalClassIsFoundFromAnyInstance) {
  WNDCLASS wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = Plain;
  wc.hInstance = 0x0111;
  wc.lpszClassName = "Shared";
  ASSERT_NE(RegisterClass(&wc), 0);
  // Instance 0x0999 registered nothing itself. CS_GLOBALCLASS is what makes the class visible to
  // it.
  EXPECT_NE(CreateWindow("Shared", nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, 0x0999, nullptr), 0);
}

// A class belongs to the module, not to the single running instance: a second copy of the program
// finds what the first registered, although its instance handle differs.
TEST_F(ClassTest, InstancesOfOneModuleShareItsClasses) {
  const Task* first = machine_.FindTask(machine_.CurrentTask());
  const HINSTANCE hFirst = first->hInstance;
  // The handle and the name are copied before more tasks are started, so nothing below depends on
  // the pointer to the first task staying valid.
  const std::string module = first->moduleName;
  WNDCLASS wc;
  wc.lpfnWndProc = Plain;
  wc.hInstance = hFirst;
  wc.lpszClassName = "ModuleClass";
  ASSERT_NE(RegisterClass(&wc), 0);
  const HINSTANCE hSecond = machine_.FindTask(machine_.StartTask(module))->hInstance;
  ASSERT_NE(hSecond, hFirst);
  EXPECT_NE(CreateWindow("ModuleClass", nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, hSecond, nullptr), 0);
  // Another module's instance does not see it.
  const HINSTANCE hOther = machine_.FindTask(machine_.StartTask("OTHER"))->hInstance;
  EXPECT_EQ(CreateWindow("ModuleClass", nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, hOther, nullptr), 0);
}

TEST_F(ClassTest, ClassWordsAndLongs) {
  WNDCLASS wc;
  wc.lpfnWndProc = Plain;
  wc.cbClsExtra = 12;
  wc.lpszClassName = "Words";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("Words", nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  // The setters return the value from before, which is 0 for a field not yet set.
  EXPECT_EQ(SetClassWord(hwnd, GCW_HICON, 0x1234), 0);
  EXPECT_EQ(GetClassWord(hwnd, GCW_HICON), 0x1234);
  EXPECT_EQ(SetClassWord(hwnd, GCW_HCURSOR, 0x55), 0);
  EXPECT_EQ(SetClassWord(hwnd, GCW_HBRBACKGROUND, 16), 0);
  EXPECT_EQ(SetClassWord(hwnd, GCW_STYLE, CS_DBLCLKS | CS_SAVEBITS), 0);
  EXPECT_EQ(GetClassWord(hwnd, GCW_STYLE), CS_DBLCLKS | CS_SAVEBITS);
  EXPECT_EQ(GetClassWord(hwnd, GCW_CBCLSEXTRA), 12);
  // A pointer kept in a class long comes back whole.
  int object = 0;
  // A host pointer can be wider than the four bytes a long takes in the Win16 layout, yet it must
  // not be cut short.
  EXPECT_EQ(SetClassLong(hwnd, 4, reinterpret_cast<intptr_t>(&object)), 0);
  EXPECT_EQ(GetClassLong(hwnd, 4), reinterpret_cast<intptr_t>(&object));
  // A long at offset 10 would end at 14, past the 12 extra bytes, so the result is 0.
  EXPECT_EQ(GetClassLong(hwnd, 10), 0);  // past the extra bytes
  EXPECT_EQ(GetClassLong(hwnd, GCL_WNDPROC), reinterpret_cast<intptr_t>(&Plain));
}

TEST_F(ClassTest, WindowExtraBytesKeepWin16LayoutAndWholePointers) {
  WNDCLASS wc;
  wc.lpfnWndProc = Plain;
  // Room for two longs, at offsets 0 and 4.
  wc.cbWndExtra = 8;
  wc.lpszClassName = "Extra";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("Extra", nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  EXPECT_EQ(SetWindowLong(hwnd, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowWord(hwnd, 0), 0x5678);  // little-endian, as in Win16
  EXPECT_EQ(GetWindowWord(hwnd, 2), 0x1234);
  SetWindowWord(hwnd, 2, 0xABCD);
  // Writing the upper word leaves the lower one alone: 0xABCD over 0x1234 gives 0xABCD5678. The
  // cast keeps 32 bits, as the top bit is set and a wider result could be sign-extended.
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(hwnd, 0)), 0xABCD5678u);
  int object = 0;
  SetWindowLong(hwnd, 4, reinterpret_cast<intptr_t>(&object));
  EXPECT_EQ(GetWindowLong(hwnd, 4), reinterpret_cast<intptr_t>(&object));
  SetWindowWord(hwnd, 4, 0);  // a word over the pointer ends it
  // Once a word is written over part of it, the stored pointer must not come back whole, or the
  // long would disagree with its own bytes.
  EXPECT_NE(GetWindowLong(hwnd, 4), reinterpret_cast<intptr_t>(&object));
  // Out of range: nothing read or written.
  EXPECT_EQ(SetWindowLong(hwnd, 5, 1), 0);
  EXPECT_EQ(GetWindowWord(hwnd, 7), 0);
  EXPECT_EQ(GetWindowWord(hwnd, -2), 0);
}

TEST_F(ClassTest, SubclassingThroughTheWindowProcedure) {
  // Static, because a lambda used as a window procedure cannot capture locals. The counter is set
  // to 0 again on entry since statics outlive a run of the test.
  static WNDPROC previous = nullptr;
  static int seen = 0;
  seen = 0;
  HWND hwnd = CreateWindow("SeqWindow", "Text", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // The plus sign turns the lambda into a plain function pointer, which the cast to intptr_t
  // needs.
  auto sub = +[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_GETTEXTLENGTH) ++seen;
    return CallWindowProc(previous, h, m, w, l);
  };
  // SetWindowLong returns the procedure it replaces. The subclass needs it to pass messages on, so
  // it has to be stored before the next message arrives.
  previous =
      reinterpret_cast<WNDPROC>(SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(sub)));
  EXPECT_NE(previous, nullptr);
  Clear();
  EXPECT_EQ(GetWindowTextLength(hwnd), 4);
  EXPECT_EQ(seen, 1);
  // The message went through the subclass once and then reached the class procedure, which logged
  // it. Clear() above removed what the creation had logged.
  EXPECT_TRUE(Check({{WM_GETTEXTLENGTH, sent}}));
  char text[8];
  EXPECT_EQ(GetWindowText(hwnd, text, 3), 2);
  EXPECT_STREQ(text, "Te");
  SetWindowText(hwnd, "New");
  // The 3 is the buffer size given to GetWindowText, passed on in wParam. It includes the closing
  // zero, which is why "Text" came back as "Te".
  EXPECT_TRUE(Check({{WM_GETTEXT, sent | wparam, 3}, {WM_SETTEXT, sent}}));
  GetWindowText(hwnd, text, sizeof text);
  EXPECT_STREQ(text, "New");
}

TEST_F(ClassTest, StylesAndOwner) {
  HWND owner = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPED, 0, 0, 200, 200, 0, 0, 0, nullptr);
  HWND popup = CreateWindowEx(WS_EX_TOPMOST, "SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, owner, 0,
                              0, nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindowWord(popup, GWW_HWNDPARENT), owner);
  // Overlapped windows always have a caption and clip their siblings.
  DWORD style = static_cast<DWORD>(GetWindowLong(owner, GWL_STYLE));
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the result is compared with the
  // full mask and not just with 0.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & WS_CLIPSIBLINGS, WS_CLIPSIBLINGS);
  EXPECT_EQ(GetWindowLong(popup, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  // Destroying the owner takes the owned window with it.
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(ClassTest, ZOrderWithTopAndBottomAndTopmost) {
  auto make = [](DWORD ex) {
    return CreateWindowEx(ex, "SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  };
  HWND a = make(0);
  HWND b = make(0);
  HWND t = make(WS_EX_TOPMOST);
  HWND c = make(0);  // a new window goes below the topmost one
  // Walks the top-level windows from the top down, so the first entry is the uppermost window.
  auto order = [] {
    std::vector<HWND> v;
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
    return v;
  };
  // Each new window goes on top of the ordinary ones, hence c, b, a, with the topmost t above them
  // although c was made later.
  EXPECT_EQ(order(), (std::vector<HWND>{t, c, b, a}));
  // The flags leave position, size and activation alone, so these calls change the order and
  // nothing else.
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, b, a, c}));
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A window made topmost goes above those that already are, so a passes t.
  EXPECT_EQ(order(), (std::vector<HWND>{a, t, b, c}));
  SetWindowPos(t, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The order looks the same, but t is now the first of the ordinary windows instead of the last
  // topmost one. That is why it can be put below c further down.
  EXPECT_EQ(order(), (std::vector<HWND>{a, t, b, c}));
  SetWindowPos(b, t, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The second argument names the window to go directly below. Since b already follows t, nothing
  // changes.
  EXPECT_EQ(order(), (std::vector<HWND>{a, t, b, c}));
  SetWindowPos(t, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{a, b, c, t}));
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), t);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
}

// Owned windows are always above their owner: raising the owner raises them with it.
TEST_F(ClassTest, OwnedWindowsStayAboveTheirOwner) {
  auto make = [](HWND owner) {
    return CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, owner, 0, 0, nullptr);
  };
  HWND owner = make(0);
  HWND owned = make(owner);
  HWND ownedByOwned = make(owned);
  HWND other = make(0);
  auto order = [] {
    std::vector<HWND> v;
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
    return v;
  };
  // Each window was made on top of those before it, and that already keeps the owned ones above
  // their owners.
  EXPECT_EQ(order(), (std::vector<HWND>{other, ownedByOwned, owned, owner}));
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The whole chain moves and keeps its inner order, including the window that is owned through
  // another owned one.
  EXPECT_EQ(order(), (std::vector<HWND>{ownedByOwned, owned, owner, other}));
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(owner, other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The owner is placed below the other window, and its owned windows go in between: still above
  // the owner, but not above the window it was put behind.
  EXPECT_EQ(order(), (std::vector<HWND>{other, ownedByOwned, owned, owner}));
  // Activation raises the owner the same way.
  SetActiveWindow(owner);
  EXPECT_EQ(order(), (std::vector<HWND>{ownedByOwned, owned, owner, other}));
}

TEST_F(ClassTest, DeferredPositionsApplyTogether) {
  HWND a = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HWND b = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HDWP d = BeginDeferWindowPos(2);
  // The handle has to be taken from each call, as DeferWindowPos may return another one than it
  // was given.
  d = DeferWindowPos(d, a, 0, 5, 5, 20, 20, SWP_NOZORDER);
  d = DeferWindowPos(d, b, 0, 7, 7, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  ASSERT_NE(d, 0);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 0);  // nothing moves before the end
  EXPECT_TRUE(EndDeferWindowPos(d));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right, 25);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 7);
  // SWP_NOSIZE ignores the zero size, so the width stays 10 and the right edge is 7 + 10 = 17. The
  // first window gets its new size: 5 + 20 = 25.
  EXPECT_EQ(r.right, 17);
  EXPECT_FALSE(EndDeferWindowPos(d));  // used up
  HDWP bad = BeginDeferWindowPos(1);
  // A handle that names no window makes the call fail with 0 in place of a handle.
  EXPECT_EQ(DeferWindowPos(bad, 0x7770, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(ClassTest, FrameGeometry) {
  struct Case {
    DWORD style;
    DWORD ex;
    BOOL menu;
    RECT frame;  // the amount the window reaches past its client on each side
  } cases[] = {
      {WS_POPUP, 0, FALSE, {0, 0, 0, 0}},
      {WS_POPUP | WS_BORDER, 0, FALSE, {1, 1, 1, 1}},
      {WS_OVERLAPPEDWINDOW, 0, FALSE, {4, 23, 4, 4}},
      {WS_OVERLAPPEDWINDOW, 0, TRUE, {4, 42, 4, 4}},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, FALSE, {4, 23, 4, 4}},
      {WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, FALSE, {1, 1, 17, 17}},
  };
  for (const Case& c : cases) {
    // The rectangle stands for the wanted client area and is grown to the window around it. The
    // differences below are written so that growth outwards is positive.
    RECT r{100, 100, 200, 200};
    AdjustWindowRectEx(&r, c.style, c.menu, c.ex);
    // In the table a menu adds 19 rows at the top, 23 to 42, and the scroll bars add 16 at the
    // right and bottom to the border of 1.
    EXPECT_EQ(100 - r.left, c.frame.left) << std::hex << c.style;
    EXPECT_EQ(100 - r.top, c.frame.top) << std::hex << c.style;
    EXPECT_EQ(r.right - 200, c.frame.right) << std::hex << c.style;
    EXPECT_EQ(r.bottom - 200, c.frame.bottom) << std::hex << c.style;
  }
}

TEST_F(ClassTest, MappingAndHitTests) {
  HWND main = CreateWindow("SeqWindow", "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200, 0,
                           0, 0, nullptr);
  HWND child =
      CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, main, 1, 0, nullptr);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // The window's position, then its frame (4 at the left, 23 at the top with the caption), then
  // the child's place in the client area.
  EXPECT_EQ(p.x, 100 + 4 + 10);
  EXPECT_EQ(p.y, 50 + 23 + 20);
  // The point is now on the screen, so taking it back through the parent gives the child's own
  // offset.
  ScreenToClient(main, &p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  POINT pts[2] = {{0, 0}, {5, 5}};
  MapWindowPoints(child, main, pts, 2);
  EXPECT_EQ(pts[1].x, 15);
  EXPECT_EQ(pts[1].y, 25);
  // The child starts at (114, 93) on the screen and is 50 by 40. The point (115, 95) is inside it,
  // while x = 105 is still left of it in the parent.
  EXPECT_EQ(WindowFromPoint(POINT{115, 95}), child);
  EXPECT_EQ(WindowFromPoint(POINT{105, 95}), main);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{11, 21}), child);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{1, 1}), main);
  // These points are in client coordinates: one without a child under it gives the parent itself,
  // and one outside the client area gives 0.
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{-1, 1}), 0);
  struct Hit {
    INT x, y;
    LRESULT code;
  } hits[] = {
      {101, 51, HTTOPLEFT},   {250, 51, HTTOP},     {398, 150, HTRIGHT},
      {105, 60, HTSYSMENU},   {250, 60, HTCAPTION}, {390, 60, HTMAXBUTTON},
      {375, 60, HTMINBUTTON}, {250, 150, HTCLIENT}, {398, 248, HTBOTTOMRIGHT},
      {99, 60, HTNOWHERE},
  };
  // WM_NCHITTEST takes screen coordinates. The window covers 100 to 399 across and 50 to 249 down,
  // so (398, 248) is in its lower right corner and x = 99 just misses it.
  for (const Hit& h : hits)
    EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(h.x, h.y)), h.code)
        << h.x << "," << h.y;
}

TEST_F(ClassTest, FindAndEnumerate) {
  HWND a = CreateWindow("SeqWindow", "Alpha", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  HWND b = CreateWindow("SeqParent", "Beta", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  HWND c = CreateWindow("SeqChild", nullptr, WS_CHILD, 0, 0, 1, 1, b, 1, 0, nullptr);
  HWND d = CreateWindow("SeqChild", nullptr, WS_CHILD, 0, 0, 1, 1, c, 1, 0, nullptr);
  EXPECT_EQ(FindWindow("seqwindow", nullptr), a);
  EXPECT_EQ(FindWindow(nullptr, "Beta"), b);
  // When both a class and a title are given, one window has to match both.
  EXPECT_EQ(FindWindow("SeqWindow", "Beta"), 0);
  std::vector<HWND> seen;
  EnumChildWindows(
      b,
      [](HWND h, LPARAM l) -> BOOL {
        // A lambda without captures can serve as the callback, so the list travels in the LPARAM.
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // The enumeration goes below the direct children: d is a child of c and follows it.
  EXPECT_EQ(seen, (std::vector<HWND>{c, d}));
  seen.clear();
  EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return FALSE;  // stops at once
      },
      reinterpret_cast<LPARAM>(&seen));
  // The window made last is uppermost and comes first. Returning FALSE ends the walk after it, so
  // a is not reached.
  EXPECT_EQ(seen, (std::vector<HWND>{b}));
}

}  // namespace
