/*
 * Gives a control bounded access to its own resource fields. Mark stores the expected depth before
 * the base constructor runs, the part object pops that mark, and each read checks through Remain
 * that the resource is still open at this depth. A failed read does not advance, and the
 * destructor skips what is left.
 */
#include "controls/controlresource.h"

#include <vector>

#include "foundation/resourcemanager.h"

namespace {

struct PartMark {
  ResourceManager* pManager;
  int16_t nDepth;
};

// Controls nest (a control's resource may hold children), so the marks form a stack.
std::vector<PartMark>& Marks() {
  static std::vector<PartMark> aMarks;
  return aMarks;
}

}  // namespace

const ResourceId& ControlResourcePart::Mark(const ResourceId& rResId) {
  ResourceManager* pManager =
      rResId.GetManager() ? rResId.GetManager() : ResourceManager::GetResourceManager();
  // The resource opens one level below the contexts open now.
  Marks().push_back(
      PartMark{pManager, static_cast<int16_t>(pManager ? pManager->GetDepth() + 1 : 0)});
  return rResId;
}

ControlResourcePart::ControlResourcePart() {
  if (Marks().empty()) return;
  const PartMark aMark = Marks().back();
  Marks().pop_back();
  pManager = aMark.pManager;
  nDepth = aMark.nDepth;
}

ControlResourcePart::~ControlResourcePart() {
  if (const uint16_t n = Remain()) pManager->Increment(n);
}

uint16_t ControlResourcePart::Remain() const {
  if (!pManager || !nDepth || pManager->GetDepth() != nDepth) return 0;
  return pManager->GetRemainSize();
}

bool ControlResourcePart::Short(uint16_t& rValue) {
  if (Remain() < 2) return false;
  rValue = ResourceManager::GetShort(pManager->GetPosition());
  pManager->Increment(2);
  return true;
}

bool ControlResourcePart::Long(uint32_t& rValue) {
  if (Remain() < 4) return false;
  rValue = ResourceManager::GetLong(pManager->GetPosition());
  pManager->Increment(4);
  return true;
}

bool ControlResourcePart::Text(String& rText) {
  const uint16_t nRemain = Remain();
  if (!nRemain) return false;
  pManager->Increment(ResourceManager::GetString(rText, pManager->GetPosition(), nRemain));
  return true;
}

bool ControlResourcePart::EmbeddedData(const uint8_t*& rpData, uint16_t& rnSize) const {
  const uint16_t nRemain = Remain();
  // The size word at offset 4 may be read only if a whole header remains. A size below the header
  // or beyond the remaining bytes is refused.
  if (nRemain < RESOURCE_HEADER_SIZE) return false;
  rpData = pManager->GetPosition();
  rnSize = ResourceManager::GetShort(rpData + 4);
  return rnSize >= RESOURCE_HEADER_SIZE && rnSize <= nRemain;
}

void ControlResourcePart::Skip(uint16_t nBytes) {
  if (Remain() >= nBytes) pManager->Increment(nBytes);
}
