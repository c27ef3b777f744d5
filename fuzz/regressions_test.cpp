// Runs every file of a fuzz target's regressions folder through the target's entry, one test
// per file: a crash, a sanitizer report or a broken invariant of the entry fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

namespace {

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
  const std::vector<uint8_t> aBytes((std::istreambuf_iterator<char>(aFile)),
                                    std::istreambuf_iterator<char>());
  EXPECT_EQ(LLVMFuzzerTestOneInput(aBytes.data(), aBytes.size()), 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Regression);
INSTANTIATE_TEST_SUITE_P(Files, Regression, testing::ValuesIn(RegressionFiles()),
                         [](const testing::TestParamInfo<std::string>& rInfo) {
                           std::string aName = rInfo.param;
                           for (char& c : aName)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return aName;
                         });

}  // namespace
