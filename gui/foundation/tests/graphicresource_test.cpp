// The resource forms of pens, brushes, fonts and map modes, each with and without its
// optional fields.
#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "resourcefixture.h"

using GraphicResourceTest = restest::ResourceTest;

TEST_F(GraphicResourceTest, Pens) {
  SetProgramResources(R"(
    resource Pen 1 { word 0 5 3 }
    resource Pen 2 { word 1 0xFFFF 1  embed Color 0 { word 0 0 0 12 } }
    resource Pen 3 { word 1 2 2  embed Color 0 { word 0x1200 0x3400 0x5600 255 } }
  )");
  Pen a{ResourceId(1)};
  EXPECT_EQ(a.GetWidth(), 5);
  EXPECT_EQ(a.GetStyle(), PEN_DASH);
  EXPECT_EQ(a.GetColor(), Color(COL_BLACK));  // the default's
  Pen b{ResourceId(2)};
  EXPECT_EQ(b.GetWidth(), 0xFFFF);  // unsigned, widened
  EXPECT_EQ(b.GetColor(), Color(COL_LIGHTRED));
  Pen c{ResourceId(3)};
  EXPECT_EQ(c.GetStyle(), PEN_DOT);
  EXPECT_TRUE(c.GetColor().IsUserColor());
  EXPECT_EQ(c.GetColor().GetGreen(), 0x3400);
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_EQ(Pen().GetWidth(), 0);
}

TEST_F(GraphicResourceTest, Brushes) {
  SetProgramResources(R"(
    resource Brush 1 { word 0 4 1 }
    resource Brush 2 { word 3 2 0  embed Color 0 { word 0 0 0 4 }  embed Color 0 { word 0 0 0 14 } }
    resource Brush 3 { word 2 8 0x0100  embed Color 0 { word 0 0 0 1 } }
  )");
  Brush a{ResourceId(1)};
  EXPECT_EQ(a.GetStyle(), BRUSH_CROSSHATCH);
  EXPECT_TRUE(a.GetTransparentFlag());  // the low byte of the word
  EXPECT_EQ(a.GetColor(), Color(COL_WHITE));
  Brush b{ResourceId(2)};
  EXPECT_EQ(b.GetColor(), Color(COL_RED));
  EXPECT_EQ(b.GetFillColor(), Color(COL_YELLOW));
  EXPECT_FALSE(b.GetTransparentFlag());
  Brush c{ResourceId(3)};
  EXPECT_EQ(c.GetStyle(), BRUSH_PATTERN1);
  EXPECT_FALSE(c.GetTransparentFlag());  // only the low byte counts
  EXPECT_EQ(c.GetColor(), Color(COL_WHITE));
  EXPECT_EQ(c.GetFillColor(), Color(COL_BLUE));
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

TEST_F(GraphicResourceTest, Fonts) {
  SetProgramResources(R"(
    resource Font 1 { word 0  5 8 1 2 1 1 2  12 7  900 450  4 }
    resource Font 2 { word 0x3F  3 5 10 1 0 0 0  20 0  0 0  1
                     word 2  word 0x0101  string "Arial"  string "Bold"
                     embed Color 0 { word 0 0 0 2 }  embed Color 0 { word 0 0 0 7 } }
    resource Font 3 { word 0x04  0 0 0 0 0 0 0  10 0  0 0  2  string "" }
  )");
  Font a{ResourceId(1)};
  EXPECT_EQ(a.GetFamily(), 5);
  EXPECT_EQ(a.GetWeight(), 8);
  EXPECT_EQ(a.GetCharSet(), 1);
  EXPECT_EQ(a.GetPitch(), 2);
  EXPECT_EQ(a.GetAlign(), 1);
  EXPECT_EQ(a.GetUnderline(), 1);
  EXPECT_EQ(a.GetStrikeout(), 2);
  EXPECT_EQ(a.GetSize(), Size(7, 12));
  EXPECT_EQ(a.GetCharOrientation(), 900);
  EXPECT_EQ(a.GetOrientation(), 450);
  EXPECT_TRUE(a.IsOutline());  // bit 2 is outline and kerning
  EXPECT_TRUE(a.IsKerning());
  EXPECT_FALSE(a.IsTransparent());
  EXPECT_TRUE(a.GetName().IsEmpty());

  Font b{ResourceId(2)};
  EXPECT_TRUE(b.IsTransparent());
  EXPECT_FALSE(b.IsOutline());
  EXPECT_EQ(b.GetItalic(), 2);
  EXPECT_TRUE(b.IsWordLineMode());
  EXPECT_TRUE(b.GetName().Equals("Arial"));
  EXPECT_TRUE(b.GetStyleName().Equals("Bold"));
  EXPECT_EQ(b.GetColor(), Color(COL_GREEN));
  EXPECT_EQ(b.GetFillColor(), Color(COL_GRAY));

  Font c{ResourceId(3)};
  EXPECT_TRUE(c.IsShadow());
  EXPECT_EQ(c.GetSize().Height(), 10);
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

TEST_F(GraphicResourceTest, MapModes) {
  SetProgramResources(R"(
    resource MapMode 1 { word 9 0xFFFF 0xFFFF 1 2 -3 4 }
  )");
  MapMode a{ResourceId(1)};
  EXPECT_EQ(a.GetMapUnit(), MAP_TWIP);
  EXPECT_EQ(a.GetOrigin(), Point(-1, -1));
  EXPECT_EQ(a.GetScaleX(), Fraction(1, 2));
  EXPECT_EQ(a.GetScaleY(), Fraction(-3, 4));
  EXPECT_FALSE(a.IsPlain());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

TEST_F(GraphicResourceTest, MissingResourcesLeaveTheDefaults) {
  SetProgramResources("resource Color 1 { word 0 0 0 4 }");
  Pen a{ResourceId(7)};
  Font b{ResourceId(1)};  // a colour, not a font
  MapMode c{ResourceId(7)};
  EXPECT_TRUE(a.IsSameImpl(Pen()));
  EXPECT_TRUE(b.IsSameImpl(Font()));
  EXPECT_TRUE(c.IsSameImpl(MapMode()));
  // The manager reports each, and the constructor once more.
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>(6, 256)));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

// Embedded values are read by their own resource constructors: one that is not what its
// flag says is reported by the manager and by the colour, one with more in it than its
// reader takes is closed by the enclosing reader, and one too large for the own data ends
// the reading.
TEST_F(GraphicResourceTest, EmbeddedValuesThatDoNotFit) {
  SetProgramResources(R"(
    resource Pen 1 { word 1 3 1  embed Brush 0 { word 0 0 0 12 } }
    resource Pen 2 { word 1 3 1  embed Color 0 { word 0 0 0 12 word 7 7 } }
    resource Pen 3 { word 1 3 1  embed Color 0 { word 0 0 0 12 child Color 1 { word 0 0 0 1 } } }
    resource Brush 4 { word 3 1 0  embed Color 0 { word 0 0 0 9 }  word 0 278 0x100 0x100 }
  )");
  Pen a{ResourceId(1)};  // a brush where the colour should be: the colour reads nothing
  EXPECT_TRUE(a.GetColor().IsRGBEqual(Color(COL_BLACK)));
  EXPECT_EQ(a.GetWidth(), 3);
  EXPECT_EQ(Exceptions(), (std::vector<uint16_t>(2, 256)));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  Exceptions().clear();

  Pen b{ResourceId(2)};
  Pen c{ResourceId(3)};
  EXPECT_EQ(b.GetColor(), Color(COL_LIGHTRED));
  EXPECT_EQ(c.GetColor(), Color(COL_LIGHTRED));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);

  Brush d{ResourceId(4)};  // the fill colour's header claims more than is left
  EXPECT_EQ(d.GetColor(), Color(COL_LIGHTBLUE));
  EXPECT_EQ(d.GetFillColor(), Color(COL_WHITE));
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}
