// A rectangle of four signed 32-bit edges. Both edges belong to it (a rectangle from 0 to 9
// is 10 wide); a right or bottom edge of RECT_EMPTY marks it empty. Edges need not be in
// order: a rectangle whose right lies left of its left is not empty, Justify orders it.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/size.h"

class Stream;

constexpr int32_t RECT_EMPTY = -32767;

class Rectangle {
 public:
  // The empty rectangle at (0, 0).
  Rectangle() = default;
  Rectangle(int32_t nNewLeft, int32_t nNewTop, int32_t nNewRight, int32_t nNewBottom)
      : nLeft(nNewLeft), nTop(nNewTop), nRight(nNewRight), nBottom(nNewBottom) {}
  Rectangle(const Point& rTopLeft, const Point& rBottomRight)
      : Rectangle(rTopLeft.X(), rTopLeft.Y(), rBottomRight.X(), rBottomRight.Y()) {}
  // A width or height of 0 gives an empty rectangle; a negative one extends to the left or
  // upward from the position.
  Rectangle(const Point& rPos, const Size& rSize);

  int32_t Left() const { return nLeft; }
  int32_t Top() const { return nTop; }
  int32_t Right() const { return nRight; }
  int32_t Bottom() const { return nBottom; }
  int32_t& Left() { return nLeft; }
  int32_t& Top() { return nTop; }
  int32_t& Right() { return nRight; }
  int32_t& Bottom() { return nBottom; }

  Point TopLeft() const { return Point(nLeft, nTop); }
  Point TopRight() const { return Point(nRight, nTop); }
  Point BottomLeft() const { return Point(nLeft, nBottom); }
  Point BottomRight() const { return Point(nRight, nBottom); }
  Point Center() const;

  bool IsEmpty() const { return nRight == RECT_EMPTY || nBottom == RECT_EMPTY; }
  void SetEmpty() { nRight = nBottom = RECT_EMPTY; }

  // Width and height count both edges; an empty edge pair counts 0, reversed edges count
  // negative (right - left - 1).
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  Size GetSize() const { return Size(GetWidth(), GetHeight()); }
  void SetSize(const Size& rSize);
  void SetPos(const Point& rPos);
  void Move(int32_t nDX, int32_t nDY);

  // Orders the edges so that left <= right and top <= bottom; an empty rectangle stays as it is.
  Rectangle& Justify();

  // Edge-inclusive tests on the ordered rectangle; nothing lies inside an empty one.
  bool IsInside(const Point& rPoint) const;
  bool IsInside(const Rectangle& rRect) const;
  bool IsOver(const Rectangle& rRect) const;

  // The common part of both, ordered; empty when they do not overlap or either is empty.
  Rectangle& Intersection(const Rectangle& rRect);
  Rectangle GetIntersection(const Rectangle& rRect) const {
    Rectangle r(*this);
    return r.Intersection(rRect);
  }
  // The smallest ordered rectangle holding both; an empty one adds nothing.
  Rectangle& Union(const Rectangle& rRect);
  Rectangle GetUnion(const Rectangle& rRect) const {
    Rectangle r(*this);
    return r.Union(rRect);
  }

  friend bool operator==(const Rectangle& a, const Rectangle& b) = default;

 private:
  int32_t nLeft = 0;
  int32_t nTop = 0;
  int32_t nRight = RECT_EMPTY;
  int32_t nBottom = RECT_EMPTY;
};

// Left, top, right, bottom, as signed 32-bit numbers (an empty one keeps its marker).
Stream& operator<<(Stream& rStream, const Rectangle& r);
Stream& operator>>(Stream& rStream, Rectangle& r);
