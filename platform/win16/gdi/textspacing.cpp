/*
 * Walks a run once, noting the position before each character and then moving on, so offsets and
 * advance come from the same sum; the extent reuses that walk without caller distances.
 */
#include "gdi/textspacing.h"

namespace win16::gdi {

CharPlacement PlaceText(const RealizedFont& font, std::string_view text, const TextSpacing& spacing,
                        const long* dx) {
  CharPlacement p;
  p.offsets.reserve(text.size());
  const BYTE breakChar = font.Metrics().tmBreakChar;
  const bool justify = spacing.breakCount > 0 && spacing.breakExtra != 0;
  // Division truncates toward zero, so the remainder keeps breakExtra's sign: 7 over 3 breaks adds
  // 3, 2, 2, and -7 adds -3, -2, -2.
  const long share = justify ? spacing.breakExtra / spacing.breakCount : 0;
  long remainder = justify ? spacing.breakExtra % spacing.breakCount : 0;
  long x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    p.offsets.push_back(x);
    const BYTE c = static_cast<BYTE>(text[i]);
    if (dx != nullptr) {
      x += dx[i];
      continue;
    }
    x += font.Advance(c) + spacing.charExtra;
    if (justify && c == breakChar) {
      x += share;
      if (remainder > 0) {
        ++x;
        --remainder;
      } else if (remainder < 0) {
        --x;
        ++remainder;
      }
    }
  }
  p.advance = x;
  return p;
}

long TextExtentOf(const RealizedFont& font, std::string_view text, const TextSpacing& spacing) {
  if (text.empty()) return 0;
  return PlaceText(font, text, spacing, nullptr).advance + font.Metrics().tmOverhang;
}

}  // namespace win16::gdi
