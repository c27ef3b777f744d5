// A set of pixels kept as non-overlapping rectangles: the update area of a window. Small and
// exact; GDI regions are made from it only where the API hands one out.
#pragma once

#include <vector>

#include "win16/types.h"

namespace win16::user {

bool RectEmpty(const RECT& r);
RECT RectIntersect(const RECT& a, const RECT& b);
RECT RectOffset(RECT r, INT dx, INT dy);
// r grown by dx at the left and right and dy at the top and bottom (shrunk for negative ones).
RECT RectInflate(RECT r, INT dx, INT dy);
bool RectContains(const RECT& r, POINT p);

class RectSet {
 public:
  bool Empty() const { return rects_.empty(); }
  void Clear() { rects_.clear(); }
  void Add(const RECT& r);
  void Subtract(const RECT& r);
  void Intersect(const RECT& r);
  void Offset(INT dx, INT dy);
  RECT Bounds() const;
  const std::vector<RECT>& Rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

}  // namespace win16::user
