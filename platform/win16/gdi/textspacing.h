// Where the characters of a run go: the font's advances plus the DC's character extra and
// justification, or the caller's distances; and what GetTextExtent answers for a run.
#pragma once

#include <string_view>
#include <vector>

#include "gdi/fontprovider.h"

namespace win16::gdi {

// In device units.
struct TextSpacing {
  long charExtra = 0;
  long breakExtra = 0;  // spread over the break characters of the run
  long breakCount = 0;
};

struct CharPlacement {
  std::vector<long> offsets;  // each character's origin from the run's start
  long advance = 0;           // the origin after the last character
};

// With `dx` (device distances from each character's origin to the next) the spacing is not
// applied. Each break character takes breakExtra / breakCount, the first breakExtra mod
// breakCount of them one more, so that a justified line ends where it should.
CharPlacement PlaceText(const RealizedFont& font, std::string_view text, const TextSpacing& spacing,
                        const long* dx);

// The extent GetTextExtent reports: the advance plus the overhang, 0 wide for no text.
long TextExtentOf(const RealizedFont& font, std::string_view text, const TextSpacing& spacing);

}  // namespace win16::gdi
