// DeviceCapabilities of both drivers: the lists and their entry sizes, the values, counting
// without an output, and failures.
#include <cstring>

#include "printfixture.h"

using namespace win16;

namespace {

using DeviceCapsTest = PrintTest;

// Caps ties one driver file to one of its device names, and its helpers put a DC_ index to that
// pair. A list is fetched in two calls: Ask without an output gives the count, and Ask again with
// a buffer of that size fills it.
struct Caps {
  BoundDriver driver;
  const char* device;
  explicit Caps(const char* file, const char* name) : driver(file), device(name) {}

  DWORD Ask(WORD index, void* out = nullptr) {
    return driver.deviceCapabilities(device, "LPT1:", index, static_cast<LPSTR>(out), nullptr);
  }
  std::vector<WORD> Words(WORD index) {
    std::vector<WORD> words(Ask(index));
    Ask(index, words.data());
    return words;
  }
  std::vector<std::string> Names(WORD index, size_t slot) {
    const DWORD n = Ask(index);
    // The buffer starts full of 'x', so a zero byte found in it later was written by the driver.
    std::vector<char> raw(n * slot, 'x');
    Ask(index, raw.data());
    std::vector<std::string> names;
    for (DWORD i = 0; i < n; ++i) {
      const char* at = raw.data() + i * slot;
      // The last byte of a slot must be zero even after a short name: with CCHPAPERNAME slots, "A4
      // 210 x 297 mm" has to be padded to the end. The string built below also needs a terminator
      // inside its slot.
      EXPECT_EQ(at[slot - 1], '\0');
      names.emplace_back(at);
    }
    return names;
  }
};

TEST_F(DeviceCapsTest, PostScriptPrinter) {
  Caps ps("PSPRINT.DRV", printing::kPostScriptDevice);
  EXPECT_EQ(ps.Words(DC_PAPERS),
            (std::vector<WORD>{DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_TABLOID, DMPAPER_EXECUTIVE,
                               DMPAPER_A3, DMPAPER_A4, DMPAPER_A5, DMPAPER_B4, DMPAPER_B5,
                               DMPAPER_ENV_10, DMPAPER_ENV_DL}));
  const std::vector<std::string> papers = ps.Names(DC_PAPERNAMES, CCHPAPERNAME);
  ASSERT_EQ(papers.size(), 11u);
  // The names run parallel to DC_PAPERS, so index 5 is A4 in the codes, the names and the sizes.
  EXPECT_EQ(papers[5], "A4 210 x 297 mm");
  std::vector<POINT> sizes(ps.Ask(DC_PAPERSIZE));
  ps.Ask(DC_PAPERSIZE, sizes.data());
  ASSERT_EQ(sizes.size(), 11u);
  EXPECT_EQ(sizes[0].x, 2159);  // Letter in 0.1 mm, portrait
  EXPECT_EQ(sizes[0].y, 2794);
  EXPECT_EQ(sizes[5].x, 2100);
  EXPECT_EQ(sizes[5].y, 2970);
  EXPECT_EQ(ps.Words(DC_BINS),
            (std::vector<WORD>{DMBIN_UPPER, DMBIN_LOWER, DMBIN_MANUAL, DMBIN_ENVELOPE}));
  EXPECT_EQ(
      ps.Names(DC_BINNAMES, CCHBINNAME),
      (std::vector<std::string>{"Upper Tray", "Lower Tray", "Manual Feed", "Envelope Feeder"}));
  // The width is in the low word and the length in the high word, in 0.1 mm. The largest extent
  // joins the width of A3 (297.0 mm) with the length of Tabloid (431.8 mm), so it is no single
  // paper of the list.
  EXPECT_EQ(ps.Ask(DC_MINEXTENT), MAKELONG(762, 1270));
  EXPECT_EQ(ps.Ask(DC_MAXEXTENT), MAKELONG(2970, 4318));
  EXPECT_EQ(ps.Ask(DC_ORIENTATION), 90u);
  EXPECT_EQ(ps.Ask(DC_COPIES), 99u);
  EXPECT_EQ(ps.Ask(DC_SIZE), 68u);
  EXPECT_EQ(ps.Ask(DC_EXTRA), 8u);
  EXPECT_EQ(ps.Ask(DC_VERSION), 0x030Au);
  EXPECT_EQ(ps.Ask(DC_DRIVER), 0x0310u);
  EXPECT_EQ(ps.Ask(DC_DUPLEX), 0u);
  EXPECT_NE(ps.Ask(DC_FIELDS) & DM_COLOR, 0u);
  LONG resolutions[6] = {};
  // The result counts pairs, not LONGs: 3 resolutions fill 6 elements.
  EXPECT_EQ(ps.Ask(DC_ENUMRESOLUTIONS, resolutions), 3u);
  EXPECT_EQ(std::vector<LONG>(resolutions, resolutions + 6),
            (std::vector<LONG>{75, 75, 150, 150, 300, 300}));
}

TEST_F(DeviceCapsTest, DotMatrixPrinter) {
  Caps dot("DOTPRINT.DRV", printing::kDotMatrixDevice);
  EXPECT_EQ(dot.Words(DC_PAPERS),
            (std::vector<WORD>{DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A4, DMPAPER_FANFOLD_US,
                               DMPAPER_FANFOLD_STD_GERMAN}));
  EXPECT_EQ(dot.Words(DC_BINS), (std::vector<WORD>{DMBIN_TRACTOR, DMBIN_MANUAL, DMBIN_AUTO}));
  EXPECT_EQ(dot.Names(DC_BINNAMES, CCHBINNAME),
            (std::vector<std::string>{"Tractor", "Manual Feed", "Auto Sheet Feeder"}));
  EXPECT_EQ(dot.Names(DC_PAPERNAMES, CCHPAPERNAME)[3], "US Std Fanfold 14 7/8 x 11 in");
  EXPECT_EQ(dot.Ask(DC_ORIENTATION), 270u);
  EXPECT_EQ(dot.Ask(DC_COPIES), 1u);  // the program makes the copies
  EXPECT_EQ(dot.Ask(DC_EXTRA), 6u);
  EXPECT_EQ(dot.Ask(DC_FIELDS) & (DM_COPIES | DM_COLOR), 0u);
  // 14 7/8 inches are 3778 tenths of a millimetre, the width of the US fanfold; 5588 is 22 inches.
  EXPECT_EQ(dot.Ask(DC_MAXEXTENT), MAKELONG(3778, 5588));
  EXPECT_EQ(dot.Ask(DC_ENUMRESOLUTIONS), 4u);
}

TEST_F(DeviceCapsTest, ListsWriteNothingWithoutAnOutputAndUnknownsFail) {
  Caps ps("PSPRINT.DRV", printing::kPostScriptDevice);
  EXPECT_EQ(ps.Ask(DC_BINS), 4u);
  // The fifth element is a guard behind the four bins counted above.
  std::vector<WORD> bins(5, 0xEEEE);
  ps.Ask(DC_BINS, bins.data());
  EXPECT_EQ(bins[4], 0xEEEE);  // four written, no more
  EXPECT_EQ(ps.Ask(99), 0xFFFFFFFFu);
  // The driver file is the right one here; the device name alone makes the call fail.
  Caps other("PSPRINT.DRV", "Other Printer");
  EXPECT_EQ(other.Ask(DC_BINS), 0xFFFFFFFFu);
}

}  // namespace
