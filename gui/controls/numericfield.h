// The numeric and currency fields and boxes: a spin field or a combo box with a numeric or a
// currency formatter. A field steps its value by its spin size and jumps to its first and
// last values; a box keeps its entries in the formatter's form.
#pragma once

#include <cstdint>

#include "controls/formattedcontrol.h"
#include "controls/numericformatter.h"

// The steps of the fields on a 32-bit value: Up and Down by the spin size, saturating at the
// range's ends, First and Last to their values.
template <class TFormatter>
class NumberSpinField : public FormattedControl<SpinField, TFormatter> {
 public:
  void Up() override {
    this->SpinSet(SaturateInt32(int64_t{this->GetValue()} + nSpinSize));
    SpinField::Up();
  }
  void Down() override {
    this->SpinSet(SaturateInt32(int64_t{this->GetValue()} - nSpinSize));
    SpinField::Down();
  }
  void First() override {
    this->SpinSet(nFirst);
    SpinField::First();
  }
  void Last() override {
    this->SpinSet(nLast);
    SpinField::Last();
  }

  void SetSpinSize(int32_t nSize) { nSpinSize = nSize; }
  int32_t GetSpinSize() const { return nSpinSize; }
  void SetFirst(int32_t nValue) { nFirst = nValue; }
  int32_t GetFirst() const { return nFirst; }
  void SetLast(int32_t nValue) { nLast = nValue; }
  int32_t GetLast() const { return nLast; }

 protected:
  NumberSpinField(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
      : FormattedControl<SpinField, TFormatter>(eNewType, pNewParent, nNewStyle) {
    nFirst = this->GetMin();
    nLast = this->GetMax();
    this->Reformat();
  }
  // The spin field's part, the formatter's part, then first, last and spin size.
  NumberSpinField(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
      : FormattedControl<SpinField, TFormatter>(eNewType, pNewParent, rNewResId) {
    ControlResourcePart aPart;
    this->ReadEditPart(aPart);
    this->ReadFormatterPart(aPart);
    nFirst = this->GetMin();
    nLast = this->GetMax();
    uint16_t nFieldFlags = 0;
    uint32_t nLong = 0;
    if (aPart.Short(nFieldFlags)) {
      if ((nFieldFlags & 0x01) && aPart.Long(nLong)) nFirst = static_cast<int32_t>(nLong);
      if ((nFieldFlags & 0x02) && aPart.Long(nLong)) nLast = static_cast<int32_t>(nLong);
      if ((nFieldFlags & 0x04) && aPart.Long(nLong)) nSpinSize = static_cast<int32_t>(nLong);
    }
    this->Reformat();
  }

  int32_t nSpinSize = 1;
  int32_t nFirst = 0;
  int32_t nLast = 0;
};

// The boxes on a 32-bit value: entries not clamped, 0 for one that does not read.
template <class TFormatter>
class NumberBox : public FormattedBox<TFormatter, int32_t> {
 public:
  uint16_t InsertValue(int32_t nValue, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND) {
    return this->InsertValueEntry(nValue, nPos);
  }
  void RemoveValue(int32_t nValue) { this->RemoveValueEntry(nValue); }
  using TFormatter::GetValue;
  int32_t GetValue(uint16_t nPos) const { return this->GetValueEntry(nPos, 0); }
  // COMBOBOX_ENTRY_NOTFOUND when absent.
  uint16_t GetValuePos(int32_t nValue) const { return this->GetValueEntryPos(nValue); }

 protected:
  NumberBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
      : FormattedBox<TFormatter, int32_t>(eNewType, pNewParent, nNewStyle) {
    this->Reformat();
  }
  // The combo box's part (its entries, taken as they stand), then the formatter's part.
  NumberBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
      : FormattedBox<TFormatter, int32_t>(eNewType, pNewParent, rNewResId) {
    ControlResourcePart aPart;
    this->ReadComboPart(aPart);
    this->ReadFormatterPart(aPart);
    this->Reformat();
  }
};

class NumericField : public NumberSpinField<NumericFormatter> {
 public:
  NumericField(Window* pNewParent, uint16_t nNewStyle);
  NumericField(Window* pNewParent, const ResourceId& rNewResId);
  ~NumericField() override;
};

class NumericBox : public NumberBox<NumericFormatter> {
 public:
  NumericBox(Window* pNewParent, uint16_t nNewStyle);
  NumericBox(Window* pNewParent, const ResourceId& rNewResId);
  ~NumericBox() override;
};

class CurrencyField : public NumberSpinField<CurrencyFormatter> {
 public:
  CurrencyField(Window* pNewParent, uint16_t nNewStyle);
  CurrencyField(Window* pNewParent, const ResourceId& rNewResId);
  ~CurrencyField() override;
};

class CurrencyBox : public NumberBox<CurrencyFormatter> {
 public:
  CurrencyBox(Window* pNewParent, uint16_t nNewStyle);
  CurrencyBox(Window* pNewParent, const ResourceId& rNewResId);
  ~CurrencyBox() override;
};
