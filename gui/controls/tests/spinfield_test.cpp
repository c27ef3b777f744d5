// The spin field in a window driven by the machine's input script: the two windows of a
// field with buttons and their layout, steps from buttons and keys, the keys that reach the
// edit, the focus protocol that selects all on Tab and keeps the click's caret, changes
// reported to the outer field, and the field from a resource.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/windowfactory.h"
#include "controls/spinbutton.h"
#include "controls/spinfield.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::At;
using controltest::FaceChar;
using controltest::Feed;
using controltest::Hold;
using controltest::Picture;
using controltest::Pump;
using controltest::Root;
using controltest::SelfDeleter;

class SpinFieldTest : public restest::ResourceTest {
 protected:
  static void Key(uint8_t nKey) { Feed({win16::input::KeyDown(nKey), win16::input::KeyUp(nKey)}); }
};

struct Steps {
  int32_t Up(SpinField*) { return Note("Up"); }
  int32_t Down(SpinField*) { return Note("Down"); }
  int32_t First(SpinField*) { return Note("First"); }
  int32_t Last(SpinField*) { return Note("Last"); }
  int32_t Modified(Edit* p) {
    return Note((std::string("Modify:") + p->GetText().GetStr()).c_str());
  }
  int32_t Gained(Control*) { return Note("Gained"); }
  int32_t Lost(Control*) { return Note("Lost"); }
  int32_t Note(const char* p) {
    aLog.push_back(p);
    return 0;
  }
  std::vector<std::string> aLog;
};

void Attach(SpinField& rField, Steps& rSteps) {
  rField.SetUpHdl(Link::Create<&Steps::Up>(&rSteps));
  rField.SetDownHdl(Link::Create<&Steps::Down>(&rSteps));
  rField.SetFirstHdl(Link::Create<&Steps::First>(&rSteps));
  rField.SetLastHdl(Link::Create<&Steps::Last>(&rSteps));
}

TEST_F(SpinFieldTest, AFieldWithButtonsIsTwoWindowsSharingOneColumn) {
  Root aRoot;
  const int32_t cx = win16::GetSystemMetrics(win16::SM_CXVSCROLL);
  struct Case {
    int32_t nHeight;
    int32_t nUpperBottom, nLowerTop;
  };
  for (const Case c : {Case{21, 10, 10}, Case{20, 9, 10}}) {
    SpinField aField(&aRoot, SPINFIELD_BUTTONS | WB_BORDER);
    aField.SetPositionAndSize(Point(5, 5), Size(80, c.nHeight));
    aField.Show();
    Pump();
    SpinField* pInner = aField.GetInnerField();
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->GetType(), WindowType::SpinField);
    EXPECT_EQ(pInner->GetOuterField(), &aField);
    EXPECT_FALSE(pInner->HasSpinButtons());
    EXPECT_TRUE(pInner->GetKindFlags() & WK_EDIT);
    EXPECT_TRUE(aField.GetKindFlags() & WK_LIBSPINFIELD);
    EXPECT_EQ(pInner->GetPosition(), Point(0, 0));
    const int32_t e = 80 - (cx - 1);
    EXPECT_EQ(pInner->GetSize(), Size(e, c.nHeight));
    // The buttons' frames: column e-1 is hidden by the edit, the rows where they meet are
    // black in the button area.
    const std::string a = Picture(aField, FaceChar);
    const auto Row = [&](int32_t y) { return a.substr(static_cast<size_t>(y * 81), 80); };
    const std::string aLine(static_cast<size_t>(cx - 1), '#');
    EXPECT_EQ(Row(c.nUpperBottom).substr(static_cast<size_t>(e)), aLine) << c.nHeight;
    EXPECT_EQ(Row(c.nLowerTop).substr(static_cast<size_t>(e)), aLine) << c.nHeight;
    EXPECT_EQ(Row(c.nHeight - 1).substr(static_cast<size_t>(e)), aLine) << c.nHeight;
    EXPECT_NE(Row(c.nUpperBottom - 1).substr(static_cast<size_t>(e)), aLine) << c.nHeight;
    EXPECT_NE(Row(c.nLowerTop + 1).substr(static_cast<size_t>(e)), aLine) << c.nHeight;
    // The text goes to the edit.
    aField.SetText("12");
    EXPECT_STREQ(pInner->GetText().GetStr(), "12");
  }
  // Without the style bit it is the native edit itself.
  SpinField aPlain(&aRoot, 0);
  EXPECT_EQ(aPlain.GetInnerField(), nullptr);
  EXPECT_TRUE(aPlain.GetKindFlags() & WK_EDIT);
}

TEST_F(SpinFieldTest, ButtonsAndKeysStepAndOtherKeysReachTheEdit) {
  Root aRoot;
  Steps aSteps;
  SpinField aField(&aRoot, SPINFIELD_BUTTONS | WB_BORDER);
  aField.SetPositionAndSize(Point(5, 5), Size(80, 20));
  aField.Show();
  Attach(aField, aSteps);
  aField.SetText("7");
  Pump();
  using namespace win16::input;
  const win16::POINT aUpper = At(aField, 75, 4), aLower = At(aField, 75, 15),
                     aOut = At(aField, 75, 40);
  Feed({Down(aUpper.x, aUpper.y)});
  EXPECT_TRUE(aSteps.aLog.empty());
  // Held, the upper button is drawn pressed: its arrow moved down by a pixel.
  const std::string aHeld = Picture(aField, FaceChar);
  Feed({Up(aUpper.x, aUpper.y), Down(aLower.x, aLower.y), Up(aLower.x, aLower.y)});
  EXPECT_NE(Picture(aField, FaceChar), aHeld);
  // Out and in again before the release: one step; out at the release: none.
  Feed({Down(aLower.x, aLower.y), MouseMove(aOut.x, aOut.y), MouseMove(aLower.x, aLower.y),
        Up(aLower.x, aLower.y), Down(aUpper.x, aUpper.y), MouseMove(aOut.x, aOut.y),
        Up(aOut.x, aOut.y)});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Up", "Down", "Down"}));
  // The pressed button took the focus into the edit.
  EXPECT_TRUE(aField.HasFocus());
  aSteps.aLog.clear();
  Key(win16::VK_UP);
  Key(win16::VK_DOWN);
  Key(win16::VK_PRIOR);
  Key(win16::VK_NEXT);
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Up", "Down", "Last", "First"}));
  // With a modifier the key is the edit's: Shift+Up steps nothing; typing reaches the text.
  aSteps.aLog.clear();
  Feed({KeyDown(win16::VK_SHIFT), KeyDown(win16::VK_UP), KeyUp(win16::VK_UP),
        KeyUp(win16::VK_SHIFT)});
  aField.SetSelection({1, 1});
  Feed({Char('3')});
  EXPECT_TRUE(aSteps.aLog.empty());
  EXPECT_STREQ(aField.GetText().GetStr(), "73");
  // Read-only: neither buttons nor keys step.
  aField.SetReadOnly(true);
  Feed({Down(aUpper.x, aUpper.y), Up(aUpper.x, aUpper.y)});
  Key(win16::VK_UP);
  EXPECT_TRUE(aSteps.aLog.empty());
  // A field without buttons still steps with the keys.
  SpinField aPlain(&aRoot, 0);
  aPlain.SetPositionAndSize(Point(5, 40), Size(80, 20));
  aPlain.Show();
  Attach(aPlain, aSteps);
  aPlain.GrabFocus();
  Pump();
  Key(win16::VK_NEXT);
  Key(win16::VK_UP);
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"First", "Up"}));
}

TEST_F(SpinFieldTest, AHeldRepeatButtonStepsAfter340MsThenEvery60) {
  Root aRoot;
  Steps aSteps;
  SpinField aField(&aRoot, SPINFIELD_BUTTONS | SPINFIELD_REPEAT);
  aField.SetPositionAndSize(Point(5, 5), Size(80, 20));
  aField.Show();
  Attach(aField, aSteps);
  Pump();
  using namespace win16::input;
  const win16::POINT aLower = At(aField, 75, 15);
  Feed({Down(aLower.x, aLower.y)});
  Hold(330);
  EXPECT_TRUE(aSteps.aLog.empty());
  Hold(10);
  EXPECT_EQ(aSteps.aLog.size(), 1u);
  Hold(120);
  Feed({Up(aLower.x, aLower.y)});
  EXPECT_EQ(aSteps.aLog, std::vector<std::string>(4, "Down"));
  // The repeat style alone, without buttons, repeats nothing.
  SpinField aPlain(&aRoot, SPINFIELD_REPEAT);
  EXPECT_EQ(aPlain.GetInnerField(), nullptr);
  EXPECT_FALSE(aPlain.HasSpinButtons());
}

TEST_F(SpinFieldTest, TabSelectsAllAClickKeepsItsCaretAndTheOuterFieldHearsOfBoth) {
  Root aRoot;
  Steps aSteps;
  Edit aBefore(&aRoot, WB_TABSTOP);
  aBefore.SetPositionAndSize(Point(5, 5), Size(80, 20));
  aBefore.Show();
  SpinField aField(&aRoot, SPINFIELD_BUTTONS | WB_TABSTOP);
  aField.SetPositionAndSize(Point(5, 40), Size(80, 20));
  aField.Show();
  aField.SetText("123456");
  aField.SetGetFocusHdl(Link::Create<&Steps::Gained>(&aSteps));
  aField.SetLoseFocusHdl(Link::Create<&Steps::Lost>(&aSteps));
  aField.SetModifyHdl(Link::Create<&Steps::Modified>(&aSteps));
  Pump();
  // Given the focus as the keyboard gives it: the whole text is selected.
  aField.GrabFocus();
  Pump();
  EXPECT_TRUE(aField.HasFocus());
  EXPECT_EQ(aField.GetSelection(), (Selection{0, 6}));
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Gained"}));
  // Leaving collapses the selection and tells the outer field once.
  aBefore.GrabFocus();
  Pump();
  EXPECT_EQ(aField.GetSelection(), (Selection{0, 0}));
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Gained", "Lost"}));
  // A click into the text keeps the caret where it went.
  aSteps.aLog.clear();
  const win16::POINT aText = At(*aField.GetInnerField(), 2, 10);
  Feed({win16::input::Down(aText.x, aText.y), win16::input::Up(aText.x, aText.y)});
  EXPECT_TRUE(aField.HasFocus());
  EXPECT_EQ(aField.GetSelection(), (Selection{0, 0}));
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Gained"}));
  // Typing: the outer field's Modify runs.
  aSteps.aLog.clear();
  Feed({win16::input::Char('9')});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Modify:9123456"}));
}

TEST_F(SpinFieldTest, EnablingRedrawsTheArrowsInTheNewColour) {
  Root aRoot;
  SpinField aField(&aRoot, SPINFIELD_BUTTONS);
  aField.SetPositionAndSize(Point(5, 5), Size(80, 20));
  aField.Show();
  Pump();
  const auto Shadowed = [&] {
    const std::string a = Picture(aField, FaceChar);
    return std::count(a.begin(), a.end(), 's');
  };
  const auto nEnabled = Shadowed();
  aField.Enable(false);
  EXPECT_FALSE(aField.GetInnerField()->IsEnabled());
  // Both arrows, 16 pixels each, turned from black to the shadow colour.
  EXPECT_EQ(Shadowed() - nEnabled, 32);
  aField.Enable(true);
  EXPECT_EQ(Shadowed(), nEnabled);
}

TEST_F(SpinFieldTest, AStepHandlerMayDeleteTheField) {
  Root aRoot;
  using namespace win16::input;
  for (const uint32_t nHold : {0u, 400u}) {
    SelfDeleter aDeleter;
    auto* pField = new SpinField(&aRoot, SPINFIELD_BUTTONS | (nHold ? SPINFIELD_REPEAT : 0));
    aDeleter.pWindow = pField;
    pField->SetPositionAndSize(Point(5, 5), Size(80, 20));
    pField->Show();
    pField->SetDownHdl(Link::Create<&SelfDeleter::Call<SpinField>>(&aDeleter));
    Pump();
    const win16::POINT aLower = At(*pField, 75, 15);
    Feed({Down(aLower.x, aLower.y)});
    Hold(nHold);
    Feed({Up(aLower.x, aLower.y)});
    Hold(200);
    EXPECT_EQ(aDeleter.pWindow, nullptr) << nHold;
    EXPECT_EQ(aDeleter.nCalls, 1) << nHold;
  }
}

TEST_F(SpinFieldTest, TheResourceFormReadsTheEditPartIntoTheInnerEdit) {
  SetProgramResources(
      "resource SpinField 1 { word 0 word 0 0 0x0800 long 0 word 3 }\n"
      "resource SpinField 2 { word 0 word 0 0 0 long 0 word 5 }\n");
  Root aRoot;
  SpinField aField(&aRoot, ResourceId(1));
  ASSERT_NE(aField.GetInnerField(), nullptr);
  EXPECT_EQ(aField.GetMaxTextLen(), 3);
  EXPECT_EQ(aField.GetInnerField()->GetMaxTextLen(), 3);
  EXPECT_TRUE(aField.IsVisible());
  std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, WindowType::SpinField, ResourceId(2)));
  auto* pPlain = dynamic_cast<SpinField*>(p.get());
  ASSERT_NE(pPlain, nullptr);
  EXPECT_FALSE(pPlain->HasSpinButtons());
  EXPECT_EQ(pPlain->GetMaxTextLen(), 5);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
