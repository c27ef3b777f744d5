// The picture value over a native bitmap: a device bitmap (a GDI bitmap handle) or a
// device-independent bitmap in a global memory block. Copies share the handle through a small
// counted record; the last copy frees it.
#pragma once

#include <cstdint>

#include "foundation/mapmode.h"
#include "foundation/palette.h"
#include "kutils/size.h"

class ResourceId;

struct BitmapHandleRecord {
  uint16_t hHandle;  // a GDI bitmap, or the global block of a DIB
  uint16_t nRefCount;
  uint8_t bDIB;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(const Bitmap& r);
  // Kind 1 keeps the native bitmap resource as a DIB; any other kind loads a device bitmap.
  // A native id of 0xFFFF gives no bitmap.
  explicit Bitmap(const ResourceId& rResId);
  ~Bitmap();
  Bitmap& operator=(const Bitmap& r);

  // The same record, or records holding the same native handle.
  bool operator==(const Bitmap& r) const;
  bool operator!=(const Bitmap& r) const { return !(*this == r); }

  bool IsEmpty() const { return pRecord == nullptr; }
  Size GetSizePixel() const;
  // 2 to the power of the device bitmap's bits, or the DIB's colour-table entries (0x1000000
  // for a DIB without a table); 0 without a picture.
  uint32_t GetColorCount() const;
  uint32_t GetSizeBytes() const;

  // A DIB: its colour table (each 8-bit value × 257); a device bitmap: the system palette's
  // entries when there is one, else the stock default palette's; empty without a picture.
  Palette GetPalette() const;
  // Makes the picture the bitmap's own DIB and fills its colour table from the palette's
  // entries; entries beyond the palette are cleared. Answers the table's entry count.
  uint16_t SetPalette(const Palette& rPalette);

  // The unit of the preferred size.
  const MapMode& GetMapMode() const { return aMapMode; }
  void SetMapMode(const MapMode& r) { aMapMode = r; }
  // The preferred size in the bitmap's map mode; 0, 0 for none.
  const Size& GetPrefSize() const { return aPrefSize; }
  void SetPrefSize(const Size& r) { aPrefSize = r; }

 private:
  friend class System;
  // A record of count 1 owning the handle; none for handle 0, and the handle is freed when no
  // record can be had.
  static BitmapHandleRecord* NewRecord(uint16_t hHandle, bool bDIB);
  // Counts a new holder of the record; a full count gives the holder a record of its own.
  static BitmapHandleRecord* Share(BitmapHandleRecord* pRecord);
  // Counts the record down and frees it, with its handle, at the last reference.
  static void Release(BitmapHandleRecord* pRecord);

  BitmapHandleRecord* pRecord = nullptr;
  MapMode aMapMode;
  Size aPrefSize;
};

// The system layer of bitmaps.
void FreeBitmapHandle(uint16_t hHandle, bool bDIB);
// Width and height of a DIB block's header or of a device bitmap; 0, 0 when there is none.
Size GetBitmapHandleSize(uint16_t hHandle, bool bDIB);
uint32_t GetBitmapHandleColorCount(uint16_t hHandle, bool bDIB);
// The colour entries of a DIB block's table, or of a device bitmap's palette as above.
Palette GetBitmapHandlePalette(uint16_t hHandle, bool bDIB);
// Writes the palette's leading entries into the DIB block's colour table; answers the table's
// entry count.
uint16_t SetDibPalette(uint16_t hDib, const Palette& rPalette);
void FreeNativePalette(uint16_t hPalette);
// A device bitmap from a native bitmap resource of the module, or 0.
[[nodiscard]] uint16_t LoadNativeBitmap(uint16_t hModule, uint16_t nId);
