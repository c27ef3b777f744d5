// The attributes, clipping and save stack of a device, and what reaches its DC.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "foundation/brushcache.h"
#include "foundation/foundationdata.h"
#include "foundation/system.h"
#include "kutils/list.h"
#include "output/outputdata.h"
#include "output/virtualdevice.h"
#include "outputfixture.h"
#include "pixelmask.h"

namespace {

using outtest::TestDevice;

class DeviceState : public outtest::MachineTest {};

using outtest::Blacken;
using outtest::Mask;

VirtualDevice* MakeWhite(int32_t nSize) {
  auto* pDev = new VirtualDevice;
  pDev->SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(nSize, nSize)));
  return pDev;
}

TEST_F(DeviceState, RasterOpCodesReachTheDC) {
  struct Case {
    uint16_t nOp;
    int nRop2;
    uint32_t nBlit;  // the ternary code of bitmap blits
  };
  // An unknown raster op is kept but leaves the codes as they were.
  const Case aCases[] = {{ROP_INVERT, 6, win16::DSTINVERT},
                         {ROP_AND, 9, win16::SRCAND},
                         {ROP_OR, 15, win16::SRCPAINT},
                         {ROP_XOR, 7, win16::SRCINVERT},
                         {ROP_NOTXOR, 10, 0x00990066},
                         {ROP_OVERPAINT, 13, win16::SRCCOPY},
                         {9, 13, win16::SRCCOPY}};
  Bitmap aBitmap;
  {
    const win16::HDC hScreen = win16::GetDC(0);
    System::SetBitmapHandle(aBitmap, win16::CreateCompatibleBitmap(hScreen, 2, 2), false, false);
    win16::ReleaseDC(0, hScreen);
  }
  VirtualDevice aDev;
  ASSERT_TRUE(aDev.AcquireDC());
  for (const Case& r : aCases) {
    aDev.SetRasterOp(static_cast<RasterOp>(r.nOp));
    EXPECT_EQ(aDev.GetRasterOp(), r.nOp);
    EXPECT_EQ(win16::GetROP2(aDev.GetDC()), r.nRop2) << r.nOp;
    const std::vector<std::string> aBlits =
        drawtest::Calls([&] { aDev.DrawBitmap(Point(0, 0), aBitmap); }, {"BitBlt"});
    ASSERT_EQ(aBlits.size(), 1u) << r.nOp;
    EXPECT_TRUE(aBlits[0].ends_with(" " + std::to_string(r.nBlit))) << r.nOp << ": " << aBlits[0];
  }
  // The next DC gets the line code too.
  aDev.SetRasterOp(ROP_XOR);
  aDev.ReleaseDC();
  ASSERT_TRUE(aDev.AcquireDC());
  EXPECT_EQ(win16::GetROP2(aDev.GetDC()), 7);
  EXPECT_EQ(win16::GetStretchBltMode(aDev.GetDC()), win16::COLORONCOLOR);
}

TEST_F(DeviceState, ClipRectangleIncludesBothEdges) {
  std::unique_ptr<VirtualDevice> pDev(MakeWhite(6));
  pDev->SetClipRegion(Region(Rectangle(1, 2, 3, 3)));
  Blacken(*pDev);
  pDev->ResetClipRegion();
  const std::vector<std::string> aExpected = {
      "......", "......", ".###..", ".###..", "......", "......",
  };
  EXPECT_EQ(Mask(*pDev), aExpected);
}

TEST_F(DeviceState, IntersectAndMoveClip) {
  std::unique_ptr<VirtualDevice> pDev(MakeWhite(6));
  // Not clipping: moving does nothing.
  pDev->MoveClipRegion(2, 2);
  EXPECT_FALSE(pDev->IsClipActive());
  // Not clipping: the rectangle becomes the clip.
  pDev->IntersectClipRect(Rectangle(0, 0, 3, 3));
  EXPECT_TRUE(pDev->IsClipActive());
  pDev->IntersectClipRect(Rectangle(2, 1, 5, 5));
  pDev->MoveClipRegion(1, 0);
  Blacken(*pDev);
  pDev->ResetClipRegion();
  const std::vector<std::string> aExpected = {
      "......", "...##.", "...##.", "...##.", "......", "......",
  };
  EXPECT_EQ(Mask(*pDev), aExpected);
}

TEST_F(DeviceState, IntersectedClipHoldsAfterTheDCIsTakenAgain) {
  // A window's DC goes after every message: the next DC gets the intersected clip.
  for (const bool bWindow : {false, true}) {
    SCOPED_TRACE(bWindow ? "window" : "virtual device");
    std::unique_ptr<OutputDevice> pDev;
    if (bWindow)
      pDev = std::make_unique<outtest::TestWindowDevice>(outtest::MakeWindow());
    else
      pDev.reset(MakeWhite(8));
    ASSERT_TRUE(pDev->AcquireDC());
    win16::PatBlt(pDev->GetDC(), 0, 0, 8, 8, win16::WHITENESS);
    pDev->SetClipRegion(Region(Rectangle(0, 0, 4, 3)));
    pDev->IntersectClipRect(Rectangle(0, 0, 1, 3));
    ASSERT_TRUE(pDev->ReleaseDC());
    pDev->SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
    pDev->SetPen(Pen(PEN_NULL));
    pDev->DrawRect(Rectangle(0, 0, 7, 7));
    ASSERT_TRUE(pDev->AcquireDC());
    win16::RECT aBox;
    EXPECT_EQ(win16::GetClipBox(pDev->GetDC(), &aBox), win16::SIMPLEREGION);
    EXPECT_EQ(aBox.left, 0);
    EXPECT_EQ(aBox.top, 0);
    EXPECT_EQ(aBox.right, 2);
    EXPECT_EQ(aBox.bottom, 4);
    if (bWindow) continue;  // a window's pixels are the screen's
    std::vector<std::string> aExpected(8, "........");
    for (int i = 0; i < 4; ++i) aExpected[i] = "##......";
    EXPECT_EQ(PixelMask(pDev->GetDC(), 8, 8, BlackAsHash), aExpected);
  }
}

TEST_F(DeviceState, ClipRegionWithoutClippingIsTheOutputArea) {
  TestDevice aDev;
  Region aAll = aDev.GetClipRegion();
  ASSERT_EQ(aAll.GetType(), REGION_RECTANGLE);
  EXPECT_EQ(*aAll.GetRectangle(), Rectangle(0, 0, 99, 49));
  aDev.SetMapMode(MapMode(MAP_MM, Point(5, 0), Fraction(1, 1), Fraction(1, 1)));
  // 100 x 50 pixels at 96 dpi are 26 x 13 mm; the origin moves the top left.
  EXPECT_EQ(*aDev.GetClipRegion().GetRectangle(), Rectangle(-5, 0, 20, 12));
}

TEST_F(DeviceState, PopRestoresWhatPushSaved) {
  TestDevice aDev;
  const Pen aRed(Color(COL_RED), 2);
  const Brush aBlue(Color(COL_BLUE), BRUSH_SOLID);
  aDev.SetClipRegion(Region(Rectangle(0, 0, 9, 9)));
  aDev.Push();
  aDev.SetPen(aRed);
  aDev.SetFillBrush(aBlue);
  aDev.SetRasterOp(ROP_XOR);
  aDev.SetMapMode(MapMode(MAP_TWIP));
  aDev.ResetClipRegion();
  aDev.Push();
  aDev.SetClipRegion(Region(Rectangle(1, 1, 2, 2)));
  aDev.Pop();
  // Clipping was off at the second push: it is off again.
  EXPECT_FALSE(aDev.IsClipActive());
  EXPECT_EQ(aDev.GetPen(), aRed);
  aDev.Pop();
  EXPECT_TRUE(aDev.GetPen().IsSameImpl(Pen()));
  EXPECT_FALSE(aDev.GetFillBrush().IsSameImpl(aBlue));
  EXPECT_EQ(aDev.GetRasterOp(), ROP_OVERPAINT);
  EXPECT_TRUE(aDev.GetMapMode().IsDefault());
  // Clipping was switched off after the first push: the clip comes back.
  ASSERT_TRUE(aDev.IsClipActive());
  EXPECT_EQ(*aDev.GetClipRegion().GetRectangle(), Rectangle(0, 0, 9, 9));
  // An empty stack changes nothing.
  aDev.SetRasterOp(ROP_AND);
  aDev.Pop();
  EXPECT_EQ(aDev.GetRasterOp(), ROP_AND);
}

TEST_F(DeviceState, AttributesSurviveTheDC) {
  VirtualDevice aDev;
  aDev.SetFillBrush(Brush(Color(COL_WHITE), Color(COL_BLACK), BRUSH_CROSSHATCH));
  ASSERT_TRUE(aDev.AcquireDC());
  // A hatched brush draws its background opaque in its fill colour.
  EXPECT_EQ(win16::GetBkMode(aDev.GetDC()), win16::OPAQUE);
  EXPECT_EQ(win16::GetBkColor(aDev.GetDC()) & 0xFFFFFF, 0u);
  // A transparent hatch leaves the background alone.
  aDev.SetFillBrush(Brush(Color(COL_RED), BRUSH_HORZHATCH));
  EXPECT_EQ(win16::GetBkMode(aDev.GetDC()), win16::TRANSPARENT);
  aDev.ReleaseDC();
  EXPECT_FALSE(aDev.HasDC());
  // Set without a DC, selected into the next one.
  aDev.SetFillBrush(Brush(Color(COL_RED), BRUSH_SOLID));
  ASSERT_TRUE(aDev.AcquireDC());
  EXPECT_EQ(win16::GetBkMode(aDev.GetDC()), win16::OPAQUE);
  EXPECT_EQ(win16::GetBkColor(aDev.GetDC()) & 0xFFFFFF, 0x000080u);
  // Output disabled without a recording metafile still selects.
  aDev.EnableOutput(false);
  aDev.SetFillBrush(Brush(Color(COL_BLUE), BRUSH_HORZHATCH));
  EXPECT_EQ(win16::GetBkMode(aDev.GetDC()), win16::TRANSPARENT);
}

TEST_F(DeviceState, AFillBrushThatCannotBeMadeLeavesTheOldOneInUse) {
  BrushCache& rCache = *GetFoundationData()->pBrushCache;
  BrushCacheEntry* pOlder = rCache.Acquire(nullptr, Brush(Color(COL_BLUE), BRUSH_CROSSHATCH));
  std::unique_ptr<VirtualDevice> pDev(MakeWhite(8));
  auto Centre = [&] {
    EXPECT_TRUE(pDev->AcquireDC());
    return win16::GetPixel(pDev->GetDC(), 5, 5) & 0xFFFFFF;
  };
  pDev->SetFillBrush(Brush(Color(COL_RED), BRUSH_SOLID));
  pDev->DrawRect(Rectangle(0, 0, 3, 3));
  // The pattern's block cannot be had: the device goes on with the red brush.
  win16::FailNextGlobalAllocs(1);
  pDev->SetFillBrush(Brush(Color(COL_LIGHTRED), Color(COL_LIGHTBLUE), BRUSH_PATTERN2));
  pDev->DrawRect(Rectangle(4, 4, 7, 7));
  EXPECT_EQ(Centre(), 0x000080u);  // COL_RED
  // Four unused entries in front of the red one and a fifth behind it: had the device let the
  // red entry go, the cache would now delete it while it is still selected, and lose it.
  for (BrushStyle eStyle :
       {BRUSH_HORZHATCH, BRUSH_VERTHATCH, BRUSH_UPDIAGHATCH, BRUSH_DOWNDIAGHATCH})
    rCache.Release(rCache.Acquire(nullptr, Brush(Color(COL_BLUE), eStyle)));
  rCache.Release(pOlder);
  pDev->SetFillBrush(Brush(Color(COL_GREEN), BRUSH_SOLID));
  pDev->DrawRect(Rectangle(4, 4, 7, 7));
  EXPECT_EQ(Centre(), 0x008000u);  // COL_GREEN
  // The fixture finds no brush left behind.
}

TEST_F(DeviceState, PrinterGetsPatternsAsMixedSolidColours) {
  struct Case {
    BrushStyle eStyle;
    win16::COLORREF nExpected;
  };
  // Black on white: 25, 50 and 75 percent of black.
  const Case aCases[] = {
      {BRUSH_PATTERN1, 0xBFBFBF}, {BRUSH_PATTERN2, 0x7F7F7F}, {BRUSH_PATTERN3, 0x3F3F3F}};
  for (const Case& r : aCases) {
    outtest::TestPrinterDevice aPrinter;
    aPrinter.SetFillBrush(Brush(Color(COL_BLACK), Color(COL_WHITE), r.eStyle));
    ASSERT_TRUE(aPrinter.AcquireDC());
    EXPECT_EQ(win16::GetBkMode(aPrinter.GetDC()), win16::OPAQUE);
    EXPECT_EQ(win16::GetBkColor(aPrinter.GetDC()) & 0xFFFFFF, r.nExpected) << r.eStyle;
  }
}

TEST_F(DeviceState, PrintersAndVirtualDevicesJoinThePrinterList) {
  List* pList = GetOutputData()->pPrinterList.get();
  ASSERT_NE(pList, nullptr);
  const uint32_t nBefore = pList->Count();
  {
    outtest::TestPrinterDevice aPrinter;
    VirtualDevice aVirtual;
    TestDevice aOther;
    EXPECT_EQ(pList->Count(), nBefore + 2);
    EXPECT_NE(pList->GetPos(static_cast<OutputDevice*>(&aPrinter)), LIST_ENTRY_NOTFOUND);
    EXPECT_NE(pList->GetPos(static_cast<OutputDevice*>(&aVirtual)), LIST_ENTRY_NOTFOUND);
  }
  EXPECT_EQ(pList->Count(), nBefore);
}

}  // namespace

namespace {

class DeviceKinds : public outtest::MachineTest {};

int CountCalls(const char* pName) {
  int n = 0;
  const std::string aPrefix = std::string(pName) + " ";
  for (const std::string& r : win16::GetGdiCallLog()) n += r.rfind(aPrefix, 0) == 0 || r == pName;
  return n;
}

TEST_F(DeviceKinds, OnlyAnOriginChangeSelectsNothingAnew) {
  VirtualDevice aDev;
  aDev.SetClipRegion(Region(Rectangle(0, 0, 5, 5)));
  aDev.SetMapMode(MapMode(MAP_INCH, Point(1, 1), Fraction(1, 2), Fraction(1, 2)));
  ASSERT_TRUE(aDev.AcquireDC());
  win16::SetGdiCallLog(true);
  win16::ClearGdiCallLog();
  aDev.SetMapMode(MapMode(MAP_INCH, Point(2, 2), Fraction(1, 2), Fraction(1, 2)));
  EXPECT_EQ(CountCalls("SelectObject"), 0);
  EXPECT_EQ(aDev.LogicToPixel(Point(0, 0)), Point(96, 96));
  // The same map mode again: nothing at all.
  aDev.SetMapMode(MapMode(MAP_INCH, Point(2, 2), Fraction(1, 2), Fraction(1, 2)));
  EXPECT_TRUE(win16::GetGdiCallLog().empty());
  // A new scale selects pen and font for it.
  aDev.SetMapMode(MapMode(MAP_MM));
  EXPECT_GE(CountCalls("SelectObject"), 2);
  win16::SetGdiCallLog(false);
}

TEST_F(DeviceKinds, PolygonClipRegions) {
  std::unique_ptr<VirtualDevice> pDev(MakeWhite(6));
  const Point aSquare[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
  pDev->SetClipRegion(Region(Polygon(4, aSquare)));
  Blacken(*pDev);
  pDev->ResetClipRegion();
  // A polygon region leaves out its right and bottom edges.
  const std::vector<std::string> aOne = {
      "......", ".###..", ".###..", "......", "......", "......",
  };
  EXPECT_EQ(Mask(*pDev), aOne);

  std::unique_ptr<VirtualDevice> pTwo(MakeWhite(6));
  const Point aOther[] = {{3, 4}, {5, 4}, {5, 6}, {3, 6}};
  PolyPolygon aBoth(Polygon(4, aSquare));
  aBoth.Insert(Polygon(4, aOther));
  pTwo->SetClipRegion(Region(aBoth));
  Blacken(*pTwo);
  pTwo->ResetClipRegion();
  const std::vector<std::string> aTwoMask = {
      "......", ".###..", ".###..", "......", "...##.", "...##.",
  };
  EXPECT_EQ(Mask(*pTwo), aTwoMask);
}

TEST_F(DeviceKinds, WindowDeviceTakesItsDCFromTheCache) {
  win16::HWND hWnd = outtest::MakeWindow();
  ASSERT_NE(hWnd, 0);
  DCCache* pCache = GetFoundationData()->pDCCache.get();
  {
    outtest::TestWindowDevice aDev(hWnd);
    EXPECT_EQ(aDev.GetOutDevType(), OUTDEV_WINDOW);
    EXPECT_EQ(aDev.GetDCCacheWindow(), hWnd);
    ASSERT_TRUE(aDev.AcquireDC());
    EXPECT_EQ(pCache->GetWindowDCCount(), 1);
    aDev.SetRasterOp(ROP_INVERT);
    EXPECT_EQ(win16::GetROP2(aDev.GetDC()), 6);
    // The cache gives the DC back after the message.
    pCache->ReleaseAll();
    EXPECT_FALSE(aDev.HasDC());
    EXPECT_EQ(pCache->GetWindowDCCount(), 0);

    // A lent DC is used but not released by the device.
    win16::HDC hLent = win16::GetDC(hWnd);
    aDev.SetLentDC(hLent);
    ASSERT_TRUE(aDev.AcquireDC());
    EXPECT_EQ(aDev.GetDC(), hLent);
    EXPECT_EQ(pCache->GetWindowDCCount(), 0);
    EXPECT_TRUE(aDev.ReleaseDC());
    EXPECT_TRUE(aDev.HasDC());
    aDev.SetLentDC(0);
    EXPECT_FALSE(aDev.HasDC());
    // The device's objects came out of the lent DC.
    EXPECT_EQ(win16::GetROP2(hLent), 6);
    win16::ReleaseDC(hWnd, hLent);
  }
  win16::DestroyWindow(hWnd);
}

}  // namespace

namespace {

struct SentMessage {
  win16::UINT nMsg;
  win16::WPARAM wParam;
  win16::LPARAM lParam;
  bool operator==(const SentMessage&) const = default;
};
std::vector<SentMessage> aSent;

win16::LRESULT RecordingProc(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                             win16::LPARAM lParam) {
  if (nMsg == win16::WM_SETFONT || nMsg == win16::CB_SETITEMHEIGHT ||
      nMsg == win16::LB_SETITEMHEIGHT)
    aSent.push_back({nMsg, nMsg == win16::WM_SETFONT ? win16::WPARAM{0} : wParam, lParam});
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

// A native list or combo box as the window device sees it.
class ControlDevice : public outtest::TestWindowDevice {
 public:
  ControlDevice(win16::HWND hWnd, ItemHeightKind eKind, int32_t nMin)
      : TestWindowDevice(hWnd), eItemKind(eKind), nMinHeight(nMin) {}
  bool IsNativeControl() const override { return true; }
  ItemHeightKind GetItemHeightKind() const override { return eItemKind; }
  int32_t GetItemHeight() const override { return nItemHeight; }
  void SetItemHeight(int32_t n) override { nItemHeight = n; }
  int32_t GetMinItemHeight() const override { return nMinHeight; }

 private:
  ItemHeightKind eItemKind;
  int32_t nMinHeight;
  int32_t nItemHeight = 0;
};

TEST_F(DeviceKinds, NativeControlsGetTheFontAndItemHeights) {
  win16::WNDCLASS aClass;
  aClass.lpfnWndProc = RecordingProc;
  aClass.lpszClassName = "OutDevControl";
  ASSERT_NE(win16::RegisterClass(&aClass), 0);
  win16::HWND hWnd = win16::CreateWindow("OutDevControl", "", win16::WS_OVERLAPPED, 0, 0, 50, 20, 0,
                                         0, 0, nullptr);
  ASSERT_NE(hWnd, 0);
  // The test font: character height 16 has a cell of 18.
  const Font aFont(String("Arial"), Size(0, 16));
  struct Case {
    ItemHeightKind eKind;
    int32_t nMin;
    std::vector<SentMessage> aExpected;
  };
  const Case aCases[] = {
      // Windows 3.10: the selection field is 7 higher than the items.
      {ITEMHEIGHT_COMBOBOX,
       0,
       {{win16::WM_SETFONT, 0, 1},
        {win16::CB_SETITEMHEIGHT, 0, 18},
        {win16::CB_SETITEMHEIGHT, 0xFFFF, 25}}},
      {ITEMHEIGHT_COMBOBOX,
       20,
       {{win16::WM_SETFONT, 0, 1},
        {win16::CB_SETITEMHEIGHT, 0, 20},
        {win16::CB_SETITEMHEIGHT, 0xFFFF, 27}}},
      {ITEMHEIGHT_LISTBOX, 0, {{win16::WM_SETFONT, 0, 1}, {win16::LB_SETITEMHEIGHT, 0, 18}}},
      {ITEMHEIGHT_NONE, 0, {{win16::WM_SETFONT, 0, 1}}},
  };
  for (const Case& r : aCases) {
    ControlDevice aDev(hWnd, r.eKind, r.nMin);
    aSent.clear();
    aDev.SetFont(aFont);
    EXPECT_EQ(aSent, r.aExpected) << "kind " << r.eKind << ", least height " << r.nMin;
    // The same font again: the entry stays, nothing is sent.
    aSent.clear();
    aDev.SetFont(aFont);
    EXPECT_TRUE(aSent.empty());
  }
  win16::DestroyWindow(hWnd);
}

}  // namespace
