/*
 * Keeps a count of nested modal states and disables the other registered system windows while it
 * is above zero. The first enter marks the windows it disables and the leave that brings the level
 * back to 0 enables the marked ones, so enters and leaves must be paired with the same window and
 * context.
 */
#include "modalstate.h"

#include <new>

#include "applicationhook.h"
#include "globaldata.h"
#include "kutils/list.h"
#include "window.h"

namespace {

// The level after the change: the hook's count for a context, else the task's own count.
// A leave without an enter stays at level 0.
uint16_t ChangeLevel(void* pContext, bool bLeave) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal->pAppHook) {
    // The hook hears of each change, but its count is used only for a context; the task's own
    // count is then left untouched.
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

// The context of a window given without one, through its frame.
void* ContextOf(Window* pWindow, void* pContext) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pContext && pWindow && pGlobal->pAppHook) return pWindow->GetModalContext();
  return pContext;
}

// A window does not count as inside itself, and a null ancestor gives false.
bool IsInside(const Window* pWindow, const Window* pAncestor) {
  for (const Window* p = pWindow ? pWindow->GetParent() : nullptr; p; p = p->GetParent())
    if (p == pAncestor) return true;
  return false;
}

}  // namespace

void EnterModalState(Window* pWindow, void* pContext) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  ++pGlobal->nLoopCount;
  pContext = ContextOf(pWindow, pContext);
  const uint16_t nLevel = ChangeLevel(pContext, false);
  ++pGlobal->nDispatchNesting;
  // Only the outermost enter sweeps the windows: a second one gives level 2 and returns here.
  if (nLevel != 1 || !pGlobal->pSystemWindowList) return;
  // The owner of the modal window stays enabled: its first top-level ancestor, or the main
  // window for an MDI child, for no ancestor and for no window.
  Window* pOwner = nullptr;
  for (Window* p = pWindow ? pWindow->GetParent() : nullptr; p; p = p->GetParent())
    if (p->IsTopLevel()) {
      pOwner = p;
      break;
    }
  if (!pOwner || (pOwner->GetKindFlags() & WK_MDICHILD)) pOwner = pGlobal->pAppWindow;
  List& rList = *pGlobal->pSystemWindowList;
  for (uint32_t n = 0; n < rList.Count(); ++n) {
    auto* p = static_cast<Window*>(rList.GetObject(n));
    // Windows already disabled are passed over without a mark, so the final leave does not enable
    // them by mistake.
    if (!p || !p->IsVisible() || !p->IsEnabled() || p->GetModalContext() != pContext) continue;
    if ((p->GetKindFlags() & (WK_MDICHILD | WK_DIALOGSHOWN)) || p == pOwner || p == pWindow ||
        IsInside(p, pWindow) || p == pGlobal->pHelpWindow)
      continue;
    if (p->GetType() == WindowType::FloatingWindow && (p->GetStyle() & 0x0800)) continue;
    p->Enable(false);
    // LeaveModalState finds the windows to enable again by this mark.
    p->nInternalBits |= WI_MODALDISABLED;
  }
}

void LeaveModalState(Window* pWindow, void* pContext) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pContext = ContextOf(pWindow, pContext);
  const uint16_t nLevel = ChangeLevel(pContext, true);
  if (pGlobal->nDispatchNesting) --pGlobal->nDispatchNesting;
  // With two nested states the first leave gives level 1 and changes no window; the second gives 0
  // and goes on.
  if (nLevel != 0 || !pGlobal->pSystemWindowList) return;
  List& rList = *pGlobal->pSystemWindowList;
  for (uint32_t n = 0; n < rList.Count(); ++n) {
    auto* p = static_cast<Window*>(rList.GetObject(n));
    // Enable clears the mark.
    if (p && (p->nInternalBits & WI_MODALDISABLED) && p->GetModalContext() == pContext)
      p->Enable(true);
  }
}

// With no window given, the main window is the one spared as owner.
void ChangeModalStateFor(void* pContext, bool bLeave) {
  if (bLeave)
    LeaveModalState(nullptr, pContext);
  else
    EnterModalState(nullptr, pContext);
}

void AddSystemWindow(Window* pWindow) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pWindow) return;
  // Created on first use; if memory runs out the window is not registered and modal states do not
  // disable it.
  if (!pGlobal->pSystemWindowList) pGlobal->pSystemWindowList.reset(new (std::nothrow) List);
  if (pGlobal->pSystemWindowList) static_cast<void>(pGlobal->pSystemWindowList->Insert(pWindow, 0));
}

// The list holds bare pointers that the sweeps follow, so a window must be removed before it is
// destroyed.
void RemoveSystemWindow(Window* pWindow) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->pSystemWindowList)
    pGlobal->pSystemWindowList->Remove(static_cast<const void*>(pWindow));
}
