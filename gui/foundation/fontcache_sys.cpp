/*
 * Sets up the cache's default fonts, and makes and deletes the GDI font of a cache entry.
 * CreateNative maps the library's values to Windows ones in a LOGFONT; hFont is 0 on failure,
 * which Acquire tests for. aDefaultFont is left as a plain Font.
 */
#include <algorithm>
#include <cstring>

#include "foundation/fontcache.h"
#include "foundation/nativeobjects.h"
#include "win16.h"

namespace {

win16::INT ClampInt16(int64_t n) {
  return static_cast<win16::INT>(std::clamp<int64_t>(n, -32767, 32767));
}

}  // namespace

FontCache::FontCache() {
  win16::DWORD nBase = win16::GetDialogBaseUnits();
  aSystemFont.SetName("System");
  aSystemFont.SetCharSet(1);
  aSystemFont.SetPitch(2);
  aSystemFont.SetFamily(6);
  // The low word is the width, the high word the height: 0x00100008 gives 8 by 16.
  aSystemFont.SetSize(Size(nBase & 0xFFFF, (nBase >> 16) & 0xFFFF));
  aSystemFont.SetColor(Color(COL_WINDOWTEXT));
  aSystemFont.SetFillColor(Color(COL_WINDOW));

  aDialogFont.SetName("MS Sans Serif");
  aDialogFont.SetSize(Size(0, win16::GetSystemMetrics(win16::SM_CYSCREEN) <= 460 ? 8 : 12));
  aDialogFont.SetCharSet(1);
  aDialogFont.SetPitch(2);
  aDialogFont.SetFamily(5);
  aDialogFont.SetWeight(8);
  aDialogFont.SetColor(Color(COL_WINDOWTEXT));
  aDialogFont.SetFillColor(Color(COL_WINDOW));
}

void FontCache::CreateNative(FontCacheEntry& r, bool bPrinter) {
  win16::LOGFONT aLog;
  const bool bTurned = r.nOrientation != 0 || r.nCharOrientation != 0;
  // A negative lfHeight asks for the character height, not the cell height; widening first keeps
  // the negation from overflowing 32 bits.
  aLog.lfHeight = ClampInt16(-int64_t{r.nHeight});
  aLog.lfWidth = ClampInt16(r.nWidth);
  aLog.lfEscapement = r.nOrientation;
  aLog.lfOrientation = r.nCharOrientation;
  aLog.lfWeight = static_cast<win16::INT>(WeightToWindows(r.nWeight));
  aLog.lfItalic = r.bItalic;
  aLog.lfUnderline = r.bUnderline;
  aLog.lfStrikeOut = r.bStrikeout;
  aLog.lfOutPrecision = bTurned ? win16::OUT_TT_PRECIS : win16::OUT_DEFAULT_PRECIS;
  aLog.lfPitchAndFamily = PitchToWindows(r.nPitch) | FamilyToWindows(r.nFamily);
  // A copy, so that the entry keeps the requested name that SameKey compares.
  String aFace(r.aName);
  if (aFace.IsEmpty() && (r.nFamily == 0 || r.nFamily == 6)) aFace = "System";
  // Only the outline Courier scales to a width of its own.
  if (r.nPitch == 1 && !bPrinter && r.nWidth != 0 && aFace.EqualsIgnoreCase("Courier")) {
    aFace = "Courier New";
    aLog.lfOutPrecision = win16::OUT_TT_PRECIS;
  }
  std::strncpy(aLog.lfFaceName, aFace.GetStr(), win16::LF_FACESIZE - 1);
  // Comes after the substitutions, since it takes the final face name.
  aLog.lfCharSet = CharSetToWindows(r.nCharSet, aFace);
  r.hFont = win16::CreateFontIndirect(&aLog);
}

void FontCache::DeleteNative(FontCacheEntry& r) {
  if (r.hFont) win16::DeleteObject(r.hFont);
  // Zeroed so that a second call deletes nothing.
  r.hFont = 0;
}
