// The row height and column width dialogs and the parameter dialog.
#include <string>

#include "app/messagedialog.h"
#include "core/tests/tbxcontentfixture.h"
#include "foundation/mapmode.h"
#include "views/dialogs/browsesizedialog.h"
#include "views/dialogs/parameterdialog.h"
#include "views/dialogs/parameterprompt.h"
#include "win16.h"

namespace {

// The module is in its slot, as when the views run their dialogs.
using SizeDialogTest = ContentTest;

// The user's click: the box changes, then its owner hears of it.
void Switch(CheckBox& rBox, bool bOn) {
  rBox.Check(bOn);
  rBox.Click();
}

TEST_F(SizeDialogTest, TheFieldShowsTenthsOfAMillimetreAsCentimetres) {
  BrowseSizeDialog aDialog(&MainWindow(), 100, true);
  EXPECT_EQ(aDialog.GetField().GetUnit(), FUNIT_CM);
  EXPECT_EQ(aDialog.GetField().GetDecimalDigits(), 2);
  EXPECT_EQ(Str(aDialog.GetField().GetText()), "1.00cm");
  EXPECT_EQ(aDialog.GetValue(), 100);
  // The grid turns the logic value into pixels in tenths of a millimetre.
  const Size aPixels = MainWindow().LogicToPixel(Size(0, aDialog.GetValue()), MapMode(MAP_10TH_MM));
  const win16::HDC hScreen = win16::GetDC(0);
  const int32_t nPerInch = win16::GetDeviceCaps(hScreen, win16::LOGPIXELSY);
  win16::ReleaseDC(0, hScreen);
  EXPECT_NEAR(aPixels.Height(), nPerInch / 2.54, 1.0) << nPerInch;
  // Typed in, 1.00 cm is the same value; the range keeps 0 (the default) to 10 cm.
  aDialog.GetField().SetText("1.00cm");
  aDialog.GetField().Reformat();
  EXPECT_EQ(aDialog.GetValue(), 100);
  EXPECT_EQ(aDialog.GetField().GetMin(), 0);
  EXPECT_EQ(aDialog.GetField().GetMax(), 1000);
  aDialog.GetField().SetValue(0);
  EXPECT_EQ(aDialog.GetValue(), 0);
  BrowseSizeDialog aWidth(&MainWindow(), 0, false);
  EXPECT_EQ(aWidth.GetField().GetMax(), 5000);
}

TEST_F(SizeDialogTest, TheDefaultSwitchShowsTheDefaultAndThenThePreviousValue) {
  struct Case {
    bool bRowHeight;
    int32_t nDefault;
  };
  for (const Case& c : {Case{true, 45}, Case{false, 227}}) {
    BrowseSizeDialog aDialog(&MainWindow(), 80, c.bRowHeight);
    aDialog.GetField().SetValue(120);  // the user changed it before switching
    Switch(aDialog.GetDefaultSwitch(), true);
    EXPECT_TRUE(aDialog.GetDefaultSwitch().IsChecked());
    EXPECT_EQ(aDialog.GetValue(), c.nDefault);
    Switch(aDialog.GetDefaultSwitch(), false);
    EXPECT_FALSE(aDialog.GetDefaultSwitch().IsChecked());
    EXPECT_EQ(aDialog.GetValue(), 120);
  }
}

TEST_F(SizeDialogTest, TheParameterPromptShowsTheNameAndGivesTheTypedValue) {
  {
    ParameterDialog aDialog(&MainWindow(), "who");
    EXPECT_EQ(Str(aDialog.GetNameText().GetText()), "who");
  }
  ParameterPrompt aDialogPrompt;
  String aValue("Ann");
  // The proposal is selected in the edit, so that what the user types replaces it.
  win16::input::Script({win16::input::Wait(30), win16::input::Char('C'), win16::input::Char('y')});
  aDialogs.Expect();
  ASSERT_TRUE(aDialogPrompt.AskValue(&MainWindow(), "who", aValue));
  ASSERT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_EQ(aDialogs.aShown[0].aTitle, "Parameter Input");
  EXPECT_TRUE(aDialogs.aShown[0].HasText("who"));
  EXPECT_EQ(Str(aValue), "Cy");
  aDialogs.Expect(0x1B);
  aValue = "Bob";
  EXPECT_FALSE(aDialogPrompt.AskValue(&MainWindow(), "who", aValue));
  EXPECT_EQ(Str(aValue), "Bob");
}

}  // namespace
