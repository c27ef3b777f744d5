#include "globaldata.h"
#include "timermanager.h"
#include "win16.h"

namespace {

// The procedure of the task's one Windows timer.
void TimerProc(win16::HWND, win16::UINT, win16::UINT, win16::DWORD) {
  GlobalData* pData = GetGlobalData();
  if (!pData || pData->bTimerSuspend || !pData->pTimerManager) return;
  pData->pTimerManager->Fire();
}

}  // namespace

uint32_t TimerManager::CurrentTick() { return win16::GetTickCount(); }

uint16_t TimerManager::StartWindowsTimer(uint32_t nMs) {
  // The interval is clamped to 0xFFFD before, so it fits the 16-bit timeout.
  return win16::SetTimer(0, 0, static_cast<win16::UINT>(nMs), &TimerProc);
}

void TimerManager::StopWindowsTimer(uint16_t nId) { win16::KillTimer(0, nId); }
