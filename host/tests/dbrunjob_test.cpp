// knhost db run: the repository's example opens a new query in a frame of its own, takes the
// typed SQL text in the engine's form, undoes and redoes it through the slots and saves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::IsDark;
using hosttest::IsWhite;
using hosttest::ReadPng;
using hosttest::RunHost;
using hosttest::TempFolder;


// One row of the picture from x0 to x1 as a mask: '#' where the test holds, '.' elsewhere.
template <class Test>
std::string Row(const hosttest::Picture& r, uint32_t y, uint32_t x0, uint32_t x1, Test fTest) {
  std::string a;
  for (uint32_t x = x0; x < x1; ++x) a += fTest(r.At(x, y)) ? '#' : '.';
  return a;
}

// The runs of '#' of a mask: in the built-in test font each word is one run.
int Runs(const std::string& rMask) {
  int n = 0;
  for (size_t i = 0; i < rMask.size(); ++i) n += rMask[i] == '#' && (i == 0 || rMask[i - 1] != '#');
  return n;
}

TEST(DbRunJobTest, TheExampleShowsTheQueryItsTextUndoneAndRedoneAndStoresIt) {
  TempFolder aFolder;
  // The example names its data as seen from the repository's folder.
  const std::filesystem::path aData = aFolder.path / "host" / "examples" / "shopdata";
  std::filesystem::create_directories(aData);
  std::filesystem::copy(std::string(KNHOST_EXAMPLES) + "/shopdata", aData);
  const std::string aRoot = (aFolder.path / "machine").string();
  const auto aRun = RunHost(aFolder, {"db", "run", std::string(KNHOST_EXAMPLES) + "/db-query.txt",
                                      "-o", "shots", "--test-font", "--root", aRoot});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("3 screenshots"), std::string::npos) << aRun.aOut;

  std::vector<hosttest::Picture> aShots;
  for (const char* pName : {"001.png", "002.png", "003.png"})
    aShots.push_back(ReadPng(aFolder.path / "shots" / pName));
  // The frame's caption: "Shop.Q - Query", three words, white on the active caption's blue.
  const uint32_t nCaption = 35;
  EXPECT_EQ(aShots[0].At(120, nCaption), 0x000080u);
  const std::string aTitle = Row(aShots[0], nCaption, 50, 460, IsWhite);
  EXPECT_EQ(Runs(aTitle), 3) << aTitle;
  // The text line: "SELECT name, city FROM customer WHERE id > 1" in nine words, the engine's
  // form of what was typed; undone it is empty (the caret at most); redone the same again.
  const uint32_t nText = 54;
  const std::string aTyped = Row(aShots[0], nText, 31, 495, IsDark);
  EXPECT_EQ(Runs(aTyped), 9) << aTyped;
  EXPECT_EQ(Runs(Row(aShots[1], nText, 31, 495, IsDark)), 0);
  EXPECT_EQ(Row(aShots[2], nText, 31, 495, IsDark), aTyped);
  EXPECT_EQ(Row(aShots[2], nCaption, 50, 460, IsWhite), aTitle);

  // The save stored the query in the database.
  const auto aTables = RunHost(aFolder, {"db", "tables", "Shop", "--root", aRoot});
  ASSERT_EQ(aTables.nExit, 0) << aTables.aErr;
  EXPECT_NE(aTables.aOut.find("query Q\n"), std::string::npos) << aTables.aOut;
}

TEST(DbRunJobTest, BadDatabaseStepsEndTheRunNamingTheirLine) {
  TempFolder aFolder;
  const struct {
    const char* pScript;
    const char* pMessage;
  } aCases[] = {
      {"db-register Shop\n", "line 1"},
      {"db-open \"private:explorer/database/Nowhere#Query:Q\"\n",
       "no database is registered as \"Nowhere\""},
      {"db-open \"http://example.org/\"\n", "is no URL"},
  };
  for (const auto& c : aCases) {
    const std::string aScript = c.pScript;
    hosttest::WriteBytes(aFolder.path / "s.txt",
                         std::vector<uint8_t>(aScript.begin(), aScript.end()));
    const auto aRun = RunHost(aFolder, {"db", "run", "s.txt", "-o", "shots"});
    EXPECT_EQ(aRun.nExit, 1) << c.pScript;
    EXPECT_NE(aRun.aErr.find(c.pMessage), std::string::npos) << aRun.aErr;
  }
  // The plain run has not the database module.
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>{'d', 'b', '-', 'o', 'p', 'e', 'n', ' ', 'x', '\n'});
  const auto aPlain = RunHost(aFolder, {"run", "s.txt", "-o", "shots"});
  EXPECT_EQ(aPlain.nExit, 1);
  EXPECT_NE(aPlain.aErr.find("knhost db run"), std::string::npos) << aPlain.aErr;
}

}  // namespace
