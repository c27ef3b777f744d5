// The non-client area of Windows 3.1: frames, caption with its system menu box and minimize
// and maximize boxes, the menu bar and the scroll bars; sizes and hit testing.
#include <algorithm>

#include "user/scrollbar.h"
#include "user/userstate.h"
#include "win16.h"

namespace win16 {

using namespace user;

namespace {

INT Metric(INT index) { return GetSystemMetrics(index); }

// The metrics the frame is built from.
constexpr INT kCyCaption = SM_CYCAPTION, kCxBorder = SM_CXBORDER, kCyBorder = SM_CYBORDER,
              kCxDlgFrame = SM_CXDLGFRAME, kCyDlgFrame = SM_CYDLGFRAME, kCxVScroll = SM_CXVSCROLL,
              kCyHScroll = SM_CYHSCROLL, kCyMenu = SM_CYMENU, kCxSize = SM_CXSIZE,
              kCxFrame = SM_CXFRAME, kCyFrame = SM_CYFRAME, kCxMinTrack = SM_CXMINTRACK,
              kCyMinTrack = SM_CYMINTRACK;

bool HasDlgFrame(DWORD style, DWORD ex) {
  return (ex & WS_EX_DLGMODALFRAME) != 0 ||
         ((style & WS_DLGFRAME) != 0 && (style & WS_BORDER) == 0);
}

bool HasThickFrame(DWORD style, DWORD ex) {
  return (style & WS_THICKFRAME) != 0 && !HasDlgFrame(style, ex);
}

bool HasBorder(DWORD style, DWORD ex) {
  return HasDlgFrame(style, ex) || HasThickFrame(style, ex) || (style & WS_BORDER) != 0;
}

INT FrameX(DWORD style, DWORD ex) {
  if (HasDlgFrame(style, ex)) return Metric(kCxDlgFrame);
  if (HasThickFrame(style, ex)) return Metric(kCxFrame);
  if ((style & WS_BORDER) != 0) return Metric(kCxBorder);
  return 0;
}

INT FrameY(DWORD style, DWORD ex) {
  if (HasDlgFrame(style, ex)) return Metric(kCyDlgFrame);
  if (HasThickFrame(style, ex)) return Metric(kCyFrame);
  if ((style & WS_BORDER) != 0) return Metric(kCyBorder);
  return 0;
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

namespace user {

RECT NcCalcClient(DWORD style, DWORD ex, bool menu, RECT r) {
  if ((style & WS_MINIMIZE) != 0) return r;
  INT fx = FrameX(style, ex);
  INT fy = FrameY(style, ex);
  r.left = static_cast<INT>(r.left + fx);
  r.right = static_cast<INT>(r.right - fx);
  r.top = static_cast<INT>(r.top + fy);
  r.bottom = static_cast<INT>(r.bottom - fy);
  // The caption's own border line is the frame's top line, so one border is shared.
  if ((style & WS_CAPTION) == WS_CAPTION)
    r.top = static_cast<INT>(r.top + Metric(kCyCaption) - Metric(kCyBorder));
  if (menu) r.top = static_cast<INT>(r.top + Metric(kCyMenu) + Metric(kCyBorder));
  bool border = HasBorder(style, ex);
  if ((style & WS_VSCROLL) != 0)
    r.right = static_cast<INT>(r.right - Metric(kCxVScroll) + (border ? Metric(kCxBorder) : 0));
  if ((style & WS_HSCROLL) != 0)
    r.bottom = static_cast<INT>(r.bottom - Metric(kCyHScroll) + (border ? Metric(kCyBorder) : 0));
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  return r;
}

LRESULT NcHitTest(Wnd& w, POINT p) {
  RECT win = ScreenWindowRect(w);
  if (!Inside(win, p)) return HTNOWHERE;
  if ((w.style & WS_MINIMIZE) != 0) return HTCAPTION;
  if (Inside(ScreenClientRect(w), p)) return HTCLIENT;
  DWORD style = w.style;
  INT fx = FrameX(style, w.exStyle);
  INT fy = FrameY(style, w.exStyle);
  RECT inner{static_cast<INT>(win.left + fx), static_cast<INT>(win.top + fy),
             static_cast<INT>(win.right - fx), static_cast<INT>(win.bottom - fy)};
  if (!Inside(inner, p)) {
    if (!HasThickFrame(style, w.exStyle) || (style & WS_MAXIMIZE) != 0) return HTBORDER;
    // Corners reach along the frame as far as a caption box is wide.
    INT corner = static_cast<INT>(Metric(kCxSize) + fx);
    bool left = p.x < win.left + corner, right = p.x >= win.right - corner;
    bool top = p.y < win.top + corner, bottom = p.y >= win.bottom - corner;
    if (p.y < inner.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= inner.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < inner.left) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  INT y = inner.top;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    INT bottom = static_cast<INT>(y + Metric(kCyCaption) - Metric(kCyBorder));
    if (p.y < bottom) {
      INT box = Metric(kCxSize);
      if ((style & WS_SYSMENU) != 0 && p.x < inner.left + box) return HTSYSMENU;
      INT x = inner.right;
      if ((style & WS_MAXIMIZEBOX) != 0) {
        if (p.x >= x - box) return HTMAXBUTTON;
        x = static_cast<INT>(x - box);
      }
      if ((style & WS_MINIMIZEBOX) != 0 && p.x >= x - box) return HTMINBUTTON;
      return HTCAPTION;
    }
    y = bottom;
  }
  if ((style & WS_CHILD) == 0 && w.hMenu != 0 && p.y < y + Metric(kCyMenu) + Metric(kCyBorder))
    return HTMENU;
  RECT client = ScreenClientRect(w);
  if ((style & WS_VSCROLL) != 0 && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((style & WS_HSCROLL) != 0 && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  return HTNOWHERE;
}

void MinMaxInfo(Wnd& w, MINMAXINFO* info) {
  UserState* s = State();
  INT cx = s->machine.Config().screenWidth;
  INT cy = s->machine.Config().screenHeight;
  if ((w.style & WS_CHILD) != 0) {
    if (Wnd* parent = FindWnd(*s, w.parent)) {
      cx = static_cast<INT>(parent->rcClient.right - parent->rcClient.left);
      cy = static_cast<INT>(parent->rcClient.bottom - parent->rcClient.top);
    }
  }
  // A maximized window puts its frame just off the edges of the screen.
  INT fx = HasThickFrame(w.style, w.exStyle) ? Metric(kCxFrame) : FrameX(w.style, w.exStyle);
  INT fy = HasThickFrame(w.style, w.exStyle) ? Metric(kCyFrame) : FrameY(w.style, w.exStyle);
  *info = MINMAXINFO{};
  info->ptMaxSize = POINT{static_cast<INT>(cx + 2 * fx), static_cast<INT>(cy + 2 * fy)};
  info->ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
  info->ptMinTrackSize = POINT{Metric(kCxMinTrack), Metric(kCyMinTrack)};
  info->ptMaxTrackSize = info->ptMaxSize;
}

}  // namespace user

namespace {

void Fill(HDC hdc, const RECT& r, COLORREF color) {
  if (RectEmpty(r)) return;
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(hdc, brush);
  PatBlt(hdc, r.left, r.top, static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top),
         PATCOPY);
  SelectObject(hdc, old);
  DeleteObject(brush);
}

// A one-pixel outline of r inside r.
void Outline(HDC hdc, const RECT& r, COLORREF color) {
  Fill(hdc, RECT{r.left, r.top, r.right, static_cast<INT>(r.top + 1)}, color);
  Fill(hdc, RECT{r.left, static_cast<INT>(r.bottom - 1), r.right, r.bottom}, color);
  Fill(hdc, RECT{r.left, r.top, static_cast<INT>(r.left + 1), r.bottom}, color);
  Fill(hdc, RECT{static_cast<INT>(r.right - 1), r.top, r.right, r.bottom}, color);
}

RECT Inset(RECT r, INT d) {
  return RECT{static_cast<INT>(r.left + d), static_cast<INT>(r.top + d),
              static_cast<INT>(r.right - d), static_cast<INT>(r.bottom - d)};
}

// A triangle of rows shrinking by two pixels, pointing up or down, centred in the box.
void Arrow(HDC hdc, const RECT& box, bool up, COLORREF color) {
  INT cx = static_cast<INT>((box.left + box.right) / 2);
  INT rows = 4;
  INT top = static_cast<INT>((box.top + box.bottom) / 2 - rows / 2);
  for (INT i = 0; i < rows; ++i) {
    INT half = static_cast<INT>(up ? i : rows - 1 - i);
    Fill(hdc,
         RECT{static_cast<INT>(cx - half - 1), static_cast<INT>(top + i),
              static_cast<INT>(cx + half), static_cast<INT>(top + i + 1)},
         color);
  }
}

void CaptionBox(HDC hdc, RECT box, int kind) {
  // 0 system menu box, 1 minimize, 2 maximize, 3 restore.
  Fill(hdc, box, GetSysColor(COLOR_BTNFACE));
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  if (kind == 0) {
    // The bar of the system menu box: white with a dark shadow.
    INT midY = static_cast<INT>((box.top + box.bottom) / 2);
    RECT bar{static_cast<INT>(box.left + 3), static_cast<INT>(midY - 1),
             static_cast<INT>(box.right - 4), static_cast<INT>(midY + 1)};
    Fill(hdc, RectOffset(bar, 1, 1), GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, bar, RGB(255, 255, 255));
    return;
  }
  Fill(hdc, RECT{static_cast<INT>(box.right - 1), box.top, box.right, box.bottom},
       GetSysColor(COLOR_BTNSHADOW));
  Fill(hdc, RECT{box.left, static_cast<INT>(box.bottom - 1), box.right, box.bottom},
       GetSysColor(COLOR_BTNSHADOW));
  RECT glyph = box;
  if (kind == 3) {
    glyph.bottom = static_cast<INT>((box.top + box.bottom) / 2);
    Arrow(hdc, glyph, true, text);
    glyph.top = glyph.bottom;
    glyph.bottom = box.bottom;
    Arrow(hdc, glyph, false, text);
  } else {
    Arrow(hdc, glyph, kind == 2, text);
  }
}

}  // namespace

namespace user {

void NcPaint(Wnd& w) {
  if (!ReallyVisible(w) || (w.style & WS_MINIMIZE) != 0) return;
  HDC hdc = WindowDC(w, false, nullptr);
  RECT win = RectOffset(ScreenWindowRect(w), 0, 0);
  RECT box{0, 0, static_cast<INT>(win.right - win.left), static_cast<INT>(win.bottom - win.top)};
  bool active = w.frameActive;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  DWORD style = w.style;
  INT fx = FrameX(style, w.exStyle);
  if (HasBorder(style, w.exStyle)) Outline(hdc, box, frame);
  if (HasThickFrame(style, w.exStyle) || HasDlgFrame(style, w.exStyle)) {
    COLORREF border = GetSysColor(HasDlgFrame(style, w.exStyle)
                                      ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                      : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    for (INT i = 1; i < fx - 1; ++i) Outline(hdc, Inset(box, i), border);
    if (HasThickFrame(style, w.exStyle))
      Outline(hdc, Inset(box, static_cast<INT>(fx - 1)), frame);
    else
      Outline(hdc, Inset(box, static_cast<INT>(fx - 1)), border);
  }
  RECT inner = Inset(box, fx);
  if ((style & WS_CAPTION) == WS_CAPTION) {
    INT height = static_cast<INT>(Metric(kCyCaption) - Metric(kCyBorder));
    RECT caption{inner.left, inner.top, inner.right, static_cast<INT>(inner.top + height - 1)};
    Fill(hdc, caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    Fill(hdc, RECT{inner.left, caption.bottom, inner.right, static_cast<INT>(caption.bottom + 1)},
         frame);
    INT size = Metric(kCxSize);
    if ((style & WS_SYSMENU) != 0) {
      RECT sys{caption.left, caption.top, static_cast<INT>(caption.left + size - 1),
               caption.bottom};
      CaptionBox(hdc, sys, 0);
      Fill(hdc, RECT{sys.right, caption.top, static_cast<INT>(sys.right + 1), caption.bottom},
           frame);
    }
    RECT title = caption;
    if ((style & WS_SYSMENU) != 0) title.left = static_cast<INT>(caption.left + size);
    INT right = caption.right;
    if ((style & WS_MAXIMIZEBOX) != 0) {
      RECT max{static_cast<INT>(right - size + 1), caption.top, right, caption.bottom};
      CaptionBox(hdc, max, (style & WS_MAXIMIZE) != 0 ? 3 : 2);
      Fill(hdc, RECT{static_cast<INT>(max.left - 1), caption.top, max.left, caption.bottom}, frame);
      right = static_cast<INT>(right - size);
    }
    if ((style & WS_MINIMIZEBOX) != 0) {
      RECT min{static_cast<INT>(right - size + 1), caption.top, right, caption.bottom};
      CaptionBox(hdc, min, 1);
      Fill(hdc, RECT{static_cast<INT>(min.left - 1), caption.top, min.left, caption.bottom}, frame);
      right = static_cast<INT>(right - size);
    }
    // The title is centred in the caption between the boxes, in the system font.
    title.right = right;
    if (!w.text.empty() && !RectEmpty(title)) {
      HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      DrawText(hdc, w.text.c_str(), static_cast<INT>(w.text.size()), &title,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(hdc, oldFont);
    }
  }
  ReleaseDC(w.hwnd, hdc);
  // The standard scroll bars, in the look of the scroll-bar control.
  for (INT bar : {SB_HORZ, SB_VERT}) PaintWindowScrollBar(w.hwnd, bar);
}

}  // namespace user

}  // namespace win16
