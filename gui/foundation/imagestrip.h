// Many equally sized images side by side in one screen-compatible bitmap (the colour strip),
// with an optional monochrome mask strip of the same geometry and a flag byte per slot. In
// the colour strip a masked slot is black wherever its mask is white (transparent), so that
// drawing is an AND with the mask followed by an OR with the colours.
//
// All raster work runs through the bitmap DCs of the DC cache: DC 1 holds the colour strip,
// DC 2 the mask strip (both stay selected between operations), DC 0 any source or scratch
// bitmap (deselected after each use).
#pragma once

#include <cstdint>

#include "kutils/point.h"

class Bitmap;
class Color;
class Image;
class ImageDevice;

constexpr uint8_t STRIP_SLOT_USED = 0x01;
constexpr uint8_t STRIP_SLOT_MASKED = 0x02;  // the slot's mask in the mask strip is valid
// No slot could be had: a strip bitmap or the flags could not be made.
constexpr uint16_t STRIP_SLOT_NONE = 0xFFFF;
// Style bit of the drawing operations: the embossed, disabled look.
constexpr uint16_t IMAGE_DRAW_DISABLED = 0x0001;

class ImageStrip {
 public:
  // An empty strip of nCapacity slots; a grow step of 0 counts as 1.
  ImageStrip(uint16_t nWidth, uint16_t nHeight, uint16_t nCapacity, uint16_t nGrowStep);
  // A strip of nCount slots from one bitmap holding nCount images side by side, made
  // transparent by the mask bitmap (when not empty) or, with bMaskColor, by the mask colour.
  ImageStrip(const Bitmap& rBitmap, const Bitmap& rMask, const Color& rMaskColor, bool bMaskColor,
             uint16_t nWidth, uint16_t nHeight, uint16_t nCount, uint16_t nGrowStep);
  ImageStrip(const ImageStrip&) = delete;
  ImageStrip& operator=(const ImageStrip&) = delete;
  ~ImageStrip();

  // Each answers the slot taken, or STRIP_SLOT_NONE.
  uint16_t AddBitmap(const Bitmap& rBitmap);
  uint16_t AddBitmapWithMask(const Bitmap& rBitmap, const Bitmap& rMask);
  // Pixels of the mask colour become transparent.
  uint16_t AddBitmapWithColor(const Bitmap& rBitmap, const Color& rMaskColor);
  // A slot of this or another strip into a free slot, with its mask when it has one.
  uint16_t CopySlot(ImageStrip& rSource, uint16_t nSourceSlot);

  // Overwrites a slot with another of this strip, mask and flags included.
  void ReplaceSlot(uint16_t nTarget, uint16_t nSource);
  // Draws the source slot transparently over the target slot; a slot stays transparent only
  // where both were.
  void MergeSlot(uint16_t nTarget, uint16_t nSource);
  // The slot becomes free; its pixels stay.
  void RemoveSlot(uint16_t nSlot);

  // A new device bitmap of nCount images side by side, image i from slot pSlots[i].
  Bitmap GetBitmap(uint16_t nCount, const uint16_t* pSlots);
  // Their monochrome mask (slots without a mask opaque); empty without a mask strip.
  Bitmap GetMask(uint16_t nCount, const uint16_t* pSlots);
  bool HasMask() const { return hMask != 0; }

  // Draws a slot at a position in device pixels; style IMAGE_DRAW_DISABLED gives the
  // embossed look to a masked slot. False when there is nothing to draw with.
  bool DrawSlot(uint16_t nSlot, uint16_t hDC, const Point& rPos, uint16_t nStyle);
  // The same on a device, which first makes sure it has its DC.
  bool DrawSlotOnDevice(uint16_t nSlot, ImageDevice& rDevice, const Point& rPos, uint16_t nStyle);

  uint16_t GetImageWidth() const { return nWidth; }
  uint16_t GetImageHeight() const { return nHeight; }
  uint16_t GetSlotsInUse() const { return nInUse; }
  uint16_t GetCapacity() const { return nCapacity; }
  uint16_t GetGrowStep() const { return nGrowStep; }
  uint8_t GetSlotFlags(uint16_t nSlot) const {
    return nSlot < nCapacity ? pFlags[nSlot] : uint8_t{0};
  }
  // For tests: the native strips.
  uint16_t GetColorStrip() const { return hColor; }
  uint16_t GetMaskStrip() const { return hMask; }

 private:
  bool IsMasked(uint16_t nSlot) const {
    return nSlot < nCapacity && (pFlags[nSlot] & STRIP_SLOT_MASKED) != 0;
  }
  // The lowest free slot, growing when all are in use; STRIP_SLOT_NONE when growing fails.
  uint16_t GetFreeSlot();
  [[nodiscard]] bool Grow();
  [[nodiscard]] bool EnsureMask();
  // Marks the slot taken.
  void TakeSlot(uint16_t nSlot, uint8_t nFlags);
  // Clears the colour slots where the mask is white, in bands, for nSlots from nFirst.
  void ClearTransparent(uint16_t nFirst, uint16_t nSlots);
  // Makes the mask slots from the colour slots: pixels of the colour become transparent.
  void DeriveMask(uint16_t nFirst, uint16_t nSlots, const Color& rMaskColor);
  Bitmap ExtractSlots(uint16_t nCount, const uint16_t* pSlots, bool bMask);
  uint16_t AddBitmapWith(const Bitmap& rBitmap, const Bitmap* pMask, const Color* pMaskColor);

  uint16_t hColor = 0;
  uint16_t hMask = 0;
  uint16_t hDisabled = 0;
  uint16_t nWidth = 0;
  uint16_t nHeight = 0;
  uint16_t nInUse = 0;
  uint16_t nCapacity = 0;
  uint16_t nGrowStep = 1;
  uint8_t* pFlags = nullptr;
};

// Draws a bitmap 1:1 onto a native DC.
void DrawBitmapOnDC(uint16_t hDC, const Point& rPos, const Bitmap& rBitmap);
// Draws any image onto a native DC (owner-drawn items); false when it draws nothing.
bool DrawImageEntry(uint16_t hDC, const Point& rPos, const Image& rImage, uint16_t nStyle);
