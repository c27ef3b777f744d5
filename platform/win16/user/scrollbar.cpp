// Scroll bars: geometry, drawing and tracking in the look of Windows 3.1, and the standard bars
// of windows in the non-client area.
//
// Note for the SCROLLBAR control: ScrollBarGeometry, DrawScrollBar, ScrollBarHit and
// TrackScrollBar take a bar rectangle and a ScrollBarState and know nothing of windows, so the
// control draws and tracks itself through them; its state is ScrollStateOf(hwnd, SB_CTL), which
// the functions of scrollbar.h already read and write (redrawing the control by invalidating
// it). Whoever joins the control to them keeps one set of these functions.
#include <algorithm>
#include <map>

#include "user/glyphs.h"
#include "user/modalloop.h"
#include "user/scrollstate.h"

namespace win16 {

using namespace user;

namespace {

constexpr UINT kRepeatTimer = 0xFFF0;  // the id of the tracking loop's repeat timer
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 50;

struct ScrollTable : MachineState {
  explicit ScrollTable(Machine&) {}
  std::map<std::pair<HWND, INT>, ScrollBarState> bars;
};

ScrollTable* Table() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<ScrollTable>() : nullptr;
}

INT Along(const RECT& r, bool vertical) {
  return static_cast<INT>(vertical ? r.bottom - r.top : r.right - r.left);
}

// A rectangle along the bar from a to b, across its whole width.
RECT Span(const RECT& bar, bool vertical, INT a, INT b) {
  return vertical ? RECT{bar.left, a, bar.right, b} : RECT{a, bar.top, b, bar.bottom};
}

INT Start(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }
INT End(const RECT& r, bool vertical) { return vertical ? r.bottom : r.right; }

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

WPARAM PartCode(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The thumb's travel: its first position along the bar and how far it can move.
void Travel(const RECT& bar, bool vertical, INT* first, INT* travel) {
  INT arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  INT thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  INT length = Along(bar, vertical);
  arrow = std::min<INT>(arrow, static_cast<INT>(length / 2));
  *first = static_cast<INT>(Start(bar, vertical) + arrow - 1);
  *travel = static_cast<INT>(length - 2 * arrow + 2 - thumb);
}

}  // namespace

namespace user {

ScrollGeometry ScrollBarGeometry(const RECT& bar, bool vertical, const ScrollBarState& s,
                                 INT thumbPos) {
  ScrollGeometry g;
  INT arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  INT thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  INT length = Along(bar, vertical);
  arrow = std::min<INT>(arrow, static_cast<INT>(length / 2));
  INT a = Start(bar, vertical), b = End(bar, vertical);
  g.up = Span(bar, vertical, a, static_cast<INT>(a + arrow));
  g.down = Span(bar, vertical, static_cast<INT>(b - arrow), b);
  INT first = 0, travel = 0;
  Travel(bar, vertical, &first, &travel);
  // No thumb on a bar too short for it, without a range, or with both arrows off.
  g.thumbShown = travel >= 0 && s.max > s.min && s.disabled != ESB_DISABLE_BOTH;
  if (g.thumbShown) {
    INT pos = std::clamp(thumbPos, s.min, s.max);
    INT t = static_cast<INT>(first + static_cast<int32_t>(pos - s.min) * travel / (s.max - s.min));
    g.thumb = Span(bar, vertical, t, static_cast<INT>(t + thumb));
  }
  return g;
}

void DrawScrollBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarState& s,
                   ScrollPart pressed, INT thumbPos) {
  ScrollGeometry g = ScrollBarGeometry(bar, vertical, s, thumbPos);
  FrameSolid(hdc, bar, GetSysColor(COLOR_WINDOWFRAME));
  RECT track = Span(bar, vertical, End(g.up, vertical), Start(g.down, vertical));
  track = vertical ? RECT{static_cast<INT>(track.left + 1), track.top,
                          static_cast<INT>(track.right - 1), track.bottom}
                   : RECT{track.left, static_cast<INT>(track.top + 1), track.right,
                          static_cast<INT>(track.bottom - 1)};
  FillSolid(hdc, track, GetSysColor(COLOR_SCROLLBAR));
  auto arrowId = [&](bool first, bool isPressed) {
    WORD base =
        vertical ? (first ? OBM_UPARROW : OBM_DNARROW) : (first ? OBM_LFARROW : OBM_RGARROW);
    bool off = (s.disabled & (first ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)) != 0;
    if (off) return static_cast<WORD>(base - (OBM_UPARROW - OBM_UPARROWI));
    if (isPressed) return static_cast<WORD>(base - (OBM_UPARROW - OBM_UPARROWD));
    return base;
  };
  DrawScrollArrow(hdc, g.up, arrowId(true, pressed == ScrollPart::LineUp));
  DrawScrollArrow(hdc, g.down, arrowId(false, pressed == ScrollPart::LineDown));
  if (!g.thumbShown) return;
  // A page held down shows inverted between the thumb and its arrow.
  if (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown) {
    RECT page = pressed == ScrollPart::PageUp
                    ? Span(track, vertical, Start(track, vertical), Start(g.thumb, vertical))
                    : Span(track, vertical, End(g.thumb, vertical), End(track, vertical));
    if (!RectEmpty(page)) InvertRect(hdc, &page);
  }
  DrawRaisedBox(hdc, g.thumb);
}

ScrollPart ScrollBarHit(const RECT& bar, bool vertical, const ScrollBarState& s, POINT p) {
  if (!Inside(bar, p)) return ScrollPart::None;
  ScrollGeometry g = ScrollBarGeometry(bar, vertical, s, s.pos);
  if (Inside(g.up, p))
    return (s.disabled & ESB_DISABLE_LTUP) != 0 ? ScrollPart::None : ScrollPart::LineUp;
  if (Inside(g.down, p))
    return (s.disabled & ESB_DISABLE_RTDN) != 0 ? ScrollPart::None : ScrollPart::LineDown;
  if (!g.thumbShown) return ScrollPart::None;
  if (Inside(g.thumb, p)) return ScrollPart::Thumb;
  INT at = vertical ? p.y : p.x;
  return at < Start(g.thumb, vertical) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

void TrackScrollBar(const ScrollTrack& t, POINT screen) {
  RECT bar = t.screenRect();
  ScrollBarState s = t.state();
  ScrollPart part = ScrollBarHit(bar, t.vertical, s, screen);
  if (part == ScrollPart::None) return;
  UINT msg = t.vertical ? WM_VSCROLL : WM_HSCROLL;
  auto notify = [&](WPARAM code, INT pos) {
    if (IsWindow(t.notify))
      SendMessage(t.notify, msg, code, MAKELPARAM(static_cast<WORD>(pos), t.control));
  };
  // The thumb follows the pointer by where it was taken hold of.
  INT first = 0, travel = 0;
  Travel(bar, t.vertical, &first, &travel);
  INT grab =
      static_cast<INT>((t.vertical ? screen.y : screen.x) -
                       Start(ScrollBarGeometry(bar, t.vertical, s, s.pos).thumb, t.vertical));
  INT thumbPos = s.pos;
  bool held = true;
  bool ended = false;
  HWND oldCapture = SetCapture(t.capture);
  auto repeatable = [&] { return part != ScrollPart::Thumb; };
  // A page step stops once the thumb has come to the pointer.
  auto stillApplies = [&](POINT p) {
    ScrollBarState now = t.state();
    return ScrollBarHit(t.screenRect(), t.vertical, now, p) == part;
  };
  if (repeatable()) {
    t.draw(part, s.pos);
    notify(PartCode(part), 0);
    SetTimer(t.capture, kRepeatTimer, kFirstRepeat, nullptr);
  } else {
    t.draw(part, thumbPos);
  }
  POINT last = screen;
  ModalLoop loop;
  loop.filterCode = MSGF_SCROLLBAR;
  loop.done = [&] { return ended || !IsWindow(t.capture); };
  loop.handle = [&](MSG& m) {
    if (m.message == WM_TIMER && m.hwnd == t.capture && m.wParam == kRepeatTimer) {
      if (held && stillApplies(last)) notify(PartCode(part), 0);
      SetTimer(t.capture, kRepeatTimer, kNextRepeat, nullptr);
      return true;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      last = m.pt;
      if (part == ScrollPart::Thumb) {
        INT at = static_cast<INT>((t.vertical ? m.pt.y : m.pt.x) - grab - first);
        ScrollBarState now = t.state();
        INT pos =
            travel > 0
                ? static_cast<INT>(now.min + (static_cast<int32_t>(std::clamp<INT>(at, 0, travel)) *
                                                  (now.max - now.min) +
                                              travel / 2) /
                                                 travel)
                : now.min;
        if (pos != thumbPos) {
          thumbPos = pos;
          notify(SB_THUMBTRACK, thumbPos);
          t.draw(part, thumbPos);
        }
      } else {
        bool nowHeld = stillApplies(m.pt);
        if (nowHeld != held) {
          held = nowHeld;
          t.draw(held ? part : ScrollPart::None, t.state().pos);
        }
      }
      if (m.message == WM_LBUTTONUP) {
        if (part == ScrollPart::Thumb) notify(SB_THUMBPOSITION, thumbPos);
        notify(SB_ENDSCROLL, 0);
        ended = true;
      }
      return true;
    }
    // Other input is not for anyone while the bar is held.
    return (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
           (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) ||
           (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST);
  };
  RunModalLoop(loop);
  if (IsWindow(t.capture)) KillTimer(t.capture, kRepeatTimer);
  ReleaseCapture();
  if (oldCapture != 0 && IsWindow(oldCapture)) SetCapture(oldCapture);
  t.draw(ScrollPart::None, t.state().pos);
}

ScrollBarState* ScrollStateOf(HWND hwnd, INT bar) {
  ScrollTable* table = Table();
  if (table == nullptr || !IsWindow(hwnd) || bar < SB_HORZ || bar > SB_CTL) return nullptr;
  return &table->bars[{hwnd, bar}];
}

RECT WindowScrollBarRect(Wnd& w, bool vertical) {
  RECT client =
      RectOffset(w.rcClient, static_cast<INT>(-w.rcWindow.left), static_cast<INT>(-w.rcWindow.top));
  INT b = NcHasBorder(w.style, w.exStyle) ? 1 : 0;
  if (vertical)
    return RECT{client.right, static_cast<INT>(client.top - b),
                static_cast<INT>(client.right + GetSystemMetrics(SM_CXVSCROLL)),
                static_cast<INT>(client.bottom + b)};
  return RECT{static_cast<INT>(client.left - b), client.bottom, static_cast<INT>(client.right + b),
              static_cast<INT>(client.bottom + GetSystemMetrics(SM_CYHSCROLL))};
}

void PaintWindowScrollBars(Wnd& w, HDC hdc) {
  if ((w.style & WS_MINIMIZE) != 0) return;
  bool v = (w.style & WS_VSCROLL) != 0, h = (w.style & WS_HSCROLL) != 0;
  if (v && h) {
    // The corner between the two bars.
    RECT vr = WindowScrollBarRect(w, true), hr = WindowScrollBarRect(w, false);
    INT b = NcHasBorder(w.style, w.exStyle) ? 1 : 0;
    FillSolid(hdc,
              RECT{static_cast<INT>(vr.left + 1), static_cast<INT>(hr.top + 1),
                   static_cast<INT>(vr.right - b), static_cast<INT>(hr.bottom - b)},
              GetSysColor(COLOR_BTNFACE));
  }
  for (bool vertical : {true, false}) {
    if ((w.style & (vertical ? WS_VSCROLL : WS_HSCROLL)) == 0) continue;
    ScrollBarState* s = ScrollStateOf(w.hwnd, vertical ? SB_VERT : SB_HORZ);
    if (s == nullptr) continue;
    DrawScrollBar(hdc, WindowScrollBarRect(w, vertical), vertical, *s, ScrollPart::None, s->pos);
  }
}

void TrackWindowScrollBar(HWND hwnd, bool vertical, POINT screen) {
  INT which = vertical ? SB_VERT : SB_HORZ;
  ScrollTrack t;
  t.capture = hwnd;
  t.notify = hwnd;
  t.vertical = vertical;
  t.screenRect = [hwnd, vertical] {
    Wnd* w = FindWnd(hwnd);
    if (w == nullptr) return RECT{};
    RECT win = ScreenWindowRect(*w);
    return RectOffset(WindowScrollBarRect(*w, vertical), win.left, win.top);
  };
  t.state = [hwnd, which] {
    ScrollBarState* s = ScrollStateOf(hwnd, which);
    return s != nullptr ? *s : ScrollBarState{};
  };
  t.draw = [hwnd, vertical, which](ScrollPart part, INT thumbPos) {
    Wnd* w = FindWnd(hwnd);
    ScrollBarState* s = ScrollStateOf(hwnd, which);
    if (w == nullptr || s == nullptr || !ReallyVisible(*w)) return;
    HDC hdc = WindowDC(*w, false, nullptr);
    DrawScrollBar(hdc, WindowScrollBarRect(*w, vertical), vertical, *s, part, thumbPos);
    ReleaseDC(hwnd, hdc);
  };
  TrackScrollBar(t, screen);
}

void ScrollBarsWindowGone(HWND hwnd) {
  if (ScrollTable* table = Table())
    std::erase_if(table->bars, [hwnd](const auto& e) { return e.first.first == hwnd; });
}

}  // namespace user

namespace {

void RedrawBar(HWND hwnd, INT bar) {
  Wnd* w = FindWnd(hwnd);
  ScrollBarState* s = ScrollStateOf(hwnd, bar);
  if (w == nullptr || s == nullptr) return;
  if (bar == SB_CTL) {
    InvalidateRect(hwnd, nullptr, TRUE);
    return;
  }
  bool vertical = bar == SB_VERT;
  if (!ReallyVisible(*w) || (w->style & WS_MINIMIZE) != 0 ||
      (w->style & (vertical ? WS_VSCROLL : WS_HSCROLL)) == 0)
    return;
  HDC hdc = WindowDC(*w, false, nullptr);
  DrawScrollBar(hdc, WindowScrollBarRect(*w, vertical), vertical, *s, ScrollPart::None, s->pos);
  ReleaseDC(hwnd, hdc);
}

// Shows or hides standard bars: the style changes and the frame is worked out again.
void ShowStandardBars(HWND hwnd, DWORD bits, bool show) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return;
  DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return;
  w->style = style;
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DWORD StyleBits(INT bar) {
  return bar == SB_VERT   ? WS_VSCROLL
         : bar == SB_HORZ ? WS_HSCROLL
         : bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL)
                          : 0;
}

INT Clamped(const ScrollBarState& s, INT pos) {
  return std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
}

}  // namespace

void SetScrollRange(HWND hwnd, INT bar, INT minPos, INT maxPos, BOOL redraw) {
  ScrollBarState* s = ScrollStateOf(hwnd, bar);
  if (s == nullptr || std::abs(static_cast<int32_t>(maxPos) - minPos) > 32767) return;
  s->min = minPos;
  s->max = maxPos;
  s->pos = Clamped(*s, s->pos);
  if (bar != SB_CTL) ShowStandardBars(hwnd, StyleBits(bar), minPos != maxPos);
  if (redraw) RedrawBar(hwnd, bar);
}

void GetScrollRange(HWND hwnd, INT bar, INT* minPos, INT* maxPos) {
  ScrollBarState* s = ScrollStateOf(hwnd, bar);
  if (minPos != nullptr) *minPos = s != nullptr ? s->min : 0;
  if (maxPos != nullptr) *maxPos = s != nullptr ? s->max : 0;
}

INT SetScrollPos(HWND hwnd, INT bar, INT pos, BOOL redraw) {
  ScrollBarState* s = ScrollStateOf(hwnd, bar);
  if (s == nullptr) return 0;
  INT previous = s->pos;
  s->pos = Clamped(*s, pos);
  if (redraw) RedrawBar(hwnd, bar);
  return previous;
}

INT GetScrollPos(HWND hwnd, INT bar) {
  ScrollBarState* s = ScrollStateOf(hwnd, bar);
  return s != nullptr ? s->pos : 0;
}

void ShowScrollBar(HWND hwnd, INT bar, BOOL show) {
  if (!IsWindow(hwnd)) return;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  ShowStandardBars(hwnd, StyleBits(bar), show != FALSE);
}

BOOL EnableScrollBar(HWND hwnd, INT flags, UINT arrows) {
  BOOL changed = FALSE;
  for (INT bar : {SB_HORZ, SB_VERT, SB_CTL}) {
    bool wanted = flags == bar || (flags == SB_BOTH && bar != SB_CTL);
    ScrollBarState* s = wanted ? ScrollStateOf(hwnd, bar) : nullptr;
    if (s == nullptr || s->disabled == (arrows & ESB_DISABLE_BOTH)) continue;
    s->disabled = arrows & ESB_DISABLE_BOTH;
    changed = TRUE;
    RedrawBar(hwnd, bar);
  }
  return changed;
}

}  // namespace win16
