/*
 * Describes a fixed set of faces and answers questions about them without touching a device.
 * MatchFace turns a LOGFONT into an index into a face list, first by name through SubstituteFace
 * and SameFaceName, then by the lowest penalty. That index and the LOGFONT then go to a provider,
 * while RequestedHeight, RasterCells and FillRequestMetrics supply sizes and metric fields for the
 * chosen face. CharSetToUnicode sends a byte to one of three code tables. The only lasting state
 * is constant tables, so the functions can be called in any order.
 */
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

// The order of the entries matters, because MatchFace settles ties in favour of the earlier one.
// Raster faces carry heights and no styles, TrueType faces carry styles and no heights, and vector
// faces carry neither, which AddFace reports as one plain entry.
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

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FontFace>& WindowsFaces() {
  static const std::vector<FontFace> faces = MakeFaces();
  return faces;
}

bool SameFaceName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values other than EOF, which
    // a plain char above 0x7F can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Looks the whole name up once and does not follow chains. The result views either a literal or
// the caller's own characters, so it must not outlive the buffer behind `name`.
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

// Returns an index into `faces`. It is also 0 when the list is empty or when TrueType is demanded
// and no face offers it, so 0 alone does not prove a match.
size_t MatchFace(const std::vector<FontFace>& faces, const LOGFONT& lf) {
  // The length is bounded because a name may fill the whole array and leave no terminator.
  std::string_view name(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
  name = SubstituteFace(name);
  const bool outlineOnly = lf.lfOutPrecision == OUT_TT_ONLY_PRECIS;
  // With OUT_TT_ONLY_PRECIS a raster face of the right name is passed over: "Courier" then goes on
  // to the weighing below, where only TrueType faces compete.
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
  // -1 means that no face has been weighed yet, so the first eligible one is taken however high
  // its penalty.
  long bestPenalty = -1;
  for (size_t i = 0; i < faces.size(); ++i) {
    const FontFace& f = faces[i];
    if (outlineOnly && f.technology != FontTechnology::TrueType) continue;
    long penalty = 0;
    // The character set outweighs everything else, since the pitch, outline, family and TrueType
    // penalties add up to 1610 at most. For a nameless ANSI request with fixed pitch and FF_ROMAN,
    // System costs 1100 and Fixedsys 100, so Fixedsys wins. With an escapement added, Fixedsys
    // rises to 600 and Courier New, still at 100, is chosen.
    if (lf.lfCharSet != DEFAULT_CHARSET && lf.lfCharSet != f.charSet) penalty += 10000;
    // Symbol faces are only ever taken by name or by character set.
    if (lf.lfCharSet != SYMBOL_CHARSET && f.charSet == SYMBOL_CHARSET) penalty += 10000;
    if (pitch != DEFAULT_PITCH && pitch != (f.pitchAndFamily & 0x03)) penalty += 1000;
    if (family != FF_DONTCARE && family != (f.pitchAndFamily & 0xF0)) penalty += 100;
    if (wantOutline && !f.Scalable()) penalty += 500;
    if (lf.lfOutPrecision == OUT_TT_PRECIS && f.technology != FontTechnology::TrueType)
      penalty += 10;
    // The strict comparison keeps the earlier face on a tie.
    if (bestPenalty < 0 || penalty < bestPenalty) {
      best = i;
      bestPenalty = penalty;
    }
  }
  return best;
}

HeightRequest RequestedHeight(const LOGFONT& lf, INT dpi) {
  if (lf.lfHeight == 0) {
    // Adding 48, half the divisor, rounds to the nearest pixel: at 100 dpi 1648 / 96 gives 17. A
    // very low resolution still yields at least 1.
    long cell = (16L * dpi + 48) / 96;
    return {static_cast<INT>(cell < 1 ? 1 : cell), false};
  }
  // Beyond this a cell's metrics would not fit their 16-bit fields.
  constexpr long kLargest = 16384;
  // The value is widened before the sign is flipped, as -32768 has no positive 16-bit counterpart;
  // here it becomes 32768 and is then capped at 16384.
  if (lf.lfHeight < 0)
    return {static_cast<INT>(std::min(-static_cast<long>(lf.lfHeight), kLargest)), true};
  return {static_cast<INT>(std::min<long>(lf.lfHeight, kLargest)), false};
}

// Scales each 96 dpi height with rounding and a floor of 1, so 13 at 120 dpi becomes 1608 / 96 =
// 16. Ascending order survives, which PickRasterCell depends on, but neighbours can coincide: at
// 24 dpi both 10 and 11 become 3.
std::vector<INT> RasterCells(const FontFace& face, INT dpi) {
  std::vector<INT> cells;
  for (INT h : face.rasterHeights)
    cells.push_back(static_cast<INT>(std::max(1L, (static_cast<long>(h) * dpi + 48) / 96)));
  return cells;
}

// Sets only what the face and the request decide; heights, widths and the other fields of `tm` are
// left as they were.
void FillRequestMetrics(TEXTMETRIC& tm, const FontFace& face, const LOGFONT& lf, INT dpi) {
  tm.tmWeight = static_cast<INT>(lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight);
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = ' ';
  // In a TEXTMETRIC this bit has the reverse of its name's sense: it is set for variable pitch and
  // clear for fixed pitch.
  BYTE pitchBits = face.FixedPitch() ? 0 : TMPF_FIXED_PITCH;
  if (face.technology == FontTechnology::Vector) pitchBits |= TMPF_VECTOR;
  if (face.technology == FontTechnology::TrueType) pitchBits |= TMPF_VECTOR | TMPF_TRUETYPE;
  // The face's own pitch bits are masked off because LOGFONT encodes pitch differently. Arial ends
  // up as 0x20 for the family plus 0x07, that is 0x27.
  tm.tmPitchAndFamily = static_cast<BYTE>((face.pitchAndFamily & 0xF0) | pitchBits);
  tm.tmCharSet = face.charSet;
  tm.tmDigitizedAspectX = dpi;
  tm.tmDigitizedAspectY = dpi;
}

// The gaps in the table, such as 0x81, give 0. Control codes below 0x20 come back unchanged,
// whereas the Symbol and 437 functions return 0 for them.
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
  // The Symbol character set by its published code chart. Where the chart names a character
  // of the private-use area or a deprecated one (the extenders of the radical and the arrows,
  // the sans-serif and serif marks, the angle brackets), the standard character of the same
  // shape stands in, so that an installed font has a glyph for it. 0: no character.
  static constexpr char32_t low[0x60] = {
      0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,  // 0x20
      0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,  // 0x28
      0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
      0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
      0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,  // 0x40
      0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,  // 0x48
      0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,  // 0x50
      0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,  // 0x58
      0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,  // 0x60
      0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,  // 0x68
      0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,  // 0x70
      0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,       // 0x78
  };
  static constexpr char32_t high[0x60] = {
      0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,  // 0xA0
      0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // 0xA8
      0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,  // 0xB0
      0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x2502, 0x2500, 0x21B5,  // 0xB8
      0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // 0xC0
      0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,  // 0xC8
      0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,  // 0xD0
      0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,  // 0xD8
      0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,  // 0xE0
      0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,  // 0xE8
      0,      0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,  // 0xF0
      0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,       // 0xF8
  };
  // Each table starts at its own base, so 0x61 reads low[0x41], the Greek alpha 0x03B1. Bytes
  // below 0x20 and from 0x80 to 0x9F belong to neither table and give 0.
  if (c >= 0x20 && c < 0x80) return low[c - 0x20];
  if (c >= 0xA0) return high[c - 0xA0];
  return 0;
}

char32_t Cp437ToUnicode(BYTE c) {
  static constexpr char32_t high[0x80] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
      0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
      0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
      0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
      0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
      0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
  };
  if (c >= 0x80) return high[c - 0x80];
  if (c == 0x7F) return 0x2302;
  return c >= 0x20 ? c : 0;
}

// Any character set other than Symbol and OEM is read as code page 1252.
char32_t CharSetToUnicode(BYTE charSet, BYTE c) {
  if (charSet == SYMBOL_CHARSET) return SymbolToUnicode(c);
  if (charSet == OEM_CHARSET) return Cp437ToUnicode(c);
  return Cp1252ToUnicode(c);
}

}  // namespace win16::gdi
