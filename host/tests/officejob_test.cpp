// knhost office as a user runs it: the example macro's lines, a failing expectation and a
// refused script with their exit codes and lines named, the picture of the main window, and
// the census of a clean end; the scripts of the options dialogs and the calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
using hosttest::PixelMask;
using hosttest::TempFolder;

constexpr const char* kClean =
    "knhost office: left behind: 0 pens, 0 brushes, 0 fonts, 0 bitmaps, 0 palettes, 0 regions, "
    "0 DCs, 0 global blocks\n";

void Write(const TempFolder& rFolder, const char* pName, const std::string& rText) {
  hosttest::WriteBytes(rFolder.path / pName, std::vector<uint8_t>(rText.begin(), rText.end()));
}

TEST(OfficeJobTest, TheStringsExampleRunsItsMacroAndEndsClean) {
  TempFolder aFolder;
  const auto aRun =
      RunHost(aFolder, {"office", "--macro", std::string(KNHOST_EXAMPLES) + "/office-strings.mac"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, std::string("3\nBergen\nTromso\nBergen\n0\nFALSE\nTRUE\nleft\nleft\nFALSE\n") +
                           kClean);
  EXPECT_EQ(aRun.aErr, "");
}

TEST(OfficeJobTest, AFailingLineEndsTheRunWithItsNumber) {
  TempFolder aFolder;
  Write(aFolder, "expect.mac", "print .IsWait\nexpect TRUE\nprint \"never\"\n");
  auto aRun = RunHost(aFolder, {"office", "--features", "0", "--macro", "expect.mac"});
  EXPECT_EQ(aRun.nExit, 1);
  EXPECT_EQ(aRun.aOut, std::string("FALSE\n") + kClean);
  EXPECT_EQ(aRun.aErr, "knhost office: line 2: expected \"TRUE\", got \"FALSE\"\n");
  // A script that does not read runs nothing at all.
  Write(aFolder, "bad.mac", ".EnterWait\nwhile .IsWait\n");
  aRun = RunHost(aFolder, {"office", "--macro", "bad.mac"});
  EXPECT_EQ(aRun.nExit, 1);
  EXPECT_EQ(aRun.aOut, "");
  EXPECT_EQ(aRun.aErr, "knhost office: bad.mac: line 2: while without end\n");
  // A slot the application does not have.
  Write(aFolder, "slot.mac", ".NoSuchSlot \"x\"\n");
  aRun = RunHost(aFolder, {"office", "--macro", "slot.mac"});
  EXPECT_EQ(aRun.nExit, 1);
  EXPECT_EQ(aRun.aErr, "knhost office: line 1: .NoSuchSlot failed with macro error 21786\n");
}

TEST(OfficeJobTest, ThePictureShowsTheMainWindowAndBadOptionsAreUsageErrors) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"office", "-o", "office.png"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, std::string(kClean) + "knhost office: wrote office.png\n");
  const hosttest::Picture aPicture = hosttest::ReadPng(aFolder.path / "office.png");
  ASSERT_GT(aPicture.nWidth, 640u);
  // The caption of the active main window at its top, the window's white inside below it.
  EXPECT_EQ(aPicture.At(320, 10), 0x000080u);
  EXPECT_EQ(aPicture.At(320, 240), 0xFFFFFFu);
  for (const auto& rArgs : std::vector<std::vector<std::string>>{
           {"office", "--features"}, {"office", "--features", "0x"}, {"office", "--what"}}) {
    aRun = RunHost(aFolder, rArgs);
    EXPECT_EQ(aRun.nExit, 2) << rArgs.back();
  }
  aRun = RunHost(aFolder, {"office", "--macro", "missing.mac"});
  EXPECT_EQ(aRun.nExit, 1);
}

TEST(OfficeJobTest, TheReportShowsTheStubsAndWhatEachLoadBrings) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"office", "--features", "0x740", "--report", "--load",
                                "image,database"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const std::string& rOut = aRun.aOut;
  const size_t nImage = rOut.find("load image: loaded\n");
  const size_t nDatabase = rOut.find("load database: loaded\n");
  ASSERT_NE(nImage, std::string::npos) << rOut;
  ASSERT_NE(nDatabase, std::string::npos) << rOut;
  const std::string aStart = rOut.substr(0, nImage);
  const std::string aAfterImage = rOut.substr(nImage, nDatabase - nImage);
  const std::string aEnd = rOut.substr(nDatabase);
  EXPECT_NE(aStart.find("slot 23 (database): TbxModuleStub; tbxapp.DLL not loaded yet\n"),
            std::string::npos);
  EXPECT_NE(aStart.find("slot 26 (image): RstModuleStub; RSTLIB.DLL not loaded yet\n"),
            std::string::npos);
  EXPECT_NE(aStart.find("factory \"EqDocShell\" (equorn4)\n"
                        "  filter \"Equorn 4.0\" \"*.eqf\" 0x0023 "
                        "02B3B7E1-4225-11D0-89CA-008029E4B0B1\n"),
            std::string::npos);
  EXPECT_NE(aStart.find("  filter \"DBQuery\" \"\" 0xB00B"), std::string::npos);
  EXPECT_NE(aAfterImage.find("slot 26 (image): the library's module; RSTLIB.DLL loaded\n"),
            std::string::npos);
  EXPECT_NE(aAfterImage.find("slot 23 (database): TbxModuleStub;"), std::string::npos);
  EXPECT_NE(aEnd.find("slot 23 (database): the library's module; tbxapp.DLL loaded\n"),
            std::string::npos);
  EXPECT_EQ(rOut.substr(rOut.size() - std::string(kClean).size()), kClean);
  // Without the chart feature there is no chart stub to load from.
  aRun = RunHost(aFolder, {"office", "--features", "0x40", "--report", "--load", "chart"});
  EXPECT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("load chart: no module\n"), std::string::npos);
  for (const auto& rArgs : std::vector<std::vector<std::string>>{
           {"office", "--report", "--load", "chart,sound"},
           {"office", "--load", "chart"},
           {"office", "--report", "--macro", "x.mac"}}) {
    aRun = RunHost(aFolder, rArgs);
    EXPECT_EQ(aRun.nExit, 2) << rArgs.back();
  }
}

// Runs Debian's Python (with its python3-dbf) on a script; its output.
std::string RunPython(const TempFolder& rFolder, const std::string& rScript) {
  Write(rFolder, "script.py", rScript);
  const std::string aCommand = "/usr/bin/python3 " + (rFolder.path / "script.py").string() + " 2>&1";
  return hosttest::CommandOutput(aCommand);
}

TEST(OfficeJobTest, TheDbaseExampleReadsAndWritesAFolderThatAnOutsideReaderReadsBack) {
  TempFolder aFolder;
  const std::string aData = (aFolder.path / "data").string();
  // The table as an outside writer makes it.
  ASSERT_EQ(RunPython(aFolder, "import dbf, os\n"
                               "os.makedirs(r'" + aData + "')\n"
                               "t = dbf.Table(r'" + aData + "/ADRESSEN.DBF', 'NAME C(30); EMAIL C(40)',"
                               " codepage='cp437')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "t.append(('Ann', 'ann@example.org'))\n"
                               "t.append(('Bob', 'bob@example.org'))\n"
                               "t.close()\n"
                               "print('ok')\n"),
            "ok\n")
      << "python3-dbf is missing (scripts/deps.sh installs it)";
  const auto aRun = RunHost(aFolder, {"office", "--macro", std::string(KNHOST_EXAMPLES) + "/office-dbase.mac",
                                      "--data", aData});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, std::string("TRUE\nTRUE\nTRUE\nann@example.org\nbob@example.org\nTRUE\n3\nTRUE\n"
                                   "TITLE,TEXT,40,TRUE;PAGES,NUMERIC,INTEGER,FALSE\n\n") +
                           kClean);
  // The appended record, and the new table's fields, as the outside reader sees them.
  const std::string aRead = RunPython(
      aFolder, "import dbf, glob\n"
               "t = dbf.Table(r'" + aData + "/ADRESSEN.DBF')\n"
               "t.open()\n"
               "for r in t:\n"
               "    print(r.name.strip() + '|' + r.email.strip())\n"
               "t.close()\n"
               "b = dbf.Table(glob.glob(r'" + aData + "/BOOKS.*')[0])\n"
               "b.open()\n"
               "print(b.field_names)\n"
               "b.close()\n");
  EXPECT_EQ(aRead, "Ann|ann@example.org\nBob|bob@example.org\nCarol|carol@example.org\n"
                   "['title', 'pages']\n");
}

// Whether a pixel of the colour lies in the rectangle of the picture.
bool HasColour(const hosttest::Picture& r, uint32_t nLeft, uint32_t nTop, uint32_t nRight,
               uint32_t nBottom, uint32_t nColour) {
  for (uint32_t y = nTop; y < nBottom; ++y)
    for (uint32_t x = nLeft; x < nRight; ++x)
      if (r.At(x, y) == nColour) return true;
  return false;
}

// The black runs of at least 8 pixels in a row of a mask: the top edges of a row of tabs.
int TabTops(const std::string& rRow) {
  int n = 0;
  for (size_t i = 0; i < rRow.size();) {
    const size_t nEnd = rRow.find_first_not_of('K', i);
    const size_t nStop = nEnd == std::string::npos ? rRow.size() : nEnd;
    if (rRow[i] == 'K' && nStop - i >= 8) ++n;
    i = rRow[i] == 'K' ? nStop : i + 1;
  }
  return n;
}

TEST(OfficeJobTest, ScriptsPictureTheOptionsDialogsAndTheCalendar) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"office", "--test-font", "--script",
                                std::string(KNHOST_EXAMPLES) + "/options.txt", "--shots", "o"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("knhost office: wrote 3 screenshots in o\n"), std::string::npos);
  EXPECT_NE(aRun.aOut.find(kClean), std::string::npos) << aRun.aOut;
  // Each shot shows its dialog active over the main window: the navy of its caption and
  // frame bounds it, its corners are the active dialog frame's, and its tab rows hold the
  // dialog's own pages (Internet options 5 above 7, options 2 above 5, autocorrect 3).
  struct Shot {
    const char* pName;
    uint32_t nLeft, nTop, nRight, nBottom;
    std::vector<std::pair<uint32_t, int>> aTabRows;  // row, tabs whose top edge lies there
  };
  const Shot aShots[] = {
      {"o/001.png", 105, 71, 528, 426, {{98, 5}, {117, 1}, {119, 6}}},
      {"o/002.png", 105, 71, 528, 426, {{98, 2}, {117, 1}, {119, 4}}},
      {"o/003.png", 97, 71, 540, 417, {{98, 1}, {100, 2}, {119, 0}}},
  };
  const std::vector<std::string> aTopLeft = {"KKKKKKK", "KNNNNNN", "KNNNNNN", "KNNNNNN",
                                             "KNNNggg", "KNNNggg"};
  const std::vector<std::string> aBottomRight = {"WWNNNK", "NNNNNK", "NNNNNK", "NNNNNK",
                                                 "KKKKKK"};
  for (const Shot& r : aShots) {
    const hosttest::Picture a = hosttest::ReadPng(aFolder.path / r.pName);
    ASSERT_EQ(a.nWidth, 1024u) << r.pName;
    uint32_t nL = a.nWidth, nT = a.nHeight, nR = 0, nB = 0;
    for (uint32_t y = 0; y < a.nHeight; ++y)
      for (uint32_t x = 0; x < a.nWidth; ++x)
        if (a.At(x, y) == 0x000080) {
          nL = std::min(nL, x), nT = std::min(nT, y), nR = std::max(nR, x), nB = std::max(nB, y);
        }
    ASSERT_EQ((std::vector<uint32_t>{nL, nT, nR, nB}),
              (std::vector<uint32_t>{r.nLeft, r.nTop, r.nRight, r.nBottom}))
        << r.pName;
    EXPECT_EQ(PixelMask(a, nL - 1, nT - 1, 7, 6), aTopLeft) << r.pName;
    EXPECT_EQ(PixelMask(a, nR - 4, nB - 3, 6, 5), aBottomRight) << r.pName;
    for (const auto& [nRow, nTabs] : r.aTabRows)
      EXPECT_EQ(TabTops(PixelMask(a, nL + 4, nRow, nR - nL - 7, 1)[0]), nTabs)
          << r.pName << " row " << nRow;
  }
  // Dialogs the steps leave open are closed by the steps' end: the run ends cleanly.
  Write(aFolder, "open.txt", "slot .AutoCorrectDlg\nscreenshot\nslot .InternetDialog\nscreenshot\n");
  aRun = RunHost(aFolder, {"office", "--test-font", "--script", "open.txt", "--shots", "p"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("knhost office: wrote 2 screenshots in p\n" + std::string(kClean)),
            std::string::npos)
      << aRun.aOut;
  // The second shot shows the Internet options dialog active over the autocorrect dialog.
  const hosttest::Picture aOver = hosttest::ReadPng(aFolder.path / "p/002.png");
  EXPECT_EQ(PixelMask(aOver, 104, 70, 7, 6), aTopLeft);
  aRun = RunHost(aFolder, {"office", "--script", std::string(KNHOST_EXAMPLES) + "/calendar.txt",
                           "--shots", "c"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const hosttest::Picture aCalendar = hosttest::ReadPng(aFolder.path / "c/001.png");
  // March 1999 begins on a Monday: the 7th, a Sunday, is red; the 8th, a Monday, is not.
  EXPECT_TRUE(HasColour(aCalendar, 440, 120, 490, 155, 0x800000u));
  EXPECT_FALSE(HasColour(aCalendar, 30, 160, 90, 190, 0x800000u));
  // A step an office script does not have is refused before anything runs.
  Write(aFolder, "bad.txt", "screenshot\nopen doc\n");
  aRun = RunHost(aFolder, {"office", "--script", "bad.txt"});
  EXPECT_EQ(aRun.nExit, 1);
  EXPECT_NE(aRun.aErr.find("line 2"), std::string::npos) << aRun.aErr;
}

// Whether a dark pixel lies in the rows [nTop, nBottom) of the explorer's list.
bool HasExplorerText(const hosttest::Picture& r, uint32_t nTop, uint32_t nBottom) {
  for (uint32_t y = nTop; y < nBottom; ++y)
    for (uint32_t x = 30; x < 200; ++x)
      if (hosttest::IsDark(r.At(x, y))) return true;
  return false;
}

TEST(OfficeJobTest, TheExplorerExampleShowsTheFoldersRenamesTheDocumentAndAddsTheQuery) {
  TempFolder aFolder;
  const std::filesystem::path aData = aFolder.path / "data";
  std::filesystem::create_directories(aData);
  for (const char* p : {"customer.dbf", "orders.dbf"})
    std::filesystem::copy_file(std::filesystem::path(KNHOST_EXAMPLES) / "shopdata" / p, aData / p);
  const auto aRun = RunHost(aFolder, {"office", "--script", std::string(KNHOST_EXAMPLES) + "/office-explorer.txt",
                                      "--data", aData.string(), "--shots", "x"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("knhost office: wrote 3 screenshots in x\n"), std::string::npos) << aRun.aOut;
  // The document was renamed with its entry.
  EXPECT_TRUE(std::filesystem::exists(aData / "Market.pmb"));
  EXPECT_FALSE(std::filesystem::exists(aData / "SHOP.PMB"));
  // Rows of 18 pixels from 47: the database with its four folders (six rows), then the two
  // tables beneath the tables folder (eight), then the new query (nine).
  const hosttest::Picture a1 = hosttest::ReadPng(aFolder.path / "x/001.png");
  const hosttest::Picture a2 = hosttest::ReadPng(aFolder.path / "x/002.png");
  const hosttest::Picture a3 = hosttest::ReadPng(aFolder.path / "x/003.png");
  EXPECT_TRUE(HasExplorerText(a1, 140, 152));
  EXPECT_FALSE(HasExplorerText(a1, 158, 230));
  EXPECT_TRUE(HasExplorerText(a2, 176, 188));
  EXPECT_FALSE(HasExplorerText(a2, 194, 230));
  EXPECT_TRUE(HasExplorerText(a3, 194, 206));
  EXPECT_FALSE(HasExplorerText(a3, 212, 230));
}

}  // namespace
