/*
 * Checks how logical coordinates become device coordinates and back. Each test puts a Mapping into
 * a mode, sets extents and origins where the mode allows it, and compares converted points with
 * values worked out by hand. The mode comes first, because it resets the extents or decides
 * whether they may change. The device metrics passed to these calls give the size in pixels and
 * then in millimetres, from which the fixed and isotropic modes derive their scale.
 */
#include <gtest/gtest.h>

#include "gdi/mapping.h"
#include "win16/draw.h"

namespace {

using win16::gdi::DeviceMetrics;
using win16::gdi::Mapping;

// Square pixels, four to the millimetre.
constexpr DeviceMetrics kSquare{1000, 500, 250, 125};
// Pixels twice as tall as wide: 4 per mm across, 2 per mm down.
constexpr DeviceMetrics kTall{1000, 500, 250, 250};

// A logical point and the device point it must land on.
struct Probe {
  int32_t lx, ly, dx, dy;
};

void ExpectMaps(const Mapping& m, std::initializer_list<Probe> probes, const char* what) {
  for (const Probe& p : probes) {
    EXPECT_EQ(m.ToDeviceX(p.lx), p.dx) << what << " x " << p.lx;
    EXPECT_EQ(m.ToDeviceY(p.ly), p.dy) << what << " y " << p.ly;
  }
}

// The window extent is the device size in logical units: 250 mm is 2500 units of 0.1 mm, so x =
// 100 gives 100 * 1000 / 2500 = 40. The viewport height is negative, which turns y upwards.
TEST(Mapping, FixedModesScaleByTheDeviceSizeWithYUp) {
  struct ModeCase {
    int mode;
    int32_t wndX, wndY;
    std::initializer_list<Probe> probes;
  };
  const ModeCase cases[] = {
      {win16::MM_TEXT, 1, 1, {{7, -3, 7, -3}}},
      {win16::MM_LOMETRIC, 2500, 1250, {{100, 100, 40, -40}, {-25, -25, -10, 10}}},
      {win16::MM_HIMETRIC, 25000, 12500, {{1000, 1000, 40, -40}}},
      // One inch is 25.4 mm, 101.6 pixels.
      {win16::MM_LOENGLISH, 984, 492, {{100, 100, 102, -102}}},
      {win16::MM_HIENGLISH, 9843, 4921, {{1000, 1000, 102, -102}}},
      {win16::MM_TWIPS, 14173, 7087, {{1440, 1440, 102, -102}}},
  };
  for (const auto& c : cases) {
    Mapping m;
    m.SetMode(static_cast<win16::INT>(c.mode), kSquare);
    EXPECT_EQ(m.Mode(), c.mode);
    EXPECT_EQ(m.WindowExt().cx, c.wndX) << c.mode;
    EXPECT_EQ(m.WindowExt().cy, c.wndY) << c.mode;
    if (c.mode != win16::MM_TEXT) {
      EXPECT_EQ(m.ViewportExt().cx, 1000) << c.mode;
      EXPECT_EQ(m.ViewportExt().cy, -500) << c.mode;
    }
    ExpectMaps(m, c.probes, "fixed");
    // Extents of the fixed modes cannot be changed.
    EXPECT_FALSE(m.SetWindowExt(10, 10, kSquare));
    EXPECT_FALSE(m.SetViewportExt(10, 10, kSquare));
  }
  Mapping m;
  // An unknown mode returns 0 and leaves the default mode in force.
  EXPECT_EQ(m.SetMode(99, kSquare), 0);
  EXPECT_EQ(m.Mode(), win16::MM_TEXT);
}

// Device x is 300 + (x - 10) * -200 / 100, so 20 gives 280. Device y is 10 + (y + 10) * 50 / 100,
// so -12 gives 9.
TEST(Mapping, OriginsAndNegativeExtentsAndTheWayBack) {
  Mapping m;
  m.SetMode(win16::MM_ANISOTROPIC, kSquare);
  EXPECT_TRUE(m.SetWindowExt(100, 100, kSquare));
  EXPECT_TRUE(m.SetViewportExt(-200, 50, kSquare));
  m.SetWindowOrg(10, -10);
  m.SetViewportOrg(300, 10);
  ExpectMaps(m, {{10, -10, 300, 10}, {20, 10, 280, 20}, {0, -12, 320, 9}}, "anisotropic");
  EXPECT_EQ(m.ToLogicalX(280), 20);
  EXPECT_EQ(m.ToLogicalY(20), 10);
  // Halves round away from zero both ways.
  EXPECT_EQ(m.ToLogicalX(301), 9);  // an offset of -0.5 rounds to -1
  EXPECT_EQ(m.ToLogicalY(11), -8);  // -10 + 2
  // A length ignores the origins and the sign of the extent: 3 * 200 / 100 = 6.
  EXPECT_EQ(m.LengthToDeviceX(3), 6);
  EXPECT_EQ(m.LengthToDeviceY(3), 2);  // 1.5 rounds up
  EXPECT_FALSE(m.SetWindowExt(0, 5, kSquare));
  EXPECT_FALSE(m.SetViewportExt(5, 0, kSquare));
  // A refused call must leave the earlier extents as they were.
  EXPECT_EQ(m.WindowExt().cx, 100);
}

TEST(Mapping, AnisotropicKeepsAndIsotropicResetsTheExtents) {
  Mapping m;
  m.SetMode(win16::MM_TWIPS, kSquare);
  m.SetMode(win16::MM_ANISOTROPIC, kSquare);
  EXPECT_EQ(m.WindowExt().cx, 14173);
  m.SetMode(win16::MM_ISOTROPIC, kSquare);
  EXPECT_EQ(m.WindowExt().cx, 2500);  // as the low metric mode
  EXPECT_EQ(m.ViewportExt().cy, -500);
  m.SetMode(win16::MM_TEXT, kSquare);
  EXPECT_TRUE(m.IsIdentity());
}

// In the first row a unit is 4 pixels across but 2 down, so the width shrinks from 400 to 200. The
// sign of each extent survives the adjustment.
TEST(Mapping, IsotropicShrinksTheLongerUnitAndKeepsSigns) {
  struct IsoCase {
    DeviceMetrics device;
    win16::INT wx, wy, vx, vy;
    int32_t ex, ey;  // viewport extents after the adjustment
  };
  const IsoCase cases[] = {
      {kSquare, 100, 100, 400, -200, 200, -200},
      {kSquare, 100, 100, 100, 400, 100, 100},
      {kSquare, -50, 100, 400, 400, 200, 400},
      // Tall pixels: a unit of 2 pixels across is as long as 1 pixel down.
      {kTall, 100, 100, 400, 400, 400, 200},
      {kTall, 100, 100, 100, 400, 100, 50},
      // Absurd device sizes: the cross products pass 64 bits without wrapping.
      {DeviceMetrics{INT32_MAX, 1, 1, INT32_MAX}, 32767, 32767, 32767, 32767, 32767, 1},
  };
  for (const auto& c : cases) {
    Mapping m;
    m.SetMode(win16::MM_ISOTROPIC, c.device);
    ASSERT_TRUE(m.SetWindowExt(c.wx, c.wy, c.device));
    // The viewport is set last, so the expected pair follows from the extents requested here and
    // not from those the mode began with.
    ASSERT_TRUE(m.SetViewportExt(c.vx, c.vy, c.device));
    EXPECT_EQ(m.ViewportExt().cx, c.ex) << c.wx << " " << c.vx << " " << c.vy;
    EXPECT_EQ(m.ViewportExt().cy, c.ey) << c.wx << " " << c.vx << " " << c.vy;
  }
}

TEST(Mapping, HugeValuesClampInsteadOfWrapping) {
  Mapping m;
  m.SetMode(win16::MM_ANISOTROPIC, kSquare);
  m.SetWindowExt(1, 1, kSquare);
  m.SetViewportExt(32767, 32767, kSquare);
  EXPECT_EQ(m.ToDeviceX(INT32_MAX), INT32_MAX);
  // This product still fits 32 bits and must come out exact, while the one above exceeds them and
  // stops at the limit.
  EXPECT_EQ(m.ToDeviceY(-32768), -32768 * 32767);
  EXPECT_EQ(win16::gdi::ClampCoord(70000), 32767);
  EXPECT_EQ(win16::gdi::ClampCoord(-70000), -32768);
}

}  // namespace

namespace {

// Each axis takes a multiplier and then a divisor: 100 * 3 / 2 = 150 and -30 * 1 / 3 = -10. A zero
// divisor, a result of zero or one past 16 bits refuses the call and changes nothing.
TEST(Mapping, ScalingExtents) {
  Mapping m;
  EXPECT_FALSE(m.ScaleWindowExt(2, 1, 2, 1, kSquare));  // fixed mode
  m.SetMode(win16::MM_ANISOTROPIC, kSquare);
  m.SetWindowExt(100, -30, kSquare);
  EXPECT_TRUE(m.ScaleWindowExt(3, 2, 1, 3, kSquare));
  EXPECT_EQ(m.WindowExt().cx, 150);
  EXPECT_EQ(m.WindowExt().cy, -10);
  EXPECT_FALSE(m.ScaleViewportExt(1, 0, 1, 1, kSquare));
  EXPECT_FALSE(m.ScaleViewportExt(1, 3, 1, 1, kSquare));   // 1/3 of 1 rounds to nothing
  EXPECT_FALSE(m.ScaleWindowExt(1000, 1, 1, 1, kSquare));  // past 16 bits
  EXPECT_EQ(m.WindowExt().cx, 150);
}

}  // namespace
