// The credits window: opened by its words typed with Shift and Ctrl through the one dispatch,
// the keys still reaching the accelerators; scrolling on the virtual clock, and closing and
// going by itself, by the close command or once its text has passed.
#include <memory>
#include <string>
#include <vector>

#include "app/accelerator.h"
#include "app/application.h"
#include "app/creditswindow.h"
#include "app/globaldata.h"
#include "app/keycode.h"
#include "kutils/list.h"
#include "windowfixture.h"

namespace {

using namespace wintest;
namespace input = win16::input;

// The letters typed while Shift and Ctrl are held; at a '-' Ctrl is let go for an X.
void TypeHeld(const char* pLetters) {
  input::Script({input::KeyDown(win16::VK_SHIFT), input::KeyDown(win16::VK_CONTROL)});
  for (const char* p = pLetters; *p; ++p) {
    if (*p == '-') {
      input::Script({input::KeyUp(win16::VK_CONTROL), input::KeyDown('X'), input::KeyUp('X'),
                     input::KeyDown(win16::VK_CONTROL)});
      continue;
    }
    const auto nKey = static_cast<uint8_t>(*p);
    input::Script({input::KeyDown(nKey), input::KeyUp(nKey)});
  }
  input::Script({input::KeyUp(win16::VK_CONTROL), input::KeyUp(win16::VK_SHIFT)});
}

class CreditsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE);
    pMain->SetPositionAndSize(Point(0, 0), Size(500, 400));
    pMain->Show();
    StartOver();
  }
  // The clock run on in the steps of the scroll timer, each one a timer message.
  static void RunClock(int32_t nMs) {
    for (int32_t n = 0; n < nMs; n += 30) input::Script({input::Wait(30)});
    RunScriptDispatched();
  }
  // A plain key starts the watcher afresh.
  static void StartOver() {
    input::Script({input::KeyDown('A'), input::KeyUp('A')});
    RunScriptDispatched();
  }
  void TearDown() override {
    for (CreditsWindow* p : Open()) delete p;
    pMain.reset();
    WindowTest::TearDown();
  }
  static std::vector<CreditsWindow*> Open() {
    std::vector<CreditsWindow*> a;
    const List* pList = GetGlobalData()->pSystemWindowList.get();
    for (uint32_t n = 0; pList && n < pList->Count(); ++n)
      if (auto* p = dynamic_cast<CreditsWindow*>(static_cast<Window*>(pList->GetObject(n))))
        a.push_back(p);
    return a;
  }
  // The pixels of a band of the window's client that are not its background.
  static int InkIn(Window& rWindow, int32_t nTop, int32_t nBottom) {
    const uint16_t hWnd = rWindow.GetWindowHandle();
    const win16::HDC hDC = win16::GetDC(hWnd);
    const win16::COLORREF nBack = win16::GetPixel(hDC, 0, 0);
    int nInk = 0;
    for (int32_t y = nTop; y < nBottom; ++y)
      for (int32_t x = 0; x < rWindow.GetOutputSizePixel().Width(); ++x)
        if (win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) != nBack)
          ++nInk;
    win16::ReleaseDC(hWnd, hDC);
    return nInk;
  }
  std::unique_ptr<WorkWindow> pMain;
};

TEST_F(CreditsWindowTest, TheWordsOpenTheirVariantsAndAnythingElseStartsOver) {
  struct Case {
    const char* pTyped;
    int nVariant;  // -1: nothing opens
  };
  const Case aCases[] = {
      {"QJXRW", 1},         {"BLUMQANT", 0}, {"QJX-RW", -1},  // a key without Ctrl in between
      {"QJXRA", -1},                                          // a wrong fifth letter
      {"QJXRWQJXRW", 1},                                      // twice: two windows
      {"QJXRAQJX", -1},                                       // the five letters go on to eight
      {"BLUMQANXQJXRW", 1},  // eight letters without a match start over
  };
  for (const Case& c : aCases) {
    StartOver();
    TypeHeld(c.pTyped);
    RunScriptDispatched();
    const std::vector<CreditsWindow*> aOpen = Open();
    if (c.nVariant < 0) {
      EXPECT_TRUE(aOpen.empty()) << c.pTyped;
    } else {
      ASSERT_EQ(aOpen.size(), c.pTyped == std::string("QJXRWQJXRW") ? 2u : 1u) << c.pTyped;
      CreditsWindow* p = aOpen.front();
      EXPECT_EQ(p->GetVariant(), c.nVariant == 1) << c.pTyped;
      EXPECT_STREQ(p->GetText().GetStr(), c.nVariant ? "inconsistency?!?"
                                                     : "\xDC"
                                                       "ber Kenvira");
      EXPECT_TRUE(p->IsVisible());
      EXPECT_EQ(p->GetParent(), pMain.get());
      EXPECT_EQ(p->GetScrollPos(), p->GetOutputSizePixel().Height());
      EXPECT_EQ(p->GetPosition(), pMain->OutputToScreen(Point(70, 70)));
    }
    for (CreditsWindow* p : aOpen) delete p;
  }
}

TEST_F(CreditsWindowTest, TheKeysOfTheWordStillReachTheAccelerators) {
  struct Heard {
    int32_t Selected(Accelerator*) { return ++nTimes; }
    int nTimes = 0;
  } aHeard;
  Accelerator aAccel;
  aAccel.InsertItem(1, KeyCode((KEY_A + ('Q' - 'A')) | KEY_SHIFT | KEY_CTRL));
  aAccel.PushSelectHandler(Link::Create<&Heard::Selected>(&aHeard));
  ASSERT_TRUE(Application::AddAccelerator(&aAccel, ACCEL_MODE_LOOP));
  TypeHeld("QJXRW");
  RunScriptDispatched();
  EXPECT_EQ(aHeard.nTimes, 1);
  EXPECT_EQ(Open().size(), 1u);
  Application::RemoveAccelerator(&aAccel);
}

TEST_F(CreditsWindowTest, TheTextScrollsOnTheClockAndTheWindowGoesOnceItHasPassed) {
  TypeHeld("QJXRW");
  RunScriptDispatched();
  ASSERT_EQ(Open().size(), 1u);
  CreditsWindow* p = Open().front();
  const int32_t nStart = p->GetScrollPos();
  RunClock(300);
  // One pixel each 30 ms.
  EXPECT_EQ(p->GetScrollPos(), nStart - 10);
  ASSERT_GT(p->GetTextHeight(), 0);
  // The first line has come in at the bottom; the top of the window is still empty.
  EXPECT_GT(InkIn(*p, nStart - 10, nStart), 0);
  EXPECT_EQ(InkIn(*p, 0, nStart / 2), 0);
  RunClock(30 * (nStart / 2));
  EXPECT_GT(InkIn(*p, nStart / 2 - 10, nStart / 2), 0);
  const int32_t nSteps = nStart + p->GetTextHeight();
  RunClock(30 * (nSteps - 11 - nStart / 2));
  ASSERT_EQ(Open().size(), 1u);
  RunClock(60);
  // The last line has left the top: the window hid and went with the posted event.
  EXPECT_TRUE(Open().empty());
}

TEST_F(CreditsWindowTest, TheCloseCommandHidesTheWindowAndItGoesAfterTheMessage) {
  TypeHeld("BLUMQANT");
  RunScriptDispatched();
  ASSERT_EQ(Open().size(), 1u);
  CreditsWindow* p = Open().front();
  win16::SendMessage(p->GetWindowHandle(), win16::WM_SYSCOMMAND, win16::SC_CLOSE, 0);
  // Still there while the close is handled: deleted only from the posted event.
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_FALSE(p->IsVisible());
  RunScriptDispatched();
  EXPECT_TRUE(Open().empty());
  // Two at once, each with its own timer: one closing leaves the other scrolling.
  TypeHeld("QJXRW");
  TypeHeld("QJXRW");
  RunScriptDispatched();
  ASSERT_EQ(Open().size(), 2u);
  const int32_t nStart = Open().front()->GetScrollPos();
  Open().back()->OnClose();
  RunClock(90);
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_EQ(Open().front()->GetScrollPos(), nStart - 3);
}

}  // namespace
