/*
 * Makes, deletes and refreshes the native GDI brushes behind the cache's entries. CreateNative
 * picks a stock, system-colour, dither, solid, hatched or pattern brush by style and colour and
 * stores it in the entry, with bShared telling DeleteNative whether the handle may be deleted.
 * Library patterns also own a recoloured copy of their bitmap block in hPattern.
 * UpdateSystemColors later replaces handles inside the existing entries, so the colour table and
 * the brushes in FoundationData must already hold the new system colours when it runs.
 */
#include <cstring>

#include "foundation/brushcache.h"
#include "foundation/foundationdata.h"
#include "foundation/libraryentry.h"
#include "foundation/nativeobjects.h"
#include "foundation/resourcemanager.h"
#include "foundation/system.h"
#include "kutils/taskdata.h"
#include "win16.h"

namespace {

// Reduces a 16-bit component to the 8 bits GDI takes: 0xC000 becomes 0xC0, 0xFFFF becomes 0xFF.
uint8_t High(uint16_t n) { return static_cast<uint8_t>(n >> 8); }

// The colour of a solid or hatched brush made here: a user colour palette-relative only
// where dithering is on.
uint32_t BrushColorRef(const Color& rColor, bool bDither) {
  // Predefined colours keep the reference as it comes. For a user colour the mask drops the top
  // byte, so that bDither alone decides whether the palette flag is set.
  if (!rColor.IsUserColor()) return ColorToColorRef(rColor);
  uint32_t n = ColorToColorRef(rColor) & 0x00FFFFFF;
  return bDither ? (n | COLORREF_PALETTERGB) : n;
}

// The system-colour brush that stands for the colour, 0 for none.
uint16_t SystemBrush(ColorName eName) {
  FoundationData* pData = GetFoundationData();
  if (!pData) return 0;
  switch (eName) {
    case COL_BUTTONFACE: return pData->hFaceBrush;
    case COL_BUTTONHIGHLIGHT: return pData->hHighlightBrush;
    case COL_BUTTONSHADOW: return pData->hShadowBrush;
    default: return 0;
  }
}

// The library's three 8 x 8 pattern bitmaps, copied from its resources once per task and kept
// in the task's FoundationData until library end.
constexpr uint16_t aPatternIds[3] = {20000, 20010, 20020};

uint16_t GetPatternOriginal(uint16_t nIndex) {
  FoundationData* pData = GetFoundationData();
  // The index is a style minus BRUSH_PATTERN1, so BRUSH_PATTERN2 (9) gives 1 and resource 20010. A
  // style below the patterns would wrap to a large unsigned number and be refused here too.
  if (!pData || nIndex > 2) return 0;
  uint16_t& rBlock = pData->hPatternBrushMemory[nIndex];
  if (!rBlock) rBlock = CopyOwnBitmapResource(aPatternIds[nIndex]);
  return rBlock;
}

// Sets the two colour-table entries of a 1-bit pattern block: the colour for 0 bits, the fill
// colour for 1 bits. False when the block does not hold a 1-bit DIB with its colour table.
bool RecolorPattern(uint16_t hBlock, const Color& rColor, const Color& rFillColor) {
  win16::DWORD nSize = win16::GlobalSize(hBlock);
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hBlock));
  if (!p) return false;
  bool bOk = false;
  win16::BITMAPINFOHEADER aHeader;
  if (nSize >= sizeof(aHeader)) {
    std::memcpy(&aHeader, p, sizeof(aHeader));
    // The 8 bytes are the two colour-table entries written below. The subtraction cannot wrap,
    // because nSize was already found to be at least the header's size.
    if (aHeader.biSize >= sizeof(aHeader) && aHeader.biSize <= nSize - 8 &&
        aHeader.biBitCount == 1) {
      const Color* aColors[2] = {&rColor, &rFillColor};
      for (int i = 0; i < 2; ++i) {
        uint8_t* pQuad = p + aHeader.biSize + 4 * i;
        // A DIB colour-table entry is stored blue first, then green, red and a reserved zero byte.
        pQuad[0] = High(aColors[i]->GetBlue());
        pQuad[1] = High(aColors[i]->GetGreen());
        pQuad[2] = High(aColors[i]->GetRed());
        pQuad[3] = 0;
      }
      bOk = true;
    }
  }
  win16::GlobalUnlock(hBlock);
  return bOk;
}

// A recoloured copy of the pattern of the entry's style.
uint16_t MakePatternBlock(const BrushCacheEntry& r) {
  // The task's original stays untouched, since other entries copy from it; each entry recolours
  // and later frees a block of its own.
  uint16_t hOriginal = GetPatternOriginal(static_cast<uint16_t>(r.eStyle - BRUSH_PATTERN1));
  if (!hOriginal) return 0;
  win16::DWORD nSize = win16::GlobalSize(hOriginal);
  win16::HGLOBAL hBlock = win16::GlobalAlloc(win16::GMEM_MOVEABLE, nSize);
  void* pTo = hBlock ? win16::GlobalLock(hBlock) : nullptr;
  const void* pFrom = win16::GlobalLock(hOriginal);
  if (pTo && pFrom) std::memcpy(pTo, pFrom, nSize);
  win16::GlobalUnlock(hOriginal);
  if (hBlock) win16::GlobalUnlock(hBlock);
  // A failed allocation, lock or recolouring ends here, and the new block is freed so that nothing
  // is left to the caller.
  if (!pTo || !pFrom || !RecolorPattern(hBlock, r.aColor, r.aFillColor)) {
    if (hBlock) win16::GlobalFree(hBlock);
    return 0;
  }
  return hBlock;
}

uint16_t CreateDIBPattern(uint16_t hBlock) {
  win16::LOGBRUSH aLog;
  aLog.lbStyle = win16::BS_DIBPATTERN;
  aLog.lbColor = win16::DIB_RGB_COLORS;
  // For BS_DIBPATTERN the hatch field carries the handle of the memory block that holds the packed
  // DIB.
  aLog.lbHatch = static_cast<win16::INT>(hBlock);
  return win16::CreateBrushIndirect(&aLog);
}

win16::INT HatchOf(BrushStyle eStyle) {
  switch (eStyle) {
    case BRUSH_HORZHATCH: return win16::HS_HORIZONTAL;
    case BRUSH_VERTHATCH: return win16::HS_VERTICAL;
    case BRUSH_CROSSHATCH: return win16::HS_CROSS;
    case BRUSH_DIAGCROSSHATCH: return win16::HS_DIAGCROSS;
    case BRUSH_UPDIAGHATCH: return win16::HS_BDIAGONAL;
    default: return win16::HS_FDIAGONAL;
  }
}

// A solid brush that is a stock object or a dither brush, 0 when neither fits.
uint16_t StockOrDitherBrush(const BrushCacheEntry& r, uint8_t& rShared) {
  // The comparison uses high bytes, so COL_GRAY (0x8000 per component) gives 128 and fits
  // GRAY_BRUSH, and a user colour with the same high bytes fits as well.
  uint8_t nR = High(r.aColor.GetRed()), nG = High(r.aColor.GetGreen()),
          nB = High(r.aColor.GetBlue());
  win16::INT nStock = -1;
  if (nR == 255 && nG == 255 && nB == 255)
    nStock = win16::WHITE_BRUSH;
  else if (nR == 0 && nG == 0 && nB == 0)
    nStock = win16::BLACK_BRUSH;
  else if (nR == 192 && nG == 192 && nB == 192)
    nStock = win16::LTGRAY_BRUSH;
  else if (nR == 128 && nG == 128 && nB == 128)
    nStock = win16::GRAY_BRUSH;
  if (nStock >= 0) {
    rShared = 1;
    return win16::GetStockObject(nStock);
  }
  FoundationData* pData = GetFoundationData();
  // A dither brush is made for this entry alone, so rShared stays 0 and DeleteNative will delete
  // it.
  if (r.bDither && pData && pData->hSystemPaletteMemory && !IsPaletteColor(r.aColor))
    return CreateDitherBrush(r.aColor);
  return 0;
}

}  // namespace

bool BrushCache::HasDitherBlock() {
  FoundationData* pData = GetFoundationData();
  return pData && pData->hSystemPaletteMemory;
}

void BrushCache::CreateNative(BrushCacheEntry& r, bool bPrinter) {
  r.bShared = 0;
  switch (r.eStyle) {
    case BRUSH_NULL:
      r.bShared = 1;
      r.hBrush = win16::GetStockObject(win16::NULL_BRUSH);
      return;
    case BRUSH_SOLID: {
      // Printers skip the stock, system-colour and dither brushes and get a plain solid brush of
      // their own.
      if (!bPrinter) {
        ColorName eName = r.aColor.GetColorName();
        if (eName == COL_NAME_USER || eName == COL_BLACK || eName == COL_GRAY ||
            eName == COL_LIGHTGRAY || eName == COL_WHITE) {
          // With no stock or dither brush the result is 0 and control falls through to
          // CreateSolidBrush. The same happens to names without a system brush, such as COL_RED or
          // COL_WINDOW.
          if ((r.hBrush = StockOrDitherBrush(r, r.bShared))) return;
        } else if (uint16_t hSystem = SystemBrush(eName)) {
          // The handle belongs to FoundationData; marking it shared keeps DeleteNative from
          // deleting it when the entry goes.
          r.bShared = 1;
          r.hBrush = hSystem;
          return;
        }
      }
      r.hBrush = win16::CreateSolidBrush(BrushColorRef(r.aColor, r.bDither));
      return;
    }
    case BRUSH_PATTERN1:
    case BRUSH_PATTERN2:
    case BRUSH_PATTERN3:
      r.hPattern = MakePatternBlock(r);
      // If only the brush fails, hPattern stays set; Acquire then destroys the entry, and
      // DeleteNative frees the block.
      r.hBrush = r.hPattern ? CreateDIBPattern(r.hPattern) : 0;
      return;
    case BRUSH_BITMAP: {
      win16::LOGBRUSH aLog;
      // The bitmap's kind decides the brush: no handle gives a hollow brush, a DIB block a DIB
      // pattern and a device bitmap an ordinary pattern. The handle stays the bitmap's own, so it
      // is not stored in hPattern, which would be freed.
      uint16_t hBitmap = System::GetBitmapHandle(r.aBitmap);
      if (!hBitmap) {
        aLog.lbStyle = win16::BS_HOLLOW;
      } else if (System::IsBitmapHandleDIB(r.aBitmap)) {
        aLog.lbStyle = win16::BS_DIBPATTERN;
        aLog.lbColor = win16::DIB_RGB_COLORS;
      } else {
        aLog.lbStyle = win16::BS_PATTERN;
      }
      aLog.lbHatch = static_cast<win16::INT>(hBitmap);
      r.hBrush = win16::CreateBrushIndirect(&aLog);
      return;
    }
    default: {
      win16::LOGBRUSH aLog;
      aLog.lbStyle = win16::BS_HATCHED;
      aLog.lbColor = BrushColorRef(r.aColor, r.bDither);
      aLog.lbHatch = HatchOf(r.eStyle);
      r.hBrush = win16::CreateBrushIndirect(&aLog);
      return;
    }
  }
}

void BrushCache::DeleteNative(BrushCacheEntry& r) {
  if (!r.bShared && r.hBrush) win16::DeleteObject(r.hBrush);
  if (r.hPattern) win16::GlobalFree(r.hPattern);
  r.hBrush = 0;
  r.hPattern = 0;
}

void BrushCache::UpdateSystemColors() {
  // Entries stay in the list under the same key, since a system colour compares by its table entry
  // and not by its current components.
  for (BrushCacheEntry* p = aList.GetFirst(); p; p = p->pNext) {
    ColorName eName = p->aColor.GetColorName();
    if (p->bShared) {
      // The null brush has no colour to follow. For a solid one SystemBrush returns 0 unless the
      // name is one of its three, so stock brushes keep their handles.
      if (p->eStyle == BRUSH_SOLID)
        if (uint16_t hSystem = SystemBrush(eName)) p->hBrush = hSystem;
      continue;
    }
    if (p->hPattern) {
      // Either colour may be a system colour, as both are written into the pattern's colour table.
      if (!IsSystemColor(p->aColor) && !IsSystemColor(p->aFillColor)) continue;
      if (!RecolorPattern(p->hPattern, p->aColor, p->aFillColor)) continue;
      // The old brush is deleted only once its successor exists, so the entry is never left
      // without a handle.
      if (uint16_t hNew = CreateDIBPattern(p->hPattern)) {
        win16::DeleteObject(p->hBrush);
        p->hBrush = hNew;
      }
      continue;
    }
    if (!IsSystemColor(p->aColor)) continue;
    win16::LOGBRUSH aOld;
    if (win16::GetObject(p->hBrush, sizeof(aOld), &aOld) != sizeof(aOld)) continue;
    uint32_t nNew = BrushColorRef(p->aColor, p->bDither);
    // An unchanged colour keeps its brush; otherwise the fetched description is reused with only
    // the colour replaced, which preserves style and hatch.
    if (aOld.lbColor == nNew) continue;
    aOld.lbColor = nNew;
    if (uint16_t hNew = win16::CreateBrushIndirect(&aOld)) {
      win16::DeleteObject(p->hBrush);
      p->hBrush = hNew;
    }
  }
}
