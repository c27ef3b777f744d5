// EDIT: selections, changes and their notifications, the limit, keyboard and mouse editing,
// case conversion, read-only and password edits, lines of multi-line edits, scrolling, the
// text's local block, the clipboard, dialog codes, the caret and the look.
//
// Widths in the test system font: small letters 8 pixels, capitals 11, a space 5, '*' 9; a
// line is 16 pixels high. The text starts one pixel inside the client area.
#include <cstring>

#include "ctltest.h"
#include "dlgtemplate.h"

namespace {

using namespace ctl;
using seq::ColorBounds;
using seq::Pump;
using seq::Screen;

// The start comes back in the low word and the end in the high word, so results compare directly
// with MAKELONG(start, end).
DWORD Sel(HWND e) { return static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0)); }
std::string Line(HWND e, INT line) {
  char buffer[64] = {};
  // EM_GETLINE reads the room in the buffer from its first word. The low byte is set to 63 here
  // and the high byte is already zero.
  buffer[0] = static_cast<char>(sizeof buffer - 1);
  LRESULT n =
      SendMessage(e, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
  // The copied line has no terminating zero of its own, so the returned count sets the length of
  // the string.
  return std::string(buffer, static_cast<size_t>(n));
}

class EditTest : public CtlTest {
 protected:
  // The id is 3, which is the number at the end of the expected notifications. The default height
  // of 18 is one 16-pixel line and a pixel above and below.
  HWND Edit(DWORD style, const char* text = "", INT w = 100, INT h = 18) {
    return Make("EDIT", text, style | WS_VISIBLE, 10, 10, w, h, 3);
  }
  // Queues the input and then runs the message loop, so the edit has handled the steps before the
  // caller checks its text.
  void Type(std::initializer_list<input::Step> steps) {
    input::Script(steps);
    Pump();
  }
  static input::Step Key(BYTE vk) { return input::KeyDown(vk); }
};

// Positions past the end of "hello" come down to 5, so 9 and 12 give an empty selection at 5. A
// reversed pair is swapped: 3,1 reads back as 1,3.
TEST_F(EditTest, SelectionsAreClampedAndOrdered) {
  HWND e = Edit(0, "hello");
  struct Case {
    WORD start, end;
    WORD a, b;
  } cases[] = {
      {1, 3, 1, 3},  {3, 1, 1, 3},  {2, 0xFFFF, 2, 5}, {0, 0xFFFF, 0, 5},
      {9, 12, 5, 5}, {4, 40, 4, 5}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
    EXPECT_EQ(Sel(e), MAKELONG(c.a, c.b)) << c.start << "," << c.end;
  }
  // A start of -1 takes the selection away and leaves the caret.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 4));
  // The caret stood at 4, the end of the selection, so the empty selection is 4,4 and the 0 in the
  // high word has no effect.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
  EXPECT_EQ(Sel(e), MAKELONG(4, 4));
}

// The steps run in order on one edit, and each starts from the text, selection and flag that the
// one before it left. Notes() is compared after each step with that step's notifications alone.
// ES_AUTOHSCROLL keeps the width of the edit from refusing text, which leaves EM_LIMITTEXT as the
// limit under test.
TEST_F(EditTest, ChangesAndWhatTheParentHears) {
  HWND e = Edit(ES_AUTOHSCROLL);
  struct Step {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
    BOOL modified;
    std::vector<std::string> notes;
  } steps[] = {
      {"set", WM_SETTEXT, 0, Text("abcdef"), "abcdef", FALSE, {"EN_UPDATE 3", "EN_CHANGE 3"}},
      {"select", EM_SETSEL, 0, MAKELPARAM(1, 3), "abcdef", FALSE, {}},
      {"replace", EM_REPLACESEL, 0, Text("XY"), "aXYdef", TRUE, {"EN_UPDATE 3", "EN_CHANGE 3"}},
      {"unmodify", EM_SETMODIFY, FALSE, 0, "aXYdef", FALSE, {}},
      {"limit", EM_LIMITTEXT, 8, 0, "aXYdef", FALSE, {}},
      {"past limit",
       EM_REPLACESEL,
       0,
       Text("12345"),
       "aXY12def",
       TRUE,
       {"EN_MAXTEXT 3", "EN_UPDATE 3", "EN_CHANGE 3"}},
      {"full", EM_REPLACESEL, 0, Text("z"), "aXY12def", TRUE, {"EN_MAXTEXT 3"}},
      {"set ignores limit",
       WM_SETTEXT,
       0,
       Text("0123456789"),
       "0123456789",
       FALSE,
       {"EN_UPDATE 3", "EN_CHANGE 3"}},
      {"clear nothing", WM_CLEAR, 0, 0, "0123456789", FALSE, {}},
  };
  // After "replace" the caret stands behind "XY", at 3. The limit of 8 leaves room for two more
  // characters beside the six present, so "12" goes in there and "345" is refused with EN_MAXTEXT.
  // The "full" step then changes nothing, so neither EN_UPDATE nor EN_CHANGE follows.
  for (const Step& s : steps) {
    SendMessage(e, s.msg, s.wParam, s.lParam);
    EXPECT_EQ(WindowTextOf(e), s.text) << s.what;
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), s.modified) << s.what;
    EXPECT_EQ(Notes(), s.notes) << s.what;
  }
  EXPECT_EQ(Sel(e), MAKELONG(0, 0));  // WM_SETTEXT puts the caret at the start
  // The replacements made earlier can no longer be undone once WM_SETTEXT has set a new text.
  EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(GetWindowTextLength(e), 10);
  // A multi-line edit says nothing of WM_SETTEXT.
  HWND m = Make("EDIT", "", ES_MULTILINE | WS_VISIBLE, 10, 40, 100, 40, 4);
  SetWindowText(m, "x");
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(WindowTextOf(m), "x");
}

// There is one level of undo, and undoing is itself a change that can be undone. EM_UNDO and
// WM_UNDO therefore switch between "one" and "one two" until the undo buffer is emptied.
TEST_F(EditTest, UndoTakesBackTheLastChangeAndThenRedoes) {
  HWND e = Edit(ES_AUTOHSCROLL, "one");
  SetFocus(e);
  // The caret starts at 0, so it has to be moved behind "one" before the typing.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(3, 3));
  Type({input::Char(' '), input::Char('t'), input::Char('w'), input::Char('o')});
  EXPECT_EQ(WindowTextOf(e), "one two");
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, EM_UNDO, 0, 0);  // the typing was one change
  EXPECT_EQ(WindowTextOf(e), "one");
  SendMessage(e, WM_UNDO, 0, 0);
  EXPECT_EQ(WindowTextOf(e), "one two");
  SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, EM_UNDO, 0, 0);
  EXPECT_EQ(WindowTextOf(e), "one two");
}

// The steps build on one another, so changing one shifts the expected text and selection of those
// after it. Backspace with "c " selected removes the selection and nothing more, which turns "abc
// d" into "abd". In the last step Shift+Home selects "bdX " from 4 back to 0, and the typed Q
// replaces it.
TEST_F(EditTest, KeyboardEditing) {
  HWND e = Edit(ES_AUTOHSCROLL);
  SetFocus(e);
  // Reading the notes here also takes EN_SETFOCUS off the list before the editing starts.
  EXPECT_EQ(Notes(), std::vector<std::string>{"EN_SETFOCUS 3"});
  struct Step {
    std::vector<input::Step> keys;
    const char* text;
    WORD a, b;
  } steps[] = {
      {{input::Char('a'), input::Char('b'), input::Char('c'), input::Char(' '), input::Char('d')},
       "abc d",
       5,
       5},
      {{Key(VK_LEFT)}, "abc d", 4, 4},
      {{input::KeyDown(VK_SHIFT), Key(VK_LEFT), Key(VK_LEFT), input::KeyUp(VK_SHIFT)},
       "abc d",
       2,
       4},
      {{Key(VK_BACK)}, "abd", 2, 2},
      {{Key(VK_HOME)}, "abd", 0, 0},
      {{Key(VK_DELETE)}, "bd", 0, 0},
      {{Key(VK_END)}, "bd", 2, 2},
      {{input::Char('X')}, "bdX", 3, 3},
      {{input::Char(' '), input::Char('y'), input::KeyDown(VK_CONTROL), Key(VK_LEFT),
        input::KeyUp(VK_CONTROL)},
       "bdX y",
       4,
       4},
      {{input::KeyDown(VK_CONTROL), Key(VK_LEFT), Key(VK_RIGHT), input::KeyUp(VK_CONTROL)},
       "bdX y",
       4,
       4},
      {{input::KeyDown(VK_SHIFT), Key(VK_HOME), input::KeyUp(VK_SHIFT), input::Char('Q')},
       "Qy",
       1,
       1},
  };
  for (const Step& s : steps) {
    input::Script({});
    for (const input::Step& k : s.keys) input::Script({k});
    Pump();
    EXPECT_EQ(WindowTextOf(e), s.text);
    EXPECT_EQ(Sel(e), MAKELONG(s.a, s.b)) << s.text;
  }
  std::vector<std::string> notes = Notes();
  // The changes are announced in pairs, so the test compares the two counts and does not depend on
  // how many edits the keys made.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "EN_UPDATE 3"),
            std::count(notes.begin(), notes.end(), "EN_CHANGE 3"));
  SetFocus(0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"EN_KILLFOCUS 3"});
}

// Conversion applies to text as it enters the edit, whether by EM_REPLACESEL or by pasting.
// Read-only stops typing and deleting, but still lets the program select and copy.
TEST_F(EditTest, CaseConversionAndReadOnly) {
  HWND upper = Edit(ES_UPPERCASE | ES_AUTOHSCROLL);
  SendMessage(upper, EM_REPLACESEL, 0, Text("aB\xE9"));
  EXPECT_EQ(WindowTextOf(upper), "AB\xC9");
  HWND lower = Make("EDIT", "", ES_LOWERCASE | ES_AUTOHSCROLL, 0, 40, 100, 18, 4);
  SendMessage(lower, EM_REPLACESEL, 0, Text("aB\xC9"));
  EXPECT_EQ(WindowTextOf(lower), "ab\xE9");
  // Text of an OEM-converting edit takes the round trip through the OEM code page.
  HWND oem = Make("EDIT", "", ES_OEMCONVERT | ES_AUTOHSCROLL, 0, 60, 100, 18, 5);
  char typed[] = "e\xE9\xA4";
  char there[sizeof typed], back[sizeof typed];
  // The expected text comes from the same two conversions, so the test need not assume which
  // characters the OEM code page can hold.
  AnsiToOem(typed, there);
  OemToAnsi(there, back);
  SendMessage(oem, EM_REPLACESEL, 0, Text(typed));
  EXPECT_EQ(WindowTextOf(oem), back);
  HWND ro = Edit(ES_READONLY | ES_AUTOHSCROLL, "fixed");
  SetFocus(ro);
  Type({input::Char('x'), Key(VK_BACK), Key(VK_DELETE)});
  EXPECT_EQ(WindowTextOf(ro), "fixed");
  SendMessage(ro, EM_SETSEL, 0, MAKELPARAM(0, 2));
  // The selection is "fi". Pasting it into the upper-case edit below shows both that it was copied
  // and that pasted text is converted to "FI".
  SendMessage(ro, WM_CUT, 0, 0);  // copies, takes nothing away
  EXPECT_EQ(WindowTextOf(ro), "fixed");
  SendMessage(upper, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendMessage(upper, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextOf(upper), "FI");
  EXPECT_TRUE(SendMessage(ro, EM_SETREADONLY, FALSE, 0));
  EXPECT_EQ(GetWindowLong(ro, GWL_STYLE) & ES_READONLY, 0);
  // The selection from 0 to 2 is still there, so the typed character replaces "fi" and does not go
  // in front of it.
  Type({input::Char('!')});
  EXPECT_EQ(WindowTextOf(ro), "!xed");
}

TEST_F(EditTest, ClipboardCutCopyPasteAndClear) {
  HWND a = Edit(ES_AUTOHSCROLL, "cut me");
  HWND b = Make("EDIT", "", ES_AUTOHSCROLL | WS_VISIBLE, 10, 40, 100, 18, 4);
  SendMessage(a, EM_SETSEL, 0, MAKELPARAM(0, 4));
  SendMessage(a, WM_CUT, 0, 0);
  EXPECT_EQ(WindowTextOf(a), "me");
  SendMessage(b, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextOf(b), "cut ");
  SendMessage(a, EM_SETSEL, 0, MAKELPARAM(0, 1));
  SendMessage(a, WM_CLEAR, 0, 0);
  EXPECT_EQ(WindowTextOf(a), "e");
  // The keys: Ctrl+C and Ctrl+V, Shift+Delete and Shift+Insert.
  SetFocus(b);
  SendMessage(b, EM_SETSEL, 0, MAKELPARAM(0, 3));
  // End drops the selection and moves the caret to 4, so the paste adds "cut" behind "cut " where
  // it would otherwise replace the selected word.
  Type({input::KeyDown(VK_CONTROL), input::Char('c'), input::KeyUp(VK_CONTROL), Key(VK_END),
        input::KeyDown(VK_CONTROL), input::Char('v'), input::KeyUp(VK_CONTROL)});
  EXPECT_EQ(WindowTextOf(b), "cut cut");
  SendMessage(b, EM_SETSEL, 0, MAKELPARAM(0, 4));
  // Shift is released before End, as Shift+End would extend a selection. Cutting "cut " leaves
  // "cut", and the paste at its end gives "cutcut ".
  Type({input::KeyDown(VK_SHIFT), Key(VK_DELETE), input::KeyUp(VK_SHIFT), Key(VK_END),
        input::KeyDown(VK_SHIFT), Key(VK_INSERT), input::KeyUp(VK_SHIFT)});
  EXPECT_EQ(WindowTextOf(b), "cutcut ");
}

// What the clipboard holds as CF_TEXT, read as another program would.
std::string ClipboardText(HWND reader) {
  // The two texts in brackets let a failed check tell a clipboard that could not be opened from
  // one without text.
  std::string text;
  if (!OpenClipboard(reader)) return "(not opened)";
  HANDLE h = GetClipboardData(CF_TEXT);
  // The block belongs to the clipboard, so it is locked, copied and unlocked but not freed. The
  // copy has to be made before CloseClipboard().
  if (const auto* p = static_cast<const char*>(h != 0 ? GlobalLock(h) : nullptr)) {
    text = p;
    GlobalUnlock(h);
  } else {
    text = "(none)";
  }
  CloseClipboard();
  return text;
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
  HWND e = Edit(ES_AUTOHSCROLL, "copy this");
  HWND reader = MakeOwner("ClipReader", DefWindowProc);
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 4));
  SendMessage(e, WM_COPY, 0, 0);
  // The edit opens the clipboard with its own window, which makes it the owner.
  EXPECT_EQ(GetClipboardOwner(), e);
  EXPECT_EQ(ClipboardText(reader), "copy");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));  // made from CF_TEXT on demand
  // What another program put there is pasted up to its first zero.
  const char kPut[] = "put\0after";
  // Clipboard data has to be in a moveable block. The size takes in the inner zero and "after", so
  // the paste has text behind the zero to leave out.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof kPut);
  std::memcpy(GlobalLock(block), kPut, sizeof kPut);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(reader));
  EmptyClipboard();
  // From here on the block belongs to the clipboard, and the test must not free it.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 4));
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextOf(e), "put this");
  // While another window holds the clipboard open, cut only takes the text away.
  ASSERT_TRUE(OpenClipboard(reader));
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 3));
  SendMessage(e, WM_CUT, 0, 0);
  // The paste cannot open the clipboard either, so the text stays " this".
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextOf(e), " this");
  CloseClipboard();
  EXPECT_EQ(ClipboardText(reader), "put");
  // An empty clipboard pastes nothing.
  ASSERT_TRUE(OpenClipboard(reader));
  EmptyClipboard();
  CloseClipboard();
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextOf(e), " this");
}

// Shows the two limits set by the size of an edit, the width for a single line and the height for
// several lines, and that ES_AUTOVSCROLL lifts the second.
TEST_F(EditTest, WhatDoesNotFitIsRefused) {
  // A single-line edit without ES_AUTOHSCROLL holds what fits its width: 30 - 2 pixels.
  HWND e = Edit(0, "", 30);
  SetFocus(e);
  // Drops the EN_SETFOCUS, so that the notes read later come from the typing.
  Notes();
  Type({input::Char('a'), input::Char('b'), input::Char('c'), input::Char('d')});
  // Three letters take 24 of the 28 pixels; a fourth would need 32. The refused "d" causes no
  // update, which is why EN_MAXTEXT is the last note.
  EXPECT_EQ(WindowTextOf(e), "abc");
  std::vector<std::string> notes = Notes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), "EN_MAXTEXT 3");
  // A multi-line edit without ES_AUTOVSCROLL: as many lines as fit, here two of 16 pixels.
  HWND m = Make("EDIT", "", ES_MULTILINE | WS_VISIBLE, 10, 40, 100, 36, 4);
  SendMessage(m, EM_REPLACESEL, 0, Text("1\r\n2\r\n3"));
  // The text is cut at the character that would start the third line: the "\r" after the 2 still
  // fits, the "\n" does not.
  EXPECT_EQ(WindowTextOf(m), "1\r\n2\r");
  HWND v = Make("EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VISIBLE, 10, 80, 100, 36, 5);
  SendMessage(v, EM_REPLACESEL, 0, Text("1\r\n2\r\n3"));
  EXPECT_EQ(WindowTextOf(v), "1\r\n2\r\n3");
}

TEST_F(EditTest, LinesOfAMultiLineEdit) {
  // 60 pixels wide: a format of 58. "aaaa " is 37 pixels, so each word takes a line.
  HWND e = Make("EDIT", "aaaa bbbb cccc\r\nd\r\n", ES_MULTILINE | WS_VISIBLE, 10, 10, 60, 100, 3);
  // Wrapping makes three lines of the words, "d" is the fourth, and the line break at the end
  // opens an empty fifth one.
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 5);
  struct Case {
    INT line;
    LRESULT index;
    std::string text;
  } cases[] = {{0, 0, "aaaa "}, {1, 5, "bbbb "}, {2, 10, "cccc"}, {3, 16, "d"}, {4, 19, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0), c.index) << c.line;
    EXPECT_EQ(Line(e, c.line), c.text) << c.line;
    // EM_LINELENGTH takes the index of a character, not the number of a line, hence c.index here.
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(c.index), 0),
              static_cast<LRESULT>(c.text.size()))
        << c.line;
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(c.index), 0), c.line);
  }
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 5, 0), -1);
  EXPECT_EQ(Line(e, 7), "");
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, 0), 0);  // no buffer
  // The first two bytes form the word 3, the room in the buffer. "bbbb " is cut to three
  // characters and no zero is added.
  char shortBuffer[4] = {3, 0, 0, 0};
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(shortBuffer)), 3);
  EXPECT_EQ(std::string(shortBuffer, 3), "bbb");
  // -1 is the caret's line; with a selection, the unselected rest of its lines.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(12, 12));
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 0xFFFF, 0), 10);
  EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 0xFFFF, 0), 2);
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(7, 12));
  EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0xFFFF, 0), 2 + 2);
  // ES_AUTOHSCROLL does not wrap; a single-line edit is one line.
  HWND wide = Make("EDIT", "aaaa bbbb cccc", ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 60, 100, 4);
  EXPECT_EQ(SendMessage(wide, EM_GETLINECOUNT, 0, 0), 1);
  HWND single = Make("EDIT", "one two", ES_AUTOHSCROLL, 0, 0, 60, 18, 5);
  EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(single, EM_LINELENGTH, 3, 0), 7);
  // A single-line edit ignores the line number and returns its whole text.
  EXPECT_EQ(Line(single, 5), "one two");
}

TEST_F(EditTest, ScrollingAMultiLineEdit) {
  // Three lines of 16 pixels show in 50 - 2 pixels.
  HWND e = Make("EDIT", "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7",
                ES_MULTILINE | ES_AUTOVSCROLL | WS_VISIBLE, 10, 10, 80, 50, 3);
  // The low word of the result is the number of lines moved and the high word is TRUE when the
  // request was carried out. The first visible line goes from 0 to 1 here, then to 4 by a page of
  // three lines, and back to 3.
  EXPECT_EQ(SendMessage(e, EM_SCROLL, SB_LINEDOWN, 0), static_cast<LRESULT>(MAKELONG(1, TRUE)));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  EXPECT_EQ(SendMessage(e, EM_SCROLL, SB_PAGEDOWN, 0), static_cast<LRESULT>(MAKELONG(3, TRUE)));
  // The cast to WORD keeps the sign bits of -1 out of the high word, which has to stay TRUE.
  EXPECT_EQ(SendMessage(e, EM_SCROLL, SB_LINEUP, 0),
            static_cast<LRESULT>(MAKELONG(static_cast<WORD>(-1), TRUE)));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // An unknown scroll code is refused with a plain FALSE, without a count.
  EXPECT_EQ(SendMessage(e, EM_SCROLL, 99, 0), FALSE);
  // The low word holds the lines to move down, so -2 goes from 3 back to 1.
  SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-2), 0));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  // Moving the caret scrolls it into view.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(21, 21));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
  HWND single = Edit(ES_AUTOHSCROLL);
  EXPECT_EQ(SendMessage(single, EM_SCROLL, SB_LINEDOWN, 0), FALSE);
}

// A multi-line edit asks for all keys but leaves Tab, Escape and Enter to the dialog.
// ES_WANTRETURN takes Enter back.
TEST_F(EditTest, DialogCodes) {
  HWND single = Edit(0);
  HWND multi = Make("EDIT", "", ES_MULTILINE, 0, 40, 100, 40, 4);
  HWND wants = Make("EDIT", "", ES_MULTILINE | ES_WANTRETURN, 0, 90, 100, 40, 5);
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // With a vk of 0 the edit is asked in general, without a message; otherwise it gets the key
  // message the answer is about.
  auto code = [](HWND e, WPARAM vk) {
    MSG m;
    m.hwnd = e;
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    return SendMessage(e, WM_GETDLGCODE, 0, vk != 0 ? reinterpret_cast<LPARAM>(&m) : 0);
  };
  EXPECT_EQ(code(single, 0), base);
  EXPECT_EQ(code(multi, 0), base | DLGC_WANTALLKEYS);
  EXPECT_EQ(code(multi, 'A'), base | DLGC_WANTALLKEYS);
  EXPECT_EQ(code(multi, VK_TAB), base);
  EXPECT_EQ(code(multi, VK_ESCAPE), base);
  EXPECT_EQ(code(multi, VK_RETURN), base);
  EXPECT_EQ(code(wants, VK_RETURN), base | DLGC_WANTALLKEYS);
}

// Returning TRUE for WM_INITDIALOG lets the dialog manager put the focus on the first tab stop.
// The test relies on this to find the focus in the edit.
BOOL OkProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && wParam == IDOK) EndDialog(dlg, 1);
  return msg == WM_INITDIALOG;
}

TEST_F(EditTest, EnterInADialogIsTheDefaultButtonUnlessTheEditWantsIt) {
  for (DWORD want : {DWORD{0}, ES_WANTRETURN}) {
    Template t(WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, "");
    t.Item(10, "EDIT", ES_MULTILINE | WS_TABSTOP | want, 0, 0, 80, 30, "")
        .Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 40, 40, 14, "OK");
    HGLOBAL h = t.Global();
    HWND dlg = CreateDialogIndirect(0, GlobalLock(h), parent_, OkProc);
    GlobalUnlock(h);
    // The template is needed just while the dialog is being created, so its block can go before
    // the messages run.
    GlobalFree(h);
    HWND e = GetDlgItem(dlg, 10);
    ASSERT_EQ(GetFocus(), e);
    input::Script(
        {input::Char('a'), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN), input::Char('b')});
    MSG m;
    // IsDialogMessage() asks the focused control for its dialog code. That answer decides whether
    // Enter presses the default button or reaches the edit as a new line. Messages it has handled
    // must not be dispatched again.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
      if (!IsDialogMessage(dlg, &m)) DispatchMessage(&m);
    EXPECT_EQ(WindowTextOf(e), want != 0 ? "a\r\nb" : "ab");
    // Ctrl+Enter is a new line either way.
    input::Script({input::KeyDown(VK_CONTROL), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN),
                   input::KeyUp(VK_CONTROL)});
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
      if (!IsDialogMessage(dlg, &m)) DispatchMessage(&m);
    // The caret is still behind "b", so the new line is added at the end in both cases.
    EXPECT_EQ(WindowTextOf(e), want != 0 ? "a\r\nb\r\n" : "ab\r\n");
    DestroyWindow(dlg);
  }
}

// Follows who owns the text block: the edit at first, the program once EM_SETHANDLE has put
// another in its place, and the edit again for the new one. The block count taken at the start
// shows at the end that both were freed.
TEST_F(EditTest, TheTextLivesInALocalBlock) {
  const DWORD blocks = GlobalBlockCount();
  HWND e = Edit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, "first");
  EXPECT_EQ(GlobalBlockCount(), blocks + 1);
  HLOCAL block = static_cast<HLOCAL>(SendMessage(e, EM_GETHANDLE, 0, 0));
  ASSERT_NE(block, 0);
  EXPECT_STREQ(static_cast<const char*>(LocalLock(block)), "first");
  LocalUnlock(block);
  // The caret is at 0 after creation, so the new text goes in front of "first".
  SendMessage(e, EM_REPLACESEL, 0, Text("a longer text than the block had room for"));
  // The handle is asked for again, as growing the text may have changed it.
  block = static_cast<HLOCAL>(SendMessage(e, EM_GETHANDLE, 0, 0));
  EXPECT_STREQ(static_cast<const char*>(LocalLock(block)),
               "a longer text than the block had room forfirst");
  LocalUnlock(block);
  // A block of the program's own replaces it; the old one is the program's to free.
  HLOCAL mine = LocalAlloc(LHND, 8);
  std::memcpy(LocalLock(mine), "mine", 5);
  LocalUnlock(mine);
  // The flag is set first so that the check below shows EM_SETHANDLE clearing it.
  SendMessage(e, EM_SETMODIFY, TRUE, 0);
  SendMessage(e, EM_SETHANDLE, mine, 0);
  EXPECT_EQ(WindowTextOf(e), "mine");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(static_cast<HLOCAL>(SendMessage(e, EM_GETHANDLE, 0, 0)), mine);
  SendMessage(e, EM_SETHANDLE, 0x7FF0, 0);  // no block: nothing changes
  EXPECT_EQ(WindowTextOf(e), "mine");
  // A block that cannot grow keeps the text as it was, and the parent hears EN_ERRSPACE.
  Notes();
  // The new text does not fit the 8 bytes of the block, so the edit has to allocate, and that
  // allocation is the one that fails.
  FailNextGlobalAllocs(1);
  EXPECT_EQ(SendMessage(e, WM_SETTEXT, 0, Text("longer than the block of mine")), FALSE);
  EXPECT_EQ(WindowTextOf(e), "mine");
  EXPECT_EQ(Notes(), std::vector<std::string>{"EN_ERRSPACE 3"});
  // This is the block the edit gave up at EM_SETHANDLE; "mine" now belongs to the edit and is not
  // freed here.
  LocalFree(block);
  DestroyWindow(e);  // the edit frees the block it has
  EXPECT_EQ(GlobalBlockCount(), blocks);
  // Without room for its text the edit is not made.
  FailNextGlobalAllocs(1);
  EXPECT_EQ(Edit(0, "x"), 0);
}

TEST_F(EditTest, PasswordEditsShowTheirCharacter) {
  HWND e = Edit(ES_PASSWORD | ES_AUTOHSCROLL, "ab");
  // The edit has to paint before its pixels can be measured.
  Pump();
  EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_EQ(WindowTextOf(e), "ab");
  RECT shown = ColorBounds(10, 10, 100, 18, RGB(0, 0, 0));
  EXPECT_EQ(shown.right - shown.left, 18);  // two stars of 9, not two letters of 8
  // A character of 0 ends the hiding: the style bit goes and the letters themselves are drawn, two
  // of 8 pixels.
  SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD, 0);
  shown = ColorBounds(10, 10, 100, 18, RGB(0, 0, 0));
  EXPECT_EQ(shown.right - shown.left, 16);
}

// The results are relative to the measured area. Right-aligned text starts at 59 - 16 = 43,
// centred text at 1 + (58 - 16) / 2 = 22. Without ES_MULTILINE the alignment styles have no effect
// and the text starts at 1.
TEST_F(EditTest, AlignmentIsForMultiLineEdits) {
  // "ab" is 16 pixels; the formatting rectangle of a 60-pixel edit runs from 1 to 59.
  struct Case {
    DWORD style;
    INT left;
  } cases[] = {
      {ES_MULTILINE | ES_RIGHT, 43},
      {ES_MULTILINE | ES_CENTER, 22},
      {ES_MULTILINE, 1},
      {ES_RIGHT, 1},
      {ES_CENTER, 1},
  };
  for (const Case& c : cases) {
    HWND e = Make("EDIT", "ab", c.style | WS_VISIBLE, 10, 10, 60, 40, 3);
    seq::Pump();
    EXPECT_EQ(ColorBounds(10, 10, 60, 20, RGB(0, 0, 0)).left, c.left) << c.style;
    // The next edit goes to the same place, so this one has to be gone and its area repainted
    // before the next measurement.
    DestroyWindow(e);
    seq::Pump();
  }
}

TEST_F(EditTest, CaretSelectionAndMouse) {
  HWND e = Edit(ES_AUTOHSCROLL, "ab cd");
  Pump();
  EXPECT_EQ(GetCaretView().hwnd, 0);
  // A click between "a" and "b" puts the caret there (x 10 + 1 + 8).
  Type({input::Down(19, 15), input::Up(19, 15)});
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Sel(e), MAKELONG(1, 1));
  CaretView caret = GetCaretView();
  EXPECT_EQ(caret.hwnd, e);
  EXPECT_EQ(caret.width, 1);
  EXPECT_EQ(caret.height, 16);
  // The caret is placed in client coordinates: one pixel of margin and the 8 of "a".
  EXPECT_EQ(caret.pos.x, 9);
  EXPECT_EQ(caret.pos.y, 1);
  EXPECT_TRUE(caret.shown);
  // Dragging selects; the selection shows in the highlight colours.
  INT which[] = {COLOR_HIGHLIGHTTEXT};
  // Yellow tells selected letters from the black ones and from the white background in the rows
  // read below.
  COLORREF yellow[] = {RGB(255, 255, 0)};
  SetSysColors(1, which, yellow);
  Type({input::Down(11, 15), input::MouseMove(27, 15), input::Up(27, 15)});
  // The drag starts at client x 1, before "a", and ends at 17, behind "b": 1 + 2 * 8.
  EXPECT_EQ(Sel(e), MAKELONG(0, 2));
  std::map<COLORREF, char> legend{{GetSysColor(COLOR_HIGHLIGHT), 'H'},
                                  {RGB(255, 255, 0), 'T'},
                                  {RGB(255, 255, 255), 'W'},
                                  {RGB(0, 0, 0), 'K'}};
  // A row through the glyphs: "ab" selected (16 pixels), the caret after it, the space, "cd".
  std::string row = Screen(11, 15, 34, 1, legend)[0];
  // The caret covers the first of the five pixels of the space, which leaves four white ones. The
  // row is 34 pixels long, so 13 of the 16 pixels of "cd" are in it.
  EXPECT_EQ(row, std::string(16, 'T') + "K" + "WWWW" + std::string(13, 'K'));
  EXPECT_EQ(Screen(11, 11, 16, 1, legend)[0], std::string(16, 'H'));  // above the glyphs
  // A double click selects the word.
  Type({input::Wait(GetDoubleClickTime() + 1), input::Down(40, 15), input::Up(40, 15),
        input::Down(40, 15), input::Up(40, 15)});
  EXPECT_EQ(Sel(e), MAKELONG(3, 5));
  // Without the focus the selection is not shown.
  SetFocus(0);
  EXPECT_EQ(Screen(11, 11, 16, 1, legend)[0].find('H'), std::string::npos);
  EXPECT_EQ(GetCaretView().hwnd, 0);
}

}  // namespace
