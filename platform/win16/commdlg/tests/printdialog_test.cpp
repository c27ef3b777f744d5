// PrintDlg: the printers of WIN.INI, the settings blocks handed back and read again, the print
// range and copies, the setup dialog and the driver's own, the default without a dialog.
#include <cstring>

#include "cdtest.h"

namespace {

using namespace cdtest;

class PrintDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    printing::InstallFakePrinters(machine_);
    pd_.lStructSize = sizeof pd_;
    pd_.hwndOwner = owner_;
    pd_.nMinPage = 1;
    pd_.nMaxPage = 9;
    pd_.nCopies = 1;
  }
  void TearDown() override {
    if (pd_.hDevMode != 0) GlobalFree(pd_.hDevMode);
    if (pd_.hDevNames != 0) GlobalFree(pd_.hDevNames);
    if (pd_.hDC != 0) DeleteDC(pd_.hDC);
  }
  DEVMODE Mode() const {
    DEVMODE dm;
    std::memcpy(&dm, GlobalLock(pd_.hDevMode), sizeof dm);
    GlobalUnlock(pd_.hDevMode);
    return dm;
  }
  // Driver, device and port of the DEVNAMES block, and its default flag.
  std::vector<std::string> Names() const {
    const auto* p = static_cast<const char*>(GlobalLock(pd_.hDevNames));
    DEVNAMES dn;
    std::memcpy(&dn, p, sizeof dn);
    std::vector<std::string> names{p + dn.wDriverOffset, p + dn.wDeviceOffset, p + dn.wOutputOffset,
                                   dn.wDefault != 0 ? "default" : ""};
    GlobalUnlock(pd_.hDevNames);
    return names;
  }
  PRINTDLG pd_;
};

TEST_F(PrintDialogTest, TheDefaultPrinterWithoutADialog) {
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNIC;
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_TRUE(modal::Asked().empty());
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"PSPRINT", printing::kPostScriptDevice, "LPT1:", "default"}));
  EXPECT_STREQ(Mode().dmDeviceName, printing::kPostScriptDevice);
  EXPECT_NE(pd_.hDC, 0);
  EXPECT_GT(GetDeviceCaps(pd_.hDC, LOGPIXELSX), 0);
  // Blocks given with PD_RETURNDEFAULT are an error.
  PRINTDLG again = pd_;
  again.hDC = 0;
  EXPECT_FALSE(PrintDlg(&again));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
}

TEST_F(PrintDialogTest, RangeAndCopiesFromAScriptedAnswer) {
  pd_.Flags = PD_NOSELECTION | PD_COLLATE;
  modal::Script({{kPrintDialog, IDOK, false, "Range=Pages;From=2;To=4;Copies=3;Collate=0"}});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(pd_.Flags & (PD_PAGENUMS | PD_SELECTION | PD_COLLATE), PD_PAGENUMS);
  EXPECT_EQ(pd_.nFromPage, 2u);
  EXPECT_EQ(pd_.nToPage, 4u);
  EXPECT_EQ(pd_.nCopies, 3u);
  EXPECT_EQ(Mode().dmCopies, 1);  // the program prints the copies
  EXPECT_EQ(modal::Asked()[0].text, std::string(printing::kPostScriptDevice) + " on LPT1:");
  // With PD_USEDEVMODECOPIES a printer that makes copies is asked to.
  pd_.Flags |= PD_USEDEVMODECOPIES;
  modal::Script({{kPrintDialog, IDOK, false, "Range=All;Copies=5"}});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(pd_.nCopies, 1u);
  EXPECT_EQ(Mode().dmCopies, 5);
  EXPECT_EQ(pd_.Flags & PD_PAGENUMS, 0u);
}

TEST_F(PrintDialogTest, APageOutsideTheRangeIsToldAndTheNextAnswerTaken) {
  modal::Script({{kPrintDialog, IDOK, false, "Range=Pages;From=1;To=12"},
                 {modal::kMessageBox, IDOK, false, ""},
                 {kPrintDialog, IDOK, false, "Range=Pages;From=1;To=9"}});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(pd_.nToPage, 9u);
  EXPECT_NE(modal::Asked()[1].text.find("between 1 and 9"), std::string::npos);
}

TEST_F(PrintDialogTest, SetupChoosesAnotherPrinterAndItsSettingsComeBackIn) {
  pd_.Flags = PD_PRINTSETUP;
  modal::Script(
      {{kPrintSetupDialog, IDOK, false,
        std::string("Printer=") + printing::kDotMatrixDevice + ";Orientation=Landscape"}});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"DOTPRINT", printing::kDotMatrixDevice, "LPT2:", ""}));
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_LANDSCAPE);
  // The blocks handed back start the next dialog: cancelling it keeps them as they were.
  modal::Reply(IDCANCEL, kPrintSetupDialog);
  EXPECT_FALSE(PrintDlg(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(modal::Asked().back().text, std::string(printing::kDotMatrixDevice) + " on LPT2:");
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_LANDSCAPE);
  // A paper of the driver is chosen by its name; the driver's own dialog asks through Options.
  modal::Script({{kPrintSetupDialog, IDOK, false, "Orientation=Portrait"}});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_STREQ(Mode().dmDeviceName, printing::kDotMatrixDevice);
  // A printer that is not installed is refused.
  modal::Script({{kPrintSetupDialog, IDOK, false, "Printer=Nowhere"}});
  EXPECT_FALSE(PrintDlg(&pd_));
  EXPECT_EQ(unanswered_.size(), 1u);
}

TEST_F(PrintDialogTest, BlocksOfAPrinterThatIsGoneAreRefused) {
  pd_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd_));
  WriteProfileString("devices", printing::kPostScriptDevice, nullptr);
  pd_.Flags = 0;
  EXPECT_FALSE(PrintDlg(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
  PRINTDLG bad = pd_;
  bad.lStructSize = 10;
  EXPECT_FALSE(PrintDlg(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

struct SetupHook {
  int inits = 0;
  LPARAM record = 0;
} setupHook;

UINT Hook(HWND, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    ++setupHook.inits;
    setupHook.record = lParam;
  }
  return 0;
}

TEST_F(PrintDialogTest, SetupOpensFromThePrintDialogByKeysWithItsHook) {
  setupHook = SetupHook{};
  pd_.Flags = PD_ENABLESETUPHOOK;
  pd_.lpfnSetupHook = Hook;
  modal::ReplyByInput(kPrintDialog);
  modal::Script({{kPrintSetupDialog, IDOK, false, "Orientation=Landscape"}});
  // Alt+S presses Setup...; once the setup dialog is done, Enter prints.
  input::Script({input::KeyDown(VK_MENU), input::KeyDown('S'), input::KeyUp('S'),
                 input::KeyUp(VK_MENU), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  ASSERT_TRUE(PrintDlg(&pd_));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{kPrintDialog, kPrintSetupDialog}));
  EXPECT_EQ(setupHook.inits, 1);
  EXPECT_EQ(setupHook.record, reinterpret_cast<LPARAM>(&pd_));
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_LANDSCAPE);
}

}  // namespace
