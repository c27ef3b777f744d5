// The library started in a machine of its own for one benchmark, as the host starts it; the
// plain rate of a memory operation beside which the device's own is reported.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hostsession.h"

namespace bench {

// Starts the library or ends the benchmark with a message.
inline void StartOrSkip(HostSession& rSession, benchmark::State& rState) {
  if (!rSession.Start()) rState.SkipWithError("the GUI library did not start");
}

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point aStart) {
  return std::chrono::duration<double>(Clock::now() - aStart).count();
}

// The memset and the memcpy of a number of bytes that device operations are measured
// against.
struct MemoryFill {
  explicit MemoryFill(size_t nBytes) : aMemory(nBytes) {}
  void operator()() {
    std::memset(aMemory.data(), ++nValue, aMemory.size());
    benchmark::DoNotOptimize(aMemory.data());
  }
  std::vector<uint8_t> aMemory;
  uint8_t nValue = 0;
};

struct MemoryCopy {
  explicit MemoryCopy(size_t nBytes) : aFrom(nBytes, 0x5A), aTo(nBytes) {}
  void operator()() {
    std::memcpy(aTo.data(), aFrom.data(), aTo.size());
    benchmark::DoNotOptimize(aTo.data());
  }
  std::vector<uint8_t> aFrom;
  std::vector<uint8_t> aTo;
};

// The median of some times: what one step takes without the spikes a loaded machine adds.
inline double Median(std::vector<double> aTimes) {
  if (aTimes.empty()) return 0;
  std::nth_element(aTimes.begin(), aTimes.begin() + static_cast<ptrdiff_t>(aTimes.size() / 2),
                   aTimes.end());
  return aTimes[aTimes.size() / 2];
}

// Times the step under test for the benchmark and the step it is measured beside, in turns
// within the same run, and reports the ratio of their median times as the counter `pName`:
// how many times as long the first takes.
template <class Step, class Beside>
void RunBeside(benchmark::State& rState, const char* pName, Step aStep, Beside aBeside) {
  std::vector<double> aSteps;
  std::vector<double> aBesides;
  for (auto _ : rState) {
    auto aStart = Clock::now();
    aStep();
    const double fOne = Seconds(aStart);
    rState.SetIterationTime(fOne);
    aSteps.push_back(fOne);
    aStart = Clock::now();
    aBeside();
    aBesides.push_back(Seconds(aStart));
  }
  const double fBeside = Median(aBesides);
  rState.counters[pName] = fBeside > 0 ? Median(aSteps) / fBeside : 0;
}

}  // namespace bench
