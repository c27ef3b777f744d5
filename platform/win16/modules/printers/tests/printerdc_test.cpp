// Printer DCs and ICs made by driver, device, port and settings: their capabilities, the
// escapes that describe the paper, and the driver module held while they live.
#include "printfixture.h"

using namespace win16;

namespace {

using PrinterDcTest = PrintTest;

// The capabilities expected of one printer setup. The cases fill it by position, so the order of
// the members must match their lists: pixels, dpi, bits, millimetres, aspect, banding.
struct Expected {
  INT horzRes, vertRes, dpiX, dpiY, bits, horzSize, vertSize, aspectXY;
  bool banding;
};

// Checks one context against the expected values; DCs and ICs both go through it, as they must
// report the same.
void ExpectCaps(HDC dc, const Expected& e) {
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), e.horzRes);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), e.vertRes);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), e.dpiX);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), e.dpiY);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), e.bits);
  // Two colours for a black-and-white page; at 24 bits the count is given as -1.
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), e.bits == 1 ? 2 : -1);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), e.horzSize);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), e.vertSize);
  // The width of a pixel is its share of an inch across: 1/dpiX against 1/dpiY.
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), e.dpiY);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), e.dpiX);
  // The diagonal of the two resolutions, rounded: 300 and 300 give 424, 120 and 144 give 187.
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTXY), e.aspectXY);
  EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING) != 0, e.banding);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB, 0);
}

TEST_F(PrinterDcTest, InstalledPrintersAreInWinIni) {
  EXPECT_EQ(ProfileValue("windows", "device", ""), "PostScript Printer,PSPRINT,LPT1:");
  EXPECT_EQ(ProfileValue("devices", "PostScript Printer", ""), "PSPRINT,LPT1:");
  EXPECT_EQ(ProfileValue("devices", "Dot Matrix Printer", ""), "DOTPRINT,LPT2:,FILE:");
  EXPECT_EQ(ProfileValue("PrinterPorts", "Dot Matrix Printer", ""),
            "DOTPRINT,LPT2:,15,45,FILE:,15,45");
  // The keys of [devices], as a program lists the printers.
  char keys[256] = {};
  // A null key asks for the names of all keys in the section, each ended by a zero byte.
  const INT n = GetProfileString("devices", nullptr, "", keys, sizeof keys);
  // The length is given because the text holds zero bytes inside: two names of 18 characters, each
  // with its terminator, make 38.
  EXPECT_EQ(std::string(keys, static_cast<size_t>(n)),
            std::string("PostScript Printer\0Dot Matrix Printer\0", 38));
}

TEST_F(PrinterDcTest, CapabilitiesFollowTheSettings) {
  struct Case {
    const char* what;
    const char* driver;
    const char* device;
    // When empty, the context is made with no DEVMODE, and the driver's current settings apply.
    std::vector<BYTE> settings;
    Expected expected;
  };
  const Case cases[] = {
      // A4 at 300 dpi: 2480 x 3508 pixels less 50 on each side.
      {"PostScript defaults",
       "PSPRINT",
       printing::kPostScriptDevice,
       {},
       {2380, 3408, 300, 300, 1, 202, 289, 424, false}},
      {"PostScript, 75 dpi, landscape, colour",
       "PSPRINT",
       printing::kPostScriptDevice,
       SettingsOf("PSPRINT.DRV", printing::kPostScriptDevice, "LPT1:",
                  [](DEVMODE& d) {
                    d.dmPrintQuality = 75;
                    // Landscape swaps the sides: A4 at 75 dpi is 620 x 877 pixels, less 12 on each
                    // side 596 x 853, and so 853 x 596 here.
                    d.dmOrientation = DMORIENT_LANDSCAPE;
                    d.dmColor = DMCOLOR_COLOR;
                  }),
       {853, 596, 75, 75, 24, 289, 202, 106, false}},
      // Letter at 120 x 144 dpi: 1020 x 1584 less 30 and 48 on each side.
      {"dot matrix defaults",
       "DOTPRINT",
       printing::kDotMatrixDevice,
       {},
       {960, 1488, 120, 144, 1, 203, 262, 187, true}},
      {"dot matrix draft",
       "DOTPRINT",
       printing::kDotMatrixDevice,
       SettingsOf("DOTPRINT.DRV", printing::kDotMatrixDevice, "LPT2:",
                  [](DEVMODE& d) {
                    // Draft halves both resolutions to 60 x 72 dpi. The pixels halve with them,
                    // from 960 x 1488 to 480 x 744, while the size in millimetres stays the same.
                    d.dmPrintQuality = DMRES_DRAFT;
                    d.dmYResolution = 0;
                  }),
       {480, 744, 60, 72, 1, 203, 262, 94, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DEVMODE* dm = c.settings.empty() ? nullptr : AsDevMode(c.settings);
    const HDC dc = CreateDC(c.driver, c.device, "LPT1:", dm);
    ASSERT_NE(dc, 0);
    ExpectCaps(dc, c.expected);
    DeleteDC(dc);
    // An information context tells the same.
    const HDC ic = CreateIC(c.driver, c.device, "LPT1:", dm);
    ASSERT_NE(ic, 0);
    ExpectCaps(ic, c.expected);
    DeleteDC(ic);
  }
}

TEST_F(PrinterDcTest, WithoutSettingsTheDriversCurrentOnesOfThePortCount) {
  WriteProfileString("PostScript Printer,LPT1:", "Orientation", "2");
  HDC dc = CreateDC("PSPRINT", printing::kPostScriptDevice, "LPT1:", nullptr);
  // 3408 is the height of the portrait page, so the stored landscape was used. FILE: has no such
  // entry and keeps the portrait width of 2380.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3408);
  DeleteDC(dc);
  dc = CreateDC("PSPRINT", printing::kPostScriptDevice, "FILE:", nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2380);
  DeleteDC(dc);
  // Settings given are merged into the current ones.
  DEVMODE portrait;
  portrait.dmSpecVersion = DM_SPECVERSION;
  portrait.dmSize = sizeof portrait;
  // Orientation alone is named, so it overrides the landscape stored for LPT1: and the other
  // settings stay current.
  portrait.dmFields = DM_ORIENTATION;
  portrait.dmOrientation = DMORIENT_PORTRAIT;
  dc = CreateDC("PSPRINT", printing::kPostScriptDevice, "LPT1:", &portrait);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2380);
  DeleteDC(dc);
}

TEST_F(PrinterDcTest, EscapesTellThePaperTheMarginsAndWhatIsSupported) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC ps = PostScriptDC(settings);
  const HDC dot = CreateIC("DOTPRINT", printing::kDotMatrixDevice, "LPT2:", nullptr);
  POINT size, offset;
  EXPECT_GT(Escape(ps, GETPHYSPAGESIZE, 0, nullptr, &size), 0);
  EXPECT_GT(Escape(ps, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
  // A4 at 75 dpi: 210 mm give 620 pixels and 297 mm give 877.
  EXPECT_EQ(size.x, 620);
  EXPECT_EQ(size.y, 877);
  EXPECT_EQ(offset.x, 12);
  EXPECT_EQ(offset.y, 12);
  // The paper less the margin on both sides must be the printable width: 620 - 2 * 12 = 596.
  EXPECT_EQ(size.x - 2 * offset.x, GetDeviceCaps(ps, HORZRES));
  EXPECT_GT(Escape(dot, GETPHYSPAGESIZE, 0, nullptr, &size), 0);
  EXPECT_GT(Escape(dot, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
  // Letter at 120 x 144 dpi: 8.5 x 120 = 1020 and 11 x 144 = 1584. The margins differ in pixels,
  // but both are close to a fixed share of an inch: 30 / 120 is a quarter, 48 / 144 a third.
  EXPECT_EQ(size.x, 1020);
  EXPECT_EQ(size.y, 1584);
  EXPECT_EQ(offset.x, 30);
  EXPECT_EQ(offset.y, 48);
  // An escape number and whether each of the two printers supports it. SETCOPYCOUNT parts them:
  // the PostScript printer makes copies itself, the dot matrix printer prints one.
  struct Row {
    INT escape;
    bool ps, dot;
  };
  const Row rows[] = {
      {NEWFRAME, true, true},
      {ABORTDOC, true, true},
      {NEXTBAND, true, true},
      {QUERYESCSUPPORT, true, true},
      {SETABORTPROC, true, true},
      {STARTDOC, true, true},
      {ENDDOC, true, true},
      {GETPHYSPAGESIZE, true, true},
      {GETPRINTINGOFFSET, true, true},
      {SETCOPYCOUNT, true, false},
      {15, false, false},
      {30, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.escape);
    // QUERYESCSUPPORT takes the number asked about through its input pointer, so the address of
    // the row's number is passed with its size.
    const auto* in = reinterpret_cast<LPCSTR>(&r.escape);
    EXPECT_EQ(Escape(ps, QUERYESCSUPPORT, sizeof r.escape, in, nullptr) != 0, r.ps);
    EXPECT_EQ(Escape(dot, QUERYESCSUPPORT, sizeof r.escape, in, nullptr) != 0, r.dot);
  }
  EXPECT_EQ(Escape(ps, 30, 0, nullptr, nullptr), 0);
  // The documents' escapes need a DC, not an information context.
  EXPECT_EQ(Escape(dot, STARTDOC, 3, "Doc", nullptr), SP_ERROR);
  DOCINFO info;
  EXPECT_EQ(StartDoc(dot, &info), SP_ERROR);
  EXPECT_EQ(SetAbortProc(dot, [](HDC, INT) -> BOOL { return TRUE; }), SP_ERROR);
  DeleteDC(ps);
  DeleteDC(dot);
}

TEST_F(PrinterDcTest, TheDriverStaysLoadedWhileItsDCsLive) {
  // The driver may be named as a file or as a module, and letter case matters neither there nor in
  // the device name; both contexts must share one module.
  const HDC a = CreateDC("psprint.drv", printing::kPostScriptDevice, "LPT1:", nullptr);
  const HDC b = CreateIC("PSPRINT", "postscript printer", "LPT1:", nullptr);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  const HMODULE module = GetModuleHandle("PSPRINT");
  EXPECT_NE(module, 0);
  // Each context holds one use of the module, an information context as much as a DC.
  EXPECT_EQ(GetModuleUsage(module), 2);
  DeleteDC(a);
  EXPECT_EQ(GetModuleUsage(module), 1);
  DeleteDC(b);
  EXPECT_EQ(GetModuleHandle("PSPRINT"), 0);
  // Neither a driver that is not there nor a device the driver does not know makes a DC.
  EXPECT_EQ(CreateDC("NOPRINT", "Some Printer", "LPT1:", nullptr), 0);
  EXPECT_EQ(CreateDC("PSPRINT", "Some Printer", "LPT1:", nullptr), 0);
  EXPECT_EQ(CreateDC("PSPRINT", nullptr, "LPT1:", nullptr), 0);
  // The failed calls must not leave the driver loaded after it refused the device.
  EXPECT_EQ(GetModuleHandle("PSPRINT"), 0);
  // The display keeps its own DCs.
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(display, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(Escape(display, QUERYESCSUPPORT, 0, nullptr, nullptr), 0);
  DeleteDC(display);
}

TEST_F(PrinterDcTest, DrawingOutsideADocumentGoesNowhere) {
  const std::vector<BYTE> settings = PostScriptSettings(75);
  const HDC dc = PostScriptDC(settings);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  RECT band;
  EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), SP_ERROR);
  // Drawing with no document open still reports success; its output is simply dropped, as the
  // empty first page at the end proves.
  EXPECT_TRUE(PatBlt(dc, 0, 0, 100, 100, BLACKNESS));
  EXPECT_TRUE(TextOut(dc, 10, 10, "Lost", 4));
  DOCINFO info;
  info.lpszDocName = "After";
  ASSERT_GT(StartDoc(dc, &info), 0);
  // Ends a page without StartPage or any drawing. This gives the job a blank first page, on which
  // ink from the calls before StartDoc would show.
  EXPECT_GT(EndPage(dc), 0);
  // Text reaches the page once a document is open.
  EXPECT_TRUE(TextOut(dc, 10, 10, "Kept", 4));
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  ASSERT_EQ(printing::Jobs().size(), 1u);
  ASSERT_EQ(printing::Jobs()[0].pages.size(), 2u);
  // The first page is blank, so nothing drawn before the document leaked into it; "Kept" was drawn
  // after the first EndPage and lands on the second.
  EXPECT_EQ(InkOf(printing::Jobs()[0].pages[0]), 0);
  EXPECT_GT(InkOf(printing::Jobs()[0].pages[1]), 0);
}

}  // namespace
