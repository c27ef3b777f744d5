// Region: the area of clipping and invalidation: empty, a rectangle, a polygon or a
// poly-polygon, the last two optionally restricted to a clip rectangle. Shared between
// copies and copied on write; the empty region holds no implementation.
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"
#include "polygon.h"
#include "polypolygon.h"
#include "sharedimpl.h"

enum RegionType : uint16_t {
  REGION_EMPTY = 0,
  REGION_RECTANGLE = 1,
  REGION_POLYGON = 2,
  REGION_POLYPOLYGON = 3,
};

struct Region_Impl {
  Region_Impl() = default;
  Region_Impl(const Region_Impl&) = delete;
  Region_Impl& operator=(const Region_Impl&) = delete;
  ~Region_Impl();

  // A copy of the shape (sharing a polygon's points); null without memory.
  static Region_Impl* Clone(const Region_Impl& r);

  uint16_t nRefCount = 1;
  RegionType eType = REGION_EMPTY;
  Rectangle* pRect = nullptr;
  Polygon* pPoly = nullptr;
  PolyPolygon* pPolyPoly = nullptr;
  uint8_t bHasClipRect = 0;
  Rectangle aClipRect;
};

class Region {
 public:
  Region() = default;
  explicit Region(const Rectangle& rRect);
  explicit Region(const Polygon& rPoly);
  explicit Region(const PolyPolygon& rPolyPoly);

  bool IsEmpty() const { return !xImpl; }
  RegionType GetType() const { return xImpl ? xImpl->eType : REGION_EMPTY; }
  // The shape's bounds, the clip rectangle not taken into account.
  Rectangle GetBoundRect() const;
  // Null unless the region is of that type.
  const Rectangle* GetRectangle() const { return xImpl ? xImpl->pRect : nullptr; }
  const Polygon* GetPolygon() const { return xImpl ? xImpl->pPoly : nullptr; }
  const PolyPolygon* GetPolyPolygon() const { return xImpl ? xImpl->pPolyPoly : nullptr; }
  bool HasClipRect() const { return xImpl && xImpl->bHasClipRect; }
  Rectangle GetClipRect() const { return xImpl ? xImpl->aClipRect : Rectangle(); }

  void Intersect(const Rectangle& rRect);
  // Moves the whole area: the shape and a clip rectangle set by Intersect.
  void Move(int32_t nDX, int32_t nDY);

  friend bool operator==(const Region& a, const Region& b);

 private:
  SharedImpl<Region_Impl> xImpl;
};
