/*
 * Works with rectangles that include their left and top edges but not their right and bottom ones,
 * and keeps a pixel set as a list of them. Add cuts the new rectangle by the stored ones and
 * appends what is left; Subtract replaces each stored rectangle by its parts outside the argument.
 * Both rest on Difference, so the list stays disjoint. Pieces are not merged again, so the list
 * can grow longer than the area needs.
 */
#include "user/rectset.h"

#include <algorithm>

namespace win16::user {

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT RectIntersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (RectEmpty(r)) return RECT{};
  return r;
}

RECT RectOffset(RECT r, INT dx, INT dy) {
  r.left = static_cast<INT>(r.left + dx);
  r.right = static_cast<INT>(r.right + dx);
  r.top = static_cast<INT>(r.top + dy);
  r.bottom = static_cast<INT>(r.bottom + dy);
  return r;
}

RECT RectInflate(RECT r, INT dx, INT dy) {
  return RECT{static_cast<INT>(r.left - dx), static_cast<INT>(r.top - dy),
              static_cast<INT>(r.right + dx), static_cast<INT>(r.bottom + dy)};
}

bool RectContains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

namespace {

// The parts of a that lie outside b, as up to four rectangles.
void Difference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT i = RectIntersect(a, b);
  if (RectEmpty(i)) {
    out.push_back(a);
    return;
  }
  // The top and bottom strips take a's full width and the side strips only i's height, so no two
  // pieces overlap. Cutting {3,3,6,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10}, {0,3,3,6}
  // and {6,3,10,6}.
  if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

void RectSet::Subtract(const RECT& r) {
  if (RectEmpty(r)) return;
  std::vector<RECT> out;
  for (const RECT& a : rects_) Difference(a, r, out);
  rects_ = std::move(out);
}

void RectSet::Add(const RECT& r) {
  if (RectEmpty(r)) return;
  // Keep the rectangles disjoint: add only what no rectangle covers yet.
  std::vector<RECT> pieces{r};
  for (const RECT& a : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) Difference(p, a, next);
    pieces = std::move(next);
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void RectSet::Intersect(const RECT& r) {
  std::vector<RECT> out;
  for (const RECT& a : rects_) {
    RECT i = RectIntersect(a, r);
    if (!RectEmpty(i)) out.push_back(i);
  }
  rects_ = std::move(out);
}

void RectSet::Offset(INT dx, INT dy) {
  for (RECT& a : rects_) a = RectOffset(a, dx, dy);
}

RECT RectSet::Bounds() const {
  // An empty set has no front() to start from, so its bounds are the zero rectangle.
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& a : rects_) {
    b.left = std::min(b.left, a.left);
    b.top = std::min(b.top, a.top);
    b.right = std::max(b.right, a.right);
    b.bottom = std::max(b.bottom, a.bottom);
  }
  return b;
}

}  // namespace win16::user
