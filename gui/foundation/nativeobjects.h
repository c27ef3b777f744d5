// The thin native layer between the portable attributes and GDI: colour references, the
// mappings of the font attribute values, the 256-colour system palette with ordered-dither
// brushes for the colours it cannot show, and the start and end of the native object caches.
#pragma once

#include <cstdint>

#include "color.h"
#include "kutils/string.h"

// The palette-relative flag of a Windows colour reference.
constexpr uint32_t COLORREF_PALETTERGB = 0x02000000;

// The packed reference of a predefined colour; the high bytes of a user colour's components,
// palette-relative.
uint32_t ColorToColorRef(const Color& rColor);
// A user colour whose components are the 8-bit values times 257.
Color ColorFromColorRef(uint32_t nColorRef);

uint16_t CharSetFromWindows(uint8_t nCharSet);
// Without a face name an unknown set is DEFAULT_CHARSET; with one, the set of the first font
// of that face on the screen.
uint8_t CharSetToWindows(uint16_t nCharSet, const String& rFaceName);
uint16_t FamilyFromWindows(uint8_t nPitchAndFamily);
uint8_t FamilyToWindows(uint16_t nFamily);
uint16_t WeightFromWindows(int32_t nWeight);
int32_t WeightToWindows(uint16_t nWeight);
uint16_t PitchFromWindows(uint8_t nPitchAndFamily);
uint16_t PitchFromTextMetric(uint8_t nPitchAndFamily);
uint8_t PitchToWindows(uint16_t nPitch);

// A table colour that follows the Windows system colours.
inline bool IsSystemColor(const Color& rColor) {
  return !rColor.IsUserColor() && rColor.GetColorName() >= COLOR_FIRST_SYSTEM;
}

// Colours the system palette shows without dithering.
bool IsPaletteColor(const Color& rColor);

// The ordered-dither threshold (0 to 50) of a row and column (0 to 7 each).
uint8_t GetDitherThreshold(uint16_t nRow, uint16_t nColumn);
// The cube level (0 to 5) of an 8-bit component at a threshold.
uint8_t GetDitherLevel(uint8_t nValue, uint8_t nThreshold);
// The 64 palette-index pixels of the dither pattern of a colour, the bottom row first.
void FillDitherPixels(const Color& rColor, uint8_t aPixels[64]);

// The system palette: on a palette screen of 8 bits per pixel, made when the library has
// none yet; with it the dither bitmap block. Deleted again by EndNativeObjects.
void InitSystemPalette();
void CreateSystemPalette();
// A pattern brush of the colour's dither pattern; 0 without the dither block.
[[nodiscard]] uint16_t CreateDitherBrush(const Color& rColor);

// Library start and end: the static implementations of the graphic values, and the
// application's pen, brush and font caches with the application and control fonts in
// GlobalData. False when the statics cannot be made (a cache that cannot be had stays null).
[[nodiscard]] bool StartNativeObjects();
// Frees the caches, the pattern blocks, the system palette and its dither block, and the
// statics after the last start's end.
void EndNativeObjects();

class PenCache;
class BrushCache;
// After the system colours changed and the colour table was refreshed.
void UpdateSystemColors(PenCache* pPenCache, BrushCache* pBrushCache);
