// knhost run: the repository's example script and the failures that end a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::IsDark;
using hosttest::IsWhite;
using hosttest::ReadPng;
using hosttest::RunHost;
using hosttest::TempFolder;


// Dark pixels in a box of the picture.
int CountDark(const hosttest::Picture& r, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int n = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) n += IsDark(r.At(x, y));
  return n;
}

void WriteScript(const TempFolder& rFolder, const char* pScript) {
  hosttest::WriteBytes(rFolder.path / "s.txt",
                       std::vector<uint8_t>(pScript, pScript + std::strlen(pScript)));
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
  // The frame (640 x 480 at the origin) is active: its caption is the active caption's blue.
  const uint32_t nActiveCaption = aShot.At(200, 10);
  EXPECT_EQ(nActiveCaption, 0x000080u);
  // The desktop beside the frame shows the desktop colour of Windows' default scheme.
  EXPECT_EQ(aShot.At(700, 300), 0xC0C0C0u);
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

// The whole script is checked before its first step: a bad script ends the run with its
// line and fault before anything is written or made.
TEST(RunJobTest, TheHyperlinkExampleInsertsTheTypedLinkAndTakesADroppedFile) {
  TempFolder aFolder;
  // The example drops itself, named from the top folder of the sources.
  std::ifstream aIn(std::string(KNHOST_EXAMPLES) + "/office-hyperlink.txt");
  std::string aScript((std::istreambuf_iterator<char>(aIn)), std::istreambuf_iterator<char>());
  const std::string aDropped = "host/examples/office-hyperlink.txt";
  const size_t nAt = aScript.find("drop " + aDropped);
  ASSERT_NE(nAt, std::string::npos);
  aScript.replace(nAt + 5, aDropped.size(), std::string(KNHOST_EXAMPLES) + "/office-hyperlink.txt");
  WriteScript(aFolder, aScript.c_str());
  const auto aResult = RunHost(aFolder, {"run", "s.txt", "--test-font", "-o", "shots"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_NE(aResult.aOut.find("slot 10362: \"Example Trading Co\" \"http://www.example.com/\" "
                              "target \"\" mode 0\n"),
            std::string::npos)
      << aResult.aOut;
  EXPECT_NE(aResult.aOut.find("3 screenshots"), std::string::npos) << aResult.aOut;
  const auto a1 = ReadPng(aFolder.path / "shots" / "001.png");
  const auto a2 = ReadPng(aFolder.path / "shots" / "002.png");
  const auto a3 = ReadPng(aFolder.path / "shots" / "003.png");
  // The bar lies docked below the caption: both fields empty at first.
  EXPECT_EQ(CountDark(a1, 10, 28, 180, 46), 0);
  EXPECT_EQ(CountDark(a1, 244, 28, 470, 46), 0);
  // The typed name and address; the insert button's caption turns from grey to black.
  EXPECT_GT(CountDark(a2, 10, 28, 180, 46), 20);
  EXPECT_GT(CountDark(a2, 244, 28, 470, 46), 20);
  EXPECT_GT(CountDark(a2, 503, 28, 538, 44), CountDark(a1, 503, 28, 538, 44));
  // The dropped file's name and file URL replace them.
  EXPECT_NE(CountDark(a3, 10, 28, 180, 46), CountDark(a2, 10, 28, 180, 46));
}

// The search example: engines set by profile steps, the search menu and the long press's mode
// menu pictured while they are open (the steps after the one that opened a menu run in its
// loop), the URL searched and the link inserted in mode 2 by the menu, none by the release.
TEST(RunJobTest, TheSearchExampleShowsTheSearchAndModeMenusWhileTheyAreOpen) {
  TempFolder aFolder;
  const auto aResult = RunHost(aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/office-search.txt",
                                         "--test-font", "-o", "shots"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_EQ(aResult.aOut,
            "open http://seek.example/s?w=AT%26T+PHONES\n"
            "slot 10362: \"AT&T phones\" \"http://www.example.com/\" target \"\" mode 2\n"
            "knhost: wrote 2 screenshots in shots\n");
  // The search menu below its button: two engines, a separator, two more items; its frame's
  // left edge at x 584 from y 47 down to 127.
  const auto a1 = ReadPng(aFolder.path / "shots" / "001.png");
  EXPECT_TRUE(IsDark(a1.At(584, 47)) && IsDark(a1.At(584, 127)));
  EXPECT_TRUE(IsWhite(a1.At(584, 130)));
  EXPECT_GT(CountDark(a1, 590, 50, 700, 62), 20);   // Finder
  EXPECT_GT(CountDark(a1, 590, 68, 700, 80), 20);   // Seeker
  EXPECT_GT(CountDark(a1, 586, 86, 708, 89), 100);  // the separator
  // The mode menu below the insert button, with its two items; it ends at y 84.
  const auto a2 = ReadPng(aFolder.path / "shots" / "002.png");
  EXPECT_TRUE(IsDark(a2.At(501, 47)) && IsDark(a2.At(501, 84)));
  EXPECT_TRUE(IsWhite(a2.At(501, 90)));
  EXPECT_GT(CountDark(a2, 510, 50, 640, 62), 20);
  EXPECT_GT(CountDark(a2, 510, 68, 640, 80), 20);
}

// A compound document with a title, made by the suite's storage library and read back by an
// outside reader, dropped on the bar: its title and file URL fill the fields, which Return
// inserts. A profile step needs three words.
TEST(RunJobTest, ADroppedTitledDocumentFillsTheBarWithItsTitleAndFileUrl) {
  TempFolder aFolder;
  const std::string aDocument = (aFolder.path / "report.sdw").string();
  ASSERT_EQ(std::system((std::string(JOLIB_MKCOMPOUND) + " " + aDocument +
                         " --title \"Quarterly Report\"").c_str()),
            0);
  const std::string aCheck = "/usr/bin/python3 -c \"import olefile; print(olefile.OleFileIO('" +
                             aDocument + "').get_metadata().title.decode())\" > " +
                             (aFolder.path / "title.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(aCheck.c_str()), 0) << "python3-olefile is missing (scripts/deps.sh)";
  EXPECT_EQ(hosttest::ReadText(aFolder.path / "title.txt"), "Quarterly Report\n");
  WriteScript(aFolder, ("office\nslot .InsertHyperlink\ndrop " + aDocument +
                        " 560 36\nscreenshot\nclick 100 37\nkey enter\n")
                           .c_str());
  auto aResult = RunHost(aFolder, {"run", "s.txt", "--test-font"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_NE(aResult.aOut.find("slot 10362: \"Quarterly Report\" \"file:///C:/DROPS/DROP1.SDW\" "
                              "target \"\" mode 0\n"),
            std::string::npos)
      << aResult.aOut;
  // The title stands in the name field, selected.
  EXPECT_GT(CountDark(ReadPng(aFolder.path / "001.png"), 10, 28, 180, 46), 200);
  WriteScript(aFolder, "office\nprofile SearchEngines Finder\n");
  aResult = RunHost(aFolder, {"run", "s.txt"});
  EXPECT_EQ(aResult.nExit, 1);
  EXPECT_NE(aResult.aErr.find("line 2 (profile SearchEngines Finder): \"profile\" needs a GROUP, "
                              "a KEY and its VALUE"),
            std::string::npos)
      << aResult.aErr;
}

TEST(RunJobTest, TheBrowseBoxExampleShowsTheSelectionTheWidenedColumnAndTheLastRow) {
  TempFolder aFolder;
  const auto aResult = RunHost(aFolder, {"run", std::string(KNHOST_EXAMPLES) + "/browsebox.txt",
                                         "-o", "shots", "--test-font"});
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

TEST(RunJobTest, ADragPressesMovesInStepsAndReleases) {
  TempFolder aFolder;
  // Column 2's title border dragged 40 pixels right in one step of the script.
  WriteScript(aFolder,
              "mdi\nframe 0 0 640 480\ndemo browsebox 1000 8\nmaximize browsebox\n"
              "drag 161 52 201 52\nscreenshot\n");
  const auto aResult = RunHost(aFolder, {"run", "s.txt", "--test-font"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "001.png");
  EXPECT_TRUE(IsWhite(aShot.At(161, 80)));
  EXPECT_EQ(aShot.At(201, 80), 0x808080u);
}

TEST(RunJobTest, TheTreeListDemoShowsItsEntries) {
  TempFolder aFolder;
  const char* pScript = "frame 0 0 640 480\ndemo treelist 30\nscreenshot\n";
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>(pScript, pScript + std::strlen(pScript)));
  const auto aResult = RunHost(aFolder, {"run", "s.txt", "--test-font"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "001.png");
  // The document stands at (40, 60); its first entry is selected, the texts are dark blocks.
  int nHighlight = 0;
  for (uint32_t y = 60; y < 300; ++y)
    for (uint32_t x = 40; x < 360; ++x) nHighlight += aShot.At(x, y) == 0x000080;
  EXPECT_GT(nHighlight, 500) << "the selected entry";
  EXPECT_GT(CountDark(aShot, 40, 60, 360, 300), 500);
}

TEST(RunJobTest, ABadScriptIsRefusedBeforeItsFirstStep) {
  struct Case {
    const char* pScript;  // null: no script file at all
    const char* pMessage;
  };
  const Case aCases[] = {
      {"open A\njump 1 2\n", "line 2 (jump 1 2): unknown step \"jump\""},
      {"open A\nopen\n", "line 2 (open): \"open\" needs the NAME of a document"},
      {"open A\nclick 10\n", "line 2 (click 10): \"click\" needs a screen position X Y"},
      {"open A\ndrag 1 2 3\n",
       "line 2 (drag 1 2 3): \"drag\" needs the screen positions X1 Y1 and X2 Y2"},
      {"screenshot\nwait 40000\n", "line 2 (wait 40000): wait takes 0 to 32767 ms"},
      {"screenshot\nwait -1\n", "line 2 (wait -1): wait takes 0 to 32767 ms"},
      {"screenshot\nwait soon\n", "line 2 (wait soon): \"soon\" is not a number"},
      {"frame 0 0 0 480\n", "frame takes a width and a height of 1 to 32767 pixels"},
      {"open A\nmove 10 40000\n", "line 2 (move 10 40000): positions go from -32768 to 32767"},
      {"answer 0\n", "line 1 (answer 0): answer takes a button id of 1 to 32767"},
      {"screenshot\ntile\n", "line 2 (tile): needs an MDI frame"},
      {"screenshot\nquit\nscreenshot\n",
       "line 3 (screenshot): no step may follow \"quit\" (line 2)"},
      {"screenshot\ntype \"Hello\"\n", "line 2 (type \"Hello\"): no document is open"},
      {"mdi\nopen A\nclose-all\nkey enter\n", "line 4 (key enter): no document is open"},
      {"open A\nkey ctrl+q9\n", "line 2 (key ctrl+q9): unknown key \"q9\""},
      {"mdi\nopen A\nactivate B\n", "line 3 (activate B): there is no window \"B\""},
      {"open A\nclose A\nminimize A\n", "line 3 (minimize A): there is no window \"A\""},
      {"screenshot\nmessage \"Go?\"\n",
       "line 2 (message \"Go?\"): the message box needs an answer"},
      {"open A\nmdi\n", "line 2: \"mdi\" must come before"},
      {"mdi\noffice\n", "line 2: \"office\" must come before the other steps, alone"},
      {"type \"open\n", "line 1: a quote is not closed"},
      {"url a b c\n", "line 1 (url a b c): url needs a URL and at most a TARGET frame"},
      {"slot\n", "line 1 (slot): \"slot\" needs the NAME of a slot and its arguments"},
      {"drop missing.pms 10 10\n",
       "line 1 (drop missing.pms 10 10): there is no file \"missing.pms\" to drop"},
      {"drop s.txt 10\n", "line 1 (drop s.txt 10): \"drop\" needs a FILE and a screen position X Y"},
      {"menu 0\n", "line 1 (menu 0): menu takes a command id of 1 to 65535"},
      {"expand\n", "line 1 (expand): \"expand\" needs one TEXT"},
      {nullptr, "cannot read the script s.txt: no such file"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pScript ? r.pScript : "(no script)");
    TempFolder aFolder;
    if (r.pScript) WriteScript(aFolder, r.pScript);
    const auto aResult = RunHost(aFolder, {"run", "s.txt", "-o", "shots"});
    EXPECT_EQ(aResult.nExit, 1);
    EXPECT_NE(aResult.aErr.find(r.pMessage), std::string::npos) << aResult.aErr;
    EXPECT_FALSE(std::filesystem::exists(aFolder.path / "shots"));
  }
  TempFolder aFolder;
  std::filesystem::create_directory(aFolder.path / "s.txt");
  const auto aResult = RunHost(aFolder, {"run", "s.txt"});
  EXPECT_EQ(aResult.nExit, 1);
  EXPECT_NE(aResult.aErr.find("s.txt: a folder, not a file"), std::string::npos) << aResult.aErr;
}

TEST(RunJobTest, AStepThatCannotBeDoneEndsTheRunNamingIt) {
  struct Case {
    const char* pScript;
    const char* pMessage;
  };
  // Ctrl+F4 closes the active MDI child while the machine runs, which no check can know.
  const Case aCases[] = {
      {"mdi\nopen A\nscreenshot\nkey ctrl+f4\nactivate A\n",
       "step at line 5 (activate A): there is no window \"A\""},
      {"open A\nscreenshot\nopen A\n", "step at line 3 (open A): a window \"A\" is open already"},
      {"demo browsebox 1 1\nscreenshot\ndemo browsebox 2 2\n",
       "step at line 3 (demo browsebox 2 2): a window \"browsebox\" is open already"},
      // The host's own application is no framework application.
      // The host's own windows take no files.
      {"screenshot\ndrop s.txt 100 100\n",
       "step at line 2 (drop s.txt 100 100): no window took the file at 100 100"},
      {"screenshot\nurl private:a _top\n",
       "step at line 2 (url private:a _top): url needs the application framework"},
      {"screenshot\nexplorer C:\\DATA\n",
       "step at line 2 (explorer C:\\DATA): the step needs the application framework's explorer"},
      {"office\nscreenshot\nselect DATA\n",
       "step at line 3 (select DATA): the explorer is not shown"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pScript);
    TempFolder aFolder;
    WriteScript(aFolder, r.pScript);
    const auto aResult = RunHost(aFolder, {"run", "s.txt"});
    EXPECT_EQ(aResult.nExit, 1);
    EXPECT_NE(aResult.aErr.find(r.pMessage), std::string::npos) << aResult.aErr;
    EXPECT_TRUE(std::filesystem::exists(aFolder.path / "001.png"));
  }
}

TEST(RunJobTest, AnsweredBoxesPassAndTheApplicationMayEndTheRun) {
  TempFolder aFolder;
  const char* pScript = "answer 1\nmessage \"Ready?\"\nopen A\nscreenshot\nquit\n";
  WriteScript(aFolder, pScript);
  const auto aResult = RunHost(aFolder, {"run", "s.txt"});
  EXPECT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_TRUE(std::filesystem::exists(aFolder.path / "001.png"));
  EXPECT_EQ(RunHost(aFolder, {"run"}).nExit, 2);
  EXPECT_EQ(RunHost(aFolder, {"run", "s.txt", "--fonts"}).nExit, 2);
}

}  // namespace

namespace {

TEST(RunJobTest, TheClipboardDumpSaysWhatTheDragServerHolds) {
  TempFolder aFolder;
  WriteScript(aFolder, "open A\nclipboard-dump\n");
  const auto aResult = RunHost(aFolder, {"run", "s.txt", "--test-font"});
  ASSERT_EQ(aResult.nExit, 0) << aResult.aErr;
  EXPECT_NE(aResult.aOut.find("drag server: no items\n"), std::string::npos) << aResult.aOut;
  WriteScript(aFolder, "clipboard-dump now\n");
  EXPECT_EQ(RunHost(aFolder, {"run", "s.txt"}).nExit, 1);
}

}  // namespace
