// The move-and-zoom animation: a window grows step by step out of another place, the steps
// growing when the machine is too slow to show them all in time.
#include <cstdlib>

#include "app/systemwindow.h"
#include "kutils/rectangle.h"
#include "win16.h"

namespace {

// Both ends count, so 10 to 19 gives 10. The caller passes bEmpty when the far edge holds
// RECT_EMPTY, which is a marker and not a coordinate to subtract.
int32_t Extent(int32_t nFirst, int32_t nLast, bool bEmpty) {
  return bEmpty ? 0 : nLast - nFirst + 1;
}

int32_t Sign(int32_t n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }

// Advances a coordinate by its step, not past its target.
int32_t Advance(int32_t nCurrent, int32_t nStep, int32_t nTarget) {
  const int32_t n = nCurrent + nStep;
  // The step's sign picks which side is clamped, so a step pointing away from the target lands on
  // it at once.
  return nStep > 0 ? (n > nTarget ? nTarget : n) : (n < nTarget ? nTarget : n);
}

// The acceleration of the steps by the expected length of the whole animation.
int32_t Acceleration(uint32_t nExpected, int32_t nLargest) {
  // Each limit passed adds one to the result: 239 gives 0, 300 gives 2, 510 gives 6. From 800 on,
  // a quarter of the largest size change is returned, which all but finishes the move in a few
  // steps.
  static constexpr uint32_t aLimits[] = {240, 300, 350, 390, 430, 500, 650, 800};
  for (int32_t t = 0; t < 8; ++t)
    if (nExpected < aLimits[t]) return t;
  return nLargest / 4;
}

// Widens a step away from zero in its own direction; a zero step stays zero, so an axis that must
// not move never starts to.
int32_t Grow(int32_t nStep, int32_t t) {
  return nStep > 0 ? nStep + t : (nStep < 0 ? nStep - t : 0);
}

// UpdateWindow paints at once instead of waiting for the message queue, so each step is visible
// before the next; parents are painted before their children.
void UpdateTree(uint16_t hWnd) {
  win16::UpdateWindow(hWnd);
  for (uint16_t h = win16::GetWindow(hWnd, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT))
    UpdateTree(h);
}

// SetWindowPos with the window's internal-change bit held, so that the dispatch does not take
// the move for the application's.
void PlaceNative(Window& rWindow, int32_t nX, int32_t nY, int32_t nW, int32_t nH, uint16_t nFlags) {
  const uint8_t nOld = rWindow.nStateBits;
  rWindow.nStateBits |= WSB_INTERNAL;
  win16::SetWindowPos(rWindow.GetWindowHandle(), 0, static_cast<win16::INT>(nX),
                      static_cast<win16::INT>(nY), static_cast<win16::INT>(nW),
                      static_cast<win16::INT>(nH),
                      win16::SWP_NOZORDER | win16::SWP_NOACTIVATE | nFlags);
  // Only the internal bit goes back to its former value, so a caller already holding it keeps it,
  // and other bits changed during the call survive.
  rWindow.nStateBits =
      static_cast<uint8_t>((rWindow.nStateBits & ~WSB_INTERNAL) | (nOld & WSB_INTERNAL));
}

}  // namespace

void AnimateWindow(Window& rWindow, const Rectangle& rFrom, const Rectangle& rTo) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  if (!hWnd) return;
  const int32_t nFromW = Extent(rFrom.Left(), rFrom.Right(), rFrom.Right() == RECT_EMPTY);
  const int32_t nFromH = Extent(rFrom.Top(), rFrom.Bottom(), rFrom.Bottom() == RECT_EMPTY);
  const int32_t nToW = Extent(rTo.Left(), rTo.Right(), rTo.Right() == RECT_EMPTY);
  const int32_t nToH = Extent(rTo.Top(), rTo.Bottom(), rTo.Bottom() == RECT_EMPTY);
  const int32_t dx = rTo.Left() - rFrom.Left(), dy = rTo.Top() - rFrom.Top();
  const int32_t dw = nToW - nFromW, dh = nToH - nFromH;
  const int32_t m = std::abs(dw) > std::abs(dh) ? std::abs(dw) : std::abs(dh);
  // One step for every four pixels of the larger size change. Below four pixels n is 0, and the
  // window goes straight to its target.
  const int32_t n = m / 4;
  // The desktop repaints what a shrinking window uncovers.
  const uint16_t hRedraw = (dw < 0 || dh < 0) ? win16::GetDesktopWindow() : hWnd;
  rWindow.nInternalBits |= WI_ANIMATING;
  if (n > 0) {
    int32_t sx = dx / n, sy = dy / n, sw = dw / n, sh = dh / n;
    // An unchanged width also gets -1 here, but Advance clamps it back to the target, so it stays
    // put.
    if (sw == 0) sw = dw > 0 ? 1 : -1;
    if (sh == 0) sh = dh > 0 ? 1 : -1;
    uint16_t nFlags = 0;
    if (dx == 0 && dy == 0) {
      nFlags = win16::SWP_NOMOVE;
    } else {
      if (sx == 0) sx = Sign(dx);
      if (sy == 0) sy = Sign(dy);
    }
    int32_t x = rFrom.Left(), y = rFrom.Top(), w = nFromW, h = nFromH;
    uint32_t nStart = 0;
    for (int32_t k = 1; k <= n; ++k) {
      PlaceNative(rWindow, x, y, w, h, nFlags);
      // Shown only after the first placement, so the window appears at the starting rectangle;
      // timing begins here too.
      if (k == 1) {
        rWindow.Show();
        nStart = win16::GetTickCount();
      }
      UpdateTree(hRedraw);
      const uint32_t nElapsed = win16::GetTickCount() - nStart;
      // Time used plus the average per step for those left: at k = 10 of n = 50 with 100 ms gone,
      // 100 + 10 * 41 = 510.
      const uint32_t nExpected =
          nElapsed + (nElapsed / static_cast<uint32_t>(k)) * static_cast<uint32_t>(n - k + 1);
      const int32_t t = Acceleration(nExpected, m);
      // The growth accumulates, since each pass enlarges the already enlarged step.
      sx = Grow(sx, t);
      sy = Grow(sy, t);
      sw = Grow(sw, t);
      sh = Grow(sh, t);
      x = Advance(x, sx, rTo.Left());
      y = Advance(y, sy, rTo.Top());
      w = Advance(w, sw, nToW);
      h = Advance(h, sh, nToH);
    }
  }
  // The loop places before it advances, so its last computed rectangle was never applied; this
  // sets the exact target.
  PlaceNative(rWindow, rTo.Left(), rTo.Top(), nToW, nToH, 0);
  const uint8_t nOld = rWindow.nStateBits;
  rWindow.nStateBits |= WSB_INTERNAL;
  rWindow.SetPositionAndSize(rTo.TopLeft(), Size(nToW, nToH));
  rWindow.nStateBits =
      static_cast<uint8_t>((rWindow.nStateBits & ~WSB_INTERNAL) | (nOld & WSB_INTERNAL));
  UpdateTree(hWnd);
  rWindow.nInternalBits &= static_cast<uint8_t>(~WI_ANIMATING);
}

void ZoomWindow(Window& rWindow, uint16_t nEdges) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  if (!hWnd) return;
  win16::RECT aRect;
  win16::GetWindowRect(hWnd, &aRect);
  // The rectangle SetWindowPos takes: a child's in its parent's client area.
  if (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & static_cast<int32_t>(win16::WS_CHILD)) {
    win16::POINT aTopLeft{aRect.left, aRect.top}, aBottomRight{aRect.right, aRect.bottom};
    const uint16_t hParent = win16::GetParent(hWnd);
    win16::ScreenToClient(hParent, &aTopLeft);
    win16::ScreenToClient(hParent, &aBottomRight);
    aRect = win16::RECT{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
  }
  // The native right and bottom lie just outside the window, while Rectangle includes its last
  // pixel: 10 to 110 becomes 10 to 109.
  const Rectangle aTo(Point(aRect.left, aRect.top), Point(aRect.right - 1, aRect.bottom - 1));
  Rectangle aFrom = aTo;
  // Collapses the start to zero width at the right edge, so x moves left while the width grows.
  // Right wins over left if both are set. The vertical edges are handled separately, so one of
  // each grows from a corner.
  if (nEdges & ZOOM_FROM_RIGHT) {
    aFrom.Left() = aTo.Right();
    aFrom.Right() = RECT_EMPTY;
  } else if (nEdges & ZOOM_FROM_LEFT) {
    aFrom.Right() = RECT_EMPTY;
  }
  if (nEdges & ZOOM_FROM_BOTTOM) {
    aFrom.Top() = aTo.Bottom();
    aFrom.Bottom() = RECT_EMPTY;
  } else if (nEdges & ZOOM_FROM_TOP) {
    aFrom.Bottom() = RECT_EMPTY;
  }
  AnimateWindow(rWindow, aFrom, aTo);
}
