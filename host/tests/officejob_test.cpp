// knhost office as a user runs it: the example macro's lines, a failing expectation and a
// refused script with their exit codes and lines named, the picture of the main window, and
// the census of a clean end; the scripts of the options dialogs and the calendar.
#include <gtest/gtest.h>

#include <string>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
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

// Whether a pixel of the colour lies in the rectangle of the picture.
bool HasColour(const hosttest::Picture& r, uint32_t nLeft, uint32_t nTop, uint32_t nRight,
               uint32_t nBottom, uint32_t nColour) {
  for (uint32_t y = nTop; y < nBottom; ++y)
    for (uint32_t x = nLeft; x < nRight; ++x)
      if (r.At(x, y) == nColour) return true;
  return false;
}

TEST(OfficeJobTest, ScriptsPictureTheOptionsDialogsAndTheCalendar) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"office", "--script",
                                std::string(KNHOST_EXAMPLES) + "/options.txt", "--shots", "o"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("knhost office: wrote 3 screenshots in o\n"), std::string::npos);
  for (const char* pShot : {"o/001.png", "o/002.png", "o/003.png"})
    EXPECT_EQ(hosttest::ReadPng(aFolder.path / pShot).nWidth, 1024u) << pShot;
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

}  // namespace
