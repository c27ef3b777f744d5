/*
 * Supplies the off-screen device with its bitmap and memory DC. Init makes a 1 x 1 bitmap in the
 * format of the reference device or the screen. GetKindDC then obtains a DC and selects the bitmap
 * into it, and ReleaseKindDC gives the DC back the way it came. The bitmap outlives the DC, and
 * its dimensions are the output size; SetOutputSizePixel therefore resizes by replacing it.
 */
#include <algorithm>
#include <vector>

#include "foundation/dccache.h"
#include "foundation/foundationdata.h"
#include "kutils/taskdata.h"
#include "output/outputdata.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace {

// A copy of a palette, which the device owns and deletes.
uint16_t CopyPalette(uint16_t hSource) {
  win16::WORD nCount = 0;
  if (!win16::GetObject(hSource, sizeof(nCount), &nCount) || !nCount) return 0;
  // LOGPALETTE already contains one entry, hence the count less one: 256 entries take 8 + 255 * 4
  // = 1028 bytes. A count of 0 has been turned away above.
  std::vector<uint8_t> aBlock(sizeof(win16::LOGPALETTE) +
                              (size_t{nCount} - 1) * sizeof(win16::PALETTEENTRY));
  auto* pLog = reinterpret_cast<win16::LOGPALETTE*>(aBlock.data());
  pLog->palVersion = 0x300;
  pLog->palNumEntries = nCount;
  if (win16::GetPaletteEntries(hSource, 0, nCount, pLog->palPalEntry) != nCount) return 0;
  return win16::CreatePalette(pLog);
}

}  // namespace

void VirtualDevice::Init(OutputDevice* pRef) {
  SetKind(OUTDEV_VIRDEV);
  JoinPrinterList();
  RenewBackgroundEntry(false);
  pRefDevice = pRef;

  win16::HDC hBitmapDC = 0;
  bool bScreenDC = false;
  if (pRef) {
    if (!pRef->AcquireDC()) return;
    switch (pRef->GetOutDevType()) {
      case OUTDEV_WINDOW:
        if (uint16_t hTopPalette = pRef->GetTopLevelPalette()) hPalette = CopyPalette(hTopPalette);
        bUseDCCache = 1;
        break;
      case OUTDEV_VIRDEV: bUseDCCache = static_cast<VirtualDevice*>(pRef)->bUseDCCache; break;
      default: bUseDCCache = 0; break;
    }
    hBitmapDC = pRef->GetDC();
  } else {
    bUseDCCache = 1;
    hBitmapDC = win16::GetDC(0);
    bScreenDC = true;
  }
  // The bitmap is made for the reference or screen DC, because a fresh memory DC holds a
  // monochrome bitmap and would pass that format on.
  hBitmap = win16::CreateCompatibleBitmap(hBitmapDC, 1, 1);
  if (bScreenDC && hBitmapDC) win16::ReleaseDC(0, hBitmapDC);
  if (hBitmap && AcquireDC()) Erase();
}

VirtualDevice::~VirtualDevice() {
  // The DC goes first: GDI does not delete a bitmap that is still selected into one.
  ReleaseDC();
  if (hBitmap) win16::DeleteObject(hBitmap);
  hBitmap = 0;
}

// A handed-over DC takes precedence, then the cache, then a new memory DC. bForeignDC and bCacheDC
// record the choice for ReleaseKindDC.
uint16_t VirtualDevice::GetKindDC() {
  const FoundationData* pData = GetFoundationData();
  DCCache* pCache = pData ? pData->pDCCache.get() : nullptr;
  OutputData* pOutput = GetOutputData();
  if (pOutput && pOutput->hHandOverDC) {
    // Taken over once: its owner deletes it.
    hDC = pOutput->hHandOverDC;
    pOutput->hHandOverDC = 0;
    bForeignDC = 1;
    bUseDCCache = 0;
  } else if (bUseDCCache && pCache) {
    hDC = pCache->GetVirtualDeviceDC(this);
    bCacheDC = hDC ? 1 : 0;
  } else {
    if (pRefDevice && pRefDevice->AcquireDC()) {
      hDC = win16::CreateCompatibleDC(pRefDevice->GetDC());
      if (hDC) SetResolution(GetDeviceDPI(pRefDevice->GetDC()));
    } else {
      hDC = win16::CreateCompatibleDC(0);
    }
  }
  if (!hDC) return 0;
  SelectDevicePalette(hPalette);
  if (hBitmap) hPrevBitmap = win16::SelectObject(hDC, hBitmap);
  return hDC;
}

void VirtualDevice::ReleaseKindDC() {
  if (hPrevBitmap) win16::SelectObject(hDC, hPrevBitmap);
  hPrevBitmap = 0;
  DeselectDevicePalette();
  if (bForeignDC) {
    bForeignDC = 0;
    return;
  }
  FoundationData* pData = GetFoundationData();
  if (bCacheDC && pData && pData->pDCCache) {
    bCacheDC = 0;
    // The cache hands the DC to the next device: it must not keep this one's clip.
    if (IsClipActive()) win16::SelectClipRgn(hDC, 0);
    pData->pDCCache->ReleaseVirtualDeviceDC(this);
  } else {
    win16::DeleteDC(hDC);
  }
}

Size VirtualDevice::GetOutputSizePixel() const {
  win16::BITMAP aBm;
  if (!hBitmap || !win16::GetObject(hBitmap, sizeof(aBm), &aBm)) return Size();
  return Size(aBm.bmWidth, aBm.bmHeight);
}

bool VirtualDevice::ResizeKeeping(uint16_t hNew, const Size& rOld, const Size& rNew) {
  FoundationData* pData = GetFoundationData();
  DCCache* pCache = bCacheDC && pData ? pData->pDCCache.get() : nullptr;
  const uint16_t hOld = hBitmap;
  win16::HDC hSecond = 0;
  win16::HGDIOBJ hSecondPrev = 0;
  if (!pCache) {
    hSecond = win16::CreateCompatibleDC(hDC);
    if (!hSecond) return false;
  }
  // A bitmap lives in one DC at a time: the new one goes in first, freeing the old.
  win16::SelectObject(hDC, hNew);
  if (pCache) {
    hSecond = pCache->SelectBitmap(hOld, 0);
    if (!hSecond) {
      // The old bitmap goes back in, which also frees hNew for the caller to delete.
      win16::SelectObject(hDC, hOld);
      return false;
    }
  } else {
    hSecondPrev = win16::SelectObject(hSecond, hOld);
  }
  hBitmap = hNew;
  FillBackground(Rectangle(0, 0, rNew.Width() + 1, rNew.Height() + 1));
  // Only the part common to both sizes is copied: from 100 x 50 to 80 x 60 that is 80 x 50.
  win16::BitBlt(hDC, 0, 0, static_cast<win16::INT>(std::min(rOld.Width(), rNew.Width())),
                static_cast<win16::INT>(std::min(rOld.Height(), rNew.Height())), hSecond, 0, 0,
                win16::SRCCOPY);
  if (pCache) {
    // The old bitmap must leave the second DC on either path, since the caller deletes it next.
    pCache->DeselectBitmap(hOld, 0);
  } else {
    win16::SelectObject(hSecond, hSecondPrev);
    win16::DeleteDC(hSecond);
  }
  return true;
}

bool VirtualDevice::SetOutputSizePixel(const Size& rSize, bool bErase) {
  if (!AcquireDC()) return false;
  Size aSize = rSize;
  // This comes before the range check, so a size with one side 0 becomes 1 x 1 even if the other
  // is negative.
  if (!aSize.Width() || !aSize.Height()) aSize = Size(1, 1);
  // GDI sizes are 16-bit.
  if (aSize.Width() < 0 || aSize.Height() < 0 || aSize.Width() > INT16_MAX ||
      aSize.Height() > INT16_MAX)
    return false;
  const Size aOld = GetOutputSizePixel();
  if (!(aSize == aOld)) {
    win16::HBITMAP hNew = win16::CreateCompatibleBitmap(hDC, static_cast<win16::INT>(aSize.Width()),
                                                        static_cast<win16::INT>(aSize.Height()));
    if (!hNew) return false;
    const uint16_t hOld = hBitmap;
    if (bErase) {
      // The bitmap returned here is the device's old one, not the DC's first; hPrevBitmap stays as
      // it is for the release.
      win16::SelectObject(hDC, hNew);
      hBitmap = hNew;
    } else if (!ResizeKeeping(hNew, aOld, aSize)) {
      win16::DeleteObject(hNew);
      return false;
    }
    win16::DeleteObject(hOld);
  }
  if (bErase) Erase();
  return true;
}
