#include <cstring>
#include <functional>
#include <vector>

#include "drawfixture.h"
#include "gdi/gdistate.h"
#include "gdi/rasterize.h"

namespace {

using namespace win16;

using DrawApi = DrawDcTest;

TEST_F(DrawApi, PenAndBrushShapesAndTheNullPenShrink) {
  Open(8, 6);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc_, blue);
  EXPECT_TRUE(Rectangle(dc_, 1, 1, 6, 5));
  EXPECT_EQ(Pixels(),
            Rows({"........", ".XXXXX..", ".XbbbX..", ".XbbbX..", ".XXXXX..", "........"}));
  PatBlt(dc_, 0, 0, 8, 6, WHITENESS);
  HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(dc_, 1, 1, 6, 5));
  EXPECT_EQ(Pixels(),
            Rows({"........", ".bbbb...", ".bbbb...", ".bbbb...", "........", "........"}));
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  DeleteObject(blue);
}

TEST_F(DrawApi, LinesMoveTheCurrentPositionAndUseRop2) {
  Open(6, 3);
  EXPECT_EQ(MoveTo(dc_, 0, 1), 0u);
  HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc_, red);
  EXPECT_TRUE(LineTo(dc_, 5, 1));
  POINT at;
  EXPECT_TRUE(MoveToEx(dc_, 0, 0, &at));
  EXPECT_EQ(at.x, 5);
  EXPECT_EQ(Pixels(), Rows({"......", "rrrrr.", "......"}));
  // Red xor white is cyan; xor again gives white back.
  PatBlt(dc_, 0, 0, 6, 3, WHITENESS);
  SetROP2(dc_, R2_XORPEN);
  MoveTo(dc_, 0, 1);
  LineTo(dc_, 5, 1);
  EXPECT_EQ(GetPixel(dc_, 0, 1), RGB(0, 255, 255));
  MoveTo(dc_, 0, 1);
  LineTo(dc_, 5, 1);
  EXPECT_EQ(Pixels(), Rows({"......", "......", "......"}));
  EXPECT_EQ(CreatePen(7, 1, 0), 0);
  SelectObject(dc_, old);
  DeleteObject(red);
}

TEST_F(DrawApi, YUpMappingFlipsShapesWhileArcsRunCounterClockwiseOnTheDevice) {
  Open(7, 7);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 1, 1, nullptr);
  SetViewportExtEx(dc_, 1, -1, nullptr);
  SetViewportOrgEx(dc_, 0, 7, nullptr);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  // Logical y runs up from the bottom row: (0, 0) to (7, 7) is the whole bitmap.
  EXPECT_TRUE(Arc(dc_, 0, 0, 7, 7, 7, 3, 3, 7));
  // From the right end of the axis to the top of the screen, counter-clockwise as it shows.
  EXPECT_EQ(Pixels(),
            Rows({"...XX..", ".....X.", "......X", "......X", ".......", ".......", "......."}));
  POINT p[2] = {{0, 0}, {3, 2}};
  EXPECT_TRUE(LPtoDP(dc_, p, 2));
  EXPECT_EQ(p[1].y, 5);
  EXPECT_TRUE(DPtoLP(dc_, p, 2));
  EXPECT_EQ(p[1].y, 2);
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

TEST_F(DrawApi, ClipRectanglesRegionsAndSavedClips) {
  Open(6, 4);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT all{0, 0, 6, 4};
  EXPECT_EQ(IntersectClipRect(dc_, 1, 0, 5, 4), SIMPLEREGION);
  SaveDC(dc_);
  EXPECT_EQ(ExcludeClipRect(dc_, 2, 1, 4, 3), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(dc_, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 5);
  EXPECT_FALSE(PtVisible(dc_, 2, 1));
  EXPECT_TRUE(PtVisible(dc_, 1, 1));
  RECT hole{2, 1, 4, 3};
  EXPECT_FALSE(RectVisible(dc_, &hole));
  FillRect(dc_, &all, black);
  EXPECT_EQ(Pixels(), Rows({".XXXX.", ".X..X.", ".X..X.", ".XXXX."}));
  RestoreDC(dc_, -1);
  FillRect(dc_, &all, black);
  EXPECT_EQ(Pixels(), Rows({".XXXX.", ".XXXX.", ".XXXX.", ".XXXX."}));

  PatBlt(dc_, 0, 0, 6, 4, WHITENESS);
  HRGN r = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(SelectClipRgn(dc_, r), SIMPLEREGION);
  DeleteObject(r);  // the DC keeps its own copy
  EXPECT_EQ(OffsetClipRgn(dc_, 3, 1), SIMPLEREGION);
  FillRect(dc_, &all, black);
  EXPECT_EQ(Pixels(), Rows({"......", "...XX.", "...XX.", "......"}));
  // The blits honour the clip too.
  PatBlt(dc_, 0, 0, 6, 4, WHITENESS);
  EXPECT_EQ(Pixels(), Rows({"......", "......", "......", "......"}));
  PatBlt(dc_, 0, 0, 6, 4, BLACKNESS);
  EXPECT_EQ(Pixels(), Rows({"......", "...XX.", "...XX.", "......"}));
  SelectClipRgn(dc_, 0);
}

TEST_F(DrawApi, RegionFunctionsAnswerKindsAndPaint) {
  Open(6, 4);
  HRGN a = CreateRectRgn(4, 3, 0, 0);  // corners in any order
  HRGN b = CreateRectRgn(2, 1, 6, 4);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(d, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 4);
  EXPECT_TRUE(InvertRgn(dc_, d));
  EXPECT_EQ(Pixels(), Rows({"XXXX..", "XX..XX", "XX..XX", "..XXXX"}));
  EXPECT_EQ(CombineRgn(d, a, 0, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(d, a));
  EXPECT_FALSE(EqualRgn(d, b));
  EXPECT_EQ(OffsetRgn(d, 10, 10), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(d, 10, 10));
  EXPECT_FALSE(PtInRegion(d, 14, 10));
  RECT probe{13, 12, 20, 20};
  EXPECT_TRUE(RectInRegion(d, &probe));
  SetRectRgn(d, 0, 0, 0, 0);
  EXPECT_EQ(GetRgnBox(d, &box), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
  EXPECT_EQ(CombineRgn(d, 0x7777, b, RGN_OR), ERROR);

  PatBlt(dc_, 0, 0, 6, 4, WHITENESS);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(FrameRgn(dc_, a, red, 1, 1));
  EXPECT_EQ(Pixels(), Rows({"rrrr..", "r..r..", "rrrr..", "......"}));
  EXPECT_TRUE(FillRgn(dc_, b, red));
  EXPECT_EQ(Pixels(), Rows({"rrrr..", "r.rrrr", "rrrrrr", "..rrrr"}));
  for (HGDIOBJ h : {a, b, d, red}) DeleteObject(h);
}

TEST_F(DrawApi, UserRectanglesAndTheFocusRectangleUndoesItself) {
  Open(6, 5);
  RECT r{1, 1, 5, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SetROP2(dc_, R2_XORPEN);  // FillRect and FrameRect do not mix
  EXPECT_TRUE(FrameRect(dc_, &r, red));
  EXPECT_EQ(Pixels(), Rows({"......", ".rrrr.", ".r..r.", ".rrrr.", "......"}));
  InvertRect(dc_, &r);
  EXPECT_EQ(Pixels(), Rows({"......", ".????.", ".?XX?.", ".????.", "......"}));
  PatBlt(dc_, 0, 0, 6, 5, WHITENESS);
  DrawFocusRect(dc_, &r);
  // Every other pixel, the even sums of x and y on the device.
  EXPECT_EQ(Pixels(), Rows({"......", ".X.X..", "....X.", ".X.X..", "......"}));
  DrawFocusRect(dc_, &r);
  EXPECT_EQ(Pixels(), Rows({"......", "......", "......", "......", "......"}));
  DeleteObject(red);
}

TEST_F(DrawApi, FloodFillAndPolygonFillModes) {
  Open(6, 6);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  SelectObject(dc_, black);
  POINT pts[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
  INT counts[] = {4, 4};
  EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
  EXPECT_TRUE(PolyPolygon(dc_, pts, counts, 2));
  EXPECT_EQ(Pixels(), Rows({"XXXX..", "XXXX..", "XXXXXX", "XXXXXX", "..XXXX", "..XXXX"}));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc_, red);
  EXPECT_FALSE(FloodFill(dc_, 3, 3, RGB(0, 0, 0)));  // starts on the border colour
  EXPECT_TRUE(ExtFloodFill(dc_, 3, 3, RGB(0, 0, 0), FLOODFILLSURFACE));
  EXPECT_EQ(Pixels(), Rows({"rrrr..", "rrrr..", "rrrrrr", "rrrrrr", "..rrrr", "..rrrr"}));
  // The white corners do not touch: only the one at the start is filled.
  EXPECT_TRUE(FloodFill(dc_, 5, 0, RGB(255, 0, 0)));
  EXPECT_EQ(Pixels(), Rows({"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "..rrrr", "..rrrr"}));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(red);
}

// Each hatch over one 8 x 8 cell from the brush origin: the straight lines through row 3 and
// column 4, the forward diagonal down to the right, the backward one up to the right.
TEST_F(DrawApi, HatchPatternsInTheirCell) {
  struct Case {
    INT style;
    std::initializer_list<const char*> cell;
  };
  const Case cases[] = {
      {HS_HORIZONTAL,
       {"........", "........", "........", "XXXXXXXX", "........", "........", "........",
        "........"}},
      {HS_VERTICAL,
       {"....X...", "....X...", "....X...", "....X...", "....X...", "....X...", "....X...",
        "....X..."}},
      {HS_FDIAGONAL,
       {"X.......", ".X......", "..X.....", "...X....", "....X...", ".....X..", "......X.",
        ".......X"}},
      {HS_BDIAGONAL,
       {".......X", "......X.", ".....X..", "....X...", "...X....", "..X.....", ".X......",
        "X......."}},
      {HS_CROSS,
       {"....X...", "....X...", "....X...", "XXXXXXXX", "....X...", "....X...", "....X...",
        "....X..."}},
      {HS_DIAGCROSS,
       {"X......X", ".X....X.", "..X..X..", "...XX...", "...XX...", "..X..X..", ".X....X.",
        "X......X"}},
  };
  Open(8, 8);
  const RECT all{0, 0, 8, 8};
  for (const Case& c : cases) {
    HBRUSH hatch = CreateHatchBrush(c.style, RGB(0, 0, 0));
    FillRect(dc_, &all, hatch);
    EXPECT_EQ(Pixels(), Rows(c.cell)) << "style " << c.style;
    DeleteObject(hatch);
  }
}

TEST_F(DrawApi, HatchBrushesFollowTheBrushOriginAndBackgroundMode) {
  Open(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
  RECT all{0, 0, 8, 8};
  SetBkColor(dc_, RGB(0, 0, 255));
  FillRect(dc_, &all, hatch);
  std::string opaque = Pixels();
  EXPECT_EQ(std::count(opaque.begin(), opaque.end(), 'X'), 8);
  EXPECT_EQ(std::count(opaque.begin(), opaque.end(), 'b'), 56);
  PatBlt(dc_, 0, 0, 8, 8, WHITENESS);
  SetBkMode(dc_, TRANSPARENT);
  FillRect(dc_, &all, hatch);
  std::string clear = Pixels();
  EXPECT_EQ(std::count(clear.begin(), clear.end(), '.'), 56);
  // One column of the hatch, moved right by the origin.
  size_t column = clear.find('X');
  SetBrushOrg(dc_, 3, 0);
  PatBlt(dc_, 0, 0, 8, 8, WHITENESS);
  FillRect(dc_, &all, hatch);
  EXPECT_EQ(Pixels().find('X'), (column + 3) % 8);
  EXPECT_EQ(CreateHatchBrush(6, 0), 0);
  DeleteObject(hatch);
}

}  // namespace

namespace {

using namespace win16;

using DrawApiDib = DrawDcTest;

// A packed 8 x 8 DIB of one bit: header, the colours black and red, rows bottom up of 4 bytes
// each. The top four rows are red on the left, the bottom four red on the right.
std::vector<uint8_t> PackedDib() {
  std::vector<uint8_t> b = {40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 1, 0};
  b.resize(40, 0);
  for (int v : {0, 0, 0, 0, 0, 0, 255, 0}) b.push_back(static_cast<uint8_t>(v));
  for (int row = 0; row < 8; ++row) {
    for (uint8_t v :
         {static_cast<uint8_t>(row < 4 ? 0x0F : 0xF0), uint8_t{0}, uint8_t{0}, uint8_t{0}}) {
      b.push_back(v);
    }
  }
  return b;
}

HGLOBAL Block(const std::vector<uint8_t>& bytes, size_t keep) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(keep));
  std::memcpy(GlobalLock(h), bytes.data(), keep);
  GlobalUnlock(h);
  return h;
}

TEST_F(DrawApiDib, DibPatternBrushKeepsItsOwnCopyAndRefusesShortBlocks) {
  Open(8, 8);
  std::vector<uint8_t> dib = PackedDib();
  HGLOBAL whole = Block(dib, dib.size());
  HBRUSH brush = CreateDIBPatternBrush(whole, DIB_RGB_COLORS);
  ASSERT_NE(brush, 0);
  GlobalFree(whole);
  RECT all{0, 0, 8, 8};
  FillRect(dc_, &all, brush);
  EXPECT_EQ(Pixels(), Rows({"rrrrXXXX", "rrrrXXXX", "rrrrXXXX", "rrrrXXXX", "XXXXrrrr", "XXXXrrrr",
                            "XXXXrrrr", "XXXXrrrr"}));
  DeleteObject(brush);
  for (size_t keep : {size_t{2}, size_t{39}, size_t{47}, dib.size() - 1}) {
    HGLOBAL part = Block(dib, keep);
    EXPECT_EQ(CreateDIBPatternBrush(part, DIB_RGB_COLORS), 0) << keep;
    GlobalFree(part);
  }
  HGLOBAL again = Block(dib, dib.size());
  EXPECT_EQ(CreateDIBPatternBrush(again, 7), 0);
  LOGBRUSH lb{BS_DIBPATTERN, DIB_RGB_COLORS, static_cast<INT>(again)};
  brush = CreateBrushIndirect(&lb);
  EXPECT_NE(brush, 0);
  DeleteObject(brush);
  GlobalFree(again);
}

}  // namespace

namespace {

using namespace win16;

// Shapes far larger than the bitmap, drawn through the rows and through the per-pixel
// reference: both cost only what shows.
class DrawApiHuge : public DrawDcTest, public ::testing::WithParamInterface<bool> {
 protected:
  DrawApiHuge() { gdi::Gdi()->referenceRaster = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothPaths, DrawApiHuge, ::testing::Values(false, true),
                         [](const auto& rParam) { return rParam.param ? "Reference" : "Rows"; });

// Shapes far larger than the bitmap cost only what shows, and show what they should.
TEST_P(DrawApiHuge, ShapesAndPensBeyondTheSurfaceAreWorkedOutOnlyWhereVisible) {
  Open(4, 4);
  HPEN wide = CreatePen(PS_SOLID, 20000, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc_, wide);
  MoveTo(dc_, -30000, 30000);
  EXPECT_TRUE(LineTo(dc_, 30000, 30000));  // 10000 pixels short of the bitmap
  EXPECT_EQ(Pixels(), Rows({"....", "....", "....", "...."}));
  MoveTo(dc_, -30000, -9998);
  EXPECT_TRUE(LineTo(dc_, 30000, -9998));  // 10000 rows above to 9999 below: rows 0 and 1
  EXPECT_EQ(Pixels(), Rows({"XXXX", "XXXX", "....", "...."}));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
  // The quarter below and right of the centre (2, 2) of a huge circle.
  EXPECT_TRUE(Pie(dc_, -29998, -29998, 30003, 30003, 2, 30000, 30000, 2));
  EXPECT_EQ(Pixels(), Rows({"....", "....", "..XX", "..XX"}));
  PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
  POINT tri[] = {{-30000, -30000}, {32000, -30000}, {-30000, 32000}};
  EXPECT_TRUE(Polygon(dc_, tri, 3));
  EXPECT_EQ(Pixels(), Rows({"XXXX", "XXXX", "XXXX", "XXXX"}));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, old);
  DeleteObject(wide);
}

}  // namespace

namespace {

using namespace win16;

using MappingApi = DrawDcTest;

TEST_F(MappingApi, ModesTakeTheDeviceSizeAndTheOldFormsAnswerPacked) {
  HDC dc = CreateCompatibleDC(0);
  const INT mmX = static_cast<INT>(GetDeviceCaps(dc, HORZSIZE));
  const INT mmY = static_cast<INT>(GetDeviceCaps(dc, VERTSIZE));
  const INT pxX = static_cast<INT>(GetDeviceCaps(dc, HORZRES));
  const INT pxY = static_cast<INT>(GetDeviceCaps(dc, VERTRES));
  EXPECT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
  EXPECT_EQ(GetWindowExt(dc), MAKELONG(static_cast<WORD>(mmX * 10), static_cast<WORD>(mmY * 10)));
  EXPECT_EQ(GetViewportExt(dc), MAKELONG(static_cast<WORD>(pxX), static_cast<WORD>(-pxY)));
  // A fixed mode keeps its extents.
  EXPECT_EQ(SetWindowExt(dc, 5, 5), GetWindowExt(dc));
  EXPECT_EQ(GetWindowExt(dc), MAKELONG(static_cast<WORD>(mmX * 10), static_cast<WORD>(mmY * 10)));
  EXPECT_EQ(SetMapMode(dc, 0), 0);
  EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);

  SetMapMode(dc, MM_ANISOTROPIC);
  SIZE old;
  EXPECT_TRUE(SetWindowExtEx(dc, 10, 20, &old));
  EXPECT_EQ(old.cx, mmX * 10);
  EXPECT_TRUE(SetViewportExtEx(dc, 30, -40, nullptr));
  EXPECT_TRUE(ScaleViewportExtEx(dc, 1, 3, 1, 2, &old));
  EXPECT_EQ(old.cx, 30);
  EXPECT_EQ(GetViewportExt(dc), MAKELONG(10, static_cast<WORD>(-20)));
  EXPECT_FALSE(SetViewportExtEx(dc, 0, 1, nullptr));
  EXPECT_EQ(SetWindowOrg(dc, 5, 6), 0u);
  EXPECT_EQ(OffsetWindowOrg(dc, -1, 1), MAKELONG(5, 6));
  POINT org;
  EXPECT_TRUE(GetWindowOrgEx(dc, &org));
  EXPECT_EQ(org.x, 4);
  EXPECT_EQ(org.y, 7);
  // Logical (6, 9) is 2 and 2 units from the origin: 2 and -2 pixels.
  POINT p{6, 9};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, -2);
  EXPECT_EQ(SetMapMode(0x7777, MM_TEXT), 0);
  DeleteDC(dc);
}

// A screen 2000 pixels and 529 mm wide: the metric extent (52900) passes 16 bits.
class WideScreenMapping : public GdiTest {
 protected:
  WideScreenMapping() : GdiTest(Config()) {}
  static MachineConfig Config() {
    MachineConfig c;
    c.screenWidth = 2000;
    c.screenHeight = 100;
    return c;
  }
};

TEST_F(WideScreenMapping, FixedModesKeepExtentsPastSixteenBitsOnTheDc) {
  HDC dc = CreateCompatibleDC(0);
  ASSERT_EQ(GetDeviceCaps(dc, HORZSIZE), 529);
  ASSERT_EQ(GetDeviceCaps(dc, VERTSIZE), 26);
  SetMapMode(dc, MM_HIMETRIC);
  POINT p{26450, -1300};  // half way across, half way down
  ASSERT_TRUE(LPtoDP(dc, &p, 1));
  EXPECT_EQ(p.x, 1000);
  EXPECT_EQ(p.y, 50);
  // The answer holds at the 16-bit limit rather than wrapping.
  SIZE ext;
  ASSERT_TRUE(GetWindowExtEx(dc, &ext));
  EXPECT_EQ(ext.cx, 32767);
  EXPECT_EQ(ext.cy, 2600);
  DeleteDC(dc);
}

}  // namespace

namespace {

using namespace win16;

// A DC that doubles every logical unit.
class DoubledApi : public DrawDcTest {
 protected:
  void Double() {
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExtEx(dc_, 1, 1, nullptr);
    SetViewportExtEx(dc_, 2, 2, nullptr);
  }
};

// Painting takes the region in logical units, as every other drawing call takes its shapes.
TEST_F(DoubledApi, RegionsArePaintedThroughTheMapping) {
  Open(12, 9);
  Double();
  HRGN r = CreateRectRgn(1, 1, 5, 4);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const std::string filled =
      Rows({"............", "............", "..XXXXXXXX..", "..XXXXXXXX..", "..XXXXXXXX..",
            "..XXXXXXXX..", "..XXXXXXXX..", "..XXXXXXXX..", "............"});
  struct Case {
    const char* name;
    std::function<BOOL()> paint;
    std::string expected;
  };
  const Case cases[] = {
      {"FillRgn", [&] { return FillRgn(dc_, r, black); }, filled},
      {"PaintRgn",
       [&] {
         SelectObject(dc_, black);
         const BOOL ok = PaintRgn(dc_, r);
         SelectObject(dc_, GetStockObject(WHITE_BRUSH));
         return ok;
       },
       filled},
      {"InvertRgn", [&] { return InvertRgn(dc_, r); }, filled},
      // One logical unit of frame is two pixels.
      {"FrameRgn", [&] { return FrameRgn(dc_, r, black, 1, 1); },
       Rows({"............", "............", "..XXXXXXXX..", "..XXXXXXXX..", "..XX....XX..",
             "..XX....XX..", "..XXXXXXXX..", "..XXXXXXXX..", "............"})},
  };
  for (const Case& c : cases) {
    PatBlt(dc_, 0, 0, 6, 5, WHITENESS);
    EXPECT_TRUE(c.paint()) << c.name;
    EXPECT_EQ(Pixels(), c.expected) << c.name;
  }
  DeleteObject(r);
}

TEST_F(DoubledApi, FrameRectIsOneLogicalUnitWideAndEmptyWhenInverted) {
  Open(12, 9);
  Double();
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT r{1, 1, 5, 4};
  EXPECT_TRUE(FrameRect(dc_, &r, black));
  EXPECT_EQ(Pixels(),
            Rows({"............", "............", "..XXXXXXXX..", "..XXXXXXXX..", "..XX....XX..",
                  "..XX....XX..", "..XXXXXXXX..", "..XXXXXXXX..", "............"}));
  PatBlt(dc_, 0, 0, 6, 5, WHITENESS);
  for (const RECT& inverted : {RECT{5, 1, 1, 4}, RECT{1, 4, 5, 1}, RECT{1, 1, 1, 4}}) {
    FrameRect(dc_, &inverted, black);
    EXPECT_EQ(Pixels().find('X'), std::string::npos);
  }
  // Shrunk to a quarter, a logical unit is less than a pixel: the frame keeps one.
  SetViewportExtEx(dc_, 1, 1, nullptr);
  SetWindowExtEx(dc_, 4, 4, nullptr);
  const RECT big{4, 4, 40, 28};
  EXPECT_TRUE(FrameRect(dc_, &big, black));
  EXPECT_EQ(Pixels(),
            Rows({"............", ".XXXXXXXXX..", ".X.......X..", ".X.......X..", ".X.......X..",
                  ".X.......X..", ".XXXXXXXXX..", "............", "............"}));
}

// A region selected as an object becomes the clip region, and the answer is its kind.
TEST_F(DrawApi, SelectingARegionSetsTheClip) {
  Open(6, 4);
  HRGN one = CreateRectRgn(1, 1, 3, 3);
  HRGN two = CreateRectRgn(4, 0, 6, 1);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(both, one, two, RGN_OR);
  EXPECT_EQ(SelectObject(dc_, one), static_cast<HGDIOBJ>(SIMPLEREGION));
  EXPECT_EQ(SelectObject(dc_, both), static_cast<HGDIOBJ>(COMPLEXREGION));
  for (HGDIOBJ h : {one, two, both}) DeleteObject(h);  // the DC keeps its own copy
  const RECT all{0, 0, 6, 4};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Pixels(), Rows({"....XX", ".XX...", ".XX...", "......"}));
  SelectClipRgn(dc_, 0);
}

}  // namespace

namespace {

using namespace win16;

// Every pixel black.
std::string Black(int width, int height) {
  std::string all;
  for (int i = 0; i < height; ++i) all += std::string(static_cast<size_t>(width), 'X') + '\n';
  return all;
}

// Shapes spanning the whole coordinate range on a tiny bitmap cost the rows that show.
TEST_P(DrawApiHuge, WholeRangeShapesWorkOutOnlyTheRowsThatShow) {
  Open(16, 16);
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  const std::string all = Black(16, 16);
  struct Case {
    const char* name;
    std::function<BOOL()> draw;
  };
  const Case cases[] = {
      {"Ellipse", [&] { return Ellipse(dc_, -32768, -32768, 32767, 32767); }},
      {"RoundRect", [&] { return RoundRect(dc_, -32768, -32768, 32767, 32767, 30000, 30000); }},
      // The quarter below and to the right of the centre, which is just above the bitmap.
      {"Pie", [&] { return Pie(dc_, -32768, -32768, 32767, 32767, 0, 32767, 32767, 0); }},
  };
  for (const Case& c : cases) {
    PatBlt(dc_, 0, 0, 16, 16, WHITENESS);
    const uint64_t before = gdi::RasterWork();
    EXPECT_TRUE(c.draw()) << c.name;
    EXPECT_LE(gdi::RasterWork() - before, 1000u) << c.name;
    EXPECT_EQ(Pixels(), all) << c.name;
  }
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

}  // namespace

namespace {

using namespace win16;

// The work of drawing calls whose coordinates span the whole 16-bit range on a bitmap of
// 16 x 16: what a metafile of huge records asks of the GDI.
TEST_P(DrawApiHuge, EveryShapeAndStrokeCostsWhatShows) {
  Open(16, 16);
  const POINT corners[] = {{-32768, -32768}, {32767, -32000}, {32767, 32767}, {-32000, 32767}};
  const std::function<BOOL()> calls[] = {
      [&] { return Polygon(dc_, corners, 4); },
      [&] { return Polyline(dc_, corners, 4); },
      [&] { return Rectangle(dc_, -32768, -32768, 32767, 32767); },
      [&] { return RoundRect(dc_, -32768, -32768, 32767, 32767, 32767, 32767); },
      [&] { return Ellipse(dc_, -32768, -32768, 32767, 32767); },
      [&] { return Ellipse(dc_, -32768, 4, 32767, 12); },
      [&] { return Chord(dc_, -32768, -32768, 32767, 32767, -32768, 0, 32767, 5); },
      [&] { return Pie(dc_, -32768, -32768, 32767, 32767, 3, -32768, 3, 32767); },
      [&] { return Arc(dc_, -32768, -32768, 32767, 32767, 32767, 0, -32768, 0); },
      [&] {
        MoveTo(dc_, -32768, 5);
        return LineTo(dc_, 32767, 9);
      },
  };
  struct PenCase {
    INT style;
    INT width;
  };
  for (PenCase pen :
       {PenCase{PS_NULL, 0}, PenCase{PS_SOLID, 0}, PenCase{PS_DOT, 0}, PenCase{PS_SOLID, 7}}) {
    HPEN hPen = CreatePen(pen.style, pen.width, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc_, hPen);
    for (size_t i = 0; i < std::size(calls); ++i) {
      // The per-pixel reference walks all of a dotted whole curve to lay its dashes.
      const bool reference = GetParam();
      if (reference && pen.style == PS_DOT && i >= 3 && i <= 5) continue;
      const uint64_t before = gdi::RasterWork();
      EXPECT_TRUE(calls[i]()) << "call " << i << " pen " << pen.style;
      EXPECT_LE(gdi::RasterWork() - before, 2000u) << "call " << i << " pen " << pen.style;
    }
    SelectObject(dc_, old);
    DeleteObject(hPen);
  }
}

// The steps of a gradient band far taller than the device, each a polygon without a pen, and
// a hundred round rectangles with the largest corners.
TEST_P(DrawApiHuge, ManyHugeStepsAndRoundRectanglesCostWhatShows) {
  Open(16, 16);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  SelectObject(dc_, black);
  const uint64_t before = gdi::RasterWork();
  for (INT top = -32768; top < 32700; top += 64) {
    const POINT step[] = {
        {0, top}, {40, top}, {40, static_cast<INT>(top + 64)}, {0, static_cast<INT>(top + 64)}};
    Polygon(dc_, step, 4);
  }
  EXPECT_LE(gdi::RasterWork() - before, 2000u);
  EXPECT_EQ(Pixels(), Black(16, 16));

  SelectObject(dc_, GetStockObject(BLACK_PEN));
  const uint64_t start = gdi::RasterWork();
  for (int i = 0; i < 100; ++i) RoundRect(dc_, -32768, -32768, 32767, 32767, 32767, 32767);
  EXPECT_LE(gdi::RasterWork() - start, 100u * 200u);
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

// A pen far wider than the bitmap: a line through it paints it whole, one whose edge crosses it
// the rows the edge leaves, each at a cost of what shows rather than of the line's length.
TEST_P(DrawApiHuge, APenFarWiderThanTheSurfaceCostsWhatShows) {
  Open(16, 16);
  HPEN wide = CreatePen(PS_SOLID, 20000, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc_, wide);
  const uint64_t before = gdi::RasterWork();
  MoveTo(dc_, -30000, -30000);
  EXPECT_TRUE(LineTo(dc_, 30000, 30000));
  EXPECT_EQ(Pixels(), Black(16, 16));
  PatBlt(dc_, 0, 0, 16, 16, WHITENESS);
  MoveTo(dc_, -30000, -9998);
  EXPECT_TRUE(LineTo(dc_, 30000, -9998));  // 10000 rows above to 9999 below: rows 0 and 1
  std::string rows = Black(16, 2);
  for (int i = 2; i < 16; ++i) rows += std::string(16, '.') + '\n';
  EXPECT_EQ(Pixels(), rows);
  EXPECT_LE(gdi::RasterWork() - before, 20000u);
  SelectObject(dc_, old);
  DeleteObject(wide);
}

// A dotted ellipse scaled up beyond the 16-bit coordinates is worked out where it shows.
TEST_P(DrawApiHuge, AScaledUpStyledCurveCostsWhatShows) {
  Open(16, 16);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 1, 1, nullptr);
  SetViewportExtEx(dc_, 30000, 30000, nullptr);
  HPEN dotted = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc_, dotted);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  const uint64_t before = gdi::RasterWork();
  // The left edge of a circle of radius 30000 * 1000 pixels runs down column 0.
  EXPECT_TRUE(Ellipse(dc_, 0, -1000, 2000, 1000));
  EXPECT_LE(gdi::RasterWork() - before, 2000u);
  const std::string drawn = Pixels();
  EXPECT_EQ(drawn.find('X') % 17, 0u);
  EXPECT_NE(drawn.find('X'), std::string::npos);
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, old);
  DeleteObject(dotted);
}

}  // namespace
