/*
 * Reads the fields of a window's resource in order, each read checking what is left and then
 * moving the shared resource manager forward. Remain guards every access by comparing the
 * manager's current depth with the noted one, and the first failed read blocks all later ones.
 */
#include "app/resourcepart.h"

#include "app/window.h"
#include "foundation/mapmode.h"
#include "foundation/resourcemanager.h"
#include "output/outputdevice.h"

WindowResourcePart::WindowResourcePart(Window& rWindow)
    : pManager(rWindow.pPartManager), nDepth(rWindow.nPartDepth) {
  // Clearing the window's note leaves a second reader for the same window with nothing to read.
  rWindow.pPartManager = nullptr;
  rWindow.nPartDepth = 0;
}

WindowResourcePart::WindowResourcePart(ResourceManager* pNewManager, int16_t nNewDepth,
                                       bool bNewStepOver)
    : pManager(pNewManager), nDepth(nNewDepth), bStepOver(bNewStepOver) {}

WindowResourcePart::~WindowResourcePart() {
  if (!bStepOver) return;
  // This also happens after a failed read, so the manager still ends up behind the part.
  if (const uint16_t n = Remain()) pManager->Increment(n);
}

uint16_t WindowResourcePart::Remain() const {
  // Another depth means that the noted resource is closed or a nested one is open; the position
  // then belongs to other data.
  if (!pManager || !nDepth || pManager->GetDepth() != nDepth) return 0;
  return pManager->GetRemainSize();
}

bool WindowResourcePart::Short(uint16_t& rValue) {
  if (bFailed || Remain() < 2) return Fail();
  rValue = ResourceManager::GetShort(pManager->GetPosition());
  pManager->Increment(2);
  return true;
}

bool WindowResourcePart::Long(uint32_t& rValue) {
  if (bFailed || Remain() < 4) return Fail();
  rValue = ResourceManager::GetLong(pManager->GetPosition());
  pManager->Increment(4);
  return true;
}

bool WindowResourcePart::Text(String& rText) {
  const uint16_t nRemain = bFailed ? 0 : Remain();
  if (!nRemain) return Fail();
  pManager->Increment(ResourceManager::GetString(rText, pManager->GetPosition(), nRemain));
  return true;
}

bool WindowResourcePart::EmbeddedData(const uint8_t*& rpData, uint16_t& rnSize) {
  const uint16_t nRemain = bFailed ? 0 : Remain();
  if (nRemain >= RESOURCE_HEADER_SIZE) {
    rpData = pManager->GetPosition();
    // The size at offset 4 includes the header, so a smaller value or one beyond the remaining
    // bytes is refused. The position stays put until EmbeddedWith calls Skip.
    rnSize = ResourceManager::GetShort(rpData + 4);
    if (rnSize >= RESOURCE_HEADER_SIZE && rnSize <= nRemain) return true;
  }
  return Fail();
}

bool WindowResourcePart::Fail() {
  bFailed = true;
  return false;
}

void WindowResourcePart::Skip(uint16_t nBytes) {
  if (Remain() >= nBytes) pManager->Increment(nBytes);
}

Size WindowResourcePart::ToPixel(int16_t nWidth, int16_t nHeight, uint16_t nUnit) {
  if (nUnit >= MAP_UNIT_COUNT) return Size(nWidth, nHeight);
  return MapUnitToScreenPixel(Size(nWidth, nHeight), static_cast<MapUnit>(nUnit));
}
