// The menu loop: a window's bar and system menu, or a popup of TrackPopupMenu, followed with
// the mouse and the keys in the modal loop with MSGF_MENU. The owner hears WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR and WM_ENTERIDLE, and the chosen command is
// posted to it as WM_COMMAND, or as WM_SYSCOMMAND for the system menu.
#include <algorithm>

#include "kernel/ansitext.h"
#include "user/menustate.h"
#include "user/modalloop.h"

namespace win16 {

using namespace user;

namespace {

// Both special values are negative, so a test for sel below 0 keeps them from being used as an
// index into the items.
constexpr INT kNone = -1;
constexpr INT kSysItem = -2;  // on the bar level: the system box
// Only these bits of an item are passed on in WM_MENUSELECT. Select adds the highlight, mouse and
// system-menu bits itself.
constexpr UINT kReportedBits = MF_BITMAP | MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_HELP |
                               MF_OWNERDRAW | MF_POPUP | MF_SEPARATOR;

LRESULT MenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The class of the popup windows, one of the system's own.
void EnsureMenuClass() {
  // Runs before every popup is created; the search through the classes keeps the class from being
  // added twice.
  UserState* s = State();
  if (s == nullptr) return;
  for (const WndClass& c : s->classes)
    if (c.system && c.name == "#32768") return;
  WndClass c;
  c.atom = 0x8000;
  c.name = "#32768";
  c.proc = MenuWndProc;
  c.style = CS_SAVEBITS;
  // Two bytes hold one word at offset 0: the handle of the menu shown, written by ShowPopup and
  // read at WM_PAINT.
  c.cbWndExtra = 2;
  c.extra = ExtraBytes(0);
  c.hbrBackground = static_cast<HBRUSH>(COLOR_MENU + 1);
  c.system = true;
  s->classes.push_back(std::move(c));
}

LRESULT MenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even if the menu is gone, since without them the window would
      // stay invalid and WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      MenuState* ms = Menus();
      if (Menu* m = FindMenu(GetWindowWord(hwnd, 0)); m != nullptr && ms != nullptr)
        DrawPopupItems(ps.hdc, *m, ms->trackOwner);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // A click on a popup leaves the owner the active window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// One open step of the menu. sel is an index into the menu's items, or kNone, or on the bar
// kSysItem. The menu is 0 for a window that has a system box but no bar.
struct Level {
  HMENU menu = 0;
  HWND hwnd = 0;  // the popup window; 0 for the bar
  INT sel = kNone;
};

// Follows one menu from start to end. Level 0 is the bar or the tracked popup, and each further
// level is the popup opened from the selection of the level below. Start with StartBar or
// StartPopup, then call Run in every case, as it also does the cleaning up.
class Tracker {
 public:
  Tracker(HWND owner, HWND barWindow, HMENU sys) : owner_(owner), barWnd_(barWindow), sys_(sys) {}

  // Starts on a window's bar (or its system box when it has no bar).
  bool StartBar(MenuStart how, POINT pt, BYTE ch);
  // Starts on a popup at a screen point.
  bool StartPopup(HMENU menu, UINT flags, POINT pt, const RECT* exclude);
  // Runs the loop when the start left a menu to follow, then closes the menu and posts what
  // was chosen.
  void Run(bool loop);

 private:
  bool BarMode() const { return barWnd_ != 0; }
  bool IsBar(size_t level) const { return level == 0 && BarMode(); }
  HMENU Bar() const { return levels_.empty() ? 0 : levels_[0].menu; }
  MenuItem* Item(size_t level, INT sel);
  bool InSystemMenu(HMENU menu) const { return sys_ != 0 && MenuContains(sys_, menu); }
  HMENU PopupOf(size_t level, INT sel);
  RECT ScreenOfItem(size_t level, INT sel);
  RECT SystemBox();
  bool Hit(POINT pt, size_t* level, INT* sel);
  void Select(size_t level, INT sel, bool mouse);
  void Redraw(size_t level, INT sel);
  bool Open(size_t level, bool selectFirst);
  HWND ShowPopup(HMENU menu, POINT at, UINT align);
  void CloseAbove(size_t level);
  void Execute(size_t level, INT sel, bool keyboard);
  void Cancel() { done_ = true; }
  void MoveBar(int dir);
  void MoveInPopup(size_t level, int dir);
  void OnMouse(const MSG& m);
  void OnKey(WPARAM vk);
  void OnChar(BYTE ch);
  INT FindMnemonic(size_t level, BYTE ch);
  void Finish();
  bool Handle(MSG& m);
  bool Accepts(UINT msg) const;

  HWND owner_;
  // 0 when a popup is tracked; BarMode rests on this.
  HWND barWnd_;
  // Menus inside this one report MF_SYSMENU and send their command as WM_SYSCOMMAND.
  HMENU sys_;
  std::vector<Level> levels_;
  UINT tpm_ = 0;
  bool haveExclude_ = false;
  RECT exclude_;
  bool started_ = false;  // WM_INITMENU was sent: the end must be told
  bool done_ = false;
  // Execute and the double click only note the command. Finish posts it once the popups are
  // closed.
  bool haveCommand_ = false;
  bool sysCommand_ = false;
  UINT command_ = 0;
  LPARAM commandParam_ = 0;
  bool sysOpenedByClick_ = false;
  DWORD sysClickTime_ = 0;
  ModalLoop loop_;
};

MenuItem* Tracker::Item(size_t level, INT sel) {
  // The item is looked up anew at each call, so an index left over after the owner has removed
  // items gives null. The pointer should not be kept across messages to the owner, which may
  // change the menu.
  if (level >= levels_.size() || sel < 0) return nullptr;
  Menu* m = FindMenu(levels_[level].menu);
  if (m == nullptr || static_cast<size_t>(sel) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(sel)];
}

HMENU Tracker::PopupOf(size_t level, INT sel) {
  if (IsBar(level) && sel == kSysItem) return sys_;
  MenuItem* it = Item(level, sel);
  if (it == nullptr || !it->IsPopup()) return 0;
  // A popup item holds the handle of its submenu in id. If that menu has been destroyed, the item
  // counts as having no popup.
  return FindMenu(static_cast<HMENU>(it->id)) != nullptr ? static_cast<HMENU>(it->id) : 0;
}

RECT Tracker::SystemBox() {
  Wnd* w = FindWnd(barWnd_);
  if (w == nullptr) return RECT{};
  RECT win = ScreenWindowRect(*w);
  // On an icon the whole window stands for the system box.
  if ((w->style & WS_MINIMIZE) != 0) return win;
  // The box is found upwards from the lower edge of the caption. With below.top at 24, a caption
  // metric of 20 and a border of 1, it runs from 5 to 23.
  RECT below = NcBelowCaption(w->style, w->exStyle, win);
  INT caption = static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
  return RECT{below.left, static_cast<INT>(below.top - caption),
              static_cast<INT>(below.left + GetSystemMetrics(SM_CXSIZE) - 1),
              static_cast<INT>(below.top - 1)};
}

RECT Tracker::ScreenOfItem(size_t level, INT sel) {
  if (IsBar(level)) {
    if (sel == kSysItem) return SystemBox();
    Wnd* w = FindWnd(barWnd_);
    MenuItem* it = Item(level, sel);
    if (w == nullptr || it == nullptr) return RECT{};
    // Two offsets are added: the window on the screen and the bar in the window. With the window
    // at 100, the bar at 4 and the item at 50, the left edge is 154.
    RECT win = ScreenWindowRect(*w), bar = MenuBarRect(*w);
    return RectOffset(it->rect, static_cast<INT>(win.left + bar.left),
                      static_cast<INT>(win.top + bar.top));
  }
  MenuItem* it = Item(level, sel);
  if (it == nullptr) return RECT{};
  POINT o{};
  ClientToScreen(levels_[level].hwnd, &o);
  return RectOffset(it->rect, o.x, o.y);
}

// Finds the level under a screen point. True with sel at kNone means that the point is on the menu
// but on no item that can be chosen, such as a separator in a popup; false means it is outside.
bool Tracker::Hit(POINT pt, size_t* level, INT* sel) {
  auto inside = [&](const RECT& r) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
  };
  // The search runs from the newest popup down, since a popup can cover parts of those opened
  // before it.
  for (size_t l = levels_.size(); l-- > 0;) {
    Menu* m = FindMenu(levels_[l].menu);
    if (IsBar(l)) {
      *level = 0;
      *sel = kNone;
      // The system box is tried before the bar's menu is needed, so it also works for a window
      // without a bar.
      if (sys_ != 0 && inside(SystemBox())) {
        *sel = kSysItem;
        return true;
      }
      Wnd* w = FindWnd(barWnd_);
      if (w == nullptr || m == nullptr) continue;
      RECT win = ScreenWindowRect(*w);
      RECT bar = RectOffset(MenuBarRect(*w), win.left, win.top);
      if (!inside(bar)) continue;
      for (size_t i = 0; i < m->items.size(); ++i)
        if (inside(ScreenOfItem(0, static_cast<INT>(i)))) *sel = static_cast<INT>(i);
      return true;
    }
    RECT r;
    GetWindowRect(levels_[l].hwnd, &r);
    if (m == nullptr || !inside(r)) continue;
    *level = l;
    *sel = kNone;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (inside(ScreenOfItem(l, static_cast<INT>(i))) && !m->items[i].IsSeparator())
        *sel = static_cast<INT>(i);
    return true;
  }
  return false;
}

void Tracker::Redraw(size_t level, INT sel) {
  if (IsBar(level)) {
    // The whole bar is painted again, not just the item. For the system box nothing is drawn.
    if (sel != kSysItem) RedrawMenuBar(barWnd_);
    return;
  }
  Menu* m = FindMenu(levels_[level].menu);
  HWND hwnd = levels_[level].hwnd;
  if (m == nullptr || sel < 0 || !IsWindow(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  DrawMenuItem(hdc, *m, static_cast<size_t>(sel), false, owner_, POINT{});
  ReleaseDC(hwnd, hdc);
}

void Tracker::Select(size_t level, INT sel, bool mouse) {
  if (level >= levels_.size()) return;
  Level& lv = levels_[level];
  // Mouse moves within one item end here. Otherwise each of them would close the item's open
  // submenu and send WM_MENUSELECT again.
  if (lv.sel == sel) return;
  // The levels above hang on the old selection, so they go before it changes.
  CloseAbove(level);
  if (MenuItem* old = Item(level, lv.sel)) {
    old->flags &= ~MF_HILITE;
    Redraw(level, lv.sel);
  }
  lv.sel = sel;
  // Clearing the selection sends no message; Finish tells the owner about the end itself.
  if (sel == kNone) return;
  UINT flags = MF_HILITE | (mouse ? MF_MOUSESELECT : 0u);
  WPARAM id = 0;
  HMENU menu = lv.menu;
  if (sel == kSysItem) {
    flags |= MF_POPUP | MF_SYSMENU;
    id = sys_;
    menu = sys_;
  } else if (MenuItem* it = Item(level, sel)) {
    it->flags |= MF_HILITE;
    Redraw(level, sel);
    flags = static_cast<UINT>(flags | (it->flags & kReportedBits) |
                              (InSystemMenu(lv.menu) ? MF_SYSMENU : 0u));
    // For an item that opens a popup, id is the submenu's handle, so that is what the owner gets
    // here.
    id = static_cast<WPARAM>(it->id);
  }
  SendMessage(owner_, WM_MENUSELECT, id, MAKELPARAM(static_cast<WORD>(flags), menu));
}

HWND Tracker::ShowPopup(HMENU menu, POINT at, UINT align) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return 0;
  // The popup is measured here at the latest moment, after the owner had its chance to change the
  // items at WM_INITMENUPOPUP.
  SIZE sz = LayoutPopup(*m, owner_);
  INT border = static_cast<INT>(2 * GetSystemMetrics(SM_CXBORDER));
  INT w = static_cast<INT>(sz.cx + border), h = static_cast<INT>(sz.cy + border);
  if ((align & TPM_CENTERALIGN) != 0) at.x = static_cast<INT>(at.x - w / 2);
  if ((align & TPM_RIGHTALIGN) != 0) at.x = static_cast<INT>(at.x - w);
  // The popup stays on the screen.
  INT sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // With a screen of 640 and a popup 200 wide, x is at most 440. A popup larger than the screen
  // gets 0 as its upper limit and so starts at the edge.
  at.x = std::clamp<INT>(at.x, 0, std::max<INT>(0, static_cast<INT>(sw - w)));
  at.y = std::clamp<INT>(at.y, 0, std::max<INT>(0, static_cast<INT>(sh - h)));
  EnsureMenuClass();
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "#32768", nullptr, WS_POPUP | WS_BORDER, at.x, at.y, w,
                             h, owner_, 0, 0, nullptr);
  if (hwnd == 0) return 0;
  // The handle is stored while the window is still hidden, because the first WM_PAINT already
  // needs it.
  SetWindowWord(hwnd, 0, menu);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  UpdateWindow(hwnd);
  return hwnd;
}

// Opens the popup of the level's selected item and puts it on the stack. False means that the
// selection has no popup, or that the popup could not be shown.
bool Tracker::Open(size_t level, bool selectFirst) {
  if (level >= levels_.size()) return false;
  HMENU popup = PopupOf(level, levels_[level].sel);
  if (popup == 0) return false;
  // Moving the mouse within the item calls Open again; the popup that is already there stays.
  if (levels_.size() > level + 1 && levels_[level + 1].menu == popup) return true;
  CloseAbove(level);
  bool system = InSystemMenu(popup);
  // The system menu is brought up to date before the owner gets WM_INITMENUPOPUP, so that changes
  // the owner makes in answer to it are kept.
  if (popup == sys_) UpdateSystemMenu(FindMenu(sys_)->systemOf, sys_);
  INT index = levels_[level].sel == kSysItem ? 0 : levels_[level].sel;
  SendMessage(owner_, WM_INITMENUPOPUP, popup,
              MAKELPARAM(static_cast<WORD>(index), system && popup == sys_ ? TRUE : FALSE));
  // The owner's handler may have destroyed the menu, so it is looked up again before use.
  if (FindMenu(popup) == nullptr || done_) return false;  // gone meanwhile
  // Under a bar item, beside a popup item, under or above the system box.
  RECT item = ScreenOfItem(level, levels_[level].sel);
  POINT at{item.left, item.bottom};
  Menu* m = FindMenu(popup);
  SIZE sz = LayoutPopup(*m, owner_);
  INT sh = GetSystemMetrics(SM_CYSCREEN), sw = GetSystemMetrics(SM_CXSCREEN);
  INT h = static_cast<INT>(sz.cy + 2), w = static_cast<INT>(sz.cx + 2);
  if (!IsBar(level)) {
    RECT parent;
    GetWindowRect(levels_[level].hwnd, &parent);
    // The popup overlaps its parent by one pixel. With the parent from 180 to 300 and w at 120, x
    // is 299; on a screen of 400 that would end at 419, so the popup goes to the left at 61 and
    // ends at 181.
    at = POINT{static_cast<INT>(parent.right - 1), static_cast<INT>(item.top - 1)};
    if (at.x + w > sw) at.x = static_cast<INT>(parent.left - w + 1);
  }
  // Without enough room below, the popup's bottom edge is put at the item's top. ShowPopup still
  // clamps the result to the screen.
  if (at.y + h > sh) at.y = static_cast<INT>(item.top - h);
  HWND hwnd = ShowPopup(popup, at, TPM_LEFTALIGN);
  if (hwnd == 0) return false;
  levels_.push_back(Level{popup, hwnd, kNone});
  loop_.hwndIdle = hwnd;
  // From the keys, the first item that is no separator is selected at once.
  if (selectFirst) MoveInPopup(levels_.size() - 1, 1);
  return true;
}

// Closes the popups from the newest down until the given level is the last one.
void Tracker::CloseAbove(size_t level) {
  while (levels_.size() > level + 1) {
    Level lv = levels_.back();
    // The level leaves the stack before its window is destroyed, so whatever runs during
    // DestroyWindow no longer finds it there.
    levels_.pop_back();
    // The highlight is a flag in the menu itself, which outlives the window. Left set, it would
    // show when the popup is next opened.
    if (Menu* m = FindMenu(lv.menu);
        m != nullptr && lv.sel >= 0 && static_cast<size_t>(lv.sel) < m->items.size())
      m->items[static_cast<size_t>(lv.sel)].flags &= ~MF_HILITE;
    if (IsWindow(lv.hwnd)) DestroyWindow(lv.hwnd);
  }
  loop_.hwndIdle = levels_.empty() ? 0 : levels_.back().hwnd;
}

// Opens the item's popup if it has one; otherwise notes its command and ends the loop. Separators
// do nothing.
void Tracker::Execute(size_t level, INT sel, bool keyboard) {
  if (PopupOf(level, sel) != 0) {
    Open(level, keyboard);
    return;
  }
  MenuItem* it = Item(level, sel);
  if (it == nullptr || it->IsSeparator()) return;
  if ((it->flags & (MF_GRAYED | MF_DISABLED)) != 0) {
    // Chosen from the keys, a greyed item closes the menu; the mouse leaves it open.
    if (keyboard) Cancel();
    return;
  }
  haveCommand_ = true;
  command_ = it->id;
  sysCommand_ = InSystemMenu(levels_[level].menu);
  // A system command chosen with the mouse carries the cursor's place in lParam; from the keys it
  // stays 0.
  if (sysCommand_ && !keyboard) {
    POINT p;
    GetCursorPos(&p);
    commandParam_ = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  }
  done_ = true;
}

// Steps in a ring made of the system box, if there is one, and the bar's items without separators.
// With three items the ring is -2, 0, 1, 2: going right from item 2 leads to the system box, going
// left from there to item 2.
void Tracker::MoveBar(int dir) {
  Menu* m = FindMenu(Bar());
  std::vector<INT> order;
  if (sys_ != 0) order.push_back(kSysItem);
  if (m != nullptr)
    for (size_t i = 0; i < m->items.size(); ++i)
      if (!m->items[i].IsSeparator()) order.push_back(static_cast<INT>(i));
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), levels_[0].sel);
  size_t at = it == order.end() ? 0 : static_cast<size_t>(it - order.begin());
  size_t n = order.size();
  at = dir > 0 ? (at + 1) % n : (at + n - 1) % n;
  Select(0, order[at], false);
}

void Tracker::MoveInPopup(size_t level, int dir) {
  Menu* m = FindMenu(levels_[level].menu);
  if (m == nullptr || m->items.empty()) return;
  INT n = static_cast<INT>(m->items.size());
  INT at = levels_[level].sel;
  // At most n steps are made, so a popup of nothing but separators ends without a selection.
  // Greyed items are not passed over.
  for (INT step = 0; step < n; ++step) {
    // Adding n keeps the remainder from being negative: going up from item 0 of 4 gives (0 - 1 +
    // 4) % 4 = 3. Without a selection, down starts at the first item and up at the last.
    at = at < 0 ? static_cast<INT>(dir > 0 ? 0 : n - 1) : static_cast<INT>((at + dir + n) % n);
    if (!m->items[static_cast<size_t>(at)].IsSeparator()) {
      Select(level, at, false);
      return;
    }
  }
}

INT Tracker::FindMnemonic(size_t level, BYTE ch) {
  Menu* m = FindMenu(levels_[level].menu);
  if (m == nullptr) return kNone;
  BYTE upper = static_cast<BYTE>(AnsiFoldUpper(static_cast<char>(ch)));
  INT n = static_cast<INT>(m->items.size());
  // The search begins after the selected item and comes to that item last, so pressing a letter
  // shared by several items moves on among them. Of 5 items with 3 selected, the order is 4, 0, 1,
  // 2, 3. With nothing or the system box selected it begins at 0.
  INT from = std::max<INT>(levels_[level].sel, -1);
  for (INT step = 1; step <= n; ++step) {
    INT i = static_cast<INT>((from + step + n) % n);
    const MenuItem& it = m->items[static_cast<size_t>(i)];
    if ((it.flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) == 0 &&
        MenuMnemonic(it.text) == upper)
      return i;
  }
  return kNone;
}

bool Tracker::Accepts(UINT msg) const {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK) return true;
  bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
  // The right button counts only for a tracked popup whose caller asked for it with
  // TPM_RIGHTBUTTON.
  return right && !BarMode() && (tpm_ & TPM_RIGHTBUTTON) != 0;
}

void Tracker::OnMouse(const MSG& m) {
  size_t level = 0;
  INT sel = kNone;
  bool inside = Hit(m.pt, &level, &sel);
  bool down = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN ||
              m.message == WM_MBUTTONDOWN || m.message == WM_LBUTTONDBLCLK ||
              m.message == WM_RBUTTONDBLCLK || m.message == WM_MBUTTONDBLCLK;
  if (m.message == WM_MOUSEMOVE) {
    // Leaving the menu, or passing over a separator of a popup, keeps the last selection.
    if (!inside || sel == kNone) return;
    // Over the bar the selection follows only while a popup is open or a button is held.
    if (IsBar(level) && levels_.size() == 1 && (GetKeyState(VK_LBUTTON) & 0x8000) == 0) return;
    Select(level, sel, true);
    // Resting on an item with a submenu opens it without a click; for other items Open does
    // nothing.
    Open(level, false);
    return;
  }
  if (down) {
    bool excluded = haveExclude_ && m.pt.x >= exclude_.left && m.pt.x < exclude_.right &&
                    m.pt.y >= exclude_.top && m.pt.y < exclude_.bottom;
    if (!inside) {
      // A press outside ends the menu, except within the rectangle given to TrackPopupMenu.
      if (!excluded) Cancel();
      return;
    }
    if (!Accepts(m.message)) return;
    // This must come before the test for a click on the open bar item, which would otherwise take
    // the second click and merely close the menu.
    if (IsBar(level) && sel == kSysItem && sysOpenedByClick_ &&
        GetMessageTime() - static_cast<LONG>(sysClickTime_) <=
            static_cast<LONG>(GetDoubleClickTime())) {
      // A double click on the system box closes the window.
      haveCommand_ = sysCommand_ = true;
      command_ = SC_CLOSE;
      done_ = true;
      return;
    }
    if (IsBar(level) && sel != kNone && sel == levels_[0].sel && levels_.size() > 1) {
      Cancel();  // a click on the open bar item closes the menu
      return;
    }
    if (sel == kNone) return;
    Select(level, sel, true);
    Open(level, false);
    return;
  }
  // Commands are chosen when the button is released, so one can press on the bar, drag to an item
  // and let go. A release on an item with a popup leaves that popup open.
  if (Accepts(m.message) && inside && sel != kNone) {
    MenuItem* it = Item(level, sel);
    if (it != nullptr && !it->IsPopup()) Execute(level, sel, false);
  }
}

void Tracker::OnKey(WPARAM vk) {
  // There is at least one level here, because the loop ends as soon as levels_ is empty.
  size_t top = levels_.size() - 1;
  switch (vk) {
    case VK_MENU:
    case VK_F10: Cancel(); return;
    case VK_ESCAPE:
      // Escape goes back one level at a time and ends the menu only at the lowest.
      if (top == 0)
        Cancel();
      else
        CloseAbove(top - 1);
      return;
    case VK_LEFT:
      // Left closes a nested submenu. In the first popup below a bar it goes to the neighbour on
      // the bar instead.
      if (top >= 2 || (top == 1 && !BarMode())) {
        CloseAbove(top - 1);
      } else if (BarMode()) {
        MoveBar(-1);
        // top still holds the depth from before MoveBar, whose Select closed the popups. If one
        // was open, the neighbour's popup opens in its place.
        if (top == 1) Open(0, true);
      }
      return;
    case VK_RIGHT:
      // An item with a submenu opens it. On any other item, at whatever depth, the key moves along
      // the bar.
      if (!IsBar(top) && PopupOf(top, levels_[top].sel) != 0) {
        Open(top, true);
      } else if (BarMode()) {
        MoveBar(1);
        if (top >= 1) Open(0, true);
      }
      return;
    case VK_UP:
    case VK_DOWN:
      if (IsBar(top))
        Open(0, true);
      else
        MoveInPopup(top, vk == VK_DOWN ? 1 : -1);
      return;
    case VK_RETURN:
      if (levels_[top].sel != kNone) Execute(top, levels_[top].sel, true);
      return;
    default: return;
  }
}

void Tracker::OnChar(BYTE ch) {
  if (ch == VK_ESCAPE || ch == VK_RETURN || ch == VK_TAB) return;  // the keys did it already
  size_t top = levels_.size() - 1;
  // Only the newest level is searched. When nothing there fits, the owner may name an item in its
  // answer to WM_MENUCHAR.
  INT found = FindMnemonic(top, ch);
  if (found != kNone) {
    Select(top, found, false);
    Execute(top, found, true);
    return;
  }
  HMENU menu = levels_[top].menu;
  if (IsBar(top) && levels_[top].sel == kSysItem) menu = sys_;
  UINT flags = (IsBar(top) ? 0u : MF_POPUP) | (InSystemMenu(menu) ? MF_SYSMENU : 0u);
  LRESULT r = SendMessage(owner_, WM_MENUCHAR, ch, MAKELPARAM(static_cast<WORD>(flags), menu));
  // The answer has the action in its high word and the item's index in its low word. An index
  // without an item leads to the beep, like an answer that isn't known.
  WORD answer = HIWORD(static_cast<DWORD>(r));
  INT index = static_cast<INT>(LOWORD(static_cast<DWORD>(r)));
  if (answer == MNC_CLOSE) {
    Cancel();
  } else if ((answer == MNC_EXECUTE || answer == MNC_SELECT) && Item(top, index) != nullptr) {
    Select(top, index, false);
    if (answer == MNC_EXECUTE) Execute(top, index, true);
  } else {
    MessageBeep(0);
  }
}

// Returns whether the message was dealt with here. Key releases and dead characters are taken too,
// though nothing is done with them.
bool Tracker::Handle(MSG& m) {
  UINT msg = m.message;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
      (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK)) {
    OnMouse(m);
    return true;
  }
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
    // The keys that steer the menu make no character; the others may be mnemonics.
    switch (m.wParam) {
      case VK_MENU:
      case VK_F10:
      case VK_ESCAPE:
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
      case VK_RETURN: OnKey(m.wParam); break;
      // The character made from this key comes back as WM_CHAR or WM_SYSCHAR and reaches OnChar.
      default: TranslateMessage(&m); break;
    }
    return true;
  }
  if (msg == WM_CHAR || msg == WM_SYSCHAR) {
    OnChar(static_cast<BYTE>(m.wParam));
    return true;
  }
  return msg == WM_KEYUP || msg == WM_SYSKEYUP || msg == WM_DEADCHAR || msg == WM_SYSDEADCHAR;
}

void Tracker::Run(bool loop) {
  MenuState* ms = Menus();
  if (loop) {
    loop_.filterCode = MSGF_MENU;
    loop_.hwndOwner = owner_;
    // Besides a choice or a cancel, the loop ends when the owner window is gone or when
    // CancelMenuOf has set the flag.
    loop_.done = [this, ms] {
      return done_ || !IsWindow(owner_) || levels_.empty() || (ms != nullptr && ms->cancelled);
    };
    loop_.handle = [this](MSG& m) { return Handle(m); };
    RunModalLoop(loop_);
  }
  Finish();
  if (ms != nullptr) {
    // The shared state is cleared even when no loop ran. If tracking stayed set, no further menu
    // could start; if cancelled did, the next one would end at once.
    ms->tracking = false;
    ms->trackOwner = 0;
    ms->cancelled = false;
  }
}

// Closes what is still open, then tells the owner the end, and only after that posts the command.
void Tracker::Finish() {
  if (!levels_.empty()) {
    CloseAbove(0);
    // The bar has no window to destroy, so it is only redrawn without its highlight.
    if (IsBar(0)) {
      Select(0, kNone, false);
    } else {
      if (MenuItem* it = Item(0, levels_[0].sel)) it->flags &= ~MF_HILITE;
      if (IsWindow(levels_[0].hwnd)) DestroyWindow(levels_[0].hwnd);
    }
    levels_.clear();
  }
  // When the start failed before WM_INITMENU, the owner heard nothing and gets no closing message
  // either.
  if (!started_) return;
  ReleaseCapture();
  if (!IsWindow(owner_)) return;
  // Flags of 0xFFFF with a menu of 0 are the sign that the menu has closed.
  SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  if (haveCommand_)
    PostMessage(owner_, sysCommand_ ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(command_),
                sysCommand_ ? commandParam_ : 0);
}

bool Tracker::StartBar(MenuStart how, POINT pt, BYTE ch) {
  Wnd* w = FindWnd(barWnd_);
  if (w == nullptr) return false;
  HMENU bar = BarMenuOf(*w);
  if (bar == 0 && sys_ == 0) return false;
  SetCapture(owner_);
  // Set before the message goes out, so that Finish reports the end even if the start fails from
  // here on.
  started_ = true;
  SendMessage(owner_, WM_INITMENU, bar != 0 ? bar : sys_, 0);
  if (!IsWindow(owner_)) return false;
  // Hit, Select and Open all work on levels_, so the bar must be on the stack before the start is
  // carried out.
  levels_.push_back(Level{bar, 0, kNone});
  // An icon has only its system menu, which opens at once.
  if ((w->style & WS_MINIMIZE) != 0 && how != MenuStart::Mouse) how = MenuStart::SystemPopup;
  // Without a character, the start is the same as one from the keyboard; a space opens the system
  // menu.
  if (how == MenuStart::Char && ch == 0) how = MenuStart::Keyboard;
  if (how == MenuStart::Char && ch == ' ' && sys_ != 0) how = MenuStart::SystemPopup;
  switch (how) {
    case MenuStart::Mouse: {
      size_t level = 0;
      INT sel = kNone;
      if (!Hit(pt, &level, &sel) || sel == kNone) return false;
      Select(0, sel, true);
      if (sel == kSysItem) {
        // Remembered so that a second click on the box within the double-click time can close the
        // window.
        sysOpenedByClick_ = true;
        sysClickTime_ = static_cast<DWORD>(GetMessageTime());
      }
      Open(0, false);
      return !done_;
    }
    case MenuStart::SystemPopup:
      if (sys_ == 0) return false;
      Select(0, kSysItem, false);
      Open(0, true);
      return !done_;
    case MenuStart::Char:
      OnChar(ch);
      // Nothing found: the menu was only looked into.
      return !done_ && levels_[0].sel != kNone;
    case MenuStart::Keyboard: {
      // The first item of the bar, or the system box of a window without one.
      Menu* m = FindMenu(bar);
      INT first = kSysItem;
      if (m != nullptr)
        for (size_t i = 0; i < m->items.size() && first == kSysItem; ++i)
          if (!m->items[i].IsSeparator()) first = static_cast<INT>(i);
      if (first == kSysItem && sys_ == 0) return false;
      Select(0, first, false);
      return !done_;
    }
  }
  return false;
}

bool Tracker::StartPopup(HMENU menu, UINT flags, POINT pt, const RECT* exclude) {
  tpm_ = flags;
  if (exclude != nullptr) {
    haveExclude_ = true;
    exclude_ = *exclude;
  }
  SetCapture(owner_);
  started_ = true;
  SendMessage(owner_, WM_INITMENU, menu, 0);
  // Each message may make the owner destroy the menu or itself, so both are checked after each
  // one.
  if (FindMenu(menu) == nullptr || !IsWindow(owner_)) return false;
  SendMessage(owner_, WM_INITMENUPOPUP, menu,
              MAKELPARAM(0, FindMenu(menu)->systemOf != 0 ? TRUE : FALSE));
  if (FindMenu(menu) == nullptr || !IsWindow(owner_)) return false;
  // A window's system menu tracked as a popup is entered as sys_, so that its commands go out as
  // WM_SYSCOMMAND.
  if (FindMenu(menu)->systemOf != 0) sys_ = menu;
  HWND hwnd = ShowPopup(menu, pt, flags);
  if (hwnd == 0) return false;
  levels_.push_back(Level{menu, hwnd, kNone});
  loop_.hwndIdle = hwnd;
  return true;
}

}  // namespace

namespace user {

void TrackMenuBar(HWND hwnd, MenuStart how, POINT pt, BYTE ch) {
  MenuState* ms = Menus();
  Wnd* w = FindWnd(hwnd);
  // Only one menu is followed at a time; a start from within a running loop is ignored.
  if (ms == nullptr || w == nullptr || ms->tracking) return;
  ms->tracking = true;
  ms->trackOwner = hwnd;
  Tracker t(hwnd, hwnd, SystemMenuOf(hwnd));
  // Run is called even when StartBar returns false, since it clears the tracking state and closes
  // what was opened.
  t.Run(t.StartBar(how, pt, ch));
}

void CancelMenuOf(HWND hwnd) {
  MenuState* ms = Menus();
  if (ms == nullptr || !ms->tracking) return;
  // Only a flag is set; the running loop sees it in its done test and closes the popups itself. It
  // applies to the owner, a parent of it, its top-level window and the window that owns that one.
  HWND owner = ms->trackOwner;
  if (owner == hwnd || IsChild(hwnd, owner) || TopLevelOf(owner) == hwnd ||
      GetWindow(TopLevelOf(owner), GW_OWNER) == hwnd)
    ms->cancelled = true;
}

}  // namespace user

BOOL TrackPopupMenu(HMENU hmenu, UINT flags, INT x, INT y, INT, HWND hwnd, const RECT* lprc) {
  MenuState* ms = Menus();
  Menu* m = FindMenu(hmenu);
  if (ms == nullptr || m == nullptr || !IsWindow(hwnd) || ms->tracking) return FALSE;
  ms->tracking = true;
  ms->trackOwner = hwnd;
  // With no bar window and no system menu, the tracker works in popup mode.
  Tracker t(hwnd, 0, 0);
  bool shown = t.StartPopup(hmenu, flags, POINT{x, y}, lprc);
  t.Run(shown);
  // The result says whether the popup was shown, not whether something was chosen.
  return shown ? TRUE : FALSE;
}

}  // namespace win16
