/*
 * Turns map modes into per-axis records of origin, multiplier and divisor, and converts
 * coordinates with them. ComputeMapConversion fills a record, and ComputeConversionLimits must
 * follow for a given resolution before its limits can steer the pixel conversions. Below a limit
 * these use 64-bit arithmetic, otherwise BigInteger. The pixel functions leave origins to their
 * caller, while the logic-to-logic ones apply them. Results that do not fit 32 bits become 0.
 */
#include "mapconversion.h"

#include <cstdlib>

#include "foundation/foundationdata.h"
#include "foundation/mapmode.h"
#include "kutils/biginteger.h"

// Indexed by MapUnit together with aMapUnitDiv, so the order of both tables must follow that enum.
// A unit's size is Mul/Div, for example 5/127 for the third entry.
const int32_t aMapUnitMul[MAP_TABLE_UNITS] = {1, 1, 5, 50, 1, 1, 1, 1, 1, 1, 1};
const int32_t aMapUnitDiv[MAP_TABLE_UNITS] = {2540, 254, 127, 127, 1000, 100, 10, 1, 72, 1440, 1};

namespace {

constexpr int64_t kMax32 = INT32_MAX;
constexpr int64_t kMin32 = INT32_MIN;

// File-wide state with three meanings: 0 clamps to 16 bits, a positive value is a bound to watch,
// and a negative one means no further checks.
int32_t gPolygonRangeGuard = 0;

bool Fits32(int64_t v) { return v >= kMin32 && v <= kMax32; }

BigInteger Big(int64_t v) { return BigInteger(v); }

// The nearest integer to num / den, halves toward positive infinity; den is not 0. The same
// steps serve 64-bit and exact values.
template <class T>
T QuotientHalfUp(const T& num, const T& den) {
  // Division truncates toward zero, so h is picked by the signs to shift the quotient to the right
  // integer. For 5/2, h is 1 and 6/2 gives 3; for -5/2, h is 0 and the result is -2.
  const T zero(0);
  T h;
  if (den > zero)
    h = num >= zero ? den / T(2) : (T(1) - den) / T(2);
  else
    h = num >= zero ? (zero - den - T(1)) / T(2) : den / T(2);
  return (num + h) / den;
}

// The nearest integer to num / den, halves away from zero; den is not 0.
template <class T>
T QuotientHalfAway(const T& num, const T& den) {
  // Half the divisor's magnitude is added away from zero before truncation: 5/2 becomes 6/2 = 3,
  // and -5/2 becomes -6/2 = -3.
  const T zero(0);
  T half = (den < zero ? zero - den : den) / T(2);
  return (num < zero ? num - half : num + half) / den;
}

int32_t BigToInt32(const BigInteger& r) { return r.FitsInt32() ? r.ToInt32() : 0; }

}  // namespace

// An overflow gives 0, which the caller cannot tell from a true zero.
int32_t FitOrZero(int64_t nValue) { return Fits32(nValue) ? static_cast<int32_t>(nValue) : 0; }

// Computes (p * q) / (r * s) as a fraction, giving up precision when the exact product does not
// fit. Neither r nor s may be 0, as halving could never make such a product valid;
// ComputeMapConversion rules this out before it calls.
Fraction MultiplyFractions(int32_t p, int32_t q, int32_t r, int32_t s) {
  int32_t nSign = 1;
  int64_t a[4] = {p, q, r, s};
  for (int64_t& v : a) {
    if (v < 0) {
      v = -v;
      nSign = -nSign;
    }
  }
  // |INT32_MIN| does not fit a fraction's part: start it one step halved.
  for (int64_t& v : a)
    if (v > kMax32) v = (v + 1) / 2;
  for (;;) {
    Fraction aProduct(static_cast<int32_t>(nSign * a[0]), static_cast<int32_t>(a[2]));
    aProduct *= Fraction(static_cast<int32_t>(a[1]), static_cast<int32_t>(a[3]));
    if (aProduct.IsValid()) return aProduct;
    // Halving the larger factor above and below the line keeps the ratio roughly the same.
    // Rounding up, as in 5 to 3 or 1 to 1, keeps a non-zero factor from reaching 0.
    int64_t& rNum = a[0] > a[1] ? a[0] : a[1];
    int64_t& rDen = a[2] > a[3] ? a[2] : a[3];
    rNum = (rNum + 1) / 2;
    rDen = (rDen + 1) / 2;
  }
}

// For MAP_RELATIVE rRecord is also input: it must hold the conversion the new mode builds on. It
// is written only after the last check, so a false return leaves it unchanged.
bool ComputeMapConversion(const MapMode& rMapMode, const Resolution* pResolution,
                          MapConversion& rRecord) {
  const Fraction& rScaleX = rMapMode.GetScaleX();
  const Fraction& rScaleY = rMapMode.GetScaleY();
  if (rScaleX.GetDenominator() <= 0 || rScaleY.GetDenominator() <= 0) return false;
  if (pResolution && (pResolution->nX <= 0 || pResolution->nY <= 0)) return false;

  const MapUnit eUnit = rMapMode.GetMapUnit();
  // Without a resolution a pixel counts as 1/72, matching the factor in StaticUnitValue.
  const int32_t nResX = pResolution ? pResolution->nX : 72;
  const int32_t nResY = pResolution ? pResolution->nY : 72;
  int32_t nMulX = 1, nMulY = 1, nDivX = 1, nDivY = 1;
  if (eUnit < MAP_PIXEL) {
    nMulX = nMulY = aMapUnitMul[eUnit];
    nDivX = nDivY = aMapUnitDiv[eUnit];
  } else if (eUnit == MAP_PIXEL) {
    nDivX = nResX;
    nDivY = nResY;
  } else if (eUnit == MAP_SYSFONT || eUnit == MAP_APPFONT) {
    uint32_t nUnits = GetSystemFontUnits();
    int32_t nBaseX = static_cast<int32_t>(nUnits & 0xFFFF);
    int32_t nBaseY = static_cast<int32_t>(nUnits >> 16);
    // With a base width of 8 at resolution 96 the ratio is 8 / (4 * 96). Multiplied by the
    // resolution again in LogicToPixelCoord, 4 units give 4 * 96 * 8 / 384 = 8 pixels.
    nMulX = nBaseX;
    nMulY = nBaseY;
    if (eUnit == MAP_APPFONT) {
      // The task's own character measures replace the system's, each axis on its own, where they
      // are set.
      if (const FoundationData* pData = GetFoundationData()) {
        if (pData->nAvgCharWidth) nMulX = pData->nAvgCharWidth;
        if (pData->nCharHeight) nMulY = pData->nCharHeight;
      }
    }
    // Four dialog units across and eight down make one base unit.
    nDivX = static_cast<int32_t>(int64_t{4} * nResX > kMax32 ? kMax32 : 4 * int64_t{nResX});
    nDivY = static_cast<int32_t>(int64_t{8} * nResY > kMax32 ? kMax32 : 8 * int64_t{nResY});
  } else if (eUnit == MAP_RELATIVE) {
    // The scale's numerators become divisors when the old origin is converted below, so neither
    // may be 0.
    if (rScaleX.GetNumerator() == 0 || rScaleY.GetNumerator() == 0) return false;
    nMulX = rRecord.nMulX;
    nMulY = rRecord.nMulY;
    nDivX = rRecord.nDivX;
    nDivY = rRecord.nDivY;
  } else {
    return false;
  }
  // Only a divisor carried over from the old record can be 0 here.
  if (nDivX == 0 || nDivY == 0) return false;

  int32_t nOriginX = rMapMode.GetOrigin().X();
  int32_t nOriginY = rMapMode.GetOrigin().Y();
  if (eUnit == MAP_RELATIVE) {
    // The old origin seen in the new coordinates: divided by the relative scale.
    BigInteger aX = QuotientHalfAway(Big(rRecord.nOriginX) * Big(rScaleX.GetDenominator()),
                                     Big(rScaleX.GetNumerator()));
    BigInteger aY = QuotientHalfAway(Big(rRecord.nOriginY) * Big(rScaleY.GetDenominator()),
                                     Big(rScaleY.GetNumerator()));
    // An old origin of 100 under a scale of 1/2 becomes 100 * 2 / 1 = 200, to which the new mode's
    // own origin is added.
    nOriginX = FitOrZero(int64_t{nOriginX} + BigToInt32(aX));
    nOriginY = FitOrZero(int64_t{nOriginY} + BigToInt32(aY));
  }

  // Unit ratio times scale: 5/127 with a scale of 1/2 gives 5/254.
  Fraction aX = MultiplyFractions(nMulX, rScaleX.GetNumerator(), nDivX, rScaleX.GetDenominator());
  Fraction aY = MultiplyFractions(nMulY, rScaleY.GetNumerator(), nDivY, rScaleY.GetDenominator());
  rRecord.nOriginX = nOriginX;
  rRecord.nOriginY = nOriginY;
  rRecord.nMulX = aX.GetNumerator();
  rRecord.nDivX = aX.GetDenominator();
  rRecord.nMulY = aY.GetNumerator();
  rRecord.nDivY = aY.GetDenominator();
  // A zero factor would lose every coordinate and break the way back: make it tiny instead.
  if (rRecord.nMulX == 0) {
    rRecord.nMulX = 1;
    rRecord.nDivX = INT32_MAX;
  }
  if (rRecord.nMulY == 0) {
    rRecord.nMulY = 1;
    rRecord.nDivY = INT32_MAX;
  }
  return true;
}

namespace {

// Finds how large a coordinate may be before product plus rounding leaves 32 bits, in each
// direction. A limit of 0 sends every value to the BigInteger path, because the callers test for
// strictly less.
void ComputeAxisLimits(int32_t nRes, int32_t nMul, int32_t nDiv, int32_t& rLimit,
                       int32_t& rBackLimit) {
  const int64_t nAbsMul = std::llabs(int64_t{nMul});
  if (nRes <= 0 || nDiv <= 0 || nAbsMul > kMax32 / nRes) {
    rLimit = rBackLimit = 0;
    return;
  }
  const int64_t nF = int64_t{nRes} * nAbsMul;
  // For resolution 96, multiplier 1 and divisor 72 this is (2147483647 - 36) / 96 = 22369620. With
  // a zero factor the product is 0 for any coordinate, so nothing needs limiting.
  rLimit = nF == 0 ? INT32_MAX : static_cast<int32_t>((kMax32 - nDiv / 2) / nF);
  rBackLimit = static_cast<int32_t>((kMax32 - nF / 2) / nDiv);
}

}  // namespace

void ComputeConversionLimits(const Resolution& rResolution, MapConversion& rRecord) {
  ComputeAxisLimits(rResolution.nX, rRecord.nMulX, rRecord.nDivX, rRecord.nLimitX,
                    rRecord.nBackLimitX);
  ComputeAxisLimits(rResolution.nY, rRecord.nMulY, rRecord.nDivY, rRecord.nLimitY,
                    rRecord.nBackLimitY);
}

// Computes a * b / c with halves away from zero: 10 * 3 / 4 gives 8. A zero divisor yields 0
// instead of a division fault.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c) {
  if (a == 0 || b == 0 || c == 0) return 0;
  // Two 32-bit factors always fit 64 bits.
  return FitOrZero(QuotientHalfAway<int64_t>(int64_t{a} * b, c));
}

// Computes a * b * c / (d * e), rounding once at the end so that no intermediate error builds up.
// The first factor is 64 bits wide because LogicToLogicCoord passes a value plus an origin.
int32_t MulMulDivRounded(int64_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  if (a == 0 || b == 0 || c == 0 || d == 0 || e == 0) return 0;
  const int64_t nBC = int64_t{b} * c;
  const int64_t nDE = int64_t{d} * e;
  // With both factors within 32 bits the numerator stays below 2^62, which leaves room to add half
  // the divisor.
  if (std::llabs(a) <= kMax32 && std::llabs(nBC) <= kMax32) {
    const int64_t nNum = a * nBC;
    return FitOrZero(QuotientHalfAway<int64_t>(nNum, nDE));
  }
  return BigToInt32(QuotientHalfAway(Big(a) * Big(nBC), Big(nDE)));
}

// nLimit must have been computed from the same nRes, nMul and nDiv, or the narrowing cast could
// cut the result. Halves go up on both sides of zero, so 2.5 becomes 3 and -2.5 becomes -2.
int32_t LogicToPixelCoord(int64_t nCoord, int32_t nRes, int32_t nMul, int32_t nDiv,
                          int32_t nLimit) {
  if (std::llabs(nCoord) < nLimit) {
    // Below the limit the product and the rounding stay within 32 bits.
    return static_cast<int32_t>(QuotientHalfUp<int64_t>(nCoord * nRes * nMul, int64_t{nDiv}));
  }
  return BigToInt32(QuotientHalfUp(Big(nCoord) * Big(nRes) * Big(nMul), Big(nDiv)));
}

// Takes resolution times multiplier as one factor. Halves go away from zero here, so -2.5 becomes
// -3, one pixel off what LogicToPixelCoord gives.
int32_t LogicToPixelVertex(int64_t nCoord, int64_t nResMul, int32_t nDiv, int32_t nLimit) {
  if (std::llabs(nCoord) < nLimit)
    return static_cast<int32_t>(QuotientHalfAway<int64_t>(nCoord * nResMul, int64_t{nDiv}));
  return BigToInt32(QuotientHalfAway(Big(nCoord) * Big(nResMul), Big(nDiv)));
}

int64_t PixelToLogicCoord(int32_t nPixel, int32_t nRes, int32_t nMul, int32_t nDiv,
                          int32_t nBackLimit) {
  const int64_t nM = int64_t{nRes} * nMul;
  if (nM == 0) return 0;
  // The pixel is widened first because the magnitude of INT32_MIN does not fit 32 bits.
  if (std::llabs(int64_t{nPixel}) < nBackLimit)
    return QuotientHalfUp<int64_t>(int64_t{nPixel} * nDiv, nM);
  return BigToInt32(QuotientHalfUp(Big(nPixel) * Big(nDiv), Big(nM)));
}

int32_t GetPolygonRangeGuard() { return gPolygonRangeGuard; }
void SetPolygonRangeGuard(int32_t nGuard) { gPolygonRangeGuard = nGuard; }

// Only guard 0 changes the coordinate. A positive guard G lets values from -G - 1 to G pass and
// turns to -1 at the first one outside, so a caller can set it, convert a run of points and read
// it back to learn whether all of them fitted.
int32_t ApplyPolygonRangeGuard(int32_t nCoord) {
  if (gPolygonRangeGuard == 0) {
    if (nCoord < -32768) return -32768;
    if (nCoord > 32767) return 32767;
  } else if (gPolygonRangeGuard > 0) {
    if (nCoord > gPolygonRangeGuard || int64_t{nCoord} < -int64_t{gPolygonRangeGuard} - 1)
      gPolygonRangeGuard = -1;
  }
  return nCoord;
}

// ---- Between records and map modes ----------------------------------------------------------

MapConversion IdentityRecord(const Resolution& rRes) {
  MapConversion a;
  // A divisor equal to the resolution cancels the resolution factor in LogicToPixelCoord. The
  // remaining fields keep their defaults.
  a.nDivX = rRes.nX;
  a.nDivY = rRes.nY;
  return a;
}

int32_t LogicToLogicCoord(int32_t nValue, int32_t nSrcOrigin, int32_t nSrcMul, int32_t nSrcDiv,
                          int32_t nDstOrigin, int32_t nDstMul, int32_t nDstDiv) {
  // Adds the source origin, scales by the source ratio over the destination ratio, then takes off
  // the destination origin. From 1/72 to 1/1440, value 10 with origin 2 gives 12 * 1440 / 72 =
  // 240; a destination origin of 40 leaves 200.
  int32_t n = MulMulDivRounded(int64_t{nValue} + nSrcOrigin, nSrcMul, nDstDiv, nSrcDiv, nDstMul);
  return FitOrZero(int64_t{n} - nDstOrigin);
}

Point LogicToLogicPoint(const Point& rPoint, const MapConversion& s, const MapConversion& d) {
  return Point(
      LogicToLogicCoord(rPoint.X(), s.nOriginX, s.nMulX, s.nDivX, d.nOriginX, d.nMulX, d.nDivX),
      LogicToLogicCoord(rPoint.Y(), s.nOriginY, s.nMulY, s.nDivY, d.nOriginY, d.nMulY, d.nDivY));
}

Size LogicToLogicSize(const Size& rSize, const MapConversion& s, const MapConversion& d) {
  // A size is an extent, so both origins are passed as 0.
  return Size(LogicToLogicCoord(rSize.Width(), 0, s.nMulX, s.nDivX, 0, d.nMulX, d.nDivX),
              LogicToLogicCoord(rSize.Height(), 0, s.nMulY, s.nDivY, 0, d.nMulY, d.nDivY));
}

Rectangle LogicToLogicRect(const Rectangle& rRect, const MapConversion& s, const MapConversion& d) {
  // The corners are rounded separately, so the extent can differ slightly from what
  // LogicToLogicSize gives.
  return Rectangle(LogicToLogicPoint(rRect.TopLeft(), s, d),
                   LogicToLogicPoint(rRect.BottomRight(), s, d));
}

namespace {

// One value between two units of the table; a pixel is a point here.
int32_t StaticUnitValue(int32_t nValue, MapUnit eSource, MapUnit eDest) {
  if (eSource == eDest || !IsTableUnit(eSource) || !IsTableUnit(eDest)) return nValue;
  // From 1/1440 to 5/127 the factor is 127 / 7200, so 1440 becomes 25.4, rounded to 25. With these
  // tables both products fit 32 bits, even times 72.
  int32_t nNum = aMapUnitMul[eSource] * aMapUnitDiv[eDest];
  int32_t nDen = aMapUnitMul[eDest] * aMapUnitDiv[eSource];
  if (eDest == MAP_PIXEL)
    nNum *= 72;
  else if (eSource == MAP_PIXEL)
    nDen *= 72;
  return MulDivRounded(nValue, nNum, nDen);
}

template <class T, class Convert, class Table>
T StaticBetween(const T& rValue, const MapMode& rSource, const MapMode& rDest, Convert aConvert,
                Table aTable) {
  // Equal modes skip all rounding, and two plain ones need only the unit table. Other pairs go
  // through fresh records, so a relative mode here builds on a default record.
  if (rSource == rDest) return rValue;
  if (rSource.IsPlain() && rDest.IsPlain()) return aTable(rSource.GetMapUnit(), rDest.GetMapUnit());
  MapConversion aSource, aDest;
  // If either mode has no valid conversion, the value comes back unconverted.
  if (!ComputeMapConversion(rSource, nullptr, aSource) ||
      !ComputeMapConversion(rDest, nullptr, aDest))
    return rValue;
  return aConvert(rValue, aSource, aDest);
}

}  // namespace

Point LogicToLogicStatic(const Point& rPoint, const MapMode& rSource, const MapMode& rDest) {
  // The lambda serves plain modes, LogicToLogicPoint the others.
  return StaticBetween(rPoint, rSource, rDest, LogicToLogicPoint, [&rPoint](MapUnit s, MapUnit d) {
    return Point(StaticUnitValue(rPoint.X(), s, d), StaticUnitValue(rPoint.Y(), s, d));
  });
}

Size LogicToLogicStatic(const Size& rSize, const MapMode& rSource, const MapMode& rDest) {
  return StaticBetween(rSize, rSource, rDest, LogicToLogicSize, [&rSize](MapUnit s, MapUnit d) {
    return Size(StaticUnitValue(rSize.Width(), s, d), StaticUnitValue(rSize.Height(), s, d));
  });
}

Rectangle LogicToLogicStatic(const Rectangle& rRect, const MapMode& rSource, const MapMode& rDest) {
  return StaticBetween(rRect, rSource, rDest, LogicToLogicRect, [&rRect](MapUnit s, MapUnit d) {
    return Rectangle(StaticUnitValue(rRect.Left(), s, d), StaticUnitValue(rRect.Top(), s, d),
                     StaticUnitValue(rRect.Right(), s, d), StaticUnitValue(rRect.Bottom(), s, d));
  });
}

// Works on units alone, without origin or scale; a unit outside the table leaves the value
// unchanged.
int32_t LogicToLogicStatic(int32_t nValue, MapUnit eSource, MapUnit eDest) {
  return StaticUnitValue(nValue, eSource, eDest);
}
