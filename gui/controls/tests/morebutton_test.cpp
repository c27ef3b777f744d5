// The more button: the caption's state suffix never doubles, each click folds the listed
// windows out or in and sizes the dialog by the delta, kept on the work area.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/systemlook.h"
#include "app/windowfactory.h"
#include "controls/morebutton.h"
#include "controltest.h"
#include "kutils/link.h"
#include "resourcefixture.h"

namespace {

using controltest::ClickOn;
using controltest::Root;

class MoreButtonTest : public restest::ResourceTest {};

struct Clicks {
  std::vector<bool> aStates;
  int32_t Clicked(MoreButton* p) {
    aStates.push_back(p->GetState());
    return 5;
  }
};

TEST_F(MoreButtonTest, TheCaptionCarriesOneSuffixOfTheState) {
  Root aRoot;
  MoreButton aMore(&aRoot, 0);
  aMore.SetText("Options");
  EXPECT_EQ(aMore.Window::GetText(), String("Options >>"));
  EXPECT_EQ(aMore.GetText(), String("Options"));
  // A caption set past the button gains the suffix at the next click.
  aMore.Window::SetText("Plain");
  EXPECT_EQ(aMore.GetText(), String("Plain"));
  aMore.Click();
  EXPECT_EQ(aMore.Window::GetText(), String("Plain <<"));
  // The other state's suffix is text like any other.
  aMore.SetText("Less >>");
  EXPECT_EQ(aMore.Window::GetText(), String("Less >> <<"));
  aMore.Click();
  EXPECT_EQ(aMore.Window::GetText(), String("Less >> >>"));
  EXPECT_EQ(aMore.GetText(), String("Less >>"));
}

TEST_F(MoreButtonTest, ClicksFoldTheListedWindowsAndSizeTheDialog) {
  Root aRoot;
  aRoot.SetPositionAndSize(Point(20, 30), Size(300, 200));
  MoreButton aMore(&aRoot, 0);
  aMore.SetPositionAndSize(Point(5, 5), Size(80, 24));
  aMore.Show();
  Window aExtra(&aRoot, 0), aOther(&aRoot, 0);
  aExtra.Show();
  aMore.AddWindow(&aExtra);  // hidden at once: the state is folded in
  EXPECT_FALSE(aExtra.IsVisible());
  aMore.AddWindow(&aOther);
  Clicks aClicks;
  aMore.SetClickHdl(Link::Create<&Clicks::Clicked>(&aClicks));
  aMore.SetDelta(40);
  ClickOn(aMore);  // through the script: the native button's notification
  EXPECT_TRUE(aMore.GetState());
  EXPECT_TRUE(aExtra.IsVisible());
  EXPECT_EQ(aRoot.GetSize(), Size(300, 240));
  EXPECT_EQ(aRoot.GetPosition(), Point(20, 30));
  aMore.RemoveWindow(&aOther);
  EXPECT_EQ(aMore.Click(), 5);
  EXPECT_FALSE(aExtra.IsVisible());
  EXPECT_TRUE(aOther.IsVisible());  // no longer listed, left as it was
  EXPECT_EQ(aRoot.GetSize(), Size(300, 200));
  EXPECT_EQ(aClicks.aStates, (std::vector<bool>{true, false}));
  // Delta 0: only the caption and the windows change.
  aMore.SetDelta(0);
  aMore.Click();
  EXPECT_EQ(aRoot.GetSize(), Size(300, 200));
  EXPECT_TRUE(aExtra.IsVisible());
  aMore.Click();
  // Near the bottom the dialog moves up to end at the work area's bottom, never above its top.
  const SystemLook& rLook = GetSystemLook();
  const int32_t nBottom = rLook.aWorkArea[3];
  struct Case {
    int32_t nTop, nHeight, nDelta, nNewTop;
  };
  for (const Case c : {Case{nBottom - 100, 80, 50, nBottom - 130}, Case{40, 80, nBottom, 0},
                       Case{10, 80, 20, 10}}) {
    aRoot.SetPositionAndSize(Point(20, c.nTop), Size(300, c.nHeight));
    aMore.SetDelta(c.nDelta);
    aMore.Click();
    EXPECT_EQ(aRoot.GetPosition(), Point(20, c.nNewTop)) << c.nTop;
    EXPECT_EQ(aRoot.GetSize(), Size(300, c.nHeight + c.nDelta)) << c.nTop;
    aMore.Click();
  }
}

TEST_F(MoreButtonTest, AClickHandlerMayDeleteTheButton) {
  Root aRoot;
  Window aExtra(&aRoot, 0);
  auto* pMore = new MoreButton(&aRoot, 0);
  pMore->AddWindow(&aExtra);
  pMore->SetDelta(30);
  controltest::SelfDeleter aDeleter;
  aDeleter.pWindow = pMore;
  pMore->SetClickHdl(Link::Create<&controltest::SelfDeleter::Call<Button>>(&aDeleter));
  const Size aBefore = aRoot.GetSize();
  pMore->Click();
  EXPECT_EQ(aDeleter.pWindow, nullptr);
  // The folding stops with the button.
  EXPECT_EQ(aRoot.GetSize(), aBefore);
}

TEST_F(MoreButtonTest, TheResourceGivesStateUnitAndDelta) {
  SetProgramResources(
      "resource MoreButton 1 { word 0 word 0 0 0 long 0 word 7 word 0x0101 word 10 word 30 }\n"
      "resource MoreButton 2 { word 0 word 0 0 0 long 0 word 4 word 12 }\n"
      "resource MoreButton 3 { word 0 word 0 0 0 long 0 }\n");
  Root aRoot;
  std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, WindowType::MoreButton, ResourceId(1)));
  auto* pMore = dynamic_cast<MoreButton*>(p.get());
  ASSERT_NE(pMore, nullptr);
  EXPECT_TRUE(pMore->GetState());
  EXPECT_EQ(pMore->GetMapUnit(), MAP_PIXEL);
  EXPECT_EQ(pMore->GetDelta(), 30);
  // Without a text of its own the button is named "More", with the suffix of its state.
  EXPECT_EQ(pMore->Window::GetText(), String("More <<"));
  MoreButton aDelta(&aRoot, ResourceId(2));
  EXPECT_FALSE(aDelta.GetState());
  EXPECT_EQ(aDelta.GetDelta(), 12);
  EXPECT_EQ(aDelta.Window::GetText(), String("More >>"));
  MoreButton aBare(&aRoot, ResourceId(3));
  EXPECT_EQ(aBare.GetMapUnit(), MAP_PIXEL);
  EXPECT_EQ(aBare.GetDelta(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
