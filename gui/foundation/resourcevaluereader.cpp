#include "foundation/resourcevaluereader.h"

#include "foundation/resourcemanager.h"

ResourceValueReader::ResourceValueReader(const ResourceId& rId, WindowType eOwnType) {
  ResourceId aId(rId);
  aId.SetDefaultType(eOwnType);
  ResourceManager* pManager = aId.GetManager() ? aId.GetManager()
                                               : ResourceManager::GetResourceManager();
  if (!pManager || !pManager->GetResource(aId)) return;
  mpManager = ResourceManager::GetResourceManager();
  mpStart = mpManager->GetPosition();
  mnSize = mpManager->GetRemainSize();
  mnRead = RESOURCE_HEADER_SIZE;
}

ResourceValueReader::~ResourceValueReader() {
  if (mpManager) mpManager->Increment(mnRead);
}

bool ResourceValueReader::ReadShort(uint16_t& rValue) {
  if (!mpManager || mnSize - mnRead < 2) return false;
  rValue = ResourceManager::GetShort(mpStart + mnRead);
  mnRead = static_cast<uint16_t>(mnRead + 2);
  return true;
}

bool ResourceValueReader::ReadLong(uint32_t& rValue) {
  if (!mpManager || mnSize - mnRead < 4) return false;
  rValue = ResourceManager::GetLong(mpStart + mnRead);
  mnRead = static_cast<uint16_t>(mnRead + 4);
  return true;
}

bool ResourceValueReader::ReadString(String& rText) {
  if (!mpManager || mnSize == mnRead) return false;
  uint16_t nMax = static_cast<uint16_t>(mnSize - mnRead);
  mnRead = static_cast<uint16_t>(mnRead + ResourceManager::GetString(rText, mpStart + mnRead, nMax));
  return true;
}
