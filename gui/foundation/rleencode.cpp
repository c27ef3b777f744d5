#include "rleencode.h"

#include <cstddef>

#include "dibrecords.h"
#include "kutils/stream.h"

namespace {

// The longest run a count byte holds.
constexpr uint32_t kMaxRun = 255;

// The pixels of one row, one value a pixel, whatever the packing.
struct RlePixels {
  const uint8_t* pRow;
  bool b4Bit;
  uint8_t operator[](uint32_t x) const {
    if (!b4Bit) return pRow[x];
    return static_cast<uint8_t>((x % 2 ? pRow[x / 2] : pRow[x / 2] >> 4) & 0x0F);
  }
};

// Writes the encoded items and counts their bytes.
class RleWriter {
 public:
  RleWriter(Stream& rNewStream, bool b4Bit) : rStream(rNewStream), mb4Bit(b4Bit) {}

  void Run(uint32_t nCount, uint8_t nPixel) {
    Pair(static_cast<uint8_t>(nCount), mb4Bit ? static_cast<uint8_t>(nPixel * 0x11) : nPixel);
  }
  // A single pixel as a run of 1: for 4 bits the colour sits in the high nibble.
  void Single(uint8_t nPixel) { Pair(1, mb4Bit ? static_cast<uint8_t>(nPixel << 4) : nPixel); }
  void Code(uint8_t nCode) { Pair(0, nCode); }
  // Absolute mode: 0, the count, the pixels (two to a byte for 4 bits, high nibble first) and
  // a pad byte that keeps the data bytes even.
  void Literal(const RlePixels& rPixels, uint32_t nFirst, uint32_t nCount) {
    uint8_t aBytes[2 + kMaxRun + 1];
    uint32_t n = 0;
    aBytes[n++] = 0;
    aBytes[n++] = static_cast<uint8_t>(nCount);
    if (mb4Bit) {
      for (uint32_t i = 0; i < nCount; i += 2) {
        const auto nHigh = static_cast<uint8_t>(rPixels[nFirst + i] << 4);
        const uint8_t nLow = i + 1 < nCount ? rPixels[nFirst + i + 1] : 0;
        aBytes[n++] = static_cast<uint8_t>(nHigh | nLow);
      }
    } else {
      for (uint32_t i = 0; i < nCount; ++i) aBytes[n++] = rPixels[nFirst + i];
    }
    if ((n - 2) % 2) aBytes[n++] = 0;
    Put(aBytes, n);
  }
  uint32_t GetWritten() const { return nWritten; }

 private:
  void Pair(uint8_t a, uint8_t b) {
    const uint8_t aBytes[2] = {a, b};
    Put(aBytes, 2);
  }
  void Put(const uint8_t* p, uint32_t n) { nWritten += rStream.Write(p, n); }

  Stream& rStream;
  bool mb4Bit;
  uint32_t nWritten = 0;
};

void EncodeRow(const RlePixels& p, uint32_t nWidth, RleWriter& rOut) {
  uint32_t x = 0;
  while (x < nWidth) {
    uint32_t nRun = 1;
    while (x + nRun < nWidth && nRun < kMaxRun && p[x + nRun] == p[x]) ++nRun;
    if (nRun >= 2) {
      rOut.Run(nRun, p[x]);
      x += nRun;
      continue;
    }
    // A literal takes pixels while each differs from the one before; the last one taken
    // begins the next run, so it is given back.
    uint32_t nCount = 1;
    uint32_t j = x + 1;
    while (j < nWidth && p[j] != p[j - 1] && nCount < kMaxRun) {
      ++nCount;
      ++j;
    }
    if (nCount > 1) --nCount;
    if (nCount >= 3) {
      rOut.Literal(p, x, nCount);
    } else {
      for (uint32_t i = 0; i < nCount; ++i) rOut.Single(p[x + i]);
    }
    x += nCount;
  }
  rOut.Code(0);
}

uint32_t EncodeRows(Stream& rStream, const DibData& rData, bool b4Bit) {
  if (rData.IsEmpty() || rData.GetWidth() <= 0 || rData.GetHeight() <= 0) return 0;
  if (rData.GetBitCount() != (b4Bit ? 4 : 8) || rData.GetCompression() != 0) return 0;
  const auto nWidth = static_cast<uint32_t>(rData.GetWidth());
  const auto nHeight = static_cast<uint32_t>(rData.GetHeight());
  const uint32_t nRowBytes = rData.GetRowBytes();
  // Never read rows the data does not hold.
  if (uint64_t{nRowBytes} * nHeight > rData.GetImageSize()) return 0;
  RleWriter aOut(rStream, b4Bit);
  for (uint32_t y = 0; y < nHeight; ++y) {
    EncodeRow(RlePixels{rData.GetBits() + std::size_t{y} * nRowBytes, b4Bit}, nWidth, aOut);
  }
  aOut.Code(1);
  return aOut.GetWritten();
}

}  // namespace

uint32_t EncodeRle8Rows(Stream& rStream, const DibData& rData) {
  return EncodeRows(rStream, rData, false);
}

uint32_t EncodeRle4Rows(Stream& rStream, const DibData& rData) {
  return EncodeRows(rStream, rData, true);
}
