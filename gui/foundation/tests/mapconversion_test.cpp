// The rounded single-coordinate conversions against an exact 128-bit reference, on both sides
// of the limits below which they run in 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/mapconversion.h"

namespace {

using i128 = __int128;

// Division in C++ truncates toward zero, so once the divisor is positive, a negative dividend with
// a remainder gives a quotient one too high: -1 / 2 yields 0 and is lowered to -1. The divisor
// must not be zero.
i128 FloorDiv(i128 a, i128 b) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  i128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// A result outside 32 bits becomes 0, which is what the tests expect of the conversions on
// overflow.
int32_t Fit(i128 v) { return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0; }

// Nearest, halves toward positive infinity: floor(num / den + 1/2).
i128 RefHalfUp(i128 num, i128 den) { return FloorDiv(2 * num + den, 2 * den); }

// Nearest, halves away from zero.
i128 RefHalfAway(i128 num, i128 den) {
  // Works on magnitudes and puts the sign back last, so both signs round alike. For -36 / 72 the
  // quotient is (72 + 72) / 144 = 1, hence -1, where RefHalfUp gives 0.
  i128 an = num < 0 ? -num : num, ad = den < 0 ? -den : den;
  i128 q = (2 * an + ad) / (2 * ad);
  return (num < 0) != (den < 0) ? -q : q;
}

// One axis of a mapping: pixel = coordinate * nRes * nMul / nDiv. nMul may be negative, but nDiv
// has to stay positive, since the limits test uses it without taking its magnitude.
struct Axis {
  int32_t nRes, nMul, nDiv;
};

// Factors as map modes give them: plain units, scaled ones and ones whose product is huge.
const Axis aAxes[] = {
    {96, 1, 2540},       {96, 5, 127},   {36, 1, 72},       {300, 1, 1440},
    {96, -3, 7},         {600, 50, 127}, {96, 1, 1},        {1, 0x7FFFFFFF, 1},
    {96, 1, 0x7FFFFFFF}, {72, 1000, 3},  {96, 22369621, 1}, {120, -17895697, 5},
};

// Small values, the 32-bit edges and beyond, and two steps either side of the positive and
// negative limit, so that both computation paths and the switch between them are hit. The elements
// are 64-bit because a limit near INT32_MAX plus 2 would not fit 32 bits.
std::vector<int64_t> Probes(int32_t nLimit) {
  std::vector<int64_t> a = {0,
                            1,
                            -1,
                            2,
                            -2,
                            3,
                            -3,
                            127,
                            -127,
                            1000003,
                            -1000003,
                            INT32_MAX,
                            INT32_MIN,
                            int64_t{INT32_MAX} + 5,
                            -int64_t{INT32_MAX} - 7};
  for (int64_t d = -2; d <= 2; ++d) {
    a.push_back(nLimit + d);
    a.push_back(-int64_t{nLimit} + d);
  }
  return a;
}

Resolution Res(int32_t n) { return Resolution{n, n}; }

// Both axes get the same factors, so checking the X limits is enough. The factors must be set
// before ComputeConversionLimits, which derives the limits from them.
MapConversion Record(const Axis& r) {
  MapConversion a;
  a.nMulX = a.nMulY = r.nMul;
  a.nDivX = a.nDivY = r.nDiv;
  ComputeConversionLimits(Res(r.nRes), a);
  return a;
}

TEST(MapConversion, LogicToPixelMatchesTheExactReference) {
  for (const Axis& r : aAxes) {
    MapConversion a = Record(r);
    for (int64_t c : Probes(a.nLimitX)) {
      // The coordinate is widened first, so the whole product is formed in 128 bits.
      const i128 num = i128{c} * r.nRes * r.nMul;
      EXPECT_EQ(LogicToPixelCoord(c, r.nRes, r.nMul, r.nDiv, a.nLimitX),
                Fit(RefHalfUp(num, r.nDiv)))
          << "c=" << c << " res=" << r.nRes << " mul=" << r.nMul << " div=" << r.nDiv;
      // The vertex variant takes resolution times multiplier as one 64-bit factor and rounds
      // halves away from zero, whereas LogicToPixelCoord rounds them upward.
      EXPECT_EQ(LogicToPixelVertex(c, int64_t{r.nRes} * r.nMul, r.nDiv, a.nLimitX),
                Fit(RefHalfAway(num, r.nDiv)))
          << "vertex c=" << c << " mul=" << r.nMul << " div=" << r.nDiv;
    }
  }
}

TEST(MapConversion, PixelToLogicMatchesTheExactReference) {
  for (const Axis& r : aAxes) {
    MapConversion a = Record(r);
    for (int64_t c : Probes(a.nBackLimitX)) {
      // Pixels are passed as 32-bit values, so wider probes are dropped before the cast could
      // change them.
      if (c < INT32_MIN || c > INT32_MAX) continue;
      const int32_t p = static_cast<int32_t>(c);
      EXPECT_EQ(PixelToLogicCoord(p, r.nRes, r.nMul, r.nDiv, a.nBackLimitX),
                Fit(RefHalfUp(i128{p} * r.nDiv, i128{r.nRes} * r.nMul)))
          << "p=" << p << " res=" << r.nRes << " mul=" << r.nMul << " div=" << r.nDiv;
    }
  }
}

// The bound is one-sided: a limit lower than necessary passes too. For 96, 1, 2540 the rounding
// term is 1270, so (limit - 1) * 96 may reach 2147482377 at most, which allows a limit up to
// 22369609.
TEST(MapConversion, LimitsBoundTheThirtyTwoBitPath) {
  for (const Axis& r : aAxes) {
    MapConversion a = Record(r);
    const i128 nF = i128{r.nRes} * (r.nMul < 0 ? -i128{r.nMul} : i128{r.nMul});
    // A limit of 0 is accepted only if the factor alone exceeds 32 bits.
    if (a.nLimitX == 0) {
      EXPECT_GT(nF, INT32_MAX) << "mul=" << r.nMul;
      continue;
    }
    // The largest coordinate below the limit, plus the rounding, still fits 32 bits.
    EXPECT_LE((a.nLimitX - 1) * nF + r.nDiv / 2, INT32_MAX) << "mul=" << r.nMul;
    // On the way back the roles swap: nDiv multiplies and nF divides, so half of nF is the
    // rounding term.
    EXPECT_LE(i128{a.nBackLimitX - 1} * r.nDiv + nF / 2, INT32_MAX) << "mul=" << r.nMul;
  }
}

TEST(MapConversion, RoundingOfHalves) {
  // A point on a 36 dpi device: half a pixel each way.
  MapConversion a = Record({36, 1, 72});
  // 1 * 36 / 72 is exactly half a pixel. Upward rounding turns 0.5 into 1 and -0.5 into 0, while
  // the vertex variant below turns -0.5 into -1.
  EXPECT_EQ(LogicToPixelCoord(1, 36, 1, 72, a.nLimitX), 1);
  EXPECT_EQ(LogicToPixelCoord(-1, 36, 1, 72, a.nLimitX), 0);
  EXPECT_EQ(LogicToPixelVertex(-1, 36, 72, a.nLimitX), -1);
  // 1/100 mm at 96 dpi: an inch is 96 pixels.
  MapConversion b = Record({96, 1, 2540});
  EXPECT_EQ(LogicToPixelCoord(2540, 96, 1, 2540, b.nLimitX), 96);
  EXPECT_EQ(PixelToLogicCoord(96, 96, 1, 2540, b.nBackLimitX), 2540);
}

TEST(MapConversion, MulDivRoundedAgainstTheReference) {
  struct Case {
    int32_t a, b, c;
  };
  // Covers halves (-3 / 2 gives -2), a negative divisor (7 / -4 gives -2), zero operands and the
  // 32-bit edge: INT32_MIN * -1 is one too large and gives 0, while INT32_MIN * INT32_MIN /
  // INT32_MIN fits again.
  const Case aCases[] = {{5, 5 * 72, 127},
                         {1, 1440, 72},
                         {-3, 1, 2},
                         {3, 1, 2},
                         {7, 1, -4},
                         {0, 5, 7},
                         {5, 0, 7},
                         {5, 7, 0},
                         {INT32_MAX, INT32_MAX, 1},
                         {INT32_MAX, INT32_MAX, INT32_MAX},
                         {INT32_MIN, 1, 1},
                         {INT32_MIN, -1, 1},
                         {INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const Case& r : aCases) {
    // Any zero operand, the divisor included, must give 0; testing for it first also keeps the
    // reference from dividing by zero.
    int32_t nExpected = r.a && r.b && r.c ? Fit(RefHalfAway(i128{r.a} * r.b, r.c)) : 0;
    EXPECT_EQ(MulDivRounded(r.a, r.b, r.c), nExpected) << r.a << " " << r.b << " " << r.c;
  }
  EXPECT_EQ(MulDivRounded(5, 5 * 72, 127), 14);  // 5 mm in points
}

TEST(MapConversion, MulMulDivRoundedAgainstTheReference) {
  struct Case {
    int64_t a;
    int32_t b, c, d, e;
  };
  // The value is a * b * c / (d * e), so 10 * 3 * 5 / 4 = 37.5 gives 38, and -38 for -10. With
  // five times INT32_MAX the product needs about 93 bits although the result fits, so a 64-bit
  // intermediate would not do.
  const Case aCases[] = {
      {10, 3, 5, 4, 1},
      {-10, 3, 5, 4, 1},
      {7, 1, 1, 2, -2},
      {int64_t{INT32_MAX} + 9, 1, 1, 2, 1},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MAX, 65536, 65536, 65536, 65537},
      {-int64_t{INT32_MAX} - 1, 1, -1, 1, 1},
      {123456789, 1000, 1000, 999, 1001},
      {5, 0, 1, 1, 1},
      {5, 1, 1, 0, 1},
  };
  for (const Case& r : aCases) {
    int32_t nExpected = r.a && r.b && r.c && r.d && r.e
                            ? Fit(RefHalfAway(i128{r.a} * r.b * r.c, i128{r.d} * r.e))
                            : 0;
    EXPECT_EQ(MulMulDivRounded(r.a, r.b, r.c, r.d, r.e), nExpected)
        << r.a << " " << r.b << " " << r.c << " " << r.d << " " << r.e;
  }
}

TEST(MapConversion, MultiplyFractions) {
  struct Case {
    int32_t p, q, r, s, nNum, nDen;
  };
  // The first two arguments are numerators and the last two denominators: -2 * 3 / (4 * 5) reduces
  // to -3/10. A negative denominator moves its sign to the numerator.
  const Case aCases[] = {
      {1, 1, 2540, 1, 1, 2540},
      {-2, 3, 4, 5, -3, 10},
      {-2, -3, 4, -5, -3, 10},
      {0, 3, 4, 5, 0, 1},
      // Parts beyond 32 bits are halved, the larger of each pair rounding up, until the reduced
      // product fits, here at 0x10000001 x 0x20000000 / (0x10000001 x 0x1FFFFFFF).
      {0x40000001, 0x3FFFFFFF, 0x40000003, 0x3FFFFFFD, 0x20000000, 0x1FFFFFFF},
  };
  for (const Case& r : aCases) {
    Fraction a = MultiplyFractions(r.p, r.q, r.r, r.s);
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a, Fraction(r.nNum, r.nDen)) << r.p << " " << r.q << " " << r.r << " " << r.s;
  }
  // The magnitude of INT32_MIN does not fit a signed 32-bit value, so reducing this pair to 1/1
  // needs wider arithmetic.
  Fraction aMin = MultiplyFractions(INT32_MIN, 1, INT32_MIN, 1);
  EXPECT_EQ(aMin, Fraction(1, 1));
}

TEST(MapConversion, PolygonRangeGuard) {
  struct Case {
    int32_t nGuard, nCoord, nResult, nGuardAfter;
  };
  // Guard 0 clamps to 16 bits. A positive guard n passes coordinates unchanged but turns to -1
  // once one leaves -n - 1 to n: with 100, -101 is still inside and -102 is not. At -1 it stays
  // -1.
  const Case aCases[] = {
      {0, 40000, 32767, 0}, {0, -40000, -32768, 0}, {0, 1234, 1234, 0},    {100, 100, 100, 100},
      {100, 101, 101, -1},  {100, -101, -101, 100}, {100, -102, -102, -1}, {-1, 99999, 99999, -1},
  };
  for (const Case& r : aCases) {
    SetPolygonRangeGuard(r.nGuard);
    EXPECT_EQ(ApplyPolygonRangeGuard(r.nCoord), r.nResult) << r.nGuard << " " << r.nCoord;
    EXPECT_EQ(GetPolygonRangeGuard(), r.nGuardAfter) << r.nGuard << " " << r.nCoord;
  }
  // The guard outlives the call, so it is put back to 0 for whatever runs next.
  SetPolygonRangeGuard(0);
}

}  // namespace
