// The lowest layer of bitmap handling: DIB blocks (movable global memory holding a header, a
// colour table and the pixel rows) and their conversion to and from device bitmaps, copies
// of native bitmap handles, and the widening of 16- and 32-bit DIBs to 24 bits. Handles are
// the platform's 16-bit GDI and global-memory handles.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/size.h"

constexpr uint32_t DIB_INFO_HEADER_SIZE = 40;
constexpr uint32_t DIB_CORE_HEADER_SIZE = 12;

// The colour count of a DIB header: from the bit count of a 12-byte header, else the header's
// colours-used field when it is not 0, else from its bit count (1 -> 2, 4 -> 16, 8 -> 256,
// anything else 0). The header must hold at least the bytes its size field gives.
uint16_t GetDibColorCount(const void* pHeader);
// The colour table's bytes: 3 a colour behind a 12-byte header, 4 behind any other.
uint16_t GetDibColorTableSize(const void* pHeader);

// Where the parts of a DIB lie in a block of nBlockSize bytes; false when the header, its
// colour table (and channel masks) or the rows it announces do not fit, or the picture is
// empty or upside down.
struct DibLayout {
  uint32_t nHeaderSize = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  uint16_t nBitCount = 0;
  uint32_t nCompression = 0;
  uint32_t nColorTableSize = 0;
  uint32_t nMaskOffset = 0;  // channel masks of BI_BITFIELDS, 0 when there are none
  uint32_t nPixelOffset = 0;
  uint32_t nRowBytes = 0;
  uint32_t nImageSize = 0;  // the bytes of plain rows; of compressed data, what the block holds
};
[[nodiscard]] bool GetDibLayout(const void* pBlock, uint32_t nBlockSize, DibLayout& rLayout);
// Writes the 16- or 32-bit pixels of a checked block as 24-bit rows into pDest, through the
// block's masks or, without any, the fixed 5-5-5 and 8-8-8 ones.
void WidenDibPixels(const uint8_t* pBlock, uint32_t nBlockSize, const DibLayout& rLayout,
                    uint8_t* pDest);

// A new DIB block of the device bitmap, through the palette (0: the system palette, or the
// stock default palette when there is none); 0 on failure.
uint16_t BitmapToDib(uint16_t hBitmap, uint16_t hPalette);
// A new device bitmap compatible with the screen from a DIB block with a 40-byte header.
uint16_t DibToBitmap(uint16_t hDib);
// A new DIB block of a rectangle of a DC, or 0.
[[nodiscard]] uint16_t CopyAreaToDib(uint16_t hSourceDC, const Point& rPos, const Size& rSize);
// GDI takes 16-bit coordinates: wider ones are narrowed saturating.
int16_t ClampTo16Bits(int32_t n);
// StretchDIBits of the block into the DC; 0 when the block cannot be reached.
int32_t StretchDibToDC(uint16_t hDC, const Point& rDestPos, const Size& rDestSize,
                       const Point& rSrcPos, const Size& rSrcSize, uint16_t hDib, uint32_t nRop);
// Copies a rectangle between two DCs through a temporary DIB, scaled to the destination size.
void CopyAreaThroughDib(uint16_t hDestDC, const Point& rDestPos, const Size& rDestSize,
                        const Point& rSrcPos, const Size& rSrcSize, uint16_t hSourceDC,
                        uint32_t nRop);
// A new handle with the same picture: a DIB block when bDIB, else a device bitmap. A null
// handle gives a 1 x 1 picture.
[[nodiscard]] uint16_t CopyBitmapHandle(uint16_t hBitmap, bool bDIB);
// A 24-bit DIB block for a 16- or 32-bit one (which is freed); any other block is returned as
// it is, and so is the block given when memory runs out. BI_BITFIELDS masks are honoured; a
// 16-bit BI_RGB DIB is 5-5-5.
uint16_t ConvertDibTo24Bit(uint16_t hDib);
