/*
 * Turns run-length coded and channel-masked pixels into plain DIB rows, and gives the row size
 * that both kinds of output use. DecodeRle sets up a bounded reader and a clipped write position,
 * and DecodeRleRows drives the two until the picture is full, the stream ends or an end code
 * comes. ExpandBitfields needs no such state: it finds each pixel by row and column and checks
 * each source row against the length before reading it.
 */
#include "dibdecode.h"

#include <cstring>

namespace {

// Reads the source one byte at a time and knows when it has run dry.
class ByteReader {
 public:
  ByteReader(const uint8_t* p, uint32_t n) : mp(p), nLeft(n) {}
  bool Next(uint8_t& r) {
    if (nLeft == 0) return false;
    r = *mp++;
    --nLeft;
    return true;
  }
  bool Skip(uint32_t n) {
    // Skipping too far empties the reader, so later reads fail as well; skipping exactly what is
    // left succeeds.
    if (n > nLeft) {
      nLeft = 0;
      return false;
    }
    mp += n;
    nLeft -= n;
    return true;
  }

 private:
  const uint8_t* mp;
  uint32_t nLeft;
};

// The write position of a decoder: a row and a column, both clipped on every write.
struct RlePicture {
  uint8_t* pBits;
  int64_t nWidth;
  int64_t nHeight;
  uint32_t nRowBytes;
  bool b4Bit;
  int64_t nRow = 0;
  int64_t nColumn = 0;

  bool Done() const { return nRow >= nHeight; }
  uint8_t* Row(int64_t n) const { return pBits + static_cast<size_t>(n) * nRowBytes; }
  void ClearRow(int64_t n) const {
    if (n >= 0 && n < nHeight) std::memset(Row(n), 0, nRowBytes);
  }
  // The column advances even when the pixel is clipped, so the position keeps in step with the
  // stream. In a 4-bit row, 5 at column 2 and 7 at column 3 combine in byte 1 as 0x57.
  void Put(uint8_t nPixel) {
    if (nColumn >= 0 && nColumn < nWidth && nRow < nHeight) {
      uint8_t* pRow = Row(nRow);
      if (b4Bit) {
        pRow[nColumn / 2] |= (nColumn % 2 == 0) ? static_cast<uint8_t>(nPixel << 4) : nPixel;
      } else {
        pRow[nColumn] = nPixel;
      }
    }
    ++nColumn;
  }
};

void DecodeRleRows(ByteReader& rIn, RlePicture& rPic) {
  uint8_t n = 0;
  uint8_t v = 0;
  // Put adds nibbles to a 4-bit row with OR, so the row has to be zero before its first pixel.
  if (rPic.b4Bit) rPic.ClearRow(0);
  // Codes come in pairs: a count above 0 repeats the second byte, and a count of 0 makes the
  // second byte a command or the length of an absolute run.
  while (!rPic.Done() && rIn.Next(n) && rIn.Next(v)) {
    if (n > 0) {
      // In a 4-bit picture a count of 5 with the byte 0x3A writes 3, A, 3, A, 3.
      for (uint8_t i = 0; i < n; ++i) {
        // A 4-bit run alternates the two nibbles of its byte, high first.
        rPic.Put(rPic.b4Bit ? ((i % 2 == 0) ? static_cast<uint8_t>(v >> 4) : (v & 0x0F)) : v);
      }
      continue;
    }
    if (v == 0) {  // end of line
      ++rPic.nRow;
      rPic.nColumn = 0;
      if (rPic.b4Bit) rPic.ClearRow(rPic.nRow);
    } else if (v == 1) {  // end of bitmap
      return;
    } else if (v == 2) {  // delta
      uint8_t dx = 0;
      uint8_t dy = 0;
      if (!rIn.Next(dx) || !rIn.Next(dy)) return;
      // Both offsets are unsigned, so the position moves just right and towards later rows; the
      // loop condition ends decoding if it passes the last row.
      rPic.nColumn += dx;
      rPic.nRow += dy;
    } else if (rPic.b4Bit) {  // absolute run of v pixels, two a byte
      // Absolute runs are padded to an even number of bytes. A run of 5 pixels takes 3 bytes,
      // drops the low nibble of the third and skips 1 more byte; a run of 3 takes 2 bytes and has
      // no padding.
      const uint32_t nBytes = (v + 1u) / 2;
      uint8_t b = 0;
      for (uint32_t i = 0; i < nBytes; ++i) {
        if (!rIn.Next(b)) return;
        rPic.Put(b >> 4);
        if (2 * i + 1 < v) rPic.Put(b & 0x0F);
      }
      if (nBytes % 2 != 0 && !rIn.Skip(1)) return;
    } else {  // absolute run of v pixels
      uint8_t b = 0;
      for (uint32_t i = 0; i < v; ++i) {
        if (!rIn.Next(b)) return;
        rPic.Put(b);
      }
      if (v % 2 != 0 && !rIn.Skip(1)) return;
    }
  }
}

// The highest set bit of a mask, or -1 for 0.
int HighestBit(uint32_t nMask) {
  int h = -1;
  for (int i = 0; i < 32; ++i) {
    if (nMask & (1u << i)) h = i;
  }
  return h;
}

// The top 8 bits of the masked channel.
uint8_t Channel(uint32_t nPixel, uint32_t nMask, int nHigh) {
  // Shifts the channel so that its highest mask bit lands on bit 7. With the mask 0x7C00 that bit
  // is 14, so a full channel becomes 0x7C00 >> 7 = 0xF8; with 0x001F it is 4, and 0x1F << 3 is
  // 0xF8 too. An empty mask gives 0.
  if (nHigh < 0) return 0;
  const uint32_t v = nPixel & nMask;
  return static_cast<uint8_t>((nHigh >= 7 ? v >> (nHigh - 7) : v << (7 - nHigh)) & 0xFF);
}

}  // namespace

uint32_t GetDibRowBytes(int32_t nWidth, uint16_t nBitCount) {
  if (nWidth <= 0) return 0;
  const uint64_t nBits = static_cast<uint64_t>(nWidth) * nBitCount;
  // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which take 16
  // bytes.
  const uint64_t n = (nBits + 31) / 32 * 4;
  return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
}

void DecodeRle(const uint8_t* pSource, uint32_t nLength, uint8_t* pDest, const Size& rSize,
               uint32_t nCompression) {
  if (nCompression != DIB_COMPRESSION_RLE8 && nCompression != DIB_COMPRESSION_RLE4) return;
  if (rSize.Width() <= 0 || rSize.Height() <= 0 || pDest == nullptr) return;
  const bool b4Bit = nCompression == DIB_COMPRESSION_RLE4;
  RlePicture aPic{pDest, rSize.Width(), rSize.Height(),
                  GetDibRowBytes(rSize.Width(), b4Bit ? 4 : 8), b4Bit};
  // A null source counts as empty whatever its length says.
  ByteReader aIn(pSource, pSource ? nLength : 0);
  DecodeRleRows(aIn, aPic);
  // RLE8 leaves nothing undefined behind the point where decoding stopped.
  if (!b4Bit) {
    for (int64_t n = aPic.nRow; n < aPic.nHeight; ++n) aPic.ClearRow(n);
  }
}

void ExpandBitfields(const uint8_t* pSource, uint32_t nLength, uint8_t* pDest, const Size& rSize,
                     uint16_t nBitCount, uint32_t nRedMask, uint32_t nGreenMask,
                     uint32_t nBlueMask) {
  if (nBitCount != 16 && nBitCount != 32) return;
  if (rSize.Width() <= 0 || rSize.Height() <= 0 || pDest == nullptr) return;
  const uint64_t nWidth = static_cast<uint64_t>(rSize.Width());
  const uint64_t nSrcRow = nBitCount == 16 ? GetDibRowBytes(rSize.Width(), 16) : nWidth * 4;
  const uint64_t nDestRow = GetDibRowBytes(rSize.Width(), 24);
  const int nRedHigh = HighestBit(nRedMask);
  const int nGreenHigh = HighestBit(nGreenMask);
  const int nBlueHigh = HighestBit(nBlueMask);
  const uint64_t nAvailable = pSource ? nLength : 0;
  for (uint64_t y = 0; y < static_cast<uint64_t>(rSize.Height()); ++y) {
    uint8_t* pOut = pDest + y * nDestRow;
    // A row that is not wholly inside the source is cleared instead of being read in part.
    if ((y + 1) * nSrcRow > nAvailable) {
      std::memset(pOut, 0, nDestRow);
      continue;
    }
    const uint8_t* pIn = pSource + y * nSrcRow;
    for (uint64_t x = 0; x < nWidth; ++x) {
      uint32_t nPixel = 0;
      if (nBitCount == 16) {
        nPixel = pIn[2 * x] | (static_cast<uint32_t>(pIn[2 * x + 1]) << 8);
      } else {
        nPixel = pIn[4 * x] | (static_cast<uint32_t>(pIn[4 * x + 1]) << 8) |
                 (static_cast<uint32_t>(pIn[4 * x + 2]) << 16) |
                 (static_cast<uint32_t>(pIn[4 * x + 3]) << 24);
      }
      // The channels are stored in the order blue, green, red.
      pOut[3 * x] = Channel(nPixel, nBlueMask, nBlueHigh);
      pOut[3 * x + 1] = Channel(nPixel, nGreenMask, nGreenHigh);
      pOut[3 * x + 2] = Channel(nPixel, nRedMask, nRedHigh);
    }
    // Clears the padding too: 3 pixels fill 9 of the row's 12 bytes.
    std::memset(pOut + 3 * nWidth, 0, nDestRow - 3 * nWidth);
  }
}
