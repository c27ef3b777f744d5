#include "app/control.h"

Control::Control(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::Control, pNewParent, nNewStyle) {}

Control::Control(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, nNewStyle) {}

Control::Control(Window* pNewParent, const ResourceId& rNewResId)
    : Control(WindowType::Control, pNewParent, rNewResId) {}

Control::Control(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Window(eNewType, pNewParent, rNewResId) {
  FinishResourceConstruction();
}

void Control::FinishResourceConstruction() {
  // A help id of the 32-bit range names a text of its own; the resource's text gives way.
  if (!GetHelpText().IsEmpty() && GetHelpId() >= 0x10000) SetHelpText(String());
  // The tool box and the two image buttons show themselves once their own part is read.
  const WindowType eOwnType = GetType();
  if (!(GetStyle() & WB_HIDE) && eOwnType != WindowType::ToolBox &&
      eOwnType != WindowType::ImageButton && eOwnType != WindowType::ImageRadioButton)
    Show();
}

void Control::GetFocus() {
  aGetFocusHdl.Call(this);
  Window::GetFocus();
}

void Control::LoseFocus() {
  aLoseFocusHdl.Call(this);
  Window::LoseFocus();
}

void Control::ShowFocus(const Rectangle& rRect) {
  if (IsPainting()) {
    aFocusRect = rRect;
    bFocusShown = 1;
    return;
  }
  if (IsFocusShown()) {
    if (aFocusRect == rRect) return;
    InvertFocusOnWindow();
  }
  aFocusRect = rRect;
  bFocusShown = 1;
  InvertFocusOnWindow();
}

void Control::HideFocus() {
  if (!IsFocusShown()) return;
  if (!IsPainting()) InvertFocusOnWindow();
  bFocusShown = 0;
}
