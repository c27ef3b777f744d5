// A printer's settings through its driver: the job setup round trip through ExtDeviceMode,
// the setup dialog, the setters, the print dialogs' blocks.
#include <cstring>

#include "kutils/memorystream.h"
#include "output/printerqueues.h"
#include "printerfixture.h"

namespace printtest {
namespace {

// Reads the settings the driver stored in the job setup, so it needs a printer whose driver keeps
// such a block. Call it again after every setter instead of holding on to the reference.
const win16::DEVMODE& DevModeOf(const Printer& r) {
  return *reinterpret_cast<const win16::DEVMODE*>(r.GetJobSetup().GetDriverData());
}

TEST_F(PrinterTest, SettingsGoThroughTheDriverAndComeBack) {
  Printer aPrinter;
  ASSERT_TRUE(aPrinter.HasSupport(SUPPORT_ORIENTATION));
  const Size aPortrait = aPrinter.GetOutputSizePixel();
  ASSERT_TRUE(aPrinter.SetOrientation(true));
  EXPECT_TRUE(aPrinter.IsLandscape());
  EXPECT_EQ(DevModeOf(aPrinter).dmOrientation, win16::DMORIENT_LANDSCAPE);
  // Turning the paper swaps the sides, so the new width is the old height.
  EXPECT_EQ(aPrinter.GetOutputSizePixel().Width(), aPortrait.Height());
  ASSERT_TRUE(aPrinter.SetPaper(PAPER_A5));
  EXPECT_EQ(DevModeOf(aPrinter).dmPaperSize, win16::DMPAPER_A5);
  ASSERT_TRUE(aPrinter.SetPaperBin(2));
  // The program counts bins from 0, while the driver has its own numbers; index 2 becomes the
  // driver's manual feed.
  EXPECT_EQ(DevModeOf(aPrinter).dmDefaultSource, win16::DMBIN_MANUAL);
  // Four bins end at index 3. The refused call must leave the bin chosen before.
  EXPECT_FALSE(aPrinter.SetPaperBin(4));
  EXPECT_EQ(aPrinter.GetPaperBin(), 2);

  // Another printer on the queue takes the job setup as it is, also from a stream.
  MemoryStream aStream;
  aStream << aPrinter.GetJobSetup();
  // Back to the start, or the read would begin behind the data just written.
  aStream.Seek(0);
  JobSetup aStored;
  aStream >> aStored;
  ASSERT_EQ(aStream.GetError(), 0u);
  Printer aOther;
  ASSERT_TRUE(aOther.SetJobSetup(aStored));
  EXPECT_TRUE(aOther.IsLandscape());
  EXPECT_EQ(aOther.GetPaper(), PAPER_A5);
  EXPECT_EQ(aOther.GetPaperBin(), 2);
  EXPECT_EQ(aOther.GetOutputSizePixel(), aPrinter.GetOutputSizePixel());
  EXPECT_TRUE(aOther.GetJobSetup() == aPrinter.GetJobSetup());

  // Another driver's record is not taken.
  Printer aDot(kDotMatrixQueue);
  // The stored setup belongs to the PostScript driver; the dot-matrix driver could not read its
  // private data, so the printer refuses it and stays as it was.
  EXPECT_FALSE(aDot.SetJobSetup(aStored));
  EXPECT_EQ(aDot.GetDriverName(), String("DOTPRINT"));
}

TEST_F(PrinterTest, QualityIsDraftOrNormalAndNotChangedDuringAJob) {
  Printer aPrinter;
  ASSERT_TRUE(aPrinter.SetQuality(1));
  EXPECT_EQ(DevModeOf(aPrinter).dmPrintQuality, win16::DMRES_DRAFT);
  EXPECT_EQ(aPrinter.GetQuality(), 1);
  ASSERT_TRUE(aPrinter.SetQuality(0));
  EXPECT_EQ(DevModeOf(aPrinter).dmPrintQuality, win16::DMRES_HIGH);
  ASSERT_TRUE(aPrinter.StartJob("Busy"));
  // Quality is fixed while a job is open; the job is then aborted and given time to end before the
  // printer goes.
  EXPECT_FALSE(aPrinter.SetQuality(1));
  EXPECT_TRUE(aPrinter.AbortJob());
  Run(60);
}

TEST_F(PrinterTest, SetupDialogAppliesWhatTheUserConfirmed) {
  Printer aPrinter(kDotMatrixQueue);
  // The script plays the user: it sets the orientation to 2, which is landscape, and confirms.
  win16::modal::Script({{win16::printing::kSetupDialog, win16::IDOK, false, "Orientation=2"}});
  EXPECT_TRUE(aPrinter.Setup());
  EXPECT_TRUE(aPrinter.IsLandscape());
  const JobSetup aBefore = aPrinter.GetJobSetup();
  win16::modal::Script({{win16::printing::kSetupDialog, win16::IDCANCEL, false, ""}});
  EXPECT_FALSE(aPrinter.Setup());
  EXPECT_TRUE(aPrinter.IsLandscape());
  // A cancelled dialog must leave the whole job setup unchanged, not just the orientation.
  EXPECT_EQ(aPrinter.GetJobSetup().GetData(), aBefore.GetData());
  // No answer is left over, which proves that both dialogs were really shown.
  EXPECT_EQ(win16::modal::Pending(), 0u);
}

TEST_F(PrinterTest, CopiesAreTheDriversWhereItMakesThem) {
  Printer aPrinter;
  ASSERT_TRUE(aPrinter.SetCopyCount(3, true));
  EXPECT_TRUE(aPrinter.IsDriverCopies());
  EXPECT_EQ(DevModeOf(aPrinter).dmCopies, 3);
  // Zero copies make no sense to a driver, so the count is raised to one.
  ASSERT_TRUE(aPrinter.SetCopyCount(0, false));
  EXPECT_EQ(aPrinter.GetCopyCount(), 1);
}

TEST_F(PrinterTest, PaperSizeWithinAThousandthIsTheSamePaper) {
  Printer aPrinter;
  const PaperFormat ePaper = aPrinter.GetPaper();
  ASSERT_NE(ePaper, PAPER_USER);
  const Size aPaper = aPrinter.GetPaperSizePixel();
  // From 2000 pixels on the slack below is at least 2, so the loop really tries different widths.
  // The next check keeps the width clear of a full thousand, where the rounded slack would step
  // up.
  ASSERT_GE(aPaper.Width(), 2000);
  ASSERT_LT(aPaper.Width() % 1000, 990);
  // A width of 4960, for example, gives 4962 / 1000 = 4: widths from 4956 to 4964 are still the
  // same paper, and 4965 is a size of its own.
  const int32_t nSlack = (aPaper.Width() + 2) / 1000;
  for (int32_t d : {-nSlack, nSlack}) {
    EXPECT_TRUE(aPrinter.SetPaperSizePixel(Size(aPaper.Width() + d, aPaper.Height())));
    EXPECT_EQ(aPrinter.GetPaper(), ePaper) << d;
  }
  const int32_t nWider = aPaper.Width() + nSlack + 1;
  EXPECT_TRUE(aPrinter.SetPaperSizePixel(Size(nWider, aPaper.Height())));
  EXPECT_EQ(aPrinter.GetPaper(), PAPER_USER);
  EXPECT_EQ(DevModeOf(aPrinter).dmPaperSize, win16::DMPAPER_USER);
  EXPECT_GT(DevModeOf(aPrinter).dmPaperWidth, 0);
}

TEST_F(PrinterTest, PrintDialogBlocksCarryTheQueueAndItsSettings) {
  Printer aDot(kDotMatrixQueue);
  ASSERT_TRUE(aDot.SetOrientation(true));
  const win16::HGLOBAL hNames = aDot.CreateDevNames();
  const win16::HGLOBAL hMode = aDot.CreateDevMode();
  ASSERT_NE(hNames, 0);
  ASSERT_NE(hMode, 0);
  {
    const auto* p = static_cast<const char*>(win16::GlobalLock(hNames));
    win16::DEVNAMES aNames;
    std::memcpy(&aNames, p, sizeof aNames);
    // The header is four 16-bit words, so the first text starts right behind it at 8. All offsets
    // count from the start of the block.
    EXPECT_EQ(aNames.wDriverOffset, 8);
    EXPECT_STREQ(p + aNames.wDriverOffset, "DOTPRINT");
    EXPECT_STREQ(p + aNames.wDeviceOffset, "Dot Matrix Printer");
    EXPECT_STREQ(p + aNames.wOutputOffset, "LPT2:");
    EXPECT_EQ(aNames.wDefault, 0);
    win16::GlobalUnlock(hNames);
  }
  EXPECT_EQ(win16::GlobalSize(hMode), aDot.GetJobSetup().GetDriverDataSize());

  Printer aPrinter;
  aPrinter.SetQueueMode(2);
  ASSERT_TRUE(aPrinter.SetFromDialogData(hNames, hMode));
  EXPECT_EQ(aPrinter.GetPrinterName(), String(kDotMatrixQueue));
  EXPECT_TRUE(aPrinter.IsLandscape());
  EXPECT_FALSE(aPrinter.IsDefaultPrinter());
  // Taking over the dialog's choice also switches queue mode off, so a program that wants it must
  // set it again afterwards.
  EXPECT_EQ(aPrinter.GetQueueMode(), 0);
  EXPECT_TRUE(aPrinter.GetJobSetup() == aDot.GetJobSetup());
}

TEST_F(PrinterTest, PrintDialogBlocksOfAnUnknownQueueApplyNothing) {
  Printer aDot(kDotMatrixQueue);
  ASSERT_TRUE(aDot.SetOrientation(true));
  const win16::HGLOBAL hMode = aDot.CreateDevMode();
  // A DEVNAMES block naming a queue that is not installed.
  const char aTexts[] = "DOTPRINT\0Dot Matrix Printer\0LPT9:";
  const win16::HGLOBAL hNames = win16::GlobalAlloc(win16::GHND, 8 + sizeof aTexts);
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hNames));
  // Each offset is the one before plus the text and its closing zero: 8 + 9 = 17 for the device,
  // 17 + 19 = 36 for the port.
  const win16::DEVNAMES aNames{8, 17, 36, 1};
  std::memcpy(p, &aNames, sizeof aNames);
  std::memcpy(p + 8, aTexts, sizeof aTexts);
  win16::GlobalUnlock(hNames);
  Printer aPrinter;
  EXPECT_FALSE(aPrinter.SetFromDialogData(hNames, hMode));
  EXPECT_EQ(aPrinter.GetPrinterName(), String(kPostScriptQueue));
  // The landscape block was valid by itself, but without its queue nothing of it may be applied.
  EXPECT_FALSE(aPrinter.IsLandscape());
  // Nothing of another queue is taken by props either.
  Printer aGhost(kDotMatrixQueue);
  win16::printing::InstallPrinter("Vanished", "DOTPRINT", {"LPT3:"}, false);
  FreePrinterQueues();
  Printer aVanished("Vanished,LPT3:");
  // A null value deletes the entry, so the printer made just before now names a queue that no
  // longer exists.
  win16::WriteProfileString("devices", "Vanished", nullptr);
  FreePrinterQueues();
  EXPECT_FALSE(aGhost.SetPrinterProps(aVanished));
  EXPECT_EQ(aGhost.GetPrinterName(), String(kDotMatrixQueue));
}

// A driver with DEVICECAPABILITIES only: it can turn the paper but keeps no settings block.
win16::DWORD CapsOnly(win16::LPCSTR, win16::LPCSTR, win16::WORD nIndex, win16::LPSTR,
                      const win16::DEVMODE*) {
  // A driver answers 90 when it can turn the paper, and 1 as its highest number of copies. Zero
  // tells the caller that a capability is missing.
  return nIndex == win16::DC_ORIENTATION ? 90 : nIndex == win16::DC_COPIES ? 1 : 0;
}
// With this single export, the search for ExtDeviceMode in the module finds nothing.
const win16::ModuleExport kCapsOnlyExports[] = {
    {"DEVICECAPABILITIES", 91, win16::ExportAddress(&CapsOnly)}};
const win16::ExportTable kCapsOnlyTable{kCapsOnlyExports};

TEST_F(PrinterTest, ADriverWithoutExtDeviceModeKeepsNoSettingsAndAppliesNone) {
  Machine().RegisterModule("CAPSONLY", &kCapsOnlyTable);
  win16::printing::InstallPrinter("Caps Only", "CAPSONLY", {"LPT3:"}, false);
  FreePrinterQueues();
  Printer aPrinter("Caps Only,LPT3:");
  ASSERT_EQ(aPrinter.GetPrinterName(), String("Caps Only,LPT3:"));
  // Without settings from the driver the job setup has only its smallest size.
  ASSERT_EQ(aPrinter.GetJobSetup().GetSize(), JOBSETUP_MIN_SIZE);
  EXPECT_EQ(aPrinter.GetJobSetup().GetData()[JOBSETUP_HEADER_SIZE], 0);
  EXPECT_FALSE(aPrinter.Setup());
  // The setting the driver supports is refused in the end, and the old value stays.
  ASSERT_TRUE(aPrinter.HasSupport(SUPPORT_ORIENTATION));
  // Support is asked through DEVICECAPABILITIES, but the change itself has to go through
  // ExtDeviceMode, so it fails although support was reported.
  EXPECT_FALSE(aPrinter.SetOrientation(true));
  EXPECT_FALSE(aPrinter.IsLandscape());
  EXPECT_FALSE(aPrinter.SetCopyCount(2, false));
  EXPECT_EQ(aPrinter.GetCopyCount(), 1);
  // There is no settings block to copy, so no memory handle is returned.
  EXPECT_EQ(aPrinter.CreateDevMode(), 0);
}

}  // namespace
}  // namespace printtest
