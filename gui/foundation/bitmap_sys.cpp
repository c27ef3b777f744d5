#include "foundation/bitmap.h"
#include "foundation/dibconvert.h"
#include "foundation/resourcemanager.h"
#include "win16.h"

using namespace win16;

void FreeBitmapHandle(uint16_t hHandle, bool bDIB) {
  if (hHandle == 0) return;
  if (bDIB) {
    GlobalFree(hHandle);
  } else {
    DeleteObject(hHandle);
  }
}

Size GetBitmapHandleSize(uint16_t hHandle, bool bDIB) {
  if (bDIB) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(hHandle));
    DibLayout aLayout;
    const bool bOk = p && GetDibLayout(p, GlobalSize(hHandle), aLayout);
    if (p) GlobalUnlock(hHandle);
    return bOk ? Size(aLayout.nWidth, aLayout.nHeight) : Size();
  }
  BITMAP aBitmap;
  if (GetObject(hHandle, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return Size();
  return Size(aBitmap.bmWidth, aBitmap.bmHeight);
}

uint32_t GetBitmapHandleColorCount(uint16_t hHandle, bool bDIB) {
  if (bDIB) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(hHandle));
    DibLayout aLayout;
    uint32_t nCount = 0;
    if (p && GetDibLayout(p, GlobalSize(hHandle), aLayout)) {
      nCount = GetDibColorCount(p);
      if (nCount == 0) nCount = 0x1000000;
    }
    if (p) GlobalUnlock(hHandle);
    return nCount;
  }
  BITMAP aBitmap;
  if (GetObject(hHandle, sizeof aBitmap, &aBitmap) != sizeof aBitmap) return 0;
  const uint32_t nBits = static_cast<uint32_t>(aBitmap.bmPlanes) * aBitmap.bmBitsPixel;
  return nBits >= 32 ? 0xFFFFFFFFu : (1u << nBits);
}

// The native bitmap resource is a packed DIB; the device bitmap is made from it as the
// system's bitmap loader makes it.
uint16_t LoadNativeBitmap(uint16_t hModule, uint16_t nId) {
  const uint16_t hDib = CopyBitmapResource(hModule, nId);
  if (hDib == 0) return 0;
  const uint16_t hBitmap = DibToBitmap(hDib);
  GlobalFree(hDib);
  return hBitmap;
}
