// VirtualDevice: the off-screen output device. It draws into a bitmap compatible with the
// screen or with a reference device, held in a memory DC, so that pictures can be composed
// off screen and copied. It is also the device that takes over a DC handed to it in
// GlobalData, through which a metafile is written out natively.
#pragma once

#include <cstdint>

#include "output/outputdevice.h"

class VirtualDevice : public OutputDevice {
 public:
  // Compatible with the screen.
  VirtualDevice();
  // Compatible with the device (which gets a DC for it).
  explicit VirtualDevice(OutputDevice& rCompDev);
  ~VirtualDevice() override;

  // A width or height of 0 makes the bitmap 1 x 1. Without erase the old picture stays at
  // the top left and the rest gets the background; false keeps the old bitmap.
  [[nodiscard]] bool SetOutputSizePixel(const Size& rSize, bool bErase = true);
  Size GetOutputSizePixel() const override;
  // Fills the whole output area with the background brush; false without DC.
  bool Erase();

  // Draws into a metafile DC in place of the DC held (taken over for the purpose); Push and
  // Pop then save and restore the DC. False without a DC to stand in for.
  [[nodiscard]] bool BeginMetaFileTarget(uint16_t hMetaDC);
  // The map mode's units go to GDI as they are: the metafile's player maps them.
  void SetUnmappedMapMode(const MapMode& rUnits);
  // The DC held before comes back.
  void EndMetaFileTarget();

  bool UsesDCCache() const { return bUseDCCache != 0; }
  bool IsForeignDC() const { return bForeignDC != 0; }
  uint16_t GetBitmapHandle() const { return hBitmap; }
  uint16_t GetPaletteHandle() const { return hPalette; }

 protected:
  uint16_t GetKindDC() override;
  void ReleaseKindDC() override;

 private:
  void Init(OutputDevice* pRef);
  [[nodiscard]] bool ResizeKeeping(uint16_t hNew, const Size& rOld, const Size& rNew);

  OutputDevice* pRefDevice = nullptr;
  uint16_t hBitmap = 0;
  uint16_t hPrevBitmap = 0;
  uint8_t bUseDCCache = 0;
  // The DC held now is the cache's (a task without a cache makes its own).
  uint8_t bCacheDC = 0;
  // The DC held while a metafile DC stands in for it.
  uint16_t hHeldDC = 0;
};
