/*
 * Does the edge arithmetic of rectangles whose right and bottom edges count as part of them.
 * FarEdge turns an extent into an edge and Extent turns it back, with RECT_EMPTY standing for an
 * extent of 0. The point test, Intersection and Union work on justified copies, so reversed edges
 * are treated like ordered ones, and the other tests build on these.
 */
#include "kutils/rectangle.h"

#include "kutils/stream.h"

#include <algorithm>
#include <utility>

namespace {

// The far edge of an extent from a near edge: both edges count, so n wide ends at near+n-1.
int32_t FarEdge(int32_t nNear, int32_t nExtent) {
  // From 0, an extent of 10 ends at 9 and one of -10 at -9.
  if (nExtent == 0) return RECT_EMPTY;
  int64_t nFar = nExtent > 0 ? int64_t{nNear} + nExtent - 1 : int64_t{nNear} + nExtent + 1;
  return static_cast<int32_t>(nFar);
}

int32_t Extent(int32_t nNear, int32_t nFar) {
  if (nFar == RECT_EMPTY) return 0;
  int64_t n = int64_t{nFar} - nNear;
  // Counts the starting edge too: 0 to 9 gives 10, 0 to -9 gives -10, and equal edges give 1.
  n += n < 0 ? -1 : 1;
  return static_cast<int32_t>(n);
}

}  // namespace

Rectangle::Rectangle(const Point& rPos, const Size& rSize)
    : nLeft(rPos.X()),
      nTop(rPos.Y()),
      nRight(FarEdge(rPos.X(), rSize.Width())),
      nBottom(FarEdge(rPos.Y(), rSize.Height())) {}

Point Rectangle::Center() const {
  if (IsEmpty()) return TopLeft();
  // The sum is taken in 64 bits so that it cannot overflow; halves are cut toward zero, so 0 to 9
  // gives 4.
  return Point(static_cast<int32_t>((int64_t{nLeft} + nRight) / 2),
               static_cast<int32_t>((int64_t{nTop} + nBottom) / 2));
}

int32_t Rectangle::GetWidth() const { return Extent(nLeft, nRight); }
int32_t Rectangle::GetHeight() const { return Extent(nTop, nBottom); }

void Rectangle::SetSize(const Size& rSize) {
  nRight = FarEdge(nLeft, rSize.Width());
  nBottom = FarEdge(nTop, rSize.Height());
}

void Rectangle::SetPos(const Point& rPos) {
  Move(static_cast<int32_t>(int64_t{rPos.X()} - nLeft),
       static_cast<int32_t>(int64_t{rPos.Y()} - nTop));
}

void Rectangle::Move(int32_t nDX, int32_t nDY) {
  nLeft = static_cast<int32_t>(int64_t{nLeft} + nDX);
  nTop = static_cast<int32_t>(int64_t{nTop} + nDY);
  // An empty edge keeps its marker; shifting it would give the rectangle an extent.
  if (nRight != RECT_EMPTY) nRight = static_cast<int32_t>(int64_t{nRight} + nDX);
  if (nBottom != RECT_EMPTY) nBottom = static_cast<int32_t>(int64_t{nBottom} + nDY);
}

Rectangle& Rectangle::Justify() {
  if (IsEmpty()) return *this;
  if (nLeft > nRight) std::swap(nLeft, nRight);
  if (nTop > nBottom) std::swap(nTop, nBottom);
  return *this;
}

bool Rectangle::IsInside(const Point& rPoint) const {
  if (IsEmpty()) return false;
  Rectangle r(*this);
  r.Justify();
  return rPoint.X() >= r.nLeft && rPoint.X() <= r.nRight && rPoint.Y() >= r.nTop &&
         rPoint.Y() <= r.nBottom;
}

bool Rectangle::IsInside(const Rectangle& rRect) const {
  if (rRect.IsEmpty()) return false;
  // Two opposite corners suffice, in whatever order the edges of rRect lie.
  return IsInside(rRect.TopLeft()) && IsInside(rRect.BottomRight());
}

bool Rectangle::IsOver(const Rectangle& rRect) const { return !GetIntersection(rRect).IsEmpty(); }

Rectangle& Rectangle::Intersection(const Rectangle& rRect) {
  if (IsEmpty()) return *this;
  if (rRect.IsEmpty()) {
    SetEmpty();
    return *this;
  }
  Rectangle a(*this), b(rRect);
  a.Justify();
  b.Justify();
  nLeft = std::max(a.nLeft, b.nLeft);
  nTop = std::max(a.nTop, b.nTop);
  nRight = std::min(a.nRight, b.nRight);
  nBottom = std::min(a.nBottom, b.nBottom);
  // Touching edges overlap: 0 to 9 and 9 to 20 share 9 to 9, while 0 to 9 and 10 to 20 give left
  // 10 beyond right 9, hence nothing.
  if (nLeft > nRight || nTop > nBottom) SetEmpty();
  return *this;
}

Rectangle& Rectangle::Union(const Rectangle& rRect) {
  if (rRect.IsEmpty()) return *this;
  if (IsEmpty()) {
    *this = rRect;
    return Justify();
  }
  Rectangle a(*this), b(rRect);
  a.Justify();
  b.Justify();
  // Gaps are covered: 0 to 9 with 20 to 29 gives 0 to 29.
  nLeft = std::min(a.nLeft, b.nLeft);
  nTop = std::min(a.nTop, b.nTop);
  nRight = std::max(a.nRight, b.nRight);
  nBottom = std::max(a.nBottom, b.nBottom);
  return *this;
}

Stream& operator<<(Stream& rStream, const Rectangle& r) {
  rStream.WritePair(r.Left(), r.Top());
  return rStream.WritePair(r.Right(), r.Bottom());
}

Stream& operator>>(Stream& rStream, Rectangle& r) {
  rStream.ReadPair(r.Left(), r.Top());
  return rStream.ReadPair(r.Right(), r.Bottom());
}
