/*
 * Draws with raster operations, pattern fills, colour conversion and stretching on memory DCs,
 * then compares the bitmaps with pictures in which '#' is a white pixel and '.' a black one. Each
 * test selects its bitmaps and brushes into the DCs, keeps the handles they replace, draws, and
 * selects the old handles back before it reads the result and deletes its objects. That order
 * matters, because a GDI object should not be deleted while a DC still has it selected.
 */
#include "gdifixture.h"
#include "pixels.h"

namespace {

using namespace win16;

// Column c holds destination bit c & 1, source bit (c >> 1) & 1 and pattern bit (c >> 2) & 1,
// so one row of a result spells the code's whole truth table.
const std::string kDest = ".#.#.#.#";
const std::string kSource = "..##..##";
// Eight columns are enough: three bits have eight combinations, and each stands in one column.
// Column 5 is binary 101, so destination and pattern are set and the source is clear.
const std::string kPattern = "....####";

struct RopCase {
  const char* name;
  DWORD rop;
  const char* expected;
};

// The pictures can be checked by column. SRCERASE sets 2 and 6, where the source is set and the
// destination clear. PSDPxax takes the destination where the source is set and the pattern
// elsewhere, which gives columns 3, 4, 5 and 7.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, "..##..##"},       {"SRCAND", SRCAND, "...#...#"},
    {"SRCPAINT", SRCPAINT, ".###.###"},     {"SRCINVERT", SRCINVERT, ".##..##."},
    {"SRCERASE", SRCERASE, "..#...#."},     {"DSTINVERT", DSTINVERT, "#.#.#.#."},
    {"PATCOPY", PATCOPY, "....####"},       {"PATINVERT", PATINVERT, ".#.##.#."},
    {"BLACKNESS", BLACKNESS, "........"},   {"WHITENESS", WHITENESS, "########"},
    {"NOTSRCCOPY", NOTSRCCOPY, "##..##.."}, {"MERGECOPY", MERGECOPY, "......##"},
    {"DSna", 0x00220326, ".#...#.."},       {"PSDPxax", 0x00B8074A, "...###.#"},
    {"DSxn", 0x00990066, "#..##..#"},
};

// The parameter is the destination's bits per pixel; source and pattern stay monochrome.
class RopTest : public GdiTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(RopTest, EveryCodeOverMonoSourceAndPattern) {
  const UINT bits = GetParam();
  HDC dstDc = CreateCompatibleDC(0);
  HDC srcDc = CreateCompatibleDC(0);
  HBITMAP src = MaskBitmap({kSource}, 1);
  // Eight equal rows make the result independent of which pattern row meets the destination row.
  HBITMAP patternBits = MaskBitmap(std::vector<std::string>(8, kPattern), 1);
  HBRUSH brush = CreatePatternBrush(patternBits);
  DeleteObject(patternBits);  // the brush keeps its own copy
  HBITMAP oldSrc = SelectObject(srcDc, src);
  HBRUSH oldBrush = SelectObject(dstDc, brush);
  for (const RopCase& c : kRops) {
    // Each code needs a fresh destination, since the blit overwrites the bits that the truth table
    // depends on.
    HBITMAP dst = MaskBitmap({kDest}, bits);
    HBITMAP oldDst = SelectObject(dstDc, dst);
    EXPECT_TRUE(BitBlt(dstDc, 0, 0, 8, 1, srcDc, 0, 0, c.rop));
    SelectObject(dstDc, oldDst);
    EXPECT_EQ(MaskOf(dst), std::vector<std::string>{c.expected}) << c.name << " at " << bits;
    DeleteObject(dst);
  }
  SelectObject(dstDc, oldBrush);
  SelectObject(srcDc, oldSrc);
  DeleteObject(brush);
  DeleteObject(src);
  DeleteDC(srcDc);
  DeleteDC(dstDc);
}

// With 24 bits the mono source and pattern must first be turned into colours, and the same
// pictures must still come out.
INSTANTIATE_TEST_SUITE_P(MonoAndTrueColour, RopTest, ::testing::Values(1u, 24u));

using PatternTest = GdiTest;

TEST_F(PatternTest, PatBltAlignsThePatternToTheBrushOrigin) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP patternBits = MaskBitmap({"#.......", "........", "........", "........", "........",
                                    "........", "........", "........"},
                                   1);
  HBRUSH brush = CreatePatternBrush(patternBits);
  HBITMAP dst = MaskBitmap(std::vector<std::string>(10, ".........."), 1);
  HBITMAP oldDst = SelectObject(dc, dst);
  HBRUSH oldBrush = SelectObject(dc, brush);
  // The pattern's corner pixel now falls on (2, 1) and repeats every eight pixels. Row 1 + 8 = 9
  // is still inside the bitmap, but column 2 + 8 = 10 is not, so two pixels are set.
  SetBrushOrg(dc, 2, 1);
  EXPECT_FALSE(PatBlt(dc, 0, 0, 10, 10, SRCCOPY));  // a source code is refused
  EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, PATCOPY));
  SelectObject(dc, oldDst);
  const std::vector<std::string> expected = {
      "..........", "..#.......", "..........", "..........", "..........",
      "..........", "..........", "..........", "..........", "..#.......",
  };
  EXPECT_EQ(MaskOf(dst), expected);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteObject(patternBits);
  DeleteObject(dst);
  DeleteDC(dc);
}

// A negative width covers the pixels to the left of x, without x itself: from 3 - 2 = 1 up to 3.
// Five rows from row 1 run past the two-row bitmap; the surplus is clipped and the call still
// succeeds.
TEST_F(PatternTest, PatBltClipsToTheBitmapAndMirrorsNegativeSizes) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP dst = MaskBitmap({"....", "...."}, 1);
  HBITMAP old = SelectObject(dc, dst);
  EXPECT_TRUE(PatBlt(dc, 3, 1, -2, 5, WHITENESS));  // columns 1 and 2, rows 1 on
  SelectObject(dc, old);
  EXPECT_EQ(MaskOf(dst), (std::vector<std::string>{"....", ".##."}));
  DeleteObject(dst);
  DeleteDC(dc);
}

// Copying row 0 to the right pixel by pixel from the left would read column 2 after it was
// overwritten. The first blit must give "#.#.##..", and the second then moves columns 1-4 of that
// to 0-3. Shifting both ways catches a copy that runs in one fixed direction.
TEST_F(PatternTest, BitBltWithinOneBitmapCopiesOverlappingRectangles) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = MaskBitmap({"#.##....", ".#..#..."}, 1);
  HBITMAP old = SelectObject(dc, bm);
  EXPECT_TRUE(BitBlt(dc, 2, 0, 5, 2, dc, 0, 0, SRCCOPY));  // right by two
  EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 1, dc, 1, 0, SRCCOPY));  // left by one
  SelectObject(dc, old);
  EXPECT_EQ(MaskOf(bm), (std::vector<std::string>{".#.###..", ".#.#..#."}));
  DeleteObject(bm);
  DeleteDC(dc);
}

using ConversionTest = GdiTest;

TEST_F(ConversionTest, MonoSourceTakesTheDestinationTextAndBackgroundColours) {
  HDC srcDc = CreateCompatibleDC(0);
  HDC dstDc = CreateCompatibleDC(0);
  HBITMAP src = MaskBitmap({".#"}, 1);
  HBITMAP dst = CreateBitmap(2, 1, 1, 24, nullptr);
  HBITMAP oldSrc = SelectObject(srcDc, src);
  HBITMAP oldDst = SelectObject(dstDc, dst);
  // A clear source bit takes the text colour and a set bit the background colour, both from the
  // destination DC.
  SetTextColor(dstDc, RGB(255, 0, 0));
  SetBkColor(dstDc, RGB(0, 0, 255));
  SetTextColor(srcDc, RGB(0, 255, 0));  // the source DC's colours play no part
  BitBlt(dstDc, 0, 0, 2, 1, srcDc, 0, 0, SRCCOPY);
  SelectObject(dstDc, oldDst);
  EXPECT_EQ(Pixel24(dst, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Pixel24(dst, 1, 0), RGB(0, 0, 255));
  SelectObject(srcDc, oldSrc);
  DeleteObject(src);
  DeleteObject(dst);
  DeleteDC(srcDc);
  DeleteDC(dstDc);
}

TEST_F(ConversionTest, ColourSourceMatchingItsBackgroundBecomesWhite) {
  HDC srcDc = CreateCompatibleDC(0);
  HDC dstDc = CreateCompatibleDC(0);
  // The bytes of a pixel run blue, green, red; the three zeros after the nine pixel bytes are
  // padding.
  const BYTE pixels[] = {0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0};  // red, blue, green
  HBITMAP src = CreateBitmap(3, 1, 1, 24, pixels);
  HBITMAP dst = MaskBitmap({"..."}, 1);
  HBITMAP oldSrc = SelectObject(srcDc, src);
  HBITMAP oldDst = SelectObject(dstDc, dst);
  // In this direction the source DC's background colour decides: the blue pixel equals it and
  // turns white, the others turn black.
  SetBkColor(srcDc, RGB(0, 0, 255));
  BitBlt(dstDc, 0, 0, 3, 1, srcDc, 0, 0, SRCCOPY);
  SelectObject(dstDc, oldDst);
  EXPECT_EQ(MaskOf(dst), std::vector<std::string>{".#."});
  SelectObject(srcDc, oldSrc);
  DeleteObject(src);
  DeleteObject(dst);
  DeleteDC(srcDc);
  DeleteDC(dstDc);
}

using StretchTest = GdiTest;

TEST_F(StretchTest, ShrinkingFollowsTheStretchMode) {
  struct Case {
    INT mode;
    const char* expected;
  };
  HDC srcDc = CreateCompatibleDC(0);
  HDC dstDc = CreateCompatibleDC(0);
  HBITMAP src = MaskBitmap({"#.##..#."}, 1);
  HBITMAP oldSrc = SelectObject(srcDc, src);
  // Eight pixels shrink to four, so the pairs are "#.", "##", ".." and "#.". BLACKONWHITE keeps a
  // pixel white if both are white, WHITEONBLACK if either is, and COLORONCOLOR takes the first of
  // the pair and drops the second.
  for (Case c :
       {Case{BLACKONWHITE, ".#.."}, Case{WHITEONBLACK, "##.#"}, Case{COLORONCOLOR, "##.#"}}) {
    HBITMAP dst = MaskBitmap({"...."}, 1);
    HBITMAP oldDst = SelectObject(dstDc, dst);
    // The mode is read from the destination DC, so it is set there before the blit.
    SetStretchBltMode(dstDc, c.mode);
    StretchBlt(dstDc, 0, 0, 4, 1, srcDc, 0, 0, 8, 1, SRCCOPY);
    SelectObject(dstDc, oldDst);
    EXPECT_EQ(MaskOf(dst), std::vector<std::string>{c.expected}) << c.mode;
    DeleteObject(dst);
  }
  // Growing repeats pixels; a negative width mirrors.
  HBITMAP dst = MaskBitmap({"........"}, 1);
  HBITMAP oldDst = SelectObject(dstDc, dst);
  // Starting at 4 with width -4 reads columns 3 down to 0, which turns "#.##" into "##.#" before
  // each pixel is doubled.
  StretchBlt(dstDc, 0, 0, 8, 1, srcDc, 4, 0, -4, 1, SRCCOPY);  // "#.##" mirrored, doubled
  SelectObject(dstDc, oldDst);
  EXPECT_EQ(MaskOf(dst), std::vector<std::string>{"####..##"});
  DeleteObject(dst);
  SelectObject(srcDc, oldSrc);
  DeleteObject(src);
  DeleteDC(srcDc);
  DeleteDC(dstDc);
}

}  // namespace
