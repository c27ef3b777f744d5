// The allocation-failure sweep of the tests: a body runs again and again with the 1st, 2nd,
// ... allocation failing (the switch of allocation.h), until a run needs no failure. Each run
// must end cleanly: the body checks its outcome, the census (when given) must be as the run
// found it, and the sanitizers see every crash and leak.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Counts of what must not leak, compared before and after each run.
using SweepCensus = std::function<std::vector<int64_t>()>;

// Answers how many runs had an allocation fail. While the sweep runs, new (std::nothrow) takes
// part in the switch as well.
uint32_t SweepAllocationFailures(const std::function<void()>& rBody,
                                 const SweepCensus& rCensus = nullptr);
