// The BMP layout in a stream: the file header (with or without a bitmap array in front), the
// DIB header in its core, short, 40-byte and longer forms, the colour table and the pixels,
// plain, run-length encoded or with channel masks. All numbers are little-endian whatever the
// stream's number format, which is put back on every exit.
//
// Every size in a stream is outside input: width and height must lie in 1 to 32767 (a
// negative, top-down height is refused), the colour count of a picture of 8 bits or fewer may
// not exceed its 2^bits, and every byte count is checked in 64 bits against what the stream
// holds and against the largest global block before anything is allocated.
#pragma once

#include <cstdint>

#include "dibrecords.h"

class Stream;

constexpr uint16_t BMP_MAGIC_FILE = 0x4D42;   // "BM"
constexpr uint16_t BMP_MAGIC_ARRAY = 0x4142;  // "BA"
constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
constexpr int32_t BMP_MAX_DIMENSION = 32767;
// The largest global block Windows 3.1 hands out (enhanced mode stays below 16 MB); a picture
// whose DIB block would be larger cannot be kept.
constexpr uint32_t BMP_MAX_DIB_BLOCK = 0x00FF0000;

enum class BmpReadResult : uint16_t {
  Ok,           // the records hold the picture
  Empty,        // width, height or bit count 0: no picture and no error
  Unreadable,   // the bytes are no valid picture (or not all there)
  Unsupported,  // a compression that cannot be decoded
  NoMemory,     // the picture cannot be held
};

// What a DIB in a stream yields: the colour table, the plain pixel rows (16 and 32 bits
// widened to 24) and the resolutions in pixels per metre.
struct DibStreamContent {
  DibPalette aPalette;
  DibData aData;
  int32_t nXPelsPerMeter = 0;
  int32_t nYPelsPerMeter = 0;
};

// Reads "BM", or a bitmap array "BA" whose first entry is "BM", and the rest of the file
// header. rPixelPos becomes the stream position of the pixels that the header gives (nStart +
// its offset), or 0 for a picture in an array, whose offsets do not count from its entry.
// False when the magic is wrong or the header is not all there.
[[nodiscard]] bool ReadBmpFileHeader(Stream& rStream, uint32_t nStart, uint32_t& rPixelPos);

// Reads the DIB header, colour table and pixels at the stream's position. A non-zero
// nHeightOverride replaces the header's height; a non-zero nPixelPos is where the pixels
// begin when that lies ahead. The records are emptied first; the stream's position is left
// wherever reading stopped and no error code is set (the caller does both).
BmpReadResult ReadDibContent(Stream& rStream, uint16_t nHeightOverride, uint32_t nPixelPos,
                             DibStreamContent& rContent);

// Writes one BMP: the headers, the colour table and the pixels; with bCompress, plain 4- and
// 8-bit rows go out RLE4 or RLE8 encoded and the header is patched afterwards.
void WriteBmpContent(Stream& rStream, const DibPalette& rPalette, const DibData& rData,
                     uint32_t nXPelsPerMeter, uint32_t nYPelsPerMeter, bool bCompress);
