// The multiple-document interface: the MDI client window and its children, the list of
// children in the window menu, a maximized child's system menu and restore button in the
// frame's bar, tiling and cascading, and the default procedures of frames and children.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "user/dialogstate.h"
#include "user/glyphs.h"
#include "user/mdistate.h"
#include "user/menustate.h"

namespace win16 {

using namespace user;

namespace {

// The item after the named children, "More Windows...", takes the id idFirst + kListed, so
// RemoveWindowList clears the ids up to and including that one.
constexpr UINT kListed = 9;  // children named in the window menu; the rest behind "More"

// The record of one client window, made in WM_CREATE and erased in MdiWindowFreed. Sending
// messages or moving windows runs window procedures that can destroy the client, so a pointer to
// this record is fetched again with ClientOf after such calls.
struct MdiClient {
  HWND frame = 0;
  HMENU windowMenu = 0;
  // The id of the first child. CreateChild numbers new children upwards from here: with idFirst
  // 100 and two children present, the third gets 102.
  UINT idFirst = 0;
  std::vector<HWND> children;  // in the order of their ids
  // 0 while no child is active. ActivateChild sets it before it sends any message, so nested calls
  // for the same child return at once.
  HWND active = 0;
  // The maximized child whose system menu and restore button stand in the frame's bar.
  HWND zoomed = 0;
  // The menu the items were really put into. The frame may have another menu by the time they are
  // removed, so removal goes by this handle and not by GetMenu.
  HMENU zoomedBar = 0;
  // Both bitmaps are loaded the first time a maximized child needs them, kept for later ones, and
  // deleted in MdiWindowFreed.
  HBITMAP sysBitmap = 0;
  HBITMAP restoreBitmap = 0;
  // The frame's own title without the child's name, so that the name can be added and dropped
  // again without parsing the text.
  std::string frameTitle;
  // Tells a separator put in by UpdateWindowList from one that belongs to the program's own menu.
  bool separatorAdded = false;
  DWORD scrollBars = 0;  // the scroll bars the client may show
  // Set while UpdateScrollBars runs. Showing or hiding a bar changes the client's size, and the
  // WM_SIZE that follows would otherwise call it again from inside.
  bool scrolling = false;
};

struct MdiState : MachineState {
  explicit MdiState(Machine&) {}
  // Keyed by the client's window. A std::map keeps its entries in place when others are added, so
  // a record's address holds until that record itself is erased.
  std::map<HWND, MdiClient> clients;
};

// Null when no machine is current; callers have to test for it.
MdiState* Mdi() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<MdiState>() : nullptr;
}

// Null for a window that is not an MDI client or whose record is already erased. DefMDIChildProc
// and DefFrameProc then act as a plain DefWindowProc.
MdiClient* ClientOf(HWND hwnd) {
  MdiState* st = Mdi();
  if (st == nullptr) return nullptr;
  auto it = st->clients.find(hwnd);
  return it != st->clients.end() ? &it->second : nullptr;
}

// Goes by the client's own list, not by window parentage. A child still inside CreateWindowEx is
// not in the list yet, so messages sent during its creation cause no activation or menu update.
bool IsChildOf(const MdiClient& c, HWND hwnd) {
  return std::find(c.children.begin(), c.children.end(), hwnd) != c.children.end();
}

INT Width(const RECT& r) { return static_cast<INT>(r.right - r.left); }
INT Height(const RECT& r) { return static_cast<INT>(r.bottom - r.top); }

RECT ClientArea(HWND client) {
  RECT r{};
  GetClientRect(client, &r);
  return r;
}

// Composes the title anew each time from frameTitle: "Editor" with a maximized child "Notes" gives
// "Editor - [Notes]". Sending WM_SETTEXT to the frame instead could bring the composed text back
// through DefFrameProc, which would store it as the frame's own title.
void SetFrameText(MdiClient& c) {
  if (!IsWindow(c.frame)) return;
  std::string text = c.frameTitle;
  if (c.zoomed != 0) text += " - [" + WindowText(c.zoomed) + "]";
  // Straight to the default: the frame's program keeps its own title.
  DefWindowProc(c.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Takes the list of children out of the window menu: the items by their ids, and the separator
// put in front of them.
void RemoveWindowList(MdiClient& c) {
  if (FindMenu(c.windowMenu) == nullptr) return;
  // The upper bound is inclusive because of the "More Windows..." item. The inner loop repeats
  // until RemoveMenu fails, so several items with one id go as well.
  for (UINT id = c.idFirst; id <= c.idFirst + kListed; ++id)
    while (RemoveMenu(c.windowMenu, id, MF_BYCOMMAND)) {
    }
  // With the list gone, the separator put before it should be the last item. The type is tested
  // first, so an item the program appended later is not removed in its place.
  if (c.separatorAdded) {
    INT last = static_cast<INT>(GetMenuItemCount(c.windowMenu) - 1);
    if (last >= 0 &&
        (GetMenuState(c.windowMenu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR) != 0)
      RemoveMenu(c.windowMenu, static_cast<UINT>(last), MF_BYPOSITION);
  }
  c.separatorAdded = false;
}

// The children the window menu and its "More Windows" dialog list: the visible ones.
std::vector<HWND> ShownChildren(const MdiClient& c) {
  // The order is that of the ids, not the z-order, so activating a child does not renumber the
  // menu.
  std::vector<HWND> shown;
  for (HWND h : c.children)
    if (IsWindowVisible(h)) shown.push_back(h);
  return shown;
}

// The window menu lists the visible children by number, the active one checked.
void UpdateWindowList(MdiClient& c) {
  // The list is rebuilt from nothing on each call, so it can be called after any change of title,
  // visibility or active child.
  RemoveWindowList(c);
  if (FindMenu(c.windowMenu) == nullptr) return;
  std::vector<HWND> shown = ShownChildren(c);
  if (shown.empty()) return;
  // The separator is only needed to set the list off from items already there; an empty menu
  // starts directly with the first child.
  if (GetMenuItemCount(c.windowMenu) > 0) {
    AppendMenu(c.windowMenu, MF_SEPARATOR, 0, nullptr);
    c.separatorAdded = true;
  }
  for (size_t i = 0; i < shown.size() && i < kListed; ++i) {
    // The ampersand makes the digit the item's mnemonic. The digit counts visible children while
    // the id below is the child's own: with idFirst 100 and the second child hidden, the third is
    // shown as "2" with id 102.
    std::string text = "&" + std::to_string(i + 1) + " " + WindowText(shown[i]);
    UINT flags = MF_STRING | (shown[i] == c.active ? MF_CHECKED : MF_UNCHECKED);
    // Using the window's id as the item's id lets DefFrameProc find the child again from
    // WM_COMMAND.
    AppendMenu(c.windowMenu, flags, GetWindowWord(shown[i], GWW_ID), text.c_str());
  }
  if (shown.size() > kListed)
    AppendMenu(c.windowMenu, MF_STRING, c.idFirst + kListed, "&More Windows...");
}

// A child chosen from the window menu or its dialog comes up, restored from an icon.
void ActivateChosen(HWND client, HWND child) {
  // The restore comes before the activation, so the child is no longer an icon when it comes to
  // the top.
  if (IsIconic(child)) ShowWindow(child, SW_RESTORE);
  SendMessage(client, WM_MDIACTIVATE, child, 0);
}

// "More Windows...": the dialog "Select Window" lists every visible child by its title, the
// active one selected; OK (or a double click) activates the one selected.
constexpr WORD kWindowListId = 100;

// Shared by ChooseMoreWindows, on whose stack it lives, and the dialog's procedure. The position
// of a child in the vector is its index in the list box, and chosen stays 0 when the dialog is
// cancelled.
struct MoreWindows {
  std::vector<HWND> children;
  HWND active = 0;
  HWND chosen = 0;
};

BOOL MoreWindowsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // Only WM_INITDIALOG carries the pointer, so it is kept in the dialog's window for the
    // commands that come later.
    SetWindowLong(dialog, DWL_USER, lParam);
    auto* more = reinterpret_cast<MoreWindows*>(lParam);
    HWND list = GetDlgItem(dialog, kWindowListId);
    for (HWND h : more->children) {
      std::string title = WindowText(h);
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    }
    auto at = std::find(more->children.begin(), more->children.end(), more->active);
    // The first entry is selected when the active child is not among those listed.
    SendMessage(list, LB_SETCURSEL,
                at != more->children.end() ? static_cast<WPARAM>(at - more->children.begin()) : 0,
                0);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  auto* more = reinterpret_cast<MoreWindows*>(GetWindowLong(dialog, DWL_USER));
  // LBN_DBLCLK arrives in the high word of lParam; a double click on the list counts as OK.
  const bool ok = wParam == IDOK || (wParam == kWindowListId && HighWord(lParam) == LBN_DBLCLK);
  if (more != nullptr && ok) {
    // LB_GETCURSEL returns a negative value when nothing is selected. The 16-bit signed cast
    // preserves that sign, and the dialog then closes with no child chosen.
    auto sel = static_cast<int16_t>(SendDlgItemMessage(dialog, kWindowListId, LB_GETCURSEL, 0, 0));
    if (sel >= 0 && static_cast<size_t>(sel) < more->children.size())
      more->chosen = more->children[static_cast<size_t>(sel)];
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (wParam == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

void ChooseMoreWindows(HWND client) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr) return;
  MoreWindows more;
  // A copy of the list, so children opened or closed while the dialog is up do not shift the
  // indices behind the list box.
  more.children = ShownChildren(*c);
  more.active = c->active;
  HWND frame = c->frame;
  constexpr INT kWidth = 136, kHeight = 84;
  TemplateWriter w;
  // The 3 is the number of items written below and has to change with them.
  w.Dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 3, 16, 16, kWidth, kHeight,
           "Select Window");
  // The list box has no sorting style, because the selected index is used directly as an index
  // into more.children.
  w.Item(6, 6, 124, 56, kWindowListId,
         LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0x83);
  w.String("");
  w.Byte(0);
  w.Item(20, 66, 40, 14, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0x80);
  w.String("OK");
  w.Byte(0);
  w.Item(76, 66, 40, 14, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0x80);
  w.String("Cancel");
  w.Byte(0);
  HWND dialog = CreateDialogFromTemplate(0, w.Bytes().data(), w.Bytes().size(), frame,
                                         MoreWindowsProc, reinterpret_cast<LPARAM>(&more));
  if (dialog == 0) return;
  RunDialog(dialog, MSGF_DIALOGBOX, {TopLevelOf(frame)});
  // Other windows keep running while the dialog is up, so both the chosen child and the client may
  // be gone by now. Only handles are used from here on, not the record fetched at the start.
  if (more.chosen != 0 && IsWindow(more.chosen) && IsWindow(client))
    ActivateChosen(client, more.chosen);
}

// Takes the maximized child's items out of the bar they were put into.
void RemoveZoomedItems(MdiClient& c) {
  // Each item is recognized before it is removed, since the program may have changed the bar
  // meanwhile. The last item goes first, while the count taken above still gives its position.
  if (c.zoomed != 0 && FindMenu(c.zoomedBar) != nullptr) {
    INT n = GetMenuItemCount(c.zoomedBar);
    if (n > 0 && GetMenuItemID(c.zoomedBar, static_cast<INT>(n - 1)) == SC_RESTORE &&
        (GetMenuState(c.zoomedBar, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_BITMAP) != 0)
      RemoveMenu(c.zoomedBar, static_cast<UINT>(n - 1), MF_BYPOSITION);
    HMENU sys = SystemMenuOf(c.zoomed);
    // RemoveMenu detaches the popup without destroying it, so the child keeps its system menu.
    if (sys != 0 && GetSubMenu(c.zoomedBar, 0) == sys) RemoveMenu(c.zoomedBar, 0, MF_BYPOSITION);
  }
  // Both fields are cleared even if no item was found, so the next UpdateZoomed starts afresh and
  // can fill another bar.
  c.zoomed = 0;
  c.zoomedBar = 0;
}

// The frame's bar shows the maximized child's system menu first and its restore button last.
void UpdateZoomed(HWND client) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr) return;
  // Only the active child can stand in the bar, and only while it is both maximized and visible.
  HWND zoomed = c->active != 0 && IsZoomed(c->active) && IsWindowVisible(c->active) ? c->active : 0;
  HMENU bar = GetMenu(c->frame);
  // The same child in the same bar needs no work. The bar is compared too, because a new frame
  // menu needs the items even when the child has not changed.
  if (zoomed == c->zoomed && bar == c->zoomedBar) return;
  // RemoveZoomedItems clears c->zoomed, so the old value is saved for the title check below.
  HWND before = c->zoomed;
  RemoveZoomedItems(*c);
  // A frame without a menu gets no items, yet the child is still recorded as zoomed and named in
  // the title.
  if (zoomed != 0 && bar != 0) {
    if (c->sysBitmap == 0) c->sysBitmap = LoadSystemBitmap(kDocumentBox);
    if (c->restoreBitmap == 0) c->restoreBitmap = LoadSystemBitmap(OBM_RESTORE);
    HMENU sys = SystemMenuOf(zoomed);
    if (sys != 0)
      InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, sys,
                 reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(c->sysBitmap)));
    // MF_HELP sets the button at the right end of the bar. Its id reaches the frame as WM_COMMAND,
    // and DefFrameProc passes it on to the child as a system command.
    AppendMenu(bar, MF_HELP | MF_BITMAP, SC_RESTORE,
               reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(c->restoreBitmap)));
    c->zoomedBar = bar;
  }
  c->zoomed = zoomed;
  if (zoomed != before) SetFrameText(*c);
  DrawMenuBar(c->frame);
}

// The client shows its scroll bars only while children lie outside it.
void UpdateScrollBars(HWND client) {
  // Takes the box around the visible children and gives each bar the range by which that box
  // sticks out. For a client 300 wide and children reaching from -40 to 350, the horizontal range
  // is -40 to 50 with the position at 0.
  MdiClient* c = ClientOf(client);
  if (c == nullptr || c->scrollBars == 0 || c->scrolling) return;
  c->scrolling = true;
  RECT box{};
  bool any = false;
  // Beside a maximized child the others do not count: any stays false, both ranges become 0 to 0,
  // and the bars go away.
  if (c->zoomed == 0)
    for (HWND h : c->children) {
      Wnd* w = FindWnd(h);
      if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
      // The first child replaces the empty box instead of being joined to it; otherwise the box
      // would always take in the point 0, 0.
      box = any ? RECT{std::min(box.left, w->rcWindow.left), std::min(box.top, w->rcWindow.top),
                       std::max(box.right, w->rcWindow.right),
                       std::max(box.bottom, w->rcWindow.bottom)}
                : w->rcWindow;
      any = true;
    }
  RECT area = ClientArea(client);
  for (INT bar : {SB_HORZ, SB_VERT}) {
    bool horizontal = bar == SB_HORZ;
    if ((c->scrollBars & (horizontal ? WS_HSCROLL : WS_VSCROLL)) == 0) continue;
    INT lo = horizontal ? box.left : box.top, hi = horizontal ? box.right : box.bottom;
    INT extent = horizontal ? Width(area) : Height(area);
    bool needed = any && (lo < 0 || hi > extent);
    INT minPos = needed ? std::min<INT>(0, lo) : 0;
    INT maxPos = needed ? std::max<INT>(0, static_cast<INT>(hi - extent)) : 0;
    // Equal limits hide the bar, so the one call both sets the range and shows or hides it.
    SetScrollRange(client, bar, minPos, maxPos, TRUE);
    // The position is 0 each time because the range is measured from the present view, not from a
    // fixed origin.
    SetScrollPos(client, bar, 0, TRUE);
  }
  // Setting the bars can run window procedures, so the record is looked up again before the guard
  // is released.
  if (MdiClient* again = ClientOf(client)) again->scrolling = false;
}

// Hands activation from the old child to the new one: the old is told first, then a maximized
// state is passed on, then the new child is raised, told and given the focus. The menu list and
// the frame's bar follow last, when the states they read have settled.
void ActivateChild(HWND client, HWND child) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr || c->active == child || (child != 0 && !IsChildOf(*c, child))) return;
  HWND old = c->active;
  // Read before any message goes out, since a handler could change the old child's state.
  bool swapZoom = old != 0 && IsZoomed(old) && child != 0;
  c->active = child;
  if (IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    // The low word names the child coming up and the high word the one going; both children get
    // the same pair.
    SendMessage(old, WM_MDIACTIVATE, FALSE, MAKELPARAM(child, old));
  }
  if (child != 0 && IsWindow(child)) {
    // A maximized child hands the maximized look over to the one activated.
    if (swapZoom) {
      if (!IsZoomed(child)) ShowWindow(child, SW_SHOWMAXIMIZED);
      // SW_SHOWNOACTIVATE restores the old child without letting it take the activation back. A
      // hidden one is left alone, as this call would show it.
      if (IsWindowVisible(old)) ShowWindow(old, SW_SHOWNOACTIVATE);
    }
    // GW_CHILD is the top of the z-order. SWP_NOACTIVATE raises the child without starting another
    // activation.
    if (GetWindow(client, GW_CHILD) != child)
      SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // In an inactive frame the child becomes the active one of its client, but its caption is not
    // drawn active and the focus stays where it is.
    bool frameActive = GetActiveWindow() == TopLevelOf(client);
    SendMessage(child, WM_NCACTIVATE, frameActive ? TRUE : FALSE, 0);
    SendMessage(child, WM_MDIACTIVATE, TRUE, MAKELPARAM(child, old));
    HWND focus = GetFocus();
    // A focus already on a control inside the child is kept.
    if (frameActive && IsWindow(child) && focus != child && !IsChild(child, focus)) SetFocus(child);
  }
  // The handlers called above may have destroyed the client.
  if ((c = ClientOf(client)) == nullptr) return;
  UpdateWindowList(*c);
  UpdateZoomed(client);
}

// A child is activated by coming to the top: it hears WM_CHILDACTIVATE, which DefMDIChildProc
// turns into its activation.
void BringUp(HWND child) { SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// The child that comes after `from` in the z-order (or the last one, backwards).
HWND NextChild(HWND client, HWND from, bool backwards) {
  MdiClient* c = ClientOf(client);
  Wnd* w = FindWnd(client);
  if (c == nullptr || w == nullptr) return 0;
  std::vector<HWND> order;
  // The window's own list of children gives the z-order, top first, which the record's list does
  // not.
  for (HWND h : w->children)
    if (IsChildOf(*c, h) && IsWindowVisible(h) && IsWindowEnabled(h)) order.push_back(h);
  if (order.empty()) return 0;
  // Backwards takes the bottom child whatever `from` is, because a forward WM_MDINEXT puts the
  // child it leaves at the bottom. Going back therefore undoes the last step forward.
  if (backwards) return order.back() != from ? order.back() : order.front();
  auto it = std::find(order.begin(), order.end(), from);
  // Past the end it wraps round to the top, and gives 0 when `from` is the only candidate.
  if (it == order.end() || it + 1 == order.end()) return order.front() != from ? order.front() : 0;
  return *(it + 1);
}

// Where the n-th cascaded child goes, and how big cascaded children are.
INT CascadeStep() {
  // One caption plus one frame height, so the caption of each child stays in view above the next
  // one.
  return static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
}
// For an area of 400 by 300 and a step of 24, stagger is 300 / 72 = 4 and each child is 304 by
// 204. Children 0 to 4 are offset by 0 to 96, the last one ending exactly at the area's corner,
// and child 5 starts again at 0.
RECT CascadeRect(const RECT& area, INT n) {
  INT step = CascadeStep();
  INT stagger = std::max<INT>(0, static_cast<INT>(Height(area) / (3 * step)));
  INT at = static_cast<INT>((n % (stagger + 1)) * step);
  // At least 1, so that a very small client does not give an empty or negative size.
  INT cx = std::max<INT>(static_cast<INT>(Width(area) - stagger * step), 1);
  INT cy = std::max<INT>(static_cast<INT>(Height(area) - stagger * step), 1);
  return RECT{static_cast<INT>(area.left + at), static_cast<INT>(area.top + at),
              static_cast<INT>(area.left + at + cx), static_cast<INT>(area.top + at + cy)};
}

// The children that tiling and cascading arrange: visible, not iconic, in z-order from the top.
std::vector<HWND> Arranged(HWND client, bool skipDisabled) {
  // Returns handles copied out of the window's list, which may be reordered by the calls that
  // place the children.
  MdiClient* c = ClientOf(client);
  Wnd* w = FindWnd(client);
  std::vector<HWND> list;
  if (c == nullptr || w == nullptr) return list;
  for (HWND h : w->children)
    if (IsChildOf(*c, h) && IsWindowVisible(h) && !IsIconic(h) &&
        !(skipDisabled && !IsWindowEnabled(h)))
      list.push_back(h);
  return list;
}

bool HasIcons(HWND client) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr) return false;
  return std::any_of(c->children.begin(), c->children.end(),
                     [](HWND h) { return IsWindowVisible(h) && IsIconic(h); });
}

// The room left above the row of icons.
RECT ArrangeArea(HWND client) {
  RECT area = ClientArea(client);
  if (HasIcons(client)) {
    ArrangeIconicWindows(client);
    // Limited to the top edge, so a client lower than one row of icons gives an empty area rather
    // than a negative height.
    area.bottom = static_cast<INT>(std::max<INT>(
        area.top, static_cast<INT>(area.bottom - GetSystemMetrics(SM_CYICONSPACING))));
  }
  return area;
}

// Comes before any placing, because moving a maximized window does not end its maximized state.
void RestoreZoomed(HWND client) {
  MdiClient* c = ClientOf(client);
  if (c != nullptr && c->active != 0 && IsZoomed(c->active)) ShowWindow(c->active, SW_SHOWNORMAL);
}

void Place(HWND h, const RECT& r) {
  // SWP_NOZORDER keeps the order the list was built from, and SWP_NOACTIVATE keeps the active
  // child.
  SetWindowPos(h, 0, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Cascade(HWND client, WPARAM flags) {
  RestoreZoomed(client);
  std::vector<HWND> list = Arranged(client, (flags & MDITILE_SKIPDISABLED) != 0);
  RECT area = ArrangeArea(client);
  // The bottom of the z-order goes first, so that the active child ends up in front.
  INT n = 0;
  for (auto it = list.rbegin(); it != list.rend(); ++it) Place(*it, CascadeRect(area, n++));
}

void Tile(HWND client, WPARAM flags) {
  RestoreZoomed(client);
  std::vector<HWND> list = Arranged(client, (flags & MDITILE_SKIPDISABLED) != 0);
  // With no children, lines would be 0 and the division below would fail.
  if (list.empty()) return;
  RECT area = ArrangeArea(client);
  // A grid as near square as the count allows: side by side (vertical) or one above another
  // (horizontal) in the first place; the last columns (rows) take the windows left over.
  INT n = static_cast<INT>(list.size());
  // The largest whole number whose square is not above n; the two loops correct a root that
  // rounding left one off.
  INT lines = static_cast<INT>(std::sqrt(static_cast<double>(n)));
  while ((lines + 1) * (lines + 1) <= n) ++lines;
  while (lines * lines > n) --lines;
  bool vertical = (flags & MDITILE_HORIZONTAL) == 0;
  INT groups = static_cast<INT>(n / lines);  // columns when vertical, rows when horizontal
  INT extra = static_cast<INT>(n % lines);
  INT along = vertical ? Width(area) : Height(area);
  INT across = vertical ? Height(area) : Width(area);
  size_t k = 0;
  for (INT g = 0; g < groups; ++g) {
    INT inGroup = static_cast<INT>(lines + (g >= groups - extra ? 1 : 0));
    // Multiplying before dividing lets neighbours share an edge and the last group end at the full
    // extent: 100 split in three gives the edges 0, 33, 66 and 100.
    INT a0 = static_cast<INT>(g * along / groups), a1 = static_cast<INT>((g + 1) * along / groups);
    for (INT i = 0; i < inGroup && k < list.size(); ++i, ++k) {
      INT b0 = static_cast<INT>(i * across / inGroup);
      INT b1 = static_cast<INT>((i + 1) * across / inGroup);
      RECT r = vertical ? RECT{static_cast<INT>(area.left + a0), static_cast<INT>(area.top + b0),
                               static_cast<INT>(area.left + a1), static_cast<INT>(area.top + b1)}
                        : RECT{static_cast<INT>(area.left + b0), static_cast<INT>(area.top + a0),
                               static_cast<INT>(area.left + b1), static_cast<INT>(area.top + a1)};
      Place(list[k], r);
    }
  }
}

HWND CreateChild(HWND client, const MDICREATESTRUCT* mcs) {
  MdiClient* c = ClientOf(client);
  Wnd* cw = FindWnd(client);
  if (c == nullptr || cw == nullptr || mcs == nullptr) return 0;
  DWORD style = static_cast<DWORD>(mcs->style);
  // With MDIS_ALLCHILDSTYLES the program's styles are taken as they are. Otherwise a fixed set
  // applies and only the minimize, maximize and scroll bar bits are taken from the request.
  if ((cw->style & MDIS_ALLCHILDSTYLES) != 0) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
  } else {
    style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
            WS_MAXIMIZEBOX | WS_VISIBLE |
            (style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL));
  }
  // A child made while another is maximized comes maximized.
  if (c->active != 0 && IsZoomed(c->active) && (style & WS_MAXIMIZEBOX) != 0) style |= WS_MAXIMIZE;
  RECT area = ClientArea(client);
  RECT slot = CascadeRect(area, static_cast<INT>(c->children.size()));
  INT x = mcs->x == CW_USEDEFAULT ? slot.left : mcs->x;
  // Tests x, not y: a default x makes the whole position default. The height below follows cx in
  // the same way.
  INT y = mcs->x == CW_USEDEFAULT ? slot.top : mcs->y;
  INT cx = mcs->cx == CW_USEDEFAULT ? Width(slot) : mcs->cx;
  INT cy = mcs->cx == CW_USEDEFAULT ? Height(slot) : mcs->cy;
  // Continues the run of ids. This works only because MdiWindowDestroying closes the gap a
  // destroyed child leaves.
  UINT id = static_cast<UINT>(c->idFirst + c->children.size());
  HWND child =
      CreateWindowEx(0, mcs->szClass, mcs->szTitle, style & ~WS_VISIBLE, x, y, cx, cy, client,
                     static_cast<HMENU>(id), mcs->hOwner, const_cast<MDICREATESTRUCT*>(mcs));
  // The child's creation messages run program code, which may have destroyed the client.
  if (child == 0 || (c = ClientOf(client)) == nullptr) return 0;
  c->children.push_back(child);
  if (Wnd* w = FindWnd(child)) w->mdiChild = true;
  if ((style & WS_VISIBLE) != 0) ShowWindow(child, SW_SHOW);
  if ((c = ClientOf(client)) != nullptr) UpdateWindowList(*c);
  UpdateScrollBars(client);
  return IsWindow(child) ? child : 0;
}

// A nonzero refresh only rebuilds the list and the bar. Otherwise the low word of lParam is the
// new frame menu and the high word the new window menu, 0 leaving either as it is. The result is
// the frame's former menu.
LRESULT SetMenus(HWND client, WPARAM refresh, LPARAM lParam) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr) return 0;
  HMENU old = GetMenu(c->frame);
  if (refresh == 0) {
    HMENU frameMenu = LOWORD(static_cast<DWORD>(lParam));
    HMENU windowMenu = HIWORD(static_cast<DWORD>(lParam));
    // The list moves to the new window menu, the maximized child's items to the new bar.
    if (windowMenu != 0 && windowMenu != c->windowMenu) {
      // Has to come before the assignment, since RemoveWindowList works on c->windowMenu.
      RemoveWindowList(*c);
      c->windowMenu = windowMenu;
    }
    if (frameMenu != 0 && frameMenu != old) {
      // This also clears c->zoomed, so UpdateZoomed below sees a change and puts the items into
      // the new bar.
      RemoveZoomedItems(*c);
      SetMenu(c->frame, frameMenu);
    }
    if ((c = ClientOf(client)) == nullptr) return old;
  }
  UpdateWindowList(*c);
  UpdateZoomed(client);
  return old;
}

// Refuses windows that are not this client's children. Upkeep of the list, the ids and the active
// child is left to MdiWindowDestroying.
LRESULT Destroying(HWND client, HWND child) {
  MdiClient* c = ClientOf(client);
  if (c == nullptr || !IsChildOf(*c, child)) return 0;
  DestroyWindow(child);
  return 0;
}

}  // namespace

namespace user {

LRESULT MDIClientWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOf(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      auto* ccs =
          cs != nullptr ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
      MdiState* st = Mdi();
      // -1 from WM_CREATE makes the creation of the window fail.
      if (st == nullptr) return -1;
      MdiClient& nc = st->clients[hwnd];
      nc.frame = GetParent(hwnd);
      nc.windowMenu = ccs != nullptr ? ccs->hWindowMenu : 0;
      nc.idFirst = ccs != nullptr ? ccs->idFirstChild : 0;
      nc.frameTitle = WindowText(nc.frame);
      // The scroll bars asked for show only when children lie outside the client.
      Wnd* w = FindWnd(hwnd);
      nc.scrollBars = w != nullptr ? (w->style & (WS_HSCROLL | WS_VSCROLL)) : 0;
      // Both bars are hidden at first; UpdateScrollBars brings them back by setting a range.
      if (nc.scrollBars != 0) ShowScrollBar(hwnd, SB_BOTH, FALSE);
      return 0;
    }
    case WM_MDICREATE: return CreateChild(hwnd, reinterpret_cast<const MDICREATESTRUCT*>(lParam));
    case WM_MDIDESTROY: return Destroying(hwnd, static_cast<HWND>(wParam));
    case WM_MDIACTIVATE: {
      HWND child = static_cast<HWND>(wParam);
      if (c != nullptr && IsChildOf(*c, child)) {
        // A hidden child is raised without being activated. A visible one goes through BringUp,
        // which leads by WM_CHILDACTIVATE to ActivateChild.
        if (!IsWindowVisible(child))
          SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        else
          BringUp(child);
      }
      return 0;
    }
    case WM_MDIGETACTIVE:
      // The low word is the active child, the high word tells whether it is maximized.
      return c != nullptr
                 ? static_cast<LRESULT>(MAKELONG(c->active, IsZoomed(c->active) ? TRUE : FALSE))
                 : 0;
    case WM_MDINEXT: {
      if (c == nullptr) return 0;
      HWND from = wParam != 0 ? static_cast<HWND>(wParam) : c->active;
      bool backwards = lParam != 0;
      HWND next = NextChild(hwnd, from, backwards);
      if (next == 0 || next == from) return 0;
      // Sending the old child to the bottom makes repeated calls visit each child in turn: A B C
      // becomes B C A, then C A B. Without it, the two topmost would just change places.
      if (!backwards && from != 0)
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      BringUp(next);
      return 0;
    }
    case WM_MDIMAXIMIZE: {
      HWND child = static_cast<HWND>(wParam);
      if (c == nullptr || !IsChildOf(*c, child)) return 0;
      ShowWindow(child, SW_SHOWMAXIMIZED);
      // Called here as well as from DefMDIChildProc, since a child's program may handle WM_SIZE
      // without passing it on.
      UpdateZoomed(hwnd);
      UpdateScrollBars(hwnd);
      return 0;
    }
    case WM_MDIRESTORE: {
      HWND child = static_cast<HWND>(wParam);
      if (c == nullptr || !IsChildOf(*c, child)) return 0;
      ShowWindow(child, SW_RESTORE);
      UpdateZoomed(hwnd);
      UpdateScrollBars(hwnd);
      return 0;
    }
    case WM_MDITILE:
      Tile(hwnd, wParam);
      UpdateScrollBars(hwnd);
      return TRUE;
    case WM_MDICASCADE:
      Cascade(hwnd, wParam);
      UpdateScrollBars(hwnd);
      return TRUE;
    case WM_MDIICONARRANGE:
      ArrangeIconicWindows(hwnd);
      UpdateScrollBars(hwnd);
      return 0;
    case WM_MDISETMENU: return SetMenus(hwnd, wParam, lParam);
    case WM_PARENTNOTIFY:
      // A click into a child that is not the active one activates it.
      if (c != nullptr &&
          (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN)) {
        // The coordinates are signed 16-bit values, so each word is sign-extended before it is
        // widened.
        POINT p{static_cast<INT>(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))),
                static_cast<INT>(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))))};
        HWND child = ChildWindowFromPoint(hwnd, p);
        // A click on the bare client gives the client itself, which is not to be activated.
        if (child != hwnd && child != c->active && IsChildOf(*c, child))
          SetWindowPos(child, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
      return 0;
    case WM_SETFOCUS:
      // The client does not keep the focus while it has an active child that is not an icon.
      if (c != nullptr && c->active != 0 && !IsIconic(c->active)) SetFocus(c->active);
      return 0;
    case WM_NCACTIVATE:
      // The active child's caption follows the state of the frame.
      if (c != nullptr && c->active != 0) SendMessage(c->active, WM_NCACTIVATE, wParam, lParam);
      return TRUE;
    case WM_SIZE: {
      // A maximized child keeps filling the client.
      if (c != nullptr && c->zoomed != 0 && IsWindow(c->zoomed)) {
        MINMAXINFO info;
        Wnd* zw = FindWnd(c->zoomed);
        // The defaults are filled in first, then the child may change them. DefMDIChildProc works
        // out the size from the client's new area.
        MinMaxInfo(*zw, &info);
        SendMessage(c->zoomed, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        if (IsWindow(c->zoomed))
          SetWindowPos(c->zoomed, 0, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x,
                       info.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      UpdateScrollBars(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (c == nullptr) return 0;
      INT bar = msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
      INT lo = 0, hi = 0;
      GetScrollRange(hwnd, bar, &lo, &hi);
      RECT area = ClientArea(hwnd);
      // A page is half the client, so part of the old view stays in sight.
      INT page = static_cast<INT>((bar == SB_HORZ ? Width(area) : Height(area)) / 2);
      INT line = GetSystemMetrics(bar == SB_HORZ ? SM_CXHSCROLL : SM_CYVSCROLL);
      INT pos = GetScrollPos(hwnd, bar), to = pos;
      switch (wParam) {
        case SB_LINEUP: to = static_cast<INT>(pos - line); break;
        case SB_LINEDOWN: to = static_cast<INT>(pos + line); break;
        case SB_PAGEUP: to = static_cast<INT>(pos - page); break;
        case SB_PAGEDOWN: to = static_cast<INT>(pos + page); break;
        case SB_THUMBPOSITION:
          to = static_cast<INT>(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))));
          break;
        case SB_TOP: to = lo; break;
        case SB_BOTTOM: to = hi; break;
        // Other codes, such as tracking the thumb, do not move the children.
        default: return 0;
      }
      // With a range of -40 to 50 and a client 300 wide, a page down asks for 150 and is held to
      // 50. The children then move left by 50, and UpdateScrollBars sets the range to -90 to 0.
      to = std::clamp(to, lo, hi);
      if (to == pos) return 0;
      // The children move under the view, which then stands at position 0 again.
      INT d = static_cast<INT>(pos - to);
      // Without a rectangle ScrollWindow moves the child windows along with the contents, which
      // changes the positions UpdateScrollBars then reads.
      ScrollWindow(hwnd, bar == SB_HORZ ? d : 0, bar == SB_VERT ? d : 0, nullptr, nullptr);
      UpdateScrollBars(hwnd);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Takes a dying child out of its client's record. It must run while the window still exists,
// because the child is still sent its deactivation messages. Windows that are in no client's list
// are ignored.
void MdiWindowDestroying(HWND hwnd) {
  MdiState* st = Mdi();
  if (st == nullptr) return;
  for (auto& [client, c] : st->clients) {
    if (!IsChildOf(c, hwnd)) continue;
    // Copied because the messages below may erase the entry the loop stands on. For the same
    // reason the function returns after the first match instead of going on with the loop.
    HWND clientHwnd = client;
    // The next child becomes the active one before this one goes.
    if (c.active == hwnd) {
      HWND next = NextChild(clientHwnd, hwnd, false);
      if (next == hwnd) next = 0;
      if (next != 0) {
        // Activating the next child through ActivateChild also tells this one that it is no longer
        // active.
        BringUp(next);
      } else {
        MdiClient* cc = ClientOf(clientHwnd);
        // With no child to follow, the deactivation is done by hand. The field is cleared first,
        // so handlers already see a client without an active child.
        if (cc != nullptr) cc->active = 0;
        SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
        SendMessage(hwnd, WM_MDIACTIVATE, FALSE, MAKELPARAM(0, hwnd));
      }
    }
    MdiClient* cc = ClientOf(clientHwnd);
    if (cc == nullptr) return;
    // The later children move up one id, so that the ids stay in one run.
    auto it = std::find(cc->children.begin(), cc->children.end(), hwnd);
    if (it == cc->children.end()) return;
    it = cc->children.erase(it);
    // With ids 100, 101 and 102, removing 101 turns 102 into 101, and the next child created gets
    // 102.
    for (; it != cc->children.end(); ++it)
      SetWindowWord(*it, GWW_ID, static_cast<WORD>(GetWindowWord(*it, GWW_ID) - 1));
    UpdateWindowList(*cc);
    // If the child stood in the frame's bar, its items go now, while its system menu can still be
    // looked up.
    UpdateZoomed(clientHwnd);
    return;
  }
}

// Ends the client's record, after which ClientOf finds nothing for the handle. For other windows
// it does nothing.
void MdiWindowFreed(HWND hwnd) {
  MdiState* st = Mdi();
  if (st == nullptr) return;
  auto it = st->clients.find(hwnd);
  if (it == st->clients.end()) return;
  if (it->second.sysBitmap != 0) DeleteObject(it->second.sysBitmap);
  if (it->second.restoreBitmap != 0) DeleteObject(it->second.restoreBitmap);
  st->clients.erase(it);
}

}  // namespace user

// The default procedure of children, and the link between a child's messages and its client's
// record. Commands such as maximize, next and close go to the client as WM_MDI messages;
// activation goes straight to ActivateChild.
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND client = GetParent(hwnd);
  MdiClient* c = ClientOf(client);
  if (c == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETTEXT: {
      // The default runs first to store the new title, which the menu list and the frame's title
      // then read.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      if ((c = ClientOf(client)) != nullptr) {
        UpdateWindowList(*c);
        if (c->zoomed == hwnd) SetFrameText(*c);
      }
      return r;
    }
    case WM_GETMINMAXINFO: {
      // Maximized, the caption and the frame lie just outside the client.
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      Wnd* w = FindWnd(hwnd);
      if (info == nullptr || w == nullptr) return 0;
      // A large rectangle is put through the non-client calculation to measure the borders. If it
      // comes back as 4, 24, 996, 996, the position is -4, -24 and the size is the client's plus 8
      // across and 28 down.
      RECT probe{0, 0, 1000, 1000};
      // The minimize and maximize bits are removed so that the borders measured are those of the
      // normal style.
      RECT inner = NcCalcClientRect(w->style & ~(WS_MINIMIZE | WS_MAXIMIZE), w->exStyle, 0, probe);
      RECT area = ClientArea(client);
      info->ptMaxPosition = POINT{static_cast<INT>(-inner.left), static_cast<INT>(-inner.top)};
      info->ptMaxSize = POINT{static_cast<INT>(Width(area) + inner.left + (1000 - inner.right)),
                              static_cast<INT>(Height(area) + inner.top + (1000 - inner.bottom))};
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by the system and are masked off before
      // comparing.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: SendMessage(client, WM_MDIMAXIMIZE, hwnd, 0); return 0;
        case SC_RESTORE:
          // Restoring from an icon is left to the default; only a maximized child goes through the
          // client.
          if (IsZoomed(hwnd)) {
            SendMessage(client, WM_MDIRESTORE, hwnd, 0);
            return 0;
          }
          break;
        case SC_NEXTWINDOW: SendMessage(client, WM_MDINEXT, 0, 0); return 0;
        case SC_PREVWINDOW: SendMessage(client, WM_MDINEXT, 0, 1); return 0;
        case SC_KEYMENU:
          // Alt+'-' opens the child's own system menu (in the frame's bar while maximized).
          if (LOWORD(static_cast<DWORD>(lParam)) == '-') {
            // While the child is maximized its system menu is in the frame's bar, so the key goes
            // to the frame, where DefFrameProc answers '-' in WM_MENUCHAR.
            if (IsZoomed(hwnd))
              SendMessage(c->frame, WM_SYSCOMMAND, SC_KEYMENU, '-');
            else
              TrackMenuBar(hwnd, MenuStart::SystemPopup, POINT{}, 0);
            return 0;
          }
          break;
        default: break;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    // Closing goes through the client, which checks that the window is its child before destroying
    // it.
    case WM_CLOSE: SendMessage(client, WM_MDIDESTROY, hwnd, 0); return 0;
    case WM_CHILDACTIVATE: ActivateChild(client, hwnd); return 0;
    case WM_SETFOCUS:
      // Focus given directly to a child activates it too. ActivateChild sets the active child
      // before moving the focus, so the nested message does not activate it again.
      if (c->active != hwnd && IsChildOf(*c, hwnd)) ActivateChild(client, hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
    case WM_MOVE:
      if (IsChildOf(*c, hwnd)) {
        // Only the active child can appear in the frame's bar, so a size change of another one
        // does not matter to it.
        if (msg == WM_SIZE && c->active == hwnd) UpdateZoomed(client);
        UpdateScrollBars(client);
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_WINDOWPOSCHANGED: {
      // Hidden children leave the window menu; shown ones come in.
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos != nullptr && (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 &&
          IsChildOf(*c, hwnd))
        UpdateWindowList(*c);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// The default procedure of frames. It picks out the commands that belong to the window list or to
// the maximized child's items, keeps the client filling the frame, and leaves the rest to
// DefWindowProc.
LRESULT DefFrameProc(HWND hwnd, HWND hwndClient, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOf(hwndClient);
  if (c == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_COMMAND: {
      UINT id = wParam;
      // A child chosen from the window menu, or the rest of them from its dialog.
      for (HWND h : c->children)
        if (GetWindowWord(h, GWW_ID) == id && id < c->idFirst + kListed) {
          ActivateChosen(hwndClient, h);
          return 0;
        }
      // With nine or fewer visible children there is no "More Windows..." item, so this id is
      // passed on like any other.
      if (id == c->idFirst + kListed && ShownChildren(*c).size() > kListed) {
        ChooseMoreWindows(hwndClient);
        return 0;
      }
      // The maximized child's system menu and restore button in the bar.
      if (id >= 0xF000 && c->zoomed != 0) {
        SendMessage(c->zoomed, WM_SYSCOMMAND, wParam, lParam);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_NCACTIVATE:
      if (c->active != 0) SendMessage(c->active, WM_NCACTIVATE, wParam, 0);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS: SetFocus(hwndClient); return 0;
    case WM_SIZE:
      MoveWindow(hwndClient, 0, 0, LOWORD(static_cast<DWORD>(lParam)),
                 HIWORD(static_cast<DWORD>(lParam)), TRUE);
      return 0;
    case WM_SETTEXT:
      // Only the frame's part is stored; SetFrameText adds the name of a maximized child. A null
      // text counts as an empty title.
      c->frameTitle = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
      SetFrameText(*c);
      return TRUE;
    case WM_MENUCHAR:
      // Item 0 of the bar is the maximized child's system menu, and MNC_EXECUTE in the high word
      // tells the menu code to choose it.
      if (c->zoomed != 0 && wParam == '-') return MAKELONG(0, MNC_EXECUTE);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Meant for the message loop: TRUE says the key has been used up as a system command and needs no
// further handling. It is TRUE whatever the child makes of the command.
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* msg) {
  MdiClient* c = ClientOf(hwndClient);
  if (c == nullptr || msg == nullptr || msg->message != WM_KEYDOWN || c->active == 0 ||
      !IsWindowEnabled(c->active))
    return FALSE;
  // The high bit of GetKeyState means the key is down. Ctrl is required, and a held Alt rules the
  // shortcut out.
  if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) return FALSE;
  WPARAM cmd = 0;
  switch (msg->wParam) {
    case VK_F4: cmd = SC_CLOSE; break;
    case VK_F5: cmd = SC_RESTORE; break;
    case VK_F6:
    case VK_TAB: cmd = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    case VK_F7: cmd = SC_MOVE; break;
    case VK_F8: cmd = SC_SIZE; break;
    case VK_F10: cmd = SC_MAXIMIZE; break;
    default: return FALSE;
  }
  // Sent to the active child, where DefMDIChildProc passes next, previous and maximize on to the
  // client.
  SendMessage(c->active, WM_SYSCOMMAND, cmd, 0);
  return TRUE;
}

}  // namespace win16
