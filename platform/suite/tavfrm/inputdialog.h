// InputDialog: the framework's small modal dialog that asks for one text: a group box whose
// title is the prompt, an edit field inside it, OK and Cancel. It is built from code (the
// framework has no resource file of its own); the caller sets its title, prompt and text,
// runs it with Execute and, when that answers 1, takes the text.
#pragma once

#include <cstdint>
#include <memory>

#include "app/dialog.h"
#include "kutils/string.h"

class CancelButton;
class Edit;
class GroupBox;
class OKButton;

// The edit shows each character typed as "*": for passwords.
constexpr uint16_t INPUTDIALOG_PASSWORD = 0x0001;

class InputDialog : public ModalDialog {
 public:
  InputDialog(Window* pNewParent, uint16_t nFlags);
  ~InputDialog() override;

  void SetPrompt(const String& rPrompt);
  String GetPrompt() const;
  void SetValue(const String& rValue);
  String GetValue() const;
  // The most characters the edit takes; 0 for no limit (the start).
  void SetMaxTextLen(int16_t nLen);
  bool IsPassword() const { return (nInputFlags & INPUTDIALOG_PASSWORD) != 0; }

  Edit& GetEdit() { return *pEdit; }

 private:
  uint16_t nInputFlags;
  std::unique_ptr<GroupBox> pGroup;
  std::unique_ptr<Edit> pEdit;
  std::unique_ptr<OKButton> pOK;
  std::unique_ptr<CancelButton> pCancel;
};
