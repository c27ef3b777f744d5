// The message loop: its end, the input queries, the idle handlers on the virtual clock and
// the filters of the one dispatch.
#include <algorithm>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/idlehandler.h"
#include "app/keycode.h"
#include "app/keyevent.h"
#include "app/systemwindow.h"
#include "eventfixture.h"
#include "kutils/link.h"
#include "output/printsupport.h"
#include "windowfixture.h"

namespace {

struct IdleRecorder {
  std::vector<uint32_t> aTicks;
  int32_t Ran(Application*) {
    aTicks.push_back(win16::GetTickCount());
    return 0;
  }
  Link Hdl() { return Link::Create<&IdleRecorder::Ran>(this); }
};

class MessageLoopTest : public EventTest {
 protected:
  // Moves the clock a millisecond at a time, the loop taking what falls due.
  void RunLoop(uint32_t nMs) {
    for (uint32_t n = 0; n < nMs; ++n) {
      aMachine.Advance(1);
      while (Application::AnyInput(INPUT_ANY)) Application::ProcessPendingMessage();
    }
  }
};

TEST_F(MessageLoopTest, TheLoopEndsOnQuitAndAQuitTakenElsewhereIsNotLost) {
  // Told to end already: Execute returns at once.
  Global().bQuit = 1;
  Application::Execute();
  EXPECT_FALSE(Application::IsInExecute());
  Global().bQuit = 0;
  // A quit message ends the loop without marking the end.
  Application::Quit();
  Application::Execute();
  EXPECT_EQ(Global().bQuit, 0);
  // Taken by a single-message call, it marks the end, which the main loop then sees.
  Application::Quit();
  Application::ProcessPendingMessage();
  EXPECT_EQ(Global().bQuit, 1);
  Application::Execute();
  // With the end marked, Yield waits for nothing.
  Application::Yield();
  EXPECT_EQ(Application::GetDispatchLevel(), 0);
  // A quit message that Yield takes marks the end as well.
  Global().bQuit = 0;
  Application::Quit();
  Application::Yield();
  EXPECT_EQ(Global().bQuit, 1);
}

constexpr win16::UINT kLevelMessage = win16::WM_USER + 5;
std::vector<std::pair<uint32_t, uint16_t>> aLevelsSeen;  // (what came, the dispatch level)

// Records each message it is sent with the dispatch level; the first one takes the next
// message in a nested call.
win16::LRESULT LevelProc(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                         win16::LPARAM lParam) {
  if (nMsg == kLevelMessage || nMsg == win16::WM_KEYDOWN) {
    aLevelsSeen.emplace_back(nMsg == kLevelMessage ? wParam : 0x1000 + wParam,
                             Application::GetDispatchLevel());
    if (nMsg == kLevelMessage && wParam == 1) Application::ProcessPendingMessage();
  }
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

// A shown window of the recording procedure.
win16::HWND MakeLevelWindow() {
  win16::WNDCLASS aClass;
  aClass.lpfnWndProc = &LevelProc;
  aClass.lpszClassName = "LevelWindow";
  win16::RegisterClass(&aClass);
  return win16::CreateWindow("LevelWindow", nullptr, win16::WS_POPUP | win16::WS_VISIBLE, 0, 0, 50,
                             50, 0, 0, 0, nullptr);
}

TEST_F(MessageLoopTest, YieldTakesOneMessageWaitingForInputOnTheClockAndNestedCallsCount) {
  const win16::HWND hWnd = MakeLevelWindow();
  Pump();
  win16::SetFocus(hWnd);
  aLevelsSeen.clear();
  win16::PostMessage(hWnd, kLevelMessage, 1, 0);
  win16::PostMessage(hWnd, kLevelMessage, 2, 0);
  win16::PostMessage(hWnd, kLevelMessage, 3, 0);
  // One message, and the one its handler takes inside it, one level deeper.
  Application::Yield();
  EXPECT_EQ(aLevelsSeen, (std::vector<std::pair<uint32_t, uint16_t>>{{1, 1}, {2, 2}}));
  EXPECT_EQ(Application::GetDispatchLevel(), 0);
  Application::Yield();
  EXPECT_EQ(aLevelsSeen.back(), (std::pair<uint32_t, uint16_t>{3, 1}));
  // With nothing waiting Yield waits: the key comes 200 ms later on the machine's clock.
  aLevelsSeen.clear();
  const uint32_t nStart = win16::GetTickCount();
  win16::input::Script({win16::input::Wait(200), win16::input::KeyDown('A')});
  Application::Yield();
  EXPECT_GE(win16::GetTickCount() - nStart, 200u);
  EXPECT_EQ(aLevelsSeen, (std::vector<std::pair<uint32_t, uint16_t>>{{0x1000 + 'A', 1}}));
  EXPECT_EQ(Global().bQuit, 0);
  win16::DestroyWindow(hWnd);
}

TEST_F(MessageLoopTest, ThePrinterPumpDispatchesAsTheLoopAndLeavesTheQuitMessage) {
  const win16::HWND hWnd = MakeLevelWindow();
  Pump();
  aLevelsSeen.clear();
  win16::PostMessage(hWnd, kLevelMessage, 7, 0);
  // Through the library's dispatch, one level deep, as the main loop takes it.
  EXPECT_TRUE(ProcessPrintMessage());
  EXPECT_EQ(aLevelsSeen, (std::vector<std::pair<uint32_t, uint16_t>>{{7, 1}}));
  EXPECT_FALSE(ProcessPrintMessage());
  // A posted event reaches its handler there too.
  IdleRecorder aEvent;
  ASSERT_NE(Application::PostUserEventLink(aEvent.Hdl(), 0), nullptr);
  EXPECT_TRUE(ProcessPrintMessage());
  EXPECT_EQ(aEvent.aTicks.size(), 1u);
  // The quit message stays for the main loop.
  Application::Quit();
  EXPECT_FALSE(ProcessPrintMessage());
  win16::MSG aMsg;
  EXPECT_TRUE(win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE));
  EXPECT_EQ(aMsg.message, static_cast<win16::UINT>(win16::WM_QUIT));
  win16::DestroyWindow(hWnd);
}

TEST_F(MessageLoopTest, ThePrinterDialogsBelongToTheDialogParentElseTheMainWindow) {
  EXPECT_EQ(GetPrintMainWindow(), 0);
  EXPECT_EQ(GetPrintDialogParent(), 0);
  WorkWindow aMain(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  EXPECT_EQ(GetPrintMainWindow(), aMain.GetWindowHandle());
  EXPECT_EQ(GetPrintDialogParent(), aMain.GetWindowHandle());
  WorkWindow aOther(nullptr, WB_MOVEABLE);
  Global().pDefDialogParent = &aOther;
  EXPECT_EQ(GetPrintDialogParent(), aOther.GetWindowHandle());
  EXPECT_EQ(GetPrintMainWindow(), aMain.GetWindowHandle());
  Global().pDefDialogParent = nullptr;
}

TEST_F(MessageLoopTest, AnyInputLooksAtTheKindsAskedFor) {
  const win16::HWND hWnd = MakeTestWindow();
  Pump();
  struct Case {
    uint16_t nMsg;
    uint16_t wParam;
    uint16_t nKinds;
    bool bAnswer;
  };
  const Case aCases[] = {
      {win16::WM_KEYDOWN, win16::VK_SHIFT, INPUT_KEYBOARD, false},
      {win16::WM_KEYDOWN, 'A', INPUT_KEYBOARD, true},
      // A modifier ends the search before the other kinds are looked at.
      {win16::WM_KEYDOWN, win16::VK_CONTROL, INPUT_KEYBOARD | INPUT_OTHER, false},
      {win16::WM_TIMER, 1, INPUT_ANY, true},
      {win16::WM_TIMER, 1, INPUT_MOUSE, false},
      {win16::WM_TIMER, 1, INPUT_TIMER, true},
      {win16::WM_MOUSEMOVE, 0, INPUT_MOUSE, true},
      {win16::WM_COMMAND, 0, INPUT_MOUSE | INPUT_KEYBOARD | INPUT_PAINT | INPUT_TIMER, false},
      {win16::WM_COMMAND, 0, INPUT_OTHER, true},
  };
  for (const Case& r : aCases) {
    win16::PostMessage(hWnd, r.nMsg, r.wParam, 0);
    EXPECT_EQ(Application::AnyInput(r.nKinds), r.bAnswer) << r.nMsg << " " << r.nKinds;
    Pump();
  }
  EXPECT_FALSE(Application::AnyInput(INPUT_ANY));
  win16::DestroyWindow(hWnd);
}

TEST_F(MessageLoopTest, IdleHandlersRunByTheirPriorityOnlyWhileNoInputWaits) {
  IdleRecorder aEvery, aThird;
  EXPECT_FALSE(Application::InsertIdleHdl(aEvery.Hdl(), 0));
  EXPECT_TRUE(Application::InsertIdleHdl(aEvery.Hdl(), 1));
  EXPECT_FALSE(Application::InsertIdleHdl(aEvery.Hdl(), 2));
  EXPECT_TRUE(Application::InsertIdleHdl(aThird.Hdl(), 3));
  const uint32_t nStart = win16::GetTickCount();
  RunLoop(350 * 6 + 10);
  ASSERT_EQ(aEvery.aTicks.size(), 6u);
  EXPECT_EQ(aEvery.aTicks[0] - nStart, 350u);
  ASSERT_EQ(aThird.aTicks.size(), 2u);
  EXPECT_EQ(aThird.aTicks[0] - nStart, 3 * 350u);
  EXPECT_EQ(aThird.aTicks[1] - nStart, 6 * 350u);

  // A key, a mouse message or a paint dispatched 300 ms into a wait puts the next idle tick
  // 350 ms after it.
  const win16::HWND hWnd = MakeTestWindow();
  for (const win16::UINT nMsg : {win16::WM_KEYDOWN, win16::WM_MOUSEMOVE, win16::WM_PAINT}) {
    // From an idle tick on.
    aEvery.aTicks.clear();
    while (aEvery.aTicks.empty()) RunLoop(1);
    aEvery.aTicks.clear();
    RunLoop(300);
    const uint32_t nInput = win16::GetTickCount();
    if (nMsg == win16::WM_PAINT)
      win16::InvalidateRect(hWnd, nullptr, win16::FALSE);
    else
      win16::PostMessage(hWnd, nMsg, 'A', 0);
    Application::ProcessPendingMessage();
    RunLoop(400);
    ASSERT_EQ(aEvery.aTicks.size(), 1u) << nMsg;
    // The timer is driven by the one Windows timer, which may fire a millisecond late.
    EXPECT_GE(aEvery.aTicks[0] - nInput, 350u) << nMsg;
    EXPECT_LE(aEvery.aTicks[0] - nInput, 352u) << nMsg;
  }

  Application::RemoveIdleHdl(aEvery.Hdl());
  Application::RemoveIdleHdl(aThird.Hdl());
  EXPECT_FALSE(Global().pIdleHandler->IsTimerActive());
  win16::DestroyWindow(hWnd);
}

TEST_F(MessageLoopTest, AnIdlePassStopsAtTheFirstWaitingMessage) {
  const win16::HWND hWnd = MakeTestWindow();
  Pump();
  // The first handler posts a message: the second waits for the next pass, which comes
  // 350 ms after the interruption.
  struct Poster {
    win16::HWND hTarget;
    int nRuns = 0;
    int32_t Ran(Application*) {
      if (++nRuns == 1) win16::PostMessage(hTarget, win16::WM_COMMAND, 0, 0);
      return 0;
    }
  } aPoster{hWnd};
  IdleRecorder aSecond;
  // A new handler goes in front of the last one of its priority.
  ASSERT_TRUE(Application::InsertIdleHdl(aSecond.Hdl(), 1));
  ASSERT_TRUE(Application::InsertIdleHdl(Link::Create<&Poster::Ran>(&aPoster), 1));
  const uint32_t nStart = win16::GetTickCount();
  RunLoop(360);
  EXPECT_EQ(aPoster.nRuns, 1);
  EXPECT_TRUE(aSecond.aTicks.empty());
  RunLoop(350);
  ASSERT_EQ(aSecond.aTicks.size(), 1u);
  EXPECT_GE(aSecond.aTicks[0] - nStart, 700u);
  EXPECT_LE(aSecond.aTicks[0] - nStart, 702u);
  Application::RemoveIdleHdl(aSecond.Hdl());
  Application::RemoveIdleHdl(Link::Create<&Poster::Ran>(&aPoster));
  win16::DestroyWindow(hWnd);
}

}  // namespace

namespace {

using namespace wintest;

// An MDI child that counts the closes asked of it and refuses them.
class CountingChild : public MdiWindow {
 public:
  explicit CountingChild(Window* pFrame)
      : MdiWindow(pFrame, WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE) {}
  bool OnClose() override {
    ++nCloses;
    return false;
  }
  int nCloses = 0;
};

class MdiKeysTest : public WindowTest {
 protected:
  MdiKeysTest() : WindowTest(LibraryTestTask{0, true, true}) {}
  // Feeds the script through the library's dispatch.
  static void RunThroughDispatch() {
    win16::MSG aMsg;
    do {
      while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) DispatchOneMessage(&aMsg);
    } while (win16::input::FeedNext());
  }
};

TEST_F(MdiKeysTest, TheFrameTakesItsSystemKeysButNotShiftCombinations) {
  WorkWindow aMain(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  aMain.SetPositionAndSize(Point(0, 0), Size(600, 400));
  aMain.Show();
  CountingChild aChild(&aMain);
  aChild.Show();
  RunThroughDispatch();
  ASSERT_EQ(Application::GetActiveWorkWindow(), &aChild);
  namespace input = win16::input;
  // Ctrl+F4 closes the active child through the frame.
  input::Script({input::KeyDown(win16::VK_CONTROL), input::KeyDown(win16::VK_F4),
                 input::KeyUp(win16::VK_F4), input::KeyUp(win16::VK_CONTROL)});
  RunThroughDispatch();
  EXPECT_EQ(aChild.nCloses, 1);
  // With Shift held the key stays the window's.
  input::Script({input::KeyDown(win16::VK_SHIFT), input::KeyDown(win16::VK_CONTROL),
                 input::KeyDown(win16::VK_F4), input::KeyUp(win16::VK_F4),
                 input::KeyUp(win16::VK_CONTROL), input::KeyUp(win16::VK_SHIFT)});
  RunThroughDispatch();
  EXPECT_EQ(aChild.nCloses, 1);
  EXPECT_EQ(Application::GetDispatchLevel(), 0);
}

TEST_F(MdiKeysTest, CtrlTabReachesTheActiveChildUnlessItIsMinimized) {
  WorkWindow aMain(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  aMain.SetPositionAndSize(Point(0, 0), Size(600, 400));
  aMain.Show();
  MdiWindow aA(&aMain, WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE);
  MdiWindow aB(&aMain, WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE);
  // The view of the document, which keeps its keys.
  RecordingWindow aView(aLog, "view", &aB, 0);
  aView.bPassDown = false;
  aView.Show();
  aA.Show();
  aB.Show();
  aView.GrabFocus();
  RunThroughDispatch();
  ASSERT_EQ(Application::GetActiveWorkWindow(), &aB);
  namespace input = win16::input;
  auto CtrlTab = [] {
    input::Script({input::KeyDown(win16::VK_CONTROL), input::KeyDown(win16::VK_TAB),
                   input::KeyUp(win16::VK_TAB), input::KeyUp(win16::VK_CONTROL)});
    RunThroughDispatch();
  };
  const std::string aTab = "view:KeyInput " + std::to_string(KEY_CTRL | KEY_TAB) + " 0";
  aLog.clear();
  CtrlTab();
  EXPECT_EQ(Only({"KeyInput"}), (CallLog{aTab}));
  EXPECT_EQ(Application::GetActiveWorkWindow(), &aB);
  // A minimized child takes no keys: the frame moves on to the next child.
  aB.Minimize();
  RunThroughDispatch();
  ASSERT_EQ(win16::SendMessage(Global().hMDIClient, win16::WM_MDIGETACTIVE, 0, 0),
            aB.GetWindowHandle());
  aLog.clear();
  CtrlTab();
  EXPECT_TRUE(Only({"KeyInput"}).empty());
  EXPECT_EQ(Application::GetActiveWorkWindow(), &aA);
}

}  // namespace
