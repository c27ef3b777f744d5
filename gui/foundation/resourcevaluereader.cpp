#include "foundation/resourcevaluereader.h"

#include "foundation/exception.h"
#include "foundation/resourcemanager.h"
#include "kutils/taskdata.h"

ResourceValueReader::ResourceValueReader(const ResourceId& rId, WindowType eOwnType,
                                         bool bReportAgain) {
  ResourceId aId(rId);
  aId.SetDefaultType(eOwnType);
  ResourceManager* pManager =
      aId.GetManager() ? aId.GetManager() : ResourceManager::GetResourceManager();
  if (!pManager || !pManager->GetResource(aId)) {
    if (bReportAgain) ReportException(EXC_RESOURCE);
    return;
  }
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

bool ResourceValueReader::ReadSigned(int32_t& rValue) {
  uint16_t n = 0;
  if (!ReadShort(n)) return false;
  rValue = static_cast<int16_t>(n);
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
  mnRead =
      static_cast<uint16_t>(mnRead + ResourceManager::GetString(rText, mpStart + mnRead, nMax));
  return true;
}

bool ResourceValueReader::SkipEmbedded(ResourceId& rEmbedded) {
  if (!mpManager || mnSize - mnRead < RESOURCE_HEADER_SIZE) return false;
  const uint8_t* p = mpStart + mnRead;
  uint16_t nGlobal = ResourceManager::GetShort(p + 4);
  // A size that leaves the own data, or does not even hold its header, ends the reading.
  if (nGlobal < RESOURCE_HEADER_SIZE || nGlobal > mnSize - mnRead) {
    mnRead = mnSize;
    return false;
  }
  mnRead = static_cast<uint16_t>(mnRead + nGlobal);
  // Lying inside the open resource, the data is bounded by it.
  rEmbedded = ResourceId::FromData(p);
  return true;
}

int16_t ResourceValueReader::Depth() const { return mpManager ? mpManager->GetDepth() : 0; }

void ResourceValueReader::CloseEmbedded(int16_t nDepth) {
  if (!mpManager) return;
  while (mpManager->GetDepth() > nDepth) mpManager->PopContext();
}
