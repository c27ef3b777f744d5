/*
 * Turns what controls tell their parent window into lines of text that a test can compare. The
 * parent's procedure appends strings to a shared list and takes its replies from a shared set of
 * answers, which a test changes beforehand. The fixture resets both and creates the parent, then
 * makes controls as its children. Taking the notes empties the list, so a check sees only what
 * arrived since the last one.
 */
#include "ctltest.h"

#include <cstdio>

namespace ctl {

namespace {

// At namespace scope because a window procedure is a plain function with no pointer to the
// fixture.
std::vector<std::string> notes;
Answers answers;

struct Name {
  WORD code;
  const char* name;
};

constexpr Name kButton[] = {{BN_CLICKED, "BN_CLICKED"}, {BN_PAINT, "BN_PAINT"},
                            {BN_HILITE, "BN_HILITE"},   {BN_UNHILITE, "BN_UNHILITE"},
                            {BN_DISABLE, "BN_DISABLE"}, {BN_DOUBLECLICKED, "BN_DOUBLECLICKED"}};
constexpr Name kEdit[] = {{EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"},
                          {EN_CHANGE, "EN_CHANGE"},     {EN_UPDATE, "EN_UPDATE"},
                          {EN_ERRSPACE, "EN_ERRSPACE"}, {EN_MAXTEXT, "EN_MAXTEXT"},
                          {EN_HSCROLL, "EN_HSCROLL"},   {EN_VSCROLL, "EN_VSCROLL"}};
constexpr Name kList[] = {{LBN_ERRSPACE, "LBN_ERRSPACE"}, {LBN_SELCHANGE, "LBN_SELCHANGE"},
                          {LBN_DBLCLK, "LBN_DBLCLK"},     {LBN_SELCANCEL, "LBN_SELCANCEL"},
                          {LBN_SETFOCUS, "LBN_SETFOCUS"}, {LBN_KILLFOCUS, "LBN_KILLFOCUS"}};
constexpr Name kCombo[] = {{CBN_ERRSPACE, "CBN_ERRSPACE"},
                           {CBN_SELCHANGE, "CBN_SELCHANGE"},
                           {CBN_DBLCLK, "CBN_DBLCLK"},
                           {CBN_SETFOCUS, "CBN_SETFOCUS"},
                           {CBN_KILLFOCUS, "CBN_KILLFOCUS"},
                           {CBN_EDITCHANGE, "CBN_EDITCHANGE"},
                           {CBN_EDITUPDATE, "CBN_EDITUPDATE"},
                           {CBN_DROPDOWN, "CBN_DROPDOWN"},
                           {CBN_CLOSEUP, "CBN_CLOSEUP"},
                           {CBN_SELENDOK, "CBN_SELENDOK"},
                           {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}};

// A code missing from the table still gives a readable note: 99 becomes "code 99".
template <size_t N>
std::string Find(const Name (&table)[N], WORD code) {
  for (const Name& n : table)
    if (n.code == code) return n.name;
  return "code " + std::to_string(code);
}

// Joins the names of the set bits in the order listed, as in "ODS_SELECTED|ODS_FOCUS". Bits
// without a name are dropped, so "0" means that none of the named bits is set.
std::string Flags(UINT value, std::initializer_list<std::pair<UINT, const char*>> names) {
  std::string s;
  for (auto [bit, name] : names)
    if (value & bit) s += (s.empty() ? "" : "|") + std::string(name);
  return s.empty() ? "0" : s;
}

const char* ScrollCode(WPARAM code) {
  constexpr const char* kCodes[] = {"SB_LINEUP",   "SB_LINEDOWN",      "SB_PAGEUP",
                                    "SB_PAGEDOWN", "SB_THUMBPOSITION", "SB_THUMBTRACK",
                                    "SB_TOP",      "SB_BOTTOM",        "SB_ENDSCROLL"};
  return code < 9 ? kCodes[code] : "SB_?";
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      // The low word of lParam is the control, the high word its code; wParam is the id. The
      // watched window's text is read during the notification, so a note shows whether the field
      // had changed yet: CBN_SELCHANGE 5 "" means it was still empty.
      HWND control = LOWORD(static_cast<DWORD>(lParam));
      notes.push_back(CodeName(control, HIWORD(static_cast<DWORD>(lParam))) + " " +
                      std::to_string(wParam) +
                      (answers.textOf != 0 ? " \"" + WindowTextOf(answers.textOf) + "\"" : ""));
      return 0;
    }
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // The item is printed as signed, so 0xFFFF, which stands for no item, reads -1.
      notes.push_back("DRAW " + std::to_string(d->CtlID) + " item " +
                      std::to_string(static_cast<int16_t>(d->itemID)) + " " +
                      Flags(d->itemAction, {{ODA_DRAWENTIRE, "ODA_DRAWENTIRE"},
                                            {ODA_SELECT, "ODA_SELECT"},
                                            {ODA_FOCUS, "ODA_FOCUS"}}) +
                      " " +
                      Flags(d->itemState, {{ODS_SELECTED, "ODS_SELECTED"},
                                           {ODS_DISABLED, "ODS_DISABLED"},
                                           {ODS_FOCUS, "ODS_FOCUS"}}));
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      notes.push_back("MEASURE " + std::to_string(m->CtlID) + " item " +
                      std::to_string(static_cast<int16_t>(m->itemID)) + " data " +
                      std::to_string(m->itemData));
      // Zero leaves the height that came in the structure.
      if (answers.measureHeight != 0) m->itemHeight = answers.measureHeight;
      return TRUE;
    }
    case WM_COMPAREITEM: {
      auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      // Orders items by their data, so 3, 1, 2 sort as 1, 2, 3. It leaves no note, which keeps the
      // number of comparisons a sort makes out of the expected lists.
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    case WM_DELETEITEM: {
      auto* d = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      notes.push_back("DELETE " + std::to_string(d->CtlID) + " item " + std::to_string(d->itemID) +
                      " data " + std::to_string(d->itemData));
      return TRUE;
    }
    case WM_VKEYTOITEM:
      notes.push_back("VKEYTOITEM " + std::to_string(wParam) + " caret " +
                      std::to_string(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))));
      return answers.vkeyToItem;
    case WM_CHARTOITEM:
      notes.push_back("CHARTOITEM " + std::string(1, static_cast<char>(wParam)) + " caret " +
                      std::to_string(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))));
      return answers.charToItem;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Kept even when scroll notes are off, so a test can look at the last position without
      // listing every message.
      answers.lastScroll = lParam;
      if (answers.noteScroll)
        notes.push_back(std::string(msg == WM_HSCROLL ? "HSCROLL " : "VSCROLL ") +
                        ScrollCode(wParam) + " " +
                        std::to_string(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))) +
                        (HIWORD(static_cast<DWORD>(lParam)) != 0 ? " ctl" : ""));
      return 0;
    case WM_CTLCOLOR:
      if (answers.noteCtlColor)
        notes.push_back("CTLCOLOR " + std::to_string(HIWORD(static_cast<DWORD>(lParam))));
      // Without a brush from the test, the message falls through to DefWindowProc for the default
      // colours.
      if (answers.ctlColor != 0) return answers.ctlColor;
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

// The class must pick the table because the numbers overlap: 1 is BN_PAINT from a button but
// LBN_SELCHANGE from a list box. The comparison is case-sensitive.
std::string CodeName(HWND control, WORD code) {
  char cls[32] = {};
  GetClassName(control, cls, sizeof cls);
  std::string c = cls;
  if (c == "BUTTON") return Find(kButton, code);
  if (c == "EDIT") return Find(kEdit, code);
  if (c == "LISTBOX" || c == "ComboLBox") return Find(kList, code);
  if (c == "COMBOBOX") return Find(kCombo, code);
  return c + " code " + std::to_string(code);
}

HWND MakeOwner(const char* className, WNDPROC proc) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClass(&wc);
  return CreateWindow(className, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
}

// Text beyond 511 characters is cut to fit the buffer.
std::string WindowTextOf(HWND hwnd) {
  char buffer[512] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

void CtlTest::SetUp() {
  SeqTest::SetUp();
  notes.clear();
  // Keeps one test's answers from reaching the next.
  answers = Answers{};
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ParentProc;
  // A system colour is given as its index plus one, since zero would mean no background brush.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "NoteParent";
  RegisterClass(&wc);
  parent_ =
      CreateWindow("NoteParent", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
}

void CtlTest::TearDown() {
  notes.clear();
  SeqTest::TearDown();
}

// For a child window the menu argument carries the control's id.
HWND CtlTest::Make(LPCSTR cls, LPCSTR text, DWORD style, INT x, INT y, INT w, INT h, WORD id) {
  return CreateWindow(cls, text, style | WS_CHILD, x, y, w, h, parent_, id, 0, nullptr);
}

// Adds the items in the order given, then drains the queue and discards the notes, so a test
// starts with an empty list. Notes sent during creation, such as MEASURE, are lost here; a test
// that wants them uses Make.
HWND CtlTest::Filled(LPCSTR cls, DWORD style, INT w, INT h, WORD id, UINT add,
                     std::initializer_list<const char*> items) {
  HWND control = Make(cls, nullptr, style | WS_VISIBLE, 10, 10, w, h, id);
  for (const char* item : items) SendMessage(control, add, 0, Text(item));
  seq::Pump();
  Notes();
  return control;
}

std::vector<std::string> CtlTest::Notes() {
  std::vector<std::string> out = std::move(notes);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  notes.clear();
  return out;
}

// Returns a reference so that a test can set fields in place. Set them before the message that
// needs them: measureHeight, for one, before a fixed-height owner-drawn control is created.
Answers& CtlTest::Answer() { return answers; }

}  // namespace ctl
