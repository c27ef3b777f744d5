// A tool box button that opens a floating window in popup mode beside itself: the button stays
// pressed while the popup is open, and the popup's end releases it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/floatingwindow.h"
#include "controls/toolbox.h"
#include "controltest.h"
#include "libraryfixture.h"

namespace {

using Log = std::vector<std::string>;

// Text buttons "abcd" are 41 x 23 and overlap by a pixel: they start at 0, 40, 80, ...
class PopupBox : public ToolBox {
 public:
  PopupBox(Window* pOwner, FloatingWindow& rNewPopup) : ToolBox(pOwner, 0), rPopup(rNewPopup) {
    SetButtonType(TOOLBOX_BUTTON_TEXT);
  }
  int32_t Click() override {
    aLog.push_back("Click " + std::to_string(GetCurItemId()));
    rPopup.StartPopupModeFromToolBox(*this, POPUP_NOANIMATION);
    return 0;
  }
  void Deactivate() override {
    aLog.push_back("Deactivate " + std::to_string(GetCurItemId()));
    ToolBox::Deactivate();
  }
  Log aLog;

 private:
  FloatingWindow& rPopup;
};

// The main window, to which the popup's end request is posted.
struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, WB_APP | WB_MOVEABLE) {
    SetPositionAndSize(Point(10, 10), Size(300, 200));
    Show();
  }
};

class ToolBoxPopupTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
  }
  void TearDown() override {
    pRoot.reset();
    LibraryTest::TearDown();
  }
  std::unique_ptr<Root> pRoot;
};

TEST_F(ToolBoxPopupTest, AButtonOpensThePopupBelowItselfAndIsReleasedWhenItEnds) {
  FloatingWindow aPopup(pRoot.get(), WB_BORDER);
  aPopup.SetOutputSize(Size(80, 50));
  PopupBox aBox(pRoot.get(), aPopup);
  for (uint16_t n = 1; n <= 3; ++n) aBox.InsertItem(n, "abcd");
  aBox.SetOutputSize(aBox.CalcWindowSize(1));
  aBox.Show();
  controltest::Pump();

  MouseEvent aDown;
  aDown.aPos = Point(60, 11);
  aDown.nCode = MOUSE_LEFT;
  aDown.nClicks = 1;
  aBox.MouseButtonDown(aDown);
  // Docked at the top, the box opens the popup under the second button, which stays pressed.
  ASSERT_TRUE(aPopup.IsInPopupMode());
  EXPECT_EQ(aBox.aLog, (Log{"Click 2"}));
  EXPECT_EQ(aBox.GetCurItemId(), 2);
  EXPECT_FALSE(aBox.IsMouseCaptured());
  EXPECT_TRUE(aPopup.IsMouseCaptured());
  const Rectangle aItem = aBox.GetItemRect(2);
  const Point aBelow = aBox.OutputToScreen(Point(aItem.Left(), aItem.Bottom() + 1));
  EXPECT_EQ(aPopup.GetPosition(), aBelow);

  aPopup.EndPopupMode(POPUPEND_CANCEL);
  EXPECT_EQ(aBox.aLog, (Log{"Click 2", "Deactivate 2"}));
  EXPECT_EQ(aBox.GetCurItemId(), 0);
  EXPECT_FALSE(aPopup.IsVisible());
  controltest::Pump();
  EXPECT_FALSE(aPopup.IsInPopupMode());
  EXPECT_TRUE(aPopup.IsPopupModeCancelled());
}

}  // namespace
