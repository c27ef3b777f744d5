// What printing asks of the application layer, which answers it: library timers, the handling
// of one waiting message, the application's main window and dialog parent, and the modal
// state around a driver's dialog. The printer lives below the application layer and reaches
// these through this narrow seam only.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/link.h"

// A library timer that calls its link with itself when its timeout has passed: once, or every
// timeout while it runs.
class PrintTimer {
 public:
  virtual ~PrintTimer() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
};

// A timer, not yet started; null without memory.
std::unique_ptr<PrintTimer> CreatePrintTimer(uint32_t nTimeoutMs, bool bAutoRepeat,
                                             const Link& rLink);
// Handles one waiting message through the application; false when none waits (a waiting quit
// message is left for the main loop and counts as none).
bool ProcessPrintMessage();
// The application's main window, 0 while there is none.
uint16_t GetPrintMainWindow();
// The window that owns the driver's dialogs: the library's current dialog parent, else the
// main window, else 0.
uint16_t GetPrintDialogParent();
// The library's modal state around a driver's dialog: its windows are disabled meanwhile.
void EnterPrintModalState();
void LeavePrintModalState();
