// What a fuzz target gives beyond its libFuzzer entry, for the shared regression driver
// (regressions_test.cpp) and seed writer (seeds_main.cpp). Each hook is optional: the driver
// declares them weak and uses those a target defines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One seed input: a file name (without folder) and its bytes.
struct KnFuzzSeed {
  std::string aName;
  std::vector<uint8_t> aBytes;
};
// A seed of a text's bytes.
inline KnFuzzSeed KnFuzzTextSeed(const char* pName, const std::string& rText) {
  return KnFuzzSeed{pName, std::vector<uint8_t>(rText.begin(), rText.end())};
}

extern "C" {
// The entry: runs one input; 0, or it aborts when an invariant breaks.
int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);
}

// The seeds of the target, made by the system's own writers.
std::vector<KnFuzzSeed> KnFuzzSeeds();
// The work an input causes, counted from KnFuzzStartWork to KnFuzzWork in the target's own
// unit (for drawing: steps and pixels), so that a hang fails a test without a clock.
void KnFuzzStartWork();
uint64_t KnFuzzWork();
// For the drawing targets' work measure (support/fuzzwork.cpp): makes the machine that the
// target's entry draws on, so that its GDI counts from the first input on. Optional too.
void KnFuzzSetUp();
