#include "modalstate.h"

#include "applicationhook.h"
#include "globaldata.h"

namespace {

// The level after the change: the hook's count for a context, else the task's own count.
// A leave without an enter stays at level 0.
uint16_t ChangeLevel(void* pContext, bool bLeave) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal->pAppHook) {
    uint16_t nLevel = pGlobal->pAppHook->ModalStateChanged(pContext, bLeave ? 1 : 0);
    if (pContext) return nLevel;
  }
  if (bLeave) {
    if (pGlobal->nModalCount) --pGlobal->nModalCount;
  } else {
    ++pGlobal->nModalCount;
  }
  return pGlobal->nModalCount;
}

}  // namespace

// The context of a window given without one is found through its frame (the window's modal
// context), and at levels 1 and 0 the system windows of that context are disabled and enabled
// again; both come with the window classes.
void EnterModalState(Window*, void* pContext) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  ChangeLevel(pContext, false);
  ++pGlobal->nDispatchNesting;
}

void LeaveModalState(Window*, void* pContext) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  ChangeLevel(pContext, true);
  if (pGlobal->nDispatchNesting) --pGlobal->nDispatchNesting;
}

void ChangeModalStateFor(void* pContext, bool bLeave) {
  if (bLeave)
    LeaveModalState(nullptr, pContext);
  else
    EnterModalState(nullptr, pContext);
}
