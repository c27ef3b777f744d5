// FrameworkInputDialog: the framework's dialog that asks for one text: an edit field in a group
// box, OK and Cancel. It is made with a flag word (0, the plain dialog, is the only kind there
// is) and has a limit of the text's length (0, as made, keeps none). A run answers 1 when the
// user confirmed; the text is then what the edit field holds, and a cancelled run leaves the
// text it was given.
#pragma once

#include <cstdint>
#include <memory>

#include "app/dialog.h"
#include "kutils/string.h"

class CancelButton;
class Edit;
class GroupBox;
class OKButton;

class FrameworkInputDialog : public ModalDialog {
 public:
  FrameworkInputDialog(Window* pNewParent, uint16_t nNewFlags);
  ~FrameworkInputDialog() override;

  uint16_t GetFlags() const { return nFlags; }
  // The group box's label.
  void SetLabel(const String& rLabel);
  void SetInput(const String& rText);
  const String& GetInput() const { return aInput; }
  void SetMaxTextLen(uint16_t nLen);
  uint16_t GetMaxTextLen() const { return nMaxTextLen; }

  Edit& GetEdit() const { return *pEdit; }
  OKButton& GetOKButtonControl() const { return *pOK; }
  CancelButton& GetCancelButtonControl() const { return *pCancel; }

  int16_t Execute() override;

 private:
  uint16_t nFlags;
  uint16_t nMaxTextLen = 0;
  String aInput;
  std::unique_ptr<GroupBox> pGroup;
  std::unique_ptr<Edit> pEdit;
  std::unique_ptr<OKButton> pOK;
  std::unique_ptr<CancelButton> pCancel;
};
