// TbxBusyScope: one bracketed engine operation of the module's busy count. It begins the
// bracket when made and, whichever way the operation leaves, puts the count back to what it
// found: an early return cannot leave the wait pointer on, and an error path that reset the
// whole count (ResetBusy, before its message is shown) gives the brackets around it back
// their own levels. Without a module (no library loaded) it does nothing.
#pragma once

#include <cstdint>

class TbxModule;

class TbxBusyScope {
 public:
  // The module in slot 23.
  TbxBusyScope();
  explicit TbxBusyScope(TbxModule* pNewModule);
  TbxBusyScope(const TbxBusyScope&) = delete;
  TbxBusyScope& operator=(const TbxBusyScope&) = delete;
  ~TbxBusyScope();

  // Leaves the bracket for a while (a dialog runs) and enters it again.
  void Suspend();
  void Resume();
  // Ends the wait state and clears the whole count now (an error is about to be shown).
  void Reset();

 private:
  // Brings the count to the level by EndBusy or BeginBusy steps.
  void RestoreTo(uint32_t nLevel);
  TbxModule* pModule;
  uint32_t nFound = 0;
};
