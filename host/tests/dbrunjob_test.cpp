// knhost db run: the repository's example opens a new query in a frame of its own, takes the
// typed SQL text in the engine's form, undoes and redoes it through the slots and saves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

// The grid of the example at 1024 x 768: rows of 15 pixels from y 39, the indicator images of
// the handle column between x 8 and 28, the navigation bar's parts on the screen's last rows.
constexpr uint32_t kFirstRow = 39;
constexpr uint32_t kRowHeight = 15;
constexpr uint32_t kBarTop = 752;

// The ink of a box of the picture as a mask, row by row: '#' where the test holds, '.' else.
template <class Test>
std::string Mask(const hosttest::Picture& r, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                 Test fTest) {
  std::string a;
  for (uint32_t y = y0; y < y1; ++y) a += Row(r, y, x0, x1, fTest) + "\n";
  return a;
}

bool IsMark(uint32_t n) { return n == 0x000000 || n == 0xFFFF00; }
bool IsYellow(uint32_t n) { return n == 0xFFFF00; }

// The row indicators of the handle column: the mask of each row that shows one, by row (the
// frame of the cursor's row left out).
std::map<uint32_t, std::string> Indicators(const hosttest::Picture& r) {
  std::map<uint32_t, std::string> a;
  for (uint32_t nRow = 0; nRow < 30; ++nRow) {
    const uint32_t y = kFirstRow + nRow * kRowHeight;
    const std::string aMask = Mask(r, 8, y + 1, 28, y + kRowHeight - 2, IsMark);
    if (aMask.find('#') != std::string::npos) a[nRow] = aMask;
  }
  return a;
}

TEST(DbRunJobTest, TheGridExampleGoesToTheLastRecordAndAppendsOne) {
  TempFolder aFolder;
  const std::string aRoot = (aFolder.path / "machine").string();
  const auto aRun = RunHost(aFolder, {"db", "run", std::string(KNHOST_EXAMPLES) + "/db-grid.txt",
                                      "-o", "shots", "--test-font", "--root", aRoot});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("4 screenshots"), std::string::npos) << aRun.aOut;
  EXPECT_TRUE(std::filesystem::exists(aFolder.path / "sample" / "CUSTOMER.DBF"));
  std::vector<hosttest::Picture> aShots;
  for (const char* pName : {"001.png", "002.png", "003.png", "004.png"})
    aShots.push_back(ReadPng(aFolder.path / "shots" / pName));
  ASSERT_EQ(aShots[3].nHeight, 768u);

  // Opened in edit mode: only the append row (row 20) shows its star. After Last the last
  // record (19) is current, the star stays; typing marks the new record with the pencil and a
  // new append row follows it; going down writes it and the cursor stands on the append row.
  const auto aOpened = Indicators(aShots[0]);
  const auto aLast = Indicators(aShots[1]);
  const auto aTyped = Indicators(aShots[2]);
  const auto aWritten = Indicators(aShots[3]);
  ASSERT_EQ(aOpened.size(), 1u);
  ASSERT_EQ(aOpened.count(20), 1u);
  const std::string& rStar = aOpened.at(20);
  ASSERT_EQ(aLast.size(), 2u);
  EXPECT_EQ(aLast.at(20), rStar);
  ASSERT_EQ(aLast.count(19), 1u);
  const std::string& rCurrent = aLast.at(19);
  EXPECT_NE(rCurrent, rStar);
  ASSERT_EQ(aTyped.size(), 2u);
  ASSERT_EQ(aTyped.count(20), 1u);
  EXPECT_NE(Mask(aShots[2], 8, kFirstRow + 20 * kRowHeight, 28, kFirstRow + 21 * kRowHeight,
                 IsYellow).find('#'), std::string::npos);
  EXPECT_EQ(aTyped.count(21) ? aTyped.at(21) : "", rStar);
  ASSERT_EQ(aWritten.size(), 1u);
  EXPECT_EQ(aWritten.count(21) ? aWritten.at(21) : "", rCurrent);

  // The bar: the position field is empty until a record is current, then shows its number;
  // the new record button is enabled until the cursor reaches the append row.
  const auto Position = [&](const hosttest::Picture& r) {
    return Mask(r, 35, kBarTop, 84, kBarTop + 14, IsDark);
  };
  EXPECT_EQ(Position(aShots[0]).find('#'), std::string::npos);
  EXPECT_NE(Position(aShots[1]).find('#'), std::string::npos);
  const auto NewButton = [&](const hosttest::Picture& r) {
    return Mask(r, 121, kBarTop, 134, kBarTop + 14, IsDark);
  };
  EXPECT_NE(NewButton(aShots[1]).find('#'), std::string::npos);
  EXPECT_EQ(NewButton(aShots[3]).find('#'), std::string::npos);
  EXPECT_EQ(NewButton(aShots[0]), NewButton(aShots[1]));

  // The new record is in the table.
  const auto aRows = RunHost(aFolder, {"db", "query", "Sample", "SELECT NAME FROM CUSTOMER",
                                       "--root", aRoot});
  ASSERT_EQ(aRows.nExit, 0) << aRows.aErr;
  EXPECT_NE(aRows.aOut.find("\nNewcomer"), std::string::npos) << aRows.aOut;
  EXPECT_NE(aRows.aOut.find("Customer 20"), std::string::npos) << aRows.aOut;
}

TEST(DbRunJobTest, TheFormatsExampleSetsTheRowHeightAndABoldFontThroughTheDialogs) {
  TempFolder aFolder;
  const auto aRun =
      RunHost(aFolder, {"db", "run", std::string(KNHOST_EXAMPLES) + "/db-formats.txt", "-o",
                        "shots", "--test-font", "--root", (aFolder.path / "machine").string()});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("4 screenshots"), std::string::npos) << aRun.aOut;
  std::vector<hosttest::Picture> aShots;
  for (const char* pName : {"001.png", "002.png", "003.png", "004.png"})
    aShots.push_back(ReadPng(aFolder.path / "shots" / pName));
  ASSERT_EQ(aShots[3].nHeight, 768u);

  // The row height dialog is up (its caption active) with the typed 1 in its field.
  EXPECT_EQ(aShots[0].At(200, 194), 0x000080u);
  EXPECT_EQ(Runs(Row(aShots[0], 225, 274, 350, IsDark)), 1);
  // After it the rows are 1 cm high (38 pixels at 96 dpi; 15 before): the grid lines of the
  // first column.
  std::vector<uint32_t> aLines;
  for (uint32_t y = 38; y < 200; ++y)
    if (aShots[1].At(60, y) == 0xC0C0C0) aLines.push_back(y);
  EXPECT_EQ(aLines, (std::vector<uint32_t>{76, 114, 152, 190}));

  // The table format dialog's character page with Bold checked: its box shows the cross,
  // Italic's below it does not.
  const std::string aBold = Mask(aShots[2], 532, 327, 545, 340, IsDark);
  const std::string aItalic = Mask(aShots[2], 532, 349, 545, 362, IsDark);
  EXPECT_NE(aBold, aItalic);
  EXPECT_EQ(Runs(Row(aShots[2], 330, 533, 544, IsDark)), 2);  // the cross's two strokes
  // After OK the cells are bold: in the test font a bold word is one run of ink, where the
  // normal weight leaves a gap between the glyphs ("Customer 1" in the first row).
  EXPECT_GT(Runs(Row(aShots[1], 44, 88, 170, IsDark)), 2);
  EXPECT_EQ(Runs(Row(aShots[3], 44, 88, 170, IsDark)), 2);
  EXPECT_EQ(Runs(Row(aShots[3], 20, 90, 170, IsDark)),
            Runs(Row(aShots[1], 20, 90, 170, IsDark)));  // the titles keep their font
}

TEST(DbRunJobTest, TheGridSlotsExampleSortsFiltersRemovesBothAndDragsARowAndACell) {
  TempFolder aFolder;
  const std::string aRoot = (aFolder.path / "machine").string();
  const auto aRun = RunHost(aFolder, {"db", "run", std::string(KNHOST_EXAMPLES) +
                                      "/db-grid-slots.txt", "-o", "shots", "--test-font",
                                      "--root", aRoot});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("5 screenshots"), std::string::npos) << aRun.aOut;
  std::vector<hosttest::Picture> a;
  for (const char* pName : {"001.png", "002.png", "003.png", "004.png", "005.png"})
    a.push_back(ReadPng(aFolder.path / "shots" / pName));
  ASSERT_EQ(a[4].nHeight, 768u);
  // The NAME cell (x 88 to 170) and the CITY cell (to 244) of a record row.
  const auto Name = [&](size_t nShot, uint32_t nRow) {
    const uint32_t y = kFirstRow + nRow * kRowHeight;
    return Mask(a[nShot], 90, y + 2, 168, y + kRowHeight - 2, IsDark);
  };
  const auto City = [&](size_t nShot, uint32_t nRow) {
    const uint32_t y = kFirstRow + nRow * kRowHeight;
    return Mask(a[nShot], 173, y + 2, 242, y + kRowHeight - 2, IsDark);
  };
  const auto Ink = [](const std::string& r) { return r.find('#') != std::string::npos; };
  // 1, the customers 1 to 20 in their order.
  for (uint32_t n = 0; n < 20; ++n) EXPECT_TRUE(Ink(Name(0, n))) << n;
  // 2, descending by name as text: "Customer 9" first, "Customer 1" last.
  EXPECT_EQ(Name(1, 0), Name(0, 8));
  EXPECT_EQ(Name(1, 19), Name(0, 0));
  // 3, ascending: 1, 10, 11, ... 19, 2, 20, 3, ... 9.
  EXPECT_EQ(Name(2, 0), Name(0, 0));
  EXPECT_EQ(Name(2, 1), Name(0, 9));
  EXPECT_EQ(Name(2, 19), Name(0, 8));
  // 4, filtered by the first record's city (Oslo: 1, 6, 11, 16), the order kept: 1, 11, 16, 6.
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(City(3, n), City(0, 0)) << n;
  EXPECT_FALSE(Ink(Name(3, 4)));
  EXPECT_EQ(Name(3, 0), Name(0, 0));
  EXPECT_EQ(Name(3, 1), Name(0, 10));
  EXPECT_EQ(Name(3, 3), Name(0, 5));
  // 5, both removed: the twenty in their first order.
  for (uint32_t n = 0; n < 20; ++n) EXPECT_EQ(Name(4, n), Name(0, n)) << n;
  // The third record dragged by its handle names the source, the table, the command and the
  // row; the first record's NAME cell names the column and its text. The fields are joined by
  // character 11 (printed as \v) and the closing zero counts in the size.
  const std::string aRows =
      "drag item 0: TBX-DATAFORMAT, 43 bytes: "
      "Sample\\vCUSTOMER\\vSELECT * FROM \"CUSTOMER\"\\v3\\0\n";
  const std::string aCell =
      "drag item 0: TBX-FIELDDATAFORMAT, 32 bytes: Sample\\vCUSTOMER\\vNAME\\vCustomer 1\\0\n";
  EXPECT_EQ(aRun.aOut.substr(0, aRun.aOut.find("knhost:")), aRows + aCell);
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
      {"db-grid Nowhere T\n", "no database is registered as \"Nowhere\""},
      {"db-grid Shop\n", "line 1"},
      {"db-grid Shop T view\n", "at most \"edit\""},
      {"db-sample\n", "db-sample needs the DIR"},
      {"db-open Shop query Q nowhere\n", "db-open needs the URL"},
      {"db-open Shop form F browse\n", "db-open needs the URL"},
      {"db-sql Shop\n", "db-sql needs the NAME"},
      {"db-sql Shop \"SELECT 1\" index\n", "db-sql needs the NAME"},
      {"view 0\n", "\"view\" needs an ID"},
      {"db-open Nowhere table T browse\n", "no database is registered as \"Nowhere\""},
      {"db-sql Nowhere \"SELECT 1\"\n", "no database is registered as \"Nowhere\""},
      {"db-browse Shop\n", "db-browse\" needs the NAME of a database and one of its stored"},
      {"db-browse Nowhere Q\n", "no database is registered as \"Nowhere\""},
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
