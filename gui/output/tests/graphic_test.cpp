// Graphics of each kind: drawing at their size, scaled and mirrored, conversions, sharing and
// the placeholder.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "foundation/font.h"
#include "graphicfixture.h"
#include "output/animation.h"
#include "output/metaattributeactions.h"
#include "output/metatextactions.h"

namespace {

using namespace graphictest;
using GraphicTest = PictureTest;

// Draws graphics onto small yellow devices and compares the pixels row by row, one letter a pixel,
// so a yellow pixel is one the graphic left alone. Bitmaps, metafiles, animations, empty graphics
// and the placeholder are drawn or converted in turn. Where pixels say too little, the test
// records the device into a metafile or logs the GDI calls and examines those. The copying tests
// check which kinds share their data and when two graphics count as equal.
struct DrawCase {
  const char* pName;
  Graphic (*pMake)();
  Rows aOwnSize;  // drawn at (1, 0) on 5 x 2
  Rows aScaled;   // at (1, 0) with (6, 2) on 8 x 2
  // At (6, 0) with (-6, 2) on 8 x 2: a transparent one covers 1 to 6, an opaque one is the
  // device's own mirrored bitmap, which covers 0 to 5.
  Rows aMirrored;
};

TEST_F(GraphicTest, BitmapsDrawAtTheirSizeScaledAndMirroredInEachTransparency) {
  // The opaque rows show the full 3 x 2 picture. In the colour case the middle column and the
  // lower right pixel let the yellow through, in the mask case only the middle column.
  const DrawCase aCases[] = {
      {"opaque", &Opaque, {"YRKGY", "YBKMY"}, {"YRRKKGGY", "YBBKKMMY"}, {"GGKKRRYY", "MMKKBBYY"}},
      {"colour", &ByColor, {"YRYGY", "YBYYY"}, {"YRRYYGGY", "YBBYYYYY"}, {"YGGYYRRY", "YYYYYBBY"}},
      {"mask", &ByMask, {"YRYGY", "YBYMY"}, {"YRRYYGGY", "YBBYYMMY"}, {"YGGYYRRY", "YMMYYBBY"}},
  };
  for (const DrawCase& c : aCases) {
    SCOPED_TRACE(c.pName);
    const Graphic aGraphic = c.pMake();
    EXPECT_EQ(aGraphic.GetPrefSize(), Size(3, 2));
    auto pOwn = YellowDevice(5, 2);
    aGraphic.Draw(*pOwn, Point(1, 0));
    EXPECT_EQ(Pixels(*pOwn), c.aOwnSize);
    auto pScaled = YellowDevice(8, 2);
    // Twice the width at the same height, so each source pixel fills two columns: RKG becomes
    // RRKKGG.
    aGraphic.DrawScaled(*pScaled, Point(1, 0), Size(6, 2));
    EXPECT_EQ(Pixels(*pScaled), c.aScaled);
    auto pMirrored = YellowDevice(8, 2);
    aGraphic.DrawScaled(*pMirrored, Point(6, 0), Size(-6, 2));
    EXPECT_EQ(Pixels(*pMirrored), c.aMirrored);
  }
}

TEST_F(GraphicTest, MetafilesDrawAtTheirPreferredSizeAndScaled) {
  const Graphic aGraphic(RedHalf());
  EXPECT_EQ(aGraphic.GetGraphicType(), GRAPHIC_GDIMETAFILE);
  EXPECT_TRUE(aGraphic.IsTransparent());
  auto pOwn = YellowDevice(6, 2);
  aGraphic.Draw(*pOwn, Point(1, 0));
  EXPECT_EQ(Pixels(*pOwn), Rows({"YRRYYY", "YRRYYY"}));
  auto pScaled = YellowDevice(8, 4);
  aGraphic.DrawScaled(*pScaled, Point(0, 0), Size(8, 4));
  auto pPlayed = YellowDevice(8, 4);
  // Playing the metafile directly into the same area gives the reference for the scaled drawing.
  GDIMetaFile(RedHalf()).Play(*pPlayed, Point(0, 0), Size(8, 4));
  EXPECT_EQ(Pixels(*pScaled), Pixels(*pPlayed));
  // Three red columns, where doubling the two red pixels of the unscaled picture would give four.
  // The metafile is played at the new size and not stretched as a bitmap.
  EXPECT_EQ(Pixels(*pScaled)[0], "RRRYYYYY");
}

TEST_F(GraphicTest, AMetafileInAnotherUnitDrawsAsLargeAsItsPreferredSize) {
  // 6 x 3 half points at 96 pixels an inch are 4 x 2 pixels.
  const MapMode aHalfPoints(MAP_POINT, Point(), Fraction(1, 2), Fraction(1, 2));
  GDIMetaFile aPoints;
  VirtualDevice aRecorded;
  // Set before Record(), so the map mode is not among the recorded actions. The metafile learns
  // its unit only from SetPrefMapMode() below.
  aRecorded.SetMapMode(aHalfPoints);
  aPoints.Record(aRecorded);
  aRecorded.SetPen(Pen(Red()));
  aRecorded.SetFillBrush(Brush(Red(), BRUSH_SOLID));
  aRecorded.DrawRect(Rectangle(0, 0, 2, 2));
  aPoints.Stop();
  aPoints.SetPrefSize(Size(6, 3));
  aPoints.SetPrefMapMode(aHalfPoints);
  auto pDev = YellowDevice(8, 4);
  Graphic(aPoints).Draw(*pDev, Point(1, 0));
  auto pPlayed = YellowDevice(8, 4);
  aPoints.Play(*pPlayed, Point(1, 0), Size(4, 2));
  EXPECT_EQ(Pixels(*pDev), Pixels(*pPlayed));
  // The rectangle's lower edge at 2 half points is 1.33 pixels down and lands in row 1, so row 2
  // stays yellow.
  EXPECT_EQ(Pixels(*pDev)[2], "YYYYYYYY");
}

TEST_F(GraphicTest, AMetafileBecomesABitmapAndAPictureWithItsMask) {
  const Graphic aGraphic(RedHalf());
  // Converted to a plain bitmap, the unpainted half comes out white.
  EXPECT_EQ(Read(aGraphic.GetBitmap()), Rows({"RRWW", "RRWW"}));
  const GraphicBitmap aBitmap = aGraphic.GetGraphicBitmap();
  EXPECT_EQ(aBitmap.nTransparency, GRAPHIC_TRANSPARENT_MASK);
  // Black where nothing was painted, and a mask of black and white alone.
  EXPECT_EQ(Read(aBitmap.aBitmap), Rows({"RRKK", "RRKK"}));
  // The mask is black where the picture was painted and white where the background shows through.
  EXPECT_EQ(Read(aBitmap.aMask), Rows({"KKWW", "KKWW"}));
  // As a transparent bitmap it draws the metafile's picture over what is there.
  auto pDev = YellowDevice(4, 2);
  Graphic(aBitmap).Draw(*pDev, Point());
  EXPECT_EQ(Pixels(*pDev), Rows({"RRYY", "RRYY"}));
}

TEST_F(GraphicTest, GraphicsWithoutAPictureDrawNothingAndConvertToNothing) {
  Graphic aNone;
  Graphic aSwapped(Make({"R"}));
  // Swapping out without a target succeeds and drops the picture, while the graphic still reports
  // its type, as checked below.
  ASSERT_TRUE(aSwapped.SwapOutTo(nullptr, false));
  for (const Graphic* p : {&aNone, &aSwapped}) {
    auto pDev = YellowDevice(2, 1);
    p->Draw(*pDev, Point());
    p->DrawScaled(*pDev, Point(), Size(2, 1));
    EXPECT_EQ(Pixels(*pDev), Rows({"YY"}));
  }
  EXPECT_TRUE(aNone.GetBitmap().IsEmpty());
  EXPECT_EQ(aNone.GetGraphicBitmap().nTransparency, GRAPHIC_OPAQUE);
  EXPECT_EQ(aSwapped.GetGraphicType(), GRAPHIC_BITMAP);
  EXPECT_EQ(aSwapped.GetPrefSize(), Size(0, 0));
}

TEST_F(GraphicTest, CopiesShareTheDataUntilOneChangesButAnimationsNever) {
  Graphic a(Make({"R"}));
  Graphic b(a);
  EXPECT_TRUE(a.IsSameData(b));
  EXPECT_TRUE(a.IsEqual(b));
  // Clearing b must first separate it from the shared data, or a would lose its bitmap too.
  b.Clear();
  EXPECT_FALSE(a.IsSameData(b));
  EXPECT_EQ(a.GetGraphicType(), GRAPHIC_BITMAP);
  EXPECT_EQ(b.GetGraphicType(), GRAPHIC_NONE);

  Animation aAnimation;
  AnimationFrame aFrame;
  aFrame.aBitmap = GraphicBitmap(Make({"G"}));
  aFrame.aSize = Size(1, 1);
  ASSERT_TRUE(aAnimation.Insert(aFrame));
  const Graphic c(aAnimation);
  const Graphic d(c);
  EXPECT_FALSE(c.IsSameData(d));
  ASSERT_NE(c.GetAnimation(), nullptr);
  ASSERT_NE(d.GetAnimation(), nullptr);
  // Each copy has an animation object of its own, unlike the bitmap above, which both copies
  // shared.
  EXPECT_NE(c.GetAnimation(), d.GetAnimation());
  EXPECT_EQ(d.GetAnimation()->GetFrameCount(), 1u);
  // Animated graphics are equal only to themselves.
  EXPECT_TRUE(c.IsEqual(c));
  EXPECT_FALSE(c.IsEqual(d));
  EXPECT_EQ(Read(d.GetBitmap()), Rows({"G"}));
}

TEST_F(GraphicTest, EmptyGraphicsAndThePlaceholderEqualNothingNotEvenThemselves) {
  Graphic aEmpty;
  Graphic aDefault;
  aDefault.SetDefaultType();
  EXPECT_FALSE(aEmpty.IsEqual(aEmpty));
  EXPECT_FALSE(aDefault.IsEqual(aDefault));
  EXPECT_TRUE(aDefault.IsSupported());
  // Two graphics built separately from the same picture are not equal; for metafiles only shared
  // data counts, as the copy below shows.
  EXPECT_FALSE(Graphic(RedHalf()).IsEqual(Graphic(RedHalf())));
  const Graphic aMtf(RedHalf());
  EXPECT_TRUE(aMtf.IsEqual(Graphic(aMtf)));
  EXPECT_FALSE(ByMask().IsEqual(Opaque()));
}

TEST_F(GraphicTest, ThePlaceholderShowsAnEngravedFrameAndALightRedCross) {
  Graphic aDefault;
  aDefault.SetDefaultType();
  // The shadow frame runs from (1, 1) to (7, 4). The highlight remains visible in column 8 and row
  // 5, and the cross fills columns 2 to 6 of rows 2 and 3.
  auto pDev = YellowDevice(9, 6);
  aDefault.DrawScaled(*pDev, Point(0, 0), Size(9, 6));
  // Shadow frame inside, highlight one pixel right and down; the cross inside the frame.
  EXPECT_EQ(Pixels(*pDev),
            Rows({"YYYYYYYYY", "YSSSSSSSY", "YSRRRRRSW", "YSRRYRRSW", "YSSSSSSSW", "YYWWWWWWW"}));
}

TEST_F(GraphicTest, ThePlaceholdersTextShrinksInSixthsToHalfItsSizeAndIsCutToTheArea) {
  const String aText("A long caption of words far too many for so small a frame as this one is");
  Font aFont;
  VirtualDevice aDev;
  ASSERT_TRUE(aDev.SetOutputSizePixel(Size(60, 30)));
  GDIMetaFile aMtf;
  // Recording the device is what makes the fonts tried and the lines drawn visible to the test.
  aMtf.Record(aDev);
  Graphic::DrawDefault(aDev, &aText, &aFont, nullptr, Point(0, 0), Size(60, 30));
  aMtf.Stop();
  // 12 points at 96 pixels an inch are 16 pixels; steps of 2 down to 8, then the old font.
  std::vector<int32_t> aHeights;
  std::vector<const MetaTextAction*> aLines;
  for (uint32_t n = 0; n < aMtf.GetActionCount(); ++n) {
    const MetaAction* p = aMtf.GetAction(n);
    if (p->GetType() == META_FONT_ACTION)
      aHeights.push_back(static_cast<const MetaFontAction*>(p)->aFont.GetSize().Height());
    if (p->GetType() == META_TEXT_ACTION) aLines.push_back(static_cast<const MetaTextAction*>(p));
  }
  // Five sizes tried, and one more font action that puts the old font back.
  ASSERT_GE(aHeights.size(), 6u);
  // A step is a sixth of the first height, 16 / 6 = 2 in whole pixels, and the last size is half
  // of it, 8.
  EXPECT_EQ(std::vector<int32_t>(aHeights.begin(), aHeights.begin() + 5),
            std::vector<int32_t>({16, 14, 12, 10, 8}));
  EXPECT_EQ(aHeights.back(), Font().GetSize().Height());
  // Whole words in lines within the frame's content, one below the other, the rest cut off.
  ASSERT_FALSE(aLines.empty());
  // The lines were drawn at the last size tried, so the device needs that font before their widths
  // are measured.
  aFont.SetSize(Size(0, 8));
  aDev.SetFont(aFont);
  uint16_t nNext = 0;
  for (const MetaTextAction* p : aLines) {
    EXPECT_EQ(p->aPoint.X(), 4);
    // A line may not start before the end of the previous one, so no text is drawn twice.
    EXPECT_GE(p->nIndex, nNext);
    // The content begins 4 pixels in and leaves 4 on the other side: 60 - 8 = 52.
    EXPECT_LE(aDev.GetTextSize(aText, p->nIndex, p->nLen).Width(), 52);
    // A line ends at the end of the text or just before a space, never inside a word.
    EXPECT_TRUE(p->nIndex + p->nLen == aText.Len() || aText.GetChar(p->nIndex + p->nLen) == ' ');
    nNext = static_cast<uint16_t>(p->nIndex + p->nLen);
  }
  EXPECT_LT(nNext, aText.Len());
  EXPECT_EQ(aLines.front()->aPoint.Y(), 4);

  // A word wider than the content is cut to what fits.
  const String aWord("Incomprehensibilities");
  GDIMetaFile aCut;
  aCut.Record(aDev);
  Graphic::DrawDefault(aDev, &aWord, &aFont, nullptr, Point(0, 0), Size(30, 30));
  aCut.Stop();
  const MetaTextAction* pFirst = nullptr;
  // Stops at the first text action, which holds the start of the word.
  for (uint32_t n = 0; n < aCut.GetActionCount() && !pFirst; ++n)
    if (aCut.GetAction(n)->GetType() == META_TEXT_ACTION)
      pFirst = static_cast<const MetaTextAction*>(aCut.GetAction(n));
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->nIndex, 0);
  EXPECT_GT(pFirst->nLen, 0);
  EXPECT_LT(pFirst->nLen, aWord.Len());
  EXPECT_LE(aDev.GetTextSize(aWord, 0, pFirst->nLen).Width(), 22);
  // One more character would no longer fit into 30 - 8 = 22 pixels, so the cut keeps as much of
  // the word as it can.
  EXPECT_GT(aDev.GetTextSize(aWord, 0, static_cast<uint16_t>(pFirst->nLen + 1)).Width(), 22);
}

TEST_F(GraphicTest, OnAPrinterAMaskedBitmapGoesOverWhiteAndAColouredOneIsLeftOut) {
  outtest::TestPrinterDevice aPrinter;
  ASSERT_TRUE(aPrinter.AcquireDC());
  const std::string aPrinterDC = std::to_string(aPrinter.GetDC());
  // Both graphics are built before logging starts, so the log holds only the calls made by drawing
  // them.
  const Graphic aMask = ByMask();
  const Graphic aColour = ByColor();
  const auto aMasked = drawtest::LoggedCalls([&] { aMask.Draw(aPrinter, Point(1, 1)); });
  // Nothing is read from the printer (a blit's source is its sixth word): the picture is put
  // together over white alone.
  bool bDrawn = false;
  for (const std::string& rLine : aMasked) {
    std::istringstream aWords(rLine);
    std::vector<std::string> a{std::istream_iterator<std::string>(aWords), {}};
    // After the function name, a blit's words are the target DC, four coordinates and then the
    // source DC, which is therefore word 6.
    if (a.size() > 6 && (a[0] == "BitBlt" || a[0] == "StretchBlt")) {
      EXPECT_NE(a[6], aPrinterDC) << rLine;
    }
    bDrawn = bDrawn || (a.size() > 1 && a[1] == aPrinterDC);
  }
  // At least one call must name the printer's DC, or the loop would also pass for a drawing that
  // never reached it.
  EXPECT_TRUE(bDrawn);
  // The whole log is empty, so a bitmap with a transparent colour is given up before the first GDI
  // call on a printer.
  EXPECT_TRUE(drawtest::LoggedCalls([&] { aColour.Draw(aPrinter, Point(1, 1)); }).empty());
}

}  // namespace
