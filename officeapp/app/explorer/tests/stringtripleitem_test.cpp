// The hyperlink item: its stream form, equality, copies and the members macros reach.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/explorer/stringtripleitem.h"
#include "kotlib/macrovalue.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"

namespace {

// Shared by the tests below and const, so no test can alter it for the next. Its mode is negative,
// so a lost sign would show.
const StringTripleItem kLink(SID_INSERT_HYPERLINK, "Example", "http://www.example.com/", "_blank",
                             -1);

// Stores the item, then has a temporary with id nWhich create a new one from the written bytes.
// The caller owns the result, which is null when reading fails.
std::unique_ptr<PoolItem> ReadBack(const PoolItem& rItem, uint16_t nWhich = 7) {
  MemoryStream aOut;
  rItem.Store(aOut, 0);
  MemoryStream aIn(aOut.GetBuffer(), aOut.GetEnd());
  return StringTripleItem(nWhich, {}, {}, {}).Create(aIn, 0);
}

TEST(StringTripleItem, StreamRoundTripKeepsTheSignOfTheMode) {
  const std::unique_ptr<PoolItem> p = ReadBack(kLink);
  ASSERT_NE(p, nullptr);
  // A failed ASSERT leaves the test here, so the static_cast below is reached only with an item of
  // the right type.
  ASSERT_TRUE(p->IsA(StringTripleItem::StaticType()));
  const auto& r = static_cast<const StringTripleItem&>(*p);
  EXPECT_EQ(r.GetMode(), -1);
  EXPECT_EQ(r.GetName(), String("Example"));
  EXPECT_EQ(r.GetUrl(), String("http://www.example.com/"));
  EXPECT_EQ(r.GetTarget(), String("_blank"));
  // The item read takes the which id of the item it was made from.
  EXPECT_EQ(p->Which(), 7);
}

TEST(StringTripleItem, StreamFormIsThreeTextsAndA32BitMode) {
  MemoryStream aOut;
  StringTripleItem(SID_INSERT_HYPERLINK, "N", "U", "", -2).Store(aOut, 0);
  // Each text is a 16-bit length, low byte first, then its characters with no terminator: "N"
  // gives 1, 0, 'N', and the empty target just 0, 0. The mode -2 is 0xFFFFFFFE, again low byte
  // first.
  const uint8_t aWant[] = {1, 0, 'N', 1, 0, 'U', 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(aOut.GetEnd(), sizeof aWant);
  EXPECT_EQ(std::memcmp(aOut.GetBuffer(), aWant, sizeof aWant), 0);
}

TEST(StringTripleItem, ShortOrDamagedStreamsGiveNoItem) {
  MemoryStream aOut;
  kLink.Store(aOut, 0);
  // Tries each proper prefix, the empty one included. The full form takes 9 + 25 + 8 + 4 = 46
  // bytes, so nCut runs from 0 to 45, and even one missing byte of the mode must give no item.
  for (uint32_t nCut = 0; nCut < aOut.GetEnd(); ++nCut) {
    MemoryStream aIn(aOut.GetBuffer(), nCut);
    EXPECT_EQ(kLink.Create(aIn, 0), nullptr) << nCut;
    EXPECT_TRUE(aIn.HasError()) << nCut;
  }
  // A text length beyond the stream's bytes.
  const uint8_t aLong[] = {0xFF, 0xFF, 'a', 'b'};
  // The length reads as 65535 while only two bytes follow.
  MemoryStream aIn(aLong, sizeof aLong);
  EXPECT_EQ(kLink.Create(aIn, 0), nullptr);
}

TEST(StringTripleItem, EqualityCopiesAndTypes) {
  const StringTripleItem aOtherTarget(SID_INSERT_HYPERLINK, "Example", "http://www.example.com/",
                                      "_self", -1);
  const StringTripleItem aOtherMode(SID_INSERT_HYPERLINK, "Example", "http://www.example.com/",
                                    "_blank", 2);
  EXPECT_NE(kLink, aOtherTarget);
  EXPECT_NE(kLink, aOtherMode);
  // Id and text match kLink's, so the type alone has to make them unequal.
  EXPECT_FALSE(kLink.Equals(StringItem(SID_INSERT_HYPERLINK, "Example")));
  const std::unique_ptr<PoolItem> pClone = kLink.Clone();
  ASSERT_NE(pClone, nullptr);
  EXPECT_EQ(*pClone, kLink);
  EXPECT_TRUE(pClone->IsA(PoolItem::StaticType()));
  EXPECT_FALSE(StringItem(1).IsA(StringTripleItem::StaticType()));

  const std::unique_ptr<PoolItem> pNew = StringTripleItem::CreateInstance();
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(*pNew, StringTripleItem(SID_INSERT_HYPERLINK, {}, {}, {}, 0));
}

TEST(StringTripleItem, MacroMembers) {
  // One item serves the whole test, so values put earlier stay: the name set in the loop is
  // expected again at the end.
  StringTripleItem aItem(SID_INSERT_HYPERLINK, "a", "b", "c", 0);
  struct Case {
    uint8_t nMember;
    const char* pPut;
  } const aCases[] = {{HYPERLINK_MEMBER_NAME, "Name"},
                      {HYPERLINK_MEMBER_URL, "http://x/"},
                      {HYPERLINK_MEMBER_TARGET, "_top"}};
  for (const Case& c : aCases) {
    MacroValue aPut(MacroValue::MemberFlags(c.nMember));
    ASSERT_TRUE(aPut.PutString(c.pPut));
    // PutValue also returns 0 for an unknown member further down, so only reading the value back
    // proves that it was stored.
    EXPECT_EQ(aItem.PutValue(aPut), 0u);
    MacroValue aGot(MacroValue::MemberFlags(c.nMember));
    ASSERT_TRUE(aItem.QueryValue(aGot));
    EXPECT_TRUE(aGot.IsText());
    EXPECT_EQ(aGot.GetString(), String(c.pPut)) << int{c.nMember};
  }
  MacroValue aMode(MacroValue::MemberFlags(HYPERLINK_MEMBER_MODE));
  // -300 does not fit in 8 bits, so a narrowed mode would be noticed.
  ASSERT_TRUE(aMode.PutInteger(-300));
  aItem.PutValue(aMode);
  MacroValue aGot(MacroValue::MemberFlags(HYPERLINK_MEMBER_MODE));
  ASSERT_TRUE(aItem.QueryValue(aGot));
  EXPECT_FALSE(aGot.IsText());
  EXPECT_EQ(aGot.GetInteger(), -300);
  EXPECT_EQ(aItem.GetMode(), -300);

  // Other members: nothing is put, nothing changes. Bits outside 4 to 11 do not count.
  const StringTripleItem aBefore(aItem);
  // 0xF00F sets bits 0 to 3 and 12 to 15, leaving the member number alone.
  MacroValue aOther(static_cast<uint16_t>(MacroValue::MemberFlags(115) | 0xF00F));
  ASSERT_TRUE(aOther.PutString("x"));
  EXPECT_EQ(aItem.PutValue(aOther), 0u);
  EXPECT_FALSE(aItem.QueryValue(aOther));
  EXPECT_EQ(aOther.GetString(), String("x"));
  EXPECT_EQ(aItem, aBefore);
  // The same stray bits with a known member must succeed, which shows that the refusal above came
  // from member 115.
  MacroValue aNamed(static_cast<uint16_t>(MacroValue::MemberFlags(HYPERLINK_MEMBER_NAME) | 0xF00F));
  ASSERT_TRUE(aItem.QueryValue(aNamed));
  EXPECT_EQ(aNamed.GetString(), String("Name"));
}

}  // namespace
