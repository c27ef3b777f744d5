// The linguistic service objects of the suite's modules: their default answers, and what a
// listener variant gives back when its last reference goes.
#include "services/lingu/linguservicebase.h"

#include <gtest/gtest.h>

#include "libraryfixture.h"
#include "services/lingu/linguservice.h"
#include "services/lingu/linguservicedefault.h"
#include "services/lingu/linguservicelistener.h"

namespace {

// The operations the base leaves open, as a module deriving from it provides them.
class ModuleService final : public LinguServiceDefault {
 public:
  uint16_t Operation9() override { return 9; }
  uint16_t Operation15() override { return 15; }
  uint16_t Operation16() override { return 16; }
};

class ModuleListener final : public LinguServiceListener3 {
 public:
  using LinguServiceListener3::LinguServiceListener3;
  uint16_t Operation13() override { return 13; }
};

// A held object that tells when it ends.
class Held final : public CountedObject {
 public:
  explicit Held(bool& rEnded) : bEnded(rEnded) {}

 protected:
  ~Held() override { bEnded = true; }

 private:
  bool& bEnded;
};

using LinguServiceObjects = LibraryTest;

TEST_F(LinguServiceObjects, TheDefaultServiceAnswersDoneAndEmptyTexts) {
  CountedRef<ModuleService> aRef(new ModuleService);
  ModuleService& r = *aRef;
  EXPECT_EQ(r.Operation2(), nullptr);
  for (uint16_t n : {r.Operation3(), r.Operation4(), r.Operation5(), r.Operation7(),
                     r.Operation8(), r.Operation10(), r.Operation13(), r.Operation14()})
    EXPECT_EQ(n, LINGU_STATUS_DONE);
  EXPECT_TRUE(r.Operation11().IsEmpty());
  r.Operation6();
  r.Operation12();
  EXPECT_EQ(r.Operation9(), 9) << "the module's own";
  EXPECT_EQ(GetLinguServiceData(&r), &r.GetText());
  EXPECT_EQ(GetLinguServiceData(nullptr), nullptr);
}

TEST_F(LinguServiceObjects, TheThirdListenerAnswersItsStateInOperationEight) {
  CountedRef<ModuleListener> aRef(new ModuleListener);
  ModuleListener& r = *aRef;
  EXPECT_EQ(r.Operation8(), LINGU_STATUS_DONE);
  r.SetState(3);
  EXPECT_EQ(r.Operation8(), 4099);
  EXPECT_EQ(r.Operation2(), nullptr);
  for (uint16_t n : {r.Operation3(), r.Operation4(), r.Operation5(), r.Operation7(),
                     r.Operation9(), r.Operation10(), r.Operation12()})
    EXPECT_EQ(n, LINGU_STATUS_DONE);
  EXPECT_TRUE(r.Operation11().IsEmpty());
}

TEST_F(LinguServiceObjects, TheLastReleaseOfAListenerEmptiesItsListAndGivesBackItsObject) {
  bool bEnded = false;
  Held* pHeld = new Held(bEnded);
  pHeld->AddRef();
  int aEntries[2] = {1, 2};
  {
    CountedRef<ModuleListener> aRef(new ModuleListener(pHeld));
    EXPECT_EQ(pHeld->GetRefCount(), 2u);
    ASSERT_TRUE(aRef->GetEntries().Insert(&aEntries[0]));
    ASSERT_TRUE(aRef->GetEntries().Insert(&aEntries[1]));
  }
  EXPECT_FALSE(bEnded) << "the object still has its own reference";
  EXPECT_EQ(pHeld->GetRefCount(), 1u);
  pHeld->Release();
  EXPECT_TRUE(bEnded);

  // Held by the listener alone, the object ends with it; through its listener part the whole
  // object ends.
  bEnded = false;
  auto* pListener = new ModuleListener(new Held(bEnded));
  Listener* pPart = pListener;
  delete pPart;
  EXPECT_TRUE(bEnded);
}

}  // namespace
