// Menu layout and drawing in the look of Windows 3.1: a bar of items one menu-line high,
// wrapping onto further lines; popups of items with a check-mark margin, the text, a column of
// accelerator texts after a tab, and the arrow of items that open popups.
#include <algorithm>

#include "user/glyphs.h"
#include "user/menustate.h"

namespace win16::user {

namespace {

// A DC on the screen with the system font, for measuring.
class MeasureDc {
 public:
  // The members are initialized in the order of their declaration, so hdc_ must stay declared
  // before old_, whose initializer selects the font into it.
  MeasureDc() : hdc_(GetDC(0)), old_(SelectObject(hdc_, GetStockObject(SYSTEM_FONT))) {}
  ~MeasureDc() {
    // The DC gets its former font back before it is released.
    SelectObject(hdc_, old_);
    ReleaseDC(0, hdc_);
  }
  // A copy would restore the font and release the same DC twice.
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  HDC Get() const { return hdc_; }

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

// The text as shown: "&&" is one '&', a single '&' marks the next character.
std::string Shown(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// GetTextExtentPoint would count every '&', while DrawText leaves the marks out, so the width is
// taken from the shown form: "&File" is measured as "File".
INT TextWidth(HDC hdc, std::string_view text) {
  std::string shown = Shown(text);
  SIZE sz;
  GetTextExtentPoint(hdc, shown.c_str(), static_cast<INT>(shown.size()), &sz);
  return sz.cx;
}

// The part before the tab and the accelerator text after it.
std::string_view Label(const MenuItem& it) {
  // Without a tab, find gives npos and substr keeps the whole text. "&Open\tCtrl+O" gives "&Open"
  // here and "Ctrl+O" in Accelerator. Both return views into the item's text, which hold only
  // while that text is unchanged.
  std::string_view t = it.text;
  return t.substr(0, t.find('\t'));
}
std::string_view Accelerator(const MenuItem& it) {
  std::string_view t = it.text;
  size_t tab = t.find('\t');
  return tab == std::string_view::npos ? std::string_view{} : t.substr(tab + 1);
}

INT AverageCharWidth(HDC hdc) {
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  return tm.tmAveCharWidth;
}

SIZE BitmapSize(HBITMAP bm) {
  BITMAP info{};
  // A handle that GetObject can't describe counts as size 0,0. The item then takes no room for its
  // bitmap, and DrawBitmapAt draws nothing.
  if (GetObject(bm, sizeof info, &info) == 0) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

SIZE OwnerSize(MenuItem& it, HWND owner) {
  // The owner is asked once per item. Later layouts use the stored size for as long as measured
  // stays set.
  if (!it.measured) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = it.id;
    mis.itemData = it.data;
    if (owner != 0) SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    // The sizes come back unsigned and are capped at 0x7FFF before the cast, so that a value such
    // as 40000 becomes 32767 and not a negative number.
    it.ownerSize = SIZE{static_cast<INT>(std::min<UINT>(mis.itemWidth, 0x7FFF)),
                        static_cast<INT>(std::min<UINT>(mis.itemHeight, 0x7FFF))};
    it.measured = true;
  }
  return it.ownerSize;
}

INT CheckWidth() { return static_cast<INT>(LOWORD(GetMenuCheckMarkDimensions())); }

// Colours of an item: background and text.
void ItemColors(const MenuItem& it, COLORREF* back, COLORREF* text) {
  // Grey text wins over the highlight: a greyed item under the selection has the highlight
  // background but keeps COLOR_GRAYTEXT.
  bool hilite = (it.flags & MF_HILITE) != 0;
  *back = GetSysColor(hilite ? COLOR_HIGHLIGHT : COLOR_MENU);
  *text = GetSysColor((it.flags & MF_GRAYED) != 0 ? COLOR_GRAYTEXT
                      : hilite                    ? COLOR_HIGHLIGHTTEXT
                                                  : COLOR_MENUTEXT);
}

void DrawBitmapAt(HDC hdc, HBITMAP bm, INT x, INT y, COLORREF back, COLORREF text) {
  SIZE sz = BitmapSize(bm);
  if (sz.cx == 0) return;
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, bm);
  // A monochrome bitmap takes the item's colours.
  COLORREF oldText = SetTextColor(hdc, text), oldBack = SetBkColor(hdc, back);
  // When a monochrome source is copied to a colour DC, its 0 bits take the text colour and its 1
  // bits the background colour of the target. That is why the colours are set on hdc and not on
  // mem.
  BitBlt(hdc, x, y, sz.cx, sz.cy, mem, 0, 0, SRCCOPY);
  SetTextColor(hdc, oldText);
  SetBkColor(hdc, oldBack);
  // The bitmap must leave the memory DC before the DC is deleted, as it belongs to the menu item
  // and is selected again at the next drawing.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// True means that the item is the owner's to draw and the caller must add nothing, even when there
// is no owner window to ask.
bool OwnerDraw(HDC hdc, Menu& m, MenuItem& it, HWND owner, const RECT& r) {
  if ((it.flags & MF_OWNERDRAW) == 0) return false;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = it.id;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState =
      ((it.flags & MF_HILITE) ? ODS_SELECTED : 0u) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0u) |
      ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0u) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0u);
  // For a menu, hwndItem carries the menu handle, not a window.
  dis.hwndItem = m.handle;
  dis.hDC = hdc;
  dis.rcItem = r;
  dis.itemData = it.data;
  if (owner != 0) SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  return true;
}

}  // namespace

// Places the items from left to right and returns the number of lines, at least 1 even for an
// empty menu. In a width of 200, items of 90, 80 and 60 pixels stand at 0 and 90 on the first
// line; the third would end at 230, so it opens a second line and the result is 2. The rects are
// relative to the bar's corner.
INT MenuBarLines(Menu& m, HWND owner, INT width) {
  MeasureDc dc;
  INT margin = AverageCharWidth(dc.Get());
  INT cy = GetSystemMetrics(SM_CYMENU);
  INT x = 0, line = 0;
  size_t lineStart = 0;
  auto closeLine = [&](size_t end) {
    // Items from the first MF_HELP item of the line on stand at its right end.
    for (size_t i = lineStart; i < end; ++i) {
      if ((m.items[i].flags & MF_HELP) == 0) continue;
      // The shift is the room left after the line's last item. If that item ends at 170 in a width
      // of 200, the help item and all those after it on the line move by 30.
      INT shift = static_cast<INT>(width - m.items[end - 1].rect.right);
      if (shift > 0)
        for (size_t k = i; k < end; ++k) m.items[k].rect = RectOffset(m.items[k].rect, shift, 0);
      break;
    }
  };
  for (size_t i = 0; i < m.items.size(); ++i) {
    MenuItem& it = m.items[i];
    INT w = 0;
    if ((it.flags & MF_OWNERDRAW) != 0)
      w = OwnerSize(it, owner).cx;
    else if ((it.flags & MF_BITMAP) != 0)
      w = BitmapSize(it.bitmap).cx;
    else if (!it.IsSeparator())
      w = static_cast<INT>(TextWidth(dc.Get(), Label(it)) + 2 * margin);
    bool breakHere = (it.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
    // The first item of a line never breaks. An item wider than the whole bar therefore stays on
    // its own line, and a break flag on the first item makes no empty line.
    if (i > lineStart && (breakHere || x + w > width)) {
      // The line is closed before lineStart moves on, because closeLine works on the items from
      // lineStart up to i.
      closeLine(i);
      lineStart = i;
      x = 0;
      ++line;
    }
    it.rect = RECT{x, static_cast<INT>(line * cy), static_cast<INT>(x + w),
                   static_cast<INT>((line + 1) * cy)};
    x = static_cast<INT>(x + w);
  }
  closeLine(m.items.size());
  return static_cast<INT>(line + 1);
}

// Heights are set item by item, but left and right only when a column ends, since its width
// depends on all its items. The rects are relative to the popup's client area, and the total size
// is kept in m.size for the drawing.
SIZE LayoutPopup(Menu& m, HWND owner) {
  MeasureDc dc;
  INT margin = CheckWidth();
  INT gap = static_cast<INT>(2 * AverageCharWidth(dc.Get()));
  INT cy = GetSystemMetrics(SM_CYMENU);
  INT x = 0, tallest = 0;
  size_t column = 0;
  // Each column is as wide as its widest label and its widest accelerator text.
  auto closeColumn = [&](size_t end) {
    INT label = 0, accel = 0, fixed = 0, bottom = 0;
    for (size_t i = column; i < end; ++i) {
      MenuItem& it = m.items[i];
      if ((it.flags & MF_OWNERDRAW) != 0) {
        fixed = std::max(fixed, OwnerSize(it, owner).cx);
      } else if ((it.flags & MF_BITMAP) != 0) {
        fixed = std::max(fixed, static_cast<INT>(BitmapSize(it.bitmap).cx + 2 * margin));
      } else if (!it.IsSeparator()) {
        label = std::max(label, TextWidth(dc.Get(), Label(it)));
        if (!Accelerator(it).empty()) accel = std::max(accel, TextWidth(dc.Get(), Accelerator(it)));
      }
      bottom = it.rect.bottom;
    }
    // The check-mark margin is counted on both sides, the right one for the popup arrow. With a
    // margin of 12, a label of 60, a gap of 14 and an accelerator of 30 the column is 128 wide;
    // without accelerators it is 84.
    INT w = static_cast<INT>(margin + label + (accel > 0 ? gap + accel : 0) + margin);
    w = std::max(w, fixed);
    for (size_t i = column; i < end; ++i) {
      m.items[i].rect.left = x;
      m.items[i].rect.right = static_cast<INT>(x + w);
    }
    x = static_cast<INT>(x + w);
    tallest = std::max(tallest, bottom);
  };
  INT y = 0;
  for (size_t i = 0; i < m.items.size(); ++i) {
    MenuItem& it = m.items[i];
    // A break flag on the first item of a column is ignored, so no empty column arises.
    if (i > column && (it.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0) {
      // closeColumn moves x past the finished column, so it must run before the extra pixel for
      // the line is added.
      closeColumn(i);
      column = i;
      y = 0;
      if ((it.flags & MF_MENUBARBREAK) != 0) x = static_cast<INT>(x + 1);  // room for the line
    }
    INT h = cy;
    if (it.IsSeparator())
      h = static_cast<INT>(cy / 3 + 1);
    else if ((it.flags & MF_OWNERDRAW) != 0)
      h = OwnerSize(it, owner).cy;
    else if ((it.flags & MF_BITMAP) != 0)
      h = BitmapSize(it.bitmap).cy;
    it.rect = RECT{0, y, 0, static_cast<INT>(y + h)};
    y = static_cast<INT>(y + h);
  }
  closeColumn(m.items.size());
  m.size = SIZE{x, tallest};
  return m.size;
}

void DrawMenuItem(HDC hdc, Menu& m, size_t index, bool bar, HWND owner, POINT origin) {
  if (index >= m.items.size()) return;
  MenuItem& it = m.items[index];
  RECT r = RectOffset(it.rect, origin.x, origin.y);
  COLORREF back = 0, text = 0;
  ItemColors(it, &back, &text);
  // This comes before the owner-draw test, so the line also appears when the item that opens the
  // column is drawn by the owner. It lies in the pixel that LayoutPopup kept free left of the
  // column and runs down the whole popup.
  if (!bar && index > 0 && (it.flags & MF_MENUBARBREAK) != 0) {
    // The line between two columns of a popup.
    INT top = origin.y;
    FillSolid(hdc,
              RECT{static_cast<INT>(r.left - 1), top, r.left, static_cast<INT>(top + m.size.cy)},
              GetSysColor(COLOR_MENUTEXT));
  }
  if (OwnerDraw(hdc, m, it, owner, r)) return;
  if (it.IsSeparator()) {
    FillSolid(hdc, r, GetSysColor(COLOR_MENU));
    INT mid = static_cast<INT>((r.top + r.bottom) / 2);
    FillSolid(hdc, RECT{r.left, mid, r.right, static_cast<INT>(mid + 1)},
              GetSysColor(COLOR_MENUTEXT));
    return;
  }
  FillSolid(hdc, r, back);
  INT margin = bar ? 0 : CheckWidth();
  if ((it.flags & MF_BITMAP) != 0) {
    // The bitmap is centred by height: one of 10 rows in an item of 18 starts 4 pixels below the
    // item's top.
    SIZE sz = BitmapSize(it.bitmap);
    DrawBitmapAt(hdc, it.bitmap, static_cast<INT>(r.left + margin),
                 static_cast<INT>(r.top + (r.bottom - r.top - sz.cy) / 2), GetSysColor(COLOR_MENU),
                 GetSysColor(COLOR_MENUTEXT));
    if ((it.flags & MF_HILITE) != 0) InvertRect(hdc, &r);
  } else {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, text);
    // TextWidth below measures with whatever font is selected in hdc. It has to be the system
    // font, the one LayoutPopup measured with, or the accelerators would miss their column.
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // DrawText gets the label with its '&' marks, as it underlines the mnemonic itself.
    std::string label(Label(it));
    if (bar) {
      DrawText(hdc, label.c_str(), static_cast<INT>(label.size()), &r,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
      RECT lr{static_cast<INT>(r.left + margin), r.top, r.right, r.bottom};
      DrawText(hdc, label.c_str(), static_cast<INT>(label.size()), &lr,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      std::string accel(Accelerator(it));
      if (!accel.empty()) {
        // The accelerators of a column start together, right of the widest label.
        INT column = 0;
        for (const MenuItem& o : m.items)
          if (o.rect.left == it.rect.left && !o.IsSeparator() &&
              (o.flags & (MF_BITMAP | MF_OWNERDRAW)) == 0)
            column = std::max(column, TextWidth(hdc, Label(o)));
        // This repeats the sum of LayoutPopup: margin 12, widest label 60 and gap 14 put the
        // accelerators 86 pixels from the column's left edge. Items of one column are known by
        // their equal rect.left.
        RECT ar{static_cast<INT>(r.left + margin + column + 2 * AverageCharWidth(hdc)), r.top,
                r.right, r.bottom};
        DrawText(hdc, accel.c_str(), static_cast<INT>(accel.size()), &ar,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      }
    }
    SelectObject(hdc, oldFont);
  }
  // Bar items have no check-mark margin and no arrow.
  if (bar) return;
  // The check mark (or the item's own bitmaps) in the left margin, the popup arrow at the right.
  INT cy = static_cast<INT>(HIWORD(GetMenuCheckMarkDimensions()));
  // The mark and the arrow share this top, which centres a box of the check mark's height in the
  // item.
  INT top = static_cast<INT>(r.top + (r.bottom - r.top - cy) / 2);
  HBITMAP mark = (it.flags & MF_CHECKED) != 0 ? it.hbmChecked : it.hbmUnchecked;
  RECT markBox{r.left, top, static_cast<INT>(r.left + margin), static_cast<INT>(top + cy)};
  if (mark != 0)
    DrawBitmapAt(hdc, mark, r.left, top, back, text);
  else if ((it.flags & MF_CHECKED) != 0)
    DrawCheckGlyph(hdc, markBox, text);
  if (it.IsPopup())
    DrawArrowGlyph(
        hdc, RECT{static_cast<INT>(r.right - margin), top, r.right, static_cast<INT>(top + cy)},
        Direction::Right, text);
}

void DrawMenuBarItems(HDC hdc, Menu& m, HWND owner, POINT origin, INT width) {
  // The layout is done afresh at each drawing, so the item rects fit the width that is painted.
  INT lines = MenuBarLines(m, owner, width);
  FillSolid(hdc,
            RECT{origin.x, origin.y, static_cast<INT>(origin.x + width),
                 static_cast<INT>(origin.y + lines * GetSystemMetrics(SM_CYMENU))},
            GetSysColor(COLOR_MENU));
  for (size_t i = 0; i < m.items.size(); ++i) DrawMenuItem(hdc, m, i, true, owner, origin);
}

// Relies on the rects and m.size of an earlier LayoutPopup; nothing is laid out here.
void DrawPopupItems(HDC hdc, Menu& m, HWND owner) {
  FillSolid(hdc, RECT{0, 0, m.size.cx, m.size.cy}, GetSysColor(COLOR_MENU));
  for (size_t i = 0; i < m.items.size(); ++i) DrawMenuItem(hdc, m, i, false, owner, POINT{});
}

}  // namespace win16::user
