// The one manager per task that drives every started library timer from a single Windows
// timer, whose interval follows the nearest due time. Internal to the library.
#pragma once

#include <cstdint>

#include "kutils/list.h"

class Timer;

class TimerManager {
 public:
  // The interval of an empty table and the longest one the Windows timer is given.
  static constexpr uint32_t nMaxInterval = 0xFFFD;

  TimerManager();
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;
  // Frees the entries and kills the Windows timer; timers still marked active are left alone.
  ~TimerManager();

  // False when no entry could be made for a new timer.
  [[nodiscard]] bool AddTimer(Timer* pTimer);
  void RemoveTimer(Timer* pTimer);
  void TimeoutChanged(Timer* pTimer);
  void SetInterval(uint32_t nMs);
  // One Windows timer message: fires every due timer.
  void Fire();

  uint32_t GetInterval() const { return nInterval; }
  uint16_t GetTimerId() const { return nTimerId; }
  uint32_t GetEntryCount() const { return aEntries.Count(); }

 private:
  struct TimerEntry {
    Timer* pTimer;
    uint32_t nLastTick;
    uint8_t bNew;      // made or re-armed while firing: not due in this pass
    uint8_t bRemoved;  // stopped while firing: freed at the end of the pass
  };

  TimerEntry* FindEntry(const Timer* pTimer) const;
  TimerEntry* EntryAt(uint32_t nPos) const {
    return static_cast<TimerEntry*>(aEntries.GetObject(nPos));
  }
  void KillWindowsTimer();

  // The system side (timermanager_sys.cpp).
  static uint32_t CurrentTick();
  static uint16_t StartWindowsTimer(uint32_t nMs);
  static void StopWindowsTimer(uint16_t nId);

  List aEntries;
  uint32_t nInterval = 0xFFFFFFFF;
  uint16_t nTimerId = 0;
  uint8_t bInTimeout = 0;
};
