// The rasteriser of the fast path: what StrokeShape, StrokeArc, LineStroker and PolygonRegion
// give as regions, given as sorted runs of rows in storage that is kept from call to call, so
// that drawing a shape allocates nothing once the storage has grown to its sizes. Within the
// limit the pixels are those of the reference; outside it (where the painter clips anyway)
// the runs may differ.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/geometry.h"
#include "gdi/region.h"

namespace win16::gdi {

// Runs of rows, added in any order, then sorted and merged.
class SpanSet {
 public:
  void Clear() { spans_.clear(); }
  void Add(int32_t y, int32_t left, int32_t right) {
    if (left >= right) return;
    // A run that carries on the last one in its row joins it (a line's pixels come so).
    if (!spans_.empty()) {
      RowSpan& last = spans_.back();
      if (last.y == y && left >= last.left && left <= last.right) {
        last.right = std::max(last.right, right);
        return;
      }
    }
    spans_.push_back({y, left, right});
  }
  // Sorts by row and left edge, and merges runs that overlap or touch.
  void Normalize();
  // Takes away what another normalised set covers; this one is normalised too.
  void Subtract(const SpanSet& other, std::vector<RowSpan>& room);
  // Adds another set and normalises.
  void Unite(const SpanSet& other);
  const std::vector<RowSpan>& Spans() const { return spans_; }
  bool Empty() const { return spans_.empty(); }

 private:
  std::vector<RowSpan> spans_;
};

// A shape as the painter takes it: the brush's area, the pen's and its gaps'.
struct ShapeSpans {
  SpanSet fill;
  SpanSet on;
  SpanSet gaps;
  void Clear() {
    fill.Clear();
    on.Clear();
    gaps.Clear();
  }
};

// The working storage of the rasteriser.
struct SpanScratch {
  ShapeSpans shape;
  SpanSet ring;
  SpanSet more;
  SpanSet moreGaps;
  std::vector<RowSpan> room;
  struct AnglePixel {
    double offset;
    uint32_t index;
    Pt at;
  };
  std::vector<AnglePixel> order;
  // A styled curve's pixels on either side of its centre, a run of a row each, and how many
  // of them come before each pixel that shows.
  struct CurvePiece {
    int32_t y, left, right;
    uint32_t index;
  };
  std::vector<CurvePiece> sides[2];
  std::vector<uint32_t> before;
  std::vector<PolygonEdge> edges;
  std::vector<const PolygonEdge*> active;
  std::vector<std::pair<int64_t, int>> cross;
  std::vector<Pt> points;
  std::vector<int32_t> counts;
};

// A filled shape with its outline into scratch.shape.
void StrokeShapeSpans(const ShapeParams& s, PenShape pen, SpanScratch& scratch);
// The outline of an arc into scratch.shape (no fill).
void StrokeArcSpans(const Box& box, Pt start, Pt end, PenShape pen, const Box& limit,
                    SpanScratch& scratch);
// What a PenWalker put into scratch.shape.on and .gaps, sorted: where a styled line crosses
// itself, the dash wins over the gap.
void FinishStroke(SpanScratch& scratch);
// Polygons (the points and counts in scratch) filled into scratch.shape.fill, and their
// outlines walked with the pen into .on and .gaps; the fill gives way to the outline.
void StrokePolygonSpans(int mode, PenShape pen, const Box& limit, SpanScratch& scratch);

}  // namespace win16::gdi
