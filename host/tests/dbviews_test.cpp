// knhost run with the database module: the repository's examples show a new query in its SQL
// text view, its design view with a sort set there, the SQL text with that sort, the rows in
// the browse view with a record edited and the edit undone, and the frame closed at the end;
// a table given a field in its design view, saved, shown in its index view and read back; a
// design of two tables joined by a drag, with a criterion and a sort, in its SQL text; and a
// stored query in its stand-alone browse window, sorted and filtered through its tool box.
#include <gtest/gtest.h>

#include <algorithm>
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

// The example run in a fresh folder that holds its data; the screenshots it wrote.
std::vector<hosttest::Picture> RunExample(const char* pScript, int nShots) {
  TempFolder aFolder;
  const std::filesystem::path aData = aFolder.path / "host" / "examples" / "shopdata";
  std::filesystem::create_directories(aData);
  std::filesystem::copy(std::string(KNHOST_EXAMPLES) + "/shopdata", aData);
  const auto aRun = RunHost(
      aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/" + pScript, "-o", "shots", "--test-font"});
  std::vector<hosttest::Picture> a;
  EXPECT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find(std::to_string(nShots) + " screenshots"), std::string::npos)
      << aRun.aOut;
  for (int n = 1; n <= nShots; ++n) {
    char aName[16];
    std::snprintf(aName, sizeof aName, "%03d.png", n);
    a.push_back(ReadPng(aFolder.path / "shots" / aName));
    EXPECT_EQ(a.back().nWidth, 1024u) << aName;
    if (a.back().nWidth != 1024u) return {};
  }
  return a;
}

bool Ink(const std::string& rMask) { return rMask.find('#') != std::string::npos; }

// How far the ink of the mask reaches to the right of its left edge (0 for none).
size_t InkReach(const std::string& rMask) {
  size_t nReach = 0;
  for (size_t nStart = 0; nStart < rMask.size();) {
    const size_t nEnd = rMask.find('\n', nStart);
    const size_t nLast = rMask.rfind('#', nEnd);
    if (nLast != std::string::npos && nLast >= nStart)
      nReach = std::max(nReach, nLast - nStart + 1);
    nStart = nEnd + 1;
  }
  return nReach;
}

TEST(DbViewsTest, TheExampleShowsTheQueryInItsThreeViewsKeepingTheStatementInStep) {
  const std::vector<hosttest::Picture> a = RunExample("db-views.txt", 8);
  ASSERT_EQ(a.size(), 8u);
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

TEST(DbViewsTest, TheTableExampleAddsAFieldSavesItAndReadsItBackFromTheTable) {
  const std::vector<hosttest::Picture> a = RunExample("db-table-design.txt", 7);
  ASSERT_EQ(a.size(), 7u);
  const auto Mask = [&](int nShot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return PixelMask(a[static_cast<size_t>(nShot - 1)], x0, y0, x1, y1, IsDark);
  };
  // The rows of the design grid: 18 pixels high from y 66; the name column from x 64 to 213,
  // the type column to 333.
  const auto NameCell = [&](int nShot, uint32_t nRow) {
    return Mask(nShot, 64, 67 + 18 * nRow, 212, 83 + 18 * nRow);
  };
  const auto TypeCell = [&](int nShot, uint32_t nRow) {
    return Mask(nShot, 215, 67 + 18 * nRow, 310, 83 + 18 * nRow);
  };
  const std::string aHeader = Mask(1, 64, 49, 480, 62);
  // 1, the design view: the table's three fields, the fourth row empty.
  for (uint32_t n = 0; n < 3; ++n) EXPECT_TRUE(Ink(NameCell(1, n))) << n;
  EXPECT_FALSE(Ink(NameCell(1, 3)));
  EXPECT_FALSE(Ink(TypeCell(1, 3)));
  // 2, the name typed into the fourth row: five letters, one more than "CITY" above it.
  const std::string aPhone = NameCell(2, 3);
  EXPECT_GT(InkReach(aPhone), InkReach(NameCell(2, 2)));
  EXPECT_LT(InkReach(aPhone), InkReach(NameCell(2, 2)) * 3 / 2);
  // 3, saved: the rows as they were.
  EXPECT_EQ(NameCell(3, 3), aPhone);
  for (uint32_t n = 0; n < 3; ++n) EXPECT_EQ(NameCell(3, n), NameCell(1, n)) << n;
  // 4, the index view: other column titles, no index.
  EXPECT_NE(Mask(4, 64, 49, 480, 62), aHeader);
  EXPECT_FALSE(Ink(Mask(4, 64, 67, 480, 318)));
  // 5, the design view again, made anew from the table: four fields, the new one of the
  // type of the text fields above it.
  EXPECT_EQ(Mask(5, 64, 49, 480, 62), aHeader);
  EXPECT_EQ(NameCell(5, 3), aPhone);
  EXPECT_EQ(TypeCell(5, 3), TypeCell(5, 2));
  EXPECT_FALSE(Ink(NameCell(5, 4)));
  // 6, the frame closed: the main window's client shows through.
  EXPECT_FALSE(Ink(Mask(6, 28, 47, 500, 340)));
  // 7, the table's rows: four column titles, the last one the new field's, whose cells are
  // empty beside the records' names.
  EXPECT_TRUE(Ink(Mask(7, 276, 50, 360, 62)));
  EXPECT_FALSE(Ink(Mask(7, 366, 50, 480, 62)));
  EXPECT_TRUE(Ink(Mask(7, 118, 68, 196, 108)));
  EXPECT_FALSE(Ink(Mask(7, 276, 68, 360, 108)));
}

// The design example: a statement of two tables in the design view, a join dragged between
// them, a criterion typed after one click, a sort chosen, and the SQL text the design makes.
TEST(DbViewsTest, TheDesignExampleJoinsByDragAndTypesACriterionThatTheSqlTextShows) {
  const std::vector<hosttest::Picture> a = RunExample("db-design.txt", 5);
  ASSERT_EQ(a.size(), 5u);
  const auto Mask = [&](int nShot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return PixelMask(a[static_cast<size_t>(nShot - 1)], x0, y0, x1, y1, IsDark);
  };
  // The join line between the two table windows comes with the drag.
  EXPECT_FALSE(Ink(Mask(1, 165, 100, 180, 140)));
  EXPECT_TRUE(Ink(Mask(2, 165, 100, 180, 140)));
  // The third column's criterion cell holds the text typed after one click.
  EXPECT_FALSE(Ink(Mask(2, 208, 289, 254, 302)));
  EXPECT_TRUE(Ink(Mask(3, 208, 289, 254, 302)));
  // The first column's sort cell.
  EXPECT_FALSE(Ink(Mask(3, 100, 253, 150, 266)));
  EXPECT_TRUE(Ink(Mask(4, 100, 253, 150, 266)));
  // The SQL text: the select list, FROM, the join AND the criterion, ORDER BY ... ASC, as
  // words a line.
  std::vector<int> aWords;
  for (uint32_t y : {54u, 70u, 86u, 102u, 118u, 134u}) aWords.push_back(Runs(Row(a[4], y, 28, 480)));
  EXPECT_EQ(aWords, (std::vector<int>{3, 5, 6, 6, 1, 0}));
}


// The tool box's item as the colour mask: its letters black while enabled, shadow grey while
// disabled.
bool Enabled(const hosttest::Picture& r, uint32_t x0, uint32_t x1) {
  for (const std::string& rRow : hosttest::PixelMask(r, x0, 22, x1 - x0, 14))
    if (rRow.find('K') != std::string::npos) return true;
  return false;
}

TEST(DbViewsTest, TheBrowseExampleSortsAndFiltersThroughTheToolBoxAndStoresTheStatement) {
  const std::vector<hosttest::Picture> a = RunExample("db-browse.txt", 6);
  ASSERT_EQ(a.size(), 6u);
  const auto Mask = [&](int nShot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return PixelMask(a[static_cast<size_t>(nShot - 1)], x0, y0, x1, y1, IsDark);
  };
  // The grid's records 15 pixels high from y 62, the NAME column from x 36 to 117.
  const auto Name = [&](int nShot, uint32_t nRow) {
    return Mask(nShot, 37, 63 + 15 * nRow, 116, 75 + 15 * nRow);
  };
  // The tool box's items: Design, SQL, Sort..., Filter..., Remove, Ascending, Descending,
  // AutoFilter.
  struct Item {
    uint32_t x0, x1;
  };
  constexpr Item kItems[8] = {{2, 54},    {58, 95},   {99, 147},  {151, 209},
                              {214, 380}, {386, 494}, {500, 616}, {622, 696}};
  const auto States = [&](int nShot) {
    std::string aStates;
    for (const Item& r : kItems)
      aStates += Enabled(a[static_cast<size_t>(nShot - 1)], r.x0, r.x1) ? '1' : '0';
    return aStates;
  };
  // 1, the window with the three records: no current column, nothing to remove.
  EXPECT_EQ(States(1), "11110000");
  for (uint32_t n = 0; n < 3; ++n) EXPECT_TRUE(Ink(Name(1, n))) << n;
  // 2, a NAME cell current: sorting and filtering by it offered.
  EXPECT_EQ(States(2), "11110111");
  // 3, sorted ascending: the last record (Aiko) first, the first (Maria) last; the order can
  // be removed, the column stays current.
  EXPECT_EQ(Name(3, 0), Name(1, 2));
  EXPECT_EQ(Name(3, 2), Name(1, 0));
  EXPECT_EQ(States(3), "11111111");
  // 4, filtered by Aiko's city: one record left.
  EXPECT_EQ(Name(4, 0), Name(1, 2));
  EXPECT_FALSE(Ink(Name(4, 1)));
  EXPECT_EQ(States(4).substr(0, 5), "11111");
  // 5, closed after storing: the main window's client shows through.
  EXPECT_FALSE(Ink(Mask(5, 8, 30, 630, 470)));
  // 6, the stored query in its SQL text view: the statement with its filter and order on two
  // lines.
  EXPECT_TRUE(Ink(Row(a[5], 54, 28, 480)));
  EXPECT_TRUE(Ink(Row(a[5], 70, 28, 480)));
  EXPECT_FALSE(Ink(Row(a[5], 86, 28, 480)));
}

TEST(DbViewsTest, ABrowseWindowAnsweredCancelOnClosingStaysOpen) {
  TempFolder aFolder;
  const std::filesystem::path aData = aFolder.path / "shopdata";
  std::filesystem::create_directories(aData);
  std::filesystem::copy(std::string(KNHOST_EXAMPLES) + "/shopdata", aData);
  const std::string aScript =
      "db-register Shop shopdata\n"
      "db-open Shop query Q sql\n"
      "type \"SELECT NAME, CITY FROM CUSTOMER\"\n"
      "slot 5505\nslot 5621\n"
      "db-browse Shop Q\nmaximize Q\nclick 50 82\nwait 500\nclick 440 28\nwait 500\n"
      "answer 2\nclose Q\nscreenshot\n";
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>(aScript.begin(), aScript.end()));
  const auto aRun = RunHost(aFolder, {"run", "s.txt", "-o", "shots", "--test-font"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "shots" / "001.png");
  ASSERT_EQ(aShot.nWidth, 1024u);
  // The sorted records still fill the screen, under the window's tool box.
  for (uint32_t y : {67u, 82u, 97u}) EXPECT_TRUE(Ink(Row(aShot, y, 37, 116))) << y;
  EXPECT_TRUE(Enabled(aShot, 214, 380));
}
}  // namespace
