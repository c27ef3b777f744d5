/*
 * Wraps the Win16 module and resource calls behind library nodes. A node is made either from a
 * file, whose module is loaded for it, or for the program's own module, and its module handle then
 * serves the lookups. A native resource is handed out locked together with its handle, and that
 * handle is what the matching free call needs to unlock and release it.
 */
#include <cstring>
#include <new>

#include "foundation/foundationdata.h"
#include "foundation/resourcemanager.h"
#include "win16.h"

namespace {

win16::HINSTANCE ModuleOf(const ResourceLibrary* pLibrary) { return pLibrary->hModule; }

}  // namespace

ResourceLibrary* LoadResourceLibrary(const char* pFileName) {
  uint16_t hModule = 0;
  if (pFileName) {
    win16::OFSTRUCT aOf;
    // OF_EXIST only tests for the file; it also fills szPathName, so the load below uses the path
    // that was found.
    if (win16::OpenFile(pFileName, &aOf, win16::OF_EXIST) == win16::HFILE_ERROR ||
        aOf.nErrCode != 0)
      return nullptr;
    win16::HINSTANCE h = win16::LoadLibrary(aOf.szPathName);
    // LoadLibrary returns an error code below 32 on failure, not a handle.
    if (h < 32) return nullptr;
    hModule = h;
  } else {
    FoundationData* pData = GetFoundationData();
    hModule = pData ? pData->hInstance : 0;
  }
  ResourceLibrary* pLibrary = new (std::nothrow) ResourceLibrary{};
  if (!pLibrary) {
    // Only a module loaded here is given back; the program's own module was never loaded by this
    // function.
    if (pFileName) win16::FreeLibrary(hModule);
    return nullptr;
  }
  pLibrary->nRefCount = 1;
  pLibrary->hModule = hModule;
  pLibrary->bOwnModule = pFileName ? 0 : 1;
  return pLibrary;
}

// Unloads the module only; the node itself is not deleted here.
void FreeResourceLibrary(ResourceLibrary* pLibrary) {
  if (pLibrary && !pLibrary->bOwnModule) win16::FreeLibrary(pLibrary->hModule);
}

bool FindNativeResource(const ResourceLibrary* pLibrary, uint16_t nId, uint16_t nType) {
  return win16::FindResource(ModuleOf(pLibrary), win16::MAKEINTRESOURCE(nId),
                             win16::MAKEINTRESOURCE(nType)) != 0;
}

const uint8_t* LoadNativeResource(const ResourceLibrary* pLibrary, uint32_t& rHandle,
                                  uint32_t& rSize, uint16_t nId, uint16_t nType) {
  // Cleared first, so a failed load leaves handle 0, which FreeNativeResource ignores.
  rHandle = 0;
  rSize = 0;
  win16::HINSTANCE hModule = ModuleOf(pLibrary);
  win16::HRSRC hInfo =
      win16::FindResource(hModule, win16::MAKEINTRESOURCE(nId), win16::MAKEINTRESOURCE(nType));
  if (!hInfo) return nullptr;
  win16::HGLOBAL hData = win16::LoadResource(hModule, hInfo);
  if (!hData) return nullptr;
  const void* pData = win16::LockResource(hData);
  if (!pData) {
    win16::FreeResource(hData);
    return nullptr;
  }
  rHandle = hData;
  rSize = win16::SizeofResource(hModule, hInfo);
  return static_cast<const uint8_t*>(pData);
}

void FreeNativeResource(const ResourceLibrary*, const void*, uint32_t hHandle) {
  // The handle is the low word: 0x00001234 gives 0x1234.
  auto hData = static_cast<win16::HGLOBAL>(hHandle & 0xFFFF);
  if (hData == 0) return;
  win16::GlobalUnlock(hData);
  win16::FreeResource(hData);
}

uint16_t CopyBitmapResource(uint16_t hModule, uint16_t nId) {
  win16::HRSRC hInfo = win16::FindResource(hModule, win16::MAKEINTRESOURCE(nId),
                                           win16::MAKEINTRESOURCE(2));  // RT_BITMAP
  if (!hInfo) return 0;
  win16::HGLOBAL hData = win16::LoadResource(hModule, hInfo);
  if (!hData) return 0;
  win16::HGLOBAL hCopy = 0;
  if (const void* pData = win16::LockResource(hData)) {
    win16::DWORD nSize = win16::SizeofResource(hModule, hInfo);
    hCopy = win16::GlobalAlloc(win16::GMEM_MOVEABLE, nSize);
    // A block that cannot be locked is freed again, so a result of 0 leaves the caller nothing to
    // release.
    if (void* pCopy = hCopy ? win16::GlobalLock(hCopy) : nullptr) {
      std::memcpy(pCopy, pData, nSize);
      win16::GlobalUnlock(hCopy);
    } else if (hCopy) {
      win16::GlobalFree(hCopy);
      hCopy = 0;
    }
    win16::GlobalUnlock(hData);
  }
  // Reached whether or not the copy succeeded; the copy does not depend on the loaded resource.
  win16::FreeResource(hData);
  return hCopy;
}
