#include <gtest/gtest.h>

#include <climits>

#include "kutils/fraction.h"

namespace {

struct Parts {
  int32_t n;
  int32_t d;
};

Parts Of(const Fraction& f) { return {f.GetNumerator(), f.GetDenominator()}; }

bool operator==(const Parts& a, const Parts& b) { return a.n == b.n && a.d == b.d; }
std::ostream& operator<<(std::ostream& o, const Parts& p) { return o << p.n << "/" << p.d; }

TEST(Fraction, IsReducedWithPositiveDenominator) {
  struct Case {
    int32_t n, d;
    Parts expected;
  } cases[] = {
      {6, -4, {-3, 2}},
      {-6, -4, {3, 2}},
      {0, -5, {0, 1}},
      {INT32_MIN, 2, {-(1 << 30), 1}},
      {INT32_MAX, INT32_MAX, {1, 1}},
      // The negated numerator does not fit: the value cannot be held.
      {INT32_MIN, -1, {0, -1}},
      // A zero denominator stays visible to the callers that must test it.
      {5, 0, {5, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Of(Fraction(c.n, c.d)), c.expected) << c.n << "/" << c.d;
  }
  EXPECT_FALSE(Fraction(5, 0).IsValid());
  EXPECT_TRUE(Fraction(-3, 2).IsValid());
}

TEST(Fraction, MultiplyReducesAndMarksOverflow) {
  EXPECT_EQ(Of(Fraction(2, 3) * Fraction(3, 4)), (Parts{1, 2}));
  EXPECT_EQ(Of(Fraction(-2, 3) * Fraction(3, -4)), (Parts{1, 2}));
  // Fits once cross-reduced although the plain products would not.
  EXPECT_EQ(Of(Fraction(INT32_MAX, 3) * Fraction(3, INT32_MAX)), (Parts{1, 1}));
  EXPECT_EQ(Of(Fraction(INT32_MAX, 2) * Fraction(4, 2)), (Parts{INT32_MAX, 1}));
  EXPECT_EQ(Of(Fraction(1 << 30, 3) * Fraction(5, 1 << 30)), (Parts{5, 3}));
  EXPECT_EQ(Of(Fraction(5, 1 << 30) * Fraction(1 << 30, 3)), (Parts{5, 3}));
  // Overflow of the numerator and of the denominator.
  EXPECT_EQ(Of(Fraction(65536) * Fraction(65536)), (Parts{0, -1}));
  EXPECT_EQ(Of(Fraction(1, 65536) * Fraction(1, 65536)), (Parts{0, -1}));
  // Invalid stays invalid.
  Fraction aBad = Fraction(65536) * Fraction(65536);
  EXPECT_EQ((aBad * Fraction(1, 65536)).GetDenominator(), -1);
  // A zero denominator is carried, not taken for an overflow.
  EXPECT_EQ((Fraction(5, 0) * Fraction(1, 2)).GetDenominator(), 0);
}

// The coordinate mapping halves its factors until the product is valid; that loop must end
// with the right value once the factors are small enough.
TEST(Fraction, HalvingLoopOfTheMapperEnds) {
  int32_t p = 0x40000000, q = 0x30000000, r = 3, s = 7;
  Fraction f = Fraction(p, r) * Fraction(q, s);
  int nRounds = 0;
  while (f.GetDenominator() == -1) {
    ASSERT_LT(++nRounds, 64);
    (p > q ? p : q) = ((p > q ? p : q) + 1) / 2;
    (r > s ? r : s) = ((r > s ? r : s) + 1) / 2;
    f = Fraction(p, r) * Fraction(q, s);
  }
  EXPECT_GT(nRounds, 0);
  EXPECT_TRUE(f.IsValid());
  __int128 exactN = __int128{p} * q, exactD = __int128{r} * s;
  EXPECT_EQ(__int128{f.GetNumerator()} * exactD, __int128{f.GetDenominator()} * exactN);
}

TEST(Fraction, OrderAndEqualityAreExact) {
  EXPECT_TRUE(Fraction(1, 3) < Fraction(1, 2));
  EXPECT_TRUE(Fraction(-1, 2) < Fraction(1, 3));
  EXPECT_FALSE(Fraction(1, 2) < Fraction(2, 4));
  EXPECT_EQ(Fraction(2, 4), Fraction(1, 2));
  EXPECT_NE(Fraction(1, 2), Fraction(-1, 2));
  // Neighbours that a double would hardly tell apart: x/(x-1) falls as x grows.
  EXPECT_TRUE(Fraction(INT32_MAX, INT32_MAX - 1) < Fraction(INT32_MAX - 1, INT32_MAX - 2));
  EXPECT_TRUE(Fraction(INT32_MAX - 1, INT32_MAX - 2) > Fraction(INT32_MAX, INT32_MAX - 1));
  Fraction aBad = Fraction(65536) * Fraction(65536);
  EXPECT_FALSE(aBad < Fraction(1));
  EXPECT_FALSE(Fraction(1) < aBad);
}

}  // namespace
