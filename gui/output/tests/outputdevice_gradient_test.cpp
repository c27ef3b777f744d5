// Gradients: how many bands, in which colours, where, and what the drawing leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "foundation/nativeobjects.h"

namespace {

using drawtest::Calls;
using drawtest::WhiteDevice;
using Rows = std::vector<std::string>;

class GradientTest : public outtest::MachineTest {};

size_t CountOf(const Rows& rRows, const std::string& rPrefix) {
  return static_cast<size_t>(std::count_if(
      rRows.begin(), rRows.end(), [&](const std::string& r) { return r.starts_with(rPrefix); }));
}

// Windows 3.1 has no query of the selected brush: selecting another one answers it.
win16::HGDIOBJ CurrentBrush(win16::HDC hDC) {
  const win16::HGDIOBJ hBrush = win16::SelectObject(hDC, win16::GetStockObject(win16::NULL_BRUSH));
  win16::SelectObject(hDC, hBrush);
  return hBrush;
}

Gradient Linear(GradientStyle eStyle, uint16_t nSteps) {
  Gradient aGradient(eStyle, Color(COL_BLACK), Color(COL_WHITE));
  aGradient.SetSteps(nSteps);
  return aGradient;
}

TEST_F(GradientTest, BandCountsOfTheLinearStyles) {
  struct Case {
    const char* pName;
    Gradient aGradient;
    Rectangle aRect;
    size_t nPolygons;
  };
  const Case aCases[] = {
      // n + 1 polygons: the strip above the bands, then the bands.
      {"one step is raised to three", Linear(GRADIENT_LINEAR, 1), Rectangle(0, 0, 9, 29), 4},
      // n + 2 with n made odd: the strips above and below, then the bands.
      {"axial with four steps draws five", Linear(GRADIENT_AXIAL, 4), Rectangle(0, 0, 9, 29), 7},
      // 42 pixels high after the enlargement, steps of 2: 21 bands.
      {"automatic steps of two pixels", Linear(GRADIENT_LINEAR, 0), Rectangle(0, 0, 99, 39), 22},
      {"automatic steps of four past 50 pixels", Linear(GRADIENT_LINEAR, 0), Rectangle(0, 0, 9, 97),
       26},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    auto pDev = WhiteDevice(120, 110);
    ASSERT_TRUE(pDev->AcquireDC());
    const Rows aLog =
        Calls([&] { pDev->DrawGradient(c.aRect, c.aGradient); }, {"Polygon", "PolyPolygon"});
    EXPECT_EQ(aLog.size(), c.nPolygons);
  }
}

TEST_F(GradientTest, BandColoursStepFromStartToEnd) {
  auto pDev = WhiteDevice(40, 40);
  ASSERT_TRUE(pDev->AcquireDC());
  const Rows aLinear =
      Calls([&] { pDev->DrawGradient(Rectangle(0, 0, 9, 29), Linear(GRADIENT_LINEAR, 3)); },
            {"CreateSolidBrush"}, true);
  EXPECT_EQ(aLinear, (Rows{"CreateSolidBrush 0", "CreateSolidBrush 5592405",
                           "CreateSolidBrush 11184810", "CreateSolidBrush 16777215"}));
  // Axial: from the end colour to the middle with twice the change, back, and the end
  // colour exactly at the last strip.
  const Rows aAxial =
      Calls([&] { pDev->DrawGradient(Rectangle(0, 0, 9, 29), Linear(GRADIENT_AXIAL, 3)); },
            {"CreateSolidBrush"}, true);
  EXPECT_EQ(aAxial,
            (Rows{"CreateSolidBrush 16777215", "CreateSolidBrush 5592405", "CreateSolidBrush 0",
                  "CreateSolidBrush 11184810", "CreateSolidBrush 16777215"}));
  // Intensities scale the colours: white at 50 starts at 0x7FFF.
  Gradient aHalf(GRADIENT_LINEAR, Color(COL_WHITE), Color(COL_BLACK));
  aHalf.SetStartIntensity(50);
  aHalf.SetSteps(3);
  const Rows aDim =
      Calls([&] { pDev->DrawGradient(Rectangle(0, 0, 9, 29), aHalf); }, {"CreateSolidBrush"}, true);
  ASSERT_FALSE(aDim.empty());
  EXPECT_EQ(aDim[0], "CreateSolidBrush 8355711");
}

TEST_F(GradientTest, BandsLieInsideTheRectangle) {
  auto pDev = WhiteDevice(12, 34);
  // The rectangle 1 .. 10 by 1 .. 30: three bands of 32 / 3 rows of the enlarged area.
  pDev->DrawGradient(Rectangle(1, 1, 10, 30), Linear(GRADIENT_LINEAR, 3));
  struct Probe {
    int32_t x, y;
    uint16_t nGrey;
  };
  const Probe aProbes[] = {{5, 1, 0x5555},  {5, 9, 0x5555}, {5, 10, 0xAAAA}, {5, 20, 0xAAAA},
                           {5, 21, 0xFFFF}, {0, 5, 0xFFFF}, {11, 5, 0xFFFF}, {5, 0, 0xFFFF}};
  for (const Probe& p : aProbes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const Color aColor = pDev->GetPixel(Point(p.x, p.y));
    EXPECT_EQ(aColor.GetRed(), p.nGrey);
    EXPECT_EQ(aColor.GetBlue(), p.nGrey);
  }
}

TEST_F(GradientTest, EmptyRectangleDrawsNothing) {
  auto pDev = WhiteDevice(10, 10);
  ASSERT_TRUE(pDev->AcquireDC());
  const Rows aLog =
      Calls([&] { pDev->DrawGradient(Rectangle(0, 0, RECT_EMPTY, 5), Linear(GRADIENT_RADIAL, 0)); },
            {"Polygon", "PolyPolygon", "CreateSolidBrush"});
  EXPECT_TRUE(aLog.empty());
}

TEST_F(GradientTest, RingsWhereOverdrawWouldShowLayersOnWindows) {
  Gradient aRadial(GRADIENT_RADIAL, Color(COL_BLACK), Color(COL_WHITE));
  aRadial.SetSteps(4);
  auto pDev = WhiteDevice(40, 40);
  ASSERT_TRUE(pDev->AcquireDC());
  const Rows aRings = Calls([&] { pDev->DrawGradient(Rectangle(5, 5, 24, 24), aRadial); },
                            {"Polygon", "PolyPolygon"});
  // The outside, a ring per step, the innermost shape.
  ASSERT_GE(aRings.size(), 3u);
  EXPECT_EQ(CountOf(aRings, "Polygon "), 1u);
  EXPECT_EQ(CountOf(aRings, "PolyPolygon 2 "), aRings.size() - 1);

  outtest::TestWindowDevice aWindow(outtest::MakeWindow(60, 60));
  ASSERT_TRUE(aWindow.AcquireDC());
  const Rows aLayers = Calls([&] { aWindow.DrawGradient(Rectangle(5, 5, 24, 24), aRadial); },
                             {"Polygon", "PolyPolygon"});
  EXPECT_EQ(CountOf(aLayers, "PolyPolygon"), 0u);
  EXPECT_EQ(aLayers.size(), aRings.size() - 1) << "the same shapes, each filled once";
  // Another raster operation shows overdraw: rings again.
  aWindow.SetRasterOp(ROP_XOR);
  const Rows aXor =
      Calls([&] { aWindow.DrawGradient(Rectangle(5, 5, 24, 24), aRadial); }, {"PolyPolygon"});
  EXPECT_FALSE(aXor.empty());
}

TEST_F(GradientTest, EveryStyleLeavesTheDeviceAsItWas) {
  const GradientStyle aStyles[] = {GRADIENT_LINEAR,     GRADIENT_AXIAL,  GRADIENT_RADIAL,
                                   GRADIENT_ELLIPTICAL, GRADIENT_SQUARE, GRADIENT_RECT};
  for (GradientStyle eStyle : aStyles) {
    SCOPED_TRACE(static_cast<int>(eStyle));
    auto pDev = WhiteDevice(60, 60);
    const Pen aPen(Color(COL_RED), 0, PEN_DASH);
    pDev->SetPen(aPen);
    pDev->SetMapMode(MapMode(MAP_PIXEL, Point(2, 2), Fraction(1, 1), Fraction(1, 1)));
    const Region aClip(Rectangle(0, 0, 40, 40));
    pDev->SetClipRegion(aClip);
    Gradient aGradient(eStyle, Color(COL_BLUE), Color(COL_YELLOW));
    aGradient.SetAngle(450);
    aGradient.SetBorder(10);
    ASSERT_TRUE(pDev->AcquireDC());
    const win16::HGDIOBJ hBrush = CurrentBrush(pDev->GetDC());
    pDev->DrawGradient(Rectangle(4, 4, 33, 25), aGradient);
    EXPECT_TRUE(pDev->GetPen().IsSameImpl(aPen));
    EXPECT_TRUE(pDev->IsMapActive());
    EXPECT_TRUE(pDev->IsClipActive());
    EXPECT_EQ(pDev->GetClipRegion().GetBoundRect(), aClip.GetBoundRect());
    EXPECT_EQ(CurrentBrush(pDev->GetDC()), hBrush);
    // Something was drawn in the start colour inside, nothing outside the rectangle.
    bool bStartInside = false;
    for (int32_t y = 4; y <= 25 && !bStartInside; ++y) {
      for (int32_t x = 4; x <= 33 && !bStartInside; ++x) {
        const Color aPixel = pDev->GetPixel(Point(x, y));
        // The start colour, within the rounding of the steps (the middle of an axial one).
        const Color aStart(COL_BLUE);
        auto Near = [](uint16_t a, uint16_t b) { return std::abs((a >> 8) - (b >> 8)) <= 8; };
        bStartInside = Near(aPixel.GetRed(), aStart.GetRed()) &&
                       Near(aPixel.GetGreen(), aStart.GetGreen()) &&
                       Near(aPixel.GetBlue(), aStart.GetBlue());
      }
    }
    EXPECT_TRUE(bStartInside);
    for (const Point& rOutside : {Point(1, 1), Point(3, 20), Point(34, 20), Point(20, 26)}) {
      EXPECT_EQ(pDev->GetPixel(rOutside).GetBlue(), 0xFFFF);
      EXPECT_EQ(pDev->GetPixel(rOutside).GetRed(), 0xFFFF);
    }
  }
}

// The pixels of the top left of a device, as text of grey levels.
std::string PixelsOf(OutputDevice& rDev, int32_t nWidth, int32_t nHeight) {
  std::string aText;
  for (int32_t y = 0; y < nHeight; ++y) {
    for (int32_t x = 0; x < nWidth; ++x)
      aText += std::to_string(rDev.GetPixel(Point(x, y)).GetRed() >> 8) + " ";
    aText += "\n";
  }
  return aText;
}

Gradient Styled(GradientStyle eStyle, uint16_t nAngle) {
  Gradient aGradient(eStyle, Color(COL_BLACK), Color(COL_WHITE));
  aGradient.SetAngle(nAngle);
  aGradient.SetBorder(10);
  aGradient.SetOffsetX(30);
  return aGradient;
}

const GradientStyle kEveryStyle[] = {GRADIENT_LINEAR,     GRADIENT_AXIAL,  GRADIENT_RADIAL,
                                     GRADIENT_ELLIPTICAL, GRADIENT_SQUARE, GRADIENT_RECT};

// A gradient reaching past the device is drawn only where it shows, and shows there what it
// shows on a device that holds more of it.
TEST_F(GradientTest, APartlyShownGradientShowsWhatTheWholeOneShows) {
  // The second rectangle's shapes cover the small device for many steps.
  for (const Rectangle& rRect : {Rectangle(-30, -20, 69, 59), Rectangle(-200, -150, 239, 179)}) {
    for (GradientStyle eStyle : kEveryStyle) {
      for (const uint16_t nAngle : {uint16_t{0}, uint16_t{300}, uint16_t{2250}}) {
        SCOPED_TRACE(std::to_string(rRect.Right()) + ", style " + std::to_string(eStyle) + " at " +
                     std::to_string(nAngle));
        auto pSmall = WhiteDevice(40, 30);
        auto pLarge = WhiteDevice(240, 180);
        pSmall->DrawGradient(rRect, Styled(eStyle, nAngle));
        pLarge->DrawGradient(rRect, Styled(eStyle, nAngle));
        EXPECT_EQ(PixelsOf(*pSmall, 40, 30), PixelsOf(*pLarge, 40, 30));
      }
    }
  }
}

// Neither the coordinates nor the step count decide the cost, only the part that shows: there
// are no more polygons than the device has rows and columns, each within GDI's coordinates.
// Far coordinates leave nothing undefined on the way.
TEST_F(GradientTest, CostFollowsWhatShowsNotTheCoordinates) {
  struct Case {
    const char* pName;
    Rectangle aRect;
    uint16_t nSteps;
  };
  const Case aCases[] = {
      {"a band far taller than the device", Rectangle(0, 0, 39, 0x7FFFFFF0), 0},
      {"left at the end of the range", Rectangle(INT32_MIN, 0, 39, 29), 0},
      {"all of the range", Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 0},
      {"far off the device", Rectangle(100000, 100000, 100200, 100100), 0},
      {"more steps than pixels", Rectangle(2, 2, 21, 13), 65535},
  };
  for (const Case& c : aCases) {
    for (GradientStyle eStyle : kEveryStyle) {
      for (const uint16_t nAngle : {uint16_t{0}, uint16_t{450}}) {
        SCOPED_TRACE(std::string(c.pName) + ", style " + std::to_string(eStyle) + " at " +
                     std::to_string(nAngle));
        auto pDev = WhiteDevice(48, 32);
        ASSERT_TRUE(pDev->AcquireDC());
        Gradient aGradient = Styled(eStyle, nAngle);
        aGradient.SetSteps(c.nSteps);
        const Rows aLog =
            Calls([&] { pDev->DrawGradient(c.aRect, aGradient); }, {"Polygon", "PolyPolygon"});
        EXPECT_LE(aLog.size(), 48u + 32u);
        for (const std::string& rLine : aLog) {
          std::istringstream aArgs(rLine.substr(rLine.find(' ')));
          int64_t n = 0, nFirst = 0, nCounts = 1;
          aArgs >> nFirst;
          if (rLine.starts_with("PolyPolygon")) {
            nCounts = nFirst;
            for (int64_t i = 0; i < nCounts; ++i) aArgs >> n;
          }
          while (aArgs >> n) {
            ASSERT_GE(n, INT16_MIN) << rLine;
            ASSERT_LE(n, INT16_MAX) << rLine;
          }
        }
      }
    }
  }
}

}  // namespace

namespace {

// On a screen of 256 colours the steps are dither patterns of the system palette; printers
// and other screens take solid brushes.
class PaletteScreenGradientTest : public outtest::MachineTest {
 protected:
  static win16::MachineConfig PaletteScreen() {
    win16::MachineConfig aConfig;
    aConfig.screenBitsPerPixel = 8;
    return aConfig;
  }
  PaletteScreenGradientTest() : outtest::MachineTest(PaletteScreen()) {}
};

TEST_F(PaletteScreenGradientTest, StepsAreDitheredOnScreensOnly) {
  InitSystemPalette();
  ASSERT_NE(GetFoundationData()->hSystemPaletteMemory, 0);
  outtest::TestWindowDevice aWindow(outtest::MakeWindow(40, 40));
  ASSERT_TRUE(aWindow.AcquireDC());
  const Rows aScreen =
      Calls([&] { aWindow.DrawGradient(Rectangle(0, 0, 9, 29), Linear(GRADIENT_LINEAR, 3)); },
            {"CreateDIBPatternBrush", "CreateSolidBrush"});
  EXPECT_EQ(aScreen.size(), 4u);
  EXPECT_EQ(CountOf(aScreen, "CreateDIBPatternBrush"), aScreen.size());

  outtest::TestPrinterDevice aPrinter;
  ASSERT_TRUE(aPrinter.AcquireDC());
  const Rows aPaper =
      Calls([&] { aPrinter.DrawGradient(Rectangle(0, 0, 9, 29), Linear(GRADIENT_LINEAR, 3)); },
            {"CreateDIBPatternBrush", "CreateSolidBrush"});
  EXPECT_EQ(aPaper.size(), 4u);
  EXPECT_EQ(CountOf(aPaper, "CreateSolidBrush"), aPaper.size());
}

}  // namespace
