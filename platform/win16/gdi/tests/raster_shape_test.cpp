// Every shape kind, through the row operations and through the per-pixel reference, with
// every pen style, every ROP2 code, solid, hatched and pattern brushes, a clip of several
// rectangles, in every format: the two must agree to the byte.
#include <functional>
#include <memory>

#include "gdi/dc.h"
#include "gdifixture.h"
#include "rasterpaths.h"
#include "win16/text.h"

namespace {

using namespace win16;
using rasterpaths::BitsOf;
using rasterpaths::Drawn;
using rasterpaths::FirstDifference;
using rasterpaths::JumbledBitmap;

// An odd width leaves a partial byte at the end of a row at low depths: 45 pixels take five bytes
// and five bits at 1 bit, and 22 and a half bytes at 4 bits.
constexpr INT kW = 45;
constexpr INT kH = 31;
constexpr WORD kFormats[] = {1, 4, 8, 24};

struct PenCase {
  INT style;
  INT width;
};
// The order matters to EveryKindWithEveryRop2, which picks a pen by rop2 modulo the length of this
// table. Adding or moving an entry changes which pen meets which code.
const PenCase kPens[] = {
    {PS_NULL, 0},       {PS_SOLID, 0},       {PS_DASH, 0},  {PS_DOT, 1},         {PS_DASHDOT, 0},
    {PS_DASHDOTDOT, 0}, {PS_INSIDEFRAME, 1}, {PS_SOLID, 3}, {PS_INSIDEFRAME, 4}, {PS_DASH, 3}};

using rasterpaths::Fill;
// Also indexed by rop2 modulo its length. Because that test clips when rop2 divides by 3, its
// clipped cases fall on entries 0 and 3 here, Solid and Colours.
constexpr Fill kFills[] = {Fill::Solid,   Fill::Hatch, Fill::HatchClear,
                           Fill::Colours, Fill::Mono,  Fill::None};

// Each kind draws a few of itself: inside, across the edges, tiny and degenerate.
using Shape = std::function<void(HDC)>;

// A five-pointed star whose edges cross. Its middle is wound twice, so ALTERNATE leaves it empty
// and WINDING fills it.
const POINT kStar[] = {{22, 1}, {30, 29}, {4, 10}, {40, 10}, {14, 29}};
// Two overlapping four-sided figures stored end to end, both running the same way round, so their
// overlap also tells the two fill modes apart.
const POINT kTwo[] = {{1, 1}, {20, 2}, {18, 20}, {3, 15}, {10, 5}, {44, 8}, {40, 30}, {12, 26}};
// The counts must add up to the number of points in kTwo, since PolyPolygon takes its points by
// them.
const INT kTwoCounts[] = {4, 4};

// Each function draws with the pen, brush, ROP2 and clip already in the DC. It may leave the fill
// mode or text alignment changed, because each run gets a new DC, but it must delete the objects
// it creates.
const std::pair<const char*, Shape> kShapes[] = {
    {"Rectangle",
     [](HDC dc) {
       Rectangle(dc, 2, 3, 30, 20);
       Rectangle(dc, -5, 18, 12, 40);
       // The right and bottom edges are exclusive, so this box is a single pixel.
       Rectangle(dc, 40, 2, 41, 3);
     }},
    {"RoundRect",
     [](HDC dc) {
       RoundRect(dc, 2, 3, 40, 28, 12, 9);
       // The corner ellipse, 40 by 40, is larger than the 30 by 16 box it rounds.
       RoundRect(dc, 30, -6, 60, 10, 40, 40);
       RoundRect(dc, 5, 24, 9, 27, 3, 2);
     }},
    {"Ellipse",
     [](HDC dc) {
       Ellipse(dc, 3, 2, 41, 29);
       Ellipse(dc, -10, 20, 15, 45);
       Ellipse(dc, 30, 4, 33, 6);
     }},
    {"Large",
     [](HDC dc) {
       // The ellipse is centred on the bitmap and spans y from -30 to 60, so its outline passes
       // outside and only the interior shows.
       Ellipse(dc, -2000, -30, 2045, 60);
       RoundRect(dc, -900, 5, 950, 900, 300, 400);
       // The box is centred on (20, 15), so the point of the pie and both its straight edges fall
       // inside the bitmap.
       Pie(dc, -1000, -1000, 1040, 1030, -1000, 800, 1000, -900);
       const POINT far[] = {{-3000, 10}, {3000, -500}, {40, 2000}};
       Polygon(dc, far, 3);
       Arc(dc, -1500, 12, 1540, 3000, 1540, 12, -1500, 12);
     }},
    {"Chord",
     [](HDC dc) {
       Chord(dc, 2, 2, 42, 29, 40, 5, 3, 20);
       Chord(dc, 20, -10, 60, 20, 20, 0, 60, 0);
     }},
    {"Pie",
     [](HDC dc) {
       Pie(dc, 2, 2, 42, 29, 42, 15, 22, 2);
       Pie(dc, 10, 10, 50, 50, 0, 30, 30, 50);
     }},
    {"Arc",
     [](HDC dc) {
       Arc(dc, 2, 2, 42, 29, 42, 15, 2, 15);
       Arc(dc, 20, 5, 60, 40, 20, 40, 60, 5);
     }},
    {"PolygonAlternate",
     [](HDC dc) {
       SetPolyFillMode(dc, ALTERNATE);
       Polygon(dc, kStar, 5);
       PolyPolygon(dc, kTwo, kTwoCounts, 2);
     }},
    {"PolygonWinding",
     [](HDC dc) {
       SetPolyFillMode(dc, WINDING);
       Polygon(dc, kStar, 5);
       PolyPolygon(dc, kTwo, kTwoCounts, 2);
     }},
    {"Lines",
     [](HDC dc) {
       Polyline(dc, kStar, 5);  // crosses itself
       MoveTo(dc, -20, 3);
       LineTo(dc, 60, 27);
       LineTo(dc, 44, 0);
       // A line to the current position, which has no length.
       LineTo(dc, 44, 0);
     }},
    {"Rectangles",
     [](HDC dc) {
       const RECT a{3, 4, 30, 22};
       const RECT b{20, 10, 50, 35};
       FillRect(dc, &a, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
       FrameRect(dc, &b, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       InvertRect(dc, &b);
       DrawFocusRect(dc, &a);
     }},
    {"Regions",
     [](HDC dc) {
       HRGN r = CreateEllipticRgn(2, 2, 40, 28);
       HRGN s = CreateRectRgn(10, 10, 50, 20);
       // The region is both a source and the destination. The result is the ellipse without the
       // band it shares with s, plus the part of s beyond the ellipse.
       CombineRgn(r, r, s, RGN_XOR);
       PaintRgn(dc, r);
       FrameRgn(dc, s, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
       InvertRgn(dc, s);
       FillRgn(dc, r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
       DeleteObject(r);
       DeleteObject(s);
     }},
    {"Pixels",
     [](HDC dc) {
       // Stepping the row by 7 modulo 31 visits every row before repeating. For i = 5 the shade is
       // 30 and the pixel lands at (5, 4) with colour (30, 225, 40).
       for (INT i = 0; i < 40; ++i) {
         const auto shade = static_cast<BYTE>(i * 6);
         SetPixel(dc, i, static_cast<INT>(i * 7 % kH),
                  RGB(shade, static_cast<BYTE>(255 - shade), 40));
       }
       // A surface fill spreads over pixels of the given colour, so that colour is read back from
       // the start point, whatever the jumble and the format left there.
       ExtFloodFill(dc, 20, 15, GetPixel(dc, 20, 15), FLOODFILLSURFACE);
     }},
    {"Text",
     [](HDC dc) {
       const RECT box{3, 3, 40, 25};
       ExtTextOut(dc, 1, 2, ETO_OPAQUE | ETO_CLIPPED, &box, "Wg|", 3, nullptr);
       TextOut(dc, 20, 18, "Ab", 2);
       // Bold (with its overhang), underlined and struck out, aligned every way.
       HFONT marked = CreateFont(14, 0, 0, 0, FW_BOLD, 0, 1, 1, ANSI_CHARSET, 0, 0, 0, 0, "System");
       HGDIOBJ old = SelectObject(dc, marked);
       SetTextAlign(dc, TA_BASELINE | TA_CENTER);
       TextOut(dc, 22, 15, "xy z", 4);
       SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
       // The negative advance moves backwards: the letters start at offsets 0, 9 and 6, so the
       // last one overlaps its neighbours.
       const INT dx[] = {9, -3, 7};
       ExtTextOut(dc, 44, 31, ETO_CLIPPED, &box, "MiM", 3, dx);
       SetTextAlign(dc, TA_TOP | TA_LEFT);
       SelectObject(dc, old);
       DeleteObject(marked);
     }},
};

// Builds everything anew on each call, with a fixed seed, so that two calls differ only in the
// raster path Drawn has chosen. The old objects are selected back before the new ones are deleted,
// as GDI requires.
std::vector<BYTE> DrawShape(const Shape& shape, WORD bits, PenCase pen, Fill fill, INT rop2,
                            bool clipped) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = JumbledBitmap(kW, kH, bits, 3);
  HGDIOBJ oldBm = SelectObject(dc, bm);
  HPEN hPen = CreatePen(pen.style, pen.width, RGB(0, 160, 0));
  HBRUSH hBrush = rasterpaths::MakeBrush(fill);
  HGDIOBJ oldPen = SelectObject(dc, hPen);
  HGDIOBJ oldBrush = SelectObject(dc, hBrush);
  SetROP2(dc, rop2);
  // The two parts overlap and the hole splits rows: row 10 is drawn in x from 1 to 8 and from 20
  // to 44, right ends excluded.
  rasterpaths::SetUp(dc, fill, clipped, {{1, 2, 30, 25}, {28, 0, 44, 31}}, {8, 8, 20, 14});
  shape(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBm);
  std::vector<BYTE> out = BitsOf(bm);
  DeleteObject(hPen);
  DeleteObject(hBrush);
  DeleteObject(bm);
  DeleteDC(dc);
  return out;
}

// ASSERT_EQ returns only from this function, so callers must check HasFatalFailure to stop their
// loops.
void ExpectSameBothWays(const char* name, WORD bits, PenCase pen, Fill fill, INT rop2, bool clipped,
                        const Shape& shape) {
  auto draw = [&] { return DrawShape(shape, bits, pen, fill, rop2, clipped); };
  const std::vector<BYTE> reference = Drawn(true, draw);
  const std::vector<BYTE> rows = Drawn(false, draw);
  ASSERT_EQ(rows, reference) << name << " at " << bits << " bits, pen " << pen.style << "/"
                             << pen.width << ", brush " << static_cast<int>(fill) << ", rop2 "
                             << rop2 << (clipped ? ", clipped" : "") << ": "
                             << FirstDifference(rows, reference);
}

using RasterShape = GdiTest;

TEST_F(RasterShape, EveryKindWithEveryPenAndBrush) {
  for (const auto& [name, shape] : kShapes) {
    for (WORD bits : kFormats) {
      for (PenCase pen : kPens) {
        for (Fill fill : kFills) {
          ExpectSameBothWays(name, bits, pen, fill, R2_COPYPEN, fill == Fill::Hatch, shape);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST_F(RasterShape, EveryKindWithEveryRop2) {
  for (const auto& [name, shape] : kShapes) {
    for (WORD bits : kFormats) {
      for (INT rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2) {
        // Pen and brush rotate with the code instead of being crossed with it. Code 7, for
        // instance, gets the solid pen of width 3 and the Hatch brush.
        const PenCase pen = kPens[static_cast<size_t>(rop2) % std::size(kPens)];
        const Fill fill = kFills[static_cast<size_t>(rop2) % std::size(kFills)];
        ExpectSameBothWays(name, bits, pen, fill, rop2, rop2 % 3 == 0, shape);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A dotted curve far larger than the bitmap lays its dashes along all of it, though only what
// shows is worked out pixel by pixel: through the bitmap's middle, at a corner, and round it.
TEST_F(RasterShape, HugeStyledCurvesDashAlongAllOfThemselves) {
  const std::pair<const char*, Shape> kHuge[] = {
      {"Ellipse",
       [](HDC dc) {
         Ellipse(dc, -6000, 10, 6045, 6000);
         Ellipse(dc, -6000, -6000, 20, 25);
       }},
      {"RoundRect",
       [](HDC dc) {
         RoundRect(dc, -5000, -5000, 30, 20, 300, 400);
         // The corners are 1000 high, so the sides are straight from y = -2000 to 2000, and the
         // bitmap sees two vertical edges far along the outline.
         RoundRect(dc, 5, -3000, 40, 3000, 30, 2000);
       }},
      {"Round the bitmap", [](HDC dc) { Ellipse(dc, -8, -15, 52, 45); }},
  };
  for (const auto& [name, shape] : kHuge) {
    for (PenCase pen : {PenCase{PS_DASH, 0}, PenCase{PS_DOT, 1}, PenCase{PS_DASHDOT, 0},
                        PenCase{PS_DASHDOTDOT, 0}}) {
      for (bool clipped : {false, true}) {
        ExpectSameBothWays(name, 8, pen, Fill::Solid, R2_COPYPEN, clipped, shape);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A window's DC on the screen: its origin off the screen's corner, and a visible area of
// several rectangles, as USER hands them out; on a true-colour and on a palette screen.
class RasterWindow : public GdiTest, public ::testing::WithParamInterface<INT> {
 protected:
  // Config is static because it runs before the base class is constructed.
  RasterWindow() : GdiTest(Config(GetParam())) {}
  static MachineConfig Config(INT bits) {
    MachineConfig c;
    c.screenBitsPerPixel = bits;
    c.screenWidth = 64;
    c.screenHeight = 48;
    return c;
  }
};

TEST_P(RasterWindow, EveryKindOnAWindowDc) {
  gdi::GdiState* g = gdi::Gdi();
  const std::vector<BYTE> screen = rasterpaths::Jumble(17).Bytes(g->screenPixels.size());
  for (const auto& [name, shape] : kShapes) {
    // The init capture gives the structured binding a name of its own, since C++17 lambdas cannot
    // capture the binding itself.
    auto draw = [&, &paint = shape] {
      // Both runs must start from the same screen, as the previous run has drawn over it.
      g->screenPixels = screen;
      const RECT visible{4, 3, 55, 40};
      HDC dc = gdi::CreateScreenDC(POINT{7, 5}, &visible);
      gdi::Dc* d = gdi::FindDc(dc);
      // An L-like union with a hole: row 16 is visible in x from 4 to 12 and from 20 to 55, right
      // ends excluded.
      gdi::Region area = gdi::Region::FromBox(4, 3, 40, 40);
      area = gdi::Region::Combine(area, gdi::Region::FromBox(30, 10, 55, 30), gdi::RegionOp::Or);
      area = gdi::Region::Combine(area, gdi::Region::FromBox(12, 14, 20, 22), gdi::RegionOp::Diff);
      d->visRgn = std::make_shared<const gdi::Region>(std::move(area));
      HPEN hPen = CreatePen(PS_DOT, 0, RGB(0, 160, 0));
      HBRUSH hBrush = rasterpaths::MakeBrush(Fill::Hatch);
      HGDIOBJ oldPen = SelectObject(dc, hPen);
      HGDIOBJ oldBrush = SelectObject(dc, hBrush);
      rasterpaths::SetUp(dc, Fill::Hatch, true, {{0, 0, 30, 30}, {25, 5, 50, 40}}, {3, 3, 9, 9});
      // Under XOR a pixel drawn twice returns to its old value, so a path that covers a pixel a
      // different number of times can show up in the comparison.
      SetROP2(dc, R2_XORPEN);
      paint(dc);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(hPen);
      DeleteObject(hBrush);
      DeleteDC(dc);
      // Returns a copy of the whole screen, so stray writes outside the visible area are compared
      // too.
      return g->screenPixels;
    };
    const std::vector<BYTE> reference = Drawn(true, draw);
    const std::vector<BYTE> rows = Drawn(false, draw);
    ASSERT_EQ(rows, reference) << name << ": " << FirstDifference(rows, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RasterWindow, ::testing::Values(INT{24}, INT{8}));

}  // namespace
