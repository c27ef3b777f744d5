// Playing a drawing action draws what the operation that records it draws: the same pixels
// on two fresh devices, one drawn on directly and one played on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "drawfixture.h"
#include "foundation/bitmap.h"
#include "foundation/gradient.h"
#include "foundation/icon.h"
#include "output/gdimetafile.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metatextactions.h"

namespace {

using drawtest::WhiteDevice;

// The shapes below fit this canvas: the line ends at (38, 27) and the outer polygon at (35, 25),
// so neither is cut off at an edge of 40 x 30.
constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 30;

class MetaActionPlayTest : public outtest::MachineTest {
 protected:
  // The attributes both devices draw with.
  static void Prepare(OutputDevice& rDev) {
    // The drawing actions are built without a pen or brush, so Play uses whatever the target has
    // set. Both devices must get the same state here, or their pixels would differ for a reason
    // that has nothing to do with the action.
    rDev.SetPen(Pen(Color(COL_RED), 2));
    rDev.SetFillBrush(Brush(Color(COL_BLUE), Color(COL_YELLOW), BRUSH_CROSSHATCH));
  }

  // A 6 x 4 picture of two colours, to draw as a bitmap.
  static Bitmap MakeBitmap() {
    auto pDev = WhiteDevice(6, 4);
    // The null pen keeps a black outline out of the picture, which would add a third colour.
    pDev->SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
    pDev->SetFillBrush(Brush(Color(COL_GREEN), BRUSH_SOLID));
    // Green covers only the left side and the rest stays white, so a play that mirrored or shifted
    // the bitmap would give other pixels.
    pDev->DrawRect(Rectangle(Point(0, 0), Point(2, 3)));
    return pDev->SaveToBitmap(Point(0, 0), Size(6, 4));
  }
};

// One comparison: aDraw makes the direct call and aMake returns the action that must match it. The
// action comes from new and goes straight to AddAction; nothing here deletes it. The lambdas
// capture the test's locals by reference, so a case must not outlive the test body.
struct PlayCase {
  const char* pName;
  std::function<void(OutputDevice&)> aDraw;
  std::function<MetaAction*()> aMake;
};

TEST_F(MetaActionPlayTest, EachDrawingKindPlaysAsItsOperationDraws) {
  const Bitmap aBitmap = MakeBitmap();
  const Polygon aTriangle = [] {
    Polygon a(3);
    a.SetPoint(Point(2, 2), 0);
    a.SetPoint(Point(30, 5), 1);
    a.SetPoint(Point(10, 25), 2);
    return a;
  }();
  PolyPolygon aFrame;
  aFrame.Insert(Polygon(Rectangle(Point(2, 2), Point(35, 25))));
  // This rectangle lies wholly inside the first, where filling both as one shape can differ from
  // filling them one after the other.
  aFrame.Insert(Polygon(Rectangle(Point(10, 8), Point(20, 18))));
  const Rectangle aRect(Point(3, 4), Point(33, 24));
  // These are the top right and bottom left corners of aRect, so the arc and the pie cover only
  // part of the ellipse and exchanging the two points would show.
  const Point aStart(33, 4), aEnd(3, 24);
  const String aText("Wave");
  // Three positions serve four characters: the first character stands at the start point and each
  // position places the next one.
  const int32_t aPositions[] = {9, 15, 24};
  const Gradient aGradient(GRADIENT_LINEAR, Color(COL_BLUE), Color(COL_YELLOW));

  // Both lambdas of a case must describe the same drawing, though their arguments may be ordered
  // differently: the stretched text action takes the width 36 before the text, the operation after
  // it.
  const PlayCase aCases[] = {
      {"pixel", [&](OutputDevice& d) { d.DrawPixel(Point(5, 6), Color(COL_GREEN)); },
       [&] { return new MetaPixelAction(Point(5, 6), Color(COL_GREEN)); }},
      {"point", [&](OutputDevice& d) { d.DrawPoint(Point(7, 8)); },
       [&] { return new MetaPointAction(Point(7, 8)); }},
      {"line", [&](OutputDevice& d) { d.DrawLine(Point(1, 1), Point(38, 27)); },
       [&] { return new MetaLineAction(Point(1, 1), Point(38, 27)); }},
      {"rounded rect", [&](OutputDevice& d) { d.DrawRect(aRect, 8, 6); },
       [&] { return new MetaRectAction(aRect, 8, 6); }},
      {"ellipse", [&](OutputDevice& d) { d.DrawEllipse(aRect); },
       [&] { return new MetaEllipseAction(aRect); }},
      {"arc", [&](OutputDevice& d) { d.DrawArc(aRect, aStart, aEnd); },
       [&] { return new MetaArcAction(aRect, aStart, aEnd); }},
      {"pie", [&](OutputDevice& d) { d.DrawPie(aRect, aStart, aEnd); },
       [&] { return new MetaPieAction(aRect, aStart, aEnd); }},
      {"invert", [&](OutputDevice& d) { d.InvertRect(aRect); },
       [&] { return new MetaInvertRectAction(aRect); }},
      {"highlight", [&](OutputDevice& d) { d.HighlightRect(aRect); },
       [&] { return new MetaHighlightRectAction(aRect); }},
      {"polyline", [&](OutputDevice& d) { d.DrawPolyLine(aTriangle); },
       [&] { return new MetaPolyLineAction(aTriangle); }},
      {"polygon", [&](OutputDevice& d) { d.DrawPolygon(aTriangle); },
       [&] { return new MetaPolygonAction(aTriangle); }},
      {"poly-polygon", [&](OutputDevice& d) { d.DrawPolyPolygon(aFrame); },
       [&] { return new MetaPolyPolygonAction(aFrame); }},
      {"text", [&](OutputDevice& d) { d.DrawText(Point(2, 5), aText, 1, 2); },
       [&] { return new MetaTextAction(Point(2, 5), aText, 1, 2); }},
      {"text array", [&](OutputDevice& d) { d.DrawTextArray(Point(2, 5), aText, aPositions); },
       [&] { return new MetaTextArrayAction(Point(2, 5), aText, aPositions, 0, 0xFFFF); }},
      // An array shorter than the length: only the characters it places are drawn.
      {"short text array",
       [&](OutputDevice& d) { d.DrawTextArray(Point(2, 5), aText, aPositions, 0, 3); },
       [&] {
         auto* p = new MetaTextArrayAction(Point(2, 5), aText, aPositions, 0, 4);
         // Two positions place three characters, the first at the start point, so the direct call
         // uses length 3. The values repeat the start of aPositions, and the count passed must
         // match the new array, whose ownership moves to the action.
         p->SetPositions(std::unique_ptr<int32_t[]>(new int32_t[2]{9, 15}), 2);
         return p;
       }},
      {"stretched text", [&](OutputDevice& d) { d.DrawStretchText(Point(2, 5), aText, 36); },
       [&] { return new MetaStretchTextAction(Point(2, 5), 36, aText, 0, 0xFFFF); }},
      {"icon", [&](OutputDevice& d) { d.DrawIcon(Point(4, 0), Icon(uint16_t{2})); },
       [&] { return new MetaIconAction(Point(4, 0), Icon(uint16_t{2})); }},
      {"bitmap", [&](OutputDevice& d) { d.DrawBitmap(Point(3, 2), aBitmap); },
       [&] { return new MetaBmpAction(Point(3, 2), aBitmap); }},
      {"scaled bitmap",
       [&](OutputDevice& d) { d.DrawBitmapScaled(Point(3, 2), Size(30, 20), aBitmap); },
       [&] { return new MetaBmpScaleAction(Point(3, 2), Size(30, 20), aBitmap); }},
      {"bitmap part",
       [&](OutputDevice& d) {
         // The part is 3 x 2 pixels from (1, 1), enlarged 24 / 3 = 8 times across and 16 / 2 = 8
         // times down.
         d.DrawBitmapPart(Point(3, 2), Size(24, 16), Point(1, 1), Size(3, 2), aBitmap);
       },
       [&] {
         return new MetaBmpScalePartAction(Point(3, 2), Size(24, 16), Point(1, 1), Size(3, 2),
                                           aBitmap);
       }},
      {"gradient", [&](OutputDevice& d) { d.DrawGradient(aRect, aGradient); },
       [&] { return new MetaGradientAction(aRect, aGradient); }},
  };
  for (const PlayCase& r : aCases) {
    SCOPED_TRACE(r.pName);
    // New devices for each case keep the ink and state of one drawing out of the next.
    auto pDrawn = WhiteDevice(kWidth, kHeight);
    auto pPlayed = WhiteDevice(kWidth, kHeight);
    Prepare(*pDrawn);
    Prepare(*pPlayed);
    r.aDraw(*pDrawn);
    GDIMetaFile aMtf;
    aMtf.AddAction(r.aMake());
    aMtf.Play(*pPlayed);

    // nInk counts the pixels of the direct drawing that are not white, nDiffer those where the two
    // devices disagree.
    uint32_t nInk = 0, nDiffer = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        const Color aDrawn = pDrawn->GetPixel(Point(x, y));
        nInk += !aDrawn.IsRGBEqual(Color(COL_WHITE));
        nDiffer += !aDrawn.IsRGBEqual(pPlayed->GetPixel(Point(x, y)));
      }
    }
    // Two blank devices would agree as well, so a match counts only if the direct drawing left a
    // mark. With no differing pixel, the played device then carries the same ink.
    EXPECT_GT(nInk, 0u) << "the operation drew nothing to compare";
    EXPECT_EQ(nDiffer, 0u);
  }
}

}  // namespace
