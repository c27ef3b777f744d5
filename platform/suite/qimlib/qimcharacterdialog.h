// QimCharacterDialog: the dialogs library's character choice: a modal dialog with a title and
// a font, the character it starts with preselected; Execute answers 1 when a character was
// chosen (GetChar), anything else when the choice was cancelled. Like every modal box of the
// machine it takes its answer from the machine's queue ("CharacterDialog": the result and, as
// its text, the character), or from the input script when the answer says so, the edit field
// then holding the character. It logs "new qim.CharacterDialog" and its run.
#pragma once

#include <cstdint>

#include "foundation/font.h"
#include "tavfrm/inputdialog.h"

class QimCharacterDialog final : public InputDialog {
 public:
  static constexpr const char* QUESTION_KIND = "CharacterDialog";

  explicit QimCharacterDialog(Window* pNewParent);
  ~QimCharacterDialog() override;

  void SetCharFont(const Font& rFont);
  const Font& GetCharFont() const { return aCharFont; }
  void SetChar(uint8_t c);
  uint8_t GetChar() const { return cChar; }

  int16_t Execute() override;

 private:
  // The scripted answer; false when the input script answers (the dialog then runs).
  bool TakeAnswer(int16_t& rResult);

  Font aCharFont;
  uint8_t cChar = 0;
};
