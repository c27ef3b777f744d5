// The pattern formatter: a text of fixed shape, described by an edit mask (the kind of
// character each position takes) and a literal mask of the same length (the fixed characters
// and the blanks of empty positions). With strict format it takes over the keys, so that
// typing overwrites positions and the caret jumps over the fixed ones.
#pragma once

#include <cstdint>

#include "controls/edit.h"
#include "controls/formatter.h"

// Edit mask characters: A a letter (stored in upper case), a a letter, C a letter or digit
// (letters in upper case), c a letter or digit, N a digit, X any character from the blank up
// (in upper case), x any such character, L a fixed position. Any other accepts nothing.
bool IsPatternCharAccepted(char cMask, char c);
// The character as the mask position stores it; rIntn folds the national letters for X.
char ConvertPatternChar(char cMask, char c, const International& rIntn);
// The text brought into the masks' shape (unchanged with an empty edit mask).
String ApplyPatternMasks(const String& rText, const String& rEditMask, const String& rLiteralMask,
                         const International& rIntn);

// What the pattern key handling did with a key.
enum class PatternKeyResult : uint8_t { NotTaken, Taken, Paste };

class PatternFormatter : public Formatter {
 public:
  PatternFormatter();
  ~PatternFormatter() override;

  // The literal mask is cut or padded with blanks to the edit mask's length.
  void SetMask(const String& rEditMask, const String& rLiteralMask);
  const String& GetEditMask() const { return aEditMask; }
  const String& GetLiteralMask() const { return aLiteralMask; }
  // The text as it stands, not shaped.
  void SetString(const String& rText);
  // The control's text shaped; empty without a control.
  String GetString() const;
  String Shape(const String& rText) const;

  void Reformat() override;
  bool ReformatEntry(const String& rText, String& rFormatted) override;

  // The caret moves over the positions 0 to the mask's length. The key variants are the
  // caret keys' moves, the input variants find where a typed character goes.
  uint16_t MoveLeftKey(uint16_t nPos) const;
  uint16_t MoveLeftInput(uint16_t nPos) const;
  uint16_t MoveRightKey(uint16_t nPos) const;
  uint16_t MoveRightInput(uint16_t nPos) const;
  // The keys of a strict format on a text and its selection (start <= end); the text is
  // first padded or cut to the mask's length. On Paste the control pastes and then calls
  // ShapePasted.
  PatternKeyResult EditKey(const KeyEvent& rEvent, String& rText, Selection& rSel) const;
  // The text and caret after a paste.
  void ShapePasted(String& rText, Selection& rSel) const;
  // The pattern key handling on the control: true when the key was taken.
  bool HandleKey(const KeyEvent& rEvent);

  void ReadFormatterPart(WindowResourcePart& rPart);

 private:
  bool IsLiteral(uint16_t nPos) const { return aEditMask.GetChar(nPos) == 'L'; }
  void FitLiteralMask();

  String aEditMask;
  String aLiteralMask;
};
