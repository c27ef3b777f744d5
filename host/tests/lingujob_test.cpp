// knhost lingu wrap and lingu spell as a user runs them, on Debian's American English data:
// where the text breaks, what the dictionary does not know, and the exit codes.
#include <gtest/gtest.h>

#include <string>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
using hosttest::TempFolder;

void Write(const TempFolder& rFolder, const char* pName, const std::string& rText) {
  hosttest::WriteBytes(rFolder.path / pName, std::vector<uint8_t>(rText.begin(), rText.end()));
}

TEST(LinguJobTest, WrapBreaksTheWordAtTheEdgeWhereItsPatternsAllow) {
  TempFolder aFolder;
  // The patterns break "hyphenation" as hy-phen-ation; three letters are too few to break.
  Write(aFolder, "t.txt", "The hyphenation works.\n\n  The cat\nsat.\n");
  auto aRun = RunHost(aFolder, {"lingu", "wrap", "t.txt", "--width", "12"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, "The hyphen-\nation works.\n\nThe cat sat.\n");
  aRun = RunHost(aFolder, {"lingu", "wrap", "t.txt", "--width", "7", "--language", "0x0409"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  // What is left of a broken word is broken again ("phenation" as phen-ation).
  EXPECT_EQ(aRun.aOut, "The hy-\nphen-\nation\nworks.\n\nThe cat\nsat.\n");
}

TEST(LinguJobTest, SpellNamesEachUnknownWordOnceWithItsSuggestions) {
  TempFolder aFolder;
  Write(aFolder, "t.txt", "the cat sat on teh mat, teh cat's hat\n");
  const auto aRun = RunHost(aFolder, {"lingu", "spell", "t.txt"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  ASSERT_EQ(aRun.aOut.substr(0, 5), "teh: ") << aRun.aOut;
  EXPECT_EQ(aRun.aOut.find('\n'), aRun.aOut.size() - 1) << "once, and nothing else unknown";
  EXPECT_NE(aRun.aOut.find(" the,"), std::string::npos) << aRun.aOut;
}

TEST(LinguJobTest, ExitCodes) {
  TempFolder aFolder;
  Write(aFolder, "t.txt", "word\n");
  struct Case {
    std::vector<std::string> aArgs;
    int nExit;
  };
  const Case kCases[] = {
      {{"lingu", "--help"}, 0},
      {{"lingu", "wrap", "--help"}, 0},
      {{"lingu", "spell", "--help"}, 0},
      {{"lingu"}, 2},
      {{"lingu", "sort", "t.txt"}, 2},
      {{"lingu", "wrap", "t.txt"}, 2},
      {{"lingu", "wrap", "t.txt", "--width", "1"}, 2},
      {{"lingu", "wrap", "t.txt", "--width", "ten"}, 2},
      {{"lingu", "spell", "t.txt", "--width", "10"}, 2},
      {{"lingu", "spell", "t.txt", "u.txt"}, 2},
      {{"lingu", "spell", "t.txt", "--language"}, 2},
      {{"lingu", "spell", "t.txt", "--language", "0x10000"}, 2},
      {{"lingu", "spell", "missing.txt"}, 1},
      {{"lingu", "spell", "t.txt", "--language", "0x0407"}, 1},  // no German data here
      {{"lingu", "wrap", "t.txt", "--width", "10", "--language", "0x0411"}, 1},
      {{"lingu", "spell", "t.txt"}, 0},
  };
  for (const Case& c : kCases) {
    std::string aLine;
    for (const std::string& r : c.aArgs) aLine += r + " ";
    SCOPED_TRACE(aLine);
    const auto aRun = RunHost(aFolder, c.aArgs);
    EXPECT_EQ(aRun.nExit, c.nExit) << aRun.aErr;
    if (c.nExit != 0) {
      EXPECT_FALSE(aRun.aErr.empty());
    }
  }
}

}  // namespace
