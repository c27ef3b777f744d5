/*
 * Checks the handle rules that GDI objects and device contexts keep, and three diagnostics around
 * them: the census of live objects, the call log and the raster work total. The tests create their
 * own DCs and objects, act on them and compare handles, return values or differences in the
 * totals. Clean-up order matters, since a bitmap still selected into a DC cannot be deleted: it is
 * selected out, or its DC goes first. The call log belongs to no DC, so tests that use it switch
 * it off and clear it before they end.
 */
#include <cstring>

#include "gdifixture.h"

namespace {

using namespace win16;

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, StockObjectsAreStableAndSurviveDeletion) {
  for (INT i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
    HGDIOBJ h = GetStockObject(i);
    ASSERT_NE(h, 0) << i;
    EXPECT_EQ(GetStockObject(i), h);
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetStockObject(i), h);
    // With size 0 and no buffer, GetObject only reports the size it would need. That probes
    // whether the object is alive, which an unchanged handle value alone would not show.
    EXPECT_GT(GetObject(h, 0, nullptr), 0) << "stock object " << i << " was freed";
  }
  EXPECT_EQ(GetStockObject(9), 0);  // no stock object 9 in this version
  // SYSTEM_FIXED_FONT is 16, so 17 is the first index past the end.
  EXPECT_EQ(GetStockObject(17), 0);
}

TEST_F(ObjectsTest, GetObjectDescribesStockObjects) {
  LOGBRUSH lb;
  // ASSERT rather than EXPECT, because the structure is uninitialised and its fields mean nothing
  // unless the call filled it.
  ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), INT(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_SOLID);
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  ASSERT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), INT(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_NULL);

  LOGPEN lp;
  ASSERT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp), INT(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
  ASSERT_EQ(GetObject(GetStockObject(NULL_PEN), sizeof lp, &lp), INT(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_NULL));

  LOGFONT lf;
  ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), INT(sizeof lf));
  EXPECT_STREQ(lf.lfFaceName, "System");
  ASSERT_EQ(GetObject(GetStockObject(OEM_FIXED_FONT), sizeof lf, &lf), INT(sizeof lf));
  EXPECT_EQ(lf.lfCharSet, 255);

  WORD count = 0;
  // A palette is described by its entry count alone, a single WORD, so the answer is 2 bytes and
  // not the size of 20 entries.
  ASSERT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof count, &count), 2);
  EXPECT_EQ(count, 20);

  // A short buffer takes what fits.
  BYTE two[2] = {};
  EXPECT_EQ(GetObject(GetStockObject(WHITE_PEN), 2, two), 2);
  EXPECT_EQ(GetObject(0x7777, sizeof lp, &lp), 0);
}

TEST_F(ObjectsTest, SelectObjectAnswersThePreviousObjectAndGuardsDeletion) {
  HDC dc = CreateCompatibleDC(0);
  ASSERT_NE(dc, 0);
  // A new DC starts with BLACK_PEN, WHITE_BRUSH and SYSTEM_FONT, which the first selection of each
  // kind hands back.
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(GRAY_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
  // Palettes are selected by SelectPalette only.
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), 0);

  HBITMAP bm = CreateBitmap(8, 8, 1, 1, nullptr);
  // The DC's first bitmap is kept because selecting it back is how bm is released below.
  HBITMAP initial = SelectObject(dc, bm);
  BITMAP info;
  ASSERT_EQ(GetObject(initial, sizeof info, &info), INT(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);  // a fresh memory DC holds a 1x1 mono bitmap
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  // A selected bitmap cannot go into a second DC nor be deleted.
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bm), 0);
  EXPECT_FALSE(DeleteObject(bm));
  EXPECT_EQ(SelectObject(dc, initial), bm);
  EXPECT_NE(SelectObject(other, bm), 0);
  // Deleting a DC also releases the bitmap selected into it, so bm can be deleted next without
  // being selected out of this one.
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_FALSE(DeleteObject(bm));
  EXPECT_EQ(SelectObject(dc, 0x7777), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(ObjectsTest, CensusCountsObjectsAndDcsByKind) {
  // Counts are compared with this snapshot and not with fixed numbers, so objects that already
  // exist do not matter.
  const GdiCensus before = GetGdiCensus();
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
  LOGPALETTE lp;
  lp.palNumEntries = 1;
  HPALETTE pal = CreatePalette(&lp);
  GdiCensus now = GetGdiCensus();
  EXPECT_EQ(now.dcs, before.dcs + 1);
  EXPECT_EQ(now.bitmaps, before.bitmaps + 1);
  EXPECT_EQ(now.palettes, before.palettes + 1);
  DeleteObject(pal);
  DeleteObject(bm);
  DeleteDC(dc);
  EXPECT_EQ(GetGdiCensus(), before);
}

TEST_F(ObjectsTest, CallLogRecordsCallsWhileOn) {
  HDC dc = CreateCompatibleDC(0);
  // The DC is created before logging starts and SetTextColor runs after it stops, so neither may
  // appear in the log.
  SetGdiCallLog(true);
  SetBkColor(dc, RGB(1, 2, 3));
  PatBlt(dc, 0, 0, 1, 1, BLACKNESS);
  SetGdiCallLog(false);
  SetTextColor(dc, 0);
  // Numbers are logged in decimal: RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121, and BLACKNESS
  // is 0x42 = 66.
  const std::vector<std::string> expected = {
      "SetBkColor " + std::to_string(dc) + " 197121",
      "PatBlt " + std::to_string(dc) + " 0 0 1 1 66",
  };
  EXPECT_EQ(GetGdiCallLog(), expected);
  ClearGdiCallLog();
  EXPECT_TRUE(GetGdiCallLog().empty());
  DeleteDC(dc);
}

// The raster work grows with what a shape covers on the bitmap, not with its coordinates.
TEST_F(ObjectsTest, RasterWorkCountsWhatShapesCoverOnTheSurface) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(dc, bm);
  // The work total keeps running, so each drawing is measured as a difference.
  uint64_t before = GetGdiRasterWork();
  Rectangle(dc, 0, 0, 8, 8);
  const uint64_t small = GetGdiRasterWork() - before;
  // If this were 0, the bound below would be 0 as well and would compare nothing useful.
  EXPECT_GT(small, 0u);
  before = GetGdiRasterWork();
  Rectangle(dc, -30000, -30000, 30000, 30000);
  // The second rectangle spans 60000 by 60000 units against 8 by 8, yet may cost at most four
  // times as much, so work done outside the bitmap would break this bound at once.
  EXPECT_LE(GetGdiRasterWork() - before, 4 * small);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
}

// Drawing and text calls list their coordinates as given, lists after the fixed arguments.
TEST_F(ObjectsTest, CallLogListsDrawingAndTextCalls) {
  HDC dc = CreateCompatibleDC(0);
  const std::string d = std::to_string(dc);
  const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
  // The counts add up to the three points: two for the first polygon, one for the second.
  const INT counts[] = {2, 1};
  const INT dx[] = {7, 8};
  const RECT rect{1, 2, 3, 4};
  ClearGdiCallLog();
  SetGdiCallLog(true);
  SetPixel(dc, 1, 2, RGB(0, 0, 1));
  MoveToEx(dc, 1, 2, nullptr);
  LineTo(dc, 3, 4);
  Polyline(dc, points, 3);
  Polygon(dc, points, 3);
  PolyPolygon(dc, points, counts, 2);
  Rectangle(dc, 1, 2, 3, 4);
  RoundRect(dc, 1, 2, 3, 4, 5, 6);
  Ellipse(dc, 1, 2, 3, 4);
  Arc(dc, 1, 2, 3, 4, 5, 6, 7, 8);
  Pie(dc, 1, 2, 3, 4, 5, 6, 7, 8);
  Chord(dc, 1, 2, 3, 4, 5, 6, 7, 8);
  FillRect(dc, &rect, 0);
  InvertRect(dc, &rect);
  ExtTextOut(dc, 9, 8, ETO_OPAQUE, &rect, "ab", 2, dx);
  ExtTextOut(dc, 9, 8, 0, nullptr, "ab", 2, nullptr);
  SetGdiCallLog(false);
  // PolyPolygon logs the number of polygons, then their counts, then the points. ExtTextOut logs
  // position, options, length, rectangle and spacing; the text itself is left out, and a null
  // rectangle or spacing adds nothing, so the second call ends after its length.
  const std::vector<std::string> expected = {
      "SetPixel " + d + " 1 2 65536",
      "MoveToEx " + d + " 1 2",
      "LineTo " + d + " 3 4",
      "Polyline " + d + " 3 1 2 3 4 5 6",
      "Polygon " + d + " 3 1 2 3 4 5 6",
      "PolyPolygon " + d + " 2 2 1 1 2 3 4 5 6",
      "Rectangle " + d + " 1 2 3 4",
      "RoundRect " + d + " 1 2 3 4 5 6",
      "Ellipse " + d + " 1 2 3 4",
      "Arc " + d + " 1 2 3 4 5 6 7 8",
      "Pie " + d + " 1 2 3 4 5 6 7 8",
      "Chord " + d + " 1 2 3 4 5 6 7 8",
      "FillRect " + d + " 1 2 3 4 0",
      "InvertRect " + d + " 1 2 3 4",
      "ExtTextOut " + d + " 9 8 2 2 1 2 3 4 7 8",
      "ExtTextOut " + d + " 9 8 0 2",
  };
  EXPECT_EQ(GetGdiCallLog(), expected);
  ClearGdiCallLog();
  DeleteDC(dc);
}

}  // namespace
