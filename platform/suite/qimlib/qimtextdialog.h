// QimTextDialog: the dialogs library's small dialog that asks for one text: the framework's
// input dialog with a title and a prompt, made with a kind byte; it logs "new qim.TextDialog"
// with the kind. Its text field is the one edit the caller reads when the dialog ends with OK.
#pragma once

#include <cstdint>

#include "tavfrm/inputdialog.h"

class QimTextDialog final : public InputDialog {
 public:
  // A null title or prompt leaves that text empty.
  QimTextDialog(Window* pNewParent, uint8_t nNewKind, const String* pTitle, const String* pPrompt);
  ~QimTextDialog() override;

  uint8_t GetKind() const { return nKind; }
  Edit& GetTextField() { return GetEdit(); }

 private:
  uint8_t nKind;
};
