#include "core/tbxresid.h"

#include "core/tbxmodulebase.h"

TbxResId::TbxResId(uint16_t nNewId) : ResourceId(nNewId, GetModuleResourceManager()) {}

ResourceManager* TbxResId::GetModuleResourceManager() {
  // The manager is the first operation of the module's second interface.
  const TbxModuleBase* pModule = TbxModuleBase::GetSlotModule();
  const ModuleResources* pResources = pModule;
  return pResources ? pResources->GetResourceManager() : nullptr;
}
