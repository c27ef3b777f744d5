// knhost run draws its text in the installed fonts: the titles and the typed text of the
// example are the glyphs of the faces they map to, the same from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "hostrun.h"
#include "win16.h"

namespace {

using hosttest::ReadPng;
using hosttest::RunHost;
using hosttest::TempFolder;

using Mask = std::set<std::pair<uint32_t, uint32_t>>;

// The points of a mask moved so that its box starts at (0, 0).
Mask FromCorner(const Mask& r) {
  uint32_t nLeft = UINT32_MAX, nTop = UINT32_MAX;
  for (const auto& [x, y] : r) {
    nLeft = std::min(nLeft, x);
    nTop = std::min(nTop, y);
  }
  Mask aMoved;
  for (const auto& [x, y] : r) aMoved.insert({x - nLeft, y - nTop});
  return aMoved;
}

// The ink of a text as the machine's installed fonts draw it in the font of captions, the
// system font: black on white on a bitmap of its own.
Mask SystemFontInk(const char* pText) {
  win16::MachineConfig aConfig;
  aConfig.hostFonts = true;
  win16::Machine aMachine(aConfig);
  if (!win16::UsesInstalledFonts()) return {};
  const win16::HDC hScreen = win16::GetDC(0);
  const win16::HDC hdc = win16::CreateCompatibleDC(hScreen);
  const win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(hScreen, 200, 40);
  win16::ReleaseDC(0, hScreen);
  win16::SelectObject(hdc, hBitmap);
  win16::PatBlt(hdc, 0, 0, 200, 40, win16::WHITENESS);
  win16::SelectObject(hdc, win16::GetStockObject(win16::SYSTEM_FONT));
  win16::SetBkMode(hdc, win16::TRANSPARENT);
  win16::TextOut(hdc, 10, 10, pText, static_cast<win16::INT>(std::strlen(pText)));
  Mask aInk;
  for (uint32_t y = 0; y < 40; ++y)
    for (uint32_t x = 0; x < 200; ++x)
      if (win16::GetPixel(hdc, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) !=
          win16::RGB(255, 255, 255))
        aInk.insert({x, y});
  win16::DeleteDC(hdc);
  win16::DeleteObject(hBitmap);
  return FromCorner(aInk);
}

// The white pixels (the caption text) inside the bar of the colour at (x, y): the row of that
// colour around it.
Mask CaptionInk(const hosttest::Picture& r, uint32_t x, uint32_t y) {
  const uint32_t nBar = r.At(x, y);
  uint32_t nLeft = x, nRight = x, nTop = y, nBottom = y;
  while (nLeft > 0 && r.At(nLeft - 1, y) != 0 && r.At(nLeft - 1, y) != 0x808080) --nLeft;
  while (nRight + 1 < r.nWidth && r.At(nRight + 1, y) != 0 && r.At(nRight + 1, y) != 0x808080)
    ++nRight;
  while (nTop > 0 && r.At(nLeft, nTop - 1) == nBar) --nTop;
  while (nBottom + 1 < r.nHeight && r.At(nLeft, nBottom + 1) == nBar) ++nBottom;
  Mask aInk;
  for (uint32_t j = nTop; j <= nBottom; ++j)
    for (uint32_t i = nLeft; i <= nRight; ++i)
      if (r.At(i, j) == 0xFFFFFF) aInk.insert({i, j});
  return FromCorner(aInk);
}

TEST(RunFonts, TitlesAreTheGlyphsOfTheSystemFontAndRunsRepeat) {
  const Mask aExpected = SystemFontInk("Letter");
  if (aExpected.empty()) GTEST_SKIP() << "no installed font maps to the system font";
  const std::string aScript = std::string(KNHOST_EXAMPLES) + "/two-documents.txt";
  TempFolder aFolder;
  const auto aFirst = RunHost(aFolder, {"run", aScript, "-o", "one"});
  ASSERT_EQ(aFirst.nExit, 0) << aFirst.aErr;
  const auto aSecond = RunHost(aFolder, {"run", aScript, "-o", "two"});
  ASSERT_EQ(aSecond.nExit, 0) << aSecond.aErr;
  const hosttest::Picture aShot = ReadPng(aFolder.path / "one" / "001.png");
  ASSERT_EQ(aShot.nWidth, 1024u);
  EXPECT_EQ(aShot.aPixels, ReadPng(aFolder.path / "two" / "001.png").aPixels);

  // The active child "Letter" is tiled at the left; its caption bar lies below the frame's
  // caption and menu bar.
  const Mask aTitle = CaptionInk(aShot, 60, 54);
  EXPECT_EQ(aTitle, aExpected) << aTitle.size() << " pixels of ink, expected " << aExpected.size();

  // With the test font the same title is a row of solid blocks: other ink altogether.
  const auto aBlocks = RunHost(aFolder, {"run", aScript, "-o", "blocks", "--test-font"});
  ASSERT_EQ(aBlocks.nExit, 0) << aBlocks.aErr;
  EXPECT_NE(CaptionInk(ReadPng(aFolder.path / "blocks" / "001.png"), 60, 54), aExpected);
}

}  // namespace
