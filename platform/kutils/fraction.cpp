#include "kutils/fraction.h"

#include "kutils/stream.h"

#include <cstdlib>
#include <numeric>

namespace {

constexpr int64_t kMin32 = INT32_MIN;
constexpr int64_t kMax32 = INT32_MAX;

bool Fits32(int64_t v) { return v >= kMin32 && v <= kMax32; }

}  // namespace

Fraction::Fraction(int32_t n, int32_t d) { Assign(n, d); }

void Fraction::Assign(int64_t n, int64_t d) {
  if (d == 0) {
    // Kept visible rather than made up: users test the denominator before dividing.
    if (!Fits32(n)) return SetInvalid();
    nNumerator = static_cast<int32_t>(n);
    nDenominator = 0;
    return;
  }
  if (d < 0) {
    n = -n;
    d = -d;
  }
  int64_t g = std::gcd(n, d);  // d > 0, so g > 0
  n /= g;
  d /= g;
  if (!Fits32(n) || !Fits32(d)) return SetInvalid();
  nNumerator = static_cast<int32_t>(n);
  nDenominator = static_cast<int32_t>(d);
}

Fraction& Fraction::operator*=(const Fraction& rOther) {
  if (nDenominator < 0 || rOther.nDenominator < 0) {
    SetInvalid();
    return *this;
  }
  int64_t a = nNumerator, b = nDenominator, c = rOther.nNumerator, d = rOther.nDenominator;
  // Cross-reduce first so that products that fit once reduced are not taken for overflow.
  int64_t g1 = std::gcd(a, d);
  int64_t g2 = std::gcd(c, b);
  if (g1 > 1) {
    a /= g1;
    d /= g1;
  }
  if (g2 > 1) {
    c /= g2;
    b /= g2;
  }
  // Each factor fits 32 bits, so the products fit 64.
  int64_t n = a * c;
  int64_t den = b * d;
  if (den != 0 && (!Fits32(n) || !Fits32(den))) {
    SetInvalid();
    return *this;
  }
  Assign(n, den);
  return *this;
}

bool operator<(const Fraction& a, const Fraction& b) {
  if (!a.IsValid() || !b.IsValid()) return false;
  // Both denominators are positive and all parts fit 32 bits: the cross products fit 64.
  return int64_t{a.nNumerator} * b.nDenominator < int64_t{b.nNumerator} * a.nDenominator;
}

Stream& operator<<(Stream& rStream, const Fraction& r) {
  return rStream.WritePair(r.GetNumerator(), r.GetDenominator());
}

Stream& operator>>(Stream& rStream, Fraction& r) {
  int32_t n = 0, d = 1;
  rStream.ReadPair(n, d);
  r = Fraction(n, d);
  return rStream;
}
