// BUTTON: check states by type, clicks by mouse and by the space bar with what the parent
// hears, auto radio groups, the default push button, dialog codes, owner drawing, and the
// Windows 3.1 look as pixel masks, painted only while the button is visible.
#include "ctltest.h"

namespace {

using namespace ctl;
using seq::ColorBounds;
using seq::CountOf;
using seq::Pump;
using seq::Screen;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 0);  // the highlight, told apart from the window

const std::map<COLORREF, char> kLegend{
    {kBlack, 'K'}, {kWhite, 'W'}, {kFace, 'F'}, {kShadow, 'S'}, {kLight, 'H'}};

class ButtonTest : public CtlTest {
 protected:
  // The base set-up runs first and the colour change follows, so it holds for every test here.
  // With the highlight yellow, an H in a mask cannot be mistaken for the W of the window around
  // the button.
  void SetUp() override {
    CtlTest::SetUp();
    INT which[] = {COLOR_BTNHIGHLIGHT};
    COLORREF colors[] = {kLight};
    SetSysColors(1, which, colors);
  }
  // A press and a release at one point, then handled in full by Pump(). Most tests put their
  // button at (10, 10) with size 40 by 20, so Click(20, 20) lands inside it.
  void Click(INT x, INT y) {
    input::Script({input::Down(x, y), input::Up(x, y)});
    Pump();
  }
};

// Each row sets a check value and tells what is read back. Two-state types turn 2 into 1,
// three-state types turn 7 into 2, and push buttons, group boxes and owner-drawn buttons stay at 0
// whatever is set.
TEST_F(ButtonTest, CheckStatesFollowTheType) {
  struct Case {
    DWORD type;
    WPARAM set;
    LRESULT got;
  } cases[] = {
      {BS_CHECKBOX, 1, 1},   {BS_CHECKBOX, 2, 1},        {BS_AUTOCHECKBOX, 1, 1},
      {BS_3STATE, 2, 2},     {BS_AUTO3STATE, 7, 2},      {BS_RADIOBUTTON, 1, 1},
      {BS_PUSHBUTTON, 1, 0}, {BS_DEFPUSHBUTTON, 1, 0},   {BS_GROUPBOX, 1, 0},
      {BS_OWNERDRAW, 1, 0},  {BS_AUTORADIOBUTTON, 0, 0},
  };
  for (const Case& c : cases) {
    HWND b = Make("BUTTON", "x", c.type | WS_VISIBLE, 0, 0, 40, 20, 1);
    SendMessage(b, BM_SETCHECK, c.set, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.got) << c.type;
    // The low two bits of the state word repeat the check value. The mask drops the pushed bit (4)
    // and the focus bit (8), which have tests of their own.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & 3, c.got) << c.type;
    // The next case puts its button at the same place with the same id, so this one has to go
    // first.
    DestroyWindow(b);
  }
}

// The check carries over from click to click on one button: BS_AUTO3STATE runs 0, 1, 2 and back to
// 0. BS_CHECKBOX tells its parent of each click but stays at 0, because changing it is left to the
// program.
TEST_F(ButtonTest, ClicksChangeAutomaticChecksAndTellTheParent) {
  struct Case {
    DWORD type;
    std::vector<LRESULT> checks;  // after each of three clicks
  } cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_CHECKBOX, {0, 0, 0}},
      {BS_PUSHBUTTON, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HWND b = Make("BUTTON", "x", c.type | WS_VISIBLE, 10, 10, 40, 20, 7);
    for (LRESULT want : c.checks) {
      Click(20, 20);
      // One millisecond more than the double-click time passes, so the next press at the same
      // point starts a new click instead of completing a double click.
      input::Script({input::Wait(GetDoubleClickTime() + 1)});
      Pump();
      // The list must hold exactly one entry in every round, so this also relies on Notes()
      // starting afresh after each call.
      EXPECT_EQ(Notes(), std::vector<std::string>{"BN_CLICKED 7"}) << c.type;
      EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), want) << c.type;
    }
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
  }
}

// The press takes the mouse capture, which is why the button still hears of moves and of the
// release outside its rectangle. Leaving lifts it, coming back pushes it again, and where the
// mouse is released decides whether there was a click.
TEST_F(ButtonTest, ReleasingOutsideIsNoClick) {
  HWND b = Make("BUTTON", "x", BS_AUTOCHECKBOX | WS_VISIBLE, 10, 10, 40, 20, 7);
  // The button covers 10 to 49 across and 10 to 29 down, so (100, 100) is well outside.
  input::Script({input::Down(20, 20), input::MouseMove(100, 100)});
  Pump();
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);  // up again while outside
  input::Script({input::MouseMove(21, 21)});
  Pump();
  EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  // The button is drawn pushed at this moment, and the release itself is at an outside point. It
  // must therefore be judged by its own position, not by the last pushed state.
  input::Script({input::Up(100, 100)});
  Pump();
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(GetCapture(), 0);
}

// The types that do not report double clicks treat the second press as an ordinary one, so two
// fast clicks give two BN_CLICKED. The others report the first click and then BN_DOUBLECLICKED.
TEST_F(ButtonTest, DoubleClicksNotifyOnlyTheButtonsThatTellThem) {
  struct Case {
    DWORD type;
    std::vector<std::string> notes;
  } cases[] = {
      {BS_RADIOBUTTON, {"BN_CLICKED 3", "BN_DOUBLECLICKED 3"}},
      {BS_OWNERDRAW, {"BN_CLICKED 3", "BN_DOUBLECLICKED 3"}},
      {BS_PUSHBUTTON, {"BN_CLICKED 3", "BN_CLICKED 3"}},
      {BS_AUTORADIOBUTTON, {"BN_CLICKED 3", "BN_CLICKED 3"}},
  };
  for (const Case& c : cases) {
    HWND b = Make("BUTTON", "x", c.type | WS_VISIBLE, 10, 10, 40, 20, 3);
    // No time passes between the two clicks, which makes them a double click. The wait at the end
    // keeps the first press of the next case from being joined to this one.
    input::Script({input::Down(20, 20), input::Up(20, 20), input::Down(20, 20), input::Up(20, 20),
                   input::Wait(GetDoubleClickTime() + 1)});
    Pump();
    std::vector<std::string> heard;
    // The parent's notes can hold other entries too, such as the DRAW lines of an owner-drawn
    // button. Calling rfind with position 0 tests for the prefix "BN_", so just the notifications
    // are compared.
    for (const std::string& n : Notes())
      if (n.rfind("BN_", 0) == 0) heard.push_back(n);
    EXPECT_EQ(heard, c.notes) << c.type;
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButton) {
  HWND b = Make("BUTTON", "x", BS_AUTOCHECKBOX | WS_VISIBLE, 10, 10, 40, 20, 4);
  // Keys go to the window with the focus, so without this the space bar would not reach the
  // button.
  SetFocus(b);
  input::Script({input::KeyDown(VK_SPACE)});
  Pump();
  // The whole state word is compared: pushed (4) and focus (8) are set while the check bits are
  // still 0. Key down presses the button, and the check and the notification wait for key up.
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
  EXPECT_TRUE(Notes().empty());
  input::Script({input::KeyUp(VK_SPACE)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"BN_CLICKED 4"});
  // After the release the pushed bit is gone and the check has turned to 1, while the focus stays.
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
}

// A group starts at a button with WS_GROUP and ends before the next one that has it. Here r1, r2
// and r3 form one group, and the fourth button begins another.
TEST_F(ButtonTest, AutoRadioUnchecksItsGroupAndTakesTheTabStop) {
  HWND r1 = Make("BUTTON", "a", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, 0, 0, 40, 20, 1);
  HWND r2 = Make("BUTTON", "b", BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 20, 40, 20, 2);
  HWND r3 = Make("BUTTON", "c", BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 40, 40, 20, 3);
  HWND other = Make("BUTTON", "d", BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, 0, 60, 40, 20, 4);
  // None of the buttons is made with WS_TABSTOP. Setting the check by message is enough to give it
  // to r1, as the test of its style below shows.
  SendMessage(r1, BM_SETCHECK, 1, 0);
  SendMessage(other, BM_SETCHECK, 1, 0);
  EXPECT_NE(GetWindowLong(r1, GWL_STYLE) & WS_TABSTOP, 0);
  // The point (5, 25) is in r2, which covers rows 20 to 39.
  Click(5, 25);
  // The parent hears of the clicked button alone. That r1 lost its check is not reported.
  EXPECT_EQ(Notes(), std::vector<std::string>{"BN_CLICKED 2"});
  EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(r3, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);  // another group
  // The tab stop moves along with the check, so that the Tab key enters the group at the checked
  // button.
  EXPECT_EQ(GetWindowLong(r1, GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_NE(GetWindowLong(r2, GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(GetWindowLong(r3, GWL_STYLE) & WS_TABSTOP, 0);
}

// The dialog manager asks for these codes to learn which push button holds the default frame and
// which could take it. The buttons are made without WS_VISIBLE, since the answer depends on the
// type and not on being shown.
TEST_F(ButtonTest, DialogCodesByType) {
  struct Case {
    DWORD type;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},
      {BS_AUTO3STATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = Make("BUTTON", "x", c.type, 0, 0, 40, 20, 1);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.type;
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, PushButtonLook) {
  HWND b = Make("BUTTON", "", BS_PUSHBUTTON | WS_VISIBLE, 10, 10, 12, 10, 1);
  Pump();
  // One string per pixel row, 12 wide and 10 high. The black frame leaves its four corners to the
  // window colour. Inside it lies a bevel two pixels thick, light at the top and left and dark at
  // the bottom and right, around a face of 6 by 4.
  const std::vector<std::string> normal{
      "WKKKKKKKKKKW", "KHHHHHHHHHSK", "KHHHHHHHHSSK", "KHHFFFFFFSSK", "KHHFFFFFFSSK",
      "KHHFFFFFFSSK", "KHHFFFFFFSSK", "KHSSSSSSSSSK", "KSSSSSSSSSSK", "WKKKKKKKKKKW",
  };
  EXPECT_EQ(Screen(10, 10, 12, 10, kLegend), normal);
  SendMessage(b, BM_SETSTATE, TRUE, 0);  // painted at once
  // Pushed, the bevel gives way to a single dark line at the top and left, and the face grows to 9
  // by 7.
  const std::vector<std::string> pushed{
      "WKKKKKKKKKKW", "KSSSSSSSSSSK", "KSFFFFFFFFFK", "KSFFFFFFFFFK", "KSFFFFFFFFFK",
      "KSFFFFFFFFFK", "KSFFFFFFFFFK", "KSFFFFFFFFFK", "KSFFFFFFFFFK", "WKKKKKKKKKKW",
  };
  EXPECT_EQ(Screen(10, 10, 12, 10, kLegend), pushed);
  SendMessage(b, BM_SETSTATE, FALSE, 0);
  // The default push button, by BM_SETSTYLE with redraw: a second frame inside.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The second black frame moves the bevel in by one pixel on every side, so the face shrinks from
  // 6 by 4 to 4 by 2.
  const std::vector<std::string> def{
      "WKKKKKKKKKKW", "KKKKKKKKKKKK", "KKHHHHHHHSKK", "KKHHHHHHSSKK", "KKHHFFFFSSKK",
      "KKHHFFFFSSKK", "KKHSSSSSSSKK", "KKSSSSSSSSKK", "KKKKKKKKKKKK", "WKKKKKKKKKKW",
  };
  EXPECT_EQ(Screen(10, 10, 12, 10, kLegend), def);
  // Without the redraw flag the style changes and the picture waits.
  SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
  // The screen must still show the default frame although the type has changed. The new look
  // appears after the window is invalidated and its paint message is handled.
  EXPECT_EQ(Screen(10, 10, 12, 10, kLegend), def);
  InvalidateRect(b, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Screen(10, 10, 12, 10, kLegend), normal);
}

TEST_F(ButtonTest, TextIsCentredGreyWhenDisabledAndFramedByTheFocus) {
  // "I" in the test system font: a block 5 pixels wide and 11 high.
  HWND b = Make("BUTTON", "I", BS_PUSHBUTTON | WS_VISIBLE, 0, 0, 41, 31, 1);
  Pump();
  // The area leaves out 3 pixels on each side, the frame and the bevel, so black found in it
  // belongs to the text. The bounds count from the corner of the area, not from the screen.
  RECT text = ColorBounds(3, 3, 35, 25, kBlack);
  EXPECT_EQ(text.right - text.left, 5);
  EXPECT_EQ(text.bottom - text.top, 11);
  // The sum of both edges equals the width when the text is centred: 5 pixels in 35 lie from 15 to
  // 20, and 15 + 20 = 35. A difference of 2 in the sum is a shift of one pixel.
  EXPECT_LE(std::abs((text.left + text.right) - 35), 2);  // centred within a pixel
  EXPECT_LE(std::abs((text.top + text.bottom) - 25), 4);  // the glyph sits high in its cell
  EnableWindow(b, FALSE);
  // A right edge of 0 stands for no pixel of that colour, so the black text is gone. The grey text
  // has to be there at once, as nothing is pumped after EnableWindow.
  EXPECT_EQ(ColorBounds(3, 3, 35, 25, kBlack).right, 0);
  EXPECT_EQ(ColorBounds(3, 3, 35, 25, GetSysColor(COLOR_GRAYTEXT)).right -
                ColorBounds(3, 3, 35, 25, GetSysColor(COLOR_GRAYTEXT)).left,
            5);
  EnableWindow(b, TRUE);
  // The focus is a dotted frame, inverted over the face around the text.
  const int before = CountOf(Screen(3, 3, 35, 25, kLegend), 'F');
  SetFocus(b);
  // Inverted face pixels no longer have the face colour, so the dotted frame shows as a smaller
  // count of F. Losing the focus must bring back the exact count from before.
  EXPECT_LT(CountOf(Screen(3, 3, 35, 25, kLegend), 'F'), before);
  SetFocus(0);
  EXPECT_EQ(CountOf(Screen(3, 3, 35, 25, kLegend), 'F'), before);
}

TEST_F(ButtonTest, CheckBoxAndRadioButtonLook) {
  HWND check = Make("BUTTON", "", BS_CHECKBOX | WS_VISIBLE, 0, 0, 20, 13, 1);
  HWND radio = Make("BUTTON", "", BS_RADIOBUTTON | WS_VISIBLE, 0, 20, 20, 12, 2);
  Pump();
  SendMessage(check, BM_SETCHECK, 1, 0);
  SendMessage(radio, BM_SETCHECK, 1, 0);
  // The box takes the left 13 by 13 pixels of the window, and its cross runs from corner to corner
  // inside the frame.
  EXPECT_EQ(Screen(0, 0, 13, 13, kLegend), (std::vector<std::string>{
                                               "KKKKKKKKKKKKK",
                                               "KKWWWWWWWWWKK",
                                               "KWKWWWWWWWKWK",
                                               "KWWKWWWWWKWWK",
                                               "KWWWKWWWKWWWK",
                                               "KWWWWKWKWWWWK",
                                               "KWWWWWKWWWWWK",
                                               "KWWWWKWKWWWWK",
                                               "KWWWKWWWKWWWK",
                                               "KWWKWWWWWKWWK",
                                               "KWKWWWWWWWKWK",
                                               "KKWWWWWWWWWKK",
                                               "KKKKKKKKKKKKK",
                                           }));
  // The circle is 12 by 12, with a dot of 4 by 4 without its corners. Both pictures are read
  // without another Pump(), so BM_SETCHECK has to paint at once.
  EXPECT_EQ(Screen(0, 20, 12, 12, kLegend), (std::vector<std::string>{
                                                "WWWWKKKKWWWW",
                                                "WWKKWWWWKKWW",
                                                "WKWWWWWWWWKW",
                                                "WKWWWWWWWWKW",
                                                "KWWWWKKWWWWK",
                                                "KWWWKKKKWWWK",
                                                "KWWWKKKKWWWK",
                                                "KWWWWKKWWWWK",
                                                "WKWWWWWWWWKW",
                                                "WKWWWWWWWWKW",
                                                "WWKKWWWWKKWW",
                                                "WWWWKKKKWWWW",
                                            }));
  // Pushed, the inside turns to the button face; the indeterminate cross is grey.
  SendMessage(check, BM_SETSTYLE, BS_3STATE, FALSE);
  // This must follow the change to BS_3STATE, because a plain check box would turn the 2 into 1.
  SendMessage(check, BM_SETCHECK, 2, 0);
  SendMessage(check, BM_SETSTATE, TRUE, 0);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  // Two rows are read and the second is compared. There the cross touches columns 1 and 11, shown
  // as G, and the pushed face fills the pixels between them.
  EXPECT_EQ(Screen(0, 0, 13, 2, {{kBlack, 'K'}, {kFace, 'F'}, {grey, 'G'}})[1], "KGFFFFFFFFFGK");
}

TEST_F(ButtonTest, GroupBoxFramesFromHalfTheTextAndLetsTheMouseThrough) {
  HWND g = Make("BUTTON", "", BS_GROUPBOX | WS_VISIBLE, 0, 0, 6, 12, 1);
  Pump();
  std::vector<std::string> rows = Screen(0, 0, 6, 12, kLegend);
  EXPECT_EQ(rows[7], "WWWWWW");
  // The title is empty, but the frame still starts at 16 / 2 = 8. In a window 12 high that leaves
  // rows 9 and 10 for the sides and row 11 for the bottom line.
  EXPECT_EQ(rows[8], "KKKKKK");  // half the 16-pixel cell height of the system font
  EXPECT_EQ(rows[9], "KWWWWK");
  EXPECT_EQ(rows[11], "KKKKKK");
  // HTTRANSPARENT passes the mouse on to the window beneath, so controls inside the frame can
  // still be clicked.
  EXPECT_EQ(SendMessage(g, WM_NCHITTEST, 0, MAKELPARAM(2, 10)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(g, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(ButtonTest, PaintsOnlyWhileVisible) {
  HWND check = Make("BUTTON", "", BS_CHECKBOX | WS_VISIBLE, 0, 0, 20, 13, 1);
  Pump();
  const std::vector<std::string> empty = Screen(0, 0, 13, 13, kLegend);
  // What a subclass does to paint a look of its own: the style without WS_VISIBLE.
  SetWindowLong(check, GWL_STYLE,
                GetWindowLong(check, GWL_STYLE) & ~static_cast<intptr_t>(WS_VISIBLE));
  // Each of these three calls would repaint a visible button. Here they may change its state and
  // text but must leave the pixels alone.
  SendMessage(check, BM_SETCHECK, 1, 0);
  SendMessage(check, BM_SETSTATE, TRUE, 0);
  SetWindowText(check, "new");
  SetWindowLong(check, GWL_STYLE, GetWindowLong(check, GWL_STYLE) | WS_VISIBLE);
  EXPECT_EQ(Screen(0, 0, 13, 13, kLegend), empty);
  // Putting WS_VISIBLE back through SetWindowLong paints nothing, and no update region may be left
  // over from the hidden time that would paint later.
  EXPECT_FALSE(GetUpdateRect(check, nullptr, FALSE));
  EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED);
  // The first change after the button is visible again repaints it, and so brings out the check
  // set while it was hidden.
  SendMessage(check, BM_SETSTATE, FALSE, 0);
  EXPECT_NE(Screen(0, 0, 13, 13, kLegend), empty);  // painted with the check now
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParent) {
  HWND b = Make("BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 10, 10, 40, 20, 9);
  Pump();
  // A note names the control id, the item, the drawing action and the state. The first paint asks
  // for the entire button, with no state set.
  EXPECT_EQ(Notes(), std::vector<std::string>{"DRAW 9 item 0 ODA_DRAWENTIRE 0"});
  input::Script({input::Down(20, 20)});
  Pump();
  // A press sends two requests, one for the focus and one for the selection, and the second
  // already carries both states.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"DRAW 9 item 0 ODA_FOCUS ODS_FOCUS",
                                               "DRAW 9 item 0 ODA_SELECT ODS_SELECTED|ODS_FOCUS"}));
  input::Script({input::Up(20, 20)});
  Pump();
  // The released look is drawn before the parent is told of the click.
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"DRAW 9 item 0 ODA_SELECT ODS_FOCUS", "BN_CLICKED 9"}));
  EnableWindow(b, FALSE);  // the focus goes first
  // The window already counts as disabled when it loses the focus, so the focus request carries
  // ODS_DISABLED too. A request for the entire button follows, without a Pump().
  EXPECT_EQ(Notes(), (std::vector<std::string>{"DRAW 9 item 0 ODA_FOCUS ODS_DISABLED",
                                               "DRAW 9 item 0 ODA_DRAWENTIRE ODS_DISABLED"}));
}

// A class registered from the system's BUTTON class behaves as BUTTON does, and a subclass
// sees the messages the button sends itself.
std::vector<UINT> subclassed;
// The test below sets this before it subclasses its window, because Subclass hands every message
// on to it.
WNDPROC buttonProc = nullptr;
LRESULT Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_SETCHECK || msg == BM_SETSTATE) subclassed.push_back(msg);
  return CallWindowProc(buttonProc, hwnd, msg, wParam, lParam);
}

TEST_F(ButtonTest, LookAlikeClassAndSubclassing) {
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(0, "BUTTON", &wc));
  ASSERT_NE(wc.lpfnWndProc, nullptr);
  // Without CS_DBLCLKS a window gets no double-click messages, and a copied class would lose them
  // together with the style.
  EXPECT_NE(wc.style & CS_DBLCLKS, 0u);
  buttonProc = wc.lpfnWndProc;
  wc.lpszClassName = "KnButton";
  wc.hInstance = 0;
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND b = Make("KnButton", "x", BS_AUTOCHECKBOX | WS_VISIBLE, 10, 10, 40, 20, 5);
  SetWindowLong(b, GWL_WNDPROC, reinterpret_cast<intptr_t>(Subclass));
  subclassed.clear();
  Click(20, 20);
  // The parent's note carries the class name in place of BN_CLICKED, with the bare notification
  // code 0.
  EXPECT_EQ(Notes(), std::vector<std::string>{"KnButton code 0 5"});
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  // The order is press, release, then the new check. These messages reach the subclass because the
  // button sends them to its own window instead of changing its state directly.
  EXPECT_EQ(subclassed, (std::vector<UINT>{BM_SETSTATE, BM_SETSTATE, BM_SETCHECK}));
  for (const char* name :
       {"EDIT", "STATIC", "LISTBOX", "COMBOBOX", "ComboLBox", "SCROLLBAR", "#32770"}) {
    WNDCLASS info;
    EXPECT_TRUE(GetClassInfo(0, name, &info)) << name;
    EXPECT_NE(info.lpfnWndProc, &DefWindowProc) << name;
  }
  WNDCLASS dialog;
  GetClassInfo(0, "#32770", &dialog);
  EXPECT_EQ(dialog.cbWndExtra, DLGWINDOWEXTRA);
}

}  // namespace
