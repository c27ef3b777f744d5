// Scroll bars: the SCROLLBAR control, the scroll-bar functions of controls and of windows'
// own bars, and the layout, drawing and tracking both kinds share.
#include "user/scrollbar.h"

#include <algorithm>
#include <cstdlib>

#include "user/control.h"
#include "user/glyphs.h"
#include "user/modalloop.h"

namespace win16::user {

namespace {

// A control's range starts as 0 to 0, so it shows no thumb until SetScrollRange gives it one; a
// window's own bars start at 0 to 100.
struct ScrollBarState : ControlState {
  ScrollInfo info;
};

constexpr UINT kTrackTimer = 0xFFF0;  // the tracking loop's repeat timer

// The result is negative or beyond the bar's length when p lies outside it, so a caller that
// tracks the pointer must clamp it.
int Along(const ScrollLayout& l, POINT p) {
  return l.vertical ? p.y - l.rect.top : p.x - l.rect.left;
}

// The part of the bar from a to b along it, across its whole width.
RECT Span(const ScrollLayout& l, int a, int b) {
  const RECT& r = l.rect;
  if (l.vertical)
    return RECT{r.left, static_cast<INT>(r.top + a), r.right, static_cast<INT>(r.top + b)};
  return RECT{static_cast<INT>(r.left + a), r.top, static_cast<INT>(r.left + b), r.bottom};
}

// The same inside the frame across the bar.
RECT Segment(const ScrollLayout& l, int a, int b) {
  // Pulling the long sides in by one pixel keeps the shaft fill and the page inversion off the
  // frame lines.
  RECT s = Span(l, a, b);
  return l.vertical ? RectInflate(s, -1, 0) : RectInflate(s, 0, -1);
}

// TrackScrollBar uses this for arrow and page parts. The thumb falls to the default because its
// messages carry SB_THUMBTRACK and SB_THUMBPOSITION, sent directly.
WPARAM CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The system bitmap an arrow box shows: plain, pushed (..D) or inactive (..I).
WORD ArrowBitmap(bool vertical, bool first, bool pushed, bool enabled) {
  // The variants are found by the up arrow's distances, which must therefore be the same for all
  // four directions. Disabled is tested first and wins over pushed.
  WORD base = vertical ? (first ? OBM_UPARROW : OBM_DNARROW) : (first ? OBM_LFARROW : OBM_RGARROW);
  if (!enabled) return static_cast<WORD>(base - (OBM_UPARROW - OBM_UPARROWI));
  if (pushed) return static_cast<WORD>(base - (OBM_UPARROW - OBM_UPARROWD));
  return base;
}

std::shared_ptr<ScrollBarState> ControlOf(HWND hwnd) { return StateOf<ScrollBarState>(hwnd); }

// The pointer leads into state that the window keeps, and the caller does not own it. Use it at
// once and look it up again after anything that could destroy the window.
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
    FillSolid(hdc, rc, GetSysColor(COLOR_BTNFACE));
    return;
  }
  // This works on a copy, so a disabled window shows both arrows disabled and no thumb while the
  // stored flags stay as EnableScrollBar left them for when it is enabled again.
  ScrollInfo info = st.info;
  if ((style & WS_DISABLED) != 0) info.disabled = ESB_DISABLE_BOTH;
  DrawScrollBar(hdc, rc, (style & SBS_VERT) != 0, info, CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR));
}

void RedrawControl(HWND hwnd) {
  auto st = ControlOf(hwnd);
  if (st != nullptr) PaintNow(hwnd, [&](HDC hdc) { DrawControl(hwnd, *st, hdc); });
}

// Draws one of a window's own bars at once, as it stands.
void PaintWindowScrollBar(HWND hwnd, INT bar) {
  RECT r;
  ScrollInfo* info = WindowScrollInfo(hwnd, bar);
  // A hidden or minimized window, or one without the style bit, has nothing to draw; its state is
  // kept and shows at the next painting.
  if (info == nullptr || !IsWindowVisible(hwnd) || !WindowScrollBarRect(hwnd, bar, &r)) return;
  HDC hdc = GetWindowDC(hwnd);
  DrawScrollBar(hdc, r, bar == SB_VERT, *info, SysColorBrush(COLOR_SCROLLBAR));
  ReleaseDC(hwnd, hdc);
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

// Anything but SB_HORZ gives WS_VSCROLL, so callers must sort out SB_CTL before they ask.
DWORD StyleBit(INT bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Shows or hides a window's own bars: the style changes and the frame is worked out again.
void ShowWindowBars(HWND hwnd, INT bar, bool show) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return;
  DWORD want = w->style;
  // The bits for both bars are gathered first, so SB_BOTH costs one frame change, and a call that
  // alters nothing costs none.
  for (INT b : BarsOf(bar)) want = show ? (want | StyleBit(b)) : (want & ~StyleBit(b));
  if (want == w->style) return;
  w->style = want;
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// SB_BOTH is refused here because the callers read or set the values of a single bar.
ScrollInfo* NamedInfo(HWND hwnd, INT bar) {
  return bar == SB_CTL || bar == SB_HORZ || bar == SB_VERT ? InfoOf(hwnd, bar) : nullptr;
}

// The limits are put in order first because a range may run backwards and std::clamp needs the
// lower one first. With a range of 10 to 0, position 15 becomes 10.
INT Clamped(const ScrollInfo& s, INT pos) {
  return std::clamp(pos, std::min(s.minPos, s.maxPos), std::max(s.minPos, s.maxPos));
}

}  // namespace

INT ScrollLayout::Length() const {
  return static_cast<INT>(vertical ? rect.bottom - rect.top : rect.right - rect.left);
}

// The thumb starts one pixel inside the first arrow box, so that its outline falls on the box's
// inner line.
INT ScrollLayout::TravelStart() const { return static_cast<INT>(arrow - 1); }

// The 2 adds the pixel of overlap at both ends. A bar of 100 with arrows and thumb of 16 gives 100
// - 32 + 2 - 16 = 54, so the thumb starts anywhere from 15 to 69, and at 69 it ends at 85, one
// pixel into the box that begins at 84.
INT ScrollLayout::Travel() const {
  INT thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  return static_cast<INT>(Length() - 2 * arrow + 2 - thumb);
}

ScrollLayout LayoutScrollBar(const RECT& rect, bool vertical, const ScrollInfo& info) {
  ScrollLayout l;
  l.rect = rect;
  l.vertical = vertical;
  // A negative length counts as zero, and the halving keeps the arrow boxes from overlapping: a
  // bar of 20 gets two of 10 where the system's length is 16. l.arrow must be set before Travel is
  // called, which reads it.
  const INT len = std::max<INT>(l.Length(), 0);
  l.arrow = std::min<INT>(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL),
                          static_cast<INT>(len / 2));
  const INT travel = l.Travel();
  const int range = info.maxPos - info.minPos;
  // When this fails, thumbSize stays 0, which hit testing and drawing take to mean that there is
  // no thumb. A backward range has a negative difference and ends here too.
  if (range > 0 && info.disabled != ESB_DISABLE_BOTH && travel >= 0) {
    const int at = std::clamp(info.pos - info.minPos, 0, range);
    l.thumbSize = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // The division rounds down: with a range of 0 to 100, position 25 and a travel of 54, 25 * 54
    // / 100 is 13, so a thumb whose travel starts at 15 is placed at 28.
    l.thumbStart = static_cast<INT>(l.TravelStart() + at * travel / range);
  }
  return l;
}

ScrollPart HitScrollBar(const ScrollLayout& l, const ScrollInfo& info, POINT p) {
  if (!RectContains(l.rect, p)) return ScrollPart::None;
  const int along = Along(l, p);
  // Arrows are tested before the thumb, so the line they share belongs to the arrow: with boxes of
  // 16 and a thumb at 15, pixel 15 is LineUp. They also work on a bar that has no thumb.
  if (along < l.arrow)
    return (info.disabled & ESB_DISABLE_LTUP) != 0 ? ScrollPart::None : ScrollPart::LineUp;
  if (along >= l.Length() - l.arrow)
    return (info.disabled & ESB_DISABLE_RTDN) != 0 ? ScrollPart::None : ScrollPart::LineDown;
  if (l.thumbSize == 0) return ScrollPart::None;
  if (along < l.thumbStart) return ScrollPart::PageUp;
  if (along < l.thumbStart + l.thumbSize) return ScrollPart::Thumb;
  return ScrollPart::PageDown;
}

INT ScrollPosAt(const ScrollLayout& l, const ScrollInfo& info, INT thumbStart) {
  const int travel = l.Travel();
  const int range = info.maxPos - info.minPos;
  // Without travel there is nothing to divide by, and without a forward range there is one answer,
  // so both give the minimum.
  if (travel <= 0 || range <= 0) return info.minPos;
  const int at = std::clamp(thumbStart - l.TravelStart(), 0, travel);
  // Half the travel is added to round to the nearest position. A thumb 10 pixels along a travel of
  // 54 in a range of 0 to 100 gives (1000 + 27) / 54 = 19, where plain division would give 18.
  return static_cast<INT>(info.minPos + (at * range + travel / 2) / travel);
}

void DrawScrollBar(HDC hdc, const RECT& rect, bool vertical, const ScrollInfo& info, HBRUSH shaft,
                   ScrollPart pressed, INT dragThumb) {
  if (RectEmpty(rect)) return;
  const ScrollLayout l = LayoutScrollBar(rect, vertical, info);
  const int len = l.Length();
  // The order matters, as later parts paint over earlier ones: the arrow boxes share the frame's
  // lines, the inversion needs the shaft already filled, and the thumb comes last to cover the
  // boxes' inner lines.
  FrameSolid(hdc, rect, GetSysColor(COLOR_WINDOWFRAME));
  FillBrush(hdc, Segment(l, l.arrow, len - l.arrow), shaft);
  DrawScrollArrow(hdc, Span(l, 0, l.arrow),
                  ArrowBitmap(vertical, true, pressed == ScrollPart::LineUp,
                              (info.disabled & ESB_DISABLE_LTUP) == 0));
  DrawScrollArrow(hdc, Span(l, len - l.arrow, len),
                  ArrowBitmap(vertical, false, pressed == ScrollPart::LineDown,
                              (info.disabled & ESB_DISABLE_RTDN) == 0));
  if (l.thumbSize == 0) return;
  const int start = dragThumb >= 0 ? dragThumb : l.thumbStart;
  // A page held down shows inverted between the thumb and its arrow.
  RECT page{};
  // With the thumb at its first place the stretch runs from 16 to 15 for an arrow of 16, which is
  // empty, so the test below skips it.
  if (pressed == ScrollPart::PageUp) page = Segment(l, l.arrow, start);
  if (pressed == ScrollPart::PageDown) page = Segment(l, start + l.thumbSize, len - l.arrow);
  if (!RectEmpty(page)) InvertRect(hdc, &page);
  DrawRaisedBox(hdc, Span(l, start, start + l.thumbSize));
}

void TrackScrollBar(const ScrollTrack& track, POINT start) {
  if (!IsWindow(track.hwnd) || !track.info) return;
  // This snapshot settles which part was pressed, for the whole tracking. Later steps call
  // track.info() again, because the owner moves the position while it answers the messages.
  const ScrollInfo info = track.info();
  const ScrollLayout first = LayoutScrollBar(track.rect, track.vertical, info);
  const ScrollPart part = HitScrollBar(first, info, start);
  // A press on nothing leaves before the capture is taken, so it sends no message at all, not even
  // SB_ENDSCROLL.
  if (part == ScrollPart::None) return;
  const UINT message = track.vertical ? WM_VSCROLL : WM_HSCROLL;
  auto send = [&](WPARAM code, INT pos) {
    // The receiver may have been destroyed by its answer to an earlier message, so it is checked
    // at each send.
    if (IsWindow(track.notify))
      SendMessage(track.notify, message, code, MAKELPARAM(static_cast<WORD>(pos), track.control));
  };
  // Whether the pressed part is still under the point, with the bar as it is now.
  auto under = [&](POINT p) {
    // The layout is worked out afresh, so a held page part stops matching once the thumb arrives
    // under the pointer, and an arrow stops matching once it is disabled.
    const ScrollInfo now = track.info();
    return HitScrollBar(LayoutScrollBar(track.rect, track.vertical, now), now, p) == part;
  };
  // The thumb follows the pointer by where it was taken hold of.
  const int grab = Along(first, start) - first.thumbStart;
  INT dragStart = first.thumbStart;
  // Starting from the current position means that SB_THUMBTRACK goes out only when the drag gives
  // a different one.
  INT dragPos = info.pos;
  POINT last = start;
  bool held = true;
  bool ended = false;
  auto draw = [&] {
    if (!IsWindowVisible(track.hwnd)) return;
    HDC hdc = track.client ? GetDC(track.hwnd) : GetWindowDC(track.hwnd);
    HBRUSH shaft = track.shaft ? track.shaft(hdc) : SysColorBrush(COLOR_SCROLLBAR);
    // During a drag the thumb is drawn at dragStart, whatever position the owner has stored. Once
    // ended is set, -1 lets it go to the stored position, so it springs back if the owner did not
    // take the new one.
    DrawScrollBar(hdc, track.rect, track.vertical, track.info(), shaft,
                  held && !ended ? part : ScrollPart::None,
                  part == ScrollPart::Thumb && !ended ? dragStart : INT{-1});
    ReleaseDC(track.hwnd, hdc);
  };
  // Mouse points arrive in screen coordinates; the bar is in the area's.
  auto toArea = [&](POINT screen) {
    POINT o{0, 0};
    if (track.client) {
      ClientToScreen(track.hwnd, &o);
    } else {
      RECT area;
      GetWindowRect(track.hwnd, &area);
      o = POINT{area.left, area.top};
    }
    return POINT{static_cast<INT>(screen.x - o.x), static_cast<INT>(screen.y - o.y)};
  };
  // With the capture held, moves and the button's release reach the loop even when the pointer is
  // off the bar.
  SetCapture(track.hwnd);
  if (part != ScrollPart::Thumb) {
    // The first step comes at once and the longer delay follows; each tick then sets the same
    // timer again with the shorter delay. The thumb has no timer, as it acts only on mouse moves.
    send(CodeOf(part), 0);
    SetTimer(track.hwnd, kTrackTimer, kScrollFirstDelay, nullptr);
  }
  // Drawing after the first send shows the pressed look together with the position that the owner
  // has just set.
  draw();
  ModalLoop loop;
  loop.filterCode = MSGF_SCROLLBAR;
  loop.done = [&] { return ended || !IsWindow(track.hwnd); };
  loop.handle = [&](MSG& m) {
    if (m.message == WM_TIMER && m.hwnd == track.hwnd && m.wParam == kTrackTimer) {
      // The last known point is tested again at each tick, because the thumb can reach a pointer
      // that does not move. The timer keeps running while the part is not held, so repeating
      // resumes when the pointer comes back.
      held = under(last);
      if (held) send(CodeOf(part), 0);
      draw();
      SetTimer(track.hwnd, kTrackTimer, kScrollRepeatDelay, nullptr);
      return true;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      last = toArea(m.pt);
      if (part == ScrollPart::Thumb) {
        const ScrollInfo now = track.info();
        const ScrollLayout l = LayoutScrollBar(track.rect, track.vertical, now);
        // Taking off the grab distance keeps the same spot of the thumb under the pointer: a thumb
        // at 28 taken at 33 has a grab of 5, and moving to 43 puts it at 38. The inner max keeps
        // the upper limit from falling below the lower one, which std::clamp does not allow.
        const INT at = static_cast<INT>(std::clamp(Along(l, last) - grab, int{l.TravelStart()},
                                                   l.TravelStart() + std::max<int>(l.Travel(), 0)));
        const INT pos = ScrollPosAt(l, now, at);
        if (at != dragStart) {
          dragStart = at;
          draw();
        }
        // Pixels and positions are compared separately: on a long bar with a small range, the
        // thumb can move several pixels without a new position to report.
        if (pos != dragPos) {
          dragPos = pos;
          send(SB_THUMBTRACK, pos);
        }
      } else if (under(last) != held) {
        held = !held;
        draw();
      }
      // The release is handled as a move first, so the point where the button came up still counts
      // for the final position.
      if (m.message == WM_LBUTTONUP) ended = true;
      return true;
    }
    // Nothing else of the mouse or the keys is for anyone while the bar is held.
    return (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
           (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) ||
           (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST);
  };
  RunModalLoop(loop);
  // If the window was destroyed during the loop, tracking stops here and no closing messages are
  // sent.
  if (!IsWindow(track.hwnd)) return;
  KillTimer(track.hwnd, kTrackTimer);
  // The capture is given up only if this window still has it, as another may have taken it
  // meanwhile. That and the timer are dealt with before the closing messages, whose handlers may
  // run any code.
  if (GetCapture() == track.hwnd) ReleaseCapture();
  // However the loop came to return, this makes the last draw show no pressed part and the thumb
  // at its stored position.
  ended = true;
  if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, dragPos);
  send(SB_ENDSCROLL, 0);
  // The closing messages may have destroyed the window, so it is checked once more.
  if (IsWindow(track.hwnd)) draw();
}

ScrollInfo* WindowScrollInfo(HWND hwnd, INT bar) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  // Asking for either bar makes the state of both. It is kept when a bar is hidden, so its range
  // and position are still there when it shows again.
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
  // For a window at {100,100,300,250} with its client area at {101,120,283,233}, this gives
  // {1,20,183,133}. With a border and bars 17 thick, the vertical bar becomes {183,19,200,134} and
  // the horizontal one {0,133,184,150}, so they share column 183 and row 133.
  const RECT c = RectOffset(w->rcClient, -win.left, -win.top);
  const INT full = static_cast<INT>(win.right - win.left),
            high = static_cast<INT>(win.bottom - win.top);
  // A bordered window's bar has its outline on the border line, as NcCalcClient leaves room
  // for it; with both bars each one's end line is the other's side line.
  const INT b = NcHasBorder(w->style, w->exStyle) ? INT{1} : INT{0};
  if (bar == SB_VERT)
    *rect = RECT{c.right, static_cast<INT>(c.top - b),
                 static_cast<INT>(c.right + GetSystemMetrics(SM_CXVSCROLL)),
                 static_cast<INT>(c.bottom + b)};
  else
    *rect = RECT{static_cast<INT>(c.left - b), c.bottom, static_cast<INT>(c.right + b),
                 static_cast<INT>(c.bottom + GetSystemMetrics(SM_CYHSCROLL))};
  *rect = RectIntersect(*rect, RECT{0, 0, full, high});
  return !RectEmpty(*rect);
}

void PaintWindowScrollBars(Wnd& w, HDC hdc) {
  RECT vr, hr;
  const bool v = WindowScrollBarRect(w.hwnd, SB_VERT, &vr);
  const bool h = WindowScrollBarRect(w.hwnd, SB_HORZ, &hr);
  if (v && h) {
    // The corner between the two bars, inside their lines and the border.
    const INT b = NcHasBorder(w.style, w.exStyle) ? INT{1} : INT{0};
    // With a bordered window of 200 by 150 and bars at {183,19,200,134} and {0,133,184,150}, the
    // corner is {184,134,199,149}: it starts past the shared lines and stops short of the border.
    FillSolid(hdc,
              RECT{static_cast<INT>(vr.left + 1), static_cast<INT>(hr.top + 1),
                   static_cast<INT>(vr.right - b), static_cast<INT>(hr.bottom - b)},
              GetSysColor(COLOR_BTNFACE));
  }
  HBRUSH shaft = SysColorBrush(COLOR_SCROLLBAR);
  // The state needs no null test here, because a true result from WindowScrollBarRect means that
  // the window was found.
  if (v) DrawScrollBar(hdc, vr, true, *WindowScrollInfo(w.hwnd, SB_VERT), shaft);
  if (h) DrawScrollBar(hdc, hr, false, *WindowScrollInfo(w.hwnd, SB_HORZ), shaft);
}

void TrackWindowScrollBar(HWND hwnd, INT bar, POINT screen) {
  ScrollTrack t;
  if (WindowScrollInfo(hwnd, bar) == nullptr || !WindowScrollBarRect(hwnd, bar, &t.rect)) return;
  t.hwnd = hwnd;
  t.client = false;
  t.vertical = bar == SB_VERT;
  t.notify = hwnd;
  // The state is looked up by handle at each call rather than held by pointer, so a window
  // destroyed while tracking gives an empty state instead of a dangling one. Its range of 0 to 0
  // has no thumb.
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
        // The right edge stays in place: x 10 and width 100 with a thickness of 17 give x 93 and
        // width 17, still ending at 110. A left-aligned bar keeps its x and is only narrowed.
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
    // A double click counts as another press, so that quick clicking on an arrow scrolls a step
    // for each click.
    case WM_LBUTTONDBLCLK: {
      if ((style & SBS_SIZEBOX) != 0) return 0;
      ScrollTrack t;
      t.hwnd = hwnd;
      t.rect = ClientRectOf(hwnd);
      t.vertical = vertical;
      t.notify = GetParent(hwnd);
      // The handle travels in the messages' high word, which lets a parent tell its scroll-bar
      // controls from each other and from its own bars.
      t.control = hwnd;
      t.info = [hwnd] {
        auto s = StateOf<ScrollBarState>(hwnd);
        if (s == nullptr) return ScrollInfo{};
        ScrollInfo info = s->info;
        // A control disabled while it is tracked then has no part to hit, so an arrow or page held
        // down stops repeating.
        if ((StyleOf(hwnd) & WS_DISABLED) != 0) info.disabled = ESB_DISABLE_BOTH;
        return info;
      };
      t.shaft = [hwnd](HDC hdc) { return CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR); };
      TrackScrollBar(t, PointOf(lParam));
      return 0;
    }
    case WM_KEYDOWN: {
      // SB_ENDSCROLL stands for a key without a meaning here; such keys go on to DefWindowProc. Up
      // and left, and down and right, do the same on bars of either direction.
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
      // These are the keys that WM_KEYDOWN turns into scroll codes, so the two lists must stay
      // alike for a scroll by key to be closed by SB_ENDSCROLL.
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
  ScrollInfo* info = NamedInfo(hwnd, bar);
  // The subtraction is done in 32 bits so that a wide range cannot wrap: -20000 to 20000 spans
  // 40000 and is refused, with the old range and position left alone.
  if (info == nullptr || std::abs(static_cast<int32_t>(maxPos) - minPos) > 32767) return;
  info->minPos = minPos;
  info->maxPos = maxPos;
  // The new limits must be stored first, since Clamped reads them. Position 80 becomes 50 when the
  // range shrinks to 0 to 50.
  info->pos = Clamped(*info, info->pos);
  // A window's own bar shows while its range is not empty.
  if (bar != SB_CTL) {
    const bool want = minPos != maxPos;
    const bool has = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(bar)) != 0;
    if (want != has) {
      // Changing the style has the frame worked out again, so the redraw argument is not looked at
      // on this path.
      ShowWindowBars(hwnd, bar, want);
      return;
    }
  }
  if (redraw) Redraw(hwnd, bar);
}

INT SetScrollPos(HWND hwnd, INT bar, INT pos, BOOL redraw) {
  ScrollInfo* info = NamedInfo(hwnd, bar);
  if (info == nullptr) return 0;
  INT old = info->pos;
  info->pos = Clamped(*info, pos);
  // The comparison is with the clamped value, so asking for 120 on a bar already at its maximum of
  // 100 draws nothing.
  if (redraw && info->pos != old) Redraw(hwnd, bar);
  return old;
}

INT GetScrollPos(HWND hwnd, INT bar) {
  ScrollInfo* info = NamedInfo(hwnd, bar);
  return info != nullptr ? info->pos : INT{0};
}

void GetScrollRange(HWND hwnd, INT bar, INT* minPos, INT* maxPos) {
  ScrollInfo* info = NamedInfo(hwnd, bar);
  // Either pointer may be null when the caller wants one limit only, and an unknown bar gives 0
  // for both.
  if (minPos != nullptr) *minPos = info != nullptr ? info->minPos : INT{0};
  if (maxPos != nullptr) *maxPos = info != nullptr ? info->maxPos : INT{0};
}

void ShowScrollBar(HWND hwnd, INT bar, BOOL show) {
  if (!IsWindow(hwnd)) return;
  if (bar == SB_CTL) {
    if (ControlOf(hwnd) != nullptr) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  ShowWindowBars(hwnd, bar, show != FALSE);
}

BOOL EnableScrollBar(HWND hwnd, INT bar, UINT flags) {
  bool changed = false;
  for (INT b : BarsOf(bar)) {
    ScrollInfo* info = InfoOf(hwnd, b);
    if (info == nullptr) continue;
    if (b != SB_CTL && (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(b)) == 0)
      continue;
    // Other bits in flags are dropped, so they can neither be stored nor make the comparison below
    // report a change. TRUE means that at least one bar's flags really changed.
    UINT want = flags & ESB_DISABLE_BOTH;
    if (info->disabled == want) continue;
    info->disabled = want;
    changed = true;
    Redraw(hwnd, b);
  }
  return changed ? TRUE : FALSE;
}

}  // namespace win16
