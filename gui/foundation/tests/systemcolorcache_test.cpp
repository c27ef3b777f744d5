// The pen and brush caches follow a change of the system colours.
#include "cachefixture.h"
#include "foundation/brushcache.h"
#include "foundation/pencache.h"

// The caches are cleared before the system colour objects are deleted, because entries can share
// those handles. The colour table is then reset so that later tests start from the usual colours,
// and the base class comes last, as the steps before it use pData.
class SystemColorCacheTest : public CacheTest {
 protected:
  void TearDown() override {
    pData->pPenCache->Clear();
    pData->pBrushCache->Clear();
    DeleteSystemColorObjects();
    ResetSystemColorTable();
    CacheTest::TearDown();
  }
  // Changes one system colour and refreshes the shared objects. The tests then call the overload
  // that takes the two caches.
  static void SetSystemColor(win16::INT nIndex, win16::COLORREF n) {
    win16::SetSysColors(1, &nIndex, &n);
    UpdateSystemColors(false);
  }
};

TEST_F(SystemColorCacheTest, PensTakeTheNewSystemColours) {
  PenCache& rCache = *pData->pPenCache;
  PenCacheEntry* pHighlight = rCache.Acquire(&aWindow, Pen(Color(COL_BUTTONHIGHLIGHT)));
  // A plain highlight pen uses the handle kept in pData instead of one of its own. The text pen of
  // width 2 is not shared.
  EXPECT_EQ(pHighlight->hPen, pData->hHighlightPen);
  EXPECT_TRUE(pHighlight->bShared);
  PenCacheEntry* pText = rCache.Acquire(&aWindow, Pen(Color(COL_WINDOWTEXT), 2));
  EXPECT_FALSE(pText->bShared);
  uint16_t hOldText = pText->hPen;

  SetSystemColor(win16::COLOR_BTNHIGHLIGHT, 0x00E0E0E0);
  SetSystemColor(win16::COLOR_WINDOWTEXT, 0x00000080);
  // The entries are still held, so they are updated in place: the same pointers now carry new
  // handles.
  UpdateSystemColors(pData->pPenCache.get(), pData->pBrushCache.get());
  EXPECT_EQ(pHighlight->hPen, pData->hHighlightPen);
  EXPECT_NE(pText->hPen, hOldText);
  win16::LOGPEN aLog;
  win16::GetObject(pText->hPen, sizeof(aLog), &aLog);
  EXPECT_EQ(aLog.lopnColor, 0x00000080u);
  EXPECT_EQ(aLog.lopnWidth.x, 2);

  // Unchanged colours keep their pens.
  uint16_t hNow = pText->hPen;
  // Nothing has changed since the last call, so the handle must stay the same.
  UpdateSystemColors(pData->pPenCache.get(), pData->pBrushCache.get());
  EXPECT_EQ(pText->hPen, hNow);
  rCache.Release(pHighlight);
  rCache.Release(pText);
}

TEST_F(SystemColorCacheTest, BrushesTakeTheNewSystemColours) {
  BrushCache& rCache = *pData->pBrushCache;
  BrushCacheEntry* pFace = rCache.Acquire(&aWindow, Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  EXPECT_EQ(pFace->hBrush, pData->hFaceBrush);
  BrushCacheEntry* pPattern =
      rCache.Acquire(&aWindow, Brush(Color(COL_WINDOWTEXT), Color(COL_WINDOW), BRUSH_PATTERN2));
  ASSERT_NE(pPattern->hPattern, 0);
  uint16_t hOldPattern = pPattern->hBrush;

  SetSystemColor(win16::COLOR_BTNFACE, 0x00A0A0A0);
  SetSystemColor(win16::COLOR_WINDOWTEXT, 0x00000080);
  UpdateSystemColors(pData->pPenCache.get(), pData->pBrushCache.get());
  EXPECT_EQ(pFace->hBrush, pData->hFaceBrush);
  EXPECT_NE(pPattern->hBrush, hOldPattern);
  // The pattern block's colour for 0 bits is the new window text colour (blue, green, red).
  auto* p = static_cast<const uint8_t*>(win16::GlobalLock(pPattern->hPattern));
  ASSERT_NE(p, nullptr);
  // The colour table starts after the 40-byte header. 0x00000080 has its red in the low byte,
  // which lands at offset 2 here, while blue at offset 0 is 0.
  EXPECT_EQ(p[40 + 2], 0x80);
  EXPECT_EQ(p[40 + 0], 0x00);
  win16::GlobalUnlock(pPattern->hPattern);
  rCache.Release(pFace);
  rCache.Release(pPattern);
}
