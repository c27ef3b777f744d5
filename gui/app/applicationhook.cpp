#include "applicationhook.h"

#include "globaldata.h"

void InstallApplicationHook(ApplicationHook* pHook) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->pAppHook = pHook;
  if (!pHook) return;
  // The levels entered before the hook came, as entries without a context.
  for (uint16_t n = 0; n < pGlobal->nModalCount; ++n) pHook->ModalStateChanged(nullptr, 0);
}

void SetFrameBorder(uint16_t nLeft, uint16_t nTop, uint16_t nRight, uint16_t nBottom) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->aFrameBorder[0] = nLeft;
  pGlobal->aFrameBorder[1] = nTop;
  pGlobal->aFrameBorder[2] = nRight;
  pGlobal->aFrameBorder[3] = nBottom;
  // The MDI frame lays itself out anew once its window class exists.
}
