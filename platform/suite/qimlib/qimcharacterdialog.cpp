/*
 * Asks for one character through a text input dialog limited to that length. A scripted answer,
 * when there is one, replaces the dialog's run.
 */
#include "qimlib/qimcharacterdialog.h"

#include "controls/edit.h"
#include "tavfrm/suitelog.h"

QimCharacterDialog::QimCharacterDialog(Window* pNewParent) : InputDialog(pNewParent, 0) {
  LogSuiteCall("new qim.CharacterDialog");
  SetMaxTextLen(1);
}

QimCharacterDialog::~QimCharacterDialog() { LogSuiteCall("delete qim.CharacterDialog"); }

void QimCharacterDialog::SetCharFont(const Font& rFont) {
  aCharFont = rFont;
  GetEdit().SetFont(rFont);
}

void QimCharacterDialog::SetChar(uint8_t c) {
  cChar = c;
  // 0 means no character and empties the field.
  SetValue(c ? String(static_cast<char>(c)) : String());
}

int16_t QimCharacterDialog::Execute() {
  int16_t nResult = 0;
  if (!TakeAnswer(nResult)) {
    nResult = InputDialog::Execute();
    const String aValue = GetValue();
    // Cancelling or leaving the field empty keeps the earlier character.
    if (nResult == 1 && !aValue.IsEmpty()) cChar = static_cast<uint8_t>(aValue.GetChar(0));
  }
  LogSuiteCall("qim.CharacterDialog.Execute", cChar, static_cast<uint32_t>(nResult));
  return nResult;
}
