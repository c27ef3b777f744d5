// A browse box built from a control resource: its place and size from the resource, the
// mode from its owner, laid out inside; and one built hidden stays hidden.
#include <gtest/gtest.h>

#include "controlstest.h"
#include "kotlib/controls/browsebox.h"
#include "resourcefixture.h"

namespace {

class BrowseResourceTest : public restest::ResourceTest {};

TEST_F(BrowseResourceTest, TheResourceGivesPlaceAndSizeAndTheBoxLaysItselfOutInside) {
  // Device part; window part: flags (x, y, width, height), options, style, help id.
  SetProgramResources(
      "resource Control 1 { word 0 word 0x0036 0 0 long 77 long 5 long 6 long 200 long 120 }\n"
      "resource Control 2 { word 0 word 0x0036 0 0x8000 long 0 long 0 long 0 long 90 long 60 }\n");
  controlstest::Root aRoot;
  BrowseBox aBox(&aRoot, ResourceId(1), 0x20B);
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(aBox.IsVisible());
  EXPECT_EQ(aBox.GetPosition(), Point(5, 6));
  EXPECT_EQ(aBox.GetSize(), Size(200, 120));
  EXPECT_EQ(aBox.GetHelpId(), 77u);
  EXPECT_EQ(aBox.GetMode(), 0x20B);
  const int32_t nBar = win16::GetSystemMetrics(win16::SM_CXVSCROLL);
  const int32_t nBarHeight = win16::GetSystemMetrics(win16::SM_CYHSCROLL);
  EXPECT_EQ(aBox.GetDataWindow().GetPosition(), Point(0, aBox.GetHeaderHeight()));
  EXPECT_EQ(aBox.GetDataWindow().GetSize(),
            Size(200 - nBar, 120 - aBox.GetHeaderHeight() - nBarHeight));
  BrowseBox aHidden(&aRoot, ResourceId(2), 0);
  EXPECT_FALSE(aHidden.IsVisible());
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
