/*
 * Opens a resource, notes its start and size, and reads fields by advancing a private offset. The
 * manager's own position stays put until the destructor steps over the total at once, so the
 * resource remains open between reads and embedded values can be built in contexts above it.
 */
#include "foundation/resourcevaluereader.h"

#include "foundation/exception.h"
#include "foundation/resourcemanager.h"
#include "kutils/taskdata.h"

ResourceValueReader::ResourceValueReader(const ResourceId& rId, WindowType eOwnType,
                                         bool bReportAgain) {
  ResourceId aId(rId);
  aId.SetDefaultType(eOwnType);
  ResourceManager* pFound =
      aId.GetManager() ? aId.GetManager() : ResourceManager::GetResourceManager();
  if (!pFound || !pFound->GetResource(aId)) {
    if (bReportAgain) ReportException(EXC_RESOURCE);
    return;
  }
  // The manager with the open context is now the current one, so it is the one to read from and
  // step later.
  pManager = ResourceManager::GetResourceManager();
  pStart = pManager->GetPosition();
  nSize = pManager->GetRemainSize();
  // Offsets count from the header, so the first field lies at 8.
  nRead = RESOURCE_HEADER_SIZE;
}

ResourceValueReader::~ResourceValueReader() {
  if (pManager) pManager->Increment(nRead);
}

bool ResourceValueReader::ReadShort(uint16_t& rValue) {
  // The difference is computed as int, so a short remainder compares correctly and the offset
  // stays within the own data.
  if (!pManager || nSize - nRead < 2) return false;
  rValue = ResourceManager::GetShort(pStart + nRead);
  nRead = static_cast<uint16_t>(nRead + 2);
  return true;
}

bool ResourceValueReader::ReadSigned(int32_t& rValue) {
  uint16_t n = 0;
  if (!ReadShort(n)) return false;
  // 0xFFFF becomes -1, not 65535.
  rValue = static_cast<int16_t>(n);
  return true;
}

bool ResourceValueReader::ReadLong(uint32_t& rValue) {
  if (!pManager || nSize - nRead < 4) return false;
  rValue = ResourceManager::GetLong(pStart + nRead);
  nRead = static_cast<uint16_t>(nRead + 4);
  return true;
}

bool ResourceValueReader::ReadString(String& rText) {
  if (!pManager || nSize == nRead) return false;
  uint16_t nMax = static_cast<uint16_t>(nSize - nRead);
  nRead = static_cast<uint16_t>(nRead + ResourceManager::GetString(rText, pStart + nRead, nMax));
  return true;
}

bool ResourceValueReader::SkipEmbedded(ResourceId& rEmbedded) {
  if (!pManager || nSize - nRead < RESOURCE_HEADER_SIZE) return false;
  const uint8_t* p = pStart + nRead;
  uint16_t nGlobal = ResourceManager::GetShort(p + 4);
  // A size that leaves the own data, or does not even hold its header, ends the reading.
  if (nGlobal < RESOURCE_HEADER_SIZE || nGlobal > nSize - nRead) {
    // Moving to the end makes later reads fail and lets the destructor step over the rest.
    nRead = nSize;
    return false;
  }
  nRead = static_cast<uint16_t>(nRead + nGlobal);
  // Lying inside the open resource, the data is bounded by it.
  rEmbedded = ResourceId::FromData(p);
  return true;
}

int16_t ResourceValueReader::Depth() const { return pManager ? pManager->GetDepth() : 0; }

// The depth is taken before the embedded value is built, so only contexts opened since then are
// popped and the reader's own stays open.
void ResourceValueReader::CloseEmbedded(int16_t nDepth) {
  if (!pManager) return;
  while (pManager->GetDepth() > nDepth) pManager->PopContext();
}
