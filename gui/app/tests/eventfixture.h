// A fresh machine and task record per test, and a message pump on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "app/eventlibrary.h"
#include "app/globaldata.h"
#include "taskdata.h"
#include "win16.h"

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGlobalData([]() -> GlobalData* { return new GlobalData{}; },
                       [](GlobalData* p) { delete p; });
    StartTask();
    GetGlobalData()->bCursorShown = 1;  // as the library start leaves it
  }
  void TearDown() override {
    FreeMouseStateAndTimers();
    RestorePointerAndCaret();
    EndTask();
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
    return win16::CreateWindow("EventTestWindow", nullptr, win16::WS_POPUP | win16::WS_VISIBLE,
                               0, 0, 200, 200, 0, 0, 0, nullptr);
  }

  win16::Machine aMachine;
};
