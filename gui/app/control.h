// Control: the base of the library's controls. It adds the focus rectangle that a
// library-drawn control shows while it has the focus.
#pragma once

#include <cstdint>

#include "app/window.h"
#include "kutils/rectangle.h"

class Control : public Window {
 public:
  Control(Window* pNewParent, uint16_t nNewStyle);
  Control(Window* pNewParent, const ResourceId& rNewResId);

  // Shows the focus rectangle (output pixels, inclusive) and hides it again; both XOR-draw.
  void ShowFocus(const Rectangle& rRect);
  void HideFocus();
  bool IsFocusShown() const { return (nDefaultBits & WD_FOCUSRECT) != 0; }
  // After a paint: draws the shown focus rectangle again on the DC; nothing when none is shown.
  void InvertFocusRect(uint16_t hPaintDC);

  // What the native control reported, as the control classes take it: a button was clicked,
  // an entry selected or double-clicked, the text changed (after the modified flag is set).
  virtual void Click() {}
  virtual void Select() {}
  virtual void DoubleClick() {}
  virtual void Modify() {}
  uint8_t bModified = 0;

 protected:
  Control(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  Control(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);

 private:
  Rectangle aFocusRect;
};
