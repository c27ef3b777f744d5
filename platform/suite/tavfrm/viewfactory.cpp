/*
 * Makes views through stored function pointers, either of which may be null.
 */
#include "tavfrm/viewfactory.h"

ViewFactory::ViewFactory(Module* pModule, ViewCreateFunc pCreate, ViewInitFunc pInit,
                         uint16_t nViewId, const ResourceId& rTitle)
    : pOwner(pModule), pCreateFunc(pCreate), pInitFunc(pInit), nId(nViewId), aTitle(rTitle) {}

ViewShell* ViewFactory::CreateView(ViewFrame* pFrame, ViewShell* pOldView) {
  if (!bInitDone) {
    // Set before the call, so a nested CreateView does not run the init function again.
    bInitDone = true;
    if (pInitFunc) pInitFunc();
  }
  return pCreateFunc ? pCreateFunc(pFrame, pOldView) : nullptr;
}
