/*
 * Translates colours and font attributes between the library's values and those of Windows, and
 * computes the dither pattern for colours outside the system palette. Colour components are
 * reduced to their high bytes before packing, testing or dithering. The dither tables are worked
 * out at compile time; FillDitherPixels asks for a threshold per pixel, turns each component into
 * one of six levels and combines the three levels into one index. The attribute mappings give a
 * default for values they do not know, and some do not survive a round trip.
 */
#include "nativeobjects.h"

namespace {

constexpr uint8_t HighByte(uint16_t n) { return static_cast<uint8_t>(n >> 8); }

// The 16 x 16 ordered-dither matrix built from the 4 x 4 one; its top-left quarter is used.
struct DitherTables {
  uint8_t aMatrix[8][8] = {};
  uint8_t aQuotient[256] = {};
  uint8_t aRemainder[256] = {};
};

constexpr DitherTables MakeDitherTables() {
  constexpr int B[4][4] = {{0, 14, 3, 13}, {11, 5, 8, 6}, {12, 2, 15, 1}, {7, 9, 4, 10}};
  DitherTables t;
  for (int nRow = 0; nRow < 8; ++nRow)
    for (int nCol = 0; nCol < 8; ++nCol) {
      int i = nRow % 4, k = nRow / 4, j = nCol % 4, l = nCol / 4;
      // Row 0, column 1 gives 14 * 3.125 + 0.5 = 44.25, stored as 44. The largest entry, at row 2,
      // column 6, is (15 + 14 / 16) * 3.125 + 0.5, stored as 50, so thresholds stay below the step
      // of 51.
      double f = (B[i][j] + B[k][l] / 16.0) * 3.125 + 0.5;
      t.aMatrix[nRow][nCol] = static_cast<uint8_t>(f);
    }
  for (int v = 0; v < 256; ++v) {
    t.aQuotient[v] = static_cast<uint8_t>(v / 51);
    t.aRemainder[v] = static_cast<uint8_t>(v - 51 * (v / 51));
  }
  return t;
}

constexpr DitherTables aDither = MakeDitherTables();

}  // namespace

uint32_t ColorToColorRef(const Color& rColor) {
  if (const ColorTableEntry* p = rColor.GetTableEntry()) return p->nColorRef;
  // Red sits in the lowest byte, then green, then blue; the flag takes the top byte.
  return COLORREF_PALETTERGB | HighByte(rColor.GetRed()) |
         (uint32_t{HighByte(rColor.GetGreen())} << 8) |
         (uint32_t{HighByte(rColor.GetBlue())} << 16);
}

Color ColorFromColorRef(uint32_t nColorRef) {
  return ColorFromBytes(static_cast<uint8_t>(nColorRef), static_cast<uint8_t>(nColorRef >> 8),
                        static_cast<uint8_t>(nColorRef >> 16));
}

// ---- Attribute mappings --------------------------------------------------------------

namespace {

// Windows values, as GDI defines them.
constexpr uint8_t kWinAnsiCharset = 0;
constexpr uint8_t kWinSymbolCharset = 2;
constexpr uint8_t kWinOemCharset = 255;
constexpr uint8_t kWinFamilyDontCare = 0x00;
constexpr uint8_t kWinFamilyRoman = 0x10;
constexpr uint8_t kWinFamilySwiss = 0x20;
constexpr uint8_t kWinFamilyModern = 0x30;
constexpr uint8_t kWinFamilyScript = 0x40;
constexpr uint8_t kWinFamilyDecorative = 0x50;
constexpr uint8_t kWinDefaultPitch = 0;
constexpr uint8_t kWinFixedPitch = 1;
constexpr uint8_t kWinVariablePitch = 2;

// The library's value of the system's OEM character set (code page 437).
constexpr uint16_t kOemCharsetValue = 3;

}  // namespace

uint16_t CharSetFromWindows(uint8_t nCharSet) {
  switch (nCharSet) {
    case kWinAnsiCharset: return 1;
    case kWinSymbolCharset: return 10;
    case kWinOemCharset: return kOemCharsetValue;
    default: return 0;
  }
}

uint16_t FamilyFromWindows(uint8_t nPitchAndFamily) {
  switch (nPitchAndFamily & 0xF0) {
    case kWinFamilyRoman: return 3;
    case kWinFamilySwiss: return 5;
    case kWinFamilyModern: return 2;
    case kWinFamilyScript: return 4;
    case kWinFamilyDecorative: return 1;
    default: return 0;
  }
}

uint8_t FamilyToWindows(uint16_t nFamily) {
  switch (nFamily) {
    case 1: return kWinFamilyDecorative;
    case 2: return kWinFamilyModern;
    case 3: return kWinFamilyRoman;
    case 4: return kWinFamilyScript;
    case 5:
    // Both values become Swiss, which FamilyFromWindows reads back as 5, so 6 is lost on a round
    // trip.
    case 6: return kWinFamilySwiss;
    default: return kWinFamilyDontCare;
  }
}

uint16_t WeightFromWindows(int32_t nWeight) {
  if (nWeight <= 100) return 1;
  if (nWeight <= 200) return 2;
  if (nWeight <= 300) return 3;
  // Everything from 301 to 499 becomes 5. WeightToWindows gives 400 for both 4 and 5, so a 4 comes
  // back as 5.
  if (nWeight < 500) return 5;
  if (nWeight == 500) return 6;
  if (nWeight <= 600) return 7;
  if (nWeight <= 700) return 8;
  if (nWeight <= 800) return 9;
  return 10;
}

int32_t WeightToWindows(uint16_t nWeight) {
  static constexpr int32_t aWeights[11] = {0, 100, 200, 300, 400, 400, 500, 600, 700, 800, 900};
  return nWeight <= 10 ? aWeights[nWeight] : 0;
}

uint16_t PitchFromWindows(uint8_t nPitchAndFamily) {
  return (nPitchAndFamily & kWinFixedPitch) ? 1 : 2;
}

// The low bit has the opposite sense here from PitchFromWindows: in a TEXTMETRIC, Windows sets it
// for a variable pitch font.
uint16_t PitchFromTextMetric(uint8_t nPitchAndFamily) { return (nPitchAndFamily & 1) ? 2 : 1; }

uint8_t PitchToWindows(uint16_t nPitch) {
  if (nPitch == 1) return kWinFixedPitch;
  if (nPitch == 2) return kWinVariablePitch;
  return kWinDefaultPitch;
}

// ---- Palette colours and dithering -----------------------------------------------------

bool IsPaletteColor(const Color& rColor) {
  const uint8_t r = HighByte(rColor.GetRed());
  const uint8_t g = HighByte(rColor.GetGreen());
  const uint8_t b = HighByte(rColor.GetBlue());
  auto Cube = [](uint8_t v) { return v % 51 == 0; };
  auto Fixed = [](uint8_t v) { return v == 0 || v == 128 || v == 255; };
  // All three components must fit the same group: 51, 128, 0 is dithered, because 128 is no
  // multiple of 51 and 51 is not among the fixed values.
  return (Cube(r) && Cube(g) && Cube(b)) || (Fixed(r) && Fixed(g) && Fixed(b)) ||
         (r == 192 && g == 192 && b == 192) || (r == 0 && g == 184 && b == 255);
}

uint8_t GetDitherThreshold(uint16_t nRow, uint16_t nColumn) {
  return aDither.aMatrix[nRow & 7][nColumn & 7];
}

uint8_t GetDitherLevel(uint8_t nValue, uint8_t nThreshold) {
  // A value of 130 is 2 * 51 + 28, so it gives level 3 at thresholds below 28 and level 2
  // otherwise. A value of 255 has remainder 0 and stays at level 5.
  return static_cast<uint8_t>(aDither.aQuotient[nValue] +
                              (nThreshold < aDither.aRemainder[nValue] ? 1 : 0));
}

void FillDitherPixels(const Color& rColor, uint8_t aPixels[64]) {
  const uint8_t r = HighByte(rColor.GetRed());
  const uint8_t g = HighByte(rColor.GetGreen());
  const uint8_t b = HighByte(rColor.GetBlue());
  for (uint16_t y = 0; y < 8; ++y)
    for (uint16_t x = 0; x < 8; ++x) {
      // The matrix is read with the column as its row.
      uint8_t t = GetDitherThreshold(x, y);
      // The index runs from 0 to 215 with red as the fastest digit. For 130, 255, 0 at threshold
      // 10 the levels are 3, 5 and 0, giving 3 + 30 + 0 = 33.
      aPixels[y * 8 + x] = static_cast<uint8_t>(GetDitherLevel(r, t) + 6 * GetDitherLevel(g, t) +
                                                36 * GetDitherLevel(b, t));
    }
}
