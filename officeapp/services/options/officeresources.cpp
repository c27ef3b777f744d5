/*
 * Pops one resource context per call, so a window's constructor calls it once, after its last
 * resource read.
 */
#include "services/options/officeresources.h"

#include "app/tlvapplication.h"
#include "foundation/resourcemanager.h"

void EndOfficeResource() {
  TlvApplication* pApp = TlvApplication::Get();
  ResourceManager* pManager = pApp ? pApp->GetResourceManager() : nullptr;
  if (!pManager) pManager = ResourceManager::GetResourceManager();
  if (pManager) pManager->PopContext();
}
