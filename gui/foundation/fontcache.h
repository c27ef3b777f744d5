// FontCache: native fonts handed out by use count, so that equal fonts share one GDI object;
// up to six unused ones are kept for reuse. Beside it the application's default fonts.
#pragma once

#include <cstdint>

#include "font.h"
#include "kutils/string.h"
#include "nativeobjectcache.h"

class NativeObjectDevice;

struct FontCacheEntry {
  uint16_t hFont = 0;
  uint16_t nUseCount = 0;
  String aName;
  int32_t nWidth = 0;  // device units
  int32_t nHeight = 0;
  int16_t nCharOrientation = 0;
  int16_t nOrientation = 0;
  uint16_t nCharSet = 0;  // the library's values
  uint16_t nFamily = 0;
  uint16_t nPitch = 0;
  uint16_t nWeight = 0;
  uint8_t bUnderline = 0;  // native lines
  uint8_t bStrikeout = 0;
  uint8_t bItalic = 0;
  uint8_t bSelfLines = 0;  // the device draws underline and strikeout itself
  FontCacheEntry* pNext = nullptr;
};

class FontCache {
 public:
  FontCache();
  ~FontCache() { Clear(); }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  FontCacheEntry* Acquire(const NativeObjectDevice* pDevice, const Font& rFont);
  void Release(FontCacheEntry* pEntry);
  void Clear();

  const Font& GetSystemFont() const { return aSystemFont; }
  const Font& GetDialogFont() const { return aDialogFont; }
  const Font& GetDefaultFont() const { return aDefaultFont; }
  FontCacheEntry* GetFirst() const { return aList.GetFirst(); }
  uint16_t GetUnusedCount() const { return aList.GetUnusedCount(); }

 private:
  // The system layer.
  static void CreateNative(FontCacheEntry& rEntry, bool bPrinter);
  static void DeleteNative(FontCacheEntry& rEntry);
  static void Destroy(FontCacheEntry* pEntry);

  NativeObjectCache<FontCacheEntry, 6> aList;
  Font aSystemFont;
  Font aDialogFont;
  Font aDefaultFont;
};
