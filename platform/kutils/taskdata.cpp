/*
 * Keeps one block per task id in a process-wide table, and the calls act on the block of the
 * selected id. Going through Current() creates a missing block, while EndTask, IsTaskStarted and
 * IsTaskKnown only search, so asking about an ended task does not bring it back. The GlobalData
 * record is made lazily and goes to the registered destroyer when its task ends or the table
 * itself is destroyed.
 */
#include "kutils/taskdata.h"

#include <array>
#include <map>

namespace {

struct TaskBlock {
  GlobalData* pGlobalData = nullptr;
  bool bStarted = false;
  std::array<void*, APPDATA_SLOTS> aSlots{};
  uint32_t nValue = 0;
};

struct TaskTable {
  GlobalDataMaker pMaker = nullptr;
  GlobalDataDestroyer pDestroyer = nullptr;
  std::map<TaskId, TaskBlock> aTasks;
  TaskId nCurrent = 0;
  LanguageType eSystemLanguage = LANGUAGE_ENGLISH_US;

  ~TaskTable() {
    for (auto& [nTask, rBlock] : aTasks) Release(rBlock);
  }

  void Release(TaskBlock& rBlock) {
    if (rBlock.pGlobalData && pDestroyer) pDestroyer(rBlock.pGlobalData);
    // Cleared so that a second Release does nothing and a later GetGlobalData makes a new record.
    rBlock.pGlobalData = nullptr;
  }

  TaskBlock& Current() { return aTasks[nCurrent]; }
};

TaskTable& Table() {
  // Built on first use, so calls made during static initialisation already find a table.
  static TaskTable aTable;
  return aTable;
}

}  // namespace

void RegisterGlobalData(GlobalDataMaker pMaker, GlobalDataDestroyer pDestroyer) {
  TaskTable& r = Table();
  r.pMaker = pMaker;
  r.pDestroyer = pDestroyer;
}

void SelectTask(TaskId nTask) {
  TaskTable& r = Table();
  r.nCurrent = nTask;
  r.Current();
}

TaskId GetSelectedTask() { return Table().nCurrent; }

bool IsTaskKnown(TaskId nTask) { return Table().aTasks.count(nTask) != 0; }

void StartTask() { Table().Current().bStarted = true; }

void EndTask() {
  TaskTable& r = Table();
  auto it = r.aTasks.find(r.nCurrent);
  if (it == r.aTasks.end()) return;
  // Must precede the erase, because a TaskBlock has no destructor that would free its record.
  // nCurrent stays as it is, so the next use makes a fresh block under the same id.
  r.Release(it->second);
  r.aTasks.erase(it);
}

bool IsTaskStarted() {
  TaskTable& r = Table();
  auto it = r.aTasks.find(r.nCurrent);
  return it != r.aTasks.end() && it->second.bStarted;
}

GlobalData* GetGlobalData() {
  TaskTable& r = Table();
  TaskBlock& rBlock = r.Current();
  if (!rBlock.pGlobalData && r.pMaker) rBlock.pGlobalData = r.pMaker();
  return rBlock.pGlobalData;
}

void** GetAppData(uint16_t nSlot) {
  if (nSlot >= APPDATA_SLOTS) return nullptr;
  // Map nodes do not move, so this address stays valid while other tasks come and go, until
  // EndTask erases this block.
  return &Table().Current().aSlots[nSlot];
}

void SetTaskValue(uint16_t nValue) { Table().Current().nValue = nValue; }

uint32_t GetTaskValue() { return Table().Current().nValue; }

LanguageType GetSystemLanguage() { return Table().eSystemLanguage; }

void SetSystemLanguage(LanguageType eLanguage) {
  // Language 0 means "the system's", so the system's own must be a real one.
  if (eLanguage != LANGUAGE_SYSTEM) Table().eSystemLanguage = eLanguage;
}
