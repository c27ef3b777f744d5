// What EnumFonts and EnumFontFamilies hand their procedures, worked out from the provider's
// faces: without a name one entry per face; with a face's name each size of a raster face and
// each style of an outline face.
#pragma once

#include <functional>
#include <vector>

#include "gdi/fontprovider.h"

namespace win16::gdi {

// Outline faces are reported at this em height, as their design grid.
constexpr INT kEnumEmHeight = 2048;

struct EnumeratedFont {
  ENUMLOGFONT elf;
  NEWTEXTMETRIC ntm;
  INT fontType = 0;  // RASTER_FONTTYPE, TRUETYPE_FONTTYPE or 0 for vector faces
};

// Each entry in turn, worked out only as it is visited, until the visit returns false (then
// false): a procedure that stops at the first font costs one font's metrics.
using FontVisit = std::function<bool(EnumeratedFont&)>;
bool VisitFonts(const FontProvider& provider, const char* face, INT dpi, const FontVisit& visit);
// Every entry.
std::vector<EnumeratedFont> EnumerateFonts(const FontProvider& provider, const char* face, INT dpi);

}  // namespace win16::gdi
