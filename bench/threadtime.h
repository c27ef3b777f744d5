// The two halves of a ratio measured in one run: the processor time of the benchmark's
// thread, and the median of each side's turns (so that a busy machine's spikes fall out).
#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> aTimes) {
  std::sort(aTimes.begin(), aTimes.end());
  return aTimes.empty() ? 0 : aTimes[aTimes.size() / 2];
}
