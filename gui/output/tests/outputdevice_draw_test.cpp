// The drawing operations: the GDI calls per shape and device kind, and the pixels where the
// edges of GDI and of the library's inclusive rectangles meet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "foundation/system.h"

namespace {

using drawtest::Calls;
using drawtest::WhiteDevice;
using outtest::Mask;
using Rows = std::vector<std::string>;

class DrawTest : public outtest::MachineTest {};

// The names Calls keeps in its log. Pen and brush calls a drawing makes besides do not reach the
// rows compared below, while a stray extra shape call does and fails the case. A GDI shape
// function outside this list would go unnoticed.
constexpr std::initializer_list<const char*> kShapes = {
    "SetPixel",  "MoveToEx", "LineTo", "Polyline", "Polygon", "PolyPolygon", "Rectangle",
    "RoundRect", "Ellipse",  "Arc",    "Pie",      "PatBlt",  "InvertRect"};

// The rows are compared in full, so order and count matter, and an empty list states that no call
// named in kShapes may happen.
struct ShapeCase {
  const char* pName;
  // Runs twice, on two devices made for the case, so it may set a pen and leave it set.
  std::function<void(OutputDevice&)> aDraw;
  Rows aVirtual;  // on a virtual device
  Rows aPrinter;  // on a printer
};

// Left open: the last point differs from the first. So the polyline below ends at 3,5, where its
// extra pixel goes, and the poly-polygon shows its closing as a fourth point 1,1.
Polygon Triangle() {
  const Point aPts[] = {Point(1, 1), Point(6, 1), Point(3, 5)};
  return Polygon(3, aPts);
}

// Library rectangles include their right and bottom edges, GDI's boxes stop before them, so
// Rectangle(2, 2, 5, 4) goes out as 2 2 6 5. PatBlt takes a width and height instead: 5 - 2 + 1 =
// 4 and 4 - 2 + 1 = 3. Likewise LineTo leaves out its end point, which is why screens add a
// SetPixel there.
TEST_F(DrawTest, EachShapeMakesItsCallsPerDeviceKind) {
  const Pen aNull(PEN_NULL);
  const ShapeCase aCases[] = {
      {"rectangle with pen",
       [](OutputDevice& r) { r.DrawRect(Rectangle(2, 2, 5, 4)); },
       {"Rectangle 2 2 6 5"},
       {"Rectangle 2 2 6 5"}},
      {"rectangle without pen: PatBlt, or two pixels more for GDI's rectangle",
       [&](OutputDevice& r) {
         r.SetPen(aNull);
         // Without a pen GDI's Rectangle fills one pixel less to the right and below, so the
         // printer's box grows once for the exclusive edge and once for the lost outline: 5 + 2 =
         // 7 and 4 + 2 = 6.
         r.DrawRect(Rectangle(2, 2, 5, 4));
       },
       {"PatBlt 2 2 4 3 15728673"},
       {"Rectangle 2 2 7 6"}},
      {"rounded rectangle",
       [](OutputDevice& r) { r.DrawRect(Rectangle(0, 0, 9, 9), 3, 2); },
       {"RoundRect 0 0 10 10 3 2"},
       {"RoundRect 0 0 10 10 3 2"}},
      {"empty rectangle",
       [](OutputDevice& r) { r.DrawRect(Rectangle(2, 2, RECT_EMPTY, 4)); },
       {},
       {}},
      {"ellipse",
       [](OutputDevice& r) { r.DrawEllipse(Rectangle(1, 1, 8, 6)); },
       {"Ellipse 1 1 9 7"},
       {"Ellipse 1 1 9 7"}},
      {"ellipse without pen",
       [&](OutputDevice& r) {
         r.SetPen(aNull);
         // PatBlt cannot stand in for an ellipse, so both kinds of device get the box grown by
         // two: 8 + 2 = 10 and 6 + 2 = 8.
         r.DrawEllipse(Rectangle(1, 1, 8, 6));
       },
       {"Ellipse 1 1 10 8"},
       {"Ellipse 1 1 10 8"}},
      {"arc",
       [](OutputDevice& r) { r.DrawArc(Rectangle(0, 0, 9, 9), Point(9, 0), Point(0, 9)); },
       {"Arc 0 0 10 10 9 0 0 9"},
       {"Arc 0 0 10 10 9 0 0 9"}},
      {"pie",
       [](OutputDevice& r) { r.DrawPie(Rectangle(0, 0, 9, 9), Point(9, 0), Point(0, 9)); },
       {"Pie 0 0 10 10 9 0 0 9"},
       {"Pie 0 0 10 10 9 0 0 9"}},
      {"solid line ends with its last pixel on screens",
       [](OutputDevice& r) { r.DrawLine(Point(1, 2), Point(7, 2)); },
       {"MoveToEx 1 2", "LineTo 7 2", "SetPixel 7 2 0"},
       {"MoveToEx 1 2", "LineTo 7 2"}},
      {"null pen draws no line",
       [&](OutputDevice& r) {
         r.SetPen(aNull);
         // The end pixel has to go as well: SetPixel takes a colour, not the pen, and would leave
         // a dot.
         r.DrawLine(Point(1, 2), Point(7, 2));
       },
       {},
       {}},
      {"thin point is a pixel, on printers a line",
       [](OutputDevice& r) { r.DrawPoint(Point(3, 4)); },
       {"SetPixel 3 4 0"},
       {"MoveToEx 3 4", "LineTo 3 4"}},
      {"pixel",
       [](OutputDevice& r) { r.DrawPixel(Point(3, 4), Color(COL_WHITE)); },
       {"SetPixel 3 4 16777215"},
       {"SetPixel 3 4 16777215"}},
      {"polyline gets its last pixel on screens",
       [](OutputDevice& r) { r.DrawPolyLine(Triangle()); },
       {"Polyline 3 1 1 6 1 3 5", "SetPixel 3 5 0"},
       {"Polyline 3 1 1 6 1 3 5"}},
      {"polyline of one point",
       [](OutputDevice& r) { r.DrawPolyLine(Polygon(1, &static_cast<const Point&>(Point(2, 2)))); },
       {},
       {}},
      {"polygon",
       [](OutputDevice& r) { r.DrawPolygon(Triangle()); },
       {"Polygon 3 1 1 6 1 3 5"},
       {"Polygon 3 1 1 6 1 3 5"}},
      {"poly-polygon: each closed, one polygon alone as a polygon",
       [](OutputDevice& r) { r.DrawPolyPolygon(PolyPolygon(Triangle())); },
       {"Polygon 4 1 1 6 1 3 5 1 1"},
       {"Polygon 4 1 1 6 1 3 5 1 1"}},
      {"invert",
       [](OutputDevice& r) { r.InvertRect(Rectangle(1, 1, 3, 3)); },
       {"InvertRect 1 1 4 4"},
       {"InvertRect 1 1 4 4"}},
      {"highlight inverts",
       [](OutputDevice& r) { r.HighlightRect(Rectangle(1, 1, 3, 3)); },
       {"InvertRect 1 1 4 4"},
       {"InvertRect 1 1 4 4"}},
  };
  for (const ShapeCase& c : aCases) {
    SCOPED_TRACE(c.pName);
    auto pVirtual = WhiteDevice(20, 20);
    // Cases that expect no calls would also pass on a device that cannot draw, so the DC has to be
    // there first.
    ASSERT_TRUE(pVirtual->AcquireDC());
    EXPECT_EQ(Calls([&] { c.aDraw(*pVirtual); }, kShapes), c.aVirtual);
    outtest::TestPrinterDevice aPrinter;
    ASSERT_TRUE(aPrinter.AcquireDC());
    EXPECT_EQ(Calls([&] { c.aDraw(aPrinter); }, kShapes), c.aPrinter);
  }
}

TEST_F(DrawTest, NullPenRectangleFillsExactlyItsPixels) {
  auto pDev = WhiteDevice(8, 6);
  pDev->SetPen(Pen(PEN_NULL));
  // Black on white shows the extent of the fill: columns 2 to 5, rows 1 to 3. With GDI's smaller
  // pen-less rectangle left unadjusted, column 5 and row 3 would stay white.
  pDev->SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  pDev->DrawRect(Rectangle(2, 1, 5, 3));
  const Rows aExpected = {"........", "..####..", "..####..", "..####..", "........", "........"};
  EXPECT_EQ(Mask(*pDev), aExpected);
}

TEST_F(DrawTest, RectangleWithPenCoversItsInclusiveEdges) {
  auto pDev = WhiteDevice(7, 5);
  // A white fill leaves the outline alone in the mask, so the edges at columns 1 and 5 and rows 1
  // and 3 can be checked by themselves.
  pDev->SetFillBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  pDev->DrawRect(Rectangle(1, 1, 5, 3));
  const Rows aExpected = {".......", ".#####.", ".#...#.", ".#####.", "......."};
  EXPECT_EQ(Mask(*pDev), aExpected);
}

TEST_F(DrawTest, LinesIncludeTheirEndPixel) {
  auto pDev = WhiteDevice(6, 3);
  // LineTo paints pixels 1 to 3; pixel 4 comes from the SetPixel after it.
  pDev->DrawLine(Point(1, 1), Point(4, 1));
  EXPECT_EQ(Mask(*pDev), (Rows{"......", ".####.", "......"}));
}

// GDI runs from start to end in one fixed turning direction. Mirroring one axis reverses the turn,
// so with the points in the given order it would draw the complementary part; the device has to
// pass the end first.
TEST_F(DrawTest, MirroredAxisSwapsTheEndsOfArcsAndPies) {
  auto pDev = WhiteDevice(40, 40);
  ASSERT_TRUE(pDev->AcquireDC());
  // X mirrored: logical x 0 .. -9 lands on pixels 20 .. 29 with the origin moved.
  pDev->SetMapMode(MapMode(MAP_PIXEL, Point(-20, 0), Fraction(-1, 1), Fraction(1, 1)));
  // Taken from the device's own mapping, so it must happen after the map mode is set and before it
  // changes again below.
  const Point aStart = pDev->LogicToPixel(Point(-20, 0));
  const Point aEnd = pDev->LogicToPixel(Point(-29, 9));
  // End before start. The leading space keeps a longer number, such as 19 for 9, from matching.
  const std::string aArgs = " " + std::to_string(aEnd.X()) + " " + std::to_string(aEnd.Y()) + " " +
                            std::to_string(aStart.X()) + " " + std::to_string(aStart.Y());
  const Rows aArc = Calls(
      [&] { pDev->DrawArc(Rectangle(-20, 0, -29, 9), Point(-20, 0), Point(-29, 9)); }, {"Arc"});
  ASSERT_EQ(aArc.size(), 1u);
  // The log has the box first and the two points last, so matching the tail checks the points and
  // leaves the box open.
  EXPECT_TRUE(aArc[0].ends_with(aArgs)) << aArc[0];
  const Rows aPie = Calls(
      [&] { pDev->DrawPie(Rectangle(-20, 0, -29, 9), Point(-20, 0), Point(-29, 9)); }, {"Pie"});
  ASSERT_EQ(aPie.size(), 1u);
  EXPECT_TRUE(aPie[0].ends_with(aArgs)) << aPie[0];
  // Both axes mirrored turn the same way again.
  pDev->SetMapMode(MapMode(MAP_PIXEL, Point(), Fraction(-1, 1), Fraction(-1, 1)));
  // Two mirrored axes amount to a half turn, which keeps the turning direction: start -9,0 becomes
  // 9,0 and end 0,-9 becomes 0,9, in the order given.
  const Rows aBoth =
      Calls([&] { pDev->DrawArc(Rectangle(0, 0, -9, -9), Point(-9, 0), Point(0, -9)); }, {"Arc"});
  ASSERT_EQ(aBoth.size(), 1u);
  EXPECT_TRUE(aBoth[0].ends_with(" 9 0 0 9")) << aBoth[0];
}

// The numbers of a logged polygon call after its name.
std::vector<long> Numbers(const std::string& rLine) {
  std::vector<long> aResult;
  // Relies on single spaces and none at the end: stol stops at the next space and throws if no
  // number follows. A line without a space gives an empty list.
  size_t nPos = rLine.find(' ');
  while (nPos != std::string::npos) {
    aResult.push_back(std::stol(rLine.substr(nPos + 1)));
    nPos = rLine.find(' ', nPos + 1);
  }
  return aResult;
}

// The corners reach 100 * 1000 = 100000, beyond the 32767 a 16-bit coordinate holds. Windows cut
// the shape at an area around the screen, which can change the number of points; printers limit
// the coordinates one by one and keep the points.
TEST_F(DrawTest, LargePolygonsAreClippedOnWindowsAndClampedOnPrinters) {
  // Scaled by 1000 the triangle reaches far past 16 bits.
  const MapMode aHuge(MAP_PIXEL, Point(), Fraction(1000, 1), Fraction(1000, 1));
  const Point aPts[] = {Point(0, 0), Point(100, 0), Point(0, 100)};
  const Polygon aPoly(3, aPts);

  outtest::TestWindowDevice aWindow(outtest::MakeWindow());
  aWindow.SetMapMode(aHuge);
  ASSERT_TRUE(aWindow.AcquireDC());
  const Rows aWin = Calls([&] { aWindow.DrawPolygon(aPoly); }, {"Polygon"});
  ASSERT_EQ(aWin.size(), 1u);
  const std::vector<long> aWinNums = Numbers(aWin[0]);
  // The point count and at least three pairs: 1 + 3 * 2.
  ASSERT_GE(aWinNums.size(), 7u);
  // The drawing area of a window: -10 .. screen + 10 for a thin pen.
  for (size_t i = 1; i < aWinNums.size(); i += 2) {
    // Index 0 holds the count, so x sits at odd indices with its y right after it.
    EXPECT_GE(aWinNums[i], -10);
    EXPECT_LE(aWinNums[i], 1024 + 10);
    EXPECT_GE(aWinNums[i + 1], -10);
    EXPECT_LE(aWinNums[i + 1], 768 + 10);
  }
  // The guard is read through a free function, not from the window, so a value left behind could
  // reach the printer's drawing below.
  EXPECT_EQ(GetPolygonRangeGuard(), 0) << "the guard is back at clamping";

  outtest::TestPrinterDevice aPrinter;
  aPrinter.SetMapMode(aHuge);
  ASSERT_TRUE(aPrinter.AcquireDC());
  const Rows aPrn = Calls([&] { aPrinter.DrawPolygon(aPoly); }, {"Polygon"});
  ASSERT_EQ(aPrn.size(), 1u);
  EXPECT_EQ(aPrn[0], "Polygon 3 0 0 32767 0 0 32767");
}

// Three closed polygons have 3 * 8001 = 24003 points, over the 16382 that go out in one call. The
// counts must shrink with the points: GDI reads as many points as the counts add up to, and would
// run past the array otherwise.
TEST_F(DrawTest, PolyPolygonCountsAreCutWithThePoints) {
  auto pDev = WhiteDevice(4, 4);
  ASSERT_TRUE(pDev->AcquireDC());
  PolyPolygon aPolys(3, 1);
  for (int k = 0; k < 3; ++k) {
    Polygon aPoly(8000);
    // The last index, 7999, gives x = 1 where the first point has x = 0, so the polygons start out
    // open.
    for (uint16_t i = 0; i < 8000; ++i) aPoly.SetPoint(Point(i % 3, k), i);
    aPolys.Insert(aPoly);
  }
  const Rows aLog = Calls([&] { pDev->DrawPolyPolygon(aPolys); }, {"PolyPolygon"});
  ASSERT_EQ(aLog.size(), 1u);
  const std::vector<long> aNums = Numbers(aLog[0]);
  // Polygons, their counts (each closed: one point more), then the points themselves.
  ASSERT_GE(aNums.size(), 4u);
  EXPECT_EQ(aNums[0], 3);
  EXPECT_EQ(aNums[1], 8001);
  EXPECT_EQ(aNums[2], 8001);
  // What two full polygons leave: 16382 - 16002 = 380 points.
  EXPECT_EQ(aNums[3], 16382 - 2 * 8001);
  EXPECT_EQ(aNums.size(), 4u + 2u * 16382u);
}

// GDI paints the 0 bits of a monochrome bitmap in the DC's text colour and the 1 bits in its
// background colour. To come out black and white whatever the DC holds, the drawing has to change
// both and put them back.
TEST_F(DrawTest, MonochromeBitmapKeepsTheDeviceColours) {
  auto pDev = WhiteDevice(6, 2);
  ASSERT_TRUE(pDev->AcquireDC());
  const win16::HDC hDC = pDev->GetDC();
  // Neither colour is black or white, so a missing restore shows in the comparisons after the
  // drawing.
  win16::SetTextColor(hDC, win16::RGB(255, 0, 0));
  win16::SetBkColor(hDC, win16::RGB(0, 0, 255));
  // Four pixels: black, white, black, white in one row of a word.
  const uint8_t aBits[] = {0x50, 0x00, 0x50, 0x00};
  Bitmap aBitmap;
  System::SetBitmapHandle(aBitmap, win16::CreateBitmap(4, 2, 1, 1, aBits), false, false);
  pDev->DrawBitmap(Point(1, 0), aBitmap);
  EXPECT_EQ(win16::GetTextColor(hDC), win16::RGB(255, 0, 0));
  EXPECT_EQ(win16::GetBkColor(hDC), win16::RGB(0, 0, 255));
  EXPECT_EQ(Mask(*pDev), (Rows{".#.#..", ".#.#.."}));
  // Scaled, the same colours come back, and the picture doubles.
  pDev->DrawBitmapScaled(Point(0, 0), Size(6, 2), Bitmap());
  auto pWide = WhiteDevice(8, 2);
  pWide->DrawBitmapScaled(Point(0, 0), Size(8, 2), aBitmap);
  // Four columns stretched to eight give two per pixel; the height stays at 2.
  EXPECT_EQ(Mask(*pWide), (Rows{"##..##..", "##..##.."}));
}

TEST_F(DrawTest, SavedAreaDrawsBackAndCopiesBetweenDevices) {
  auto pSource = WhiteDevice(6, 4);
  pSource->SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  pSource->SetPen(Pen(PEN_NULL));
  pSource->DrawRect(Rectangle(1, 1, 2, 2));
  // Columns 1 to 3 and rows 1 to 2: two black columns and a white one. The white one shows that
  // the requested width counts, not the extent of the black block.
  const Bitmap aSaved = pSource->SaveToBitmap(Point(1, 1), Size(3, 2));
  ASSERT_FALSE(aSaved.IsEmpty());
  EXPECT_EQ(aSaved.GetSizePixel(), Size(3, 2));
  auto pTarget = WhiteDevice(5, 3);
  pTarget->DrawBitmap(Point(2, 1), aSaved);
  EXPECT_EQ(Mask(*pTarget), (Rows{".....", "..##.", "..##."}));

  auto pCopy = WhiteDevice(6, 3);
  // Target position and size come first, then those of the source.
  pCopy->CopyArea(Point(0, 0), Size(3, 2), Point(1, 1), Size(3, 2), *pSource);
  EXPECT_EQ(Mask(*pCopy), (Rows{"##....", "##....", "......"}));
  // A different size stretches.
  auto pStretch = WhiteDevice(6, 2);
  pStretch->CopyArea(Point(0, 0), Size(6, 2), Point(1, 1), Size(3, 2), *pSource);
  EXPECT_EQ(Mask(*pStretch), (Rows{"####..", "####.."}));
}

TEST_F(DrawTest, PixelsAndColoursOfTheDevice) {
  auto pDev = WhiteDevice(4, 4);
  pDev->DrawPixel(Point(2, 1), Color(COL_RED));
  const Color aRed = pDev->GetPixel(Point(2, 1));
  // The 8-bit level fills both bytes of the 16-bit one, so 0x80 gives 0x8080 and 0xFF gives
  // 0xFFFF.
  EXPECT_EQ(aRed.GetRed(), 0x8080);  // the table's red is 0x80 on the native scale
  EXPECT_EQ(pDev->GetPixel(Point(0, 0)).GetGreen(), 0xFFFF);
  // Outside the device GDI answers no colour: black.
  EXPECT_EQ(pDev->GetPixel(Point(50, 50)).GetBlue(), 0);
  EXPECT_EQ(pDev->GetColorCount(), 0x1000000u);
  EXPECT_EQ(pDev->GetNearestColor(Color(COL_WHITE)).GetRed(), 0xFFFF);
}

TEST_F(DrawTest, StandardPaletteIsTheTableThenTheColourCube) {
  const Palette aPal = OutputDevice::GetStandardPalette();
  // 16 table entries and a cube of 6 * 6 * 6 = 216.
  ASSERT_EQ(aPal.GetEntryCount(), 232);
  EXPECT_TRUE(aPal.GetEntry(12).IsRGBEqual(Color(COL_LIGHTRED)));
  struct Entry {
    uint16_t nIndex, nRed, nGreen, nBlue;
  };
  // Red runs fastest, then green, then blue: index = 16 + r + 6 * g + 36 * b with levels 0 to 5 in
  // steps of 0x3333. So 52 is b = 1, and 231 = 16 + 5 + 30 + 180 is white.
  const Entry aEntries[] = {{16, 0, 0, 0},
                            {17, 0x3333, 0, 0},
                            {22, 0, 0x3333, 0},
                            {52, 0, 0, 0x3333},
                            {231, 0xFFFF, 0xFFFF, 0xFFFF}};
  for (const Entry& e : aEntries) {
    SCOPED_TRACE(e.nIndex);
    const Color& c = aPal.GetEntry(e.nIndex);
    EXPECT_EQ(c.GetRed(), e.nRed);
    EXPECT_EQ(c.GetGreen(), e.nGreen);
    EXPECT_EQ(c.GetBlue(), e.nBlue);
  }
}

}  // namespace

namespace {

// A width-0 pen leaves corners open where polygon edges meet; windows draw polygons with the
// entry's solid pen of width 1, made once and kept in the entry.
TEST_F(DrawTest, ThinSolidPenBecomesWidthOneForPolygonsOnWindows) {
  outtest::TestWindowDevice aWindow(outtest::MakeWindow());
  ASSERT_TRUE(aWindow.AcquireDC());
  const Rows aFirst = Calls([&] { aWindow.DrawPolygon(Triangle()); },
                            {"CreatePenIndirect", "SelectObject", "Polygon"});
  ASSERT_EQ(aFirst.size(), 3u);
  EXPECT_TRUE(aFirst[0].starts_with("CreatePenIndirect")) << aFirst[0];
  EXPECT_TRUE(aFirst[1].starts_with("SelectObject")) << aFirst[1];
  const Rows aSecond = Calls([&] { aWindow.DrawPolygon(Triangle()); },
                             {"CreatePenIndirect", "SelectObject", "Polygon"});
  // With the pen kept, the creation drops out and three logged calls become two.
  EXPECT_EQ(aSecond.size(), 2u) << "the pen is made once";
  // Other devices keep their pen.
  auto pDev = WhiteDevice(10, 10);
  ASSERT_TRUE(pDev->AcquireDC());
  // Compared in full, since a pen created or selected here would add a row.
  EXPECT_EQ(Calls([&] { pDev->DrawPolygon(Triangle()); },
                  {"CreatePenIndirect", "SelectObject", "Polygon"}),
            (Rows{"Polygon 3 1 1 6 1 3 5"}));
}

}  // namespace
