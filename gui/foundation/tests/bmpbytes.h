// Test helpers: BMP files written out byte by byte from the format's description.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bmpbytes {

class Bytes {
 public:
  Bytes() = default;
  Bytes(std::initializer_list<uint8_t> a) : maBytes(a) {}
  Bytes& U8(uint8_t n) {
    maBytes.push_back(n);
    return *this;
  }
  Bytes& U16(uint16_t n) { return U8(static_cast<uint8_t>(n)).U8(static_cast<uint8_t>(n >> 8)); }
  Bytes& U32(uint32_t n) {
    return U16(static_cast<uint16_t>(n)).U16(static_cast<uint16_t>(n >> 16));
  }
  Bytes& Raw(std::initializer_list<uint8_t> a) {
    maBytes.insert(maBytes.end(), a);
    return *this;
  }
  Bytes& Add(const Bytes& r) {
    maBytes.insert(maBytes.end(), r.maBytes.begin(), r.maBytes.end());
    return *this;
  }
  Bytes& Zeros(uint32_t n) {
    maBytes.insert(maBytes.end(), n, 0);
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return maBytes; }
  uint32_t Size() const { return static_cast<uint32_t>(maBytes.size()); }

 private:
  std::vector<uint8_t> maBytes;
};

// The 14-byte file header: "BM", file size, two reserved words, offset of the pixels.
inline Bytes FileHeader(uint32_t nFileSize, uint32_t nPixelOffset) {
  return Bytes().U16(0x4D42).U32(nFileSize).U16(0).U16(0).U32(nPixelOffset);
}

// A 40-byte info header.
inline Bytes InfoHeader(int32_t nWidth, int32_t nHeight, uint16_t nBitCount,
                        uint32_t nCompression = 0, uint32_t nImageSize = 0,
                        uint32_t nColorsUsed = 0, int32_t nXRes = 0, int32_t nYRes = 0) {
  return Bytes()
      .U32(40)
      .U32(static_cast<uint32_t>(nWidth))
      .U32(static_cast<uint32_t>(nHeight))
      .U16(1)
      .U16(nBitCount)
      .U32(nCompression)
      .U32(nImageSize)
      .U32(static_cast<uint32_t>(nXRes))
      .U32(static_cast<uint32_t>(nYRes))
      .U32(nColorsUsed)
      .U32(0);
}

// A whole file: file header, then the DIB bytes, with the pixel offset given (0: right
// behind the DIB header and table, which is nDibPrefix bytes of rDib).
inline Bytes File(const Bytes& rDib, uint32_t nDibPrefix) {
  return FileHeader(14 + rDib.Size(), 14 + nDibPrefix).Add(rDib);
}

}  // namespace bmpbytes
