/*
 * Checks bitmaps and icons from the outside: what they load from resources, when copies share a
 * record, and which native handles they create, keep or destroy. The tests put handles in and take
 * them out through System, then look at the pixels, headers or palettes behind them. The fixture
 * compares the number of GDI objects and global memory blocks before and after a test, so a test
 * must free the handles it still owns and leave alone those a bitmap or icon has taken over. A
 * leak therefore fails in TearDown, not at the line that caused it.
 */
#include "foundation/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dibtools.h"
#include "foundation/icon.h"
#include "foundation/resourceid.h"
#include "foundation/system.h"
#include "nativefixture.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using namespace win16;
using namespace dibtools;

class BitmapTest : public restest::ResourceTest {
 protected:
  // Bitmap resources 1 and 2 name the same native bitmap, loaded as a DIB by the first and as a
  // device bitmap by the second. Resource 3 names none, and 4 names native bitmap 6, which is not
  // defined. Pixels are stored blue, green, red, so 0 0 255 is red; the last two zeros pad the row
  // to 8 bytes.
  BitmapTest() {
    // Native bitmap 5: a packed 2 x 1 DIB of 24 bits, red then green.
    SetProgramResources(R"(
native 2 5 {
  bytes 40 0 0 0  2 0 0 0  1 0 0 0  1 0 24 0
  bytes 0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0
  bytes 0 0 255 0 255 0 0 0
}
resource Bitmap 1 { word 1 word 5 string "dib" }
resource Bitmap 2 { word 0 word 5 string "" }
resource Bitmap 3 { word 0 word 0xFFFF string "" }
resource Bitmap 4 { word 0 word 6 string "" }
resource Icon 1 { word 3 word 0 word 0xFFFF string "" }
resource Icon 2 { word 3 word 0 word 7 string "" }
resource Icon 3 { word 1 word 0 word 8 string "" }
icon 7 { image 70 { colors 0xFF0000 0x0000FF rows "01" ".1" } }
)");
    ResetStandardIcons();
    // Counted after the resources are set and the icons reset, so that TearDown sees only what the
    // test body changed.
    aCensus = GetGdiCensus();
    nBlocks = GlobalBlockCount();
  }
  ~BitmapTest() override { ResetStandardIcons(); }
  // Runs when the locals of the test body are gone, so their bitmaps and icons have already let go
  // of their handles.
  void TearDown() override {
    EXPECT_EQ(GetGdiCensus(), aCensus);
    EXPECT_EQ(GlobalBlockCount(), nBlocks);
  }

  GdiCensus aCensus;
  DWORD nBlocks = 0;
};

TEST_F(BitmapTest, ResourceKinds) {
  const Bitmap aDib((ResourceId(1)));
  ASSERT_FALSE(aDib.IsEmpty());
  EXPECT_TRUE(System::IsBitmapHandleDIB(aDib));
  EXPECT_EQ(aDib.GetSizePixel(), Size(2, 1));
  EXPECT_EQ(aDib.GetColorCount(), 0x1000000u);
  // The picture alone, without the header: 2 pixels of 3 bytes are 6, rounded up to a multiple of
  // 4.
  EXPECT_EQ(aDib.GetSizeBytes(), 8u);

  const Bitmap aDevice((ResourceId(2)));
  ASSERT_FALSE(aDevice.IsEmpty());
  EXPECT_FALSE(System::IsBitmapHandleDIB(aDevice));
  EXPECT_EQ(aDevice.GetSizePixel(), Size(2, 1));
  EXPECT_EQ(Pixels(System::GetBitmapHandle(aDevice), 2, 1),
            (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0)}));

  for (uint16_t nId :
       std::initializer_list<uint16_t>{3, 4}) {  // no bitmap, and a native bitmap that is missing
    const Bitmap aNone((ResourceId(nId)));
    EXPECT_TRUE(aNone.IsEmpty()) << nId;
    EXPECT_EQ(aNone.GetColorCount(), 0u);
    EXPECT_EQ(aNone.GetSizePixel(), Size());
    EXPECT_EQ(System::GetBitmapHandle(aNone), 0);
    EXPECT_EQ(System::GetBitmapHandleCopy(aNone, true), 0);
  }
  // The depth must be back at 0 even after the loads that found no bitmap.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

// Bitmaps compare by the record they share, not by their pictures: two loads of one resource look
// alike and still differ.
TEST_F(BitmapTest, SharingAndEquality) {
  Bitmap a((ResourceId(2)));
  const Bitmap b((ResourceId(2)));
  EXPECT_NE(a, b) << "two loads give two handles";
  Bitmap aCopy(a);
  EXPECT_EQ(aCopy, a);
  EXPECT_NE(Bitmap(), a);
  EXPECT_EQ(Bitmap(), Bitmap());
  aCopy = b;
  EXPECT_EQ(aCopy, b);
  aCopy = aCopy;
  EXPECT_EQ(aCopy, b);
  // aCopy has moved on to b's record, so a was the last holder of its own; the handle must go
  // here, which the census in TearDown confirms.
  a = Bitmap();
  EXPECT_TRUE(a.IsEmpty());
}

TEST_F(BitmapTest, DeviceBitmapCountsItsColours) {
  const HDC hScreen = GetDC(0);
  Bitmap aScreen;
  System::SetBitmapHandle(aScreen, CreateCompatibleBitmap(hScreen, 4, 2), false, false);
  ReleaseDC(0, hScreen);
  EXPECT_EQ(aScreen.GetColorCount(), 0x1000000u);
  // 4 x 2 pixels at 4 bytes each.
  EXPECT_EQ(aScreen.GetSizeBytes(), 32u);
  Bitmap aMono;
  System::SetBitmapHandle(aMono, CreateBitmap(16, 2, 1, 1, nullptr), false, false);
  EXPECT_EQ(aMono.GetColorCount(), 2u);
  // 16 pixels of one bit take 2 bytes a row, so two rows make 4. Device bitmap rows are padded to
  // 2 bytes; the 4-byte rows of a DIB would give 8.
  EXPECT_EQ(aMono.GetSizeBytes(), 4u);
}

std::vector<uint8_t> SixteenBitDib() {
  BITMAPINFOHEADER h;
  h.biWidth = 1;
  h.biHeight = 1;
  h.biBitCount = 16;
  // The header is followed by one row: a pixel of 2 bytes, padded to 4.
  std::vector<uint8_t> a(sizeof h + 4, 0);
  std::memcpy(a.data(), &h, sizeof h);
  a[40] = 0xFF;
  a[41] = 0x7F;  // white in 5-5-5
  return a;
}

// Reads the header at the start of a global block, so h must be the handle of a DIB; a device
// bitmap's handle is no memory block.
uint16_t BitCountOf(HGLOBAL h) {
  const auto* p = static_cast<const BITMAPINFOHEADER*>(GlobalLock(h));
  const uint16_t n = p->biBitCount;
  GlobalUnlock(h);
  return n;
}

TEST_F(BitmapTest, SetBitmapHandleWidensAndLeavesSharedCopiesAlone) {
  Bitmap a((ResourceId(1)));
  const Bitmap aShared(a);
  const uint16_t hShared = System::GetBitmapHandle(aShared);

  const HGLOBAL hSixteen = ToBlock(SixteenBitDib());
  // The copy is what gets widened and put into a new record; a leaves the record it shared with
  // aShared, whose handle must survive.
  EXPECT_TRUE(System::SetBitmapHandle(a, hSixteen, true, true));
  EXPECT_EQ(BitCountOf(System::GetBitmapHandle(a)), 24);
  EXPECT_EQ(a.GetSizeBytes(), 4u);
  EXPECT_EQ(BitCountOf(hSixteen), 16) << "a copy was taken; the caller's block is its own";
  GlobalFree(hSixteen);

  EXPECT_EQ(System::GetBitmapHandle(aShared), hShared);
  EXPECT_EQ(aShared.GetSizePixel(), Size(2, 1));
  EXPECT_EQ(BitCountOf(hShared), 24);
}

TEST_F(BitmapTest, SetBitmapHandleWithTheBitmapsOwnHandle) {
  Bitmap a((ResourceId(1)));
  const uint16_t hOwn = System::GetBitmapHandle(a);
  // Copied before the bitmap lets its only record go.
  EXPECT_TRUE(System::SetBitmapHandle(a, hOwn, true, true));
  EXPECT_NE(System::GetBitmapHandle(a), hOwn);
  EXPECT_EQ(a.GetSizePixel(), Size(2, 1));
  EXPECT_EQ(BitCountOf(System::GetBitmapHandle(a)), 24);
  // Handed over without a copy, the own handle stays as it is.
  const uint16_t hCopy = System::GetBitmapHandle(a);
  const Bitmap aShared(a);
  // aShared holds the same record. A second record around the same handle would have two owners
  // free it, so SetBitmapHandle returns early and both bitmaps stay equal.
  System::SetBitmapHandle(a, hCopy, true, false);
  EXPECT_EQ(System::GetBitmapHandle(a), hCopy);
  EXPECT_EQ(a, aShared);
  EXPECT_EQ(a.GetSizePixel(), Size(2, 1));
  // Handle 0 leaves no record.
  System::SetBitmapHandle(a, 0, false, false);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(aShared.GetSizePixel(), Size(2, 1));
}

TEST_F(BitmapTest, CountsStopShortOfWrapping) {
  // 65,536 holders of one record: past 65,534 each further holder gets a record (and handle)
  // of its own, so the count never wraps while the record is held.
  const Bitmap aDib((ResourceId(1)));
  // aDib is holder 1, so element i brings the count to i + 2. Element 0xFFFC (65,532) reaches
  // 65,534, the highest count allowed; 0xFFFD finds it full and gets a copy.
  std::vector<Bitmap> aBitmaps(0xFFFF, aDib);
  EXPECT_EQ(System::GetBitmapHandle(aBitmaps[0xFFFC]), System::GetBitmapHandle(aDib));
  EXPECT_NE(System::GetBitmapHandle(aBitmaps[0xFFFD]), System::GetBitmapHandle(aDib));
  EXPECT_EQ(aBitmaps[0xFFFE].GetSizePixel(), Size(2, 1));
  aBitmaps.clear();
  EXPECT_EQ(aDib.GetSizePixel(), Size(2, 1));
  Bitmap aLast;
  // With the vector gone the count has dropped to 1 again, so a new holder shares instead of
  // copying.
  aLast = aDib;
  EXPECT_EQ(System::GetBitmapHandle(aLast), System::GetBitmapHandle(aDib));

  const uint8_t aAnd[4] = {0, 0, 0, 0};
  const uint8_t aXor[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const HICON hOwned = CreateIcon(0, 1, 1, 1, 1, aAnd, aXor);
  {
    Icon aIcon;
    System::SetIconHandle(aIcon, hOwned, true);
    std::vector<Icon> aIcons(0xFFFF, aIcon);
    // aIcon is the first holder, so the limit falls between the same two elements as for the
    // bitmaps.
    EXPECT_EQ(System::GetIconHandle(aIcons[0xFFFC]), hOwned);
    EXPECT_NE(System::GetIconHandle(aIcons[0xFFFD]), hOwned);
    aIcons.clear();
    EXPECT_EQ(System::GetIconHandle(aIcon), hOwned);
    // The standard icons count their holders the same way and are never freed.
    std::vector<Icon> aStandard(0x10000, Icon(3));
  }
  EXPECT_FALSE(DestroyIcon(hOwned)) << "destroyed with its last icon";
  EXPECT_EQ(System::GetIconHandle(Icon(3)), LoadIcon(0, IDI_HAND));
}

TEST_F(BitmapTest, HandleCopiesOfEitherKind) {
  const Bitmap aDib((ResourceId(1)));
  const HBITMAP hDevice = System::GetBitmapHandleCopy(aDib, false);
  EXPECT_EQ(Pixels(hDevice, 2, 1), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0)}));
  Bitmap aBack;
  // The answer is the DIB flag passed in, so false is no failure. aBack now owns hDevice, and the
  // test must not delete it.
  EXPECT_FALSE(System::SetBitmapHandle(aBack, hDevice, false, false));
  const HGLOBAL hDib = System::GetBitmapHandleCopy(aBack, true);
  ASSERT_NE(hDib, 0);
  EXPECT_EQ(BitCountOf(hDib), 24);
  GlobalFree(hDib);
  const HGLOBAL hDibCopy = System::GetBitmapHandleCopy(aDib, true);
  EXPECT_NE(hDibCopy, System::GetBitmapHandle(aDib));
  GlobalFree(hDibCopy);
}

TEST_F(BitmapTest, StandardIconsOutliveTheirCopies) {
  const HICON hHand = LoadIcon(0, IDI_HAND);
  {
    Icon a(3);
    Icon b(a);
    Icon c;
    c = b;
    EXPECT_EQ(System::GetIconHandle(a), hHand);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, Icon());
  }
  // The system icon was not destroyed: it still draws.
  const HDC hDC = GetDC(0);
  EXPECT_TRUE(DrawIcon(hDC, 0, 0, hHand));
  ReleaseDC(0, hDC);
  EXPECT_EQ(System::GetIconHandle(Icon(3)), hHand);
  // There is no standard icon of this number, which gives an icon without a handle rather than a
  // default one.
  EXPECT_EQ(System::GetIconHandle(Icon(5)), 0);
  EXPECT_EQ(Icon(ResourceId(1)), Icon(3))
      << "a resource naming no native icon takes the standard one";
  // Even an empty icon answers a size, the system's icon size.
  EXPECT_EQ(Icon().GetSizePixel(), Size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
}

TEST_F(BitmapTest, IconHandlesOwnedOrNot) {
  const uint8_t aAnd[4] = {0, 0, 0, 0};
  const uint8_t aXor[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const HICON hOwned = CreateIcon(0, 1, 1, 1, 1, aAnd, aXor);
  const HICON hKept = CreateIcon(0, 1, 1, 1, 1, aAnd, aXor);
  ASSERT_TRUE(hOwned && hKept);
  {
    Icon a;
    System::SetIconHandle(a, hOwned, true);
    EXPECT_EQ(System::GetIconHandle(a), hOwned);
    Icon b;
    System::SetIconHandle(b, hKept, false);
  }
  EXPECT_FALSE(DestroyIcon(hOwned)) << "destroyed with its last icon";
  // Destroying hKept here is the test's duty, since b left it alone; it also proves that the
  // handle was still valid.
  EXPECT_TRUE(DestroyIcon(hKept)) << "not owned: still there";
}

}  // namespace

namespace {

// A 1 x 1 DIB of 4 bits with 16 colours: entry i is (i, 2i, 3i).
std::vector<uint8_t> FourBitDib() {
  BITMAPINFOHEADER h;
  h.biWidth = 1;
  h.biHeight = 1;
  h.biBitCount = 4;
  // 40 bytes of header, 16 colours of 4 bytes, and one row padded to 4 bytes.
  std::vector<uint8_t> a(sizeof h + 64 + 4, 0);
  std::memcpy(a.data(), &h, sizeof h);
  for (int i = 0; i < 16; ++i) {
    // A table entry is stored blue, green, red, so the third component, 3i, comes first.
    a[40 + 4 * i] = static_cast<uint8_t>(3 * i);
    a[41 + 4 * i] = static_cast<uint8_t>(2 * i);
    a[42 + 4 * i] = static_cast<uint8_t>(i);
  }
  return a;
}

TEST_F(BitmapTest, PalettesOfDibs) {
  Bitmap a;
  System::SetBitmapHandle(a, ToBlock(FourBitDib()), true, false);
  const Palette aTable = a.GetPalette();
  ASSERT_EQ(aTable.GetEntryCount(), 16);
  // A byte is widened by repeating it in both halves: 5 * 257 is 0x0505, and 255 would give
  // 0xFFFF.
  EXPECT_EQ(aTable.GetEntry(5), User(5 * 257, 10 * 257, 15 * 257));
  EXPECT_EQ(Bitmap().GetPalette().GetEntryCount(), 0);

  // The table is cleared, then two entries are filled; the shared copy keeps all.
  const Bitmap aShared(a);
  const Color aTwo[2] = {User(0xFF00, 0, 0), User(0, 0, 0xAB00)};
  // The answer is the size of the bitmap's table, 16, and not the 2 colours supplied.
  EXPECT_EQ(a.SetPalette(Palette(2, aTwo)), 16);
  const Palette aNew = a.GetPalette();
  // Only the high byte fits into the table and is repeated on the way back: 0xFF00 is read as
  // 0xFFFF and 0xAB00 as 0xABAB.
  EXPECT_EQ(aNew.GetEntry(0), User(0xFFFF, 0, 0));
  EXPECT_EQ(aNew.GetEntry(1), User(0, 0, 0xABAB));
  EXPECT_EQ(aNew.GetEntry(2), User(0, 0, 0));
  EXPECT_EQ(aNew.GetEntry(15), User(0, 0, 0));
  EXPECT_EQ(aShared.GetPalette().GetEntry(0), User(0, 0, 0));
  EXPECT_NE(a, aShared);
}

TEST_F(BitmapTest, SetPaletteTurnsADeviceBitmapIntoADib) {
  Bitmap a((ResourceId(2)));
  // Taken with the device bitmap loaded, so its deletion shows as one bitmap fewer.
  const GdiCensus aHeld = GetGdiCensus();
  const Color aOne[1] = {User(0x1200, 0x3400, 0x5600)};
  EXPECT_EQ(a.SetPalette(Palette(1, aOne)), 0) << "a 24-bit picture has no colour table";
  EXPECT_TRUE(System::IsBitmapHandleDIB(a));
  EXPECT_EQ(GetGdiCensus().bitmaps, aHeld.bitmaps - 1) << "the device bitmap is deleted";
  EXPECT_EQ(GetGdiCensus().palettes, aHeld.palettes) << "the native palette is deleted";
  EXPECT_EQ(a.GetSizePixel(), Size(2, 1));
}

TEST_F(BitmapTest, NativePalettesTakeTheHighBytes) {
  const Color aColors[3] = {User(0x12FF, 0x3400, 0x56AA), Color(COL_LIGHTGRAY), Color()};
  const HPALETTE h = System::CreateNativePalette(Palette(3, aColors));
  ASSERT_NE(h, 0);
  PALETTEENTRY aEntries[3];
  ASSERT_EQ(GetPaletteEntries(h, 0, 3, aEntries), 3);
  // The low bytes are cut off, not rounded: 0x12FF gives 0x12 and 0x56AA gives 0x56.
  EXPECT_EQ(aEntries[0], (PALETTEENTRY{0x12, 0x34, 0x56, 0}));
  EXPECT_EQ(aEntries[1], (PALETTEENTRY{0xC0, 0xC0, 0xC0, 0}));
  EXPECT_EQ(aEntries[2], (PALETTEENTRY{0, 0, 0, 0}));
  // The new palette belongs to the caller.
  DeleteObject(h);
  // A screen of 24 bits has no palette to make.
  System::InitSystemPalette();
  EXPECT_EQ(GetFoundationData()->hSystemPalette, 0);
}

// Icons named by their resources come from the module of the resource library: the program's
// own are its shared icons; a library's are copied into the program, so that they outlive it.
TEST_F(BitmapTest, IconsFromModules) {
  // The library's icon has the same number as the program's, 7, but is all green, so a load from
  // the wrong module would show in the pixels.
  WriteLibrary("knicons", R"(
icon 7 { image 70 { colors 0x00FF00 rows "00" "00" } }
resource Icon 1 { word 3 word 0 word 7 string "" }
)");
  const HINSTANCE hSelf = GetFoundationData()->hInstance;
  const HDC hDC = CreateCompatibleDC(0);
  const HBITMAP hTarget = CreateBitmap(2, 2, 1, 24, nullptr);
  const HGDIOBJ hOld = SelectObject(hDC, hTarget);
  auto Drawn = [&](uint16_t hIcon) {
    PatBlt(hDC, 0, 0, 2, 2, WHITENESS);
    // An empty result means that the handle is no icon any more; the end of the test relies on
    // this.
    if (!DrawIcon(hDC, 0, 0, hIcon)) return std::vector<COLORREF>();
    std::vector<COLORREF> a;
    for (INT y = 0; y < 2; ++y)
      for (INT x = 0; x < 2; ++x) a.push_back(GetPixel(hDC, x, y));
    return a;
  };
  {
    const Icon aOwn((ResourceId(2)));
    const uint16_t hOwn = System::GetIconHandle(aOwn);
    EXPECT_EQ(hOwn, LoadIcon(hSelf, MAKEINTRESOURCE(7)));
    // In the rows of icon 7, 0 is red and 1 is blue, while the dot is transparent and lets the
    // whitened target show through.
    EXPECT_EQ(Drawn(hOwn), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255),
                                                  RGB(255, 255, 255), RGB(0, 0, 255)}));
    EXPECT_NE(aOwn, Icon(3));
    // A native icon that is not there gives an icon without a handle.
    EXPECT_EQ(System::GetIconHandle(Icon(ResourceId(3))), 0);

    // Declared outside the block so that the handle can be tried again once the library has gone.
    uint16_t hForeign = 0;
    {
      ResourceManager aLibrary("KNICONS.DLL");
      const Icon aForeign(ResourceId(1, &aLibrary));
      hForeign = System::GetIconHandle(aForeign);
      EXPECT_EQ(hForeign, LoadIcon(aLibrary.GetLibrary()->hModule, MAKEINTRESOURCE(7)));
      EXPECT_EQ(Drawn(hForeign), std::vector<COLORREF>(4, RGB(0, 255, 0)));
      // The library's icon is shared, its copies in the program are not.
      const Icon aAgain(ResourceId(1, &aLibrary));
      EXPECT_EQ(System::GetIconHandle(aAgain), hForeign);
      // Both icons have the same handle and still differ, because each load made a record of its
      // own.
      EXPECT_NE(aAgain, aForeign);
    }
    EXPECT_TRUE(Drawn(hForeign).empty()) << "gone with its library";
  }
  // The bitmap must be out of the DC before it is deleted, as GDI does not delete a selected one,
  // and the census would then find it.
  SelectObject(hDC, hOld);
  DeleteObject(hTarget);
  DeleteDC(hDC);
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
