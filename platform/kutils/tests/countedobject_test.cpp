#include "kutils/countedobject.h"

#include <gtest/gtest.h>

namespace {

// Counts the objects alive, so that a test sees when one ends.
class Counted : public CountedObject {
 public:
  explicit Counted(int& rAlive) : rLive(rAlive) { ++rLive; }
  Counted(const Counted& r) : CountedObject(r), rLive(r.rLive) { ++rLive; }
  ~Counted() override { --rLive; }

 private:
  int& rLive;
};

TEST(CountedObject, FreshMarkFirstReferenceAndLastRelease) {
  int nAlive = 0;
  auto* p = new Counted(nAlive);
  EXPECT_EQ(p->GetRefCount(), COUNTED_FRESH);
  p->AddRef();
  EXPECT_EQ(p->GetRefCount(), 1u);  // the mark is cleared before counting
  p->AddRef();
  EXPECT_EQ(p->GetRefCount(), 2u);
  p->Release();
  EXPECT_EQ(nAlive, 1);
  p->Release();
  EXPECT_EQ(nAlive, 0);
}

TEST(CountedObject, AnObjectNeverReferencedEndsWhenReleased) {
  int nAlive = 0;
  (new Counted(nAlive))->Release();
  EXPECT_EQ(nAlive, 0);
}

TEST(CountedObject, ACopyIsFreshWhateverTheOriginalsCount) {
  int nAlive = 0;
  CountedRef<Counted> a(new Counted(nAlive));
  CountedRef<Counted> b(new Counted(*a));
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 1u);
}

TEST(CountedRef, HoldersShareTheObjectUntilTheLastGoes) {
  int nAlive = 0;
  CountedRef<Counted> a(new Counted(nAlive));
  {
    CountedRef<Counted> b = a;  // a copy holds its own reference
    EXPECT_EQ(a->GetRefCount(), 2u);
    CountedRef<Counted> c = std::move(b);  // a move hands the reference on
    EXPECT_FALSE(b);
    EXPECT_EQ(a->GetRefCount(), 2u);
  }
  EXPECT_EQ(a->GetRefCount(), 1u);
  a.Reset(a.Get());  // resetting to the object it holds keeps it
  EXPECT_EQ(nAlive, 1);
  EXPECT_EQ(a->GetRefCount(), 1u);
  a = CountedRef<Counted>();
  EXPECT_EQ(nAlive, 0);
}

}  // namespace
