// The region engine behind HRGN and every clip: an area as horizontal bands, each band a sorted
// list of disjoint x-spans. Right and bottom edges are exclusive, as everywhere in GDI.
// Coordinates are 32-bit so that offsets and mapped shapes never wrap.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/types.h"

namespace win16::gdi {

struct Span {
  int32_t left = 0;
  int32_t right = 0;  // exclusive
  bool operator==(const Span&) const = default;
};

// A run of one row, for areas that are painted as they are made.
struct RowSpan {
  int32_t y = 0;
  int32_t left = 0;
  int32_t right = 0;  // exclusive
  bool operator==(const RowSpan&) const = default;
};

struct Band {
  int32_t top = 0;
  int32_t bottom = 0;  // exclusive
  std::vector<Span> spans;
  bool operator==(const Band&) const = default;
};

struct Box {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Box&) const = default;
};

enum class RegionOp { And, Or, Xor, Diff };

class Region {
 public:
  Region() = default;
  // An empty rectangle (right <= left or bottom <= top) gives the empty region.
  static Region FromBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
  static Region FromBox(const Box& b) { return FromBox(b.left, b.top, b.right, b.bottom); }
  static Region Combine(const Region& a, const Region& b, RegionOp op);
  // The region of bands that do not overlap one another, in any order; spans may touch, be
  // empty or come in any order.
  static Region FromBands(std::vector<Band> bands);

  bool IsEmpty() const { return bands_.empty(); }
  // One band with one span: the region is a rectangle.
  bool IsRectangle() const { return bands_.size() == 1 && bands_[0].spans.size() == 1; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  INT Kind() const;
  // The bounding box; all zero for the empty region.
  Box Bounds() const;
  bool Contains(int32_t x, int32_t y) const;
  // Whether any pixel of the rectangle lies in the region.
  bool Intersects(const Box& b) const;
  void Offset(int32_t dx, int32_t dy);
  const std::vector<Band>& Bands() const { return bands_; }
  // The spans of row y, found by search; empty where the row holds none.
  const std::vector<Span>& SpansAt(int32_t y) const;
  bool operator==(const Region&) const = default;

  // Pixels within one pixel of the outside, in the sense of four neighbours: the inner boundary.
  Region Boundary() const;

 private:
  friend class RegionBuilder;
  std::vector<Band> bands_;  // sorted, disjoint, no empty band, equal neighbours coalesced
};

// Collects spans in any order, overlapping or not, and builds the region they cover. Spans
// mostly come row after row, so they are kept as they come and sorted only when they did not.
class RegionBuilder {
 public:
  void Add(int32_t y, int32_t left, int32_t right);
  Region Build() const;

 private:
  std::vector<RowSpan> spans_;
  bool inOrder_ = true;
};

}  // namespace win16::gdi
