// The numeric formatter: a 32-bit value that counts units of 10^-digits (with 2 digits the
// text 12.5 is the value 1250), written with the international number formatting. The metric
// and currency formatters build on it.
#pragma once

#include <cstdint>

#include "controls/rangeformatter.h"

// Values of the numeric kind.
enum class NumericKind : uint16_t { Number = 1, Metric = 2, Currency = 3, LongCurrency = 4 };

class NumericFormatter : public RangeFormatter<int32_t> {
 public:
  NumericFormatter();
  ~NumericFormatter() override;

  // Reformats; the value stays.
  void SetDecimalDigits(uint16_t nDigits);
  uint16_t GetDecimalDigits() const { return nDecimalDigits; }
  // Also takes the digits from the settings: the currency digits for money, else the
  // number digits.
  void SetInternational(const International& rIntn);
  const International& GetInternational() const { return aInternational; }

  Fraction ConvertToFraction(int32_t nValue) const;
  int32_t ConvertToLong(const Fraction& rValue) const;
  int32_t Normalize(int32_t nValue) const;
  int32_t Denormalize(int32_t nValue) const;

  bool FilterKey(const KeyEvent& rEvent) const override;
  String FormatValue(const int32_t& nValue) const override;
  bool ParseValue(const String& rText, int32_t& rValue) const override;

  // Reads the formatter's resource part (a flag word, then the flagged fields).
  void ReadFormatterPart(WindowResourcePart& rPart);

 protected:
  NumericFormatter(NumericKind eNewKind, bool bLastShown);

  International aInternational;
  uint16_t nDecimalDigits = 0;
  NumericKind eKind = NumericKind::Number;
};

// Money: read in currency mode, written with the currency formatting and the currency
// digits of the settings. The last value is the one shown, after clamping.
class CurrencyFormatter : public NumericFormatter {
 public:
  CurrencyFormatter();
  ~CurrencyFormatter() override;

  // Every key passes.
  bool FilterKey(const KeyEvent& rEvent) const override;
  String FormatValue(const int32_t& nValue) const override;
  bool ParseValue(const String& rText, int32_t& rValue) const override;
  // The resource's own digits give way to the currency digits of the settings in force.
  void ReadFormatterPart(WindowResourcePart& rPart);
};
