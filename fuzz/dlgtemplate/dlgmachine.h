// The machine that the dialog template target and its seeds run on, made on first use and
// kept for the process, with a private dialog class that templates may name.
#pragma once

#include "win16.h"

namespace dlg {

constexpr const char* kPrivateClass = "FUZZDIALOG";

inline win16::Machine& Machine() {
  static win16::Machine aMachine{win16::MachineConfig{}};
  static const bool bRegistered = [] {
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = win16::DefDlgProc;
    aClass.cbWndExtra = win16::DLGWINDOWEXTRA;
    aClass.lpszClassName = kPrivateClass;
    return win16::RegisterClass(&aClass) != 0;
  }();
  (void)bRegistered;
  return aMachine;
}

}  // namespace dlg
