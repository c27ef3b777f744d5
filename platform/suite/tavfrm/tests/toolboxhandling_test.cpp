// The framework's images by id, tool boxes whose items follow their slots, and the binding of
// a tool box's items to the framework's images.
#include <memory>

#include "controls/toolbox.h"
#include "foundation/bitmap.h"
#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "output/virtualdevice.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkimages.h"
#include "tavfrm/toolboxhandling.h"
#include "testslots.h"

namespace {

using ToolBoxHandlingTest = FrameworkTest;

TEST_F(ToolBoxHandlingTest, TheFrameworkHasAnImageForEachIdTheExplorerShows) {
  FrameworkImages& rImages = App().GetDesktop().GetImages();
  for (uint16_t nId : {FRAMEWORK_IMAGE_DATABASE, FRAMEWORK_IMAGE_TABLES, FRAMEWORK_IMAGE_TABLE,
                       FRAMEWORK_IMAGE_QUERIES, FRAMEWORK_IMAGE_QUERY, FRAMEWORK_IMAGE_FORM,
                       FRAMEWORK_IMAGE_FORMS, FRAMEWORK_IMAGE_REPORT, FRAMEWORK_IMAGE_REPORTS}) {
    SCOPED_TRACE(nId);
    const Image aImage = rImages.GetImage(nId);
    ASSERT_FALSE(aImage.IsEmpty());
    EXPECT_EQ(aImage.GetSizePixel(), Size(16, 16));
  }
  EXPECT_FALSE(rImages.HasImage(1));
  // The table's picture: its blue title row under a black edge, white cells with grid lines.
  const Image aTable = rImages.GetImage(FRAMEWORK_IMAGE_TABLE);
  VirtualDevice aDevice;
  ASSERT_TRUE(aDevice.SetOutputSizePixel(Size(16, 16)));
  const MaskedBitmap* pMasked = aTable.GetMaskedBitmap();
  ASSERT_NE(pMasked, nullptr);
  EXPECT_TRUE(pMasked->aMaskColor.IsRGBEqual(ColorFromBytes(0xFF, 0, 0xFF)));
  aDevice.DrawBitmap(Point(0, 0), pMasked->aBitmap);
  EXPECT_TRUE(aDevice.GetPixel(Point(1, 1)).IsRGBEqual(ColorFromBytes(0, 0, 0)));
  EXPECT_TRUE(aDevice.GetPixel(Point(3, 2)).IsRGBEqual(ColorFromBytes(0, 0, 0xFF)));
  EXPECT_TRUE(aDevice.GetPixel(Point(3, 4)).IsRGBEqual(ColorFromBytes(0xFF, 0xFF, 0xFF)));
  EXPECT_TRUE(aDevice.GetPixel(Point(0, 0)).IsRGBEqual(ColorFromBytes(0xFF, 0, 0xFF)))
      << "the transparent colour";
  // The end of the run lets the library go; the images come back on demand.
  App().GetDesktop().CloseAll();
  EXPECT_TRUE(rImages.HasImage(FRAMEWORK_IMAGE_QUERY));
}

TEST_F(ToolBoxHandlingTest, ItemsFollowTheStatesOfTheirSlotsWhileRegistered) {
  TestShell aShell;
  App().GetDispatcher().Push(aShell);
  ToolBox aBox(nullptr, 0);
  aBox.InsertItem(SLOT_ALPHA, String("Alpha"));
  aBox.InsertItem(SLOT_BLOCKED, String("Blocked"));
  aBox.InsertItem(SLOT_TOGGLE, String("Toggle"));
  aBox.EnableItem(SLOT_ALPHA, false);
  ToolBoxHandling& rHandling = App().GetDesktop().GetToolBoxes();
  rHandling.Register(aBox, TOOLBOX_HANDLING_STATES);
  EXPECT_TRUE(rHandling.IsRegistered(aBox));
  Pump();
  EXPECT_TRUE(aBox.IsItemEnabled(SLOT_ALPHA));
  EXPECT_FALSE(aBox.IsItemEnabled(SLOT_BLOCKED));
  EXPECT_EQ(aBox.GetItemState(SLOT_TOGGLE), TOOLBOXSTATE_NOCHECK);
  const BoolItem aOn(SLOT_TOGGLE, true);
  (void)App().GetDispatcher().Execute(SLOT_TOGGLE, CALLMODE_NOW, {&aOn});
  App().GetBindings().Invalidate(SLOT_TOGGLE);
  Pump();
  EXPECT_EQ(aBox.GetItemState(SLOT_TOGGLE), TOOLBOXSTATE_CHECK);
  // Unregistered, the items keep what they have.
  rHandling.Unregister(aBox);
  EXPECT_FALSE(rHandling.IsRegistered(aBox));
  const BoolItem aOff(SLOT_TOGGLE, false);
  (void)App().GetDispatcher().Execute(SLOT_TOGGLE, CALLMODE_NOW, {&aOff});
  App().GetBindings().Invalidate(SLOT_TOGGLE);
  Pump();
  EXPECT_EQ(aBox.GetItemState(SLOT_TOGGLE), TOOLBOXSTATE_CHECK);
  EXPECT_EQ(App().GetBindings().GetBindingCount(), 0);

  // The image binding gives the items with an image of the framework theirs.
  ToolBox aImages(nullptr, 0);
  aImages.InsertItem(FRAMEWORK_IMAGE_DATABASE, String("db"));
  aImages.InsertItem(7, String("seven"));
  aImages.InsertItem(FRAMEWORK_IMAGE_QUERY, String("query"));
  ToolBoxImageBinding aBinding(aImages, 2);
  EXPECT_FALSE(aImages.GetItemImage(FRAMEWORK_IMAGE_DATABASE).IsEmpty());
  EXPECT_TRUE(aImages.GetItemImage(7).IsEmpty());
  EXPECT_EQ(aBinding.Update(), 2);
}

}  // namespace
