// The character choice's answer from the machine's queue of modal answers.
#include "qimlib/qimcharacterdialog.h"

#include "win16.h"

// False is returned only for an answer marked byInput, and rResult is then left as it was;
// otherwise rResult is set, to 0 when Take finds nothing.
bool QimCharacterDialog::TakeAnswer(int16_t& rResult) {
  win16::modal::Question aAsked;
  aAsked.kind = QUESTION_KIND;
  const String aTitle = GetText();
  aAsked.title.assign(aTitle.GetStr(), aTitle.Len());
  if (cChar) aAsked.text.assign(1, static_cast<char>(cChar));
  win16::modal::Answer aAnswer;
  if (!win16::modal::Take(aAsked, &aAnswer)) {
    rResult = 0;
    return true;
  }
  if (aAnswer.byInput) return false;
  rResult = static_cast<int16_t>(aAnswer.result);
  // Only result 1 with a text changes the character, and just the text's first byte counts.
  if (rResult == 1 && !aAnswer.text.empty()) cChar = static_cast<uint8_t>(aAnswer.text[0]);
  return true;
}
