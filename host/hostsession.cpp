#include "hostsession.h"

#include "app/globaldata.h"
#include "app/librarystart.h"
#include "kutils/taskdata.h"
#include "win16.h"

namespace {

// Longer than any wait of the host's jobs on their own timers.
constexpr win16::DWORD kTimerWaitLimitMs = 30000;

win16::MachineConfig HostMachineConfig(bool bHostFonts) {
  win16::MachineConfig aConfig;
  aConfig.programName = "KNHOST";
  aConfig.realClock = true;
  aConfig.timerWaitLimitMs = kTimerWaitLimitMs;
  aConfig.hostFonts = bHostFonts;
  return aConfig;
}

}  // namespace

HostSession::HostSession(bool bHostFonts) : HostSession(HostMachineConfig(bHostFonts)) {}

HostSession::HostSession(const win16::MachineConfig& rConfig)
    : pMachine(std::make_unique<win16::Machine>(rConfig)) {
  // The library is linked into the program: the program makes the loader's call of its entry.
  LibMain(0, 0, 0, nullptr);
}

HostSession::~HostSession() {
  End();
  // The machine goes last: ending its tasks frees GlobalData.
  pMachine.reset();
}

void HostSession::End() {
  if (bStarted) LibraryEnd();
  bStarted = false;
}

bool FillTaskFields(win16::Machine& rMachine, const HostTask& rTask) {
  GlobalData* pData = GetGlobalData();
  const win16::Task* pTask = rMachine.FindTask(rMachine.CurrentTask());
  if (!pData || !pTask) return false;
  pData->aFoundation.hInstance = pTask->hInstance;
  pData->hPrevInstance = rTask.hPrevInstance;
  pData->pApplication = rTask.pApplication;
  pData->hTask = pTask->hTask;
  pData->nCmdShow = static_cast<uint16_t>(win16::SW_SHOWNORMAL);
  pData->bMDIMode = rTask.bMDIMode ? 1 : 0;
  return true;
}

bool HostSession::Start(const HostTask& rTask) {
  HostTask aTask = rTask;
  if (!aTask.pApplication) aTask.pApplication = &aApplication;
  if (!FillTaskFields(*pMachine, aTask)) return false;
  bStarted = LibraryStart();
  return bStarted;
}
