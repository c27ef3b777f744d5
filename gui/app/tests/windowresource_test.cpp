// Windows built from resources: the window part, and the child factory building the children.
#include <memory>

#include "app/control.h"
#include "app/window.h"
#include "app/windowfactory.h"
#include "foundation/resourceid.h"
#include "resourcefixture.h"

namespace {

class WindowResourceTest : public restest::ResourceTest {
 protected:
  // A popup to hang the resource windows on.
  struct Root : Window {
    Root() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE) {}
  };
};

TEST_F(WindowResourceTest, TheFactoryBuildsTheChildrenOfTheResource) {
  // device part; window part: flags, options, style, help id; the optional fields in order.
  SetProgramResources(
      "resource Window 1 {\n"
      "  word 0\n"
      "  word 0x00F6 0 0x0200 long 0\n"  // x, y, width, height, children, text
      "  long 5 long 6 long 50 long 30\n"
      "  word 5\n"
      "  embed Window 2 { word 0 word 0x10B6 0 0 long 7 long 1 long 2 long 10 long 8\n"
      "                   string \"~Inner\" long 99 }\n"
      "  embed Control 3 { word 0 word 0x0000 0x0001 0x8000 long 0 }\n"
      "  embed PushButton 4 { word 0 word 0 0 0 long 0 }\n"
      "  embed FixedLine 5 { word 0 word 0 0 0 long 0 }\n"
      "  embed Window 6 { word 0 word 0x0400 0 0 long 0 embed Pointer 0 { word 1 0 -1 } }\n"
      "  string \"~Main\"\n"
      "}\n");
  Root aRoot;
  Window aWindow(&aRoot, ResourceId(1));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(aWindow.IsVisible());
  EXPECT_EQ(aWindow.GetPosition(), Point(5, 6));
  EXPECT_EQ(aWindow.GetSize(), Size(50, 30));
  EXPECT_STREQ(aWindow.GetText().GetStr(), "~Main");
  EXPECT_EQ(aWindow.nLookBits & WL_CONTROLPARENT, WL_CONTROLPARENT);
  // The push button and the fixed line have no class here: no object for them.
  ASSERT_EQ(aWindow.GetChildCount(), 3);
  Window* pInner = aWindow.GetChild(0);
  EXPECT_EQ(pInner->GetType(), WindowType::Window);
  EXPECT_EQ(pInner->GetParent(), &aWindow);
  EXPECT_EQ(win16::GetParent(pInner->GetWindowHandle()), aWindow.GetWindowHandle());
  EXPECT_EQ(pInner->GetHelpId(), 7u);
  EXPECT_EQ(pInner->GetUniqueId(), 99u);
  EXPECT_EQ(pInner->GetPosition(), Point(1, 2));
  EXPECT_EQ(pInner->GetSize(), Size(10, 8));
  EXPECT_STREQ(pInner->GetText().GetStr(), "~Inner");
  char aNative[16] = {};
  win16::GetWindowText(pInner->GetWindowHandle(), aNative, sizeof aNative);
  EXPECT_STREQ(aNative, "&Inner");
  EXPECT_TRUE(pInner->IsVisible());
  Window* pControl = aWindow.GetChild(1);
  EXPECT_NE(dynamic_cast<Control*>(pControl), nullptr);
  EXPECT_FALSE(pControl->IsVisible());  // style 0x8000 keeps it hidden
  EXPECT_FALSE(pControl->IsEnabled());  // option 0x0001
  EXPECT_EQ(aWindow.GetChild(2)->GetPointer(), Pointer(POINTER_WAIT));
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(WindowResourceTest, UnknownTypesYieldNothingUntilTheirClassComesIn) {
  SetProgramResources("resource PushButton 1 { word 0 word 0 0 0 long 0 }\n");
  Root aRoot;
  EXPECT_EQ(CreateChildFromResource(&aRoot, WindowType::PushButton, ResourceId(1)), nullptr);
  EXPECT_FALSE(RegisterWindowConstructor(
      WindowType::FixedLine, [](Window*, const ResourceId&) -> Window* { return nullptr; }));
  // A class that comes in later enters its constructor; here a plain control stands for it.
  ASSERT_TRUE(RegisterWindowConstructor(
      WindowType::PushButton,
      [](Window* pParent, const ResourceId& rId) -> Window* { return new Control(pParent, rId); }));
  std::unique_ptr<Window> pButton(
      CreateChildFromResource(&aRoot, WindowType::PushButton, ResourceId(1)));
  EXPECT_NE(pButton, nullptr);
  pButton.reset();
  RegisterWindowConstructor(WindowType::PushButton, nullptr);
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

TEST_F(WindowResourceTest, AShortResourceMakesAPlainWindow) {
  // The window part is cut off after its flags: no field is taken from what is not there.
  SetProgramResources("resource Window 1 { word 0 word 0x00F6 }\n");
  Root aRoot;
  Window aWindow(&aRoot, ResourceId(1));
  EXPECT_EQ(aWindow.GetChildCount(), 0);
  EXPECT_EQ(aWindow.GetSize(), Size(60, 20));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
}

}  // namespace
