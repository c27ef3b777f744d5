// Scroll bars inside USER: the state of one bar, where its parts lie, how it looks, and the
// loop that tracks a press on it. The standard bars of a window use these in the non-client
// area; the SCROLLBAR control is to draw and track itself with the same functions (see
// scrollbar.cpp), so that both look and behave alike.
#pragma once

#include <functional>

#include "user/userstate.h"

namespace win16::user {

struct ScrollBarState {
  INT min = 0;
  INT max = 100;
  INT pos = 0;
  UINT disabled = ESB_ENABLE_BOTH;  // the ESB_ arrows that do not work
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The parts of a bar (with its outline) in the bar's coordinates. `thumbPos` places the thumb
// at that position instead of the state's (while it is dragged).
struct ScrollGeometry {
  RECT up;
  RECT down;
  RECT thumb;
  bool thumbShown = false;
};
ScrollGeometry ScrollBarGeometry(const RECT& bar, bool vertical, const ScrollBarState& s,
                                 INT thumbPos);
// Draws the bar; `pressed` is shown held down.
void DrawScrollBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarState& s,
                   ScrollPart pressed, INT thumbPos);
ScrollPart ScrollBarHit(const RECT& bar, bool vertical, const ScrollBarState& s, POINT p);

// A press to track: the bar on the screen, who gets WM_HSCROLL/WM_VSCROLL (`notify`, with
// `control` in the high word of lParam: 0 for a window's own bar), the state as it is now
// (the program changes it while it scrolls), and how to show the bar while a part is held.
struct ScrollTrack {
  HWND capture = 0;
  HWND notify = 0;
  HWND control = 0;
  bool vertical = true;
  std::function<RECT()> screenRect;
  std::function<ScrollBarState()> state;
  std::function<void(ScrollPart pressed, INT thumbPos)> draw;
};
// Runs until the button goes up, in the modal loop with MSGF_SCROLLBAR; repeats line and
// page steps on the clock while the part stays held.
void TrackScrollBar(const ScrollTrack& t, POINT screen);

// The standard bars of windows (and the SB_CTL state of scroll-bar controls).
ScrollBarState* ScrollStateOf(HWND hwnd, INT bar);
// The bar's rectangle in window coordinates, with its outline sharing the frame's lines.
RECT WindowScrollBarRect(Wnd& w, bool vertical);
void PaintWindowScrollBars(Wnd& w, HDC windowDc);
void TrackWindowScrollBar(HWND hwnd, bool vertical, POINT screen);
void ScrollBarsWindowGone(HWND hwnd);

}  // namespace win16::user
