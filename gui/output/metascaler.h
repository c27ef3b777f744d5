// The scaling of a metafile's coordinates, as each action kind applies it to what it holds:
// the exact product divided toward zero; a result beyond 32 bits is held at the limit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "kutils/fraction.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"

// Scales coordinates by one fraction for each axis, and hands compound shapes down to the point or
// edge they are made of. The static functions do the arithmetic, X and Y choose the axis, and the
// Apply overloads change their argument in place. A region is rebuilt from scaled copies of its
// shape and its clip rectangle. Both fractions need a denominator other than 0, since the
// arithmetic divides by it untested.
class MetaScaler {
 public:
  MetaScaler(const Fraction& rX, const Fraction& rY) : aX(rX), aY(rY) {}

  static int32_t Signed(int32_t n, const Fraction& r) {
    // Widening first keeps the product exact: 7 by 2/3 gives 14 / 3 = 4, and -7 gives -4.
    // 2000000000 by 2/1 is held at 2147483647.
    const int64_t nQuot = int64_t{n} * r.GetNumerator() / r.GetDenominator();
    return static_cast<int32_t>(std::clamp<int64_t>(nQuot, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  static uint32_t Unsigned(uint32_t n, const Fraction& r) {
    // A negative ratio gives 0, the lower limit here.
    const int64_t nQuot = int64_t{n} * r.GetNumerator() / r.GetDenominator();
    return static_cast<uint32_t>(
        std::clamp<int64_t>(nQuot, 0, std::numeric_limits<uint32_t>::max()));
  }

  int32_t X(int32_t n) const { return Signed(n, aX); }
  int32_t Y(int32_t n) const { return Signed(n, aY); }
  uint32_t UnsignedX(uint32_t n) const { return Unsigned(n, aX); }
  uint32_t UnsignedY(uint32_t n) const { return Unsigned(n, aY); }

  void Apply(Point& r) const { r = Point(X(r.X()), Y(r.Y())); }
  void Apply(Size& r) const { r = Size(X(r.Width()), Y(r.Height())); }
  void Apply(Rectangle& r) const {
    // The empty mark is no coordinate: an empty rectangle stays empty.
    r.Left() = X(r.Left());
    r.Top() = Y(r.Top());
    if (r.Right() != RECT_EMPTY) r.Right() = X(r.Right());
    if (r.Bottom() != RECT_EMPTY) r.Bottom() = Y(r.Bottom());
  }
  void Apply(Polygon& r) const {
    for (uint16_t i = 0; i < r.GetSize(); ++i) Apply(r[i]);
  }
  void Apply(PolyPolygon& r) const {
    for (uint16_t i = 0; i < r.Count(); ++i) Apply(r[i]);
  }
  void Apply(Region& r) const {
    Region aNew;
    switch (r.GetType()) {
      case REGION_RECTANGLE: {
        Rectangle aRect(*r.GetRectangle());
        Apply(aRect);
        aNew = Region(aRect);
        break;
      }
      case REGION_POLYGON: {
        Polygon aPoly(*r.GetPolygon());
        Apply(aPoly);
        aNew = Region(aPoly);
        break;
      }
      case REGION_POLYPOLYGON: {
        PolyPolygon aPolyPoly(*r.GetPolyPolygon());
        Apply(aPolyPoly);
        aNew = Region(aPolyPoly);
        break;
      }
      // Other region types hold no coordinates to scale and stay as they are.
      default: return;
    }
    // The clip rectangle is separate from the shape, so the rebuilt region would lose it without
    // this step.
    if (r.HasClipRect()) {
      Rectangle aClip(r.GetClipRect());
      Apply(aClip);
      aNew.Intersect(aClip);
    }
    r = aNew;
  }

 private:
  Fraction aX;
  Fraction aY;
};
