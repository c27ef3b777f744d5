#include "timer.h"

#include <new>

#include "globaldata.h"
#include "timermanager.h"

Timer::Timer() = default;

Timer::Timer(const Timer& rTimer) : nTimeout(rTimer.nTimeout), aTimeoutHdl(rTimer.aTimeoutHdl) {
  if (rTimer.bActive) Start();
}

Timer::~Timer() { Stop(); }

Timer& Timer::operator=(const Timer& rTimer) {
  if (this == &rTimer) return *this;
  if (bActive) Stop();
  nTimeout = rTimer.nTimeout;
  aTimeoutHdl = rTimer.aTimeoutHdl;
  if (rTimer.bActive) Start();
  return *this;
}

void Timer::SetTimeout(uint32_t nMs) {
  nTimeout = nMs;
  if (!bActive) return;
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pTimerManager) pData->pTimerManager->TimeoutChanged(this);
}

void Timer::Start() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  if (!pData->pTimerManager) pData->pTimerManager.reset(new (std::nothrow) TimerManager);
  // Without memory for the manager or the entry the timer stays inactive.
  if (!pData->pTimerManager || !pData->pTimerManager->AddTimer(this)) return;
  bActive = 1;
}

void Timer::Stop() {
  if (!bActive) return;
  bActive = 0;
  // After the library end there is no manager any more; the timer only forgets it ran.
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pTimerManager) pData->pTimerManager->RemoveTimer(this);
}

int32_t Timer::OnTimeout() { return aTimeoutHdl.Call(this); }
