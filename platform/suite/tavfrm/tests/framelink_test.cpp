// A window known as a frame of a name and tied to the object it is shown for.
#include <memory>

#include "app/window.h"
#include "frameworkfixture.h"
#include "tavfrm/framelink.h"

namespace {

// The protected destructor leaves Release as the way to end an owner, so the test creates it with
// new and counts it.
class TestOwner final : public FrameLinkOwner {
 public:
  String GetUrl() const override { return String("private:test#1"); }

 protected:
  ~TestOwner() override = default;
};

using FrameLinkTest = FrameworkTest;

TEST_F(FrameLinkTest, TheLatestWindowOfANameIsFoundUntilItReleasesIt) {
  Window aFirst(nullptr, 0), aSecond(nullptr, 0);
  FrameLink aOld, aNew;
  aOld.RegisterFrame(aFirst, String("_browser"));
  aNew.RegisterFrame(aSecond, String("_browser"));
  // Both windows carry the name, letter case aside, and the later registration wins. The earlier
  // one is only hidden: it is found again once the later is released.
  EXPECT_EQ(FrameLink::FindFrameWindow(String("_BROWSER")), &aSecond);
  EXPECT_EQ(FrameLink::FindLinkOf(&aFirst), &aOld);
  EXPECT_EQ(FrameLink::FindLinkOf(&aSecond), &aNew);
  aNew.ReleaseFrame();
  EXPECT_EQ(FrameLink::FindLinkOf(&aSecond), nullptr);
  EXPECT_EQ(FrameLink::FindLinkOf(nullptr), nullptr);
  EXPECT_EQ(FrameLink::FindFrameWindow(String("_browser")), &aFirst);
  EXPECT_TRUE(aNew.GetFrameName().IsEmpty());
  {
    FrameLink aGone;
    aGone.RegisterFrame(aSecond, String("_browser"));
  }
  // The destructor of aGone released its name; otherwise aSecond would be found here.
  EXPECT_EQ(FrameLink::FindFrameWindow(String("_browser")), &aFirst);
  aOld.ReleaseFrame();
  EXPECT_EQ(FrameLink::FindFrameWindow(String("_browser")), nullptr);
}

TEST_F(FrameLinkTest, AnOwnerKnowsItsLinksAndDetachesThoseLeftWhenItGoes) {
  auto* pOwner = new TestOwner;
  // This is the only count on the owner. Links do not add to it, so the Release below destroys the
  // owner while aOther is still attached.
  pOwner->AddRef();
  auto pLink = std::make_unique<FrameLink>();
  FrameLink aOther;
  pLink->AttachTo(*pOwner);
  aOther.AttachTo(*pOwner);
  EXPECT_EQ(pOwner->GetLinkCount(), 2);
  EXPECT_EQ(pLink->GetLinkOwner(), pOwner);
  pLink.reset();
  EXPECT_EQ(pOwner->GetLinkCount(), 1);
  pOwner->Release();
  EXPECT_EQ(aOther.GetLinkOwner(), nullptr);
  // With no owner left to ask, the link lets its frame close.
  EXPECT_TRUE(aOther.QueryCloseFrame());
}

}  // namespace
