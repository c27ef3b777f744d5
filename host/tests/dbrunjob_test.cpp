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


using hosttest::Row;
using hosttest::Runs;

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
  // The text line: what was typed, in nine words; undone it is empty (the caret at most);
  // redone, the engine's form of it, "SELECT name, city FROM customer WHERE id > 1", nine
  // words again, wider where letters became capitals. (The edit's scroll bar is left out.)
  const uint32_t nText = 54;
  const std::string aTyped = Row(aShots[0], nText, 31, 470, IsDark);
  EXPECT_EQ(Runs(aTyped), 9) << aTyped;
  EXPECT_LE(Runs(Row(aShots[1], nText, 31, 470, IsDark)), 1);
  const std::string aRedone = Row(aShots[2], nText, 31, 470, IsDark);
  EXPECT_EQ(Runs(aRedone), 9) << aRedone;
  EXPECT_NE(aRedone, aTyped);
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
      {"db-open Shop query Q nowhere\n", "db-open needs the URL"},
      {"db-open Shop form F browse\n", "db-open needs the URL"},
      {"db-sql Shop\n", "db-sql needs the NAME"},
      {"db-sql Shop \"SELECT 1\" index\n", "db-sql needs the NAME"},
      {"view 0\n", "\"view\" needs an ID"},
      {"db-open Nowhere table T browse\n", "no database is registered as \"Nowhere\""},
      {"db-sql Nowhere \"SELECT 1\"\n", "no database is registered as \"Nowhere\""},
  };
  for (const auto& c : aCases) {
    const std::string aScript = c.pScript;
    hosttest::WriteBytes(aFolder.path / "s.txt",
                         std::vector<uint8_t>(aScript.begin(), aScript.end()));
    const auto aRun = RunHost(aFolder, {"db", "run", "s.txt", "-o", "shots"});
    EXPECT_EQ(aRun.nExit, 1) << c.pScript;
    EXPECT_NE(aRun.aErr.find(c.pMessage), std::string::npos) << aRun.aErr;
  }
  // The plain run loads the database module for its database steps.
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>{'d', 'b', '-', 'o', 'p', 'e', 'n', ' ', 'x', '\n'});
  const auto aPlain = RunHost(aFolder, {"run", "s.txt", "-o", "shots"});
  EXPECT_EQ(aPlain.nExit, 1);
  EXPECT_NE(aPlain.aErr.find("is no URL"), std::string::npos) << aPlain.aErr;
}

}  // namespace
