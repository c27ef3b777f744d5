/*
 * Test windows log each message through LogThen, which works out how it arrived, records it and
 * hands it to a default procedure; Check then compares the log with a test's table and empties it.
 * Pump announces the message it is about to dispatch, so that the window procedure can tell a
 * posted message from a sent one. The log, the ignore list, the nesting depth and the hook handle
 * are shared by the whole process, so SeqTest resets the log and the list before a test and
 * removes the hook after it.
 */
#include "msgseq.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace seq {

namespace {

std::set<UINT>& Ignored() {
  static std::set<UINT> ignored;
  return ignored;
}

// How many LogThen calls are inside their default procedure. A message logged while this is above
// zero gets the defwinproc flag, whichever window receives it: a WM_PAINT logged at depth 0 whose
// default handling erases gives a WM_ERASEBKGND at depth 1.
int defDepth = 0;
// The message Pump is dispatching, until the first matching call of a logging window procedure
// claims it.
struct Pending {
  bool active = false;
  HWND hwnd = 0;
  UINT message = 0;
} dispatching;
HHOOK cbtHook = 0;

// Reading the kind uses up the dispatch mark, so this must run once per logged message. If a
// window sends itself the same message while handling the posted one, the second arrival finds the
// mark gone and counts as sent.
unsigned Kind(HWND hwnd, UINT message) {
  unsigned f = defDepth > 0 ? static_cast<unsigned>(defwinproc) : 0u;
  if (dispatching.active && dispatching.hwnd == hwnd && dispatching.message == message) {
    dispatching.active = false;
    return f | posted;
  }
  return f | sent;
}

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return LogThen(hwnd, message, wParam, lParam, 0, DefWindowProc);
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return LogThen(hwnd, message, wParam, lParam, parent, DefWindowProc);
}

// The hook code goes in the message field, with no window. Passing the call on leaves the decision
// to the rest of the chain, so logging does not veto an activation or a creation.
LRESULT CbtProc(INT code, WPARAM wParam, LPARAM lParam) {
  Record(0, static_cast<UINT>(code), hook, wParam, lParam);
  return CallNextHookEx(cbtHook, code, wParam, lParam);
}

void FailExhausted(const char* where) { ADD_FAILURE() << "the input script ran out in " << where; }

struct NameOf {
  UINT message;
  const char* name;
};
// Names serve only the printed report. A message left out here is still compared, and prints as a
// number.
constexpr NameOf kNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_ENTERIDLE, "WM_ENTERIDLE"},
    {WM_QUERYOPEN, "WM_QUERYOPEN"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MENUCHAR, "WM_MENUCHAR"},
    {WM_MEASUREITEM, "WM_MEASUREITEM"},
    {WM_DRAWITEM, "WM_DRAWITEM"},
    {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_MDIACTIVATE, "WM_MDIACTIVATE"},
    {WM_PAINTICON, "WM_PAINTICON"},
    {WM_ICONERASEBKGND, "WM_ICONERASEBKGND"},
};
// Hook codes need a table of their own because they overlap message numbers: HCBT_MINMAX and
// WM_CREATE are both 1.
constexpr NameOf kHooks[] = {
    {HCBT_MINMAX, "HCBT_MINMAX"},         {HCBT_CREATEWND, "HCBT_CREATEWND"},
    {HCBT_DESTROYWND, "HCBT_DESTROYWND"}, {HCBT_ACTIVATE, "HCBT_ACTIVATE"},
    {HCBT_SETFOCUS, "HCBT_SETFOCUS"},
};

// Gives one report line, such as "WM_PAINT to 5 posted parent w=0000 l=00000000"; the window is
// left out when it is 0.
std::string Describe(HWND hwnd, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam) {
  std::string s = Name(message, flags);
  if (hwnd) s += " to " + std::to_string(hwnd);
  for (auto [bit, text] : {std::pair{sent, " sent"},
                           {posted, " posted"},
                           {parent, " parent"},
                           {defwinproc, " defwinproc"}})
    if (flags & bit) s += text;
  char buf[64];
  std::snprintf(buf, sizeof buf, " w=%04X l=%08llX", static_cast<unsigned>(wParam),
                static_cast<unsigned long long>(lParam));
  return s + buf;
}

}  // namespace

LRESULT LogThen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned extra,
                WNDPROC def) {
  // Recorded before the default procedure runs, so the log keeps the order of arrival, with nested
  // messages after the one that caused them. The kind is also read before the depth rises, or each
  // message would count as its own defwinproc call.
  Record(hwnd, message, Kind(hwnd, message) | extra, wParam, lParam);
  defDepth++;
  LRESULT r = def(hwnd, message, wParam, lParam);
  defDepth--;
  return r;
}

void Keep(std::initializer_list<UINT> messages) {
  std::set<UINT> keep(messages);
  std::erase_if(Log(),
                [&](const Entry& e) { return (e.flags & hook) == 0 && !keep.contains(e.message); });
}

std::vector<Entry>& Log() {
  static std::vector<Entry> log;
  return log;
}

// Replaces the list instead of adding to it: a test that gives its own list gets the messages
// SetUp had left out back in its log, unless it names them again.
void Ignore(std::initializer_list<UINT> messages) { Ignored() = std::set<UINT>(messages); }

void Record(HWND hwnd, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam) {
  // Hook entries pass the ignore list, since a hook code could equal the number of an ignored
  // message.
  if ((flags & hook) == 0 && Ignored().count(message) != 0) return;
  Log().push_back(Entry{hwnd, message, flags, wParam, lParam});
}

std::string Name(UINT message, unsigned flags) {
  for (const NameOf& n : (flags & hook) ? std::vector<NameOf>(std::begin(kHooks), std::end(kHooks))
                                        : std::vector<NameOf>(std::begin(kNames), std::end(kNames)))
    if (n.message == message) return n.name;
  // An unlisted number prints in hex, WM_USER as "msg 0400".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04X", (flags & hook) ? "hook " : "msg ", message);
  return buf;
}

::testing::AssertionResult Check(const std::vector<Msg>& expected) {
  // The log is copied and emptied first, so the next check starts afresh whether this one passes
  // or fails.
  std::vector<Entry> actual = Log();
  Clear();
  size_t n = std::max(expected.size(), actual.size());
  std::string report;
  bool ok = true;
  // Entries are paired by position alone, so one missing message also marks those after it as
  // different. In the report "!" is a mismatch, "+" an extra message and "-" one that never came.
  for (size_t i = 0; i < n; ++i) {
    std::string line;
    if (i < expected.size() && i < actual.size()) {
      const Msg& e = expected[i];
      const Entry& a = actual[i];
      // The kind flags must agree exactly. wParam and lParam count only when the expected entry
      // carries their flag, and the window only when it is not 0.
      bool same = e.message == a.message && (e.flags & kKinds) == (a.flags & kKinds) &&
                  (!(e.flags & wparam) || e.wParam == a.wParam) &&
                  (!(e.flags & lparam) || e.lParam == a.lParam) &&
                  (e.hwnd == 0 || e.hwnd == a.hwnd);
      ok = ok && same;
      line = (same ? "  " : "! ") + Describe(a.hwnd, a.message, a.flags, a.wParam, a.lParam);
      if (!same) line += "   expected " + Describe(e.hwnd, e.message, e.flags, e.wParam, e.lParam);
    } else if (i < actual.size()) {
      const Entry& a = actual[i];
      ok = false;
      line = "+ " + Describe(a.hwnd, a.message, a.flags, a.wParam, a.lParam);
    } else {
      const Msg& e = expected[i];
      ok = false;
      line = "- expected " + Describe(e.hwnd, e.message, e.flags, e.wParam, e.lParam);
    }
    report += line + "\n";
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "message sequence differs:\n" << report;
}

void RegisterClasses() {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = "SeqWindow";
  RegisterClass(&wc);
  wc.lpszClassName = "SeqChild";
  RegisterClass(&wc);
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = "SeqParent";
  RegisterClass(&wc);
}

void Pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    // Timer procedures are called by DispatchMessage itself, not through a window.
    dispatching =
        Pending{m.hwnd != 0 && !(m.message == WM_TIMER && m.lParam != 0), m.hwnd, m.message};
    DispatchMessage(&m);
    // Dropped even if unclaimed: a message for a window that does not log would otherwise leave
    // its mark for a later sent one.
    dispatching.active = false;
  }
}

// The handle tells whether the hook is in place, so switching it on or off twice does nothing
// more.
void HookCbt(bool on) {
  if (on && cbtHook == 0)
    cbtHook = SetWindowsHookEx(WH_CBT, CbtProc, 0, Machine::Current()->CurrentTask());
  if (!on && cbtHook != 0) {
    UnhookWindowsHookEx(cbtHook);
    cbtHook = 0;
  }
}

void SetSysColor(INT index, COLORREF color) { SetSysColors(1, &index, &color); }

// A fixture that overrides this must call it before creating windows, because the classes are
// registered here.
void SeqTest::SetUp() {
  RegisterClasses();
  input::SetExhaustedHandler(FailExhausted);
  Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE});
  Clear();
}

// Runs before machine_ is destroyed, so the hook is removed while its machine still exists.
void SeqTest::TearDown() {
  HookCbt(false);
  Clear();
}

}  // namespace seq
