// The host's one machine and the GUI library's life in its task: the session makes the
// machine (real clock, installed fonts; a wait on timers alone ends after 30 s, so that a
// run never hangs), fills the task's fields of GlobalData, makes the
// application object and starts the library; its end ends the library before the machine.
#pragma once

#include <cstdint>
#include <memory>

#include "hostapplication.h"

namespace win16 {
class Machine;
struct MachineConfig;
}  // namespace win16

// How the program's task runs: the host's own is the one instance of the program, without an
// MDI frame, with the session's application object.
struct HostTask {
  uint16_t hPrevInstance = 0;
  bool bMDIMode = false;
  Application* pApplication = nullptr;  // for a session, null is its own
};

// Fills the current task's fields of GlobalData as the host does before the start; false when
// the task or its record cannot be had.
[[nodiscard]] bool FillTaskFields(win16::Machine& rMachine, const HostTask& rTask);

class HostSession {
 public:
  // The host's own machine: the real clock and the installed fonts, or the built-in test font.
  explicit HostSession(bool bHostFonts = true);
  // Another machine (a test's: virtual clock, the built-in font).
  explicit HostSession(const win16::MachineConfig& rConfig);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // False when the library could not start; the session then ends without LibraryEnd.
  [[nodiscard]] bool Start(const HostTask& rTask = {});
  bool IsStarted() const { return bStarted; }
  // Ends the library now when it runs; the machine stays until the session ends.
  void End();
  win16::Machine& GetMachine() { return *pMachine; }

 private:
  std::unique_ptr<win16::Machine> pMachine;
  HostApplication aApplication;
  bool bStarted = false;
};
