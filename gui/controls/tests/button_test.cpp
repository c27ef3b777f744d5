// The button family in a window driven by the machine's input script: radio groups that keep
// one button checked, check and tri-state boxes with their states, the click link and the
// standard buttons acting without one, the resource fields, and the check mark as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/helpevent.h"
#include "app/systemwindowevents.h"
#include "app/windowfactory.h"
#include "controls/button.h"
#include "controls/morebutton.h"
#include "controltest.h"
#include "pixelmask.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

// What the buttons' click links hear.
struct Clicks {
  int32_t Clicked(Button* p) {
    aFrom.push_back(p);
    return nAnswer;
  }
  std::vector<Button*> aFrom;
  int32_t nAnswer = 7;
};

using controltest::ClickOn;
using controltest::Picture;
using controltest::Root;
using controltest::Style;

class ButtonTest : public restest::ResourceTest {
 protected:
  template <class T>
  static void Place(T& rControl, int32_t nY) {
    rControl.SetPositionAndSize(Point(10, nY), Size(80, 14));
    rControl.Show();
  }
};

TEST_F(ButtonTest, RadioGroupsKeepOneButtonCheckedWithinTheirGroupMarks) {
  Root aRoot;
  RadioButton a0(&aRoot, 0), a1(&aRoot, 0), a2(&aRoot, 0);
  CheckBox aBreak(&aRoot, 0);
  RadioButton b0(&aRoot, 0), b1(&aRoot, 0);
  RadioButton* aAll[] = {&a0, &a1, &a2, &b0, &b1};
  // The first radio button after another kind starts a group; the next ones continue it.
  constexpr uint32_t kStart = win16::WS_GROUP | win16::WS_TABSTOP;
  const uint32_t aStarts[] = {kStart, 0, 0, kStart, 0};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Style(*aAll[n]) & kStart, aStarts[n]) << n;
  EXPECT_NE(Style(aBreak) & win16::WS_GROUP, 0u);
  struct Step {
    int nButton;
    bool bCheck;
    const char* pStates;  // a0 a1 a2 | b0 b1
  };
  const Step aSteps[] = {
      {1, true, "010|00"},  {2, true, "001|00"}, {3, true, "001|10"},
      {0, true, "100|10"},  {4, true, "100|01"}, {0, true, "100|01"},
      {0, false, "000|01"}, {2, true, "001|01"}, {3, true, "001|10"},
  };
  for (const Step& s : aSteps) {
    aAll[s.nButton]->Check(s.bCheck);
    std::string aStates;
    for (int n = 0; n < 5; ++n)
      aStates += std::string(n == 3 ? "|" : "") + (aAll[n]->IsChecked() ? "1" : "0");
    EXPECT_EQ(aStates, s.pStates) << s.nButton << " " << s.bCheck;
  }
  // The unchecked ones on the way lost their tab stop; the checked one keeps the group's stop.
  EXPECT_EQ(Style(a0) & win16::WS_TABSTOP, 0u);
  EXPECT_NE(Style(a2) & win16::WS_TABSTOP, 0u);
}

TEST_F(ButtonTest, ClicksByTheScriptReachTheLinkOnlyForAChangeOfARadioButton) {
  Root aRoot;
  Clicks aHeard;
  const Link aLink = Link::Create<&Clicks::Clicked>(&aHeard);
  RadioButton a0(&aRoot, 0), a1(&aRoot, 0);
  CheckBox aBox(&aRoot, 0);
  TriStateBox aTri(&aRoot, 0);
  PushButton aPush(&aRoot, 0);
  int32_t nY = 5;
  for (Button* p : std::initializer_list<Button*>{&a0, &a1, &aBox, &aTri, &aPush}) {
    p->SetClickHdl(aLink);
    Place(*p, nY);
    nY += 20;
  }
  a0.Check();
  struct Case {
    Button* pTarget;
    const char* pStates;  // a0 a1 box tri
    bool bHeard;
  };
  const Case aCases[] = {
      {&a1, "0100", true},  // the unchecked radio button: checked, heard
      // The checked one again: it stays checked, and the native button reports the click, so
      // the link hears it as well.
      {&a1, "0100", true},
      {&a0, "1000", true},
      {&aBox, "1010", true},
      {&aBox, "1000", true},
      {&aTri, "1001", true},
      {&aTri, "1002", true},
      {&aTri, "1000", true},
      {&aPush, "1000", true},
  };
  for (const Case& c : aCases) {
    aHeard.aFrom.clear();
    ClickOn(*c.pTarget);
    const std::string aStates = std::string(a0.IsChecked() ? "1" : "0") +
                                (a1.IsChecked() ? "1" : "0") + (aBox.IsChecked() ? "1" : "0") +
                                std::to_string(aTri.GetState());
    EXPECT_EQ(aStates, c.pStates) << static_cast<int>(c.pTarget->GetType()) << " " << aStates;
    EXPECT_EQ(aHeard.aFrom, c.bHeard ? std::vector<Button*>{c.pTarget} : std::vector<Button*>{})
        << aStates;
  }
  EXPECT_EQ(aPush.Click(), 7);
  Button aPlain(&aRoot, 0);
  EXPECT_EQ(aPlain.Click(), 0);
}

TEST_F(ButtonTest, TheThirdStateComesAndGoesWithItsFlag) {
  Root aRoot;
  TriStateBox aTri(&aRoot, 0);
  CheckBox aBox(&aRoot, 0);
  EXPECT_TRUE(aTri.IsTriStateEnabled());
  aTri.SetState(STATE_DONTKNOW);
  EXPECT_EQ(aTri.GetState(), STATE_DONTKNOW);
  EXPECT_EQ(Style(aTri) & 0x0F, win16::BS_AUTO3STATE);
  // Switching off leaves the third state and refuses it from then on.
  aTri.EnableTriState(false);
  EXPECT_EQ(aTri.GetState(), STATE_NOCHECK);
  EXPECT_EQ(Style(aTri) & 0x0F, win16::BS_AUTOCHECKBOX);
  aTri.SetState(STATE_CHECK);
  aTri.SetState(STATE_DONTKNOW);
  EXPECT_EQ(aTri.GetState(), STATE_CHECK);
  aTri.EnableTriState(true);
  aTri.SetState(STATE_DONTKNOW);
  EXPECT_EQ(aTri.GetState(), STATE_DONTKNOW);
  // A check box counts the third state as checked.
  win16::SendMessage(aBox.GetWindowHandle(), win16::BM_SETCHECK, STATE_DONTKNOW, 0);
  EXPECT_TRUE(aBox.IsChecked());
  aBox.Check(false);
  EXPECT_FALSE(aBox.IsChecked());
}

TEST_F(ButtonTest, ResourceFieldsSetTheStatesAndTheFactoryBuildsEachKind) {
  // Window part: device word, flags, options, style, help id; then the kind's own words.
  SetProgramResources(
      "resource RadioButton 1 { word 0 word 0 0 0 long 0 word 1 }\n"
      "resource RadioButton 2 { word 0 word 0 0 0 long 0 word 1 }\n"
      "resource CheckBox 3 { word 0 word 0 0 0 long 0 word 1 }\n"
      "resource TriStateBox 4 { word 0 word 0 0 0 long 0 word 2 word 1 }\n"
      "resource TriStateBox 5 { word 0 word 0 0 0 long 0 word 2 word 0 }\n"
      "resource TriStateBox 6 { word 0 word 0 0 0 long 0 }\n"
      "resource PushButton 7 { word 0 word 0 0 0 long 0 }\n"
      "resource OKButton 8 { word 0 word 0 0 0 long 0 }\n"
      "resource CancelButton 9 { word 0 word 0 0 0 long 0 }\n"
      "resource HelpButton 10 { word 0 word 0 0 0 long 0 }\n"
      "resource Button 11 { word 0 word 0 0 0 long 0 }\n");
  Root aRoot;
  RadioButton aFirst(&aRoot, ResourceId(1));
  RadioButton aSecond(&aRoot, ResourceId(2));
  EXPECT_FALSE(aFirst.IsChecked());  // the second one's check took the group over
  EXPECT_TRUE(aSecond.IsChecked());
  CheckBox aBox(&aRoot, ResourceId(3));
  EXPECT_TRUE(aBox.IsChecked());
  TriStateBox aOff(&aRoot, ResourceId(4));
  EXPECT_EQ(aOff.GetState(), STATE_NOCHECK);
  EXPECT_FALSE(aOff.IsTriStateEnabled());
  TriStateBox aOn(&aRoot, ResourceId(5));
  EXPECT_EQ(aOn.GetState(), STATE_DONTKNOW);
  TriStateBox aBare(&aRoot, ResourceId(6));
  EXPECT_EQ(aBare.GetState(), STATE_NOCHECK);
  EXPECT_TRUE(aBare.IsTriStateEnabled());
  struct Kind {
    WindowType eType;
    uint16_t nRes;
  };
  for (const Kind k : {Kind{WindowType::PushButton, 7}, Kind{WindowType::OKButton, 8},
                       Kind{WindowType::CancelButton, 9}, Kind{WindowType::HelpButton, 10},
                       Kind{WindowType::Button, 11}, Kind{WindowType::RadioButton, 1},
                       Kind{WindowType::CheckBox, 3}, Kind{WindowType::TriStateBox, 5}}) {
    std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, k.eType, ResourceId(k.nRes)));
    ASSERT_NE(dynamic_cast<Button*>(p.get()), nullptr) << static_cast<int>(k.eType);
    EXPECT_EQ(p->GetType(), k.eType);
  }
  EXPECT_TRUE(Exceptions().empty());
}

// OK, Cancel, Help and More are named by the application's international settings, with a
// help text each; a text of their resource still takes the place of the name.
TEST_F(ButtonTest, StandardButtonsAreNamedByTheInternationalSettings) {
  SetProgramResources(
      "resource OKButton 1 { word 0 word 0 0 0 long 0 }\n"
      "resource CancelButton 2 { word 0 word 0x0080 0 0 long 0 string \"Stop\" }\n");
  Root aRoot;
  const International* pIntn = Application::GetInternational();
  ASSERT_NE(pIntn, nullptr);
  OKButton aOK(&aRoot, 0);
  CancelButton aCancel(&aRoot, 0);
  HelpButton aHelp(&aRoot, 0);
  MoreButton aMore(&aRoot, 0);
  const struct {
    Window* pButton;
    const char* pText;
    uint16_t nText;
  } aCases[] = {{&aOK, "OK", INTN_MESSAGE_OK},
                {&aCancel, "Cancel", INTN_MESSAGE_CANCEL},
                {&aHelp, "Help", INTN_MESSAGE_HELP},
                {&aMore, "More", INTN_MESSAGE_MORE}};
  for (const auto& c : aCases) {
    EXPECT_EQ(std::string(c.pButton->GetText().GetStr()), c.pText);
    EXPECT_FALSE(c.pButton->GetHelpText().IsEmpty()) << c.pText;
    EXPECT_TRUE(c.pButton->GetHelpText() ==
                pIntn->GetMessageText(c.nText + INTN_MESSAGE_HELPTEXT))
        << c.pText;
  }
  OKButton aFromResource(&aRoot, ResourceId(1));
  EXPECT_STREQ(aFromResource.GetText().GetStr(), "OK");
  CancelButton aOwnText(&aRoot, ResourceId(2));
  EXPECT_STREQ(aOwnText.GetText().GetStr(), "Stop");
  // Settings of another language name them in it.
  Application::SetInternational(International(LANGUAGE_GERMAN));
  CancelButton aGerman(&aRoot, 0);
  EXPECT_STREQ(aGerman.GetText().GetStr(), "Abbrechen");
  EXPECT_TRUE(Exceptions().empty());
}

// A top-level window that may be closed, as the work windows will be.
struct Closeable : Window, SystemWindowEvents {
  Closeable() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE) {}
  bool OnClose() override {
    ++nCloses;
    return bAgree;
  }
  bool bAgree = true;
  bool IsCloseable() const override { return bCloseable; }
  int nCloses = 0;
  bool bCloseable = true;
};

TEST_F(ButtonTest, StandardButtonsActByThemselvesOnlyWithoutALink) {
  Closeable aFrame;
  ASSERT_TRUE(aFrame.IsTopLevel());
  OKButton aOK(&aFrame, 0);
  CancelButton aCancel(&aFrame, 0);
  EXPECT_EQ(aOK.Click(), 1);
  EXPECT_EQ(aCancel.Click(), 1);
  EXPECT_EQ(aFrame.nCloses, 2);
  // The window's answer is the button's.
  aFrame.bAgree = false;
  EXPECT_EQ(aOK.Click(), 0);
  EXPECT_EQ(aFrame.nCloses, 3);
  aFrame.bAgree = true;
  aFrame.bCloseable = false;
  EXPECT_EQ(aOK.Click(), 1);
  EXPECT_EQ(aFrame.nCloses, 3);
  // With a link the link decides.
  Clicks aHeard;
  aHeard.nAnswer = 0;
  aFrame.bCloseable = true;
  aOK.SetClickHdl(Link::Create<&Clicks::Clicked>(&aHeard));
  EXPECT_EQ(aOK.Click(), 0);
  EXPECT_EQ(aFrame.nCloses, 3);
  // Inside a plain child window there is nothing to end.
  Window aPlain(&aFrame, 0);
  CancelButton aInner(&aPlain, 0);
  EXPECT_EQ(aInner.Click(), 1);
  EXPECT_EQ(aFrame.nCloses, 3);

  struct Help : HelpButton {
    explicit Help(Window* p) : HelpButton(p, 0) {}
    void RequestHelp(const HelpEvent& r) override {
      nMode = r.nMode;
      bFlag = GetGlobalData()->bHelpRequest;
    }
    uint16_t nMode = 0;
    uint8_t bFlag = 0;
  } aHelp(&aFrame);
  EXPECT_EQ(aHelp.Click(), 1);
  EXPECT_EQ(aHelp.nMode, HELPMODE_CONTEXT);
  EXPECT_EQ(aHelp.bFlag, 1);
  EXPECT_EQ(GetGlobalData()->bHelpRequest, 0);
}

TEST_F(ButtonTest, ACheckedBoxShowsItsMarkAndAnUncheckedOneDoesNot) {
  Root aRoot;
  CheckBox aBox(&aRoot, 0);
  Place(aBox, 5);
  aBox.SetText("Box");
  // The box alone: the text lies beyond it.
  aBox.SetPositionAndSize(Point(10, 5), Size(14, 14));
  const std::string aOff = Picture(aBox, &BlackAsHash);
  aBox.Check();
  const std::string aOn = Picture(aBox, &BlackAsHash);
  // The box at the left edge, empty, then crossed.
  const char* const kBox =
      "#############.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#...........#.\n"
      "#############.\n"
      "..............\n";
  const char* const kCrossed =
      "#############.\n"
      "##.........##.\n"
      "#.#.......#.#.\n"
      "#..#.....#..#.\n"
      "#...#...#...#.\n"
      "#....#.#....#.\n"
      "#.....#.....#.\n"
      "#....#.#....#.\n"
      "#...#...#...#.\n"
      "#..#.....#..#.\n"
      "#.#.......#.#.\n"
      "##.........##.\n"
      "#############.\n"
      "..............\n";
  EXPECT_EQ(aOff, kBox);
  EXPECT_EQ(aOn, kCrossed);
  aBox.Check(false);
  EXPECT_EQ(Picture(aBox, &BlackAsHash), kBox);
}

}  // namespace
