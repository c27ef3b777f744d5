// Static operations through which applications reach what the portable classes hide: here the
// native handles behind bitmaps and icons.
#pragma once

#include <cstdint>

class Bitmap;
class Icon;
class Palette;

class System {
 public:
  // The handle of the bitmap's record (0 when empty) and its DIB flag.
  static uint16_t GetBitmapHandle(const Bitmap& rBitmap);
  static bool IsBitmapHandleDIB(const Bitmap& rBitmap);
  // A new handle of the wanted kind with the bitmap's picture; 0 for an empty bitmap.
  [[nodiscard]] static uint16_t GetBitmapHandleCopy(const Bitmap& rBitmap, bool bAsDIB);
  // The bitmap lets its record go and takes the handle (a copy of it with bCopy) in a record
  // of its own; a 16- or 32-bit DIB is widened to 24 bits. Answers the DIB flag.
  static bool SetBitmapHandle(Bitmap& rBitmap, uint16_t hHandle, bool bIsDIB, bool bCopy);

  // The icon of the icon's record, 0 when there is none.
  static uint16_t GetIconHandle(const Icon& rIcon);
  // The icon lets its record go and takes the handle, destroyed with it when bOwned.
  static void SetIconHandle(Icon& rIcon, uint16_t hIcon, bool bOwned);

  // A new native palette of the palette's entries (their high bytes, no flags), or 0.
  [[nodiscard]] static uint16_t CreateNativePalette(const Palette& rPalette);
  // Makes the library's system palette on a screen of 256 palette colours, once.
  static void InitSystemPalette();
};
