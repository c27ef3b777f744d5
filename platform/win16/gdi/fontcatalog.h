// The Windows 3.1 faces that both font providers offer, the face substitutes of a standard
// WIN.INI, the font mapper's choice of a face for a LOGFONT, and code page 1252.
#pragma once

#include <string_view>

#include "gdi/fontprovider.h"

namespace win16::gdi {

const std::vector<FontFace>& WindowsFaces();

// The face a name stands for ("Helv" is "MS Sans Serif"); the name itself when none.
std::string_view SubstituteFace(std::string_view name);

// Picks the face for a LOGFONT: a face of the same name (after substitution) wins; otherwise
// the character set, the pitch, the family and the need for an outline (escapement, TrueType
// precision) are weighed, earlier faces winning ties.
size_t MatchFace(const std::vector<FontFace>& faces, const LOGFONT& lf);

// The height a LOGFONT asks for in device units: the cell height (lfHeight > 0), the
// character height (lfHeight < 0), or for 0 a cell of 16 pixels at 96 dpi; at most 16384.
struct HeightRequest {
  INT value = 0;
  bool characterHeight = false;
};
HeightRequest RequestedHeight(const LOGFONT& lf, INT dpi);

// A raster face's size for a request: the largest that is not higher, else the smallest.
// `cells` are cell heights ascending; `internalLeading` gives the leading of each.
template <class Leading>
INT PickRasterCell(const std::vector<INT>& cells, HeightRequest request, Leading internalLeading) {
  INT best = cells.empty() ? 0 : cells.front();
  for (INT cell : cells) {
    INT measured = request.characterHeight ? static_cast<INT>(cell - internalLeading(cell)) : cell;
    if (measured <= request.value) best = cell;
  }
  return best;
}

// A raster face's cell heights on a device of the given resolution.
std::vector<INT> RasterCells(const FontFace& face, INT dpi);

// The TEXTMETRIC fields that follow from the face and the request alone: weight, italic,
// underline, strikeout, the character range 0x20 to 0xFF with default character 0x80 and
// break character space, pitch and family bits, character set and digitized aspect.
void FillRequestMetrics(TEXTMETRIC& tm, const FontFace& face, const LOGFONT& lf, INT dpi);

// The Unicode character of a code page 1252 byte; 0 where the code page has none.
char32_t Cp1252ToUnicode(BYTE c);
// The Unicode character of a byte in the Symbol character set (Greek letters on the Latin
// keys, mathematical signs, arrows and the pieces of tall brackets); 0 where it has none.
char32_t SymbolToUnicode(BYTE c);
// The Unicode character of a byte of the OEM code page 437 (box drawing above 0x7F); 0 for
// the control codes.
char32_t Cp437ToUnicode(BYTE c);
// The character of a byte in a face's character set: Symbol, OEM or code page 1252.
char32_t CharSetToUnicode(BYTE charSet, BYTE c);

// Case-insensitive comparison of ASCII face names.
bool SameFaceName(std::string_view a, std::string_view b);

}  // namespace win16::gdi
