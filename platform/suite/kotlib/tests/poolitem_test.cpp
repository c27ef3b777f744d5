// The item kinds: equality of class and value, copies, type tests and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/int32item.h"
#include "kotlib/rangeitem.h"
#include "kotlib/sharedstringlistitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "testitems.h"

namespace {

// The result holds one reference. Where a caller passes only Get() of it to an item, that
// reference ends with the full expression, so the item has to take its own. A refused entry is
// reported as a failure, but the shorter list is still returned.
CountedRef<SharedNumberList> Numbers(std::initializer_list<int32_t> aValues) {
  CountedRef<SharedNumberList> p(new SharedNumberList);
  for (int32_t n : aValues) EXPECT_TRUE(p->Append(n));
  return p;
}

CountedRef<SharedStringList> Texts(std::initializer_list<const char*> aValues) {
  CountedRef<SharedStringList> p(new SharedStringList);
  for (const char* s : aValues) p->Append(s);
  return p;
}

// Per kind: an item, one of the same kind with another value, and the value's text.
struct KindCase {
  std::string aName;
  // A factory rather than an item, so the test can build two separate objects of equal value and
  // compare them.
  std::function<std::unique_ptr<PoolItem>()> aMake;
  std::function<std::unique_ptr<PoolItem>()> aMakeOther;
  const char* pText;
};

// Builds each item with the which id 7, so that two items of a row differ in value alone. The
// arguments are captured by copy, since the temporaries they come from are gone when the function
// runs.
template <class T, class... A>
std::function<std::unique_ptr<PoolItem>()> Make(A... a) {
  return [=] { return std::unique_ptr<PoolItem>(new T(7, a...)); };
}

// The second value of a row is often chosen close to the first. The text 12 stands against the
// number 12, and no value against false, so a comparison by text or by truth value would fail. The
// two ranges differ in their upper end alone.
std::vector<KindCase> Kinds() {
  return {
      {"String", Make<StringItem>(String("abc")), Make<StringItem>(String("abd")), "abc"},
      {"Bool", Make<BoolItem>(true), Make<BoolItem>(false), "TRUE"},
      {"UInt16", Make<UInt16Item>(uint16_t{65535}), Make<UInt16Item>(uint16_t{1}), "65535"},
      {"Int32", Make<Int32Item>(int32_t{-5}), Make<Int32Item>(int32_t{5}), "-5"},
      {"UInt32", Make<UInt32Item>(uint32_t{4000000000u}), Make<UInt32Item>(uint32_t{0}),
       "4000000000"},
      {"GeneralText", Make<GeneralItem>(String("12")), Make<GeneralItem>(int32_t{12}), "12"},
      {"GeneralDouble", Make<GeneralItem>(0.1), Make<GeneralItem>(0.2), "0.1"},
      {"GeneralNone", Make<GeneralItem>(), Make<GeneralItem>(false), ""},
      {"Enum", Make<ColourEnumItem>(uint16_t{20}), Make<ColourEnumItem>(uint16_t{30}), "green"},
      {"Range", Make<RangeItem>(uint16_t{3}, uint16_t{9}),
       Make<RangeItem>(uint16_t{3}, uint16_t{8}), "3-9"},
      {"Numbers",
       [] {
         return std::unique_ptr<PoolItem>(new SharedStringListItem(7, Numbers({1, -2, 3}).Get()));
       },
       [] {
         return std::unique_ptr<PoolItem>(new SharedStringListItem(7, Numbers({1, -2}).Get()));
       },
       "1;-2;3"},
      {"Texts",
       [] {
         return std::unique_ptr<PoolItem>(new StringListItem(7, Texts({"a", "b"}).Get()));
       },
       [] { return std::unique_ptr<PoolItem>(new StringListItem(7)); }, "a;b"},
  };
}

// Lets GoogleTest show the kind's name in its messages; without it the functions and the string
// would be dumped as bytes.
void PrintTo(const KindCase& r, std::ostream* pOut) { *pOut << r.aName; }

class ItemKind : public testing::TestWithParam<KindCase> {};

// Runs the same contract over each row. A new item kind needs just a row in Kinds(), with a second
// value that is really different and the text of the first.
TEST_P(ItemKind, ClonesEqualAndValuesTell) {
  const KindCase& r = GetParam();
  const std::unique_ptr<PoolItem> pItem = r.aMake();
  const std::unique_ptr<PoolItem> pSame = r.aMake();
  const std::unique_ptr<PoolItem> pOther = r.aMakeOther();
  const std::unique_ptr<PoolItem> pClone = pItem->Clone();
  ASSERT_TRUE(pClone);
  EXPECT_EQ(*pClone, *pItem);
  EXPECT_EQ(pClone->GetType(), pItem->GetType());
  EXPECT_EQ(*pSame, *pItem);
  EXPECT_NE(*pOther, *pItem);
  EXPECT_STREQ(pItem->GetValueText().GetStr(), r.pText);
  EXPECT_TRUE(pItem->IsA(PoolItem::StaticType()));
  // Another which id: the items differ, their values do not.
  pClone->SetWhich(8);
  // The comparison operator takes in the which id, Equals does not. Setting 8 on the clone of an
  // item with id 7 must change the first answer and leave the second.
  EXPECT_NE(*pClone, *pItem);
  EXPECT_TRUE(pClone->Equals(*pItem));
  // No kind equals another kind.
  const UInt16Item aForeign(7, 0);
  // The UInt16 row has the same type as aForeign and is left out. For the others both directions
  // are asked, because the left item's own Equals decides.
  if (pItem->GetType() != aForeign.GetType()) {
    EXPECT_FALSE(pItem->Equals(aForeign));
    EXPECT_FALSE(aForeign.Equals(*pItem));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemKind, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<KindCase>& r) { return r.param.aName; });

TEST(PoolItem, KindsOfOneValueTypeStayApart) {
  // A 32-bit item is no 16-bit item, though both hold 5; a text "1" is no flag.
  EXPECT_FALSE(Int32Item(1, 5).Equals(UInt32Item(1, 5)));
  // The type is compared before the value, so an equal number in another class is not enough.
  EXPECT_FALSE(UInt16Item(1, 5).Equals(Int32Item(1, 5)));
  EXPECT_FALSE(GeneralItem(1, "1").Equals(GeneralItem(1, true)));
  EXPECT_FALSE(GeneralItem(1, int32_t{1}).Equals(GeneralItem(1, true)));
  // A number that is none, as a stream may hold it, still equals its copy.
  EXPECT_TRUE(GeneralItem(1, std::nan("")).Equals(GeneralItem(1, std::nan(""))));
  const ColourEnumItem aEnum(1, 10);
  // The enumeration is asked for its base class and for an unrelated one: IsA must climb its own
  // chain and stop there.
  EXPECT_TRUE(aEnum.IsA(EnumItemBase::StaticType()));
  EXPECT_FALSE(aEnum.IsA(UInt16Item::StaticType()));
}

TEST(PoolItem, ListItemsShareTheirListsAndCompareEntries) {
  CountedRef<SharedNumberList> pList = Numbers({4, 5});
  SharedStringListItem aItem(12209, pList.Get());
  // One reference is held by pList and one by the item.
  EXPECT_EQ(pList->GetRefCount(), 2u);
  {
    // The copy lives in this block so that its reference is gone afterwards: the count goes from 2
    // to 3 and back to 2. The pointer is the same, so copying an item doesn't copy its entries.
    std::unique_ptr<PoolItem> pCopy = aItem.Clone();
    EXPECT_EQ(static_cast<SharedStringListItem&>(*pCopy).GetList(), pList.Get());
    EXPECT_EQ(pList->GetRefCount(), 3u);
  }
  EXPECT_EQ(pList->GetRefCount(), 2u);
  // Equal entries in another list are equal; no list equals no list only.
  EXPECT_TRUE(aItem.Equals(SharedStringListItem(1, Numbers({4, 5}).Get())));
  EXPECT_FALSE(aItem.Equals(SharedStringListItem(1)));
  // Two items without a list are equal, and their which ids 1 and 2 play no part in Equals.
  EXPECT_TRUE(SharedStringListItem(1).Equals(SharedStringListItem(2)));
  EXPECT_TRUE(SharedStringListItem(1).GetValueText().IsEmpty());

  // The list of texts is read through the item.
  StringListItem aTexts(5, Texts({"Name", "Town"}).Get());
  ASSERT_TRUE(aTexts.GetList());
  EXPECT_EQ(aTexts.GetList()->GetTexts(), (std::vector<String>{"Name", "Town"}));
}

TEST(SharedNumberList, RefusesEntriesBeyondItsLimit) {
  CountedRef<SharedNumberList> p(new SharedNumberList(2));
  EXPECT_TRUE(p->Append(1));
  EXPECT_TRUE(p->Append(2));
  // The limit is checked on appending: the third entry is refused and the first two stay.
  EXPECT_FALSE(p->Append(3));
  EXPECT_EQ(p->Count(), 2u);
  EXPECT_EQ(CountedRef<SharedNumberList>(new SharedNumberList)->GetLimit(), LIST_BLOCK_MAX);
}

TEST(GeneralItem, ReadsItsValueInEveryKind) {
  struct Case {
    GeneralItem aItem;
    bool bBool;
    int32_t nLong;
    double fDouble;
    const char* pText;
  };
  const Case aCases[] = {
      {GeneralItem(1), false, 0, 0, ""},
      {GeneralItem(1, true), true, 1, 1, "1"},
      {GeneralItem(1, int32_t{-7}), true, -7, -7, "-7"},
      {GeneralItem(1, 2.5), true, 2, 2.5, "2.5"},
      {GeneralItem(1, 1e12), true, INT32_MAX, 1e12, "1000000000000"},
      {GeneralItem(1, -1e12), true, INT32_MIN, -1e12, "-1000000000000"},
      {GeneralItem(1, "x"), false, 0, 0, "x"},
  };
  // A double is cut or clamped to fit a long: 2.5 gives 2, and 1e12 gives INT32_MAX. A text that
  // is no number reads as 0 and false. True has the text 1 here, where a BoolItem writes TRUE.
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pText);
    EXPECT_EQ(r.aItem.GetBool(), r.bBool);
    EXPECT_EQ(r.aItem.GetLong(), r.nLong);
    EXPECT_EQ(r.aItem.GetDouble(), r.fDouble);
    EXPECT_STREQ(r.aItem.GetText().GetStr(), r.pText);
  }
}

TEST(EnumItemBase, TextsAndValuesByPosition) {
  ColourEnumItem aItem(1, 30);
  // Positions count from 0 and values are 10 times the position plus 1, so 30 is found at position
  // 2.
  EXPECT_EQ(aItem.GetPosByValue(30), 2);
  EXPECT_STREQ(aItem.GetValueText().GetStr(), "blue");
  // A value no position holds (read from an old file, say) has no text.
  aItem.SetValue(25);
  // The count itself, here 3, is the answer for not found. It must be checked before it is used as
  // a position.
  EXPECT_EQ(aItem.GetPosByValue(25), aItem.GetValueCount());
  EXPECT_TRUE(aItem.GetValueText().IsEmpty());
}

// The two pairs have the same numbers, 10 against 11 pixels and 50 for both logic values, and
// differ just in the version, which turns the result round.
TEST(SizeTestItem, VersionDecidesWhatIsCompared) {
  // Made here (version 1): the logic values count, whatever the pixels.
  EXPECT_TRUE(SizeTestItem(1, 10, 50).Equals(SizeTestItem(1, 11, 50)));
  // Read at version 0: the pixels count.
  EXPECT_FALSE(SizeTestItem(1, 10, 50, 0).Equals(SizeTestItem(1, 11, 50, 0)));
}

}  // namespace
