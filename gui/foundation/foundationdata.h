// The foundation's part of the task's GlobalData: the task's resources, caches and fonts, the
// system palette and the system-colour objects. The record is made zero-filled, so every field
// is a plain value, a pointer or an owning std::unique_ptr whose zero is its "nothing". The
// library start fills it and the library end frees what it made; a field comes with the code
// that uses it.
#pragma once

#include <cstdint>
#include <memory>

class DCCache;
class PenCache;
class BrushCache;
class FontCache;
class Font;
struct ResourceManagerData;

// Frees the resource bookkeeping with what it holds (DestroyResourceManagerData).
struct ResourceManagerDataDeleter {
  void operator()(ResourceManagerData* pData) const;
};

struct FoundationData {
  // The task's instance, set by the host before the start.
  uint16_t hInstance;
  // The resource library holding the GUI library's own native resources, loaded for the task
  // while the library is linked into the program; 0 until first used.
  uint16_t hOwnModule;

  // Resources: the managers and libraries of the task, the language asked for (0: the
  // system's), and whether resource ids serve as help ids as well.
  std::unique_ptr<ResourceManagerData, ResourceManagerDataDeleter> pResourceData;
  uint16_t nLanguage;
  uint8_t bAutoHelpId;

  // Caches made at start (freed at end), and the application and control fonts.
  std::unique_ptr<DCCache> pDCCache;
  std::unique_ptr<PenCache> pPenCache;
  std::unique_ptr<BrushCache> pBrushCache;
  std::unique_ptr<FontCache> pFontCache;
  std::unique_ptr<Font> pAppFont;
  std::unique_ptr<Font> pControlFont;
  // The application font's average character width and height, the factors of its map unit;
  // 0 stands for the system's dialog base units.
  int32_t nAvgCharWidth;
  int32_t nCharHeight;

  // The system palette of a 256-colour screen, and the dither bitmap block with its locked
  // entries; the pattern blocks of the brush cache.
  uint16_t hSystemPalette;
  uint16_t nSystemPaletteEntries;
  void* pSystemPaletteEntries;
  uint16_t hSystemPaletteMemory;
  uint16_t hPatternBrushMemory[3];

  // System-colour pens and brushes, and which of them are stock objects.
  uint16_t hHighlightPen;
  uint16_t hHighlightBrush;
  uint16_t hShadowBrush;
  uint16_t hFrameBrush;
  uint16_t hFaceBrush;
  uint16_t hShadowPen;
  uint8_t bStockHighlightPen;
  uint8_t bStockHighlightBrush;
  uint8_t bStockShadowBrush;
  uint8_t bStockFrameBrush;
  uint8_t bStockFaceBrush;
  // The system colours as native colour references, and whether the button face differs from
  // both the button highlight and the button shadow (a 3D look can be drawn).
  uint32_t nFaceColor;
  uint32_t nFaceColor2;
  uint32_t nHighlightColor;
  uint32_t nShadowColor;
  uint32_t nFrameColor;
  uint32_t nFrameColor2;
  uint32_t nButtonTextColor;
  uint32_t nActiveCaptionColor;
  uint32_t nInactiveCaptionColor;
  uint32_t nCaptionTextColor;
  uint32_t nInactiveCaptionTextColor;
  uint32_t nActiveBorderColor;
  uint32_t nInactiveBorderColor;
  uint8_t b3DColors;
};

// The current task's part; null when the task has no GlobalData (memory ran out). The
// application layer, which owns the whole record, answers it.
FoundationData* GetFoundationData();
