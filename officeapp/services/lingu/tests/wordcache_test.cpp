// The word cache: hits need the word and its value, and the 375th word takes the place of the
// least recently used one.
#include "services/lingu/wordcache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

String Word(int n) { return String(("w" + std::to_string(n)).c_str()); }

TEST(WordCache, AHitNeedsTheSameWordAndValue) {
  WordCache aCache;
  EXPECT_FALSE(aCache.Lookup("the", 1));
  aCache.Insert("the", 1);
  EXPECT_TRUE(aCache.Lookup("the", 1));
  EXPECT_FALSE(aCache.Lookup("the", 2));
  EXPECT_FALSE(aCache.Lookup("The", 1));
  aCache.Insert("the", 1);
  EXPECT_EQ(aCache.GetCount(), 1) << "once";
  aCache.Clear();
  EXPECT_FALSE(aCache.Lookup("the", 1));
  EXPECT_EQ(aCache.GetCount(), 0);
}

TEST(WordCache, BucketsGoByTheShiftedSumOfTheCharacters) {
  // h = h * 2 XOR c: "ab" is (97 * 2) ^ 98 = 160. Words that collide share a bucket and are
  // told apart by their characters.
  EXPECT_EQ(WordCache::Hash("ab"), 160);
  EXPECT_EQ(WordCache::Hash(""), 0);
  // Twenty 255s: 85 when the sum is kept in 16 bits (463 if it were not).
  EXPECT_EQ(WordCache::Hash(String(std::string(20, '\xFF').c_str())), 85);
  const String aFirst = "\x02\x01";  // (2 * 2) ^ 1 = 5
  const String aSecond = "\x05";
  ASSERT_EQ(WordCache::Hash(aFirst), WordCache::Hash(aSecond));
  WordCache aCache;
  aCache.Insert(aFirst, 0);
  EXPECT_FALSE(aCache.Lookup(aSecond, 0));
  aCache.Insert(aSecond, 0);
  EXPECT_TRUE(aCache.Lookup(aFirst, 0));
  EXPECT_TRUE(aCache.Lookup(aSecond, 0));
}

TEST(WordCache, TheThreeHundredSeventyFifthWordReplacesTheLeastRecentlyUsed) {
  WordCache aCache;
  for (int n = 0; n < WordCache::MAX_ENTRIES; ++n) aCache.Insert(Word(n), 7);
  EXPECT_EQ(aCache.GetCount(), WordCache::MAX_ENTRIES);
  // Word 0 is used again, so word 1 is now the least recently used.
  EXPECT_TRUE(aCache.Lookup(Word(0), 7));
  aCache.Insert(Word(1000), 7);
  EXPECT_EQ(aCache.GetCount(), WordCache::MAX_ENTRIES);
  EXPECT_TRUE(aCache.Lookup(Word(1000), 7));
  EXPECT_FALSE(aCache.Lookup(Word(1), 7));
  EXPECT_TRUE(aCache.Lookup(Word(0), 7));
  EXPECT_TRUE(aCache.Lookup(Word(2), 7));
  // And so on, in the order of use.
  aCache.Insert(Word(1001), 7);
  EXPECT_FALSE(aCache.Lookup(Word(3), 7));
  for (int n = 4; n < WordCache::MAX_ENTRIES; ++n) EXPECT_TRUE(aCache.Lookup(Word(n), 7)) << n;
}

}  // namespace
