// The framework's input dialog: a confirmed run hands back what the edit field holds, a
// cancelled one leaves the text as it was.
#include <string>

#include "controls/button.h"
#include "controls/edit.h"
#include "frameworkfixture.h"
#include "modalsteps.h"
#include "tavfrm/frameworkinputdialog.h"

namespace {

using InputDialogTest = FrameworkTest;

TEST_F(InputDialogTest, AConfirmedRunGivesTheTextAndACancelledOneKeepsIt) {
  FrameworkInputDialog aDialog(nullptr, 0);
  aDialog.SetText("Password");
  aDialog.SetLabel("User");
  aDialog.SetMaxTextLen(0);
  aDialog.SetInput("guest");
  String aShown;
  ModalSteps aOk({[&] {
    aShown = aDialog.GetEdit().GetText();
    EXPECT_TRUE(aDialog.GetEdit().HasFocus());
    aDialog.GetEdit().SetText("admin");
    aDialog.GetOKButtonControl().Click();
  }});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(aShown, String("guest"));
  EXPECT_EQ(aDialog.GetInput(), String("admin"));

  ModalSteps aCancel({[&] {
    aDialog.GetEdit().SetText("typed");
    aDialog.GetCancelButtonControl().Click();
  }});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(aDialog.GetInput(), String("admin"));

  // A limit stops the typing.
  aDialog.SetMaxTextLen(3);
  aDialog.SetInput("");
  ModalSteps aCut({[&] {
                     for (char c : std::string("abcd"))
                       win16::input::Script({win16::input::Char(static_cast<uint8_t>(c))});
                   },
                   [&] { aDialog.GetOKButtonControl().Click(); }});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(aDialog.GetInput(), String("abc"));
}

}  // namespace
