// Map modes on a device and the conversions between logical units, pixels and map modes.
#include <gtest/gtest.h>

#include <vector>

#include "kutils/taskdata.h"
#include "output/outputdata.h"
#include "output/outputdevice.h"
#include "outputfixture.h"

namespace {

using outtest::TestDevice;

class DeviceMapping : public outtest::MachineTest {};

MapMode Scaled(MapUnit e, int32_t nNum, int32_t nDen, Point aOrigin = Point()) {
  return MapMode(e, aOrigin, Fraction(nNum, nDen), Fraction(nNum, nDen));
}

TEST_F(DeviceMapping, UnitsOnDevicesOfSomeResolutions) {
  struct Case {
    int32_t nDpi;
    MapUnit eUnit;
    int32_t nLogic, nPixel;
  };
  const Case aCases[] = {
      {96, MAP_100TH_MM, 2540, 96}, {96, MAP_INCH, 3, 288},   {96, MAP_TWIP, 1440, 96},
      {96, MAP_POINT, 72, 96},      {300, MAP_MM, 254, 3000}, {96, MAP_PIXEL, 17, 17},
      {36, MAP_POINT, 1, 1},        {36, MAP_POINT, -1, 0},   {96, MAP_10TH_INCH, -5, -48},
  };
  for (const Case& r : aCases) {
    TestDevice aDev(r.nDpi);
    aDev.SetMapMode(MapMode(r.eUnit));
    EXPECT_EQ(aDev.LogicToPixel(Point(r.nLogic, r.nLogic)), Point(r.nPixel, r.nPixel))
        << r.nDpi << " dpi, unit " << r.eUnit << ", " << r.nLogic;
  }
}

TEST_F(DeviceMapping, PolygonVerticesRoundHalvesAwayFromZero) {
  TestDevice aDev(36);
  aDev.SetMapMode(MapMode(MAP_POINT));
  const Point aPts[] = {{-1, 1}, {3, -3}};
  Polygon aPixel = aDev.LogicToPixel(Polygon(2, aPts));
  EXPECT_EQ(aPixel.GetPoint(0), Point(-1, 1));
  EXPECT_EQ(aPixel.GetPoint(1), Point(2, -2));
  // As points, halves go toward positive infinity.
  EXPECT_EQ(aDev.LogicToPixel(Point(3, -3)), Point(2, -1));
}

TEST_F(DeviceMapping, DefaultMapModeIsTheIdentity) {
  TestDevice aDev;
  EXPECT_FALSE(aDev.IsMapActive());
  EXPECT_EQ(aDev.LogicToPixel(Point(-7, 123456789)), Point(-7, 123456789));
  EXPECT_EQ(aDev.PixelToLogic(Size(INT32_MAX, INT32_MIN)), Size(INT32_MAX, INT32_MIN));
  // A map mode equal to the pixel one, with no origin applied.
  aDev.SetMapMode(MapMode(MAP_PIXEL, Point(), Fraction(1, 1), Fraction(1, 1)));
  EXPECT_FALSE(aDev.IsMapActive());
  EXPECT_EQ(aDev.LogicToPixel(Point(5, 6)), Point(5, 6));
}

TEST_F(DeviceMapping, OriginAndScale) {
  TestDevice aDev;
  aDev.SetMapMode(Scaled(MAP_INCH, 1, 2, Point(10, -4)));
  // (1 + 10) * 96 / 2
  EXPECT_EQ(aDev.LogicToPixel(Point(1, 4)), Point(528, 0));
  EXPECT_EQ(aDev.PixelToLogic(Point(528, 0)), Point(1, 4));
  // Sizes take no origin.
  EXPECT_EQ(aDev.LogicToPixel(Size(1, 2)), Size(48, 96));
  // Only the origin changes: the record keeps its factors.
  const MapConversion aBefore = aDev.GetMapConversion();
  aDev.SetMapMode(Scaled(MAP_INCH, 1, 2, Point(0, 0)));
  EXPECT_EQ(aDev.GetMapConversion().nMulX, aBefore.nMulX);
  EXPECT_EQ(aDev.LogicToPixel(Point(1, 4)), Point(48, 192));
}

TEST_F(DeviceMapping, RectanglesRegionsAndPolyPolygons) {
  TestDevice aDev;
  aDev.SetMapMode(MapMode(MAP_INCH));
  Rectangle aEmpty(3, 4, RECT_EMPTY, RECT_EMPTY);
  EXPECT_EQ(aDev.LogicToPixel(aEmpty), aEmpty);
  EXPECT_EQ(aDev.PixelToLogic(aEmpty), aEmpty);
  EXPECT_EQ(aDev.LogicToPixel(Rectangle(0, 1, 2, 3)), Rectangle(0, 96, 192, 288));

  Region aRect = aDev.LogicToPixel(Region(Rectangle(1, 1, 2, 2)));
  ASSERT_EQ(aRect.GetType(), REGION_RECTANGLE);
  EXPECT_EQ(*aRect.GetRectangle(), Rectangle(96, 96, 192, 192));
  EXPECT_EQ(aDev.LogicToPixel(Region()).GetType(), REGION_EMPTY);

  const Point aPts[] = {{0, 0}, {1, 0}, {1, 1}};
  PolyPolygon aPolyPoly(Polygon(3, aPts));
  aPolyPoly.Insert(Polygon(3, aPts));
  Region aPP = aDev.LogicToPixel(Region(aPolyPoly));
  ASSERT_EQ(aPP.GetType(), REGION_POLYPOLYGON);
  ASSERT_EQ(aPP.GetPolyPolygon()->Count(), 2);
  EXPECT_EQ(aPP.GetPolyPolygon()->GetObject(1).GetPoint(2), Point(96, 96));
  // The argument is not changed.
  EXPECT_EQ(aPolyPoly.GetObject(1).GetPoint(2), Point(1, 1));
}

TEST_F(DeviceMapping, ExplicitMapModeLeavesTheDeviceAsItWas) {
  TestDevice aDev;
  aDev.SetMapMode(MapMode(MAP_MM));
  const MapConversion aBefore = aDev.GetMapConversion();
  EXPECT_EQ(aDev.LogicToPixel(Point(1, 2), MapMode(MAP_INCH)), Point(96, 192));
  EXPECT_EQ(aDev.PixelToLogic(Size(96, 48), MapMode(MAP_TWIP)), Size(1440, 720));
  // The pixel map mode returns the value as it is, whatever the device's own mapping.
  EXPECT_EQ(aDev.LogicToPixel(Point(7, 7), MapMode()), Point(7, 7));
  EXPECT_EQ(aDev.GetMapConversion().nDivX, aBefore.nDivX);
  EXPECT_EQ(aDev.GetMapMode(), MapMode(MAP_MM));
  EXPECT_EQ(aDev.LogicToPixel(Point(127, 0)), Point(480, 0));
}

TEST_F(DeviceMapping, LogicToLogicOnTheDevice) {
  TestDevice aDev;
  aDev.SetMapMode(Scaled(MAP_100TH_MM, 1, 1, Point(100, 0)));
  const MapMode aInch(MAP_INCH);
  // Device map mode (null) to inches: (2440 + 100) / 2540 inch.
  EXPECT_EQ(aDev.LogicToLogic(Point(2440, -2540), nullptr, &aInch), Point(1, -1));
  EXPECT_EQ(aDev.LogicToLogic(Size(5080, 1270), nullptr, &aInch), Size(2, 1));
  int32_t aX[] = {2540, -1270, 0};
  aDev.LogicToLogic(aX, 3, nullptr, &aInch);
  EXPECT_EQ(aX[0], 1);
  EXPECT_EQ(aX[1], -1);  // half away from zero
  EXPECT_EQ(aX[2], 0);
  // Equal map modes give the value back, all four edges converted otherwise.
  Rectangle aEmpty(1, 1, RECT_EMPTY, RECT_EMPTY);
  EXPECT_EQ(aDev.LogicToLogic(aEmpty, &aInch, &aInch), aEmpty);
  EXPECT_EQ(aDev.LogicToLogic(Rectangle(0, 0, 1, 1), &aInch, nullptr),
            Rectangle(-100, 0, 2440, 2540));
}

TEST_F(DeviceMapping, WithoutADevice) {
  struct Case {
    MapUnit eSource, eDest;
    int32_t nValue, nResult;
  };
  const Case aCases[] = {
      {MAP_MM, MAP_POINT, 5, 14},
      {MAP_CM, MAP_POINT, 1, 28},
      {MAP_PIXEL, MAP_TWIP, 1, 20},
      {MAP_INCH, MAP_PIXEL, 1, 72},
      {MAP_TWIP, MAP_100TH_MM, 1440, 2540},
      {MAP_POINT, MAP_POINT, 9, 9},
      {MAP_100TH_INCH, MAP_10TH_MM, -150, -381},
  };
  for (const Case& r : aCases) {
    EXPECT_EQ(OutputDevice::LogicToLogicStatic(r.nValue, r.eSource, r.eDest), r.nResult)
        << r.eSource << " -> " << r.eDest;
    // Plain map modes take the same table.
    EXPECT_EQ(
        OutputDevice::LogicToLogicStatic(Size(r.nValue, 0), MapMode(r.eSource), MapMode(r.eDest)),
        Size(r.nResult, 0));
    // Made map modes with the same meaning go through the records and agree.
    MapMode aSource(r.eSource, Point(), Fraction(1, 1), Fraction(1, 1));
    MapMode aDest(r.eDest, Point(), Fraction(1, 1), Fraction(1, 1));
    EXPECT_EQ(OutputDevice::LogicToLogicStatic(Point(r.nValue, r.nValue), aSource, aDest),
              Point(r.nResult, r.nResult))
        << r.eSource << " -> " << r.eDest;
  }
  // Origins count for points and rectangles.
  MapMode aShifted(MAP_INCH, Point(1, 0), Fraction(1, 1), Fraction(1, 1));
  EXPECT_EQ(OutputDevice::LogicToLogicStatic(Point(1, 1), aShifted, MapMode(MAP_POINT)),
            Point(144, 72));
}

TEST_F(DeviceMapping, RelativeMapModeComposes) {
  TestDevice aDev;
  aDev.SetMapMode(MapMode(MAP_INCH));
  // Half-inch units shifted by one of them.
  aDev.SetMapMode(MapMode(MAP_RELATIVE, Point(1, 1), Fraction(1, 2), Fraction(1, 2)));
  EXPECT_EQ(aDev.GetMapMode().GetMapUnit(), MAP_INCH);
  EXPECT_EQ(aDev.GetMapMode().GetScaleX(), Fraction(1, 2));
  // New logical 1 is old (1 + 1) / 2 = 1 inch.
  EXPECT_EQ(aDev.LogicToPixel(Point(1, 3)), Point(96, 192));

  // From pixels to 1/100 mm through SetRelativeMapMode: the device then shows that unit.
  TestDevice aPixelDev;
  aPixelDev.SetRelativeMapMode(MapMode(MAP_100TH_MM));
  EXPECT_EQ(aPixelDev.GetMapMode().GetMapUnit(), MAP_100TH_MM);
  EXPECT_EQ(aPixelDev.LogicToPixel(Point(2540, 5080)), Point(96, 192));
}

TEST_F(DeviceMapping, ZeroDenominatorsLeaveTheMapMode) {
  TestDevice aDev;
  aDev.SetMapMode(MapMode(MAP_INCH));
  // A scale of x/0 and a relative scale of 0 would divide by zero: nothing changes.
  aDev.SetMapMode(MapMode(MAP_MM, Point(), Fraction(1, 0), Fraction(1, 1)));
  aDev.SetMapMode(MapMode(MAP_RELATIVE, Point(), Fraction(0, 1), Fraction(1, 1)));
  EXPECT_EQ(aDev.GetMapMode(), MapMode(MAP_INCH));
  EXPECT_EQ(aDev.LogicToPixel(Point(1, 1)), Point(96, 96));
  // The relative way from a map mode of scale 0.
  aDev.SetMapMode(MapMode(MAP_INCH, Point(), Fraction(0, 1), Fraction(1, 1)));
  const MapMode aZero = aDev.GetMapMode();
  aDev.SetRelativeMapMode(MapMode(MAP_MM));
  EXPECT_EQ(aDev.GetMapMode(), aZero);
  // Explicit conversions with such a map mode give the value back.
  EXPECT_EQ(
      aDev.LogicToPixel(Point(3, 3), MapMode(MAP_MM, Point(), Fraction(1, 0), Fraction(1, 0))),
      Point(3, 3));
}

TEST_F(DeviceMapping, AtTheLimitsTheExactPathAgrees) {
  // A scale that makes the 32-bit limit small: factor 96 * 1000 / 7 per unit.
  TestDevice aDev;
  aDev.SetMapMode(Scaled(MAP_INCH, 1000, 7));
  const MapConversion& c = aDev.GetMapConversion();
  ASSERT_GT(c.nLimitX, 0);
  std::vector<int32_t> aProbes = {1000000, 22369621, INT32_MAX};
  for (int32_t d = -2; d <= 2; ++d) aProbes.push_back(c.nLimitX + d);
  for (int32_t x : aProbes) {
    const __int128 num = __int128{x} * 96 * c.nMulX;
    __int128 q = num / c.nDivX, rem = num % c.nDivX;
    if (2 * rem >= c.nDivX) ++q;  // num > 0: halves up
    const int32_t nExpected = q > INT32_MAX ? 0 : static_cast<int32_t>(q);
    EXPECT_EQ(aDev.LogicToPixel(Point(x, 0)).X(), nExpected) << x;
  }
}

TEST_F(DeviceMapping, UnitsToScreenPixels) {
  EXPECT_EQ(MapUnitToScreenPixel(Size(7, -3), MAP_PIXEL), Size(7, -3));
  EXPECT_EQ(MapUnitToScreenPixel(Size(1, 2), MAP_INCH), Size(96, 192));
  EXPECT_EQ(GetOutputData()->nScreenMapUnit, MAP_INCH);
  // Another unit replaces the kept conversion.
  EXPECT_EQ(MapUnitToScreenPixel(Size(2540, 0), MAP_100TH_MM), Size(96, 0));
  EXPECT_EQ(GetOutputData()->nScreenMapUnit, MAP_100TH_MM);
  EXPECT_EQ(MapUnitToScreenPixel(Size(1440, 720), MAP_TWIP), Size(96, 48));
}

}  // namespace
