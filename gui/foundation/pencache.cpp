/*
 * Finds or makes the native pen for a pen's colour, style and device width. Acquire first asks the
 * list for an equal entry and creates one only when there is none; Release and Clear hand Destroy
 * to the list, which removes the native pen before the entry.
 */
#include "pencache.h"

#include <new>

#include "nativeobjectdevice.h"

namespace {

int32_t Magnitude(int32_t n) {
  // -INT32_MIN does not fit into 32 bits, so it becomes the largest positive value.
  if (n == INT32_MIN) return INT32_MAX;
  return n < 0 ? -n : n;
}

}  // namespace

PenCacheEntry* PenCache::Acquire(const NativeObjectDevice* pDevice, const Pen& rPen) {
  int32_t nWidth = rPen.GetWidth();
  if (pDevice) nWidth = pDevice->LogicWidthToDevice(nWidth);
  nWidth = Magnitude(nWidth);
  const Color& rColor = rPen.GetColor();
  const PenStyle eStyle = rPen.GetStyle();
  if (PenCacheEntry* p = aList.Take([&](const PenCacheEntry& r) {
        return r.aColor == rColor && r.nWidth == nWidth && r.eStyle == eStyle;
      }))
    return p;

  PenCacheEntry* p = new (std::nothrow) PenCacheEntry;
  if (!p) return nullptr;
  p->aColor = rColor;
  p->nWidth = nWidth;
  p->eStyle = eStyle;
  CreateNative(*p, pDevice && pDevice->IsPrinter());
  // Without its native pen an entry is no use (see BrushCache::Acquire).
  if (!p->hPen) {
    Destroy(p);
    return nullptr;
  }
  aList.Insert(p);
  return p;
}

void PenCache::Destroy(PenCacheEntry* pEntry) {
  DeleteNative(*pEntry);
  delete pEntry;
}

void PenCache::Release(PenCacheEntry* pEntry) { aList.Release(pEntry, &Destroy); }

void PenCache::Clear() { aList.Clear(&Destroy); }
