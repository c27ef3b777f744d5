// The event layer's steps of library start and end: window classes, MDI menus, the
// message-filter hook, "KN_GetKNWinMsg", the mouse state and the timers, for a first and a
// second instance, with and without MDI mode.
#include "app/eventlibrary.h"
#include "app/mouseevent.h"
#include "app/timer.h"
#include "app/timermanager.h"
#include "app/window.h"
#include "eventfixture.h"

namespace {

bool ClassRegistered(win16::HINSTANCE hInstance, const char* pName) {
  win16::WNDCLASS aClass;
  return win16::GetClassInfo(hInstance, pName, &aClass) != 0;
}

// What the end must give back, taken before the start.
struct Census {
  win16::GdiCensus aGdi = win16::GetGdiCensus();
  win16::DWORD nBlocks = win16::GlobalBlockCount();
  int nMenus = win16::MenuCount();
  bool operator==(const Census&) const = default;
};

// A hook of our own behind the library's, so that its passing on shows.
int nPassedOn = 0;
win16::LRESULT CountingFilter(win16::INT, win16::WPARAM, win16::LPARAM) {
  ++nPassedOn;
  return 0;
}

TEST(EventLibrary, FirstAndSecondInstanceWithAndWithoutMDIModeEndAtTheBaseline) {
  for (bool bMDI : {false, true}) {
    SCOPED_TRACE(bMDI ? "MDI" : "no MDI");
    win16::Machine m;
    Census aBaseline;
    win16::HTASK hFirst = m.CurrentTask();
    win16::HINSTANCE hFirstInstance = m.FindTask(hFirst)->hInstance;
    GlobalData* pFirst = PrepareEventTask(m, 0, bMDI);
    ASSERT_TRUE(LibraryStart());
    EXPECT_TRUE(ClassRegistered(hFirstInstance, "KNWORK"));
    EXPECT_EQ(ClassRegistered(hFirstInstance, "KNMDIFRAME"), bMDI);
    EXPECT_EQ(ClassRegistered(hFirstInstance, "KNMDICHILD"), bMDI);
    EXPECT_EQ(win16::IsMenu(pFirst->hFrameMenu) != 0, bMDI);
    EXPECT_EQ(win16::IsMenu(pFirst->hWindowPopup) != 0, bMDI);
    EXPECT_EQ(win16::MenuCount(), aBaseline.nMenus + (bMDI ? 2 : 0));
    if (bMDI) {
      win16::WNDCLASS aFrame;
      win16::GetClassInfo(hFirstInstance, "KNMDIFRAME", &aFrame);
      EXPECT_EQ(aFrame.hbrBackground, win16::COLOR_APPWORKSPACE + 1);
      EXPECT_EQ(aFrame.cbWndExtra, 8);
      EXPECT_EQ(aFrame.style, 0);
    }
    EXPECT_NE(pFirst->hMsgFilterHook, 0u);
    ASSERT_NE(pFirst->pMouseTimer, nullptr);
    EXPECT_EQ(pFirst->pMouseTimer->GetTimeout(), 300u);
    EXPECT_FALSE(pFirst->pMouseTimer->IsActive());
    ASSERT_NE(pFirst->pLastMouseEvent, nullptr);
    EXPECT_EQ(pFirst->pLastMouseEvent->nCode, 0);
    EXPECT_NE(GetKNWinMsg(), 0);
    EXPECT_EQ(GetKNWinMsg(), win16::RegisterWindowMessage("KN_GetKNWinMsg"));

    // A running timer in each task: the end kills each task's Windows timer.
    Timer aFirstTimer;
    aFirstTimer.SetTimeout(50);
    aFirstTimer.Start();
    uint16_t nFirstTimer = GetGlobalData()->pTimerManager->GetTimerId();

    win16::HTASK hSecond = m.StartTask(m.FindTask(hFirst)->moduleName);
    m.SwitchTask(hSecond);
    GlobalData* pSecond = PrepareEventTask(m, hFirstInstance, bMDI);
    ASSERT_TRUE(LibraryStart());
    EXPECT_EQ(pSecond->hFrameMenu, 0);  // the later instance makes no MDI menus
    EXPECT_EQ(pSecond->hWindowPopup, 0);
    EXPECT_EQ(win16::MenuCount(), aBaseline.nMenus + (bMDI ? 2 : 0));
    EXPECT_NE(pSecond->hMsgFilterHook, 0u);
    EXPECT_NE(pSecond->hMsgFilterHook, pFirst->hMsgFilterHook);
    win16::HHOOK hSecondHook = pSecond->hMsgFilterHook;
    Timer aSecondTimer;
    aSecondTimer.SetTimeout(70);
    aSecondTimer.Start();
    uint16_t nSecondTimer = GetGlobalData()->pTimerManager->GetTimerId();
    LibraryEnd();
    EXPECT_FALSE(win16::UnhookWindowsHookEx(hSecondHook));
    EXPECT_FALSE(win16::KillTimer(0, nSecondTimer));
    aSecondTimer.Stop();

    m.SwitchTask(hFirst);
    win16::HHOOK hFirstHook = GetGlobalData()->hMsgFilterHook;
    LibraryEnd();
    EXPECT_FALSE(win16::UnhookWindowsHookEx(hFirstHook));
    EXPECT_FALSE(win16::KillTimer(0, nFirstTimer));
    EXPECT_EQ(Census{}, aBaseline);
    // The classes stay registered, as Windows keeps them until the module goes.
    EXPECT_TRUE(ClassRegistered(hFirstInstance, "KNWORK"));
  }
}

TEST(EventLibrary, AFailedClassEndsTheStart) {
  win16::Machine m;
  GlobalData* pData = PrepareEventTask(m);
  win16::WNDCLASS aClass;
  aClass.lpfnWndProc = &win16::DefWindowProc;
  aClass.hInstance = pData->aFoundation.hInstance;
  aClass.lpszClassName = "KNWORK";
  ASSERT_NE(win16::RegisterClass(&aClass), 0);
  EXPECT_FALSE(LibraryStart());
  EXPECT_EQ(pData->hMsgFilterHook, 0u);
  EXPECT_EQ(pData->pMouseTimer, nullptr);
  EndTask();
}

using EventLibraryTest = EventTest;

TEST_F(EventLibraryTest, GetKNWinMsgAnswersOnlyThisInstance) {
  // A work window of the library: its object stands in window long 4.
  struct TopWindow : Window {
    TopWindow() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE) {}
  } aWindow;
  win16::HWND hWnd = aWindow.GetWindowHandle();
  ASSERT_NE(hWnd, 0);
  EXPECT_EQ(win16::GetWindowLong(hWnd, 4), reinterpret_cast<intptr_t>(&aWindow));
  win16::UINT nMsg = GetKNWinMsg();
  EXPECT_EQ(win16::SendMessage(hWnd, nMsg, Global().aFoundation.hInstance, 0),
            reinterpret_cast<intptr_t>(&aWindow));
  EXPECT_EQ(FindWindowObject(hWnd), &aWindow);
  EXPECT_EQ(win16::SendMessage(hWnd, nMsg, 0, 0), 0);
  EXPECT_EQ(win16::SendMessage(hWnd, nMsg,
                               static_cast<win16::WPARAM>(Global().aFoundation.hInstance + 1), 0),
            0);
}

TEST(EventLibrary, MessageFilterHookPassesMessagesOn) {
  win16::Machine m;
  nPassedOn = 0;
  // Installed before the start's hook is, so it is called after it.
  win16::HHOOK hOwn =
      win16::SetWindowsHookEx(win16::WH_MSGFILTER, &CountingFilter, 0, m.CurrentTask());
  PrepareEventTask(m);
  ASSERT_TRUE(LibraryStart());
  win16::MSG aMsg;
  aMsg.message = win16::WM_KEYDOWN;
  aMsg.wParam = 'A';
  EXPECT_EQ(win16::CallMsgFilter(&aMsg, win16::MSGF_DIALOGBOX), 0);
  EXPECT_EQ(nPassedOn, 1);
  LibraryEnd();
  win16::CallMsgFilter(&aMsg, win16::MSGF_DIALOGBOX);
  EXPECT_EQ(nPassedOn, 2);  // still reached with the library's hook gone
  win16::UnhookWindowsHookEx(hOwn);
}

}  // namespace
