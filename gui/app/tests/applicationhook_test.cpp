// The application hook: replay of the levels entered before it came, and the modal counts
// with and without a context.
#include <vector>

#include "app/applicationhook.h"
#include "app/modalstate.h"
#include "eventfixture.h"

namespace {

// Counts per context, as a framework would, and records every call.
struct CountingHook : ApplicationHook {
  std::vector<std::pair<void*, uint16_t>> aCalls;
  int nDepth = 0;
  uint16_t ModalStateChanged(void* pContext, uint16_t nFlag) override {
    aCalls.emplace_back(pContext, nFlag);
    nDepth += nFlag == 0 ? 1 : -1;
    return static_cast<uint16_t>(nDepth);
  }
  void ContextHelpModeChanged(bool) override {}
  void WindowActivationChanged(Window*, bool) override {}
  void WindowResized(Window*) override {}
  bool PreFilterKey(const void*) override { return false; }
};

using ApplicationHookTest = EventTest;

TEST_F(ApplicationHookTest, InstallReplaysTheLevelsAlreadyEntered) {
  EnterModalState(nullptr, nullptr);
  EnterModalState(nullptr, nullptr);
  EXPECT_EQ(Global().nModalCount, 2);
  EXPECT_EQ(Global().nDispatchNesting, 2);
  CountingHook aHook;
  InstallApplicationHook(&aHook);
  using Call = std::pair<void*, uint16_t>;
  EXPECT_EQ(aHook.aCalls, (std::vector<Call>{{nullptr, 0}, {nullptr, 0}}));
  EXPECT_EQ(Global().pAppHook, &aHook);

  // Without a context the library still counts; with one the hook's answer is the level.
  int nFrame = 0;
  aHook.aCalls.clear();
  LeaveModalState(nullptr, nullptr);
  ChangeModalStateFor(&nFrame, false);
  ChangeModalStateFor(&nFrame, true);
  EXPECT_EQ(aHook.aCalls, (std::vector<Call>{{nullptr, 1}, {&nFrame, 0}, {&nFrame, 1}}));
  EXPECT_EQ(Global().nModalCount, 1);
  EXPECT_EQ(Global().nDispatchNesting, 1);
  InstallApplicationHook(nullptr);
  LeaveModalState(nullptr, nullptr);
  EXPECT_EQ(aHook.aCalls.size(), 3u);  // removed: not called any more
  EXPECT_EQ(Global().nModalCount, 0);
}

TEST_F(ApplicationHookTest, UnbalancedLeaveStaysAtLevelZero) {
  LeaveModalState(nullptr, nullptr);
  EXPECT_EQ(Global().nModalCount, 0);
  EXPECT_EQ(Global().nDispatchNesting, 0);
  EnterModalState(nullptr, nullptr);
  EXPECT_EQ(Global().nModalCount, 1);
}

}  // namespace
