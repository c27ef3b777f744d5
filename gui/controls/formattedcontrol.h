// A formatted control: a spin field or a combo box with a formatter as its second base. The
// control feeds the formatter with its keys, focus changes and changes of text, the same way
// in every family: a change marks the text, losing the focus formats a changed text before
// the control's own modify handling runs (so that the modify link sees the final text), and
// the formatter's key filter sees each key first.
#pragma once

#include <cstdint>

#include "app/keyevent.h"
#include "app/resourcepart.h"
#include "controls/edit.h"
#include "controls/spinfield.h"

template <class TControl, class TFormatter>
class FormattedControl : public TControl, public TFormatter {
 public:
  void KeyInput(const KeyEvent& rEvent) override {
    if (!this->FilterKey(rEvent)) TControl::KeyInput(rEvent);
  }
  void GetFocus() override {
    this->FieldFocusGained();
    TControl::GetFocus();
  }
  void LoseFocus() override {
    if (this->FieldFocusLost()) {
      // The modify handler may delete the control.
      DeletionGuard aGuard(this->GetDeletionNotifier());
      TControl::Modify();
      if (aGuard.IsDeleted()) return;
    }
    TControl::LoseFocus();
  }
  void Modify() override {
    this->FieldModified();
    TControl::Modify();
  }

 protected:
  FormattedControl(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
      : TControl(eNewType, pNewParent, nNewStyle) {
    this->SetField(this);
  }
  // Reads nothing of the own part: the class reads its parts in its constructor.
  FormattedControl(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
      : TControl(eNewType, pNewParent, rNewResId) {
    this->SetField(this);
  }

  // The step shown as the spin buttons show it: the last value stays as it was, a caret or
  // selection that ended at the end of the text follows the new end, and the field counts
  // as changed. False when the modify handler deleted the control.
  template <class V>
  [[nodiscard]] bool SpinSet(const V& rValue) {
    Selection aSel = this->GetSelection();
    if (aSel.nMin > aSel.nMax) aSel = Selection{aSel.nMax, aSel.nMin};
    const int32_t nLen = this->GetText().Len();
    const bool bAtEnd = aSel.nMax < 0 || aSel.nMax >= nLen;
    const V aLast = this->aLastValue;
    this->SetUserValue(rValue);
    this->aLastValue = aLast;
    if (bAtEnd) {
      const int32_t nNewLen = this->GetText().Len();
      aSel = aSel.nMin == aSel.nMax || aSel.nMax < 0 ? Selection{nNewLen, nNewLen}
                                                     : Selection{aSel.nMin, 0x7FFFFFFF};
    }
    this->SetSelection(aSel);
    this->SetModifyFlag();
    DeletionGuard aGuard(this->GetDeletionNotifier());
    this->Modify();
    return !aGuard.IsDeleted();
  }
  // A step of a date or a time: nothing at the end of the range it goes towards (false),
  // else the stepped value, limited to that end, shown by SpinSet (false when that deleted
  // the control).
  template <class F>
  [[nodiscard]] bool SpinStep(bool bUp, F aStep) {
    const auto aValue = this->GetValue();
    const auto& rEnd = bUp ? this->GetMax() : this->GetMin();
    if (aValue == rEnd) return false;
    auto aStepped = aStep(aValue);
    if (bUp ? rEnd < aStepped : aStepped < rEnd) aStepped = rEnd;
    return SpinSet(aStepped);
  }
};

// A formatted field with steps: Up and Down by the family's own rule, First and Last to the
// field's first and last values, each followed by the spin field's step (its link). Steps of
// dates and times stop at the end of the range they go towards: there they do nothing and
// call no link; numbers step on to the end and call it.
template <class TFormatter, class V>
class SteppedField : public FormattedControl<SpinField, TFormatter> {
 public:
  void Up() override {
    if (Step(true)) SpinField::Up();
  }
  void Down() override {
    if (Step(false)) SpinField::Down();
  }
  void First() override {
    if (this->SpinSet(aFirst)) SpinField::First();
  }
  void Last() override {
    if (this->SpinSet(aLast)) SpinField::Last();
  }

  void SetFirst(const V& rValue) { aFirst = rValue; }
  const V& GetFirst() const { return aFirst; }
  void SetLast(const V& rValue) { aLast = rValue; }
  const V& GetLast() const { return aLast; }

 protected:
  SteppedField(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle, bool bEndStops)
      : FormattedControl<SpinField, TFormatter>(eNewType, pNewParent, nNewStyle),
        aFirst(this->GetMin()),
        aLast(this->GetMax()),
        bStopsAtEnds(bEndStops) {}
  SteppedField(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId, bool bEndStops)
      : FormattedControl<SpinField, TFormatter>(eNewType, pNewParent, rNewResId),
        aFirst(this->GetMin()),
        aLast(this->GetMax()),
        bStopsAtEnds(bEndStops) {}
  // The spin field's part and the formatter's part; first and last start as the range in
  // force then, before the field's own part.
  void ReadLeadingParts(WindowResourcePart& rPart) {
    this->ReadEditPart(rPart);
    this->ReadFormatterPart(rPart);
    aFirst = this->GetMin();
    aLast = this->GetMax();
  }
  virtual V Stepped(const V& rValue, bool bUp) const = 0;

  V aFirst;
  V aLast;

 private:
  bool Step(bool bUp) {
    if (bStopsAtEnds)
      return this->SpinStep(bUp, [this, bUp](const V& rValue) { return Stepped(rValue, bUp); });
    return this->SpinSet(Stepped(this->GetValue(), bUp));
  }

  bool bStopsAtEnds;
};

// The list operations of a formatted box, on the texts its formatter writes.
template <class TFormatter, class V>
class FormattedBox : public FormattedControl<ComboBox, TFormatter> {
 public:
  // Each entry and then the text, with the range asked as Reformat asks it.
  void ReformatAll() override { this->ReformatBoxEntries(*this); }

 protected:
  FormattedBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
      : FormattedControl<ComboBox, TFormatter>(eNewType, pNewParent, nNewStyle) {}
  FormattedBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
      : FormattedControl<ComboBox, TFormatter>(eNewType, pNewParent, rNewResId) {}

  uint16_t InsertValueEntry(const V& rValue, uint16_t nPos) {
    return this->InsertEntry(this->FormatValue(rValue), nPos);
  }
  void RemoveValueEntry(const V& rValue) { this->RemoveEntry(this->FormatValue(rValue)); }
  uint16_t GetValueEntryPos(const V& rValue) const {
    return this->GetEntryPos(this->FormatValue(rValue));
  }
  // The entry's value, not clamped; rZero when it does not read.
  V GetValueEntry(uint16_t nPos, const V& rZero) const {
    V aValue = rZero;
    return this->ParseValue(this->GetEntry(nPos), aValue) ? aValue : rZero;
  }
};
