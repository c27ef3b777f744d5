/*
 * Draws the focus rectangle by XOR, so drawing the same rectangle a second time removes it;
 * ShowFocus and HideFocus rely on this to switch it on and off.
 */
#include "app/control.h"
#include "foundation/nativeobjects.h"
#include "win16.h"

void Control::InvertFocusOnWindow() {
  const uint16_t hWnd = GetWindowHandle();
  if (!hWnd) return;
  if (const win16::HDC hWindowDC = win16::GetDC(hWnd)) {
    InvertFocusRect(hWindowDC);
    win16::ReleaseDC(hWnd, hWindowDC);
  }
}

void Control::InvertFocusRect(uint16_t hPaintDC) {
  if (!IsFocusShown() || !hPaintDC) return;
  const Rectangle aPixel = LogicToPixel(aFocusRect);
  // A RECT excludes its right and bottom edges, so inclusive pixels 0 to 9 become 0 to 10.
  win16::RECT aRect{static_cast<win16::INT>(aPixel.Left()), static_cast<win16::INT>(aPixel.Top()),
                    static_cast<win16::INT>(aPixel.Right() + 1),
                    static_cast<win16::INT>(aPixel.Bottom() + 1)};
  const win16::COLORREF nOld =
      win16::SetBkColor(hPaintDC, ColorToColorRef(GetBackgroundBrush().GetColor()));
  win16::DrawFocusRect(hPaintDC, &aRect);
  win16::SetBkColor(hPaintDC, nOld);
}
