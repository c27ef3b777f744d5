#include "app/control.h"
#include "foundation/nativeobjects.h"
#include "win16.h"

void Control::InvertFocusRect(uint16_t hPaintDC) {
  if (!IsFocusShown() || !hPaintDC) return;
  win16::RECT aRect{static_cast<win16::INT>(aFocusRect.Left()),
                    static_cast<win16::INT>(aFocusRect.Top()),
                    static_cast<win16::INT>(aFocusRect.Right() + 1),
                    static_cast<win16::INT>(aFocusRect.Bottom() + 1)};
  const win16::COLORREF nOld =
      win16::SetBkColor(hPaintDC, ColorToColorRef(GetBackgroundBrush().GetColor()));
  win16::DrawFocusRect(hPaintDC, &aRect);
  win16::SetBkColor(hPaintDC, nOld);
}
