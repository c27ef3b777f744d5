// What the stand-in counts of the current machine and a test must find as it left it: the
// live GDI objects and DCs, and the global memory blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "win16.h"

inline std::vector<int64_t> StandInCensus() {
  const win16::GdiCensus c = win16::GetGdiCensus();
  return {c.pens,     c.brushes, c.fonts, c.bitmaps,
          c.palettes, c.regions, c.dcs,   int64_t{win16::GlobalBlockCount()}};
}
