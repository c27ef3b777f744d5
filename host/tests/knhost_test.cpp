#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
using hosttest::TempFolder;

struct BadInput {
  const char* pName;
  // Written to the folder under pName; null makes a folder of that name, missing bytes make
  // nothing at all.
  const std::vector<uint8_t>* pBytes;
  bool bFolder;
};

const std::vector<uint8_t> kGarbage = {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<uint8_t> kEmpty = {};

TEST(KnHost, MissingOrUnreadableFilesFailWithAMessage) {
  const BadInput aCases[] = {
      {"missing.knm", nullptr, false},     {"garbage.gif", &kGarbage, false},
      {"empty.bmp", &kEmpty, false},       {"folder.bmp", nullptr, true},
  };
  for (const BadInput& r : aCases) {
    SCOPED_TRACE(r.pName);
    TempFolder aFolder;
    auto aInput = aFolder.path / r.pName;
    if (r.bFolder) std::filesystem::create_directory(aInput);
    if (r.pBytes) hosttest::WriteBytes(aInput, *r.pBytes);
    auto aOutput = aFolder.path / "out.png";
    auto aRun = RunHost(aFolder, {"render", aInput.string(), "-o", aOutput.string()});
    EXPECT_EQ(aRun.nExit, 1);
    EXPECT_NE(aRun.aErr.find(r.pName), std::string::npos) << aRun.aErr;
    EXPECT_FALSE(std::filesystem::exists(aOutput));
  }
}

TEST(KnHost, CommandLinesItDoesNotUnderstandAreUsageErrors) {
  const std::vector<std::vector<std::string>> aCases = {
      {},
      {"paint"},
      {"render", "--size", "0,10"},
      {"render", "--size", "640"},
      {"render", "--size", "99999,10"},
      {"render", "-o"},
      {"render", "--frobnicate"},
      {"render", "a.knm", "b.knm"},
  };
  for (const auto& rArgs : aCases) {
    TempFolder aFolder;
    std::string aLine;
    for (const auto& r : rArgs) aLine += r + " ";
    SCOPED_TRACE(aLine);
    auto aRun = RunHost(aFolder, rArgs);
    EXPECT_EQ(aRun.nExit, 2);
    EXPECT_FALSE(aRun.aErr.empty());
  }
}

}  // namespace
