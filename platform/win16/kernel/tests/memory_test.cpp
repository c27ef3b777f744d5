/*
 * Checks the global heap: when blocks move, what locking forbids, how discarding and flags work,
 * and who owns a block. Each test makes its own machine and so starts with an empty heap. The
 * handle is the lasting name of a block, while an address from GlobalLock holds only as long as
 * the block is not moved. Return values need care: GlobalFree answers 0 for success and the handle
 * for failure, and GlobalUnlock answers false when the last lock goes. The final test works with a
 * heap of fixed size, so the free space can be calculated.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kerneltest.h"

namespace {

using namespace win16;

TEST(GlobalMemory, HandleStaysWhileAnUnlockedBlockMovesOnReAlloc) {
  Machine m;
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_NE(h, 0);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0) << "GMEM_ZEROINIT";
  std::memcpy(p, "0123456789abcdef", 16);
  // False means that the count has reached zero, not that the call failed. The block is now free
  // to move.
  EXPECT_FALSE(GlobalUnlock(h));

  // The first 16 bytes are kept and the 48 new ones are zeroed, as asked by GMEM_ZEROINIT; bytes
  // 16 and 63 are the two ends of the new part.
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 64u);
  auto* q = static_cast<BYTE*>(GlobalLock(h));
  EXPECT_NE(q, p) << "an unlocked block moves, so stale addresses show";
  EXPECT_EQ(std::memcmp(q, "0123456789abcdef", 16), 0);
  EXPECT_EQ(q[16], 0);
  EXPECT_EQ(q[63], 0);
  EXPECT_EQ(GlobalHandle(q + 10), h);
  // An address inside the block finds its handle. The one just past its 64 bytes belongs to no
  // block.
  EXPECT_EQ(GlobalHandle(q + 64), 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), 0);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFree(h), h) << "a freed handle is unknown";
}

TEST(GlobalMemory, LockedAndFixedBlocksDoNotMoveUnlessAllowed) {
  Machine m;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 32);
  void* p = GlobalLock(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(GlobalReAlloc(h, 64, 0), 0) << "growing a locked block would move it";
  EXPECT_EQ(GlobalReAlloc(h, 8, 0), h) << "shrinking keeps it in place";
  // The same address comes back after shrinking to 8 bytes, which shows that the block did not
  // move. The second lock raises the count to 2.
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalFree(h), h) << "a locked block is not freed";
  // The count goes from 2 to 1 and then to 0, so only the first call answers true.
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h)) << "nothing left to unlock";
  EXPECT_EQ(GlobalFree(h), 0);

  HGLOBAL f = GlobalAlloc(GPTR, 10);
  void* fp = GlobalLock(f);
  EXPECT_EQ(GlobalFlags(f) & GMEM_LOCKCOUNT, 0u) << "fixed blocks keep no lock count";
  // A fixed block may not move in order to grow unless GMEM_MOVEABLE is passed; with the flag the
  // same handle gets a new address.
  EXPECT_EQ(GlobalReAlloc(f, 100, 0), 0);
  EXPECT_EQ(GlobalReAlloc(f, 100, GMEM_MOVEABLE), f);
  EXPECT_NE(GlobalLock(f), fp);
  // There is no lock count to hold the block back, so it is freed although GlobalLock was called
  // twice.
  EXPECT_EQ(GlobalFree(f), 0);
}

TEST(GlobalMemory, DiscardAndFlags) {
  Machine m;
  // A fixed block of size 0 cannot be made, but a moveable one gives a valid handle without
  // memory, marked as discarded and impossible to lock.
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), 0);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, 0);
  EXPECT_EQ(GlobalFlags(empty) & GMEM_DISCARDED, GMEM_DISCARDED);
  EXPECT_EQ(GlobalLock(empty), nullptr);

  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE, 20);
  EXPECT_EQ(GlobalFlags(h), GMEM_DISCARDABLE | GMEM_DDESHARE);
  // Discarding gives up the memory and keeps the handle, so the owner can fill the block again
  // later under the same name.
  EXPECT_EQ(GlobalDiscard(h), h);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, GMEM_DISCARDED);
  EXPECT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h) << "a discarded block is allocated again";
  EXPECT_NE(GlobalLock(h), nullptr);
  GlobalUnlock(h);
  // GMEM_MODIFY changes the attributes and not the size, so the 0 does not empty the block.
  // Leaving out GMEM_DISCARDABLE takes that attribute away.
  EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, 0u);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x01000000), 0) << "16 MB is more than a block holds";
  GlobalFree(h);
  GlobalFree(empty);
}

TEST(GlobalMemory, UnlockSegmentUnlocksItsBlockOnce) {
  Machine m;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(GlobalLock(h), nullptr);
  ASSERT_NE(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  UnlockSegment(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  UnlockSegment(h);
  // The count is already zero here and must not go below it.
  UnlockSegment(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u) << "an unlocked block stays unlocked";
  // The caller's own data segment: nothing of the heap changes.
  UnlockSegment(static_cast<UINT>(-1));
  EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, CensusAndFailureSwitch) {
  Machine m;
  EXPECT_EQ(GlobalBlockCount(), 0u);
  HGLOBAL a = GlobalAlloc(GHND, 10);
  HGLOBAL b = GlobalAlloc(GHND, 10);
  EXPECT_EQ(GlobalBlockCount(), 2u);
  FailNextGlobalAllocs(2);
  EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
  // The failed allocation and this failed growth use up the two failures asked for, so the next
  // allocation works again.
  EXPECT_EQ(GlobalReAlloc(a, 100, GMEM_MOVEABLE), 0) << "growing takes memory too";
  EXPECT_EQ(GlobalSize(a), 10u) << "a failed ReAlloc leaves the block as it was";
  HGLOBAL c = GlobalAlloc(GHND, 10);
  EXPECT_NE(c, 0) << "the switch covers only the next allocations";
  EXPECT_EQ(GlobalBlockCount(), 3u);
  for (HGLOBAL h : {a, b, c}) GlobalFree(h);
  EXPECT_EQ(GlobalBlockCount(), 0u);
}

TEST(GlobalMemory, SharedBlocksOutliveTheirTask) {
  Machine m;
  HTASK first = m.CurrentTask();
  HTASK second = m.StartTask("SECOND");
  m.SwitchTask(second);
  // A block belongs to the task that is current when it is allocated, so the switch has to come
  // before both allocations.
  HGLOBAL own = GlobalAlloc(GHND, 8);
  HGLOBAL shared = GlobalAlloc(GHND | GMEM_DDESHARE, 8);
  std::strcpy(static_cast<char*>(GlobalLock(shared)), "dde");
  GlobalUnlock(shared);
  m.SwitchTask(first);
  EXPECT_EQ(GlobalBlockCount(second), 2u);
  // Ending the task frees the blocks it owns, except those allocated with GMEM_DDESHARE.
  m.EndTask(second);
  EXPECT_EQ(GlobalLock(own), nullptr) << "a task's own blocks go with it";
  auto* text = static_cast<char*>(GlobalLock(shared));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "dde") << "the other task reads what was handed over";
  GlobalUnlock(shared);
  EXPECT_EQ(GlobalFree(shared), 0);
  EXPECT_EQ(GlobalBlockCount(), 0u);
}

// The local functions keep the same rules for handles and results: unlocking the last lock answers
// false, and freeing answers 0.
TEST(LocalMemory, IsServedByTheGlobalHeap) {
  Machine m;
  HLOCAL h = LocalAlloc(LHND, 6);
  ASSERT_NE(h, 0);
  EXPECT_EQ(LocalSize(h), 6u);
  EXPECT_NE(LocalLock(h), nullptr);
  EXPECT_FALSE(LocalUnlock(h));
  EXPECT_EQ(LocalReAlloc(h, 12, LMEM_MOVEABLE), h);
  EXPECT_EQ(LocalSize(h), 12u);
  EXPECT_EQ(LocalFree(h), 0);
}

}  // namespace

namespace {

using namespace win16;

// GlobalCompact answers the largest free block of the heap: with 0 what discarding would give,
// without discarding; with a size, unlocked discardable blocks go, oldest first, until that
// much is free.
TEST(GlobalCompact, ReportsAndDiscardsOnlyWhatItMust) {
  MachineConfig config;
  config.globalHeapBytes = 0x100000;
  Machine m(config);
  // The four blocks take 0x90000 of the 0x100000 bytes, which leaves 0x70000 free.
  HGLOBAL hFixed = GlobalAlloc(GMEM_FIXED, 0x40000);
  HGLOBAL hOld = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 0x20000);
  HGLOBAL hNew = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 0x20000);
  HGLOBAL hLocked = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 0x10000);
  ASSERT_NE(GlobalLock(hLocked), nullptr);

  // The answer counts both unlocked discardable blocks as free, 0xB0000 in all. The fixed and the
  // locked block stay in the sum as used.
  EXPECT_EQ(GlobalCompact(0), 0x100000u - 0x40000 - 0x10000);
  for (HGLOBAL h : {hOld, hNew})
    EXPECT_FALSE(GlobalFlags(h) & GMEM_DISCARDED) << "0 discards nothing";

  // 0x100000 - 0x90000 is free; one block more is enough for 0x90000.
  EXPECT_EQ(GlobalCompact(0x90000), 0x90000u);
  EXPECT_TRUE(GlobalFlags(hOld) & GMEM_DISCARDED);
  EXPECT_FALSE(GlobalFlags(hNew) & GMEM_DISCARDED);
  // Dropping the older block adds its 0x20000 to the 0x70000 already free, which is exactly the
  // 0x90000 asked for, so the newer one can stay.
  EXPECT_EQ(GlobalSize(hOld), 0u);

  // More than can be had: every discardable block goes but the locked one.
  EXPECT_EQ(GlobalCompact(0xFFFFFFFF), 0x100000u - 0x40000 - 0x10000);
  EXPECT_TRUE(GlobalFlags(hNew) & GMEM_DISCARDED);
  EXPECT_FALSE(GlobalFlags(hLocked) & GMEM_DISCARDED);
  EXPECT_FALSE(GlobalFlags(hFixed) & GMEM_DISCARDED);
  GlobalUnlock(hLocked);
  // Discarded blocks still hold their handles and have to be freed like the others. The locked one
  // must be unlocked first, or GlobalFree would hand its handle back.
  for (HGLOBAL h : {hFixed, hOld, hNew, hLocked}) EXPECT_EQ(GlobalFree(h), 0);
  EXPECT_EQ(GlobalCompact(0), 0x100000u);
}

}  // namespace
