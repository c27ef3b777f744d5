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
  }
  void TearDown() override {
    FreeMouseStateAndTimers();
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

  win16::Machine aMachine;
};
