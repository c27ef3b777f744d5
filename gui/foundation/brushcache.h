// BrushCache: native brushes handed out by use count, so that equal brushes share one GDI
// object; up to five unused ones are kept for reuse. Beside it the application's default
// brushes.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "brush.h"
#include "color.h"
#include "nativeobjectcache.h"

class NativeObjectDevice;

struct BrushCacheEntry {
  uint16_t hBrush = 0;
  uint16_t nUseCount = 0;
  Color aColor;
  Color aFillColor;
  BrushStyle eStyle = BRUSH_SOLID;
  Bitmap aBitmap;
  uint16_t hPattern = 0;  // the recoloured pattern block of the library's patterns
  uint8_t bDither = 0;    // part of the key
  uint8_t bShared = 0;    // a stock or system-colour brush, never deleted here
  BrushCacheEntry* pNext = nullptr;
};

class BrushCache {
 public:
  BrushCache();
  ~BrushCache() { Clear(); }
  BrushCache(const BrushCache&) = delete;
  BrushCache& operator=(const BrushCache&) = delete;

  BrushCacheEntry* Acquire(const NativeObjectDevice* pDevice, const Brush& rBrush);
  void Release(BrushCacheEntry* pEntry);
  void Clear();
  void UpdateSystemColors();

  const Brush& GetDefaultFillBrush() const { return aFillBrush; }
  const Brush& GetDefaultBackgroundBrush() const { return aBackgroundBrush; }
  const Brush& GetWindowBrush() const { return aWindowBrush; }
  const Brush& GetFaceBrush() const { return aFaceBrush; }
  BrushCacheEntry* GetFirst() const { return aList.GetFirst(); }
  uint16_t GetUnusedCount() const { return aList.GetUnusedCount(); }

 private:
  // The system layer.
  static bool HasDitherBlock();
  static void CreateNative(BrushCacheEntry& rEntry, bool bPrinter);
  static void DeleteNative(BrushCacheEntry& rEntry);
  static void Destroy(BrushCacheEntry* pEntry);

  NativeObjectCache<BrushCacheEntry, 5> aList;
  Brush aFillBrush;
  Brush aBackgroundBrush;
  Brush aWindowBrush;
  Brush aFaceBrush;
};
