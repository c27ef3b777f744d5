// The font list of a device and its item.
#include <memory>

#include "kotlib/fontlist.h"
#include "kotlib/fontlistitem.h"
#include "kutils/memorystream.h"
#include "libraryfixture.h"
#include "output/virtualdevice.h"

namespace {

using FontListTest = LibraryTest;

// Takes the device's own font count as the upper limit, since several of its fonts may share one
// face name and the list keeps a name once.
TEST_F(FontListTest, ListsTheDevicesFacesSortedAndOnce) {
  VirtualDevice aDevice;
  const uint16_t nFaces = aDevice.GetFontCount();
  ASSERT_GT(nFaces, 0);
  FontList aList(&aDevice, nullptr, true);
  ASSERT_GT(aList.Count(), 0);
  EXPECT_LE(aList.Count(), nFaces);
  // Starts at 1 to compare each name with the one before it. Demanding strictly less proves the
  // order and the absence of duplicates together, with letter case ignored.
  for (uint16_t n = 1; n < aList.Count(); ++n)
    EXPECT_EQ(aList.GetName(n - 1).CompareIgnoreCase(aList.GetName(n)), COMPARE_LESS) << n;
  String aFirst = aList.GetName(0);
  EXPECT_TRUE(aList.HasName(aFirst.Upper()));
  EXPECT_FALSE(aList.HasName(String("No such face")));
  EXPECT_TRUE(aList.GetName(aList.Count()).IsEmpty());
  // A second device that offers the same faces changes nothing either way.
  VirtualDevice aSecond;
  // The flag decides how two devices combine: false keeps the faces both offer, true those of
  // either. With one device null, false therefore gives an empty list and true the other device's
  // faces.
  FontList aBoth(&aDevice, &aSecond, false);
  FontList aEither(&aDevice, &aSecond, true);
  EXPECT_EQ(aBoth.Count(), aList.Count());
  EXPECT_EQ(aEither.Count(), aList.Count());
  EXPECT_EQ(FontList(nullptr, nullptr, true).Count(), 0);
  EXPECT_EQ(FontList(nullptr, &aSecond, false).Count(), 0);
  EXPECT_EQ(FontList(nullptr, &aSecond, true).Count(), aList.Count());
}

TEST_F(FontListTest, TheItemSharesItsListAndStoresNothing) {
  VirtualDevice aDevice;
  FontList aList(&aDevice, nullptr, true);
  const FontListItem aItem(FONTLIST_ITEM_ID, &aList);
  std::unique_ptr<PoolItem> pCopy = aItem.Clone();
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(*pCopy == aItem);
  // Equality goes by the list an item refers to, so an item without a list differs from one that
  // has it.
  EXPECT_FALSE(FontListItem(FONTLIST_ITEM_ID, nullptr) == aItem);
  MemoryStream aStream;
  aItem.Store(aStream, 0);
  EXPECT_EQ(aStream.Tell(), 0u);
  // The stream is empty, so the new item can take its list only from aItem, on which Create is
  // called. The pointer must be the same one, not a copy of the list.
  std::unique_ptr<PoolItem> pRead = aItem.Create(aStream, 0);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(static_cast<const FontListItem&>(*pRead).GetFontList(), &aList);
}

}  // namespace
