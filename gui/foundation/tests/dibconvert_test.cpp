/*
 * Checks conversions between device bitmaps and DIB blocks in global memory, together with the
 * size arithmetic they rest on. Cases build a DIB as plain bytes with Header and Append, move it
 * into a global block with ToBlock, and read results back with FromBlock or Pixels. Device bitmaps
 * mostly start from MakePicture, whose colours are all different, so swapped rows or channels
 * show. Handles belong to the cases: bitmaps go through DeleteObject and DIB blocks through
 * GlobalFree. A widened block replaces the one passed in, so only the returned handle is freed.
 */
#include "foundation/dibconvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dibtools.h"
#include "foundation/dccache.h"
#include "foundation/system.h"
#include "nativefixture.h"

namespace {

using namespace win16;
using namespace dibtools;
using Bytes = std::vector<uint8_t>;

// Fills in just the fields that the cases vary. Masks or a colour table, and after them the
// pixels, are appended by the caller, because a DIB keeps them behind the header in that order.
Bytes Header(int32_t nWidth, int32_t nHeight, uint16_t nBits, uint32_t nCompression = BI_RGB,
             uint32_t nUsed = 0) {
  BITMAPINFOHEADER h;
  h.biWidth = nWidth;
  h.biHeight = nHeight;
  h.biBitCount = nBits;
  h.biCompression = nCompression;
  h.biClrUsed = nUsed;
  Bytes a(sizeof h);
  std::memcpy(a.data(), &h, sizeof h);
  return a;
}

void Append(Bytes& a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); }

// Copies the header out instead of casting, so the alignment of the byte buffer does not matter.
// The buffer must hold at least a full header.
BITMAPINFOHEADER HeaderOf(const Bytes& a) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, a.data(), sizeof h);
  return h;
}

TEST(DibConvert, ColourCountsAndTableSizes) {
  BITMAPCOREHEADER aCore;
  aCore.bcBitCount = 4;
  EXPECT_EQ(GetDibColorCount(&aCore), 16);
  // The old core header is followed by colours of 3 bytes, not 4: 16 * 3 = 48.
  EXPECT_EQ(GetDibColorTableSize(&aCore), 48);
  struct Case {
    uint16_t nBits;
    uint32_t nUsed;
    uint16_t nCount;
    uint16_t nTable;
  };
  // Colours behind an info header take 4 bytes. A used count of 0 stands for the full table up to
  // 8 bits, so 8 bits give 256 colours and 1024 bytes, while above 8 bits it means no table. An
  // explicit count is taken as it is: 20 colours give 80 bytes, and even a 24-bit DIB can carry
  // 16.
  const Case aCases[] = {
      {1, 0, 2, 8},  {4, 0, 16, 64}, {8, 0, 256, 1024}, {8, 20, 20, 80},
      {24, 0, 0, 0}, {16, 0, 0, 0},  {32, 0, 0, 0},     {24, 16, 16, 64},
  };
  for (const Case& c : aCases) {
    const Bytes h = Header(1, 1, c.nBits, BI_RGB, c.nUsed);
    EXPECT_EQ(GetDibColorCount(h.data()), c.nCount) << c.nBits << "/" << c.nUsed;
    EXPECT_EQ(GetDibColorTableSize(h.data()), c.nTable) << c.nBits << "/" << c.nUsed;
  }
}

TEST(DibConvert, LayoutRejectsBlocksThatDoNotHoldWhatTheyAnnounce) {
  Bytes aGood = Header(3, 2, 8, BI_RGB, 2);
  Append(aGood, Bytes(8 + 8, 0));  // two colours, two rows of 4 bytes
  DibLayout r;
  // The pixels start at 40 + 2 * 4 = 48. A row of 3 bytes is padded to 4, so two rows take 8 and
  // the block needs exactly 56 bytes.
  ASSERT_TRUE(GetDibLayout(aGood.data(), static_cast<uint32_t>(aGood.size()), r));
  EXPECT_EQ(r.nPixelOffset, 48u);
  EXPECT_EQ(r.nRowBytes, 4u);
  EXPECT_EQ(r.nImageSize, 8u);
  // One byte short cuts into the last row, and 30 bytes do not even hold the header.
  EXPECT_FALSE(GetDibLayout(aGood.data(), static_cast<uint32_t>(aGood.size() - 1), r));
  EXPECT_FALSE(GetDibLayout(aGood.data(), 30, r));

  // The width times 32 bits no longer fits in 32 bits, so a size calculated in that range could
  // wrap round to a small one.
  Bytes aHuge = Header(0x7FFFFFFF, 0x7FFFFFFF, 32);
  EXPECT_FALSE(GetDibLayout(aHuge.data(), static_cast<uint32_t>(aHuge.size()), r));
  // A negative height means that the top row comes first. It is refused although the 4 bytes of
  // its one row are present.
  Bytes aUpsideDown = Header(1, -1, 24);
  Append(aUpsideDown, Bytes(4, 0));
  EXPECT_FALSE(GetDibLayout(aUpsideDown.data(), static_cast<uint32_t>(aUpsideDown.size()), r));
  Bytes aBadSize = Header(1, 1, 24);
  // The header starts with its own size, so this block announces 20 bytes instead of 40.
  aBadSize[0] = 20;
  EXPECT_FALSE(GetDibLayout(aBadSize.data(), static_cast<uint32_t>(aBadSize.size()), r));
  // Masks of BI_BITFIELDS must fit behind the header too.
  Bytes aMasks = Header(1, 1, 16, 3);
  // The 4 bytes would be enough for the row alone, but three masks of 4 bytes have to come before
  // it. With 12 more bytes the pixels start at 40 + 12 = 52.
  Append(aMasks, Bytes(4, 0));
  EXPECT_FALSE(GetDibLayout(aMasks.data(), static_cast<uint32_t>(aMasks.size()), r));
  Append(aMasks, Bytes(12, 0));
  ASSERT_TRUE(GetDibLayout(aMasks.data(), static_cast<uint32_t>(aMasks.size()), r));
  EXPECT_EQ(r.nMaskOffset, 40u);
  EXPECT_EQ(r.nPixelOffset, 52u);
  // Compressed pixels: the image size the header gives is what GDI decodes.
  Bytes aRle = Header(4, 2, 8, BI_RLE8, 1);
  Append(aRle, Bytes(4 + 6, 0));
  // Byte 20 is the low byte of the image size field. The block holds 40 + 4 + 6 bytes, so 6 just
  // fits and 7 does not. Uncompressed, the same picture would need 8 bytes, which shows that the
  // size is not derived from width and height here.
  aRle[20] = 6;
  ASSERT_TRUE(GetDibLayout(aRle.data(), static_cast<uint32_t>(aRle.size()), r));
  EXPECT_EQ(r.nImageSize, 6u);
  aRle[20] = 7;
  EXPECT_FALSE(GetDibLayout(aRle.data(), static_cast<uint32_t>(aRle.size()), r));
}

class DibConvertTest : public NativeTest {};

TEST_F(DibConvertTest, WideningHonoursMasksAndFixesOnlyPlainSixteenBitsAtFiveFiveFive) {
  struct Case {
    const char* pName;
    uint16_t nBits;
    uint32_t nCompression;
    Bytes aMasks;
    Bytes aPixel;  // one pixel, padded to a row of 4 bytes
    Bytes aBgr;
  };
  // Components are shifted up with zeros below, not stretched to 255: five set bits give 0xF8 and
  // six give 0xFC. Output is in blue, green, red order, so when the masks take red from the lowest
  // byte, 11 22 33 comes out as 33 22 11. The fourth byte of a 32-bit pixel is dropped.
  const Case aCases[] = {
      {"16-bit plain is 5-5-5", 16, BI_RGB, {}, {0xFF, 0x7F, 0, 0}, {0xF8, 0xF8, 0xF8}},
      {"16-bit with 5-6-5 masks",
       16,
       3,
       {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
       {0xE0, 0x07, 0, 0},
       {0x00, 0xFC, 0x00}},
      {"32-bit plain", 32, BI_RGB, {}, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33}},
      {"32-bit with swapped masks",
       32,
       3,
       {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0},
       {0x11, 0x22, 0x33, 0x44},
       {0x33, 0x22, 0x11}},
  };
  for (const Case& c : aCases) {
    Bytes aDib = Header(1, 1, c.nBits, c.nCompression);
    Append(aDib, c.aMasks);
    Append(aDib, c.aPixel);
    const HGLOBAL hOld = ToBlock(aDib);
    const HGLOBAL hNew = ConvertDibTo24Bit(hOld);
    ASSERT_NE(hNew, hOld) << c.pName;
    const Bytes aOut = FromBlock(hNew);
    // A header of 40 bytes and one row: 3 bytes of pixel and 1 of padding. The padding is left out
    // of the colour comparison below.
    ASSERT_EQ(aOut.size(), 44u) << c.pName;
    const BITMAPINFOHEADER h = HeaderOf(aOut);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biSizeImage, 4u);
    EXPECT_EQ(Bytes(aOut.begin() + 40, aOut.begin() + 43), c.aBgr) << c.pName;
    GlobalFree(hNew);
  }
}

TEST_F(DibConvertTest, WideningLeavesOtherBlocksAndDropsAColourTable) {
  for (uint16_t nBits : std::initializer_list<uint16_t>{8, 24}) {
    Bytes aDib = Header(2, 2, nBits);
    // With 8 bits there are 1024 bytes of table and two rows of 4. With 24 bits a row of 6 bytes
    // is padded to 8, which makes 16 for two.
    Append(aDib, Bytes(nBits == 8 ? 1024 + 8 : 16, 0x5A));
    const HGLOBAL h = ToBlock(aDib);
    EXPECT_EQ(ConvertDibTo24Bit(h), h) << nBits;
    EXPECT_EQ(FromBlock(h), aDib);
    GlobalFree(h);
  }
  // A 16-bit DIB with an optimisation table of 2 colours: the 24-bit block announces none.
  Bytes aDib = Header(2, 1, 16, BI_RGB, 2);
  Append(aDib, {1, 2, 3, 0, 4, 5, 6, 0});
  // The words are 0x001F, full blue, and 0x7C00, full red. If the table were not skipped, its
  // bytes would be read as pixels instead.
  Append(aDib, {0x1F, 0x00, 0x00, 0x7C});
  const HGLOBAL hNew = ConvertDibTo24Bit(ToBlock(aDib));
  const Bytes aOut = FromBlock(hNew);
  EXPECT_EQ(HeaderOf(aOut).biClrUsed, 0u);
  EXPECT_EQ(Bytes(aOut.begin() + 40, aOut.end()), (Bytes{0xF8, 0, 0, 0, 0, 0xF8, 0, 0}));
  GlobalFree(hNew);
}

TEST_F(DibConvertTest, WideningKeepsTheBlockWhenMemoryRunsOut) {
  Bytes aDib = Header(1, 1, 16);
  Append(aDib, {0xFF, 0x7F, 0, 0});
  const HGLOBAL h = ToBlock(aDib);
  // Armed only after the source block exists, so that the allocation that fails is the one for the
  // wider block. The caller then still owns the old block, unchanged.
  FailNextGlobalAllocs(1);
  EXPECT_EQ(ConvertDibTo24Bit(h), h);
  EXPECT_EQ(FromBlock(h), aDib);
  GlobalFree(h);
}

// A 3 x 2 device bitmap with known pixels, through a DC of our own.
HBITMAP MakePicture(const COLORREF (&aPixels)[2][3]) {
  // The bitmap is made from the screen DC because a new memory DC has a monochrome bitmap
  // selected, and a bitmap compatible with that would lose the colours.
  const HDC hScreen = GetDC(0);
  const HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 3, 2);
  ReleaseDC(0, hScreen);
  const HDC hDC = CreateCompatibleDC(0);
  const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
  for (INT y = 0; y < 2; ++y) {
    for (INT x = 0; x < 3; ++x) SetPixel(hDC, x, y, aPixels[y][x]);
  }
  // Taken out of the DC before it is returned, since a bitmap can be selected in only one DC at a
  // time and cannot be deleted while selected. The caller owns it.
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  return hBitmap;
}

constexpr COLORREF aPicture[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                     {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 64, 32)}};
// The same colours as aPicture in the row by row order that Pixels returns, top row first. Both
// have to be changed together.
const std::vector<COLORREF> aPictureList = {RGB(255, 0, 0), RGB(0, 255, 0),     RGB(0, 0, 255),
                                            RGB(0, 0, 0),   RGB(255, 255, 255), RGB(128, 64, 32)};

TEST_F(DibConvertTest, DeviceBitmapToDibAndBack) {
  const HBITMAP hBitmap = MakePicture(aPicture);
  const HGLOBAL hDib = BitmapToDib(hBitmap, 0);
  ASSERT_NE(hDib, 0);
  const Bytes aDib = FromBlock(hDib);
  const BITMAPINFOHEADER h = HeaderOf(aDib);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 2);
  EXPECT_EQ(h.biBitCount, 24);
  // Three pixels take 9 bytes, padded to 12, and there are two rows.
  EXPECT_EQ(h.biSizeImage, 24u);
  ASSERT_EQ(aDib.size(), 40u + 24u);
  // Bottom row first, blue green red: the bottom row is black, white, (128, 64, 32).
  EXPECT_EQ(Bytes(aDib.begin() + 40, aDib.begin() + 52),
            (Bytes{0, 0, 0, 255, 255, 255, 32, 64, 128, 0, 0, 0}));

  const HBITMAP hBack = DibToBitmap(hDib);
  ASSERT_NE(hBack, 0);
  EXPECT_EQ(Pixels(hBack, 3, 2), aPictureList);
  DeleteObject(hBack);
  DeleteObject(hBitmap);
  GlobalFree(hDib);
}

TEST_F(DibConvertTest, MonochromeBitmapGivesATwoColourDib) {
  // A set bit is white: 0xA0 begins 101, so the top row is white, black, white, and 0x40 begins
  // 010 for the opposite row.
  const uint8_t aBits[] = {0xA0, 0x00, 0x40, 0x00};  // rows of 3 pixels, WORD-aligned
  const HBITMAP hBitmap = CreateBitmap(3, 2, 1, 1, aBits);
  const HGLOBAL hDib = BitmapToDib(hBitmap, 0);
  ASSERT_NE(hDib, 0);
  const Bytes aDib = FromBlock(hDib);
  EXPECT_EQ(HeaderOf(aDib).biBitCount, 1);
  ASSERT_EQ(aDib.size(), 40u + 8u + 8u);
  // Entry 0 is black and entry 1 white, which lets the bits keep their meaning in the DIB. The
  // pixels follow at 40 + 8 = 48, and rows are now padded to 4 bytes instead of 2, so the second
  // stored row is at 52.
  EXPECT_EQ(Bytes(aDib.begin() + 40, aDib.begin() + 48), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
  EXPECT_EQ(aDib[48], 0x40);  // the bottom row is stored first
  EXPECT_EQ(aDib[52], 0xA0);
  DeleteObject(hBitmap);
  GlobalFree(hDib);
}

TEST_F(DibConvertTest, FailuresLeaveNothingBehind) {
  EXPECT_EQ(BitmapToDib(0, 0), 0);
  const HBITMAP hBitmap = MakePicture(aPicture);
  // Armed right before the call, so the allocation that fails belongs to the conversion. The
  // source bitmap stays with the caller, who still deletes it.
  FailNextGlobalAllocs(1);
  EXPECT_EQ(BitmapToDib(hBitmap, 0), 0);
  DeleteObject(hBitmap);
  Bytes aCore(12 + 6 + 4, 0);
  aCore[0] = 12;
  const HGLOBAL hCore = ToBlock(aCore);
  EXPECT_EQ(DibToBitmap(hCore), 0) << "a 12-byte header is not ours";
  GlobalFree(hCore);
  EXPECT_EQ(StretchDibToDC(0, Point(), Size(1, 1), Point(), Size(1, 1), 0, SRCCOPY), 0);
}

TEST_F(DibConvertTest, HandleCopies) {
  // A null handle gives a 1 x 1 picture of either kind.
  const HBITMAP hPixel = CopyBitmapHandle(0, false);
  BITMAP aBitmap;
  ASSERT_EQ(GetObject(hPixel, sizeof aBitmap, &aBitmap), static_cast<INT>(sizeof aBitmap));
  EXPECT_EQ(aBitmap.bmWidth, 1);
  EXPECT_EQ(aBitmap.bmHeight, 1);
  DeleteObject(hPixel);
  // The second argument names the kind of handle, and with it the way to free the copy: GlobalFree
  // for a DIB block, DeleteObject for a bitmap.
  const HGLOBAL hPixelDib = CopyBitmapHandle(0, true);
  ASSERT_NE(hPixelDib, 0);
  EXPECT_EQ(HeaderOf(FromBlock(hPixelDib)).biWidth, 1);
  GlobalFree(hPixelDib);

  // A DIB block is copied byte for byte into a block of its own.
  Bytes aDib = Header(1, 1, 24);
  Append(aDib, {1, 2, 3, 0});
  const HGLOBAL hDib = ToBlock(aDib);
  const HGLOBAL hDibCopy = CopyBitmapHandle(hDib, true);
  EXPECT_NE(hDibCopy, hDib);
  EXPECT_EQ(FromBlock(hDibCopy), aDib);
  GlobalFree(hDib);
  GlobalFree(hDibCopy);
}

TEST_F(DibConvertTest, DeviceBitmapCopiesThroughTheScratchDC) {
  // The copy borrows a bitmap DC from the shared cache, and this case starts no library that would
  // make one. The cache is taken away again at the end.
  Data().pDCCache = std::make_unique<DCCache>();
  DCCache& aCache = *Data().pDCCache;
  const HBITMAP hBitmap = MakePicture(aPicture);
  const HBITMAP hCopy = CopyBitmapHandle(hBitmap, false);
  ASSERT_NE(hCopy, 0);
  EXPECT_NE(hCopy, hBitmap);
  EXPECT_EQ(aCache.GetSelectedBitmap(0), 0) << "the scratch DC is deselected afterwards";
  EXPECT_EQ(Pixels(hCopy, 3, 2), aPictureList);
  DeleteObject(hCopy);
  DeleteObject(hBitmap);
  Data().pDCCache.reset();
}

TEST_F(DibConvertTest, AreaCopiesThroughADibScale) {
  const HBITMAP hSource = MakePicture(aPicture);
  const HDC hSourceDC = CreateCompatibleDC(0);
  const HGDIOBJ hOldSource = SelectObject(hSourceDC, hSource);
  const HDC hScreen = GetDC(0);
  const HBITMAP hTarget = CreateCompatibleBitmap(hScreen, 4, 2);
  ReleaseDC(0, hScreen);
  const HDC hTargetDC = CreateCompatibleDC(0);
  const HGDIOBJ hOldTarget = SelectObject(hTargetDC, hTarget);
  // A white ground shows which pixels the copy reaches.
  PatBlt(hTargetDC, 0, 0, 4, 2, WHITENESS);

  // The middle column (green over white), stretched to two pixels at x 1.
  CopyAreaThroughDib(hTargetDC, Point(1, 0), Size(2, 2), Point(1, 0), Size(1, 2), hSourceDC,
                     SRCCOPY);
  // Both bitmaps leave their DCs before the DCs go, otherwise they could not be deleted below.
  SelectObject(hSourceDC, hOldSource);
  SelectObject(hTargetDC, hOldTarget);
  DeleteDC(hSourceDC);
  DeleteDC(hTargetDC);
  const COLORREF W = RGB(255, 255, 255);
  const COLORREF G = RGB(0, 255, 0);
  // Source column 1 has one green pixel, which doubles to x 1 and 2 of the top row. Columns 0 and
  // 3 keep the ground. The white source pixel below leaves the bottom row white throughout.
  EXPECT_EQ(Pixels(hTarget, 4, 2), (std::vector<COLORREF>{W, G, G, W, W, W, W, W}));
  DeleteObject(hSource);
  DeleteObject(hTarget);
}

}  // namespace

namespace {

win16::MachineConfig PaletteScreen() {
  win16::MachineConfig c;
  c.screenBitsPerPixel = 8;
  return c;
}

class DibPaletteScreenTest : public NativeTest {
 protected:
  // The screen depth is part of the machine the fixture sets up, so it has to be given to the
  // constructor and cannot be changed in the test body.
  DibPaletteScreenTest() : NativeTest(PaletteScreen()) {}
};

TEST_F(DibPaletteScreenTest, DibsOfAPaletteScreenCarryTheSystemPalette) {
  ASSERT_TRUE(StartLibrary());
  System::InitSystemPalette();
  ASSERT_NE(Data().hSystemPalette, 0);
  const HDC hScreen = GetDC(0);
  const HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 2, 1);
  ReleaseDC(0, hScreen);
  const HGLOBAL hDib = BitmapToDib(hBitmap, 0);
  ASSERT_NE(hDib, 0);
  const Bytes aDib = FromBlock(hDib);
  EXPECT_EQ(HeaderOf(aDib).biBitCount, 8);
  // An 8-bit DIB has 256 colours of 4 bytes, and its single row of 2 pixels is padded to 4.
  ASSERT_EQ(aDib.size(), 40u + 1024u + 4u);
  // Nothing realized the system palette before: the conversion did, so the screen's colours,
  // which the table holds, now include the colour cube, (51, 102, 153) among them.
  auto HasCubeColour = [](const Bytes& a) {
    // Searches by value, since the test does not rely on where the colour ends up. Entries are
    // stored blue first with a zero at the end, so (51, 102, 153) appears as 153, 102, 51, 0.
    for (size_t i = 0; i < 256; ++i) {
      if (Bytes(a.begin() + 40 + 4 * i, a.begin() + 44 + 4 * i) == Bytes{153, 102, 51, 0})
        return true;
    }
    return false;
  };
  EXPECT_TRUE(HasCubeColour(aDib));
  GlobalFree(hDib);
  DeleteObject(hBitmap);
  EndLibrary();
}

}  // namespace
