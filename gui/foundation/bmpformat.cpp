/*
 * Turns a BMP or a bare DIB in a stream into a palette record and plain pixel rows, and writes
 * such records back as a BMP. For a whole file the caller first gets the pixel position from
 * ReadBmpFileHeader and hands it to ReadDibContent. That function takes header, colour table,
 * channel masks and pixels in stream order and picks one of three row readers by bit count and
 * compression. The row readers compare the stream's remaining bytes with what they need before
 * they allocate. Writing runs straight through, except that compressed output goes back to patch
 * sizes that are known only afterwards.
 */
#include "bmpformat.h"

#include <cstring>

#include "dibdecode.h"
#include "kutils/allocation.h"
#include "kutils/size.h"
#include "kutils/stream.h"
#include "rleencode.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// From this size on a header carries the three channel masks itself, at byte 40.
constexpr uint32_t kMaskHeaderSize = 52;
constexpr uint32_t kShortestHeader = 16;

// A scratch block of the source bytes, freed on every path.
class HugeBuffer {
 public:
  // Get answers null when the block cannot be had, so users test it before reading into it.
  explicit HugeBuffer(uint32_t nSize) : mp(static_cast<uint8_t*>(AllocateHuge(nSize))) {}
  // A copy would free the same block a second time.
  HugeBuffer(const HugeBuffer&) = delete;
  HugeBuffer& operator=(const HugeBuffer&) = delete;
  ~HugeBuffer() { FreeHuge(mp); }
  uint8_t* Get() const { return mp; }

 private:
  uint8_t* mp;
};

// 0 means that pictures of this depth have no colour table to read.
uint32_t ColorsOfBitCount(uint16_t nBitCount) {
  switch (nBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// 0 counts as known so that ReadDibContent can answer Empty for it rather than Unreadable.
bool IsKnownBitCount(uint16_t nBitCount) {
  switch (nBitCount) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
  }
}

// The fields of any header form, widened so that nothing read can overflow them.
struct DibHeader {
  uint32_t nSize = 0;
  int64_t nWidth = 0;
  int64_t nHeight = 0;
  uint16_t nBitCount = 0;
  uint32_t nCompression = 0;
  uint32_t nImageSize = 0;
  int32_t nXPelsPerMeter = 0;
  int32_t nYPelsPerMeter = 0;
  uint32_t nColorsUsed = 0;
  uint32_t aMasks[3] = {};
  // Set once aMasks holds masks from the stream; while it is false, ReadMaskedRows uses its fixed
  // ones.
  bool bMasks = false;
};

// Reads the size first, since it decides the form of the rest, and on success leaves the stream
// just behind the header. Values are not judged here; ReadDibContent checks their ranges.
bool ReadHeader(Stream& rStream, DibHeader& rHeader) {
  if (rStream.Remaining() < 4) return false;
  rStream >> rHeader.nSize;
  uint16_t nPlanes = 0;
  if (rHeader.nSize == kCoreHeaderSize) {
    if (rStream.Remaining() < kCoreHeaderSize - 4) return false;
    uint16_t nWidth = 0;
    uint16_t nHeight = 0;
    // Core dimensions are unsigned 16-bit numbers, so 40000 arrives as 40000 and not as a negative
    // value.
    rStream >> nWidth >> nHeight >> nPlanes >> rHeader.nBitCount;
    rHeader.nWidth = nWidth;
    rHeader.nHeight = nHeight;
    return true;
  }
  // Sizes below 16 other than 12 fit no known form and are refused.
  if (rHeader.nSize < kShortestHeader || rStream.Remaining() < kShortestHeader - 4) return false;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  rStream >> nWidth >> nHeight >> nPlanes >> rHeader.nBitCount;
  rHeader.nWidth = nWidth;
  rHeader.nHeight = nHeight;
  // A short header holds the first of the six further fields that its size reaches into.
  uint32_t aFields[6] = {};
  // Counts the header bytes consumed so far. For a size of 24 the loop reads compression and image
  // size, then stops at 24; the other fields keep 0.
  uint32_t nRead = kShortestHeader;
  for (uint32_t& rField : aFields) {
    if (nRead >= rHeader.nSize) break;
    if (rStream.Remaining() < 4) return false;
    rStream >> rField;
    nRead += 4;
  }
  rHeader.nCompression = aFields[0];
  rHeader.nImageSize = aFields[1];
  rHeader.nXPelsPerMeter = static_cast<int32_t>(aFields[2]);
  rHeader.nYPelsPerMeter = static_cast<int32_t>(aFields[3]);
  rHeader.nColorsUsed = aFields[4];
  if (rHeader.nSize > kInfoHeaderSize) {
    // Whatever lies beyond byte 40 must be consumed, or the colour table would be read from the
    // middle of the header. With a size of 108, nExtra is 68; the masks take 12 and the remaining
    // 56 are skipped.
    uint32_t nExtra = rHeader.nSize - kInfoHeaderSize;
    if (rStream.Remaining() < nExtra) return false;
    if (rHeader.nSize >= kMaskHeaderSize) {
      rStream >> rHeader.aMasks[0] >> rHeader.aMasks[1] >> rHeader.aMasks[2];
      rHeader.bMasks = true;
      nExtra -= kMaskHeaderSize - kInfoHeaderSize;
    }
    rStream.Seek(rStream.Tell() + nExtra);
  }
  return true;
}

// The colour table: core entries of 3 bytes widened to 4. The palette has room for all
// 2^bits entries; those the stream does not give stay black.
BmpReadResult ReadColorTable(Stream& rStream, const DibHeader& rHeader, uint32_t nCount,
                             DibPalette& rPalette) {
  if (nCount == 0) return BmpReadResult::Ok;
  const uint32_t nEntrySize = rHeader.nSize == kCoreHeaderSize ? 3 : 4;
  if (rStream.Remaining() < uint64_t{nCount} * nEntrySize) return BmpReadResult::Unreadable;
  const uint32_t nAll = ColorsOfBitCount(rHeader.nBitCount);
  // Sized for every index a pixel can hold: an 8-bit picture that brings 16 colours still gets 256
  // entries, so no pixel points past the table.
  if (!rPalette.Create(static_cast<uint16_t>(nCount > nAll ? nCount : nAll))) {
    return BmpReadResult::NoMemory;
  }
  uint8_t* p = rPalette.GetEntries();
  if (nEntrySize == 4) {
    rStream.Read(p, nCount * 4);
  } else {
    // Each 3-byte entry goes to the start of a 4-byte slot, whose last byte is not touched.
    for (uint32_t i = 0; i < nCount; ++i) rStream.Read(p + 4 * i, 3);
  }
  return BmpReadResult::Ok;
}

BmpReadResult ReadPlainRows(Stream& rStream, const DibHeader& rHeader, uint64_t nImageSize,
                            DibData& rData) {
  // Tested before Create, so a short stream that announces a large picture costs no memory. The
  // caller has already held nImageSize below the block limit, which makes the narrowing casts
  // lossless.
  if (rStream.Remaining() < nImageSize) return BmpReadResult::Unreadable;
  const auto nWidth = static_cast<int32_t>(rHeader.nWidth);
  const auto nHeight = static_cast<int32_t>(rHeader.nHeight);
  if (!rData.Create(nWidth, nHeight, rHeader.nBitCount, 0, static_cast<uint32_t>(nImageSize))) {
    return BmpReadResult::NoMemory;
  }
  rStream.Read(rData.GetBits(), rData.GetImageSize());
  return BmpReadResult::Ok;
}

// 16- and 32-bit pixels become 24-bit rows through the masks (the fixed 5-5-5 and 8-8-8 ones
// when the picture brings none).
BmpReadResult ReadMaskedRows(Stream& rStream, const DibHeader& rHeader, DibData& rData) {
  const auto nWidth = static_cast<int32_t>(rHeader.nWidth);
  const auto nHeight = static_cast<int32_t>(rHeader.nHeight);
  const uint64_t nSourceSize = uint64_t{GetDibRowBytes(nWidth, rHeader.nBitCount)} * nHeight;
  const uint64_t nDestSize = uint64_t{GetDibRowBytes(nWidth, 24)} * nHeight;
  if (rStream.Remaining() < nSourceSize) return BmpReadResult::Unreadable;
  // The limit applies to the widened 24-bit result, which is what is kept, and not to the source
  // rows. It also bounds the source, as 32-bit rows are only about a third longer, so nSourceSize
  // fits 32 bits below.
  if (nDestSize + kInfoHeaderSize > BMP_MAX_DIB_BLOCK) return BmpReadResult::NoMemory;
  uint32_t aMasks[3] = {0x7C00, 0x03E0, 0x001F};
  if (rHeader.nBitCount == 32) {
    aMasks[0] = 0xFF0000;
    aMasks[1] = 0xFF00;
    aMasks[2] = 0xFF;
  }
  // Masks are in the order red, green, blue, like the defaults they replace.
  if (rHeader.bMasks) std::memcpy(aMasks, rHeader.aMasks, sizeof aMasks);
  HugeBuffer aSource(static_cast<uint32_t>(nSourceSize));
  // Both blocks must be there before the stream is read, because the source rows are expanded from
  // one into the other.
  if (!aSource.Get() || !rData.Create(nWidth, nHeight, 24, 0, static_cast<uint32_t>(nDestSize))) {
    return BmpReadResult::NoMemory;
  }
  rStream.Read(aSource.Get(), static_cast<uint32_t>(nSourceSize));
  ExpandBitfields(aSource.Get(), static_cast<uint32_t>(nSourceSize), rData.GetBits(),
                  Size(nWidth, nHeight), rHeader.nBitCount, aMasks[0], aMasks[1], aMasks[2]);
  return BmpReadResult::Ok;
}

BmpReadResult ReadEncodedRows(Stream& rStream, const DibHeader& rHeader, uint64_t nImageSize,
                              DibData& rData) {
  // Without a size in the header the encoded bytes run to the end of the stream.
  const uint32_t nEncoded = rHeader.nImageSize ? rHeader.nImageSize : rStream.Remaining();
  if (rStream.Remaining() < nEncoded) return BmpReadResult::Unreadable;
  const auto nWidth = static_cast<int32_t>(rHeader.nWidth);
  const auto nHeight = static_cast<int32_t>(rHeader.nHeight);
  HugeBuffer aSource(nEncoded);
  if (!aSource.Get() ||
      !rData.Create(nWidth, nHeight, rHeader.nBitCount, 0, static_cast<uint32_t>(nImageSize))) {
    return BmpReadResult::NoMemory;
  }
  rStream.Read(aSource.Get(), nEncoded);
  // The compression value tells the decoder whether it has RLE8 or RLE4 bytes; the caller has
  // matched it to the bit count.
  DecodeRle(aSource.Get(), nEncoded, rData.GetBits(), Size(nWidth, nHeight), rHeader.nCompression);
  return BmpReadResult::Ok;
}

}  // namespace

bool ReadBmpFileHeader(Stream& rStream, uint32_t nStart, uint32_t& rPixelPos) {
  StreamFormatSaver aFormat(rStream);
  if (rStream.Remaining() < 2) return false;
  uint16_t nMagic = 0;
  rStream >> nMagic;
  bool bArray = false;
  if (nMagic == BMP_MAGIC_ARRAY) {
    // The array entry: size, offset of the next entry, two display sizes, then a file header.
    if (rStream.Remaining() < 12) return false;
    uint32_t nSize = 0;
    uint32_t nNext = 0;
    uint16_t nDisplayX = 0;
    uint16_t nDisplayY = 0;
    rStream >> nSize >> nNext >> nDisplayX >> nDisplayY >> nMagic;
    bArray = true;
  }
  if (nMagic != BMP_MAGIC_FILE || rStream.Remaining() < BMP_FILE_HEADER_SIZE - 2) return false;
  uint32_t nFileSize = 0;
  uint16_t nReserved1 = 0;
  uint16_t nReserved2 = 0;
  uint32_t nOffset = 0;
  rStream >> nFileSize >> nReserved1 >> nReserved2 >> nOffset;
  // Added in 64 bits, as an offset near 0xFFFFFFFF would wrap round in 32 and point to an earlier
  // place. The capped value is then refused by ReadDibContent when it lies beyond the stream's
  // end.
  const uint64_t nPixelPos = uint64_t{nStart} + nOffset;
  // An offset beyond every position leaves no pixels to read.
  rPixelPos = bArray ? 0 : nPixelPos > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(nPixelPos);
  return true;
}

BmpReadResult ReadDibContent(Stream& rStream, uint16_t nHeightOverride, uint32_t nPixelPos,
                             DibStreamContent& rContent) {
  StreamFormatSaver aFormat(rStream);
  rContent.aPalette.Clear();
  rContent.aData.Clear();
  rContent.nXPelsPerMeter = 0;
  rContent.nYPelsPerMeter = 0;

  DibHeader aHeader;
  if (!ReadHeader(rStream, aHeader)) return BmpReadResult::Unreadable;
  // Replaced before the range check, so a header height that would be refused does not matter when
  // the caller supplies one.
  if (nHeightOverride) aHeader.nHeight = nHeightOverride;
  if (aHeader.nWidth < 0 || aHeader.nHeight < 0 || aHeader.nWidth > BMP_MAX_DIMENSION ||
      aHeader.nHeight > BMP_MAX_DIMENSION || !IsKnownBitCount(aHeader.nBitCount)) {
    return BmpReadResult::Unreadable;
  }
  const uint32_t nAllColors = ColorsOfBitCount(aHeader.nBitCount);
  uint32_t nColors = nAllColors;
  // Only pictures with a table honour the colour count; 0 there means the full 2^bits entries. For
  // deeper pictures a count is ignored, and any table is passed over by the seek to the pixel
  // position.
  if (aHeader.nSize != kCoreHeaderSize && aHeader.nBitCount <= 8 && aHeader.nColorsUsed) {
    if (aHeader.nColorsUsed > nAllColors) return BmpReadResult::Unreadable;
    nColors = aHeader.nColorsUsed;
  }
  const BmpReadResult eTable = ReadColorTable(rStream, aHeader, nColors, rContent.aPalette);
  if (eTable != BmpReadResult::Ok) return eTable;
  // This comes after the table has been read, so a truncated table is reported as Unreadable even
  // for a picture without area.
  if (aHeader.nWidth == 0 || aHeader.nHeight == 0 || aHeader.nBitCount == 0) {
    rContent.aPalette.Clear();
    return BmpReadResult::Empty;
  }

  const bool bMasked = aHeader.nBitCount == 16 || aHeader.nBitCount == 32;
  // A 40-byte header with this compression has its three masks in the 12 bytes behind it, whereas
  // a header of 52 bytes or more has already delivered them.
  if (bMasked && aHeader.nCompression == DIB_COMPRESSION_BITFIELDS && !aHeader.bMasks) {
    if (rStream.Remaining() < 12) return BmpReadResult::Unreadable;
    rStream >> aHeader.aMasks[0] >> aHeader.aMasks[1] >> aHeader.aMasks[2];
    aHeader.bMasks = true;
  }
  // Masks inside a long header count only with the bitfields compression; otherwise the fixed ones
  // apply.
  if (bMasked && aHeader.nCompression != DIB_COMPRESSION_BITFIELDS) aHeader.bMasks = false;
  // Moves only forwards: a position of 0, or one already passed, leaves the pixels to start right
  // here.
  if (nPixelPos && rStream.Tell() < nPixelPos) {
    if (nPixelPos > rStream.GetEndPos()) return BmpReadResult::Unreadable;
    rStream.Seek(nPixelPos);
  }

  const uint64_t nImageSize =
      uint64_t{GetDibRowBytes(static_cast<int32_t>(aHeader.nWidth), aHeader.nBitCount)} *
      static_cast<uint64_t>(aHeader.nHeight);
  // Stands for combinations that no branch below takes, such as RLE8 with 4-bit pixels.
  BmpReadResult eResult = BmpReadResult::Unsupported;
  if (bMasked) {
    eResult = ReadMaskedRows(rStream, aHeader, rContent.aData);
  } else if (nImageSize + kInfoHeaderSize + rContent.aPalette.GetByteSize() > BMP_MAX_DIB_BLOCK) {
    // Checked before the stream's bytes: encoded data may announce far more than it holds.
    eResult = aHeader.nCompression > DIB_COMPRESSION_RLE4 ? BmpReadResult::Unsupported
                                                          : BmpReadResult::NoMemory;
  } else if (aHeader.nCompression == 0) {
    eResult = ReadPlainRows(rStream, aHeader, nImageSize, rContent.aData);
  } else if ((aHeader.nCompression == DIB_COMPRESSION_RLE8 && aHeader.nBitCount == 8) ||
             (aHeader.nCompression == DIB_COMPRESSION_RLE4 && aHeader.nBitCount == 4)) {
    eResult = ReadEncodedRows(rStream, aHeader, nImageSize, rContent.aData);
  }
  // A failure leaves both records empty, so a palette is not handed out without its pixels.
  if (eResult != BmpReadResult::Ok) {
    rContent.aPalette.Clear();
    rContent.aData.Clear();
    return eResult;
  }
  rContent.nXPelsPerMeter = aHeader.nXPelsPerMeter;
  rContent.nYPelsPerMeter = aHeader.nYPelsPerMeter;
  return BmpReadResult::Ok;
}

void WriteBmpContent(Stream& rStream, const DibPalette& rPalette, const DibData& rData,
                     uint32_t nXPelsPerMeter, uint32_t nYPelsPerMeter, bool bCompress) {
  StreamFormatSaver aFormat(rStream);
  // The patches below count from here, so a BMP can be written in the middle of a stream.
  const uint32_t nStart = rStream.Tell();
  const uint32_t nColors = rPalette.GetCount();
  // The pixels follow the table directly: 256 colours give 14 + 40 + 1024 = 1078.
  const uint32_t nPixelOffset = BMP_FILE_HEADER_SIZE + kInfoHeaderSize + 4 * nColors;
  const bool bCompressed = rData.GetCompression() != 0;
  // Plain rows may state an image size of 0, as it follows from the dimensions.
  const uint32_t nImageField = bCompressed ? rData.GetImageSize() : 0;

  rStream << BMP_MAGIC_FILE << static_cast<uint32_t>(nPixelOffset + rData.GetImageSize())
          << uint16_t{0} << uint16_t{0} << nPixelOffset;
  rStream << kInfoHeaderSize << rData.GetWidth() << rData.GetHeight() << uint16_t{1}
          << rData.GetBitCount() << rData.GetCompression() << nImageField << nXPelsPerMeter
          << nYPelsPerMeter << uint32_t{nColors} << uint32_t{0};
  if (nColors) rStream.Write(rPalette.GetEntries(), rPalette.GetByteSize());

  const uint16_t nBitCount = rData.GetBitCount();
  // Rows that are already encoded are written as they are and not encoded again.
  if (bCompress && !bCompressed && (nBitCount == 4 || nBitCount == 8)) {
    const uint32_t nWritten =
        nBitCount == 4 ? EncodeRle4Rows(rStream, rData) : EncodeRle8Rows(rStream, rData);
    const uint32_t nEnd = rStream.Tell();
    // The file size lies at byte 2 of the file header. Compression lies at 14 + 16 = 30, with the
    // image size right behind it, so one seek serves both.
    rStream.Seek(nStart + 2);
    rStream << static_cast<uint32_t>(nPixelOffset + nWritten);
    rStream.Seek(nStart + 30);
    rStream << (nBitCount == 4 ? DIB_COMPRESSION_RLE4 : DIB_COMPRESSION_RLE8) << nWritten;
    // Back to the end, so that whatever the caller writes next does not overwrite the picture.
    rStream.Seek(nEnd);
  } else {
    rStream.Write(rData.GetBits(), rData.GetImageSize());
  }
}
