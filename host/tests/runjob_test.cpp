// knhost run: the repository's example script and the failures that end a run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::ReadPng;
using hosttest::RunHost;
using hosttest::TempFolder;

bool IsDark(uint32_t n) {
  return ((n >> 16) & 0xFF) < 0x40 && ((n >> 8) & 0xFF) < 0x40 && (n & 0xFF) < 0x40;
}
bool IsWhite(uint32_t n) { return n == 0xFFFFFF; }

// Dark pixels in a box of the picture.
int CountDark(const hosttest::Picture& r, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int n = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) n += IsDark(r.At(x, y));
  return n;
}

TEST(RunJobTest, TheExampleShowsTheFrameItsTiledChildrenAndTheTypedText) {
  TempFolder aFolder;
  const auto aResult =
      RunHost(aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/two-documents.txt", "-o", "shots"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_NE(aResult.aOut.find("1 screenshot"), std::string::npos) << aResult.aOut;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "shots" / "001.png");
  ASSERT_EQ(aShot.nWidth, 1024u);
  ASSERT_EQ(aShot.nHeight, 768u);
  // The frame (640 x 480 at the origin) is active: its caption is not the desktop's black.
  const uint32_t nActiveCaption = aShot.At(200, 10);
  EXPECT_FALSE(IsDark(nActiveCaption) || IsWhite(nActiveCaption));
  EXPECT_TRUE(IsDark(aShot.At(700, 300)));  // the desktop beside the frame
  // The frame shows its empty menu bar (19 pixels) while the application sets no menu.
  constexpr uint32_t kBar = 19;
  EXPECT_TRUE(IsWhite(aShot.At(200, 30)));
  // Tiled side by side: each child fills half of the client. The left one ("Letter") is the
  // active child, its caption drawn as the frame's; the right one's caption is inactive.
  EXPECT_EQ(aShot.At(200, 34 + kBar), nActiveCaption);
  EXPECT_NE(aShot.At(520, 34 + kBar), nActiveCaption);
  // The two lines typed into "Letter" stand at its top left; "Notes" stays empty.
  EXPECT_GT(CountDark(aShot, 10, 48 + kBar, 300, 62 + kBar), 50);
  EXPECT_GT(CountDark(aShot, 10, 64 + kBar, 300, 78 + kBar), 30);
  EXPECT_EQ(CountDark(aShot, 10, 100 + kBar, 300, 460), 0);
  EXPECT_EQ(CountDark(aShot, 330, 50 + kBar, 620, 460), 0);
  // Between the two children lies the edge of each.
  EXPECT_TRUE(IsWhite(aShot.At(160, 200)));
  EXPECT_TRUE(IsWhite(aShot.At(480, 200)));
}

TEST(RunJobTest, TheBrowseBoxExampleShowsTheSelectionTheWidenedColumnAndTheLastRow) {
  TempFolder aFolder;
  const auto aResult =
      RunHost(aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/browsebox.txt", "-o", "shots"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_NE(aResult.aOut.find("5 screenshots"), std::string::npos) << aResult.aOut;
  auto Shot = [&](int n) {
    return ReadPng(aFolder.path / "shots" / ("00" + std::to_string(n) + ".png"));
  };
  // The box fills the maximized document: its handle column from x 4, 14 wide, the data
  // columns 72 wide after it; the first data row from y 62, 18 high.
  constexpr uint32_t kGrey = 0x808080, kHighlight = 0x000080;
  const hosttest::Picture a1 = Shot(1), a2 = Shot(2), a3 = Shot(3), a5 = Shot(5);
  EXPECT_EQ(a1.At(17, 80), kGrey) << "the handle column's grid line";
  EXPECT_EQ(a1.At(161, 80), kGrey) << "column 2's right edge";
  EXPECT_TRUE(IsWhite(a1.At(85, 107)));
  // Rows 3 to 6 selected (row 3 from y 98), row 7 not.
  EXPECT_EQ(a2.At(85, 107), kHighlight);
  EXPECT_EQ(a2.At(85, 161), kHighlight);
  EXPECT_TRUE(IsWhite(a2.At(85, 179)));
  // Column 2 dragged 40 wider: its edge moved from x 161 to 201.
  EXPECT_TRUE(IsWhite(a3.At(161, 80)));
  EXPECT_EQ(a3.At(201, 80), kGrey);
  // At the last row the view scrolled; its handle cell shows the cursor's mark.
  EXPECT_GT(CountDark(a5, 5, 440, 16, 456), 0);
  EXPECT_EQ(CountDark(a5, 5, 62, 16, 430), 0) << "no other row has the mark";
}

TEST(RunJobTest, TheTreeListDemoShowsItsEntries) {
  TempFolder aFolder;
  const char* pScript = "frame 0 0 640 480\ndemo treelist 30\nscreenshot\n";
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>(pScript, pScript + std::strlen(pScript)));
  const auto aResult = RunHost(aFolder, {"run", "s.txt"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "001.png");
  // The document stands at (40, 60); its first entry is selected, the texts are dark blocks.
  int nHighlight = 0;
  for (uint32_t y = 60; y < 300; ++y)
    for (uint32_t x = 40; x < 360; ++x) nHighlight += aShot.At(x, y) == 0x000080;
  EXPECT_GT(nHighlight, 500) << "the selected entry";
  EXPECT_GT(CountDark(aShot, 40, 60, 360, 300), 500);
}

TEST(RunJobTest, AStepThatCannotBeDoneEndsTheRunNamingIt) {
  struct Case {
    const char* pScript;
    const char* pMessage;
  };
  const Case aCases[] = {
      {"mdi\nopen A\nactivate B\n", "line 3 (activate B): there is no window \"B\""},
      {"open A\nmessage \"Save changes?\"\n", "line 2 (message \"Save changes?\"): the MessageBox"},
      {"tile\n", "line 1 (tile): needs an MDI frame"},
      {"open A\njump 1 2\n", "line 2 (jump 1 2): unknown step \"jump\""},
      {"open A\nmdi\n", "line 2: \"mdi\" must come before"},
      {"type \"open\n", "line 1: a quote is not closed"},
      {"demo browsebox 10\n", "line 1 (demo browsebox 10): needs ROWS (0 to 1000000) and COLS"},
      {"demo browsebox 10 0\n", "needs ROWS (0 to 1000000) and COLS (1 to 60)"},
      {"demo browsebox -1 3\n", "needs ROWS"},
      {"demo treelist many\n", "line 1 (demo treelist many): needs N (0 to 10000)"},
      {"demo chart\n", "shows \"browsebox ROWS COLS\" or \"treelist N\""},
      {"demo browsebox 1 1\ndemo browsebox 2 2\n", "a window \"browsebox\" is open already"},
  };
  for (const Case& r : aCases) {
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / "s.txt",
                         std::vector<uint8_t>(r.pScript, r.pScript + std::strlen(r.pScript)));
    const auto aResult = RunHost(aFolder, {"run", "s.txt"});
    EXPECT_EQ(aResult.nExit, 1) << r.pScript;
    EXPECT_NE(aResult.aErr.find(r.pMessage), std::string::npos) << aResult.aErr;
  }
}

TEST(RunJobTest, AnsweredBoxesPassAndTheApplicationMayEndTheRun) {
  TempFolder aFolder;
  const char* pScript = "answer 1\nmessage \"Ready?\"\nopen A\nquit\nactivate A\nscreenshot\n";
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>(pScript, pScript + std::strlen(pScript)));
  const auto aResult = RunHost(aFolder, {"run", "s.txt"});
  EXPECT_EQ(aResult.nExit, 0) << aResult.aErr;
  // The quit ended the run: the steps after it did not run.
  EXPECT_FALSE(std::filesystem::exists(aFolder.path / "001.png"));
  EXPECT_EQ(RunHost(aFolder, {"run"}).nExit, 2);
  EXPECT_EQ(RunHost(aFolder, {"run", "missing.txt"}).nExit, 1);
}

}  // namespace
