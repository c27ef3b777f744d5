#include "hostsession.h"

#include "app/globaldata.h"
#include "app/librarystart.h"
#include "taskdata.h"
#include "win16.h"

namespace {

win16::MachineConfig HostMachineConfig() {
  win16::MachineConfig aConfig;
  aConfig.programName = "KNHOST";
  aConfig.realClock = true;
  aConfig.hostFonts = true;
  return aConfig;
}

}  // namespace

HostSession::HostSession() : HostSession(HostMachineConfig()) {}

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

bool HostSession::Start() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return false;
  const win16::Task* pTask = pMachine->FindTask(pMachine->CurrentTask());
  if (!pTask) return false;
  // The task's fields: the one instance of the program, no MDI frame.
  pData->aFoundation.hInstance = pTask->hInstance;
  pData->hPrevInstance = 0;
  pData->pApplication = &aApplication;
  pData->hTask = pTask->hTask;
  pData->nCmdShow = static_cast<uint16_t>(win16::SW_SHOWNORMAL);
  pData->bMDIMode = 0;
  bStarted = LibraryStart();
  return bStarted;
}
