#include "allocationsweep.h"

#include <new>

#include "kutils/allocation.h"

// The program's nothrow allocations ask the switch first; the memory itself comes from the
// ordinary allocation, so that it is freed as the sanitizers expect.
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
  if (TakeAllocationFailure()) return nullptr;
  try {
    return ::operator new(nBytes);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t nBytes, const std::nothrow_t&) noexcept {
  if (TakeAllocationFailure()) return nullptr;
  try {
    return ::operator new[](nBytes);
  } catch (...) {
    return nullptr;
  }
}

namespace {

// Far beyond what any body here allocates: a sweep that reaches it never ends.
constexpr uint32_t kMaxRuns = 100000;

}  // namespace

uint32_t SweepAllocationFailures(const std::function<void()>& rRun,
                                 const std::function<void()>& rCheck, const SweepCensus& rCensus) {
  for (uint32_t n = 1; n <= kMaxRuns; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
    const std::vector<int64_t> aBefore = rCensus ? rCensus() : std::vector<int64_t>();
    FailAllocationAt(n);
    rRun();
    const bool bFailed = HasAllocationFailed();
    FailAllocationAt(0);
    if (rCheck) rCheck();
    if (rCensus) {
      EXPECT_EQ(rCensus(), aBefore) << "left behind when allocation " << n << " failed";
    }
    if (!bFailed) return n - 1;
    if (testing::Test::HasFailure()) return n;  // one failing run says enough
  }
  ADD_FAILURE() << "the body still allocates after " << kMaxRuns << " allocations";
  return kMaxRuns;
}
