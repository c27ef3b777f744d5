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
  void SetRowClip(int64_t surfaceRow);
  // Paints [left, right) of device row y, within the clip.
  void Span(int32_t y, int32_t left, int32_t right);
  // The same for spans of one colour copied onto a format of whole bytes a pixel.
  template <size_t Bytes>
  void CopyPixels(const std::vector<RowSpan>& spans);

  Dc& dc_;
  Surface& target_;
  RasterScratch& scratch_;
  const Region& clip_;
  PatternRows pattern_;
  uint8_t code_ = 0;
  Box columns_;  // surface columns the pattern is laid out for
  // The surface row the spans last painted were in, and what they found for it.
  int64_t row_ = INT64_MIN;
  const gdi::Span* rowBegin_ = nullptr;  // the clip's spans in that row
  const gdi::Span* rowEnd_ = nullptr;
  uint8_t* rowBits_ = nullptr;
  const uint8_t* rowPattern_ = nullptr;
  const uint8_t* rowKeep_ = nullptr;
  bool clipIsBox_ = false;
  gdi::Span whole_;  // the clip of every row when it is a rectangle
};

}  // namespace win16::gdi
