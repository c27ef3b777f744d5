/*
 * Checks BigInteger against the compiler's __int128 and against fixed cases for signs, parsing and
 * overflow. The first test runs the products, quotients and sums over a grid of boundary values;
 * the others pin down what a grid of 32-bit inputs cannot reach, such as the 127-bit limit and the
 * lasting overflow mark. A result is read with ToInt32 mostly after FitsInt32 has been considered,
 * since a value can be exact and still too wide for 32 bits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kutils/biginteger.h"
#include "kutils/string.h"

namespace {

// Values around the places where 32-bit arithmetic breaks: 46341 is the smallest number whose
// square (2147488281) exceeds INT32_MAX, and 65536 squared is 2^32.
const int32_t kValues[] = {0,
                           1,
                           -1,
                           2,
                           -3,
                           7,
                           -7,
                           46341,
                           -46341,
                           1000003,
                           -999983,
                           65536,
                           -65536,
                           INT32_MAX,
                           INT32_MIN,
                           INT32_MAX - 1,
                           INT32_MIN + 1};

bool Fits32(__int128 v) { return v >= INT32_MIN && v <= INT32_MAX; }

// a * b * c / (d * e), as the coordinate mapping computes it, against exact arithmetic.
TEST(BigInteger, ProductsAndQuotientsMatchExactArithmetic) {
  int nChecked = 0;
  for (int32_t a : kValues) {
    for (int32_t b : kValues) {
      for (int32_t c : kValues) {
        for (int32_t d : kValues) {
          if (d == 0) continue;
          // Operands of different parity give 3, those of equal parity -5, so both signs of the
          // divisor occur throughout the grid.
          int32_t e = (a ^ b) & 1 ? 3 : -5;  // a second divisor of either sign
          // Widening a first makes the whole product 128-bit; its size is at most 2^93, so the
          // reference itself cannot overflow.
          __int128 num = __int128{a} * b * c;
          __int128 den = __int128{d} * e;
          __int128 exact = num / den;  // C++ truncates toward zero
          BigInteger big =
              BigInteger(a) * BigInteger(b) * BigInteger(c) / (BigInteger(d) * BigInteger(e));
          ASSERT_FALSE(big.IsOverflowed());
          ASSERT_EQ(big.FitsInt32(), Fits32(exact)) << a << " " << b << " " << c << " " << d;
          if (Fits32(exact)) {
            ASSERT_EQ(big.ToInt32(), static_cast<int32_t>(exact));
          }
          BigInteger sum = BigInteger(a) * BigInteger(b) + BigInteger(c) - BigInteger(d);
          __int128 exactSum = __int128{a} * b + c - d;
          ASSERT_EQ(sum.FitsInt32(), Fits32(exactSum));
          if (Fits32(exactSum)) {
            ASSERT_EQ(sum.ToInt32(), static_cast<int32_t>(exactSum));
          }
          ++nChecked;
        }
      }
    }
  }
  // Guards against loops that silently check nothing: 17 values for a, b and c and 16 non-zero
  // ones for d give 17 * 17 * 17 * 16 = 78608 rounds.
  EXPECT_GT(nChecked, 70000);
}

TEST(BigInteger, DivisionTruncatesTowardZero) {
  // The remainder takes the sign of the dividend, so that quotient * b + remainder gives a again:
  // -3 * 2 + -1 = -7, and -3 * -2 + 1 = 7. The quotient in the INT32_MIN row is not compared, as
  // the true one has no 32-bit form.
  struct Case {
    int32_t a, b, quotient, remainder;
  } cases[] = {
      {7, 2, 3, 1},    {-7, 2, -3, -1}, {7, -2, -3, 1},
      {-7, -2, 3, -1}, {-1, 2, 0, -1},  {INT32_MIN, -1, 0, 0},
  };
  for (const Case& c : cases) {
    BigInteger q = BigInteger(c.a) / BigInteger(c.b);
    BigInteger r = BigInteger(c.a) % BigInteger(c.b);
    if (c.a == INT32_MIN && c.b == -1) {
      // 2^31 is exact but does not fit 32 bits.
      EXPECT_FALSE(q.FitsInt32());
      EXPECT_EQ(q, BigInteger(int64_t{1} << 31));
    } else {
      EXPECT_EQ(q.ToInt32(), c.quotient) << c.a << "/" << c.b;
    }
    EXPECT_EQ(r.ToInt32(), c.remainder) << c.a << "%" << c.b;
  }
}

TEST(BigInteger, FromDecimalDigits) {
  // The number is above INT64_MAX, so this passes only if the digits are gathered in more than 64
  // bits; dividing by ten brings it back into range for the comparison.
  EXPECT_EQ(BigInteger(String("12345678901234567890")) / BigInteger(10),
            BigInteger(int64_t{1234567890123456789}));
  EXPECT_EQ(BigInteger(String("-2147483648")).ToInt32(), INT32_MIN);
  EXPECT_FALSE(BigInteger(String("2147483648")).FitsInt32());
  // Leading zeros do not count, and reading stops at the first character that is no digit, so the
  // 7 is ignored.
  EXPECT_EQ(BigInteger(String("-00042x7")).ToInt32(), -42);
  EXPECT_TRUE(BigInteger(String("")).IsZero());
  EXPECT_TRUE(BigInteger(String("-")).IsZero());
  // 2^127 - 1 is the largest the core holds; one more is too many, except as a negative.
  const char* pMax = "170141183460469231731687303715884105727";
  EXPECT_FALSE(BigInteger(String(pMax)).IsOverflowed());
  EXPECT_TRUE(BigInteger(String("170141183460469231731687303715884105728")).IsOverflowed());
  EXPECT_FALSE(BigInteger(String("-170141183460469231731687303715884105728")).IsOverflowed());
  EXPECT_TRUE(BigInteger(String("9999999999999999999999999999999999999999")).IsOverflowed());
  // Ten to the 30th, built as the long currency field builds its powers of ten.
  BigInteger aPower(1);
  for (int i = 0; i < 30; ++i) aPower *= BigInteger(10);
  EXPECT_EQ(BigInteger(String("1000000000000000000000000000000")), aPower);
}

TEST(BigInteger, OverflowAndDivisionByZeroNeverFit) {
  BigInteger aHuge = BigInteger(INT64_MAX) * BigInteger(INT64_MAX);  // < 2^126: exact
  EXPECT_FALSE(aHuge.IsOverflowed());
  EXPECT_FALSE(aHuge.FitsInt32());
  // Four times almost 2^126 is almost 2^128, beyond the 2^127 - 1 limit.
  BigInteger aOver = aHuge * BigInteger(4);
  EXPECT_TRUE(aOver.IsOverflowed());
  // Sticky: bringing the value back down does not make it valid.
  EXPECT_FALSE((aOver / aHuge).FitsInt32());
  // The true quotient would be 4, which fits easily; the 0 shows that the overflow mark decides,
  // not the magnitude.
  EXPECT_EQ((aOver / aHuge).ToInt32(), 0);
  BigInteger aZero = BigInteger(5) / BigInteger(0);
  EXPECT_TRUE(aZero.IsOverflowed());
  EXPECT_FALSE(aZero.FitsInt32());
  // An overflowed value is less than nothing and nothing is less than it, so a false "<" must not
  // be read as "greater or equal".
  EXPECT_FALSE(aZero < BigInteger(0));
  EXPECT_FALSE(BigInteger(0) < aZero);
  EXPECT_TRUE(BigInteger(-2) < BigInteger(1));
  EXPECT_EQ(-BigInteger(INT32_MIN), BigInteger(int64_t{1} << 31));
}

}  // namespace
