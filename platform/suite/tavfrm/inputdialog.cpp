/*
 * Builds a fixed-layout dialog in its constructor and passes prompt, value and length limit
 * straight to the controls. No copy of the text is kept, so GetValue reads whatever the edit holds
 * at that moment, whether or not the dialog was confirmed.
 */
#include "tavfrm/inputdialog.h"

#include "app/systemwindow.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "kutils/point.h"
#include "kutils/size.h"

namespace {

// The edit's style bit that shows "*" for each character.
constexpr uint16_t kEditPassword = 0x0040;

}  // namespace

InputDialog::InputDialog(Window* pNewParent, uint16_t nFlags)
    : ModalDialog(pNewParent, WB_MOVEABLE | WB_CLOSEABLE), nInputFlags(nFlags) {
  SetOutputSize(Size(260, 104));
  pGroup = std::make_unique<GroupBox>(this, 0);
  pGroup->SetPositionAndSize(Point(8, 6), Size(244, 50));
  // The password style is fixed here from nInputFlags, which the initialiser list has already set.
  pEdit = std::make_unique<Edit>(
      this, static_cast<uint16_t>(WB_BORDER | WB_TABSTOP | (IsPassword() ? kEditPassword : 0)));
  pEdit->SetPositionAndSize(Point(18, 24), Size(224, 20));
  pOK = std::make_unique<OKButton>(this, static_cast<uint16_t>(WB_TABSTOP | WB_DEFBUTTON));
  // The two buttons are centred: they span 64 to 124 and 136 to 196, leaving 64 on either side of
  // the width of 260.
  pOK->SetPositionAndSize(Point(64, 70), Size(60, 24));
  pOK->SetText(String("OK"));
  pCancel = std::make_unique<CancelButton>(this, WB_TABSTOP);
  pCancel->SetPositionAndSize(Point(136, 70), Size(60, 24));
  pCancel->SetText(String("Cancel"));
  pGroup->Show();
  pEdit->Show();
  pOK->Show();
  pCancel->Show();
}

// The controls go before the dialog they live in.
InputDialog::~InputDialog() {
  pCancel.reset();
  pOK.reset();
  pEdit.reset();
  pGroup.reset();
}

void InputDialog::SetPrompt(const String& rPrompt) { pGroup->SetText(rPrompt); }
String InputDialog::GetPrompt() const { return pGroup->GetText(); }
void InputDialog::SetValue(const String& rValue) { pEdit->SetText(rValue); }
String InputDialog::GetValue() const { return pEdit->GetText(); }
void InputDialog::SetMaxTextLen(int16_t nLen) { pEdit->SetMaxTextLen(nLen); }
