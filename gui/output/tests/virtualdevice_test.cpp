// The virtual device: its forms, its bitmap and its DC.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/foundationdata.h"
#include "output/outputdata.h"
#include "output/virtualdevice.h"
#include "outputfixture.h"

namespace {

// Exercises a VirtualDevice through its pixels and the bitmap, DC and palette handles it holds:
// what a size change keeps, erases or refuses, what a reference device passes on, and who deletes
// which handle. The sizing tests take a device from WhiteDevice, paint it with Blacken and read it
// with Mask, where '#' is black and '.' the white background. The palette and DC tests end their
// devices in an inner block and then look at the GDI objects that are left.
class VirtualDeviceTest : public outtest::MachineTest {};

using outtest::Blacken;
using outtest::Mask;

std::unique_ptr<VirtualDevice> WhiteDevice() {
  auto pDev = std::make_unique<VirtualDevice>();
  pDev->SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  return pDev;
}

TEST_F(VirtualDeviceTest, StartsAsOnePixelOfBackground) {
  auto pDev = WhiteDevice();
  EXPECT_EQ(pDev->GetOutDevType(), OUTDEV_VIRDEV);
  EXPECT_EQ(pDev->GetOutputSizePixel(), Size(1, 1));
  EXPECT_NE(pDev->GetBitmapHandle(), 0);
  EXPECT_TRUE(pDev->UsesDCCache());
  EXPECT_EQ(pDev->GetResolution().nX, 96);
}

TEST_F(VirtualDeviceTest, ZeroSizeMakesOnePixel) {
  auto pDev = WhiteDevice();
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(10, 10)));
  // One zero is enough to fall back to a single pixel: 0 x 50 gives 1 x 1 and not 1 x 50, and
  // still counts as success.
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(0, 50)));
  EXPECT_EQ(pDev->GetOutputSizePixel(), Size(1, 1));
  // Sizes GDI cannot take are refused and keep the bitmap.
  EXPECT_FALSE(pDev->SetOutputSizePixel(Size(-3, 4)));
  EXPECT_EQ(pDev->GetOutputSizePixel(), Size(1, 1));
}

TEST_F(VirtualDeviceTest, GrowingWithoutEraseKeepsThePicture) {
  auto pDev = WhiteDevice();
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(3, 3)));
  Blacken(*pDev);
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(5, 4), false));
  // The old 3 x 3 picture stays at the top left, so the two new columns and the new row show the
  // background brush.
  const std::vector<std::string> aGrown = {"###..", "###..", "###..", "....."};
  EXPECT_EQ(Mask(*pDev), aGrown);
  // Shrinking keeps the top left too.
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(4, 2), false));
  const std::vector<std::string> aShrunk = {"###.", "###."};
  EXPECT_EQ(Mask(*pDev), aShrunk);
}

TEST_F(VirtualDeviceTest, SameSizeErasesOnlyWhenAsked) {
  auto pDev = WhiteDevice();
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(2, 2)));
  Blacken(*pDev);
  // A call with the size the device already has must keep this handle: the erase flag decides
  // about the pixels, not about a new bitmap.
  const uint16_t hBitmap = pDev->GetBitmapHandle();
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(2, 2), false));
  EXPECT_EQ(pDev->GetBitmapHandle(), hBitmap);
  EXPECT_EQ(Mask(*pDev), (std::vector<std::string>{"##", "##"}));
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(2, 2), true));
  EXPECT_EQ(pDev->GetBitmapHandle(), hBitmap);
  EXPECT_EQ(Mask(*pDev), (std::vector<std::string>{"..", ".."}));
}

TEST_F(VirtualDeviceTest, TheBitmapComesBackWithEveryDC) {
  auto pDev = WhiteDevice();
  ASSERT_TRUE(pDev->SetOutputSizePixel(Size(3, 1)));
  Blacken(*pDev);
  pDev->ReleaseDC();
  EXPECT_FALSE(pDev->HasDC());
  EXPECT_EQ(Mask(*pDev), (std::vector<std::string>{"###"}));
}

TEST_F(VirtualDeviceTest, CompatibleWithAnotherDevice) {
  VirtualDevice aScreen;
  // The cast picks the constructor for a reference device. Passed as a VirtualDevice, aScreen
  // would match the copy constructor better.
  VirtualDevice aFromVirtual(static_cast<OutputDevice&>(aScreen));
  EXPECT_TRUE(aFromVirtual.UsesDCCache());
  EXPECT_EQ(aFromVirtual.GetOutputSizePixel(), Size(1, 1));

  outtest::TestPrinterDevice aPrinter;
  VirtualDevice aFromPrinter(aPrinter);
  EXPECT_FALSE(aFromPrinter.UsesDCCache());
  ASSERT_TRUE(aFromPrinter.SetOutputSizePixel(Size(4, 4)));
  EXPECT_EQ(aFromPrinter.GetOutputSizePixel(), Size(4, 4));
}

TEST_F(VirtualDeviceTest, CopiesTheTopLevelPaletteOfAWindow) {
  win16::HWND hWnd = outtest::MakeWindow();
  ASSERT_NE(hWnd, 0);
  struct {
    // LOGPALETTE ends in an array of one entry; aMore lies right behind it and gives room for
    // entries 1 and 2.
    win16::LOGPALETTE aLog;
    win16::PALETTEENTRY aMore[2];
  } aPal;
  aPal.aLog.palNumEntries = 3;
  aPal.aLog.palPalEntry[0] = {255, 0, 0, 0};
  aPal.aMore[0] = {0, 255, 0, 0};
  aPal.aMore[1] = {0, 0, 255, 0};
  win16::HPALETTE hPal = win16::CreatePalette(&aPal.aLog);
  ASSERT_NE(hPal, 0);
  // Counted with hPal already in it: the device's copy adds one, and the count after the block
  // shows that the copy is deleted and hPal is not.
  const int nPalettes = win16::GetGdiCensus().palettes;
  {
    outtest::TestWindowDevice aWindow(hWnd, hPal);
    VirtualDevice aDev(aWindow);
    EXPECT_TRUE(aDev.UsesDCCache());
    const uint16_t hCopy = aDev.GetPaletteHandle();
    ASSERT_NE(hCopy, 0);
    EXPECT_NE(hCopy, hPal);
    win16::PALETTEENTRY aEntries[3];
    ASSERT_EQ(win16::GetPaletteEntries(hCopy, 0, 3, aEntries), 3);
    EXPECT_EQ(aEntries[2], (win16::PALETTEENTRY{0, 0, 255, 0}));
    EXPECT_EQ(win16::GetGdiCensus().palettes, nPalettes + 1);
  }
  EXPECT_EQ(win16::GetGdiCensus().palettes, nPalettes);
  win16::DeleteObject(hPal);
  win16::DestroyWindow(hWnd);
}

TEST_F(VirtualDeviceTest, TakesOverAHandedDCOnce) {
  win16::HDC hHanded = win16::CreateCompatibleDC(0);
  ASSERT_NE(hHanded, 0);
  GetOutputData()->hHandOverDC = hHanded;
  {
    VirtualDevice aDev;
    ASSERT_TRUE(aDev.AcquireDC());
    EXPECT_EQ(aDev.GetDC(), hHanded);
    EXPECT_TRUE(aDev.IsForeignDC());
    EXPECT_FALSE(aDev.UsesDCCache());
    EXPECT_EQ(GetOutputData()->hHandOverDC, 0);
    // Another device does not get it.
    VirtualDevice aOther;
    // aDev still holds the handed DC here, and the cleared slot leaves aOther to get one of its
    // own.
    ASSERT_TRUE(aOther.AcquireDC());
    EXPECT_NE(aOther.GetDC(), hHanded);
  }
  // The device left the DC alive: its owner deletes it.
  EXPECT_TRUE(win16::DeleteDC(hHanded));
}

}  // namespace
