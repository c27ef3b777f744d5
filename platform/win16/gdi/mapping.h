// The mapping of a device context: logical to device coordinates through the window and
// viewport origins and extents of the map mode, with the isotropic adjustment.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace win16::gdi {

// What the fixed map modes need of the device: pixels and millimetres of its display surface.
struct DeviceMetrics {
  int32_t horzRes = 1024;
  int32_t vertRes = 768;
  int32_t horzSizeMm = 271;
  int32_t vertSizeMm = 203;
};

struct Extent {
  int32_t cx = 1;
  int32_t cy = 1;
};

class Mapping {
 public:
  Mapping() = default;
  Mapping(INT mode, POINT wndOrg, Extent wndExt, POINT vpOrg, Extent vpExt)
      : mode_(mode), wndOrg_(wndOrg), vpOrg_(vpOrg), wndExt_(wndExt), vpExt_(vpExt) {}
  INT Mode() const { return mode_; }
  // Sets the mode and, for the fixed modes, the extents; origins stay. 0 for an unknown mode.
  INT SetMode(INT mode, const DeviceMetrics& device);

  POINT WindowOrg() const { return wndOrg_; }
  POINT ViewportOrg() const { return vpOrg_; }
  // Extents of the fixed modes can pass 16 bits on a large device; the API clamps them.
  Extent WindowExt() const { return wndExt_; }
  Extent ViewportExt() const { return vpExt_; }
  void SetWindowOrg(INT x, INT y) { wndOrg_ = {x, y}; }
  // Multiplies an extent by num / denom per axis, rounded; refused for a zero result or
  // denominator, and in the fixed modes.
  bool ScaleWindowExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                      const DeviceMetrics& device);
  bool ScaleViewportExt(int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                        const DeviceMetrics& device);
  void SetViewportOrg(INT x, INT y) { vpOrg_ = {x, y}; }
  // Only the isotropic and anisotropic modes take extents; a zero extent is refused.
  bool SetWindowExt(INT x, INT y, const DeviceMetrics& device) {
    return SetExtent(wndExt_, x, y, device);
  }
  bool SetViewportExt(INT x, INT y, const DeviceMetrics& device) {
    return SetExtent(vpExt_, x, y, device);
  }

  // Logical to device and back in 32 bits, rounded to the nearest unit.
  int32_t ToDeviceX(int32_t x) const;
  int32_t ToDeviceY(int32_t y) const;
  int32_t ToLogicalX(int32_t x) const;
  int32_t ToLogicalY(int32_t y) const;
  // Extents (blit sizes, moves of the current position) without origins: an axis that runs
  // the other way on the device turns the sign.
  int32_t ExtentToDeviceX(int64_t n) const;
  int32_t ExtentToDeviceY(int64_t n) const;
  int32_t ExtentToLogicalX(int64_t n) const;
  int32_t ExtentToLogicalY(int64_t n) const;
  // Measures (font heights, text widths, spacing) scaled by the extents' magnitudes: they keep
  // their sign whichever way the axis runs.
  int32_t SizeToDeviceX(int64_t n) const;
  int32_t SizeToDeviceY(int64_t n) const;
  int32_t SizeToLogicalX(int64_t n) const;
  int32_t SizeToLogicalY(int64_t n) const;
  // Lengths (pen widths, corner sizes) in device units, without origins; magnitude kept.
  int32_t LengthToDeviceX(int32_t n) const;
  int32_t LengthToDeviceY(int32_t n) const;
  bool IsIdentity() const;

 private:
  bool SetExtent(Extent& extent, INT x, INT y, const DeviceMetrics& device);
  bool ScaleExtent(Extent& extent, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                   const DeviceMetrics& device);
  void AdjustIsotropic(const DeviceMetrics& device);
  INT mode_ = 1;  // MM_TEXT
  POINT wndOrg_;
  POINT vpOrg_;
  Extent wndExt_;
  Extent vpExt_;
};

// A wide value stored into a 16-bit coordinate, size or count, as the API hands them back.
INT ClampCoord(int64_t v);
// A point or size as the forms without Ex answer it: MAKELONG(x, y) of the 16-bit values.
DWORD PackCoords(int64_t x, int64_t y);

}  // namespace win16::gdi
