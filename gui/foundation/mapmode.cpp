/*
 * Map modes made from a unit alone refer to one static record per unit, marked plain, while an
 * origin, scales or a unit beyond the table call for a record from the heap. The setters first ask
 * for a record of their own and change nothing when that fails, so the static records keep their
 * values. StartStatics makes the table's records ahead of use and EndStatics gives them up.
 */
#include "mapmode.h"

#include "foundation/resourcevaluereader.h"

namespace {

struct UnitStatics {
  constexpr UnitStatics() = default;
  // A new record defaults to the pixel unit and not plain, so both fields are set here on each
  // call; repeated calls write the same values.
  MapMode_Impl* Get(MapUnit eUnit) {
    MapMode_Impl* p = aUnits[eUnit].Get();
    if (p) {
      p->eUnit = eUnit;
      p->bPlain = 1;
    }
    return p;
  }
  StaticImpl<MapMode_Impl> aUnits[MAP_UNIT_COUNT];
};
UnitStatics aStatics;

MapMode_Impl* NewImpl(MapUnit eUnit) {
  MapMode_Impl* p = new (std::nothrow) MapMode_Impl;
  if (p) p->eUnit = eUnit;
  return p;
}

}  // namespace

MapMode::MapMode() : xImpl(aStatics.Get(MAP_PIXEL)) {}

MapMode::MapMode(MapUnit eUnit) {
  if (eUnit < MAP_UNIT_COUNT) {
    xImpl.Reset(aStatics.Get(eUnit));
  } else {
    // A unit beyond the table has no static implementation; it is still kept as given.
    MapMode_Impl* p = NewImpl(eUnit);
    xImpl.Reset(p ? p : aStatics.Get(MAP_PIXEL));
  }
}

MapMode::MapMode(MapUnit eUnit, const Point& rOrigin, const Fraction& rScaleX,
                 const Fraction& rScaleY) {
  MapMode_Impl* p = NewImpl(eUnit);
  if (!p) {
    xImpl.Reset(aStatics.Get(MAP_PIXEL));
    return;
  }
  p->aOrigin = rOrigin;
  p->aScaleX = rScaleX;
  p->aScaleY = rScaleY;
  xImpl.Reset(p);
}

MapMode::MapMode(const ResourceId& rResId) : MapMode() {
  ResourceValueReader aReader(rResId, WindowType::MapMode, true);
  // The delegated constructor has already set the pixel map mode, which stays when the resource
  // does not open or memory runs out.
  if (!aReader.IsOpen()) return;
  // Every field is a signed word.
  int32_t a[7] = {MAP_PIXEL, 0, 0, 1, 1, 1, 1};
  for (int32_t& r : a) aReader.ReadSigned(r);
  MapMode_Impl* p = NewImpl(static_cast<MapUnit>(static_cast<uint16_t>(a[0])));
  if (!p) return;
  p->aOrigin = Point(a[1], a[2]);
  p->aScaleX = Fraction(a[3], a[4]);
  p->aScaleY = Fraction(a[5], a[6]);
  xImpl.Reset(p);
}

void MapMode::SetMapUnit(MapUnit eUnit) {
  if (xImpl.MakeUnique()) xImpl->eUnit = eUnit;
}

void MapMode::SetOrigin(const Point& rOrigin) {
  if (xImpl.MakeUnique()) xImpl->aOrigin = rOrigin;
}

void MapMode::SetScaleX(const Fraction& rScale) {
  if (xImpl.MakeUnique()) xImpl->aScaleX = rScale;
}

void MapMode::SetScaleY(const Fraction& rScale) {
  if (xImpl.MakeUnique()) xImpl->aScaleY = rScale;
}

bool MapMode::IsDefault() const { return *this == MapMode(); }

bool operator==(const MapMode& a, const MapMode& b) {
  if (a.xImpl.IsSame(b.xImpl)) return true;
  const MapMode_Impl& x = *a.xImpl;
  const MapMode_Impl& y = *b.xImpl;
  // The plain mark is not compared, so a copy with unchanged values still equals the static
  // record.
  return x.eUnit == y.eUnit && x.aOrigin == y.aOrigin && x.aScaleX == y.aScaleX &&
         x.aScaleY == y.aScaleY;
}

bool MapMode::StartStatics() {
  for (uint16_t n = 0; n < MAP_UNIT_COUNT; ++n)
    if (!aStatics.Get(static_cast<MapUnit>(n))) return false;
  return true;
}

void MapMode::EndStatics() {
  for (auto& r : aStatics.aUnits) r.Free();
}
