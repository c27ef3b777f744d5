// The value model that the number, date, time and long currency formatters share: a saved
// value (what IsValueModified compares with), the last value read or set (the fallback of a
// text that does not read), a range, and the range link asked before a typed value is
// corrected into it.
#pragma once

#include <optional>
#include <vector>

#include "controls/edit.h"
#include "controls/formatter.h"

template <class V>
class RangeFormatter : public Formatter {
 public:
  ~RangeFormatter() override = default;

  // Each of these reformats; none moves the current value.
  void SetMin(const V& rValue) {
    aMin = rValue;
    ReformatAll();
  }
  const V& GetMin() const { return aMin; }
  void SetMax(const V& rValue) {
    aMax = rValue;
    ReformatAll();
  }
  const V& GetMax() const { return aMax; }

  // Clamped into the range; becomes the last value and is shown.
  void SetUserValue(const V& rValue) {
    aLastValue = Clamp(rValue);
    ShowFormatted(FormatValue(aLastValue));
  }
  // As SetUserValue, and the saved value becomes that value.
  void SetValue(const V& rValue) {
    SetUserValue(rValue);
    aSavedValue = aLastValue;
    bEmptyFieldValue = false;
  }
  // The text's value clamped into the range, the last value when the text does not read;
  // the zero value without a control.
  V GetValue() const {
    if (!pField) return aZeroValue;
    V aValue = aZeroValue;
    if (!ParseValue(GetFieldText(), aValue)) return aLastValue;
    return Clamp(aValue);
  }
  bool IsValueModified() const {
    if (bEmptyFieldValue) return !GetFieldText().IsEmpty();
    return !(GetValue() == aSavedValue);
  }
  // Empties the text; the field counts as unchanged until something is typed.
  void SetEmptyFieldValue() {
    if (!pField) return;
    SetFieldText(String());
    bEmptyFieldValue = true;
  }
  bool IsEmptyFieldValue() const { return bEmptyFieldValue; }
  const V& GetSavedValue() const { return aSavedValue; }
  const V& GetLastValue() const { return aLastValue; }

  // Called before a typed value is corrected into the range, with the formatter; 0 refuses.
  void SetRangeHdl(const Link& rLink) { aRangeHdl = rLink; }
  const Link& GetRangeHdl() const { return aRangeHdl; }
  // The value a text is about to be corrected to, while the range link runs.
  const V& GetCorrectedValue() const { return aCorrectedValue; }

  // A minimum set above the maximum counts as the other end of the range.
  V Clamp(const V& rValue) const {
    const V& rLow = aMax < aMin ? aMax : aMin;
    const V& rHigh = aMax < aMin ? aMin : aMax;
    return rValue < rLow ? rLow : rHigh < rValue ? rHigh : rValue;
  }

  // The text of a value and the value of a text as this formatter writes and reads them.
  virtual String FormatValue(const V& rValue) const = 0;
  virtual bool ParseValue(const String& rText, V& rValue) const = 0;

  void Reformat() override {
    if (!pField) return;
    V aParsed = aZeroValue;
    if (!ParseValue(GetFieldText(), aParsed)) {
      SetValue(aLastValue);
      return;
    }
    if (!bLastIsShown) aLastValue = aParsed;
    V aClamped = aZeroValue;
    if (!CorrectValue(aParsed, aClamped)) return;
    SetFieldText(FormatValue(aClamped));
    if (bLastIsShown) ReadBackShown(aClamped);
  }
  bool ReformatEntry(const String& rText, String& rFormatted) override {
    V aParsed = aZeroValue;
    V aClamped = aZeroValue;
    if (!ParseValue(rText, aParsed) || !CorrectValue(aParsed, aClamped)) return false;
    rFormatted = FormatValue(aClamped);
    return true;
  }

 protected:
  RangeFormatter(const V& rMin, const V& rMax, const V& rZero, bool bLastShown)
      : aSavedValue(rZero),
        aLastValue(rZero),
        aMin(rMin),
        aMax(rMax),
        aCorrectedValue(rZero),
        aZeroValue(rZero),
        bLastIsShown(bLastShown) {}

  // The value clamped into the range, with the range link asked when it had to be: false
  // when the link refused the correction.
  bool CorrectValue(const V& rValue, V& rClamped) {
    rClamped = Clamp(rValue);
    if (rClamped == rValue || !aRangeHdl.IsSet()) return true;
    aCorrectedValue = rClamped;
    const bool bAgreed = AskRange(aRangeHdl);
    aCorrectedValue = aZeroValue;
    return bAgreed;
  }
  // After a reformat the shown text is read again into the last value.
  virtual void ReadBackShown(const V& rShown) {
    V aValue = aZeroValue;
    if (ParseValue(GetFieldText(), aValue)) aLastValue = aValue;
    (void)rShown;
  }
  // A change of how values are written (settings, digits, form): a text that shows the last
  // value shows it again in the new form, so that the change does not move the value (read
  // in the new form, a two-digit year or the old separators would give another one).
  // A box's entries are read in the old form and written in the new one the same way.
  template <class F>
  void ChangeForm(F aChange) {
    const bool bShown = pField && GetFieldText() == FormatValue(aLastValue);
    auto* pBox = dynamic_cast<ComboBox*>(pField);
    std::vector<std::optional<V>> aEntries;
    for (uint16_t n = 0; pBox && n < pBox->GetEntryCount(); ++n) {
      V aValue = aZeroValue;
      aEntries.push_back(ParseValue(pBox->GetEntry(n), aValue) ? std::optional<V>(aValue)
                                                               : std::nullopt);
    }
    aChange();
    for (uint16_t n = 0; n < aEntries.size(); ++n) {
      if (!aEntries[n]) continue;
      pBox->RemoveEntryAt(n);
      pBox->InsertEntry(FormatValue(*aEntries[n]), n);
    }
    if (bShown) SetFieldText(FormatValue(aLastValue));
    ReformatAll();
  }
  // The value from a resource: clamped, saved and last.
  void SetResourceValue(const V& rValue) {
    aLastValue = Clamp(rValue);
    aSavedValue = aLastValue;
  }

  V aSavedValue;
  V aLastValue;
  V aMin;
  V aMax;
  V aCorrectedValue;
  V aZeroValue;
  Link aRangeHdl;
  // False: the last value is the one typed, before clamping (numbers); true: the one shown.
  bool bLastIsShown;
};
