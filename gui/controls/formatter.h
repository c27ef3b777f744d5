// The formatters: the value model of a formatted field or box, mixed into the control as its
// second base. A formatter turns the control's text into its value and back; the control
// feeds it with key, focus, modify and step events. A formatter without a control only
// keeps its value.
#pragma once

#include <cstdint>
#include <string>

#include "kutils/fraction.h"
#include "kutils/international.h"
#include "kutils/link.h"
#include "kutils/string.h"

class ComboBox;
class WindowResourcePart;
class Edit;
class KeyEvent;

class Formatter {
 public:
  Formatter() = default;
  virtual ~Formatter();
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  // Reads the control's text and shows it in its canonical form.
  virtual void Reformat() = 0;
  // Every box reformats its list entries too.
  virtual void ReformatAll() { Reformat(); }

  Edit* GetField() const { return pField; }
  void SetField(Edit* pNewField) { pField = pNewField; }
  // Stored and reformatted; what it filters is each formatter's own.
  void SetStrictFormat(bool bStrict);
  bool IsStrictFormat() const { return bStrictFormat; }
  // The text changed since it was last formatted.
  bool IsModifiedSinceFormat() const { return bModifiedSinceFormat; }

  // The protocol of every formatted control. A changed text marks the formatter; gaining the
  // focus starts afresh; losing it formats a changed text, true then (the control runs its
  // modify handling so that the modify link sees the final text).
  void FieldModified() { bModifiedSinceFormat = true; }
  void FieldFocusGained() { bModifiedSinceFormat = false; }
  bool FieldFocusLost();
  // True when the key is consumed and reaches nothing else.
  virtual bool FilterKey(const KeyEvent& rEvent) const;

  // The box's own reformat of one list entry: false leaves the entry as it stands (it does
  // not read or its correction was refused). The last value is not touched.
  virtual bool ReformatEntry(const String& rText, String& rFormatted) {
    (void)rText;
    (void)rFormatted;
    return false;
  }
  // Reformats each entry of the box and then its text, with redrawing off meanwhile.
  void ReformatBoxEntries(ComboBox& rBox);

 protected:
  // The control's text; empty without a control.
  String GetFieldText() const;
  // Shows a formatted text, keeping the selection while the control has the focus, and
  // marks the text as formatted.
  void ShowFormatted(const String& rText);
  // Sets the text as it stands and marks it as formatted.
  void SetFieldText(const String& rText);
  // Asks the range link whether a typed value may be corrected: true when there is no link
  // or it agrees. The corrected value is set by the caller around the call.
  bool AskRange(const Link& rLink) { return !rLink.IsSet() || rLink.Call(this) != 0; }

  Edit* pField = nullptr;
  bool bStrictFormat = false;
  bool bModifiedSinceFormat = false;
  bool bEmptyFieldValue = false;
};

// The key filter of the number kinds: keys of the function, cursor and editing groups
// always pass; otherwise a digit, a sign and the separators that the settings use.
bool IsNumericKeyRefused(const KeyEvent& rEvent, const International& rIntn);
// True for a key code of the function, cursor or editing keys, which every filter passes.
bool IsControlKeyGroup(const KeyEvent& rEvent);

// A number text taken apart: the sign, the digits of the integer part followed by exactly
// nDigits fraction digits, and whether the first fraction digit cut off was 5 or more.
struct NumberDigits {
  bool bNegative = false;
  std::string aDigits;
  bool bRoundAway = false;
};
// False when the text holds no digit. In currency mode a text in parentheses is negative,
// and with the negative currency formats that write the minus after the amount a trailing
// minus is too.
bool SplitNumberText(const String& rText, uint16_t nDigits, const International& rIntn,
                     bool bCurrency, NumberDigits& rNumber);
// The value of a number text; one that does not fit saturates at the 32-bit limit.
bool ParseNumberText(const String& rText, uint16_t nDigits, const International& rIntn,
                     bool bCurrency, int32_t& rValue);
// 10^n, saturated at the 64-bit limit.
int64_t PowerOfTen(uint16_t n);
// The value in 32 bits, saturated at the limits.
int32_t SaturateInt32(int64_t n);
// n / nDivisor rounded half away from zero (nDivisor > 0).
int64_t DivideRounded(int64_t n, int64_t nDivisor);
