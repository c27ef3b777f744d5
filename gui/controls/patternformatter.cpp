/*
 * Holds a text to a pattern of two masks of equal length: the edit mask says what each position
 * accepts, the literal mask what it shows while empty. ApplyPatternMasks shapes a whole text, for
 * reading, reformatting and pasting, while EditKey works key by key in strict format. HandleKey
 * joins them to the field: it reads text and selection, lets EditKey work on copies and writes the
 * result back.
 */
#include "controls/patternformatter.h"

#include "app/application.h"
#include "app/keyevent.h"
#include "app/resourcepart.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

const International& ApplicationIntn() {
  static const International aFallback;
  const International* pIntn = Application::GetInternational();
  return pIntn ? *pIntn : aFallback;
}

// The text padded with the literal mask's characters, or cut, to the mask's length.
String FitToMask(const String& rText, const String& rLiteralMask) {
  if (rText.Len() >= rLiteralMask.Len()) return rText.Copy(0, rLiteralMask.Len());
  return String(rText).Append(rLiteralMask.Copy(rText.Len()));
}

// The literal mask cut, or padded with blanks, to the edit mask's length.
String FittedLiteralMask(const String& rLiteralMask, uint16_t nLen) {
  String aMask(rLiteralMask);
  if (aMask.Len() > nLen) aMask.Erase(nLen);
  while (aMask.Len() < nLen) aMask.Append(' ');
  return aMask;
}

}  // namespace

bool IsPatternCharAccepted(char cMask, char c) {
  // Unsigned, so that characters above 127 pass the test for 32 where char is signed.
  const auto u = static_cast<unsigned char>(c);
  switch (cMask) {
    case 'A':
    case 'a': return IsAsciiLetter(c);
    case 'C':
    case 'c': return IsAsciiLetter(c) || IsAsciiDigit(c);
    case 'N': return IsAsciiDigit(c);
    case 'X':
    case 'x': return u >= 32;
    default: return false;
  }
}

char ConvertPatternChar(char cMask, char c, const International& rIntn) {
  switch (cMask) {
    case 'A':
    case 'C': return AsciiUpper(c);
    case 'X': return rIntn.Upper(c);
    default: return c;
  }
}

String ApplyPatternMasks(const String& rText, const String& rEditMask, const String& rLiteralMask,
                         const International& rIntn) {
  if (rEditMask.IsEmpty()) return rText;
  const uint16_t nLen = rEditMask.Len();
  const String aLiteralMask = FittedLiteralMask(rLiteralMask, nLen);
  // Starting from the literal mask, a position that finds no character keeps its literal. Edit
  // mask NNLNN with literals --.-- turns 123 into 12.3-.
  String aResult(aLiteralMask);
  String aRest(rText);
  for (uint16_t i = 0; i < nLen && !aRest.IsEmpty(); ++i) {
    const char cMask = rEditMask.GetChar(i);
    if (cMask == 'L') {
      uint16_t nEnd = i;
      while (nEnd < nLen && rEditMask.GetChar(nEnd) == 'L') ++nEnd;
      const String aLiterals = aLiteralMask.Copy(i, static_cast<uint16_t>(nEnd - i));
      // The literals are taken out of the text so that they do not count as input: without this a
      // literal 0 would fill the next N position.
      const uint16_t nFound = aRest.Search(aLiterals);
      if (nFound != STRING_NOTFOUND) aRest.Erase(nFound, aLiterals.Len());
      // The run is done; the loop goes on after it.
      i = static_cast<uint16_t>(nEnd - 1);
      continue;
    }
    for (uint16_t j = 0; j < aRest.Len(); ++j) {
      const char c = aRest.GetChar(j);
      // A refused character stays in the rest and may still fill a later position: with mask NA
      // the text a1 gives 1A.
      if (!IsPatternCharAccepted(cMask, c)) continue;
      aResult.SetChar(i, ConvertPatternChar(cMask, c, rIntn));
      aRest.Erase(j, 1);
      break;
    }
  }
  return aResult;
}

PatternFormatter::PatternFormatter() = default;
PatternFormatter::~PatternFormatter() = default;

// Keeps both masks at the same length, which EditKey relies on when it uses one index for both.
void PatternFormatter::FitLiteralMask() {
  aLiteralMask = FittedLiteralMask(aLiteralMask, aEditMask.Len());
}

void PatternFormatter::SetMask(const String& rEditMask, const String& rLiteralMask) {
  aEditMask = rEditMask;
  aLiteralMask = rLiteralMask;
  FitLiteralMask();
  // ReformatAll rather than Reformat, since a box overrides it to shape its entries as well.
  ReformatAll();
}

// The text goes in as it is; GetString shapes it on the way out.
void PatternFormatter::SetString(const String& rText) { SetFieldText(rText); }

String PatternFormatter::Shape(const String& rText) const {
  return ApplyPatternMasks(rText, aEditMask, aLiteralMask, ApplicationIntn());
}

String PatternFormatter::GetString() const { return pField ? Shape(GetFieldText()) : String(); }

void PatternFormatter::Reformat() {
  if (pField) SetFieldText(Shape(GetFieldText()));
}

bool PatternFormatter::ReformatEntry(const String& rText, String& rFormatted) {
  rFormatted = Shape(rText);
  return true;
}

// Steps over literals, with NNLNN from 3 to 1, but stops at 0 even when that is a literal.
uint16_t PatternFormatter::MoveLeftKey(uint16_t nPos) const {
  const uint16_t nLen = aEditMask.Len();
  if (nPos == 0 || nLen == 0) return 0;
  if (nPos >= nLen) return static_cast<uint16_t>(nLen - 1);
  uint16_t n = static_cast<uint16_t>(nPos - 1);
  while (n > 0 && IsLiteral(n)) --n;
  return n;
}

uint16_t PatternFormatter::MoveLeftInput(uint16_t nPos) const {
  const uint16_t n = MoveLeftKey(nPos);
  // Only literals lie to the left, so the position does not move.
  if (n == 0 && nPos > 0 && nPos < aEditMask.Len() && IsLiteral(0)) return nPos;
  return n;
}

uint16_t PatternFormatter::MoveRightKey(uint16_t nPos) const {
  const uint16_t nLen = aEditMask.Len();
  if (nPos >= nLen) return nLen;
  uint16_t n = static_cast<uint16_t>(nPos + 1);
  while (n < nLen && IsLiteral(n)) ++n;
  return n;
}

uint16_t PatternFormatter::MoveRightInput(uint16_t nPos) const {
  const uint16_t nLen = aEditMask.Len();
  // Ends on the last position, not after it as MoveRightKey does. From further left, trailing
  // literals can still lead to nLen, which EditKey tests for.
  if (nLen && nPos >= nLen - 1) return static_cast<uint16_t>(nLen - 1);
  return MoveRightKey(nPos);
}

PatternKeyResult PatternFormatter::EditKey(const KeyEvent& rEvent, String& rText,
                                           Selection& rSel) const {
  const KeyCode& rKey = rEvent.aKeyCode;
  if (!bStrictFormat || aEditMask.IsEmpty() || rKey.IsAlt()) return PatternKeyResult::NotTaken;
  const uint16_t nLen = aEditMask.Len();
  // Brought to the mask's length, so that SetChar below reaches each position.
  rText = FitToMask(rText, aLiteralMask);
  const uint16_t nStart = static_cast<uint16_t>(rSel.nMin < 0 ? 0 : rSel.nMin);
  const bool bSelected = rSel.nMax > rSel.nMin;
  const uint16_t nEnd =
      bSelected ? static_cast<uint16_t>(rSel.nMax > nLen ? nLen : rSel.nMax) : nStart;
  auto SetCaret = [&rSel](uint16_t n) { rSel = Selection{n, n}; };
  auto RestoreSelected = [&]() {
    for (uint16_t i = nStart; i < nEnd && i < nLen; ++i) rText.SetChar(i, aLiteralMask.GetChar(i));
  };

  const uint16_t nCode = rKey.GetCode();
  if (nCode == KEY_LEFT || nCode == KEY_RIGHT || nCode == KEY_HOME || nCode == KEY_END) {
    if (rKey.IsShift() || rKey.IsCtrl()) return PatternKeyResult::NotTaken;
    if (nCode == KEY_LEFT) SetCaret(MoveLeftKey(nStart));
    if (nCode == KEY_RIGHT) SetCaret(MoveRightKey(nStart));
    if (nCode == KEY_HOME) SetCaret(0);
    if (nCode == KEY_END) SetCaret(nLen);
    return PatternKeyResult::Taken;
  }
  if (rKey.GetFunction() == static_cast<uint16_t>(KeyFunc::Paste)) return PatternKeyResult::Paste;
  if (nCode == KEY_BACKSPACE || nCode == KEY_DELETE) {
    if (bSelected) {
      RestoreSelected();
      SetCaret(nStart);
    } else if (nCode == KEY_BACKSPACE) {
      const uint16_t n = MoveLeftKey(nStart);
      if (n != nStart && n < nLen) {
        rText.SetChar(n, aLiteralMask.GetChar(n));
        SetCaret(n);
      }
    }
    return PatternKeyResult::Taken;
  }

  const char c = static_cast<char>(rEvent.cChar);
  // Control characters such as Tab, Return and Escape go on to the control.
  if (static_cast<unsigned char>(c) < 32) return PatternKeyResult::NotTaken;
  uint16_t nPos = nStart;
  if (nPos >= nLen) {
    // Typing behind the last position replaces the character there.
    nPos = MoveLeftInput(nPos);
  } else if (IsLiteral(nPos)) {
    // From a literal the key moves on to the right: with NNLNN a digit typed at 2 lands at 3.
    nPos = MoveRightInput(nPos);
    if (nPos < nLen && IsLiteral(nPos)) nPos = MoveLeftInput(nPos);
  }
  // A refused character still counts as taken, so that it is not passed on to the control. The
  // test comes before RestoreSelected, which leaves the selected text as it is.
  if (nPos >= nLen || !IsPatternCharAccepted(aEditMask.GetChar(nPos), c))
    return PatternKeyResult::Taken;
  // The other way round the mask would wipe out the typed character.
  if (bSelected) RestoreSelected();
  rText.SetChar(nPos, ConvertPatternChar(aEditMask.GetChar(nPos), c, ApplicationIntn()));
  SetCaret(MoveRightKey(nPos));
  return PatternKeyResult::Taken;
}

void PatternFormatter::ShapePasted(String& rText, Selection& rSel) const {
  rText = Shape(rText);
  rSel = Selection{aEditMask.Len(), aEditMask.Len()};
}

bool PatternFormatter::HandleKey(const KeyEvent& rEvent) {
  if (!pField) return false;
  String aText = GetFieldText();
  Selection aSel = pField->GetSelection();
  // A negative end counts as the end of the text.
  if (aSel.nMax < 0) aSel.nMax = aText.Len();
  if (aSel.nMin > aSel.nMax) aSel = Selection{aSel.nMax, aSel.nMin};
  switch (EditKey(rEvent, aText, aSel)) {
    case PatternKeyResult::NotTaken: return false;
    case PatternKeyResult::Paste:
      // The field pastes the raw text first; the whole result is then read back and shaped.
      pField->Paste();
      aText = GetFieldText();
      ShapePasted(aText, aSel);
      break;
    case PatternKeyResult::Taken: break;
  }
  if (aText != GetFieldText()) pField->SetText(aText);
  pField->SetSelection(aSel);
  return true;
}

void PatternFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint16_t nShort = 0;
  if ((nFlags & 0x01) && rPart.Short(nShort)) bStrictFormat = (nShort & 0xFF) != 0;
  if (nFlags & 0x02) rPart.Text(aEditMask);
  if (nFlags & 0x04) rPart.Text(aLiteralMask);
  // A change of either mask can break the equal length. Nothing is reformatted here; the
  // constructors of the controls call Reformat afterwards.
  if (nFlags & (0x02 | 0x04)) FitLiteralMask();
}
