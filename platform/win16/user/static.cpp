// STATIC: texts, icons, and filled or framed rectangles. A static control never takes the
// mouse (HTTRANSPARENT: its parent gets it). Texts paint on the WM_CTLCOLOR brush; the
// rectangles and frames take the colours Windows 3.1 names for them: black the window frame
// colour, grey the desktop colour, white the window colour.
#include "user/control.h"

namespace win16::user {

namespace {

struct StaticState : ControlState {
  HICON icon = 0;
};

DWORD TypeOf(DWORD style) { return style & SS_TYPEMASK; }

UINT TextFormat(DWORD style) {
  UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0u;
  switch (TypeOf(style)) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_EXPANDTABS;
    case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  }
}

bool IsText(DWORD type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
         type == SS_SIMPLE;
}

void Draw(HWND hwnd, const StaticState& st, HDC hdc) {
  const DWORD style = StyleOf(hwnd);
  const DWORD type = TypeOf(style);
  RECT rc = ClientRectOf(hwnd);
  switch (type) {
    case SS_BLACKRECT: FillSolid(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillSolid(hdc, rc, GetSysColor(COLOR_BACKGROUND)); return;
    case SS_WHITERECT: FillSolid(hdc, rc, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameSolid(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameSolid(hdc, rc, GetSysColor(COLOR_BACKGROUND)); return;
    case SS_WHITEFRAME: FrameSolid(hdc, rc, GetSysColor(COLOR_WINDOW)); return;
    case SS_ICON:
      FillBrush(hdc, rc, CtlColor(hwnd, hdc, CTLCOLOR_STATIC));
      if (st.icon != 0) DrawIcon(hdc, 0, 0, st.icon);
      return;
    default: break;
  }
  if (!IsText(type)) return;
  FillBrush(hdc, rc, CtlColor(hwnd, hdc, CTLCOLOR_STATIC));
  std::string text = WindowText(hwnd);
  if (text.empty()) return;
  HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
  SetBkMode(hdc, TRANSPARENT);
  if ((style & WS_DISABLED) != 0) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &rc, TextFormat(style));
  if (oldFont != 0) SelectObject(hdc, oldFont);
}

void Redraw(HWND hwnd, const StaticState& st) {
  PaintNow(hwnd, [&](HDC hdc) { Draw(hwnd, st, hdc); });
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<StaticState> st;
  LRESULT result = 0;
  if (msg == WM_SETFONT) {
    // Asked to redraw, a static shows its new font at once rather than at the next WM_PAINT.
    ControlPrologue(hwnd, msg, wParam, 0, &st, &result);
    if (st != nullptr && LowWord(lParam) != 0 && IsWindow(hwnd)) Redraw(hwnd, *st);
    return result;
  }
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  switch (msg) {
    case WM_CREATE: {
      // An icon comes by the name of the window text and sizes the control to itself.
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (TypeOf(StyleOf(hwnd)) == SS_ICON && cs != nullptr && cs->lpszName != nullptr &&
          (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0] != '\0')) {
        st->icon = LoadIcon(cs->hInstance, cs->lpszName);
        if (st->icon != 0)
          SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_NCDESTROY: DetachState(hwnd); break;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: return PaintMessage(hwnd, [&](HDC hdc) { Draw(hwnd, *st, hdc); });
    case WM_ENABLE: Redraw(hwnd, *st); return 0;
    case WM_SETTEXT:
      DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd, *st);
      return TRUE;
    case STM_GETICON: return st->icon;
    case STM_SETICON: {
      HICON old = st->icon;
      st->icon = static_cast<HICON>(wParam);
      Redraw(hwnd, *st);
      return old;
    }
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16::user
