// Work windows and MDI children from their resources: the window part, the closeable style,
// the show state and the icon of the work window's own part, and the hidden style.
#include "app/globaldata.h"
#include "app/systemwindow.h"
#include "foundation/icon.h"
#include "foundation/resourcemanager.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using WorkWindowResourceTest = restest::ResourceTest;

// The device part, then the window part: flags 0x00B0 (size, text), no options, the style,
// help id 0, the size and the text; then the work window's flags and show state.
TEST_F(WorkWindowResourceTest, TheResourceGivesStyleShowStateAndIcon) {
  SetProgramResources(R"(
resource WorkWindow 1 { word 0  word 0x00B0 0 0x0120 long 0  long 200 long 150  string "Doc"
  word 0x0001 word 2  embed Icon 0 { word 3 word 0 word 0xFFFF string "" } }
resource WorkWindow 2 { word 0  word 0x00B0 0 0x8020 long 0  long 200 long 150  string "Hidden"
  word 0 word 1 }
resource WorkWindow 3 { word 0  word 0x00B0 0 0x0020 long 0  long 200 long 150  string "Bare" }
)");
  {
    WorkWindow aWindow(nullptr, ResourceId(1));
    EXPECT_TRUE(aWindow.IsCloseable());
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_TRUE(aWindow.IsMaximized());
    EXPECT_EQ(aWindow.GetText(), String("Doc"));
    EXPECT_EQ(aWindow.GetIcon(), Icon(3));
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    // Kept hidden, minimized by its show command; Restore then takes the normal state.
    WorkWindow aWindow(nullptr, ResourceId(2));
    EXPECT_FALSE(aWindow.IsCloseable());
    EXPECT_FALSE(aWindow.IsVisible());
    EXPECT_TRUE(aWindow.IsMinimized());
    EXPECT_EQ(aWindow.GetStyle() & WB_HIDE, 0);
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  {
    // Without a part of its own the window is plain and the resource is closed all the same.
    WorkWindow aWindow(nullptr, ResourceId(3));
    EXPECT_TRUE(aWindow.IsVisible());
    EXPECT_FALSE(aWindow.IsMaximized());
    EXPECT_FALSE(aWindow.IsMinimized());
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  EXPECT_TRUE(Exceptions().empty());
}

class MdiResourceTest : public restest::ResourceTest {
 protected:
  MdiResourceTest() : ResourceTest(LibraryTestTask{0, true, true}) {}
};

TEST_F(MdiResourceTest, AChildFromItsResourceIsCountedAndShownInTheFrame) {
  SetProgramResources(R"(
resource MdiWorkWindow 1 { word 0  word 0x00B0 0 0x0120 long 0  long 200 long 150  string "Doc"
  word 0 word 0 }
)");
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  aFrame.SetPositionAndSize(Point(0, 0), Size(600, 400));
  aFrame.Show();
  {
    MdiWindow aChild(&aFrame, ResourceId(1));
    EXPECT_EQ(GetGlobalData()->nWorkWindows, 1);
    EXPECT_TRUE(aChild.IsVisible());
    EXPECT_TRUE(aChild.IsCloseable());
    EXPECT_EQ(win16::GetParent(aChild.GetWindowHandle()), GetGlobalData()->hMDIClient);
    EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  }
  EXPECT_EQ(GetGlobalData()->nWorkWindows, 0);
}

}  // namespace
