/*
 * Does checked 128-bit arithmetic in which a result that does not fit sets a lasting flag instead
 * of wrapping. Each compound operator tests the flags of both operands before it calculates, and
 * SetOverflow zeroes the value along with setting the flag. Comparisons look at the flags first
 * for the same reason.
 */
#include "kutils/biginteger.h"

#include "kutils/string.h"

namespace {
// This is -2^127; its negation does not fit, as the largest value is 2^127 - 1.
constexpr __int128 kMin128 = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);
}

BigInteger::BigInteger(const String& rDigits) {
  uint16_t i = 0;
  bool bNegative = rDigits.GetChar(0) == '-';
  if (bNegative) i = 1;
  // Built negative, so that the most negative value is read without overflowing.
  for (; i < rDigits.Len(); ++i) {
    char c = rDigits.GetChar(i);
    if (c < '0' || c > '9') break;
    // For "12" the value goes 0, -1, -12 and is negated at the end.
    if (__builtin_mul_overflow(nValue, 10, &nValue) ||
        __builtin_sub_overflow(nValue, c - '0', &nValue)) {
      SetOverflow();
      return;
    }
  }
  if (!bNegative) {
    if (nValue == kMin128) {
      SetOverflow();
      return;
    }
    nValue = -nValue;
  }
}

BigInteger& BigInteger::operator+=(const BigInteger& r) {
  if (bOverflow || r.bOverflow) return SetOverflow();
  if (__builtin_add_overflow(nValue, r.nValue, &nValue)) return SetOverflow();
  return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& r) {
  if (bOverflow || r.bOverflow) return SetOverflow();
  if (__builtin_sub_overflow(nValue, r.nValue, &nValue)) return SetOverflow();
  return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& r) {
  if (bOverflow || r.bOverflow) return SetOverflow();
  if (__builtin_mul_overflow(nValue, r.nValue, &nValue)) return SetOverflow();
  return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& r) {
  if (bOverflow || r.bOverflow || r.nValue == 0) return SetOverflow();
  // The quotient would be 2^127, one too many, and the built-in division is undefined there.
  if (nValue == kMin128 && r.nValue == -1) return SetOverflow();
  nValue /= r.nValue;
  return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& r) {
  if (bOverflow || r.bOverflow || r.nValue == 0) return SetOverflow();
  // The remainder by -1 is 0 for each dividend; answering it directly avoids the same undefined
  // case.
  nValue = r.nValue == -1 ? 0 : nValue % r.nValue;
  return *this;
}

BigInteger BigInteger::operator-() const {
  BigInteger result;
  // Subtracting from zero passes an overflow on and catches the most negative value.
  return result -= *this;
}

bool operator==(const BigInteger& a, const BigInteger& b) {
  if (a.bOverflow || b.bOverflow) return a.bOverflow && b.bOverflow;
  return a.nValue == b.nValue;
}

bool operator<(const BigInteger& a, const BigInteger& b) {
  if (a.bOverflow || b.bOverflow) return false;
  return a.nValue < b.nValue;
}
