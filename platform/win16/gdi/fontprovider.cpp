/*
 * Turns a glyph's pixel mask into horizontal runs of ink. CachedGlyph calls GlyphInk on a
 * character's first use and then returns the stored result.
 */
#include "gdi/fontprovider.h"

#include <cstdint>

namespace win16::gdi {

void RealizedFont::GlyphInk(BYTE c, GlyphRuns& out) const {
  out.mask = Glyph(c);
  const GlyphMask& m = out.mask;
  // A glyph may hold millions of pixels: its rows are read as they lie.
  const uint8_t* pRow = m.bits.data();
  for (INT y = 0; y < m.height; ++y, pRow += m.width) {
    for (INT x = 0; x < m.width;) {
      if (!pRow[x]) {
        ++x;
        continue;
      }
      const INT from = x;
      while (x < m.width && pRow[x]) ++x;
      // A row of 0 1 1 0 1 gives the runs 1 to 3 and 4 to 5.
      out.runs.push_back({y, from, x});
    }
  }
  // Swapping with an empty vector releases the memory, which clear() would keep.
  std::vector<uint8_t>().swap(out.mask.bits);
}

const GlyphRuns& RealizedFont::CachedGlyph(BYTE c) const {
  std::unique_ptr<GlyphRuns>& slot = glyphs_[c];
  if (slot) return *slot;
  slot = std::make_unique<GlyphRuns>();
  GlyphInk(c, *slot);
  slot->runs.shrink_to_fit();
  cachedBytes_ += sizeof(GlyphRuns) + slot->runs.size() * sizeof(InkRun);
  return *slot;
}

}  // namespace win16::gdi
