// Graphics of each kind: drawing at their size, scaled and mirrored, conversions, sharing and
// the placeholder.
#include <gtest/gtest.h>

#include "foundation/font.h"
#include "graphicfixture.h"
#include "output/animation.h"

namespace {

using namespace graphictest;
using GraphicTest = PictureTest;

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
  GDIMetaFile(RedHalf()).Play(*pPlayed, Point(0, 0), Size(8, 4));
  EXPECT_EQ(Pixels(*pScaled), Pixels(*pPlayed));
  EXPECT_EQ(Pixels(*pScaled)[0], "RRRYYYYY");
}

TEST_F(GraphicTest, AMetafileBecomesABitmapAndAPictureWithItsMask) {
  const Graphic aGraphic(RedHalf());
  EXPECT_EQ(Read(aGraphic.GetBitmap()), Rows({"RRWW", "RRWW"}));
  const GraphicBitmap aBitmap = aGraphic.GetGraphicBitmap();
  EXPECT_EQ(aBitmap.nTransparency, GRAPHIC_TRANSPARENT_MASK);
  // Black where nothing was painted, and a mask of black and white alone.
  EXPECT_EQ(Read(aBitmap.aBitmap), Rows({"RRKK", "RRKK"}));
  EXPECT_EQ(Read(aBitmap.aMask), Rows({"KKWW", "KKWW"}));
  // As a transparent bitmap it draws the metafile's picture over what is there.
  auto pDev = YellowDevice(4, 2);
  Graphic(aBitmap).Draw(*pDev, Point());
  EXPECT_EQ(Pixels(*pDev), Rows({"RRYY", "RRYY"}));
}

TEST_F(GraphicTest, GraphicsWithoutAPictureDrawNothingAndConvertToNothing) {
  Graphic aNone;
  Graphic aSwapped(Make({"R"}));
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
  EXPECT_FALSE(Graphic(RedHalf()).IsEqual(Graphic(RedHalf())));
  const Graphic aMtf(RedHalf());
  EXPECT_TRUE(aMtf.IsEqual(Graphic(aMtf)));
  EXPECT_FALSE(ByMask().IsEqual(Opaque()));
}

TEST_F(GraphicTest, ThePlaceholderShowsAnEngravedFrameAndALightRedCross) {
  Graphic aDefault;
  aDefault.SetDefaultType();
  auto pDev = YellowDevice(9, 6);
  aDefault.DrawScaled(*pDev, Point(0, 0), Size(9, 6));
  // Shadow frame inside, highlight one pixel right and down; the cross inside the frame.
  EXPECT_EQ(Pixels(*pDev),
            Rows({"YYYYYYYYY", "YSSSSSSSY", "YSRRRRRSW", "YSRRYRRSW", "YSSSSSSSW", "YYWWWWWWW"}));
}

}  // namespace
