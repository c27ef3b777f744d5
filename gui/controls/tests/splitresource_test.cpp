// The splitter and the split window built from the library's resources, directly and through
// the child factory: their styles, the docking window's part of the split window, and the
// hidden mark.
#include <gtest/gtest.h>

#include <memory>

#include "app/windowfactory.h"
#include "controls/splitter.h"
#include "controls/splitwindow.h"
#include "controltest.h"
#include "foundation/winversion.h"
#include "resourcefixture.h"

namespace {

using controltest::Root;

class SplitResourceTest : public restest::ResourceTest {};

TEST_F(SplitResourceTest, SplittersAndSplitWindowsReadTheirResources) {
  SetProgramResources(R"(
resource Splitter 1 { word 0 word 0 0 0x1000 long 0 }
resource Splitter 2 { word 0 word 0 0 0x8000 long 0 }
resource SplitWindow 3 { word 0 word 0 0 0x1011 long 0 word 6 word 5 word 7 }
resource SplitWindow 4 { word 0 word 0 0 0x8000 long 0 word 0 }
resource SplitWindow 5 { word 0 word 0 0 0 long 0 }
resource SplitWindow 6 { word 0 word 0 0 0x0020 long 0 word 0x000E word 40 word 30 word 1 }
)");
  Root aRoot;
  Splitter aAcross(&aRoot, ResourceId(1));
  EXPECT_TRUE(aAcross.IsHorizontal());
  EXPECT_TRUE(aAcross.IsVisible());
  EXPECT_EQ(aAcross.GetType(), WindowType::Splitter);
  Splitter aHidden(&aRoot, ResourceId(2));
  EXPECT_FALSE(aHidden.IsVisible());
  EXPECT_FALSE(aHidden.IsHorizontal());
  EXPECT_EQ(aHidden.GetStyle() & WB_HIDE, 0);

  SplitWindow aSplit(&aRoot, ResourceId(3));
  EXPECT_TRUE(aSplit.IsVisible());
  EXPECT_EQ(aSplit.GetType(), WindowType::SplitWindow);
  EXPECT_EQ(aSplit.GetFloatingPos(), Point(5, 7));
  EXPECT_EQ(aSplit.GetSplitSize(0), 4);  // thin bars
  // The wrapper's style: the creation style within 0x0BF4 and the border, less 0x0014.
  EXPECT_EQ(aSplit.GetDockingFlags(), 0x0001);
  SplitWindow aHiddenSplit(&aRoot, ResourceId(4));
  EXPECT_FALSE(aHiddenSplit.IsVisible());
  // A resource that ends after the window part reads as no docking part.
  SplitWindow aShort(&aRoot, ResourceId(5));
  EXPECT_EQ(aShort.GetFloatingPos(), Point(0, 0));
  EXPECT_EQ(aShort.GetSplitSize(0), 6);
  // A floating one shows in its wrapper at the floating position.
  SplitWindow aFloating(&aRoot, ResourceId(6));
  ASSERT_TRUE(aFloating.IsFloatingMode());
  EXPECT_TRUE(aFloating.IsVisible());
  EXPECT_TRUE(aFloating.GetFloatingWindow()->IsVisible());
  EXPECT_EQ(aFloating.GetFloatingWindow()->GetPosition(), Point(40, 30));
  EXPECT_EQ(aFloating.GetParent(), aFloating.GetFloatingWindow());

  // Both are children the factory makes from a window's resource.
  for (auto [eType, nId] : {std::pair{WindowType::Splitter, 1}, {WindowType::SplitWindow, 3}}) {
    std::unique_ptr<Window> p(
        CreateChildFromResource(&aRoot, eType, ResourceId(static_cast<uint16_t>(nId))));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetType(), eType);
  }
}

TEST_F(SplitResourceTest, CalcWindowSizeAddsTheBordersAndTheAutoSizeBar) {
  struct Case {
    WindowAlign eAlign;
    uint16_t nStyle;
    Size aOldLook, aNewLook;
  };
  // The borders count whatever the style; the auto-size bar adds 4, or 5 at the bottom.
  const Case aCases[] = {
      {WINDOWALIGN_TOP, 0, Size(100, 53), Size(100, 52)},
      {WINDOWALIGN_TOP, WB_AUTOSIZE, Size(100, 57), Size(100, 56)},
      {WINDOWALIGN_BOTTOM, WB_AUTOSIZE, Size(100, 58), Size(100, 57)},
      {WINDOWALIGN_LEFT, WB_AUTOSIZE, Size(107, 50), Size(106, 54)},
      {WINDOWALIGN_RIGHT, 0, Size(103, 50), Size(102, 54)},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(SplitWindow::CalcWindowSize(Size(100, 50), c.eAlign, c.nStyle),
              IsNewLook() ? c.aNewLook : c.aOldLook)
        << c.eAlign << " " << c.nStyle;
}

}  // namespace
