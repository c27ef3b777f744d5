// Every ternary raster code over every pair of formats, through the row operations and
// through the per-pixel reference, with solid and pattern brushes, a clip of several
// rectangles, overlapping rectangles of one bitmap, DIB sources and stretches.
#include <cstring>

#include "gdifixture.h"
#include "rasterpaths.h"

namespace {

using namespace win16;
using rasterpaths::BitsOf;
using rasterpaths::Drawn;
using rasterpaths::FirstDifference;
using rasterpaths::JumbledBitmap;

constexpr INT kW = 37;  // odd, so that rows of 1 and 4 bits end inside a byte
constexpr INT kH = 11;
constexpr WORD kFormats[] = {1, 4, 8, 24};

using rasterpaths::Fill;

// The destination DC as every case sets it up: colours for mono sources, a brush and its
// origin, the clip.
struct Target {
  HDC dc = 0;
  HBITMAP bm = 0;
  HGDIOBJ oldBm = 0;
  HBRUSH brush = 0;
  HGDIOBJ oldBrush = 0;

  Target(WORD bits, Fill kind, bool clipped, INT width = kW) {
    dc = CreateCompatibleDC(0);
    bm = JumbledBitmap(width, kH, bits, 5);
    oldBm = SelectObject(dc, bm);
    brush = rasterpaths::MakeBrush(kind);
    oldBrush = SelectObject(dc, brush);
    rasterpaths::SetUp(dc, kind, clipped, {{2, 1, 20, 9}, {25, 0, 34, 5}, {10, 7, 36, 11}},
                       {5, 3, 8, 6});
  }
  ~Target() {
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBm);
    DeleteObject(brush);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  std::vector<BYTE> Bits() const { return BitsOf(bm); }
};

// A source device bitmap in a DC of its own, its background a colour the jumble holds.
struct Source {
  HDC dc = 0;
  HBITMAP bm = 0;
  HGDIOBJ old = 0;
  explicit Source(WORD bits, INT width = kW) {
    dc = CreateCompatibleDC(0);
    bm = JumbledBitmap(width, kH, bits, 9);
    old = SelectObject(dc, bm);
    SetBkColor(dc, RGB(0, 0, 0));
  }
  ~Source() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
};

// A DIB of kW x kH with its own colours.
struct DibSource {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  std::vector<BYTE> bits;
  explicit DibSource(WORD bitCount) {
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kW;
    info.header.biHeight = kH;
    info.header.biPlanes = 1;
    info.header.biBitCount = bitCount;
    rasterpaths::Jumble jumble(31);
    for (RGBQUAD& q : info.colors) {
      q = {jumble.Byte(), jumble.Byte(), jumble.Byte(), 0};
    }
    const size_t stride = (static_cast<size_t>(kW) * bitCount + 31) / 32 * 4;
    bits = jumble.Bytes(stride * kH);
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

std::string Describe(DWORD rop, const char* what, WORD src, WORD dst, Fill brush) {
  return std::string(what) + " code " + std::to_string(rop >> 16) + " from " + std::to_string(src) +
         " to " + std::to_string(dst) + " brush " + std::to_string(static_cast<int>(brush));
}

// Both ways of one blit agree, or the test stops at the first that does not.
#define EXPECT_SAME_BOTH_WAYS(draw, what)                                             \
  do {                                                                                \
    const std::vector<BYTE> reference = Drawn(true, draw);                            \
    const std::vector<BYTE> rows = Drawn(false, draw);                                \
    ASSERT_EQ(rows, reference) << (what) << ": " << FirstDifference(rows, reference); \
  } while (false)

using RasterBlit = GdiTest;

TEST_F(RasterBlit, EveryCodeOverEveryPairOfDeviceFormats) {
  for (WORD dst : kFormats) {
    for (WORD src : kFormats) {
      for (int code = 0; code < 256; ++code) {
        const DWORD rop = static_cast<DWORD>(code) << 16;
        // Plain with a solid brush; clipped with a pattern, mono or coloured by turns.
        for (bool clipped : {false, true}) {
          const Fill brush = !clipped ? Fill::Solid : code % 2 ? Fill::Mono : Fill::Colours;
          auto draw = [&] {
            Target t(dst, brush, clipped);
            Source s(src);
            // The source rectangle runs past the source's right edge.
            BitBlt(t.dc, 3, 2, 33, 8, s.dc, 6, 1, rop);
            BitBlt(t.dc, 0, 0, 9, 4, s.dc, -3, -2, rop);
            return t.Bits();
          };
          EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "bitblt", src, dst, brush));
        }
      }
    }
  }
}

// Bitmaps whose rows have no padding, blitted whole: rows that copy and fill as one block.
TEST_F(RasterBlit, EveryCodeOverWholeRowsOfUnpaddedBitmaps) {
  constexpr INT kPacked = 32;
  for (WORD dst : kFormats) {
    for (WORD src : kFormats) {
      for (int code = 0; code < 256; ++code) {
        const DWORD rop = static_cast<DWORD>(code) << 16;
        auto draw = [&] {
          Target t(dst, Fill::Solid, false, kPacked);
          Source s(src, kPacked);
          BitBlt(t.dc, 0, 2, kPacked, 7, s.dc, 0, 1, rop);
          PatBlt(t.dc, 0, 9, kPacked, 2, rop);
          // Up, then down, over themselves.
          BitBlt(t.dc, 0, 0, kPacked, 8, t.dc, 0, 3, rop);
          BitBlt(t.dc, 0, 4, kPacked, 7, t.dc, 0, 1, rop);
          return t.Bits();
        };
        EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "whole rows", src, dst, Fill::Solid));
      }
    }
  }
}

TEST_F(RasterBlit, EveryCodeWithinOneBitmapAndWithTransparentHatches) {
  for (WORD bits : kFormats) {
    for (int code = 0; code < 256; ++code) {
      const DWORD rop = static_cast<DWORD>(code) << 16;
      for (Fill brush : {Fill::Colours, Fill::HatchClear}) {
        auto draw = [&] {
          Target t(bits, brush, brush == Fill::HatchClear);
          // Down and right, up and left, and along one row, over themselves.
          BitBlt(t.dc, 3, 2, 30, 8, t.dc, 1, 1, rop);
          BitBlt(t.dc, 0, 0, 31, 9, t.dc, 5, 2, rop);
          BitBlt(t.dc, 4, 3, 30, 2, t.dc, 0, 3, rop);
          BitBlt(t.dc, 0, 1, kW, 6, t.dc, 0, 3, rop);
          PatBlt(t.dc, 1, 1, 35, 9, rop);  // refused for codes that read a source
          return t.Bits();
        };
        EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "overlap", bits, bits, brush));
      }
    }
  }
}

TEST_F(RasterBlit, EveryCodeFromEveryDibFormat) {
  for (WORD dst : kFormats) {
    for (WORD src : kFormats) {
      const DibSource dib(src);
      for (int code = 0; code < 256; ++code) {
        const DWORD rop = static_cast<DWORD>(code) << 16;
        const Fill brush = code % 2 ? Fill::Colours : Fill::Solid;
        auto draw = [&] {
          Target t(dst, brush, code % 3 == 0);
          StretchDIBits(t.dc, 3, 2, 33, 8, 6, 1, 33, 8, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                        rop);
          return t.Bits();
        };
        EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "dib", src, dst, brush));
      }
    }
  }
}

// Fills of rows long enough for the repeated stores: whole rows, rectangles inside them at
// every phase of a pixel, shapes, in a clip of several rectangles or none.
TEST_F(RasterBlit, LongFillsAtEveryPhaseOfAPixel) {
  constexpr INT kWide = 600;
  for (WORD bits : kFormats) {
    for (Fill brush : {Fill::Solid, Fill::Colours, Fill::Mono}) {
      for (bool clipped : {false, true}) {
        auto draw = [&] {
          Target t(bits, brush, false, kWide);
          if (clipped) {
            HRGN clip = CreateRectRgn(0, 0, kWide, 4);
            HRGN part = CreateRectRgn(7, 3, 590, 11);
            CombineRgn(clip, clip, part, RGN_OR);
            SelectClipRgn(t.dc, clip);
            DeleteObject(part);
            DeleteObject(clip);
          }
          PatBlt(t.dc, 0, 0, kWide, kH, PATCOPY);
          for (INT x = 0; x < 12; ++x) {
            PatBlt(t.dc, static_cast<INT>(1 + x), x, static_cast<INT>(580 - x * 7), 1, PATCOPY);
          }
          const RECT box{5, 2, 597, 9};
          FillRect(t.dc, &box, t.brush);
          Rectangle(t.dc, 3, 6, 599, 11);
          const POINT wedge[] = {{0, 0}, {599, 3}, {20, 10}};
          Polygon(t.dc, wedge, 3);
          return t.Bits();
        };
        EXPECT_SAME_BOTH_WAYS(
            draw, Describe(PATCOPY, clipped ? "long clipped" : "long", bits, bits, brush));
      }
    }
  }
}

TEST_F(RasterBlit, StretchesGrowShrinkAndMirrorInEveryMode) {
  const DWORD rops[] = {SRCCOPY, SRCAND, SRCINVERT, MERGEPAINT, 0x00B8074A, 0x001B0000};
  struct Geometry {
    INT x, y, w, h, sx, sy, sw, sh;
  };
  const Geometry shapes[] = {
      {1, 1, 35, 9, 2, 1, 17, 4},     // about twice
      {1, 1, 12, 4, 0, 0, 30, 10},    // about a third
      {30, 9, -25, -7, 3, 2, 12, 8},  // mirrored both ways
      {0, 0, 37, 11, -4, -2, 20, 9},  // partly outside the source
  };
  for (WORD dst : kFormats) {
    for (WORD src : kFormats) {
      for (INT mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
        for (DWORD rop : rops) {
          for (const Geometry& g : shapes) {
            auto draw = [&] {
              Target t(dst, Fill::Colours, true);
              Source s(src);
              SetStretchBltMode(t.dc, mode);
              StretchBlt(t.dc, g.x, g.y, g.w, g.h, s.dc, g.sx, g.sy, g.sw, g.sh, rop);
              return t.Bits();
            };
            EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "stretch", src, dst, Fill::Colours) +
                                            " mode " + std::to_string(mode) + " width " +
                                            std::to_string(g.w));
          }
        }
      }
    }
  }
}

// The rows of the wide stretches below, and where a stretch goes from.
constexpr INT kSourceWide = 160;
constexpr INT kTargetWide = 170;
struct Geometry {
  INT x, w, sx, sw;
};

// Stretches of rows wide enough to go through byte shuffles, at ratios that spread 16
// destination bytes over 16 source bytes and over 32, mirrored, reaching the source's last
// column, onto whole rows and into a clip of several spans a row.
TEST_F(RasterBlit, WideStretchesAtManyRatios) {
  const Geometry shapes[] = {
      {0, 170, 0, 85},      // twice
      {3, 160, 50, 110},    // a little wider, to the source's edge
      {0, 165, 0, 160},     // about the same
      {1, 80, 0, 160},      // half
      {2, 100, 7, 150},     // two thirds
      {5, 50, 0, 160},      // a third: wider than two shuffles reach
      {160, -150, 0, 80},   // mirrored, twice
      {150, -70, 20, 140},  // mirrored, half
  };
  for (WORD bits : {WORD{8}, WORD{24}}) {
    for (INT mode : {COLORONCOLOR, BLACKONWHITE}) {
      for (DWORD rop : {SRCCOPY, SRCINVERT}) {
        for (bool clipped : {false, true}) {
          for (const Geometry& g : shapes) {
            auto draw = [&] {
              Target t(bits, Fill::Solid, false, kTargetWide);
              if (clipped) {
                HRGN clip = CreateRectRgn(0, 0, 60, kH);
                HRGN part = CreateRectRgn(70, 2, 169, 9);
                CombineRgn(clip, clip, part, RGN_OR);
                SelectClipRgn(t.dc, clip);
                DeleteObject(part);
                DeleteObject(clip);
              }
              Source s(bits, kSourceWide);
              SetStretchBltMode(t.dc, mode);
              StretchBlt(t.dc, g.x, 0, g.w, kH, s.dc, g.sx, 1, g.sw, 9, rop);
              return t.Bits();
            };
            EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "wide stretch", bits, bits, Fill::Solid) +
                                            " mode " + std::to_string(mode) + " width " +
                                            std::to_string(g.w) + (clipped ? " clipped" : ""));
          }
        }
      }
    }
  }
}

// Stretches by simple ratios (which repeat their shuffles along the row) seen through a clip
// whose rows start further in on each row, so that the shuffles of a row begin anywhere in
// the repeat.
TEST_F(RasterBlit, RepeatingStretchesFromAnyColumn) {
  const Geometry shapes[] = {
      {0, 170, 0, 85},      // twice
      {1, 80, 0, 160},      // half
      {0, 160, 0, 120},     // four thirds
      {2, 100, 10, 150},    // two thirds
      {150, -70, 20, 140},  // mirrored, half
  };
  for (WORD bits : {WORD{8}, WORD{24}}) {
    for (DWORD rop : {SRCCOPY, SRCINVERT}) {
      for (const Geometry& g : shapes) {
        auto draw = [&] {
          Target t(bits, Fill::Solid, false, kTargetWide);
          HRGN clip = CreateRectRgn(0, 0, 0, 0);
          for (INT y = 0; y < kH; ++y) {
            HRGN row = CreateRectRgn(static_cast<INT>(1 + 5 * y), y,
                                     static_cast<INT>(kTargetWide - 2 * y), static_cast<INT>(y + 1));
            CombineRgn(clip, clip, row, RGN_OR);
            DeleteObject(row);
          }
          SelectClipRgn(t.dc, clip);
          DeleteObject(clip);
          Source s(bits, kSourceWide);
          SetStretchBltMode(t.dc, COLORONCOLOR);
          StretchBlt(t.dc, g.x, 0, g.w, kH, s.dc, g.sx, 1, g.sw, 9, rop);
          return t.Bits();
        };
        EXPECT_SAME_BOTH_WAYS(draw, Describe(rop, "repeating stretch", bits, bits, Fill::Solid) +
                                        " width " + std::to_string(g.w));
      }
    }
  }
}

}  // namespace
