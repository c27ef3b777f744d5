/*
 * Answers loop state queries and registers idle links through the global record; without it the
 * queries give 0 or false.
 */
#include <new>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/idlehandler.h"

// An open modal state raises this level as well as a running dispatch.
uint16_t Application::GetDispatchLevel() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->nDispatchNesting : 0;
}

bool Application::IsInExecute() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->bInExecute;
}

// Priority 0 is refused before the handler is created on first use.
bool Application::InsertIdleHdl(const Link& rLink, uint16_t nPriority) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || nPriority == 0) return false;
  if (!pGlobal->pIdleHandler) pGlobal->pIdleHandler.reset(new (std::nothrow) IdleHandler);
  // Without memory for the handler object the link is not registered.
  return pGlobal->pIdleHandler && pGlobal->pIdleHandler->Insert(rLink, nPriority);
}

void Application::RemoveIdleHdl(const Link& rLink) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->pIdleHandler) pGlobal->pIdleHandler->Remove(rLink);
}
