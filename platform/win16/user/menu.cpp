// Menus: making and changing them, their items by position or by command, templates, the
// windows' bars and system menus.
#include <cstring>
#include <optional>

#include "kernel/ansitext.h"
#include "user/menustate.h"

namespace win16 {

using namespace user;

namespace {

// Returned by GetMenuState and GetMenuItemID when there is no such item. GetMenuItemID also gives
// it for an item that opens a popup.
constexpr UINT kNoItem = 0xFFFF;
// The bits an item keeps from the flags it is made with.
constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_POPUP |
                           MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_OWNERDRAW |
                           MF_SEPARATOR | MF_HELP;

// An item named by its menu and its index there, so a caller can both edit the item and insert or
// erase at that place. It owns nothing and goes stale once the menu is destroyed or its items
// shift. Item() does no range check and counts on an index that Locate or ByCommand has just
// found.
struct ItemRef {
  Menu* menu = nullptr;
  size_t index = 0;
  MenuItem& Item() const { return menu->items[index]; }
};

// Searches depth first, so the contents of an earlier popup come before later items, and the first
// of several equal ids wins. A popup item keeps its menu's handle in id, so an id equal to that
// handle finds the popup item itself.
std::optional<ItemRef> ByCommand(MenuState& ms, Menu& m, UINT id, int depth) {
  if (depth > 32) return std::nullopt;  // popups nested this deep are a loop
  for (size_t i = 0; i < m.items.size(); ++i) {
    MenuItem& it = m.items[i];
    if (it.id == id && !it.IsSeparator()) return ItemRef{&m, i};
    if (it.IsPopup()) {
      auto sub = ms.menus.find(static_cast<HMENU>(it.id));
      // The popup behind this item is gone; the search goes on with the next item.
      if (sub == ms.menus.end()) continue;
      if (auto found = ByCommand(ms, sub->second, id, depth + 1)) return found;
    }
  }
  return std::nullopt;
}

// The item named by position in the menu, or by command in it and in its popups.
std::optional<ItemRef> Locate(HMENU hMenu, UINT pos, UINT flags) {
  MenuState* ms = Menus();
  Menu* m = FindMenu(hMenu);
  if (ms == nullptr || m == nullptr) return std::nullopt;
  // A position counts only in the menu given, never in its popups. Without MF_BYPOSITION the
  // number is taken as a command.
  if ((flags & MF_BYPOSITION) != 0) {
    if (pos >= m->items.size()) return std::nullopt;
    return ItemRef{m, pos};
  }
  return ByCommand(*ms, *m, pos, 0);
}

// Gives out handles in steps of 2, going back to 0x6000 after reaching 0xFFF0, and skips those
// still in use. One round from 0x6000 is 20473 handles, so 0x8000 tries cover it all before 0
// reports that none is free.
HMENU AddMenu(MenuState& ms, bool popup) {
  for (int tries = 0; tries < 0x8000; ++tries) {
    HMENU h = ms.next;
    ms.next = static_cast<HMENU>(ms.next >= 0xFFF0 ? 0x6000 : ms.next + 2);
    if (h != 0 && !ms.menus.contains(h)) {
      Menu& m = ms.menus[h];
      m.handle = h;
      m.popup = popup;
      return h;
    }
  }
  return 0;
}

// A new item from the flags of AppendMenu, InsertMenu and ModifyMenu; false when the flags
// name a popup that cannot go there.
bool MakeItem(HMENU into, UINT flags, UINT id, LPCSTR newItem, MenuItem* out) {
  // Built in a local and moved to *out only at the end, so a refused popup leaves the caller's
  // item untouched.
  MenuItem item;
  item.flags = flags & kItemBits;
  item.id = id;
  if ((flags & MF_POPUP) != 0) {
    HMENU sub = static_cast<HMENU>(id);
    // A menu cannot hold itself, however deep.
    if (FindMenu(sub) == nullptr || MenuContains(sub, into)) return false;
  }
  // The first kind that matches wins: separator, bitmap, owner-drawn, then text. newItem is read
  // as a string only in the last case; for a bitmap its low 16 bits are the handle, and for an
  // owner-drawn item the pointer itself is kept as data.
  if ((flags & MF_SEPARATOR) != 0) {
    item.flags &= ~(MF_BITMAP | MF_OWNERDRAW | MF_POPUP);
  } else if ((flags & MF_BITMAP) != 0) {
    item.bitmap = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(newItem) & 0xFFFF);
  } else if ((flags & MF_OWNERDRAW) != 0) {
    item.data = reinterpret_cast<LPARAM>(newItem);
  } else if (newItem != nullptr) {
    item.text = newItem;
  }
  *out = std::move(item);
  return true;
}

// Frees a menu and the popups below it without looking at windows or system menu entries; callers
// clear those themselves.
void Destroy(MenuState& ms, HMENU h, int depth) {
  auto it = ms.menus.find(h);
  if (it == ms.menus.end() || depth > 32) return;
  // The handles are copied out first because the erase frees the items. Erasing before going down
  // also means that a popup reached a second time is not found, and the walk stops there.
  std::vector<HMENU> popups;
  for (const MenuItem& item : it->second.items)
    if (item.IsPopup()) popups.push_back(static_cast<HMENU>(item.id));
  ms.menus.erase(it);
  for (HMENU p : popups) Destroy(ms, p, depth + 1);
}

// Someone changed a menu: a window that shows it as its bar needs a new layout.
void MenuChanged(HMENU) {}

// One line of the default system menu. An id of 0 stands for a separator, and a null text leaves
// the line out for that kind of window: text is for top-level windows, childText for those with
// WS_CHILD.
struct SysItem {
  UINT id;
  const char* text;
  const char* childText;
};
constexpr SysItem kSystemItems[] = {
    {SC_RESTORE, "&Restore", "&Restore\tCtrl+F5"},
    {SC_MOVE, "&Move", "&Move\tCtrl+F7"},
    {SC_SIZE, "&Size", "&Size\tCtrl+F8"},
    {SC_MINIMIZE, "Mi&nimize", "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize", "Ma&ximize\tCtrl+F10"},
    {0, nullptr, nullptr},
    {SC_CLOSE, "&Close\tAlt+F4", "&Close\tCtrl+F4"},
    {0, nullptr, nullptr},
    {SC_TASKLIST, "S&witch To...\tCtrl+Esc", nullptr},
    {SC_NEXTWINDOW, nullptr, "Nex&t\tCtrl+F6"},
};

// Appends the lines in table order. Both kinds of window get nine items: a top-level window ends
// with the task list line, a child with the next window line.
HMENU MakeSystemMenu(const Wnd& w) {
  HMENU h = CreatePopupMenu();
  if (h == 0) return 0;
  bool child = (w.style & WS_CHILD) != 0;
  for (const SysItem& s : kSystemItems) {
    if (s.id == 0) {
      AppendMenu(h, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const char* text = child ? s.childText : s.text;
    if (text != nullptr) AppendMenu(h, MF_STRING, s.id, text);
  }
  if (Menu* m = FindMenu(h)) m->systemOf = w.hwnd;
  return h;
}

}  // namespace

namespace user {

// The menus belong to the current Machine, so a handle means something only there. Null when no
// machine is current, which callers have to check.
MenuState* Menus() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<MenuState>() : nullptr;
}

// Also the test of whether a handle is valid: an unknown one gives null. The pointer is into the
// table and must not be kept past the menu's destruction.
Menu* FindMenu(HMENU hMenu) {
  MenuState* ms = Menus();
  if (ms == nullptr) return nullptr;
  auto it = ms->menus.find(hMenu);
  return it != ms->menus.end() ? &it->second : nullptr;
}

// True for the menu itself too, which is how MakeItem refuses to put a menu straight into itself.
bool MenuContains(HMENU outer, HMENU inner) {
  std::vector<HMENU> todo{outer};
  // Walks by index because the loop appends to the list it reads. Menus already seen are not
  // remembered, so the limit of 4096 is what ends the walk if popups form a loop.
  for (size_t n = 0; n < todo.size() && n < 4096; ++n) {
    if (todo[n] == inner) return true;
    if (Menu* m = FindMenu(todo[n]))
      for (const MenuItem& it : m->items)
        if (it.IsPopup()) todo.push_back(static_cast<HMENU>(it.id));
  }
  return false;
}

// A child window's hMenu holds its control id, not a menu, so WS_CHILD is ruled out before the
// lookup. A handle whose menu is gone counts as no bar.
HMENU BarMenuOf(const Wnd& w) {
  if ((w.style & WS_CHILD) != 0 || w.hMenu == 0) return 0;
  return FindMenu(w.hMenu) != nullptr ? w.hMenu : 0;
}

HMENU SystemMenuOf(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  MenuState* ms = Menus();
  if (w == nullptr || ms == nullptr || (w->style & WS_SYSMENU) == 0) return 0;
  auto it = ms->systemMenus.find(hwnd);
  // An entry whose menu has since been destroyed is passed over and replaced by a new default menu
  // below.
  if (it != ms->systemMenus.end() && FindMenu(it->second) != nullptr) return it->second;
  // The default menu, made for the window the first time it is shown.
  HMENU h = MakeSystemMenu(*w);
  if (h != 0) ms->systemMenus[hwnd] = h;
  return h;
}

// Sets the grey state from the window's present style. For a maximized window with a sizing frame
// and both boxes, Restore and Minimize are enabled while Move, Size and Maximize are grey.
void UpdateSystemMenu(HWND hwnd, HMENU sysMenu) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || FindMenu(sysMenu) == nullptr) return;
  bool iconic = (w->style & WS_MINIMIZE) != 0, zoomed = (w->style & WS_MAXIMIZE) != 0;
  bool normal = !iconic && !zoomed;
  // Goes by command, so the program may have reordered the menu; for an item it removed,
  // EnableMenuItem returns -1 and nothing happens.
  auto set = [&](UINT id, bool on) {
    EnableMenuItem(sysMenu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  set(SC_RESTORE, !normal);
  set(SC_MOVE, !zoomed);
  set(SC_SIZE, normal && (w->style & WS_THICKFRAME) != 0);
  set(SC_MINIMIZE, !iconic && (w->style & WS_MINIMIZEBOX) != 0);
  set(SC_MAXIMIZE, !zoomed && (w->style & WS_MAXIMIZEBOX) != 0);
  // Close is the program's to grey; only a class without it takes it away.
  if (w->cls != nullptr && (w->cls->style & CS_NOCLOSE) != 0)
    EnableMenuItem(sysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

// Must run while FindWnd still finds the window, since the bar is read from it; otherwise it
// returns before freeing anything. The window's and the table's references are cleared before the
// menus they name are destroyed.
void MenusWindowGone(HWND hwnd) {
  MenuState* ms = Menus();
  Wnd* w = FindWnd(hwnd);
  if (ms == nullptr || w == nullptr) return;
  if (HMENU bar = BarMenuOf(*w)) {
    w->hMenu = 0;
    Destroy(*ms, bar, 0);
  }
  auto it = ms->systemMenus.find(hwnd);
  if (it != ms->systemMenus.end()) {
    HMENU h = it->second;
    ms->systemMenus.erase(it);
    Destroy(*ms, h, 0);
  }
}

// The upper-cased character after the first single '&', or 0 when there is none. "Mi&nimize" gives
// 'N' and "A&&B" gives 0. The loop stops one short of the end, so a trailing '&' is ignored.
BYTE MenuMnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // "&&" shows one '&'
      continue;
    }
    return static_cast<BYTE>(AnsiFoldUpper(text[i + 1]));
  }
  return 0;
}

}  // namespace user

HMENU CreateMenu() {
  MenuState* ms = Menus();
  return ms != nullptr ? AddMenu(*ms, false) : 0;
}

HMENU CreatePopupMenu() {
  MenuState* ms = Menus();
  return ms != nullptr ? AddMenu(*ms, true) : 0;
}

// Takes the popups below along. All references are looked for before Destroy runs, because
// MenuContains needs the whole tree still in the table.
BOOL DestroyMenu(HMENU hMenu) {
  MenuState* ms = Menus();
  if (ms == nullptr || !ms->menus.contains(hMenu)) return FALSE;
  // A window that still shows it as its bar is left without one rather than with a dangling
  // handle.
  if (UserState* s = State())
    for (auto& [h, w] : s->windows)
      if ((w->style & WS_CHILD) == 0 && w->hMenu != 0 && MenuContains(hMenu, w->hMenu))
        w->hMenu = 0;
  // A window whose system menu goes this way gets a new default one from SystemMenuOf when next
  // asked.
  std::erase_if(ms->systemMenus, [&](const auto& e) { return MenuContains(hMenu, e.second); });
  Destroy(*ms, hMenu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return FindMenu(hMenu) != nullptr ? TRUE : FALSE; }

// Counts popups and system menus as well as bars, since all share one table.
int MenuCount() {
  MenuState* ms = Menus();
  return ms != nullptr ? static_cast<int>(ms->menus.size()) : 0;
}

// The new item goes in front of the one named, so position 1 in a menu of three makes it the
// second of four. By command, the place may be inside a popup, and an unknown command fails
// instead of appending.
BOOL InsertMenu(HMENU hMenu, UINT pos, UINT flags, UINT id, LPCSTR newItem) {
  Menu* m = FindMenu(hMenu);
  if (m == nullptr) return FALSE;
  MenuItem item;
  if (!MakeItem(hMenu, flags, id, newItem, &item)) return FALSE;
  Menu* target = m;
  size_t index = m->items.size();
  if ((flags & MF_BYPOSITION) != 0) {
    if (pos < m->items.size()) index = pos;  // -1 or past the end appends
  } else {
    std::optional<ItemRef> at = Locate(hMenu, pos, MF_BYCOMMAND);
    if (!at) return FALSE;
    target = at->menu;
    index = at->index;
  }
  target->items.insert(target->items.begin() + static_cast<ptrdiff_t>(index), std::move(item));
  MenuChanged(target->handle);
  return TRUE;
}

// Position 0xFFFF is past the end of a menu of up to 65535 items, which InsertMenu takes as a
// request to append.
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT id, LPCSTR newItem) {
  return InsertMenu(hMenu, 0xFFFF, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, id, newItem);
}

// Replaces the item whole: only the two check mark bitmaps carry over. A check or grey state is
// lost unless the flags name it again.
BOOL ModifyMenu(HMENU hMenu, UINT pos, UINT flags, UINT id, LPCSTR newItem) {
  std::optional<ItemRef> at = Locate(hMenu, pos, flags);
  if (!at) return FALSE;
  MenuItem item;
  if (!MakeItem(at->menu->handle, flags, id, newItem, &item)) return FALSE;
  MenuItem& old = at->Item();
  item.hbmChecked = old.hbmChecked;
  item.hbmUnchecked = old.hbmUnchecked;
  // Read before the move below overwrites it. Passing the same popup handle again keeps that
  // popup; any other new content destroys it.
  HMENU oldPopup = old.IsPopup() ? static_cast<HMENU>(old.id) : 0;
  HMENU owner = at->menu->handle;
  old = std::move(item);
  // The popup the item no longer opens goes, as the documentation says.
  if (oldPopup != 0 && !(at->Item().IsPopup() && at->Item().id == oldPopup)) DestroyMenu(oldPopup);
  MenuChanged(owner);
  return TRUE;
}

namespace {

BOOL Remove(HMENU hMenu, UINT pos, UINT flags, bool destroyPopup) {
  std::optional<ItemRef> at = Locate(hMenu, pos, flags);
  if (!at) return FALSE;
  // The popup's handle has to be saved before the erase, which does away with the item holding it.
  HMENU popup = at->Item().IsPopup() ? static_cast<HMENU>(at->Item().id) : 0;
  at->menu->items.erase(at->menu->items.begin() + static_cast<ptrdiff_t>(at->index));
  MenuChanged(at->menu->handle);
  if (destroyPopup && popup != 0) DestroyMenu(popup);
  return TRUE;
}

}  // namespace

// The popup of a removed item stays alive and its handle remains valid, so the program can insert
// it elsewhere or must destroy it.
BOOL RemoveMenu(HMENU hMenu, UINT pos, UINT flags) { return Remove(hMenu, pos, flags, false); }

BOOL DeleteMenu(HMENU hMenu, UINT pos, UINT flags) { return Remove(hMenu, pos, flags, true); }

// Changes the check bit alone. The result is the old MF_CHECKED bit rather than TRUE, or -1 when
// the item is not found.
BOOL CheckMenuItem(HMENU hMenu, UINT id, UINT flags) {
  std::optional<ItemRef> at = Locate(hMenu, id, flags);
  if (!at) return -1;
  UINT& f = at->Item().flags;
  BOOL previous = static_cast<BOOL>(f & MF_CHECKED);
  f = static_cast<UINT>((f & ~MF_CHECKED) | (flags & MF_CHECKED));
  return previous;
}

// Replaces both bits together, so flags with neither of them enable the item. Returns the old two
// bits, or -1 when the item is not found.
BOOL EnableMenuItem(HMENU hMenu, UINT id, UINT flags) {
  std::optional<ItemRef> at = Locate(hMenu, id, flags);
  if (!at) return -1;
  UINT& f = at->Item().flags;
  BOOL previous = static_cast<BOOL>(f & (MF_GRAYED | MF_DISABLED));
  f = static_cast<UINT>((f & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED)));
  return previous;
}

UINT GetMenuState(HMENU hMenu, UINT id, UINT flags) {
  std::optional<ItemRef> at = Locate(hMenu, id, flags);
  if (!at) return kNoItem;
  const MenuItem& it = at->Item();
  if (it.IsPopup()) {
    Menu* sub = FindMenu(static_cast<HMENU>(it.id));
    // For a popup the item count goes in the high byte and the flags in the low one: a grey popup
    // of three items gives 0x0311. The count keeps only 8 bits, so 260 items read as 4.
    UINT count = sub != nullptr ? static_cast<UINT>(sub->items.size() & 0xFF) : 0;
    return static_cast<UINT>((count << 8) | (it.flags & 0xFF));
  }
  return it.flags;
}

INT GetMenuItemCount(HMENU hMenu) {
  Menu* m = FindMenu(hMenu);
  return m != nullptr ? static_cast<INT>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, INT pos) {
  Menu* m = FindMenu(hMenu);
  if (m == nullptr || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return kNoItem;
  const MenuItem& it = m->items[static_cast<size_t>(pos)];
  // A popup item's id is a menu handle, not a command, so it is withheld here; GetSubMenu returns
  // it.
  return it.IsPopup() ? kNoItem : it.id;
}

INT GetMenuString(HMENU hMenu, UINT id, LPSTR buffer, INT cbMax, UINT flags) {
  std::optional<ItemRef> at = Locate(hMenu, id, flags);
  if (!at || buffer == nullptr || cbMax <= 0) return 0;
  const MenuItem& it = at->Item();
  // Items without text of their own are treated as having an empty string. The view points into
  // the item, so it must be used before the menu changes.
  std::string_view text = (it.flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) != 0
                              ? std::string_view{}
                              : std::string_view{it.text};
  return static_cast<INT>(CopyToBuffer(text, buffer, static_cast<size_t>(cbMax)));
}

HMENU GetSubMenu(HMENU hMenu, INT pos) {
  Menu* m = FindMenu(hMenu);
  if (m == nullptr || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return 0;
  const MenuItem& it = m->items[static_cast<size_t>(pos)];
  return it.IsPopup() ? static_cast<HMENU>(it.id) : 0;
}

BOOL SetMenuItemBitmaps(HMENU hMenu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  std::optional<ItemRef> at = Locate(hMenu, item, flags);
  if (!at) return FALSE;
  at->Item().hbmUnchecked = unchecked;
  at->Item().hbmChecked = checked;
  return TRUE;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU hmenu, UINT id, UINT flags) {
  Wnd* w = FindWnd(hwnd);
  // With hmenu 0 and a window without a bar this test passes, and the failed Locate below returns
  // FALSE instead.
  if (w == nullptr || BarMenuOf(*w) != hmenu) return FALSE;
  Menu* m = FindMenu(hmenu);
  std::optional<ItemRef> at = Locate(hmenu, id, flags);
  // Only the bar's own items light up; one in a popup is not on the bar.
  if (!at || at->menu != m) return FALSE;
  UINT& f = at->Item().flags;
  f = static_cast<UINT>((f & ~MF_HILITE) | (flags & MF_HILITE));
  RedrawMenuBar(hwnd);
  return TRUE;
}

// The previous bar is not destroyed; the program still owns it. An hmenu of 0 takes the bar away.
// The frame change makes the window work out its client area again for the new bar.
BOOL SetMenu(HWND hwnd, HMENU hmenu) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || (w->style & WS_CHILD) != 0) return FALSE;
  if (hmenu != 0 && FindMenu(hmenu) == nullptr) return FALSE;
  w->hMenu = hmenu;
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void DrawMenuBar(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || BarMenuOf(*w) == 0) return;
  // A bar that needs more or fewer lines changes the client area.
  RECT win = ScreenWindowRect(*w);
  RECT client = ScreenClientRect(*w);
  // The client area as it would be with the height the bar needs now. The bar lies above it, so
  // comparing the tops is enough to notice a changed number of lines.
  RECT expected = NcCalcClientRect(w->style, w->exStyle, NcMenuHeight(*w, win), win);
  if (expected.top != client.top) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RedrawMenuBar(hwnd);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  MenuState* ms = Menus();
  Wnd* w = FindWnd(hwnd);
  if (ms == nullptr || w == nullptr) return 0;
  // Reverting only throws away the window's own copy and returns 0; the next call without revert
  // builds the default menu.
  if (revert) {
    auto it = ms->systemMenus.find(hwnd);
    if (it != ms->systemMenus.end()) {
      HMENU h = it->second;
      ms->systemMenus.erase(it);
      DestroyMenu(h);
    }
    return 0;
  }
  return SystemMenuOf(hwnd);
}

// Width in the low word and height in the high word, giving 0x000E000E.
DWORD GetMenuCheckMarkDimensions() { return MAKELONG(14, 14); }

// ---- Templates ------------------------------------------------------------------------------

namespace {

// Reads a template front to back within a fixed number of bytes it does not own. A read that would
// run past the end returns false and leaves the position where it was.
class TemplateReader {
 public:
  TemplateReader(const BYTE* p, size_t n) : p_(p), n_(n) {}
  bool Word(UINT* out) {
    if (n_ - pos_ < 2 || pos_ > n_) return false;
    *out = static_cast<UINT>(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Text(std::string* out) {
    // The terminating zero must lie within the bytes left, so an unterminated string fails instead
    // of running on.
    const void* end = std::memchr(p_ + pos_, 0, n_ - pos_);
    if (end == nullptr) return false;
    size_t len = static_cast<size_t>(static_cast<const BYTE*>(end) - (p_ + pos_));
    out->assign(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len + 1;
    return true;
  }
  bool Skip(size_t bytes) {
    // Compared with what is left rather than by adding to pos_, so a huge count cannot wrap
    // around.
    if (bytes > n_ - pos_) return false;
    pos_ += bytes;
    return true;
  }

 private:
  const BYTE* p_;
  size_t n_;
  // Never goes beyond n_, which keeps the unsigned n_ - pos_ from wrapping.
  size_t pos_ = 0;
};

constexpr UINT kTemplateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                               MF_MENUBREAK | MF_END | MF_HELP;

// Reads one menu level up to and including the item marked MF_END. A popup's own items follow its
// text directly and end with their own MF_END. On failure the items already added to into stay
// there, and the caller destroys that menu.
bool ReadItems(TemplateReader& r, HMENU into, int depth) {
  if (depth > 16) return false;
  for (;;) {
    UINT option = 0, id = 0;
    std::string text;
    if (!r.Word(&option) || (option & ~kTemplateBits) != 0) return false;
    // A popup has no id word in the template; its text follows the option at once.
    if ((option & MF_POPUP) == 0 && !r.Word(&id)) return false;
    if (!r.Text(&text)) return false;
    // MF_END has the same value as MF_HILITE in the Windows headers, so left in it would make the
    // last item appear lit.
    UINT flags = option & ~(MF_END | MF_POPUP);
    if ((option & MF_POPUP) != 0) {
      HMENU sub = CreatePopupMenu();
      if (sub == 0) return false;
      // The popup is filled before it is attached, so on failure no menu holds it yet and it has
      // to be destroyed here.
      if (!ReadItems(r, sub, depth + 1) ||
          !AppendMenu(into, flags | MF_POPUP | MF_STRING, sub, text.c_str())) {
        DestroyMenu(sub);
        return false;
      }
    } else if (id == 0 && text.empty() && flags == 0) {
      AppendMenu(into, MF_SEPARATOR, 0, nullptr);  // how a template writes a separator
    } else {
      AppendMenu(into, flags | MF_STRING, id, text.c_str());
    }
    // Tested on the raw option after the item is added, so the marked item still counts. On a
    // popup it ends this level, not the popup's.
    if ((option & MF_END) != 0) return true;
  }
}

}  // namespace

// Expects a version word of 0, then a word saying how many further bytes to skip before the items.
// Gives a complete menu, which the caller owns, or 0 with everything built so far destroyed.
HMENU LoadMenuIndirect(const void* tmpl, DWORD cb) {
  if (tmpl == nullptr) return 0;
  TemplateReader r(static_cast<const BYTE*>(tmpl), cb);
  UINT version = 0, offset = 0;
  if (!r.Word(&version) || !r.Word(&offset) || version != 0 || !r.Skip(offset)) return 0;
  HMENU h = CreateMenu();
  if (h == 0) return 0;
  if (!ReadItems(r, h, 0)) {
    DestroyMenu(h);
    return 0;
  }
  return h;
}

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR name) {
  HRSRC r = FindResource(hInstance, name, RT_MENU);
  HGLOBAL g = r != 0 ? LoadResource(hInstance, r) : 0;
  if (g == 0) return 0;
  HMENU menu = 0;
  if (const void* p = LockResource(g)) {
    menu = LoadMenuIndirect(p, SizeofResource(hInstance, r));
    GlobalUnlock(g);
  }
  // The menu keeps its own copies of the texts, so the resource can go now. This also runs when
  // locking failed.
  FreeResource(g);
  return menu;
}

HMENU LoadMenuIndirect(const void* tmpl) {
  if (tmpl == nullptr) return 0;
  // A loaded resource lies in a global block, which bounds it; otherwise the template is the
  // program's own and bounded by its segment.
  DWORD limit = 0xFFFF;
  if (HGLOBAL block = GlobalHandle(tmpl)) {
    const BYTE* base = static_cast<const BYTE*>(GlobalLock(block));
    if (base != nullptr) {
      // Only the part of the block from the template onwards counts: a template 40 bytes into a
      // block of 200 leaves 160.
      limit = static_cast<DWORD>(GlobalSize(block) -
                                 static_cast<DWORD>(static_cast<const BYTE*>(tmpl) - base));
      GlobalUnlock(block);
    }
  }
  return LoadMenuIndirect(tmpl, limit);
}

}  // namespace win16
