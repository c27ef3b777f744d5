/*
 * Owns the GDI side of the library's colours and caches, with the handles and pointers kept in the
 * shared foundation data. StartNativeObjects makes the caches and fonts, and EndNativeObjects
 * releases them together with the palette and its dither block. CreateSystemPalette builds that
 * palette and a locked bitmap block whose colour table points into it; CreateDitherBrush then only
 * rewrites the block's pixels and makes a brush from it. Without foundation data the palette and
 * brush functions do nothing, and a failed allocation leaves the feature out.
 */
#include <cstring>
#include <new>

#include "foundation/brushcache.h"
#include "foundation/fontcache.h"
#include "foundation/foundationdata.h"
#include "foundation/nativeobjects.h"
#include "foundation/pencache.h"
#include "kutils/charset.h"
#include "kutils/taskdata.h"
#include "win16.h"

namespace {

// 16 predefined colours, the 216 of the 6 x 6 x 6 cube and one extra.
constexpr uint16_t kSystemPaletteEntries = 233;
// The dither bitmap block: header, 256 palette indices, 8 x 8 pixels.
constexpr uint32_t kDitherBlockSize = 620;
constexpr uint32_t kDitherIndices = sizeof(win16::BITMAPINFOHEADER);
// With the 40-byte header the indices start at 40 and the pixels at 552; the 64 pixels end at 616,
// inside the block.
constexpr uint32_t kDitherPixels = kDitherIndices + 256 * 2;

win16::INT CALLBACK_FirstCharSet(const win16::LOGFONT* pLog, const win16::TEXTMETRIC*, win16::INT,
                                 win16::LPARAM lParam) {
  *reinterpret_cast<int*>(lParam) = pLog->lfCharSet;
  return 0;  // the first font is enough
}

}  // namespace

uint8_t CharSetToWindows(uint16_t nCharSet, const String& rFaceName) {
  switch (nCharSet) {
    case CHARSET_ANSI:
    case CHARSET_SYSTEM: return win16::ANSI_CHARSET;
    case CHARSET_IBMPC_437:
    case CHARSET_IBMPC_850:
    case CHARSET_IBMPC_860:
    case CHARSET_IBMPC_861:
    case CHARSET_IBMPC_863:
    case CHARSET_IBMPC_865: return win16::OEM_CHARSET;
    case CHARSET_SYMBOL: return win16::SYMBOL_CHARSET;
    default: break;
  }
  if (rFaceName.IsEmpty()) return win16::DEFAULT_CHARSET;
  // -1 stands for no font found, since 0 is itself a valid character set.
  int nFound = -1;
  if (win16::HDC hDC = win16::CreateIC("DISPLAY", nullptr, nullptr, nullptr)) {
    win16::EnumFonts(hDC, rFaceName.GetStr(), &CALLBACK_FirstCharSet,
                     reinterpret_cast<win16::LPARAM>(&nFound));
    win16::DeleteDC(hDC);
  }
  return nFound >= 0 ? static_cast<uint8_t>(nFound) : win16::DEFAULT_CHARSET;
}

void InitSystemPalette() {
  FoundationData* pData = GetFoundationData();
  if (!pData || pData->hSystemPalette) return;
  win16::HDC hDC = win16::CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (!hDC) return;
  bool bPalette = (win16::GetDeviceCaps(hDC, win16::RASTERCAPS) & win16::RC_PALETTE) != 0;
  // Depth is bits per pixel times planes: a display with 1 bit and 4 planes counts as 4 and gets
  // no palette.
  int nBits =
      win16::GetDeviceCaps(hDC, win16::BITSPIXEL) * win16::GetDeviceCaps(hDC, win16::PLANES);
  win16::DeleteDC(hDC);
  if (bPalette && nBits == 8) CreateSystemPalette();
}

void CreateSystemPalette() {
  FoundationData* pData = GetFoundationData();
  if (!pData || pData->hSystemPalette) return;
  // LOGPALETTE already contains the first entry, hence the minus one.
  const size_t nBytes =
      sizeof(win16::LOGPALETTE) + (kSystemPaletteEntries - 1) * sizeof(win16::PALETTEENTRY);
  auto* pBuffer = new (std::nothrow) uint8_t[nBytes]();
  if (!pBuffer) return;
  auto* pLog = reinterpret_cast<win16::LOGPALETTE*>(pBuffer);
  pLog->palVersion = 0x300;
  pLog->palNumEntries = kSystemPaletteEntries;
  win16::PALETTEENTRY* pEntry = pLog->palPalEntry;
  for (uint16_t i = 0; i < 16; ++i) {
    uint32_t n = GetColorTableEntry(static_cast<ColorName>(i)).nColorRef;
    pEntry[i] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                 static_cast<uint8_t>(n >> 16), 0};
  }
  // Red varies fastest, matching the index FillDitherPixels computes: levels 3, 5, 0 give pixel 33
  // and land in entry 16 + 33 = 49, which holds 153, 255, 0.
  for (uint16_t b = 0; b < 6; ++b)
    for (uint16_t g = 0; g < 6; ++g)
      for (uint16_t r = 0; r < 6; ++r)
        pEntry[16 + r + 6 * g + 36 * b] = {static_cast<uint8_t>(51 * r),
                                           static_cast<uint8_t>(51 * g),
                                           static_cast<uint8_t>(51 * b), 0};
  pEntry[232] = {0, 184, 255, 0};
  pData->hSystemPalette = win16::CreatePalette(pLog);
  pData->nSystemPaletteEntries = pData->hSystemPalette ? kSystemPaletteEntries : 0;
  delete[] pBuffer;
  if (!pData->hSystemPalette) return;

  // From here on a failure keeps the palette but leaves no dither block, and CreateDitherBrush
  // then answers 0.
  win16::HGLOBAL hBlock =
      win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT, kDitherBlockSize);
  auto* p = hBlock ? static_cast<uint8_t*>(win16::GlobalLock(hBlock)) : nullptr;
  if (!p) {
    if (hBlock) win16::GlobalFree(hBlock);
    return;
  }
  win16::BITMAPINFOHEADER aHeader;
  aHeader.biWidth = 8;
  aHeader.biHeight = 8;
  aHeader.biBitCount = 8;
  std::memcpy(p, &aHeader, sizeof(aHeader));
  // With DIB_PAL_COLORS the colour table holds 16-bit palette indices instead of colours. Pixel
  // value k selects entry 16 + k, past the predefined colours; the table entries from 216 up stay
  // zero from the allocation.
  for (uint16_t k = 0; k < 216; ++k) {
    uint16_t nIndex = static_cast<uint16_t>(16 + k);
    std::memcpy(p + kDitherIndices + 2 * k, &nIndex, 2);
  }
  // The block stays locked, so the stored pointer remains valid until EndNativeObjects unlocks and
  // frees it.
  pData->hSystemPaletteMemory = hBlock;
  pData->pSystemPaletteEntries = p;
}

uint16_t CreateDitherBrush(const Color& rColor) {
  FoundationData* pData = GetFoundationData();
  if (!pData || !pData->hSystemPaletteMemory || !pData->pSystemPaletteEntries) return 0;
  // One pixel area serves all dither brushes, so it must be filled for this colour right before
  // the brush is made.
  FillDitherPixels(rColor, static_cast<uint8_t*>(pData->pSystemPaletteEntries) + kDitherPixels);
  return win16::CreateDIBPatternBrush(pData->hSystemPaletteMemory, win16::DIB_PAL_COLORS);
}

bool StartNativeObjects() {
  if (!StartGraphicValues()) return false;
  FoundationData* pData = GetFoundationData();
  // Missing foundation data is no failure: the graphic values are started, only the caches and
  // fonts are left out.
  if (!pData) return true;
  pData->pPenCache.reset(new (std::nothrow) PenCache);
  pData->pBrushCache.reset(new (std::nothrow) BrushCache);
  pData->pFontCache.reset(new (std::nothrow) FontCache);
  if (pData->pFontCache) {
    // The control font is a copy of the application font, which copies the font cache's default,
    // so each step needs the one before it.
    pData->pAppFont.reset(new (std::nothrow) Font(pData->pFontCache->GetDefaultFont()));
    if (pData->pAppFont) {
      pData->pControlFont.reset(new (std::nothrow) Font(*pData->pAppFont));
      if (pData->pControlFont) {
        pData->pControlFont->SetColor(Color(COL_BUTTONTEXT));
        pData->pControlFont->SetFillColor(Color(COL_BUTTONFACE));
      }
    }
  }
  return true;
}

void EndNativeObjects() {
  if (FoundationData* pData = GetFoundationData()) {
    pData->pAppFont.reset();
    pData->pControlFont.reset();
    pData->pPenCache.reset();
    pData->pBrushCache.reset();
    pData->pFontCache.reset();
    // Handles are set to 0 once freed, so a second call finds nothing left to free.
    for (uint16_t& h : pData->hPatternBrushMemory) {
      if (h) win16::GlobalFree(h);
      h = 0;
    }
    if (pData->hSystemPalette) win16::DeleteObject(pData->hSystemPalette);
    pData->hSystemPalette = 0;
    pData->nSystemPaletteEntries = 0;
    if (pData->hSystemPaletteMemory) {
      win16::GlobalUnlock(pData->hSystemPaletteMemory);
      win16::GlobalFree(pData->hSystemPaletteMemory);
    }
    pData->hSystemPaletteMemory = 0;
    pData->pSystemPaletteEntries = nullptr;
  }
  // Runs without foundation data as well, as the counterpart of StartGraphicValues, which
  // StartNativeObjects calls before it looks at that data.
  EndGraphicValues();
}

void UpdateSystemColors(PenCache* pPenCache, BrushCache* pBrushCache) {
  // Either cache may be null, as StartNativeObjects leaves it when memory runs out.
  if (pPenCache) pPenCache->UpdateSystemColors();
  if (pBrushCache) pBrushCache->UpdateSystemColors();
}
