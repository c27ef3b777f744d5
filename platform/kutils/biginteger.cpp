#include "biginteger.h"

namespace {
constexpr __int128 kMin128 = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);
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
  if (nValue == kMin128 && r.nValue == -1) return SetOverflow();
  nValue /= r.nValue;
  return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& r) {
  if (bOverflow || r.bOverflow || r.nValue == 0) return SetOverflow();
  nValue = r.nValue == -1 ? 0 : nValue % r.nValue;
  return *this;
}

BigInteger BigInteger::operator-() const {
  BigInteger result;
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
