// COMBOBOX: simple, drop-down and drop-down list combo boxes.
//
// A simple combo box has two children, the "EDIT" field (id 1001) and the "ComboLBox" list
// (id 1000) below it; a drop-down one has the edit field and a button, a drop-down list one a
// field the combo box draws and the button. Their list is a top-level "ComboLBox" window with
// the control id 1000, made hidden with the combo box and shown below it when it drops. The
// height given at creation, and later by SetWindowPos or MoveWindow, is the whole height with
// the list; a drop-down combo box keeps the height of its selection field: the field's item height
// (CB_GETITEMHEIGHT -1, the font's cell) and 4 pixels above and below. The button is as wide as a
// vertical scroll bar and looks like its arrow boxes. Windows 3.1 behaviour pinned by the
// conformance tests:
// - a selection the user makes in the list sends CBN_SELCHANGE before the field shows it;
// - dropping sends CBN_DROPDOWN before the list shows; closing sends CBN_SELENDOK (the mouse let
//   go over the list, Enter, the button again) or CBN_SELENDCANCEL (Escape, a click elsewhere,
//   the focus leaving), then CBN_CLOSEUP;
// - the field's own typing sends CBN_EDITUPDATE and CBN_EDITCHANGE; CB_ messages and WM_SETTEXT
//   send nothing.
#include <algorithm>

#include "user/control.h"
#include "user/glyphs.h"

namespace win16::user {

namespace {

// Pixels above and below the item in the selection field. FieldHeight adds it twice, so an item
// height of 16 gives a field of 24.
constexpr int kFieldMargin = 4;

// A drop-down list leaves edit at 0, and the code below takes edit == 0 to mean that the combo box
// draws the field and holds the keyboard focus itself. A simple combo box never sets dropped,
// because Drop refuses it.
struct ComboState : ControlState {
  HWND edit = 0;
  HWND list = 0;
  bool dropped = false;
  // When set, F4 no longer drops the list, and a plain Down opens a closed list instead of moving
  // the selection.
  bool extendedUI = false;
  // The focus of the combo box as a whole, true also while the edit child has the real one. Only
  // Focus() writes it, so the parent hears each change once.
  bool focus = false;
  int itemHeight = 16;  // of the selection field
  // Stays 0 for a simple combo box, whose list is sized by Layout.
  int dropHeight = 0;   // of the list when it drops
  // Both flags are read at WM_NCCREATE, before the styles are taken off the window, and used later
  // by Create.
  bool vertBar = false;
  bool horzBar = false;
  // Without this flag PosChanging would take the field height set by SizeToField for a new whole
  // height and cut dropHeight to its minimum.
  bool sizingField = false;  // the combo box sizes itself to its field
  void FontChanged(HWND hwnd) override;
};

using ComboPtr = std::shared_ptr<ComboState>;

// The low two bits hold a number from 1 to 3, not separate flags. CBS_DROPDOWNLIST is 3 and
// contains the bits of both others, so the kind must be compared as a whole.
DWORD Kind(HWND hwnd) { return StyleOf(hwnd) & 3; }
bool Simple(HWND hwnd) { return Kind(hwnd) == CBS_SIMPLE; }
bool DropList(HWND hwnd) { return Kind(hwnd) == CBS_DROPDOWNLIST; }
int FieldHeight(const ComboState& st) { return st.itemHeight + 2 * kFieldMargin; }
int ButtonWidth(HWND hwnd) { return Simple(hwnd) ? 0 : GetSystemMetrics(SM_CXVSCROLL); }

// Cut to the client height, so a window lower than its field is not drawn past its edge. A client
// area of 200 by 24 with a 17 pixel button and item height 16 gives 0, 0, 183, 24.
RECT FieldRect(HWND hwnd, const ComboState& st) {
  RECT c = ClientRectOf(hwnd);
  return RECT{0, 0, static_cast<INT>(c.right - ButtonWidth(hwnd)),
              static_cast<INT>(std::min<int>(FieldHeight(st), c.bottom))};
}

// Begins exactly where FieldRect ends. It is empty for a simple combo box, whose button width is
// 0.
RECT ButtonRect(HWND hwnd, const ComboState& st) {
  RECT c = ClientRectOf(hwnd);
  return RECT{static_cast<INT>(c.right - ButtonWidth(hwnd)), 0, c.right,
              static_cast<INT>(std::min<int>(FieldHeight(st), c.bottom))};
}

// Before Create has made the list, the answer is CB_ERR (-1), which callers read as no selection
// or no item.
LRESULT ToList(const ComboState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  return st.list != 0 ? SendMessage(st.list, msg, wParam, lParam) : CB_ERR;
}

// Asks for the length first and gives an empty string when the list answers with an error. The
// extra character makes room for the terminating null that LB_GETTEXT writes, and it is cut off
// afterwards.
std::string ItemText(const ComboState& st, int i) {
  LRESULT n = ToList(st, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  ToList(st, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

int CurSel(const ComboState& st) { return static_cast<int>(ToList(st, LB_GETCURSEL, 0, 0)); }

// Places the edit one pixel inside the frame: a field of 183 by 24 gives an edit of 181 by 22 at
// 1, 1. The list of a simple combo box gets the rest of the height; a drop-down's list is left
// alone, since Drop places it.
void Layout(HWND hwnd, const ComboState& st) {
  RECT c = ClientRectOf(hwnd);
  RECT field = FieldRect(hwnd, st);
  if (st.edit != 0)
    SetWindowPos(st.edit, 0, 1, 1, static_cast<INT>(std::max(0, field.right - 2)),
                 static_cast<INT>(std::max(0, field.bottom - 2)), SWP_NOZORDER | SWP_NOACTIVATE);
  if (Simple(hwnd) && st.list != 0)
    SetWindowPos(st.list, 0, 0, field.bottom, c.right,
                 static_cast<INT>(std::max<int>(0, c.bottom - field.bottom)),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Painting -------------------------------------------------------------------------------

void DrawField(HWND hwnd, const ComboState& st, HDC hdc) {
  RECT field = FieldRect(hwnd, st);
  FrameSolid(hdc, field, GetSysColor(COLOR_WINDOWFRAME));
  // With an edit child only the frame is drawn here; the child paints the inside.
  if (!DropList(hwnd)) return;
  RECT inside = RectInflate(field, -1, -1);
  const DWORD style = StyleOf(hwnd);
  const int sel = CurSel(st);
  if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = IdOf(hwnd);
    // With nothing selected this is -1 cast to UINT and itemData is 0. The parent is still asked
    // to draw, since the background of the field is its work too.
    dis.itemID = static_cast<UINT>(sel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = static_cast<UINT>((st.focus ? ODS_SELECTED | ODS_FOCUS : 0) |
                                      ((style & WS_DISABLED) != 0 ? ODS_DISABLED : 0));
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = inside;
    dis.itemData = sel >= 0 ? ToList(st, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) : 0;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  // Asked even when the highlight is painted instead, because the answer also sets the text colour
  // of the DC that the next line reads.
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_EDIT);
  COLORREF text = GetTextColor(hdc);
  if (st.focus) {
    FillSolid(hdc, inside, GetSysColor(COLOR_HIGHLIGHT));
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    FillBrush(hdc, inside, brush);
  }
  // Comes after the focus branch so that grey wins over the highlight text colour.
  if ((style & WS_DISABLED) != 0) text = GetSysColor(COLOR_GRAYTEXT);
  // The background is already filled, so no selection shows as an empty field.
  if (sel < 0) return;
  std::string s = ItemText(st, sel);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, text);
  RECT area = inside;
  area.left = static_cast<INT>(area.left + 1);
  DrawText(hdc, s.c_str(), static_cast<INT>(s.size()), &area,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // SelectObject answers 0 when the font could not be selected; then there is nothing to put back.
  if (oldFont != 0) SelectObject(hdc, oldFont);
}

void Draw(HWND hwnd, const ComboState& st, HDC hdc) {
  RECT c = ClientRectOf(hwnd);
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_EDIT);
  RECT below = c;
  // Starts at the bottom of the field. FillBrush skips the rectangle when the window is no higher
  // than its field.
  below.top = FieldRect(hwnd, st).bottom;
  if (!Simple(hwnd)) FillBrush(hdc, below, brush);
  DrawField(hwnd, st, hdc);
  if (!Simple(hwnd))
    DrawScrollArrow(hdc, ButtonRect(hwnd, st),
                    (StyleOf(hwnd) & WS_DISABLED) != 0 ? OBM_DNARROWI : OBM_DNARROW);
}

// Draws at once instead of invalidating, and does nothing while the window is not visible. The
// button is left out because a new selection or focus does not change it.
void RedrawField(HWND hwnd, const ComboState& st) {
  PaintNow(hwnd, [&](HDC hdc) { DrawField(hwnd, st, hdc); });
}

// The field shows the selected item: the edit's text (all of it selected), or the drawn field.
void ShowSelection(HWND hwnd, const ComboState& st) {
  if (st.edit != 0) {
    int sel = CurSel(st);
    // The string made by ItemText lives until the end of this statement, so the pointer holds for
    // the call. Without a selection the field is emptied.
    SetWindowText(st.edit, sel >= 0 ? ItemText(st, sel).c_str() : "");
    SendMessage(st.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else {
    RedrawField(hwnd, st);
  }
}

// ---- Dropping -------------------------------------------------------------------------------

void Drop(HWND hwnd, const ComboPtr& st, bool buttonHeld) {
  // A simple list is not dropped at all, and a list already down must not send CBN_DROPDOWN or
  // take the capture again.
  if (Simple(hwnd) || st->dropped || st->list == 0) return;
  // Sent before the window's position is read, so a parent that fills the list or moves the combo
  // box in its handler is followed.
  Notify(hwnd, CBN_DROPDOWN);
  // The handler may have destroyed the combo box. The shared pointer keeps the state alive, but
  // the window handles in it can no longer be used.
  if (!IsWindow(hwnd)) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  // The list goes directly under the window at the same width: a window from 10, 20 to 210, 44
  // with dropHeight 100 puts it at 10, 44 with size 200 by 100. SWP_NOACTIVATE leaves the
  // activation where it is.
  SetWindowPos(st->list, HWND_TOP, r.left, r.bottom, static_cast<INT>(r.right - r.left),
               static_cast<INT>(st->dropHeight), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  st->dropped = true;
  int sel = CurSel(*st);
  if (sel >= 0) ToList(*st, LB_SETCARETINDEX, static_cast<WPARAM>(sel), 0);
  SetComboListTracking(st->list, true, buttonHeld);
  // The capture brings the list the mouse messages from outside it too, which it needs to notice a
  // press elsewhere and answer with kComboListCancel.
  SetCapture(st->list);
}

// The argument ok only decides which notification is sent; the selection in the list is left as it
// is either way.
void CloseUp(HWND hwnd, const ComboPtr& st, bool ok) {
  if (!st->dropped) return;
  // Cleared before the parent is told, so a handler that closes the list again, for instance with
  // CB_SHOWDROPDOWN, returns at once and CBN_CLOSEUP is not sent twice.
  st->dropped = false;
  SetComboListTracking(st->list, false, false);
  // Another window may have taken the capture meanwhile, and that one must keep it.
  if (GetCapture() == st->list) ReleaseCapture();
  Notify(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(hwnd)) return;
  ShowWindow(st->list, SW_HIDE);
  Notify(hwnd, CBN_CLOSEUP);
}

// The user chose an item: the parent hears before the field shows it.
void UserSelect(HWND hwnd, const ComboPtr& st, int i) {
  // Choosing the current item again sends nothing, so Up on the first item is silent.
  if (i < 0 || i == CurSel(*st)) return;
  // The list changes before the parent is told: in its CBN_SELCHANGE handler CB_GETCURSEL already
  // gives the new index while the field still shows the old text.
  ToList(*st, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  Notify(hwnd, CBN_SELCHANGE);
  if (IsWindow(hwnd)) ShowSelection(hwnd, *st);
}

// The tests run in order: keys that toggle the list, then Enter and Escape for an open list, then
// the extended Down, and last the keys that move the selection. Each earlier step returns, so a
// key that opens or closes the list does not also select.
void KeyDown(HWND hwnd, const ComboPtr& st, UINT msg, WPARAM vk) {
  const bool alt = msg == WM_SYSKEYDOWN;
  // Alt with Up or Down toggles the list in both interfaces; F4 does so only without Alt and
  // without the extended interface.
  if (!Simple(hwnd) &&
      ((vk == VK_F4 && !alt && !st->extendedUI) || (alt && (vk == VK_DOWN || vk == VK_UP)))) {
    if (st->dropped)
      CloseUp(hwnd, st, true);
    else
      Drop(hwnd, st, false);
    return;
  }
  if (alt) return;
  if (st->dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    CloseUp(hwnd, st, vk == VK_RETURN);
    return;
  }
  if (st->extendedUI && !st->dropped && !Simple(hwnd) && vk == VK_DOWN) {
    Drop(hwnd, st, false);
    return;
  }
  const int count = static_cast<int>(ToList(*st, LB_GETCOUNT, 0, 0));
  // An empty list, or an error from a missing one, has nothing to select. It would also give
  // std::clamp an upper bound below its lower one, which is undefined.
  if (count <= 0) return;
  const int sel = CurSel(*st);
  int target = sel;
  switch (vk) {
    // With no selection (-1) both Up and Down reach item 0. Targets may leave the range here and
    // are clamped below: with 5 items and item 3 selected, VK_NEXT gives 11 and then 4, VK_PRIOR
    // gives -5 and then 0.
    case VK_UP: target = sel < 0 ? 0 : sel - 1; break;
    case VK_DOWN: target = sel + 1; break;
    case VK_PRIOR: target = sel - 8; break;
    case VK_NEXT: target = sel + 8; break;
    case VK_HOME:
      // In a combo box with an edit, Home and End are not used for the list.
      if (st->edit != 0) return;
      target = 0;
      break;
    case VK_END:
      if (st->edit != 0) return;
      target = count - 1;
      break;
    default: return;
  }
  UserSelect(hwnd, st, std::clamp(target, 0, count - 1));
}

void Focus(HWND hwnd, const ComboPtr& st, bool gained) {
  // Repeated reports of the same state end here, so the parent gets no second CBN_SETFOCUS or
  // CBN_KILLFOCUS.
  if (st->focus == gained) return;
  st->focus = gained;
  // Closing comes first, so the parent hears CBN_SELENDCANCEL and CBN_CLOSEUP before
  // CBN_KILLFOCUS. Those handlers may destroy the window, hence the test that follows.
  if (!gained) CloseUp(hwnd, st, false);
  if (!IsWindow(hwnd)) return;
  RedrawField(hwnd, *st);
  Notify(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// Turns the notifications of the two children into those of the combo box. The control id tells
// them apart, and the high word of lParam holds the code.
void ChildCommand(HWND hwnd, const ComboPtr& st, WPARAM id, LPARAM lParam) {
  const WORD code = HighWord(lParam);
  if (id == kComboEditId) {
    switch (code) {
      case EN_SETFOCUS: Focus(hwnd, st, true); break;
      case EN_KILLFOCUS: {
        // A focus that moves to the combo box or its list stays inside the control and is not
        // reported as lost.
        HWND to = GetFocus();
        if (to != hwnd && to != st->edit && to != st->list) Focus(hwnd, st, false);
        break;
      }
      case EN_CHANGE: Notify(hwnd, CBN_EDITCHANGE); break;
      case EN_UPDATE: Notify(hwnd, CBN_EDITUPDATE); break;
      default: break;
    }
    return;
  }
  if (id != kComboListId) return;
  switch (code) {
    case LBN_SELCHANGE:
      // The list has already changed its own selection here, so UserSelect, which would find
      // nothing new, is not used.
      Notify(hwnd, CBN_SELCHANGE);
      if (IsWindow(hwnd)) ShowSelection(hwnd, *st);
      break;
    case LBN_DBLCLK:
      // A double click is passed on only for a simple combo box.
      if (Simple(hwnd)) Notify(hwnd, CBN_DBLCLK);
      break;
    case kComboListOk: CloseUp(hwnd, st, true); break;
    case kComboListCancel: CloseUp(hwnd, st, false); break;
    default: break;
  }
}

// ---- Creation -------------------------------------------------------------------------------

void SizeToField(HWND hwnd, ComboState& st, INT width) {
  // The flag covers the WM_WINDOWPOSCHANGING sent inside SetWindowPos and must be cleared after
  // it, or later sizes from outside would no longer be split into field and list.
  st.sizingField = true;
  SetWindowPos(hwnd, 0, 0, 0, width, static_cast<INT>(FieldHeight(st)),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The state is a plain reference here, so it is written only while the window that holds it
  // still exists.
  if (IsWindow(hwnd)) st.sizingField = false;
}

// The order matters: the font gives a first item height, the list is made with it, an owner-drawn
// list then gives its own item height, and only after that is the window sized to its field and
// the children laid out.
void Create(HWND hwnd, const ComboPtr& st, const CREATESTRUCT* cs) {
  const DWORD style = StyleOf(hwnd);
  const HINSTANCE inst = cs != nullptr ? cs->hInstance : HINSTANCE{0};
  const INT cx = cs != nullptr ? cs->cx : INT{0}, cy = cs != nullptr ? cs->cy : INT{0};
  st->itemHeight = MeasureFont(st->font).height;
  // LBS_NOTIFY makes the list send the LBN_SELCHANGE and LBN_DBLCLK that ChildCommand waits for.
  DWORD listStyle =
      LBS_NOTIFY | WS_BORDER | (st->vertBar ? WS_VSCROLL : 0) | (st->horzBar ? WS_HSCROLL : 0);
  if (style & CBS_SORT) listStyle |= LBS_SORT;
  if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  if (style & CBS_NOINTEGRALHEIGHT) listStyle |= LBS_NOINTEGRALHEIGHT;
  void* self = reinterpret_cast<void*>(static_cast<uintptr_t>(hwnd));
  const int field = FieldHeight(*st);
  if (Simple(hwnd)) {
    st->list = CreateWindowEx(
        0, "ComboLBox", nullptr, listStyle | WS_CHILD | WS_VISIBLE, 0, static_cast<INT>(field), cx,
        static_cast<INT>(std::max(0, cy - field)), hwnd, kComboListId, inst, self);
  } else {
    // The list of a drop-down is a top-level window, owned as the combo box is.
    st->dropHeight = std::max(cy - field, st->itemHeight + 2);
    // The position 0, 0 is provisional; Drop sets the real one. A creation height of 120 with a
    // field of 24 leaves 96 for the list, and a height too small still leaves one item and 2
    // pixels.
    st->list = CreateWindowEx(0, "ComboLBox", nullptr, listStyle | WS_POPUP, 0, 0, cx,
                              static_cast<INT>(st->dropHeight), hwnd, kComboListId, inst, self);
  }
  // The field of an owner-drawn combo box takes the height of the list's items instead of the
  // font's.
  if (st->list != 0 && (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0)
    st->itemHeight = static_cast<int>(SendMessage(st->list, LB_GETITEMHEIGHT, 0, 0));
  if (!DropList(hwnd)) {
    DWORD editStyle = WS_CHILD | WS_VISIBLE |
                      ((style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0) |
                      ((style & CBS_OEMCONVERT) != 0 ? ES_OEMCONVERT : 0);
    // The size of 1 by 1 is a placeholder until Layout runs at the end.
    st->edit = CreateWindowEx(0, "EDIT", nullptr, editStyle, 1, 1, 1, 1, hwnd, kComboEditId, inst,
                              nullptr);
    SetEditInCombo(st->edit);
  }
  if (!Simple(hwnd)) SizeToField(hwnd, *st, cx);
  Layout(hwnd, *st);
}

// Takes a plain pointer because FontChanged calls it on its own object. Layout is called directly
// since a simple combo box does not change size here and would get no WM_SIZE.
void SetFieldHeight(HWND hwnd, ComboState* st, int height) {
  st->itemHeight = height;
  RECT r;
  GetWindowRect(hwnd, &r);
  if (!Simple(hwnd)) SizeToField(hwnd, *st, static_cast<INT>(r.right - r.left));
  Layout(hwnd, *st);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A drop-down given a new height by SetWindowPos or MoveWindow: the height is its list's when
// dropped; the window keeps the height of its field.
void PosChanging(HWND hwnd, ComboState& st, WINDOWPOS* pos) {
  if (pos == nullptr || Simple(hwnd) || st.sizingField || (pos->flags & SWP_NOSIZE) != 0) return;
  // The asked height is split: 200 with a field of 24 stores 176 for the list and leaves 24 for
  // the window. Writing to pos changes the size that is about to be applied.
  st.dropHeight = std::max(pos->cy - FieldHeight(st), st.itemHeight + 2);
  pos->cy = static_cast<INT>(FieldHeight(st));
}

void ComboState::FontChanged(HWND hwnd) {
  if (edit != 0) SendMessage(edit, WM_SETFONT, font, FALSE);
  if (list != 0) SendMessage(list, WM_SETFONT, font, FALSE);
  // An owner-drawn field keeps its height, because its items are not measured by the font.
  if ((StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0)
    SetFieldHeight(hwnd, this, MeasureFont(font).height);
}

// The messages that go to the list as they are.
UINT ListMessageOf(UINT msg) {
  // Answers 0 for a message that is not simply passed on. The list's results can be returned
  // unchanged because LB_ERR and CB_ERR are both -1.
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_DIR: return LB_DIR;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    default: return 0;
  }
}

// Handles the CB_ messages and clears *handled only in the default case, so the window procedure
// knows when to go on with its own switch.
LRESULT ComboMessage(HWND hwnd, const ComboPtr& st, UINT msg, WPARAM wParam, LPARAM lParam,
                     bool* handled) {
  *handled = true;
  if (UINT lb = ListMessageOf(msg)) return ToList(*st, lb, wParam, lParam);
  switch (msg) {
    case CB_RESETCONTENT:
      ToList(*st, LB_RESETCONTENT, 0, 0);
      ShowSelection(hwnd, *st);
      return CB_OKAY;
    case CB_SETCURSEL: {
      LRESULT r = ToList(*st, LB_SETCURSEL, wParam, 0);
      // Done whatever the list answered: an index of -1 removes the selection and still reports an
      // error, and the field must then become empty.
      ShowSelection(hwnd, *st);
      return r;
    }
    case CB_SELECTSTRING: {
      LRESULT r = ToList(*st, LB_FINDSTRING, wParam, lParam);
      // A failed search leaves both the selection and the field as they were.
      if (r < 0) return CB_ERR;
      ToList(*st, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
      ShowSelection(hwnd, *st);
      return r;
    }
    case CB_LIMITTEXT:
      if (st->edit == 0) return CB_ERR;
      SendMessage(st->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (st->edit == 0) return CB_ERR;
      // The start and end are packed in lParam as EM_SETSEL expects them, so it is passed on as it
      // is.
      SendMessage(st->edit, EM_SETSEL, 0, lParam);
      return TRUE;
    case CB_GETEDITSEL:
      if (st->edit == 0) return CB_ERR;
      return SendMessage(st->edit, EM_GETSEL, 0, 0);
    case CB_SHOWDROPDOWN:
      if (wParam != 0)
        Drop(hwnd, st, false);
      else
        CloseUp(hwnd, st, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      if (lParam == 0) return CB_ERR;
      RECT r;
      GetWindowRect(hwnd, &r);
      if (Simple(hwnd))
        GetWindowRect(st->list, reinterpret_cast<RECT*>(lParam));
      else
        *reinterpret_cast<RECT*>(lParam) =
            RECT{r.left, r.bottom, r.right, static_cast<INT>(r.bottom + st->dropHeight)};
      return CB_OKAY;
    }
    case CB_SETITEMHEIGHT: {
      const int h = LowWord(lParam);
      // Index -1, which arrives as 0xFFFF, means the selection field; other indexes belong to the
      // list.
      if (Signed(wParam) != -1) return ToList(*st, LB_SETITEMHEIGHT, wParam, lParam);
      if (h <= 0 || h > 255) return CB_ERR;
      SetFieldHeight(hwnd, st.get(), h);
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      if (Signed(wParam) == -1) return st->itemHeight;
      return ToList(*st, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI: st->extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return st->extendedUI ? TRUE : FALSE;
    default: *handled = false; return 0;
  }
}

}  // namespace

// A message passes through three steps: the shared prologue, the CB_ messages, then the window
// messages. The local shared pointer keeps the state alive to the end, even when a notification
// destroys the window.
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ComboPtr st;
  LRESULT result = 0;
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  bool handled = false;
  result = ComboMessage(hwnd, st, msg, wParam, lParam, &handled);
  if (handled) return result;
  switch (msg) {
    case WM_NCCREATE: {
      // The scroll bars asked for are the list's, not the combo box's own.
      const DWORD style = StyleOf(hwnd);
      st->vertBar = (style & WS_VSCROLL) != 0;
      st->horzBar = (style & WS_HSCROLL) != 0;
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
      break;
    }
    case WM_CREATE:
      Create(hwnd, st, reinterpret_cast<const CREATESTRUCT*>(lParam));
      // Answering -1 makes the creation fail; a combo box must not live without its list or a
      // needed edit.
      if (st->list == 0 || (!DropList(hwnd) && st->edit == 0)) return -1;
      return 0;
    case WM_NCDESTROY:
      // A simple list is a child and goes with its parent, but a drop-down's list is top-level and
      // has to be destroyed here, unless it is already gone.
      if (st->list != 0 && IsWindow(st->list) && !Simple(hwnd)) DestroyWindow(st->list);
      DetachState(hwnd);
      break;
    case WM_WINDOWPOSCHANGING: PosChanging(hwnd, *st, reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_SIZE: Layout(hwnd, *st); return 0;
    case WM_PAINT: return PaintMessage(hwnd, [&](HDC hdc) { Draw(hwnd, *st, hdc); });
    case WM_ENABLE:
      // The children take input themselves, so they must be enabled and disabled along with the
      // combo box.
      if (st->edit != 0) EnableWindow(st->edit, wParam);
      if (st->list != 0) EnableWindow(st->list, wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      if (st->edit != 0) {
        SetWindowText(st->edit, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
      }
      // A drop-down list shows only its items: the text must be one of them.
      LRESULT i = ToList(*st, LB_FINDSTRINGEXACT, 0xFFFF, lParam);
      // A text that matches no item leaves the selection unchanged.
      if (i < 0) return CB_ERR;
      ToList(*st, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      RedrawField(hwnd, *st);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (st->edit != 0) return SendMessage(st->edit, msg, wParam, lParam);
      int sel = CurSel(*st);
      std::string text = sel >= 0 ? ItemText(*st, sel) : "";
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // Leaves room for the null: a buffer of 5 and the text "Hello" give "Hell" and the answer 4.
      size_t n = std::min(text.size(), static_cast<size_t>(wParam - 1));
      text.copy(buffer, n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* m = reinterpret_cast<const MSG*>(lParam);
      // While the list is down, Enter and Escape are claimed so that a dialog does not take them
      // for its default or cancel button. The message pointer may be null.
      if (st->dropped && m != nullptr && m->message == WM_KEYDOWN &&
          (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
      // The edit answers with EN_SETFOCUS, which reaches Focus through ChildCommand, so Focus is
      // not called here as well.
      if (st->edit != 0)
        SetFocus(st->edit);
      else
        Focus(hwnd, st, true);
      return 0;
    case WM_KILLFOCUS:
      // With an edit, the loss is reported by EN_KILLFOCUS instead. wParam names the window that
      // gets the focus.
      if (st->edit == 0 && static_cast<HWND>(wParam) != st->list) Focus(hwnd, st, false);
      return 0;
    case WM_COMMAND: ChildCommand(hwnd, st, wParam, lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: KeyDown(hwnd, st, msg, wParam); return 0;
    case WM_CHAR:
      if (st->edit == 0) {
        char prefix[2] = {static_cast<char>(LOBYTE(wParam)), 0};
        // The search starts after the current item and wraps round, so typing the same letter
        // again steps through the matches. With Ann, Abe and Bob and Ann selected, "a" picks Abe,
        // and the next "a" picks Ann.
        LRESULT i = ToList(*st, LB_FINDSTRING, static_cast<WPARAM>(CurSel(*st)),
                           reinterpret_cast<LPARAM>(prefix));
        if (i >= 0) UserSelect(hwnd, st, static_cast<int>(i));
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (Simple(hwnd)) return 0;
      POINT p = PointOf(lParam);
      bool onButton = RectContains(ButtonRect(hwnd, *st), p);
      // The field itself opens the list only in a drop-down list; elsewhere only the button does.
      if (!onButton && !(DropList(hwnd) && RectContains(FieldRect(hwnd, *st), p))) return 0;
      // The focus moves first, so the parent hears CBN_SETFOCUS before CBN_DROPDOWN. Its handler
      // may destroy the window, which is tested next.
      SetFocus(st->edit != 0 ? st->edit : hwnd);
      if (!IsWindow(hwnd)) return 0;
      if (st->dropped)
        CloseUp(hwnd, st, true);
      else
        Drop(hwnd, st, true);
      return 0;
    }
    case WM_CANCELMODE: CloseUp(hwnd, st, false); return 0;
    case WM_SETREDRAW:
      // The list gets the message too, and the break lets DefWindowProc apply it to the combo box
      // itself.
      if (st->list != 0) SendMessage(st->list, WM_SETREDRAW, wParam, lParam);
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16::user
