// The metafile stream: golden records of every kind, flattening of nested metafiles, and
// streams that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "allocationsweep.h"
#include "bmpbytes.h"
#include "kutils/memorystream.h"
#include "metafilefixture.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "output/metametafileaction.h"
#include "output/metatextactions.h"
#include "standincensus.h"

namespace {

using mtftest::Bytes;

// Compares metafile streams byte by byte with records built by hand, and reads those same bytes
// back into actions. Header and a record's bytes make up a stream, Written and Read run the writer
// and the reader over memory, and GoldenCases supplies a table that both the round trip and the
// allocation sweep use. Further tests feed the reader unknown, oversized, damaged and cut records,
// and check how nested metafiles and bitmaps are laid out. Wherever records are built by hand, the
// header's count must equal the number of records appended, unless a mismatch is the point of the
// test.
class MetaFileStreamTest : public mtftest::MetaFileTest {};

// Builds the 47 bytes that precede the first record: 5 of magic, then 42 that include the length
// field itself (2 + 2 + 8 + 2 + 8 + 16 + 4). The defaults are what a metafile writes when no size
// or map mode was set: 1 x 1, pixels, origin (0, 0) and both scales 1/1. nCount is the number of
// records in the stream, which after flattening can differ from the number of actions.
Bytes Header(uint32_t nCount, int32_t nWidth = 1, int32_t nHeight = 1) {
  Bytes b;
  b.Str("KNGDI").U16(42).U16(200).Pt(nWidth, nHeight).U16(MAP_PIXEL).Pt(0, 0);
  b.I32(1).I32(1).I32(1).I32(1).U32(nCount);
  return b;
}

// Copies the bytes out up to GetEnd, because the buffer belongs to the local stream. A write error
// fails the test but still returns what was written.
std::vector<uint8_t> Written(const GDIMetaFile& rMtf) {
  MemoryStream aStream;
  WriteMetaFile(aStream, rMtf);
  EXPECT_EQ(aStream.GetError(), 0u);
  return std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd());
}

// The result comes from the stream's error state, not from a return value of ReadMetaFile. pError
// is optional and is filled on success too, with 0.
bool Read(const std::vector<uint8_t>& rBytes, GDIMetaFile& rMtf, uint32_t* pError = nullptr) {
  MemoryStream aStream(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  ReadMetaFile(aStream, rMtf);
  if (pError) *pError = aStream.GetError();
  return aStream.GetError() == 0;
}

// Ties an action to its record and to what must survive reading. aCheck may be null where
// comparing the action's type is enough, so callers test it before calling.
struct GoldenCase {
  const char* pName;
  std::function<MetaAction*()> aMake;
  // The 32-bit length after the type counts itself and the body but not the type: a push with no
  // body has length 4, a point 4 + 8 = 12.
  Bytes aRecord;  // type and body
  std::function<void(const MetaAction&)> aCheck;
};

// The cast is unchecked, so T must be the kind the record really holds.
template <class T>
const T& As(const MetaAction& r) {
  return static_cast<const T&>(r);
}

// Builds a new table on each call. The bitmap kinds are left out because their bitmap follows the
// record and is not part of its length; tests further down cover them. Many checks look at a late
// field of the record, since a reader that took a wrong width for an earlier field would get that
// one wrong too.
std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> a;
  a.push_back({"pixel", [] { return new MetaPixelAction(Point(-1, 2), Color(COL_RED)); },
               Bytes().U16(1).U32(18).Pt(-1, 2).Rgb(0x8000, 0, 0),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaPixelAction>(r).aPoint, Point(-1, 2));
                 // The colour went in as COL_RED but comes back as a user colour with the same
                 // components.
                 EXPECT_TRUE(As<MetaPixelAction>(r).aColor.IsUserColor());
                 EXPECT_EQ(As<MetaPixelAction>(r).aColor.GetRed(), 0x8000);
               }});
  a.push_back({"point", [] { return new MetaPointAction(Point(7, 8)); },
               Bytes().U16(2).U32(12).Pt(7, 8),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaPointAction>(r).aPoint, Point(7, 8)); }});
  a.push_back(
      {"line", [] { return new MetaLineAction(Point(1, 2), Point(3, 4)); },
       Bytes().U16(3).U32(20).Pt(1, 2).Pt(3, 4),
       [](const MetaAction& r) { EXPECT_EQ(As<MetaLineAction>(r).aEndPoint, Point(3, 4)); }});
  // Length 28 is 4 for itself, 16 for the rectangle and 4 for each of the two rounding values.
  a.push_back({"rectangle", [] { return new MetaRectAction(Rectangle(1, 2, 3, 4), 5, 6); },
               Bytes().U16(4).U32(28).Rect(1, 2, 3, 4).U32(5).U32(6),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaRectAction>(r).nVertRound, 6u); }});
  a.push_back({"ellipse", [] { return new MetaEllipseAction(Rectangle(0, 0, 9, 9)); },
               Bytes().U16(5).U32(20).Rect(0, 0, 9, 9),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaEllipseAction>(r).aRect, Rectangle(0, 0, 9, 9));
               }});
  a.push_back(
      {"arc", [] { return new MetaArcAction(Rectangle(0, 0, 9, 9), Point(1, 1), Point(2, 2)); },
       Bytes().U16(6).U32(36).Rect(0, 0, 9, 9).Pt(1, 1).Pt(2, 2),
       [](const MetaAction& r) { EXPECT_EQ(As<MetaArcAction>(r).aEndPoint, Point(2, 2)); }});
  a.push_back(
      {"pie", [] { return new MetaPieAction(Rectangle(0, 0, 9, 9), Point(3, 3), Point(4, 4)); },
       Bytes().U16(7).U32(36).Rect(0, 0, 9, 9).Pt(3, 3).Pt(4, 4),
       [](const MetaAction& r) { EXPECT_EQ(As<MetaPieAction>(r).aStartPoint, Point(3, 3)); }});
  a.push_back({"invert", [] { return new MetaInvertRectAction(Rectangle(1, 1, 2, 2)); },
               Bytes().U16(8).U32(20).Rect(1, 1, 2, 2), nullptr});
  a.push_back({"highlight", [] { return new MetaHighlightRectAction(Rectangle(1, 1, 2, 2)); },
               Bytes().U16(9).U32(20).Rect(1, 1, 2, 2), nullptr});
  // Length 24 is 4 for itself, 4 for the point count and 8 for each of the two points.
  a.push_back({"polyline",
               [] {
                 const Point aPts[] = {Point(1, 2), Point(3, 4)};
                 return new MetaPolyLineAction(Polygon(2, aPts));
               },
               Bytes().U16(10).U32(24).U32(2).Pt(1, 2).Pt(3, 4),
               [](const MetaAction& r) {
                 ASSERT_EQ(As<MetaPolyLineAction>(r).aPoly.GetSize(), 2);
                 EXPECT_EQ(As<MetaPolyLineAction>(r).aPoly.GetPoint(1), Point(3, 4));
               }});
  a.push_back({"polygon",
               [] {
                 const Point aPts[] = {Point(5, 6)};
                 return new MetaPolygonAction(Polygon(1, aPts));
               },
               Bytes().U16(11).U32(16).U32(1).Pt(5, 6), nullptr});
  a.push_back({"polypolygon",
               [] {
                 const Point aPts[] = {Point(1, 1), Point(2, 2), Point(3, 3)};
                 // The counts divide one run of points: the first polygon takes (1, 1), the second
                 // (2, 2) and (3, 3). In the record each polygon has its own count, so the length
                 // is 8 for the length and polygon count, 8 for two point counts and 24 for three
                 // points.
                 const uint16_t aCounts[] = {1, 2};
                 return new MetaPolyPolygonAction(PolyPolygon(2, aCounts, aPts));
               },
               Bytes().U16(12).U32(8 + 8 + 24).U32(2).U32(1).Pt(1, 1).U32(2).Pt(2, 2).Pt(3, 3),
               [](const MetaAction& r) {
                 ASSERT_EQ(As<MetaPolyPolygonAction>(r).aPolyPoly.Count(), 2);
                 EXPECT_EQ(As<MetaPolyPolygonAction>(r).aPolyPoly.GetObject(1).GetPoint(1),
                           Point(3, 3));
               }});
  // The whole text is written along with its index and length, so the part to draw is not cut out
  // as it is for a text array. Length 30 is 4 + 8 + 4 + 4 + 4 for the fixed part, 5 characters and
  // a closing zero.
  a.push_back({"text", [] { return new MetaTextAction(Point(1, 1), "Hello", 1, 3); },
               Bytes().U16(13).U32(30).Pt(1, 1).U32(1).U32(3).U32(5).Str("Hello").U8(0),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaTextAction>(r).aText, String("Hello"));
                 EXPECT_EQ(As<MetaTextAction>(r).nIndex, 1);
                 EXPECT_EQ(As<MetaTextAction>(r).nLen, 3);
               }});
  // Index 3, length 10 of 8 characters: 5 characters, 4 positions, index 0.
  a.push_back({"text array",
               [] {
                 // Nine values match a length of 10, one fewer than the characters. Only five
                 // characters remain from index 3, so the first four values are kept; they count
                 // from the first drawn character and not from the start of the text.
                 const int32_t aPos[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
                 return new MetaTextArrayAction(Point(2, 3), "abcdefgh", aPos, 3, 10);
               },
               Bytes()
                   .U16(14)
                   .U32(29 + 5 + 16)
                   .Pt(2, 3)
                   .U32(0)
                   .U32(5)
                   .U32(5)
                   .U32(4)
                   .Str("defgh")
                   .U8(0)
                   .I32(10)
                   .I32(20)
                   .I32(30)
                   .I32(40),
               [](const MetaAction& r) {
                 const auto& t = As<MetaTextArrayAction>(r);
                 EXPECT_EQ(t.aText, String("defgh"));
                 EXPECT_EQ(t.nIndex, 0);
                 EXPECT_EQ(t.nLen, 5);
                 // The assertion protects the next line, which indexes the last of the four
                 // positions.
                 ASSERT_EQ(t.GetPositionCount(), 4u);
                 EXPECT_EQ(t.pPositions[3], 40);
               }});
  // The width stands between the length and the text's own size in the record: 4 + 8 + 4 + 4 + 4 +
  // 4 + 2 + 1 = 31.
  a.push_back({"stretched text", [] { return new MetaStretchTextAction(Point(), 77, "ab", 0, 2); },
               Bytes().U16(15).U32(31).Pt(0, 0).U32(0).U32(2).U32(77).U32(2).Str("ab").U8(0),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaStretchTextAction>(r).nWidth, 77u); }});
  // The record holds eight zero bytes although the action was made at (5, 5), so the point that
  // comes back is (0, 0).
  a.push_back({"icon", [] { return new MetaIconAction(Point(5, 5), Icon()); },
               Bytes().U16(16).U32(12).Zeros(8),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaIconAction>(r).aPoint, Point()); }});
  a.push_back({"pen", [] { return new MetaPenAction(Pen(Color(COL_BLUE), 3, PEN_DOT)); },
               Bytes().U16(19).U32(16).Rgb(0, 0, 0x8000).I32(3).U16(PEN_DOT),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaPenAction>(r).aPen.GetWidth(), 3);
                 EXPECT_EQ(As<MetaPenAction>(r).aPen.GetStyle(), PEN_DOT);
               }});
  a.push_back({"font",
               [] {
                 // The name takes a fixed field of 32 bytes: 5 letters and 27 zeros. With 4 for
                 // the length, 12 for two colours, 8 for the size, nine 16-bit values and four
                 // single bytes, that makes 78.
                 Font aFont("Arial", Size(4, 12));
                 aFont.SetColor(Color(COL_WHITE));
                 aFont.SetFillColor(Color(COL_BLACK));
                 aFont.SetWeight(6);
                 aFont.SetItalic(1);
                 aFont.SetCharSet(1);
                 aFont.SetOrientation(900);
                 aFont.SetShadow(true);
                 return new MetaFontAction(aFont);
               },
               Bytes()
                   .U16(20)
                   .U32(78)
                   .Rgb(0xFFFF, 0xFFFF, 0xFFFF)
                   .Rgb(0, 0, 0)
                   .Str("Arial")
                   .Zeros(27)
                   .Pt(4, 12)
                   .U16(0)
                   .U16(900)
                   .U16(1)
                   .U16(0)
                   .U16(0)
                   .U16(0)
                   .U16(2)
                   .U16(0)
                   .U16(0)
                   .U8(1)
                   .U8(0)
                   .U8(1)
                   .U8(0),
               [](const MetaAction& r) {
                 const Font& f = As<MetaFontAction>(r).aFont;
                 EXPECT_EQ(f.GetName(), String("Arial"));
                 EXPECT_EQ(f.GetSize(), Size(4, 12));
                 // The record is coarser than Font: weight 6 comes back as 5 and italic 1 as 2, so
                 // these checks cannot use the values that were set.
                 EXPECT_EQ(f.GetWeight(), 5);
                 EXPECT_EQ(f.GetItalic(), 2);
                 EXPECT_EQ(f.GetOrientation(), 900);
                 EXPECT_TRUE(f.IsShadow());
               }});
  // The last 16-bit value is the transparent flag: 1 for this brush made from one colour, 0 for
  // the fill brush below, which names a second colour.
  a.push_back(
      {"background brush",
       [] { return new MetaBackgroundBrushAction(Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID)); },
       Bytes()
           .U16(21)
           .U32(20)
           .Rgb(0xC000, 0xC000, 0xC000)
           .Rgb(0xFFFF, 0xFFFF, 0xFFFF)
           .U16(BRUSH_SOLID)
           .U16(1),
       [](const MetaAction& r) {
         // The predefined light grey comes back as itself.
         EXPECT_EQ(As<MetaBackgroundBrushAction>(r).aBrush.GetColor().GetColorName(),
                   COL_LIGHTGRAY);
         EXPECT_TRUE(As<MetaBackgroundBrushAction>(r).aBrush.GetTransparentFlag());
       }});
  a.push_back({"fill brush",
               [] {
                 return new MetaFillBrushAction(
                     Brush(Color(COL_GREEN), Color(COL_WHITE), BRUSH_CROSSHATCH));
               },
               Bytes()
                   .U16(22)
                   .U32(20)
                   .Rgb(0, 0x8000, 0)
                   .Rgb(0xFFFF, 0xFFFF, 0xFFFF)
                   .U16(BRUSH_CROSSHATCH)
                   .U16(0),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaFillBrushAction>(r).aBrush.GetStyle(), BRUSH_CROSSHATCH);
               }});
  // The negative origin shows that coordinates keep their sign, and four different numbers in the
  // fractions would reveal an exchanged scale or an exchanged numerator and denominator.
  a.push_back({"map mode",
               [] {
                 return new MetaMapModeAction(
                     MapMode(MAP_TWIP, Point(-5, 6), Fraction(2, 3), Fraction(5, 7)));
               },
               Bytes().U16(23).U32(30).U16(MAP_TWIP).Pt(-5, 6).I32(2).I32(3).I32(5).I32(7),
               [](const MetaAction& r) {
                 EXPECT_EQ(As<MetaMapModeAction>(r).aMapMode,
                           MapMode(MAP_TWIP, Point(-5, 6), Fraction(2, 3), Fraction(5, 7)));
               }});
  // The first value is 0 for no clip, 1 for a rectangle and 2 for a polygon. The bounding
  // rectangle follows in each form, so a rectangular clip stores its rectangle twice: 4 + 2 + 2 +
  // 16 + 16 = 40.
  a.push_back(
      {"clip rectangle", [] { return new MetaClipRegionAction(Region(Rectangle(1, 2, 3, 4))); },
       Bytes().U16(24).U32(40).U16(1).U16(0).Rect(1, 2, 3, 4).Rect(1, 2, 3, 4),
       [](const MetaAction& r) {
         EXPECT_EQ(As<MetaClipRegionAction>(r).bSetRegion, 1);
         EXPECT_EQ(As<MetaClipRegionAction>(r).aRegion.GetBoundRect(), Rectangle(1, 2, 3, 4));
       }});
  a.push_back(
      {"clip polygon",
       [] {
         const Point aPts[] = {Point(0, 0), Point(4, 0), Point(0, 4)};
         return new MetaClipRegionAction(Region(Polygon(3, aPts)));
       },
       Bytes().U16(24).U32(52).U16(2).U16(0).Rect(0, 0, 4, 4).U32(3).Pt(0, 0).Pt(4, 0).Pt(0, 4),
       [](const MetaAction& r) {
         EXPECT_EQ(As<MetaClipRegionAction>(r).aRegion.GetType(), REGION_POLYGON);
       }});
  // Without a region the bounding rectangle is still written, as zeros, which gives length 24.
  a.push_back({"clip off", [] { return new MetaClipRegionAction(); },
               Bytes().U16(24).U32(24).U16(0).U16(0).Rect(0, 0, 0, 0),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaClipRegionAction>(r).bSetRegion, 0); }});
  a.push_back({"raster op", [] { return new MetaRasterOpAction(ROP_NOTXOR); },
               Bytes().U16(25).U32(6).U16(ROP_NOTXOR), nullptr});
  a.push_back({"push", [] { return new MetaPushAction; }, Bytes().U16(26).U32(4), nullptr});
  a.push_back({"pop", [] { return new MetaPopAction; }, Bytes().U16(27).U32(4), nullptr});
  a.push_back({"move clip", [] { return new MetaMoveClipRegionAction(-3, 9); },
               Bytes().U16(28).U32(12).I32(-3).I32(9),
               [](const MetaAction& r) { EXPECT_EQ(As<MetaMoveClipRegionAction>(r).nDX, -3); }});
  a.push_back({"intersect clip",
               [] { return new MetaIntersectClipRectAction(Rectangle(0, 1, 2, 3)); },
               Bytes().U16(29).U32(20).Rect(0, 1, 2, 3), nullptr});
  a.push_back({"gradient",
               [] {
                 // Angle and border are set here; the offsets of 50 and the intensities of 100 in
                 // the record are the gradient's own defaults.
                 Gradient aGradient(GRADIENT_RADIAL, Color(COL_RED), Color(COL_BLUE));
                 aGradient.SetAngle(450);
                 aGradient.SetBorder(10);
                 return new MetaGradientAction(Rectangle(0, 0, 99, 49), aGradient);
               },
               Bytes()
                   .U16(33)
                   .U32(46)
                   .Rect(0, 0, 99, 49)
                   .U16(GRADIENT_RADIAL)
                   .Rgb(0x8000, 0, 0)
                   .Rgb(0, 0, 0x8000)
                   .U16(450)
                   .U16(10)
                   .U16(50)
                   .U16(50)
                   .U16(100)
                   .U16(100),
               [](const MetaAction& r) {
                 const Gradient& g = As<MetaGradientAction>(r).aGradient;
                 EXPECT_EQ(g.GetStyle(), GRADIENT_RADIAL);
                 EXPECT_EQ(g.GetAngle(), 450);
                 EXPECT_EQ(g.GetEndColor().GetBlue(), 0x8000);
               }});
  return a;
}

TEST_F(MetaFileStreamTest, EveryKindIsWrittenAsItsRecordAndReadBack) {
  for (GoldenCase& rCase : GoldenCases()) {
    SCOPED_TRACE(rCase.pName);
    GDIMetaFile aMtf;
    aMtf.AddAction(rCase.aMake());
    // The expected stream is a whole metafile with one record, so the header is compared for each
    // kind as well.
    const Bytes aExpected = Header(1).Append(rCase.aRecord);
    EXPECT_EQ(Written(aMtf), aExpected.Get());

    GDIMetaFile aRead;
    // Reads the bytes built by hand rather than the writer's output, so that the same mistake in
    // writer and reader cannot cancel out.
    ASSERT_TRUE(Read(aExpected.Get(), aRead));
    ASSERT_EQ(aRead.GetActionCount(), 1u);
    EXPECT_EQ(aRead.GetAction(0)->GetType(), aMtf.GetAction(0)->GetType());
    if (rCase.aCheck) rCase.aCheck(*aRead.GetAction(0));
  }
}

TEST_F(MetaFileStreamTest, HeaderCarriesSizeAndMapModeAndTheNumberFormatComesBack) {
  GDIMetaFile aMtf;
  aMtf.SetPrefSize(Size(640, -480));
  aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM, Point(3, -4), Fraction(1, 2), Fraction(3, 4)));
  MemoryStream aStream;
  // The stream is set to big-endian, yet the expected bytes are built as in the other tests: the
  // writer uses the format's own byte order and then puts the caller's setting back.
  aStream.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  WriteMetaFile(aStream, aMtf);
  EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  Bytes aExpected;
  // Spelled out because Header fixes the map mode. The four fraction values differ, so their order
  // is checked too.
  aExpected.Str("KNGDI").U16(42).U16(200).Pt(640, -480).U16(MAP_100TH_MM).Pt(3, -4);
  aExpected.I32(1).I32(2).I32(3).I32(4).U32(0);
  EXPECT_EQ(std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd()),
            aExpected.Get());

  // Writing left the position at the end, so the stream must be rewound before reading.
  aStream.Seek(0);
  GDIMetaFile aRead;
  aRead.AddAction(new MetaPushAction);  // reading replaces it
  ReadMetaFile(aStream, aRead);
  EXPECT_EQ(aStream.GetError(), 0u);
  EXPECT_EQ(aStream.GetNumberFormat(), NUMBERFORMAT_INT_BIGENDIAN);
  EXPECT_EQ(aRead.GetActionCount(), 0u);
  EXPECT_EQ(aRead.GetPrefSize(), Size(640, -480));
  EXPECT_EQ(aRead.GetPrefMapMode(), aMtf.GetPrefMapMode());
}

TEST_F(MetaFileStreamTest, UnknownRecordsAreSkippedByTheirLength) {
  // The count of 3 includes the records that are skipped, though only one action comes out.
  Bytes aBytes = Header(3);
  aBytes.U16(31).U32(4);
  // Length 10 is 4 for itself and 6 of body. A reader that skipped less would take the next type
  // from the zeros.
  aBytes.U16(99).U32(10).Zeros(6);
  aBytes.U16(26).U32(8).Zeros(4);  // a longer body than its kind needs
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aBytes.Get(), aRead));
  ASSERT_EQ(aRead.GetActionCount(), 1u);
  EXPECT_EQ(aRead.GetAction(0)->GetType(), META_PUSH_ACTION);
}

TEST_F(MetaFileStreamTest, GradientSharesPastAHundredPercentAreReadAsAHundred) {
  Bytes aBytes = Header(1);
  aBytes.U16(33).U32(46).Rect(0, 0, 9, 9).U16(GRADIENT_RECT).Rgb(0, 0, 0).Rgb(0, 0, 0);
  // After the angle 0 come border 500, offsets 101 and 65535, then intensities 150 and 7. The
  // first three are limited to 100; the last two are kept as they are.
  aBytes.U16(0).U16(500).U16(101).U16(0xFFFF).U16(150).U16(7);
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aBytes.Get(), aRead));
  ASSERT_EQ(aRead.GetActionCount(), 1u);
  const Gradient& g = As<MetaGradientAction>(*aRead.GetAction(0)).aGradient;
  EXPECT_EQ(g.GetBorder(), 100);
  EXPECT_EQ(g.GetOffsetX(), 100);
  EXPECT_EQ(g.GetOffsetY(), 100);
  // Intensities scale colours and may pass 100.
  EXPECT_EQ(g.GetStartIntensity(), 150);
  EXPECT_EQ(g.GetEndIntensity(), 7);
}

TEST_F(MetaFileStreamTest, TextArrayWithFewerPositionsTakesItsLengthFromThem) {
  Bytes aBytes = Header(1);
  // Four characters but one position: the first character needs none and the position places the
  // second, so the length becomes 1 + 1 = 2. The record's length is 29 for fixed fields and
  // closing zero, 4 for the text and 4 for the position.
  aBytes.U16(14).U32(29 + 4 + 4).Pt(0, 0).U32(0).U32(4).U32(4).U32(1).Str("abcd").U8(0).I32(9);
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aBytes.Get(), aRead));
  const auto& r = static_cast<const MetaTextArrayAction&>(*aRead.GetAction(0));
  EXPECT_EQ(r.nLen, 2);
  EXPECT_EQ(r.GetPositionCount(), 1u);

  // Without positions the text keeps its length.
  GDIMetaFile aWritten;
  // A null array means no positions at all. The rule of one more character than positions must not
  // apply here, or the length would shrink from 5 to 1.
  aWritten.AddAction(new MetaTextArrayAction(Point(1, 2), "Hello", nullptr, 0, 5));
  GDIMetaFile aBack;
  ASSERT_TRUE(Read(Written(aWritten), aBack));
  ASSERT_EQ(aBack.GetActionCount(), 1u);
  const auto& rBack = static_cast<const MetaTextArrayAction&>(*aBack.GetAction(0));
  EXPECT_EQ(rBack.nLen, 5);
  EXPECT_EQ(rBack.GetPositionCount(), 0u);
}

TEST_F(MetaFileStreamTest, ForeignCharacterSetConvertsTextsUntilTheNextFont) {
  // A font record that is zero except for its character set. The size of 78 must match the golden
  // font record, so a field added there has to be added here.
  auto FontRecord = [](uint16_t nCharSet) {
    return Bytes()
        .U16(20)
        .U32(78)
        .Zeros(12)
        .Zeros(32)
        .Pt(0, 0)
        .U16(0)
        .U16(0)
        .U16(nCharSet)
        .Zeros(12)
        .Zeros(4);
  };
  auto TextRecord = [] {
    // One character, the byte 0x84, whose meaning depends on the font record before it. Length 26
    // is 4 + 8 + 4 + 4 + 4 and two bytes for the character and its closing zero.
    return Bytes().U16(13).U32(26).Pt(0, 0).U32(0).U32(1).U32(1).U8(0x84).U8(0);
  };
  Bytes aBytes = Header(4);
  // The order matters: the first text is converted under the code page 437 font, and the second
  // must stay as it is because the ANSI font has ended the conversion.
  aBytes.Append(FontRecord(CHARSET_IBMPC_437)).Append(TextRecord());
  aBytes.Append(FontRecord(CHARSET_ANSI)).Append(TextRecord());
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aBytes.Get(), aRead));
  ASSERT_EQ(aRead.GetActionCount(), 4u);
  // The font gives the system's character set once read, in agreement with texts that have already
  // been converted.
  EXPECT_EQ(static_cast<const MetaFontAction&>(*aRead.GetAction(0)).aFont.GetCharSet(),
            GetSystemCharSet());
  // 0x84 is a-umlaut in code page 437 and 0xE4 in the Windows set.
  EXPECT_EQ(static_cast<uint8_t>(
                static_cast<const MetaTextAction&>(*aRead.GetAction(1)).aText.GetChar(0)),
            0xE4);
  EXPECT_EQ(static_cast<uint8_t>(
                static_cast<const MetaTextAction&>(*aRead.GetAction(3)).aText.GetChar(0)),
            0x84);
}

TEST_F(MetaFileStreamTest, UnreadableStreamsEndWith525AndChangeNothing) {
  // Two complete records, 47 + 22 + 26 = 95 bytes, from which the cut streams below are made.
  Bytes aGood = Header(2);
  aGood.U16(3).U32(20).Pt(1, 2).Pt(3, 4);
  aGood.U16(10).U32(24).U32(2).Pt(1, 2).Pt(3, 4);
  struct Case {
    const char* pName;
    Bytes aBytes;
  };
  // Several cases use numbers meant to defeat 32-bit arithmetic. The length 0xFFFFFFF0 is read at
  // position 3 + 47 + 2 = 52, and adding it would wrap round to 36, which looks like a place
  // inside the stream. Sizes must therefore be compared with the bytes that remain, not by adding
  // to the position.
  std::vector<Case> aCases = {
      {"no magic", Bytes().Str("KNGDX").Append(Header(0)).Zeros(4)},
      {"version 201", Bytes().Str("KNGDI").U16(42).U16(201).Zeros(38)},
      {"short header", Bytes().Str("KNGDI").U16(42).U16(200).Zeros(10)},
      {"zero denominator", Bytes()
                               .Str("KNGDI")
                               .U16(42)
                               .U16(200)
                               .Pt(1, 1)
                               .U16(0)
                               .Pt(0, 0)
                               .I32(1)
                               .I32(0)
                               .I32(1)
                               .I32(1)
                               .U32(0)},
      {"more records than bytes", Header(1000)},
      {"length below 4", Header(1).U16(26).U32(2)},
      {"length below the kind's", Header(1).U16(3).U32(12).Pt(1, 2)},
      {"length beyond the stream", Header(1).U16(99).U32(0xFFFFFFF0)},
      {"huge point count", Header(1).U16(10).U32(24).U32(0x7FFFFFFF).Pt(1, 2).Pt(3, 4)},
      {"huge polygon count", Header(1).U16(12).U32(16).U32(0xFFFFFF).U32(1).Pt(0, 0)},
      {"text past its body",
       Header(1).U16(13).U32(26).Pt(0, 0).U32(0).U32(1).U32(5000).U8(0).U8(0)},
      {"positions past the body",
       Header(1).U16(14).U32(34).Pt(0, 0).U32(0).U32(4).U32(4).U32(0x40000000).Str("abcd").U8(0)},
      {"bad map unit", Header(1).U16(23).U32(30).U16(77).Pt(0, 0).I32(1).I32(1).I32(1).I32(1)},
  };
  // Every cut of a good stream.
  for (size_t n = 0; n < aGood.Size(); ++n) {
    Case c{"truncated", Bytes()};
    c.aBytes = aGood.Prefix(n);
    aCases.push_back(c);
  }
  for (const Case& rCase : aCases) {
    SCOPED_TRACE(rCase.pName);
    // All the cut streams share one name, so the size is what tells them apart in a failure
    // message.
    SCOPED_TRACE(rCase.aBytes.Size());
    GDIMetaFile aMtf;
    // A size and an action set beforehand show that a refused read leaves the metafile as it was
    // and does not empty it first.
    aMtf.SetPrefSize(Size(5, 6));
    aMtf.AddAction(new MetaPushAction);
    // Three bytes in front make the metafile start at position 3. Tell must give 3 afterwards,
    // which separates going back to where the read began from going back to the start of the
    // stream.
    std::vector<uint8_t> aPadded = Bytes().Zeros(3).Append(rCase.aBytes).Get();
    MemoryStream aStream(aPadded.data(), static_cast<uint32_t>(aPadded.size()));
    aStream.Seek(3);
    ReadMetaFile(aStream, aMtf);
    EXPECT_EQ(aStream.GetError(), ERRCODE_IO_WRONGFORMAT);
    EXPECT_EQ(aStream.Tell(), 3u);
    EXPECT_EQ(aMtf.GetPrefSize(), Size(5, 6));
    ASSERT_EQ(aMtf.GetActionCount(), 1u);
    EXPECT_EQ(aMtf.GetAction(0)->GetType(), META_PUSH_ACTION);
  }
  // The uncut stream must read, otherwise the cut ones could be failing for another reason.
  GDIMetaFile aRead;
  EXPECT_TRUE(Read(aGood.Get(), aRead));
}

TEST_F(MetaFileStreamTest, NestedMetaFileInTheSameMapModeIsWrittenInPlace) {
  GDIMetaFile aInner;
  aInner.AddAction(new MetaLineAction(Point(1, 1), Point(2, 2)));
  aInner.AddAction(new MetaPointAction(Point(3, 3)));
  GDIMetaFile aMtf;
  aMtf.AddAction(new MetaPushAction);
  aMtf.AddAction(new MetaMetaFileAction(aInner));  // no size: plays as recorded
  aMtf.AddAction(new MetaPopAction);
  // Three actions become four records: the nested metafile has no record of its own and its two
  // actions take its place. With the map mode unchanged, no push and pop are put around them.
  Bytes aExpected = Header(4);
  aExpected.U16(26).U32(4);
  aExpected.U16(3).U32(20).Pt(1, 1).Pt(2, 2);
  aExpected.U16(2).U32(12).Pt(3, 3);
  aExpected.U16(27).U32(4);
  EXPECT_EQ(Written(aMtf), aExpected.Get());
}

TEST_F(MetaFileStreamTest, NestedMetaFileAtAnotherSizeGetsItsOwnMapMode) {
  GDIMetaFile aInner;
  aInner.SetPrefSize(Size(10, 10));
  aInner.AddAction(new MetaPointAction(Point(5, 5)));
  GDIMetaFile aMtf;
  // The inner picture prefers 10 x 10, so 20 x 30 gives scales of 20 / 10 = 2 and 30 / 10 = 3.
  aMtf.AddAction(new MetaMetaFileAction(aInner, Point(100, 50), Size(20, 30)));
  // One action becomes four records: push, map mode, the point and pop. The push and pop confine
  // the changed map mode to the nested actions.
  Bytes aExpected = Header(4);
  aExpected.U16(26).U32(4);
  // Twice as wide, three times as high, at (100, 50) device pixels: 50 / 3 rounds to 17.
  aExpected.U16(23).U32(30).U16(MAP_PIXEL).Pt(50, 17).I32(2).I32(1).I32(3).I32(1);
  // The point keeps its recorded coordinates (5, 5), since the map mode does the scaling.
  aExpected.U16(2).U32(12).Pt(5, 5);
  aExpected.U16(27).U32(4);
  EXPECT_EQ(Written(aMtf), aExpected.Get());

  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aExpected.Get(), aRead));
  // Reading does not rebuild the nesting: the four records come back as four actions.
  EXPECT_EQ(aRead.GetActionCount(), 4u);
}

}  // namespace

namespace {

class MetaFileBitmapStreamTest : public mtftest::MetaFileTest {};

// A 2 x 1 picture of 24 bits: one blue and one red pixel.
std::vector<uint8_t> SmallBmp() {
  // Each row of a DIB is padded to a multiple of four bytes, so two pixels of three bytes take 8.
  // The bytes of a pixel run blue, green, red, which puts the blue pixel first.
  bmpbytes::Bytes aDib = bmpbytes::InfoHeader(2, 1, 24);
  aDib.Raw({0xFF, 0, 0, 0, 0, 0xFF, 0, 0});
  return bmpbytes::File(aDib, 40).Get();
}

// The bitmap follows the body and is not counted in its length.
TEST_F(MetaFileBitmapStreamTest, BitmapFollowsEveryBitmapRecord) {
  const std::vector<uint8_t> aBmp = SmallBmp();
  Bytes aBytes = Header(3);
  // The lengths of these three records are 4 plus 8 for each point or size: 12, 20 and 36. After
  // the body the reader must go on to the bitmap, and the next record starts where that bitmap
  // ends.
  aBytes.U16(17).U32(12).Pt(1, 2);
  aBytes.Raw(aBmp);
  aBytes.U16(18).U32(20).Pt(3, 4).Pt(20, 10);
  aBytes.Raw(aBmp);
  aBytes.U16(32).U32(36).Pt(0, 0).Pt(4, 4).Pt(1, 0).Pt(1, 1);
  aBytes.Raw(aBmp);
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aBytes.Get(), aRead));
  ASSERT_EQ(aRead.GetActionCount(), 3u);
  const auto& rBmp = static_cast<const MetaBmpAction&>(*aRead.GetAction(0));
  EXPECT_EQ(rBmp.aPoint, Point(1, 2));
  EXPECT_EQ(rBmp.aBitmap.GetSizePixel(), Size(2, 1));
  const auto& rScale = static_cast<const MetaBmpScaleAction&>(*aRead.GetAction(1));
  EXPECT_EQ(rScale.aSize, Size(20, 10));
  const auto& rPart = static_cast<const MetaBmpScalePartAction&>(*aRead.GetAction(2));
  EXPECT_EQ(rPart.aSrcPoint, Point(1, 0));
  EXPECT_EQ(rPart.aBitmap.GetSizePixel(), Size(2, 1));

  // Written again, each record keeps its fixed part and the bitmap reads back.
  const std::vector<uint8_t> aWritten = Written(aRead);
  const Bytes aFirst = Bytes().U16(17).U32(12).Pt(1, 2);
  // The form of std::equal used next does not check the length of its second range, so the written
  // stream must be known to be long enough. 47 is the size of the header.
  ASSERT_GT(aWritten.size(), 47u + aFirst.Size());
  EXPECT_TRUE(std::equal(aFirst.Get().begin(), aFirst.Get().end(), aWritten.begin() + 47));
  GDIMetaFile aAgain;
  ASSERT_TRUE(Read(aWritten, aAgain));
  ASSERT_EQ(aAgain.GetActionCount(), 3u);
  // The second record is reached only if the first one's bitmap was read to exactly its end.
  EXPECT_EQ(static_cast<const MetaBmpScaleAction&>(*aAgain.GetAction(1)).aBitmap.GetSizePixel(),
            Size(2, 1));
}

// An empty bitmap draws nothing, but its record still carries a bitmap: one without pixels,
// so that the metafile writes without an error and the records after it read.
TEST_F(MetaFileBitmapStreamTest, AnEmptyBitmapIsWrittenAsAPictureWithoutPixels) {
  GDIMetaFile aMtf;
  aMtf.AddAction(new MetaBmpAction(Point(1, 2), Bitmap()));
  aMtf.AddAction(new MetaBmpScaleAction(Point(1, 2), Size(3, 4), Bitmap()));
  // An action after the two bitmaps shows that reading stays in step behind pictures without
  // pixels.
  aMtf.AddAction(new MetaPushAction);
  const std::vector<uint8_t> aWritten = Written(aMtf);
  // A file header of 14 bytes and an info header of 40 make 54, which is both the file's size and
  // the place where pixels would begin. Width, height and bit count are 0.
  const Bytes aNone =
      Bytes().Str("BM").U32(54).U32(0).U32(54).U32(40).I32(0).I32(0).U16(1).U16(0).Zeros(24);
  const Bytes aFirst = Bytes().U16(17).U32(12).Pt(1, 2).Append(aNone);
  ASSERT_GT(aWritten.size(), 47u + aFirst.Size());
  EXPECT_TRUE(std::equal(aFirst.Get().begin(), aFirst.Get().end(), aWritten.begin() + 47));
  GDIMetaFile aRead;
  ASSERT_TRUE(Read(aWritten, aRead));
  ASSERT_EQ(aRead.GetActionCount(), 3u);
  EXPECT_TRUE(static_cast<const MetaBmpScaleAction&>(*aRead.GetAction(1)).aBitmap.IsEmpty());
  EXPECT_EQ(aRead.GetAction(2)->GetType(), META_PUSH_ACTION);
}

// Every kind of record in one stream, the bitmap kinds with their bitmaps, under the
// allocation-failure sweep: the read fails with the stream's error and keeps nothing, or
// reads all of it.
TEST_F(MetaFileBitmapStreamTest, EveryAllocationThatFailsFailsTheReadCleanly) {
  const std::vector<GoldenCase> aCases = GoldenCases();
  const std::vector<uint8_t> aBmp = SmallBmp();
  // The 2 stands for the two bitmap records appended below and must change if one is added or
  // removed.
  Bytes aBytes = Header(static_cast<uint32_t>(aCases.size()) + 2);
  for (const GoldenCase& rCase : aCases) aBytes.Append(rCase.aRecord);
  aBytes.U16(17).U32(12).Pt(1, 2).Raw(aBmp);
  aBytes.U16(32).U32(36).Pt(0, 0).Pt(4, 4).Pt(1, 0).Pt(1, 1).Raw(aBmp);
  // Inside this test, the name hides the file's own Read, which takes bytes where the sweep passes
  // a stream.
  auto Read = [](Stream& s, GDIMetaFile& r) { ReadMetaFile(s, r); };
  auto Write = [](Stream& s, const GDIMetaFile& r) { WriteMetaFile(s, r); };
  EXPECT_GT(SweepReader<GDIMetaFile>(aBytes.Get(), Read, Write, StandInCensus), aCases.size());
}

TEST_F(MetaFileBitmapStreamTest, BitmapRecordWithoutItsBitmapIsRefused) {
  Bytes aBitmap = Header(1);
  // The fixed part is complete and its length right; only the bytes after it are wrong, with XX
  // where a bitmap file has BM.
  aBitmap.U16(17).U32(12).Pt(0, 0).Str("XX").Zeros(20);
  GDIMetaFile aRead;
  uint32_t nError = 0;
  EXPECT_FALSE(Read(aBitmap.Get(), aRead, &nError));
  // A failure inside the bitmap must reach the caller as the metafile's own format error.
  EXPECT_EQ(nError, ERRCODE_IO_WRONGFORMAT);
}

}  // namespace
