// An exact signed integer for intermediate results that do not fit 32 bits (coordinate
// mapping multiplies three 32-bit values before it divides). The core is 128 bits; a result
// beyond that, or a division by zero, makes the value overflowed, which stays overflowed
// through further arithmetic and never fits 32 bits.
#pragma once

#include <cstdint>

class String;

class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(int32_t nNewValue) : nValue(nNewValue) {}  // NOLINT: mixes with 32-bit values freely
  explicit BigInteger(int64_t nNewValue) : nValue(nNewValue) {}
  // Decimal digits with an optional leading "-", read up to the first other character (no
  // digit: 0); more digits than the core holds make the value overflowed.
  explicit BigInteger(const String& rDigits);

  bool IsOverflowed() const { return bOverflow; }
  bool IsZero() const { return !bOverflow && nValue == 0; }
  bool IsNegative() const { return !bOverflow && nValue < 0; }
  // True when the exact value lies in the signed 32-bit range.
  bool FitsInt32() const { return !bOverflow && nValue >= INT32_MIN && nValue <= INT32_MAX; }
  // The value when it fits, else 0.
  int32_t ToInt32() const { return FitsInt32() ? static_cast<int32_t>(nValue) : 0; }

  BigInteger& operator+=(const BigInteger& r);
  BigInteger& operator-=(const BigInteger& r);
  BigInteger& operator*=(const BigInteger& r);
  // Truncates toward zero.
  BigInteger& operator/=(const BigInteger& r);
  // The remainder of that division (sign of the dividend).
  BigInteger& operator%=(const BigInteger& r);
  BigInteger operator-() const;

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
  friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

  // Overflowed values are equal to each other and unordered against everything.
  friend bool operator==(const BigInteger& a, const BigInteger& b);
  friend bool operator<(const BigInteger& a, const BigInteger& b);
  friend bool operator>(const BigInteger& a, const BigInteger& b) { return b < a; }
  friend bool operator<=(const BigInteger& a, const BigInteger& b) { return a < b || a == b; }
  friend bool operator>=(const BigInteger& a, const BigInteger& b) { return b < a || a == b; }

 private:
  BigInteger& SetOverflow() {
    bOverflow = true;
    nValue = 0;
    return *this;
  }

  __int128 nValue = 0;
  bool bOverflow = false;
};
