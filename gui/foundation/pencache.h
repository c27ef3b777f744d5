// PenCache: native pens handed out by use count, so that equal pens share one GDI object;
// up to five unused ones are kept for reuse.
#pragma once

#include <cstdint>

#include "color.h"
#include "nativeobjectcache.h"
#include "pen.h"

class NativeObjectDevice;

struct PenCacheEntry {
  uint16_t hPen = 0;
  // A solid pen of width 1 in the entry's colour, made on first need by the drawing of
  // solid thin lines on a window; 0 until then.
  uint16_t hSecondPen = 0;
  uint16_t nUseCount = 0;
  Color aColor;
  int32_t nWidth = 0;  // magnitude, device units
  PenStyle eStyle = PEN_SOLID;
  uint8_t bShared = 0;  // a stock or system-colour pen, never deleted here
  PenCacheEntry* pNext = nullptr;
};

class PenCache {
 public:
  PenCache() = default;
  ~PenCache() { Clear(); }
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;

  // The entry for the pen on the device (null: no device), kept by the caller while its pen
  // is selected; null when no entry can be had.
  PenCacheEntry* Acquire(const NativeObjectDevice* pDevice, const Pen& rPen);
  void Release(PenCacheEntry* pEntry);
  void Clear();
  // After the system colours changed: entries of system colours take their new pens.
  void UpdateSystemColors();

  const Pen& GetDefaultPen() const { return aDefaultPen; }
  PenCacheEntry* GetFirst() const { return aList.GetFirst(); }
  uint16_t GetUnusedCount() const { return aList.GetUnusedCount(); }

 private:
  // The system layer.
  static void CreateNative(PenCacheEntry& rEntry, bool bPrinter);
  static void DeleteNative(PenCacheEntry& rEntry);
  static void Destroy(PenCacheEntry* pEntry);

  NativeObjectCache<PenCacheEntry, 5> aList;
  Pen aDefaultPen;
};
