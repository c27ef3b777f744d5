/*
 * Holds what the formatters share: the marking and showing of the control's text, and the reading
 * of number texts. Losing the focus runs the virtual Reformat if the text is marked as changed,
 * and the setters for the field's text clear that mark. SplitNumberText takes a number text apart
 * into a sign, digits and a rounding flag, and ParseNumberText builds a saturated 32-bit value
 * from them. The two steps are separate, so the digits can also be used without the 32-bit limit.
 */
#include "controls/formatter.h"

#include <utility>

#include "app/keyevent.h"
#include "controls/edit.h"

namespace {

// Erases the currency string where it stands before or after the digits of the amount; one
// that holds a separator may also be found inside the amount, which is not it.
void EraseCurrencySymbol(String& rText, const String& rSymbol) {
  if (rSymbol.IsEmpty()) return;
  uint16_t nFirstDigit = 0;
  while (nFirstDigit < rText.Len() && !IsDigitChar(rText.GetChar(nFirstDigit))) ++nFirstDigit;
  if (nFirstDigit == rText.Len()) return;
  // A digit is known to exist here, so this backward scan ends before index 0.
  uint16_t nAfterDigits = rText.Len();
  while (!IsDigitChar(rText.GetChar(nAfterDigits - 1))) --nAfterDigits;
  uint16_t nAt = rText.Search(rSymbol);
  // In "SFr. 12.50" the string ends at 4 and the first digit is at 5, so the match counts. One
  // that reaches past the first digit is passed over, and the search starts again behind the last
  // digit.
  if (nAt == STRING_NOTFOUND || nAt + rSymbol.Len() > nFirstDigit)
    nAt = rText.Search(rSymbol, nAfterDigits);
  if (nAt != STRING_NOTFOUND) rText.Erase(nAt, rSymbol.Len());
}

}  // namespace

Formatter::~Formatter() = default;

void Formatter::SetStrictFormat(bool bStrict) {
  bStrictFormat = bStrict;
  ReformatAll();
}

bool Formatter::FieldFocusLost() {
  // An untouched text is not reformatted, and false lets the control skip its modify handling.
  if (!bModifiedSinceFormat) return false;
  Reformat();
  return true;
}

bool Formatter::FilterKey(const KeyEvent& rEvent) const {
  (void)rEvent;
  return false;
}

void Formatter::ReformatBoxEntries(ComboBox& rBox) {
  rBox.SetUpdateMode(false);
  const uint16_t nCount = rBox.GetEntryCount();
  // Removal and insertion come in pairs at the same index, so nCount stays right during the loop.
  for (uint16_t n = 0; n < nCount; ++n) {
    String aFormatted;
    if (!ReformatEntry(rBox.GetEntry(n), aFormatted)) continue;
    rBox.RemoveEntryAt(n);
    rBox.InsertEntry(aFormatted, n);
  }
  Reformat();
  rBox.SetUpdateMode(true);
}

String Formatter::GetFieldText() const { return pField ? pField->GetText() : String(); }

void Formatter::ShowFormatted(const String& rText) {
  if (!pField) return;
  if (pField->HasFocus()) {
    // Read before SetText replaces the text, and put back afterwards.
    const Selection aSel = pField->GetSelection();
    pField->SetText(rText);
    pField->SetSelection(aSel);
  } else {
    pField->SetText(rText);
  }
  // Cleared after SetText, so that a mark set while the text changes does not survive.
  bModifiedSinceFormat = false;
}

void Formatter::SetFieldText(const String& rText) {
  if (!pField) return;
  pField->SetText(rText);
  bModifiedSinceFormat = false;
}

bool IsControlKeyGroup(const KeyEvent& rEvent) {
  const uint16_t nGroup = rEvent.aKeyCode.GetCode() & 0x0F00;
  return nGroup == 0x0300 || nGroup == 0x0400 || nGroup == 0x0500;
}

bool IsNumericKeyRefused(const KeyEvent& rEvent, const International& rIntn) {
  if (IsControlKeyGroup(rEvent)) return false;
  const char c = static_cast<char>(rEvent.cChar);
  if (IsDigitChar(c) || c == '-' || c == rIntn.GetNumDecimalSep()) return false;
  // A thousand separator of 0 means none; without the first test a key with character 0 would
  // match it and pass.
  return !(rIntn.GetNumThousandSep() && c == rIntn.GetNumThousandSep());
}

bool SplitNumberText(const String& rText, uint16_t nDigits, const International& rIntn,
                     bool bCurrency, NumberDigits& rNumber) {
  if (rText.IsEmpty()) return false;
  String aText(rText);
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  // The currency string is no part of the number: one that holds the decimal separator
  // ("SFr." with ".") must not be taken for the amount's.
  if (bCurrency) EraseCurrencySymbol(aText, rIntn.GetCurrSymbol());
  const uint16_t nLen = aText.Len();

  // The first decimal separator divides the text. Later ones, like thousand separators, drop out
  // when Digits filters the parts: with "." as separator, "1.2.3" gives 1 and 23.
  const uint16_t nSep = aText.Search(rIntn.GetNumDecimalSep());
  const String aInteger = nSep == STRING_NOTFOUND ? aText : aText.Copy(0, nSep);
  const String aFraction = nSep == STRING_NOTFOUND ? String() : aText.Copy(nSep + 1);

  bool bNegative = false;
  if (!bCurrency) {
    // Here a minus counts only as the first character, so "5-" reads as 5.
    bNegative = aInteger.Len() && aInteger.GetChar(0) == '-';
  } else if (nLen >= 2 && aText.GetChar(0) == '(' && aText.GetChar(nLen - 1) == ')') {
    bNegative = true;
  } else {
    // The minus may stand before or after the currency string, so the whole run up to the first
    // digit is searched.
    for (uint16_t i = 0; i < nLen && !IsDigitChar(aText.GetChar(i)); ++i)
      if (aText.GetChar(i) == '-') bNegative = true;
    const uint16_t nFormat = rIntn.GetCurrNegativeFormat();
    if (!bNegative && (nFormat == 3 || nFormat == 6 || nFormat == 7 || nFormat == 10)) {
      for (uint16_t i = nLen; i > 0 && !IsDigitChar(aText.GetChar(i - 1)); --i)
        if (aText.GetChar(i - 1) == '-') bNegative = true;
    }
  }

  auto Digits = [](const String& r) {
    std::string a;
    for (uint16_t i = 0; i < r.Len(); ++i)
      if (IsDigitChar(r.GetChar(i))) a += r.GetChar(i);
    return a;
  };
  std::string aIntegerDigits = Digits(aInteger);
  std::string aFractionDigits = Digits(aFraction);
  if (aIntegerDigits.empty() && aFractionDigits.empty()) return false;
  if (aIntegerDigits.empty()) aIntegerDigits.push_back('0');

  rNumber.bRoundAway = false;
  // With nDigits 2, "1.235" gives 123 with bRoundAway set, "1.2349" gives 123 without it, and
  // "1.5" is padded to 150.
  if (aFractionDigits.size() > nDigits) {
    rNumber.bRoundAway = aFractionDigits[nDigits] >= '5';
    aFractionDigits.resize(nDigits);
  } else {
    aFractionDigits.append(nDigits - aFractionDigits.size(), '0');
  }
  // The sign is kept apart from the digits, so that -0.6 rounds away from zero to -1.
  rNumber.bNegative = bNegative;
  rNumber.aDigits = std::move(aIntegerDigits);
  rNumber.aDigits.append(aFractionDigits);
  return true;
}

bool ParseNumberText(const String& rText, uint16_t nDigits, const International& rIntn,
                     bool bCurrency, int32_t& rValue) {
  NumberDigits aNumber;
  if (!SplitNumberText(rText, nDigits, rIntn, bCurrency, aNumber)) return false;
  // Beyond 2^32 the magnitude only saturates, so it stops growing there.
  constexpr int64_t kCap = int64_t{1} << 32;
  int64_t n = 0;
  for (char c : aNumber.aDigits) n = n >= kCap ? kCap : n * 10 + (c - '0');
  // Rounding enlarges the magnitude before the sign is applied: -2.5 without fraction digits goes
  // from 2 to 3 to -3.
  if (aNumber.bRoundAway) ++n;
  rValue = SaturateInt32(aNumber.bNegative ? -n : n);
  return true;
}

int64_t PowerOfTen(uint16_t n) {
  int64_t nPower = 1;
  for (uint16_t i = 0; i < n; ++i) {
    // 10^18 is the largest power that fits, so an n of 19 or more returns the limit.
    if (nPower > INT64_MAX / 10) return INT64_MAX;
    nPower *= 10;
  }
  return nPower;
}

int32_t SaturateInt32(int64_t n) {
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int64_t DivideRounded(int64_t n, int64_t nDivisor) {
  const int64_t nQuotient = n / nDivisor;
  const int64_t nRest = n % nDivisor;
  // |rest| >= divisor - |rest| compares the half without overflowing.
  const int64_t nAbsRest = nRest < 0 ? -nRest : nRest;
  // For -15 / 10 the quotient is -1 and the rest -5; 5 >= 5 moves the result to -2. For 14 / 10, 4
  // >= 6 fails and it stays 1.
  if (nAbsRest >= nDivisor - nAbsRest) return n < 0 ? nQuotient - 1 : nQuotient + 1;
  return nQuotient;
}
