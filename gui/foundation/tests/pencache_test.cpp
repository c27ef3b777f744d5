/*
 * Checks how a PenCache turns Pen values into native pens: which become shared stock objects,
 * which get a pen of their own, and when that pen is deleted. Each Acquire here is paired with a
 * Release; a released entry stays in the cache, unused, to be found again by an equal Pen. The
 * tests hold the census of GDI objects against aBaseline, so a pen that outlives its entry shows
 * up as a difference in the count.
 */
#include "foundation/pencache.h"

#include "cachefixture.h"

using PenCacheTest = CacheTest;

TEST_F(PenCacheTest, ThinBlackAndWhitePensAreStockOnWindowsOnly) {
  // Printers keep caches of their own: the key holds no device.
  PenCache aPrinterCache;
  struct Case {
    Pen aPen;
    bool bPrinter;
    win16::INT nStock;  // -1: a pen of its own
  } aCases[] = {
      {Pen(), false, win16::BLACK_PEN},
      {Pen(Color(COL_WHITE)), false, win16::WHITE_PEN},
      {Pen(Color()), false, win16::BLACK_PEN},  // a black user colour
      {Pen(PEN_NULL), false, win16::NULL_PEN},
      {Pen(PEN_NULL), true, win16::NULL_PEN},
      {Pen(), true, -1},
      {Pen(Color(COL_BLACK), 1), false, -1},
      {Pen(Color(COL_RED)), false, -1},
      {Pen(Color(COL_BLACK), 0, PEN_DOT), false, -1},
  };
  for (const Case& c : aCases) {
    // Pen() stands in the table for both devices. With one cache the entry made for the window
    // could be found again for the printer, which expects a pen of its own.
    PenCache& rCache = c.bPrinter ? aPrinterCache : *pData->pPenCache;
    PenCacheEntry* p = rCache.Acquire(c.bPrinter ? &aPrinter : &aWindow, c.aPen);
    ASSERT_NE(p, nullptr);
    if (c.nStock >= 0) {
      EXPECT_EQ(p->hPen, win16::GetStockObject(c.nStock));
      EXPECT_TRUE(p->bShared);
    } else {
      EXPECT_FALSE(p->bShared);
      EXPECT_NE(p->hPen, 0);
    }
    rCache.Release(p);
  }
  aPrinterCache.Clear();
  pData->pPenCache->Clear();
  EXPECT_EQ(win16::GetGdiCensus(), aBaseline);  // stock pens are never deleted
  EXPECT_NE(win16::GetStockObject(win16::BLACK_PEN), 0);
}

TEST_F(PenCacheTest, NativePenAttributes) {
  PenCache& rCache = *pData->pPenCache;
  FakeDevice aScaled(false, 3);
  PenCacheEntry* p = rCache.Acquire(&aScaled, Pen(Color(COL_RED), -2, PEN_DASH));
  ASSERT_NE(p, nullptr);
  // The width of -2 is scaled by 3 to -6, and the sign is dropped.
  EXPECT_EQ(p->nWidth, 6);  // device units, magnitude
  win16::LOGPEN aLog;
  ASSERT_EQ(win16::GetObject(p->hPen, sizeof(aLog), &aLog), static_cast<win16::INT>(sizeof(aLog)));
  EXPECT_EQ(aLog.lopnStyle, win16::PS_DASH);
  EXPECT_EQ(aLog.lopnWidth.x, 6);
  // A COLORREF keeps red in its lowest byte, so 0x80 is red at half strength.
  EXPECT_EQ(aLog.lopnColor, 0x00000080u);
  rCache.Release(p);
}

TEST_F(PenCacheTest, EqualPensShareAnEntry) {
  PenCache& rCache = *pData->pPenCache;
  PenCacheEntry* a = rCache.Acquire(&aWindow, Pen(Color(COL_RED), 2));
  PenCacheEntry* b = rCache.Acquire(&aWindow, Pen(Color(COL_RED), 2));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->nUseCount, 2);
  EXPECT_EQ(win16::GetGdiCensus().pens, aBaseline.pens + 1);
  rCache.Release(a);
  EXPECT_EQ(rCache.GetUnusedCount(), 0);
  rCache.Release(b);
  // Reading the entry after its last Release works because the cache still keeps it among the
  // unused ones.
  EXPECT_EQ(a->nUseCount, 0);
  EXPECT_EQ(rCache.GetUnusedCount(), 1);
  // Taken again from the unused ones.
  EXPECT_EQ(rCache.Acquire(&aWindow, Pen(Color(COL_RED), 2)), a);
  EXPECT_EQ(rCache.GetUnusedCount(), 0);
  rCache.Release(a);
}

TEST_F(PenCacheTest, AtMostFiveUnusedPensAreKept) {
  PenCache& rCache = *pData->pPenCache;
  PenCacheEntry* aEntries[6];
  // Widths 1 to 6 make six different keys, so no entry is shared.
  for (int i = 0; i < 6; ++i) aEntries[i] = rCache.Acquire(&aWindow, Pen(Color(COL_RED), i + 1));
  EXPECT_EQ(win16::GetGdiCensus().pens, aBaseline.pens + 6);
  for (int i = 0; i < 5; ++i) rCache.Release(aEntries[i]);
  EXPECT_EQ(rCache.GetUnusedCount(), 5);
  EXPECT_EQ(win16::GetGdiCensus().pens, aBaseline.pens + 6);
  rCache.Release(aEntries[5]);
  EXPECT_EQ(rCache.GetUnusedCount(), 5);
  // The sixth release goes over the limit, so one pen is deleted at once, without waiting for
  // Clear.
  EXPECT_EQ(win16::GetGdiCensus().pens, aBaseline.pens + 5);
  int nEntries = 0;
  for (PenCacheEntry* p = rCache.GetFirst(); p; p = p->pNext) ++nEntries;
  EXPECT_EQ(nEntries, 5);
  rCache.Clear();
  EXPECT_EQ(rCache.GetFirst(), nullptr);
  EXPECT_EQ(win16::GetGdiCensus(), aBaseline);
}

TEST_F(PenCacheTest, SecondPensAreDeletedWithTheirEntry) {
  PenCache& rCache = *pData->pPenCache;
  PenCacheEntry* p = rCache.Acquire(&aWindow, Pen(Color(COL_BLUE)));
  // From here the entry owns this pen. If Clear deleted hPen alone, the census would stay one pen
  // above the baseline.
  p->hSecondPen = win16::CreatePen(win16::PS_SOLID, 1, 0x00800000);
  rCache.Release(p);
  rCache.Clear();
  EXPECT_EQ(win16::GetGdiCensus(), aBaseline);
}
