// The spin field: a single-line edit that turns its built-in spin buttons and the keys Up,
// Down, Page Up and Page Down into the four steps Up, Down, First and Last, which the
// formatted fields override. With spin buttons (style 0x0800) it is a pair of windows: this
// library-drawn window draws the buttons, and an inner SpinField without buttons is the
// native edit that holds the text; the inner one passes its keys, focus changes and changes
// of text on to this one, so a derived field handles each of them here once.
#pragma once

#include <cstdint>

#include "app/autotimer.h"
#include "controls/edit.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class WindowResourcePart;
class ResourceId;

// Style bits of the spin field.
constexpr uint16_t SPINFIELD_BUTTONS = 0x0800;
constexpr uint16_t SPINFIELD_REPEAT = 0x4000;  // only together with SPINFIELD_BUTTONS

class SpinField : public Edit {
 public:
  SpinField(Window* pNewParent, uint16_t nNewStyle);
  // Resource: the edit's part.
  SpinField(Window* pNewParent, const ResourceId& rNewResId);
  ~SpinField() override;

  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void GetFocus() override;
  void LoseFocus() override;
  // An inner edit reports its changes to its field.
  void Modify() override;

  // The steps: each calls its link with the field.
  virtual void Up();
  virtual void Down();
  virtual void First();
  virtual void Last();
  void SetUpHdl(const Link& rLink) { aUpHdl = rLink; }
  const Link& GetUpHdl() const { return aUpHdl; }
  void SetDownHdl(const Link& rLink) { aDownHdl = rLink; }
  const Link& GetDownHdl() const { return aDownHdl; }
  void SetFirstHdl(const Link& rLink) { aFirstHdl = rLink; }
  const Link& GetFirstHdl() const { return aFirstHdl; }
  void SetLastHdl(const Link& rLink) { aLastHdl = rLink; }
  const Link& GetLastHdl() const { return aLastHdl; }

  // Redraws the arrows in the colour of the new state, then enables the window.
  void Enable(bool bEnable);

  bool HasSpinButtons() const { return (nFlags & kButtons) != 0; }
  // The field an inner edit belongs to; null in every other field.
  SpinField* GetOuterField() const { return pOuterField; }
  SpinField* GetInnerField() const;

 protected:
  // The formatted fields: their own window type. The resource form reads nothing of the own
  // part; the class calls ReadEditPart with its part and then reads its own fields.
  SpinField(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  SpinField(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);

 private:
  static constexpr uint8_t kRepeat = 0x01;
  static constexpr uint8_t kButtons = 0x02;
  static constexpr uint8_t kUpperTracked = 0x04;
  static constexpr uint8_t kLowerTracked = 0x08;
  static constexpr uint8_t kMouseFocus = 0x10;
  static constexpr uint8_t kForwarding = 0x20;
  static constexpr uint8_t kUpperPressed = 0x40;
  static constexpr uint8_t kLowerPressed = 0x80;

  void ApplyStyle(uint16_t nStyleBits);
  int32_t RepeatHdl(Timer* pTimer);
  // The key the field does not step with: the native edit gets it.
  void DefaultKey(const KeyEvent& rEvent);

  AutoTimer aRepeatTimer;
  Link aUpHdl;
  Link aDownHdl;
  Link aFirstHdl;
  Link aLastHdl;
  Rectangle aUpperRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  Rectangle aLowerRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  SpinField* pOuterField = nullptr;
  uint8_t nFlags = 0;
};
