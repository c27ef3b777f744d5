// The output device's resource: a flag word and the embedded attributes it announces.
#include <gtest/gtest.h>

#include "output/outputdevice.h"
#include "resourcefixture.h"

namespace {

using DeviceResourceTest = restest::ResourceTest;

// The attributes are read in the OutputDevice constructor, before this class's override takes
// effect; the fixed size serves later calls only.
class ResourceDevice : public OutputDevice {
 public:
  explicit ResourceDevice(const ResourceId& rId) : OutputDevice(rId) {}
  Size GetOutputSizePixel() const override { return Size(10, 10); }
};

// The word 0x16 has three bits set, 0x02, 0x04 and 0x10, one for each embedded value that follows.
TEST_F(DeviceResourceTest, FlagsAnnounceTheAttributes) {
  SetProgramResources(R"(
    resource OutputDevice 1 { word 0x16
                     embed Brush 0 { word 1 1 0  embed Color 0 { word 0 0 0 4 } }
                     embed Brush 0 { word 1 1 0  embed Color 0 { word 0 0 0 1 } }
                     embed MapMode 0 { word 9 0 0 1 1 1 1 } }
    resource OutputDevice 2 { word 0 }
    resource OutputDevice 3 { word 0x01  embed Pen 0 { word 0 5 3 } }
  )");
  ResourceDevice a{ResourceId(1)};
  // Both brushes have the same form, so only their order tells them apart: the first is the
  // background, the second the fill.
  EXPECT_EQ(a.GetBackgroundBrush().GetColor(), Color(COL_RED));
  EXPECT_EQ(a.GetFillBrush().GetColor(), Color(COL_BLUE));
  EXPECT_EQ(a.GetMapMode().GetMapUnit(), MAP_TWIP);
  EXPECT_TRUE(a.IsBackgroundSet());
  EXPECT_FALSE(a.IsFontSet());
  // 1440 twips are one inch, 96 pixels here: the map mode read is also in force for conversions.
  EXPECT_EQ(a.LogicToPixel(Point(1440, 0)), Point(96, 0));

  ResourceDevice b{ResourceId(2)};
  EXPECT_FALSE(b.IsBackgroundSet());
  EXPECT_TRUE(b.GetMapMode().IsDefault());

  ResourceDevice c{ResourceId(3)};
  EXPECT_EQ(c.GetPen().GetWidth(), 5);
  EXPECT_EQ(c.GetPen().GetStyle(), PEN_DASH);

  EXPECT_TRUE(Exceptions().empty());
  // Depth 0 means that each resource opened while reading was closed again.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

// The flag word announces the pen and one more value. The pen fails, so it keeps width 0, and the
// map mode stays the default.
TEST_F(DeviceResourceTest, AnEmbeddedValueThatDoesNotFitEndsTheReading) {
  // The pen's header claims more bytes than the resource holds.
  SetProgramResources(R"(
    resource OutputDevice 1 { word 0x11  word 0 280 200 8 }
  )");
  ResourceDevice a{ResourceId(1)};
  EXPECT_EQ(a.GetPen().GetWidth(), 0);
  EXPECT_TRUE(a.GetMapMode().IsDefault());
  // Breaking off must still close what was opened.
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

}  // namespace
