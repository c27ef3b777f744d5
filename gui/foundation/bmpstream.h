// Bitmaps in streams, in the Windows BMP file layout, and the exchange between a Bitmap and
// its stream records. Readers and writers work little-endian and put the stream's number
// format back; they set an error code only while the stream has none: 525 when no valid
// bitmap can be read (the stream goes back to where the bitmap began), 2074 when an empty
// bitmap is to be written (nothing is written).
#pragma once

#include <cstdint>

class Bitmap;
class DibData;
class DibPalette;
class Stream;
class String;

// One BMP ("BM", or the first entry of a "BA" bitmap array) from the stream's position. A
// wrong magic or an unreadable header leaves the bitmap as it was; a picture that cannot be
// decoded or held leaves it empty.
Stream& ReadBitmap(Stream& rStream, Bitmap& rBitmap);
// The DIB header, colour table and pixels at the position. A non-zero nHeightOverride
// replaces the height of the header; a non-zero nPixelPos is the stream position at which the
// pixels begin. False when error 525 was met.
[[nodiscard]] bool ReadDib(Stream& rStream, Bitmap& rBitmap, uint16_t nHeightOverride,
                           uint32_t nPixelPos);

// One BMP; with bCompress, 4- and 8-bit pictures are stored RLE4 or RLE8 encoded.
Stream& WriteBitmapFile(Stream& rStream, const Bitmap& rBitmap, bool bCompress);
// One BMP, uncompressed.
Stream& WriteBitmap(Stream& rStream, const Bitmap& rBitmap);

inline Stream& operator>>(Stream& rStream, Bitmap& rBitmap) { return ReadBitmap(rStream, rBitmap); }
inline Stream& operator<<(Stream& rStream, const Bitmap& rBitmap) {
  return WriteBitmap(rStream, rBitmap);
}

// The bitmap's colour table and pixels (a device bitmap through a temporary DIB in the
// screen's palette). False, with both records empty, for an empty bitmap or when memory runs
// out. A picture without a colour table gives a palette of 0 entries.
[[nodiscard]] bool GetDibData(const Bitmap& rBitmap, DibPalette& rPalette, DibData& rData);
// Builds a DIB block with a 40-byte header from the records (no palette: no colour table)
// and gives it to the bitmap. False, with the bitmap unchanged, when the block cannot be had.
[[nodiscard]] bool SetDibData(const DibPalette* pPalette, const DibData& rData, Bitmap& rBitmap);

// Reads the BMP file of the host at rFileName into the bitmap; false when the file cannot be
// opened or holds no readable picture.
[[nodiscard]] bool ReadBitmapFromFile(const String& rFileName, Bitmap& rBitmap);
