// The per-task cache of device contexts: at most two window DCs held during a message, three
// memory DCs lent to virtual devices in turn, and three memory DCs into which bitmaps are
// selected (0 the scratch DC for source bitmaps, 1 and 2 an image's bitmap and mask).
#pragma once

#include <cstdint>

// What the cache asks of a device whose DC it holds. The output devices implement it: the
// window whose DC a window device draws on, and the device's own release of its DC, which
// hands the DC back through ReleaseWindowDC or ReleaseVirtualDeviceDC.
class DCCacheDevice {
 public:
  virtual uint16_t GetDCCacheWindow() const = 0;
  virtual bool ReleaseDC() = 0;

 protected:
  ~DCCacheDevice() = default;
};

constexpr uint16_t DCCACHE_WINDOW_SLOTS = 2;
constexpr uint16_t DCCACHE_VIRTUAL_SLOTS = 3;
constexpr uint16_t DCCACHE_BITMAP_DCS = 3;

class DCCache {
 public:
  DCCache() = default;
  DCCache(const DCCache&) = delete;
  DCCache& operator=(const DCCache&) = delete;
  // Deletes the memory DCs, with their first bitmap and palette selected back; window DCs
  // have been given back after the last message.
  ~DCCache();

  // The DC of the device's window, or 0; with two held, the first holder that is not pinned
  // gives its DC back first.
  [[nodiscard]] uint16_t GetWindowDC(DCCacheDevice* pDevice);
  // Clears the device's window slot (the device itself calls ReleaseDC of the system).
  void ReleaseWindowDC(DCCacheDevice* pDevice);
  // Every held window device releases its DC; the pinned device is cleared.
  void ReleaseAll();
  uint16_t GetWindowDCCount() const { return nWindowDCs; }

  // A memory DC for a virtual device, or 0; with all three lent, the oldest holder that is
  // not pinned gives its DC up and the newcomer gets that very DC.
  [[nodiscard]] uint16_t GetVirtualDeviceDC(DCCacheDevice* pDevice);
  // The device gives its slot up; the DC stays for the next holder.
  void ReleaseVirtualDeviceDC(DCCacheDevice* pDevice);

  // Bitmap DC n (0 to 2) with the bitmap selected, or 0.
  uint16_t SelectBitmap(uint16_t hBitmap, uint16_t n);
  // Puts the DC's first bitmap back when hBitmap is 0 or the one selected there.
  void DeselectBitmap(uint16_t hBitmap, uint16_t n);

  // An operation on two devices pins the first one while it fetches the second one's DC.
  void Pin(DCCacheDevice* pDevice) { pPinned = pDevice; }
  void Unpin(DCCacheDevice* pDevice) {
    if (pPinned == pDevice) pPinned = nullptr;
  }
  DCCacheDevice* GetPinned() const { return pPinned; }

  // For tests and the drawing code: what the slots hold.
  DCCacheDevice* GetWindowSlot(uint16_t n) const {
    return n < DCCACHE_WINDOW_SLOTS ? pWindows[n] : nullptr;
  }
  DCCacheDevice* GetVirtualSlotOwner(uint16_t n) const {
    return n < DCCACHE_VIRTUAL_SLOTS ? aVirtual[n].pOwner : nullptr;
  }
  uint16_t GetVirtualSlotDC(uint16_t n) const {
    return n < DCCACHE_VIRTUAL_SLOTS ? aVirtual[n].hDC : 0;
  }
  uint16_t GetSelectedBitmap(uint16_t n) const {
    return n < DCCACHE_BITMAP_DCS ? aBitmap[n].hSelected : 0;
  }

 private:
  struct VirtualSlot {
    DCCacheDevice* pOwner = nullptr;
    uint16_t hDC = 0;
  };
  struct BitmapDC {
    uint16_t hDC = 0;
    uint16_t hSelected = 0;
    uint16_t hInitial = 0;
    uint16_t hPrevPalette = 0;
  };

  DCCacheDevice* pPinned = nullptr;
  VirtualSlot aVirtual[DCCACHE_VIRTUAL_SLOTS];
  BitmapDC aBitmap[DCCACHE_BITMAP_DCS];
  DCCacheDevice* pWindows[DCCACHE_WINDOW_SLOTS] = {};
  uint16_t nWindowDCs = 0;
};
