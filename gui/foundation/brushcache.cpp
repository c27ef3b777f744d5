#include "brushcache.h"

#include <new>

#include "nativeobjectdevice.h"

BrushCache::BrushCache()
    : aWindowBrush(Color(COL_WINDOW), BRUSH_SOLID),
      aFaceBrush(Color(COL_BUTTONFACE), BRUSH_SOLID) {}

BrushCacheEntry* BrushCache::Acquire(const NativeObjectDevice* pDevice, const Brush& rBrush) {
  const bool bPrinter = pDevice && pDevice->IsPrinter();
  const bool bDither = !bPrinter && !(pDevice && pDevice->IsMetaFileTarget()) &&
                       ((pDevice && pDevice->HasOwnPalette()) || HasDitherBlock());
  const BrushStyle eStyle = rBrush.GetStyle();
  if (BrushCacheEntry* p = aList.Take([&](const BrushCacheEntry& r) {
        return r.aColor == rBrush.GetColor() && r.aFillColor == rBrush.GetFillColor() &&
               r.eStyle == eStyle && r.aBitmap == rBrush.GetBitmap() && (r.bDither != 0) == bDither;
      }))
    return p;

  BrushCacheEntry* p = new (std::nothrow) BrushCacheEntry;
  if (!p) return nullptr;
  p->aColor = rBrush.GetColor();
  p->aFillColor = rBrush.GetFillColor();
  p->eStyle = eStyle;
  p->aBitmap = rBrush.GetBitmap();
  p->bDither = bDither ? 1 : 0;
  CreateNative(*p, bPrinter);
  // Without its native brush an entry is no use: selecting 0 would leave the old brush in the
  // DC after its entry was released, and it could then not be deleted.
  if (!p->hBrush) {
    Destroy(p);
    return nullptr;
  }
  aList.Insert(p);
  return p;
}

void BrushCache::Destroy(BrushCacheEntry* pEntry) {
  DeleteNative(*pEntry);
  delete pEntry;
}

void BrushCache::Release(BrushCacheEntry* pEntry) { aList.Release(pEntry, &Destroy); }

void BrushCache::Clear() { aList.Clear(&Destroy); }
