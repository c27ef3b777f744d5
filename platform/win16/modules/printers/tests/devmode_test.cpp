// The drivers as modules and their ExtDeviceMode: the block's size and layout, the merge of an
// input block, the settings kept in the profile, and the setup dialog on scripted answers.
#include <cstring>

#include "printfixture.h"

using namespace win16;

namespace {

using DevModeTest = PrintTest;

constexpr const char* kPs = printing::kPostScriptDevice;
constexpr const char* kDot = printing::kDotMatrixDevice;

// Runs ExtDeviceMode into a block of 128 bytes, more than the 76 and 74 the drivers need, and
// hands back the whole block. It starts as 0xCD, so a byte still 0xCD shows that the driver did
// not write there. The driver's return value goes to result, since a failed or cancelled call
// still returns a block.
std::vector<BYTE> Out(BoundDriver& d, const char* device, const char* port, const DEVMODE* in,
                      WORD mode, INT* result, LPCSTR profile = nullptr) {
  std::vector<BYTE> block(128, 0xCD);
  *result = d.extDeviceMode(0, d.module, reinterpret_cast<DEVMODE*>(block.data()), device, port, in,
                            profile, mode);
  return block;
}

// Views the bytes as a DEVMODE without copying them, so the reference holds only as long as the
// vector lives and is not reassigned.
const DEVMODE& Dm(const std::vector<BYTE>& block) {
  return *reinterpret_cast<const DEVMODE*>(block.data());
}

TEST_F(DevModeTest, DriversAreModulesOfTheMachineOnlyOnceRegistered) {
  {
    // The inner scope ends this binding before the second machine is made.
    BoundDriver ps("PSPRINT.DRV");
    ASSERT_GE(ps.module, 33);
    EXPECT_NE(ps.extDeviceMode, nullptr);
    EXPECT_NE(ps.deviceCapabilities, nullptr);
    // Names bind without regard to case, and the ordinals of the printer-driver entries.
    EXPECT_EQ(GetProcAddress(ps.module, "ExtDeviceMode"),
              reinterpret_cast<FARPROC>(ps.extDeviceMode));
    EXPECT_EQ(GetProcAddress(ps.module, MAKEINTRESOURCE(90)),
              reinterpret_cast<FARPROC>(ps.extDeviceMode));
    EXPECT_EQ(GetProcAddress(ps.module, MAKEINTRESOURCE(91)),
              reinterpret_cast<FARPROC>(ps.deviceCapabilities));
  }
  // Nothing registers the drivers on this second machine, so the load that worked above now gives
  // an error code below 32, and no DC can be made.
  Machine bare;
  EXPECT_LT(LoadLibrary("PSPRINT.DRV"), 32);
  EXPECT_EQ(CreateDC("PSPRINT", kPs, "LPT1:", nullptr), 0);
}

TEST_F(DevModeTest, DefaultBlockHasTheWindows31LayoutAndTheDriversOwnBytes) {
  BoundDriver ps("PSPRINT.DRV");
  // Mode 0 asks for the size alone and needs no output block: 68 public bytes and 8 of the
  // driver's own make 76.
  EXPECT_EQ(ps.extDeviceMode(0, ps.module, nullptr, kPs, "LPT1:", nullptr, nullptr, 0), 76);
  INT result = 0;
  const std::vector<BYTE> block = Out(ps, kPs, "LPT1:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_EQ(result, IDOK);
  // The device name fills a field of 32 bytes: 18 characters, then 14 zeros that the driver must
  // write over the 0xCD filling.
  std::vector<BYTE> expected(32, 0);
  std::memcpy(expected.data(), "PostScript Printer", 18);
  // The 44 bytes after the name, low byte first, so 0x2C, 0x01 is 300. They start at offset 32,
  // which puts dmYResolution at 64, the driver's own bytes at 68 and the language level at 72. The
  // tests below rely on those offsets.
  const BYTE rest[] = {
      0x0A, 0x03, 0x10, 0x03, 68, 0x00, 8,    0x00,  // DEVMODE and driver versions, size, extra
      0x0F, 0x2F, 0x00, 0x00,                        // dmFields
      1,    0,    9,    0,    0,  0,    0,    0,     // portrait, A4, no length, no width
      0,    0,    1,    0,    1,  0,                 // scale, copies, upper tray
      0x2C, 0x01, 1,    0,    0,  0,    0x2C, 0x01,  // 300 dpi, black and white, 300 down
      0,    0,                                       // TrueType option
      'P',  'S',  'P',  'R',  2,  0,    0,    0,     // language level 2, no job time-out
  };
  expected.insert(expected.end(), std::begin(rest), std::end(rest));
  EXPECT_EQ(std::vector<BYTE>(block.begin(), block.begin() + 76), expected);
  EXPECT_EQ(block[76], 0xCD);  // nothing written past the block

  BoundDriver dot("DOTPRINT.DRV");
  // This driver has 6 bytes of its own: 68 + 6 = 74.
  EXPECT_EQ(dot.extDeviceMode(0, dot.module, nullptr, kDot, "LPT2:", nullptr, nullptr, 0), 74);
  const std::vector<BYTE> d = Out(dot, kDot, "LPT2:", nullptr, DM_OUT_BUFFER, &result);
  // Neither DM_COPIES nor DM_COLOR is among the fields, in line with the single copy and the
  // missing colour that DeviceCapabilities reports for this printer.
  EXPECT_EQ(Dm(d).dmFields, DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH |
                                DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_YRESOLUTION);
  EXPECT_EQ(Dm(d).dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(Dm(d).dmDefaultSource, DMBIN_TRACTOR);
  EXPECT_EQ(Dm(d).dmPrintQuality, 120);
  EXPECT_EQ(Dm(d).dmYResolution, 144);
}

TEST_F(DevModeTest, UnknownDevicesAndMissingOutputFail) {
  BoundDriver ps("PSPRINT.DRV");
  INT result = 0;
  Out(ps, "Other Printer", "LPT1:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_LT(result, 0);
  // The name is a real device, but it belongs to the other driver.
  EXPECT_LT(ps.extDeviceMode(0, ps.module, nullptr, kDot, "LPT1:", nullptr, nullptr, 0), 0);
  // The device is known here; the call fails because the mode asks for output and there is no
  // block to take it.
  EXPECT_LT(ps.extDeviceMode(0, ps.module, nullptr, kPs, "LPT1:", nullptr, nullptr, DM_OUT_BUFFER),
            0);
  // Letter case of the device name does not matter.
  Out(ps, "POSTSCRIPT PRINTER", "LPT1:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_EQ(result, IDOK);
}

// The merge of an input block: what its dmFields name and the driver can print is taken, the
// rest passes over.
TEST_F(DevModeTest, InputFieldsAreTakenWhenNamedAndPrintable) {
  // One input and what must come of it. The fields are kept apart from the setter so that a case
  // can set a value without naming it in dmFields, or name one the driver has to refuse.
  struct Case {
    const char* what;
    DWORD fields;
    void (*set)(DEVMODE&);
    void (*check)(const DEVMODE&);
  };
  // Where a value is refused, the check expects the driver's default: portrait, A4, the upper tray
  // or 300 dpi. Copies are the exception: they are brought into the range 1 to 99, so 500 gives 99
  // and 0 gives 1.
  const Case cases[] = {
      {"landscape", DM_ORIENTATION, [](DEVMODE& d) { d.dmOrientation = DMORIENT_LANDSCAPE; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmOrientation, DMORIENT_LANDSCAPE); }},
      {"a field not named", 0, [](DEVMODE& d) { d.dmOrientation = DMORIENT_LANDSCAPE; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmOrientation, DMORIENT_PORTRAIT); }},
      {"bad orientation", DM_ORIENTATION, [](DEVMODE& d) { d.dmOrientation = 3; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmOrientation, DMORIENT_PORTRAIT); }},
      {"a paper it has", DM_PAPERSIZE, [](DEVMODE& d) { d.dmPaperSize = DMPAPER_LEGAL; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmPaperSize, DMPAPER_LEGAL); }},
      {"a paper it lacks", DM_PAPERSIZE, [](DEVMODE& d) { d.dmPaperSize = DMPAPER_CSHEET; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmPaperSize, DMPAPER_A4); }},
      {"a user size", DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH,
       [](DEVMODE& d) {
         d.dmPaperSize = DMPAPER_USER;
         d.dmPaperLength = 2000;
         d.dmPaperWidth = 1500;
       },
       [](const DEVMODE& d) {
         EXPECT_EQ(d.dmPaperSize, DMPAPER_USER);
         EXPECT_EQ(d.dmPaperLength, 2000);
         EXPECT_EQ(d.dmPaperWidth, 1500);
       }},
      {"a length overrides the paper's", DM_PAPERSIZE | DM_PAPERLENGTH,
       [](DEVMODE& d) {
         d.dmPaperSize = DMPAPER_A5;
         d.dmPaperLength = 1500;
       },
       [](const DEVMODE& d) {
         // A5 is 1480 x 2100. With the length replaced by 1500 the sheet is no longer A5, so it
         // becomes a user size that keeps the width of the named paper.
         EXPECT_EQ(d.dmPaperSize, DMPAPER_USER);
         EXPECT_EQ(d.dmPaperLength, 1500);
         EXPECT_EQ(d.dmPaperWidth, 1480);
       }},
      {"zero length and width leave the paper", 0x040F,
       [](DEVMODE& d) { d.dmPaperSize = DMPAPER_LETTER; },
       [](const DEVMODE& d) {
         // Zero means that no measure is given, so the paper stays Letter and does not turn into a
         // user size.
         EXPECT_EQ(d.dmPaperSize, DMPAPER_LETTER);
         EXPECT_EQ(d.dmPaperLength, 0);
       }},
      {"a size beyond the extents", DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH,
       [](DEVMODE& d) {
         d.dmPaperSize = DMPAPER_LETTER;
         // The longest sheet this driver takes is 4318, so 9000 is refused, while the paper named
         // beside it is still taken.
         d.dmPaperLength = 9000;
       },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmPaperSize, DMPAPER_LETTER); }},
      {"copies above the most", DM_COPIES, [](DEVMODE& d) { d.dmCopies = 500; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmCopies, 99); }},
      {"no copies", DM_COPIES, [](DEVMODE& d) { d.dmCopies = 0; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmCopies, 1); }},
      {"a bin it has", DM_DEFAULTSOURCE, [](DEVMODE& d) { d.dmDefaultSource = DMBIN_MANUAL; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmDefaultSource, DMBIN_MANUAL); }},
      {"a bin it lacks", DM_DEFAULTSOURCE, [](DEVMODE& d) { d.dmDefaultSource = DMBIN_TRACTOR; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmDefaultSource, DMBIN_UPPER); }},
      {"draft as a resolution code", DM_PRINTQUALITY | DM_YRESOLUTION,
       [](DEVMODE& d) {
         // The quality is a code here, not a number of dots. It comes back as the code, with no
         // vertical resolution beside it, instead of being turned into dpi.
         d.dmPrintQuality = DMRES_DRAFT;
         d.dmYResolution = 0;
       },
       [](const DEVMODE& d) {
         EXPECT_EQ(d.dmPrintQuality, DMRES_DRAFT);
         EXPECT_EQ(d.dmYResolution, 0);
       }},
      {"a resolution it has", DM_PRINTQUALITY | DM_YRESOLUTION,
       [](DEVMODE& d) {
         d.dmPrintQuality = 150;
         d.dmYResolution = 150;
       },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmPrintQuality, 150); }},
      {"a resolution it lacks", DM_PRINTQUALITY, [](DEVMODE& d) { d.dmPrintQuality = 600; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmPrintQuality, 300); }},
      {"colour", DM_COLOR, [](DEVMODE& d) { d.dmColor = DMCOLOR_COLOR; },
       [](const DEVMODE& d) { EXPECT_EQ(d.dmColor, DMCOLOR_COLOR); }},
  };
  BoundDriver ps("PSPRINT.DRV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DEVMODE in;
    in.dmSpecVersion = DM_SPECVERSION;
    // The size has to be set for the block to count at all: one that is too short is passed over
    // as a whole, as the next test shows.
    in.dmSize = sizeof(DEVMODE);
    in.dmFields = c.fields;
    c.set(in);
    INT result = 0;
    const std::vector<BYTE> out = Out(ps, kPs, "LPT1:", &in, DM_IN_BUFFER | DM_OUT_BUFFER, &result);
    // A refused value is no failure; the call still returns IDOK.
    EXPECT_EQ(result, IDOK);
    c.check(Dm(out));
  }
}

TEST_F(DevModeTest, FieldsBeyondTheInputsSizeAndForeignPrivateBytesAreNotRead) {
  BoundDriver ps("PSPRINT.DRV");
  std::vector<BYTE> own = SettingsOf("PSPRINT.DRV", kPs, "LPT1:", [](DEVMODE& d) {
    d.dmCopies = 7;
    d.dmColor = DMCOLOR_COLOR;
  });
  // Written straight into the bytes, because this setting lies behind the public DEVMODE and has
  // no field there.
  own[72] = 1;  // language level 1, after the signature
  INT result = 0;
  // A Windows 3.0 block ends before dmYResolution: its copies count, what lies beyond not.
  DEVMODE old = *AsDevMode(own);
  // Offset 64 is where dmYResolution starts, so the field is named in dmFields but lies outside
  // the block. The 150 must be ignored and the default of 300 stay.
  old.dmSize = 64;
  old.dmFields = DM_COPIES | DM_YRESOLUTION;
  old.dmYResolution = 150;
  std::vector<BYTE> out = Out(ps, kPs, "LPT1:", &old, DM_IN_BUFFER | DM_OUT_BUFFER, &result);
  EXPECT_EQ(Dm(out).dmCopies, 7);
  EXPECT_EQ(Dm(out).dmYResolution, 300);
  // Its own bytes count in its own block for its own device.
  out = Out(ps, kPs, "LPT1:", AsDevMode(own), DM_IN_BUFFER | DM_OUT_BUFFER, &result);
  EXPECT_EQ(out[72], 1);
  // Another driver's version, or another device's name, keeps the defaults.
  std::vector<BYTE> foreign = own;
  // The driver's own version is 0x0310. Under another version its private bytes could have another
  // meaning, so they are not taken over.
  reinterpret_cast<DEVMODE*>(foreign.data())->dmDriverVersion = 0x0200;
  out = Out(ps, kPs, "LPT1:", AsDevMode(foreign), DM_IN_BUFFER | DM_OUT_BUFFER, &result);
  EXPECT_EQ(out[72], 2);
  EXPECT_EQ(Dm(out).dmCopies, 7);  // the public fields still count
  // Starting again from the unchanged block restores the driver version, so the device name is the
  // one difference tested.
  foreign = own;
  std::strcpy(reinterpret_cast<DEVMODE*>(foreign.data())->dmDeviceName, "Other");
  out = Out(ps, kPs, "LPT1:", AsDevMode(foreign), DM_IN_BUFFER | DM_OUT_BUFFER, &result);
  EXPECT_EQ(out[72], 2);
  // A block too short to be one is passed over as a whole.
  DEVMODE tiny = *AsDevMode(own);
  // Forty bytes end just before dmFields at offset 40, so the block cannot even say which fields
  // it sets. Its 7 copies are not taken, yet the call succeeds with the defaults.
  tiny.dmSize = 40;
  out = Out(ps, kPs, "LPT1:", &tiny, DM_IN_BUFFER | DM_OUT_BUFFER, &result);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Dm(out).dmCopies, 1);
}

TEST_F(DevModeTest, InputAndOutputMayBeOneBlock) {
  BoundDriver ps("PSPRINT.DRV");
  std::vector<BYTE> block = SettingsOf("PSPRINT.DRV", kPs, "LPT1:", [](DEVMODE& d) {
    d.dmOrientation = DMORIENT_LANDSCAPE;
    d.dmPaperSize = DMPAPER_LETTER;
  });
  // One pointer serves as input and output. A driver that wrote its defaults to the output before
  // it had read the input would lose the landscape and the Letter paper checked below.
  auto* dm = reinterpret_cast<DEVMODE*>(block.data());
  EXPECT_EQ(
      ps.extDeviceMode(0, ps.module, dm, kPs, "LPT1:", dm, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER),
      IDOK);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
}

TEST_F(DevModeTest, UpdateKeepsTheSettingsInTheProfileSectionOfDeviceAndPort) {
  BoundDriver ps("PSPRINT.DRV");
  const std::vector<BYTE> in = SettingsOf("PSPRINT.DRV", kPs, "LPT1:", [](DEVMODE& d) {
    d.dmOrientation = DMORIENT_LANDSCAPE;
    d.dmCopies = 3;
  });
  // There is no DM_OUT_BUFFER in the mode, so the missing output block is no error here.
  EXPECT_EQ(ps.extDeviceMode(0, ps.module, nullptr, kPs, "LPT1:", AsDevMode(in), nullptr,
                             DM_IN_BUFFER | DM_UPDATE),
            IDOK);
  // The profile holds the plain DEVMODE numbers: 2 is DMORIENT_LANDSCAPE.
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "Orientation", ""), "2");
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "Copies", ""), "3");
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "PaperLength", "none"),
            "none");  // kept for a user-defined size only
  INT result = 0;
  // No input block is given, so landscape and 3 copies can only come from the profile written
  // above.
  std::vector<BYTE> out = Out(ps, kPs, "LPT1:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_EQ(Dm(out).dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Dm(out).dmCopies, 3);
  // Each port keeps its own; a value the driver cannot take leaves the default.
  out = Out(ps, kPs, "FILE:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_EQ(Dm(out).dmOrientation, DMORIENT_PORTRAIT);
  // 77 is not among the papers this driver lists, so the block falls back to A4.
  WriteProfileString("PostScript Printer,LPT1:", "Paper", "77");
  out = Out(ps, kPs, "LPT1:", nullptr, DM_OUT_BUFFER, &result);
  EXPECT_EQ(Dm(out).dmPaperSize, DMPAPER_A4);
  // A profile file of the caller's takes the place of WIN.INI.
  ps.extDeviceMode(0, ps.module, nullptr, kPs, "LPT1:", AsDevMode(in), "PRINT.INI",
                   DM_IN_BUFFER | DM_UPDATE);
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "Copies", "", "PRINT.INI"), "3");
}

TEST_F(DevModeTest, PromptShowsTheSettingsAndTakesTheAnswersChanges) {
  BoundDriver ps("PSPRINT.DRV");
  modal::Answer ok;
  ok.kind = printing::kSetupDialog;
  ok.result = IDOK;
  // Pairs of key and value parted by semicolons; a space after a semicolon is allowed. Settings
  // that are not mentioned stay as they were. The last key reaches one of the driver's own bytes,
  // checked at offset 72.
  ok.text = "Orientation=2; Copies=4;LanguageLevel=1";
  // The answer has to be queued before the call, since the dialog takes it while ExtDeviceMode
  // runs.
  modal::Script({ok});
  INT result = 0;
  const std::vector<BYTE> out =
      Out(ps, kPs, "LPT1:", nullptr, DM_IN_PROMPT | DM_OUT_BUFFER | DM_UPDATE, &result);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Dm(out).dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Dm(out).dmCopies, 4);
  EXPECT_EQ(out[72], 1);
  ASSERT_EQ(modal::Asked().size(), 1u);
  const modal::Question& q = modal::Asked()[0];
  EXPECT_EQ(q.kind, printing::kSetupDialog);
  EXPECT_EQ(q.title, "PostScript Printer on LPT1:");
  // The question carries the settings as they stood before the answer: still portrait, one copy
  // and language level 2. Paper 9 is A4.
  EXPECT_EQ(q.text,
            "Orientation=1;Paper=9;Copies=1;Source=1;Resolution=300;YResolution=300;Color=1;"
            "LanguageLevel=2;JobTimeout=0");
  EXPECT_EQ(q.flags, DWORD{DM_IN_PROMPT | DM_OUT_BUFFER | DM_UPDATE});
  EXPECT_TRUE(unanswered_.empty());
  // DM_UPDATE stores the settings as the answer changed them, not as the dialog first showed them.
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "Copies", ""), "4");
}

TEST_F(DevModeTest, CancelLeavesOutputAndProfileAlone) {
  BoundDriver ps("PSPRINT.DRV");
  modal::Reply(IDCANCEL, printing::kSetupDialog);
  INT result = 0;
  const std::vector<BYTE> out =
      Out(ps, kPs, "LPT1:", nullptr, DM_IN_PROMPT | DM_OUT_BUFFER | DM_UPDATE, &result);
  EXPECT_EQ(result, IDCANCEL);
  // A block that had been written would start with the 'P' of the device name.
  EXPECT_EQ(out[0], 0xCD);
  // Nothing was stored despite DM_UPDATE, so the lookup gives the default passed in.
  EXPECT_EQ(ProfileValue("PostScript Printer,LPT1:", "Orientation", "none"), "none");
}

TEST_F(DevModeTest, UnfitAnswersFailTheDialogAndSayWhy) {
  BoundDriver ps("PSPRINT.DRV");
  // An answer that the setup dialog cannot use. When queue is false no answer is scripted, and the
  // dialog finds none.
  struct Case {
    const char* what;
    bool queue;
    modal::Answer answer;
  };
  const Case cases[] = {
      {"none left", false, {}},
      {"another box's", true, {modal::kMessageBox, IDOK, false, ""}},
      {"by input", true, {printing::kSetupDialog, 0, true, ""}},
      {"an unknown key", true, {printing::kSetupDialog, IDOK, false, "Staple=1"}},
      {"a value it cannot take", true, {printing::kSetupDialog, IDOK, false, "Paper=999"}},
      {"a key of the other driver",
       true,
       {printing::kSetupDialog, IDOK, false, "Unidirectional=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is emptied for each case so that the check below can demand exactly one new entry.
    unanswered_.clear();
    if (c.queue) modal::Script({c.answer});
    INT result = 0;
    const std::vector<BYTE> out =
        Out(ps, kPs, "LPT1:", nullptr, DM_IN_PROMPT | DM_OUT_BUFFER, &result);
    EXPECT_LT(result, 0);
    // A failed dialog, like a cancelled one, leaves the output block unwritten.
    EXPECT_EQ(out[0], 0xCD);
    ASSERT_EQ(unanswered_.size(), 1u);
    EXPECT_NE(unanswered_[0].find("PostScript Printer on LPT1:"), std::string::npos);
    // The question is recorded even when no fitting answer was found, and is marked as not
    // answered.
    EXPECT_FALSE(modal::Asked().back().answered);
    // What was meant for another box stays for it.
    if (c.queue && c.answer.kind == modal::kMessageBox) {
      EXPECT_EQ(modal::Pending(), 1u);
      modal::Answer taken;
      modal::Question q;
      q.kind = modal::kMessageBox;
      // Taking the message box's answer here also clears it away, so that it is not left over for
      // the cases that follow.
      EXPECT_TRUE(modal::Take(q, &taken));
    }
  }
}

}  // namespace
