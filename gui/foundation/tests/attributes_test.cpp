// Pen, brush, font, gradient, font metric and palette: sharing with the static defaults and
// copy on write.
#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/fontmetric.h"
#include "foundation/gradient.h"
#include "foundation/palette.h"
#include "foundation/pen.h"
#include "valuefixture.h"

using AttributeTest = ValueTest;

TEST_F(AttributeTest, PenCopyOnWriteLeavesTheDefaultAndOtherCopies) {
  Pen aDefault;
  EXPECT_TRUE(aDefault.IsSameImpl(Pen()));
  EXPECT_EQ(aDefault.GetStyle(), PEN_SOLID);
  EXPECT_EQ(aDefault.GetColor(), Color(COL_BLACK));
  EXPECT_EQ(aDefault.GetWidth(), 0);

  Pen a(aDefault);
  // Up to here a shares the static default, so the setter must make a copy first; the fresh Pen()
  // below would show width 3 if the static had been written.
  a.SetWidth(3);
  EXPECT_FALSE(a.IsSameImpl(aDefault));
  EXPECT_EQ(Pen().GetWidth(), 0);
  Pen b(a);
  EXPECT_TRUE(b.IsSameImpl(a));
  // a and b share until this call. The copy b then gets carries the width of 3 over, and a keeps
  // its black.
  b.SetColor(Color(COL_RED));
  EXPECT_EQ(a.GetColor(), Color(COL_BLACK));
  EXPECT_EQ(b.GetColor(), Color(COL_RED));
  EXPECT_EQ(b.GetWidth(), 3);

  // Equal fields compare equal without sharing; the colour form counts.
  EXPECT_EQ(Pen(Color(COL_RED), 3), b);
  EXPECT_NE(Pen(Color(COL_RED), 3, PEN_DASH), b);
  EXPECT_EQ(Pen(PEN_SOLID), Pen());
  // A default Color is black too, but in user form rather than as COL_BLACK, and that is enough to
  // make the pens differ.
  Color aUserBlack;
  EXPECT_NE(Pen(aUserBlack), Pen());
  // b is the sole holder by now: an assignment that let go of the old implementation before
  // counting the new would free the one it takes.
  b = b;
  EXPECT_EQ(b.GetWidth(), 3);
}

TEST_F(AttributeTest, BrushConstructorsAndTransparency) {
  Brush aDefault;
  EXPECT_EQ(aDefault.GetStyle(), BRUSH_SOLID);
  EXPECT_EQ(aDefault.GetColor(), Color(COL_WHITE));
  EXPECT_EQ(aDefault.GetFillColor(), Color(COL_WHITE));
  EXPECT_FALSE(aDefault.GetTransparentFlag());

  Brush aOne(Color(COL_RED), BRUSH_CROSSHATCH);
  EXPECT_TRUE(aOne.GetTransparentFlag());
  EXPECT_TRUE(aOne.IsTransparent());
  EXPECT_EQ(aOne.GetFillColor(), Color(COL_WHITE));
  Brush aTwo(Color(COL_RED), Color(COL_BLUE), BRUSH_CROSSHATCH);
  EXPECT_FALSE(aTwo.IsTransparent());

  // IsTransparent weighs the style as well as the flag, so the null and the solid brush both
  // answer the opposite of their flag.
  Brush aNull(BRUSH_NULL);
  EXPECT_TRUE(aNull.IsTransparent());  // with the flag clear
  Brush aSolid(Color(COL_RED), BRUSH_SOLID);
  EXPECT_TRUE(aSolid.GetTransparentFlag());
  EXPECT_FALSE(aSolid.IsTransparent());  // with the flag set

  for (uint16_t n = 0; n <= BRUSH_BITMAP; ++n)
    EXPECT_EQ(Brush(static_cast<BrushStyle>(n)).IsHatched(), n >= 2 && n <= 10) << n;

  Brush aCopy(aTwo);
  aCopy.SetTransparent(true);
  EXPECT_FALSE(aTwo.GetTransparentFlag());
  EXPECT_NE(aCopy, aTwo);
  aCopy.SetTransparent(false);
  // aCopy has an implementation of its own by now, so this equality rests on the fields.
  EXPECT_EQ(aCopy, aTwo);
  EXPECT_EQ(Brush().GetStyle(), BRUSH_SOLID);

  // The braces matter: with Bitmap() the line would declare a function. Even an empty bitmap
  // selects the bitmap style.
  Brush aBitmap(Bitmap{});
  EXPECT_EQ(aBitmap.GetStyle(), BRUSH_BITMAP);
}

TEST_F(AttributeTest, FontDefaultsSettersAndEquality) {
  Font aDefault;
  EXPECT_TRUE(aDefault.GetName().IsEmpty());
  EXPECT_EQ(aDefault.GetSize(), Size(0, 0));
  EXPECT_EQ(aDefault.GetColor(), Color(COL_BLACK));
  EXPECT_EQ(aDefault.GetFillColor(), Color(COL_WHITE));

  Font a("Arial", Size(0, 12));
  Font b(a);
  b.SetItalic(1);
  b.SetUnderline(2);
  b.SetKerning(true);
  EXPECT_EQ(a.GetItalic(), 0);
  EXPECT_FALSE(a.IsKerning());
  EXPECT_NE(a, b);
  Font c("Arial", Size(0, 12));
  EXPECT_EQ(a, c);
  c.SetName("arial");
  EXPECT_NE(a, c);  // names compare as they stand
  EXPECT_TRUE(Font().IsSameImpl(aDefault));
  EXPECT_EQ(Font(5, Size(3, 4)).GetFamily(), 5);
  EXPECT_TRUE(Font("A", "Bold", Size()).GetStyleName().Equals("Bold"));
}

TEST_F(AttributeTest, GradientsHaveTheirOwnDefaults) {
  Gradient a;
  EXPECT_EQ(a.GetStyle(), GRADIENT_LINEAR);
  EXPECT_EQ(a.GetStartColor(), Color(COL_BLACK));
  EXPECT_EQ(a.GetEndColor(), Color(COL_WHITE));
  EXPECT_EQ(a.GetOffsetX(), 50);
  EXPECT_EQ(a.GetEndIntensity(), 100);
  // Unlike pens and fonts, two default gradients do not share one implementation, yet they are
  // equal by value.
  EXPECT_FALSE(a.IsSameImpl(Gradient()));
  EXPECT_EQ(a, Gradient());

  Gradient b(a);
  b.SetAngle(450);
  EXPECT_EQ(a.GetAngle(), 0);
  Gradient c(GRADIENT_LINEAR, Color(COL_BLACK), Color(COL_RED));
  EXPECT_NE(a, c);
  Gradient d(a);
  d.SetSteps(10);
  EXPECT_NE(a, d);
}

TEST_F(AttributeTest, FontMetricComparesFontAndMetrics) {
  FontMetric a;
  // Default metrics cover character 0 but not 1. With the range 32 to 255 set below, 'A' (65) is
  // in and 31 is just out.
  EXPECT_TRUE(a.IsCharAvailable(0));
  EXPECT_FALSE(a.IsCharAvailable(1));
  FontMetric b(a);
  FontMetric_Impl aMetrics;
  aMetrics.nFirstChar = 32;
  aMetrics.nLastChar = 255;
  aMetrics.nAscent = 10;
  b.SetMetrics(aMetrics);
  EXPECT_EQ(a.GetAscent(), 0);
  EXPECT_TRUE(b.IsCharAvailable('A'));
  EXPECT_FALSE(b.IsCharAvailable(31));
  EXPECT_NE(a, b);
  FontMetric c;
  c.SetMetrics(aMetrics);
  EXPECT_EQ(b, c);
  // The weight belongs to the font part, so equal metrics alone do not make two font metrics
  // equal.
  c.SetWeight(7);
  EXPECT_NE(b, c);
}

TEST_F(AttributeTest, PaletteEntriesAndSharing) {
  Palette aEmpty;
  EXPECT_EQ(aEmpty, Palette(uint16_t{0}));
  Palette a(4);
  a.SetEntry(1, Color(COL_RED));
  Palette b(a);
  // Growing from 4 to 6 entries happens in b's own copy: entry 1 comes along and a keeps its
  // count.
  b.SetEntryCount(6);
  ASSERT_EQ(b.GetEntryCount(), 6);
  EXPECT_EQ(b.GetEntry(1), Color(COL_RED));
  EXPECT_EQ(b.GetEntry(5), Color());  // black user colour
  EXPECT_EQ(a.GetEntryCount(), 4);

  Palette c(a);
  c.SetEntryCount(2);
  EXPECT_EQ(a.GetEntryCount(), 4);
  EXPECT_EQ(c.GetEntry(1), Color(COL_RED));

  Palette d(a);
  d.SetEntry(4, Color(COL_BLUE));  // beyond the count: no change, no copy
  EXPECT_EQ(d, a);
  d.SetEntry(0, Color(COL_BLUE));
  EXPECT_NE(d, a);
  EXPECT_EQ(a.GetEntry(0), Color());

  Color aColors[2] = {Color(COL_RED), Color(COL_RED)};
  // Palettes of the same colours built apart are unequal, so == on palettes speaks of sharing.
  // That is why the equality of d and a above shows that no copy was made.
  EXPECT_NE(Palette(2, aColors), Palette(2, aColors));
  a.SetEntryCount(0);
  EXPECT_EQ(a, aEmpty);
}
