// The framework's input dialog: typed text comes back on OK only, and a password edit shows
// no character of what was typed.
#include <memory>
#include <string>

#include "app/systemwindow.h"
#include "controls/edit.h"
#include "frameworkfixture.h"
#include "tavfrm/inputdialog.h"
#include "win16.h"

namespace {

namespace input = win16::input;

// Each character becomes a script entry of its own, waiting in order until a dialog runs. The cast
// keeps characters above 127 from turning negative.
void Type(const char* pText) {
  for (const char* p = pText; *p; ++p) input::Script({input::Char(static_cast<uint8_t>(*p))});
}

void Press(uint8_t nKey) { input::Script({input::KeyDown(nKey), input::KeyUp(nKey)}); }

class InputDialogTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE);
    pMain->Show();
  }
  void TearDown() override {
    // The window has to go while the library still runs: the base TearDown ends the library and
    // then counts the GDI objects left.
    pMain.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<WorkWindow> pMain;
};

TEST_F(InputDialogTest, TheTypedTextComesBackOnOKAndNotOnCancel) {
  InputDialog aDialog(pMain.get(), 0);
  aDialog.SetText(String("Log on"));
  aDialog.SetPrompt(String("User name"));
  EXPECT_STREQ(aDialog.GetPrompt().GetStr(), "User name");
  EXPECT_FALSE(aDialog.IsPassword());
  // The keys are scripted before Execute, which returns only once the dialog has closed.
  Type("maria");
  Press(win16::VK_RETURN);
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_STREQ(aDialog.GetValue().GetStr(), "maria");
  aDialog.SetValue(String());
  Type("nobody");
  Press(win16::VK_ESCAPE);
  EXPECT_EQ(aDialog.Execute(), 0);
  // Nothing scripted is left over, so each run took its text and its closing key.
  EXPECT_EQ(input::Pending(), 0u);
  EXPECT_EQ(input::ExhaustedCount(), 0);
  EXPECT_TRUE(App().aExceptions.empty());
}

TEST_F(InputDialogTest, APasswordEditKeepsTheTextButShowsStars) {
  InputDialog aDialog(pMain.get(), INPUTDIALOG_PASSWORD);
  EXPECT_TRUE(aDialog.IsPassword());
  const uint16_t hEdit = aDialog.GetEdit().GetWindowHandle();
  EXPECT_EQ(win16::SendMessage(hEdit, win16::EM_GETPASSWORDCHAR, 0, 0), '*');
  // With a limit of 4, "secret" keeps s, e, c and r, and the last two characters are dropped.
  aDialog.SetMaxTextLen(4);
  Type("secret");
  Press(win16::VK_RETURN);
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_STREQ(aDialog.GetValue().GetStr(), "secr");
  // A dialog without the flag answers 0, which shows that the star comes from INPUTDIALOG_PASSWORD
  // and is no default.
  InputDialog aPlain(pMain.get(), 0);
  EXPECT_EQ(win16::SendMessage(aPlain.GetEdit().GetWindowHandle(), win16::EM_GETPASSWORDCHAR, 0, 0),
            0);
}

}  // namespace
