#include "gdi/fontcatalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace win16::gdi {

namespace {

std::vector<FontStyle> FourStyles() {
  return {{FW_NORMAL, false, "Regular"},
          {FW_NORMAL, true, "Italic"},
          {FW_BOLD, false, "Bold"},
          {FW_BOLD, true, "Bold Italic"}};
}

std::vector<FontFace> MakeFaces() {
  using T = FontTechnology;
  const std::vector<INT> sansSizes = {13, 16, 20, 24, 29, 37};
  std::vector<FontFace> faces = {
      // The first face is what a request without name, family or pitch gets.
      {"System", VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET, T::Raster, {16}, {}},
      {"Fixedsys", FIXED_PITCH | FF_MODERN, ANSI_CHARSET, T::Raster, {15}, {}},
      {"Terminal", FIXED_PITCH | FF_MODERN, OEM_CHARSET, T::Raster, {12}, {}},
      {"MS Sans Serif", VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET, T::Raster, sansSizes, {}},
      {"MS Serif", VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET, T::Raster, sansSizes, {}},
      {"Courier", FIXED_PITCH | FF_MODERN, ANSI_CHARSET, T::Raster, {13, 16, 20}, {}},
      {"Small Fonts", VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET, T::Raster, {6, 8, 10, 11}, {}},
      {"Arial", VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET, T::TrueType, {}, FourStyles()},
      {"Times New Roman", VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET, T::TrueType, {}, FourStyles()},
      {"Courier New", FIXED_PITCH | FF_MODERN, ANSI_CHARSET, T::TrueType, {}, FourStyles()},
      {"Symbol",
       VARIABLE_PITCH | FF_DECORATIVE,
       SYMBOL_CHARSET,
       T::TrueType,
       {},
       {{FW_NORMAL, false, "Regular"}}},
      {"Modern", VARIABLE_PITCH | FF_MODERN, OEM_CHARSET, T::Vector, {}, {}},
      {"Roman", VARIABLE_PITCH | FF_ROMAN, OEM_CHARSET, T::Vector, {}, {}},
      {"Script", VARIABLE_PITCH | FF_SCRIPT, OEM_CHARSET, T::Vector, {}, {}},
  };
  return faces;
}

}  // namespace

const std::vector<FontFace>& WindowsFaces() {
  static const std::vector<FontFace> faces = MakeFaces();
  return faces;
}

bool SameFaceName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string_view SubstituteFace(std::string_view name) {
  static constexpr std::array<std::array<std::string_view, 2>, 4> substitutes = {{
      {"Helv", "MS Sans Serif"},
      {"Tms Rmn", "MS Serif"},
      {"Helvetica", "Arial"},
      {"Times", "Times New Roman"},
  }};
  for (const auto& s : substitutes) {
    if (SameFaceName(s[0], name)) return s[1];
  }
  return name;
}

size_t MatchFace(const std::vector<FontFace>& faces, const LOGFONT& lf) {
  std::string_view name(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
  name = SubstituteFace(name);
  const bool outlineOnly = lf.lfOutPrecision == OUT_TT_ONLY_PRECIS;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (!name.empty() && SameFaceName(faces[i].name, name) &&
        (!outlineOnly || faces[i].technology == FontTechnology::TrueType))
      return i;
  }
  const BYTE pitch = lf.lfPitchAndFamily & 0x03;
  const BYTE family = lf.lfPitchAndFamily & 0xF0;
  const bool wantOutline = lf.lfEscapement != 0 || lf.lfOutPrecision == OUT_TT_PRECIS ||
                           lf.lfOutPrecision == OUT_STROKE_PRECIS;
  size_t best = 0;
  long bestPenalty = -1;
  for (size_t i = 0; i < faces.size(); ++i) {
    const FontFace& f = faces[i];
    if (outlineOnly && f.technology != FontTechnology::TrueType) continue;
    long penalty = 0;
    if (lf.lfCharSet != DEFAULT_CHARSET && lf.lfCharSet != f.charSet) penalty += 10000;
    // Symbol faces are only ever taken by name or by character set.
    if (lf.lfCharSet != SYMBOL_CHARSET && f.charSet == SYMBOL_CHARSET) penalty += 10000;
    if (pitch != DEFAULT_PITCH && pitch != (f.pitchAndFamily & 0x03)) penalty += 1000;
    if (family != FF_DONTCARE && family != (f.pitchAndFamily & 0xF0)) penalty += 100;
    if (wantOutline && !f.Scalable()) penalty += 500;
    if (lf.lfOutPrecision == OUT_TT_PRECIS && f.technology != FontTechnology::TrueType)
      penalty += 10;
    if (bestPenalty < 0 || penalty < bestPenalty) {
      best = i;
      bestPenalty = penalty;
    }
  }
  return best;
}

HeightRequest RequestedHeight(const LOGFONT& lf, INT dpi) {
  if (lf.lfHeight == 0) {
    long cell = (16L * dpi + 48) / 96;
    return {static_cast<INT>(cell < 1 ? 1 : cell), false};
  }
  // Beyond this a cell's metrics would not fit their 16-bit fields.
  constexpr long kLargest = 16384;
  if (lf.lfHeight < 0)
    return {static_cast<INT>(std::min(-static_cast<long>(lf.lfHeight), kLargest)), true};
  return {static_cast<INT>(std::min<long>(lf.lfHeight, kLargest)), false};
}

std::vector<INT> RasterCells(const FontFace& face, INT dpi) {
  std::vector<INT> cells;
  for (INT h : face.rasterHeights)
    cells.push_back(static_cast<INT>(std::max(1L, (static_cast<long>(h) * dpi + 48) / 96)));
  return cells;
}

void FillRequestMetrics(TEXTMETRIC& tm, const FontFace& face, const LOGFONT& lf, INT dpi) {
  tm.tmWeight = static_cast<INT>(lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight);
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = ' ';
  BYTE pitchBits = face.FixedPitch() ? 0 : TMPF_FIXED_PITCH;
  if (face.technology == FontTechnology::Vector) pitchBits |= TMPF_VECTOR;
  if (face.technology == FontTechnology::TrueType) pitchBits |= TMPF_VECTOR | TMPF_TRUETYPE;
  tm.tmPitchAndFamily = static_cast<BYTE>((face.pitchAndFamily & 0xF0) | pitchBits);
  tm.tmCharSet = face.charSet;
  tm.tmDigitizedAspectX = dpi;
  tm.tmDigitizedAspectY = dpi;
}

char32_t Cp1252ToUnicode(BYTE c) {
  // 0x80 to 0x9F differ from Latin-1; the rest is Latin-1.
  static constexpr char32_t high[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (c >= 0x80 && c < 0xA0) return high[c - 0x80];
  return c;
}

char32_t SymbolToUnicode(BYTE c) {
  // Greek letters in the order of the Latin keys they sit on; 0 where the key has none.
  static constexpr char32_t upper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
                                         0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D,
                                         0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5,
                                         0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
  static constexpr char32_t lower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
                                         0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD,
                                         0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5,
                                         0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  return Cp1252ToUnicode(c);
}

}  // namespace win16::gdi
