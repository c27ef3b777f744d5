/*
 * Works out where the header, masks, colour table and rows lie in a DIB block, from its bytes and
 * size alone. GetDibLayout checks the announced sizes against the block, and WidenDibPixels relies
 * on the offsets stored there. Header fields are put together byte by byte, low byte first, so the
 * block needs no particular alignment.
 */
#include "dibconvert.h"

#include <cstring>

#include "foundation/dibdecode.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint16_t ColorsOfBitCount(uint16_t nBitCount) {
  switch (nBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

}  // namespace

uint16_t GetDibColorCount(const void* pHeader) {
  const uint8_t* p = static_cast<const uint8_t*>(pHeader);
  if (ReadU32(p) == DIB_CORE_HEADER_SIZE) return ColorsOfBitCount(ReadU16(p + 10));
  const uint32_t nUsed = ReadU32(p + 32);
  // A count beyond 16 bits cannot be a real table; the block check rejects it anyway.
  if (nUsed != 0) return nUsed > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(nUsed);
  return ColorsOfBitCount(ReadU16(p + 14));
}

uint16_t GetDibColorTableSize(const void* pHeader) {
  const uint32_t nEntry =
      ReadU32(static_cast<const uint8_t*>(pHeader)) == DIB_CORE_HEADER_SIZE ? 3 : 4;
  // A table of 256 colours takes 768 bytes behind a 12-byte header and 1024 behind a longer one.
  const uint32_t nSize = nEntry * GetDibColorCount(pHeader);
  return nSize > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(nSize);
}

bool GetDibLayout(const void* pBlock, uint32_t nBlockSize, DibLayout& r) {
  r = DibLayout();
  const uint8_t* p = static_cast<const uint8_t*>(pBlock);
  // Twelve bytes are enough to read the size field and a core header; the fields further back are
  // read once the header is known to have at least 40 bytes and to lie within the block.
  if (p == nullptr || nBlockSize < DIB_CORE_HEADER_SIZE) return false;
  r.nHeaderSize = ReadU32(p);
  if (r.nHeaderSize == DIB_CORE_HEADER_SIZE) {
    r.nWidth = ReadU16(p + 4);
    r.nHeight = ReadU16(p + 6);
    r.nBitCount = ReadU16(p + 10);
  } else {
    if (r.nHeaderSize < DIB_INFO_HEADER_SIZE || r.nHeaderSize > nBlockSize) return false;
    r.nWidth = static_cast<int32_t>(ReadU32(p + 4));
    r.nHeight = static_cast<int32_t>(ReadU32(p + 8));
    r.nBitCount = ReadU16(p + 14);
    r.nCompression = ReadU32(p + 16);
  }
  if (r.nWidth <= 0 || r.nHeight <= 0 || r.nBitCount == 0 || r.nBitCount > 32) return false;
  // The sums are made in 64 bits so that large sizes cannot wrap past the checks. A 10 x 10
  // picture of 8 bits with a 40-byte header and a full table has its pixels at 40 + 1024 = 1064
  // and rows of 12 bytes, so the block needs 1184 bytes.
  uint64_t nOffset = r.nHeaderSize;
  if (r.nCompression == DIB_COMPRESSION_BITFIELDS && (r.nBitCount == 16 || r.nBitCount == 32)) {
    // The masks follow a 40-byte header; a longer header holds them itself.
    r.nMaskOffset = DIB_INFO_HEADER_SIZE;
    // With a 40-byte header the masks fill bytes 40 to 51 and push the table and pixels back; a
    // header of 52 bytes or more already covers them.
    if (r.nHeaderSize < DIB_INFO_HEADER_SIZE + 12) nOffset += 12;
  }
  // A colours-used field beyond 16 bits cannot fit any block.
  if (r.nHeaderSize != DIB_CORE_HEADER_SIZE && ReadU32(p + 32) > 0xFFFF) return false;
  r.nColorTableSize = GetDibColorTableSize(p);
  nOffset += r.nColorTableSize;
  const uint64_t nRowBytes = static_cast<uint64_t>(GetDibRowBytes(r.nWidth, r.nBitCount));
  const uint64_t nImage = nRowBytes * static_cast<uint64_t>(r.nHeight);
  // This has to come before the subtractions of nOffset below, which would wrap if the offset lay
  // behind the block's end.
  if (nOffset > nBlockSize) return false;
  r.nPixelOffset = static_cast<uint32_t>(nOffset);
  r.nRowBytes = static_cast<uint32_t>(nRowBytes);
  if (r.nCompression == DIB_COMPRESSION_RLE8 || r.nCompression == DIB_COMPRESSION_RLE4) {
    r.nImageSize = static_cast<uint32_t>(nBlockSize - nOffset);
    // GDI decodes as many bytes as the header's image size gives: they must be in the block.
    return ReadU32(p + 20) <= r.nImageSize;
  }
  if (nImage > nBlockSize - nOffset) return false;
  r.nImageSize = static_cast<uint32_t>(nImage);
  return true;
}

// Widens the pixels behind the layout into 24-bit rows; the caller has made room for them.
void WidenDibPixels(const uint8_t* pBlock, uint32_t nBlockSize, const DibLayout& r,
                    uint8_t* pDest) {
  uint32_t nRed = r.nBitCount == 16 ? 0x7C00 : 0xFF0000;
  uint32_t nGreen = r.nBitCount == 16 ? 0x03E0 : 0x00FF00;
  uint32_t nBlue = r.nBitCount == 16 ? 0x001F : 0x0000FF;
  if (r.nMaskOffset != 0) {
    nRed = ReadU32(pBlock + r.nMaskOffset);
    nGreen = ReadU32(pBlock + r.nMaskOffset + 4);
    nBlue = ReadU32(pBlock + r.nMaskOffset + 8);
  }
  // The unsigned subtraction needs a layout that GetDibLayout accepted for this same block and
  // size.
  ExpandBitfields(pBlock + r.nPixelOffset, nBlockSize - r.nPixelOffset, pDest,
                  Size(r.nWidth, r.nHeight), r.nBitCount, nRed, nGreen, nBlue);
}
