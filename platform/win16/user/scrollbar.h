// Scroll bars inside USER: the state of a bar, where its parts lie, how it looks and the loop
// that tracks a press on it. The SCROLLBAR control draws and tracks itself with these in its
// client area; the standard bars of windows (WS_HSCROLL, WS_VSCROLL) with the same functions
// in the non-client area, painted from NcPaint and tracked from WM_SYSCOMMAND's SC_HSCROLL and
// SC_VSCROLL.
//
// The look of Windows 3.1, pinned by the conformance tests: a one-pixel frame in the window
// frame colour around the bar; an arrow box at each end, SM_CYVSCROLL (SM_CXHSCROLL) long or
// half the bar when it is shorter, and a thumb SM_CYVTHUMB (SM_CXHTHUMB) long, each with its
// own frame-coloured outline, which it shares with the bar's frame and with the other's where
// they meet (the thumb moves over the arrow boxes' inner lines); arrow boxes and thumb in the
// button face colour with a highlight of one pixel on the top and left and a shadow of one
// pixel on the bottom and right (a pushed arrow box: a shadow on the top and left only, its
// arrow one pixel down and right); the arrows in the button text colour, in the button shadow
// colour when disabled; the shaft in the shaft brush, the part between the thumb and a held
// page click inverted. An empty range, a shaft too short for the thumb or both arrows
// disabled show no thumb. A window with both bars has the corner between them in the button
// face colour.
#pragma once

#include <functional>

#include "user/userstate.h"

namespace win16::user {

struct ScrollInfo {
  INT minPos = 0;
  INT maxPos = 0;
  INT pos = 0;
  UINT disabled = ESB_ENABLE_BOTH;  // the ESB_DISABLE_ arrows that do not work
};

// A window's standard scroll bars, 0 to 100 until told otherwise.
struct ScrollBars {
  ScrollInfo horz{0, 100, 0, ESB_ENABLE_BOTH};
  ScrollInfo vert{0, 100, 0, ESB_ENABLE_BOTH};
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Where the parts of a bar lie, along its length from the start of its rectangle.
struct ScrollLayout {
  RECT rect;
  bool vertical = true;
  INT arrow = 0;       // the length of each arrow box
  INT thumbStart = 0;  // from rect's start along the bar
  INT thumbSize = 0;   // 0: no thumb
  INT Length() const;
  // The first start of the thumb and how far it moves.
  INT TravelStart() const;
  INT Travel() const;
};

ScrollLayout LayoutScrollBar(const RECT& rect, bool vertical, const ScrollInfo& info);
// The part under p; an arrow that is disabled and the shaft of a bar without a thumb are none.
ScrollPart HitScrollBar(const ScrollLayout& layout, const ScrollInfo& info, POINT p);
// The position that a thumb starting at `thumbStart` stands for.
INT ScrollPosAt(const ScrollLayout& layout, const ScrollInfo& info, INT thumbStart);

// Draws a bar in rect of the DC. `pressed` is the part held down; `dragThumb`, when not -1,
// the start of a thumb being dragged.
void DrawScrollBar(HDC hdc, const RECT& rect, bool vertical, const ScrollInfo& info, HBRUSH shaft,
                   ScrollPart pressed = ScrollPart::None, INT dragThumb = -1);

// What a tracking needs to know of the bar it tracks.
struct ScrollTrack {
  HWND hwnd = 0;       // the window the bar is drawn on; it holds the capture
  bool client = true;  // in its client area (a control), else in its window area
  RECT rect;           // the bar in that area's coordinates
  bool vertical = true;
  HWND notify = 0;   // who gets WM_HSCROLL or WM_VSCROLL
  HWND control = 0;  // the control in the messages' high word; 0 for a window's own bar
  std::function<ScrollInfo()> info;  // the bar's state now (the owner moves the position)
  std::function<HBRUSH(HDC)> shaft;  // none: the scroll-bar colour
};

// Tracks the mouse from a press of the left button at `start` (in the area's coordinates)
// in a modal loop (MSGF_SCROLLBAR), with the capture: an arrow or page part sends its code at
// once and again on the clock while it stays under the pointer (first after
// kScrollFirstDelay, then every kScrollRepeatDelay milliseconds; a page stops once the thumb
// has come to the pointer); the thumb follows the mouse with SB_THUMBTRACK and ends with
// SB_THUMBPOSITION; every tracking ends with SB_ENDSCROLL. Keys pressed meanwhile are dropped.
constexpr UINT kScrollFirstDelay = 400;
constexpr UINT kScrollRepeatDelay = 50;
void TrackScrollBar(const ScrollTrack& track, POINT start);

// A window's own bars (SB_HORZ, SB_VERT): made on first use.
ScrollInfo* WindowScrollInfo(HWND hwnd, INT bar);
// The rectangle of a window's own bar, in window coordinates: the strip beside the client
// area, its outline on the window's border line where it has one. False when the style lacks
// the bar or the window is minimized.
bool WindowScrollBarRect(HWND hwnd, INT bar, RECT* rect);
// NcPaint's part: the window's bars and the corner between them, on its window DC.
void PaintWindowScrollBars(Wnd& w, HDC windowDc);
// Tracks a window's own bar from a press at a screen point.
void TrackWindowScrollBar(HWND hwnd, INT bar, POINT screen);

}  // namespace win16::user
