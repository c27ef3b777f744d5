/*
 * Hands out screen and memory DCs from a few slots. When the slots are full, a holder that is not
 * pinned has to release its DC, and that release can call back into the cache while the request is
 * still running. Memory DCs are created on first use and live until the destructor, whereas a
 * window DC is fetched from the system for each request.
 */
#include "foundation/dccache.h"
#include "foundation/foundationdata.h"
#include "win16.h"

DCCache::~DCCache() {
  for (VirtualSlot& r : aVirtual) {
    if (r.hDC) win16::DeleteDC(r.hDC);
  }
  for (BitmapDC& r : aBitmap) {
    if (r.hDC == 0) continue;
    if (r.hPrevPalette) win16::SelectPalette(r.hDC, r.hPrevPalette, win16::TRUE);
    if (r.hSelected) win16::SelectObject(r.hDC, r.hInitial);
    win16::DeleteDC(r.hDC);
  }
}

uint16_t DCCache::GetWindowDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return 0;
  uint16_t nSlot = 0;
  if (nWindowDCs < DCCACHE_WINDOW_SLOTS) {
    while (nSlot < DCCACHE_WINDOW_SLOTS && pWindows[nSlot] != nullptr) ++nSlot;
    if (nSlot == DCCACHE_WINDOW_SLOTS) return 0;
  } else {
    while (nSlot < DCCACHE_WINDOW_SLOTS &&
           (pWindows[nSlot] == nullptr || pWindows[nSlot] == pPinned)) {
      ++nSlot;
    }
    if (nSlot == DCCACHE_WINDOW_SLOTS) return 0;
    DCCacheDevice* pVictim = pWindows[nSlot];
    pVictim->ReleaseDC();
    // The victim's release empties its slot; should it not, the slot is taken anyway.
    if (pWindows[nSlot] == pVictim) ReleaseWindowDC(pVictim);
  }
  const win16::HDC hDC = win16::GetDC(pDevice->GetDCCacheWindow());
  // The slot is filled after GetDC has succeeded, so a failure leaves it empty and uncounted.
  if (hDC != 0) {
    pWindows[nSlot] = pDevice;
    ++nWindowDCs;
  }
  return hDC;
}

uint16_t DCCache::GetVirtualDeviceDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return 0;
  for (VirtualSlot& r : aVirtual) {
    if (r.pOwner != nullptr) continue;
    if (r.hDC == 0 && (r.hDC = win16::CreateCompatibleDC(0)) == 0) return 0;
    r.pOwner = pDevice;
    return r.hDC;
  }
  // All lent: the oldest gives its DC up, unless it is pinned; the newcomer becomes the newest.
  const uint16_t nVictim = aVirtual[0].pOwner == pPinned ? 1 : 0;
  DCCacheDevice* pVictim = aVirtual[nVictim].pOwner;
  pVictim->ReleaseDC();
  // Giving up a slot clears its owner but not its DC. With owners P, B, C and P pinned, slot 1 is
  // the victim: C moves down to it, and the newcomer takes slot 2 with the DC that B had.
  const uint16_t hDC = aVirtual[nVictim].hDC;
  for (uint16_t n = nVictim; n + 1 < DCCACHE_VIRTUAL_SLOTS; ++n) aVirtual[n] = aVirtual[n + 1];
  aVirtual[DCCACHE_VIRTUAL_SLOTS - 1] = {pDevice, hDC};
  return hDC;
}

uint16_t DCCache::SelectBitmap(uint16_t hBitmap, uint16_t n) {
  if (n >= DCCACHE_BITMAP_DCS) return 0;
  BitmapDC& r = aBitmap[n];
  if (r.hDC != 0 && r.hSelected != 0 && r.hSelected == hBitmap) return r.hDC;
  if (r.hDC == 0) {
    if ((r.hDC = win16::CreateCompatibleDC(0)) == 0) return 0;
    const FoundationData* pData = GetFoundationData();
    if (pData && pData->hSystemPalette) {
      r.hPrevPalette = win16::SelectPalette(r.hDC, pData->hSystemPalette, win16::TRUE);
      win16::RealizePalette(r.hDC);
    }
  }
  const win16::HGDIOBJ hOld = win16::SelectObject(r.hDC, hBitmap);
  // On failure hSelected stays as it was, because the earlier bitmap is then still in the DC.
  if (hOld == 0) return 0;
  r.hSelected = hBitmap;
  // The first selection returns the DC's own bitmap. Later ones can return a caller's bitmap,
  // which must not become the one that is put back.
  if (r.hInitial == 0) r.hInitial = hOld;
  return r.hDC;
}

void DCCache::DeselectBitmap(uint16_t hBitmap, uint16_t n) {
  if (n >= DCCACHE_BITMAP_DCS) return;
  BitmapDC& r = aBitmap[n];
  if (r.hSelected == 0 || (hBitmap != 0 && hBitmap != r.hSelected)) return;
  win16::SelectObject(r.hDC, r.hInitial);
  r.hSelected = 0;
}
