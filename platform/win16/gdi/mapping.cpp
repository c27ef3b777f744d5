#include "gdi/mapping.h"

#include <algorithm>
#include <cstdlib>

#include "win16/draw.h"

namespace win16::gdi {

namespace {

// Products are formed in 128 bits, so that no product of extents, sizes and coordinates can
// overflow; results saturate at the 64-bit limits.
using Wide = __int128;

int64_t Saturate64(Wide v) {
  if (v > INT64_MAX) return INT64_MAX;
  if (v < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// a * b / c rounded to the nearest, halves away from zero. Extents are never 0, but a zero c
// leaves a as it is rather than dividing by it.
int64_t MulDivRound(Wide a, Wide b, Wide c) {
  if (c == 0) return Saturate64(a);
  Wide n = a * b;
  bool negative = (n < 0) != (c < 0);
  Wide an = n < 0 ? -n : n;
  Wide ac = c < 0 ? -c : c;
  Wide q = (an + ac / 2) / ac;
  return Saturate64(negative ? -q : q);
}

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// v measured from one origin, scaled by num/den and measured from the other, clamped.
int32_t MapAxis(int32_t v, int32_t fromOrg, int32_t num, int32_t den, int32_t toOrg) {
  return Clamp32(Saturate64(Wide{MulDivRound(int64_t{v} - fromOrg, num, den)} + toOrg));
}

// n (taken as 32 bits) * num / den, rounded and clamped.
int32_t Scaled(int64_t n, int64_t num, int64_t den) {
  return Clamp32(MulDivRound(Clamp32(n), num, den));
}

}  // namespace

INT ClampCoord(int64_t v) { return static_cast<INT>(std::clamp<int64_t>(v, -32768, 32767)); }

DWORD PackCoords(int64_t x, int64_t y) {
  return MAKELONG(static_cast<WORD>(ClampCoord(x)), static_cast<WORD>(ClampCoord(y)));
}

INT Mapping::SetMode(INT mode, const DeviceMetrics& device) {
  // Units per millimetre of each fixed mode, as a fraction.
  int64_t num = 0;
  int64_t den = 1;
  switch (mode) {
    case MM_TEXT: wndExt_ = vpExt_ = {1, 1}; break;
    case MM_LOMETRIC: num = 10; break;
    case MM_HIMETRIC: num = 100; break;
    case MM_LOENGLISH: num = 1000, den = 254; break;
    case MM_HIENGLISH: num = 10000, den = 254; break;
    case MM_TWIPS: num = 14400, den = 254; break;
    case MM_ISOTROPIC: num = 10; break;  // starts out as the low metric mode
    case MM_ANISOTROPIC: break;          // keeps the extents it finds
    default: return 0;
  }
  INT previous = mode_;
  mode_ = mode;
  if (num != 0) {
    wndExt_ = {Clamp32(MulDivRound(device.horzSizeMm, num, den)),
               Clamp32(MulDivRound(device.vertSizeMm, num, den))};
    vpExt_ = {device.horzRes, -device.vertRes};
    if (wndExt_.cx == 0) wndExt_.cx = 1;
    if (wndExt_.cy == 0) wndExt_.cy = 1;
  }
  return previous;
}

bool Mapping::SetExtent(Extent& extent, INT x, INT y, const DeviceMetrics& device) {
  if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return false;
  if (x == 0 || y == 0) return false;
  extent = {x, y};
  if (mode_ == MM_ISOTROPIC) AdjustIsotropic(device);
  return true;
}

bool Mapping::ScaleExtent(Extent& extent, int32_t xNum, int32_t xDenom, int32_t yNum,
                          int32_t yDenom, const DeviceMetrics& device) {
  if (xDenom == 0 || yDenom == 0) return false;
  int64_t x = MulDivRound(extent.cx, xNum, xDenom);
  int64_t y = MulDivRound(extent.cy, yNum, yDenom);
  if (x == 0 || y == 0 || x < -32768 || x > 32767 || y < -32768 || y > 32767) return false;
  return SetExtent(extent, static_cast<INT>(x), static_cast<INT>(y), device);
}

bool Mapping::ScaleWindowExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                             const DeviceMetrics& device) {
  return ScaleExtent(wndExt_, xNum, xDenom, yNum, yDenom, device);
}

bool Mapping::ScaleViewportExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                               const DeviceMetrics& device) {
  return ScaleExtent(vpExt_, xNum, xDenom, yNum, yDenom, device);
}

// Shrinks one viewport extent so that a logical unit is as long on the device in x as in y;
// the signs of the extents stay.
void Mapping::AdjustIsotropic(const DeviceMetrics& device) {
  int64_t vx = std::llabs(vpExt_.cx);
  int64_t vy = std::llabs(vpExt_.cy);
  int64_t wx = std::llabs(wndExt_.cx);
  int64_t wy = std::llabs(wndExt_.cy);
  int64_t hs = std::max(1, device.horzSizeMm);
  int64_t vs = std::max(1, device.vertSizeMm);
  int64_t hr = std::max(1, device.horzRes);
  int64_t vr = std::max(1, device.vertRes);
  // Millimetres per unit, cross-multiplied: x is vx*hs/(hr*wx), y is vy*vs/(vr*wy).
  Wide xLen = Wide{vx} * hs * vr * wy;
  Wide yLen = Wide{vy} * vs * hr * wx;
  if (xLen > yLen) {
    int64_t n = std::max<int64_t>(1, MulDivRound(Wide{vy} * vs, Wide{hr} * wx, Wide{hs} * vr * wy));
    vpExt_.cx = Clamp32(vpExt_.cx < 0 ? -n : n);
  } else if (yLen > xLen) {
    int64_t n = std::max<int64_t>(1, MulDivRound(Wide{vx} * hs, Wide{vr} * wy, Wide{vs} * hr * wx));
    vpExt_.cy = Clamp32(vpExt_.cy < 0 ? -n : n);
  }
}

int32_t Mapping::ToDeviceX(int32_t x) const {
  return MapAxis(x, wndOrg_.x, vpExt_.cx, wndExt_.cx, vpOrg_.x);
}

int32_t Mapping::ToDeviceY(int32_t y) const {
  return MapAxis(y, wndOrg_.y, vpExt_.cy, wndExt_.cy, vpOrg_.y);
}

int32_t Mapping::ToLogicalX(int32_t x) const {
  return MapAxis(x, vpOrg_.x, wndExt_.cx, vpExt_.cx, wndOrg_.x);
}

int32_t Mapping::ToLogicalY(int32_t y) const {
  return MapAxis(y, vpOrg_.y, wndExt_.cy, vpExt_.cy, wndOrg_.y);
}

int32_t Mapping::ExtentToDeviceX(int64_t n) const { return Scaled(n, vpExt_.cx, wndExt_.cx); }
int32_t Mapping::ExtentToDeviceY(int64_t n) const { return Scaled(n, vpExt_.cy, wndExt_.cy); }
int32_t Mapping::ExtentToLogicalX(int64_t n) const { return Scaled(n, wndExt_.cx, vpExt_.cx); }
int32_t Mapping::ExtentToLogicalY(int64_t n) const { return Scaled(n, wndExt_.cy, vpExt_.cy); }

int32_t Mapping::SizeToDeviceX(int64_t n) const {
  return Scaled(n, std::llabs(vpExt_.cx), std::llabs(wndExt_.cx));
}
int32_t Mapping::SizeToDeviceY(int64_t n) const {
  return Scaled(n, std::llabs(vpExt_.cy), std::llabs(wndExt_.cy));
}
int32_t Mapping::SizeToLogicalX(int64_t n) const {
  return Scaled(n, std::llabs(wndExt_.cx), std::llabs(vpExt_.cx));
}
int32_t Mapping::SizeToLogicalY(int64_t n) const {
  return Scaled(n, std::llabs(wndExt_.cy), std::llabs(vpExt_.cy));
}

int32_t Mapping::LengthToDeviceX(int32_t n) const {
  return Clamp32(std::llabs(MulDivRound(n, vpExt_.cx, wndExt_.cx)));
}

int32_t Mapping::LengthToDeviceY(int32_t n) const {
  return Clamp32(std::llabs(MulDivRound(n, vpExt_.cy, wndExt_.cy)));
}

bool Mapping::IsIdentity() const {
  return wndExt_.cx == vpExt_.cx && wndExt_.cy == vpExt_.cy && wndOrg_.x == vpOrg_.x &&
         wndOrg_.y == vpOrg_.y;
}

}  // namespace win16::gdi
