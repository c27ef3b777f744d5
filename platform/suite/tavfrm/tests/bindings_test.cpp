// The slot-state cache and the listeners bound to slots: a state is asked once until it is
// invalidated, the listeners hear each change once, and brackets gather the changes.
#include <memory>
#include <vector>

#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemstate.h"
#include "tavfrm/bindings.h"
#include "tavfrm/callmode.h"
#include "tavfrm/controlleritem.h"
#include "tavfrm/statusbinding.h"
#include "testslots.h"

namespace {

struct Heard {
  uint16_t nSlot;
  uint16_t nState;
  int nValue;  // the flag item's value, -1 without an item
  friend bool operator==(const Heard&, const Heard&) = default;
};

class RecordingController final : public ControllerItem {
 public:
  using ControllerItem::ControllerItem;
  void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) override {
    const auto* pFlag = pState && pState->IsA(BoolItem::StaticType())
                            ? static_cast<const BoolItem*>(pState)
                            : nullptr;
    aHeard.push_back(Heard{nSlot, nState, pFlag ? pFlag->GetValue() : -1});
    if (pOnHeard) pOnHeard();
  }
  std::vector<Heard> aHeard;
  std::function<void()> pOnHeard;
};

class BindingsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    App().GetDispatcher().Push(aShell);
    Pump();
  }
  Bindings& B() { return App().GetBindings(); }
  TestShell aShell;
};

TEST_F(BindingsTest, AStateIsAskedOnceUntilInvalidated) {
  aShell.nStateCalls = 0;
  const PoolItem* pState = nullptr;
  EXPECT_EQ(B().QueryState(SLOT_TOGGLE, &pState), ITEM_STATE_SET);
  EXPECT_EQ(B().QueryState(SLOT_TOGGLE), ITEM_STATE_SET);
  EXPECT_EQ(B().QueryState(SLOT_BLOCKED), ITEM_STATE_DISABLED);
  EXPECT_EQ(aShell.nStateCalls, 2u);
  aShell.bFlag = true;  // not seen until invalidated
  EXPECT_FALSE(static_cast<const BoolItem*>(pState)->GetValue());
  B().Invalidate(SLOT_TOGGLE);
  EXPECT_FALSE(B().IsCached(SLOT_TOGGLE));
  EXPECT_TRUE(B().IsCached(SLOT_BLOCKED));
  EXPECT_EQ(B().QueryState(SLOT_TOGGLE, &pState), ITEM_STATE_SET);
  EXPECT_TRUE(static_cast<const BoolItem*>(pState)->GetValue());
  EXPECT_EQ(aShell.nStateCalls, 3u);
  // Every slot a shell serves, then every slot.
  B().InvalidateShell(aShell);
  EXPECT_FALSE(B().IsCached(SLOT_TOGGLE));
  EXPECT_FALSE(B().IsCached(SLOT_BLOCKED));
  (void)B().QueryState(SLOT_TOGGLE);
  B().InvalidateAll();
  EXPECT_FALSE(B().IsCached(SLOT_TOGGLE));
  // A change of the chain does as much.
  (void)B().QueryState(SLOT_TOGGLE);
  TestShell aUpper;
  App().GetDispatcher().Push(aUpper);
  EXPECT_FALSE(B().IsCached(SLOT_TOGGLE));
}

TEST_F(BindingsTest, ListenersHearEachChangeOnceFromTheLoopOrAtTheBracketsEnd) {
  RecordingController aController(SLOT_TOGGLE, B());
  RecordingController aOther(SLOT_ALPHA, B());
  StatusBinding aMore(B(), SLOT_BLOCKED, aOther);
  EXPECT_TRUE(aController.aHeard.empty()) << "told from the message loop";
  Pump();
  EXPECT_EQ(aController.aHeard, (std::vector<Heard>{{SLOT_TOGGLE, ITEM_STATE_SET, 0}}));
  EXPECT_EQ(aOther.aHeard, (std::vector<Heard>{{SLOT_ALPHA, ITEM_STATE_DEFAULT, -1},
                                               {SLOT_BLOCKED, ITEM_STATE_DISABLED, -1}}));

  // Three invalidations before the loop runs: one question, one hearing.
  aShell.nStateCalls = 0;
  aShell.bFlag = true;
  for (int n = 0; n < 3; ++n) B().Invalidate(SLOT_TOGGLE);
  Pump();
  EXPECT_EQ(aShell.nStateCalls, 1u);
  EXPECT_EQ(aController.aHeard.back(), (Heard{SLOT_TOGGLE, ITEM_STATE_SET, 1}));
  EXPECT_EQ(aController.aHeard.size(), 2u);

  // Inside nested brackets nothing is told, not even by the loop; the outermost end tells once.
  aShell.nStateCalls = 0;
  B().EnterUpdate();
  B().EnterUpdate();
  B().Invalidate(SLOT_TOGGLE);
  aShell.bFlag = false;
  B().Invalidate(SLOT_TOGGLE);
  Pump();
  B().LeaveUpdate();
  EXPECT_EQ(aController.aHeard.size(), 2u);
  EXPECT_EQ(aShell.nStateCalls, 0u);
  B().LeaveUpdate();
  EXPECT_EQ(aShell.nStateCalls, 1u);
  EXPECT_EQ(aController.aHeard.size(), 3u);
  EXPECT_EQ(aController.aHeard.back(), (Heard{SLOT_TOGGLE, ITEM_STATE_SET, 0}));
  Pump();
  EXPECT_EQ(aController.aHeard.size(), 3u) << "nothing left for the loop";

  // An unbound listener hears no more; an unbound slot is asked no more.
  aController.Unbind();
  B().Invalidate(SLOT_TOGGLE);
  B().Update();
  EXPECT_EQ(aController.aHeard.size(), 3u);
  EXPECT_EQ(aShell.nStateCalls, 1u);
}

TEST_F(BindingsTest, AListenerMayUnbindOthersOrInvalidateWhileItHears) {
  auto pFirst = std::make_unique<RecordingController>(SLOT_TOGGLE, B());
  auto pSecond = std::make_unique<RecordingController>(SLOT_TOGGLE, B());
  Pump();
  // The first, hearing, ends the second and asks for the state again.
  pFirst->pOnHeard = [&] {
    pSecond.reset();
    B().Invalidate(SLOT_TOGGLE);
  };
  B().Invalidate(SLOT_TOGGLE);
  B().Update();
  EXPECT_EQ(pFirst->aHeard.size(), 2u);
  EXPECT_EQ(pSecond, nullptr);
  pFirst->pOnHeard = nullptr;
  Pump();  // the invalidation made while hearing is told from the loop
  EXPECT_EQ(pFirst->aHeard.size(), 3u);
}

TEST_F(BindingsTest, BindingsThatOutliveTheirDispatcherAreLetGo) {
  ItemPool aPool("Test", 1, 10);
  RecordingController* pController = nullptr;
  {
    Dispatcher aDispatcher(aPool);
    aDispatcher.Push(aShell);
    pController = new RecordingController(SLOT_TOGGLE, aDispatcher.GetBindings());
    EXPECT_TRUE(pController->IsBound());
  }
  EXPECT_FALSE(pController->IsBound());
  delete pController;
  Pump();
}

}  // namespace
