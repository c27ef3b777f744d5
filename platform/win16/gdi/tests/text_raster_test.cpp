// Glyph runs turned into device pixels, on the test font (Arial -10: cell 11, ascent 9,
// internal leading 1; 'H' advances 7, 'I' 3).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/fontcatalog.h"
#include "gdi/geometry.h"
#include "gdi/testfont.h"
#include "gdi/textraster.h"

namespace {

using namespace win16;
using namespace win16::gdi;

std::unique_ptr<RealizedFont> Arial10(BYTE underline = 0, INT escapement = 0) {
  LOGFONT lf;
  std::strcpy(lf.lfFaceName, "Arial");
  lf.lfHeight = -10;
  lf.lfUnderline = underline;
  lf.lfEscapement = escapement;
  TestFontProvider provider;
  return provider.Realize(MatchFace(provider.Faces(), lf), lf, 96);
}

std::string Picture(const PixelMask& m, INT left, INT top, INT width, INT height) {
  std::string out;
  for (INT y = top; y < top + height; ++y) {
    for (INT x = left; x < left + width; ++x) out += m.At(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(TextRaster, GlyphsAtTheirOffsetsWithUnderline) {
  auto f = Arial10(1);
  TextRun run = RasterizeText(*f, "HI", {0, 7}, 10, 100, 50, 0, 0);
  EXPECT_EQ(Picture(run.ink, 100, 50, 11, 11),
            "...........\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "######.##..\n"
            "...........\n"
            "##########.\n");  // underline top = ascent + descent / 2
  EXPECT_EQ(run.box.left, 100);
  EXPECT_EQ(run.box.width, 10);
  EXPECT_EQ(run.box.height, 11);
}

TEST(TextRaster, EscapementTurnsAboutTheReferencePoint) {
  auto f = Arial10(0, 900);
  // The reference point is on the baseline: the cell's top-left lies ascent above it.
  TextRun run = RasterizeText(*f, "I", {0}, 3, 20, 20, 0, -9);
  // Turned a quarter counter-clockwise the text runs upwards from the reference point (20, 20)
  // and the glyph's top points left: rows 18 and 19, columns 12 to 19.
  EXPECT_EQ(Picture(run.ink, 10, 15, 12, 6),
            "............\n"
            "............\n"
            "............\n"
            "..########..\n"
            "..########..\n"
            "............\n");
  EXPECT_EQ(run.box.left, 20 - 9);
  EXPECT_EQ(run.box.top, 20 - 3);
  EXPECT_EQ(run.box.width, 11);
  EXPECT_EQ(run.box.height, 3);
}

// A turned run keeps only what falls in the visible box: the same pixels there as the whole
// run, and, for a font far larger than the box, masks no larger than the box turned.
TEST(TextRaster, ATurnedRunIsMadeOnlyWhereItShows) {
  auto f = Arial10(1, 450);
  const Box visible{98, 40, 106, 52};
  const TextRun whole = RasterizeText(*f, "HI", {0, 7}, 10, 100, 50, 0, -9);
  const TextRun cut = RasterizeText(*f, "HI", {0, 7}, 10, 100, 50, 0, -9, visible);
  EXPECT_EQ(Picture(cut.ink, 98, 40, 8, 12), Picture(whole.ink, 98, 40, 8, 12));
  EXPECT_EQ(Picture(cut.box, 98, 40, 8, 12), Picture(whole.box, 98, 40, 8, 12));
  EXPECT_LE(cut.ink.width * cut.ink.height, 8 * 12);

  LOGFONT lf;
  std::strcpy(lf.lfFaceName, "Arial");
  lf.lfHeight = -3000;
  lf.lfEscapement = 300;
  TestFontProvider provider;
  auto huge = provider.Realize(MatchFace(provider.Faces(), lf), lf, 96);
  const uint64_t before = RasterWork();
  const TextRun run =
      RasterizeText(*huge, "WW", {0, 2000}, 4000, 0, 0, 0, -2500, Box{0, 0, 16, 16});
  EXPECT_LE(run.ink.width * run.ink.height, 16 * 16);
  EXPECT_LE(run.box.width * run.box.height, 16 * 16);
  EXPECT_GT(run.box.width * run.box.height, 0);
  EXPECT_LE(RasterWork() - before, 4000u);
}

}  // namespace
