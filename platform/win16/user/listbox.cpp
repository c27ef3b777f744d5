// LISTBOX, and "ComboLBox", the list of a combo box.
//
// Items are strings, or with an owner-drawn style and no LBS_HASSTRINGS pointer-sized item
// data that the owner draws, compares (WM_COMPAREITEM for LBS_SORT) and is told of when it goes
// (WM_DELETEITEM). Sorted strings compare without regard to case, punctuation and symbols
// before digits and digits before letters. Windows 3.1 behaviour pinned
// by the conformance tests:
// - the user's selection changes (mouse and keyboard) send LBN_SELCHANGE with LBS_NOTIFY, a
//   mouse press once, when the button comes up; LB_ messages send no notification;
// - a list without LBS_NOINTEGRALHEIGHT shrinks to a whole number of items; its vertical bar
//   shows only while there is more than fits (LBS_DISABLENOSCROLL: it stays, disabled);
// - an item is 16 pixels high in the system font (the font's cell), its text starts 2 pixels in,
//   the selected item shows in the highlight colours, the caret item of a focused list in a
//   dotted frame;
// - selection and focus changes paint the items at once while the list is visible (owner-drawn:
//   WM_DRAWITEM with ODA_SELECT or ODA_FOCUS), content changes invalidate.
// The list of a combo box tells the combo box, not its parent, and draws through it.
#include <algorithm>
#include <cstring>

#include "kernel/ansitext.h"
#include "user/control.h"

namespace win16::user {

namespace {

// Insert refuses an item once the list holds this many, so the indices that KeyDown and Char read
// back from the owner as signed 16-bit values stay in range.
constexpr int kMaxItems = 32767;
constexpr int kTextLeft = 2;

// A list without strings keeps the caller's value in data and leaves text empty; a list with
// strings keeps text, and data stays 0 until LB_SETITEMDATA. The selected flag counts in multiple
// and extended selection lists, where IsSelected reads it; a single selection list goes by cursel
// instead.
struct Item {
  std::string text;
  LRESULT data = 0;
  bool selected = false;
  int height = 0;  // owner-drawn variable items
};

// Handlers hold the state through a shared pointer, so it outlives the window when an owner
// destroys the list while answering a message. The window handle does not, which is why IsWindow
// is asked after such calls.
struct ListState : ControlState {
  std::vector<Item> items;
  int top = 0;
  // Stays 0 in an empty list, where no item 0 exists, so check the count or Valid before using it
  // as an index.
  int caret = 0;
  int cursel = -1;  // single selection
  // The fixed end of a shift range; a plain or ctrl choice moves it, a shift choice leaves it
  // where it is.
  int anchor = 0;   // extended selection
  int itemHeight = 16;
  int extent = 0;  // LB_SETHORIZONTALEXTENT
  // Pixels the text is shifted to the left, between 0 and the part of extent that does not fit the
  // client width.
  int hPos = 0;
  std::vector<int> tabs;  // pixels
  bool focus = false;
  bool tracking = false;
  // Gathers the changes of a press and the drag after it, so that ButtonUp can send one
  // LBN_SELCHANGE for all of them.
  bool changedWhileTracking = false;
  // While false the state still changes, but nothing is painted, invalidated or shown on the
  // scroll bars; WM_SETREDRAW catches up when it turns true again.
  bool redraw = true;
  bool vertBar = false;  // made with WS_VSCROLL
  bool horzBar = false;
  HWND combo = 0;           // the combo box the list belongs to
  bool comboTrack = false;  // a dropped list follows the mouse
  void FontChanged(HWND hwnd) override;
};

using ListPtr = std::shared_ptr<ListState>;

DWORD Style(HWND hwnd) { return StyleOf(hwnd); }
bool OwnerDraw(DWORD s) { return (s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(DWORD s) { return (s & LBS_OWNERDRAWVARIABLE) != 0; }
// LBS_HASSTRINGS matters with an owner-drawn style alone; a list that draws itself has strings
// with or without it.
bool HasStrings(DWORD s) { return !OwnerDraw(s) || (s & LBS_HASSTRINGS) != 0; }
bool MultiSel(DWORD s) { return (s & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
int Count(const ListState& st) { return static_cast<int>(st.items.size()); }
bool Valid(const ListState& st, int i) { return i >= 0 && i < Count(st); }

// Whom the list speaks to and for.
HWND Owner(HWND hwnd, const ListState& st) {
  // A combo box's list skips the combo box here: questions about drawing, measuring, comparing and
  // deleting go to the combo box's parent.
  return st.combo != 0 ? GetParent(st.combo) : GetParent(hwnd);
}
// The window whose handle and id the owner sees in the item structures, so the owner of a combo
// box meets the combo box and not its inner list.
HWND ItemWindow(HWND hwnd, const ListState& st) { return st.combo != 0 ? st.combo : hwnd; }
UINT CtlType(const ListState& st) { return st.combo != 0 ? ODT_COMBOBOX : ODT_LISTBOX; }

// A combo box gets every code and decides for itself what to pass on. For a plain list, focus and
// out-of-space codes go out even without LBS_NOTIFY; the others need that style.
void Tell(HWND hwnd, const ListState& st, WORD code) {
  if (st.combo != 0) {
    NotifyTo(st.combo, hwnd, code);
    return;
  }
  if (code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == LBN_ERRSPACE ||
      (Style(hwnd) & LBS_NOTIFY) != 0)
    Notify(hwnd, code);
}

// Never less than 1, even if an owner measured 0: FitFrom and IntegralHeight divide by the result.
// For an index that is not valid the common height answers.
int HeightOf(const ListState& st, DWORD style, int i) {
  if (Variable(style) && Valid(st, i)) return std::max(1, st.items[static_cast<size_t>(i)].height);
  return std::max(1, st.itemHeight);
}

int ClientHeight(HWND hwnd) { return ClientRectOf(hwnd).bottom; }

// How many items from `from` fit the client area (at least one).
int FitFrom(HWND hwnd, const ListState& st, int from) {
  const DWORD style = Style(hwnd);
  const int h = ClientHeight(hwnd);
  // With equal heights the starting item makes no difference: 100 pixels and 16 pixel items give
  // 6, and the 4 pixels left over do not count as an item.
  if (!Variable(style)) return std::max(1, h / HeightOf(st, style, 0));
  int n = 0, y = 0;
  for (int i = from; i < Count(st); ++i) {
    y += HeightOf(st, style, i);
    if (y > h) break;
    ++n;
  }
  // At least one, so paging still moves when a single item is taller than the window.
  return std::max(1, n);
}

// The largest top index that leaves no needless blank space at the end. Equal heights: 10 items of
// which 6 fit give 4. Variable heights are added up from the last item: 20, 30 and 40 pixels in a
// 75 pixel window give 40, 70, then 90, which is too much at item 0, so the answer is 1.
int MaxTop(HWND hwnd, const ListState& st) {
  const DWORD style = Style(hwnd);
  if (!Variable(style)) return std::max(0, Count(st) - FitFrom(hwnd, st, 0));
  int top = Count(st) - 1, y = 0;
  for (; top >= 0; --top) {
    y += HeightOf(st, style, top);
    if (y > ClientHeight(hwnd)) break;
  }
  return std::max(0, top + 1);
}

// Client coordinates, counted from the top item, so items scrolled off above get negative ones.
// With 16 pixel items and top 3, item 5 spans 32 to 48 and item 2 spans -16 to 0.
RECT ItemRect(HWND hwnd, const ListState& st, int i) {
  const DWORD style = Style(hwnd);
  int y = 0;
  if (i >= st.top)
    for (int k = st.top; k < i; ++k) y += HeightOf(st, style, k);
  else
    for (int k = i; k < st.top; ++k) y -= HeightOf(st, style, k);
  return RECT{0, static_cast<INT>(y), ClientRectOf(hwnd).right,
              static_cast<INT>(y + HeightOf(st, style, i))};
}

// The answer need not be a valid index: a point above the client area gives top - 1, which may be
// -1, and one below the last item gives the count. Callers check it with Valid or clamp it. Items
// below the visible part are counted too, which lets a drag reach them.
int ItemAt(HWND hwnd, const ListState& st, INT y) {
  const DWORD style = Style(hwnd);
  if (y < 0) return st.top - 1;
  int at = 0;
  for (int i = st.top; i < Count(st); ++i) {
    at += HeightOf(st, style, i);
    if (y < at) return i;
  }
  return Count(st);
}

// The one place that knows which of the two selection records applies; painting and messages ask
// here instead of reading the fields.
bool IsSelected(const ListState& st, DWORD style, int i) {
  if (!Valid(st, i)) return false;
  return MultiSel(style) ? st.items[static_cast<size_t>(i)].selected : i == st.cursel;
}

// ---- Painting -------------------------------------------------------------------------------

void SendDrawItem(HWND hwnd, const ListState& st, HDC hdc, int i, UINT action, RECT rc) {
  const DWORD style = Style(hwnd);
  DRAWITEMSTRUCT dis;
  dis.CtlType = CtlType(st);
  dis.CtlID = IdOf(ItemWindow(hwnd, st));
  dis.itemID = static_cast<UINT>(i);
  dis.itemAction = action;
  // Index -1 stands for the empty list that has the focus; it gets ODS_FOCUS though no item
  // matches the caret.
  dis.itemState = static_cast<UINT>((IsSelected(st, style, i) ? ODS_SELECTED : 0) |
                                    (st.focus && (i == st.caret || i == -1) ? ODS_FOCUS : 0) |
                                    ((style & WS_DISABLED) != 0 ? ODS_DISABLED : 0));
  dis.hwndItem = ItemWindow(hwnd, st);
  dis.hDC = hdc;
  dis.rcItem = rc;
  dis.itemData = Valid(st, i) ? st.items[static_cast<size_t>(i)].data : 0;
  HWND owner = Owner(hwnd, st);
  // The structure lives on this stack frame, which is enough because SendMessage returns after the
  // owner has drawn.
  if (owner != 0) SendMessage(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawText_(HWND hwnd, const ListState& st, HDC hdc, const std::string& text, RECT rc) {
  // Scrolling to the right moves the start of the text left, past the window edge if need be.
  const int left = rc.left + kTextLeft - st.hPos;
  if ((Style(hwnd) & LBS_USETABSTOPS) == 0) {
    TextOut(hdc, static_cast<INT>(left), rc.top, text.c_str(), static_cast<INT>(text.size()));
    return;
  }
  // Pieces between tabs start at the tab stops.
  size_t from = 0;
  // Measured from the start of the text and not from the window edge, so the tab stops scroll
  // along with the text.
  int x = 0;
  for (;;) {
    size_t tab = text.find('\t', from);
    std::string piece =
        text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    TextOut(hdc, static_cast<INT>(left + x), rc.top, piece.c_str(), static_cast<INT>(piece.size()));
    if (tab == std::string::npos) break;
    // For "a", tab, "b" the first piece is drawn at 0, x grows by its width, NextTabStop moves it
    // on to a stop, and "b" is drawn there. The last piece leaves the loop above without being
    // measured.
    x +=
        static_cast<int>(LOWORD(GetTextExtent(hdc, piece.c_str(), static_cast<INT>(piece.size()))));
    x = NextTabStop(st.tabs, x);
    from = tab + 1;
  }
}

// The index must be valid, since a list that draws itself reads the item without a check.
// Background and text colour are handed in because drawing a selected item changes the DC's text
// colour, so the DC can't be asked for the normal one later.
void DrawItem(HWND hwnd, const ListState& st, HDC hdc, int i, UINT action, HBRUSH background,
              COLORREF textColor) {
  const DWORD style = Style(hwnd);
  RECT rc = ItemRect(hwnd, st, i);
  // The owner does all of it, background, highlight and focus included; action tells it what
  // changed.
  if (OwnerDraw(style)) {
    SendDrawItem(hwnd, st, hdc, i, action, rc);
    return;
  }
  const bool selected = IsSelected(st, style, i);
  if (selected) {
    FillSolid(hdc, rc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    FillBrush(hdc, rc, background);
    SetTextColor(hdc, (style & WS_DISABLED) != 0 ? GetSysColor(COLOR_GRAYTEXT) : textColor);
  }
  DrawText_(hwnd, st, hdc, st.items[static_cast<size_t>(i)].text, rc);
  // DrawFocusRect inverts pixels, so drawing it twice would erase it. The fill above has already
  // wiped an older frame, which is why losing the focus needs no step of its own.
  if (st.focus && i == st.caret && st.combo == 0) DrawFocusRect(hdc, &rc);
}

// Prepares a DC for items: the font, the brush, the colours. Answers the brush; the font that
// was selected before goes to *oldFont.
HBRUSH Prepare(HWND hwnd, const ListState& st, HDC hdc, COLORREF* textColor, HGDIOBJ* oldFont) {
  // The owner is asked before the colour is read back from the DC, because its answer may set that
  // colour. The font that was selected must be put back by the caller.
  HBRUSH brush = CtlColor(ItemWindow(hwnd, st), hdc, CTLCOLOR_LISTBOX, Owner(hwnd, st));
  *textColor = GetTextColor(hdc);
  *oldFont = SelectObject(hdc, FontOrSystem(st.font));
  // The letters go over a background that is already filled, highlight or brush; opaque text would
  // paint boxes in the DC's own background colour.
  SetBkMode(hdc, TRANSPARENT);
  return brush;
}

void Draw(HWND hwnd, const ListState& st, HDC hdc) {
  COLORREF text = 0;
  HGDIOBJ oldFont = 0;
  HBRUSH brush = Prepare(hwnd, st, hdc, &text, &oldFont);
  RECT rc = ClientRectOf(hwnd);
  // The whole client area is filled first, since the items may not reach down to its bottom.
  FillBrush(hdc, rc, brush);
  const DWORD style = Style(hwnd);
  if (Count(st) == 0) {
    // An empty owner-drawn list has no item to carry the focus, so the owner is asked to show it
    // in the place of the first item, under index -1.
    if (OwnerDraw(style) && st.focus)
      SendDrawItem(hwnd, st, hdc, -1, ODA_FOCUS,
                   RECT{0, 0, rc.right, static_cast<INT>(st.itemHeight)});
  }
  for (int i = st.top; i < Count(st); ++i) {
    RECT item = ItemRect(hwnd, st, i);
    // Tests the top edge, so an item cut off by the lower edge is still drawn.
    if (item.top >= rc.bottom) break;
    DrawItem(hwnd, st, hdc, i, ODA_DRAWENTIRE, brush, text);
  }
  // The list's font must not stay selected in a DC that goes back to others.
  if (oldFont != 0) SelectObject(hdc, oldFont);
}

// Paints items at once after their selection or focus changed.
void RedrawItems(HWND hwnd, const ListState& st, std::vector<int> which, UINT action) {
  // The new selection, caret or focus must already be in the state when this is called, as
  // painting reads them from there.
  if (!st.redraw) return;
  PaintNow(hwnd, [&](HDC hdc) {
    COLORREF text = 0;
    HGDIOBJ oldFont = 0;
    HBRUSH brush = Prepare(hwnd, st, hdc, &text, &oldFont);
    // Paints from top to bottom, and once for an index that is named twice.
    std::sort(which.begin(), which.end());
    which.erase(std::unique(which.begin(), which.end()), which.end());
    RECT client = ClientRectOf(hwnd);
    for (int i : which) {
      // Drops the -1 that Select passes for "no selection" as well as items scrolled off above;
      // the next test drops those below.
      if (!Valid(st, i) || i < st.top) continue;
      if (ItemRect(hwnd, st, i).top >= client.bottom) continue;
      DrawItem(hwnd, st, hdc, i, action, brush, text);
    }
    if (oldFont != 0) SelectObject(hdc, oldFont);
  });
}

void Invalidate(HWND hwnd, const ListState& st) {
  if (st.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// The vertical bar shows while there is more than fits; LBS_DISABLENOSCROLL keeps it, disabled.
void UpdateScrollBars(HWND hwnd, const ListState& st) {
  if (!st.redraw) return;
  const DWORD style = Style(hwnd);
  // Goes by how the list was made, not by its present style, so a bar that is hidden for now can
  // come back.
  if (st.vertBar) {
    // The range ends at the largest top index, which makes the thumb position the same number as
    // top: 10 items of which 6 fit give 0 to 4.
    const int over = MaxTop(hwnd, st);
    if (over > 0) {
      SetScrollRange(hwnd, SB_VERT, 0, static_cast<INT>(over), FALSE);
      EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
      SetScrollPos(hwnd, SB_VERT, static_cast<INT>(st.top), TRUE);
    } else if ((style & LBS_DISABLENOSCROLL) != 0) {
      // A range of 0 to 1 keeps the bar on the window, where an empty range would hide it;
      // disabling it then shows that there is nothing to scroll.
      SetScrollRange(hwnd, SB_VERT, 0, 1, FALSE);
      SetScrollPos(hwnd, SB_VERT, 0, FALSE);
      EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
    } else {
      // An empty range hides the bar.
      SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    }
  }
  if (st.horzBar) {
    // Worked out after the vertical bar is settled, because its coming or going may change the
    // client width.
    const int over = st.extent - ClientRectOf(hwnd).right;
    SetScrollRange(hwnd, SB_HORZ, 0, static_cast<INT>(std::max(0, over)), FALSE);
    SetScrollPos(hwnd, SB_HORZ, static_cast<INT>(st.hPos), TRUE);
  }
}

void SetTop(HWND hwnd, const ListPtr& st, int top) {
  // Callers may pass values out of range, such as top - 1 at the start or the item count for the
  // end; the clamp settles them here.
  top = std::clamp(top, 0, MaxTop(hwnd, *st));
  if (top == st->top) return;
  st->top = top;
  Invalidate(hwnd, *st);
  UpdateScrollBars(hwnd, *st);
}

void ShowItem(HWND hwnd, const ListPtr& st, int i) {
  if (!Valid(*st, i)) return;
  if (i < st->top) {
    // An item above the view becomes the top one, the shortest scroll that shows it.
    SetTop(hwnd, st, i);
  } else {
    int fit = FitFrom(hwnd, *st, st->top);
    if (i >= st->top + fit) {
      int top = i;
      // The item at the bottom: as many before it as fit.
      int y = HeightOf(*st, Style(hwnd), i);
      // Walks back from item i while another whole item fits. With 100 pixels, 16 pixel items and
      // i = 9, y grows from 16 to 96 and top falls to 4, so items 4 to 9 show.
      while (top > 0 && y + HeightOf(*st, Style(hwnd), top - 1) <= ClientHeight(hwnd))
        y += HeightOf(*st, Style(hwnd), --top);
      SetTop(hwnd, st, top);
    }
  }
}

// ---- Selection ------------------------------------------------------------------------------

void SetCaret(HWND hwnd, const ListPtr& st, int i) {
  int old = st->caret;
  st->caret = i;
  // Without the focus no caret frame is on the screen, so there is nothing to repaint.
  if (old != i && st->focus) {
    // Two calls keep the order: the old item loses its frame before the new one gets it. One call
    // with both would sort them and paint by index. The caret has moved by now, so the old item is
    // drawn without focus.
    RedrawItems(hwnd, *st, {old}, ODA_FOCUS);
    RedrawItems(hwnd, *st, {i}, ODA_FOCUS);
  }
}

// The single selection; answers whether it changed.
bool Select(HWND hwnd, const ListPtr& st, int i) {
  if (st->cursel == i) return false;
  int old = st->cursel;
  // Set before the redraw, because IsSelected decides from cursel how both items look. One of them
  // may be -1, which RedrawItems passes over.
  st->cursel = i;
  RedrawItems(hwnd, *st, {old, i}, ODA_SELECT);
  return true;
}

// The caller must pass a valid index. The answer tells whether anything changed, and an item
// already in the wanted state is not repainted.
bool SetItemSelected(HWND hwnd, const ListPtr& st, int i, bool on) {
  Item& item = st->items[static_cast<size_t>(i)];
  if (item.selected == on) return false;
  item.selected = on;
  RedrawItems(hwnd, *st, {i}, ODA_SELECT);
  return true;
}

// Extended selection: exactly the items from a to b.
bool SelectRangeOnly(HWND hwnd, const ListPtr& st, int a, int b) {
  // A range dragged or extended upwards comes with its ends reversed: 5 and 2 select items 2 to 5.
  if (a > b) std::swap(a, b);
  bool changed = false;
  // The |= matters: with || the loop would stop setting items after the first change.
  for (int i = 0; i < Count(*st); ++i) changed |= SetItemSelected(hwnd, st, i, i >= a && i <= b);
  return changed;
}

// What a key or a click does at item i.
bool ChooseItem(HWND hwnd, const ListPtr& st, int i, bool shift, bool ctrl, bool toggle) {
  const DWORD style = Style(hwnd);
  if (!Valid(*st, i)) return false;
  bool changed = false;
  if ((style & LBS_EXTENDEDSEL) != 0) {
    // The anchor stays, so further shift choices resize one range: from anchor 3, shift at 6
    // selects 3 to 6, and shift at 1 then selects 1 to 3. LBS_EXTENDEDSEL is tested first and wins
    // if both styles are set.
    if (shift) {
      changed = SelectRangeOnly(hwnd, st, st->anchor, i);
    } else if (ctrl) {
      // Ctrl keeps the other items as they are. A click toggles the item; an arrow key passes
      // toggle as false and just moves anchor and caret.
      st->anchor = i;
      if (toggle)
        changed = SetItemSelected(hwnd, st, i, !st->items[static_cast<size_t>(i)].selected);
    } else {
      st->anchor = i;
      changed = SelectRangeOnly(hwnd, st, i, i);
    }
  } else if ((style & LBS_MULTIPLESEL) != 0) {
    // Moving by key changes no selection in this kind of list, just the caret; a click toggles.
    if (toggle) changed = SetItemSelected(hwnd, st, i, !st->items[static_cast<size_t>(i)].selected);
  } else {
    changed = Select(hwnd, st, i);
  }
  // The caret moves and the item scrolls into view even when the selection stayed the same.
  SetCaret(hwnd, st, i);
  ShowItem(hwnd, st, i);
  return changed;
}

// ---- Items ----------------------------------------------------------------------------------

// The collation of sorted lists: punctuation and symbols before digits, digits before letters,
// letters without regard to case.
int Weight(char c) {
  // The kind outweighs any character code because it is multiplied by 256: '_' weighs 95, '9'
  // weighs 256 + 57 = 313, and 'a' and 'A' both weigh 512 + 65 = 577.
  const BYTE u = static_cast<BYTE>(AnsiFoldUpper(c));
  const int kind = charset::IsAlpha(u) ? 2 : (u >= '0' && u <= '9') ? 1 : 0;
  return kind * 256 + u;
}

int Compare(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = Weight(a[i]), y = Weight(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the beginning of the other, the shorter comes first: "abc" before "abcd".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A binary search, which relies on the items being in order already; strings placed by
// LB_INSERTSTRING may break that order. It finds the place after the last equal item, so equal
// items keep the order they were added in.
int SortedPlace(HWND hwnd, const ListState& st, const Item& item) {
  const DWORD style = Style(hwnd);
  int lo = 0, hi = Count(st);
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int c = 0;
    if (HasStrings(style)) {
      c = Compare(st.items[static_cast<size_t>(mid)].text, item.text);
    } else {
      COMPAREITEMSTRUCT cis;
      cis.CtlType = CtlType(st);
      cis.CtlID = IdOf(ItemWindow(hwnd, st));
      cis.hwndItem = ItemWindow(hwnd, st);
      cis.itemID1 = static_cast<UINT>(mid);
      cis.itemData1 = st.items[static_cast<size_t>(mid)].data;
      // The new item has no index yet; the owner must compare by the data values.
      cis.itemID2 = 0xFFFF;
      cis.itemData2 = item.data;
      HWND owner = Owner(hwnd, st);
      // The owner's answer is a signed 16-bit number, so 0xFFFF has to read as -1. With no owner
      // items count as equal, and the new one lands at the end.
      c = owner != 0 ? static_cast<int>(static_cast<int16_t>(SendMessage(
                           owner, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis))))
                     : 0;
    }
    // Moving past equal items is what keeps them in order: adding "B" to a, b, b, c tests index 2,
    // then 3, and answers 3.
    if (c <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

LRESULT Insert(HWND hwnd, const ListPtr& st, int at, LPARAM lParam, bool sorted) {
  const DWORD style = Style(hwnd);
  // Checked before the owner is asked to measure or compare an item that could not be kept.
  if (Count(*st) >= kMaxItems) {
    Tell(hwnd, *st, LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  Item item;
  if (HasStrings(style))
    item.text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    item.data = lParam;
  // A sorted insert ignores the place it was given.
  if (sorted) at = SortedPlace(hwnd, *st, item);
  // This is how -1 comes to mean the end of the list.
  if (at < 0 || at > Count(*st)) at = Count(*st);
  if (Variable(style)) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = CtlType(*st);
    mis.CtlID = IdOf(ItemWindow(hwnd, *st));
    mis.itemID = static_cast<UINT>(at);
    mis.itemWidth = static_cast<UINT>(ClientRectOf(hwnd).right);
    // Filled in beforehand, so an owner that does not answer leaves the item at the common height.
    mis.itemHeight = static_cast<UINT>(st->itemHeight);
    mis.itemData = lParam;
    HWND owner = Owner(hwnd, *st);
    if (owner != 0) SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    item.height = static_cast<int>(mis.itemHeight);
  }
  // The owner may have destroyed the list while it compared or measured.
  if (!IsWindow(hwnd)) return LB_ERR;
  st->items.insert(st->items.begin() + at, std::move(item));
  // Selection, caret and anchor stay on the items they were on: with item 2 selected, an insert at
  // 1 makes the selection 3.
  if (st->cursel >= at) ++st->cursel;
  // The count includes the new item, so the first item of an empty list leaves caret and anchor at
  // 0 instead of pushing them to 1.
  if (st->caret >= at && Count(*st) > 1) ++st->caret;
  if (st->anchor >= at && Count(*st) > 1) ++st->anchor;
  Invalidate(hwnd, *st);
  UpdateScrollBars(hwnd, *st);
  return at;
}

// Must run while the item is still in the list, because its data is read here, often so that the
// owner can free what it points to. Owner-drawn lists with strings send it too.
void TellDeleted(HWND hwnd, const ListState& st, int i) {
  if (!OwnerDraw(Style(hwnd))) return;
  DELETEITEMSTRUCT dis;
  dis.CtlType = CtlType(st);
  dis.CtlID = IdOf(ItemWindow(hwnd, st));
  dis.itemID = static_cast<UINT>(i);
  dis.hwndItem = ItemWindow(hwnd, st);
  dis.itemData = st.items[static_cast<size_t>(i)].data;
  HWND owner = Owner(hwnd, st);
  if (owner != 0) SendMessage(owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

LRESULT Delete(HWND hwnd, const ListPtr& st, int i) {
  if (!Valid(*st, i)) return LB_ERR;
  TellDeleted(hwnd, *st, i);
  // The owner can destroy the list or remove items while it handles WM_DELETEITEM, so both are
  // checked again before the erase.
  if (!IsWindow(hwnd) || !Valid(*st, i)) return LB_ERR;
  st->items.erase(st->items.begin() + i);
  // Deleting the selected item leaves no selection; deleting one above it shifts the index so the
  // same item stays selected.
  if (st->cursel == i)
    st->cursel = -1;
  else if (st->cursel > i)
    --st->cursel;
  // Follows its item down, or steps back when the last item went: caret 4 of five items becomes 3
  // both when item 1 and when item 4 is deleted. An emptied list ends at 0.
  if (st->caret > i || st->caret >= Count(*st)) st->caret = std::max(0, st->caret - 1);
  if (st->anchor > i || st->anchor >= Count(*st)) st->anchor = std::max(0, st->anchor - 1);
  // With fewer items the old top could leave blank space below the last one.
  st->top = std::min(st->top, MaxTop(hwnd, *st));
  Invalidate(hwnd, *st);
  UpdateScrollBars(hwnd, *st);
  return Count(*st);
}

void Reset(HWND hwnd, const ListPtr& st) {
  // The owner hears of all items before the first one goes, so the indices it is told match the
  // list.
  for (int i = 0; i < Count(*st); ++i) TellDeleted(hwnd, *st, i);
  st->items.clear();
  st->cursel = -1;
  st->caret = st->anchor = st->top = 0;
  Invalidate(hwnd, *st);
  UpdateScrollBars(hwnd, *st);
}

LRESULT Find(HWND hwnd, const ListState& st, int start, LPARAM lParam, bool exact) {
  const int n = Count(st);
  if (n == 0) return LB_ERR;
  const bool strings = HasStrings(Style(hwnd));
  std::string want = strings && lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
  // A start that is no index is treated as -1, which makes the search begin at item 0.
  if (start < -1 || start >= n) start = -1;
  for (int step = 1; step <= n; ++step) {
    // Begins after start, wraps around and tests start itself last: five items and start 3 give
    // the order 4, 0, 1, 2, 3.
    int i = (start + step) % n;
    const Item& item = st.items[static_cast<size_t>(i)];
    if (!strings) {
      // Without strings the search value is compared as a plain number; it is not read as text,
      // and the owner is not asked.
      if (item.data == lParam) return i;
      continue;
    }
    if (exact ? Compare(item.text, want) == 0
              : item.text.size() >= want.size() &&
                    Compare(item.text.substr(0, want.size()), want) == 0)
      return i;
  }
  return LB_ERR;
}

LRESULT Dir(HWND hwnd, const ListPtr& st, UINT attrs, LPCSTR pattern) {
  if (pattern == nullptr) return LB_ERR;
  LRESULT last = LB_ERR;
  // Remembers the place of the last entry that went in, which in a sorted list need not be the
  // highest index. An entry that fails leaves the earlier answer standing.
  auto add = [&](const std::string& text) {
    LRESULT r =
        Insert(hwnd, st, -1, reinterpret_cast<LPARAM>(text.c_str()), (Style(hwnd) & LBS_SORT) != 0);
    if (r >= 0) last = r;
  };
  const BYTE want = static_cast<BYTE>(
      attrs & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_DIRECTORY | DDL_ARCHIVE));
  DOSFIND find;
  for (UINT err = DosFindFirst(pattern, want, &find); err == 0; err = DosFindNext(&find)) {
    std::string name = find.name;
    const bool dir = (find.attrib & _A_SUBDIR) != 0;
    if (dir) {
      // The directory itself is left out, while its parent stays and shows as "[..]".
      if ((attrs & DDL_DIRECTORY) == 0 || name == ".") continue;
      AnsiLowerBuff(name.data(), static_cast<UINT>(name.size()));
      add("[" + name + "]");
      continue;
    }
    // With DDL_EXCLUSIVE only files of the attributes asked for are listed.
    if ((attrs & DDL_EXCLUSIVE) != 0 && (find.attrib & want) == 0) continue;
    std::string lower = name;
    AnsiLowerBuff(lower.data(), static_cast<UINT>(lower.size()));
    add(lower);
  }
  if ((attrs & DDL_DRIVES) != 0) {
    for (char d = 'a'; d <= 'z'; ++d) {
      std::string root = std::string(1, d) + ":\\*.*";
      DOSFIND probe;
      // Any other outcome, such as a drive without files, means the drive is there; drive c then
      // shows as "[-c-]".
      if (DosFindFirst(root.c_str(), _A_SUBDIR, &probe) != DOSERR_PATH_NOT_FOUND)
        add(std::string("[-") + d + "-]");
    }
  }
  return last;
}

// ---- Keys -----------------------------------------------------------------------------------

void KeyDown(HWND hwnd, const ListPtr& st, WPARAM vk) {
  const DWORD style = Style(hwnd);
  if ((style & LBS_WANTKEYBOARDINPUT) != 0 && st->combo == 0) {
    HWND owner = Owner(hwnd, *st);
    LRESULT r = owner != 0
                    ? static_cast<int16_t>(SendMessage(
                          owner, WM_VKEYTOITEM, vk, MAKELPARAM(hwnd, static_cast<WORD>(st->caret))))
                    : -1;
    // An answer of -2 says the owner has dealt with the key, so the list does nothing more.
    if (!IsWindow(hwnd) || r == -2) return;
    // An index moves the caret there first, and the key then acts from that item.
    if (r >= 0 && Valid(*st, static_cast<int>(r))) SetCaret(hwnd, st, static_cast<int>(r));
  }
  // Below this line the caret is used as an index, which an empty list does not allow.
  if (Count(*st) == 0) return;
  // GetKeyState reports a held key in the sign bit and follows the messages taken so far, so these
  // match the moment of this key press even if later input has already arrived.
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const int fit = FitFrom(hwnd, *st, st->top);
  int target = st->caret;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: target = st->caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = st->caret + 1; break;
    // A page is one item less than fits, so one item stays in view: with 6 visible the caret moves
    // by 5.
    case VK_PRIOR: target = st->caret - std::max(1, fit - 1); break;
    case VK_NEXT: target = st->caret + std::max(1, fit - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count(*st) - 1; break;
    // Toggles the caret's item where a toggle makes sense: in a multiple selection list, or with
    // ctrl in an extended one. A single selection list ignores the space bar here.
    case VK_SPACE: {
      bool changed = false;
      if ((style & LBS_MULTIPLESEL) != 0 || ((style & LBS_EXTENDEDSEL) != 0 && ctrl))
        changed = SetItemSelected(hwnd, st, st->caret,
                                  !st->items[static_cast<size_t>(st->caret)].selected);
      if (changed) Tell(hwnd, *st, LBN_SELCHANGE);
      return;
    }
    default: return;
  }
  // With nothing selected yet the first arrow selects the caret's item itself.
  if (!MultiSel(style) && st->cursel < 0 &&
      (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT))
    target = st->caret;
  // Steps past either end stop at the first or last item.
  target = std::clamp(target, 0, Count(*st) - 1);
  if (ChooseItem(hwnd, st, target, shift, ctrl, false)) Tell(hwnd, *st, LBN_SELCHANGE);
}

void Char(HWND hwnd, const ListPtr& st, BYTE ch) {
  const DWORD style = Style(hwnd);
  if (!HasStrings(style)) {
    // A list without strings can't look up a character itself, so it acts on one just when the
    // owner has asked to be consulted and answers with an index.
    if ((style & LBS_WANTKEYBOARDINPUT) == 0) return;
    HWND owner = Owner(hwnd, *st);
    LRESULT r = owner != 0
                    ? static_cast<int16_t>(SendMessage(
                          owner, WM_CHARTOITEM, ch, MAKELPARAM(hwnd, static_cast<WORD>(st->caret))))
                    : -1;
    if (IsWindow(hwnd) && r >= 0 && Valid(*st, static_cast<int>(r)) &&
        ChooseItem(hwnd, st, static_cast<int>(r), false, false, false))
      Tell(hwnd, *st, LBN_SELCHANGE);
    return;
  }
  // The next item that begins with the character.
  char prefix[2] = {static_cast<char>(ch), 0};
  // Searching from behind the caret lets a repeated letter go round the matches: with apple,
  // avocado and banana and the caret on apple, "a" goes to avocado and the next "a" back to apple.
  LRESULT i = Find(hwnd, *st, st->caret, reinterpret_cast<LPARAM>(prefix), false);
  if (i >= 0 && ChooseItem(hwnd, st, static_cast<int>(i), false, false, false))
    Tell(hwnd, *st, LBN_SELCHANGE);
}

// ---- Mouse ----------------------------------------------------------------------------------

void ButtonDown(HWND hwnd, const ListPtr& st, LPARAM lParam, WPARAM keys) {
  POINT p = PointOf(lParam);
  if (st->combo != 0 && st->comboTrack && !RectContains(ClientRectOf(hwnd), p)) {
    // A click off a dropped list closes it.
    NotifyTo(st->combo, hwnd, kComboListCancel);
    return;
  }
  // The list of a combo box leaves the focus where it is.
  if (st->combo == 0 && GetFocus() != hwnd) SetFocus(hwnd);
  // The focus change sends messages, and their handlers may have destroyed the list.
  if (!IsWindow(hwnd)) return;
  int i = ItemAt(hwnd, *st, p.y);
  if (Valid(*st, i))
    st->changedWhileTracking |=
        ChooseItem(hwnd, st, i, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, true);
  // Set even when the press fell below the last item, so that dragging up from there still
  // selects.
  st->tracking = true;
  // With the capture HitWindow sends later mouse messages here wherever the pointer is, so the
  // release is not missed outside the window.
  if (st->combo == 0) SetCapture(hwnd);
}

void MouseMove(HWND hwnd, const ListPtr& st, LPARAM lParam) {
  const DWORD style = Style(hwnd);
  POINT p = PointOf(lParam);
  // A list follows the mouse while the button is held down on it.
  if (!st->tracking || (style & LBS_MULTIPLESEL) != 0) return;
  // Outside a dropped list the last choice stands; the list does not scroll after the pointer.
  if (st->comboTrack && !RectContains(ClientRectOf(hwnd), p)) return;
  // Just above the list ItemAt gives the item before the top one, so with top 4 a drag to y = -5
  // chooses item 3 and ShowItem scrolls to it. Below the last item the clamp gives that last item.
  int i = std::clamp(ItemAt(hwnd, *st, p.y), 0, Count(*st) - 1);
  if (!Valid(*st, i) || (i == st->caret && IsSelected(*st, style, i))) return;
  // Dragging in an extended list acts like shift: the press set the anchor, and the range runs
  // from there to the pointer.
  bool changed = ChooseItem(hwnd, st, i, (style & LBS_EXTENDEDSEL) != 0, false, false);
  if (st->comboTrack) {
    // A dropped list reports each change as the pointer moves, so the combo box can keep up; other
    // lists save it for the release.
    if (changed) Tell(hwnd, *st, LBN_SELCHANGE);
  } else {
    st->changedWhileTracking |= changed;
  }
}

void ButtonUp(HWND hwnd, const ListPtr& st, LPARAM lParam) {
  if (!st->tracking) return;
  // Cleared before anything is sent, so messages that arrive while the owner reacts find the drag
  // already over.
  st->tracking = false;
  if (st->combo != 0 && st->comboTrack) {
    // Let go over the list: the choice is made; elsewhere the list stays open.
    if (RectContains(ClientRectOf(hwnd), PointOf(lParam))) {
      // The change is told before the close, so the combo box knows the new choice when it accepts
      // it. Changes made by moving were told at once, which leaves the press's own change for
      // here.
      if (st->changedWhileTracking) Tell(hwnd, *st, LBN_SELCHANGE);
      st->changedWhileTracking = false;
      NotifyTo(st->combo, hwnd, kComboListOk);
    }
    return;
  }
  // Given back before the owner is told, so whatever it opens in response can receive the mouse.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (st->changedWhileTracking) Tell(hwnd, *st, LBN_SELCHANGE);
  st->changedWhileTracking = false;
}

void Scroll(HWND hwnd, const ListPtr& st, UINT msg, WPARAM code, int pos) {
  if (msg == WM_VSCROLL) {
    // One item of the old page stays in view.
    int page = std::max(1, FitFrom(hwnd, *st, st->top) - 1);
    switch (code) {
      case SB_LINEUP: SetTop(hwnd, st, st->top - 1); break;
      case SB_LINEDOWN: SetTop(hwnd, st, st->top + 1); break;
      case SB_PAGEUP: SetTop(hwnd, st, st->top - page); break;
      case SB_PAGEDOWN: SetTop(hwnd, st, st->top + page); break;
      case SB_TOP: SetTop(hwnd, st, 0); break;
      // Past the end on purpose: SetTop brings it back to the largest top index.
      case SB_BOTTOM: SetTop(hwnd, st, Count(*st)); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: SetTop(hwnd, st, pos); break;
      default: break;
    }
    return;
  }
  const int over = std::max(0, st->extent - ClientRectOf(hwnd).right);
  // Sideways steps are one average character wide, and at least a pixel so that the bar still
  // works.
  const int step = std::max<int>(1, MeasureFont(st->font).aveWidth);
  int x = st->hPos;
  switch (code) {
    case SB_LINEUP: x -= step; break;
    case SB_LINEDOWN: x += step; break;
    case SB_PAGEUP: x -= ClientRectOf(hwnd).right; break;
    case SB_PAGEDOWN: x += ClientRectOf(hwnd).right; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = pos; break;
    default: return;
  }
  // With an extent of 500 and a client width of 200 the limit is 300, so a page to the right from
  // 150 would reach 350 and stops at 300.
  x = std::clamp(x, 0, over);
  if (x == st->hPos) return;
  st->hPos = x;
  Invalidate(hwnd, *st);
  UpdateScrollBars(hwnd, *st);
}

// ---- Messages -------------------------------------------------------------------------------

void Create(HWND hwnd, const ListPtr& st, const CREATESTRUCT* cs) {
  const DWORD style = Style(hwnd);
  st->vertBar = (style & WS_VSCROLL) != 0;
  st->horzBar = (style & WS_HSCROLL) != 0;
  st->redraw = (style & LBS_NOREDRAW) == 0;
  st->itemHeight = MeasureFont(st->font).height;
  // Equal heights are asked for once, here; with variable heights Insert asks for each item.
  if ((style & LBS_OWNERDRAWFIXED) != 0) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = CtlType(*st);
    mis.CtlID = IdOf(ItemWindow(hwnd, *st));
    mis.itemWidth = static_cast<UINT>(cs != nullptr ? cs->cx : 0);
    // The font's height stands if the owner does not answer.
    mis.itemHeight = static_cast<UINT>(st->itemHeight);
    HWND owner = Owner(hwnd, *st);
    if (owner != 0) SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    st->itemHeight = std::max(1, static_cast<int>(mis.itemHeight));
  }
  UpdateScrollBars(hwnd, *st);
}

// A list shows whole items only, unless told otherwise.
void IntegralHeight(HWND hwnd, const ListState& st) {
  const DWORD style = Style(hwnd);
  if ((style & LBS_NOINTEGRALHEIGHT) != 0 || Variable(style)) return;
  const int h = ClientHeight(hwnd), item = HeightOf(st, style, 0);
  const int extra = h % item;
  // A window lower than one item keeps its size, since cutting off the remainder would leave it
  // with no height.
  if (extra == 0 || h < item) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  // The excess comes off the whole window height, so the frame keeps its size: 100 pixels of
  // client area with 16 pixel items lose 4. The WM_SIZE that follows finds nothing left over and
  // stops here.
  SetWindowPos(hwnd, 0, 0, 0, static_cast<INT>(r.right - r.left),
               static_cast<INT>(r.bottom - r.top - extra),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ListMessage(HWND hwnd, const ListPtr& st, UINT msg, WPARAM wParam, LPARAM lParam,
                    bool* handled) {
  *handled = true;
  const DWORD style = Style(hwnd);
  // Read as signed, so that -1 can mean "the end", "none" or "from the start", depending on the
  // message.
  const int index = Signed(wParam);
  switch (msg) {
    // LB_ADDSTRING keeps a sorted list in order; LB_INSERTSTRING puts the item where it is told,
    // sorted or not.
    case LB_ADDSTRING: return Insert(hwnd, st, -1, lParam, (style & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      if (index > Count(*st) || index < -1) return LB_ERR;
      return Insert(hwnd, st, index, lParam, false);
    case LB_DELETESTRING: return Delete(hwnd, st, index);
    case LB_RESETCONTENT: Reset(hwnd, st); return LB_OKAY;
    case LB_GETCOUNT: return Count(*st);
    case LB_GETTEXT: {
      // No buffer size comes with the message: the caller needs room for the text and its closing
      // zero, or for one data value. LB_GETTEXTLEN gives the length without the zero.
      if (!Valid(*st, index) || lParam == 0) return LB_ERR;
      const Item& item = st->items[static_cast<size_t>(index)];
      if (!HasStrings(style)) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
        return sizeof item.data;
      }
      std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
      if (!Valid(*st, index)) return LB_ERR;
      return HasStrings(style)
                 ? static_cast<LRESULT>(st->items[static_cast<size_t>(index)].text.size())
                 : static_cast<LRESULT>(sizeof(LRESULT));
    case LB_GETITEMDATA:
      // Data of -1 looks the same to the caller as an error.
      return Valid(*st, index) ? st->items[static_cast<size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!Valid(*st, index)) return LB_ERR;
      st->items[static_cast<size_t>(index)].data = lParam;
      return LB_OKAY;
    case LB_SETCURSEL:
      if (MultiSel(style)) return LB_ERR;
      if (index == -1) {
        Select(hwnd, st, -1);
        // Clearing the selection answers LB_ERR even though it worked.
        return LB_ERR;
      }
      if (!Valid(*st, index)) return LB_ERR;
      Select(hwnd, st, index);
      SetCaret(hwnd, st, index);
      ShowItem(hwnd, st, index);
      return index;
    case LB_GETCURSEL:
      // With several selected items possible, the caret's index stands in for the current
      // selection.
      if (MultiSel(style)) return Count(*st) > 0 ? st->caret : LB_ERR;
      return st->cursel >= 0 ? st->cursel : LB_ERR;
    case LB_SETSEL: {
      if (!MultiSel(style)) return LB_ERR;
      const int which = Signed(LowWord(lParam));
      // An index of -1 sets or clears all items and leaves caret and anchor alone.
      if (which == -1) {
        for (int i = 0; i < Count(*st); ++i) SetItemSelected(hwnd, st, i, wParam != 0);
        return LB_OKAY;
      }
      if (!Valid(*st, which)) return LB_ERR;
      SetItemSelected(hwnd, st, which, wParam != 0);
      // Selecting moves anchor and caret along, ready for a shift range; clearing an item does
      // not.
      if (wParam != 0) {
        st->anchor = which;
        SetCaret(hwnd, st, which);
      }
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (!Valid(*st, index)) return LB_ERR;
      return IsSelected(*st, style, index) ? 1 : 0;
    case LB_GETSELCOUNT:
      if (!MultiSel(style)) return LB_ERR;
      return std::count_if(st->items.begin(), st->items.end(),
                           [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!MultiSel(style) || lParam == 0) return LB_ERR;
      auto* out = reinterpret_cast<INT*>(lParam);
      int n = 0;
      // wParam is the room in the caller's array, and selected items beyond it are left out.
      for (int i = 0; i < Count(*st) && n < static_cast<int>(wParam); ++i)
        if (st->items[static_cast<size_t>(i)].selected) out[n++] = static_cast<INT>(i);
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!MultiSel(style)) return LB_ERR;
      int a = LowWord(lParam), b = HighWord(lParam);
      if (a > b) std::swap(a, b);
      // The end is cut to the last item: 2 to 100 in a list of five covers 2 to 4.
      for (int i = a; i <= std::min(b, Count(*st) - 1); ++i)
        SetItemSelected(hwnd, st, i, wParam != 0);
      return LB_OKAY;
    }
    case LB_SELECTSTRING: {
      LRESULT i = Find(hwnd, *st, index, lParam, false);
      if (i < 0) return LB_ERR;
      // A multiple selection list gets no selection from this message; just the caret moves to the
      // match.
      if (!MultiSel(style)) Select(hwnd, st, static_cast<int>(i));
      SetCaret(hwnd, st, static_cast<int>(i));
      ShowItem(hwnd, st, static_cast<int>(i));
      return i;
    }
    case LB_FINDSTRING: return Find(hwnd, *st, index, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, *st, index, lParam, true);
    case LB_GETTOPINDEX: return st->top;
    case LB_SETTOPINDEX:
      if (!Valid(*st, index)) return LB_ERR;
      SetTop(hwnd, st, index);
      return LB_OKAY;
    case LB_SETCARETINDEX:
      if (!Valid(*st, index)) return LB_ERR;
      SetCaret(hwnd, st, index);
      // A nonzero low word leaves the list unscrolled, even if the caret is out of view.
      if (LowWord(lParam) == 0) ShowItem(hwnd, st, index);
      return LB_OKAY;
    case LB_GETCARETINDEX: return st->caret;
    case LB_SETITEMHEIGHT: {
      int h = LowWord(lParam);
      if (h <= 0 || h > 255) return LB_ERR;
      // With variable heights the index names one item; otherwise the height is for the whole list
      // and the index is ignored.
      if (Variable(style)) {
        if (!Valid(*st, index)) return LB_ERR;
        st->items[static_cast<size_t>(index)].height = h;
      } else {
        st->itemHeight = h;
      }
      Invalidate(hwnd, *st);
      UpdateScrollBars(hwnd, *st);
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (Variable(style) && !Valid(*st, index)) return LB_ERR;
      return HeightOf(*st, style, index);
    case LB_GETITEMRECT:
      if (!Valid(*st, index) || lParam == 0) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *st, index);
      return LB_OKAY;
    case LB_SETTABSTOPS: {
      if ((style & LBS_USETABSTOPS) == 0) return FALSE;
      // For this message wParam is the number of stops in the array, not an item index.
      st->tabs = TabStopsFromUnits(index, reinterpret_cast<const INT*>(lParam));
      Invalidate(hwnd, *st);
      return TRUE;
    }
    case LB_GETHORIZONTALEXTENT: return st->extent;
    case LB_SETHORIZONTALEXTENT:
      st->extent = wParam;
      // A smaller extent may leave the old position out of range.
      st->hPos = std::clamp(st->hPos, 0, std::max(0, st->extent - ClientRectOf(hwnd).right));
      UpdateScrollBars(hwnd, *st);
      return 0;
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_DIR: return Dir(hwnd, st, wParam, reinterpret_cast<LPCSTR>(lParam));
    default: *handled = false; return 0;
  }
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool comboList) {
  ListPtr st;
  LRESULT result = 0;
  // ControlPrologue comes first and may finish the message; otherwise st is set for the rest. List
  // messages are tried next, then the window messages below, and those that break out go on to
  // DefWindowProc.
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  bool handled = false;
  result = ListMessage(hwnd, st, msg, wParam, lParam, &handled);
  if (handled) return result;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Recorded before WM_CREATE arrives, because Create already asks Owner and ItemWindow whom
      // to send WM_MEASUREITEM to and under which id.
      if (comboList && cs != nullptr)
        st->combo = static_cast<HWND>(reinterpret_cast<uintptr_t>(cs->lpCreateParams));
      break;
    }
    case WM_CREATE: Create(hwnd, st, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_NCDESTROY:
      // The last chance for the owner to free its item data. The local st keeps the state alive
      // through and after DetachState.
      for (int i = 0; i < Count(*st); ++i) TellDeleted(hwnd, *st, i);
      DetachState(hwnd);
      break;
    case WM_SIZE:
      if (st->combo == 0) IntegralHeight(hwnd, *st);
      // A taller window shows more items, so the old top could leave blank space at the end.
      st->top = std::min(st->top, MaxTop(hwnd, *st));
      UpdateScrollBars(hwnd, *st);
      return 0;
    case WM_SETREDRAW:
      st->redraw = wParam != 0;
      // Brings the screen up to date with everything that changed while drawing was off.
      if (st->redraw) {
        UpdateScrollBars(hwnd, *st);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_PAINT: return PaintMessage(hwnd, [&](HDC hdc) { Draw(hwnd, *st, hdc); });
    case WM_ENABLE: Invalidate(hwnd, *st); return 0;
    // In a dialog this makes arrow keys and characters come to the list instead of moving between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Set before the painting below, which reads it to decide on the frame.
      st->focus = msg == WM_SETFOCUS;
      // Losing the focus in the middle of a drag ends it, so later mouse moves no longer select.
      if (!st->focus && st->tracking && GetCapture() == hwnd) {
        st->tracking = false;
        ReleaseCapture();
      }
      if (OwnerDraw(Style(hwnd)) && Count(*st) == 0)
        PaintNow(hwnd, [&](HDC hdc) {
          SendDrawItem(hwnd, *st, hdc, -1, ODA_FOCUS,
                       RECT{0, 0, ClientRectOf(hwnd).right, static_cast<INT>(st->itemHeight)});
        });
      else
        RedrawItems(hwnd, *st, {st->caret}, ODA_FOCUS);
      Tell(hwnd, *st, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, st, wParam); return 0;
    case WM_CHAR: Char(hwnd, st, LOBYTE(wParam)); return 0;
    case WM_LBUTTONDOWN: ButtonDown(hwnd, st, lParam, wParam); return 0;
    case WM_MOUSEMOVE: MouseMove(hwnd, st, lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(hwnd, st, lParam); return 0;
    case WM_LBUTTONDBLCLK:
      // In a dropped list the second press of a fast pair counts as a plain press, so its release
      // can still choose an item.
      if (st->combo != 0 && st->comboTrack) {
        ButtonDown(hwnd, st, lParam, wParam);
        return 0;
      }
      // A double click needs an item to land on.
      if (Count(*st) > 0) Tell(hwnd, *st, LBN_DBLCLK);
      return 0;
    case WM_CANCELMODE:
      // Ends a drag without telling the owner anything.
      if (st->tracking) {
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_VSCROLL:
    // The thumb position comes in the low word of lParam and is read as signed.
    case WM_HSCROLL: Scroll(hwnd, st, msg, wParam, static_cast<int16_t>(LowWord(lParam))); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ListState::FontChanged(HWND hwnd) {
  // An owner-drawn list keeps the height its owner gave it, whatever the font.
  if (!OwnerDraw(Style(hwnd))) itemHeight = MeasureFont(font).height;
  UpdateScrollBars(hwnd, *this);
}

}  // namespace

void SetComboListTracking(HWND list, bool on, bool buttonHeld) {
  auto st = StateOf<ListState>(list);
  if (st == nullptr) return;
  st->comboTrack = on;
  // If the button that dropped the list is still down, the list is in a drag from the start:
  // moving over it selects, and letting go there chooses.
  st->tracking = on && buttonHeld;
  // A change left from an earlier drop must not be reported on this one.
  st->changedWhileTracking = false;
}

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ListProc(hwnd, msg, wParam, lParam, false);
}

LRESULT ComboLBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A dropped list is a top-level window with the control id 1000 where a menu would be: its
  // frame is only its border.
  const DWORD style = StyleOf(hwnd);
  // A list that is a child window has an ordinary frame and goes straight to ListProc; the cases
  // here are for the dropped, top-level one.
  if ((style & WS_CHILD) == 0) {
    Wnd* w = FindWnd(hwnd);
    switch (msg) {
      case WM_NCCALCSIZE:
        // The rectangle comes in two forms: inside NCCALCSIZE_PARAMS when wParam is set, else
        // directly. It is changed in place from window to client area.
        if (w != nullptr && lParam != 0) {
          RECT* r = wParam != FALSE ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                    : reinterpret_cast<RECT*>(lParam);
          *r = NcCalcClient(w->style, w->exStyle, false, *r);
        }
        return 0;
      case WM_NCHITTEST: {
        POINT p = PointOf(lParam);
        RECT win;
        GetWindowRect(hwnd, &win);
        if (!RectContains(win, p)) return HTNOWHERE;
        ScreenToClient(hwnd, &p);
        // Whatever lies in the window but outside the client area is border, so no other frame
        // part is reported.
        return RectContains(ClientRectOf(hwnd), p) ? HTCLIENT : HTBORDER;
      }
      case WM_NCPAINT: {
        if (!IsWindowVisible(hwnd)) return 0;
        // A window DC has its origin at the window's corner, so the frame is drawn from 0, 0 and
        // not from screen coordinates.
        HDC hdc = GetWindowDC(hwnd);
        RECT win;
        GetWindowRect(hwnd, &win);
        if ((style & WS_BORDER) != 0)
          FrameSolid(hdc,
                     RECT{0, 0, static_cast<INT>(win.right - win.left),
                          static_cast<INT>(win.bottom - win.top)},
                     GetSysColor(COLOR_WINDOWFRAME));
        ReleaseDC(hwnd, hdc);
        return 0;
      }
      // PressTaken then leaves the active window as it is but still delivers the press, so a click
      // on the dropped list chooses an item without deactivating the window the combo box is in.
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      default: break;
    }
  }
  return ListProc(hwnd, msg, wParam, lParam, true);
}

}  // namespace win16::user
