// The application object's resource constructor and its menus: the application menu with the
// accelerator built from it, the window menu that lists the MDI children, and the registry of
// ids the menus take.
#include <memory>
#include <new>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/menu.h"
#include "app/window.h"
#include "foundation/font.h"
#include "foundation/resourceinternational.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/windowtype.h"
#include "kutils/international.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

// Resource flags of the application: the sub-resources and the 3D option that follow.
constexpr uint16_t kResFont = 0x0002;
constexpr uint16_t kResMenu = 0x0004;
constexpr uint16_t kResInternational = 0x0008;
constexpr uint16_t kRes3DLook = 0x0010;

// The registry's ids run up to this many entries.
constexpr uint32_t kRegistryLimit = 64000;

// The embedded values of the application resource, each built by its own reader.
struct EmbeddedMenu {
  std::unique_ptr<MenuBar> p;
  EmbeddedMenu() = default;
  explicit EmbeddedMenu(const ResourceId& rId) : p(new (std::nothrow) MenuBar(rId)) {}
};

struct EmbeddedInternational {
  International aValue;
  EmbeddedInternational() = default;
  explicit EmbeddedInternational(const ResourceId& rId) { ResourceInternational(rId, aValue); }
};

}  // namespace

Application::Application(const ResourceId& rId) {
  // A resource that cannot be had leaves the application as it is, unreported: this object
  // is not yet the one told of failures.
  ResourceId aId(rId);
  aId.SetDefaultType(WindowType::Application);
  const ResourceManager* pManager =
      aId.GetManager() ? aId.GetManager() : ResourceManager::GetResourceManager();
  if (!pManager || !pManager->IsAvailable(aId)) return;
  ResourceValueReader aReader(aId, WindowType::Application);
  uint16_t nFlags = 0;
  if (!aReader.IsOpen() || !aReader.ReadShort(nFlags)) return;
  if (nFlags & kResFont) {
    Font aFont;
    if (aReader.ReadEmbedded(aFont)) SetAppFont(aFont);
  }
  if (nFlags & kResMenu) {
    EmbeddedMenu aMenu;
    if (aReader.ReadEmbedded(aMenu)) {
      if (GlobalData* pData = GetGlobalData()) {
        // The menu of an earlier resource application is no application menu any more.
        if (pData->pResourceMenu && pData->pAppMenu == pData->pResourceMenu.get())
          SetAppMenu(nullptr);
        pData->pResourceMenu = std::move(aMenu.p);
        SetAppMenu(pData->pResourceMenu.get());
      }
    }
  }
  if (nFlags & kResInternational) {
    EmbeddedInternational aInternational;
    if (aReader.ReadEmbedded(aInternational)) SetInternational(aInternational.aValue);
  }
  if (nFlags & kRes3DLook) {
    uint16_t nOn = 0;
    if (aReader.ReadShort(nOn)) {
      if (nOn)
        Enable3DControls();
      else
        Disable3DControls();
    }
  }
}

void Application::SetAppMenu(Menu* pMenu) {
  GlobalData* pData = GetGlobalData();
  if (!pData || pData->pAppMenu == pMenu) return;
  pData->pAppMenu = pMenu;
  if (const Window* pMain = pData->pAppWindow) {
    const uint16_t hMain = pMain->GetWindowHandle();
    if (pData->bMDIMode && pData->hMDIClient) {
      // The high word 0 leaves the client's window menu as it is.
      const uint16_t hBar = pMenu ? pMenu->GetHandle() : pData->hFrameMenu;
      win16::SendMessage(pData->hMDIClient, win16::WM_MDISETMENU, 0, hBar);
      win16::DrawMenuBar(hMain);
    } else if (hMain) {
      win16::SetMenu(hMain, pMenu ? pMenu->GetHandle() : 0);
    }
  }
  FreeMenuAccelerator();
  if (pMenu && pData->bAutoMenuAccel) BuildMenuAccelerator(pMenu);
}

Menu* Application::GetAppMenu() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pAppMenu : nullptr;
}

void Application::EnableMenuAccel() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  if (!pData->bAutoMenuAccel && pData->pAppMenu) BuildMenuAccelerator(pData->pAppMenu);
  pData->bAutoMenuAccel = 1;
}

void Application::DisableMenuAccel() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  FreeMenuAccelerator();
  pData->bAutoMenuAccel = 0;
}

bool Application::IsMenuAccelEnabled() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->bAutoMenuAccel;
}

void Application::SetWindowMenu(Menu* pMenu) {
  if (GlobalData* pData = GetGlobalData()) pData->pWindowMenu = pMenu;
}

Menu* Application::GetWindowMenu() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pWindowMenu : nullptr;
}

void Application::RemoveWindowListItems() { ::RemoveWindowListItems(); }

uint16_t Application::InsertRegistryEntry(void* pEntry) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pEntry) return 0;
  if (!pData->pRegistry) pData->pRegistry.reset(new (std::nothrow) KeyedTable(16, 16));
  if (!pData->pRegistry || pData->pRegistry->Count() >= kRegistryLimit) return 0;
  return pData->pRegistry->InsertUnique(pEntry);
}
