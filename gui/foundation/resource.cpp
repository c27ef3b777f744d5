#include "foundation/resource.h"

namespace {

ResourceId WithType(const ResourceId& rId, WindowType eOwnType) {
  ResourceId aId(rId);
  aId.SetDefaultType(eOwnType);
  return aId;
}

}  // namespace

Resource::Resource(const ResourceId& rId) : Resource(rId, WindowType::Generic) {}

Resource::Resource(const ResourceId& rId, WindowType eOwnType) {
  // A resource that cannot be had is reported to the application and leaves nothing to read.
  static_cast<void>(GetResource(WithType(rId, eOwnType)));
}

ResourceManager* Resource::GetResManager(const ResourceId& rId) {
  return rId.GetManager() ? rId.GetManager() : ResourceManager::GetResourceManager();
}

bool Resource::GetResource(const ResourceId& rId) {
  pResManager = nullptr;
  ResourceManager* pManager = GetResManager(rId);
  if (!pManager || !pManager->GetResource(rId, this)) return false;
  // The push went to the id's manager, which is current now.
  pResManager = ResourceManager::GetResourceManager();
  nResDepth = pResManager->GetDepth();
  pResManager->Increment(RESOURCE_HEADER_SIZE);
  return true;
}

const uint8_t* Resource::GetPosition() const {
  return GetOwnRemainSize() ? pResManager->GetPosition() : nullptr;
}

uint16_t Resource::GetOwnRemainSize() const {
  if (!pResManager || pResManager->GetDepth() != nResDepth) return 0;
  return pResManager->GetRemainSize();
}

void Resource::Increment(uint16_t nBytes) {
  if (GetOwnRemainSize()) pResManager->Increment(nBytes);
}
