// The credits window: a hidden modeless dialog that scrolls a list of credit lines upwards. No
// menu leads to it; it opens when one of two words is typed with Shift and Ctrl held. The
// watcher sees every key-down the accelerators see, before them, and never takes a key.
#pragma once

#include <cstdint>

#include "app/dialog.h"
#include "app/timer.h"

class KeyCode;
struct UserEvent;

class CreditsWindow : public ModelessDialog {
 public:
  // Variant 1 is the window of the five-letter word, 0 that of the eight-letter one; the
  // window opens over the main window and starts scrolling.
  CreditsWindow(Window* pNewParent, bool bNewVariant);
  ~CreditsWindow() override;

  void Paint(const Rectangle& rRect) override;
  void Move() override;
  // Stops, hides and goes: the object is deleted from a posted event, never inside its own
  // timer tick or close message. True.
  bool OnClose() override;

  bool GetVariant() const { return bVariant != 0; }
  int32_t GetScrollPos() const { return nScrollPos; }
  int32_t GetTextHeight() const { return nTextHeight; }

 private:
  int32_t ScrollStep(Timer* pTimer);
  static int32_t Delete(void* pWindow, void* pEvent);
  void SetScrollOrigin();

  Timer aScrollTimer;
  uint8_t bVariant;
  int32_t nScrollPos = 0;
  int32_t nTextHeight = 0;
  uint8_t bClosing = 0;
  UserEvent* pDeleteEvent = nullptr;
};

// The key-sequence watcher: a key-down offered to the accelerators (the modifier keys
// themselves are not).
void WatchCreditsKeys(const KeyCode& rKeyCode);
