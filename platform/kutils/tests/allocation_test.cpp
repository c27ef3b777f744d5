/*
 * Checks zero filling, injected failures and the retry through the out-of-memory handler.
 * CountingHandler counts its calls and answers true, meaning "try again", while gAnswersTrue
 * lasts. The fixture resets both counters and installs it before each test, then cancels leftover
 * failures and restores the previous handler so that nothing carries over to the next test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kutils/allocation.h"

namespace {

int gCalls = 0;
int gAnswersTrue = 0;

bool CountingHandler() {
  ++gCalls;
  if (gAnswersTrue == 0) return false;
  --gAnswersTrue;
  return true;
}

class Allocation : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls = 0;
    gAnswersTrue = 0;
    pOld = SetOutOfMemoryHandler(&CountingHandler);
  }
  void TearDown() override {
    InjectAllocationFailures(0);
    SetOutOfMemoryHandler(pOld);
  }
  OutOfMemoryHandler pOld = nullptr;
};

TEST_F(Allocation, BlocksAreZeroFilled) {
  auto* p = static_cast<unsigned char*>(Allocate(0xFFFF));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[0xFFFE], 0);
  Free(p);
  void* pNothing = Allocate(0);
  EXPECT_NE(pNothing, nullptr);
  Free(pNothing);
  auto* pHuge = static_cast<unsigned char*>(AllocateHuge(0x30000));
  ASSERT_NE(pHuge, nullptr);
  // 0x30000 bytes need more than a 16-bit size; the last one, at 0x2FFFF, must be zero too.
  EXPECT_EQ(pHuge[0x2FFFF], 0);
  FreeHuge(pHuge);
  EXPECT_EQ(gCalls, 0);
}

TEST_F(Allocation, HandlerIsAskedAndTheAllocationRetried) {
  // Two failures, the handler frees something twice: the third try succeeds.
  InjectAllocationFailures(2);
  gAnswersTrue = 2;
  void* p = Allocate(16);
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(gCalls, 2);
  Free(p);

  // The handler has nothing more to free: the allocation fails after asking once.
  gCalls = 0;
  InjectAllocationFailures(1);
  EXPECT_EQ(AllocateHuge(1 << 20), nullptr);
  EXPECT_EQ(gCalls, 1);

  SetOutOfMemoryHandler(nullptr);
  InjectAllocationFailures(1);
  // Without a handler nobody can ask for a retry, so one injected failure is final.
  EXPECT_EQ(Allocate(16), nullptr);
  EXPECT_FALSE(CallOutOfMemoryHandler());
}

TEST_F(Allocation, CallersOutsideTheAllocatorRetryThroughTheHandler) {
  gAnswersTrue = 1;
  EXPECT_TRUE(CallOutOfMemoryHandler());
  EXPECT_FALSE(CallOutOfMemoryHandler());
  EXPECT_EQ(gCalls, 2);
  // The setter answers the handler it replaces, which is what lets the fixture put the old one
  // back.
  EXPECT_EQ(SetOutOfMemoryHandler(nullptr), &CountingHandler);
}

}  // namespace
