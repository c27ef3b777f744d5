#include "controls/longcurrencyformatter.h"

#include <string>

#include "app/resourcepart.h"
#include "foundation/resourceinternational.h"

namespace {

// Far inside the big integer's core, so that a sum of two amounts cannot overflow it.
constexpr uint16_t kLimitDigits = 36;
constexpr int32_t kChunk = 1000000000;

BigInteger PowerOfTenBig(uint16_t n) {
  BigInteger aPower(1);
  for (uint16_t i = 0; i < n && !aPower.IsOverflowed(); ++i) aPower *= 10;
  return aPower;
}

// A result beyond the limit (or beyond the core) saturates at the limit of its sign.
BigInteger Saturated(const BigInteger& r, bool bNegative) {
  const BigInteger aLimit = GetLongCurrencyLimit();
  if (r.IsOverflowed()) return bNegative ? -aLimit : aLimit;
  if (aLimit < r) return aLimit;
  if (r < -aLimit) return -aLimit;
  return r;
}

BigInteger Magnitude(const BigInteger& r) { return r.IsNegative() ? -r : r; }

// The decimal digits of a non-negative value; an overflowed one has none to give but 0.
std::string DigitsOf(BigInteger a) {
  std::string aDigits;
  do {
    aDigits.insert(aDigits.begin(), static_cast<char>('0' + (a % BigInteger(10)).ToInt32()));
    a /= BigInteger(10);
  } while (!a.IsZero() && !a.IsOverflowed());
  return aDigits;
}

String ToText(const std::string& r) {
  return String(r.c_str(), static_cast<uint16_t>(r.size() < STRING_LEN ? r.size() : 0));
}

// Puts the integer digits into the text, nine at a time from the lowest up: each chunk's
// leading 1 is the place of the next, so the grouping stays regular across chunks.
void InsertIntegerDigits(String& rText, BigInteger aInteger, const International& rIntn) {
  while (!aInteger.IsZero()) {
    int32_t nChunk = (aInteger % BigInteger(kChunk)).ToInt32();
    aInteger /= BigInteger(kChunk);
    if (!aInteger.IsZero()) nChunk += kChunk;
    const uint16_t nOne = rText.Search('1');
    if (nOne == STRING_NOTFOUND) return;
    rText.Replace(nOne, 1, rIntn.GetNum(nChunk, 0));
  }
}

}  // namespace

BigInteger SaturatedSum(const BigInteger& a, const BigInteger& b) {
  // A sum overflows only when both have one sign.
  return Saturated(a + b, b.IsNegative());
}

BigInteger GetLongCurrencyLimit() { return PowerOfTenBig(kLimitDigits) - BigInteger(1); }

bool ParseLongCurrencyText(const String& rText, uint16_t nDigits, const International& rIntn,
                           BigInteger& rValue) {
  NumberDigits aNumber;
  if (!SplitNumberText(rText, nDigits, rIntn, true, aNumber)) return false;
  const size_t nFirst = aNumber.aDigits.find_first_not_of('0');
  const std::string aDigits =
      nFirst == std::string::npos ? std::string("0") : aNumber.aDigits.substr(nFirst);
  BigInteger aValue =
      aDigits.size() > kLimitDigits ? GetLongCurrencyLimit() : BigInteger(ToText(aDigits));
  if (aNumber.bRoundAway) aValue += BigInteger(1);
  if (aNumber.bNegative) aValue = -aValue;
  rValue = Saturated(aValue, aNumber.bNegative);
  return true;
}

String FormatLongCurrencyText(const BigInteger& rValue, uint16_t nDigits,
                              const International& rIntn) {
  if (rValue.FitsInt32()) return rIntn.GetCurr(rValue.ToInt32(), nDigits);
  const bool bNegative = rValue.IsNegative();
  const BigInteger aPower = PowerOfTenBig(nDigits);
  const BigInteger aMagnitude = Magnitude(rValue);
  // More decimals than the core can hold as a power of ten: all of the amount is fraction.
  const bool bAllFraction = aPower.IsOverflowed();
  const BigInteger aInteger = bAllFraction ? BigInteger(0) : aMagnitude / aPower;
  const BigInteger aFraction = bAllFraction ? aMagnitude : aMagnitude % aPower;
  String aText;
  if (nDigits <= 9) {
    // The amount 1.ff (0.ff without integer digits) carries the currency string, the sign
    // and the fraction; its 1 is the place of the integer digits.
    int32_t nFraction = aFraction.ToInt32();
    if (!aInteger.IsZero()) nFraction += aPower.ToInt32();
    aText = rIntn.GetCurr(bNegative ? -nFraction : nFraction, nDigits);
  } else {
    // The fraction no longer fits a 32-bit amount: the text of 1 gives the currency string
    // and the sign, and the fraction digits follow the integer's place.
    aText = rIntn.GetCurr(bNegative ? -1 : 1, 0);
    std::string aFractionDigits = DigitsOf(aFraction);
    aFractionDigits.insert(0, nDigits - aFractionDigits.size(), '0');
    const uint16_t nOne = aText.Search('1');
    if (nOne != STRING_NOTFOUND)
      aText.Insert(String(rIntn.GetNumDecimalSep()).Append(ToText(aFractionDigits)),
                   static_cast<uint16_t>(nOne + 1));
    if (aInteger.IsZero() && nOne != STRING_NOTFOUND) aText.Replace(nOne, 1, "0");
  }
  InsertIntegerDigits(aText, aInteger, rIntn);
  return aText;
}

LongCurrencyFormatter::LongCurrencyFormatter()
    : RangeFormatter<BigInteger>(BigInteger(0), BigInteger(int64_t{4611686014132420609}),
                                 BigInteger(0), true),
      aInternational(International(0, 0)),
      nDecimalDigits(aInternational.GetCurrDigits()) {}

LongCurrencyFormatter::~LongCurrencyFormatter() = default;

void LongCurrencyFormatter::SetDecimalDigits(uint16_t nDigits) {
  ChangeForm([&] { nDecimalDigits = nDigits; });
}

void LongCurrencyFormatter::SetInternational(const International& rIntn) {
  ChangeForm([&] {
    aInternational = rIntn;
    nDecimalDigits = aInternational.GetCurrDigits();
  });
}

BigInteger LongCurrencyFormatter::Normalize(const BigInteger& rValue) const {
  if (rValue.IsZero()) return rValue;
  return Saturated(rValue * PowerOfTenBig(nDecimalDigits), rValue.IsNegative());
}

BigInteger LongCurrencyFormatter::Denormalize(const BigInteger& rValue) const {
  const BigInteger aPower = PowerOfTenBig(nDecimalDigits);
  if (aPower.IsOverflowed()) return BigInteger(0);
  const BigInteger aHalf = aPower / BigInteger(2);
  // Half away from zero on both sides.
  const BigInteger aShifted = rValue.IsNegative() ? rValue - aHalf : rValue + aHalf;
  return aShifted / aPower;
}

String LongCurrencyFormatter::FormatValue(const BigInteger& rValue) const {
  return FormatLongCurrencyText(rValue, nDecimalDigits, aInternational);
}

bool LongCurrencyFormatter::ParseValue(const String& rText, BigInteger& rValue) const {
  return ParseLongCurrencyText(rText, nDecimalDigits, aInternational, rValue);
}

void LongCurrencyFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint32_t nLong = 0;
  uint16_t nShort = 0;
  if ((nFlags & 0x01) && rPart.Long(nLong)) aMin = BigInteger(static_cast<int32_t>(nLong));
  if ((nFlags & 0x02) && rPart.Long(nLong)) aMax = BigInteger(static_cast<int32_t>(nLong));
  if ((nFlags & 0x04) && rPart.Short(nShort)) bStrictFormat = (nShort & 0xFF) != 0;
  // The currency digits, as SetInternational takes them.
  if ((nFlags & 0x08) && rPart.EmbeddedValue<ResourceInternational>(aInternational))
    nDecimalDigits = aInternational.GetCurrDigits();
  if ((nFlags & 0x10) && rPart.Short(nShort)) nDecimalDigits = nShort;
  if ((nFlags & 0x20) && rPart.Long(nLong))
    SetResourceValue(BigInteger(static_cast<int32_t>(nLong)));
}
