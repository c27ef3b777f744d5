// Runs every file of a fuzz target's regressions folder through the target's entry, one test
// per file, and the target's seeds in one test: a crash, a sanitizer report, a broken
// invariant of the entry or work beyond the bound fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzhooks.h"

// The hooks a target may leave out.
std::vector<KnFuzzSeed> KnFuzzSeeds() __attribute__((weak));
void KnFuzzStartWork() __attribute__((weak));
uint64_t KnFuzzWork() __attribute__((weak));

namespace {

// The work one input may cause: far above what a seed costs (a few hundred thousand), far
// below what the hangs that were found cost (billions).
constexpr uint64_t kWorkBound = uint64_t{1} << 25;

void RunInput(const std::vector<uint8_t>& rBytes) {
  if (KnFuzzStartWork) KnFuzzStartWork();
  EXPECT_EQ(LLVMFuzzerTestOneInput(rBytes.data(), rBytes.size()), 0);
  if (KnFuzzWork) {
    EXPECT_LE(KnFuzzWork(), kWorkBound);
  }
}

std::vector<std::string> RegressionFiles() {
  std::vector<std::string> aFiles;
  std::error_code aError;
  for (const auto& rEntry : std::filesystem::directory_iterator(KN_FUZZ_REGRESSIONS, aError))
    if (rEntry.is_regular_file()) aFiles.push_back(rEntry.path().filename().string());
  std::sort(aFiles.begin(), aFiles.end());
  return aFiles;
}

class Regression : public testing::TestWithParam<std::string> {};

TEST_P(Regression, RunsCleanly) {
  std::ifstream aFile(std::string(KN_FUZZ_REGRESSIONS) + "/" + GetParam(), std::ios::binary);
  ASSERT_TRUE(aFile) << GetParam();
  RunInput(std::vector<uint8_t>((std::istreambuf_iterator<char>(aFile)),
                                std::istreambuf_iterator<char>()));
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Regression);
INSTANTIATE_TEST_SUITE_P(Files, Regression, testing::ValuesIn(RegressionFiles()),
                         [](const testing::TestParamInfo<std::string>& rInfo) {
                           std::string aName = rInfo.param;
                           for (char& c : aName)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return aName;
                         });

// The seeds are the system's own output: each must pass as well.
TEST(Seeds, RunCleanly) {
  if (!KnFuzzSeeds) GTEST_SKIP() << "the target has no seeds yet";
  const std::vector<KnFuzzSeed> aSeeds = KnFuzzSeeds();
  EXPECT_FALSE(aSeeds.empty());
  for (const KnFuzzSeed& rSeed : aSeeds) {
    SCOPED_TRACE(rSeed.aName);
    RunInput(rSeed.aBytes);
  }
}

}  // namespace
