// Version, time, tasks and the Windows folders; WinExec and FatalAppExit.
#include <cstdio>
#include <cstdlib>

#include "kernel/ansitext.h"
#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16 {

// The Windows version goes in the low word with its major number in the low byte, the DOS version
// in the high word with its major number in the high byte. Windows 3.10 on DOS 6.20 gives
// 0x06140A03.
DWORD GetVersion() {
  Machine* m = Machine::Current();
  if (m == nullptr) return 0;
  const MachineConfig& c = m->Config();
  return MAKELONG(MAKEWORD(c.winMajor, c.winMinor), MAKEWORD(c.dosMinor, c.dosMajor));
}

DWORD GetWinFlags() {
  Machine* m = Machine::Current();
  return m == nullptr ? 0 : m->Config().winFlags;
}

DWORD GetTickCount() {
  Machine* m = Machine::Current();
  return m == nullptr ? 0 : m->Ticks();
}

DWORD GetCurrentTime() { return GetTickCount(); }

HTASK GetCurrentTask() {
  Machine* m = Machine::Current();
  return m == nullptr ? 0 : m->CurrentTask();
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return static_cast<UINT>(CopyToBuffer("C:\\WINDOWS", buffer, size));
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  return static_cast<UINT>(CopyToBuffer("C:\\WINDOWS\\SYSTEM", buffer, size));
}

UINT WinExec(LPCSTR cmdLine, UINT nCmdShow) {
  Machine* m = Machine::Current();
  if (m == nullptr || cmdLine == nullptr) return LOADERR_FILE_NOT_FOUND;
  // The call is recorded before the result is fetched, so it is recorded whatever that result is.
  m->RecordExec({cmdLine, nCmdShow});
  return m->ExecResult();
}

void FatalAppExit(UINT, LPCSTR message) {
  Machine* m = Machine::Current();
  // With a handler set, the call returns to its caller once the handler returns. Without one the
  // process ends below.
  if (m != nullptr && m->FatalExit()) {
    m->FatalExit()(message == nullptr ? "" : message);
    return;
  }
  std::fprintf(stderr, "FatalAppExit: %s\n", message == nullptr ? "" : message);
  // _Exit runs no destructors or atexit handlers and need not flush streams, so the message is
  // flushed by hand first.
  std::fflush(stderr);
  std::_Exit(3);
}

}  // namespace win16
