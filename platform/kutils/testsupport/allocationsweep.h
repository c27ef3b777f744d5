// The allocation-failure sweep of the tests: a run goes again and again with the 1st, 2nd, ...
// allocation failing (the switch of allocation.h), until a run needs no failure. Each run must
// end cleanly: a check after it (with the switch off) looks at its outcome, the census (when
// given) must be as the run found it, and the sanitizers see every crash and leak.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "kutils/memorystream.h"

// Counts of what must not leak, compared before and after each run.
using SweepCensus = std::function<std::vector<int64_t>()>;

// Answers how many runs had an allocation fail. While a run goes, new (std::nothrow) takes part
// in the switch as well.
uint32_t SweepAllocationFailures(const std::function<void()>& rRun,
                                 const std::function<void()>& rCheck = nullptr,
                                 const SweepCensus& rCensus = nullptr);

// The sweep of a stream reader: rRead(stream, value) reads rBytes into a value of its own,
// rWrite(stream, value) writes one back. A read that fails must set the stream's error and
// keep nothing, or what rKeepsOnFailure allows (without it, the value must write as a fresh
// one); a read without error must be whole (the value writes as the one a read without
// failures gives). Answers the runs that failed one.
template <class T, class Read, class Write>
uint32_t SweepReader(const std::vector<uint8_t>& rBytes, Read aRead, Write aWrite,
                     const SweepCensus& rCensus = nullptr,
                     const std::function<bool(const T&)>& rKeepsOnFailure = nullptr) {
  auto Written = [&aWrite](const T& rValue) {
    MemoryStream aOut;
    aWrite(aOut, rValue);
    return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
  };
  const uint32_t nSize = static_cast<uint32_t>(rBytes.size());
  std::vector<uint8_t> aWhole;
  {
    T aValue;
    MemoryStream aIn(rBytes.data(), nSize);
    aRead(aIn, aValue);
    EXPECT_EQ(aIn.GetError(), 0u) << "the stream reads without failures";
    aWhole = Written(aValue);
  }
  const std::vector<uint8_t> aNothing = Written(T());
  auto pValue = std::make_unique<T>();
  uint32_t nError = 0;
  return SweepAllocationFailures(
      [&] {
        MemoryStream aIn(rBytes.data(), nSize);
        aRead(aIn, *pValue);
        nError = aIn.GetError();
      },
      [&] {
        if (nError != 0 && rKeepsOnFailure)
          EXPECT_TRUE(rKeepsOnFailure(*pValue)) << "a failed read keeps only what it may";
        else if (nError != 0)
          EXPECT_EQ(Written(*pValue), aNothing) << "a failed read keeps nothing";
        else
          EXPECT_EQ(Written(*pValue), aWhole) << "a read without error reads it all";
        pValue = std::make_unique<T>();
      },
      rCensus);
}
