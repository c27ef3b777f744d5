// Expansion of encoded DIB pixels into plain rows: run-length encoded 8- and 4-bit data, and
// 16- and 32-bit pixels with channel masks widened to 24 bits. Rows are bottom-up and padded to
// a multiple of 4 bytes, as in a Windows DIB; a 24-bit pixel is stored blue, green, red.
#pragma once

#include <cstdint>

#include "kutils/size.h"

constexpr uint32_t DIB_COMPRESSION_RLE8 = 1;
constexpr uint32_t DIB_COMPRESSION_RLE4 = 2;
constexpr uint32_t DIB_COMPRESSION_BITFIELDS = 3;

// Bytes of one padded row of nWidth pixels at nBitCount bits; 0 for a negative width.
uint32_t GetDibRowBytes(int32_t nWidth, uint16_t nBitCount);

// Decodes nLength bytes of RLE8 (compression 1) or RLE4 (2) data into the rows of an 8- or
// 4-bit picture of the given size; other compressions do nothing. Reading stops at the end of
// the source; runs, copies and deltas are clipped to the row and the picture.
void DecodeRle(const uint8_t* pSource, uint32_t nLength, uint8_t* pDest, const Size& rSize,
               uint32_t nCompression);

// Widens 16- or 32-bit pixels to 24 bits through the channel masks; other bit counts do
// nothing. Rows the source does not hold completely are set to 0. A mask of 0 gives 0.
void ExpandBitfields(const uint8_t* pSource, uint32_t nLength, uint8_t* pDest, const Size& rSize,
                     uint16_t nBitCount, uint32_t nRedMask, uint32_t nGreenMask,
                     uint32_t nBlueMask);
