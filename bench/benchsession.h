// The library started in a machine of its own for one benchmark, as the host starts it; the
// plain rate of a memory operation beside which the device's own is reported.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

}  // namespace bench
