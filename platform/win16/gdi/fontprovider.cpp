#include "gdi/fontprovider.h"

namespace win16::gdi {

const GlyphRuns& RealizedFont::CachedGlyph(BYTE c) const {
  std::unique_ptr<GlyphRuns>& slot = glyphs_[c];
  if (slot) return *slot;
  slot = std::make_unique<GlyphRuns>();
  slot->mask = Glyph(c);
  const GlyphMask& m = slot->mask;
  for (INT y = 0; y < m.height; ++y) {
    for (INT x = 0; x < m.width;) {
      if (!m.Ink(x, y)) {
        ++x;
        continue;
      }
      const INT from = x;
      while (x < m.width && m.Ink(x, y)) ++x;
      slot->runs.push_back({y, from, x});
    }
  }
  return *slot;
}

}  // namespace win16::gdi
