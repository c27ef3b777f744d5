/*
 * Acquires cache entries for fonts on different devices and checks which native font comes out,
 * how lines are drawn, which face is chosen and how many idle entries are kept. A test passes a
 * Font and a device to Acquire, reads the native font back with LogOf and then releases the entry.
 * Acquire and Release must stay paired, since the last test compares the count of live native
 * fonts with a baseline.
 */
#include "foundation/fontcache.h"

#include <cstring>

#include "cachefixture.h"

using FontCacheTest = CacheTest;

namespace {

// Reads the fields back from the font handle itself, so the checks see what was really created.
// The entry must not be null.
win16::LOGFONT LogOf(const FontCacheEntry* p) {
  win16::LOGFONT a;
  win16::GetObject(p->hFont, sizeof(a), &a);
  return a;
}

}  // namespace

TEST_F(FontCacheTest, LinesByKindAndWordLineMode) {
  FontCache& rCache = *pData->pFontCache;
  // Line kind 1 is left to the native font, while higher kinds set bSelfLines. Word line mode
  // turns native lines into self-drawn ones, as in {1, 1, true}, but with orientation 900 both
  // lines are native again, whatever their kind.
  struct Case {
    uint16_t nUnder, nStrike;
    bool bWordLine;
    int16_t nOrientation;
    uint8_t bUnder, bStrike, bSelf;
  } aCases[] = {
      {0, 0, true, 0, 0, 0, 0},  {1, 0, false, 0, 1, 0, 0}, {0, 1, false, 0, 0, 1, 0},
      {2, 0, false, 0, 0, 0, 1}, {1, 1, true, 0, 0, 0, 1},  {2, 3, true, 900, 1, 1, 0},
      {1, 2, false, 0, 1, 0, 1},
  };
  for (const Case& c : aCases) {
    Font aFont("Arial", Size(0, 10));
    aFont.SetUnderline(c.nUnder);
    aFont.SetStrikeout(c.nStrike);
    aFont.SetWordLineMode(c.bWordLine);
    aFont.SetOrientation(c.nOrientation);
    FontCacheEntry* p = rCache.Acquire(&aWindow, aFont);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bUnderline, c.bUnder) << c.nUnder << c.nStrike << c.bWordLine;
    EXPECT_EQ(p->bStrikeout, c.bStrike) << c.nUnder << c.nStrike << c.bWordLine;
    EXPECT_EQ(p->bSelfLines, c.bSelf) << c.nUnder << c.nStrike << c.bWordLine;
    win16::LOGFONT a = LogOf(p);
    EXPECT_EQ(a.lfUnderline, c.bUnder);
    EXPECT_EQ(a.lfOutPrecision, c.nOrientation ? 4 : 0);
    rCache.Release(p);
  }
}

TEST_F(FontCacheTest, NativeFontFields) {
  FontCache& rCache = *pData->pFontCache;
  FakeDevice aScaled(false, 2);
  Font aFont("Times New Roman", Size(5, 12));
  aFont.SetWeight(8);
  aFont.SetItalic(2);
  aFont.SetFamily(3);
  aFont.SetPitch(2);
  aFont.SetCharSet(1);
  aFont.SetOrientation(450);
  aFont.SetCharOrientation(900);
  FontCacheEntry* p = rCache.Acquire(&aScaled, aFont);
  win16::LOGFONT a = LogOf(p);
  // The device scale of 2 doubles 5 x 12 to 10 x 24. The minus sign asks for character height
  // rather than cell height.
  EXPECT_EQ(a.lfHeight, -24);
  EXPECT_EQ(a.lfWidth, 10);
  EXPECT_EQ(a.lfWeight, 700);
  EXPECT_EQ(a.lfItalic, 1);
  EXPECT_EQ(a.lfEscapement, 450);
  EXPECT_EQ(a.lfOrientation, 900);
  EXPECT_EQ(a.lfCharSet, win16::ANSI_CHARSET);
  EXPECT_EQ(a.lfPitchAndFamily, 0x10 | 2);  // FF_ROMAN | VARIABLE_PITCH
  EXPECT_STREQ(a.lfFaceName, "Times New Roman");
  // The same font again is the same entry.
  EXPECT_EQ(rCache.Acquire(&aScaled, aFont), p);
  // Two releases, because the second Acquire returned the same entry and holds it once more.
  rCache.Release(p);
  rCache.Release(p);
}

TEST_F(FontCacheTest, FaceNameChoices) {
  FontCache& rCache = *pData->pFontCache;
  // Replacing the face takes a window and a given width: the printer and the font of width 0 below
  // both keep the name they asked for.
  Font aCourier("courier", Size(8, 12));
  aCourier.SetPitch(1);
  FontCacheEntry* p = rCache.Acquire(&aWindow, aCourier);
  EXPECT_STREQ(LogOf(p).lfFaceName, "Courier New");
  EXPECT_EQ(LogOf(p).lfOutPrecision, 4);
  rCache.Release(p);

  FontCache aPrinterCache;
  p = aPrinterCache.Acquire(&aPrinter, aCourier);
  EXPECT_STREQ(LogOf(p).lfFaceName, "courier");
  aPrinterCache.Release(p);

  Font aNoWidth("Courier", Size(0, 12));
  aNoWidth.SetPitch(1);
  p = rCache.Acquire(&aWindow, aNoWidth);
  EXPECT_STREQ(LogOf(p).lfFaceName, "Courier");
  rCache.Release(p);

  p = rCache.Acquire(&aWindow, Font(6, Size(0, 10)));
  EXPECT_STREQ(LogOf(p).lfFaceName, "System");
  rCache.Release(p);
  p = rCache.Acquire(&aWindow, Font(2, Size(0, 10)));
  EXPECT_STREQ(LogOf(p).lfFaceName, "");
  rCache.Release(p);
}

TEST_F(FontCacheTest, DefaultFontsAndLimit) {
  FontCache& rCache = *pData->pFontCache;
  EXPECT_TRUE(rCache.GetSystemFont().GetName().Equals("System"));
  // The low word is the width, the high word the height.
  win16::DWORD nBase = win16::GetDialogBaseUnits();
  EXPECT_EQ(rCache.GetSystemFont().GetSize(), Size(nBase & 0xFFFF, nBase >> 16));
  EXPECT_EQ(rCache.GetDialogFont().GetSize().Height(), 12);  // a 768-pixel screen
  EXPECT_EQ(rCache.GetDialogFont().GetColor(), Color(COL_WINDOWTEXT));
  ASSERT_NE(pData->pControlFont, nullptr);
  EXPECT_EQ(pData->pControlFont->GetFillColor(), Color(COL_BUTTONFACE));

  // Seven heights, 8 to 14, make seven entries. Six stay cached after release, and the font count
  // shows that the seventh was deleted.
  FontCacheEntry* aEntries[7];
  for (int i = 0; i < 7; ++i) aEntries[i] = rCache.Acquire(&aWindow, Font("Arial", Size(0, 8 + i)));
  for (FontCacheEntry* p : aEntries) rCache.Release(p);
  EXPECT_EQ(rCache.GetUnusedCount(), 6);
  EXPECT_EQ(win16::GetGdiCensus().fonts, aBaseline.fonts + 6);
}
