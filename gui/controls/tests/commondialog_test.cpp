// The printer setup, print, colour and font dialogs over the machine's common dialogs,
// answered by its script: the setup chosen reaches the printer's job setup, the print range,
// copies and collation come back, the range typed as text, the colour and the font chosen;
// and dialogs without a usable printer ask nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/globaldata.h"
#include "app/helpevent.h"
#include "controls/button.h"
#include "controls/colordialog.h"
#include "controls/printdialog.h"
#include "controltest.h"
#include "foundation/nativeobjects.h"
#include "kutils/link.h"
#include "libraryfixture.h"
#include "output/jobsetup.h"
#include "output/printer.h"
#include "win16.h"

namespace {

using controltest::Root;
using win16::modal::Answer;

// The printer reports its name together with the port, while the scripted answers and the dialog's
// text use the name alone. The tests compare against the full form.
constexpr const char* kPostScriptQueue = "PostScript Printer,LPT1:";
constexpr const char* kDotMatrixQueue = "Dot Matrix Printer,LPT2:";

class CommonDialogTest : public LibraryTest {
 protected:
  // GoogleTest builds a new fixture for each test, so the printers are in place before a test body
  // constructs its Printer.
  CommonDialogTest() { win16::printing::InstallFakePrinters(Machine()); }
  // Needs at least one question asked already, since back() on an empty list is undefined; call it
  // only after a dialog has really opened.
  static const win16::modal::Question& Last() { return win16::modal::Asked().back(); }
};

// Views the driver data inside the printer's job setup, without a copy. The tests call it anew for
// each check rather than keep the reference, as a dialog run may change the setup.
const win16::DEVMODE& ModeOf(const Printer& rPrinter) {
  return *reinterpret_cast<const win16::DEVMODE*>(rPrinter.GetJobSetup().GetDriverData());
}

// One dialog object goes through four runs: without a printer, a changed orientation, a changed
// printer, and a cancel. Each run starts from what the one before left behind, so their order
// matters.
TEST_F(CommonDialogTest, TheSetupChosenIsThePrintersJobSetup) {
  Root aRoot;
  Printer aPrinter;
  ASSERT_EQ(aPrinter.GetPrinterName(), String(kPostScriptQueue));
  PrinterSetupDialog aSetup(&aRoot, 0);
  // Without a printer nothing is asked.
  EXPECT_EQ(aSetup.Execute(), 0);
  // Execute also gives 0 for a cancel; the empty list shows that this 0 came without a dialog
  // being opened.
  EXPECT_TRUE(win16::modal::Asked().empty());
  aSetup.SetPrinter(&aPrinter);
  win16::modal::Script(
      {Answer{win16::kPrintSetupDialog, win16::IDOK, false, "Orientation=Landscape"}});
  ASSERT_EQ(aSetup.Execute(), 1);
  // Position 0 means that the text begins with the printer's name, whatever follows it.
  EXPECT_EQ(Last().text.find("PostScript Printer"), 0u);
  EXPECT_TRUE(aPrinter.IsLandscape());
  // The orientation is checked twice, through the printer's own answer and in the driver's data,
  // so that the two cannot drift apart.
  EXPECT_EQ(ModeOf(aPrinter).dmOrientation, win16::DMORIENT_LANDSCAPE);
  win16::modal::Script(
      {Answer{win16::kPrintSetupDialog, win16::IDOK, false, "Printer=Dot Matrix Printer"}});
  ASSERT_EQ(aSetup.Execute(), 1);
  EXPECT_EQ(aPrinter.GetPrinterName(), String(kDotMatrixQueue));
  EXPECT_EQ(aPrinter.GetJobSetup().GetPrinterName(), String(kDotMatrixQueue));
  // Cancelled: the printer stays as it is.
  win16::modal::Script({Answer{win16::kPrintSetupDialog, win16::IDCANCEL, false, ""}});
  EXPECT_EQ(aSetup.Execute(), 0);
  EXPECT_EQ(aPrinter.GetPrinterName(), String(kDotMatrixQueue));
  EXPECT_FALSE(aSetup.IsRunning());
  EXPECT_TRUE(Exceptions().empty());
}

// The three answers run on the same dialog object, so values that an answer leaves out show what
// is kept from the run before.
TEST_F(CommonDialogTest, PrintReturnsRangeCopiesAndCollation) {
  Root aRoot;
  Printer aPrinter;
  PrintDialog aPrint(&aRoot, 0);
  aPrint.SetPrinter(&aPrinter);
  aPrint.EnablePageNumbers(true);
  aPrint.EnableSelection(true);
  aPrint.EnableCollate(true);
  aPrint.SetMaxPage(0);  // any page number
  struct Case {
    const char* pAnswer;
    uint16_t nKind;
    const char* pRange;
    uint16_t nCopies;
    bool bCollate;
  };
  // Only the first answer gives From and To. The selection and the whole document change the kind
  // of range, but the text stays "3-700" from the first case.
  for (const Case c :
       {Case{"Range=Pages;From=3;To=700;Copies=2;Collate=1", PRINTDIALOG_RANGE, "3-700", 2, true},
        Case{"Range=Selection;Copies=3;Collate=0", PRINTDIALOG_SELECTION, "3-700", 3, false},
        Case{"Range=All;Copies=1", PRINTDIALOG_ALL, "3-700", 1, false}}) {
    win16::modal::Script({Answer{win16::kPrintDialog, win16::IDOK, false, c.pAnswer}});
    ASSERT_EQ(aPrint.Execute(), 1) << c.pAnswer;
    EXPECT_EQ(aPrint.GetRangeKind(), c.nKind) << c.pAnswer;
    EXPECT_EQ(std::string(aPrint.GetRange().GetStr()), c.pRange) << c.pAnswer;
    EXPECT_EQ(aPrint.GetCopyCount(), c.nCopies) << c.pAnswer;
    EXPECT_EQ(aPrint.IsCollate(), c.bCollate) << c.pAnswer;
    // The driver makes a single copy; the job makes them all.
    EXPECT_EQ(ModeOf(aPrinter).dmCopies, 1) << c.pAnswer;
  }
  EXPECT_EQ(aPrint.GetFirstPage(), 3);
  EXPECT_EQ(aPrint.GetLastPage(), 700);
  // Selection and page numbers not allowed, printing to a file.
  aPrint.EnablePageNumbers(false);
  aPrint.EnableSelection(false);
  win16::modal::Script({Answer{win16::kPrintDialog, win16::IDOK, false, "ToFile=1"}});
  ASSERT_EQ(aPrint.Execute(), 1);
  // The flags are those handed to the native dialog, so this checks what was asked for and not
  // what was answered.
  const uint32_t nFlags = Last().flags;
  EXPECT_EQ(nFlags & (win16::PD_NOPAGENUMS | win16::PD_NOSELECTION),
            win16::PD_NOPAGENUMS | win16::PD_NOSELECTION);
  EXPECT_TRUE(aPrinter.IsPrintToFile());
  EXPECT_EQ(aPrint.GetRangeKind(), PRINTDIALOG_ALL);
}

// Types a range into the range edit, refuses, and presses OK again; accepts the second time.
struct RangeTyper {
  PrintDialog* p = nullptr;
  int nCalls = 0;
  uint16_t nKindSeen = 0;
  std::string aRangeSeen;
  bool bPagesChecked = false;
  // Called while the native dialog is still open, which is why its window handle and controls can
  // be used here. Returning 0 keeps the dialog open, and 1 lets it end.
  int32_t Accept(PrintDialog*) {
    const uint16_t hNative = p->GetWindowHandle();
    if (nCalls++ == 0) {
      win16::SetDlgItemText(hNative, PRINTDIALOG_RANGEEDIT, "1-3,7");
      // Read straight after the text is set, with no message loop between: the edit's change must
      // itself have checked the pages button.
      bPagesChecked = win16::IsDlgButtonChecked(hNative, win16::rad3) != 0;
      // Posted and not sent, so that this OK is handled after the refusal has returned; a sent one
      // would enter Accept again from within itself.
      win16::PostMessage(hNative, win16::WM_COMMAND, win16::IDOK, 0);
      return 0;
    }
    // Recorded inside the handler to show that the new range can be read before Execute returns.
    nKindSeen = p->GetRangeKind();
    aRangeSeen = p->GetRange().GetStr();
    return 1;
  }
};

// The range starts as "2", so finding "1-3,7" afterwards proves that the typed text was read back.
// The script supplies the first OK and the handler posts the second, which makes two calls.
TEST_F(CommonDialogTest, TheRangeTypedAsTextSelectsThePagesAndComesBack) {
  Root aRoot;
  Printer aPrinter;
  PrintDialog aPrint(&aRoot, 0);
  aPrint.SetPrinter(&aPrinter);
  aPrint.EnableRangeText(true);
  aPrint.SetRangeText("2");
  RangeTyper aTyper;
  aTyper.p = &aPrint;
  aPrint.SetAcceptHdl(Link::Create<&RangeTyper::Accept>(&aTyper));
  win16::modal::Script({Answer{win16::kPrintDialog, win16::IDOK, false, "Copies=1"}});
  ASSERT_EQ(aPrint.Execute(), 1);
  EXPECT_EQ(aTyper.nCalls, 2);
  EXPECT_TRUE(aTyper.bPagesChecked);
  EXPECT_EQ(aTyper.nKindSeen, PRINTDIALOG_RANGETEXT);
  EXPECT_EQ(aTyper.aRangeSeen, "1-3,7");
  EXPECT_EQ(aPrint.GetRangeKind(), PRINTDIALOG_RANGETEXT);
  EXPECT_EQ(std::string(aPrint.GetRangeText().GetStr()), "1-3,7");
  EXPECT_EQ(std::string(aPrint.GetRange().GetStr()), "1-3,7");
}

// Opens the setup from the running print dialog, and asks for help there, before it accepts.
struct SetupOpener {
  PrintDialog* p = nullptr;
  int32_t Accept(PrintDialog*) {
    const uint16_t hNative = p->GetWindowHandle();
    // Imitates a click: the button's id is in wParam, its window in the low word of lParam, and 0,
    // the clicked notification, in the high word. SendMessage returns only when the message is
    // handled, so the setup is done before help is asked for.
    win16::SendMessage(hNative, win16::WM_COMMAND, win16::psh15,
                       win16::MAKELPARAM(win16::GetDlgItem(hNative, win16::psh15), 0));
    win16::SendMessage(hNative, win16::WM_COMMAND, win16::psh1,
                       win16::MAKELPARAM(win16::GetDlgItem(hNative, win16::psh1), 0));
    return 1;
  }
};

// Overrides the help request so that the test can count how often the native Help button reaches
// the dialog object.
struct HelpedPrint : PrintDialog {
  explicit HelpedPrint(Window* pOwner) : PrintDialog(pOwner, 0) {}
  void RequestHelp(const HelpEvent&) override { ++nHelps; }
  int nHelps = 0;
};

// The setup object is never given a printer here. That the printer still turns landscape shows
// that the print dialog lets the setup work on its own printer.
TEST_F(CommonDialogTest, TheSetupOpenedFromThePrintDialogIsTheSetupObjects) {
  Root aRoot;
  Printer aPrinter;
  HelpedPrint aPrint(&aRoot);
  aPrint.SetHelpId(77);
  PrinterSetupDialog aSetup(&aRoot, 0);
  // A control of the setup object itself, to follow where it belongs once the native dialog has
  // gone.
  PushButton aOwn(&aSetup, 0);
  aOwn.SetText("Mine");
  aOwn.Show();
  aPrint.SetPrinter(&aPrinter);
  aPrint.SetSetupDialog(&aSetup);
  SetupOpener aOpener;
  aOpener.p = &aPrint;
  aPrint.SetAcceptHdl(Link::Create<&SetupOpener::Accept>(&aOpener));
  // The setup opened from the print dialog answers the landscape.
  win16::modal::Script(
      {Answer{win16::kPrintDialog, win16::IDOK, false, "Copies=1"},
       Answer{win16::kPrintSetupDialog, win16::IDOK, false, "Orientation=Landscape"}});
  ASSERT_EQ(aPrint.Execute(), 1);
  EXPECT_EQ(aPrint.nHelps, 1);
  EXPECT_NE(Last().flags & win16::PD_SHOWHELP, 0u);
  EXPECT_TRUE(aPrinter.IsLandscape());
  // One question for the print dialog and one for the setup opened inside it.
  EXPECT_EQ(win16::modal::Asked().size(), 2u);
  // Between the runs the setup's controls are back with it.
  EXPECT_EQ(win16::GetParent(aOwn.GetWindowHandle()), aSetup.GetOwnHandle());
}

TEST_F(CommonDialogTest, AColourIsChosenFromItsInitialValue) {
  Root aRoot;
  ColorDialog aDialog(&aRoot, 0x0004);
  // The caller's 0x0004 is kept and the dialog adds 0x20, giving 0x24.
  EXPECT_EQ(aDialog.GetStyle() & 0xFF, 0x24);
  EXPECT_TRUE(aDialog.GetColor().IsUserColor());
  aDialog.SetColor(ColorFromColorRef(win16::RGB(1, 2, 3)));
  win16::modal::Script({Answer{win16::kColorDialog, win16::IDOK, false, "10,20,30"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  // The initial colour reaches the native dialog as its text, "1,2,3", although the answer then
  // replaces it with 10,20,30.
  EXPECT_EQ(Last().text, "1,2,3");
  EXPECT_EQ(aDialog.GetColor(), ColorFromColorRef(win16::RGB(10, 20, 30)));
  win16::modal::Script({Answer{win16::kColorDialog, win16::IDCANCEL, false, ""}});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(aDialog.GetColor(), ColorFromColorRef(win16::RGB(10, 20, 30)));
}

// Three runs on one object: no initial font, the font chosen before as the start, and a printer's
// fonts. The second depends on the result of the first.
TEST_F(CommonDialogTest, AFontIsChosenAndOpensTheNextDialog) {
  Root aRoot;
  FontDialog aDialog(&aRoot, 0);
  EXPECT_EQ(aDialog.GetStyle() & 0xFF, 0x20);
  // The default font opens the dialog without an initial font.
  win16::modal::Script({Answer{win16::kFontDialog, win16::IDOK, false,
                               "Face=Courier New;Style=Bold Italic;Size=14;Underline=1;"
                               "Color=255,0,0"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(Last().flags & win16::CF_INITTOLOGFONTSTRUCT, 0u);
  EXPECT_NE(Last().flags & win16::CF_SCREENFONTS, 0u);
  const Font& r = aDialog.GetFont();
  EXPECT_EQ(r.GetName(), String("Courier New"));
  // The 14 points answered become a height of 140; the width stays 0.
  EXPECT_EQ(r.GetSize(), Size(0, 140));  // tenths of a point
  EXPECT_EQ(r.GetWeight(), WeightFromWindows(700));
  EXPECT_EQ(r.GetItalic(), 2);
  EXPECT_EQ(r.GetUnderline(), FONTLINE_SINGLE);
  EXPECT_EQ(r.GetStrikeout(), FONTLINE_NONE);
  EXPECT_EQ(r.GetPitch(), 1);  // fixed
  EXPECT_EQ(r.GetColor(), ColorFromColorRef(win16::RGB(255, 0, 0)));
  // That font is the next dialog's start: its face, and the same size back.
  win16::modal::Script({Answer{win16::kFontDialog, win16::IDOK, false, "Underline=0"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  EXPECT_NE(Last().flags & win16::CF_INITTOLOGFONTSTRUCT, 0u);
  EXPECT_EQ(Last().text, "Courier New");
  // The second answer names neither face nor size, so both have to survive the way into the native
  // font structure and back: 140 must not come out as a rounded neighbour.
  EXPECT_EQ(aDialog.GetFont().GetSize(), Size(0, 140));
  EXPECT_EQ(aDialog.GetFont().GetUnderline(), FONTLINE_NONE);
  EXPECT_EQ(aDialog.GetFont().GetName(), String("Courier New"));
  // The printer's fonts need its device.
  Printer aPrinter;
  aDialog.SetPrinter(&aPrinter);
  win16::modal::Script({Answer{win16::kFontDialog, win16::IDCANCEL, false, ""}});
  EXPECT_EQ(aDialog.Execute(), 0);
  // Checked after a cancel, which is enough because the flags are set before the user answers.
  EXPECT_NE(Last().flags & win16::CF_PRINTERFONTS, 0u);
}

}  // namespace
