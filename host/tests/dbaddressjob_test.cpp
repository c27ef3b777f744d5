// knhost db addressbook and db lookup: the example script's addresses, searches and pictures,
// the lookups of what it stored, and the window's place and rolled-up state kept from one run
// to the next on the same machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::ReadText;
using hosttest::RunHost;
using hosttest::TempFolder;

class DbAddressJobTest : public ::testing::Test {
 protected:
  hosttest::RunResult Db(std::vector<std::string> aArgs) {
    aArgs.insert(aArgs.begin(), "db");
    aArgs.insert(aArgs.end(), {"--root", (aFolder.path / "machine").string()});
    return RunHost(aFolder, aArgs);
  }
  std::string Config() {
    return ReadText(aFolder.path / "machine" / "c" / "WINDOWS" / "TAVFRM.INI");
  }
  TempFolder aFolder;
};

// The pixels of a rectangle as text: "#" black, "." anything else, a line a row.
std::string Mask(const hosttest::Picture& r, uint32_t nLeft, uint32_t nTop, uint32_t nWidth,
                 uint32_t nHeight) {
  std::string aMask;
  for (uint32_t y = nTop; y < nTop + nHeight && y < r.nHeight; ++y) {
    for (uint32_t x = nLeft; x < nLeft + nWidth && x < r.nWidth; ++x)
      aMask += r.At(x, y) == 0 ? '#' : '.';
    aMask += '\n';
  }
  return aMask;
}

TEST_F(DbAddressJobTest, TheExampleAddsSearchesAndLooksUp) {
  const std::filesystem::path aShots = aFolder.path / "shots";
  const hosttest::RunResult aRun =
      Db({"addressbook", "--script", std::string(KNHOST_EXAMPLES) + "/addressbook.txt", "-o",
          aShots.string()});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, "5 screenshots in " + aShots.string() + "\n");
  // On the second of two records: the way back is open (the first record's button shows its
  // bar and triangle in black), the way on is not (the next button's triangle drawn grey).
  const hosttest::Picture aSecond = hosttest::ReadPng(aShots / "003.png");
  ASSERT_GT(aSecond.nWidth, 300u);
  EXPECT_EQ(Mask(aSecond, 129, 320, 9, 13),
            "#.......#\n#......##\n#.....###\n#....####\n#...#####\n#..######\n#.#######\n"
            "#..######\n#...#####\n#....####\n#.....###\n#......##\n#.......#\n");
  EXPECT_EQ(Mask(aSecond, 253, 320, 9, 13).find("###"), std::string::npos);
  // The search result and the whole table differ; the first and the last state are the same
  // records' pictures only when nothing was stored.
  EXPECT_NE(ReadText(aShots / "004.png"), ReadText(aShots / "005.png"));
  EXPECT_NE(ReadText(aShots / "001.png"), ReadText(aShots / "005.png"));

  const hosttest::RunResult aMail = Db({"lookup", "M\xC3\xBC", "1"});
  ASSERT_EQ(aMail.nExit, 0) << aMail.aErr;
  EXPECT_EQ(aMail.aOut, "count: 1\nfield: 1\nvalue: mueller@acme.example\n");
  EXPECT_EQ(Db({"lookup", "Fjord", "2"}).aOut, "count: 1\nfield: 2\nvalue: fjord.example\n");
  EXPECT_EQ(Db({"lookup", "Nobody", "2"}).aOut, "count: 0\nfield: 0\nvalue: \n");
  EXPECT_EQ(Db({"lookup", "Fjord", "3"}).nExit, 2);
  EXPECT_EQ(Db({"addressbook"}).nExit, 2);
}

TEST_F(DbAddressJobTest, TheNextRunFindsTheWindowWhereItWasRolledUpOrNot) {
  EXPECT_EQ(Db({"lookup", "Kari", "1"}).nExit, 1) << "no address source yet";
  const std::filesystem::path aScript = aFolder.path / "roll.txt";
  std::ofstream(aScript) << "click 514 6\n";  // the roll-up button of the caption
  const std::filesystem::path aShots = aFolder.path / "shots";
  ASSERT_EQ(Db({"addressbook", "--script", aScript.string(), "-o", aShots.string()}).nExit, 0);
  EXPECT_NE(Config().find("64.15611=0;0;522;15,1"), std::string::npos) << Config();

  // A place written for it (another run moved it there) is where the next run opens it.
  std::string aConfig = Config();
  aConfig.replace(aConfig.find("64.15611=") + 9, 10, "100;120;522;15");
  std::ofstream(aFolder.path / "machine" / "c" / "WINDOWS" / "TAVFRM.INI") << aConfig;
  ASSERT_EQ(Db({"addressbook", "-o", aShots.string()}).nExit, 0);
  const hosttest::Picture aShot = hosttest::ReadPng(aShots / "001.png");
  ASSERT_GT(aShot.nHeight, 200u);
  EXPECT_EQ(aShot.At(300, 126), 0x000080u) << "the caption, rolled up at 100, 120";
  EXPECT_EQ(aShot.At(209, 186), 0xFFFFFFu) << "no company field below its caption";
  EXPECT_NE(Config().find("64.15611=100;120;522;15,1"), std::string::npos) << Config();
}

}  // namespace
