// The idle handlers of a task: small jobs that run on a 350 ms auto-repeating timer while no
// input or painting is waiting, each every so many idle ticks, and interrupted as soon as a
// message waits so that input is never delayed by them.
#pragma once

#include <cstdint>
#include <vector>

#include "app/autotimer.h"
#include "kutils/link.h"

class IdleHandler {
 public:
  IdleHandler();
  IdleHandler(const IdleHandler&) = delete;
  IdleHandler& operator=(const IdleHandler&) = delete;

  // False for priority 0 or a link registered already.
  bool Insert(const Link& rLink, uint16_t nPriority);
  void Remove(const Link& rLink);
  // A key, mouse or paint message was dispatched: the next pass comes 350 ms later.
  void InputSeen();
  bool IsTimerActive() const { return aIdleTimer.IsActive(); }

 private:
  struct Entry {
    uint16_t nPriority;
    uint16_t nCountDown;
    Link aLink;
  };
  int32_t IdlePass(Timer* pTimer);
  void Restart();

  std::vector<Entry> aEntries;
  uint16_t nIdlePos = 0;
  AutoTimer aIdleTimer;
  uint8_t bInIdle = 0;
};

// The library's dispatch of one retrieved message (pMsg is the native message): the
// application hook, the accelerators, the MDI system keys and the dialog keys filter it
// before it reaches a window procedure. The main loop, the nested loops of modal dialogs and
// menus and the yield calls all use it.
void DispatchOneMessage(void* pMsg);
// Whether any message waits for the task (without taking it or yielding).
bool IsMessageWaiting();
