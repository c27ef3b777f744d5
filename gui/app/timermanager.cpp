#include "timermanager.h"

#include <new>

#include "timer.h"
#include "windowdispatch.h"

namespace {

// Milliseconds from the last firing to now, correct across the wrap of the tick count.
uint32_t Elapsed(uint32_t nNow, uint32_t nLastTick) { return nNow - nLastTick; }

}  // namespace

TimerManager::TimerManager() = default;

TimerManager::~TimerManager() {
  while (aEntries.Count()) delete static_cast<TimerEntry*>(aEntries.Remove(aEntries.Count() - 1));
  KillWindowsTimer();
}

TimerManager::TimerEntry* TimerManager::FindEntry(const Timer* pTimer) const {
  for (uint32_t n = 0; n < aEntries.Count(); ++n)
    if (EntryAt(n)->pTimer == pTimer) return EntryAt(n);
  return nullptr;
}

void TimerManager::KillWindowsTimer() {
  if (nTimerId) StopWindowsTimer(nTimerId);
  nTimerId = 0;
}

void TimerManager::SetInterval(uint32_t nMs) {
  if (nMs == 0) nMs = 1;
  if (nMs > nMaxInterval) nMs = nMaxInterval;
  // With no Windows timer running the same interval is set again: a lone long timer or a
  // failed SetTimer would otherwise never get one.
  if (nMs == nInterval && nTimerId) return;
  nInterval = nMs;
  KillWindowsTimer();
  nTimerId = StartWindowsTimer(nMs);
}

bool TimerManager::AddTimer(Timer* pTimer) {
  if (TimerEntry* pEntry = FindEntry(pTimer)) {
    pEntry->nLastTick = CurrentTick();
    pEntry->bNew = bInTimeout;
    pEntry->bRemoved = 0;
    return true;
  }
  auto* pEntry = new (std::nothrow) TimerEntry{pTimer, CurrentTick(), bInTimeout, 0};
  if (!pEntry) return false;
  if (!aEntries.Insert(pEntry)) {
    delete pEntry;
    return false;
  }
  if (!nTimerId || pTimer->nTimeout < nInterval) SetInterval(pTimer->nTimeout);
  return true;
}

void TimerManager::TimeoutChanged(Timer* pTimer) {
  if (!nTimerId || pTimer->nTimeout < nInterval) SetInterval(pTimer->nTimeout);
}

void TimerManager::RemoveTimer(Timer* pTimer) {
  if (TimerEntry* pEntry = FindEntry(pTimer)) {
    if (bInTimeout) {
      pEntry->bRemoved = 1;
    } else {
      aEntries.Remove(static_cast<const void*>(pEntry));
      delete pEntry;
    }
  }
  if (aEntries.Count() == 0) {
    KillWindowsTimer();
    nInterval = nMaxInterval;
  }
}

void TimerManager::Fire() {
  uint32_t nNow = CurrentTick();
  // A handler running a nested message loop: no timer fires inside a handler.
  if (bInTimeout) return;
  bInTimeout = 1;

  // Handlers may append entries; those are marked new and are not due in this pass.
  for (uint32_t n = 0; n < aEntries.Count(); ++n) {
    TimerEntry* pEntry = EntryAt(n);
    if (pEntry->bNew || pEntry->bRemoved) continue;
    Timer* pTimer = pEntry->pTimer;
    if (Elapsed(nNow, pEntry->nLastTick) < pTimer->nTimeout) continue;
    pEntry->nLastTick = nNow;
    if (!pTimer->bAutoRepeat) pTimer->Stop();
    pTimer->OnTimeout();
  }

  // The deferred releases of the message dispatch: cached device contexts, a clipboard left
  // open.
  FlushDeferredReleases();

  uint32_t nMin = 0xFFFFFFFF;
  for (uint32_t n = 0; n < aEntries.Count();) {
    TimerEntry* pEntry = EntryAt(n);
    if (pEntry->bRemoved) {
      aEntries.Remove(n);
      delete pEntry;
      continue;
    }
    pEntry->bNew = 0;
    uint32_t nElapsed = Elapsed(nNow, pEntry->nLastTick);
    uint32_t nTimeout = pEntry->pTimer->nTimeout;
    // An entry armed after nNow (the clock moved on in a handler) counts as due: it is then
    // looked at again after the shortest interval.
    uint32_t nLeft = nElapsed < nTimeout ? nTimeout - nElapsed : 0;
    if (nLeft < nMin) nMin = nLeft;
    ++n;
  }
  if (aEntries.Count() == 0) {
    KillWindowsTimer();
    nInterval = nMaxInterval;
  } else {
    SetInterval(nMin);
  }
  bInTimeout = 0;
}
