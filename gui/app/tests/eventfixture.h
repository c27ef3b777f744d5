// The library fixture with a message pump on the virtual clock, and the host's filling of
// the task's fields for tests that start the library themselves (a second instance, a class
// taken already).
#pragma once

#include <gtest/gtest.h>

#include "app/globaldata.h"
#include "app/librarystart.h"
#include "hostsession.h"
#include "kutils/taskdata.h"
#include "libraryfixture.h"
#include "win16.h"

// What the host does before the start: the task's fields, with no application object.
inline GlobalData* PrepareEventTask(win16::Machine& m, win16::HINSTANCE hPrevInstance = 0,
                                    bool bMDIMode = false) {
  if (!FillTaskFields(m, HostTask{hPrevInstance, bMDIMode, nullptr})) return nullptr;
  return GetGlobalData();
}

class EventTest : public LibraryTest {
 protected:
  // End the library within the test; the teardown then only checks what is left.
  void End() { EndLibrary(); }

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

  win16::Machine& aMachine = Machine();
};
