// Bitmap brushes end to end: the brush resource with its embedded bitmap resource, the native
// pattern brush the cache makes of a device-independent and of a device bitmap, and what the
// brush paints.
#include "cachefixture.h"
#include "foundation/brush.h"
#include "foundation/brushcache.h"
#include "foundation/system.h"
#include "resourcefixture.h"

namespace {

class BitmapBrushTest : public restest::ResourceTest {
 protected:
  BitmapBrushTest() {
    // Native bitmap 5: 8 x 8, one bit, 0 red and 1 blue; blue along the top and the left.
    // Rows are stored bottom first.
    SetProgramResources(R"(
native 2 5 {
  word 40 0  8 0 8 0  1 1  0 0 0 0  0 0 0 0  0 0 0 0
  bytes 0 0 255 0  255 0 0 0
  bytes 0x80 0 0 0  0x80 0 0 0  0x80 0 0 0  0x80 0 0 0
  bytes 0x80 0 0 0  0x80 0 0 0  0x80 0 0 0  0xFF 0 0 0
}
resource Brush 1 { word 4 0 0  embed Bitmap 0 { word 1 5 string "dib" } }
resource Brush 2 { word 5 2 0  embed Color 0 { word 0 0 0 14 }  embed Bitmap 0 { word 0 5 string "" } }
resource Brush 3 { word 4 1 0  embed Bitmap 0 { word 0 0xFFFF string "" } }
)");
    aCensus = win16::GetGdiCensus();
  }

  win16::GdiCensus aCensus;
  FakeDevice aWindow;
};

// The pattern repeats every 8 pixels from the device origin.
constexpr const char* PAINTED =
    "BBBBBBBBBBBB\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BRRRRRRRBRRR\n"
    "BBBBBBBBBBBB\n";

TEST_F(BitmapBrushTest, BothKindsOfBitmapPaintTheirPattern) {
  struct Case {
    uint16_t nId;
    bool bDIB;
    win16::UINT nNativeStyle;
  } aCases[] = {{1, true, win16::BS_DIBPATTERN}, {2, false, win16::BS_PATTERN}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nId);
    {
      const Brush aBrush{ResourceId(c.nId)};
      EXPECT_EQ(aBrush.GetStyle(), BRUSH_BITMAP);  // whatever the resource's style word said
      ASSERT_FALSE(aBrush.GetBitmap().IsEmpty());
      EXPECT_EQ(System::IsBitmapHandleDIB(aBrush.GetBitmap()), c.bDIB);
      EXPECT_EQ(aBrush.GetBitmap().GetSizePixel(), Size(8, 8));

      BrushCache& rCache = *GetFoundationData()->pBrushCache;
      BrushCacheEntry* p = rCache.Acquire(&aWindow, aBrush);
      ASSERT_NE(p, nullptr);
      ASSERT_NE(p->hBrush, 0);
      EXPECT_FALSE(p->bShared);
      win16::LOGBRUSH aLog;
      ASSERT_EQ(win16::GetObject(p->hBrush, sizeof(aLog), &aLog),
                static_cast<win16::INT>(sizeof(aLog)));
      EXPECT_EQ(aLog.lbStyle, c.nNativeStyle);
      EXPECT_EQ(aLog.lbHatch, static_cast<win16::INT>(System::GetBitmapHandle(aBrush.GetBitmap())));
      EXPECT_EQ(PaintedMask(p->hBrush, 12, 9), PAINTED);
      // A copy of the brush shares its bitmap and so its native brush.
      const Brush aCopy(aBrush);
      EXPECT_EQ(rCache.Acquire(&aWindow, aCopy), p);
      rCache.Release(p);
      rCache.Release(p);
      rCache.Clear();
    }
    EXPECT_EQ(win16::GetGdiCensus(), aCensus);
  }
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(BitmapBrushTest, TheOtherPartsAndAnEmptyBitmap) {
  {
    const Brush aWithColor{ResourceId(2)};
    EXPECT_EQ(aWithColor.GetColor(), Color(COL_YELLOW));
    EXPECT_EQ(aWithColor.GetFillColor(), Color(COL_WHITE));
  }

  // A bitmap resource without a bitmap still makes a bitmap brush; it paints nothing.
  const Brush aEmpty{ResourceId(3)};
  EXPECT_EQ(aEmpty.GetStyle(), BRUSH_BITMAP);
  EXPECT_TRUE(aEmpty.GetBitmap().IsEmpty());
  BrushCache& rCache = *GetFoundationData()->pBrushCache;
  BrushCacheEntry* p = rCache.Acquire(&aWindow, aEmpty);
  ASSERT_NE(p, nullptr);
  win16::LOGBRUSH aLog;
  ASSERT_EQ(win16::GetObject(p->hBrush, sizeof(aLog), &aLog),
            static_cast<win16::INT>(sizeof(aLog)));
  EXPECT_EQ(aLog.lbStyle, win16::BS_HOLLOW);
  rCache.Release(p);
  rCache.Clear();
  EXPECT_EQ(win16::GetGdiCensus(), aCensus);
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

}  // namespace
