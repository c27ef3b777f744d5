#include "foundation/dibdecode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Rle(const Bytes& aSource, int32_t nWidth, int32_t nHeight, uint32_t nCompression,
          uint8_t nFill = 0xEE) {
  const uint16_t nBits = nCompression == DIB_COMPRESSION_RLE4 ? 4 : 8;
  Bytes aDest(GetDibRowBytes(nWidth, nBits) * static_cast<size_t>(nHeight), nFill);
  DecodeRle(aSource.data(), static_cast<uint32_t>(aSource.size()), aDest.data(),
            Size(nWidth, nHeight), nCompression);
  return aDest;
}

TEST(DibDecode, RowBytesArePaddedToFour) {
  EXPECT_EQ(GetDibRowBytes(1, 1), 4u);
  EXPECT_EQ(GetDibRowBytes(33, 1), 8u);
  EXPECT_EQ(GetDibRowBytes(3, 24), 12u);
  EXPECT_EQ(GetDibRowBytes(5, 4), 4u);
  EXPECT_EQ(GetDibRowBytes(0, 8), 0u);
}

TEST(DibDecode, Rle8EndOfLineAndEndOfBitmapClearWhatFollows) {
  // The run fills three pixels of row 0; its fourth byte keeps what was there.
  EXPECT_EQ(Rle({0x03, 0x41, 0x00, 0x00, 0x00, 0x01}, 4, 2, DIB_COMPRESSION_RLE8),
            (Bytes{0x41, 0x41, 0x41, 0xEE, 0x00, 0x00, 0x00, 0x00}));
  // An end of bitmap in the middle of a row clears that row as well.
  EXPECT_EQ(Rle({0x02, 0x07, 0x00, 0x01}, 4, 2, DIB_COMPRESSION_RLE8), Bytes(8, 0x00));
}

TEST(DibDecode, Rle8AbsoluteRunsAndDeltas) {
  // Absolute run of 3 (odd: one pad byte), then a delta of (0, 1) from column 3, then a run
  // of 1; the end of the last line ends decoding without clearing anything.
  const Bytes aSource{0x00, 0x03, 0x0A, 0x0B, 0x0C, 0x00, 0x00,
                      0x02, 0x00, 0x01, 0x01, 0x05, 0x00, 0x00};
  EXPECT_EQ(Rle(aSource, 4, 2, DIB_COMPRESSION_RLE8),
            (Bytes{0x0A, 0x0B, 0x0C, 0xEE, 0xEE, 0xEE, 0xEE, 0x05}));
}

TEST(DibDecode, Rle8ClipsRunsAndDeltasThatLeaveThePicture) {
  struct Case {
    const char* pName;
    Bytes aSource;
    Bytes aExpected;
  };
  // A 2 x 2 picture: each row has two bytes of padding, which a clipped run never reaches.
  const Case aCases[] = {
      {"run past the row end",
       {0xFF, 0x33, 0x00, 0x00, 0x00, 0x01},
       {0x33, 0x33, 0xEE, 0xEE, 0, 0, 0, 0}},
      {"absolute run past the row end",
       {0x00, 0x05, 1, 2, 3, 4, 5, 0x00, 0x00, 0x00, 0x00, 0x01},
       {1, 2, 0xEE, 0xEE, 0, 0, 0, 0}},
      {"delta beyond the last row",
       {0x01, 0x09, 0x00, 0x02, 0x00, 0xFF, 0x01, 0x08},
       {0x09, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {"delta beyond the column",
       {0x00, 0x02, 0xF0, 0x00, 0x02, 0x07, 0x00, 0x00, 0x01, 0x06, 0x00, 0x00},
       {0xEE, 0xEE, 0xEE, 0xEE, 0x06, 0xEE, 0xEE, 0xEE}},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(Rle(c.aSource, 2, 2, DIB_COMPRESSION_RLE8), c.aExpected) << c.pName;
  }
}

TEST(DibDecode, Rle8StopsAtTheEndOfTheSource) {
  // The absolute run announces 6 bytes but the data ends after 2; decoding stops there and the
  // row it stopped in is cleared, as at an end of bitmap.
  EXPECT_EQ(Rle({0x00, 0x06, 0x01, 0x02}, 4, 1, DIB_COMPRESSION_RLE8), Bytes(4, 0x00));
  EXPECT_EQ(Rle({0x02, 0x09, 0x00}, 4, 2, DIB_COMPRESSION_RLE8), Bytes(8, 0x00));
  EXPECT_EQ(Rle({}, 4, 1, DIB_COMPRESSION_RLE8), Bytes(4, 0x00));
}

TEST(DibDecode, Rle4RunsAlternateNibbles) {
  EXPECT_EQ(Rle({0x04, 0x12}, 4, 1, DIB_COMPRESSION_RLE4), (Bytes{0x12, 0x12, 0x00, 0x00}));
  EXPECT_EQ(Rle({0x03, 0x12}, 4, 1, DIB_COMPRESSION_RLE4), (Bytes{0x12, 0x10, 0x00, 0x00}));
  // An absolute run of 5 pixels takes three bytes and one pad byte; a run of 2 follows.
  EXPECT_EQ(
      Rle({0x00, 0x05, 0xAB, 0xCD, 0xE0, 0x00, 0x02, 0xF0, 0x00, 0x01}, 8, 1, DIB_COMPRESSION_RLE4),
      (Bytes{0xAB, 0xCD, 0xEF, 0x00}));
}

TEST(DibDecode, Rle4ClearsRowsItEntersButNotRowsReachedByDelta) {
  // Row 0 written, end of line clears row 1, a delta reaches row 2 which keeps its bytes.
  // Pixels are or-ed in, so the run into the uncleared row mixes with its old bytes.
  const Bytes aSource{0x02, 0x11, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x02, 0x11, 0x00, 0x01};
  EXPECT_EQ(Rle(aSource, 4, 3, DIB_COMPRESSION_RLE4),
            (Bytes{0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xEE, 0xEE, 0xEE}));
}

TEST(DibDecode, Rle4ClipsOddWidths) {
  // Three pixels a row: a run of 8 fills only nibbles 0 to 2.
  EXPECT_EQ(Rle({0x08, 0x56, 0x00, 0x01}, 3, 1, DIB_COMPRESSION_RLE4),
            (Bytes{0x56, 0x50, 0x00, 0x00}));
}

TEST(DibDecode, OtherCompressionsDoNothing) {
  EXPECT_EQ(Rle({0x03, 0x41}, 4, 1, 0), Bytes(4, 0xEE));
  EXPECT_EQ(Rle({0x03, 0x41}, 4, 1, DIB_COMPRESSION_BITFIELDS), Bytes(4, 0xEE));
}

Bytes Expand(const Bytes& aSource, int32_t nWidth, int32_t nHeight, uint16_t nBits, uint32_t r,
             uint32_t g, uint32_t b) {
  Bytes aDest(GetDibRowBytes(nWidth, 24) * static_cast<size_t>(nHeight < 0 ? 0 : nHeight), 0xEE);
  ExpandBitfields(aSource.data(), static_cast<uint32_t>(aSource.size()), aDest.data(),
                  Size(nWidth, nHeight), nBits, r, g, b);
  return aDest;
}

TEST(DibDecode, SixteenBitPixelsThroughTheirMasks) {
  struct Case {
    uint16_t nPixel;
    uint32_t r, g, b;
    Bytes aBgr;
  };
  const Case aCases[] = {
      {0x7FFF, 0x7C00, 0x03E0, 0x001F, {0xF8, 0xF8, 0xF8}},
      {0xFFFF, 0xF800, 0x07E0, 0x001F, {0xF8, 0xFC, 0xF8}},  // 5-6-5
      {0x7C00, 0x7C00, 0x03E0, 0x001F, {0x00, 0x00, 0xF8}},
      {0x0421, 0x7C00, 0x03E0, 0x001F, {0x08, 0x08, 0x08}},
      {0x0003, 0x0000, 0x0000, 0x0003, {0xC0, 0x00, 0x00}},  // a 2-bit channel lands high
  };
  for (const Case& c : aCases) {
    const Bytes aSource{static_cast<uint8_t>(c.nPixel & 0xFF), static_cast<uint8_t>(c.nPixel >> 8),
                        0, 0};
    Bytes aOut = Expand(aSource, 1, 1, 16, c.r, c.g, c.b);
    EXPECT_EQ(Bytes(aOut.begin(), aOut.begin() + 3), c.aBgr) << std::hex << c.nPixel;
    EXPECT_EQ(aOut[3], 0x00);  // padding
  }
}

TEST(DibDecode, ThirtyTwoBitPixelsAndRowLayout) {
  // Two rows of two pixels; the source rows are 8 bytes, the destination rows 8 (6 + 2 pad).
  const Bytes aSource{0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x00,
                      0x07, 0x08, 0x09, 0xFF, 0x0A, 0x0B, 0x0C, 0xFF};
  EXPECT_EQ(
      Expand(aSource, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF),
      (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0, 0}));
}

TEST(DibDecode, ExpansionHonoursTheSourceLengthAndZeroMasks) {
  // Only the first of two rows is there: the second is cleared. The green mask is 0.
  const Bytes aSource{0x00, 0x00, 0xFF, 0x00};
  EXPECT_EQ(Expand(aSource, 1, 2, 32, 0xFF0000, 0, 0xFF),
            (Bytes{0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(DibDecode, ExpansionWritesNothingForNoRowsOrOtherBitCounts) {
  EXPECT_TRUE(Expand({1, 2, 3, 4}, 1, 0, 16, 0x7C00, 0x03E0, 0x1F).empty());
  EXPECT_EQ(Expand({1, 2, 3, 4}, 1, 1, 24, 0x7C00, 0x03E0, 0x1F), Bytes(4, 0xEE));
}

}  // namespace
