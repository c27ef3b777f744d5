// Import of Windows metafile records into actions (metafiles written word by word in the
// published format) and export of actions through the metafile DC (the records read back),
// which is where the output device's metafile-target rules show.
#include <gtest/gtest.h>

#include "foundation/color.h"
#include "foundation/nativeobjects.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metatextactions.h"
#include "output/virtualdevice.h"
#include "output/windowsmetafile.h"
#include "outputfixture.h"
#include "wmffixture.h"

namespace {

using namespace wmftest;

// Checks both directions between Windows metafile records and GDIMetaFile actions. On import,
// Import packs hand-written records into a metafile handle, runs ImportWindowsMetaFile and returns
// the actions; Types then gives their order and Nth their contents, both counting from the fourth
// action on. On export, Drawn records calls on an OutputDevice as actions and Exported turns these
// into records, which Find searches. Records such as META_LINETO and META_RECTANGLE hold y before
// x and bottom, right, top, left, so their words look reversed against the calls.
class WmfImportTest : public outtest::MachineTest {
 protected:
  // The metafile of the records imported with an identity mapping at 1000 x 1000, the
  // three actions every import starts with taken off.
  GDIMetaFile Import(const std::vector<Words>& rRecords, const Size& rSize = Size(1000, 1000)) {
    const uint16_t hMetaFile = HandleOf(MetaFileWords(rRecords));
    EXPECT_NE(hMetaFile, 0);
    GDIMetaFile aMtf;
    ImportWindowsMetaFile(hMetaFile, rSize, WMF_MM_ANISOTROPIC, aMtf);
    win16::DeleteMetaFile(hMetaFile);
    return aMtf;
  }
  // Import leaves the three opening actions in the metafile; the default nFrom skips them, and 0
  // shows them.
  static std::vector<uint16_t> Types(const GDIMetaFile& rMtf, uint32_t nFrom = 3) {
    std::vector<uint16_t> a;
    for (uint32_t i = nFrom; i < rMtf.GetActionCount(); ++i)
      a.push_back(rMtf.GetAction(i)->GetType());
    return a;
  }
  template <class T>
  static const T& Nth(const GDIMetaFile& rMtf, uint32_t n) {
    // The cast is unchecked, so T must be the class of that action; comparing Types first with
    // ASSERT_EQ stops a test before a wrong cast. Index 0 is the same action as the first element
    // of Types.
    return static_cast<const T&>(*rMtf.GetAction(3 + n));
  }
};

// A COLORREF is 0x00BBGGRR and a record stores its low word first, so blue is written as 0, kBlue
// and red as 0x00FF, 0.
constexpr uint16_t kBlue = 0x00FF;  // the high word of blue

TEST_F(WmfImportTest, StartsWithPenBrushAndRasterOpAndEndsInTheUnitOfTheMappingMode) {
  const uint16_t hMetaFile = HandleOf(MetaFileWords({}));
  for (auto [nMode, eUnit] : {std::pair{WMF_MM_TEXT, MAP_PIXEL},
                              {WMF_MM_LOMETRIC, MAP_10TH_MM},
                              {WMF_MM_LOENGLISH, MAP_100TH_INCH},
                              {WMF_MM_HIENGLISH, MAP_1000TH_INCH},
                              {WMF_MM_TWIPS, MAP_TWIP},
                              {WMF_MM_ANISOTROPIC, MAP_100TH_MM}}) {
    GDIMetaFile aMtf;
    ImportWindowsMetaFile(hMetaFile, Size(30, 40), nMode, aMtf);
    EXPECT_EQ(Types(aMtf, 0), (std::vector<uint16_t>{META_PEN_ACTION, META_FILLBRUSH_ACTION,
                                                     META_RASTEROP_ACTION}));
    EXPECT_EQ(aMtf.GetPrefMapMode().GetMapUnit(), eUnit);
    EXPECT_EQ(aMtf.GetPrefSize(), Size(30, 40));
  }
  win16::DeleteMetaFile(hMetaFile);
}

TEST_F(WmfImportTest, CoordinatesMapFromTheWindowToTheSizeGiven) {
  // Window origin (10, 10) and extent (100, -100) onto 200 x 200: x' = 2 (x - 10),
  // y' = -2 (y - 10).
  const GDIMetaFile aMtf = Import(
      {Rec(win16::META_SETWINDOWORG, {10, 10}),
       Rec(win16::META_SETWINDOWEXT, {static_cast<uint16_t>(-100), 100}),
       Rec(win16::META_MOVETO, {20, 60}),
       Rec(win16::META_LINETO, {static_cast<uint16_t>(-40), 110}),
       Rec(win16::META_RECTANGLE, {20, 30, 15, 11}),
       Rec(win16::META_ROUNDRECT, {4, 6, 20, 30, 15, 11}), Rec(win16::META_OFFSETCLIPRGN, {5, 7})},
      Size(200, 200));
  // The brush has not changed: it is not written again.
  ASSERT_EQ(Types(aMtf), (std::vector<uint16_t>{META_LINE_ACTION, META_RECT_ACTION,
                                                META_RECT_ACTION, META_MOVECLIPREGION_ACTION}));
  // META_MOVETO only sets the start and gives no action of its own. From y 20, x 60 come 2 * (60 -
  // 10) = 100 and -2 * (20 - 10) = -20.
  EXPECT_EQ(Nth<MetaLineAction>(aMtf, 0).aStartPoint, Point(100, -20));
  EXPECT_EQ(Nth<MetaLineAction>(aMtf, 0).aEndPoint, Point(200, 100));
  // Right 30 and bottom 20 map to 40 and -20. The mirrored axis leaves the bottom a smaller number
  // than the top, and the two are not swapped.
  EXPECT_EQ(Nth<MetaRectAction>(aMtf, 1).aRect, Rectangle(2, -10, 40, -20));
  EXPECT_EQ(Nth<MetaRectAction>(aMtf, 2).nHorzRound, 12u);
  EXPECT_EQ(Nth<MetaRectAction>(aMtf, 2).nVertRound, 8u) << "the magnitude of a mirrored extent";
  // An offset is a distance: 7 and 5 are scaled to 14 and -10, but the window origin is not taken
  // off.
  EXPECT_EQ(Nth<MetaMoveClipRegionAction>(aMtf, 3).nDX, 14);
  EXPECT_EQ(Nth<MetaMoveClipRegionAction>(aMtf, 3).nDY, -10);
}

TEST_F(WmfImportTest, ZeroWindowExtentsMapAsTheIdentity) {
  for (const Size& rSize : {Size(0, 0), Size(1000, 1000)}) {
    const GDIMetaFile aMtf =
        Import({Rec(win16::META_SETWINDOWEXT, {0, 0}), Rec(win16::META_SETWINDOWORG, {1, 2}),
                Rec(win16::META_LINETO, {static_cast<uint16_t>(-30000), 30000})},
               rSize);
    ASSERT_EQ(Types(aMtf), std::vector<uint16_t>{META_LINE_ACTION});
    // An extent of 0 cannot be divided by, so the scale is 1 and only the origin counts: 30000 - 2
    // = 29998 and -30000 - 1 = -30001.
    EXPECT_EQ(Nth<MetaLineAction>(aMtf, 0).aEndPoint, Point(29998, -30001));
  }
  // An extent of 0 in the caller's size, and the file's none.
  const GDIMetaFile aMtf = Import({Rec(win16::META_LINETO, {7, 5})}, Size(0, 0));
  EXPECT_EQ(Nth<MetaLineAction>(aMtf, 0).aEndPoint, Point(5, 7));
}

TEST_F(WmfImportTest, RasterOpsOfTheLineModes) {
  const GDIMetaFile aMtf = Import({Rec(win16::META_SETROP2, {win16::R2_NOT}),
                                   Rec(win16::META_SETROP2, {win16::R2_XORPEN}),
                                   Rec(win16::META_SETROP2, {win16::R2_MASKPEN}),
                                   Rec(win16::META_SETROP2, {win16::R2_NOTXORPEN}),
                                   Rec(win16::META_SETROP2, {win16::R2_MERGEPEN}),
                                   Rec(win16::META_SETROP2, {win16::R2_COPYPEN})});
  std::vector<uint16_t> aOps;
  for (uint32_t i = 0; i < 6; ++i) aOps.push_back(Nth<MetaRasterOpAction>(aMtf, i).nRasterOp);
  EXPECT_EQ(aOps, (std::vector<uint16_t>{ROP_OVERPAINT, ROP_XOR, ROP_AND, ROP_NOTXOR, ROP_OR,
                                         ROP_OVERPAINT}));
}

TEST_F(WmfImportTest, SaveLevelsBecomePushAndPopAndOpenOnesAreClosed) {
  const GDIMetaFile aMtf =
      Import({Rec(win16::META_RESTOREDC, {static_cast<uint16_t>(-1)}), Rec(win16::META_SAVEDC, {}),
              Rec(win16::META_SAVEDC, {}), Rec(win16::META_SETWINDOWORG, {0, 50}),
              Rec(win16::META_RESTOREDC, {0xFFFF}), Rec(win16::META_LINETO, {0, 50})});
  // The restore with nothing saved gives no action. Two saves and one restore leave a level open,
  // which the last pop closes after the line.
  EXPECT_EQ(Types(aMtf), (std::vector<uint16_t>{META_PUSH_ACTION, META_PUSH_ACTION, META_POP_ACTION,
                                                META_LINE_ACTION, META_POP_ACTION}));
  EXPECT_EQ(Nth<MetaLineAction>(aMtf, 3).aEndPoint, Point(50, 0)) << "the origin came back";
}

TEST_F(WmfImportTest, BrushIsWrittenOnlyBeforeTheNextFilledShape) {
  const GDIMetaFile aMtf = Import(
      {Rec(win16::META_SETBKMODE, {win16::TRANSPARENT}), Rec(win16::META_SETBKCOLOR, {0x00FF, 0}),
       Rec(win16::META_CREATEBRUSHINDIRECT, {win16::BS_SOLID, 0, kBlue, 0}),
       Rec(win16::META_SELECTOBJECT, {0}), Rec(win16::META_LINETO, {1, 1}),
       Rec(win16::META_ARC, {0, 0, 0, 0, 9, 9, 0, 0}), Rec(win16::META_ELLIPSE, {9, 9, 0, 0}),
       Rec(win16::META_PIE, {0, 0, 0, 0, 9, 9, 0, 0})});
  // Background mode, background colour and the selected brush give no action by themselves. The
  // line and the arc fill nothing, so the brush waits for the ellipse, and the pie finds it
  // already written.
  ASSERT_EQ(Types(aMtf),
            (std::vector<uint16_t>{META_LINE_ACTION, META_ARC_ACTION, META_FILLBRUSH_ACTION,
                                   META_ELLIPSE_ACTION, META_PIE_ACTION}));
  const Brush& rBrush = Nth<MetaFillBrushAction>(aMtf, 2).aBrush;
  EXPECT_EQ(rBrush.GetStyle(), BRUSH_SOLID);
  // The one brush action joins three records: solid blue from the brush, the transparent flag from
  // the background mode, and red as fill colour from the background colour.
  EXPECT_TRUE(rBrush.GetTransparentFlag());
  EXPECT_TRUE(rBrush.GetColor().IsRGBEqual(ColorFromColorRef(win16::RGB(0, 0, 255))));
  EXPECT_TRUE(rBrush.GetFillColor().IsRGBEqual(ColorFromColorRef(win16::RGB(255, 0, 0))));
}

TEST_F(WmfImportTest, ObjectsTakeTheLowestFreeSlotAndUnknownIndexesAreIgnored) {
  const GDIMetaFile aMtf = Import({
      Rec(win16::META_CREATEPENINDIRECT, {win16::PS_DASH, 3, 0, 0x00FF, 0}),  // slot 0
      Rec(win16::META_CREATEPALETTE, {0x300, 0}),                             // slot 1
      Rec(win16::META_CREATEPENINDIRECT, {win16::PS_DOT, 1, 0, 0, kBlue}),    // slot 2
      Rec(win16::META_DELETEOBJECT, {0}),
      Rec(win16::META_CREATEPENINDIRECT, {win16::PS_NULL, 0, 0, 0, 0}),  // slot 0 again
      Rec(win16::META_SELECTOBJECT, {2}),
      Rec(win16::META_SELECTOBJECT, {0}),
      Rec(win16::META_SELECTOBJECT, {1}),
      Rec(win16::META_SELECTOBJECT, {99}),
      Rec(win16::META_DELETEOBJECT, {99}),
      Rec(win16::META_SELECTOBJECT, {}),
  });
  // If the palette took no slot, the dotted pen would sit in slot 1 and selecting 2 would find
  // nothing; if slot 0 were not reused, the same would happen to the null pen. Selecting the
  // palette's slot, index 99 or no index at all adds no action.
  ASSERT_EQ(Types(aMtf), (std::vector<uint16_t>{META_PEN_ACTION, META_PEN_ACTION}));
  EXPECT_EQ(Nth<MetaPenAction>(aMtf, 0).aPen.GetStyle(), PEN_DOT);
  EXPECT_EQ(Nth<MetaPenAction>(aMtf, 1).aPen.GetStyle(), PEN_NULL);
}

TEST_F(WmfImportTest, FontsTakeTheMagnitudeOfTheirHeightAndTurnWithAMirroredWindow) {
  // Builds the LOGFONT words of a font record: height, width, escapement, orientation, weight,
  // then byte pairs. 0x0101 sets italic in its low byte and underline in its high byte.
  auto Font = [](int16_t nHeight, int16_t nEscapement) {
    Words w = {static_cast<uint16_t>(nHeight),
               0,
               static_cast<uint16_t>(nEscapement),
               0,
               700,
               0x0101,
               0x0000,
               0,
               0};
    for (char c : std::string("Arial\0\0\0", 8)) (void)c;
    // Two characters go into a word, the first in the low byte: 0x7241 is 'A', 'r', and the zero
    // high byte of 0x006C ends the name.
    w.insert(w.end(), {0x7241, 0x6169, 0x006C});  // "Arial"
    return Rec(win16::META_CREATEFONTINDIRECT, w);
  };
  const GDIMetaFile aMtf = Import(
      {Font(-20, 0), Rec(win16::META_SELECTOBJECT, {0}), Rec(win16::META_TEXTOUT, {1, 'A', 5, 6}),
       Font(20, 0), Rec(win16::META_SELECTOBJECT, {1}), Rec(win16::META_TEXTOUT, {1, 'B', 5, 6}),
       Rec(win16::META_SETWINDOWEXT, {1000, static_cast<uint16_t>(-1000)}), Font(-20, 900),
       Rec(win16::META_SELECTOBJECT, {2}), Rec(win16::META_TEXTOUT, {1, 'C', 5, 6})});
  ASSERT_EQ(Types(aMtf),
            (std::vector<uint16_t>{META_FONT_ACTION, META_TEXT_ACTION, META_FONT_ACTION,
                                   META_TEXT_ACTION, META_FONT_ACTION, META_TEXT_ACTION}));
  // The :: is needed because the lambda Font hides the class of that name in this test.
  const ::Font& rFirst = Nth<MetaFontAction>(aMtf, 0).aFont;
  EXPECT_EQ(rFirst.GetSize().Height(), 20);
  EXPECT_EQ(String(rFirst.GetName()), String("Arial"));
  EXPECT_NE(rFirst.GetItalic(), 0);
  EXPECT_EQ(rFirst.GetUnderline(), 1);
  EXPECT_EQ(Nth<MetaFontAction>(aMtf, 2).aFont.GetSize().Height(), 20);
  // The window extent of -1000 mirrors x, and a mirrored picture turns the other way round: 900
  // tenths of a degree become 3600 - 900 = 2700.
  EXPECT_EQ(Nth<MetaFontAction>(aMtf, 4).aFont.GetOrientation(), 2700);
  EXPECT_EQ(Nth<MetaTextAction>(aMtf, 1).aPoint, Point(6, 5));
  EXPECT_EQ(String(Nth<MetaTextAction>(aMtf, 5).aText), String("C"));
}

TEST_F(WmfImportTest, ExtTextOutDistancesBecomePositions) {
  const GDIMetaFile aMtf = Import({
      // y, x, count, options 0, "abc", distances 10, 10, 10.
      Rec(win16::META_EXTTEXTOUT, {4, 3, 3, 0, 0x6261, 0x0063, 10, 10, 10}),
      // With a clip rectangle, signed distances.
      Rec(win16::META_EXTTEXTOUT,
          {4, 3, 2, win16::ETO_CLIPPED, 0, 0, 9, 9, 0x6261, static_cast<uint16_t>(-4), 7}),
      // Without distances.
      Rec(win16::META_EXTTEXTOUT, {4, 3, 2, 0, 0x6261}),
      // A count past the record's characters: cut to what it holds.
      Rec(win16::META_EXTTEXTOUT, {4, 3, 500, 0, 0x6261}),
  });
  ASSERT_EQ(Types(aMtf), (std::vector<uint16_t>{META_TEXTARRAY_ACTION, META_TEXTARRAY_ACTION,
                                                META_TEXT_ACTION, META_TEXT_ACTION}));
  const auto& rFirst = Nth<MetaTextArrayAction>(aMtf, 0);
  // The positions are running sums, 10 and 10 + 10 = 20. The third distance lies behind the last
  // character and is dropped, so three characters give two positions.
  ASSERT_EQ(rFirst.GetPositionCount(), 2u);
  EXPECT_EQ(rFirst.pPositions[0], 10);
  EXPECT_EQ(rFirst.pPositions[1], 20);
  EXPECT_EQ(rFirst.aPoint, Point(3, 4));
  EXPECT_EQ(Nth<MetaTextArrayAction>(aMtf, 1).pPositions[0], -4);
  EXPECT_EQ(String(Nth<MetaTextAction>(aMtf, 3).aText), String("ab"));
}

TEST_F(WmfImportTest, PolygonsTakeNoMorePointsThanTheRecordHolds) {
  const GDIMetaFile aMtf = Import({
      Rec(win16::META_POLYLINE, {3, 0, 0, 5, 5, 9, 0}),
      Rec(win16::META_POLYGON, {60000, 0, 0, 5, 5}),
      Rec(win16::META_POLYPOLYGON, {2, 2, 1, 0, 0, 1, 1, 2, 2}),
      Rec(win16::META_POLYPOLYGON, {2, 2, 9, 0, 0, 1, 1, 2, 2}),  // more points than it holds
  });
  ASSERT_EQ(Types(aMtf), (std::vector<uint16_t>{META_POLYLINE_ACTION, META_POLYGON_ACTION,
                                                META_POLYPOLYGON_ACTION}));
  // A count of 60000 is cut to the two points that are there. The second poly-polygon, whose
  // counts 2 and 9 ask for more than its three points, is dropped as a whole instead.
  EXPECT_EQ(Nth<MetaPolygonAction>(aMtf, 1).aPoly.GetSize(), 2u);
  const PolyPolygon& r = Nth<MetaPolyPolygonAction>(aMtf, 2).aPolyPoly;
  ASSERT_EQ(r.Count(), 2u);
  EXPECT_EQ(r.GetObject(1).GetPoint(0), Point(2, 2));
}

TEST_F(WmfImportTest, BlitsBringTheirPictureBetweenTwoRasterOps) {
  // A 1 x 1 24-bit DIB: header, then one row of 4 bytes.
  Words aDib = {40, 0, 1, 0, 1, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00FF, 0};
  // Raster op 0x00CC0020 with its low word first, colour usage, source height, width, y and x,
  // then destination height 9, width 19, y 5 and x 4.
  Words aStretchDib = {0x0020, 0x00CC, win16::DIB_RGB_COLORS, 1, 1, 0, 0, 9, 19, 5, 4};
  aStretchDib.insert(aStretchDib.end(), aDib.begin(), aDib.end());
  Words aCut = aStretchDib;
  // The row of the 24-bit pixel is 3 bytes padded to 4, so two words less leave the header without
  // its bits.
  aCut.resize(aCut.size() - 2);  // the row does not fit
  const GDIMetaFile aMtf =
      Import({Rec(win16::META_SETROP2, {win16::R2_XORPEN}),
              Rec(win16::META_STRETCHDIB, aStretchDib), Rec(win16::META_STRETCHDIB, aCut)});
  // First the line mode, then for both blits a raster op before and one after. The cut DIB gives
  // no picture, but its pair of raster ops is still written.
  ASSERT_EQ(Types(aMtf), (std::vector<uint16_t>{META_RASTEROP_ACTION, META_RASTEROP_ACTION,
                                                META_BMPSCALE_ACTION, META_RASTEROP_ACTION,
                                                META_RASTEROP_ACTION, META_RASTEROP_ACTION}));
  const auto& rBmp = Nth<MetaBmpScaleAction>(aMtf, 2);
  EXPECT_EQ(rBmp.aPoint, Point(4, 5));
  // Width 19 and height 9 become 20 and 10, as when both edges are counted: x 4 to 23 and y 5 to
  // 14.
  EXPECT_EQ(rBmp.aSize, Size(20, 10));
  EXPECT_EQ(rBmp.aBitmap.GetSizePixel(), Size(1, 1));
  EXPECT_EQ(Nth<MetaRasterOpAction>(aMtf, 3).nRasterOp, ROP_XOR) << "the line mode again";
}

// ---- Export --------------------------------------------------------------------------------

class WmfExportTest : public outtest::MachineTest {
 protected:
  // The records of the metafile's export, taken apart; the handle is deleted.
  static std::vector<Record> Exported(const GDIMetaFile& rMtf) {
    const uint16_t hMetaFile = ExportWindowsMetaFile(rMtf, WMF_MM_ANISOTROPIC);
    EXPECT_NE(hMetaFile, 0);
    std::vector<Record> a = RecordsOf(hMetaFile);
    win16::DeleteMetaFile(hMetaFile);
    return a;
  }
  // A metafile in 1/100 mm recorded from the drawing, its preferred size given.
  static GDIMetaFile Drawn(const std::function<void(OutputDevice&)>& rDraw,
                           const Size& rSize = Size(1000, 1000)) {
    VirtualDevice aDev;
    // Set before the recording starts, so the map mode does not become an action; the metafile
    // gets it below as its preferred map mode instead.
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    GDIMetaFile aMtf;
    aMtf.Record(aDev);
    aDev.EnableOutput(false);
    rDraw(aDev);
    aMtf.Stop();
    aMtf.SetPrefSize(rSize);
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    return aMtf;
  }
};

TEST_F(WmfExportTest, LargePicturesAreScaledToFitTheWindowExtent) {
  const GDIMetaFile aMtf =
      Drawn([](OutputDevice& r) { r.DrawLine(Point(2000, 1000), Point(64000, 8000)); },
            Size(64000, 8000));
  const std::vector<Record> a = Exported(aMtf);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a[0].nFunction, win16::META_SETWINDOWEXT);
  // Window extents are signed 16-bit words, at most 32767, so 64000 x 8000 is halved to 32000 x
  // 4000 and the line with it: 2000, 1000 becomes 1000, 500. The height comes first in the record.
  EXPECT_EQ(a[0].aParams, (Words{4000, 32000}));
  const Record* pMove = Find(a, win16::META_MOVETO);
  const Record* pLine = Find(a, win16::META_LINETO);
  ASSERT_TRUE(pMove && pLine);
  EXPECT_EQ(pMove->aParams, (Words{500, 1000}));
  EXPECT_EQ(pLine->aParams, (Words{4000, 32000}));
  EXPECT_EQ(aMtf.GetActionCount(), 1u);
}

TEST_F(WmfExportTest, TextWithoutPositionsIsLeftOut) {
  GDIMetaFile aMtf;
  aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
  aMtf.AddAction(new MetaTextArrayAction(Point(1, 1), String("abc"), nullptr, 0, 0xFFFF));
  // Find points into the vector it is given, here a temporary, so the result can be compared in
  // this statement but not kept.
  EXPECT_EQ(Find(Exported(aMtf), win16::META_EXTTEXTOUT), nullptr);
}

// What the output device does differently when its DC is a metafile's, seen in the records.
TEST_F(WmfExportTest, MetaFileTargetRules) {
  Bitmap aBitmap;
  {
    VirtualDevice aSource;
    ASSERT_TRUE(aSource.SetOutputSizePixel(Size(10, 10)));
    aBitmap = aSource.SaveToBitmap(Point(), Size(10, 10));
    aBitmap = Bitmap(aBitmap);
  }
  struct Case {
    const char* pName;
    std::function<void(OutputDevice&)> aDraw;
    std::function<void(const std::vector<Record>&)> aCheck;
  };
  const Case aCases[] = {
      {"push and pop save and restore the DC",
       [](OutputDevice& r) {
         r.Push();
         r.SetPen(Pen(Color(COL_RED)));
         r.Pop();
       },
       [](const std::vector<Record>& a) {
         ASSERT_NE(Find(a, win16::META_SAVEDC), nullptr);
         ASSERT_NE(Find(a, win16::META_RESTOREDC), nullptr);
         // 0xFFFF is -1, the level saved last, and not an absolute level number.
         EXPECT_EQ(Find(a, win16::META_RESTOREDC)->aParams, Words{0xFFFF});
       }},
      {"a first clip rectangle is intersected, a region is never selected",
       [](OutputDevice& r) {
         r.IntersectClipRect(Rectangle(100, 200, 299, 399));
         r.SetClipRegion(Region(Rectangle(0, 0, 50, 50)));
         // Drawing after the region is set gives a clip that is applied late the chance to show up
         // in the records.
         r.DrawLine(Point(0, 0), Point(10, 10));
       },
       [](const std::vector<Record>& a) {
         ASSERT_NE(Find(a, win16::META_INTERSECTCLIPRECT), nullptr);
         // Rectangle includes its right and bottom, GDI does not: 399 and 299 are written as 400
         // and 300, before top and left.
         EXPECT_EQ(Find(a, win16::META_INTERSECTCLIPRECT)->aParams, (Words{400, 300, 200, 100}));
         EXPECT_EQ(Find(a, win16::META_SELECTCLIPREGION), nullptr);
       }},
      {"a filled rectangle without pen or height is a line",
       [](OutputDevice& r) {
         r.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
         r.SetFillBrush(Brush(Color(COL_BLUE), BRUSH_SOLID));
         r.DrawRect(Rectangle(10, 20, 90, 20));
       },
       [](const std::vector<Record>& a) {
         EXPECT_EQ(Find(a, win16::META_RECTANGLE), nullptr);
         EXPECT_EQ(Find(a, win16::META_PATBLT), nullptr);
         ASSERT_NE(Find(a, win16::META_LINETO), nullptr);
         // LineTo leaves out its end point, so the line goes to 91 to cover x 90.
         EXPECT_EQ(Find(a, win16::META_LINETO)->aParams, (Words{20, 91}));
       }},
      {"a rectangle without pen is drawn, not blitted",
       [](OutputDevice& r) {
         r.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
         r.DrawRect(Rectangle(10, 20, 90, 60));
       },
       [](const std::vector<Record>& a) {
         EXPECT_EQ(Find(a, win16::META_PATBLT), nullptr);
         ASSERT_NE(Find(a, win16::META_RECTANGLE), nullptr);
         // Right 90 and bottom 60 grow by 2: one because GDI excludes these edges, one because a
         // rectangle without a pen comes out one unit smaller.
         EXPECT_EQ(Find(a, win16::META_RECTANGLE)->aParams, (Words{62, 92, 20, 10}));
       }},
      {"a scaled bitmap is cut to the clip",
       [aBitmap](OutputDevice& r) {
         r.IntersectClipRect(Rectangle(0, 0, 49, 99));
         r.DrawBitmapScaled(Point(0, 0), Size(100, 100), aBitmap);
       },
       [](const std::vector<Record>& a) {
         const Record* p = Find(a, win16::META_DIBSTRETCHBLT);
         // Either record will do, but their layouts differ: META_STRETCHDIB has a colour usage
         // word after the raster op, which moves the destination height from index 6 to 7.
         if (!p) p = Find(a, win16::META_STRETCHDIB);
         ASSERT_NE(p, nullptr);
         // Destination width and height come before its y and x, last of the fixed words.
         const size_t n = p->nFunction == win16::META_STRETCHDIB ? 7 : 6;
         EXPECT_EQ(p->aParams[n + 1], 50u) << "half the width";
         EXPECT_EQ(p->aParams[n], 100u);
       }},
      {"text with positions draws its last character alone",
       [](OutputDevice& r) {
         const int32_t aPos[] = {100, 200};
         r.DrawTextArray(Point(10, 10), String("abc"), aPos);
       },
       [](const std::vector<Record>& a) {
         std::vector<const Record*> aTexts;
         for (const Record& r : a)
           if (r.nFunction == win16::META_EXTTEXTOUT) aTexts.push_back(&r);
         ASSERT_EQ(aTexts.size(), 2u);
         // The words are y, x, count. Positions are measured from the start point, so the second
         // record draws "c" at 10 + 200 = 210.
         EXPECT_EQ(aTexts[0]->aParams[2], 2u) << "two characters first";
         EXPECT_EQ(aTexts[1]->aParams[1], 210u) << "x of the last character";
       }},
      {"stretched text without widths spreads its width evenly",
       [](OutputDevice& r) { r.DrawStretchText(Point(0, 0), String("abcd"), 400); },
       [](const std::vector<Record>& a) {
         const Record* p = Find(a, win16::META_EXTTEXTOUT);
         ASSERT_NE(p, nullptr);
         ASSERT_EQ(p->aParams.size(), 4u + 2 + 4);
         // After y, x, count, options and two words of text, the distances begin at index 6. 400
         // over 4 characters is 100 each, with 0 written for the last.
         EXPECT_EQ(Words(p->aParams.begin() + 6, p->aParams.end()), (Words{100, 100, 100, 0}));
       }},
      {"turned text goes to the metafile as a turned font, not as a picture",
       [](OutputDevice& r) {
         Font aFont(String("System"), Size(0, 300));
         aFont.SetOrientation(900);
         aFont.SetTransparent(true);
         r.SetFont(aFont);
         r.DrawText(Point(500, 500), String("up"));
       },
       [](const std::vector<Record>& a) {
         const Record* pFont = Find(a, win16::META_CREATEFONTINDIRECT);
         ASSERT_NE(pFont, nullptr);
         // The first font created need not be the turned one, so all font records are searched;
         // word 2 is the escapement in tenths of a degree.
         bool bTurned = false;
         for (const Record& r : a)
           bTurned =
               bTurned || (r.nFunction == win16::META_CREATEFONTINDIRECT && r.aParams[2] == 900);
         EXPECT_TRUE(bTurned);
         EXPECT_NE(Find(a, win16::META_EXTTEXTOUT), nullptr);
         EXPECT_EQ(Find(a, win16::META_DIBBITBLT), nullptr);
         EXPECT_EQ(Find(a, win16::META_DIBSTRETCHBLT), nullptr);
       }},
      {"a gradient keeps the clip and clips its own polygons",
       [](OutputDevice& r) {
         r.DrawGradient(Rectangle(0, 0, 99, 99),
                        Gradient(GRADIENT_LINEAR, Color(COL_RED), Color(COL_BLUE)));
       },
       [](const std::vector<Record>& a) {
         EXPECT_EQ(Find(a, win16::META_INTERSECTCLIPRECT), nullptr);
         EXPECT_EQ(Find(a, win16::META_SAVEDC), nullptr);
         ASSERT_NE(Find(a, win16::META_POLYGON), nullptr);
         for (const Record& r : a) {
           if (r.nFunction != win16::META_POLYGON) continue;
           // Word 0 is the number of points, so the coordinates start at 1. The limit is 100, one
           // past the rectangle's last unit 99, and the cast keeps a negative coordinate from
           // reading as a large number.
           for (size_t i = 1; i < r.aParams.size(); ++i)
             EXPECT_LE(static_cast<int16_t>(r.aParams[i]), 100) << "inside the rectangle";
         }
       }},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // The default size of 1000 x 1000 is exported unscaled, so the expected words are in the units
    // of the drawing. An ASSERT in a check returns only from its lambda, and the cases after it
    // still run.
    c.aCheck(Exported(Drawn(c.aDraw)));
  }
}

}  // namespace
