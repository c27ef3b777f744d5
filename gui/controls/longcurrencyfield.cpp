/*
 * Builds the long currency spin field and combo box from code or from a resource, and supplies the
 * field's stepping. Each constructor ends with Reformat, after any resource values are read, so
 * the shown text follows the final format and limits.
 */
#include "controls/longcurrencyfield.h"

LongCurrencyField::LongCurrencyField(Window* pNewParent, uint16_t nNewStyle)
    : SteppedField(WindowType::LongCurrencyField, pNewParent, nNewStyle, false) {
  Reformat();
}

LongCurrencyField::LongCurrencyField(Window* pNewParent, const ResourceId& rNewResId)
    : SteppedField(WindowType::LongCurrencyField, pNewParent, rNewResId, false) {
  WindowResourcePart aPart(*this);
  ReadLeadingParts(aPart);
  uint16_t nFieldFlags = 0;
  uint32_t nLong = 0;
  if (aPart.Short(nFieldFlags)) {
    // A value is read only if its bit is set, so the order of these reads matters. The cast keeps
    // the sign: 0xFFFFFFFF becomes -1.
    if ((nFieldFlags & 0x01) && aPart.Long(nLong)) aFirst = BigInteger(static_cast<int32_t>(nLong));
    if ((nFieldFlags & 0x02) && aPart.Long(nLong)) aLast = BigInteger(static_cast<int32_t>(nLong));
    if ((nFieldFlags & 0x04) && aPart.Long(nLong))
      aSpinSize = BigInteger(static_cast<int32_t>(nLong));
  }
  Reformat();
}

LongCurrencyField::~LongCurrencyField() = default;

BigInteger LongCurrencyField::Stepped(const BigInteger& rValue, bool bUp) const {
  // Stepping down adds the negated size, so both directions stop at the amount limit.
  return SaturatedSum(rValue, bUp ? aSpinSize : -aSpinSize);
}

LongCurrencyBox::LongCurrencyBox(Window* pNewParent, uint16_t nNewStyle)
    : FormattedBox(WindowType::LongCurrencyBox, pNewParent, nNewStyle) {
  Reformat();
}

LongCurrencyBox::LongCurrencyBox(Window* pNewParent, const ResourceId& rNewResId)
    : FormattedBox(WindowType::LongCurrencyBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadComboPart(aPart);
  ReadFormatterPart(aPart);
  Reformat();
}

LongCurrencyBox::~LongCurrencyBox() = default;
