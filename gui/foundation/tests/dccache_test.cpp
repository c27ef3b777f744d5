#include "foundation/dccache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nativefixture.h"

namespace {

using namespace win16;

// A device as the output devices behave towards the cache: a window device gives its DC
// back to the system after clearing its slot; a virtual device only gives up its slot.
class FakeDevice : public DCCacheDevice {
 public:
  FakeDevice(DCCache& rNewCache, HWND hNewWnd, bool bNewVirtual)
      : rCache(rNewCache), hWnd(hNewWnd), bVirtual(bNewVirtual) {}
  virtual ~FakeDevice() = default;

  uint16_t GetDCCacheWindow() const override { return hWnd; }
  bool ReleaseDC() override {
    ++nReleases;
    if (hDC == 0) return true;
    if (bVirtual) {
      rCache.ReleaseVirtualDeviceDC(this);
    } else {
      rCache.ReleaseWindowDC(this);
      win16::ReleaseDC(hWnd, hDC);
    }
    hDC = 0;
    return true;
  }
  // What a drawing call does: take a DC when none is held.
  HDC Acquire() {
    if (hDC == 0) hDC = bVirtual ? rCache.GetVirtualDeviceDC(this) : rCache.GetWindowDC(this);
    return hDC;
  }
  HDC DC() const { return hDC; }
  int Releases() const { return nReleases; }

 private:
  DCCache& rCache;
  HWND hWnd;
  bool bVirtual;
  HDC hDC = 0;
  int nReleases = 0;
};

class DCCacheTest : public NativeTest {
 protected:
  DCCacheTest() {
    WNDCLASS aClass;
    aClass.lpfnWndProc = DefWindowProc;
    aClass.lpszClassName = "CacheTestWindow";
    RegisterClass(&aClass);
  }
  HWND MakeWindow() {
    return CreateWindow("CacheTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0, 0,
                        nullptr);
  }
};

TEST_F(DCCacheTest, AThirdWindowTakesTheSlotOfTheFirstHolderThatIsNotPinned) {
  const GdiCensus aBase = GetGdiCensus();
  {
    DCCache aCache;
    FakeDevice a(aCache, MakeWindow(), false), b(aCache, MakeWindow(), false),
        c(aCache, MakeWindow(), false);
    ASSERT_NE(a.Acquire(), 0);
    ASSERT_NE(b.Acquire(), 0);
    EXPECT_EQ(aCache.GetWindowDCCount(), 2);

    ASSERT_NE(c.Acquire(), 0);
    EXPECT_EQ(a.DC(), 0) << "the first holder gave its DC back";
    EXPECT_EQ(a.Releases(), 1);
    EXPECT_EQ(aCache.GetWindowSlot(0), &c);
    EXPECT_EQ(aCache.GetWindowSlot(1), &b);

    // With c pinned, a asks again: b is the first holder that is not pinned.
    aCache.Pin(&c);
    ASSERT_NE(a.Acquire(), 0);
    EXPECT_EQ(b.DC(), 0);
    EXPECT_NE(c.DC(), 0);
    EXPECT_EQ(aCache.GetWindowSlot(1), &a);
    aCache.Unpin(&b);  // names another device: no effect
    EXPECT_EQ(aCache.GetPinned(), &c);

    // After the message every holder gives its DC back and the pin goes.
    aCache.ReleaseAll();
    EXPECT_EQ(aCache.GetWindowDCCount(), 0);
    EXPECT_EQ(a.DC(), 0);
    EXPECT_EQ(c.DC(), 0);
    EXPECT_EQ(aCache.GetPinned(), nullptr);
    EXPECT_EQ(GetGdiCensus(), aBase);
  }
  EXPECT_EQ(GetGdiCensus(), aBase);
}

TEST_F(DCCacheTest, ASecondSlotPinnedLetsTheFirstGoAndReleasingNothingIsANoOp) {
  DCCache aCache;
  FakeDevice a(aCache, MakeWindow(), false), b(aCache, MakeWindow(), false),
      c(aCache, MakeWindow(), false);
  ASSERT_NE(a.Acquire(), 0);
  aCache.ReleaseWindowDC(&b);  // holds nothing
  EXPECT_EQ(aCache.GetWindowDCCount(), 1);
  EXPECT_EQ(aCache.GetWindowSlot(0), &a);
  ASSERT_NE(b.Acquire(), 0);
  aCache.Pin(&b);
  ASSERT_NE(c.Acquire(), 0);
  EXPECT_EQ(a.DC(), 0);
  EXPECT_NE(b.DC(), 0);
  EXPECT_EQ(aCache.GetWindowSlot(0), &c);
  aCache.ReleaseAll();
}

TEST_F(DCCacheTest, AFourthVirtualDeviceReusesTheOldestDC) {
  const GdiCensus aBase = GetGdiCensus();
  {
    DCCache aCache;
    FakeDevice a(aCache, 0, true), b(aCache, 0, true), c(aCache, 0, true), d(aCache, 0, true),
        e(aCache, 0, true);
    const HDC hA = a.Acquire();
    const HDC hB = b.Acquire();
    const HDC hC = c.Acquire();
    ASSERT_TRUE(hA && hB && hC);
    EXPECT_EQ(GetGdiCensus().dcs, aBase.dcs + 3);

    // d evicts a, takes a's very DC and becomes the newest; no DC is made.
    EXPECT_EQ(d.Acquire(), hA);
    EXPECT_EQ(a.DC(), 0);
    EXPECT_EQ(GetGdiCensus().dcs, aBase.dcs + 3);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(0), &b);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(1), &c);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(2), &d);

    // With the oldest (b) pinned, the second oldest (c) gives way.
    aCache.Pin(&b);
    EXPECT_EQ(e.Acquire(), hC);
    EXPECT_EQ(c.DC(), 0);
    EXPECT_NE(b.DC(), 0);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(0), &b);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(1), &d);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(2), &e);

    // A released slot keeps its DC for the next holder.
    d.ReleaseDC();
    EXPECT_EQ(aCache.GetVirtualSlotOwner(1), nullptr);
    EXPECT_EQ(a.Acquire(), hA);
    EXPECT_EQ(aCache.GetVirtualSlotOwner(1), &a);
  }
  EXPECT_EQ(GetGdiCensus(), aBase) << "the cache deletes its memory DCs";
}

TEST_F(DCCacheTest, BitmapDCsSelectAtMostOnceAndDeselectOnlyTheirBitmap) {
  const GdiCensus aBase = GetGdiCensus();
  const HBITMAP hFirst = CreateBitmap(4, 4, 1, 1, nullptr);
  const HBITMAP hSecond = CreateBitmap(4, 4, 1, 1, nullptr);
  {
    DCCache aCache;
    SetGdiCallLog(true);
    ClearGdiCallLog();
    const HDC hDC = aCache.SelectBitmap(hFirst, 1);
    ASSERT_NE(hDC, 0);
    const size_t nCalls = GetGdiCallLog().size();
    EXPECT_EQ(aCache.SelectBitmap(hFirst, 1), hDC);
    EXPECT_EQ(GetGdiCallLog().size(), nCalls) << "a bitmap already selected costs no call";
    SetGdiCallLog(false);

    // Another bitmap than the selected one leaves the DC as it is.
    aCache.DeselectBitmap(hSecond, 1);
    EXPECT_EQ(aCache.GetSelectedBitmap(1), hFirst);
    // Bitmap 0 deselects whatever is selected; the DC's own bitmap is back in it.
    aCache.DeselectBitmap(0, 1);
    EXPECT_EQ(aCache.GetSelectedBitmap(1), 0);
    EXPECT_TRUE(DeleteObject(hFirst)) << "no longer selected anywhere";

    EXPECT_EQ(aCache.SelectBitmap(hSecond, 1), hDC);
    aCache.DeselectBitmap(hSecond, 1);
    EXPECT_EQ(aCache.SelectBitmap(hSecond, 3), 0) << "there are three bitmap DCs";
    // The destructor selects a bitmap still selected back out before deleting the DC.
    EXPECT_NE(aCache.SelectBitmap(hSecond, 0), 0);
  }
  EXPECT_TRUE(DeleteObject(hSecond));
  EXPECT_EQ(GetGdiCensus(), aBase);
}

class DCCachePaletteTest : public DCCacheTest {};

TEST_F(DCCachePaletteTest, BitmapDCsTakeTheSystemPaletteAndGiveItBack) {
  struct {
    LOGPALETTE aHeader;
    PALETTEENTRY aMore[1];
  } aPalette{};
  aPalette.aHeader.palNumEntries = 2;
  aPalette.aHeader.palPalEntry[0] = {255, 0, 0, 0};
  aPalette.aMore[0] = {0, 255, 0, 0};
  Data().hSystemPalette = CreatePalette(&aPalette.aHeader);
  ASSERT_NE(Data().hSystemPalette, 0);
  const HBITMAP hBitmap = CreateBitmap(2, 2, 1, 8, nullptr);
  {
    DCCache aCache;
    const HDC hDC = aCache.SelectBitmap(hBitmap, 0);
    ASSERT_NE(hDC, 0);
    // The palette is in the DC: selecting another one hands it back.
    const HPALETTE hDefault = GetStockObject(DEFAULT_PALETTE);
    EXPECT_EQ(SelectPalette(hDC, hDefault, TRUE), Data().hSystemPalette);
    SelectPalette(hDC, Data().hSystemPalette, TRUE);
  }
  // The destructor put the stock palette back, so the system palette can be deleted.
  EXPECT_TRUE(DeleteObject(Data().hSystemPalette));
  Data().hSystemPalette = 0;
  EXPECT_TRUE(DeleteObject(hBitmap));
}

}  // namespace
