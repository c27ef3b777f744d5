/*
 * Connects the bar to the framework's child windows: Register hands over Create as the factory,
 * and Create builds the child window and the bar inside it.
 */
#include "app/explorer/hyperlinkbarchildwindow.h"

#include <memory>
#include <new>

#include "app/explorer/hyperlinkbar.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkregistry.h"

HyperlinkBarChildWindow::HyperlinkBarChildWindow(Window* pNewParent, uint16_t nNewId)
    : ChildWindow(pNewParent, nNewId) {}

HyperlinkBarChildWindow::~HyperlinkBarChildWindow() = default;

void HyperlinkBarChildWindow::Register(uint8_t nFlags, Module* pModule) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetRegistry().RegisterChildWindow(
        pModule, ChildWindowRegistration(&HyperlinkBarChildWindow::Create, CHILDWINDOW_HYPERLINKBAR,
                                         nFlags));
}

ChildWindow* HyperlinkBarChildWindow::Create(Window* pParent, uint16_t nId, Bindings* pBindings,
                                             ChildWindowInfo* pInfo) {
  // The child comes first because the bar's constructor takes a pointer to it. Until release hands
  // it to the caller, the unique_ptr deletes it if the bar cannot be allocated.
  std::unique_ptr<HyperlinkBarChildWindow> pChild(new (std::nothrow)
                                                      HyperlinkBarChildWindow(pParent, nId));
  if (!pChild) return nullptr;
  auto* pNewBar = new (std::nothrow) HyperlinkBar(pBindings, pChild.get(), pParent);
  if (!pNewBar) return nullptr;
  pChild->pBar = pNewBar;
  pChild->SetWindow(pNewBar);
  pChild->SetFlags(0);
  pChild->SetAlignment(CHILDWINDOW_ALIGN_TOP);
  // Runs after window, flags and alignment are set, so pInfo is applied to a complete child.
  pChild->Initialize(pInfo);
  return pChild.release();
}
