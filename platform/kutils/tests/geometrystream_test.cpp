/*
 * Pins the byte layout of points, sizes, rectangles and fractions on a stream. The same values are
 * written and compared with fixed bytes, then read from those bytes and compared as values, once
 * for each byte order. A last test feeds a point that is cut short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kutils/fraction.h"
#include "kutils/memorystream.h"
#include "kutils/rectangle.h"

namespace {

std::vector<uint8_t> Bytes(const MemoryStream& r) {
  // Copies up to GetEnd, the end of what was written.
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

// Point, size, rectangle and fraction as signed 32-bit numbers in the stream's byte order.
TEST(GeometryStream, GoldenBytesInBothNumberFormats) {
  const std::vector<uint8_t> little = {
      0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // point (1, -2)
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // size (3, 65536)
      0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // rectangle left, top
      0x07, 0x00, 0x00, 0x00, 0x01, 0x80, 0xFF, 0xFF,  //   right, bottom -32767
      0xFD, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00,  // fraction 6/-4 = -3/2
  };
  const std::vector<uint8_t> big = {
      0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFE,  //
      0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00,  //
      0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x06,  //
      0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0x80, 0x01,  //
      0xFF, 0xFF, 0xFF, 0xFD, 0x00, 0x00, 0x00, 0x02,  //
  };
  for (uint16_t nFormat : {NUMBERFORMAT_INT_LITTLEENDIAN, NUMBERFORMAT_INT_BIGENDIAN}) {
    const std::vector<uint8_t>& rExpected = nFormat == NUMBERFORMAT_INT_LITTLEENDIAN ? little : big;
    MemoryStream aOut;
    aOut.SetNumberFormat(nFormat);
    // The fraction is reduced when it is made, so the stream receives -3 and 2 rather than 6 and
    // -4.
    aOut << Point(1, -2) << Size(3, 65536) << Rectangle(5, 6, 7, RECT_EMPTY) << Fraction(6, -4);
    EXPECT_EQ(Bytes(aOut), rExpected) << nFormat;

    // Reads the fixed bytes, not aOut's, so that a mistake made alike in writing and reading
    // cannot cancel out.
    MemoryStream aIn(rExpected.data(), static_cast<uint32_t>(rExpected.size()));
    aIn.SetNumberFormat(nFormat);
    Point aPoint;
    Size aSize;
    Rectangle aRect;
    Fraction aFraction;
    aIn >> aPoint >> aSize >> aRect >> aFraction;
    EXPECT_EQ(aIn.GetError(), ERRCODE_NONE);
    EXPECT_EQ(aPoint, Point(1, -2));
    EXPECT_EQ(aSize, Size(3, 65536));
    EXPECT_EQ(aRect, Rectangle(5, 6, 7, RECT_EMPTY));
    // RECT_EMPTY travels as the plain number -32767, and one edge holding it is enough to make the
    // rectangle read back as empty.
    EXPECT_TRUE(aRect.IsEmpty());
    EXPECT_EQ(aFraction, Fraction(-3, 2));
  }
}

TEST(GeometryStream, ShortInputSetsTheEndFlag) {
  // The first coordinate is whole, but the second has only two of its four bytes.
  const uint8_t aBytes[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
  MemoryStream aIn(aBytes, sizeof aBytes);
  Point aPoint(9, 9);
  aIn >> aPoint;
  EXPECT_TRUE(aIn.IsEof());
}

}  // namespace
