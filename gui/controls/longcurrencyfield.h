// The long currency field and box: a spin field or a combo box with a long currency
// formatter. The dialog factory does not build them; they are made by their constructors,
// also from a resource.
#pragma once

#include <cstdint>

#include "controls/formattedcontrol.h"
#include "controls/longcurrencyformatter.h"

class LongCurrencyField : public SteppedField<LongCurrencyFormatter, BigInteger> {
 public:
  LongCurrencyField(Window* pNewParent, uint16_t nNewStyle);
  // The spin field's part, the formatter's part, then first, last and spin size (32
  // bits each).
  LongCurrencyField(Window* pNewParent, const ResourceId& rNewResId);
  ~LongCurrencyField() override;

  void SetSpinSize(const BigInteger& rSize) { aSpinSize = rSize; }
  const BigInteger& GetSpinSize() const { return aSpinSize; }

 protected:
  BigInteger Stepped(const BigInteger& rValue, bool bUp) const override;

 private:
  BigInteger aSpinSize{1};
};

class LongCurrencyBox : public FormattedBox<LongCurrencyFormatter, BigInteger> {
 public:
  LongCurrencyBox(Window* pNewParent, uint16_t nNewStyle);
  // The combo box's part (its entries, taken as they stand), then the formatter's part.
  LongCurrencyBox(Window* pNewParent, const ResourceId& rNewResId);
  ~LongCurrencyBox() override;

  // Not clamped.
  uint16_t InsertValue(const BigInteger& rValue, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND) {
    return InsertValueEntry(rValue, nPos);
  }
  void RemoveValue(const BigInteger& rValue) { RemoveValueEntry(rValue); }
  using LongCurrencyFormatter::GetValue;
  // 0 when the entry does not read.
  BigInteger GetValue(uint16_t nPos) const { return GetValueEntry(nPos, BigInteger(0)); }
  uint16_t GetValuePos(const BigInteger& rValue) const { return GetValueEntryPos(rValue); }
};
