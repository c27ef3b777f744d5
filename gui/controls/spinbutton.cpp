/*
 * Runs a control of two small buttons, each with its own step. The mouse handlers keep their state
 * in nFlags: a tracked bit names the button the press began on, and a pressed bit says whether the
 * pointer is still over it. Paint hands the pressed bits to DrawSpinButtons, using the same
 * rectangles from Resize that the hit tests use. With the repeat style a timer steps while a
 * button is held; MouseButtonUp stops it, restores the long first delay and makes the closing
 * step.
 */
#include "controls/spinbutton.h"

#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "output/outputdevice.h"

namespace {

// The initialiser runs at program start for its side effect, the registration; the flag is not
// read afterwards.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::SpinButton, &ConstructControl<SpinButton>);

// The far corner of a rectangle; an empty edge gives way to the near one.
int32_t RightOf(const Rectangle& r) { return r.Right() == RECT_EMPTY ? r.Left() : r.Right(); }
int32_t BottomOf(const Rectangle& r) { return r.Bottom() == RECT_EMPTY ? r.Top() : r.Bottom(); }

// The bevel lies one pixel inside the frame, so a button from 0 to 10 gets lines from 1 to 9. A
// raised button has light top and left edges and dark bottom and right ones; a pressed one gets
// only the top and left, in the shadow colour. An empty edge collapses onto the near line.
void DrawBevel(OutputDevice& rDev, const Rectangle& rButton, bool bPressed, const Pen& rHighlight,
               const Pen& rShadow) {
  const int32_t l = rButton.Left() + 1, t = rButton.Top() + 1;
  const int32_t r = rButton.Right() == RECT_EMPTY ? l : rButton.Right() - 1;
  const int32_t b = rButton.Bottom() == RECT_EMPTY ? t : rButton.Bottom() - 1;
  rDev.SetPen(bPressed ? rShadow : rHighlight);
  rDev.DrawLine(Point(l, t), Point(r, t));
  rDev.DrawLine(Point(l, t), Point(l, b));
  if (bPressed) return;
  rDev.SetPen(rShadow);
  rDev.DrawLine(Point(r, b), Point(l, b));
  rDev.DrawLine(Point(r, b), Point(r, t));
}

// Halves are rounded toward the near edge: 0 to 10 gives 5, and 0 to 9 gives 4. A pressed button's
// centre moves one pixel right and down, which makes the arrow look pushed in.
Point CentreOf(const Rectangle& r, bool bPressed) {
  Point aCentre = r.IsEmpty() ? r.TopLeft()
                              : Point((r.Right() - r.Left()) / 2 + r.Left(),
                                      (r.Bottom() - r.Top()) / 2 + r.Top());
  if (bPressed) aCentre = Point(aCentre.X() + 1, aCentre.Y() + 1);
  return aCentre;
}

// The offsets count from c: around (10, 10) the up arrow's corners become (10, 8), (13, 11) and
// (7, 11).
void DrawArrow(OutputDevice& rDev, const Point& c, const Point (&aOffsets)[3]) {
  Polygon aPoly(3);
  for (uint16_t n = 0; n < 3; ++n)
    aPoly.SetPoint(Point(c.X() + aOffsets[n].X(), c.Y() + aOffsets[n].Y()), n);
  rDev.DrawPolygon(aPoly);
}

void SetArrowColour(OutputDevice& rDev, bool bEnabled) {
  const Color aColour(bEnabled ? COL_BUTTONTEXT : COL_BUTTONSHADOW);
  rDev.SetPen(Pen(aColour));
  rDev.SetFillBrush(Brush(aColour, BRUSH_SOLID));
}

}  // namespace

void DrawSpinButtons(OutputDevice& rDev, const Rectangle& rFirst, const Rectangle& rSecond,
                     bool bFirstPressed, bool bSecondPressed, bool bFirstEnabled,
                     bool bSecondEnabled, bool bHorizontal) {
  const bool bMapped = rDev.IsMapActive();
  const MapMode aOldMap = rDev.GetMapMode();
  // An active map mode would scale the pixel rectangles, so it is switched off while drawing and
  // put back last.
  if (bMapped) rDev.SetMapMode(MapMode());
  const Pen aOldPen = rDev.GetPen();
  const Brush aOldBrush = rDev.GetFillBrush();

  const Pen aHighlight{Color(COL_BUTTONHIGHLIGHT)}, aShadow{Color(COL_BUTTONSHADOW)};
  rDev.SetPen(Pen(Color(COL_BLACK)));
  rDev.SetFillBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  rDev.DrawRect(rFirst);
  rDev.DrawRect(rSecond);
  DrawBevel(rDev, rFirst, bFirstPressed, aHighlight, aShadow);
  DrawBevel(rDev, rSecond, bSecondPressed, aHighlight, aShadow);

  static const Point aUp[3] = {Point(0, -2), Point(3, 1), Point(-3, 1)};
  static const Point aLeft[3] = {Point(-2, 0), Point(1, 3), Point(1, -3)};
  static const Point aDown[3] = {Point(-3, -1), Point(3, -1), Point(0, 2)};
  static const Point aRight[3] = {Point(-1, -3), Point(-1, 3), Point(2, 0)};
  SetArrowColour(rDev, bFirstEnabled);
  DrawArrow(rDev, CentreOf(rFirst, bFirstPressed), bHorizontal ? aLeft : aUp);
  if (bSecondEnabled != bFirstEnabled) SetArrowColour(rDev, bSecondEnabled);
  DrawArrow(rDev, CentreOf(rSecond, bSecondPressed), bHorizontal ? aRight : aDown);

  rDev.SetFillBrush(aOldBrush);
  rDev.SetPen(aOldPen);
  if (bMapped) rDev.SetMapMode(aOldMap);
}

// The timeout itself records the phase, so no extra flag is needed. With delays of 280 and 60, the
// expiry at 280 only shortens the timeout, the first step comes at 340 and the next at 400. The
// timeout must be back at SPIN_FIRST_DELAY before the next press; the button-up handlers of both
// spin controls see to that.
bool SpinRepeatStep(Timer& rTimer) {
  if (rTimer.GetTimeout() != SPIN_FIRST_DELAY) return true;
  rTimer.SetTimeout(SPIN_REPEAT_DELAY);
  rTimer.Start();
  return false;
}

SpinButton::SpinButton(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::SpinButton, pNewParent, nNewStyle) {
  ApplyStyle(nNewStyle);
}

SpinButton::SpinButton(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::SpinButton, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ApplyStyle(GetStyle());
  // ApplyStyle has to come first, because Resize divides the area by the horizontal flag.
  Resize();
}

SpinButton::~SpinButton() { aRepeatTimer.Stop(); }

void SpinButton::ApplyStyle(uint16_t nStyleBits) {
  // Applying a style drops a press in progress, so no button stays drawn as held.
  nFlags &=
      static_cast<uint8_t>(~(kFirstPressed | kSecondPressed | kFirstTracked | kSecondTracked));
  if (nStyleBits & SPINBUTTON_REPEAT) {
    nFlags |= kRepeat;
    aRepeatTimer.SetTimeout(SPIN_FIRST_DELAY);
    aRepeatTimer.SetTimeoutHdl(Link::Create<&SpinButton::RepeatHdl>(this));
  } else {
    nFlags &= static_cast<uint8_t>(~kRepeat);
  }
  if (nStyleBits & SPINBUTTON_HORZ)
    nFlags |= kHorizontal;
  else
    nFlags &= static_cast<uint8_t>(~kHorizontal);
}

void SpinButton::Up() { aUpHdl.Call(this); }
void SpinButton::Down() { aDownHdl.Call(this); }

// The two rectangles share one line, so their frames do not double: 20 pixels wide and horizontal,
// the first covers columns 0 to 10 and the second 10 to 19. A width or height of 0 gives an empty
// edge, which RightOf and BottomOf replace by the near one.
void SpinButton::Resize() {
  const Size aSize = GetOutputSizePixel();
  const int32_t w = aSize.Width(), h = aSize.Height();
  const Rectangle aWhole(0, 0, w > 0 ? w - 1 : RECT_EMPTY, h > 0 ? h - 1 : RECT_EMPTY);
  const Point aEnd(RightOf(aWhole), BottomOf(aWhole));
  if (IsHorizontal()) {
    aFirstRect = Rectangle(0, 0, w > 0 ? w / 2 : RECT_EMPTY, aWhole.Bottom());
    aSecondRect = Rectangle(Point(RightOf(aFirstRect), aFirstRect.Top()), aEnd);
  } else {
    aFirstRect = Rectangle(0, 0, aWhole.Right(), h > 0 ? h / 2 : RECT_EMPTY);
    aSecondRect = Rectangle(Point(aFirstRect.Left(), BottomOf(aFirstRect)), aEnd);
  }
  Invalidate();
}

void SpinButton::Paint(const Rectangle&) {
  const bool bEnabled = IsEnabled();
  DrawSpinButtons(*this, aFirstRect, aSecondRect, (nFlags & kFirstPressed) != 0,
                  (nFlags & kSecondPressed) != 0, bEnabled, bEnabled, IsHorizontal());
}

void SpinButton::MouseButtonDown(const MouseEvent& rEvent) {
  // The first button is tested first, so a click on the shared line belongs to it.
  if (aFirstRect.IsInside(rEvent.aPos)) {
    nFlags |= kFirstPressed | kFirstTracked;
    InvalidateRect(aFirstRect);
  } else if (aSecondRect.IsInside(rEvent.aPos)) {
    nFlags |= kSecondPressed | kSecondTracked;
    InvalidateRect(aSecondRect);
  }
  if (!(nFlags & (kFirstPressed | kSecondPressed))) return;
  Update();
  CaptureMouse();
  if (IsRepeat()) aRepeatTimer.Start();
}

// Only the button the press began on reacts. Leaving it clears its pressed bit and stops the
// timer; coming back sets the bit and starts the timer again. Moves that change neither state
// repaint nothing.
void SpinButton::MouseMove(const MouseEvent& rEvent) {
  if (!(rEvent.nCode & MOUSE_LEFT) || !(nFlags & (kFirstTracked | kSecondTracked))) return;
  const Point& rPos = rEvent.aPos;
  const Rectangle* pChanged = nullptr;
  if ((nFlags & kFirstTracked) && (nFlags & kFirstPressed) && !aFirstRect.IsInside(rPos)) {
    nFlags &= static_cast<uint8_t>(~kFirstPressed);
    aRepeatTimer.Stop();
    pChanged = &aFirstRect;
  } else if ((nFlags & kSecondTracked) && (nFlags & kSecondPressed) &&
             !aSecondRect.IsInside(rPos)) {
    nFlags &= static_cast<uint8_t>(~kSecondPressed);
    aRepeatTimer.Stop();
    pChanged = &aSecondRect;
  } else if (aFirstRect.IsInside(rPos) && (nFlags & kFirstTracked) && !(nFlags & kFirstPressed)) {
    nFlags |= kFirstPressed;
    // The timeout is not reset here: if the repeat delay was already reached, stepping resumes at
    // that pace without another first delay.
    if (IsRepeat()) aRepeatTimer.Start();
    pChanged = &aFirstRect;
  } else if (aSecondRect.IsInside(rPos) && (nFlags & kSecondTracked) &&
             !(nFlags & kSecondPressed)) {
    nFlags |= kSecondPressed;
    if (IsRepeat()) aRepeatTimer.Start();
    pChanged = &aSecondRect;
  }
  if (!pChanged) return;
  InvalidateRect(*pChanged);
  Update();
}

void SpinButton::MouseButtonUp(const MouseEvent&) {
  ReleaseMouse();
  const uint8_t nWas = nFlags;
  // Only the tracked bits go here. A pressed bit is left only when the pointer is still over the
  // button, so a release outside makes no step.
  nFlags &= static_cast<uint8_t>(~(kFirstTracked | kSecondTracked));
  if (IsRepeat()) {
    aRepeatTimer.Stop();
    aRepeatTimer.SetTimeout(SPIN_FIRST_DELAY);
  }
  // The step comes last: its handler may delete the button.
  if (nWas & kFirstPressed) {
    nFlags &= static_cast<uint8_t>(~kFirstPressed);
    InvalidateRect(aFirstRect);
    Update();
    Up();
  } else if (nWas & kSecondPressed) {
    nFlags &= static_cast<uint8_t>(~kSecondPressed);
    InvalidateRect(aSecondRect);
    Update();
    Down();
  }
}

// The step comes last here too, and no member is used after it. The tracked bit chooses the
// direction.
int32_t SpinButton::RepeatHdl(Timer*) {
  if (!SpinRepeatStep(aRepeatTimer)) return 0;
  if (nFlags & kFirstTracked)
    Up();
  else
    Down();
  return 0;
}

void SpinButton::KeyInput(const KeyEvent& rEvent) {
  switch (rEvent.aKeyCode.GetCode()) {
    case KEY_UP: Up(); return;
    case KEY_DOWN: Down(); return;
    default: Window::KeyInput(rEvent); return;
  }
}
