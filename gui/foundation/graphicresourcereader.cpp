/*
 * Walks through the fields of one resource with a cursor, mnRead, counted in bytes from the
 * resource's start. The constructor opens the resource and notes where it starts and how long it
 * is; each read checks what is left before it moves the cursor, and the destructor hands the sum
 * to the manager. After a failed opening mpManager stays null, which makes every read return
 * false.
 */
#include "graphicresourcereader.h"

#include "app/application.h"
#include "app/globaldata.h"
#include "resourcemanager.h"
#include "taskdata.h"

namespace {

constexpr uint16_t COLOR_RESOURCE_SIZE = 16;

}  // namespace

GraphicResourceReader::GraphicResourceReader(const ResourceId& rId, WindowType eOwnType) {
  ResourceId aId(rId);
  aId.SetDefaultType(eOwnType);
  ResourceManager* pManager =
      aId.GetManager() ? aId.GetManager() : ResourceManager::GetResourceManager();
  if (!pManager || !pManager->GetResource(aId)) {
    GlobalData* pData = GetGlobalData();
    if (pData && pData->pApplication) pData->pApplication->Exception(EXC_RESOURCE);
    return;
  }
  mpManager = ResourceManager::GetResourceManager();
  mpStart = mpManager->GetPosition();
  mnSize = mpManager->GetRemainSize();
  // The size includes the header, so the cursor starts behind it.
  mnRead = RESOURCE_HEADER_SIZE;
}

GraphicResourceReader::~GraphicResourceReader() {
  if (mpManager) mpManager->Increment(mnRead);
}

bool GraphicResourceReader::ReadShort(uint16_t& rValue) {
  // With a size of 12 and 11 read, one byte is left: the read is refused and the cursor stays.
  if (!mpManager || mnSize - mnRead < 2) return false;
  rValue = ResourceManager::GetShort(mpStart + mnRead);
  mnRead = static_cast<uint16_t>(mnRead + 2);
  return true;
}

bool GraphicResourceReader::ReadSigned(int32_t& rValue) {
  uint16_t n = 0;
  if (!ReadShort(n)) return false;
  // The detour over int16_t keeps the sign: 0xFFFF becomes -1, not 65535.
  rValue = static_cast<int16_t>(n);
  return true;
}

bool GraphicResourceReader::ReadString(String& rText) {
  if (!mpManager || mnSize == mnRead) return false;
  uint16_t nMax = static_cast<uint16_t>(mnSize - mnRead);
  mnRead = static_cast<uint16_t>(mnRead + ResourceManager::GetString(rText, mpStart + mnRead, nMax));
  return true;
}

const uint8_t* GraphicResourceReader::SkipEmbedded() {
  if (!mpManager || mnSize - mnRead < RESOURCE_HEADER_SIZE) return nullptr;
  const uint8_t* p = mpStart + mnRead;
  uint16_t nGlobal = ResourceManager::GetShort(p + 4);
  // A size that leaves the own data, or does not even hold its header, ends the reading.
  if (nGlobal < RESOURCE_HEADER_SIZE || nGlobal > mnSize - mnRead) {
    // With 20 bytes left, a size of 24 puts the cursor at the end, so later reads fail too.
    mnRead = mnSize;
    return nullptr;
  }
  mnRead = static_cast<uint16_t>(mnRead + nGlobal);
  return p;
}

bool GraphicResourceReader::ReadColor(Color& rColor) {
  // Taken before SkipEmbedded, which moves the cursor past the colour; afterwards it would measure
  // what follows the colour.
  const uint16_t nAvail = mpManager ? static_cast<uint16_t>(mnSize - mnRead) : 0;
  const uint8_t* p = SkipEmbedded();
  if (!p) return false;
  // The colour's own reading: red, green, blue and its name after the header.
  ResourceId aId = ResourceId::FromData(p, nAvail);
  aId.SetType(WindowType::Color);
  ResourceManager* pManager = ResourceManager::GetResourceManager();
  // The depth before opening shows afterwards whether the colour left a context open.
  const int16_t nDepth = pManager ? pManager->GetDepth() : 0;
  if (!pManager || !pManager->GetResource(aId)) return false;
  const uint8_t* pData = pManager->GetPosition();
  bool bOk = pManager->GetRemainSize() >= COLOR_RESOURCE_SIZE;
  if (bOk) {
    uint16_t nName = ResourceManager::GetShort(pData + 14);
    // The three components count under COL_NAME_USER alone; for other names they are ignored.
    if (nName == COL_NAME_USER) {
      Color aUser;
      aUser.SetRed(ResourceManager::GetShort(pData + 8));
      aUser.SetGreen(ResourceManager::GetShort(pData + 10));
      aUser.SetBlue(ResourceManager::GetShort(pData + 12));
      rColor = aUser;
    } else {
      rColor = Color(static_cast<ColorName>(nName));
    }
  }
  // Steps over the rest even when the data was too short, so that the colour does not stay open.
  pManager->Increment(pManager->GetRemainSize());
  // A colour with children would stay open: it is closed here all the same.
  if (pManager->GetDepth() > nDepth) pManager->PopContext();
  return bOk;
}
