/*
 * Keeps the library instance and finds the module that cursors and bitmaps come from. An instance
 * stored by EnterLibrary wins in GetOwnModule; without one, the handle cached in the task's
 * FoundationData is used and loaded on demand. The three resource functions go through
 * GetOwnModule and return 0 when it does.
 */
#include "foundation/foundationdata.h"
#include "foundation/libraryentry.h"
#include "foundation/resourcemanager.h"
#include "win16.h"

namespace {

// Library-wide, the same for every task: set by the entry.
uint16_t hLibInstance = 0;

constexpr const char* kOwnResourceLibrary = "KNGUIRES";

}  // namespace

void EnterLibrary(uint16_t hInstance, uint16_t nDataSegment, uint16_t nHeapSize) {
  if (nHeapSize != 0) win16::UnlockSegment(nDataSegment);
  hLibInstance = hInstance;
}

uint16_t GetLibraryInstance() { return hLibInstance; }

uint16_t GetOwnModule() {
  if (hLibInstance != 0) return hLibInstance;
  FoundationData* pData = GetFoundationData();
  if (pData == nullptr) return 0;
  if (pData->hOwnModule == 0) {
    const win16::HINSTANCE h = win16::LoadLibrary(kOwnResourceLibrary);
    // LoadLibrary reports failure as a value below 32. The field then stays 0, so the next call
    // tries again.
    if (h >= 32) pData->hOwnModule = h;
  }
  return pData->hOwnModule;
}

void FreeOwnModule() {
  FoundationData* pData = GetFoundationData();
  if (pData == nullptr || pData->hOwnModule == 0) return;
  win16::FreeLibrary(pData->hOwnModule);
  // Cleared so that a second call does not free the module twice.
  pData->hOwnModule = 0;
}

uint16_t LoadOwnCursor(uint16_t nId) {
  const uint16_t hModule = GetOwnModule();
  return hModule ? win16::LoadCursor(hModule, win16::MAKEINTRESOURCE(nId)) : 0;
}

uint16_t LoadOwnBitmap(uint16_t nId) {
  const uint16_t hModule = GetOwnModule();
  return hModule ? win16::LoadBitmap(hModule, win16::MAKEINTRESOURCE(nId)) : 0;
}

uint16_t CopyOwnBitmapResource(uint16_t nId) {
  const uint16_t hModule = GetOwnModule();
  return hModule ? CopyBitmapResource(hModule, nId) : 0;
}
