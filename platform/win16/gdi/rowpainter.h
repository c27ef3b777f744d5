// Paints areas on a DC's surface by rows: each row of an area is cut against the spans of the
// DC's clip in that row, and the paint, laid out once per area, is mixed in by the row
// operations. What the per-pixel Painter does, at the speed of memory.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/dc.h"
#include "gdi/painter.h"
#include "gdi/region.h"
#include "gdi/rowops.h"
#include "gdi/scratch.h"
#include "gdi/spanraster.h"

namespace win16::gdi {

class RowPainter {
 public:
  // Areas come in device units, and move by the DC's origin onto the surface.
  RowPainter(Dc& dc, Surface& target, RasterScratch& scratch);

  void Fill(const Region& area, const Paint& paint, int rop2);
  // Spans in any order that do not overlap, so that each pixel is mixed once (for the copy
  // code they may).
  void Fill(const std::vector<RowSpan>& spans, const Paint& paint, int rop2);
  void Fill(const Box& box, const Paint& paint, int rop2);
  // A shape: fill, then pen, then gaps.
  void Draw(const ShapeStroke& shape, const Ink& ink);
  void Draw(const ShapeSpans& shape, const Ink& ink);

 private:
  // Lays the paint out over the area's columns; false when nothing is to be painted.
  bool Begin(const Box& deviceBounds, const Paint& paint, int rop2);
  // Paints [left, right) of device row y, within the clip.
  void Span(int32_t y, int32_t left, int32_t right);

  Dc& dc_;
  Surface& target_;
  RasterScratch& scratch_;
  const Region& clip_;
  PatternRows pattern_;
  uint8_t code_ = 0;
  Box columns_;  // surface columns the pattern is laid out for
};

}  // namespace win16::gdi
