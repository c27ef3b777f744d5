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
class NumberSpinField : public SteppedField<TFormatter, int32_t> {
 public:
  void SetSpinSize(int32_t nSize) { nSpinSize = nSize; }
  int32_t GetSpinSize() const { return nSpinSize; }

 protected:
  NumberSpinField(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
      : SteppedField<TFormatter, int32_t>(eNewType, pNewParent, nNewStyle, false) {
    this->Reformat();
  }
  // The spin field's part, the formatter's part, then first, last and spin size.
  NumberSpinField(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
      : SteppedField<TFormatter, int32_t>(eNewType, pNewParent, rNewResId, false) {
    WindowResourcePart aPart(*this);
    this->ReadLeadingParts(aPart);
    uint16_t nFieldFlags = 0;
    uint32_t nLong = 0;
    if (aPart.Short(nFieldFlags)) {
      if ((nFieldFlags & 0x01) && aPart.Long(nLong)) this->aFirst = static_cast<int32_t>(nLong);
      if ((nFieldFlags & 0x02) && aPart.Long(nLong)) this->aLast = static_cast<int32_t>(nLong);
      if ((nFieldFlags & 0x04) && aPart.Long(nLong)) nSpinSize = static_cast<int32_t>(nLong);
    }
    this->Reformat();
  }
  // By the spin size, saturating at the 32-bit limits; the range limits it further.
  int32_t Stepped(const int32_t& nValue, bool bUp) const override {
    return SaturateInt32(int64_t{nValue} + (bUp ? int64_t{nSpinSize} : -int64_t{nSpinSize}));
  }

  int32_t nSpinSize = 1;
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
    WindowResourcePart aPart(*this);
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
