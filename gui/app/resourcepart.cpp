#include "app/resourcepart.h"

#include "foundation/mapmode.h"
#include "foundation/resourcemanager.h"
#include "output/outputdevice.h"

int16_t WindowResourcePart::OpenDepth(const ResourceId& rResId) {
  const ResourceManager* pOpen =
      rResId.GetManager() ? rResId.GetManager() : ResourceManager::GetResourceManager();
  return static_cast<int16_t>(pOpen ? pOpen->GetDepth() + 1 : 0);
}

WindowResourcePart::WindowResourcePart(int16_t nNewDepth)
    : pManager(ResourceManager::GetResourceManager()), nDepth(nNewDepth) {}

WindowResourcePart::~WindowResourcePart() {
  if (const uint16_t n = Remain()) pManager->Increment(n);
}

uint16_t WindowResourcePart::Remain() const {
  if (!pManager || !nDepth || pManager->GetDepth() != nDepth) return 0;
  return pManager->GetRemainSize();
}

bool WindowResourcePart::Short(uint16_t& rValue) {
  if (Remain() < 2) return false;
  rValue = ResourceManager::GetShort(pManager->GetPosition());
  pManager->Increment(2);
  return true;
}

Size WindowResourcePart::ToPixel(int16_t nWidth, int16_t nHeight, uint16_t nUnit) {
  if (nUnit >= MAP_UNIT_COUNT) return Size(nWidth, nHeight);
  return MapUnitToScreenPixel(Size(nWidth, nHeight), static_cast<MapUnit>(nUnit));
}
