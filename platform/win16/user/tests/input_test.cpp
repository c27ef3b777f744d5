// Keys through TranslateMessage, and mouse clicks, activation by click as the press is taken
// and double clicks.
#include "msgseq.h"

namespace {

using namespace seq;
using input::Button;

// Each test scripts input and lets Pump carry it through the queue; Check then compares the window
// procedures' log, in order, with a list whose flags say which fields count. Steps wait until Pump
// or FeedNext takes them, so a test can look at the state between input and message.
class InputSeq : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    // A popup with a plain border: its client starts at (11, 21) on the screen.
    hwnd_ = CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 20, 100, 80,
                         0, 0, 0, nullptr);
    // Creating a visible window causes messages of its own; they are handled and dropped here so
    // that a test's log starts with its own input.
    Pump();
    Clear();
  }
  HWND hwnd_ = 0;
};

TEST_F(InputSeq, TypedCapitalBecomesKeysAndOneChar) {
  input::Script({input::Char('A')});
  Pump();
  // WM_CHAR repeats the lParam of the press, and the release is that value with the top two bits
  // set. Shift makes no character itself but turns 'a' into 'A'.
  EXPECT_TRUE(Check({
      {WM_KEYDOWN, posted | wparam | lparam, VK_SHIFT, 0x002A0001},
      {WM_KEYDOWN, posted | wparam | lparam, 'A', 0x001E0001},
      {WM_CHAR, posted | wparam | lparam, 'A', 0x001E0001},
      {WM_KEYUP, posted | wparam | lparam, 'A', static_cast<LPARAM>(0xC01E0001u)},
      {WM_KEYUP, posted | wparam | lparam, VK_SHIFT, static_cast<LPARAM>(0xC02A0001u)},
  }));
}

TEST_F(InputSeq, AltKeysAreSystemKeys) {
  input::Script(
      {input::KeyDown(VK_MENU), input::KeyDown('F'), input::KeyUp('F'), input::KeyUp(VK_MENU)});
  Pump();
  // Bit 0x20000000 is set while Alt is held: the release of F still has it (0xE021...), the
  // release of Alt itself has not (0xC038...), though it too comes as WM_SYSKEYUP. Shift is up, so
  // the character is a small 'f'.
  EXPECT_TRUE(Check({
      {WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
      {WM_SYSKEYDOWN, posted | wparam | lparam, 'F', 0x20210001},
      {WM_SYSCHAR, posted | wparam | lparam, 'f', 0x20210001},
      // Alt with a key asks for the menu of that mnemonic (the window has none).
      {WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 'f'},
      {WM_SYSKEYUP, posted | wparam | lparam, 'F', static_cast<LPARAM>(0xE0210001u)},
      {WM_SYSKEYUP, posted | wparam | lparam, VK_MENU, static_cast<LPARAM>(0xC0380001u)},
  }));
}

TEST_F(InputSeq, RepeatedKeyDownHasThePreviousStateBit) {
  input::Script({input::KeyDown(VK_LEFT), input::KeyDown(VK_LEFT), input::KeyUp(VK_LEFT)});
  Pump();
  // No release lies between the presses, as when a key is held; the second lParam is the first
  // plus 0x40000000.
  EXPECT_TRUE(Check({
      {WM_KEYDOWN, posted | wparam | lparam, VK_LEFT, 0x014B0001},
      {WM_KEYDOWN, posted | wparam | lparam, VK_LEFT, 0x414B0001},
      {WM_KEYUP, posted | wparam | lparam, VK_LEFT, static_cast<LPARAM>(0xC14B0001u)},
  }));
}

TEST_F(InputSeq, KeyStateFollowsTheMessagesTakenAndAsyncStateTheInput) {
  input::Script({input::KeyDown(VK_CAPITAL), input::KeyUp(VK_CAPITAL), input::KeyDown(VK_SHIFT)});
  // FeedNext moves one step into the queue and takes no message, so three calls bring in the whole
  // script. Pump would take the messages as well and hide the difference between the two key
  // states.
  input::FeedNext();
  input::FeedNext();
  input::FeedNext();
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);  // nothing taken yet
  Pump();
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);  // toggled, up
  BYTE keys[256];
  GetKeyboardState(keys);
  EXPECT_EQ(keys[VK_SHIFT] & 0x80, 0x80);
  // This changes a copy; GetKeyState sees Shift as up once SetKeyboardState has written the table
  // back, although the script has no release for it.
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputSeq, ClickInClient) {
  Ignore({});
  input::Script({input::Down(30, 40), input::Up(30, 40)});
  Pump();
  // The hit test has screen coordinates, the button messages client ones: (30 - 11, 40 - 21) is
  // (19, 19). MK_LBUTTON is gone at the release because wParam gives the state after the event.
  // Entries without a wparam or lparam flag leave that field unchecked.
  EXPECT_TRUE(Check({
      {WM_NCHITTEST, sent | lparam, 0, MAKELPARAM(30, 40)},
      {WM_SETCURSOR, sent | wparam | lparam, hwnd_, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(19, 19)},
      {WM_NCHITTEST, sent},
      {WM_SETCURSOR, sent | lparam, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONUP)},
      {WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(19, 19)},
  }));
}

TEST_F(InputSeq, DoubleClickNeedsTimeAndPlace) {
  // The wait and the sideways step come between the two clicks; the last field is the message
  // expected for the second press. A step of 2 pixels still counts as the same place, 3 does not.
  struct Case {
    DWORD wait;
    INT dx;
    UINT second;
  } cases[] = {
      {100, 0, WM_LBUTTONDBLCLK},
      {100, 2, WM_LBUTTONDBLCLK},
      {100, 3, WM_LBUTTONDOWN},  // too far
      {501, 0, WM_LBUTTONDOWN},  // too late
  };
  for (const Case& c : cases) {
    machine_.Advance(5000);  // far from any click before
    input::Script({input::Down(30, 40), input::Up(30, 40), input::Wait(c.wait),
                   input::Down(static_cast<INT>(30 + c.dx), 40),
                   input::Up(static_cast<INT>(30 + c.dx), 40)});
    Pump();
    EXPECT_TRUE(Check({
        {WM_LBUTTONDOWN, posted},
        {WM_LBUTTONUP, posted},
        {c.second, posted},
        {WM_LBUTTONUP, posted},
    })) << "wait "
        << c.wait << " dx " << c.dx;
  }
}

TEST_F(InputSeq, NoDoubleClickWithoutTheClassStyle) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Plain";
  RegisterClass(&wc);
  // The window procedure below must be a lambda without captures to convert to a function pointer,
  // so what it collects needs static storage.
  static std::vector<UINT> got;
  got.clear();
  HWND plain =
      CreateWindow("Plain", nullptr, WS_POPUP | WS_VISIBLE, 200, 200, 50, 50, 0, 0, 0, nullptr);
  SetWindowLong(plain, GWL_WNDPROC,
                reinterpret_cast<intptr_t>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                  if (m >= WM_LBUTTONDOWN && m <= WM_LBUTTONDBLCLK) got.push_back(m);
                  return DefWindowProc(h, m, w, l);
                }));
  input::Script(
      {input::Down(210, 210), input::Up(210, 210), input::Down(210, 210), input::Up(210, 210)});
  Pump();
  EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// The press is queued as it is; it activates its window only when it is taken, so what was
// posted before it is handled first, and what the window losing the activation posts comes
// after the press. The pointer shape follows the activation.
LRESULT PostsWhenDeactivated(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This runs while the press is being taken, so the posted message has to wait until the press
  // has been delivered.
  if (message == WM_ACTIVATE && wParam == WA_INACTIVE) PostMessage(hwnd, WM_USER + 2, 0, 0);
  return LogThen(hwnd, message, wParam, lParam, parent, DefWindowProc);
}

TEST_F(InputSeq, ClickActivatesAsItIsTakenAfterWhatWasPostedBefore) {
  // It lies clear of the first window, so the press at (30, 40) hits hwnd_ and the activation has
  // to move from one to the other.
  HWND other =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, 0, 0, 0, nullptr);
  SetWindowLong(other, GWL_WNDPROC, reinterpret_cast<intptr_t>(&PostsWhenDeactivated));
  Pump();
  SetActiveWindow(other);
  Clear();
  Ignore({WM_NCHITTEST});
  PostMessage(other, WM_USER + 1, 0, 0);
  input::Script({input::Down(30, 40)});
  ASSERT_TRUE(input::FeedNext());
  EXPECT_EQ(GetActiveWindow(), other) << "nothing happens before the press is taken";
  MSG m;
  // The filter reaches past WM_USER + 1 to the press, and PM_NOREMOVE leaves both queued in their
  // order for Pump.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_EQ(GetActiveWindow(), other) << "looking at the press leaves it queued";
  Pump();
  // WM_USER + 1 is handled while the other window is still active. Taking the press then asks
  // hwnd_, raises it, deactivates the old window before activating the new one and moves the
  // focus; the cursor message and the press itself follow.
  EXPECT_TRUE(Check({
      {WM_USER + 1, posted | parent},
      {WM_MOUSEACTIVATE, sent | wparam | lparam, hwnd_, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {WM_WINDOWPOSCHANGING, sent},
      {WM_WINDOWPOSCHANGED, sent},
      {WM_NCACTIVATE, sent | parent | wparam, FALSE},
      {WM_ACTIVATE, sent | parent | wparam, WA_INACTIVE},
      {WM_NCACTIVATE, sent | wparam, TRUE},
      {WM_ACTIVATE, sent | wparam | lparam, WA_CLICKACTIVE, MAKELPARAM(other, 0)},
      {WM_KILLFOCUS, sent | parent | defwinproc},
      {WM_SETFOCUS, sent | defwinproc},
      {WM_SETCURSOR, sent | wparam | lparam, hwnd_, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(19, 19)},
      {WM_USER + 2, posted | parent},
  }));
  EXPECT_EQ(GetActiveWindow(), hwnd_);
}

// What WM_MOUSEACTIVATE answers decides whether the window is activated and whether the press
// reaches it; the release always does.
LRESULT mouseAnswer = 0;
// A window procedure cannot reach the fixture, so the answer to give and the messages seen are
// globals, set anew before each press.
std::vector<UINT> buttonsSeen;
LRESULT Answers(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning here keeps DefWindowProc from giving an answer of its own.
  if (message == WM_MOUSEACTIVATE) return mouseAnswer;
  if (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK) buttonsSeen.push_back(message);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(InputSeq, TheMouseActivateAnswerDecidesActivationAndThePress) {
  struct Case {
    LRESULT answer;
    bool activated;
    std::vector<UINT> got;
  } cases[] = {
      {MA_ACTIVATE, true, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {MA_NOACTIVATE, false, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {MA_ACTIVATEANDEAT, true, {WM_LBUTTONUP}},
      {MA_NOACTIVATEANDEAT, false, {WM_LBUTTONUP}},
  };
  SetWindowLong(hwnd_, GWL_WNDPROC, reinterpret_cast<intptr_t>(&Answers));
  HWND other =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, 0, 0, 0, nullptr);
  for (const Case& c : cases) {
    // The other window gets the activation back so that each press meets an inactive window and
    // its answer makes a difference.
    SetActiveWindow(other);
    Pump();
    mouseAnswer = c.answer;
    buttonsSeen.clear();
    machine_.Advance(5000);  // no double click with the case before
    input::Script({input::Down(30, 40), input::Up(30, 40)});
    Pump();
    EXPECT_EQ(GetActiveWindow(), c.activated ? hwnd_ : other) << "answer " << c.answer;
    EXPECT_EQ(buttonsSeen, c.got) << "answer " << c.answer;
  }
}

TEST_F(InputSeq, ClickOnDisabledWindowBeepsAndIsLost) {
  EnableWindow(hwnd_, FALSE);
  Clear();
  Ignore({});
  input::Script({input::Down(30, 40), input::Up(30, 40)});
  Pump();
  // HTERROR is negative, so the cast keeps the 16 bits that fit the low word of lParam. Nothing is
  // ignored here, so the list also shows that a disabled window gets neither hit tests nor button
  // messages. The press beeps, the release does not.
  EXPECT_TRUE(Check({
      {WM_SETCURSOR, sent | lparam, 0, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN)},
      {WM_SETCURSOR, sent | lparam, 0, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONUP)},
  }));
  EXPECT_EQ(input::Beeps(), (std::vector<UINT>{0}));
}

TEST_F(InputSeq, PointerShapeFollowsTheFrame) {
  CreateWindow("SeqWindow", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 100, 0, 0, 0,
               nullptr);
  Pump();
  // The frame starts at (300, 300): x = 301 is on its left border, y = 301 on its top border, both
  // together are the corner, and (400, 310) is in the caption.
  struct Case {
    INT x, y;
    LPCSTR shape;
  } cases[] = {{301, 350, IDC_SIZEWE},
               {400, 301, IDC_SIZENS},
               {301, 301, IDC_SIZENWSE},
               {400, 310, IDC_ARROW}};
  for (const Case& c : cases) {
    input::Script({input::MouseMove(c.x, c.y)});
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, c.shape)) << c.x << "," << c.y;
    // SetCursor(0) returns the shape it replaces and leaves none, so the next case cannot pass on
    // a shape left from this one.
    EXPECT_EQ(SetCursor(0), LoadCursor(0, c.shape)) << c.x << "," << c.y;
    EXPECT_EQ(GetCursor(), 0);
  }
}

TEST_F(InputSeq, CaptionDoubleClickIsANonClientDoubleClick) {
  HWND framed = CreateWindow("SeqWindow", "T", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 100,
                             0, 0, 0, nullptr);
  Pump();
  Clear();
  // The third press needs no release, since the double click acts on the press.
  input::Script({input::Down(400, 310), input::Up(400, 310), input::Down(400, 310)});
  Pump();
  std::vector<UINT> got;
  for (const Entry& e : Log())
    if (e.message >= WM_NCLBUTTONDOWN && e.message <= WM_NCLBUTTONDBLCLK && (e.flags & posted))
      got.push_back(e.message);
  // The first press starts the loop that moves the window; its release ends that loop and
  // never reaches the window.
  EXPECT_EQ(got, (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
  EXPECT_TRUE(IsZoomed(framed));  // a caption double click maximizes
  Clear();
}

}  // namespace

// HTTRANSPARENT passes the mouse to the window beneath: a group box lying over a sibling gives
// it the clicks over it, and where nothing lies beneath, its parent gets them.
TEST_F(InputSeq, ATransparentChildHandsTheClickToTheWindowBeneath) {
  // On the screen this child covers (21, 31) to (51, 61), all of it under the group box. The point
  // (31, 41) is in both, (30, 80) in the group box alone.
  HWND below = CreateWindow("SeqWindow", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, hwnd_, 0,
                            0, nullptr);
  HWND group = CreateWindow("BUTTON", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 90, 70,
                            hwnd_, 0, 0, nullptr);
  // The group box must be in front, or the click would reach the sibling directly and show nothing
  // about passing through.
  SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(WindowFromPoint(POINT{11 + 20, 21 + 20}), group);
  Pump();
  Clear();
  Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_PARENTNOTIFY, WM_MOUSEMOVE});
  // Over the sibling beneath, then where only the parent lies beneath (client 19, 59).
  input::Script({input::Down(31, 41), input::Up(31, 41), input::Down(30, 80), input::Up(30, 80)});
  Pump();
  // The last field is the window that must get the message, and the coordinates are its own: 31 -
  // 21 is 10 in the sibling, 80 - 21 is 59 in the parent. The second press follows without a wait
  // but is too far away for a double click.
  EXPECT_TRUE(Check({
      {WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(10, 10), below},
      {WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(10, 10), below},
      {WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(19, 59), hwnd_},
      {WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(19, 59), hwnd_},
  }));
}
