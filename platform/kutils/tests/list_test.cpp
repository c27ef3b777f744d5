#include "kutils/list.h"

#include <gtest/gtest.h>

#include <vector>

#include "kutils/keyedtable.h"
#include "kutils/link.h"

namespace {

int aObjects[8];
void* Obj(int n) { return &aObjects[n]; }

TEST(List, InsertAtPositionsAndAppend) {
  List a(2, 1);  // small steps make it grow often
  EXPECT_TRUE(a.Insert(Obj(1)));
  EXPECT_TRUE(a.Insert(Obj(3), LIST_APPEND));
  EXPECT_TRUE(a.Insert(Obj(0), 0));
  EXPECT_TRUE(a.Insert(Obj(2), 2));
  EXPECT_TRUE(a.Insert(Obj(4), 1000));  // past the count: appended
  ASSERT_EQ(a.Count(), 5u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(a.GetObject(i), Obj(static_cast<int>(i)));
  EXPECT_EQ(a.GetObject(5), nullptr);
  EXPECT_EQ(a.GetObject(LIST_APPEND), nullptr);
  EXPECT_EQ(a.GetPos(Obj(3)), 3u);
  EXPECT_EQ(a.GetPos(Obj(7)), LIST_ENTRY_NOTFOUND);
  EXPECT_EQ(a.GetCurObject(), Obj(4));  // the last inserted
}

TEST(List, WalkingAndRemovingKeepTheCurrentPosition) {
  List a;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(a.Insert(Obj(i)));
  // A walk visits each once.
  int nSeen = 0;
  for (void* p = a.First(); p; p = a.Next()) EXPECT_EQ(p, Obj(nSeen++));
  EXPECT_EQ(nSeen, 5);
  EXPECT_EQ(a.GetCurPos(), LIST_ENTRY_NOTFOUND);
  EXPECT_EQ(a.Next(), nullptr);

  // Removing the current one makes its follower current, so a walk can remove as it goes.
  a.First();
  a.Next();
  EXPECT_EQ(a.Remove(), Obj(1));
  EXPECT_EQ(a.GetCurObject(), Obj(2));
  // Removing before the current one keeps the same object current.
  EXPECT_EQ(a.Remove(uint32_t{0}), Obj(0));
  EXPECT_EQ(a.GetCurObject(), Obj(2));
  // Removing the last one, being current, makes the new last current.
  EXPECT_EQ(a.Last(), Obj(4));
  EXPECT_EQ(a.Remove(), Obj(4));
  EXPECT_EQ(a.GetCurObject(), Obj(3));
  EXPECT_EQ(a.Remove(Obj(7)), nullptr);
  EXPECT_EQ(a.Remove(uint32_t{9}), nullptr);
  EXPECT_EQ(a.Remove(Obj(2)), Obj(2));
  EXPECT_EQ(a.Prev(), nullptr);
  EXPECT_EQ(a.Count(), 1u);
  EXPECT_EQ(a.Replace(Obj(6), 0), Obj(3));
  EXPECT_EQ(a.Replace(Obj(6), 1), nullptr);
  EXPECT_EQ(a.First(), Obj(6));
  EXPECT_EQ(a.Remove(), Obj(6));
  EXPECT_EQ(a.GetCurPos(), LIST_ENTRY_NOTFOUND);
  EXPECT_EQ(a.Remove(), nullptr);
  EXPECT_EQ(a.First(), nullptr);
  EXPECT_EQ(a.Last(), nullptr);
}

TEST(List, ClearingAndMovingKeepTheObjects) {
  // The list holds pointers only: clearing, moving and destroying it leave the objects alone,
  // and a moved-from list is empty and still usable.
  int nA = 1;
  int nB = 2;
  {
    List a;
    ASSERT_TRUE(a.Insert(&nA));
    ASSERT_TRUE(a.Insert(&nB));
    a.Clear();
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(a.GetCurObject(), nullptr);
    ASSERT_TRUE(a.Insert(&nA));
    ASSERT_TRUE(a.Insert(&nB));
    List b(std::move(a));
    ASSERT_EQ(b.Count(), 2u);
    EXPECT_EQ(b.GetObject(0), &nA);
    EXPECT_EQ(b.GetObject(1), &nB);
    EXPECT_EQ(a.Count(), 0u);       // NOLINT: the moved-from list is empty
    EXPECT_EQ(a.First(), nullptr);  // NOLINT
    ASSERT_TRUE(a.Insert(&nB));     // NOLINT: and usable
    EXPECT_EQ(a.First(), &nB);
    b.Clear();
    EXPECT_EQ(b.First(), nullptr);
  }
  EXPECT_EQ(nA, 1);
  EXPECT_EQ(nB, 2);
}

TEST(KeyedTable, InsertGetRemove) {
  KeyedTable a;
  EXPECT_TRUE(a.Insert(500, Obj(5)));
  EXPECT_TRUE(a.Insert(0, Obj(0)));
  EXPECT_TRUE(a.Insert(0xFFFFFFFF, Obj(7)));
  EXPECT_FALSE(a.Insert(500, Obj(6)));  // present: unchanged
  EXPECT_EQ(a.Get(500), Obj(5));
  EXPECT_EQ(a.Get(0xFFFFFFFF), Obj(7));
  EXPECT_EQ(a.Get(501), nullptr);
  EXPECT_TRUE(a.IsKeyValid(0));
  EXPECT_FALSE(a.IsKeyValid(1));
  EXPECT_EQ(a.Count(), 3u);
  EXPECT_EQ(a.Remove(500), Obj(5));
  EXPECT_EQ(a.Remove(500), nullptr);
  EXPECT_EQ(a.Get(500), nullptr);
  EXPECT_EQ(a.Count(), 2u);
}

TEST(KeyedTable, WalksInKeyOrderAndSurvivesRemovalOfTheCurrent) {
  KeyedTable a(1, 1);
  for (uint32_t nKey : {30u, 10u, 40u, 20u})
    ASSERT_TRUE(a.Insert(nKey, Obj(static_cast<int>(nKey / 10))));
  std::vector<uint32_t> aKeys;
  for (void* p = a.First(); p; p = a.Next()) {
    aKeys.push_back(a.GetCurKey());
    if (a.GetCurKey() == 20) {
      EXPECT_EQ(a.Remove(20), p);
    }
  }
  EXPECT_EQ(aKeys, (std::vector<uint32_t>{10, 20, 30, 40}));
  EXPECT_EQ(a.GetCurKey(), KEYEDTABLE_NOKEY);
  EXPECT_EQ(a.Count(), 3u);
  // Removing the first while it is current: the walk goes on with the next.
  EXPECT_EQ(a.First(), Obj(1));
  a.Remove(10);
  EXPECT_EQ(a.GetCurObject(), nullptr);
  EXPECT_EQ(a.Next(), Obj(3));
  a.Clear();
  EXPECT_EQ(a.First(), nullptr);
}

TEST(KeyedTable, UniqueKeysAre16Bit) {
  KeyedTable a;
  EXPECT_EQ(a.InsertUnique(Obj(1)), 1);
  EXPECT_EQ(a.InsertUnique(Obj(2)), 2);
  ASSERT_TRUE(a.Insert(0x10005, Obj(3)));  // keys beyond 16 bits do not count
  ASSERT_TRUE(a.Insert(0xFFFE, Obj(4)));
  EXPECT_EQ(a.InsertUnique(Obj(5)), 0xFFFF);
  // At the top, the first gap from 1 is taken.
  a.Remove(2);
  EXPECT_EQ(a.InsertUnique(Obj(6)), 2);
  EXPECT_EQ(a.InsertUnique(Obj(7)), 3);
  EXPECT_EQ(a.Get(3), Obj(7));
}

TEST(KeyedTable, NoUniqueKeyIsLeftWhenAllAreTaken) {
  KeyedTable a(0xFFFF, 16);
  for (uint32_t nKey = 1; nKey <= 0xFFFF; ++nKey) ASSERT_TRUE(a.Insert(nKey, Obj(0)));
  EXPECT_EQ(a.InsertUnique(Obj(1)), 0);
  EXPECT_EQ(a.Count(), 0xFFFFu);
}

struct Handler {
  int32_t OnClick(int* pCaller) {
    pLast = pCaller;
    return nAnswer;
  }
  int32_t OnOther(int*) { return -1; }
  int* pLast = nullptr;
  int32_t nAnswer = 0;
};

TEST(Link, CallsTheMemberWithTheCaller) {
  Handler aHandler;
  aHandler.nAnswer = 0x12345678;
  const Link aLink = Link::Create<&Handler::OnClick>(&aHandler);
  int nCaller = 0;
  EXPECT_TRUE(aLink.IsSet());
  EXPECT_EQ(aLink.Call(&nCaller), 0x12345678);
  EXPECT_EQ(aHandler.pLast, &nCaller);

  const Link aEmpty;
  EXPECT_FALSE(aEmpty.IsSet());
  EXPECT_EQ(aEmpty.Call(&nCaller), 0);

  Handler aOther;
  EXPECT_EQ(aLink, Link::Create<&Handler::OnClick>(&aHandler));
  EXPECT_NE(aLink, Link::Create<&Handler::OnClick>(&aOther));
  EXPECT_NE(aLink, Link::Create<&Handler::OnOther>(&aHandler));
  EXPECT_NE(aLink, aEmpty);
  EXPECT_EQ(aEmpty, Link());
}

}  // namespace
