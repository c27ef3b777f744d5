// knhost run with the database module: the repository's example shows a new query in its SQL
// text view, its design view with a sort set there, the SQL text with that sort, the rows in
// the browse view with a record edited and the edit undone, and the frame closed at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::IsDark;
using hosttest::ReadPng;
using hosttest::RunHost;
using hosttest::Runs;
using hosttest::TempFolder;

// A mask of the picture's pixels in the rectangle, one row a line: '#' where the test holds.
template <class Test>
std::string PixelMask(const hosttest::Picture& r, uint32_t x0, uint32_t y0, uint32_t x1,
                      uint32_t y1, Test fTest) {
  std::string a;
  for (uint32_t y = y0; y < y1; ++y) {
    for (uint32_t x = x0; x < x1; ++x) a += fTest(r.At(x, y)) ? '#' : '.';
    a += '\n';
  }
  return a;
}

std::string Row(const hosttest::Picture& r, uint32_t y, uint32_t x0, uint32_t x1) {
  return hosttest::Row(r, y, x0, x1, IsDark);
}

TEST(DbViewsTest, TheExampleShowsTheQueryInItsThreeViewsKeepingTheStatementInStep) {
  TempFolder aFolder;
  const std::filesystem::path aData = aFolder.path / "host" / "examples" / "shopdata";
  std::filesystem::create_directories(aData);
  std::filesystem::copy(std::string(KNHOST_EXAMPLES) + "/shopdata", aData);
  const auto aRun = RunHost(aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/db-views.txt",
                                      "-o", "shots", "--test-font"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("8 screenshots"), std::string::npos) << aRun.aOut;
  std::vector<hosttest::Picture> a;
  for (int n = 1; n <= 8; ++n) {
    char aName[16];
    std::snprintf(aName, sizeof aName, "%03d.png", n);
    a.push_back(ReadPng(aFolder.path / "shots" / aName));
    ASSERT_EQ(a.back().nWidth, 1024u) << aName;
  }
  const auto Ink = [](const std::string& rMask) { return rMask.find('#') != std::string::npos; };
  const auto Mask = [&](int nShot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return PixelMask(a[static_cast<size_t>(nShot - 1)], x0, y0, x1, y1, IsDark);
  };
  // 1, the SQL text view: the typed statement on one line, five words; the tool box with its
  // two buttons at the foot.
  EXPECT_EQ(Runs(Row(a[0], 54, 28, 480)), 5) << Row(a[0], 54, 28, 480);
  EXPECT_FALSE(Ink(Mask(1, 28, 64, 480, 100)));
  const std::string aToolBox = Mask(1, 28, 314, 136, 338);
  EXPECT_TRUE(Ink(aToolBox));
  // 2, the design view: the table window's title and the grid's field row; no sort yet.
  EXPECT_TRUE(Ink(Mask(2, 28, 66, 200, 80)));
  EXPECT_TRUE(Ink(Mask(2, 98, 216, 224, 230)));
  EXPECT_FALSE(Ink(Mask(2, 98, 252, 150, 266)));
  // 3, the sort set in the first column.
  EXPECT_TRUE(Ink(Mask(3, 98, 252, 150, 266)));
  EXPECT_EQ(Mask(3, 28, 66, 200, 80), Mask(2, 28, 66, 200, 80));
  // 4, the SQL text view again: the design's statement with its ORDER BY, three lines, under
  // the same tool box.
  EXPECT_EQ(Mask(4, 28, 314, 136, 338), aToolBox);
  for (uint32_t y : {54u, 70u, 86u}) EXPECT_TRUE(Ink(Row(a[3], y, 28, 480))) << y;
  EXPECT_NE(Row(a[3], 54, 28, 480), Row(a[0], 54, 28, 480));
  // 5, the browse view: the two column titles and three records sorted, no tool box.
  EXPECT_TRUE(Ink(Row(a[4], 55, 64, 480)));
  for (uint32_t y : {72u, 87u, 102u}) EXPECT_TRUE(Ink(Row(a[4], y, 64, 480))) << y;
  EXPECT_NE(Mask(5, 28, 314, 136, 338), aToolBox);
  // 6, the first record's name edited (in the cell's edit field, whose letters are wider);
  // 7, the edit undone: the name as it was, its other cell and the other records unchanged.
  const std::string aName = Row(a[4], 72, 64, 146);
  EXPECT_GT(Runs(Row(a[5], 72, 64, 146)), Runs(aName)) << Row(a[5], 72, 64, 146);
  EXPECT_EQ(Runs(Row(a[6], 72, 64, 146)), Runs(aName)) << Row(a[6], 72, 64, 146);
  EXPECT_EQ(Row(a[6], 72, 146, 480), Row(a[4], 72, 146, 480));
  EXPECT_EQ(Mask(7, 64, 80, 480, 110), Mask(5, 64, 80, 480, 110));
  // 8, the frame closed: the main window's client shows through.
  EXPECT_FALSE(Ink(Mask(8, 28, 47, 500, 340)));
}

}  // namespace
