/*
 * Asks for one line of text: the input and the length limit are only stored by their setters and
 * reach the edit field in Execute, which shows the controls, runs the dialog and takes the text
 * back.
 */
#include "tavfrm/frameworkinputdialog.h"

#include <limits>
#include <new>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"

FrameworkInputDialog::FrameworkInputDialog(Window* pNewParent, uint16_t nNewFlags)
    : ModalDialog(pNewParent, WB_MOVEABLE | WB_CLOSEABLE), nFlags(nNewFlags) {
  SetOutputSize(Size(280, 92));
  pGroup.reset(new (std::nothrow) GroupBox(this, 0));
  pEdit.reset(new (std::nothrow) Edit(this, WB_BORDER | WB_TABSTOP));
  pOK.reset(new (std::nothrow) OKButton(this, WB_DEFBUTTON | WB_TABSTOP));
  pCancel.reset(new (std::nothrow) CancelButton(this, WB_TABSTOP));
  // If a control could not be made the constructor stops here, and Execute later answers 0 without
  // showing anything.
  if (!pGroup || !pEdit || !pOK || !pCancel) return;
  pGroup->SetPositionAndSize(Point(6, 4), Size(180, 56));
  pEdit->SetPositionAndSize(Point(14, 24), Size(164, 22));
  pOK->SetPositionAndSize(Point(196, 10), Size(76, 24));
  pOK->SetText(String("OK"));
  pCancel->SetPositionAndSize(Point(196, 40), Size(76, 24));
  pCancel->SetText(String("Cancel"));
}

FrameworkInputDialog::~FrameworkInputDialog() = default;

void FrameworkInputDialog::SetLabel(const String& rLabel) {
  if (pGroup) pGroup->SetText(rLabel);
}

void FrameworkInputDialog::SetInput(const String& rText) { aInput = rText; }

void FrameworkInputDialog::SetMaxTextLen(uint16_t nLen) { nMaxTextLen = nLen; }

int16_t FrameworkInputDialog::Execute() {
  // Without its controls the dialog cannot ask.
  if (!pGroup || !pEdit || !pOK || !pCancel) return 0;
  // The edit field takes a signed 16-bit length, so a limit above 32767 is passed as 0: 40000
  // would turn negative in the cast.
  pEdit->SetMaxTextLen(
      static_cast<int16_t>(nMaxTextLen > std::numeric_limits<int16_t>::max() ? 0 : nMaxTextLen));
  pEdit->SetText(aInput);
  pGroup->Show();
  pEdit->Show();
  pOK->Show();
  pCancel->Show();
  pEdit->GrabFocus();
  const int16_t nResult = ModalDialog::Execute();
  // With any other result aInput keeps the text it had before the dialog ran.
  if (nResult == 1) aInput = pEdit->GetText();
  return nResult;
}
