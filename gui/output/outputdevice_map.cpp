// The map mode of a device and the conversions between logical coordinates, device pixels
// and other map modes.
#include <cstdlib>

#include "kutils/taskdata.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/outputdata.h"
#include "output/outputdevice.h"

namespace {

// One way of mapping: the record, the resolution, and whether any mapping applies at all.
struct Mapping {
  // Held by reference, so a Mapping must not outlive its record; the callers here build it as a
  // temporary for a single conversion.
  const MapConversion& rConv;
  Resolution aRes;
  bool bActive;
};

// The origin is added in logical units before the scaling, and in 64 bits, so that a coordinate
// near the end of the 32-bit range cannot overflow the sum.
Point ToPixel(const Point& rPoint, const Mapping& m) {
  if (!m.bActive) return rPoint;
  const MapConversion& c = m.rConv;
  return Point(
      LogicToPixelCoord(int64_t{rPoint.X()} + c.nOriginX, m.aRes.nX, c.nMulX, c.nDivX, c.nLimitX),
      LogicToPixelCoord(int64_t{rPoint.Y()} + c.nOriginY, m.aRes.nY, c.nMulY, c.nDivY, c.nLimitY));
}

// A size is a distance, not a place, so it takes the scale but not the origin.
Size ToPixel(const Size& rSize, const Mapping& m) {
  if (!m.bActive) return rSize;
  const MapConversion& c = m.rConv;
  return Size(LogicToPixelCoord(rSize.Width(), m.aRes.nX, c.nMulX, c.nDivX, c.nLimitX),
              LogicToPixelCoord(rSize.Height(), m.aRes.nY, c.nMulY, c.nDivY, c.nLimitY));
}

// Undoes ToPixel in reverse order: scale back first, then take the origin off. The subtraction
// happens on the unfitted result, so that FitOrZero sees the final coordinate and not an
// intermediate one.
Point ToLogic(const Point& rPoint, const Mapping& m) {
  if (!m.bActive) return rPoint;
  const MapConversion& c = m.rConv;
  return Point(FitOrZero(PixelToLogicCoord(rPoint.X(), m.aRes.nX, c.nMulX, c.nDivX, c.nBackLimitX) -
                         c.nOriginX),
               FitOrZero(PixelToLogicCoord(rPoint.Y(), m.aRes.nY, c.nMulY, c.nDivY, c.nBackLimitY) -
                         c.nOriginY));
}

Size ToLogic(const Size& rSize, const Mapping& m) {
  if (!m.bActive) return rSize;
  const MapConversion& c = m.rConv;
  return Size(
      FitOrZero(PixelToLogicCoord(rSize.Width(), m.aRes.nX, c.nMulX, c.nDivX, c.nBackLimitX)),
      FitOrZero(PixelToLogicCoord(rSize.Height(), m.aRes.nY, c.nMulY, c.nDivY, c.nBackLimitY)));
}

// Converts the two corners, not a corner and a size, so rectangles that share a corner coordinate
// still share it afterwards. An empty rectangle is handed back with its numbers unconverted.
Rectangle ToPixel(const Rectangle& rRect, const Mapping& m) {
  if (!m.bActive || rRect.IsEmpty()) return rRect;
  return Rectangle(ToPixel(rRect.TopLeft(), m), ToPixel(rRect.BottomRight(), m));
}

Rectangle ToLogic(const Rectangle& rRect, const Mapping& m) {
  if (!m.bActive || rRect.IsEmpty()) return rRect;
  return Rectangle(ToLogic(rRect.TopLeft(), m), ToLogic(rRect.BottomRight(), m));
}

// Vertices round halves away from zero and pass the polygon range guard.
Polygon ToPixel(const Polygon& rPoly, const Mapping& m) {
  // An inactive mapping returns before the range guard, which therefore applies to converted
  // vertices only.
  if (!m.bActive) return rPoly;
  const MapConversion& c = m.rConv;
  // Resolution times multiplier is the same for every vertex, so it is formed once, in 64 bits
  // because the product of two 32-bit factors may not fit in 32.
  const int64_t nResMulX = int64_t{m.aRes.nX} * c.nMulX;
  const int64_t nResMulY = int64_t{m.aRes.nY} * c.nMulY;
  const uint16_t nCount = rPoly.GetSize();
  Polygon aPoly(nCount);
  // If the polygon did not get the requested number of points, the result is an empty polygon
  // rather than one with vertices missing.
  if (aPoly.GetSize() != nCount) return Polygon();
  const Point* pSrc = rPoly.GetConstPointArray();
  for (uint16_t i = 0; i < nCount; ++i) {
    int32_t nX =
        LogicToPixelVertex(int64_t{pSrc[i].X()} + c.nOriginX, nResMulX, c.nDivX, c.nLimitX);
    int32_t nY =
        LogicToPixelVertex(int64_t{pSrc[i].Y()} + c.nOriginY, nResMulY, c.nDivY, c.nLimitY);
    nX = ApplyPolygonRangeGuard(nX);
    nY = ApplyPolygonRangeGuard(nY);
    aPoly.SetPoint(Point(nX, nY), i);
  }
  return aPoly;
}

// Goes through the point conversion vertex by vertex, so a vertex and a single point at the same
// pixel give the same logical coordinates. Unlike the way to pixels, there is no range guard.
Polygon ToLogic(const Polygon& rPoly, const Mapping& m) {
  if (!m.bActive) return rPoly;
  const uint16_t nCount = rPoly.GetSize();
  Polygon aPoly(nCount);
  if (aPoly.GetSize() != nCount) return Polygon();
  const Point* pSrc = rPoly.GetConstPointArray();
  for (uint16_t i = 0; i < nCount; ++i) aPoly.SetPoint(ToLogic(pSrc[i], m), i);
  return aPoly;
}

template <class Convert>
PolyPolygon ConvertPolyPolygon(const PolyPolygon& rPolyPoly, Convert aConvert) {
  const uint16_t nCount = rPolyPoly.Count();
  // An empty source still asks for a capacity of one; nothing is inserted then, so the count stays
  // zero.
  PolyPolygon aResult(nCount ? nCount : 1);
  for (uint16_t i = 0; i < nCount; ++i) aResult.Insert(aConvert(rPolyPoly.GetObject(i)));
  return aResult;
}

PolyPolygon ToPixel(const PolyPolygon& rPolyPoly, const Mapping& m) {
  if (!m.bActive) return rPolyPoly;
  return ConvertPolyPolygon(rPolyPoly, [&m](const Polygon& r) { return ToPixel(r, m); });
}

PolyPolygon ToLogic(const PolyPolygon& rPolyPoly, const Mapping& m) {
  if (!m.bActive) return rPolyPoly;
  return ConvertPolyPolygon(rPolyPoly, [&m](const Polygon& r) { return ToLogic(r, m); });
}

// A new region of the same type; a clip rectangle attached to it is converted with it.
template <class Direction>
Region ConvertRegion(const Region& rRegion, const Mapping& m, Direction aDir) {
  // With no mapping the region is returned whole, its clip rectangle included.
  if (!m.bActive) return rRegion;
  Region aResult;
  switch (rRegion.GetType()) {
    case REGION_EMPTY: return rRegion;
    case REGION_RECTANGLE: aResult = Region(aDir(*rRegion.GetRectangle())); break;
    case REGION_POLYGON: aResult = Region(aDir(*rRegion.GetPolygon())); break;
    case REGION_POLYPOLYGON: aResult = Region(aDir(*rRegion.GetPolyPolygon())); break;
  }
  // The clip rectangle is converted on its own and intersected afterwards, so both operands are
  // already in the target's units.
  if (rRegion.HasClipRect()) aResult.Intersect(aDir(rRegion.GetClipRect()));
  return aResult;
}

// Wraps the overloaded ToPixel in one object, because an overload set cannot itself be passed as a
// template argument. ConvertRegion can then call it with a rectangle, a polygon or a polypolygon.
struct PixelDir {
  const Mapping& m;
  template <class T>
  T operator()(const T& r) const {
    return ToPixel(r, m);
  }
};

struct LogicDir {
  const Mapping& m;
  template <class T>
  T operator()(const T& r) const {
    return ToLogic(r, m);
  }
};

Region ToPixel(const Region& rRegion, const Mapping& m) {
  return ConvertRegion(rRegion, m, PixelDir{m});
}

Region ToLogic(const Region& rRegion, const Mapping& m) {
  return ConvertRegion(rRegion, m, LogicDir{m});
}

}  // namespace

// Builds the record for a map mode that is not being set. The starting record matters because a
// relative map mode is composed onto it: the device's own when mapped, otherwise the identity.
// After a false return rRecord must not be used; the callers then hand back their input
// unconverted.
bool OutputDevice::RecordFor(const MapMode& rMapMode, MapConversion& rRecord) const {
  rRecord = bMapActive ? aMapConv : IdentityRecord(aResolution);
  if (!ComputeMapConversion(rMapMode, &aResolution, rRecord)) return false;
  // The limits are worked out from the finished factors, so this has to follow
  // ComputeMapConversion.
  ComputeConversionLimits(aResolution, rRecord);
  return true;
}

void OutputDevice::SetMapMode(const MapMode& rMapMode) {
  // Recorded also when nothing changes.
  RecordMetaAction<MetaMapModeAction>(pMetaFile, rMapMode);
  // A map mode that cannot map leaves the device as it is.
  static_cast<void>(ApplyMapMode(rMapMode));
}

// Returns true when the map mode is in force, also when it already was, and false with the device
// unchanged. It records nothing itself, which lets SetRelativeMapMode record its step in its own
// form and ChangeResolution reapply a mode without an action.
bool OutputDevice::ApplyMapMode(const MapMode& rMapMode) {
  if (rMapMode == aMapMode) return true;
  const bool bWasActive = bMapActive != 0;
  const bool bActive = !rMapMode.IsDefault();
  const bool bRelative = rMapMode.GetMapUnit() == MAP_RELATIVE;
  // All computing is done on this copy; the device's record is replaced only once nothing can fail
  // any more.
  MapConversion aRecord = aMapConv;
  if (bActive) {
    if (bWasActive && rMapMode.GetMapUnit() == aMapMode.GetMapUnit() &&
        rMapMode.GetScaleX() == aMapMode.GetScaleX() &&
        rMapMode.GetScaleY() == aMapMode.GetScaleY()) {
      // Only the origin moved: nothing needs selecting anew.
      aMapConv.nOriginX = rMapMode.GetOrigin().X();
      aMapConv.nOriginY = rMapMode.GetOrigin().Y();
      aMapMode = rMapMode;
      return true;
    }
    // Switching to the default map mode leaves the last record in aMapConv, so on an unmapped
    // device a relative mode must start from the identity instead of those leftovers.
    if (!bWasActive && bRelative) aRecord = IdentityRecord(aResolution);
    // A map mode that would need a zero denominator leaves the device as it is.
    if (!ComputeMapConversion(rMapMode, &aResolution, aRecord)) return false;
    ComputeConversionLimits(aResolution, aRecord);
  }
  // From here on there is no failing return. For a default map mode the record is stored back
  // unchanged and only the flag switches the mapping off.
  aMapConv = aRecord;
  bMapActive = bActive ? 1 : 0;
  // A relative mode is not shown as such: the device keeps its unit, takes the origin from the
  // composed record and multiplies the scales. A scale of 1/2 followed by a relative 3/4 gives
  // 3/8. The references point into the old aMapMode, which is safe to read because the new value
  // is complete before it is assigned.
  if (bRelative) {
    const Fraction& rOldX = aMapMode.GetScaleX();
    const Fraction& rOldY = aMapMode.GetScaleY();
    const Fraction& rRelX = rMapMode.GetScaleX();
    const Fraction& rRelY = rMapMode.GetScaleY();
    aMapMode = MapMode(aMapMode.GetMapUnit(), Point(aRecord.nOriginX, aRecord.nOriginY),
                       MultiplyFractions(rOldX.GetNumerator(), rRelX.GetNumerator(),
                                         rOldX.GetDenominator(), rRelX.GetDenominator()),
                       MultiplyFractions(rOldY.GetNumerator(), rRelY.GetNumerator(),
                                         rOldY.GetDenominator(), rRelY.GetDenominator()));
  } else {
    aMapMode = rMapMode;
  }
  // These steps come after the record, the flag and the map mode are stored, so that anything they
  // convert goes through the new mapping.
  SelectPen(true);
  SelectFont(true);
  if (bClipActive) RebuildClip(true);
  if (pWindowOwner) pWindowOwner->MapModeChanged();
  return true;
}

void OutputDevice::ChangeResolution(const Resolution& rRes) {
  aResolution = rRes;
  // An unmapped device has no record to renew: RecordFor makes an identity record from the current
  // resolution whenever one is needed.
  if (!bMapActive) return;
  // The conversion record follows the resolution: the map mode is applied as if new.
  const MapMode aMode = aMapMode;
  // Without this reset ApplyMapMode would find the same map mode in force and return at once,
  // keeping factors and limits of the old resolution. The copy above has to be taken first.
  aMapMode = MapMode();
  bMapActive = 0;
  static_cast<void>(ApplyMapMode(aMode));
}

// Reaches the wanted map mode by a relative step from the current one, so the device's record is
// composed further instead of being built anew. The scale references point into aMapMode, so
// everything needed from them is read before ApplyMapMode changes it.
void OutputDevice::SetRelativeMapMode(const MapMode& rMapMode) {
  if (rMapMode == aMapMode) return;
  const Fraction& rCurX = aMapMode.GetScaleX();
  const Fraction& rCurY = aMapMode.GetScaleY();
  const Fraction& rNewX = rMapMode.GetScaleX();
  const Fraction& rNewY = rMapMode.GetScaleY();
  // Dividing by a zero scale has no answer: the device keeps its map mode.
  if (rCurX.GetNumerator() == 0 || rCurY.GetNumerator() == 0 || rNewX.GetDenominator() <= 0 ||
      rNewY.GetDenominator() <= 0 || rCurX.GetDenominator() <= 0 || rCurY.GetDenominator() <= 0)
    return;
  // New scale divided by current scale, as a product with the reciprocal. From 1/2 to 3/4 this is
  // (3 * 2) / (4 * 1), or 3/2, and 1/2 times 3/2 is 3/4 again.
  Fraction aQ = MultiplyFractions(rNewX.GetNumerator(), rCurX.GetDenominator(),
                                  rNewX.GetDenominator(), rCurX.GetNumerator());
  Fraction aR = MultiplyFractions(rNewY.GetNumerator(), rCurY.GetDenominator(),
                                  rNewY.GetDenominator(), rCurY.GetNumerator());
  // Where the current mode's logical zero lies in the new mode. It is negated below to become the
  // origin of the step.
  const Point aO = LogicToLogic(Point(), &aMapMode, &rMapMode);

  const MapUnit eCur = aMapMode.GetMapUnit();
  const MapUnit eNew = rMapMode.GetMapUnit();
  if (eCur != eNew && IsTableUnit(eCur) && IsTableUnit(eNew)) {
    // nA / nB is the new unit's table factor divided by the current unit's, so the step also
    // carries the change of unit.
    const int32_t nA = aMapUnitMul[eNew] * aMapUnitDiv[eCur];
    const int32_t nB = aMapUnitMul[eCur] * aMapUnitDiv[eNew];
    aQ = MultiplyFractions(aQ.GetNumerator(), nA, aQ.GetDenominator(), nB);
    aR = MultiplyFractions(aR.GetNumerator(), nA, aR.GetDenominator(), nB);
    // Between two other units the resolution is on both sides and cancels out. With pixels on one
    // side it does not, so it is multiplied in when leaving pixels and divided out when going to
    // them.
    if (eCur == MAP_PIXEL) {
      aQ = MultiplyFractions(aQ.GetNumerator(), aResolution.nX, aQ.GetDenominator(), 1);
      aR = MultiplyFractions(aR.GetNumerator(), aResolution.nY, aR.GetDenominator(), 1);
    } else if (eNew == MAP_PIXEL) {
      aQ = MultiplyFractions(aQ.GetNumerator(), 1, aQ.GetDenominator(), aResolution.nX);
      aR = MultiplyFractions(aR.GetNumerator(), 1, aR.GetDenominator(), aResolution.nY);
    }
  }
  const MapMode aRelative(MAP_RELATIVE,
                          Point(FitOrZero(-int64_t{aO.X()}), FitOrZero(-int64_t{aO.Y()})), aQ, aR);
  // A step that cannot be applied is not recorded either, so a recording holds only steps the
  // device took.
  if (!ApplyMapMode(aRelative)) return;
  // The record stays the composed one; the device shows the map mode it was asked for.
  if (eCur != eNew) aMapMode = rMapMode;
  // Recorded as the step, so that a recording played scaled composes it with its own scale.
  RecordMetaAction<MetaMapModeAction>(pMetaFile, aRelative);
}

// ---- Device conversions ---------------------------------------------------------------------

#define KN_DEVICE_CONVERSIONS(TYPE)                                                    \
  TYPE OutputDevice::LogicToPixel(const TYPE& rValue) const {                          \
    return ToPixel(rValue, Mapping{aMapConv, aResolution, bMapActive != 0});           \
  }                                                                                    \
  TYPE OutputDevice::PixelToLogic(const TYPE& rValue) const {                          \
    return ToLogic(rValue, Mapping{aMapConv, aResolution, bMapActive != 0});           \
  }                                                                                    \
  TYPE OutputDevice::LogicToPixel(const TYPE& rValue, const MapMode& rMapMode) const { \
    MapConversion aRecord;                                                             \
    if (rMapMode.IsDefault() || !RecordFor(rMapMode, aRecord)) return rValue;          \
    return ToPixel(rValue, Mapping{aRecord, aResolution, true});                       \
  }                                                                                    \
  TYPE OutputDevice::PixelToLogic(const TYPE& rValue, const MapMode& rMapMode) const { \
    MapConversion aRecord;                                                             \
    if (rMapMode.IsDefault() || !RecordFor(rMapMode, aRecord)) return rValue;          \
    return ToLogic(rValue, Mapping{aRecord, aResolution, true});                       \
  }

// Each line defines four members for its type: two through the mapping in force, two through a map
// mode given for the call. The latter return the value as it is for a default map mode, even while
// the device itself is mapped.
KN_DEVICE_CONVERSIONS(Point)
KN_DEVICE_CONVERSIONS(Size)
KN_DEVICE_CONVERSIONS(Rectangle)
KN_DEVICE_CONVERSIONS(Polygon)
KN_DEVICE_CONVERSIONS(PolyPolygon)
KN_DEVICE_CONVERSIONS(Region)

#undef KN_DEVICE_CONVERSIONS

// ---- Between map modes ----------------------------------------------------------------------

bool OutputDevice::SideRecord(const MapMode& rMapMode, MapConversion& rRecord) const {
  // The mode in force uses the ready record. After a relative step that is the composed one, which
  // a record computed from the displayed map mode need not equal.
  if (bMapActive && rMapMode == aMapMode) {
    rRecord = aMapConv;
    return true;
  }
  return RecordFor(rMapMode, rRecord);
}

// The common frame of the conversions below: a null map mode stands for the device's current one,
// and aConvert gets the value with both records. If either record cannot be made, the value comes
// back unconverted.
template <class T, class Convert>
T OutputDevice::BetweenMapModes(const T& rValue, const MapMode* pSource, const MapMode* pDest,
                                Convert aConvert) const {
  const MapMode& rSource = pSource ? *pSource : aMapMode;
  const MapMode& rDest = pDest ? *pDest : aMapMode;
  // Besides saving work, this keeps equal modes free of any rounding on the way there and back.
  if (rSource == rDest) return rValue;
  MapConversion aSource, aDest;
  if (!SideRecord(rSource, aSource) || !SideRecord(rDest, aDest)) return rValue;
  return aConvert(rValue, aSource, aDest);
}

Point OutputDevice::LogicToLogic(const Point& rPoint, const MapMode* pSource,
                                 const MapMode* pDest) const {
  return BetweenMapModes(rPoint, pSource, pDest, LogicToLogicPoint);
}

Size OutputDevice::LogicToLogic(const Size& rSize, const MapMode* pSource,
                                const MapMode* pDest) const {
  return BetweenMapModes(rSize, pSource, pDest, LogicToLogicSize);
}

Rectangle OutputDevice::LogicToLogic(const Rectangle& rRect, const MapMode* pSource,
                                     const MapMode* pDest) const {
  return BetweenMapModes(rRect, pSource, pDest, LogicToLogicRect);
}

void OutputDevice::LogicToLogic(int32_t* pX, uint16_t nCount, const MapMode* pSource,
                                const MapMode* pDest) const {
  if (!pX || !nCount) return;
  // The zero is only a dummy value to satisfy the template; the work is the lambda's change to the
  // array. When the modes are equal or a record fails, the lambda does not run and the array keeps
  // its contents.
  BetweenMapModes(0, pSource, pDest,
                  [pX, nCount](int, const MapConversion& s, const MapConversion& d) {
                    // Converts in place with the horizontal factors and neither origin, so the
                    // entries are treated as distances along X, whatever they measure.
                    for (uint16_t i = 0; i < nCount; ++i)
                      pX[i] = LogicToLogicCoord(pX[i], 0, s.nMulX, s.nDivX, 0, d.nMulX, d.nDivX);
                    return 0;
                  });
}

// ---- Without a device -----------------------------------------------------------------------

Point OutputDevice::LogicToLogicStatic(const Point& rPoint, const MapMode& rSource,
                                       const MapMode& rDest) {
  // The leading :: is needed: inside the class the plain name would find these static members and
  // not the free functions.
  return ::LogicToLogicStatic(rPoint, rSource, rDest);
}

Size OutputDevice::LogicToLogicStatic(const Size& rSize, const MapMode& rSource,
                                      const MapMode& rDest) {
  return ::LogicToLogicStatic(rSize, rSource, rDest);
}

Rectangle OutputDevice::LogicToLogicStatic(const Rectangle& rRect, const MapMode& rSource,
                                           const MapMode& rDest) {
  return ::LogicToLogicStatic(rRect, rSource, rDest);
}

int32_t OutputDevice::LogicToLogicStatic(int32_t nValue, MapUnit eSource, MapUnit eDest) {
  return ::LogicToLogicStatic(nValue, eSource, eDest);
}

// Keeps the record of the last unit asked for in the output data, so repeated calls with one unit
// compute it once, while alternating units replace it each time. Without output data, or when no
// record can be made, the size is returned unconverted.
Size MapUnitToScreenPixel(const Size& rSize, MapUnit eUnit) {
  if (eUnit == MAP_PIXEL) return rSize;
  OutputData* pData = GetOutputData();
  if (!pData) return rSize;
  const Resolution aRes = GetScreenResolution();
  if (!pData->bScreenMapValid || pData->nScreenMapUnit != eUnit) {
    MapConversion aRecord = IdentityRecord(aRes);
    // The new record is built in a local and stored only when complete, so a failure leaves the
    // earlier entry and its unit matching.
    if (!ComputeMapConversion(MapMode(eUnit), &aRes, aRecord)) return rSize;
    ComputeConversionLimits(aRes, aRecord);
    pData->aScreenMapConversion = aRecord;
    pData->nScreenMapUnit = eUnit;
    pData->bScreenMapValid = 1;
  }
  return ToPixel(rSize, Mapping{pData->aScreenMapConversion, aRes, true});
}
