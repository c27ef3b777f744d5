/*
 * Turns text into a 32-bit count of decimal units and back, in a number and a currency form, and
 * converts that count to fractions and whole numbers. The decimal digits set the scale that
 * formatting, parsing and the conversions share. RangeFormatter, the base class, is given the
 * range and the starting value. A converted count that does not fit ends at the 32-bit limits
 * instead of wrapping.
 */
#include "controls/numericformatter.h"

#include "app/application.h"
#include "app/resourcepart.h"
#include "foundation/resourceinternational.h"
#include "kutils/biginteger.h"

namespace {

International ApplicationInternational() {
  // Without application settings a default International takes their place; either way the
  // formatter gets its own copy.
  const International* pIntn = Application::GetInternational();
  return pIntn ? *pIntn : International();
}

}  // namespace

NumericFormatter::NumericFormatter() : NumericFormatter(NumericKind::Number, false) {}

NumericFormatter::NumericFormatter(NumericKind eNewKind, bool bLastShown)
    : RangeFormatter<int32_t>(0, INT32_MAX, 0, bLastShown),
      aInternational(ApplicationInternational()),
      eKind(eNewKind) {}

NumericFormatter::~NumericFormatter() = default;

void NumericFormatter::SetDecimalDigits(uint16_t nDigits) {
  ChangeForm([&] { nDecimalDigits = nDigits; });
}

void NumericFormatter::SetInternational(const International& rIntn) {
  ChangeForm([&] {
    aInternational = rIntn;
    nDecimalDigits = eKind == NumericKind::Currency ? aInternational.GetCurrDigits()
                                                    : aInternational.GetNumDigits();
  });
}

// With 2 digits 1250 starts as 1250/100, loses one common ten and becomes 125/10, which is 12.5.
Fraction NumericFormatter::ConvertToFraction(int32_t nValue) const {
  // Reduced first, so that a large power of ten still fits when the value allows.
  int64_t nNumerator = nValue;
  int64_t nDenominator = PowerOfTen(nDecimalDigits);
  for (uint16_t i = 0; i < nDecimalDigits && nNumerator % 10 == 0 && nDenominator > 1; ++i) {
    nNumerator /= 10;
    nDenominator /= 10;
  }
  // What does not fit is the fraction's own invalid value, as an overflowing multiply gives.
  if (nDenominator > INT32_MAX) return Fraction(INT32_MAX) * Fraction(INT32_MAX);
  return Fraction(static_cast<int32_t>(nNumerator), static_cast<int32_t>(nDenominator));
}

int32_t NumericFormatter::ConvertToLong(const Fraction& rValue) const {
  if (rValue.GetDenominator() <= 0) return 0;
  BigInteger aProduct(rValue.GetNumerator());
  // Multiplying before dividing keeps the decimals: 25/2 with 2 digits gives 2500 / 2 = 1250.
  for (uint16_t i = 0; i < nDecimalDigits && !aProduct.IsOverflowed(); ++i) aProduct *= 10;
  // An overflowed product is no longer used, so the numerator tells which limit applies; the
  // denominator is positive here.
  if (aProduct.IsOverflowed()) return rValue.GetNumerator() < 0 ? INT32_MIN : INT32_MAX;
  aProduct /= BigInteger(rValue.GetDenominator());
  if (aProduct.FitsInt32()) return aProduct.ToInt32();
  return aProduct.IsNegative() ? INT32_MIN : INT32_MAX;
}

int32_t NumericFormatter::Normalize(int32_t nValue) const {
  const int64_t nPower = PowerOfTen(nDecimalDigits);
  if (nValue == 0) return 0;
  // Past this point the power is at most 10^9, so the product below stays within 64 bits; 12 with
  // 2 digits gives 1200.
  if (nPower > INT32_MAX) return nValue < 0 ? INT32_MIN : INT32_MAX;
  return SaturateInt32(int64_t{nValue} * nPower);
}

int32_t NumericFormatter::Denormalize(int32_t nValue) const {
  const int64_t nPower = PowerOfTen(nDecimalDigits);
  return static_cast<int32_t>(DivideRounded(nValue, nPower));
}

String NumericFormatter::FormatValue(const int32_t& nValue) const {
  return aInternational.GetNum(nValue, nDecimalDigits);
}

bool NumericFormatter::ParseValue(const String& rText, int32_t& rValue) const {
  return ParseNumberText(rText, nDecimalDigits, aInternational, false, rValue);
}

bool NumericFormatter::FilterKey(const KeyEvent& rEvent) const {
  return bStrictFormat && IsNumericKeyRefused(rEvent, aInternational);
}

// Fields lie one after the other in the order of their flag bits, so the order of these reads is
// fixed. A field without its flag keeps the value set before.
void NumericFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint32_t nLong = 0;
  uint16_t nShort = 0;
  if ((nFlags & 0x01) && rPart.Long(nLong)) aMin = static_cast<int32_t>(nLong);
  if ((nFlags & 0x02) && rPart.Long(nLong)) aMax = static_cast<int32_t>(nLong);
  if ((nFlags & 0x04) && rPart.Short(nShort)) bStrictFormat = (nShort & 0xFF) != 0;
  if ((nFlags & 0x08) && rPart.EmbeddedValue<ResourceInternational>(aInternational))
    nDecimalDigits = aInternational.GetNumDigits();
  // Explicit digits come after the embedded settings and override theirs.
  if ((nFlags & 0x10) && rPart.Short(nShort)) nDecimalDigits = nShort;
  if ((nFlags & 0x20) && rPart.Long(nLong)) SetResourceValue(static_cast<int32_t>(nLong));
}

CurrencyFormatter::CurrencyFormatter() : NumericFormatter(NumericKind::Currency, true) {
  // The base constructor leaves the digits at 0 whatever the settings say.
  nDecimalDigits = aInternational.GetCurrDigits();
}

CurrencyFormatter::~CurrencyFormatter() = default;

void CurrencyFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  NumericFormatter::ReadFormatterPart(rPart);
  nDecimalDigits = aInternational.GetCurrDigits();
}

String CurrencyFormatter::FormatValue(const int32_t& nValue) const {
  return aInternational.GetCurr(nValue, nDecimalDigits);
}

bool CurrencyFormatter::ParseValue(const String& rText, int32_t& rValue) const {
  return ParseNumberText(rText, nDecimalDigits, aInternational, true, rValue);
}

bool CurrencyFormatter::FilterKey(const KeyEvent& rEvent) const {
  (void)rEvent;
  // Nothing is refused, even with strict format, unlike in the base class.
  return false;
}
