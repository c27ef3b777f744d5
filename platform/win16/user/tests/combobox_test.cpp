// COMBOBOX: its parts and where they live, the CB_ messages, dropping and closing by mouse and
// keys with what the parent hears (CBN_SELCHANGE before the field shows the choice), the edit
// field's notifications, owner drawing, a combo box in a dialog, and the look.
#include "ctltest.h"
#include "dlgtemplate.h"

namespace {

using namespace ctl;
using seq::Pump;
using seq::Screen;

LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, msg, w, l); }

std::string ClassOf(HWND h) {
  char name[32] = {};
  GetClassName(h, name, sizeof name);
  return name;
}

std::vector<HWND> TopLevelWithId(WORD id) {
  std::vector<HWND> found;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindowWord(h, GWW_ID) == id) found.push_back(h);
  return found;
}

class ComboTest : public CtlTest {
 protected:
  // 120 wide at (10, 10), 100 high with its list.
  HWND Combo(DWORD style, std::initializer_list<const char*> items = {}) {
    return Filled("COMBOBOX", style, 120, 100, 5, CB_ADDSTRING, items);
  }
  static HWND Edit(HWND combo) { return GetDlgItem(combo, 1001); }
  // The list of a combo box: its child, or the top-level window made with it.
  static HWND List(HWND combo) {
    HWND child = GetDlgItem(combo, 1000);
    if (child != 0) return child;
    RECT r;
    Send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    for (HWND h : TopLevelWithId(1000)) return h;
    return 0;
  }
};

TEST_F(ComboTest, PartsAndWhereTheyLive) {
  HWND simple = Combo(CBS_SIMPLE | WS_VSCROLL);
  EXPECT_EQ(ClassOf(Edit(simple)), "EDIT");
  EXPECT_EQ(ClassOf(GetDlgItem(simple, 1000)), "ComboLBox");
  // The list's bar shows once there is more than fits.
  for (int i = 0; i < 10; ++i) Send(simple, CB_ADDSTRING, 0, Text("item"));
  EXPECT_NE(GetWindowLong(GetDlgItem(simple, 1000), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(GetWindowLong(simple, GWL_STYLE) & WS_VSCROLL, 0);  // the list's, not its own
  RECT r;
  GetWindowRect(simple, &r);
  EXPECT_EQ(r.bottom - r.top, 100);
  // A drop-down's list is a new top-level window of id 1000, hidden until it drops.
  std::vector<HWND> before = TopLevelWithId(1000);
  HWND drop = Make("COMBOBOX", nullptr, CBS_DROPDOWN | WS_VISIBLE, 10, 120, 120, 100, 6);
  std::vector<HWND> after = TopLevelWithId(1000);
  ASSERT_EQ(after.size(), before.size() + 1);
  HWND list = 0;
  for (HWND h : after)
    if (std::find(before.begin(), before.end(), h) == before.end()) list = h;
  EXPECT_EQ(ClassOf(list), "ComboLBox");
  EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_FALSE(IsWindowVisible(list));
  // The id stands where a top-level window keeps its menu, yet it is no menu: no bar.
  EXPECT_FALSE(IsMenu(GetMenu(list)));
  RECT whole, inside;
  GetWindowRect(list, &whole);
  GetClientRect(list, &inside);
  EXPECT_EQ((whole.bottom - whole.top) - inside.bottom, 2);  // the border only
  EXPECT_EQ(ClassOf(Edit(drop)), "EDIT");
  GetWindowRect(drop, &r);
  EXPECT_EQ(r.bottom - r.top, 24);  // the field: the font's 16 and 4 above and below
  EXPECT_EQ(Send(drop, CB_GETITEMHEIGHT, 0xFFFF), 16);
  EXPECT_EQ(Send(drop, CB_GETITEMHEIGHT, 0), 16);
  RECT dropped;
  EXPECT_EQ(Send(drop, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)), CB_OKAY);
  EXPECT_EQ(dropped.top, r.bottom);
  EXPECT_EQ(dropped.bottom - dropped.top, 76);
  // Moved and sized, a drop-down takes the height given for its dropped list and keeps its
  // field's: what lies below it still gets its own clicks.
  MoveWindow(drop, 10, 120, 150, 140, TRUE);
  GetWindowRect(drop, &r);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 24);
  EXPECT_EQ(WindowFromPoint(POINT{20, 120 + 60}), parent_);
  Send(drop, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 116);
  SetWindowPos(drop, 0, 10, 130, 150, 60, SWP_NOZORDER);
  GetWindowRect(drop, &r);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(r.bottom - r.top, 24);
  Send(drop, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 36);
  HWND dropList = Make("COMBOBOX", nullptr, CBS_DROPDOWNLIST | WS_VISIBLE, 10, 160, 120, 100, 7);
  EXPECT_EQ(Edit(dropList), 0);
  DestroyWindow(drop);  // its list goes with it
  EXPECT_FALSE(IsWindow(list));
  (void)dropList;
}

TEST_F(ComboTest, MessagesGoToTheListAndTheField) {
  HWND h = Combo(CBS_DROPDOWN | CBS_SORT, {"pear", "apple", "fig"});
  struct Row {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
  } rows[] = {
      {"count", CB_GETCOUNT, 0, 0, 3},
      {"no selection", CB_GETCURSEL, 0, 0, CB_ERR},
      {"length", CB_GETLBTEXTLEN, 1, 0, 3},
      {"length past the end", CB_GETLBTEXTLEN, 3, 0, CB_ERR},
      {"find", CB_FINDSTRING, 0xFFFF, Text("P"), 2},
      {"find exact", CB_FINDSTRINGEXACT, 0xFFFF, Text("FIG"), 1},
      {"select", CB_SETCURSEL, 2, 0, 2},
      {"selected", CB_GETCURSEL, 0, 0, 2},
      {"select past the end", CB_SETCURSEL, 7, 0, CB_ERR},
      {"select a string", CB_SELECTSTRING, 0xFFFF, Text("ap"), 0},
      {"select none found", CB_SELECTSTRING, 0xFFFF, Text("z"), CB_ERR},
      {"data", CB_SETITEMDATA, 1, 42, CB_OKAY},
      {"data back", CB_GETITEMDATA, 1, 0, 42},
      {"insert", CB_INSERTSTRING, 0, Text("kiwi"), 0},
      {"delete", CB_DELETESTRING, 3, 0, 3},
      {"limit", CB_LIMITTEXT, 4, 0, TRUE},
      {"edit selection", CB_SETEDITSEL, 0, MAKELPARAM(1, 3), TRUE},
      {"edit selection back", CB_GETEDITSEL, 0, 0, static_cast<LRESULT>(MAKELONG(1, 3))},
      {"extended", CB_SETEXTENDEDUI, TRUE, 0, CB_OKAY},
      {"extended back", CB_GETEXTENDEDUI, 0, 0, TRUE},
      {"field height", CB_SETITEMHEIGHT, 0xFFFF, MAKELPARAM(20, 0), CB_OKAY},
      {"field height back", CB_GETITEMHEIGHT, 0xFFFF, 0, 20},
      {"field height too big", CB_SETITEMHEIGHT, 0xFFFF, MAKELPARAM(300, 0), CB_ERR},
  };
  for (const Row& r : rows) EXPECT_EQ(Send(h, r.msg, r.w, r.l), r.answer) << r.what;
  // The field shows the selection: "apple", selected whole.
  EXPECT_EQ(WindowTextOf(h), "apple");
  char text[16] = {};
  EXPECT_EQ(Send(h, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "kiwi");
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.bottom - r.top, 28);
  EXPECT_EQ(Send(h, CB_RESETCONTENT), CB_OKAY);
  EXPECT_EQ(WindowTextOf(h), "");
  EXPECT_EQ(Send(h, CB_GETCOUNT), 0);
  EXPECT_TRUE(Notes().empty());  // messages tell the parent nothing
  // A drop-down list has no edit field to limit or select in.
  HWND list = Combo(CBS_DROPDOWNLIST, {"one", "two"});
  EXPECT_EQ(Send(list, CB_LIMITTEXT, 4), CB_ERR);
  EXPECT_EQ(Send(list, CB_SETEDITSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Send(list, CB_GETEDITSEL), CB_ERR);
  EXPECT_EQ(SendMessage(list, WM_SETTEXT, 0, Text("two")), TRUE);
  EXPECT_EQ(Send(list, CB_GETCURSEL), 1);
  EXPECT_EQ(SendMessage(list, WM_SETTEXT, 0, Text("three")), CB_ERR);
  EXPECT_EQ(WindowTextOf(list), "two");
}

TEST_F(ComboTest, TheMouseDropsChoosesAndCloses) {
  HWND h = Combo(CBS_DROPDOWN, {"one", "two", "three"});
  Answer().textOf = h;
  HWND list = List(h);
  // The button is the right 17 pixels of the field (y 10 to 34); the list drops below it.
  input::Script({input::Down(125, 20)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"CBN_SETFOCUS 5 \"\"", "CBN_DROPDOWN 5 \"\""}));
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetCapture(), list);
  RECT lr;
  GetWindowRect(list, &lr);
  EXPECT_EQ(lr.top, 34);
  // Dragging down over "two" chooses it; the parent hears before the field changes.
  input::Script({input::MouseMove(40, static_cast<INT>(lr.top + 1 + 16 + 8)),
                 input::Up(40, static_cast<INT>(lr.top + 1 + 16 + 8))});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"CBN_SELCHANGE 5 \"\"", "CBN_SELENDOK 5 \"two\"",
                                               "CBN_CLOSEUP 5 \"two\""}));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(Send(h, CB_GETCURSEL), 1);
  EXPECT_EQ(GetCapture(), 0);
  // A press let go on the button leaves the list open; a click elsewhere cancels.
  input::Script({input::Down(125, 20), input::Up(125, 20)});
  Pump();
  EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
  input::Script({input::Down(250, 180), input::Up(250, 180)});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"CBN_DROPDOWN 5 \"two\"", "CBN_SELENDCANCEL 5 \"two\"",
                                      "CBN_CLOSEUP 5 \"two\""}));
  EXPECT_FALSE(Send(h, CB_GETDROPPEDSTATE));
}

TEST_F(ComboTest, KeysDropMoveAndClose) {
  HWND h = Combo(CBS_DROPDOWN, {"one", "two", "three"});
  Answer().textOf = h;
  SetFocus(Edit(h));
  Notes();
  // In the edit field: Down chooses the next item, F4 drops, Escape closes without choosing.
  input::Script({input::KeyDown(VK_DOWN), input::KeyDown(VK_F4), input::KeyDown(VK_DOWN),
                 input::KeyDown(VK_ESCAPE)});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"CBN_SELCHANGE 5 \"\"", "CBN_DROPDOWN 5 \"one\"",
                                      "CBN_SELCHANGE 5 \"one\"", "CBN_SELENDCANCEL 5 \"two\"",
                                      "CBN_CLOSEUP 5 \"two\""}));
  // F4 drops and Enter closes, keeping the choice.
  input::Script({input::KeyDown(VK_F4), input::KeyDown(VK_RETURN)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"CBN_DROPDOWN 5 \"two\"", "CBN_SELENDOK 5 \"two\"",
                                               "CBN_CLOSEUP 5 \"two\""}));
  // Typing in the field is the field's own change; the choice shown was selected whole.
  input::Script({input::Char('x')});
  Pump();
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"CBN_EDITUPDATE 5 \"x\"", "CBN_EDITCHANGE 5 \"x\""}));
  SetFocus(parent_);
  EXPECT_EQ(Notes(), std::vector<std::string>{"CBN_KILLFOCUS 5 \"x\""});
}

TEST_F(ComboTest, ADropDownListChoosesByKeysAndCharacters) {
  HWND h = Combo(CBS_DROPDOWNLIST, {"apple", "banana", "blueberry"});
  SetFocus(h);
  EXPECT_EQ(Notes(), std::vector<std::string>{"CBN_SETFOCUS 5"});
  input::Script(
      {input::KeyDown(VK_DOWN), input::Char('b'), input::Char('b'), input::KeyDown(VK_UP)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"CBN_SELCHANGE 5", "CBN_SELCHANGE 5",
                                               "CBN_SELCHANGE 5", "CBN_SELCHANGE 5"}));
  EXPECT_EQ(Send(h, CB_GETCURSEL), 1);
  EXPECT_EQ(WindowTextOf(h), "banana");
  // Extended UI: Down drops the list.
  Send(h, CB_SETEXTENDEDUI, TRUE);
  input::Script({input::KeyDown(VK_DOWN)});
  Pump();
  EXPECT_TRUE(Send(h, CB_GETDROPPEDSTATE));
  SetFocus(parent_);  // losing the focus closes it
  EXPECT_EQ(Notes(), (std::vector<std::string>{"CBN_DROPDOWN 5", "CBN_SELENDCANCEL 5",
                                               "CBN_CLOSEUP 5", "CBN_KILLFOCUS 5"}));
}

TEST_F(ComboTest, ASimpleComboBoxsListAndField) {
  HWND h = Combo(CBS_SIMPLE, {"one", "two", "three"});
  Answer().textOf = h;
  // The list starts below the 24-pixel field: item 1 at y 10 + 24 + 1 + 16.
  input::Script({input::Down(40, 60), input::Up(40, 60)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"CBN_SELCHANGE 5 \"\""});
  EXPECT_EQ(WindowTextOf(h), "two");
  input::Script({input::Down(40, 60), input::Up(40, 60)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"CBN_DBLCLK 5 \"two\""});
  SetFocus(Edit(h));
  Notes();
  input::Script({input::KeyDown(VK_UP)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"CBN_SELCHANGE 5 \"two\""});
  EXPECT_EQ(WindowTextOf(h), "one");
  EXPECT_EQ(Send(h, CB_SHOWDROPDOWN, TRUE), TRUE);  // nothing to drop
  EXPECT_FALSE(Send(h, CB_GETDROPPEDSTATE));
}

TEST_F(ComboTest, OwnerDrawnItemsComeFromTheParent) {
  Answer().measureHeight = 18;
  HWND h = Make("COMBOBOX", nullptr, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_VISIBLE,
                10, 10, 120, 100, 9);
  EXPECT_EQ(Notes(), std::vector<std::string>{"MEASURE 9 item 0 data 0"});
  EXPECT_EQ(Send(h, CB_GETITEMHEIGHT, 0xFFFF), 18);
  for (LPARAM data : {3, 1, 2}) Send(h, CB_ADDSTRING, 0, data);
  EXPECT_EQ(Send(h, CB_GETITEMDATA, 0), 1);
  Send(h, CB_SETCURSEL, 2);
  std::vector<std::string> notes = Notes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), "DRAW 9 item 2 ODA_DRAWENTIRE 0");  // the field, by the combo box
  SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  notes = Notes();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "DRAW 9 item 0 ODA_DRAWENTIRE 0"), notes.end());
  DestroyWindow(h);
  notes = Notes();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "DELETE 9 item 0 data 1"), notes.end());
}

BOOL ComboDialog(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dlg, wParam);
  return msg == WM_INITDIALOG;
}

TEST_F(ComboTest, InADialogEnterClosesADroppedListBeforeItPressesTheDefaultButton) {
  Template t(WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, "");
  t.Item(10, "COMBOBOX", CBS_DROPDOWN | WS_TABSTOP, 0, 0, 80, 50, "")
      .Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 60, 40, 14, "OK");
  HGLOBAL h = t.Global();
  // A combo box in a template fills its list in WM_INITDIALOG: here it fills it afterwards.
  struct Fill {
    static BOOL Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_INITDIALOG)
        for (const char* s : {"red", "green"})
          SendDlgItemMessage(dlg, 10, CB_ADDSTRING, 0, Text(s));
      return ComboDialog(dlg, msg, wParam, lParam);
    }
  };
  input::Script({input::KeyDown(VK_F4), input::KeyUp(VK_F4), input::KeyDown(VK_DOWN),
                 input::KeyUp(VK_DOWN), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN),
                 input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  static HWND combo = 0;
  struct Watch {
    static BOOL Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_INITDIALOG) combo = GetDlgItem(dlg, 10);
      if (msg == WM_COMMAND && wParam == IDOK) {
        char text[16] = {};
        GetWindowText(combo, text, sizeof text);
        EXPECT_STREQ(text, "red");
        EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
      }
      return Fill::Proc(dlg, msg, wParam, lParam);
    }
  };
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, Watch::Proc), IDOK);
  GlobalFree(h);
}

TEST_F(ComboTest, Look) {
  HWND h = Combo(CBS_DROPDOWNLIST, {"ab"});
  Send(h, CB_SETCURSEL, 0);
  Pump();
  std::map<COLORREF, char> legend{{RGB(0, 0, 0), 'K'},
                                  {RGB(192, 192, 192), 'F'},
                                  {RGB(255, 255, 255), 'W'},
                                  {RGB(128, 128, 128), 'S'}};
  // The field's frame, then the button: its frame, highlight, face; the field 24 high.
  std::vector<std::string> top = Screen(10, 10, 120, 2, legend);
  EXPECT_EQ(top[0], std::string(120, 'K'));
  EXPECT_EQ(top[1].substr(100, 20), "WWKK" + std::string(14, 'W') + "SK");
  EXPECT_EQ(Screen(10, 33, 120, 1, legend)[0], std::string(120, 'K'));
  // The text "ab" at 2 pixels in; the arrow in the button's middle.
  std::string row = Screen(10, 18, 120, 1, legend)[0];
  EXPECT_EQ(row.substr(0, 2), "KW");
  EXPECT_EQ(row.substr(2, 16), std::string(16, 'K'));
  EXPECT_EQ(Screen(121, 23, 1, 1, legend)[0], "K");  // the tip of the arrow
}

}  // namespace
