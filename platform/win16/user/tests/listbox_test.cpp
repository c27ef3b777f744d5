// LISTBOX: the LB_ messages with their answers and failures, single, multiple and extended
// selection by messages, mouse and keys with what the parent hears, owner drawing, tab stops,
// heights, scrolling, directories, and the look.
#include <filesystem>
#include <fstream>

#include "ctltest.h"

namespace {

using namespace ctl;
using seq::Pump;
using seq::Screen;

// The tests drive a list box by messages through Send or by scripted input that Pump plays, then
// compare its answers and what the parent heard. Notes() hands over the parent's notes and starts
// afresh, so a call whose result is dropped discards what the preparation caused.
LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, msg, w, l); }
// LB_GETTEXT is told no buffer size, so texts must stay under 64 characters. The zeroed buffer
// gives an empty string when the index is refused.
std::string TextAt(HWND h, INT i) {
  char buffer[64] = {};
  Send(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
std::vector<std::string> Texts(HWND h) {
  std::vector<std::string> out;
  for (INT i = 0; i < Send(h, LB_GETCOUNT); ++i) out.push_back(TextAt(h, i));
  return out;
}

class ListTest : public CtlTest {
 protected:
  // 100 x 48 at (10, 10): three items of 16 pixels show.
  HWND List(DWORD style, std::initializer_list<const char*> items = {}) {
    // The 6 is the control's id, with which the parent's notes end, as in "LBN_SELCHANGE 6".
    return Filled("LISTBOX", style, 100, 48, 6, LB_ADDSTRING, items);
  }
  void Click(INT item, WPARAM keys = 0) {
    // This is the middle of the item in a list that is not scrolled: item 2 gives 10 + 32 + 8 =
    // 50. Item 3 would give 66, below the list's end at 58.
    INT y = static_cast<INT>(10 + item * 16 + 8);
    std::vector<input::Step> steps;
    // The modifiers go down before the press and up after the release, so they are held for the
    // whole click.
    if (keys & MK_SHIFT) steps.push_back(input::KeyDown(VK_SHIFT));
    if (keys & MK_CONTROL) steps.push_back(input::KeyDown(VK_CONTROL));
    steps.push_back(input::Down(20, y));
    steps.push_back(input::Up(20, y));
    if (keys & MK_CONTROL) steps.push_back(input::KeyUp(VK_CONTROL));
    if (keys & MK_SHIFT) steps.push_back(input::KeyUp(VK_SHIFT));
    // The wait outlasts the double click time, so another Click on the same item is a new single
    // click.
    steps.push_back(input::Wait(GetDoubleClickTime() + 1));
    // Script adds to the steps already waiting, so passing them singly keeps their order and Pump
    // plays them as one run.
    for (const input::Step& s : steps) input::Script({s});
    Pump();
  }
};

TEST_F(ListTest, StringsInOrderAndTheirFailures) {
  HWND sorted = List(LBS_SORT, {"pear", "Apple", "fig", "apple"});
  EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));
  HWND h = List(0);
  struct Row {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
  } rows[] = {
      {"add", LB_ADDSTRING, 0, Text("one"), 0},
      {"add", LB_ADDSTRING, 0, Text("three"), 1},
      {"insert", LB_INSERTSTRING, 1, Text("two"), 1},
      {"insert at the end", LB_INSERTSTRING, 0xFFFF, Text("four"), 3},
      {"insert past the end", LB_INSERTSTRING, 9, Text("x"), LB_ERR},
      {"count", LB_GETCOUNT, 0, 0, 4},
      {"length", LB_GETTEXTLEN, 2, 0, 5},
      {"length past the end", LB_GETTEXTLEN, 4, 0, LB_ERR},
      {"text without a buffer", LB_GETTEXT, 0, 0, LB_ERR},
      {"find a prefix", LB_FINDSTRING, 0xFFFF, Text("T"), 1},
      {"find after 1", LB_FINDSTRING, 1, Text("t"), 2},
      {"find round", LB_FINDSTRING, 2, Text("tw"), 1},
      {"find none", LB_FINDSTRING, 0xFFFF, Text("z"), LB_ERR},
      {"find exact", LB_FINDSTRINGEXACT, 0xFFFF, Text("THREE"), 2},
      {"exact is whole", LB_FINDSTRINGEXACT, 0xFFFF, Text("thr"), LB_ERR},
      {"delete", LB_DELETESTRING, 0, 0, 3},
      {"delete past the end", LB_DELETESTRING, 3, 0, LB_ERR},
      {"data", LB_SETITEMDATA, 1, 77, LB_OKAY},
      {"data back", LB_GETITEMDATA, 1, 0, 77},
      {"data past the end", LB_GETITEMDATA, 5, 0, LB_ERR},
  };
  // The rows share one list and build on each other. After the inserts it holds one, two, three,
  // four, so a search for "tw" from index 2 passes the end and comes round to 1. Deleting index 0
  // answers the 3 items left. As wParam, 0xFFFF is a 16-bit -1: search from the start, or insert
  // at the end.
  for (const Row& r : rows) EXPECT_EQ(Send(h, r.msg, r.w, r.l), r.answer) << r.what;
  EXPECT_EQ(Texts(h), (std::vector<std::string>{"two", "three", "four"}));
  // Item data is pointer-sized.
  const LRESULT pointer = static_cast<LRESULT>(0x12345678ABCDLL);
  // The value needs more than 32 bits, so any cut on the way in or out would show.
  Send(h, LB_SETITEMDATA, 0, pointer);
  EXPECT_EQ(Send(h, LB_GETITEMDATA, 0), pointer);
  EXPECT_EQ(Send(h, LB_RESETCONTENT), LB_OKAY);
  EXPECT_EQ(Send(h, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(h, LB_FINDSTRING, 0xFFFF, Text("")), LB_ERR);
  EXPECT_TRUE(Notes().empty());  // messages tell the parent nothing
}

TEST_F(ListTest, SingleSelection) {
  HWND h = List(LBS_NOTIFY, {"a", "b", "c", "d", "e"});
  struct Row {
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
  } rows[] = {
      {LB_GETCURSEL, 0, 0, LB_ERR},
      {LB_SETCURSEL, 3, 0, 3},
      {LB_GETCURSEL, 0, 0, 3},
      {LB_GETSEL, 3, 0, 1},
      {LB_GETSEL, 2, 0, 0},
      {LB_GETSEL, 9, 0, LB_ERR},
      {LB_SETCURSEL, 7, 0, LB_ERR},
      {LB_GETCURSEL, 0, 0, 3},
      {LB_SETSEL, TRUE, 1, LB_ERR},
      {LB_GETSELCOUNT, 0, 0, LB_ERR},
      {LB_SELECTSTRING, 0xFFFF, Text("B"), 1},
      {LB_GETCURSEL, 0, 0, 1},
      {LB_SETCURSEL, 0xFFFF, 0, LB_ERR},
      {LB_GETCURSEL, 0, 0, LB_ERR},
      {LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2), LB_ERR},
  };
  // These rows share one list too. The refused index 7 leaves item 3 selected, while 0xFFFF clears
  // the selection although it answers LB_ERR. Messages meant for many selections fail here.
  for (const Row& r : rows) EXPECT_EQ(Send(h, r.msg, r.w, r.l), r.answer) << r.msg << " " << r.w;
  // Selecting item 4 brings it into view: the top is 2.
  Send(h, LB_SETCURSEL, 4);
  EXPECT_EQ(Send(h, LB_GETTOPINDEX), 2);
  // LBS_NOTIFY is set, so the silence comes from selecting by message and not from the style.
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ListTest, MultipleSelection) {
  HWND h = List(LBS_MULTIPLESEL, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(Send(h, LB_SETSEL, TRUE, 1), LB_OKAY);
  EXPECT_EQ(Send(h, LB_SETSEL, TRUE, 3), LB_OKAY);
  EXPECT_EQ(Send(h, LB_GETCARETINDEX), 3);
  EXPECT_EQ(Send(h, LB_SETSEL, TRUE, 9), LB_ERR);
  EXPECT_EQ(Send(h, LB_GETSELCOUNT), 2);
  // The -1 marks entries that the list must leave untouched when it is told there is room for
  // fewer.
  INT items[4] = {-1, -1, -1, -1};
  EXPECT_EQ(Send(h, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);  // room for one
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], -1);
  EXPECT_EQ(Send(h, LB_GETSELITEMS, 4, 0), LB_ERR);
  // Items 1 and 3 are selected already, so the range adds item 2 and the next call fills in three
  // indexes, the last being 3.
  EXPECT_EQ(Send(h, LB_SELITEMRANGE, TRUE, MAKELPARAM(3, 2)), LB_OKAY);  // either order
  EXPECT_EQ(Send(h, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 3);
  EXPECT_EQ(items[2], 3);
  EXPECT_EQ(Send(h, LB_SETSEL, FALSE, 0xFFFF), LB_OKAY);  // all of them
  EXPECT_EQ(Send(h, LB_GETSELCOUNT), 0);
  EXPECT_EQ(Send(h, LB_SETCURSEL, 1), LB_ERR);
  EXPECT_EQ(Send(h, LB_SETCARETINDEX, 4), LB_OKAY);
  EXPECT_EQ(Send(h, LB_GETCARETINDEX), 4);
  EXPECT_EQ(Send(h, LB_GETCURSEL), 4);  // the caret, in a list of many selections
  EXPECT_EQ(Send(h, LB_SETCARETINDEX, 5), LB_ERR);
}

TEST_F(ListTest, TheMouseSelectsAndTheParentHearsOnceTheButtonIsUp) {
  HWND h = List(LBS_NOTIFY, {"a", "b", "c", "d"});
  // The first click also brings the focus, which the parent hears of before the new selection.
  Click(1);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_SETFOCUS 6", "LBN_SELCHANGE 6"}));
  EXPECT_EQ(Send(h, LB_GETCURSEL), 1);
  // Items are 16 pixels high from y = 10, so the press at 20 is on item 0 and the release at 45 on
  // item 2. The whole drag gives one note.
  input::Script({input::Down(20, 20), input::MouseMove(20, 45), input::Up(20, 45)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"LBN_SELCHANGE 6"});
  EXPECT_EQ(Send(h, LB_GETCURSEL), 2);
  // The wait keeps the first press from pairing with the one before at the same point. The second
  // click follows at once and gives LBN_DBLCLK in place of another LBN_SELCHANGE.
  input::Script({input::Wait(GetDoubleClickTime() + 1), input::Down(20, 20), input::Up(20, 20),
                 input::Down(20, 20), input::Up(20, 20)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_SELCHANGE 6", "LBN_DBLCLK 6"}));
  // Without LBS_NOTIFY only the focus is told.
  HWND quiet = Make("LISTBOX", nullptr, WS_VISIBLE, 150, 10, 100, 48, 7);
  Send(quiet, LB_ADDSTRING, 0, Text("x"));
  input::Script({input::Down(160, 15), input::Up(160, 15)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_KILLFOCUS 6", "LBN_SETFOCUS 7"}));
  // An empty list has no item to double-click: only the focus is told (the first list's
  // loss of it as it goes).
  DestroyWindow(quiet);
  // The new list takes the place of the destroyed one, so the same point now hits an empty list.
  Make("LISTBOX", nullptr, WS_VISIBLE | LBS_NOTIFY, 150, 10, 100, 48, 8);
  input::Script({input::Wait(GetDoubleClickTime() + 1), input::Down(160, 15), input::Up(160, 15),
                 input::Down(160, 15), input::Up(160, 15)});
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_KILLFOCUS 7", "LBN_SETFOCUS 8"}));
}

TEST_F(ListTest, MultipleAndExtendedSelectionByMouse) {
  HWND multi = List(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c"});
  // A click toggles its item and leaves the others alone: item 0 goes on and off again, item 2
  // stays on.
  Click(0);
  Click(2);
  Click(0);
  EXPECT_EQ(Send(multi, LB_GETSEL, 0), 0);
  EXPECT_EQ(Send(multi, LB_GETSEL, 2), 1);
  DestroyWindow(multi);
  Notes();
  HWND ext = List(LBS_EXTENDEDSEL | LBS_NOTIFY, {"a", "b", "c"});
  // The plain click sets the anchor at 0 and Shift selects from there to 2. Control takes out item
  // 1 and leaves 0 and 2; the last plain click drops these and selects its own item.
  Click(0);
  Click(2, MK_SHIFT);
  EXPECT_EQ(Send(ext, LB_GETSELCOUNT), 3);
  Click(1, MK_CONTROL);
  EXPECT_EQ(Send(ext, LB_GETSELCOUNT), 2);
  EXPECT_EQ(Send(ext, LB_GETSEL, 1), 0);
  Click(1);
  EXPECT_EQ(Send(ext, LB_GETSELCOUNT), 1);
  EXPECT_EQ(Send(ext, LB_GETSEL, 1), 1);
}

TEST_F(ListTest, KeysMoveTheSelection) {
  HWND h = List(LBS_NOTIFY, {"apple", "banana", "blueberry", "cherry", "date", "elder"});
  SetFocus(h);
  Notes();
  // The keys, then the selected item and the top item expected after them; each step starts where
  // the one before ended. Three of the six items show, so End puts item 3 at the top. From item 2,
  // the first 'b' passes the end and comes to "banana" at 1.
  struct Step {
    std::vector<input::Step> keys;
    LRESULT sel;
    LRESULT top;
  } steps[] = {
      {{input::KeyDown(VK_DOWN)}, 0, 0},  // nothing selected yet: the caret's item
      {{input::KeyDown(VK_DOWN)}, 1, 0}, {{input::KeyDown(VK_DOWN)}, 2, 0},
      {{input::KeyDown(VK_END)}, 5, 3},  {{input::KeyDown(VK_HOME)}, 0, 0},
      {{input::KeyDown(VK_NEXT)}, 2, 0},  // a page less one
      {{input::Char('b')}, 1, 0},         // the next item beginning with b, round from the caret
      {{input::Char('b')}, 2, 0},        {{input::Char('e')}, 5, 3},
  };
  for (const Step& s : steps) {
    for (const input::Step& k : s.keys) input::Script({k});
    Pump();
    EXPECT_EQ(Send(h, LB_GETCURSEL), s.sel);
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), s.top);
    EXPECT_EQ(Notes(), std::vector<std::string>{"LBN_SELCHANGE 6"});
  }
  // Extended: Shift extends from the anchor.
  HWND ext = Make("LISTBOX", nullptr, LBS_EXTENDEDSEL | WS_VISIBLE, 150, 10, 100, 48, 7);
  for (const char* s : {"a", "b", "c"}) Send(ext, LB_ADDSTRING, 0, Text(s));
  SetFocus(ext);
  // Unlike in the single selection list, the first Down moves from item 0 to item 1. With Shift
  // held, the next one extends from 1 to 2, so two items are selected and item 0 is not.
  input::Script({input::KeyDown(VK_DOWN), input::KeyDown(VK_SHIFT), input::KeyDown(VK_DOWN),
                 input::KeyUp(VK_SHIFT)});
  Pump();
  EXPECT_EQ(Send(ext, LB_GETSELCOUNT), 2);
  EXPECT_EQ(Send(ext, LB_GETSEL, 0), 0);
}

TEST_F(ListTest, KeyboardInputGoesToTheOwnerFirst) {
  HWND h = List(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, {"a", "b", "c", "d", "e"});
  Send(h, LB_SETCURSEL, 1);
  SetFocus(h);
  Notes();
  Answer().vkeyToItem = -2;  // handled: nothing moves
  input::Script({input::KeyDown(VK_DOWN)});
  Pump();
  EXPECT_EQ(Notes(), std::vector<std::string>{"VKEYTOITEM 40 caret 1"});
  EXPECT_EQ(Send(h, LB_GETCURSEL), 1);
  Answer().vkeyToItem = 3;  // the key acts from item 3
  input::Script({input::KeyDown(VK_DOWN)});
  Pump();
  // The owner is told the caret as it was before the key. Down then starts from the answer 3 and
  // ends on 4.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"VKEYTOITEM 40 caret 1", "LBN_SELCHANGE 6"}));
  EXPECT_EQ(Send(h, LB_GETCURSEL), 4);
  // An owner-drawn list of data asks for characters too.
  HWND od = Make("LISTBOX", nullptr, LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | WS_VISIBLE, 150,
                 10, 100, 48, 7);
  // Without LBS_HASSTRINGS the lParam is the item's data itself and not a pointer to text.
  Send(od, LB_ADDSTRING, 0, 10);
  Send(od, LB_ADDSTRING, 0, 20);
  SetFocus(od);
  Notes();
  // The script's character begins with a key press, which the owner is asked about first.
  // Answering -2 there leaves the choice to the character's answer, item 1.
  Answer().vkeyToItem = -2;
  Answer().charToItem = 1;
  input::Script({input::Char('q')});
  Pump();
  std::vector<std::string> notes = Notes();
  // The key press leaves a note as well, so the test searches for the character's note instead of
  // comparing the whole list.
  EXPECT_NE(std::find(notes.begin(), notes.end(), "CHARTOITEM q caret 0"), notes.end());
  EXPECT_EQ(Send(od, LB_GETCURSEL), 1);
}

TEST_F(ListTest, OwnerDrawnItems) {
  // A list of fixed heights asks its owner while it is being created, so the answer must be set
  // before Make.
  Answer().measureHeight = 20;
  HWND h = Make("LISTBOX", nullptr, LBS_OWNERDRAWFIXED | LBS_SORT | WS_VISIBLE, 10, 10, 100, 60, 8);
  EXPECT_EQ(Notes(), std::vector<std::string>{"MEASURE 8 item 0 data 0"});
  EXPECT_EQ(Send(h, LB_GETITEMHEIGHT, 0), 20);
  // Sorted by the owner's comparison of the data.
  for (LPARAM data : {30, 10, 20}) Send(h, LB_ADDSTRING, 0, data);
  EXPECT_EQ(Send(h, LB_GETITEMDATA, 0), 10);
  EXPECT_EQ(Send(h, LB_GETITEMDATA, 2), 30);
  // A list without strings copies out the item's data and answers its size in bytes, so the buffer
  // must be as wide as an LRESULT.
  LRESULT copied = 0;
  EXPECT_EQ(Send(h, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&copied)),
            static_cast<LRESULT>(sizeof copied));
  EXPECT_EQ(copied, 20);
  EXPECT_EQ(Send(h, LB_FINDSTRING, 0xFFFF, 30), 2);  // data, not text
  Pump();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"DRAW 8 item 0 ODA_DRAWENTIRE 0",
                                               "DRAW 8 item 1 ODA_DRAWENTIRE 0",
                                               "DRAW 8 item 2 ODA_DRAWENTIRE 0"}));
  // Selecting draws at once, without Pump, and touches just the item that changes.
  Send(h, LB_SETCURSEL, 1);
  EXPECT_EQ(Notes(), std::vector<std::string>{"DRAW 8 item 1 ODA_SELECT ODS_SELECTED"});
  SetFocus(h);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"DRAW 8 item 1 ODA_FOCUS ODS_SELECTED|ODS_FOCUS",
                                               "LBN_SETFOCUS 8"}));
  RECT r;
  EXPECT_EQ(Send(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.bottom, 60);
  // The note gives the owner the chance to free what the data refers to. The data 20 and 30 move
  // up to indexes 0 and 1, the numbers reported when the list is destroyed.
  Send(h, LB_DELETESTRING, 0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"DELETE 8 item 0 data 10"});
  DestroyWindow(h);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_KILLFOCUS 8", "DELETE 8 item 0 data 20",
                                               "DELETE 8 item 1 data 30"}));
  // Variable heights are measured item by item; an empty focused list draws its focus.
  Answer().measureHeight = 0;
  HWND v = Make("LISTBOX", nullptr, LBS_OWNERDRAWVARIABLE | WS_VISIBLE, 10, 10, 100, 60, 9);
  SetFocus(v);
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"DRAW 9 item -1 ODA_FOCUS ODS_FOCUS", "LBN_SETFOCUS 9"}));
  // A list of variable heights asks as each item is added and not at creation, so the answer has
  // to change before each LB_ADDSTRING. Item 1 then starts at 12, the height of item 0.
  Answer().measureHeight = 12;
  Send(v, LB_ADDSTRING, 0, 5);
  Answer().measureHeight = 25;
  Send(v, LB_ADDSTRING, 0, 6);
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"MEASURE 9 item 0 data 5", "MEASURE 9 item 1 data 6"}));
  EXPECT_EQ(Send(v, LB_GETITEMHEIGHT, 1), 25);
  Send(v, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(Send(v, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0)), LB_ERR);
  EXPECT_EQ(Send(v, LB_GETITEMHEIGHT, 7), LB_ERR);
}

TEST_F(ListTest, HeightsScrollingAndTheScrollBar) {
  HWND h = List(WS_VSCROLL | LBS_NOTIFY, {"a", "b", "c"});
  RECT r;
  GetClientRect(h, &r);
  EXPECT_EQ(r.bottom, 48);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL, 0);  // all fits: no bar
  // Five items where three fit leave two to scroll by, so the bar appears and its range ends at 5
  // - 3 = 2.
  Send(h, LB_ADDSTRING, 0, Text("d"));
  Send(h, LB_ADDSTRING, 0, Text("e"));
  EXPECT_NE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL, 0);
  INT lo = 0, hi = 0;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(Send(h, LB_SETTOPINDEX, 1), LB_OKAY);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 1);
  EXPECT_EQ(Send(h, LB_SETTOPINDEX, 4), LB_OKAY);
  EXPECT_EQ(Send(h, LB_GETTOPINDEX), 2);  // no room left below the last item
  EXPECT_EQ(Send(h, LB_SETTOPINDEX, 5), LB_ERR);
  SendMessage(h, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(Send(h, LB_GETTOPINDEX), 1);
  // Item 1 is at the top, so item 0 lies one item height above the client area.
  Send(h, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, -16);
  // A list of 50 pixels shows whole items: it shrinks to 48; unless told not to.
  HWND odd = Make("LISTBOX", nullptr, WS_VISIBLE, 150, 10, 80, 50, 7);
  GetClientRect(odd, &r);
  EXPECT_EQ(r.bottom, 48);
  HWND exact = Make("LISTBOX", nullptr, LBS_NOINTEGRALHEIGHT | WS_VISIBLE, 150, 80, 80, 50, 8);
  GetClientRect(exact, &r);
  EXPECT_EQ(r.bottom, 50);
  // LBS_DISABLENOSCROLL keeps the bar, disabled.
  HWND kept =
      Make("LISTBOX", nullptr, WS_VSCROLL | LBS_DISABLENOSCROLL | WS_VISIBLE, 10, 100, 80, 48, 9);
  // The list is empty, so without that style there would be nothing to scroll and no bar.
  EXPECT_NE(GetWindowLong(kept, GWL_STYLE) & WS_VSCROLL, 0);
  // A horizontal extent wider than the list scrolls it.
  HWND wide = Make("LISTBOX", nullptr, WS_HSCROLL | WS_VISIBLE, 150, 140, 80, 48, 10);
  Send(wide, LB_SETHORIZONTALEXTENT, 200);
  EXPECT_EQ(Send(wide, LB_GETHORIZONTALEXTENT), 200);
  GetClientRect(wide, &r);
  GetScrollRange(wide, SB_HORZ, &lo, &hi);
  // The client width is the part in view, so the range ends at what remains of the extent.
  EXPECT_EQ(hi, 200 - r.right);
}

TEST_F(ListTest, ItsScrollBarIsPaintedWithItsFrameAndScrollsByTheMouse) {
  // Filled while hidden, then shown: the bar comes with the window's frame.
  HWND h = Make("LISTBOX", nullptr, WS_VSCROLL, 10, 10, 100, 48, 6);
  for (const char* s : {"a", "b", "c", "d", "e"}) Send(h, LB_ADDSTRING, 0, Text(s));
  ShowWindow(h, SW_SHOW);
  Pump();
  RECT client;
  GetClientRect(h, &client);
  // The bar lies outside the client area and begins where that ends.
  const INT barX = static_cast<INT>(10 + client.right);
  std::map<COLORREF, char> legend{{RGB(0, 0, 0), 'K'}, {RGB(192, 192, 192), 'F'}};
  EXPECT_EQ(Screen(barX, 10, 17, 1, legend)[0], std::string(17, 'K'));
  // The dot stands for a colour that is not in the legend, here the highlight.
  EXPECT_EQ(Screen(barX, 20, 3, 1, legend)[0], "K.F");  // frame, highlight, face
  // A click on its down arrow scrolls a line.
  input::Script(
      {input::Down(static_cast<INT>(barX + 8), 50), input::Up(static_cast<INT>(barX + 8), 50)});
  Pump();
  EXPECT_EQ(Send(h, LB_GETTOPINDEX), 1);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 1);
}

TEST_F(ListTest, LookAndTabStops) {
  HWND h = List(LBS_USETABSTOPS, {"a\tb", "c", "d"});
  INT stops[] = {16};  // every 16 dialog units: 32 pixels
  EXPECT_TRUE(Send(h, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
  Send(h, LB_SETCURSEL, 1);
  SetFocus(h);
  Pump();
  std::map<COLORREF, char> legend{
      {RGB(0, 0, 0), 'K'}, {GetSysColor(COLOR_HIGHLIGHT), 'H'}, {RGB(255, 255, 255), 'W'}};
  // Item 0: "a" at 2 pixels in, "b" at the tab stop 32 + 2.
  std::string row = Screen(10, 10 + 6, 50, 1, legend)[0];
  // The row is read 6 pixels below the list's top, where both letters are solid for 8 pixels: "a"
  // fills columns 2 to 9, white follows up to 33, and "b" starts at 34.
  EXPECT_EQ(row.substr(0, 2), "WW");
  EXPECT_EQ(row.substr(2, 8), "KKKKKKKK");
  EXPECT_EQ(row.substr(10, 24), std::string(24, 'W'));
  EXPECT_EQ(row.substr(34, 8), "KKKKKKKK");
  // Item 1: selected in the highlight colours, with the focus's dotted frame.
  std::vector<std::string> item = Screen(10, 26, 6, 2, legend);
  // Row 1, column 1 is just inside the dotted frame, so the plain highlight shows there.
  EXPECT_EQ(item[1].substr(1, 1), "H");
  EXPECT_NE(item[0], "HHHHHH");  // the dotted frame on the top row
  // A list without LBS_USETABSTOPS refuses tab stops.
  EXPECT_FALSE(Send(List(0), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
}

TEST_F(ListTest, AFullListAnswersErrSpace) {
  HWND h = List(0);
  // Redrawing is off so that the thousands of additions do not each update the screen.
  SendMessage(h, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < 32767; ++i) ASSERT_GE(Send(h, LB_ADDSTRING, 0, Text("x")), 0);
  EXPECT_EQ(Send(h, LB_ADDSTRING, 0, Text("one more")), LB_ERRSPACE);
  EXPECT_EQ(Send(h, LB_INSERTSTRING, 0, Text("one more")), LB_ERRSPACE);
  // Here the parent hears of something done by message, and without LBS_NOTIFY: both refused texts
  // are reported, and the count stays as it was.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"LBN_ERRSPACE 6", "LBN_ERRSPACE 6"}));
  EXPECT_EQ(Send(h, LB_GETCOUNT), 32767);
}

TEST_F(ListTest, DirectoryListing) {
  // The folder "c" under the machine's root serves as drive C, so what is made here is listed as
  // C:\LISTS.
  std::filesystem::path dir = machine_.Root() / "c" / "lists";
  std::filesystem::create_directories(dir / "sub");
  for (const char* name : {"b.txt", "a.txt", "c.dat"}) std::ofstream(dir / name) << "x";
  HWND h = List(LBS_SORT);
  // The answer is the index of the entry added last.
  LRESULT last = Send(h, LB_DIR, DDL_DIRECTORY, Text("C:\\LISTS\\*.*"));
  // Sorting can put the entry added last anywhere among the five, so just the range 0 to 4 is
  // checked.
  EXPECT_GE(last, 0);
  EXPECT_LT(last, 5);
  EXPECT_EQ(Texts(h), (std::vector<std::string>{"[..]", "[sub]", "a.txt", "b.txt", "c.dat"}));
  // LB_DIR adds to what the list holds, so it is emptied between listings.
  Send(h, LB_RESETCONTENT);
  // The capital pattern finds files whose names are in small letters.
  EXPECT_GE(Send(h, LB_DIR, 0, Text("C:\\LISTS\\*.TXT")), 0);
  EXPECT_EQ(Texts(h), (std::vector<std::string>{"a.txt", "b.txt"}));
  Send(h, LB_RESETCONTENT);
  // DDL_EXCLUSIVE leaves out the ordinary files, which would otherwise be listed beside the
  // drives.
  Send(h, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, Text("C:\\LISTS\\*.*"));
  EXPECT_EQ(Texts(h), std::vector<std::string>{"[-c-]"});
  EXPECT_EQ(Send(h, LB_DIR, 0, 0), LB_ERR);
}

}  // namespace
