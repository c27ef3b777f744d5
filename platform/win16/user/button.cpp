// BUTTON: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
//
// The look of Windows 3.1, pinned by the conformance tests:
// - push button: a black frame without its four corner pixels (they show the WM_CTLCOLOR
//   brush), a second black frame inside for the default push button, the face in the button
//   face colour with a highlight of two pixels on the top and left and a shadow of two pixels
//   on the bottom and right; pushed, a shadow of one pixel on the top and left only and the
//   text one pixel down and right; the text centred, grey when disabled; the focus a dotted
//   rectangle around the text.
// - check box: a 13 x 13 box (black frame, window-coloured inside, a black cross when checked,
//   a grey one when indeterminate), radio button: a 12 x 12 circle with a 4 x 4 round dot;
//   both grey inside while pushed, vertically centred at the left (with BS_LEFTTEXT at the
//   right), the text 4 pixels beside them on the WM_CTLCOLOR brush.
// - group box: a black frame from half the text height down, the text at 8 pixels from the
//   left on the WM_CTLCOLOR brush; the inside is not painted and the box lets the mouse
//   through (HTTRANSPARENT).
// State changes (check, push, focus, enabling, text, style) paint at once while the button
// is visible, and neither paint nor invalidate while it is not.
#include <vector>

#include "user/control.h"

namespace win16::user {

namespace {

struct ButtonState : ControlState {
  WORD check = 0;
  bool pushed = false;
  bool focus = false;
  bool tracking = false;  // the left button went down on it
  bool spaceDown = false;
};

constexpr INT kCheckSize = 13;
constexpr INT kRadioSize = 12;
constexpr INT kTextGap = 4;
constexpr INT kGroupTextLeft = 8;

DWORD TypeOf(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheck(DWORD t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsThreeState(DWORD t) { return t == BS_3STATE || t == BS_AUTO3STATE; }

// The radio button: X the frame, w the inside, o the dot.
constexpr const char* kRadio[kRadioSize] = {
    "....XXXX....", "..XXwwwwXX..", ".XwwwwwwwwX.", ".XwwwwwwwwX.", "XwwwwoowwwwX", "XwwwoooowwwX",
    "XwwwoooowwwX", "XwwwwoowwwwX", ".XwwwwwwwwX.", ".XwwwwwwwwX.", "..XXwwwwXX..", "....XXXX....",
};

void Pixels(HDC hdc, INT x, INT y, INT width, COLORREF color) {
  FillSolid(hdc, RECT{x, y, static_cast<INT>(x + width), static_cast<INT>(y + 1)}, color);
}

void DrawRadio(HDC hdc, INT x, INT y, bool checked, bool pushed) {
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF inside = GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW);
  const COLORREF dot = checked ? GetSysColor(COLOR_WINDOWTEXT) : inside;
  for (INT row = 0; row < kRadioSize; ++row) {
    const char* line = kRadio[row];
    for (INT col = 0; col < kRadioSize;) {
      char c = line[col];
      INT run = 1;
      while (col + run < kRadioSize && line[col + run] == c) ++run;
      if (c != '.')
        Pixels(hdc, static_cast<INT>(x + col), static_cast<INT>(y + row), run,
               c == 'X'   ? frame
               : c == 'o' ? dot
                          : inside);
      col = static_cast<INT>(col + run);
    }
  }
}

void DrawCheckBox(HDC hdc, INT x, INT y, WORD check, bool pushed) {
  RECT box{x, y, static_cast<INT>(x + kCheckSize), static_cast<INT>(y + kCheckSize)};
  FrameSolid(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
  FillSolid(hdc, RectInflate(box, -1, -1), GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
  if (check == 0) return;
  const COLORREF mark = GetSysColor(check == 1 ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  const INT inner = kCheckSize - 2;
  for (INT i = 0; i < inner; ++i) {
    Pixels(hdc, static_cast<INT>(x + 1 + i), static_cast<INT>(y + 1 + i), 1, mark);
    Pixels(hdc, static_cast<INT>(x + inner - i), static_cast<INT>(y + 1 + i), 1, mark);
  }
}

// The rectangle the text takes when drawn in `area` with the format, for the focus.
RECT TextBounds(HDC hdc, const std::string& text, RECT area, UINT format) {
  RECT calc = area;
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &calc,
           DT_CALCRECT | DT_SINGLELINE | (format & DT_NOPREFIX));
  INT w = static_cast<INT>(calc.right - calc.left), h = static_cast<INT>(calc.bottom - calc.top);
  INT left = area.left;
  if (format & DT_CENTER) left = static_cast<INT>(area.left + (area.right - area.left - w) / 2);
  INT top = static_cast<INT>(area.top + (area.bottom - area.top - h) / 2);
  return RECT{left, top, static_cast<INT>(left + w), static_cast<INT>(top + h)};
}

void DrawPush(HWND hwnd, const ButtonState& st, HDC hdc, DWORD style) {
  RECT rc = ClientRectOf(hwnd);
  const INT w = rc.right, h = rc.bottom;
  if (w <= 0 || h <= 0) return;
  HBRUSH background = CtlColor(hwnd, hdc, CTLCOLOR_BTN);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  for (POINT p : {POINT{0, 0}, POINT{static_cast<INT>(w - 1), 0}, POINT{0, static_cast<INT>(h - 1)},
                  POINT{static_cast<INT>(w - 1), static_cast<INT>(h - 1)}})
    FillBrush(hdc, RECT{p.x, p.y, static_cast<INT>(p.x + 1), static_cast<INT>(p.y + 1)},
              background);
  FillSolid(hdc, RECT{1, 0, static_cast<INT>(w - 1), 1}, frame);
  FillSolid(hdc, RECT{1, static_cast<INT>(h - 1), static_cast<INT>(w - 1), h}, frame);
  FillSolid(hdc, RECT{0, 1, 1, static_cast<INT>(h - 1)}, frame);
  FillSolid(hdc, RECT{static_cast<INT>(w - 1), 1, w, static_cast<INT>(h - 1)}, frame);
  RECT face = RectInflate(rc, -1, -1);
  if (TypeOf(style) == BS_DEFPUSHBUTTON) {
    FrameSolid(hdc, face, frame);
    face = RectInflate(face, -1, -1);
  }
  FillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const INT l = face.left, t = face.top, r = face.right, b = face.bottom;
  if (st.pushed) {
    FillSolid(hdc, RECT{l, t, r, static_cast<INT>(t + 1)}, shadow);
    FillSolid(hdc, RECT{l, t, static_cast<INT>(l + 1), b}, shadow);
  } else {
    for (INT i = 0; i < 2; ++i) {
      FillSolid(hdc,
                RECT{l, static_cast<INT>(t + i), static_cast<INT>(r - 1 - i),
                     static_cast<INT>(t + i + 1)},
                light);
      FillSolid(hdc,
                RECT{static_cast<INT>(l + i), t, static_cast<INT>(l + i + 1),
                     static_cast<INT>(b - 1 - i)},
                light);
    }
    for (INT i = 0; i < 2; ++i) {
      FillSolid(
          hdc,
          RECT{static_cast<INT>(l + i), static_cast<INT>(b - 1 - i), r, static_cast<INT>(b - i)},
          shadow);
      FillSolid(
          hdc,
          RECT{static_cast<INT>(r - 1 - i), static_cast<INT>(t + i), static_cast<INT>(r - i), b},
          shadow);
    }
  }
  std::string text = WindowText(hwnd);
  if (text.empty()) return;
  RECT area = st.pushed ? RectOffset(face, 1, 1) : face;
  SetBkMode(hdc, TRANSPARENT);
  bool enabled = (style & WS_DISABLED) == 0;
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &area, kFormat);
  if (st.focus) {
    RECT focus = RectIntersect(RectInflate(TextBounds(hdc, text, area, kFormat), 2, 1),
                               RectInflate(face, -2, -2));
    if (!RectEmpty(focus)) DrawFocusRect(hdc, &focus);
  }
}

void DrawCheckOrRadio(HWND hwnd, const ButtonState& st, HDC hdc, DWORD style) {
  RECT rc = ClientRectOf(hwnd);
  FillBrush(hdc, rc, CtlColor(hwnd, hdc, CTLCOLOR_BTN));
  const bool radio = IsRadio(TypeOf(style));
  const INT size = radio ? kRadioSize : kCheckSize;
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  INT boxX = leftText ? static_cast<INT>(rc.right - size) : INT{0};
  INT boxY = static_cast<INT>((rc.bottom - size) / 2);
  if (radio)
    DrawRadio(hdc, boxX, boxY, st.check != 0, st.pushed);
  else
    DrawCheckBox(hdc, boxX, boxY, st.check, st.pushed);
  std::string text = WindowText(hwnd);
  if (text.empty()) return;
  RECT area = rc;
  if (leftText)
    area.right = static_cast<INT>(rc.right - size - kTextGap);
  else
    area.left = static_cast<INT>(size + kTextGap);
  SetBkMode(hdc, TRANSPARENT);
  if ((style & WS_DISABLED) != 0) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &area, kFormat);
  if (st.focus) {
    RECT focus = RectIntersect(RectInflate(TextBounds(hdc, text, area, kFormat), 1, 1), rc);
    if (!RectEmpty(focus)) DrawFocusRect(hdc, &focus);
  }
}

void DrawGroupBox(HWND hwnd, HDC hdc, DWORD style) {
  RECT rc = ClientRectOf(hwnd);
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  RECT frame = rc;
  frame.top = static_cast<INT>(tm.tmHeight / 2);
  FrameSolid(hdc, frame, GetSysColor(COLOR_WINDOWFRAME));
  std::string text = WindowText(hwnd);
  if (text.empty()) return;
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_BTN);
  RECT area{kGroupTextLeft, 0, rc.right, tm.tmHeight};
  RECT bounds = TextBounds(hdc, text, area, DT_LEFT);
  bounds.top = 0;
  bounds.bottom = tm.tmHeight;
  FillBrush(hdc, RectIntersect(RectInflate(bounds, 2, 0), rc), brush);
  SetBkMode(hdc, TRANSPARENT);
  if ((style & WS_DISABLED) != 0) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &area, DT_LEFT | DT_SINGLELINE);
}

void DrawOwner(HWND hwnd, const ButtonState& st, HDC hdc, DWORD style, UINT action) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = IdOf(hwnd);
  dis.itemAction = action;
  dis.itemState = static_cast<UINT>((st.pushed ? ODS_SELECTED : 0) | (st.focus ? ODS_FOCUS : 0) |
                                    ((style & WS_DISABLED) != 0 ? ODS_DISABLED : 0));
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = ClientRectOf(hwnd);
  HWND parent = GetParent(hwnd);
  if (parent != 0) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Draw(HWND hwnd, const ButtonState& st, HDC hdc, UINT action) {
  DWORD style = StyleOf(hwnd);
  DWORD type = TypeOf(style);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
  if (type == BS_OWNERDRAW)
    DrawOwner(hwnd, st, hdc, style, action);
  else if (type == BS_GROUPBOX)
    DrawGroupBox(hwnd, hdc, style);
  else if (IsCheck(type) || IsRadio(type))
    DrawCheckOrRadio(hwnd, st, hdc, style);
  else
    DrawPush(hwnd, st, hdc, style);
  if (oldFont != 0) SelectObject(hdc, oldFont);
}

void Redraw(HWND hwnd, const ButtonState& st, UINT action) {
  PaintNow(hwnd, [&](HDC hdc) { Draw(hwnd, st, hdc, action); });
}

// Checks an auto radio button and unchecks the other auto radio buttons of its group.
void CheckAutoRadio(HWND hwnd) {
  for (HWND h : GroupMembers(hwnd)) {
    if (h == hwnd || StateOf<ButtonState>(h) == nullptr) continue;
    if (TypeOf(StyleOf(h)) == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, FALSE, 0);
  }
  SendMessage(hwnd, BM_SETCHECK, TRUE, 0);
}

// The end of a click: the button comes up, an automatic one changes its check, and the parent
// hears BN_CLICKED.
void Click(HWND hwnd, const ButtonState& st) {
  SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
  switch (TypeOf(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, st.check == 0 ? TRUE : FALSE, 0); break;
    case BS_AUTO3STATE:
      SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((st.check + 1) % 3), 0);
      break;
    case BS_AUTORADIOBUTTON: CheckAutoRadio(hwnd); break;
    default: break;
  }
  Notify(hwnd, BN_CLICKED);
}

LRESULT DialogCode(DWORD type) {
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

}  // namespace

void ClickButton(HWND hwnd) {
  auto st = StateOf<ButtonState>(hwnd);
  if (st != nullptr) Click(hwnd, *st);
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ButtonState> st;
  LRESULT result = 0;
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  const DWORD style = StyleOf(hwnd);
  const DWORD type = TypeOf(style);
  switch (msg) {
    case WM_NCDESTROY: DetachState(hwnd); break;
    case WM_GETDLGCODE: return DialogCode(type);
    case WM_NCHITTEST:
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_PAINT:
      return PaintMessage(hwnd, [&](HDC hdc) { Draw(hwnd, *st, hdc, ODA_DRAWENTIRE); });
    case WM_ENABLE:
      if (type == BS_USERBUTTON && wParam == FALSE) Notify(hwnd, BN_DISABLE);
      Redraw(hwnd, *st, ODA_DRAWENTIRE);
      return 0;
    case WM_SETTEXT:
      DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd, *st, ODA_DRAWENTIRE);
      return TRUE;
    case WM_SETFOCUS:
      st->focus = true;
      Redraw(hwnd, *st, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      st->focus = false;
      st->spaceDown = false;
      if (st->tracking && GetCapture() == hwnd) ReleaseCapture();
      st->tracking = false;
      if (st->pushed) SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
      Redraw(hwnd, *st, ODA_FOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (type == BS_RADIOBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW) {
        Notify(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      SetCapture(hwnd);
      SetFocus(hwnd);
      st->tracking = true;
      SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (st->tracking && GetCapture() == hwnd) {
        bool inside = RectContains(ClientRectOf(hwnd), PointOf(lParam));
        if (inside != st->pushed) SendMessage(hwnd, BM_SETSTATE, inside ? TRUE : FALSE, 0);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!st->tracking) return 0;
      st->tracking = false;
      bool inside = RectContains(ClientRectOf(hwnd), PointOf(lParam));
      if (GetCapture() == hwnd) ReleaseCapture();
      if (inside)
        Click(hwnd, *st);
      else if (st->pushed)
        SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
      return 0;
    }
    case WM_CANCELMODE:
      if (st->tracking) {
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        if (st->pushed) SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && type != BS_GROUPBOX) {
        if (!st->pushed) {
          st->spaceDown = true;
          SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
        }
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && st->spaceDown) {
        st->spaceDown = false;
        if (st->pushed) Click(hwnd, *st);
        return 0;
      }
      break;
    case BM_GETCHECK: return IsCheck(type) || IsRadio(type) ? st->check : 0;
    case BM_SETCHECK: {
      if (!IsCheck(type) && !IsRadio(type)) return 0;
      WORD check = IsThreeState(type) ? std::min<WORD>(wParam, 2) : (wParam != 0 ? 1 : 0);
      // A radio button is a tab stop while it is checked.
      if (IsRadio(type))
        SetWindowLong(hwnd, GWL_STYLE,
                      static_cast<LONG>(check != 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP));
      if (check != st->check) {
        st->check = check;
        Redraw(hwnd, *st, ODA_SELECT);
      }
      return 0;
    }
    case BM_GETSTATE:
      return st->check | (st->pushed ? BST_PUSHED : 0) | (st->focus ? BST_FOCUS : 0);
    case BM_SETSTATE: {
      bool pushed = wParam != 0;
      if (pushed == st->pushed) return 0;
      st->pushed = pushed;
      Redraw(hwnd, *st, ODA_SELECT);
      if (type == BS_USERBUTTON) Notify(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
      return 0;
    }
    case BM_SETSTYLE:
      SetWindowLong(hwnd, GWL_STYLE,
                    static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      if (LowWord(lParam) != 0) Redraw(hwnd, *st, ODA_DRAWENTIRE);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16::user
