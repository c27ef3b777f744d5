// A rational number of two signed 32-bit parts, always kept reduced with a positive
// denominator. A multiply whose exact result does not fit marks the fraction invalid with
// the denominator -1; a denominator of 0 stays as given, so callers can see it.
#pragma once

#include <cstdint>

class Stream;

class Fraction {
 public:
  Fraction() = default;  // 0/1
  explicit Fraction(int32_t nNumerator, int32_t nDenominator = 1);

  int32_t GetNumerator() const { return nNumerator; }
  int32_t GetDenominator() const { return nDenominator; }
  // False after an overflowing multiply and for a denominator of 0.
  bool IsValid() const { return nDenominator > 0; }

  Fraction& operator*=(const Fraction& rOther);
  friend Fraction operator*(Fraction a, const Fraction& b) { return a *= b; }

  // Fractions are reduced, so equal values have equal parts.
  friend bool operator==(const Fraction& a, const Fraction& b) = default;
  // Exact; an invalid fraction is less than nothing and nothing is less than it.
  friend bool operator<(const Fraction& a, const Fraction& b);
  friend bool operator>(const Fraction& a, const Fraction& b) { return b < a; }

 private:
  void SetInvalid() {
    nNumerator = 0;
    nDenominator = -1;
  }
  // Stores n/d reduced, or marks the fraction invalid when that does not fit 32 bits.
  void Assign(int64_t n, int64_t d);

  int32_t nNumerator = 0;
  int32_t nDenominator = 1;
};

// Numerator, then denominator, as signed 32-bit numbers; read back reduced.
Stream& operator<<(Stream& rStream, const Fraction& r);
Stream& operator>>(Stream& rStream, Fraction& r);
