/*
 * Tracks the drag of a dividing bar and turns it into split positions. StartSplit runs first, so
 * the owner can still set the drag rectangle; each mouse position is then converted to the
 * reference window, clamped and snapped by DragPointOf. Depending on a system setting read at the
 * start, the drag either reports every move or only inverts a line and reports once at the end.
 */
#include "controls/splitter.h"

#include "app/application.h"
#include "app/resourcepart.h"
#include "app/systemlook.h"

Splitter::Splitter(Window* pNewParent, uint16_t nNewStyle)
    : Window(WindowType::Splitter, pNewParent, nNewStyle), pRefWin(pNewParent) {
  InitSplitter();
}

Splitter::Splitter(Window* pNewParent, const ResourceId& rResId)
    : Window(WindowType::Splitter, pNewParent, rResId), pRefWin(pNewParent) {
  { WindowResourcePart aPart(*this); }
  InitSplitter();
  // Showing waits until InitSplitter has set size and background.
  if (!(GetStyle() & WB_HIDE)) Show();
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

Splitter::~Splitter() {
  if (IsTracking()) EndTracking(0x0001);
  EndLine();
}

void Splitter::StartSplit() { aStartSplitHdl.Call(this); }
void Splitter::Split() { aSplitHdl.Call(this); }
void Splitter::AdjustSplitPoint(Point&) {}
void Splitter::SetSplitPosition(int32_t nPos) { nSplitPos = nPos; }

void Splitter::SetDragRect(const Rectangle& rRect, Window* pRefWindow) {
  aDragRect = rRect;
  pRefWin = pRefWindow ? pRefWindow : GetParent();
}

// Only the moving coordinate changes, and it stays one pixel inside the rectangle: 0 to 100 allows
// 1 to 99. The lower bound is applied last, so it wins when the rectangle is too narrow for both.
void Splitter::ClampPoint(Point& rPoint) const {
  Rectangle aRect(aDragRect);
  aRect.Justify();
  int32_t& rMoving = bHorizontal ? rPoint.X() : rPoint.Y();
  const int32_t nLow = (bHorizontal ? aRect.Left() : aRect.Top()) + 1;
  if (aRect.IsEmpty()) {
    rMoving = nLow;
    return;
  }
  const int32_t nHigh = (bHorizontal ? aRect.Right() : aRect.Bottom()) - 1;
  if (rMoving > nHigh) rMoving = nHigh;
  if (rMoving < nLow) rMoving = nLow;
}

Point Splitter::DragPointOf(const Point& rRefPoint) {
  Point aPoint(rRefPoint);
  ClampPoint(aPoint);
  AdjustSplitPoint(aPoint);
  ClampPoint(aPoint);
  return aPoint;
}

void Splitter::MouseButtonDown(const MouseEvent& rEvent) {
  if (rEvent.nClicks != 2) {
    StartDrag();
    return;
  }
  // A double click goes back to where the last split came from.
  if (nLastSplitPos == nSplitPos) return;
  StartSplit();
  Point aPoint(rEvent.aPos);
  (bHorizontal ? aPoint.X() : aPoint.Y()) = nLastSplitPos;
  aPoint = DragPointOf(aPoint);
  const int32_t nOld = nSplitPos;
  SetSplitPosition(MovingOf(aPoint));
  // Storing the old position makes double clicks swap. After a drag to 200 the last position is 0,
  // so with a rectangle from 0 to 400 a double click goes to 1 and the next one returns to 200.
  nLastSplitPos = nOld;
  Split();
}

void Splitter::StartDrag() {
  if (IsTracking() || !pRefWin) return;
  StartSplit();
  StartTracking(0);
  aDragPos = DragPointOf(pRefWin->ScreenToOutput(Pointer::GetPointerPosition()));
  nStartPos = MovingOf(aDragPos);
  const uint32_t* pSettings = Application::GetSettings();
  // The mode is fixed for the whole drag, so a line that was drawn is also erased.
  bFullDrag = pSettings && (pSettings[0] & SETTINGS_DRAGFULL) ? 1 : 0;
  if (!bFullDrag) {
    BeginLine();
    InvertLine();
  }
}

void Splitter::Tracking(const TrackingEvent& rEvent) {
  if (!pRefWin) return;
  if (rEvent.nFlags & 0x1000) {
    if (!bFullDrag) {
      InvertLine();
      EndLine();
    }
    // An end without 0x0001 takes the new position if it differs from the start. With that bit, a
    // full drag returns to nStartPos; a line drag has changed nothing yet.
    if (!(rEvent.nFlags & 0x0001)) {
      if (MovingOf(aDragPos) != nStartPos) {
        SetSplitPosition(MovingOf(aDragPos));
        nLastSplitPos = 0;
        Split();
      }
    } else if (bFullDrag) {
      SetSplitPosition(nStartPos);
      Split();
    }
    nStartPos = 0;
    return;
  }
  const Point aPoint =
      DragPointOf(pRefWin->ScreenToOutput(OutputToScreen(rEvent.aMouseEvent.aPos)));
  if (MovingOf(aPoint) == MovingOf(aDragPos)) return;
  if (bFullDrag) {
    aDragPos = aPoint;
    if (MovingOf(aPoint) != nSplitPos) {
      SetSplitPosition(MovingOf(aPoint));
      nLastSplitPos = 0;
      Split();
      if (GetParent()) GetParent()->Update();
    }
  } else {
    // The first call erases the line and so must run before aDragPos changes.
    InvertLine();
    aDragPos = aPoint;
    InvertLine();
  }
}
