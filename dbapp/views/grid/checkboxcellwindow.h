// CheckBoxCellWindow: the two-state cell of a boolean column. It paints one of the module's
// check images (image list 2001: 1 unchecked, 2 checked, 3 unchecked and pressed, 4 checked
// and pressed, 13 x 13 pixels) centred in its area on white, and toggles on a click of the
// left button and on Space unless it is read-only, calling its change link after a toggle.
// The images are loaded once into application data slot 24 and kept there while a cell
// window lives (DrawCheck alone loads them for the one drawing).
#pragma once

#include <cstdint>

#include "app/control.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class OutputDevice;

constexpr uint16_t APPDATA_CHECK_IMAGES = 24;
constexpr uint16_t CHECK_IMAGE_LIST_ID = 2001;
constexpr int32_t CHECK_IMAGE_SIZE = 13;

class CheckBoxCellWindow final : public Control {
 public:
  CheckBoxCellWindow(Window* pNewParent, uint16_t nNewStyle);
  ~CheckBoxCellWindow() override;

  // Stores the state and repaints, only when it changes.
  void SetState(bool bChecked);
  bool GetState() const { return bState != 0; }
  void SetChangeLink(const Link& rLink) { aChangeLink = rLink; }
  const Link& GetChangeLink() const { return aChangeLink; }

  // The check image centred in the rectangle (clipped to it), as the grids also paint
  // boolean cells that are not edited.
  static void DrawCheck(OutputDevice& rDevice, const Rectangle& rRect, bool bChecked,
                        bool bPressed);

  uint8_t bSavedState = 0;
  uint8_t bReadOnly = 0;

  void Paint(const Rectangle& rRect) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;

 private:
  void Toggle();

  Link aChangeLink;
  uint8_t bState = 0;
  uint8_t bPressed = 0;
};
