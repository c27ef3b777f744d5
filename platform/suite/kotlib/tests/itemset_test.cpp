// Item pools and item sets: states, ranges and the which-iterator, puts and merges, and the
// shared defaults and slot bindings of pools.
#include "kotlib/itemset.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/whichiterator.h"
#include "testitems.h"

namespace {

class ItemSetTest : public testing::Test {
 protected:
  std::unique_ptr<ItemPool> pPool = MakeTestPool();
};

TEST_F(ItemSetTest, StatesOfSetDefaultUnsetDisabledAndOutside) {
  ASSERT_TRUE(pPool);
  ItemSet aSet(*pPool, {{TW_FIRST, TW_LAST}, {5000, 5001}});
  ASSERT_TRUE(aSet.Put(StringItem(TW_STRING, "mine")));
  ASSERT_TRUE(aSet.Put(BoolItem(5000, true)));  // a slot id: no pool default behind it
  aSet.DisableItem(TW_UINT16);
  struct Case {
    uint16_t nWhich;
    ItemState eState;
    const char* pText;  // of the item answered; null: none
  } const aCases[] = {
      {TW_STRING, ITEM_STATE_SET, "mine"},
      {TW_BOOL, ITEM_STATE_DEFAULT, "FALSE"},  // the pool's default stands for it
      {TW_UINT16, ITEM_STATE_DISABLED, nullptr},
      {TW_NODEFAULT, ITEM_STATE_UNKNOWN, nullptr},  // in range, no default
      {5000, ITEM_STATE_SET, "TRUE"},
      {5001, ITEM_STATE_UNKNOWN, nullptr},
      {99, ITEM_STATE_UNKNOWN, nullptr},  // outside the set's ranges
      {0, ITEM_STATE_UNKNOWN, nullptr},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.nWhich);
    const PoolItem* pItem = reinterpret_cast<const PoolItem*>(1);
    EXPECT_EQ(aSet.GetItemState(r.nWhich, &pItem), r.eState);
    if (r.pText) {
      ASSERT_NE(pItem, nullptr);
      EXPECT_STREQ(pItem->GetValueText().GetStr(), r.pText);
    } else {
      EXPECT_EQ(pItem, nullptr);
    }
  }
  // Only the items put count; the default is there when asked for.
  EXPECT_EQ(aSet.Count(), 2);
  EXPECT_EQ(aSet.GetItem(TW_BOOL, false), nullptr);
  EXPECT_EQ(aSet.GetItem(TW_BOOL), pPool->GetDefaultItem(TW_BOOL));
  EXPECT_EQ(aSet.GetItemOf<UInt16Item>(TW_STRING), nullptr);  // not of that class
  ASSERT_NE(aSet.GetItemOf<StringItem>(TW_STRING), nullptr);

  // Putting ends a disabled state; clearing gives the default back.
  ASSERT_TRUE(aSet.Put(UInt16Item(TW_UINT16, 3)));
  EXPECT_EQ(aSet.GetItemState(TW_UINT16), ITEM_STATE_SET);
  EXPECT_EQ(aSet.ClearItem(TW_UINT16), 1);
  EXPECT_EQ(aSet.GetItemState(TW_UINT16), ITEM_STATE_DEFAULT);
  EXPECT_EQ(aSet.ClearItem(), 2);
  EXPECT_EQ(aSet.GetItemState(TW_STRING), ITEM_STATE_DEFAULT);
}

TEST_F(ItemSetTest, PutsOnlyIdsOfItsRangesAndReplaces) {
  ItemSet aSet(*pPool, {{TW_STRING, TW_BOOL}});
  EXPECT_FALSE(aSet.Put(UInt16Item(TW_UINT16, 1)));  // the pool's, but not the set's
  EXPECT_FALSE(aSet.Put(StringItem(0, "none")));
  EXPECT_FALSE(aSet.Put(std::unique_ptr<PoolItem>()));
  ASSERT_TRUE(aSet.Put(StringItem(TW_STRING, "a")));
  ASSERT_TRUE(aSet.Put(StringItem(TW_STRING, "b")));
  EXPECT_EQ(aSet.Count(), 1);
  EXPECT_STREQ(aSet.GetItem(TW_STRING)->GetValueText().GetStr(), "b");
  // The set keeps its own copy.
  StringItem aMine(TW_STRING, "x");
  ASSERT_TRUE(aSet.Put(aMine));
  aMine.SetValue("changed");
  EXPECT_STREQ(aSet.GetItem(TW_STRING)->GetValueText().GetStr(), "x");
}

TEST_F(ItemSetTest, RangesMergeAndTheIteratorWalksEachIdOnce) {
  // Overlapping, touching and reversed ranges in any order, as state sets are asked for.
  ItemSet aSet(*pPool,
               {{12000, 12069}, {12066, 12066}, {5964, 5964}, {12070, 12071}, {7, 3}, {0, 2}});
  EXPECT_EQ(aSet.GetRanges(), (std::vector<WhichRange>{{1, 2}, {5964, 5964}, {12000, 12071}}));
  std::vector<uint16_t> aSeen;
  WhichIterator aIter(aSet);
  for (uint16_t n = aIter.FirstWhich(); n != 0; n = aIter.NextWhich()) {
    aSeen.push_back(n);
    // A state function answers as it walks: that does not disturb the walk.
    if (n % 2 == 0) aSet.DisableItem(n);
  }
  ASSERT_EQ(aSeen.size(), 2u + 1u + 72u);
  EXPECT_EQ(aSeen[0], 1);
  EXPECT_EQ(aSeen[2], 5964);
  EXPECT_EQ(aSeen[3], 12000);
  EXPECT_EQ(aSeen.back(), 12071);
  EXPECT_EQ(aIter.NextWhich(), 0);
  EXPECT_EQ(aSet.GetItemState(12066), ITEM_STATE_DISABLED);
  EXPECT_EQ(aSet.GetItemState(12067), ITEM_STATE_UNKNOWN);

  // A set without ranges walks nothing; one over the pool walks the pool's ids.
  ItemSet aEmpty(*pPool, std::span<const WhichRange>());
  EXPECT_EQ(WhichIterator(aEmpty).FirstWhich(), 0);
  ItemSet aWhole(*pPool);
  EXPECT_EQ(aWhole.GetRanges(), (std::vector<WhichRange>{{TW_FIRST, TW_LAST}}));
}

TEST_F(ItemSetTest, MergeTakesTheSetItemsThatFitAndCloneCopiesAll) {
  ItemSet aColumn(*pPool, {{TW_STRING, TW_UINT16}});
  ItemSet aChanges(*pPool, {{TW_FIRST, TW_LAST}});
  ASSERT_TRUE(aColumn.Put(StringItem(TW_STRING, "old")));
  ASSERT_TRUE(aChanges.Put(StringItem(TW_STRING, "new")));
  ASSERT_TRUE(aChanges.Put(UInt16Item(TW_UINT16, 9)));
  ASSERT_TRUE(aChanges.Put(UInt16Item(TW_INT32, 9)));  // beyond the column's ranges
  aChanges.DisableItem(TW_BOOL);                       // a disabled id is not an item to merge
  ASSERT_TRUE(aColumn.Put(aChanges));
  EXPECT_EQ(aColumn.Count(), 2);
  EXPECT_STREQ(aColumn.GetItem(TW_STRING)->GetValueText().GetStr(), "new");
  EXPECT_EQ(aColumn.GetItemState(TW_BOOL), ITEM_STATE_DEFAULT);
  ASSERT_TRUE(aColumn.Put(aColumn));  // with itself: nothing changes

  aColumn.DisableItem(TW_BOOL);
  const std::unique_ptr<ItemSet> pCopy = aColumn.Clone();
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(pCopy->GetRanges(), aColumn.GetRanges());
  ASSERT_EQ(pCopy->Count(), aColumn.Count());
  for (uint16_t n = 0; n < pCopy->Count(); ++n) {
    EXPECT_EQ(*pCopy->GetItemAt(n), *aColumn.GetItemAt(n));
    EXPECT_NE(pCopy->GetItemAt(n), aColumn.GetItemAt(n));
  }
  EXPECT_EQ(pCopy->GetItemState(TW_BOOL), ITEM_STATE_DISABLED);
}

TEST(ItemPool, DefaultsSharedByTwoPools) {
  const std::unique_ptr<ItemPool> pFirst = MakeTestPool();
  const std::unique_ptr<ItemPool> pSecond = MakeTestPool();
  ASSERT_TRUE(pFirst && pSecond);
  for (uint16_t n = TW_FIRST; n <= TW_LAST; ++n) {
    EXPECT_EQ(pFirst->GetDefaultItem(n), pSecond->GetDefaultItem(n));
    EXPECT_EQ(pFirst->GetDefaultItem(n), TestDefaults()[n - TW_FIRST]);
  }
  // A default of its own replaces the shared one in that pool only, and goes with it.
  ASSERT_TRUE(pSecond->SetDefault(std::make_unique<StringItem>(TW_STRING, "own")));
  EXPECT_STREQ(pSecond->GetDefaultItem(TW_STRING)->GetValueText().GetStr(), "own");
  EXPECT_STREQ(pFirst->GetDefaultItem(TW_STRING)->GetValueText().GetStr(), "default");
  EXPECT_FALSE(pSecond->SetDefault(std::make_unique<StringItem>(TW_LAST + 1, "outside")));

  // Defaults must stand at their own ids and match the range in count.
  ItemPool aPool("Other", TW_FIRST, TW_FIRST + 1);
  const StringItem aWrong(TW_FIRST + 1, "x");
  const PoolItem* aMisplaced[] = {&aWrong, nullptr};
  EXPECT_FALSE(aPool.SetSharedDefaults(aMisplaced));
  const PoolItem* aShort[] = {nullptr};
  EXPECT_FALSE(aPool.SetSharedDefaults(aShort));
  EXPECT_EQ(aPool.GetDefaultItem(TW_FIRST), nullptr);
}

TEST(ItemPool, SlotBindingsAndTheSecondaryPool) {
  const std::unique_ptr<ItemPool> pPool = MakeTestPool();
  ItemPool aFormats("Formats", 200, 201);
  const ItemInfo aInfos[] = {{10007, ITEM_POOL_SLOT}, {0, 0}};
  ASSERT_TRUE(aFormats.SetItemInfos(aInfos));
  ASSERT_TRUE(aFormats.SetDefault(std::make_unique<UInt16Item>(200, 3)));
  aFormats.SetDefaultMetric(MAP_TWIP);
  ASSERT_TRUE(pPool->SetSecondaryPool(&aFormats));
  EXPECT_FALSE(aFormats.SetSecondaryPool(pPool.get()));  // no circles

  struct Case {
    uint16_t nWhich;
    uint16_t nSlot;
    uint16_t nFlags;
  } const aCases[] = {
      {TW_STRING, 5000, ITEM_POOL_SLOT},
      {TW_ENUM, 5006, ITEM_POOL_SLOT},
      {TW_BOOL, TW_BOOL, 0},  // bound to none: the id itself
      {200, 10007, ITEM_POOL_SLOT},
      {201, 201, 0},
      {300, 300, 0},  // no pool's
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.nWhich);
    EXPECT_EQ(pPool->GetSlotId(r.nWhich), r.nSlot);
    EXPECT_EQ(pPool->GetFlags(r.nWhich), r.nFlags);
    if (r.nSlot != r.nWhich) {
      EXPECT_EQ(pPool->GetWhich(r.nSlot), r.nWhich);
    }
  }
  EXPECT_EQ(pPool->GetWhich(10007, false), 10007);  // not deep: the secondary is not asked
  EXPECT_EQ(pPool->GetWhich(4711), 4711);
  EXPECT_EQ(pPool->FindPool(200), &aFormats);
  EXPECT_EQ(pPool->GetDefaultItem(200), aFormats.GetDefaultItem(200));
  EXPECT_EQ(pPool->GetMetric(200), MAP_TWIP);
  EXPECT_EQ(pPool->GetMetric(TW_STRING), MAP_100TH_MM);
  // A set over the pool covers the chain's ranges.
  EXPECT_EQ(ItemSet(*pPool).GetRanges(),
            (std::vector<WhichRange>{{TW_FIRST, TW_LAST}, {200, 201}}));
}

TEST(ItemPool, RangeLimits) {
  // The widest range is every id but 0: 0xFFFF ids.
  ItemPool aAll("All", 0, 0xFFFF);
  EXPECT_EQ(aAll.GetFirstWhich(), 1);
  EXPECT_TRUE(aAll.IsInRange(0xFFFF));
  EXPECT_FALSE(aAll.IsInRange(0));
  ASSERT_TRUE(aAll.SetDefault(std::make_unique<UInt16Item>(0xFFFF, 1)));
  EXPECT_NE(aAll.GetDefaultItem(0xFFFF), nullptr);
  ItemPool aNone("None", 10, 9);
  EXPECT_FALSE(aNone.IsInRange(9));
  EXPECT_FALSE(aNone.IsInRange(10));
  EXPECT_FALSE(aNone.SetDefault(std::make_unique<UInt16Item>(10, 1)));
}

}  // namespace
