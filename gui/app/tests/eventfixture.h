// A fresh machine per test with the library started for its task, and a message pump on the
// virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "app/globaldata.h"
#include "app/librarystart.h"
#include "taskdata.h"
#include "win16.h"

// What the host does before the start: the task's fields.
inline GlobalData* PrepareEventTask(win16::Machine& m, win16::HINSTANCE hPrevInstance = 0,
                                    bool bMDIMode = false) {
  GlobalData* pData = GetGlobalData();
  pData->hTask = m.CurrentTask();
  pData->aFoundation.hInstance = m.FindTask(m.CurrentTask())->hInstance;
  pData->hPrevInstance = hPrevInstance;
  pData->bMDIMode = bMDIMode ? 1 : 0;
  return pData;
}

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareEventTask(aMachine);
    ASSERT_TRUE(LibraryStart());
    bStarted = true;
  }
  void TearDown() override { End(); }
  void End() {
    if (bStarted) LibraryEnd();
    bStarted = false;
  }

  static void Pump() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  // Moves the clock one millisecond at a time, dispatching what falls due.
  void Run(uint32_t nMs) {
    for (uint32_t n = 0; n < nMs; ++n) {
      aMachine.Advance(1);
      Pump();
    }
  }
  GlobalData& Global() { return *GetGlobalData(); }
  // A visible popup of a class that only does the default processing.
  static win16::HWND MakeTestWindow() {
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = &win16::DefWindowProc;
    aClass.lpszClassName = "EventTestWindow";
    win16::RegisterClass(&aClass);
    return win16::CreateWindow("EventTestWindow", nullptr, win16::WS_POPUP | win16::WS_VISIBLE, 0,
                               0, 200, 200, 0, 0, 0, nullptr);
  }

  win16::Machine aMachine;
  bool bStarted = false;
};
