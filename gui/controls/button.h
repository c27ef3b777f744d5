// The button family: Button (the base with the click operation, a library-drawn window),
// the native push buttons with the three standard ones that act by themselves when nothing
// is attached, radio buttons that keep one button of their group checked, check boxes and
// tri-state boxes. The check states live in the native windows.
#pragma once

#include <cstdint>

#include "app/control.h"
#include "kutils/link.h"

class WindowResourcePart;

// Check states as the native buttons keep them.
constexpr uint16_t STATE_NOCHECK = 0;
constexpr uint16_t STATE_CHECK = 1;
constexpr uint16_t STATE_DONTKNOW = 2;

class Button : public Control {
 public:
  Button(Window* pNewParent, uint16_t nNewStyle);
  Button(Window* pNewParent, const ResourceId& rNewResId);

  // Calls the click link; 0 without one.
  int32_t Click() override;
  void SetClickHdl(const Link& rLink) { aClickHdl = rLink; }
  const Link& GetClickHdl() const { return aClickHdl; }

 protected:
  Button(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  Button(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);

 private:
  Link aClickHdl;
};

class PushButton : public Button {
 public:
  PushButton(Window* pNewParent, uint16_t nNewStyle);
  PushButton(Window* pNewParent, const ResourceId& rNewResId);

 protected:
  PushButton(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  PushButton(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
};

// Without a link: ends the modal dialog it sits in with 1, else closes a closeable top-level
// parent; 1 (done) otherwise.
class OKButton : public PushButton {
 public:
  OKButton(Window* pNewParent, uint16_t nNewStyle);
  OKButton(Window* pNewParent, const ResourceId& rNewResId);
  int32_t Click() override;
};

// As OKButton, ending the dialog with 0.
class CancelButton : public PushButton {
 public:
  CancelButton(Window* pNewParent, uint16_t nNewStyle);
  CancelButton(Window* pNewParent, const ResourceId& rNewResId);
  int32_t Click() override;
};

// Without a link: asks for help on the button at the pointer, as the help key would.
class HelpButton : public PushButton {
 public:
  HelpButton(Window* pNewParent, uint16_t nNewStyle);
  HelpButton(Window* pNewParent, const ResourceId& rNewResId);
  int32_t Click() override;
};

class RadioButton : public Button {
 public:
  RadioButton(Window* pNewParent, uint16_t nNewStyle);
  // Resource: a word, not 0 to check the button.
  RadioButton(Window* pNewParent, const ResourceId& rNewResId);

  // Checking unchecks the checked button of the group (the siblings between WS_GROUP marks).
  void Check(bool bCheck = true);
  bool IsChecked() const;

 protected:
  // For the image radio button: its own type. The resource form reads nothing of the own
  // part; the class calls ReadRadioPart with its part.
  RadioButton(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  RadioButton(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
  void ReadRadioPart(WindowResourcePart& rPart);
};

class CheckBox : public Button {
 public:
  CheckBox(Window* pNewParent, uint16_t nNewStyle);
  // Resource: a word, not 0 to check the box.
  CheckBox(Window* pNewParent, const ResourceId& rNewResId);

  void Check(bool bCheck = true);
  // A tri-state box in the don't-know state counts as checked.
  bool IsChecked() const;
};

class TriStateBox : public Button {
 public:
  TriStateBox(Window* pNewParent, uint16_t nNewStyle);
  // Resource: the state word, then a word, not 0 to switch the third state off.
  TriStateBox(Window* pNewParent, const ResourceId& rNewResId);

  // STATE_DONTKNOW is ignored while the third state is off.
  void SetState(uint16_t nState);
  uint16_t GetState() const;
  // Switching off moves a box in the third state to STATE_NOCHECK.
  void EnableTriState(bool bEnable = true);
  bool IsTriStateEnabled() const { return bTriStateEnabled != 0; }

 private:
  uint8_t bTriStateEnabled = 1;
};
