// A library timer: after its timeout it calls OnTimeout, whose default calls the timeout
// link. Timers own no Windows timer; the task's TimerManager drives them all from one.
#pragma once

#include <cstdint>

#include "kutils/link.h"

class TimerManager;

class Timer {
 public:
  Timer();
  // The copy takes the timeout and the link, and runs when the source runs.
  Timer(const Timer& rTimer);
  // Virtual so that the derived timers kept as Timer* (the mouse timer) are destroyed whole.
  virtual ~Timer();
  Timer& operator=(const Timer& rTimer);

  void SetTimeout(uint32_t nMs);
  uint32_t GetTimeout() const { return nTimeout; }
  bool IsActive() const { return bActive != 0; }
  void SetTimeoutHdl(const Link& rLink) { aTimeoutHdl = rLink; }
  const Link& GetTimeoutHdl() const { return aTimeoutHdl; }

  void Start();
  void Stop();

  // The default calls the link with the timer and answers what it answers (0 without one).
  virtual int32_t OnTimeout();

 protected:
  uint32_t nTimeout = 1;
  uint8_t bActive = 0;
  uint8_t bAutoRepeat = 0;
  Link aTimeoutHdl;

  friend class TimerManager;
};
