// The spin button: two small buttons with triangles, side by side or one above the other. The
// first calls Up, the second Down; with the repeat style a held button steps again and again.
// DrawSpinButtons paints them, here and in the spin field.
#pragma once

#include <cstdint>

#include "app/autotimer.h"
#include "app/control.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class OutputDevice;
class ResourceId;

// Style bits of the spin button.
constexpr uint16_t SPINBUTTON_REPEAT = 0x4000;
constexpr uint16_t SPINBUTTON_HORZ = 0x1000;

// Both buttons on the device, in pixels whatever its map mode: frames, bevels and the two
// arrows (up and down, or left and right when horizontal), grey where a button is disabled.
void DrawSpinButtons(OutputDevice& rDev, const Rectangle& rFirst, const Rectangle& rSecond,
                     bool bFirstPressed, bool bSecondPressed, bool bFirstEnabled,
                     bool bSecondEnabled, bool bHorizontal);

// The delays of a held button: the first step after both, the later ones after the second.
constexpr uint32_t SPIN_FIRST_DELAY = 280;
constexpr uint32_t SPIN_REPEAT_DELAY = 60;

class SpinButton : public Control {
 public:
  SpinButton(Window* pNewParent, uint16_t nNewStyle);
  // Resource: no own part.
  SpinButton(Window* pNewParent, const ResourceId& rNewResId);
  ~SpinButton() override;

  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;

  // Call their links with the spin button.
  virtual void Up();
  virtual void Down();
  void SetUpHdl(const Link& rLink) { aUpHdl = rLink; }
  const Link& GetUpHdl() const { return aUpHdl; }
  void SetDownHdl(const Link& rLink) { aDownHdl = rLink; }
  const Link& GetDownHdl() const { return aDownHdl; }

  bool IsRepeat() const { return (nFlags & kRepeat) != 0; }
  bool IsHorizontal() const { return (nFlags & kHorizontal) != 0; }

 private:
  static constexpr uint8_t kRepeat = 0x01;
  static constexpr uint8_t kFirstPressed = 0x02;
  static constexpr uint8_t kSecondPressed = 0x04;
  static constexpr uint8_t kFirstTracked = 0x08;
  static constexpr uint8_t kSecondTracked = 0x10;
  static constexpr uint8_t kHorizontal = 0x20;

  void ApplyStyle(uint16_t nStyleBits);
  int32_t RepeatHdl(Timer* pTimer);

  AutoTimer aRepeatTimer;
  Rectangle aFirstRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  Rectangle aSecondRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  uint8_t nFlags = 0;
  Link aUpHdl;
  Link aDownHdl;
};

// The repeat timer of a held spin button: the first expiry only switches to the repeat
// delay; true when the expiry should step.
bool SpinRepeatStep(Timer& rTimer);
