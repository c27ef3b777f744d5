// The machine that the dialog template target and its seeds run on, made on first use and
// kept for the process, with a private dialog class that templates may name and a window that
// owns the dialogs (and is the parent of those made as children).
#pragma once

#include "win16.h"

namespace dlg {

constexpr const char* kPrivateClass = "FUZZDIALOG";
constexpr const char* kOwnerClass = "FUZZOWNER";

inline win16::Machine& Machine() {
  static win16::Machine aMachine{win16::MachineConfig{}};
  static const bool bRegistered = [] {
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = win16::DefDlgProc;
    aClass.cbWndExtra = win16::DLGWINDOWEXTRA;
    aClass.lpszClassName = kPrivateClass;
    win16::WNDCLASS aOwner;
    aOwner.lpfnWndProc = win16::DefWindowProc;
    aOwner.lpszClassName = kOwnerClass;
    return win16::RegisterClass(&aClass) != 0 && win16::RegisterClass(&aOwner) != 0;
  }();
  (void)bRegistered;
  return aMachine;
}

inline win16::HWND Owner() {
  Machine();
  static const win16::HWND hOwner =
      win16::CreateWindow(kOwnerClass, "Owner", win16::WS_OVERLAPPEDWINDOW | win16::WS_VISIBLE, 20,
                          20, 400, 300, 0, 0, 0, nullptr);
  return hOwner;
}

}  // namespace dlg
