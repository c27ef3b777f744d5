// MapMode: the logical coordinate system of a device, a bitmap's preferred size or a
// metafile: a map unit, an origin and two scale fractions. Every unit has one static
// implementation (plain: origin 0, 0 and scales 1/1), shared by all map modes made from the
// unit alone; the coordinate mapping takes a fast path when both sides are plain.
#pragma once

#include <cstdint>

#include "kutils/fraction.h"
#include "kutils/point.h"
#include "sharedimpl.h"

class ResourceId;

enum MapUnit : uint16_t {
  MAP_100TH_MM = 0,
  MAP_10TH_MM = 1,
  MAP_MM = 2,
  MAP_CM = 3,
  MAP_1000TH_INCH = 4,
  MAP_100TH_INCH = 5,
  MAP_10TH_INCH = 6,
  MAP_INCH = 7,
  MAP_POINT = 8,
  MAP_TWIP = 9,
  MAP_PIXEL = 10,
  MAP_SYSFONT = 11,
  MAP_APPFONT = 12,
  MAP_RELATIVE = 13,
};
constexpr uint16_t MAP_UNIT_COUNT = 14;

struct MapMode_Impl {
  MapMode_Impl() = default;
  // A copy is never plain: only the static implementations are.
  MapMode_Impl(const MapMode_Impl& r)
      : eUnit(r.eUnit), aOrigin(r.aOrigin), aScaleX(r.aScaleX), aScaleY(r.aScaleY) {}
  MapMode_Impl& operator=(const MapMode_Impl&) = delete;

  uint16_t nRefCount = 1;
  MapUnit eUnit = MAP_PIXEL;
  Point aOrigin;
  Fraction aScaleX{1, 1};
  Fraction aScaleY{1, 1};
  uint8_t bPlain = 0;
};

class MapMode {
 public:
  // The static implementation of the pixel unit.
  MapMode();
  // The static implementation of the unit.
  explicit MapMode(MapUnit eUnit);
  MapMode(MapUnit eUnit, const Point& rOrigin, const Fraction& rScaleX, const Fraction& rScaleY);
  explicit MapMode(const ResourceId& rResId);

  void SetMapUnit(MapUnit eUnit);
  void SetOrigin(const Point& rOrigin);
  void SetScaleX(const Fraction& rScale);
  void SetScaleY(const Fraction& rScale);

  MapUnit GetMapUnit() const { return xImpl->eUnit; }
  const Point& GetOrigin() const { return xImpl->aOrigin; }
  const Fraction& GetScaleX() const { return xImpl->aScaleX; }
  const Fraction& GetScaleY() const { return xImpl->aScaleY; }
  bool IsPlain() const { return xImpl->bPlain != 0; }
  bool IsSameImpl(const MapMode& r) const { return xImpl.IsSame(r.xImpl); }

  // Equal to the pixel map mode.
  bool IsDefault() const;
  friend bool operator==(const MapMode& a, const MapMode& b);

  // The library start and end make and free the static implementations.
  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

  // A copy of its own, so that the setters that follow need no memory; false without memory
  // (the setters would then change nothing).
  [[nodiscard]] bool MakeUnique() { return xImpl.MakeUnique(); }

 private:
  SharedImpl<MapMode_Impl> xImpl;
};
