// The text tool box and the tab bar, the two ways views switch what they show: one button
// checked at a time with the select link on a click, and tabs with the select link on a
// change by the user.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlstest.h"
#include "kotlib/controls/tabbar.h"
#include "kotlib/controls/texttoolbox.h"
#include "libraryfixture.h"

namespace {

using Log = std::vector<std::string>;

// Both handlers read the id from the control instead of being handed it, so an entry in the log
// also proves that the control had already made the clicked item or page current when it called
// the link.
struct Heard {
  Log aLog;
  int32_t OnToolBox(ToolBox* p) {
    aLog.push_back("item " + std::to_string(p->GetCurItemId()));
    return 0;
  }
  int32_t OnTabs(TabBar* p) {
    aLog.push_back("page " + std::to_string(p->GetCurPageId()));
    return 0;
  }
};

class SwitchersTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<controlstest::Root>();
  }
  // The controls are locals of the test bodies and are gone by now, so the root they belong to can
  // be destroyed, and that before the library underneath is torn down.
  void TearDown() override {
    pRoot.reset();
    LibraryTest::TearDown();
  }
  std::unique_ptr<controlstest::Root> pRoot;
};

TEST_F(SwitchersTest, TheTextToolBoxKeepsOneItemCheckedAndTellsTheClick) {
  TextToolBox aBox(pRoot.get(), 5);
  EXPECT_TRUE(aBox.InsertItem(12228, "Design"));
  EXPECT_TRUE(aBox.InsertItem(12229, "SQL"));
  EXPECT_FALSE(aBox.InsertItem(12229, "again")) << "an id in use";
  // Id 0 cannot name an item, because GetCheckedItemId returns 0 when none is checked.
  EXPECT_FALSE(aBox.InsertItem(0, "none"));
  EXPECT_EQ(aBox.GetItemCount(), 2);
  EXPECT_EQ(aBox.GetCheckedItemId(), 0);
  EXPECT_TRUE(aBox.CheckItem(12229));
  EXPECT_FALSE(aBox.CheckItem(7));
  EXPECT_EQ(aBox.GetCheckedItemId(), 12229);
  Heard aHeard;
  aBox.SetSelectHdl(Link::Create<&Heard::OnToolBox>(&aHeard));
  aBox.SetOutputSize(aBox.CalcWindowSize(1));
  aBox.Show();
  controlstest::Pump();
  // Item 12229 is checked at this point, so the click on 12228 has to move the check as well as
  // call the link. The rectangle is in the box's own pixels; Click converts to the screen.
  const Point a = aBox.GetItemRect(12228).Center();
  controlstest::Click(aBox, a.X(), a.Y());
  EXPECT_EQ(aHeard.aLog, (Log{"item 12228"}));
  EXPECT_EQ(aBox.GetCheckedItemId(), 12228);
  EXPECT_EQ(aBox.GetItemState(12229), TOOLBOXSTATE_NOCHECK);
  // The program checks one back without a link.
  EXPECT_TRUE(aBox.CheckItem(12229));
  EXPECT_EQ(aBox.GetCheckedItemId(), 12229);
  EXPECT_EQ(aHeard.aLog.size(), 1u);
}

TEST_F(SwitchersTest, TheTabBarTellsTheUsersChangeOfPageAndSizesToItsTabs) {
  TabBar aTabs(pRoot.get(), 0);
  EXPECT_TRUE(aTabs.InsertPage(1, "Attachments"));
  EXPECT_TRUE(aTabs.InsertPage(2, "Formats"));
  EXPECT_FALSE(aTabs.InsertPage(2, "again"));
  EXPECT_FALSE(aTabs.InsertPage(0, "none"));
  EXPECT_EQ(aTabs.GetPageCount(), 2);
  // Set before the link is, so that the later click on the second tab is a real change of page.
  aTabs.SetCurPageId(1);
  Heard aHeard;
  aTabs.SetSelectHdl(Link::Create<&Heard::OnTabs>(&aHeard));
  aTabs.SetPositionAndSize(Point(0, 0), Size(300, 100));
  // Measured while the bar is 100 high: the result must clear the bottom of the tabs yet stay
  // under the present height.
  const int32_t nHeight = aTabs.CalcHeight();
  EXPECT_GT(nHeight, aTabs.GetTabRect(0).Bottom()) << "the tabs fit";
  EXPECT_LT(nHeight, 100);
  aTabs.SetSize(Size(300, nHeight));
  aTabs.Show();
  controlstest::Pump();
  // GetTabRect counts tabs from 0 and takes no page id, so 1 here is the tab of page 2.
  const Point a = aTabs.GetTabRect(1).Center();
  controlstest::Click(aTabs, a.X(), a.Y());
  EXPECT_EQ(aHeard.aLog, (Log{"page 2"}));
  EXPECT_EQ(aTabs.GetCurPageId(), 2);
  aTabs.SetCurPageId(1);
  EXPECT_EQ(aTabs.GetCurPageId(), 1);
  EXPECT_EQ(aHeard.aLog.size(), 1u) << "the program's change calls no link";
}

}  // namespace
