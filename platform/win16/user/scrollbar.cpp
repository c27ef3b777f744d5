// Scroll bars: the SCROLLBAR control, the scroll-bar functions of controls and of windows'
// own bars, and the layout, drawing and tracking both kinds share.
#include "user/scrollbar.h"

#include <algorithm>

#include "user/control.h"
#include "user/modalloop.h"

namespace win16::user {

namespace {

struct ScrollBarState : ControlState {
  ScrollInfo info;
};

constexpr UINT kTrackTimer = 0x7FF0;

int Along(const ScrollLayout& l, POINT p) {
  return l.vertical ? p.y - l.rect.top : p.x - l.rect.left;
}

// The strip of the bar from a to b along it, inside the frame across it.
RECT Segment(const ScrollLayout& l, int a, int b) {
  const RECT& r = l.rect;
  if (l.vertical)
    return RECT{static_cast<INT>(r.left + 1), static_cast<INT>(r.top + a),
                static_cast<INT>(r.right - 1), static_cast<INT>(r.top + b)};
  return RECT{static_cast<INT>(r.left + a), static_cast<INT>(r.top + 1),
              static_cast<INT>(r.left + b), static_cast<INT>(r.bottom - 1)};
}

// The full-width line across the bar at a.
RECT Across(const ScrollLayout& l, int a) {
  const RECT& r = l.rect;
  if (l.vertical)
    return RECT{r.left, static_cast<INT>(r.top + a), r.right, static_cast<INT>(r.top + a + 1)};
  return RECT{static_cast<INT>(r.left + a), r.top, static_cast<INT>(r.left + a + 1), r.bottom};
}

void DrawFace(HDC hdc, const RECT& face, bool pushed) {
  if (RectEmpty(face)) return;
  FillColor(hdc, face, GetSysColor(COLOR_BTNFACE));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const INT l = face.left, t = face.top, r = face.right, b = face.bottom;
  if (pushed) {
    FillColor(hdc, RECT{l, t, r, static_cast<INT>(t + 1)}, shadow);
    FillColor(hdc, RECT{l, t, static_cast<INT>(l + 1), b}, shadow);
    return;
  }
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  FillColor(hdc, RECT{l, t, static_cast<INT>(r - 1), static_cast<INT>(t + 1)}, light);
  FillColor(hdc, RECT{l, t, static_cast<INT>(l + 1), static_cast<INT>(b - 1)}, light);
  FillColor(hdc, RECT{l, static_cast<INT>(b - 1), r, b}, shadow);
  FillColor(hdc, RECT{static_cast<INT>(r - 1), t, r, b}, shadow);
}

enum class Direction { Up, Down, Left, Right };

// A triangle of four rows, 1, 3, 5 and 7 pixels wide, centred in the face.
void DrawArrow(HDC hdc, const RECT& face, Direction d, bool pushed, bool enabled) {
  if (RectEmpty(face)) return;
  const COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
  int cx = (face.left + face.right) / 2 + (pushed ? 1 : 0);
  int cy = (face.top + face.bottom) / 2 + (pushed ? 1 : 0);
  for (int i = 0; i < 4; ++i) {
    int half = (d == Direction::Up || d == Direction::Left) ? i : 3 - i;
    int at = i - 2;
    RECT r = (d == Direction::Up || d == Direction::Down)
                 ? RECT{static_cast<INT>(cx - half), static_cast<INT>(cy + at),
                        static_cast<INT>(cx + half + 1), static_cast<INT>(cy + at + 1)}
                 : RECT{static_cast<INT>(cx + at), static_cast<INT>(cy - half),
                        static_cast<INT>(cx + at + 1), static_cast<INT>(cy + half + 1)};
    FillColor(hdc, RectIntersect(r, face), color);
  }
}

WPARAM CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

bool UpSide(ScrollPart part) { return part == ScrollPart::LineUp || part == ScrollPart::PageUp; }

std::shared_ptr<ScrollBarState> ControlOf(HWND hwnd) { return StateOf<ScrollBarState>(hwnd); }

ScrollInfo* InfoOf(HWND hwnd, INT bar) {
  if (bar == SB_CTL) {
    auto st = ControlOf(hwnd);
    return st != nullptr ? &st->info : nullptr;
  }
  return WindowScrollInfo(hwnd, bar);
}

void DrawControl(HWND hwnd, const ScrollBarState& st, HDC hdc) {
  RECT rc = ClientRectOf(hwnd);
  const DWORD style = StyleOf(hwnd);
  if ((style & SBS_SIZEBOX) != 0) {
    FillColor(hdc, rc, GetSysColor(COLOR_BTNFACE));
    return;
  }
  ScrollInfo info = st.info;
  if ((style & WS_DISABLED) != 0) info.disabled = ESB_DISABLE_BOTH;
  DrawScrollBar(hdc, rc, (style & SBS_VERT) != 0, info, CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR));
}

void RedrawControl(HWND hwnd) {
  auto st = ControlOf(hwnd);
  if (st != nullptr) PaintNow(hwnd, [&](HDC hdc) { DrawControl(hwnd, *st, hdc); });
}

void Redraw(HWND hwnd, INT bar) {
  if (bar == SB_CTL)
    RedrawControl(hwnd);
  else
    PaintWindowScrollBar(hwnd, bar);
}

// The bars a call names: SB_BOTH is both of a window's own.
std::vector<INT> BarsOf(INT bar) {
  if (bar == SB_BOTH) return {SB_HORZ, SB_VERT};
  if (bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL) return {bar};
  return {};
}

DWORD StyleBit(INT bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

}  // namespace

INT ScrollLayout::Length() const {
  return static_cast<INT>(vertical ? rect.bottom - rect.top : rect.right - rect.left);
}

INT ScrollLayout::Thickness() const {
  return static_cast<INT>(vertical ? rect.right - rect.left : rect.bottom - rect.top);
}

ScrollLayout LayoutScrollBar(const RECT& rect, bool vertical, const ScrollInfo& info) {
  ScrollLayout l;
  l.rect = rect;
  l.vertical = vertical;
  const int len = std::max<int>(l.Length(), 0);
  const int thick = std::max<int>(l.Thickness(), 0);
  l.arrow = static_cast<INT>(len < 2 * thick ? len / 2 : thick);
  const int shaft = len - 2 * l.arrow;
  const int range = info.maxPos - info.minPos;
  if (range > 0 && (info.disabled & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH && thick > 0 &&
      shaft >= thick) {
    const int at = std::clamp(info.pos - info.minPos, 0, range);
    l.thumbSize = static_cast<INT>(thick);
    l.thumbStart = static_cast<INT>(l.arrow + ((shaft - thick) * at + range / 2) / range);
  }
  return l;
}

ScrollPart HitScrollBar(const ScrollLayout& l, POINT p) {
  if (!Contains(l.rect, p)) return ScrollPart::None;
  const int along = Along(l, p);
  if (along < l.arrow) return ScrollPart::LineUp;
  if (along >= l.Length() - l.arrow) return ScrollPart::LineDown;
  if (l.thumbSize == 0) return ScrollPart::None;
  if (along < l.thumbStart) return ScrollPart::PageUp;
  if (along < l.thumbStart + l.thumbSize) return ScrollPart::Thumb;
  return ScrollPart::PageDown;
}

INT ScrollPosAt(const ScrollLayout& l, const ScrollInfo& info, INT thumbStart) {
  const int travel = l.Length() - 2 * l.arrow - l.thumbSize;
  const int range = info.maxPos - info.minPos;
  if (travel <= 0 || range <= 0) return info.minPos;
  const int at = std::clamp(thumbStart - l.arrow, 0, travel);
  return static_cast<INT>(info.minPos + (at * range + travel / 2) / travel);
}

void DrawScrollBar(HDC hdc, const RECT& rect, bool vertical, const ScrollInfo& info, HBRUSH shaft,
                   ScrollPart pressed, INT dragThumb) {
  if (RectEmpty(rect)) return;
  const ScrollLayout l = LayoutScrollBar(rect, vertical, info);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const int len = l.Length();
  FrameColor(hdc, rect, frame);
  FillBrush(hdc, Segment(l, l.arrow, len - l.arrow), shaft);
  if (l.arrow >= 2) {
    FillColor(hdc, Across(l, l.arrow - 1), frame);
    FillColor(hdc, Across(l, len - l.arrow), frame);
    RECT first = Segment(l, 1, l.arrow - 1), last = Segment(l, len - l.arrow + 1, len - 1);
    bool firstPushed = pressed == ScrollPart::LineUp, lastPushed = pressed == ScrollPart::LineDown;
    DrawFace(hdc, first, firstPushed);
    DrawFace(hdc, last, lastPushed);
    DrawArrow(hdc, first, vertical ? Direction::Up : Direction::Left, firstPushed,
              (info.disabled & ESB_DISABLE_LTUP) == 0);
    DrawArrow(hdc, last, vertical ? Direction::Down : Direction::Right, lastPushed,
              (info.disabled & ESB_DISABLE_RTDN) == 0);
  }
  if (l.thumbSize == 0) return;
  const int start = dragThumb >= 0 ? dragThumb : l.thumbStart;
  if (pressed == ScrollPart::PageUp) {
    RECT part = Segment(l, l.arrow, start);
    if (!RectEmpty(part)) InvertRect(hdc, &part);
  } else if (pressed == ScrollPart::PageDown) {
    RECT part = Segment(l, start + l.thumbSize, len - l.arrow);
    if (!RectEmpty(part)) InvertRect(hdc, &part);
  }
  FillColor(hdc, Across(l, start), frame);
  FillColor(hdc, Across(l, start + l.thumbSize - 1), frame);
  DrawFace(hdc, Segment(l, start + 1, start + l.thumbSize - 1), false);
}

void DrawArrowBox(HDC hdc, const RECT& box, bool down, bool pushed, bool enabled) {
  if (RectEmpty(box)) return;
  FrameColor(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
  RECT face = Inflate(box, -1, -1);
  DrawFace(hdc, face, pushed);
  DrawArrow(hdc, face, down ? Direction::Down : Direction::Up, pushed, enabled);
}

void TrackScrollBar(const ScrollTrack& track, POINT start) {
  if (!IsWindow(track.hwnd) || !track.info) return;
  ScrollInfo info = track.info();
  const ScrollLayout first = LayoutScrollBar(track.rect, track.vertical, info);
  const ScrollPart part = HitScrollBar(first, start);
  if (part == ScrollPart::None) return;
  if (part != ScrollPart::Thumb &&
      (info.disabled & (UpSide(part) ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)) != 0)
    return;
  const UINT message = track.vertical ? WM_VSCROLL : WM_HSCROLL;
  auto send = [&](WPARAM code, INT pos) {
    if (IsWindow(track.notify))
      SendMessage(track.notify, message, code, MAKELPARAM(static_cast<WORD>(pos), track.control));
  };
  const int grab = Along(first, start) - first.thumbStart;
  INT dragStart = first.thumbStart;
  INT dragPos = info.pos;
  bool held = true;
  bool ended = false;
  auto draw = [&] {
    if (!IsWindowVisible(track.hwnd)) return;
    HDC hdc = track.client ? GetDC(track.hwnd) : GetWindowDC(track.hwnd);
    HBRUSH shaft = track.shaft ? track.shaft(hdc) : SysColorBrush(COLOR_SCROLLBAR);
    DrawScrollBar(hdc, track.rect, track.vertical, track.info(), shaft,
                  held && !ended ? part : ScrollPart::None,
                  part == ScrollPart::Thumb && !ended ? dragStart : INT{-1});
    ReleaseDC(track.hwnd, hdc);
  };
  // Mouse points arrive in screen coordinates; the bar is in the area's.
  auto toArea = [&](POINT screen) {
    RECT area;
    if (track.client) {
      POINT o{0, 0};
      ClientToScreen(track.hwnd, &o);
      area.left = o.x;
      area.top = o.y;
    } else {
      GetWindowRect(track.hwnd, &area);
    }
    return POINT{static_cast<INT>(screen.x - area.left), static_cast<INT>(screen.y - area.top)};
  };
  SetCapture(track.hwnd);
  if (part != ScrollPart::Thumb) {
    send(CodeOf(part), 0);
    SetTimer(track.hwnd, kTrackTimer, kScrollFirstDelay, nullptr);
  }
  draw();
  ModalLoop loop;
  loop.filterCode = MSGF_SCROLLBAR;
  loop.done = [&] { return ended || !IsWindow(track.hwnd); };
  loop.handle = [&](MSG& m) {
    if (m.hwnd != track.hwnd) return false;
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      POINT p = toArea(m.pt);
      if (part == ScrollPart::Thumb) {
        const ScrollInfo now = track.info();
        const ScrollLayout l = LayoutScrollBar(track.rect, track.vertical, now);
        const int travelEnd = l.Length() - l.arrow - l.thumbSize;
        const INT at = static_cast<INT>(std::clamp(Along(l, p) - grab, int{l.arrow}, travelEnd));
        const INT pos = ScrollPosAt(l, now, at);
        if (at != dragStart) {
          dragStart = at;
          draw();
        }
        if (pos != dragPos) {
          dragPos = pos;
          send(SB_THUMBTRACK, pos);
        }
      } else {
        bool over =
            HitScrollBar(LayoutScrollBar(track.rect, track.vertical, track.info()), p) == part;
        if (over != held) {
          held = over;
          draw();
        }
      }
      if (m.message == WM_LBUTTONUP) ended = true;
      return true;
    }
    if (m.message == WM_TIMER && m.wParam == kTrackTimer) {
      if (held && part != ScrollPart::Thumb) {
        send(CodeOf(part), 0);
        draw();
      }
      SetTimer(track.hwnd, kTrackTimer, kScrollRepeatDelay, nullptr);
      return true;
    }
    // The other mouse messages of the window belong to the tracking.
    return (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
           (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK);
  };
  RunModalLoop(loop);
  if (!IsWindow(track.hwnd)) return;
  KillTimer(track.hwnd, kTrackTimer);
  if (GetCapture() == track.hwnd) ReleaseCapture();
  ended = true;
  if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, dragPos);
  send(SB_ENDSCROLL, 0);
  if (IsWindow(track.hwnd)) draw();
}

ScrollInfo* WindowScrollInfo(HWND hwnd, INT bar) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  if (w->scrollBars == nullptr) w->scrollBars = std::make_shared<ScrollBars>();
  return bar == SB_HORZ ? &w->scrollBars->horz : &w->scrollBars->vert;
}

bool WindowScrollBarRect(HWND hwnd, INT bar, RECT* rect) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT) || (w->style & StyleBit(bar)) == 0 ||
      (w->style & WS_MINIMIZE) != 0)
    return false;
  // Client and window rectangles in window coordinates.
  const RECT win = w->rcWindow;
  const RECT c = RectOffset(w->rcClient, -win.left, -win.top);
  const INT full = static_cast<INT>(win.right - win.left),
            high = static_cast<INT>(win.bottom - win.top);
  // A bordered window's bar lies over its border line, as NcCalcClient leaves room for it.
  const bool border = (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0 ||
                      (w->exStyle & WS_EX_DLGMODALFRAME) != 0;
  const INT b = border ? INT{1} : INT{0};
  if (bar == SB_VERT) {
    *rect = RECT{c.right, static_cast<INT>(c.top - b),
                 static_cast<INT>(c.right + GetSystemMetrics(SM_CXVSCROLL)),
                 static_cast<INT>((w->style & WS_HSCROLL) != 0 ? c.bottom : c.bottom + b)};
  } else {
    *rect = RECT{static_cast<INT>(c.left - b), c.bottom,
                 static_cast<INT>((w->style & WS_VSCROLL) != 0 ? c.right : c.right + b),
                 static_cast<INT>(c.bottom + GetSystemMetrics(SM_CYHSCROLL))};
  }
  *rect = RectIntersect(*rect, RECT{0, 0, full, high});
  return !RectEmpty(*rect);
}

void PaintWindowScrollBar(HWND hwnd, INT bar) {
  RECT r;
  ScrollInfo* info = WindowScrollInfo(hwnd, bar);
  if (info == nullptr || !IsWindowVisible(hwnd) || !WindowScrollBarRect(hwnd, bar, &r)) return;
  HDC hdc = GetWindowDC(hwnd);
  DrawScrollBar(hdc, r, bar == SB_VERT, *info, SysColorBrush(COLOR_SCROLLBAR));
  ReleaseDC(hwnd, hdc);
}

void TrackWindowScrollBar(HWND hwnd, INT bar, POINT screen) {
  ScrollTrack t;
  if (WindowScrollInfo(hwnd, bar) == nullptr || !WindowScrollBarRect(hwnd, bar, &t.rect)) return;
  t.hwnd = hwnd;
  t.client = false;
  t.vertical = bar == SB_VERT;
  t.notify = hwnd;
  t.info = [hwnd, bar] {
    ScrollInfo* info = WindowScrollInfo(hwnd, bar);
    return info != nullptr ? *info : ScrollInfo{};
  };
  RECT win;
  GetWindowRect(hwnd, &win);
  TrackScrollBar(
      t, POINT{static_cast<INT>(screen.x - win.left), static_cast<INT>(screen.y - win.top)});
}

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ScrollBarState> st;
  LRESULT result = 0;
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  const DWORD style = StyleOf(hwnd);
  const bool vertical = (style & SBS_VERT) != 0;
  switch (msg) {
    case WM_CREATE: {
      // The aligned styles take the system's thickness at that side of the given rectangle.
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs == nullptr || (style & SBS_SIZEBOX) != 0) return 0;
      INT x = cs->x, y = cs->y, cx = cs->cx, cy = cs->cy;
      if (vertical) {
        INT thick = GetSystemMetrics(SM_CXVSCROLL);
        if ((style & SBS_RIGHTALIGN) != 0) x = static_cast<INT>(x + cx - thick);
        if ((style & (SBS_LEFTALIGN | SBS_RIGHTALIGN)) != 0) cx = thick;
      } else {
        INT thick = GetSystemMetrics(SM_CYHSCROLL);
        if ((style & SBS_BOTTOMALIGN) != 0) y = static_cast<INT>(y + cy - thick);
        if ((style & (SBS_TOPALIGN | SBS_BOTTOMALIGN)) != 0) cy = thick;
      }
      if (x != cs->x || y != cs->y || cx != cs->cx || cy != cs->cy)
        SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY: DetachState(hwnd); break;
    case WM_PAINT: return PaintMessage(hwnd, [&](HDC hdc) { DrawControl(hwnd, *st, hdc); });
    case WM_ENABLE: RedrawControl(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if ((style & SBS_SIZEBOX) != 0) return 0;
      ScrollTrack t;
      t.hwnd = hwnd;
      t.rect = ClientRectOf(hwnd);
      t.vertical = vertical;
      t.notify = GetParent(hwnd);
      t.control = hwnd;
      t.info = [hwnd] {
        auto s = StateOf<ScrollBarState>(hwnd);
        return s != nullptr ? s->info : ScrollInfo{};
      };
      t.shaft = [hwnd](HDC hdc) { return CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR); };
      TrackScrollBar(t, PointOf(lParam));
      return 0;
    }
    case WM_KEYDOWN: {
      WPARAM code = SB_ENDSCROLL;
      switch (wParam) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
      }
      if (code == SB_ENDSCROLL) break;
      SendMessage(GetParent(hwnd), vertical ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(0, hwnd));
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT ||
          wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END) {
        SendMessage(GetParent(hwnd), vertical ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL,
                    MAKELPARAM(0, hwnd));
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16::user

namespace win16 {

using namespace user;

void SetScrollRange(HWND hwnd, INT bar, INT minPos, INT maxPos, BOOL redraw) {
  ScrollInfo* info =
      bar == SB_CTL || bar == SB_HORZ || bar == SB_VERT ? InfoOf(hwnd, bar) : nullptr;
  if (info == nullptr) return;
  info->minPos = minPos;
  info->maxPos = std::max(minPos, maxPos);
  info->pos = std::clamp(info->pos, info->minPos, info->maxPos);
  // A window's own bar shows while its range is not empty.
  if (bar != SB_CTL) {
    const bool want = info->maxPos > info->minPos;
    const bool has = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(bar)) != 0;
    if (want != has) {
      ShowScrollBar(hwnd, bar, want ? TRUE : FALSE);
      return;
    }
  }
  if (redraw) Redraw(hwnd, bar);
}

INT SetScrollPos(HWND hwnd, INT bar, INT pos, BOOL redraw) {
  ScrollInfo* info =
      bar == SB_CTL || bar == SB_HORZ || bar == SB_VERT ? InfoOf(hwnd, bar) : nullptr;
  if (info == nullptr) return 0;
  INT old = info->pos;
  info->pos = std::clamp(pos, info->minPos, info->maxPos);
  if (redraw && info->pos != old) Redraw(hwnd, bar);
  return old;
}

INT GetScrollPos(HWND hwnd, INT bar) {
  ScrollInfo* info =
      bar == SB_CTL || bar == SB_HORZ || bar == SB_VERT ? InfoOf(hwnd, bar) : nullptr;
  return info != nullptr ? info->pos : INT{0};
}

void GetScrollRange(HWND hwnd, INT bar, INT* minPos, INT* maxPos) {
  ScrollInfo* info =
      bar == SB_CTL || bar == SB_HORZ || bar == SB_VERT ? InfoOf(hwnd, bar) : nullptr;
  if (minPos != nullptr) *minPos = info != nullptr ? info->minPos : INT{0};
  if (maxPos != nullptr) *maxPos = info != nullptr ? info->maxPos : INT{0};
}

void ShowScrollBar(HWND hwnd, INT bar, BOOL show) {
  if (!IsWindow(hwnd)) return;
  if (bar == SB_CTL) {
    if (ControlOf(hwnd) != nullptr) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD want = style;
  for (INT b : BarsOf(bar)) want = show ? (want | StyleBit(b)) : (want & ~StyleBit(b));
  if (want == style) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(want));
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (INT b : BarsOf(bar)) PaintWindowScrollBar(hwnd, b);
}

BOOL EnableScrollBar(HWND hwnd, INT bar, UINT flags) {
  bool changed = false;
  for (INT b : BarsOf(bar)) {
    ScrollInfo* info = InfoOf(hwnd, b);
    if (info == nullptr) continue;
    if (b != SB_CTL && (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(b)) == 0)
      continue;
    UINT want = flags & ESB_DISABLE_BOTH;
    if (info->disabled == want) continue;
    info->disabled = want;
    changed = true;
    Redraw(hwnd, b);
  }
  return changed ? TRUE : FALSE;
}

}  // namespace win16
