// Dialogs built from resources with an edit and the standard buttons, driven by the machine's
// input script: a modal dialog answers the code of the button that ended it and its edit keeps
// what was typed; a modeless dialog takes Tab, Enter and Escape through the one dispatch.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "app/globaldata.h"
#include "app/idlehandler.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;

// A dialog of 200 by 100 titled "Name" with an edit, OK as default button and Cancel.
constexpr const char* kDialogBody =
    " { word 0 word 0x00F0 0x0002 %STYLE% long 0 long 200 long 100\n"
    "  word 3\n"
    "  embed Edit 2 { word 0 word 0x0036 0 0 long 0 long 10 long 10 long 100 long 14 }\n"
    "  embed OKButton 3 { word 0 word 0x00B6 0 0x0100 long 0 long 10 long 40 long 50 long 14\n"
    "                     string \"OK\" }\n"
    "  embed CancelButton 4 { word 0 word 0x00B6 0 0 long 0 long 70 long 40 long 50 long 14\n"
    "                         string \"Cancel\" }\n"
    "  string \"Name\" }\n";

std::string DialogResource(const char* pKind, uint16_t nId, uint16_t nStyle) {
  std::string a = std::string("resource ") + pKind + " " + std::to_string(nId) + kDialogBody;
  a.replace(a.find("%STYLE%"), 7, std::to_string(nStyle));
  return a;
}

std::vector<input::Step> Keys(std::initializer_list<uint8_t> aKeys) {
  std::vector<input::Step> a;
  for (uint8_t n : aKeys) {
    a.push_back(input::KeyDown(n));
    a.push_back(input::KeyUp(n));
  }
  return a;
}

void Feed(const std::vector<input::Step>& rSteps) {
  for (const input::Step& r : rSteps) input::Script({r});
}

void Type(const char* pText) {
  for (const char* p = pText; *p; ++p) input::Script({input::Char(static_cast<uint8_t>(*p))});
}

// The pump of the application's loop: every message through the one dispatch.
void Dispatch() {
  win16::MSG aMsg;
  for (;;) {
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) DispatchOneMessage(&aMsg);
    if (!input::FeedNext()) break;
  }
}

class DialogTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    SetProgramResources(DialogResource("ModalDialog", 1, WB_MOVEABLE | WB_CLOSEABLE) +
                        DialogResource("ModelessDialog", 2, WB_MOVEABLE | WB_CLOSEABLE));
  }
  static Edit* EditOf(Window& rDialog) { return dynamic_cast<Edit*>(rDialog.GetChild(0)); }
  static std::string FocusName(Window& rDialog) {
    const uint16_t hFocus = win16::GetFocus();
    const char* aNames[] = {"edit", "ok", "cancel"};
    for (uint16_t n = 0; n < rDialog.GetChildCount() && n < 3; ++n)
      if (rDialog.GetChild(n)->GetWindowHandle() == hFocus) return aNames[n];
    return hFocus ? "other" : "none";
  }
};

TEST_F(DialogTest, AModalDialogAnswersTheButtonThatEndedItAndKeepsWhatWasTyped) {
  controltest::Root aRoot;
  ModalDialog aDialog(&aRoot, ResourceId(1));
  ASSERT_EQ(aDialog.GetChildCount(), 3);
  ASSERT_NE(EditOf(aDialog), nullptr);
  EXPECT_EQ(aDialog.GetOKButton(), aDialog.GetChild(1));
  EXPECT_EQ(aDialog.GetCancelButton(), aDialog.GetChild(2));
  EXPECT_EQ(aDialog.GetDefaultButtonId(), aDialog.GetChild(1)->nControlId);
  EXPECT_FALSE(aDialog.IsVisible());
  const uint16_t hConstructed = aDialog.GetWindowHandle();

  struct Case {
    const char* pTyped;
    std::vector<input::Step> aKeys;
    int16_t nResult;
  };
  const Case aCases[] = {
      {"abc", Keys({win16::VK_RETURN}), 1},                              // the default button
      {"de", Keys({win16::VK_ESCAPE}), 0},                               // the cancel button
      {"x", Keys({win16::VK_TAB, win16::VK_RETURN}), 1},                 // OK has the focus
      {"y", Keys({win16::VK_TAB, win16::VK_TAB, win16::VK_RETURN}), 0},  // Cancel has it
      {"z", Keys({win16::VK_TAB, win16::VK_TAB, win16::VK_SPACE}), 0},
  };
  for (const Case& c : aCases) {
    EditOf(aDialog)->SetText(String());
    Type(c.pTyped);
    Feed(c.aKeys);
    EXPECT_EQ(aDialog.Execute(), c.nResult) << c.pTyped;
    EXPECT_FALSE(aDialog.IsInExecute());
    EXPECT_EQ(input::Pending(), 0u) << c.pTyped;
    // The dialog has its first window and its controls back, with what was typed.
    EXPECT_EQ(aDialog.GetWindowHandle(), hConstructed);
    EXPECT_FALSE(aDialog.IsVisible());
    EXPECT_EQ(win16::GetParent(EditOf(aDialog)->GetWindowHandle()), hConstructed);
    EXPECT_STREQ(EditOf(aDialog)->GetText().GetStr(), c.pTyped);
  }
  EXPECT_EQ(input::ExhaustedCount(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(DialogTest, AClickOnCancelEndsTheDialogAndACancelLinkKeepsItOpen) {
  controltest::Root aRoot;
  ModalDialog aDialog(&aRoot, ResourceId(1));
  auto* pCancel = dynamic_cast<CancelButton*>(aDialog.GetCancelButton());
  ASSERT_NE(pCancel, nullptr);
  struct Clicker {
    int32_t Clicked(Button*) { return ++nClicks; }
    int nClicks = 0;
  } aHeard;
  pCancel->SetClickHdl(Link::Create<&Clicker::Clicked>(&aHeard));
  // Placed, so that the button's place on the screen is known before the dialog runs.
  aDialog.SetPosition(Point(80, 80));
  win16::POINT aCancel{95, 47}, aOK{35, 47};
  win16::ClientToScreen(aDialog.GetWindowHandle(), &aCancel);
  win16::ClientToScreen(aDialog.GetWindowHandle(), &aOK);
  // With a link Cancel only reports the click; a click on OK then ends with OK.
  input::Script({input::Down(aCancel.x, aCancel.y), input::Up(aCancel.x, aCancel.y),
                 input::Down(aOK.x, aOK.y), input::Up(aOK.x, aOK.y)});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(aHeard.nClicks, 1);
  pCancel->SetClickHdl(Link());
  input::Script({input::Down(aCancel.x, aCancel.y), input::Up(aCancel.x, aCancel.y)});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(input::Pending(), 0u);
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(DialogTest, AModelessDialogTakesTabEnterAndEscapeThroughTheOneDispatch) {
  controltest::Root aRoot;
  win16::SetFocus(aRoot.GetWindowHandle());
  ModelessDialog aDialog(&aRoot, ResourceId(2));
  EXPECT_TRUE(aDialog.IsVisible());
  EXPECT_EQ(GetGlobalData()->pDialogWindow, &aDialog);
  Dispatch();
  EXPECT_EQ(FocusName(aDialog), "edit");
  Type("hi");
  Feed(Keys({win16::VK_TAB}));
  Dispatch();
  EXPECT_EQ(FocusName(aDialog), "ok");
  Feed(Keys({win16::VK_TAB}));
  Dispatch();
  EXPECT_EQ(FocusName(aDialog), "cancel");
  Feed(Keys({win16::VK_TAB}));
  Dispatch();
  EXPECT_EQ(FocusName(aDialog), "edit");
  EXPECT_STREQ(EditOf(aDialog)->GetText().GetStr(), "hi");
  // Enter presses the default OK, which closes the window that is not modal.
  Feed(Keys({win16::VK_RETURN}));
  Dispatch();
  EXPECT_FALSE(aDialog.IsVisible());
  aDialog.Show();
  win16::SetFocus(EditOf(aDialog)->GetWindowHandle());
  Feed(Keys({win16::VK_ESCAPE}));
  Dispatch();
  EXPECT_FALSE(aDialog.IsVisible());
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

}  // namespace
