#include "foundation/bmpstream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bmpbytes.h"
#include "dibtools.h"
#include "foundation/bitmap.h"
#include "foundation/bmpformat.h"
#include "foundation/dibrecords.h"
#include "foundation/rleencode.h"
#include "foundation/system.h"
#include "kutils/allocation.h"
#include "kutils/memorystream.h"
#include "nativefixture.h"
#include "win16.h"

namespace {

using bmpbytes::Bytes;
using bmpbytes::File;
using bmpbytes::InfoHeader;

std::vector<uint8_t> Bits(const DibData& r) {
  return std::vector<uint8_t>(r.GetBits(), r.GetBits() + r.GetImageSize());
}

std::vector<uint8_t> Entries(const DibPalette& r, uint16_t nCount) {
  return std::vector<uint8_t>(r.GetEntries(), r.GetEntries() + 4 * nCount);
}

std::vector<uint8_t> Written(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

// Three junk bytes before the picture show where a failed read puts the stream back.
constexpr uint32_t kPrefix = 3;

struct ReadOutcome {
  uint32_t nError = 0;
  uint32_t nPos = 0;
  bool bEmpty = true;
};

class BmpStreamTest : public NativeTest {
 protected:
  ReadOutcome Read(const Bytes& rFile, Bitmap& rBitmap) {
    Bytes aAll = Bytes({0xEE, 0xEE, 0xEE}).Append(rFile);
    MemoryStream aStream(aAll.Get().data(), aAll.Size());
    aStream.Seek(kPrefix);
    ReadBitmap(aStream, rBitmap);
    return {aStream.GetError(), aStream.Tell(), rBitmap.IsEmpty()};
  }
  // A bitmap from records: nBitCount bits, the rows given bottom first.
  static Bitmap Make(int32_t nWidth, int32_t nHeight, uint16_t nBitCount,
                     const std::vector<uint8_t>& rRows, const std::vector<uint8_t>& rTable) {
    DibData aData;
    EXPECT_TRUE(aData.Create(nWidth, nHeight, nBitCount, 0, static_cast<uint32_t>(rRows.size())));
    std::copy(rRows.begin(), rRows.end(), aData.GetBits());
    DibPalette aPalette;
    EXPECT_TRUE(aPalette.Create(static_cast<uint16_t>(rTable.size() / 4)));
    std::copy(rTable.begin(), rTable.end(), aPalette.GetEntries());
    Bitmap aBitmap;
    EXPECT_TRUE(SetDibData(rTable.empty() ? nullptr : &aPalette, aData, aBitmap));
    return aBitmap;
  }
};

// One header form or encoding, and the picture it must give.
struct FormCase {
  const char* pName;
  Bytes aFile;
  int32_t nWidth;
  int32_t nHeight;
  uint16_t nBitCount;
  std::vector<uint8_t> aRows;   // bottom row first, padded
  std::vector<uint8_t> aTable;  // the first entries of the colour table
};

std::vector<FormCase> FormCases() {
  std::vector<FormCase> a;
  {
    // Core header: 3-byte colour entries widened to 4.
    Bytes aDib = Bytes().U32(12).U16(3).U16(2).U16(1).U16(1);
    aDib.Raw({0x10, 0x20, 0x30, 0xFF, 0xFE, 0xFD});
    aDib.Raw({0xA0, 0, 0, 0, 0x40, 0, 0, 0});
    a.push_back({"core header",
                 File(aDib, 18),
                 3,
                 2,
                 1,
                 {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
                 {0x10, 0x20, 0x30, 0, 0xFF, 0xFE, 0xFD, 0}});
  }
  {
    // A 16-byte header has neither compression nor colours used: 16 entries for 4 bits.
    Bytes aDib = Bytes().U32(16).U32(2).U32(1).U16(1).U16(4);
    for (int i = 0; i < 16; ++i) aDib.Raw({static_cast<uint8_t>(i), 0, 0, 0});
    aDib.Raw({0x12, 0, 0, 0});
    a.push_back({"16-byte header",
                 File(aDib, 16 + 64),
                 2,
                 1,
                 4,
                 {0x12, 0, 0, 0},
                 {0, 0, 0, 0, 1, 0, 0, 0}});
  }
  {
    // A 24-byte header reaches compression and image size, nothing further.
    Bytes aDib = Bytes().U32(24).U32(1).U32(1).U16(1).U16(24).U32(0).U32(4);
    aDib.Raw({0x11, 0x22, 0x33, 0});
    a.push_back({"24-byte header", File(aDib, 24), 1, 1, 24, {0x11, 0x22, 0x33, 0}, {}});
  }
  {
    // A 64-byte header: the bytes past 40 are skipped.
    Bytes aLong = Bytes().U32(64).U32(2).U32(1).U16(1).U16(24).Zeros(24).Zeros(24);
    aLong.Raw({1, 2, 3, 4, 5, 6, 0, 0});
    a.push_back({"64-byte header", File(aLong, 64), 2, 1, 24, {1, 2, 3, 4, 5, 6, 0, 0}, {}});
  }
  {
    // A bitmap array in front: only the first entry is read, its pixels right behind its
    // table.
    Bytes aDib = InfoHeader(1, 1, 1).Raw({0, 0, 0, 0, 9, 9, 9, 0}).Raw({0x80, 0, 0, 0});
    Bytes aFile = Bytes().U16(0x4142).U32(14).U32(0).U16(1024).U16(768);
    aFile.Append(bmpbytes::FileHeader(14 + aDib.Size(), 9999)).Append(aDib);
    a.push_back({"bitmap array", aFile, 1, 1, 1, {0x80, 0, 0, 0}, {0, 0, 0, 0, 9, 9, 9, 0}});
  }
  {
    // RLE8: a run and an end of line; an absolute run of 3 with its pad byte and a run.
    const Bytes aCode = Bytes({4, 5, 0, 0, 0, 3, 1, 2, 3, 0, 1, 9, 0, 0, 0, 1});
    Bytes aDib = InfoHeader(4, 2, 8, 1, aCode.Size(), 2).Raw({0, 0, 0, 0, 1, 1, 1, 0});
    aDib.Append(aCode);
    a.push_back(
        {"RLE8", File(aDib, 48), 4, 2, 8, {5, 5, 5, 5, 1, 2, 3, 9}, {0, 0, 0, 0, 1, 1, 1, 0}});
  }
  {
    // RLE4: a run takes the high and low nibble in turn.
    const Bytes aCode = Bytes({4, 0x12, 0, 0, 0, 1});
    Bytes aDib = InfoHeader(4, 1, 4, 2, aCode.Size(), 2).Zeros(8).Append(aCode);
    a.push_back({"RLE4", File(aDib, 48), 4, 1, 4, {0x12, 0x12, 0, 0}, {}});
  }
  {
    // 16 bits with masks for 5-6-5 behind the header: red and green.
    Bytes aDib = InfoHeader(2, 1, 16, 3).U32(0xF800).U32(0x07E0).U32(0x001F);
    aDib.U16(0xF800).U16(0x07E0);
    a.push_back({"bit fields 5-6-5", File(aDib, 52), 2, 1, 24, {0, 0, 0xF8, 0, 0xFC, 0, 0, 0}, {}});
  }
  {
    // The same pixels without masks are 5-5-5.
    Bytes aDib = InfoHeader(2, 1, 16).U16(0xF800).U16(0x07E0);
    a.push_back({"16 bits plain", File(aDib, 40), 2, 1, 24, {0, 0, 0xF0, 0, 0xF8, 0x08, 0, 0}, {}});
  }
  {
    Bytes aDib = InfoHeader(1, 1, 32).U32(0x00112233);
    a.push_back({"32 bits plain", File(aDib, 40), 1, 1, 24, {0x33, 0x22, 0x11, 0}, {}});
  }
  {
    // A 108-byte header carries its masks itself, at byte 40.
    Bytes aDib = Bytes().U32(108).U32(2).U32(1).U16(1).U16(16).U32(3).Zeros(20);
    aDib.U32(0xF800).U32(0x07E0).U32(0x001F).Zeros(108 - 52);
    aDib.U16(0xF800).U16(0x07E0);
    a.push_back(
        {"masks in a long header", File(aDib, 108), 2, 1, 24, {0, 0, 0xF8, 0, 0xFC, 0, 0, 0}, {}});
  }
  return a;
}

TEST_F(BmpStreamTest, EveryHeaderFormAndEncodingReads) {
  for (const FormCase& c : FormCases()) {
    SCOPED_TRACE(c.pName);
    Bitmap aBitmap;
    const ReadOutcome aOut = Read(c.aFile, aBitmap);
    ASSERT_EQ(aOut.nError, 0u);
    ASSERT_FALSE(aOut.bEmpty);
    EXPECT_TRUE(System::IsBitmapHandleDIB(aBitmap));
    DibPalette aPalette;
    DibData aData;
    ASSERT_TRUE(GetDibData(aBitmap, aPalette, aData));
    EXPECT_EQ(aData.GetWidth(), c.nWidth);
    EXPECT_EQ(aData.GetHeight(), c.nHeight);
    EXPECT_EQ(aData.GetBitCount(), c.nBitCount);
    EXPECT_EQ(aData.GetCompression(), 0u);
    EXPECT_EQ(Bits(aData), c.aRows);
    ASSERT_GE(aPalette.GetByteSize(), c.aTable.size());
    EXPECT_EQ(Entries(aPalette, static_cast<uint16_t>(c.aTable.size() / 4)), c.aTable);
  }
}

TEST_F(BmpStreamTest, ColourTableAndPixelOffset) {
  // Colours used 20 of an 8-bit picture: 256 entries, those past the 20th black.
  Bytes aDib = InfoHeader(1, 1, 8, 0, 0, 20);
  for (int i = 0; i < 20; ++i) aDib.Raw({7, 7, 7, 0});
  aDib.Raw({19, 0, 0, 0});
  Bitmap aBitmap;
  ASSERT_EQ(Read(File(aDib, 40 + 80), aBitmap).nError, 0u);
  DibPalette aPalette;
  DibData aData;
  ASSERT_TRUE(GetDibData(aBitmap, aPalette, aData));
  ASSERT_EQ(aPalette.GetCount(), 256);
  EXPECT_EQ(aPalette.GetEntries()[19 * 4], 7);
  EXPECT_EQ(Entries(aPalette, 256), [] {
    std::vector<uint8_t> a(1024, 0);
    for (int i = 0; i < 20; ++i) a[4 * i] = a[4 * i + 1] = a[4 * i + 2] = 7;
    return a;
  }());
  EXPECT_EQ(Bits(aData), (std::vector<uint8_t>{19, 0, 0, 0}));

  // 24 bits with colours used 16: the table is not read, the pixels come from the offset.
  Bytes aTrue = InfoHeader(1, 1, 24, 0, 0, 16);
  for (int i = 0; i < 16; ++i) aTrue.Raw({0xAA, 0xAA, 0xAA, 0});
  aTrue.Raw({1, 2, 3, 0});
  Bitmap aTrueBitmap;
  ASSERT_EQ(Read(File(aTrue, 40 + 64), aTrueBitmap).nError, 0u);
  ASSERT_TRUE(GetDibData(aTrueBitmap, aPalette, aData));
  EXPECT_EQ(aPalette.GetCount(), 0);
  EXPECT_EQ(Bits(aData), (std::vector<uint8_t>{1, 2, 3, 0}));
}

TEST_F(BmpStreamTest, ResolutionsGiveASizeInMillimetres) {
  Bitmap aBitmap;
  ASSERT_EQ(Read(File(InfoHeader(2, 1, 24, 0, 0, 0, 2835, 4000).Zeros(8), 40), aBitmap).nError, 0u);
  EXPECT_EQ(aBitmap.GetMapMode().GetMapUnit(), MAP_MM);
  EXPECT_EQ(aBitmap.GetMapMode().GetScaleX(), Fraction(200, 567));
  EXPECT_EQ(aBitmap.GetMapMode().GetScaleY(), Fraction(1, 4));
  EXPECT_EQ(aBitmap.GetPrefSize(), Size(2, 1));

  // One resolution alone, or a negative one, leaves the map mode and size as they were.
  for (const auto& [nX, nY] : {std::pair{2835, 0}, std::pair{-2835, 2835}}) {
    Bitmap aOther;
    aOther.SetPrefSize(Size(7, 7));
    ASSERT_EQ(Read(File(InfoHeader(2, 1, 24, 0, 0, 0, nX, nY).Zeros(8), 40), aOther).nError, 0u);
    EXPECT_TRUE(aOther.GetMapMode().IsDefault());
    EXPECT_EQ(aOther.GetPrefSize(), Size(7, 7));
  }
}

TEST_F(BmpStreamTest, ThePreferredSizeGivesTheResolutions) {
  Bitmap aBitmap = Make(100, 50, 24, std::vector<uint8_t>(300 * 50, 0), {});
  aBitmap.SetMapMode(MapMode(MAP_10TH_MM));
  aBitmap.SetPrefSize(Size(1000, 250));
  MemoryStream aStream;
  aStream << aBitmap;
  const std::vector<uint8_t> a = Written(aStream);
  ASSERT_GE(a.size(), 54u);
  // 100 pixels in 100 mm and 50 in 25 mm: 1000 and 2000 pixels a metre.
  EXPECT_EQ((std::vector<uint8_t>(a.begin() + 38, a.begin() + 46)),
            (std::vector<uint8_t>{0xE8, 0x03, 0, 0, 0xD0, 0x07, 0, 0}));

  // Without a preferred size there are none.
  MemoryStream aPlain;
  aPlain << Make(1, 1, 24, {0, 0, 0, 0}, {});
  EXPECT_EQ((std::vector<uint8_t>(aPlain.GetBuffer() + 38, aPlain.GetBuffer() + 46)),
            std::vector<uint8_t>(8, 0));
}

TEST_F(BmpStreamTest, AResolutionReadIsWrittenBackAsItWas) {
  // Sizes that do not come to whole tenths of a millimetre once drifted with every save.
  for (const auto& [nX, nY] : {std::pair{71, 9984}, std::pair{1, 1}, std::pair{23622, 2835},
                               std::pair{INT32_MAX, INT32_MAX - 1}}) {
    const Bytes aFile = File(InfoHeader(2, 1, 24, 0, 0, 0, nX, nY).Zeros(8), 40);
    Bitmap aBitmap;
    ASSERT_EQ(Read(aFile, aBitmap).nError, 0u);
    MemoryStream aStream;
    aStream << aBitmap;
    const std::vector<uint8_t> a = Written(aStream);
    ASSERT_GE(a.size(), 54u);
    EXPECT_EQ((std::vector<uint8_t>(a.begin() + 38, a.begin() + 46)),
              (std::vector<uint8_t>(aFile.Get().begin() + 38, aFile.Get().begin() + 46)))
        << nX << " x " << nY;
  }
}

TEST_F(BmpStreamTest, EncodedDataWithoutSizeRunsToTheEnd) {
  Bytes aDib = InfoHeader(2, 1, 8, 1, 0, 1).Raw({5, 5, 5, 0}).Append(Bytes({2, 6, 0, 0, 0, 1}));
  Bitmap aBitmap;
  const ReadOutcome aOut = Read(File(aDib, 44), aBitmap);
  ASSERT_EQ(aOut.nError, 0u);
  EXPECT_EQ(aOut.nPos, kPrefix + 14 + aDib.Size());
  DibPalette aPalette;
  DibData aData;
  ASSERT_TRUE(GetDibData(aBitmap, aPalette, aData));
  EXPECT_EQ(Bits(aData), (std::vector<uint8_t>{6, 6, 0, 0}));
  EXPECT_EQ(aPalette.GetCount(), 256);
}

TEST_F(BmpStreamTest, NumbersAreLittleEndianAndTheFormatIsKept) {
  const Bytes aFile = File(InfoHeader(1, 1, 24).Raw({1, 2, 3, 0}), 40);
  MemoryStream aStream(aFile.Get().data(), aFile.Size());
  aStream.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  Bitmap aBitmap;
  aStream >> aBitmap;
  EXPECT_EQ(aStream.GetError(), 0u);
  EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  EXPECT_EQ(aBitmap.GetSizePixel(), Size(1, 1));

  MemoryStream aOut;
  aOut.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  aOut << aBitmap;
  EXPECT_EQ(aOut.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  EXPECT_EQ(Written(aOut), aFile.Get());
}

TEST_F(BmpStreamTest, WrittenBytesAreTheFileLayout) {
  // 3 x 2 at 1 bit with two colours.
  const Bitmap aBitmap = Make(3, 2, 1, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, {1, 2, 3, 0, 4, 5, 6, 0});
  MemoryStream aStream;
  WriteBitmap(aStream, aBitmap);
  const Bytes aExpected = Bytes()
                              .U16(0x4D42)
                              .U32(54 + 8 + 8)
                              .U16(0)
                              .U16(0)
                              .U32(54 + 8)
                              .Append(InfoHeader(3, 2, 1, 0, 0, 2))
                              .Raw({1, 2, 3, 0, 4, 5, 6, 0})
                              .Raw({0xA0, 0, 0, 0, 0x40, 0, 0, 0});
  EXPECT_EQ(Written(aStream), aExpected.Get());

  // Read back: the same records.
  aStream.Seek(0);
  Bitmap aBack;
  ReadBitmap(aStream, aBack);
  ASSERT_EQ(aStream.GetError(), 0u);
  DibPalette aPalette;
  DibData aData;
  ASSERT_TRUE(GetDibData(aBack, aPalette, aData));
  EXPECT_EQ(Bits(aData), (std::vector<uint8_t>{0xA0, 0, 0, 0, 0x40, 0, 0, 0}));
  EXPECT_EQ(Entries(aPalette, 2), (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
}

TEST_F(BmpStreamTest, CompressedWritingPatchesTheHeaderAndReadsBack) {
  const Bitmap aBitmap = Make(4, 2, 8, {1, 2, 3, 3, 9, 9, 9, 9}, {0, 0, 0, 0, 1, 1, 1, 0});
  MemoryStream aStream;
  aStream << uint8_t{0x77};
  WriteBitmapFile(aStream, aBitmap, true);
  const std::vector<uint8_t> aCode = {1, 1, 1, 2, 2, 3, 0, 0, 4, 9, 0, 0, 0, 1};
  const Bytes aExpected = Bytes()
                              .U8(0x77)
                              .U16(0x4D42)
                              .U32(54 + 8 + 14)
                              .U16(0)
                              .U16(0)
                              .U32(54 + 8)
                              .Append(InfoHeader(4, 2, 8, 1, 14, 2))
                              .Raw({0, 0, 0, 0, 1, 1, 1, 0})
                              .Raw({1, 1, 1, 2, 2, 3, 0, 0, 4, 9, 0, 0, 0, 1});
  EXPECT_EQ(Written(aStream), aExpected.Get());
  EXPECT_EQ(aStream.Tell(), aExpected.Size());

  aStream.Seek(1);
  Bitmap aBack;
  aStream >> aBack;
  ASSERT_EQ(aStream.GetError(), 0u);
  DibPalette aPalette;
  DibData aData;
  ASSERT_TRUE(GetDibData(aBack, aPalette, aData));
  EXPECT_EQ(Bits(aData), (std::vector<uint8_t>{1, 2, 3, 3, 9, 9, 9, 9}));

  // 24 bits are never compressed.
  const Bitmap aTrue = Make(1, 1, 24, {1, 2, 3, 0}, {});
  MemoryStream aPlain;
  WriteBitmapFile(aPlain, aTrue, true);
  EXPECT_EQ(Written(aPlain), File(InfoHeader(1, 1, 24).Raw({1, 2, 3, 0}), 40).Get());
}

TEST_F(BmpStreamTest, DeviceBitmapsRoundTrip) {
  using namespace win16;
  const HDC hScreen = GetDC(0);
  const HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 3, 2);
  const HDC hDC = CreateCompatibleDC(hScreen);
  const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
  const COLORREF aColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0};
  for (INT i = 0; i < 6; ++i)
    SetPixel(hDC, static_cast<INT>(i % 3), static_cast<INT>(i / 3), aColors[i]);
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  ReleaseDC(0, hScreen);
  Bitmap aBitmap;
  System::SetBitmapHandle(aBitmap, hBitmap, false, false);

  MemoryStream aStream;
  aStream << aBitmap;
  aStream.Seek(0);
  Bitmap aBack;
  aStream >> aBack;
  ASSERT_EQ(aStream.GetError(), 0u);
  const uint16_t hCopy = System::GetBitmapHandleCopy(aBack, false);
  EXPECT_EQ(dibtools::Pixels(hCopy, 3, 2), std::vector<COLORREF>(aColors, aColors + 6));
  DeleteObject(hCopy);
}

// Pictures that must be refused, with the stream put back where the picture began.
struct HostileCase {
  const char* pName;
  Bytes aFile;
  bool bEmptied;  // the bitmap is made empty rather than left as it was
};

std::vector<HostileCase> HostileCases() {
  const Bytes aPixel = Bytes({1, 2, 3, 0});
  std::vector<HostileCase> a;
  a.push_back({"wrong magic", Bytes().U16(0x4D43).Zeros(60), false});
  a.push_back({"array without a file header", Bytes().U16(0x4142).Zeros(10).U16(0x4D43), false});
  a.push_back({"short file header", Bytes().U16(0x4D42).U32(0), false});
  a.push_back({"no DIB header", bmpbytes::FileHeader(14, 14), false});
  a.push_back({"short core header", File(Bytes().U32(12).U16(1).U16(1), 12), false});
  a.push_back({"header of 8 bytes", File(Bytes().U32(8).U32(1).Append(aPixel), 8), false});
  a.push_back(
      {"header past the end", File(Bytes().U32(0xFFFFFFF0).U32(1).U32(1).U32(0), 40), false});
  a.push_back({"top-down height", File(InfoHeader(1, -1, 24).Append(aPixel), 40), false});
  a.push_back({"negative width", File(InfoHeader(-1, 1, 24).Append(aPixel), 40), false});
  a.push_back({"width 32768", File(InfoHeader(32768, 1, 24).Append(aPixel), 40), false});
  a.push_back({"core height 40000",
               File(Bytes().U32(12).U16(1).U16(40000).U16(1).U16(24).Append(aPixel), 12), false});
  a.push_back({"bit count 7", File(InfoHeader(1, 1, 7).Append(aPixel), 40), false});
  a.push_back({"300 colours for 8 bits",
               File(InfoHeader(1, 1, 8, 0, 0, 300).Zeros(1200).Append(aPixel), 1240), false});
  a.push_back({"3 colours for 1 bit",
               File(InfoHeader(1, 1, 1, 0, 0, 3).Zeros(12).Append(aPixel), 52), false});
  a.push_back({"colour table past the end", File(InfoHeader(1, 1, 8).Zeros(100), 40), false});
  a.push_back({"rows past the end", File(InfoHeader(100, 100, 24).Append(aPixel), 40), false});
  a.push_back({"masks past the end", File(InfoHeader(1, 1, 16, 3).U32(0xF800), 40), false});
  a.push_back({"pixel offset past the end",
               bmpbytes::FileHeader(58, 5000).Append(InfoHeader(1, 1, 24)).Append(aPixel), false});
  a.push_back({"encoded size past the end",
               File(InfoHeader(2, 1, 8, 1, 1000).Zeros(1024).Raw({2, 6, 0, 1}), 1064), false});
  // Damage in the pixels themselves: the picture is given up.
  a.push_back({"compression 5", File(InfoHeader(1, 1, 24, 5).Append(aPixel), 40), true});
  a.push_back(
      {"RLE8 for 4 bits", File(InfoHeader(2, 1, 4, 1).Zeros(64).Raw({2, 6, 0, 1}), 104), true});
  a.push_back(
      {"RLE4 for 8 bits", File(InfoHeader(2, 1, 8, 2).Zeros(1024).Raw({2, 6, 0, 1}), 1064), true});
  a.push_back({"encoded bomb",
               File(InfoHeader(32767, 32767, 8, 1, 2).Zeros(1024).Raw({0, 1}), 1064), true});
  a.push_back({"masked bomb", File(InfoHeader(32767, 32767, 32, 0).Append(aPixel), 40), false});
  return a;
}

TEST_F(BmpStreamTest, HostileSizesAreRefused) {
  const Bitmap aOld = Make(1, 1, 24, {9, 9, 9, 0}, {});
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.pName);
    Bitmap aBitmap = aOld;
    const ReadOutcome aOut = Read(c.aFile, aBitmap);
    EXPECT_EQ(aOut.nError, ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aOut.nPos, kPrefix);
    if (c.bEmptied) {
      EXPECT_TRUE(aBitmap.IsEmpty());
    } else {
      EXPECT_EQ(aBitmap, aOld);
    }
  }
}

TEST_F(BmpStreamTest, ErrorsAndEmptyPictures) {
  // Zero sizes and bit counts give an empty bitmap and no error.
  for (const Bytes& aDib : {InfoHeader(0, 1, 24), InfoHeader(1, 0, 24), InfoHeader(1, 1, 0)}) {
    Bitmap aBitmap = Make(1, 1, 24, {9, 9, 9, 0}, {});
    const ReadOutcome aOut = Read(File(aDib, 40), aBitmap);
    EXPECT_EQ(aOut.nError, 0u);
    EXPECT_TRUE(aBitmap.IsEmpty());
  }

  // An earlier error stays.
  const Bytes aBad = Bytes().U16(0x1234).Zeros(60);
  MemoryStream aStream(aBad.Get().data(), aBad.Size());
  aStream.SetError(ERRCODE_IO_CANTREAD);
  Bitmap aBitmap;
  aStream >> aBitmap;
  EXPECT_EQ(aStream.GetError(), ERRCODE_IO_CANTREAD);

  // Writing an empty bitmap writes nothing.
  MemoryStream aOut;
  aOut << Bitmap();
  EXPECT_EQ(aOut.GetError(), ERRCODE_IO_NOPICTURE);
  EXPECT_EQ(aOut.GetEnd(), 0u);

  // A DIB block that cannot be had: the bitmap is empty and the data unreadable.
  const Bytes aFile = File(InfoHeader(1, 1, 24).Raw({1, 2, 3, 0}), 40);
  Bitmap aVictim = Make(1, 1, 24, {9, 9, 9, 0}, {});
  win16::FailNextGlobalAllocs(1);
  EXPECT_EQ(Read(aFile, aVictim).nError, ERRCODE_IO_WRONGFORMAT);
  EXPECT_TRUE(aVictim.IsEmpty());
  InjectAllocationFailures(1);
  Bitmap aSecond;
  EXPECT_EQ(Read(aFile, aSecond).nError, ERRCODE_IO_WRONGFORMAT);
  EXPECT_TRUE(aSecond.IsEmpty());
}

TEST_F(BmpStreamTest, ImageMagickReadsWhatWeWrite) {
  if (std::system("command -v identify >/dev/null 2>&1") != 0) GTEST_SKIP() << "no identify";
  const std::filesystem::path aDir = Machine().Root();
  struct Case {
    const char* pFile;
    bool bCompress;
    std::vector<std::string> aExpected;
  };
  // 5 x 3 at 8 bits with 4 colours, and 24 bits.
  std::vector<uint8_t> aRows8(8 * 3);
  for (int i = 0; i < 15; ++i) aRows8[(i / 5) * 8 + i % 5] = static_cast<uint8_t>(i % 4);
  const Bitmap a8 = Make(5, 3, 8, aRows8, {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0});
  const Bitmap a24 = Make(2, 2, 24, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}, {});
  const std::pair<const Bitmap*, Case> aCases[] = {
      // Width, height, depth, class and colour space, and the top left pixel (the last row
      // stored) as red, green and blue.
      {&a8, {"plain8.bmp", false, {"5", "3", "8", "PseudoClass sRGB", "0,255,0"}}},
      {&a8, {"rle8.bmp", true, {"5", "3", "8", "PseudoClass sRGB", "0,255,0"}}},
      {&a24, {"true.bmp", false, {"2", "2", "8", "DirectClass sRGB", "0,0,255"}}},
  };
  for (const auto& [pBitmap, c] : aCases) {
    SCOPED_TRACE(c.pFile);
    const std::filesystem::path aPath = aDir / c.pFile;
    {
      MemoryStream aStream;
      WriteBitmapFile(aStream, *pBitmap, c.bCompress);
      std::FILE* f = std::fopen(aPath.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(aStream.GetBuffer(), 1, aStream.GetEnd(), f);
      std::fclose(f);
    }
    // One escape of the format a line; the class and colour space come with a trailing blank,
    // which is dropped.
    const std::string aCommand =
        "identify -format '%w\\n%h\\n%z\\n%r\\n"
        "%[fx:int(255*p{0,0}.r+0.5)],%[fx:int(255*p{0,0}.g+0.5)],%[fx:int(255*p{0,0}.b+0.5)]' '" +
        aPath.string() + "'";
    std::FILE* p = popen(aCommand.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::string> aFields(1);
    for (int ch; (ch = std::fgetc(p)) != EOF;) {
      if (ch == '\n')
        aFields.emplace_back();
      else
        aFields.back() += static_cast<char>(ch);
    }
    EXPECT_EQ(pclose(p), 0) << "identify failed";
    for (std::string& r : aFields) r.erase(r.find_last_not_of(' ') + 1);
    EXPECT_EQ(aFields, c.aExpected);
  }
}

}  // namespace
