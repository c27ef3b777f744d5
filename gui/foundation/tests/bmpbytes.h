// Test helpers: BMP files written out byte by byte from the format's description.
#pragma once

#include <cstdint>

#include "goldenbytes.h"

namespace bmpbytes {

using Bytes = GoldenBytes;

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
  return FileHeader(14 + rDib.Size(), 14 + nDibPrefix).Append(rDib);
}

}  // namespace bmpbytes
