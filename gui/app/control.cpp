#include "app/control.h"

Control::Control(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::Control, pNewParent, nNewStyle) {}

Control::Control(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, nNewStyle) {}

Control::Control(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::Control, pNewParent, rNewResId) {
  // A control of this class has no part of its own; it shows itself unless kept hidden.
  if (!(GetStyle() & WB_HIDE)) Show();
}

Control::Control(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Window(eNewType, pNewParent, rNewResId) {}

void Control::ShowFocus(const Rectangle& rRect) {
  if (IsFocusShown()) HideFocus();
  aFocusRect = rRect;
  nDefaultBits |= WD_FOCUSRECT;
  if (HasDC() || AcquireDC()) InvertFocusRect(GetDC());
}

void Control::HideFocus() {
  if (!IsFocusShown()) return;
  if (HasDC() || AcquireDC()) InvertFocusRect(GetDC());
  nDefaultBits &= static_cast<uint8_t>(~WD_FOCUSRECT);
}
