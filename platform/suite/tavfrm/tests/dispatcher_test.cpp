// Slots run by the application's dispatcher: the call modes, the shell chain, interceptors and
// the state codes.
#include <memory>
#include <vector>

#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterceptor.h"
#include "testslots.h"

namespace {

class DispatcherTest : public FrameworkTest {
 protected:
  // The base makes the application first. The test shell then goes on top of the chain, and the
  // log is cleared so that the entries of the setting up do not count in the tests.
  void SetUp() override {
    FrameworkTest::SetUp();
    App().GetDispatcher().Push(aShell);
    Log().Clear();
  }
  Dispatcher& D() { return App().GetDispatcher(); }
  TestShell aShell;
};

TEST_F(DispatcherTest, CallModesRunAtOnceOrLaterInPostingOrderAndOnlyAtOnceAnswers) {
  struct Case {
    uint16_t nMode;
    bool bLater;
  };
  // Later alone puts a call off, and now wins over later when both are set. The values behind the
  // sums are now 1, later 2, keyboard 4 and API 8; mode 0 and keyboard alone run at once as well.
  const Case aCases[] = {{0, false},
                         {CALLMODE_NOW, false},
                         {CALLMODE_LATER, true},
                         {CALLMODE_KEYBOARD, false},
                         {CALLMODE_NOW | CALLMODE_KEYBOARD, false},  // 5
                         {CALLMODE_LATER | CALLMODE_KEYBOARD, true},  // 6
                         {CALLMODE_NOW | CALLMODE_API, false},       // 9
                         {CALLMODE_NOW | CALLMODE_LATER, false}};
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.nMode);
    // The shell serves all the cases, so the calls of the case before are dropped first.
    aShell.aCalls.clear();
    const StringItem aName(ARG_NAME, "first");
    std::unique_ptr<PoolItem> pResult = D().Execute(SLOT_ALPHA, r.nMode, {&aName, nullptr});
    if (r.bLater) {
      // A call put off has no result yet when Execute returns, so the caller gets null.
      EXPECT_EQ(pResult, nullptr);
      EXPECT_TRUE(aShell.aCalls.empty()) << "nothing runs before the message loop";
      const StringItem aSecond(ARG_NAME, "second");
      EXPECT_EQ(D().Execute(SLOT_ALPHA, r.nMode, {&aSecond}), nullptr);
      // Both calls wait until Pump runs the message loop, which takes the count from 2 to 0.
      EXPECT_EQ(D().GetLaterCount(), 2);
      Pump();
      EXPECT_EQ(D().GetLaterCount(), 0);
      ASSERT_EQ(aShell.aCalls.size(), 2u);
      // The shell writes each argument as id=value, and 5001 is ARG_NAME. The two values tell the
      // calls apart and show that the one posted first runs first.
      EXPECT_EQ(aShell.aCalls[0].aArgs, "5001=first");
      EXPECT_EQ(aShell.aCalls[1].aArgs, "5001=second");
    } else {
      ASSERT_EQ(aShell.aCalls.size(), 1u) << "run before Execute returned";
      ASSERT_NE(pResult, nullptr);
      // The slot answers "alpha:" followed by its name argument, so the result also proves that
      // the argument arrived.
      EXPECT_EQ(pResult->GetValueText(), String("alpha:first"));
    }
    // The request carries the mode as given: keyboard and program calls are marked.
    for (const SlotCall& rCall : aShell.aCalls) EXPECT_EQ(rCall.nCallMode, r.nMode);
  }
}

TEST_F(DispatcherTest, ALaterCallRunsAfterTheSlotThatQueuedIt) {
  // A slot that queues another from inside runs to its end first.
  struct Queuer final : SlotInterceptor {
    Dispatcher* pDispatcher = nullptr;
    std::vector<int>* pOrder = nullptr;
    // Takes slot 7777 and leaves all others by answering false. That is how the queued
    // SLOT_UNNAMED passes this interceptor and reaches the shell.
    bool Execute(uint16_t nSlot, Request&) override {
      if (nSlot != 7777) return false;
      pOrder->push_back(1);
      (void)pDispatcher->Execute(SLOT_UNNAMED, CALLMODE_LATER);
      pOrder->push_back(2);
      return true;
    }
    uint16_t GetState(uint16_t, std::unique_ptr<PoolItem>&) override { return 0; }
  };
  std::vector<int> aOrder;
  Queuer aQueuer;
  // The interceptor holds plain pointers, so both are set before it is registered. aOrder is
  // declared before it and therefore outlives it.
  aQueuer.pDispatcher = &D();
  aQueuer.pOrder = &aOrder;
  D().RegisterInterceptor(aQueuer);
  (void)D().Execute(7777, CALLMODE_LATER);
  // A single Pump serves both calls, the one waiting now and the one queued while the first is
  // running.
  Pump();
  EXPECT_EQ(aOrder, (std::vector<int>{1, 2}));
  ASSERT_EQ(aShell.aCalls.size(), 1u);
  EXPECT_EQ(aShell.aCalls[0].nSlot, SLOT_UNNAMED);
  // "Intercepted" is logged once the interceptor has answered, so it follows the two entries of
  // the inner call. "Run" for the inner call comes after it, which shows that the queue waited for
  // the outer slot to end.
  EXPECT_EQ(Log().GetCalls(),
            (std::vector<LoggedCall>{{"Execute", 7777, CALLMODE_LATER},
                                     {"Queued", 7777, CALLMODE_LATER},
                                     {"Execute", SLOT_UNNAMED, CALLMODE_LATER},
                                     {"Queued", SLOT_UNNAMED, CALLMODE_LATER},
                                     {"Intercepted", 7777, CALLMODE_LATER},
                                     {"Run", SLOT_UNNAMED, CALLMODE_LATER}}));
}

TEST_F(DispatcherTest, TheTopShellServesASlotFirstAndAPoppedOrEndedShellNoMore) {
  // The upper shell lives on the heap so that the test can end it in the middle and look at the
  // chain afterwards.
  auto pUpper = std::make_unique<TestShell>();
  D().Push(*pUpper);
  // Shells are counted from the top, so position 0 is the one pushed last.
  EXPECT_EQ(D().GetShell(0), pUpper.get());
  (void)D().Execute(SLOT_UNNAMED, CALLMODE_NOW);
  EXPECT_EQ(pUpper->aCalls.size(), 1u);
  EXPECT_TRUE(aShell.aCalls.empty());
  pUpper.reset();  // leaves the chain as it ends
  EXPECT_EQ(D().GetShell(0), &aShell);
  (void)D().Execute(SLOT_UNNAMED, CALLMODE_NOW);
  EXPECT_EQ(aShell.aCalls.size(), 1u);
  // Pop takes the shell out of the chain without ending it, unlike the reset above.
  D().Pop(aShell);
  // Only the application's own shell is left and it does not know the slot. The caller gets null
  // and the log gets one NotFound entry with mode 1, which is CALLMODE_NOW.
  EXPECT_EQ(D().Execute(SLOT_ALPHA, CALLMODE_NOW), nullptr);
  EXPECT_EQ(Log().GetCalls("NotFound"), (std::vector<LoggedCall>{{"NotFound", SLOT_ALPHA, 1}}));
  // The application's shell part stays at the bottom.
  EXPECT_EQ(D().GetShell(0), &App());
}

TEST_F(DispatcherTest, StateCodesOfTheShellsAndTheFrameworksOwnSlots) {
  // The toggle slot reports this flag as its state, so true must come back in the item.
  aShell.bFlag = true;
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(D().QueryState(SLOT_TOGGLE, pState), ITEM_STATE_SET);
  ASSERT_NE(pState, nullptr);
  EXPECT_TRUE(static_cast<const BoolItem&>(*pState).GetValue());
  // pState still holds the item of the toggle slot here. A disabled slot has to clear it, or the
  // caller would read the state of another slot.
  EXPECT_EQ(D().QueryState(SLOT_BLOCKED, pState), ITEM_STATE_DISABLED);
  EXPECT_EQ(pState, nullptr);
  EXPECT_EQ(D().QueryState(SLOT_ALPHA, pState), ITEM_STATE_DEFAULT);  // no state function
  // No shell in the chain has a slot 4321, which is told apart from a slot that is there but has
  // no state function.
  EXPECT_EQ(D().QueryState(4321, pState), ITEM_STATE_UNKNOWN);
  // A slot without an execute function is the framework's: its argument becomes an option.
  const BoolItem aOption(SLOT_FRAMEWORK, true);
  (void)D().Execute(SLOT_FRAMEWORK, CALLMODE_NOW, {&aOption});
  // The option is kept under the slot's own id, and the test shell is not called for it.
  ASSERT_NE(App().GetOption(SLOT_FRAMEWORK), nullptr);
  EXPECT_EQ(*App().GetOption(SLOT_FRAMEWORK), aOption);
  EXPECT_TRUE(aShell.aCalls.empty());
  // A table names the same handler with the framework's execute function.
  ItemSet aArgs(App().GetItemPool(), {{12007, 12007}});
  ASSERT_TRUE(aArgs.Put(BoolItem(12007, true)));
  // The mode is 1 + 4 + 2 = 7. The function is called directly below and not through the
  // dispatcher, so the later bit does not put it off. The request gets a clone, and aArgs stays
  // with the test.
  Request aRequest(12007, CALLMODE_NOW | CALLMODE_KEYBOARD | CALLMODE_LATER, aArgs.Clone());
  // The shell argument may be null, since the handler stores the option with the application.
  FrameworkApplication::ExecuteFrameworkSlot(nullptr, aRequest);
  EXPECT_TRUE(aRequest.IsDone());
  EXPECT_EQ(*App().GetOption(12007), BoolItem(12007, true));
}

// Answers 5000 and the state of 5004 while registered, and records what it was asked.
struct TestInterceptor final : SlotInterceptor {
  std::vector<uint16_t> aAsked;
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    // Each question is noted before it is decided, so the list also shows the slots that were
    // passed on.
    aAsked.push_back(nSlot);
    if (nSlot != SLOT_ALPHA) return false;
    (void)rRequest.SetReturnValue(StringItem(SLOT_ALPHA, "intercepted"));
    return true;
  }
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override {
    aAsked.push_back(nSlot);
    if (nSlot != SLOT_TOGGLE) return ITEM_STATE_UNKNOWN;
    // Answers false while the tests set the shell's flag to true, so the value alone tells who
    // gave the state.
    rpState = std::make_unique<BoolItem>(nSlot, false);
    return ITEM_STATE_SET;
  }
};

TEST_F(DispatcherTest, InterceptorsAnswerBeforeTheShellsAndAfterUnregisteringNoMore) {
  aShell.bFlag = true;
  {
    TestInterceptor aOld, aNew;
    App().GetBindings().RegisterInterceptor(aOld);
    // The interceptor registered last is asked first, so aNew stands in front of aOld.
    App().GetBindings().RegisterInterceptor(aNew);
    std::unique_ptr<PoolItem> pResult = D().Execute(SLOT_ALPHA, CALLMODE_NOW);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetValueText(), String("intercepted"));
    EXPECT_EQ(aNew.aAsked, (std::vector<uint16_t>{SLOT_ALPHA}));
    EXPECT_TRUE(aOld.aAsked.empty()) << "the newest answered";
    EXPECT_TRUE(aShell.aCalls.empty());
    // A slot it leaves goes on to the older one, then to the shells.
    (void)D().Execute(SLOT_UNNAMED, CALLMODE_NOW);
    // The list holds SLOT_UNNAMED alone: SLOT_ALPHA was answered by aNew and never reached aOld.
    EXPECT_EQ(aOld.aAsked, (std::vector<uint16_t>{SLOT_UNNAMED}));
    EXPECT_EQ(aShell.aCalls.size(), 1u);
    std::unique_ptr<PoolItem> pState;
    EXPECT_EQ(D().QueryState(SLOT_TOGGLE, pState), ITEM_STATE_SET);
    EXPECT_FALSE(static_cast<const BoolItem&>(*pState).GetValue());
    App().GetBindings().UnregisterInterceptor(aNew);
    EXPECT_FALSE(aNew.IsRegistered());
    // The list is emptied so that an entry in it after the next call could only come from a call
    // made after the unregistering.
    aNew.aAsked.clear();
    pResult = D().Execute(SLOT_ALPHA, CALLMODE_NOW);
    EXPECT_TRUE(aNew.aAsked.empty());
    EXPECT_EQ(pResult->GetValueText(), String("intercepted")) << "the older one still answers";
  }  // aOld ends registered: it leaves the dispatcher
  std::unique_ptr<PoolItem> pResult = D().Execute(SLOT_ALPHA, CALLMODE_NOW);
  // Nothing follows the colon because no argument was given. The prefix shows that the shell
  // answers again.
  EXPECT_EQ(pResult->GetValueText(), String("alpha:"));
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(D().QueryState(SLOT_TOGGLE, pState), ITEM_STATE_SET);
  EXPECT_TRUE(static_cast<const BoolItem&>(*pState).GetValue());
}

TEST_F(DispatcherTest, ArgumentsComeAsItemsEndingAtTheFirstNullOrAsASet) {
  const StringItem aName(ARG_NAME, "n");
  const BoolItem aFlag(ARG_FLAG, true);
  // Stands behind the null in the list below, so its id must not turn up in what the shell
  // records.
  const StringItem aIgnored(ARG_NAME + 100, "x");
  (void)D().Execute(SLOT_ALPHA, CALLMODE_NOW, {&aName, &aFlag, nullptr, &aIgnored});
  // The set has room for the ids 5001 to 5002 but only the flag is put in. The shell therefore
  // lists 5002 alone and nothing for the empty place.
  ItemSet aSet(App().GetItemPool(), {{ARG_NAME, ARG_FLAG}});
  ASSERT_TRUE(aSet.Put(aFlag));
  (void)D().Execute(SLOT_ALPHA, CALLMODE_NOW, &aSet);
  (void)D().Execute(SLOT_ALPHA, CALLMODE_NOW);
  // The three calls pass a list, a set and no arguments at all; the last must show as an empty
  // text.
  ASSERT_EQ(aShell.aCalls.size(), 3u);
  EXPECT_EQ(aShell.aCalls[0].aArgs, "5001=n,5002=TRUE");
  EXPECT_EQ(aShell.aCalls[1].aArgs, "5002=TRUE");
  EXPECT_EQ(aShell.aCalls[2].aArgs, "");
}

}  // namespace
