#include "foundation/rleencode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/dibrecords.h"
#include "kutils/memorystream.h"

namespace {

std::vector<uint8_t> Written(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

TEST(RleEncodeTest, Examples) {
  struct Case {
    uint16_t nBitCount;
    int32_t nWidth;
    std::vector<uint8_t> aRow;  // padded
    std::vector<uint8_t> aCode;
  };
  const Case aCases[] = {
      {8, 4, {1, 2, 3, 3}, {1, 1, 1, 2, 2, 3, 0, 0, 0, 1}},
      {8, 4, {1, 2, 3, 4}, {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 0, 1}},
      {8, 1, {7, 0, 0, 0}, {1, 7, 0, 0, 0, 1}},
      {4, 8, {0x55, 0x55, 0x55, 0x55}, {8, 0x55, 0, 0, 0, 1}},
      // Four literal nibbles pack into two bytes (even: no pad); the fifth goes alone.
      {4, 5, {0x12, 0x34, 0x50, 0}, {0, 4, 0x12, 0x34, 1, 0x50, 0, 0, 0, 1}},
      // Two different pixels before a run go out as runs of 1.
      {4, 4, {0x12, 0x33, 0, 0}, {1, 0x10, 1, 0x20, 2, 0x33, 0, 0, 0, 1}},
      // Five literal nibbles take three bytes and a pad.
      {4, 6, {0x12, 0x34, 0x56, 0}, {0, 5, 0x12, 0x34, 0x50, 0, 1, 0x60, 0, 0, 0, 1}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::PrintToString(c.aRow));
    DibData aData;
    ASSERT_TRUE(aData.Create(c.nWidth, 1, c.nBitCount, 0, 4));
    std::copy(c.aRow.begin(), c.aRow.end(), aData.GetBits());
    MemoryStream aStream;
    const uint32_t n =
        c.nBitCount == 4 ? EncodeRle4Rows(aStream, aData) : EncodeRle8Rows(aStream, aData);
    EXPECT_EQ(Written(aStream), c.aCode);
    EXPECT_EQ(n, c.aCode.size());
  }

  // Runs stop at 255; literals at 254 pixels, the 255th beginning the next item.
  DibData aLong;
  ASSERT_TRUE(aLong.Create(600, 1, 8, 0, 600));
  for (int i = 300; i < 600; ++i) aLong.GetBits()[i] = static_cast<uint8_t>(i % 2);
  MemoryStream aStream;
  EncodeRle8Rows(aStream, aLong);
  const std::vector<uint8_t> a = Written(aStream);
  ASSERT_GT(a.size(), 8u);
  EXPECT_EQ((std::vector<uint8_t>(a.begin(), a.begin() + 6)),
            (std::vector<uint8_t>{255, 0, 46, 0, 0, 254}));
}

TEST(RleEncodeTest, OnlyPlainRowsOfTheirBitCount) {
  DibData aData;
  ASSERT_TRUE(aData.Create(4, 1, 1, 0, 4));
  MemoryStream aStream;
  EXPECT_EQ(EncodeRle8Rows(aStream, aData), 0u);
  EXPECT_EQ(EncodeRle4Rows(aStream, aData), 0u);
  DibData aEncoded;
  ASSERT_TRUE(aEncoded.Create(4, 1, 8, 1, 4));
  EXPECT_EQ(EncodeRle8Rows(aStream, aEncoded), 0u);
  EXPECT_EQ(aStream.GetEnd(), 0u);
}

}  // namespace
