#include "kutils/smallblocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "kutils/allocation.h"

namespace {

// Blocks of every class and beyond, many at once: each aligned for any object, each holding
// its own bytes while the others are written; given back, the last one of a class is the next
// one of that class.
TEST(SmallBlocks, BlocksAreAlignedApartAndReused) {
  for (const size_t nBytes : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{100},
                              SMALLBLOCK_MAX, SMALLBLOCK_MAX + 1, size_t{5000}}) {
    std::vector<void*> aBlocks;
    // More than one slab's worth of the largest class.
    for (int i = 0; i < 600; ++i) {
      void* p = AllocateSmallBlock(nBytes);
      ASSERT_NE(p, nullptr) << nBytes;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << nBytes;
      std::memset(p, i & 0xFF, nBytes);
      aBlocks.push_back(p);
    }
    for (size_t i = 0; i < aBlocks.size(); ++i) {
      const auto* b = static_cast<const uint8_t*>(aBlocks[i]);
      for (size_t n = 0; n < nBytes; ++n) ASSERT_EQ(b[n], i & 0xFF) << nBytes << " " << i;
    }
    void* pLast = aBlocks.back();
    for (void* p : aBlocks) FreeSmallBlock(p, nBytes);
    void* pAgain = AllocateSmallBlock(nBytes);
    if (nBytes <= SMALLBLOCK_MAX) {
      EXPECT_EQ(pAgain, pLast) << nBytes;
    }
    FreeSmallBlock(pAgain, nBytes);
  }
  FreeSmallBlock(nullptr, 8);  // nothing to give back
}

struct Small : SmallBlockObject {
  int64_t aValues[4] = {1, 2, 3, 4};
};
struct Large : SmallBlockObject {
  uint8_t aBytes[SMALLBLOCK_MAX * 2] = {};
};

// The objects' nothrow allocation fails where the switch says, small or large, and the
// objects made are whole.
TEST(SmallBlocks, ObjectsHonourTheAllocationSwitch) {
  FailAllocationAt(1);
  EXPECT_EQ(new (std::nothrow) Small, nullptr);
  EXPECT_TRUE(HasAllocationFailed());
  FailAllocationAt(1);
  EXPECT_EQ(new (std::nothrow) Large, nullptr);
  FailAllocationAt(0);
  std::unique_ptr<Small> pSmall(new (std::nothrow) Small);
  std::unique_ptr<Large> pLarge(new (std::nothrow) Large);
  ASSERT_NE(pSmall, nullptr);
  ASSERT_NE(pLarge, nullptr);
  EXPECT_EQ(pSmall->aValues[3], 4);
  EXPECT_EQ(pLarge->aBytes[SMALLBLOCK_MAX], 0);
}

}  // namespace
