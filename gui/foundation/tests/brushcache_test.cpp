#include "foundation/brushcache.h"

#include "cachefixture.h"

using BrushCacheTest = CacheTest;

TEST_F(BrushCacheTest, SolidBrushesOfStockColoursAreStock) {
  BrushCache& rCache = *pData->pBrushCache;
  struct Case {
    Color aColor;
    win16::INT nStock;  // -1: a brush of its own
  } aCases[] = {
      {Color(COL_WHITE), win16::WHITE_BRUSH},
      {Color(COL_BLACK), win16::BLACK_BRUSH},
      {Color(COL_LIGHTGRAY), win16::LTGRAY_BRUSH},
      {Color(COL_GRAY), win16::GRAY_BRUSH},
      {Color(), win16::BLACK_BRUSH},
      {Color(COL_RED), -1},
      {Color(COL_YELLOW), -1},
  };
  for (const Case& c : aCases) {
    BrushCacheEntry* p = rCache.Acquire(&aWindow, Brush(c.aColor, BRUSH_SOLID));
    ASSERT_NE(p, nullptr);
    if (c.nStock >= 0)
      EXPECT_EQ(p->hBrush, win16::GetStockObject(c.nStock));
    else
      EXPECT_FALSE(p->bShared);
    rCache.Release(p);
  }
  BrushCacheEntry* pNull = rCache.Acquire(&aWindow, Brush(BRUSH_NULL));
  EXPECT_EQ(pNull->hBrush, win16::GetStockObject(win16::NULL_BRUSH));
  rCache.Release(pNull);
  // A printer keeps a cache of its own and gets a brush of its own.
  BrushCache aPrinterCache;
  BrushCacheEntry* p = aPrinterCache.Acquire(&aPrinter, Brush());
  EXPECT_FALSE(p->bShared);
  aPrinterCache.Release(p);
}

TEST_F(BrushCacheTest, HatchesAndUserColours) {
  BrushCache& rCache = *pData->pBrushCache;
  Color aUser;
  aUser.SetRed(0x1234);
  aUser.SetBlue(0xFF00);
  BrushCacheEntry* p = rCache.Acquire(&aWindow, Brush(aUser, Color(COL_WHITE), BRUSH_UPDIAGHATCH));
  win16::LOGBRUSH aLog;
  ASSERT_EQ(win16::GetObject(p->hBrush, sizeof(aLog), &aLog),
            static_cast<win16::INT>(sizeof(aLog)));
  EXPECT_EQ(aLog.lbStyle, win16::BS_HATCHED);
  EXPECT_EQ(aLog.lbHatch, win16::HS_BDIAGONAL);
  // Without dithering a user colour is not palette-relative.
  EXPECT_EQ(aLog.lbColor, 0x00FF0012u);
  rCache.Release(p);
}

TEST_F(BrushCacheTest, PatternBrushesPaintTheLibrarysPatterns) {
  BrushCache& rCache = *pData->pBrushCache;
  // Red where the pattern's bit is 0, blue where it is 1 (the fill colour).
  BrushCacheEntry* p =
      rCache.Acquire(&aWindow, Brush(Color(COL_LIGHTRED), Color(COL_LIGHTBLUE), BRUSH_PATTERN1));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->hBrush, 0);
  ASSERT_NE(p->hPattern, 0);

  // Stored rows 01110111 and 11011101 alternate from the bottom; the top row is the eighth.
  EXPECT_EQ(PaintedMask(p->hBrush, 8, 8),
            "BBRBBBRB\n"
            "RBBBRBBB\n"
            "BBRBBBRB\n"
            "RBBBRBBB\n"
            "BBRBBBRB\n"
            "RBBBRBBB\n"
            "BBRBBBRB\n"
            "RBBBRBBB\n");
  rCache.Release(p);
}

TEST_F(BrushCacheTest, AnEntryWithoutItsNativeBrushIsNotKept) {
  BrushCache& rCache = *pData->pBrushCache;
  const Brush aPattern(Color(COL_LIGHTRED), Color(COL_LIGHTBLUE), BRUSH_PATTERN1);
  rCache.Release(rCache.Acquire(&aWindow, Brush(Color(COL_RED), Color(COL_BLUE), BRUSH_PATTERN1)));
  const win16::GdiCensus aBefore = win16::GetGdiCensus();
  const win16::DWORD nBlocks = win16::GlobalBlockCount();
  win16::FailNextGlobalAllocs(1);  // the recoloured copy of the pattern
  EXPECT_EQ(rCache.Acquire(&aWindow, aPattern), nullptr);
  EXPECT_EQ(win16::GetGdiCensus(), aBefore);
  EXPECT_EQ(win16::GlobalBlockCount(), nBlocks);
  // Nothing of the failure is kept: the next request makes the brush.
  BrushCacheEntry* p = rCache.Acquire(&aWindow, aPattern);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->hBrush, 0);
  rCache.Release(p);
}

TEST_F(BrushCacheTest, AtMostFiveUnusedBrushesAndNothingLeftAfterClear) {
  BrushCache& rCache = *pData->pBrushCache;
  const BrushStyle aStyles[] = {BRUSH_HORZHATCH, BRUSH_VERTHATCH, BRUSH_CROSSHATCH,
                                BRUSH_PATTERN1,  BRUSH_PATTERN2,  BRUSH_PATTERN3};
  BrushCacheEntry* aEntries[6];
  for (int i = 0; i < 6; ++i)
    aEntries[i] = rCache.Acquire(&aWindow, Brush(Color(COL_RED), Color(COL_BLUE), aStyles[i]));
  EXPECT_EQ(win16::GetGdiCensus().brushes, aBaseline.brushes + 6);
  for (BrushCacheEntry* p : aEntries) rCache.Release(p);
  EXPECT_EQ(rCache.GetUnusedCount(), 5);
  EXPECT_EQ(win16::GetGdiCensus().brushes, aBaseline.brushes + 5);
  rCache.Clear();
  EXPECT_EQ(win16::GetGdiCensus().brushes, aBaseline.brushes);
}

class PaletteScreenTest : public CacheTest {
 protected:
  static win16::MachineConfig Config() {
    win16::MachineConfig a;
    a.screenBitsPerPixel = 8;
    return a;
  }
  PaletteScreenTest() : CacheTest(Config()) {}
};

TEST_F(PaletteScreenTest, ColoursOutsideThePaletteAreDithered) {
  InitSystemPalette();
  ASSERT_NE(pData->hSystemPalette, 0);
  ASSERT_NE(pData->hSystemPaletteMemory, 0);
  EXPECT_EQ(win16::GetPaletteEntries(pData->hSystemPalette, 0, 0, nullptr), 233);
  win16::PALETTEENTRY aEntries[3];
  win16::GetPaletteEntries(pData->hSystemPalette, 16 + 1 + 6 * 2 + 36 * 3, 1, &aEntries[0]);
  EXPECT_EQ(aEntries[0], (win16::PALETTEENTRY{51, 102, 153, 0}));
  win16::GetPaletteEntries(pData->hSystemPalette, 232, 1, &aEntries[1]);
  EXPECT_EQ(aEntries[1], (win16::PALETTEENTRY{0, 184, 255, 0}));

  BrushCache& rCache = *pData->pBrushCache;
  Color aOdd;
  aOdd.SetRed(0x8000);
  aOdd.SetGreen(0x4000);
  BrushCacheEntry* pDither = rCache.Acquire(&aWindow, Brush(aOdd, BRUSH_SOLID));
  EXPECT_TRUE(pDither->bDither);
  EXPECT_FALSE(pDither->bShared);
  win16::LOGBRUSH aLog;
  win16::GetObject(pDither->hBrush, sizeof(aLog), &aLog);
  EXPECT_EQ(aLog.lbStyle, win16::BS_DIBPATTERN);

  Color aCube;
  aCube.SetRed(0x3300);
  BrushCacheEntry* pSolid = rCache.Acquire(&aWindow, Brush(aCube, BRUSH_SOLID));
  win16::GetObject(pSolid->hBrush, sizeof(aLog), &aLog);
  EXPECT_EQ(aLog.lbStyle, win16::BS_SOLID);
  EXPECT_EQ(aLog.lbColor, 0x02000033u);  // palette-relative while dithering

  // A metafile target does not dither: another entry.
  FakeDevice aMeta;
  aMeta.bMetaFile = true;
  BrushCacheEntry* pMeta = rCache.Acquire(&aMeta, Brush(aOdd, BRUSH_SOLID));
  EXPECT_NE(pMeta, pDither);
  EXPECT_FALSE(pMeta->bDither);
  for (BrushCacheEntry* p : {pDither, pSolid, pMeta}) rCache.Release(p);
}

TEST_F(BrushCacheTest, ATrueColourScreenHasNoSystemPalette) {
  InitSystemPalette();
  EXPECT_EQ(pData->hSystemPalette, 0);
  EXPECT_EQ(pData->hSystemPaletteMemory, 0);
}
