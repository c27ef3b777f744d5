// Floating and docking windows from their resources: the window part, then their own parts (the
// roll-up output size and the rolled-up state; the floating position and the floating mode),
// map units, the hidden style, and resources without an own part.
#include "app/dockingwindow.h"
#include "app/floatingwindow.h"
#include "app/systemwindow.h"
#include "foundation/resourcemanager.h"
#include "output/outputdevice.h"
#include "resourcefixture.h"

namespace {

using FloatingDockingResourceTest = restest::ResourceTest;

// The device part, then the window part: flags 0x00B0 (size, text), no options, the style,
// help id 0, the size and the text; then the class's own part.
TEST_F(FloatingDockingResourceTest, AFloatingWindowRollsUpToTheSizeOfItsResource) {
  // Style: border, caption, roll-up button (0x00A1); 0x80A1 keeps it hidden.
  SetProgramResources(R"(
resource FloatingWindow 1 { word 0  word 0x00B0 0 0x00A1 long 0  long 200 long 150  string "Tools"
  word 0x000F word 10 word 0 word 30 word 1 }
resource FloatingWindow 2 { word 0  word 0x00B0 0 0x80A1 long 0  long 200 long 150  string "Mm"
  word 0x0007 word 2 word 40 word 10 }
resource FloatingWindow 3 { word 0  word 0x00B0 0 0x00A1 long 0  long 200 long 150  string "Bare" }
)");
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE);
  {
    FloatingWindow aWindow(&aFrame, ResourceId(1));
    EXPECT_EQ(aWindow.GetText(), String("Tools"));
    EXPECT_TRUE(aWindow.HasCaption());
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_EQ(aWindow.GetRollUpOutputSize(), Size(0, 30));
    ASSERT_TRUE(aWindow.IsRolledUp());
    // Rolled up its output keeps the width (a roll-up width of 0) and is 30 high; rolled down
    // it has the size of the window part again.
    EXPECT_EQ(aWindow.Window::GetOutputSizePixel().Height(), 30);
    aWindow.RollDown();
    EXPECT_EQ(aWindow.GetSize(), Size(200, 150));
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    // Millimetres, converted for the screen; not rolled up without the flag, and kept hidden.
    FloatingWindow aWindow(&aFrame, ResourceId(2));
    EXPECT_EQ(aWindow.GetRollUpOutputSize(), MapUnitToScreenPixel(Size(40, 10), MAP_MM));
    EXPECT_NE(aWindow.GetRollUpOutputSize(), Size(40, 10));
    EXPECT_FALSE(aWindow.IsRolledUp());
    EXPECT_FALSE(aWindow.IsVisible());
    EXPECT_EQ(aWindow.GetStyle() & WB_HIDE, 0);
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    FloatingWindow aWindow(&aFrame, ResourceId(3));
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_FALSE(aWindow.IsRolledUp());
    EXPECT_EQ(aWindow.GetRollUpOutputSize(), Size());
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(FloatingDockingResourceTest, ADockingWindowFloatsWhereItsResourceSays) {
  // Style: dockable with a caption for its floating window (0x4020); 0xC020 keeps it hidden.
  SetProgramResources(R"(
resource DockingWindow 1 { word 0  word 0x00B0 0 0x4020 long 0  long 60 long 100  string "Dock"
  word 0x000E word 300 word 250 word 1 }
resource DockingWindow 2 { word 0  word 0x00B0 0 0xC020 long 0  long 60 long 100  string "Mm"
  word 0x0007 word 2 word 20 word 10 }
resource DockingWindow 3 { word 0  word 0x00B0 0 0x4020 long 0  long 60 long 100  string "Bare" }
)");
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE);
  aFrame.SetPositionAndSize(Point(0, 0), Size(640, 480));
  aFrame.Show();
  {
    // Floating at once, its floating window shown at the position with the window's text,
    // holding the window in its whole output.
    DockingWindow aWindow(&aFrame, ResourceId(1));
    ASSERT_TRUE(aWindow.IsFloatingMode());
    EXPECT_TRUE(aWindow.IsDockingEnabled());
    const Window* pFloating = aWindow.GetFloatingWindow();
    EXPECT_EQ(pFloating->GetPosition(), Point(300, 250));
    EXPECT_EQ(pFloating->GetText(), String("Dock"));
    EXPECT_TRUE(pFloating->IsVisible());
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_EQ(aWindow.GetParent(), pFloating);
    EXPECT_EQ(aWindow.GetSize(), Size(60, 100));
    EXPECT_EQ(aWindow.GetDockParent(), &aFrame);
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    // Docked and hidden, with the floating position in millimetres for when it floats.
    DockingWindow aWindow(&aFrame, ResourceId(2));
    EXPECT_FALSE(aWindow.IsFloatingMode());
    EXPECT_FALSE(aWindow.IsVisible());
    EXPECT_EQ(aWindow.GetStyle() & WB_HIDE, 0);
    const Size aMm = MapUnitToScreenPixel(Size(20, 10), MAP_MM);
    EXPECT_EQ(aWindow.GetFloatingPos(), Point(aMm.Width(), aMm.Height()));
    aWindow.SetFloatingMode(true);
    EXPECT_EQ(aWindow.GetFloatingWindow()->GetPosition(), Point(aMm.Width(), aMm.Height()));
    EXPECT_FALSE(aWindow.GetFloatingWindow()->IsVisible());
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    DockingWindow aWindow(&aFrame, ResourceId(3));
    EXPECT_FALSE(aWindow.IsFloatingMode());
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_EQ(aWindow.GetParent(), &aFrame);
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
