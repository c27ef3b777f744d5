// The dispatch of the library-drawn controls (windows of the library's own class): their
// paint and their keyboard and mouse input, by window type. The kinds (image button 330, menu
// button 331, image radio button 335, fixed line 344, tab control 373) derive from
// SelfDrawnControl beside Control and answer what the dispatch asks of them.
#pragma once

#include <cstdint>

#include "kutils/point.h"

class Window;

class SelfDrawnControl {
 public:
  virtual ~SelfDrawnControl() = default;

  // The kind's paint of the whole control.
  virtual void PaintSelfDrawn() {}
  // The mouse handlers of image buttons and image radio buttons.
  virtual void SelfDrawnMouseMove(const Point&) {}
  virtual void SelfDrawnButtonDown(const Point&) {}
  virtual void SelfDrawnButtonUp(const Point&) {}
  // An image radio button checks itself (and unchecks its group).
  virtual void CheckSelfDrawn() {}
  // A menu button runs its popup menu.
  virtual void RunPopupMenu() {}
  // The tab control: its key handler (true when it used the key), its mouse handler and its
  // focus rectangle around the current tab.
  virtual bool SelfDrawnKey(uint16_t, uint16_t) { return false; }
  virtual void SelfDrawnTabMouse(const Point&) {}
  virtual void ShowTabFocus() {}

  // Pressed (drawn pushed in), pressed by the keyboard, and the image radio button's check.
  uint8_t bPressed = 0;
  uint8_t bKeyPressed = 0;
  uint8_t bChecked = 0;
};

// Paints a library-drawn control by its type; other types paint nothing.
void PaintSelfDrawnControl(Window& rWindow);
// The keyboard and mouse of a library-drawn control; true when the message was handled, with
// the window procedure's answer in rResult.
bool HandleSelfDrawnControlInput(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                                 intptr_t lParam, intptr_t& rResult);
