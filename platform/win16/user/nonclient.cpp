// The non-client area of Windows 3.1: frames, caption with its system menu box and minimize
// and maximize boxes, the menu bar and the scroll bars; sizes and hit testing.
#include <algorithm>

#include "user/glyphs.h"
#include "user/menustate.h"
#include "user/scrollbar.h"
#include "user/userstate.h"
#include "win16.h"

namespace win16 {

using namespace user;

namespace {

// Turns style bits and system metrics into the layout of a window's border parts. FrameX and
// FrameY give the thickness of one side; NcCalcClientRect cuts it, the caption, the menu bar and
// the scroll bars off the window to leave the client, and NcHitTest goes the other way and names
// the part under a screen point. NcPaint draws the same parts in window coordinates, so the three
// have to agree on each width. MinMaxInfo adds the sizes a window may take when it is maximized or
// tracked.
INT Metric(INT index) { return GetSystemMetrics(index); }

// The metrics the frame is built from.
constexpr INT kCyCaption = SM_CYCAPTION, kCxBorder = SM_CXBORDER, kCyBorder = SM_CYBORDER,
              kCxDlgFrame = SM_CXDLGFRAME, kCyDlgFrame = SM_CYDLGFRAME, kCxVScroll = SM_CXVSCROLL,
              kCyHScroll = SM_CYHSCROLL, kCyMenu = SM_CYMENU, kCxSize = SM_CXSIZE,
              kCxFrame = SM_CXFRAME, kCyFrame = SM_CYFRAME, kCxMinTrack = SM_CXMINTRACK,
              kCyMinTrack = SM_CYMINTRACK;

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a captioned window has no dialog frame
// through its style; only WS_EX_DLGMODALFRAME gives it one.
bool HasDlgFrame(DWORD style, DWORD ex) {
  return (ex & WS_EX_DLGMODALFRAME) != 0 ||
         ((style & WS_DLGFRAME) != 0 && (style & WS_BORDER) == 0);
}

// A dialog frame wins over WS_THICKFRAME, so the two tests are never both true.
bool HasThickFrame(DWORD style, DWORD ex) {
  return (style & WS_THICKFRAME) != 0 && !HasDlgFrame(style, ex);
}

bool HasBorder(DWORD style, DWORD ex) {
  return HasDlgFrame(style, ex) || HasThickFrame(style, ex) || (style & WS_BORDER) != 0;
}

// The thin border is tested last: a sizable window with a caption also carries WS_BORDER and must
// get the wide SM_CXFRAME, not one line.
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

}  // namespace

namespace user {

RECT NcCalcClient(DWORD style, DWORD ex, bool menu, RECT r) {
  return NcCalcClientRect(style, ex,
                          menu ? static_cast<INT>(Metric(kCyMenu) + Metric(kCyBorder)) : 0, r);
}

// Stops after the caption: the menu bar and the scroll bars are still inside the result.
RECT NcBelowCaption(DWORD style, DWORD ex, RECT r) {
  if ((style & WS_MINIMIZE) != 0) return r;
  r.left = static_cast<INT>(r.left + FrameX(style, ex));
  r.right = static_cast<INT>(r.right - FrameX(style, ex));
  r.top = static_cast<INT>(r.top + FrameY(style, ex));
  r.bottom = static_cast<INT>(r.bottom - FrameY(style, ex));
  if ((style & WS_CAPTION) == WS_CAPTION)
    r.top = static_cast<INT>(r.top + Metric(kCyCaption) - Metric(kCyBorder));
  return r;
}

bool NcHasBorder(DWORD style, DWORD ex) { return HasBorder(style, ex); }

// Works from the outside in: frame, caption, menu bar, then scroll bars. A minimized window has no
// such parts and keeps its full rectangle.
RECT NcCalcClientRect(DWORD style, DWORD ex, INT menuHeight, RECT r) {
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
  r.top = static_cast<INT>(r.top + menuHeight);
  bool border = HasBorder(style, ex);
  // With a border the bar's outer line lies on the frame line, so one border is given back: right
  // edge 200, bar 17 and border 1 leave 200 - 17 + 1 = 184.
  if ((style & WS_VSCROLL) != 0)
    r.right = static_cast<INT>(r.right - Metric(kCxVScroll) + (border ? Metric(kCxBorder) : 0));
  if ((style & WS_HSCROLL) != 0)
    r.bottom = static_cast<INT>(r.bottom - Metric(kCyHScroll) + (border ? Metric(kCyBorder) : 0));
  // A window too small for its parts gets an empty client, not one with its edges swapped.
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  return r;
}

// Tests the client before the frame, in screen coordinates; the order matters, since each later
// test assumes the earlier ones failed.
LRESULT NcHitTest(Wnd& w, POINT p) {
  RECT win = ScreenWindowRect(w);
  if (!RectContains(win, p)) return HTNOWHERE;
  if ((w.style & WS_MINIMIZE) != 0) return HTCAPTION;
  if (RectContains(ScreenClientRect(w), p)) return HTCLIENT;
  DWORD style = w.style;
  INT fx = FrameX(style, w.exStyle);
  INT fy = FrameY(style, w.exStyle);
  RECT inner{static_cast<INT>(win.left + fx), static_cast<INT>(win.top + fy),
             static_cast<INT>(win.right - fx), static_cast<INT>(win.bottom - fy)};
  if (!RectContains(inner, p)) {
    if (!HasThickFrame(style, w.exStyle) || (style & WS_MAXIMIZE) != 0) return HTBORDER;
    // Corners reach along the frame as far as a caption box is wide.
    INT corner = static_cast<INT>(Metric(kCxSize) + fx);
    // With a box of 18 and a frame of 4 a corner reaches 22 pixels from each end. On a window
    // narrower than two corners left and right can both be true; left and top are asked first and
    // win.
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
      // The boxes are counted from the right, and x moves only if there is a maximize box: with
      // inner.right 200 and boxes of 18, maximize starts at 182 and minimize at 164, or at 182
      // when it stands alone.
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
  if (INT bar = NcMenuHeight(w, win); bar > 0 && p.y < y + bar) return HTMENU;
  RECT client = ScreenClientRect(w);
  // The square where both bars meet is right of the client and below it, so it matches neither
  // test and falls through to HTNOWHERE.
  if ((style & WS_VSCROLL) != 0 && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((style & WS_HSCROLL) != 0 && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  return HTNOWHERE;
}

void MinMaxInfo(Wnd& w, MINMAXINFO* info) {
  UserState* s = State();
  INT cx = s->machine.Config().screenWidth;
  INT cy = s->machine.Config().screenHeight;
  // A child is maximized over its parent's client, not the screen; if the parent is not found the
  // screen size stays.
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
  // On a 640 by 480 screen with a frame of 4 this is 648 by 488, placed at -4, -4, so what lies
  // inside the frame fills the screen exactly.
  info->ptMaxSize = POINT{static_cast<INT>(cx + 2 * fx), static_cast<INT>(cy + 2 * fy)};
  info->ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
  info->ptMinTrackSize = POINT{Metric(kCxMinTrack), Metric(kCyMinTrack)};
  // Any window, a child too, may be sized up to the screen and its frame: a child can stand
  // larger than its parent (an MDI child larger than the client brings the client's bars).
  info->ptMaxTrackSize =
      POINT{static_cast<INT>(s->machine.Config().screenWidth + 2 * fx),
            static_cast<INT>(s->machine.Config().screenHeight + 2 * fy)};
}

void NcPaint(Wnd& w) {
  if (!ReallyVisible(w) || (w.style & WS_MINIMIZE) != 0) return;
  HDC hdc = WindowDC(w, false, nullptr);
  RECT win = RectOffset(ScreenWindowRect(w), 0, 0);
  RECT box{0, 0, static_cast<INT>(win.right - win.left), static_cast<INT>(win.bottom - win.top)};
  bool active = w.frameActive;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  DWORD style = w.style;
  INT fx = FrameX(style, w.exStyle);
  if (HasBorder(style, w.exStyle)) FrameSolid(hdc, box, frame);
  if (HasThickFrame(style, w.exStyle) || HasDlgFrame(style, w.exStyle)) {
    COLORREF border = GetSysColor(HasDlgFrame(style, w.exStyle)
                                      ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                      : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    // The outer line is ring 0. With fx 4 this draws rings 1 and 2, and the call after it ring 3:
    // in the frame colour for a thick frame, in the border colour for a dialog frame.
    for (INT i = 1; i < fx - 1; ++i)
      FrameSolid(hdc, RectInflate(box, static_cast<INT>(-i), static_cast<INT>(-i)), border);
    if (HasThickFrame(style, w.exStyle))
      FrameSolid(hdc, RectInflate(box, static_cast<INT>(1 - fx), static_cast<INT>(1 - fx)), frame);
    else
      FrameSolid(hdc, RectInflate(box, static_cast<INT>(1 - fx), static_cast<INT>(1 - fx)), border);
  }
  RECT inner = RectInflate(box, static_cast<INT>(-fx), static_cast<INT>(-fx));
  if ((style & WS_CAPTION) == WS_CAPTION) {
    INT height = static_cast<INT>(Metric(kCyCaption) - Metric(kCyBorder));
    // The last row of the caption's height is kept for the line under it: a height of 19 gives 18
    // rows of colour and one of frame.
    RECT caption{inner.left, inner.top, inner.right, static_cast<INT>(inner.top + height - 1)};
    FillSolid(hdc, caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillSolid(hdc,
              RECT{inner.left, caption.bottom, inner.right, static_cast<INT>(caption.bottom + 1)},
              frame);
    INT size = Metric(kCxSize);
    if ((style & WS_SYSMENU) != 0) {
      // The box is one pixel narrower than SM_CXSIZE and its dividing line takes the last one, so
      // together they match the width NcHitTest uses.
      RECT sys{caption.left, caption.top, static_cast<INT>(caption.left + size - 1),
               caption.bottom};
      DrawCaptionButton(hdc, sys, (style & WS_CHILD) != 0 ? kDocumentBox : OBM_CLOSE);
      FillSolid(hdc, RECT{sys.right, caption.top, static_cast<INT>(sys.right + 1), caption.bottom},
                frame);
    }
    RECT title = caption;
    if ((style & WS_SYSMENU) != 0) title.left = static_cast<INT>(caption.left + size);
    INT right = caption.right;
    if ((style & WS_MAXIMIZEBOX) != 0) {
      RECT max{static_cast<INT>(right - size + 1), caption.top, right, caption.bottom};
      DrawCaptionButton(hdc, max, (style & WS_MAXIMIZE) != 0 ? OBM_RESTORE : OBM_ZOOM);
      FillSolid(hdc, RECT{static_cast<INT>(max.left - 1), caption.top, max.left, caption.bottom},
                frame);
      right = static_cast<INT>(right - size);
    }
    if ((style & WS_MINIMIZEBOX) != 0) {
      RECT min{static_cast<INT>(right - size + 1), caption.top, right, caption.bottom};
      DrawCaptionButton(hdc, min, OBM_REDUCE);
      FillSolid(hdc, RECT{static_cast<INT>(min.left - 1), caption.top, min.left, caption.bottom},
                frame);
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
  PaintMenuBar(w, hdc);
  PaintWindowScrollBars(w, hdc);
  ReleaseDC(w.hwnd, hdc);
}

}  // namespace user

}  // namespace win16
