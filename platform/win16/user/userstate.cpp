/*
 * Sets up the USER state of a machine, with its system classes and desktop window, and holds the
 * lookups and window helpers that the other USER code builds on. Windows name their parents and
 * owners by handle, so a walk up the tree looks up each step in the window map and ends where a
 * handle finds nothing. Window rectangles are relative to the parent's client area, and the screen
 * helpers add up the origins to the desktop. The z-order is the parent's children list, topmost
 * first, which the visible area of a window is later cut from.
 */
#include "user/userstate.h"

#include <algorithm>
#include <vector>

#include "gdi/dc.h"
#include "user/control.h"

namespace win16::user {

namespace {

// Names of the system's own classes; the controls, the MDI client and the dialog class get
// their procedures from InstallControlClasses.
constexpr const char* kSystemClasses[] = {"BUTTON",    "EDIT",      "STATIC", "LISTBOX", "COMBOBOX",
                                          "SCROLLBAR", "MDICLIENT", "#32769", "#32770"};

}  // namespace

UserState::UserState(Machine& m) : machine(m) {
  // The nine names take atoms 0xBF00 to 0xBF08, below 0xC000, where nextRegistered starts.
  ATOM atom = 0xC000 - 0x0100;
  for (const char* name : kSystemClasses) {
    WndClass c;
    c.atom = atom++;
    c.name = name;
    c.proc = DefWindowProc;
    c.style = CS_GLOBALCLASS | CS_DBLCLKS;
    c.system = true;
    classes.push_back(std::move(c));
  }
  InstallControlClasses(*this);
  auto desk = std::make_unique<Wnd>();
  desk->hwnd = nextHwnd;
  nextHwnd = static_cast<HWND>(nextHwnd + 4);
  // Keeping a pointer into classes is sound because a std::list does not move its elements when
  // others are added.
  for (WndClass& c : classes)
    if (c.name == "#32769") desk->cls = &c;
  desk->cls->windows++;
  desk->proc = DefWindowProc;
  desk->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  desk->rcWindow = RECT{0, 0, m.Config().screenWidth, m.Config().screenHeight};
  desk->rcClient = desk->rcWindow;
  desk->created = true;
  desk->task = m.CurrentTask();
  // Read before desk is moved into the map, which leaves it null.
  desktop = desk->hwnd;
  cursorPos = POINT{static_cast<INT>(m.Config().screenWidth / 2),
                    static_cast<INT>(m.Config().screenHeight / 2)};
  windows.emplace(desktop, std::move(desk));
  // The screen starts as the desktop, before any window stands on it.
  HDC hdc = gdi::CreateScreenDC(POINT{}, nullptr);
  FillDesktop(hdc, RECT{0, 0, m.Config().screenWidth, m.Config().screenHeight});
  DeleteDC(hdc);
}

UserState::~UserState() = default;

UserState* State() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<UserState>() : nullptr;
}

Wnd* FindWnd(UserState& s, HWND hwnd) {
  auto it = s.windows.find(hwnd);
  return it != s.windows.end() ? it->second.get() : nullptr;
}

Wnd* FindWnd(HWND hwnd) {
  UserState* s = State();
  return s != nullptr ? FindWnd(*s, hwnd) : nullptr;
}

// The first use for a task makes its queue. The reference stays good while other queues are added,
// since map entries do not move.
Queue& QueueOf(UserState& s, HTASK task) {
  Queue& q = s.queues[task];
  q.task = task;
  return q;
}

HTASK CurrentTask() {
  Machine* m = Machine::Current();
  return m != nullptr ? m->CurrentTask() : 0;
}

MSG MakeMsg(UserState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = s.machine.Ticks();
  m.pt = s.cursorPos;
  return m;
}

bool IsTopLevel(const Wnd& w) {
  UserState* s = State();
  return s != nullptr && w.parent == s->desktop;
}

// Gives 0 for the desktop itself, for an unknown handle and for a chain of parents that breaks
// off.
HWND TopLevelOf(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  Wnd* w = FindWnd(*s, hwnd);
  while (w != nullptr && w->hwnd != s->desktop && w->parent != s->desktop)
    w = FindWnd(*s, w->parent);
  return (w != nullptr && w->hwnd != s->desktop) ? w->hwnd : 0;
}

// Recurses to the desktop: a child's client area at (10, 20) in a top-level one at (104, 150)
// starts at (114, 170) on the screen.
POINT ClientOrigin(const Wnd& w) {
  POINT p{w.rcClient.left, w.rcClient.top};
  UserState* s = State();
  if (s == nullptr || w.hwnd == s->desktop) return p;
  const Wnd* parent = FindWnd(*s, w.parent);
  if (parent != nullptr) {
    POINT o = ClientOrigin(*parent);
    p.x = static_cast<INT>(p.x + o.x);
    p.y = static_cast<INT>(p.y + o.y);
  }
  return p;
}

namespace {

POINT ParentOrigin(const Wnd& w) {
  UserState* s = State();
  if (s == nullptr || w.hwnd == s->desktop) return POINT{};
  const Wnd* parent = FindWnd(*s, w.parent);
  return parent != nullptr ? ClientOrigin(*parent) : POINT{};
}

}  // namespace

RECT ScreenWindowRect(const Wnd& w) {
  POINT o = ParentOrigin(w);
  return RectOffset(w.rcWindow, o.x, o.y);
}

RECT ScreenClientRect(const Wnd& w) {
  POINT o = ParentOrigin(w);
  return RectOffset(w.rcClient, o.x, o.y);
}

// Every ancestor must have WS_VISIBLE too, and a chain that never reaches the desktop counts as
// hidden.
bool ReallyVisible(const Wnd& w) {
  UserState* s = State();
  if (s == nullptr) return false;
  const Wnd* p = &w;
  while (p != nullptr) {
    if ((p->style & WS_VISIBLE) == 0) return false;
    if (p->hwnd == s->desktop) return true;
    p = FindWnd(*s, p->parent);
  }
  return false;
}

LRESULT CallProc(Wnd& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  WNDPROC proc = w.proc != nullptr ? w.proc : DefWindowProc;
  // The procedure may destroy w, so what is needed of it is copied first and w is not read after
  // the call.
  HWND hwnd = w.hwnd;
  HTASK caller = s->machine.CurrentTask();
  // A window whose task is gone has nothing to switch to, so its procedure runs in the caller's
  // task.
  if (w.task == caller || s->machine.FindTask(w.task) == nullptr)
    return proc(hwnd, msg, wParam, lParam);
  // A message sent to another task runs in that task, which then sees InSendMessage.
  HTASK target = w.task;
  s->machine.SwitchTask(target);
  // A count, not a flag, so that nested sends keep it above zero until the outermost returns.
  QueueOf(*s, target).sentFromOtherTask++;
  LRESULT r = proc(hwnd, msg, wParam, lParam);
  QueueOf(*s, target).sentFromOtherTask--;
  s->machine.SwitchTask(caller);
  return r;
}

LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(hwnd, msg, wParam, lParam);
}

void ZOrderUnlink(Wnd& w) {
  Wnd* parent = FindWnd(w.parent);
  if (parent != nullptr) std::erase(parent->children, w.hwnd);
}

// The band comes from w's own WS_EX_TOPMOST bit, so set that before the call; HWND_TOPMOST here
// means only the top of that band.
void ZOrderInsert(Wnd& w, HWND after) {
  UserState* s = State();
  Wnd* parent = FindWnd(*s, w.parent);
  if (parent == nullptr) return;
  auto& list = parent->children;
  // Taken out before any iterator is made, as erasing invalidates them, and so that w is never
  // listed twice.
  std::erase(list, w.hwnd);
  bool topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
  auto isTopmost = [s](HWND h) {
    Wnd* o = FindWnd(*s, h);
    return o != nullptr && (o->exStyle & WS_EX_TOPMOST) != 0;
  };
  // Topmost windows stay above the others: clamp the place to the window's own band.
  auto bandBegin = list.begin();
  auto bandEnd = list.begin();
  while (bandEnd != list.end() && isTopmost(*bandEnd)) ++bandEnd;
  // With two topmost windows among four, a topmost w may go at 0 to 2 and another at 2 to 4.
  if (!topmost) {
    bandBegin = bandEnd;
    bandEnd = list.end();
  }
  auto pos = bandBegin;
  if (after == HWND_BOTTOM) {
    pos = bandEnd;
  } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto it = std::find(list.begin(), list.end(), after);
    // In that list, an ordinary window put after the first topmost one would land at 1 and is
    // clamped to 2. An unknown handle, or w's own, leaves it at the top of its band.
    if (it != list.end()) pos = std::clamp(it + 1, bandBegin, bandEnd);
  }
  list.insert(pos, w.hwnd);
  // The windows a top-level window owns (and those they own) stay above it, in their order.
  if (w.parent != s->desktop) return;
  auto ownedByW = [s, &w, topmost](HWND h) {
    Wnd* o = FindWnd(*s, h);
    if (o == nullptr || ((o->exStyle & WS_EX_TOPMOST) != 0) != topmost) return false;
    // The depth limit ends the climb should the owners form a ring.
    for (int depth = 0; o != nullptr && o->owner != 0 && depth < 64; ++depth) {
      if (o->owner == w.hwnd) return true;
      o = FindWnd(*s, o->owner);
    }
    return false;
  };
  std::vector<HWND> owned;
  for (HWND h : list)
    if (ownedByW(h)) owned.push_back(h);
  if (owned.empty()) return;
  for (HWND h : owned) std::erase(list, h);
  // The place of w is searched again because the erasures moved it. If w owns P, the list w, X, P
  // becomes P, w, X.
  list.insert(std::find(list.begin(), list.end(), w.hwnd), owned.begin(), owned.end());
}

}  // namespace win16::user
