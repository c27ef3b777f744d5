// The long currency formatter: an amount of money beyond the 32-bit range, a big integer
// that counts units of 10^-digits, written with the international currency conventions.
#pragma once

#include <cstdint>

#include "controls/rangeformatter.h"
#include "kutils/biginteger.h"

// The largest amount the formatter holds; larger texts and results saturate there.
BigInteger GetLongCurrencyLimit();
// a + b, saturated at the limit of its sign.
BigInteger SaturatedSum(const BigInteger& a, const BigInteger& b);
// Reads an amount in currency mode.
bool ParseLongCurrencyText(const String& rText, uint16_t nDigits, const International& rIntn,
                           BigInteger& rValue);
// The currency text of an amount: the 32-bit currency text while the value fits, else the
// same text with all of the integer digits put in.
String FormatLongCurrencyText(const BigInteger& rValue, uint16_t nDigits,
                              const International& rIntn);

class LongCurrencyFormatter : public RangeFormatter<BigInteger> {
 public:
  LongCurrencyFormatter();
  ~LongCurrencyFormatter() override;

  void SetDecimalDigits(uint16_t nDigits);
  uint16_t GetDecimalDigits() const { return nDecimalDigits; }
  // Also takes the currency digits of the settings.
  void SetInternational(const International& rIntn);
  const International& GetInternational() const { return aInternational; }

  BigInteger Normalize(const BigInteger& rValue) const;
  BigInteger Denormalize(const BigInteger& rValue) const;

  String FormatValue(const BigInteger& rValue) const override;
  bool ParseValue(const String& rText, BigInteger& rValue) const override;

  void ReadFormatterPart(WindowResourcePart& rPart);

 private:
  International aInternational;
  uint16_t nDecimalDigits = 0;
};
