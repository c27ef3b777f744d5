// The arithmetic of coordinate mapping: the per-unit factor table, the conversion record a
// device keeps for its map mode, and the rounded conversions of single coordinates. All of it
// is integer arithmetic on 32-bit values, exact in 128 bits where a product would overflow;
// nothing here divides by zero.
#pragma once

#include <cstdint>

#include "foundation/mapmode.h"
#include "kutils/fraction.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"

// A value v in unit n is worth v * aMapUnitMul[n] / aMapUnitDiv[n] inches (units 0 to 10).
constexpr uint16_t MAP_TABLE_UNITS = 11;
extern const int32_t aMapUnitMul[MAP_TABLE_UNITS];
extern const int32_t aMapUnitDiv[MAP_TABLE_UNITS];
inline bool IsTableUnit(MapUnit e) { return e < MAP_TABLE_UNITS; }

// pixel = (logic + origin) * R * mul / div; logic = pixel * div / (R * mul) - origin.
struct MapConversion {
  int32_t nOriginX = 0;
  int32_t nOriginY = 0;
  int32_t nMulX = 1;
  int32_t nMulY = 1;
  int32_t nDivX = 1;
  int32_t nDivY = 1;
  // Largest magnitude (exclusive) of the coordinate for which the 32-bit path runs.
  int32_t nLimitX = 0;
  int32_t nLimitY = 0;
  int32_t nBackLimitX = 0;
  int32_t nBackLimitY = 0;
};

// Pixels per inch of a device, per axis.
struct Resolution {
  int32_t nX = 96;
  int32_t nY = 96;
};

// (p * q) / (r * s) as a reduced fraction; halves the larger factors (rounding up) until the
// product fits. r and s must not be 0.
Fraction MultiplyFractions(int32_t p, int32_t q, int32_t r, int32_t s);

// The record for a map mode. pResolution null: no device (a pixel is a point). A relative map
// mode composes with the factors and origin already in rRecord. False, with rRecord unchanged,
// when the map mode would need a zero denominator (a scale of x/0, or a relative scale of 0).
[[nodiscard]] bool ComputeMapConversion(const MapMode& rMapMode, const Resolution* pResolution,
                                        MapConversion& rRecord);
void ComputeConversionLimits(const Resolution& rResolution, MapConversion& rRecord);
// The record of no mapping at a resolution: a pixel is a pixel.
MapConversion IdentityRecord(const Resolution& rRes);

// a * b / c, halves away from zero; 0 when any argument is 0 or the result does not fit.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c);
// a * b * c / (d * e), halves away from zero; 0 when any argument is 0 or the result does not
// fit. a is wide so that a coordinate plus an origin can be passed as it is.
int32_t MulMulDivRounded(int64_t a, int32_t b, int32_t c, int32_t d, int32_t e);

// One coordinate (already plus its origin) to pixels on an axis with resolution nRes, factor
// nMul / nDiv and limit nLimit; halves toward positive infinity; 0 when it does not fit.
int32_t LogicToPixelCoord(int64_t nCoord, int32_t nRes, int32_t nMul, int32_t nDiv, int32_t nLimit);
// The same with halves away from zero, as polygon vertices are converted; nResMul = R * mul.
int32_t LogicToPixelVertex(int64_t nCoord, int64_t nResMul, int32_t nDiv, int32_t nLimit);
// One pixel coordinate to logic before the origin is taken off; halves toward positive
// infinity; 0 when it does not fit.
int64_t PixelToLogicCoord(int32_t nPixel, int32_t nRes, int32_t nMul, int32_t nDiv,
                          int32_t nBackLimit);

// A wide coordinate as a 32-bit result: 0 when it does not fit, as every overflowing
// conversion gives.
int32_t FitOrZero(int64_t nValue);

// One coordinate from one record's coordinates to another's, through the origins.
int32_t LogicToLogicCoord(int32_t nValue, int32_t nSrcOrigin, int32_t nSrcMul, int32_t nSrcDiv,
                          int32_t nDstOrigin, int32_t nDstMul, int32_t nDstDiv);
Point LogicToLogicPoint(const Point& rPoint, const MapConversion& s, const MapConversion& d);
// Sizes take no origin.
Size LogicToLogicSize(const Size& rSize, const MapConversion& s, const MapConversion& d);
// All four edges, the empty marker too, as the recorded rectangles need it.
Rectangle LogicToLogicRect(const Rectangle& rRect, const MapConversion& s, const MapConversion& d);

// Between two map modes without a device, a pixel taken as a point (OutputDevice's static
// LogicToLogic). A map mode that would need a zero denominator leaves the value as it is.
Point LogicToLogicStatic(const Point& rPoint, const MapMode& rSource, const MapMode& rDest);
Size LogicToLogicStatic(const Size& rSize, const MapMode& rSource, const MapMode& rDest);
Rectangle LogicToLogicStatic(const Rectangle& rRect, const MapMode& rSource, const MapMode& rDest);
int32_t LogicToLogicStatic(int32_t nValue, MapUnit eSource, MapUnit eDest);

// The polygon range guard: 0 clamps each converted vertex to 16 bits, L > 0 only checks it
// against -L - 1 .. L and sets the guard to -1 when it lies outside, a negative value does
// neither. Library-wide, set and read by the polygon drawing operations.
int32_t GetPolygonRangeGuard();
void SetPolygonRangeGuard(int32_t nGuard);
int32_t ApplyPolygonRangeGuard(int32_t nCoord);

// The dialog base units of the system: low word the width, high word the height.
uint32_t GetSystemFontUnits();
