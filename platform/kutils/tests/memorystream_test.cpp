/*
 * Runs a memory stream in its forms: a buffer of its own that grows, and a lent block that is
 * read-only or writable. Further tests hand the stream's bytes over as a global block; for these a
 * fixture installs a counting provider that forwards to the default heap, so the flags and the
 * number of requests can be seen and a failure can be forced. The last test takes the default
 * provider alone through zero-filling, nested locks and freeing.
 */
#include "kutils/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kutils/globalmemory.h"

namespace {

TEST(MemoryStream, GrowsAsItIsWritten) {
  MemoryStream a(4, 3);
  for (uint32_t i = 0; i < 1000; ++i) a << i;
  EXPECT_EQ(a.GetEnd(), 4000u);
  EXPECT_EQ(a.GetError(), ERRCODE_NONE);
  a.Seek(4 * 999);
  uint32_t n = 0;
  a >> n;
  EXPECT_EQ(n, 999u);
}

TEST(MemoryStream, LentBlocks) {
  uint8_t aBlock[4] = {1, 2, 3, 4};
  // Read-only: writing fails and leaves the block alone.
  {
    MemoryStream a(aBlock, sizeof aBlock);
    a << uint8_t{9};
    EXPECT_EQ(a.GetError(), ERRCODE_IO_CANTWRITE);
    EXPECT_EQ(aBlock[0], 1);
  }
  // Writable: what fits is written, beyond it the stream fails.
  {
    MemoryStream a(aBlock, sizeof aBlock, STREAM_READWRITE);
    a.Seek(2);
    // Low byte first, DD and CC fill offsets 2 and 3 while BB and AA find no room: the write is
    // partial, and the error is what reports it.
    a << uint32_t{0xAABBCCDD};
    EXPECT_EQ(a.GetError(), ERRCODE_IO_CANTWRITE);
    EXPECT_EQ(aBlock[2], 0xDD);
    EXPECT_EQ(aBlock[3], 0xCC);
    EXPECT_EQ(a.GetEnd(), 4u);
  }
}

// Counts the blocks the stream hands over; the heap provider does the work.
class CountingMemory final : public GlobalMemoryProvider {
 public:
  GlobalHandle Alloc(uint16_t nFlags, uint32_t nSize) override {
    // A forced failure returns before the count, so nAllocs holds only the requests passed on to
    // the heap.
    if (bFail) return 0;
    ++nAllocs;
    nLastFlags = nFlags;
    return pHeap->Alloc(nFlags, nSize);
  }
  void* Lock(GlobalHandle h) override { return pHeap->Lock(h); }
  bool Unlock(GlobalHandle h) override { return pHeap->Unlock(h); }
  uint32_t Size(GlobalHandle h) override { return pHeap->Size(h); }
  bool Free(GlobalHandle h) override { return pHeap->Free(h); }

  GlobalMemoryProvider* pHeap = nullptr;
  bool bFail = false;
  int nAllocs = 0;
  uint16_t nLastFlags = 0;
};

class MemoryStreamGlobal : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first makes the next call return the default heap; asking after aMemory is
    // installed would make it forward to itself without end.
    SetGlobalMemory(nullptr);
    aMemory.pHeap = &GetGlobalMemory();
    SetGlobalMemory(&aMemory);
  }
  void TearDown() override { SetGlobalMemory(nullptr); }
  CountingMemory aMemory;
};

TEST_F(MemoryStreamGlobal, HandsItsBytesOverAsAGlobalBlock) {
  MemoryStream a(4000, 4000);
  a.Write("KNGDI", 5);
  const GlobalHandle h = a.ReleaseToGlobal();
  ASSERT_NE(h, 0);
  EXPECT_EQ(aMemory.nAllocs, 1);
  EXPECT_EQ(aMemory.nLastFlags, GLOBALMEM_MOVEABLE);
  GlobalMemoryProvider& rHeap = *aMemory.pHeap;
  EXPECT_EQ(rHeap.Size(h), 5u);
  const void* p = rHeap.Lock(h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "KNGDI", 5), 0);
  EXPECT_FALSE(rHeap.Unlock(h));  // the stream left it unlocked
  // The stream is empty and usable.
  EXPECT_EQ(a.GetEnd(), 0u);
  EXPECT_EQ(a.Tell(), 0u);
  a << uint8_t{1};
  EXPECT_EQ(a.GetEnd(), 1u);
  EXPECT_TRUE(rHeap.Free(h));
  EXPECT_FALSE(rHeap.Free(h));
}

TEST_F(MemoryStreamGlobal, KeepsItsBytesWhenNoBlockCanBeHad) {
  MemoryStream a;
  a << uint16_t{7};
  aMemory.bFail = true;
  EXPECT_EQ(a.ReleaseToGlobal(), 0);
  EXPECT_EQ(a.GetEnd(), 2u);
  aMemory.bFail = false;
  a.Seek(0);
  uint16_t n = 0;
  a >> n;
  EXPECT_EQ(n, 7);
  // Nothing to hand over, and nothing of a lent block.
  MemoryStream aEmpty;
  EXPECT_EQ(aEmpty.ReleaseToGlobal(), 0);
  uint8_t aBlock[2] = {};
  MemoryStream aLent(aBlock, 2);
  EXPECT_EQ(aLent.ReleaseToGlobal(), 0);
  // The refused request left the count alone, and the empty and the lent stream gave up without
  // asking for a block.
  EXPECT_EQ(aMemory.nAllocs, 0);
}

TEST(GlobalMemory, HeapBlocks) {
  GlobalMemoryProvider& r = GetGlobalMemory();
  const GlobalHandle a = r.Alloc(GLOBALMEM_MOVEABLE | GLOBALMEM_ZEROINIT, 10);
  const GlobalHandle b = r.Alloc(GLOBALMEM_FIXED, 0);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  auto* p = static_cast<uint8_t*>(r.Lock(a));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0);
  // Locking again yields the same address and adds to a count that Unlock lowers, so two locks
  // need two calls.
  EXPECT_EQ(r.Lock(a), p);
  EXPECT_TRUE(r.Unlock(a));   // still locked once
  EXPECT_FALSE(r.Unlock(a));  // now unlocked
  EXPECT_FALSE(r.Unlock(a));
  EXPECT_EQ(r.Size(b), 0u);
  EXPECT_NE(r.Lock(b), nullptr);
  EXPECT_TRUE(r.Free(a));
  EXPECT_TRUE(r.Free(b));
  EXPECT_EQ(r.Lock(a), nullptr);
  EXPECT_EQ(r.Size(a), 0u);
  EXPECT_FALSE(r.Free(0));
}

}  // namespace
