/*
 * Builds a picture of twelve panels by running drawing calls on a virtual device whose output is
 * off while a metafile records them. Each panel function draws in coordinates of its own 200-pixel
 * square, which At and Box shift to the panel's place in the grid. The panels share one device, so
 * a pen, brush, font, clip region, map mode or raster operation set by one reaches the next unless
 * it is set again or put back. The nested-metafile panel also writes straight into the outer
 * metafile, which therefore has to be the one the device is recording into at that moment.
 */
#include "samplemetafile.h"

#include <cstdint>

#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/gradient.h"
#include "foundation/icon.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "kutils/fraction.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/metametafileaction.h"
#include "output/virtualdevice.h"

namespace {

// The sample is a grid of 4 x 3 panels of 200 x 200 pixels.
constexpr int32_t kPanel = 200;

// Shifts a place inside a panel to its place in the picture: At(3, 1, 100, 110) gives (700, 310).
// Nothing keeps nX and nY inside the panel; Clipping uses kPanel itself as a right edge.
Point At(int nColumn, int nRow, int32_t nX, int32_t nY) {
  return Point(nColumn * kPanel + nX, nRow * kPanel + nY);
}

// The last four numbers are two corners within the panel, not a corner and a size.
Rectangle Box(int nColumn, int nRow, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom) {
  return Rectangle(At(nColumn, nRow, nLeft, nTop), At(nColumn, nRow, nRight, nBottom));
}

// Only the height is chosen; the width is passed as 0. Fonts start out transparent here, so a
// caller that wants a filled background has to switch that off itself.
Font MakeFont(const char* pName, int32_t nHeight, const Color& rColor) {
  Font aFont(String(pName), Size(0, nHeight));
  aFont.SetColor(rColor);
  aFont.SetTransparent(true);
  return aFont;
}

// Every panel has a frame and a caption, so that the picture tells which drawing is which.
void Caption(OutputDevice& rDev, int nColumn, int nRow, const char* pText) {
  // The grey pen, the null brush and the caption font stay on the device afterwards, which is why
  // a panel sets its own pen, brush or font before it draws with them.
  rDev.SetPen(Pen(Color(COL_GRAY)));
  rDev.SetFillBrush(Brush(BRUSH_NULL));
  // The frame runs from 2 to 197 within the panel, and the next panel's frame starts at 202, so
  // neighbouring frames never touch.
  rDev.DrawRect(Box(nColumn, nRow, 2, 2, kPanel - 3, kPanel - 3), 0, 0);
  rDev.SetFont(MakeFont("Arial", 13, Color(COL_BLACK)));
  // Start 0 with the length 0xFFFF, longer than any text used here, takes the string to its end.
  rDev.DrawText(At(nColumn, nRow, 8, 6), String(pText), 0, 0xFFFF);
}

// Four styled lines at the top, a fan of widening lines at the left, and a field of pixels over a
// row of points at the right.
void LinesAndPoints(OutputDevice& rDev) {
  Caption(rDev, 0, 0, "lines, pixels, points");
  const PenStyle aStyles[] = {PEN_SOLID, PEN_DOT, PEN_DASH, PEN_DASHDOT};
  const ColorName aColors[] = {COL_RED, COL_BLUE, COL_GREEN, COL_MAGENTA};
  for (int i = 0; i < 4; ++i) {
    rDev.SetPen(Pen(Color(aColors[i]), 0, aStyles[i]));
    rDev.DrawLine(At(0, 0, 15, 35 + i * 12), At(0, 0, 185, 35 + i * 12));
  }
  // A fan from (20, 190) with pen widths 1 to 6. The colour runs from (0, 0, 200) to (200, 0, 50),
  // so the casts to a byte lose nothing.
  for (int i = 0; i < 6; ++i) {
    rDev.SetPen(
        Pen(ColorFromBytes(static_cast<uint8_t>(40 * i), 0, static_cast<uint8_t>(200 - 30 * i)),
            i + 1));
    rDev.DrawLine(At(0, 0, 20, 190), At(0, 0, 30 + 30 * i, 95));
  }
  // Sixteen pixels a row in four rows, 5 apart: the last, i = 63, lies at (175, 165) in the colour
  // (252, 3, 128).
  for (int i = 0; i < 64; ++i)
    rDev.DrawPixel(
        At(0, 0, 100 + (i % 16) * 5, 150 + (i / 16) * 5),
        ColorFromBytes(static_cast<uint8_t>(i * 4), static_cast<uint8_t>(255 - i * 4), 128));
  // DrawPixel is handed a colour with each call but DrawPoint is not, so the pen has to be set for
  // the points; it still has the fan's last colour and width.
  rDev.SetPen(Pen(Color(COL_BLACK)));
  for (int i = 0; i < 16; ++i) rDev.DrawPoint(At(0, 0, 100 + i * 5, 180));
}

// Mixes solid and hatched brushes with closed and open shapes; the red pen of width 3 is for the
// arc alone and is replaced before the pie.
void Shapes(OutputDevice& rDev) {
  Caption(rDev, 1, 0, "shapes and brushes");
  rDev.SetPen(Pen(Color(COL_BLACK)));
  rDev.SetFillBrush(Brush(Color(COL_LIGHTRED), BRUSH_SOLID));
  rDev.DrawRect(Box(1, 0, 15, 30, 90, 90), 0, 0);
  rDev.SetFillBrush(Brush(Color(COL_BLUE), Color(COL_WHITE), BRUSH_CROSSHATCH));
  // The one rectangle of the sample whose last two arguments are not 0, so that this form of the
  // call is recorded too.
  rDev.DrawRect(Box(1, 0, 105, 30, 185, 90), 20, 20);
  rDev.SetFillBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
  rDev.DrawEllipse(Box(1, 0, 15, 100, 90, 185));
  rDev.SetPen(Pen(Color(COL_RED), 3));
  // The two points are opposite corners of the bounding box, top right and bottom left, so they
  // lie outside the ellipse the arc belongs to.
  rDev.DrawArc(Box(1, 0, 105, 100, 185, 185), At(1, 0, 185, 100), At(1, 0, 105, 185));
  rDev.SetPen(Pen(Color(COL_BLACK)));
  rDev.SetFillBrush(Brush(Color(COL_GREEN), Color(COL_WHITE), BRUSH_DIAGCROSSHATCH));
  // The points are the middle of the box's right side and of its top, a right angle apart as seen
  // from the centre. The pie sits within the arc drawn before it.
  rDev.DrawPie(Box(1, 0, 115, 110, 175, 175), At(1, 0, 175, 142), At(1, 0, 145, 110));
}

void Polygons(OutputDevice& rDev) {
  Caption(rDev, 2, 0, "polylines and polygons");
  Polygon aZigzag(9);
  // Even points lie low at 60 and odd ones high at 35, so the line starts and ends low; the last
  // point is at x = 15 + 8 * 21 = 183.
  for (uint16_t i = 0; i < 9; ++i) aZigzag.SetPoint(At(2, 0, 15 + i * 21, (i % 2) ? 35 : 60), i);
  rDev.SetPen(Pen(Color(COL_BLUE), 2));
  rDev.DrawPolyLine(aZigzag);

  // The star takes its even points from the ellipse of radius 45 and its odd ones from that of
  // radius 18. Both have the same centre and point count, so an equal index means an equal
  // direction from the centre.
  Polygon aStar(10);
  Polygon aCircle(At(2, 0, 55, 125), 45, 45, 10);
  Polygon aInner(At(2, 0, 55, 125), 18, 18, 10);
  for (uint16_t i = 0; i < 10; ++i)
    aStar.SetPoint((i % 2) ? aInner.GetPoint(i) : aCircle.GetPoint(i), i);
  rDev.SetPen(Pen(Color(COL_BLACK)));
  rDev.SetFillBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
  rDev.DrawPolygon(aStar);

  // The second rectangle lies 20 pixels inside the first on every side, and both go out as one
  // figure in a single call.
  PolyPolygon aFrame;
  aFrame.Insert(Polygon(Box(2, 0, 110, 80, 185, 170)));
  aFrame.Insert(Polygon(Box(2, 0, 130, 100, 165, 150)));
  rDev.SetFillBrush(Brush(Color(COL_CYAN), BRUSH_SOLID));
  rDev.DrawPolyPolygon(aFrame);
}

// A small picture drawn off screen and kept as a bitmap, then drawn as it is, scaled and in
// part; and a standard icon.
Bitmap MakeTile() {
  // Output stays on for this device, unlike the recording ones, because its pixels are read back
  // at the end.
  VirtualDevice aTile;
  // A device that cannot take the size yields an empty bitmap instead of a picture.
  if (!aTile.SetOutputSizePixel(Size(32, 32))) return Bitmap();
  // Without an outline the 8 x 8 cells meet edge to edge and show nothing but their fill.
  aTile.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The largest products are 240, and the blue part falls no lower than 135, so each value
      // fits a byte.
      aTile.SetFillBrush(
          Brush(ColorFromBytes(static_cast<uint8_t>(i * 80), static_cast<uint8_t>(j * 80),
                               static_cast<uint8_t>(255 - i * 40)),
                BRUSH_SOLID));
      aTile.DrawRect(Rectangle(Point(i * 8, j * 8), Point(i * 8 + 7, j * 8 + 7)), 0, 0);
    }
  }
  aTile.SetPen(Pen(Color(COL_WHITE), 2));
  aTile.DrawLine(Point(0, 0), Point(31, 31));
  return aTile.SaveToBitmap(Point(0, 0), Size(32, 32));
}

// One tile serves all three bitmap calls: at its own size, stretched unevenly from 32 x 32 to 125
// x 80, and in part.
void Bitmaps(OutputDevice& rDev) {
  Caption(rDev, 3, 0, "bitmaps and icons");
  Bitmap aTile = MakeTile();
  rDev.DrawBitmap(At(3, 0, 15, 30), aTile);
  rDev.DrawBitmapScaled(At(3, 0, 60, 30), Size(125, 80), aTile);
  // Target place and size come first, then the source's: the middle 16 x 16 pixels, which are the
  // four inner cells, are enlarged four times.
  rDev.DrawBitmapPart(At(3, 0, 15, 120), Size(64, 64), Point(8, 8), Size(16, 16), aTile);
  rDev.DrawIcon(At(3, 0, 95, 130), Icon(uint16_t{0}));
  rDev.DrawIcon(At(3, 0, 140, 130), Icon(uint16_t{2}));
}

// Each font name is written in the font it names, then come the text attributes, and last the two
// calls that set the spacing or the width of a text themselves.
void Texts(OutputDevice& rDev) {
  Caption(rDev, 0, 1, "text in several fonts");
  struct Face {
    const char* pName;
    int32_t nHeight;
    ColorName eColor;
  };
  const Face aFaces[] = {
      {"Times New Roman", 22, COL_BLACK}, {"Arial", 20, COL_BLUE}, {"Courier New", 18, COL_RED}};
  for (int i = 0; i < 3; ++i) {
    rDev.SetFont(MakeFont(aFaces[i].pName, aFaces[i].nHeight, Color(aFaces[i].eColor)));
    rDev.DrawText(At(0, 1, 12, 26 + i * 26), String(aFaces[i].pName), 0, 0xFFFF);
  }
  Font aBold = MakeFont("Arial", 16, Color(COL_BLACK));
  aBold.SetWeight(8);
  aBold.SetUnderline(1);
  rDev.SetFont(aBold);
  // From index 5: "bold underlined".
  rDev.DrawText(At(0, 1, 12, 108), String("Text bold underlined"), 5, 0xFFFF);
  Font aItalic = MakeFont("Times New Roman", 16, Color(COL_GREEN));
  aItalic.SetItalic(2);
  aItalic.SetStrikeout(1);
  rDev.SetFont(aItalic);
  // Six offsets serve seven characters: the first stands at the start point, and the others follow
  // at steps of 14.
  const int32_t aSpaced[] = {14, 28, 42, 56, 70, 84};
  rDev.DrawTextArray(At(0, 1, 12, 132), String("spaced!"), aSpaced, 0, 7);
  rDev.SetFont(MakeFont("Arial", 16, Color(COL_MAGENTA)));
  // Stretched to a width of 176 from x = 12, the text ends at 188, short of the frame at 197.
  rDev.DrawStretchText(At(0, 1, 12, 160), String("stretched wide"), 176, 0, 0xFFFF);
}

// The same word is drawn four times from one start point with the orientations 0, 300, 600 and
// 900, so that the copies fan out; the font effects stand to the right.
void RotationsAndEffects(OutputDevice& rDev) {
  Caption(rDev, 1, 1, "rotation and effects");
  for (int i = 0; i < 4; ++i) {
    Font aTurned = MakeFont("Arial", 15, ColorFromBytes(static_cast<uint8_t>(60 * i), 0, 160));
    aTurned.SetOrientation(static_cast<int16_t>(i * 300));
    rDev.SetFont(aTurned);
    rDev.DrawText(At(1, 1, 60, 150), String("turned"), 0, 0xFFFF);
  }
  Font aOutline = MakeFont("Times New Roman", 26, Color(COL_BLUE));
  aOutline.SetOutline(true);
  rDev.SetFont(aOutline);
  rDev.DrawText(At(1, 1, 100, 30), String("Outline"), 0, 0xFFFF);
  Font aShadow = MakeFont("Arial", 24, Color(COL_RED));
  aShadow.SetShadow(true);
  aShadow.SetWeight(8);
  rDev.SetFont(aShadow);
  rDev.DrawText(At(1, 1, 100, 70), String("Shadow"), 0, 0xFFFF);
  // Opaque text on its own fill colour.
  Font aOpaque = MakeFont("Courier New", 16, Color(COL_WHITE));
  // MakeFont has made the font transparent, so this must be undone for the fill colour to show.
  aOpaque.SetTransparent(false);
  aOpaque.SetFillColor(Color(COL_BLUE));
  rDev.SetFont(aOpaque);
  rDev.DrawText(At(1, 1, 100, 110), String("opaque"), 0, 0xFFFF);
}

// Six styles in two rows of three; the fifth, i = 4, starts at (72, 113) within the panel.
void Gradients(OutputDevice& rDev) {
  Caption(rDev, 2, 1, "gradients");
  const GradientStyle aStyles[] = {GRADIENT_LINEAR,     GRADIENT_AXIAL,  GRADIENT_RADIAL,
                                   GRADIENT_ELLIPTICAL, GRADIENT_SQUARE, GRADIENT_RECT};
  for (int i = 0; i < 6; ++i) {
    Gradient aGradient(aStyles[i], Color(COL_BLUE), Color(COL_YELLOW));
    // Only the first two styles get an angle, 0 for the linear and 450 for the axial one. The
    // border below is tried on the last style alone.
    if (i < 2) aGradient.SetAngle(static_cast<uint16_t>(i * 450));
    aGradient.SetBorder(static_cast<uint16_t>(i == 5 ? 10 : 0));
    int32_t nX = 12 + (i % 3) * 60;
    int32_t nY = 28 + (i / 3) * 85;
    rDev.DrawGradient(Box(2, 1, nX, nY, nX + 54, nY + 78), aGradient);
  }
}

// A clip region, narrowed by a rectangle and moved, under the save stack.
void Clipping(OutputDevice& rDev) {
  Caption(rDev, 3, 1, "clipping");
  rDev.Push();
  // An ellipse around (100, 110) with the radii 80 and 70, so the clip reaches from 20 to 180
  // across and from 40 to 180 down.
  rDev.SetClipRegion(Region(Polygon(At(3, 1, 100, 110), 80, 70)));
  rDev.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
  // Ten stripes, 17 apart, as wide as the whole panel and thus wider than its frame; the clip
  // region is what cuts them to the ellipse.
  for (int i = 0; i < 10; ++i) {
    rDev.SetFillBrush(Brush(Color(i % 2 ? COL_RED : COL_LIGHTGREEN), BRUSH_SOLID));
    rDev.DrawRect(Box(3, 1, 0, 30 + i * 17, kPanel, 46 + i * 17), 0, 0);
  }
  // What is left is the ellipse from y = 100 down. The move comes after the cut, so it shifts the
  // narrowed region as a whole by 10 to the right, and the hatched ellipse shows only there.
  rDev.IntersectClipRect(Box(3, 1, 20, 100, 180, 180));
  rDev.MoveClipRegion(10, 0);
  rDev.SetFillBrush(Brush(Color(COL_BLUE), Color(COL_WHITE), BRUSH_VERTHATCH));
  rDev.DrawEllipse(Box(3, 1, 10, 90, 190, 200));
  rDev.ResetClipRegion();
  rDev.Pop();
}

// A ruler in millimetres and a rectangle of 72 x 36 points, each with its own origin, and an
// ellipse under a map mode scaled by a half on top of the current one.
void MapModes(OutputDevice& rDev) {
  Caption(rDev, 0, 2, "map modes");
  rDev.Push();
  MapMode aMM(MAP_MM);
  // The panel's place, pixel (15, 440), is converted with the map mode before that has an origin.
  // Used as the origin, the result puts (0, 0) at this pixel, and the ruler can be drawn in plain
  // millimetres.
  aMM.SetOrigin(rDev.PixelToLogic(At(0, 2, 15, 40), aMM));
  rDev.SetMapMode(aMM);
  rDev.SetPen(Pen(Color(COL_BLUE)));
  rDev.DrawLine(Point(0, 0), Point(40, 0));
  // A tick every 5 millimetres: 2 long at 5, 15, 25 and 35, and 4 long at the full tens.
  for (int32_t x = 0; x <= 40; x += 5) rDev.DrawLine(Point(x, 0), Point(x, x % 10 ? 2 : 4));
  MapMode aPoints(MAP_POINT);
  // Worked out afresh because an origin is counted in the units of its own map mode; the one in
  // millimetres would put the rectangle elsewhere.
  aPoints.SetOrigin(rDev.PixelToLogic(At(0, 2, 15, 90), aPoints));
  rDev.SetMapMode(aPoints);
  rDev.SetPen(Pen(Color(COL_RED)));
  rDev.SetFillBrush(Brush(Color(COL_LIGHTRED), BRUSH_SOLID));
  rDev.DrawRect(Rectangle(Point(0, 0), Point(72, 36)), 0, 0);
  // The relative mode scales whatever is current, so the device goes back to pixels first;
  // otherwise the half would be taken of points.
  rDev.SetMapMode(MapMode(MAP_PIXEL));
  MapMode aHalf(MAP_RELATIVE, Point(0, 0), Fraction(1, 2), Fraction(1, 2));
  rDev.SetRelativeMapMode(aHalf);
  rDev.SetFillBrush(Brush(Color(COL_GREEN), BRUSH_SOLID));
  // Coordinates twice the pixels they land on.
  const Point aTopLeft = At(0, 2, 120, 140);
  const Point aBottomRight = At(0, 2, 185, 185);
  // The top left corner, pixel (120, 540), is passed as (240, 1080).
  rDev.DrawEllipse(Rectangle(Point(aTopLeft.X() * 2, aTopLeft.Y() * 2),
                             Point(aBottomRight.X() * 2, aBottomRight.Y() * 2)));
  // Brings back the map mode from before the panel; the panels that follow count in pixels again.
  rDev.Pop();
}

// A blue field with one part inverted and one highlighted, then thick lines across it and the
// empty ground around it.
void RasterOps(OutputDevice& rDev) {
  Caption(rDev, 1, 2, "inverting and raster ops");
  rDev.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
  rDev.SetFillBrush(Brush(Color(COL_BLUE), BRUSH_SOLID));
  rDev.DrawRect(Box(1, 2, 15, 30, 185, 100), 0, 0);
  rDev.InvertRect(Box(1, 2, 30, 45, 90, 85));
  rDev.HighlightRect(Box(1, 2, 110, 45, 170, 85));
  // Combining with white by exclusive or flips every bit of the colour beneath, so the lines look
  // different on each ground they cross.
  rDev.SetRasterOp(ROP_XOR);
  rDev.SetPen(Pen(Color(COL_WHITE), 5));
  for (int i = 0; i < 5; ++i) rDev.DrawLine(At(1, 2, 15 + i * 40, 20), At(1, 2, 40 + i * 30, 185));
  // This panel has no Push and Pop, so the operation must be set back by hand or the panels after
  // it would be combined with the ground too.
  rDev.SetRasterOp(ROP_OVERPAINT);
}

// A small metafile of its own: played scaled into the recording and kept whole as a nested
// action.
void NestedMetaFiles(OutputDevice& rDev, GDIMetaFile& rOuter) {
  Caption(rDev, 2, 2, "nested metafiles");
  GDIMetaFile aHouse;
  VirtualDevice aScratch;
  // The scratch device exists only to be recorded from. Its calls go into aHouse and do not reach
  // the outer recording.
  aScratch.EnableOutput(false);
  aHouse.Record(aScratch);
  aScratch.SetPen(Pen(Color(COL_BLACK), 2));
  aScratch.SetFillBrush(Brush(Color(COL_LIGHTRED), BRUSH_SOLID));
  aScratch.DrawRect(Rectangle(Point(10, 50), Point(90, 100)), 0, 0);
  Polygon aRoof(3);
  aRoof.SetPoint(Point(5, 50), 0);
  aRoof.SetPoint(Point(50, 10), 1);
  aRoof.SetPoint(Point(95, 50), 2);
  aScratch.SetFillBrush(Brush(Color(COL_BROWN), BRUSH_SOLID));
  aScratch.DrawPolygon(aRoof);
  aScratch.SetFillBrush(Brush(Color(COL_LIGHTCYAN), BRUSH_SOLID));
  aScratch.DrawRect(Rectangle(Point(25, 62), Point(45, 82)), 0, 0);
  // Recording has to end before the house is played. The preferred size then tells Play what the
  // drawn coordinates are measured against: 100 x 100 becomes 90 x 90.
  aHouse.Stop();
  aHouse.SetPrefSize(Size(100, 100));
  aHouse.SetPrefMapMode(MapMode(MAP_PIXEL));

  // Playing onto the recorded device puts the house's single actions into the outer metafile. The
  // next call adds it as one action instead, bypassing the device, and squeezes it to 70 x 140.
  aHouse.Play(rDev, At(2, 2, 10, 30), Size(90, 90), ACTION_ALL);
  rOuter.AddAction(new MetaMetaFileAction(aHouse, At(2, 2, 110, 40), Size(70, 140)));
}

// Every brush style in one swatch each, the last one a bitmap brush. The device's background
// brush is set for the panel and put back: it shows when the device is erased, not here.
void BrushStyles(OutputDevice& rDev) {
  Caption(rDev, 3, 2, "brush styles");
  rDev.SetBackgroundBrush(Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID));
  const BrushStyle aStyles[] = {BRUSH_SOLID,         BRUSH_HORZHATCH,      BRUSH_VERTHATCH,
                                BRUSH_CROSSHATCH,    BRUSH_DIAGCROSSHATCH, BRUSH_UPDIAGHATCH,
                                BRUSH_DOWNDIAGHATCH, BRUSH_PATTERN1,       BRUSH_PATTERN2,
                                BRUSH_PATTERN3};
  rDev.SetPen(Pen(Color(COL_BLACK)));
  // Ten styles and one more round for the bitmap brush; the test on i keeps that last round from
  // reading past the array.
  for (int i = 0; i < 11; ++i) {
    if (i < 10)
      rDev.SetFillBrush(Brush(Color(COL_BLUE), Color(COL_LIGHTCYAN), aStyles[i]));
    else
      rDev.SetFillBrush(Brush(MakeTile()));
    // Four swatches a row, 46 apart and 40 wide; the bitmap brush, i = 10, lands at (104, 140).
    const int32_t nX = 12 + (i % 4) * 46;
    const int32_t nY = 28 + (i / 4) * 56;
    rDev.DrawRect(Box(3, 2, nX, nY, nX + 40, nY + 48), 0, 0);
  }
  rDev.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
}

}  // namespace

// Clears, records and sets the preferred size in that order. The result is judged by the number of
// recorded actions, so an empty recording counts as a failure.
bool RecordSampleMetaFile(GDIMetaFile& rMetaFile) {
  rMetaFile.Clear();
  VirtualDevice aDevice;
  // Recorded only: the picture is drawn when the metafile is played.
  aDevice.EnableOutput(false);
  rMetaFile.Record(aDevice);
  // Has to come after Record and before the first panel, so that the state stands ahead of the
  // drawing in the recording.
  rMetaFile.RecordDeviceState();
  LinesAndPoints(aDevice);
  Shapes(aDevice);
  Polygons(aDevice);
  Bitmaps(aDevice);
  Texts(aDevice);
  RotationsAndEffects(aDevice);
  Gradients(aDevice);
  Clipping(aDevice);
  MapModes(aDevice);
  RasterOps(aDevice);
  // Takes the metafile as well, because one of its actions is added without the device.
  NestedMetaFiles(aDevice, rMetaFile);
  BrushStyles(aDevice);
  rMetaFile.Stop();
  // Four by three panels of 200 pixels make 800 x 600. The constants in the header are not derived
  // from kPanel, so they have to change together.
  rMetaFile.SetPrefSize(Size(SAMPLE_WIDTH, SAMPLE_HEIGHT));
  rMetaFile.SetPrefMapMode(MapMode(MAP_PIXEL));
  return rMetaFile.GetActionCount() != 0;
}
