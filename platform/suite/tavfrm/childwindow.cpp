/*
 * Carries place, size and alignment between a live child window and its saved info, with special
 * care for docking windows, which may stand in a floating window.
 */
#include "tavfrm/childwindow.h"

#include "app/dockingwindow.h"
#include "app/window.h"
#include "tavfrm/frameworkdockingwindow.h"

bool IsDockedAlignment(uint16_t nAlign) {
  return nAlign == CHILDWINDOW_ALIGN_LEFT || nAlign == CHILDWINDOW_ALIGN_RIGHT ||
         nAlign == CHILDWINDOW_ALIGN_TOP || nAlign == CHILDWINDOW_ALIGN_BOTTOM;
}

ChildWindow::ChildWindow(Window* pNewParent, uint16_t nNewId) : pParent(pNewParent), nId(nNewId) {}

// Defined here because the header only declares Window, and deleting it needs the full type.
ChildWindow::~ChildWindow() = default;

void ChildWindow::SetWindow(Window* pNewWindow) { pWindow.reset(pNewWindow); }

ChildWindowInfo ChildWindow::GetInfo() const {
  ChildWindowInfo aInfo;
  aInfo.nAlignment = nAlignment;
  if (!pWindow) return aInfo;
  const auto* pDocking = dynamic_cast<const DockingWindow*>(pWindow.get());
  const Window* pFloating = pDocking ? pDocking->GetFloatingWindow() : nullptr;
  // While floating, place and visibility are the floating window's, but the size is still the
  // inner window's.
  aInfo.aPos = pFloating ? pFloating->GetPosition() : pWindow->GetPosition();
  aInfo.aSize = pWindow->GetSize();
  aInfo.bVisible = pFloating ? pFloating->IsVisible() : pWindow->IsVisible();
  return aInfo;
}

void ChildWindow::Initialize(const ChildWindowInfo* pInfo) {
  if (!pInfo) return;
  // An unknown alignment, such as 0, leaves the current one.
  if (pInfo->nAlignment == CHILDWINDOW_ALIGN_FLOATING || IsDockedAlignment(pInfo->nAlignment))
    nAlignment = pInfo->nAlignment;
  if (!pWindow) return;
  // An empty size is not applied.
  if (pInfo->aSize.Width() > 0 && pInfo->aSize.Height() > 0) pWindow->SetSize(pInfo->aSize);
  if (auto* pDocking = dynamic_cast<DockingWindow*>(pWindow.get()))
    pDocking->SetFloatingPos(pInfo->aPos);
}
