#include <algorithm>
#include <cstring>
#include <new>

#include "allocation.h"
#include "app/globaldata.h"
#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/dccache.h"
#include "foundation/dibconvert.h"
#include "foundation/image.h"
#include "foundation/imagestrip.h"
#include "foundation/nativeobjects.h"
#include "foundation/system.h"
#include "output/outputdevice.h"
#include "win16.h"

using namespace win16;

namespace {

// The bitmap DCs of the cache: 0 scratch and sources, 1 the colour strip, 2 the mask strip.
constexpr uint16_t kScratchDC = 0;
constexpr uint16_t kColorDC = 1;
constexpr uint16_t kMaskDC = 2;

// Clears the destination where the source is white: D and not S.
constexpr DWORD kRopClearWhite = 0x00220326;
// The selected brush where the monochrome source is black; the destination where it is white.
constexpr DWORD kRopBrushOnBlack = 0x00B8074A;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
// Band width × image height × 3 stays within this.
constexpr int32_t kBandBudget = 16380;

DCCache* Cache() {
  GlobalData* pData = GetGlobalData();
  return pData ? pData->pDCCache : nullptr;
}

// GDI's bitmaps are at most this wide and high.
constexpr int64_t kGdiMaxSide = 32767;

bool FitsGdi(int64_t nWidth, int64_t nHeight) {
  return nWidth > 0 && nHeight > 0 && nWidth <= kGdiMaxSide && nHeight <= kGdiMaxSide;
}

// A strip bitmap; when it cannot be made the out-of-memory handler is asked once.
template <typename Create>
HBITMAP CreateWithRetry(Create aCreate) {
  const HBITMAP h = aCreate();
  if (h != 0 || !CallOutOfMemoryHandler()) return h;
  return aCreate();
}

HBITMAP CreateStripBitmap(int64_t nWidth, int64_t nHeight) {
  if (!FitsGdi(nWidth, nHeight)) return 0;
  return CreateWithRetry([&] {
    const HDC hScreen = GetDC(0);
    const HBITMAP h = hScreen ? CreateCompatibleBitmap(hScreen, static_cast<INT>(nWidth),
                                                       static_cast<INT>(nHeight))
                              : 0;
    if (hScreen) ReleaseDC(0, hScreen);
    return h;
  });
}

HBITMAP CreateStripMask(int64_t nWidth, int64_t nHeight) {
  if (!FitsGdi(nWidth, nHeight)) return 0;
  return CreateWithRetry([&] {
    return CreateBitmap(static_cast<INT>(nWidth), static_cast<INT>(nHeight), 1, 1, nullptr);
  });
}

// A device bitmap to blit from: the bitmap's own, or a temporary one made from its DIB.
class SourceBitmap {
 public:
  explicit SourceBitmap(const Bitmap& rBitmap) {
    const uint16_t h = System::GetBitmapHandle(rBitmap);
    if (h == 0) return;
    if (System::IsBitmapHandleDIB(rBitmap)) {
      mh = DibToBitmap(h);
      mbTemporary = true;
    } else {
      mh = h;
    }
  }
  SourceBitmap(const SourceBitmap&) = delete;
  SourceBitmap& operator=(const SourceBitmap&) = delete;
  ~SourceBitmap() {
    if (mbTemporary && mh) DeleteObject(mh);
  }
  HBITMAP Get() const { return mh; }

 private:
  HBITMAP mh = 0;
  bool mbTemporary = false;
};

// A bitmap in scratch DC 0 for the scope.
class ScratchSelection {
 public:
  ScratchSelection(DCCache& rCache, HBITMAP h)
      : mrCache(rCache), mh(h), mhDC(h ? rCache.SelectBitmap(h, kScratchDC) : 0) {}
  ScratchSelection(const ScratchSelection&) = delete;
  ScratchSelection& operator=(const ScratchSelection&) = delete;
  ~ScratchSelection() {
    if (mhDC) mrCache.DeselectBitmap(mh, kScratchDC);
  }
  HDC Get() const { return mhDC; }

 private:
  DCCache& mrCache;
  HBITMAP mh;
  HDC mhDC;
};

// Text and background colours of a DC for the scope.
class DCColors {
 public:
  DCColors(HDC hDC, COLORREF nText, COLORREF nBack)
      : mhDC(hDC), mnText(SetTextColor(hDC, nText)), mnBack(SetBkColor(hDC, nBack)) {}
  DCColors(const DCColors&) = delete;
  DCColors& operator=(const DCColors&) = delete;
  ~DCColors() {
    SetTextColor(mhDC, mnText);
    SetBkColor(mhDC, mnBack);
  }

 private:
  HDC mhDC;
  COLORREF mnText;
  COLORREF mnBack;
};

// A DC's background colour for the scope.
class DCBackground {
 public:
  DCBackground(HDC hDC, COLORREF nBack) : mhDC(hDC), mnBack(SetBkColor(hDC, nBack)) {}
  DCBackground(const DCBackground&) = delete;
  DCBackground& operator=(const DCBackground&) = delete;
  ~DCBackground() { SetBkColor(mhDC, mnBack); }

 private:
  HDC mhDC;
  COLORREF mnBack;
};

// Blits the same columns of two strips in vertical bands, left to right, so that no single
// blit asks the driver for more than its budget.
void BlitInBands(HDC hDest, HDC hSource, int32_t nLeft, int32_t nWidth, uint16_t nHeight,
                 DWORD nRop) {
  const int32_t nFit = kBandBudget / (3 * int32_t{nHeight ? nHeight : uint16_t{1}});
  const int32_t nBand = nFit < 1 ? 1 : nFit;
  const int32_t nRight = nLeft + nWidth;
  for (int32_t x = nLeft; x < nRight; x += nBand) {
    const int32_t n = nRight - x < nBand ? nRight - x : nBand;
    BitBlt(hDest, static_cast<INT>(x), 0, static_cast<INT>(n), static_cast<INT>(nHeight), hSource,
           static_cast<INT>(x), 0, nRop);
  }
}

}  // namespace

ImageStrip::ImageStrip(uint16_t nWidth, uint16_t nHeight, uint16_t nCapacity, uint16_t nGrowStep)
    : mnWidth(nWidth), mnHeight(nHeight), mnGrowStep(nGrowStep ? nGrowStep : 1) {
  mhColor = CreateStripBitmap(int64_t{nCapacity} * nWidth, nHeight);
  if (mhColor == 0) return;
  mpFlags = new (std::nothrow) uint8_t[nCapacity ? nCapacity : 1]();
  if (mpFlags == nullptr) {
    DeleteObject(mhColor);
    mhColor = 0;
    return;
  }
  mnCapacity = nCapacity;
}

ImageStrip::ImageStrip(const Bitmap& rBitmap, const Bitmap& rMask, const Color& rMaskColor,
                       bool bMaskColor, uint16_t nWidth, uint16_t nHeight, uint16_t nCount,
                       uint16_t nGrowStep)
    : ImageStrip(nWidth, nHeight, nCount, nGrowStep) {
  DCCache* pCache = Cache();
  if (mhColor == 0 || pCache == nullptr) return;
  const bool bMask = !rMask.IsEmpty();
  const uint8_t nFlags = STRIP_SLOT_USED | (bMask || bMaskColor ? STRIP_SLOT_MASKED : 0);
  std::memset(mpFlags, nFlags, nCount);
  mnInUse = nCount;
  const INT nStripWidth = static_cast<INT>(int32_t{nCount} * nWidth);
  {
    const SourceBitmap aSource(rBitmap);
    const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hColor && aScratch.Get()) {
      BitBlt(hColor, 0, 0, nStripWidth, static_cast<INT>(nHeight), aScratch.Get(), 0, 0, SRCCOPY);
    }
  }
  if (bMask) {
    if (!EnsureMask()) return;
    const SourceBitmap aSource(rMask);
    const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hMask && aScratch.Get()) {
      BitBlt(hMask, 0, 0, nStripWidth, static_cast<INT>(nHeight), aScratch.Get(), 0, 0, SRCCOPY);
    }
  } else if (bMaskColor) {
    if (!EnsureMask()) return;
    DeriveMask(0, nCount, rMaskColor);
  } else {
    return;
  }
  ClearTransparent(0, nCount);
}

ImageStrip::~ImageStrip() {
  DCCache* pCache = Cache();
  // A bitmap still selected into a DC could not be deleted.
  if (pCache) {
    if (mhColor) pCache->DeselectBitmap(mhColor, kColorDC);
    if (mhMask) pCache->DeselectBitmap(mhMask, kMaskDC);
    if (mhDisabled) pCache->DeselectBitmap(mhDisabled, kScratchDC);
  }
  if (mhColor) DeleteObject(mhColor);
  if (mhMask) DeleteObject(mhMask);
  if (mhDisabled) DeleteObject(mhDisabled);
  delete[] mpFlags;
}

bool ImageStrip::Grow() {
  DCCache* pCache = Cache();
  // The strip is one GDI bitmap: a grow step (which may come from outside) that asks for more
  // slots than it can hold grows it only as far as it can.
  const int64_t nFit = mnWidth ? kGdiMaxSide / mnWidth : 0;
  const int64_t nNew = std::min<int64_t>({int64_t{mnCapacity} + mnGrowStep, nFit, 0xFFFF});
  if (pCache == nullptr || nNew <= mnCapacity) return false;
  const int64_t nNewWidth = nNew * mnWidth;
  const HBITMAP hColor = CreateStripBitmap(nNewWidth, mnHeight);
  const HBITMAP hMask = mhMask ? CreateStripMask(nNewWidth, mnHeight) : 0;
  auto* pFlags = new (std::nothrow) uint8_t[static_cast<size_t>(nNew)]();
  if (hColor == 0 || (mhMask && hMask == 0) || pFlags == nullptr) {
    if (hColor) DeleteObject(hColor);
    if (hMask) DeleteObject(hMask);
    delete[] pFlags;
    return false;
  }
  const INT nOldWidth = static_cast<INT>(int32_t{mnCapacity} * mnWidth);
  // The old strips are the sources in their DCs; the new ones take their place afterwards.
  auto aCopy = [&](HBITMAP hOld, HBITMAP hNewStrip, uint16_t nDC) {
    if (hOld == 0) return;
    const HDC hSource = pCache->SelectBitmap(hOld, nDC);
    const ScratchSelection aTarget(*pCache, hNewStrip);
    if (hSource && aTarget.Get() && nOldWidth > 0) {
      BitBlt(aTarget.Get(), 0, 0, nOldWidth, static_cast<INT>(mnHeight), hSource, 0, 0, SRCCOPY);
    }
    pCache->DeselectBitmap(hOld, nDC);
    DeleteObject(hOld);
  };
  aCopy(mhColor, hColor, kColorDC);
  aCopy(mhMask, hMask, kMaskDC);
  if (mpFlags) std::memcpy(pFlags, mpFlags, mnCapacity);
  delete[] mpFlags;
  mpFlags = pFlags;
  mhColor = hColor;
  mhMask = hMask;
  mnCapacity = static_cast<uint16_t>(nNew);
  return true;
}

bool ImageStrip::EnsureMask() {
  if (mhMask == 0) mhMask = CreateStripMask(int64_t{mnCapacity} * mnWidth, mnHeight);
  return mhMask != 0;
}

void ImageStrip::ClearTransparent(uint16_t nFirst, uint16_t nSlots) {
  DCCache* pCache = Cache();
  if (pCache == nullptr) return;
  const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
  const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
  if (!hColor || !hMask) return;
  // A monochrome source is mixed by the target's colours: white must stay all ones.
  const DCColors aColors(hColor, kBlack, kWhite);
  BlitInBands(hColor, hMask, int32_t{nFirst} * mnWidth, int32_t{nSlots} * mnWidth, mnHeight,
              kRopClearWhite);
}

void ImageStrip::DeriveMask(uint16_t nFirst, uint16_t nSlots, const Color& rMaskColor) {
  DCCache* pCache = Cache();
  if (pCache == nullptr) return;
  const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
  const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
  if (!hColor || !hMask) return;
  // Colour to monochrome: pixels of the source's background colour become white.
  const DCBackground aBack(hColor, ColorToColorRef(rMaskColor));
  BlitInBands(hMask, hColor, int32_t{nFirst} * mnWidth, int32_t{nSlots} * mnWidth, mnHeight,
              SRCCOPY);
}

uint16_t ImageStrip::AddBitmapWith(const Bitmap& rBitmap, const Bitmap* pMask,
                                   const Color* pMaskColor) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || rBitmap.IsEmpty()) return STRIP_SLOT_NONE;
  const uint16_t nSlot = GetFreeSlot();
  if (nSlot == STRIP_SLOT_NONE) return STRIP_SLOT_NONE;
  const bool bMasked = pMask || pMaskColor;
  if (bMasked && !EnsureMask()) return STRIP_SLOT_NONE;
  const INT x = static_cast<INT>(int32_t{nSlot} * mnWidth);
  const INT nWidth = static_cast<INT>(mnWidth);
  const INT nHeight = static_cast<INT>(mnHeight);
  {
    const SourceBitmap aSource(rBitmap);
    const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hColor && aScratch.Get())
      BitBlt(hColor, x, 0, nWidth, nHeight, aScratch.Get(), 0, 0, SRCCOPY);
  }
  if (pMask) {
    const SourceBitmap aSource(*pMask);
    const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hMask && aScratch.Get())
      BitBlt(hMask, x, 0, nWidth, nHeight, aScratch.Get(), 0, 0, SRCCOPY);
  } else if (pMaskColor) {
    DeriveMask(nSlot, 1, *pMaskColor);
  }
  if (bMasked) ClearTransparent(nSlot, 1);
  TakeSlot(nSlot, STRIP_SLOT_USED | (bMasked ? STRIP_SLOT_MASKED : 0));
  return nSlot;
}

uint16_t ImageStrip::AddBitmap(const Bitmap& rBitmap) {
  return AddBitmapWith(rBitmap, nullptr, nullptr);
}

uint16_t ImageStrip::AddBitmapWithMask(const Bitmap& rBitmap, const Bitmap& rMask) {
  return AddBitmapWith(rBitmap, rMask.IsEmpty() ? nullptr : &rMask, nullptr);
}

uint16_t ImageStrip::AddBitmapWithColor(const Bitmap& rBitmap, const Color& rMaskColor) {
  return AddBitmapWith(rBitmap, nullptr, &rMaskColor);
}

uint16_t ImageStrip::CopySlot(ImageStrip& rSource, uint16_t nSourceSlot) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nSourceSlot >= rSource.mnCapacity || rSource.mhColor == 0) {
    return STRIP_SLOT_NONE;
  }
  const uint16_t nSlot = GetFreeSlot();
  if (nSlot == STRIP_SLOT_NONE) return STRIP_SLOT_NONE;
  const bool bMasked = rSource.IsMasked(nSourceSlot);
  if (bMasked && !EnsureMask()) return STRIP_SLOT_NONE;
  const uint8_t nFlags = rSource.mpFlags[nSourceSlot];
  const INT x = static_cast<INT>(int32_t{nSlot} * mnWidth);
  const INT xSource = static_cast<INT>(int32_t{nSourceSlot} * rSource.mnWidth);
  const INT nWidth = static_cast<INT>(mnWidth);
  const INT nHeight = static_cast<INT>(mnHeight);
  // The target goes into its DC first: a bitmap can be in one DC only, and the source strip
  // may be the one that DC held.
  auto aCopy = [&](HBITMAP hTarget, HBITMAP hSource, uint16_t nDC) {
    const HDC hTargetDC = pCache->SelectBitmap(hTarget, nDC);
    if (&rSource == this) {
      if (hTargetDC) BitBlt(hTargetDC, x, 0, nWidth, nHeight, hTargetDC, xSource, 0, SRCCOPY);
      return;
    }
    const ScratchSelection aScratch(*pCache, hSource);
    if (hTargetDC && aScratch.Get()) {
      BitBlt(hTargetDC, x, 0, nWidth, nHeight, aScratch.Get(), xSource, 0, SRCCOPY);
    }
  };
  aCopy(mhColor, rSource.mhColor, kColorDC);
  if (bMasked) aCopy(mhMask, rSource.mhMask, kMaskDC);
  TakeSlot(nSlot, nFlags);
  return nSlot;
}

void ImageStrip::ReplaceSlot(uint16_t nTarget, uint16_t nSource) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nTarget >= mnCapacity || nSource >= mnCapacity) return;
  const INT x = static_cast<INT>(int32_t{nTarget} * mnWidth);
  const INT xSource = static_cast<INT>(int32_t{nSource} * mnWidth);
  const INT nWidth = static_cast<INT>(mnWidth);
  const INT nHeight = static_cast<INT>(mnHeight);
  if (const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC)) {
    BitBlt(hColor, x, 0, nWidth, nHeight, hColor, xSource, 0, SRCCOPY);
  }
  if (IsMasked(nSource)) {
    if (const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC)) {
      BitBlt(hMask, x, 0, nWidth, nHeight, hMask, xSource, 0, SRCCOPY);
    }
  }
  mpFlags[nTarget] = mpFlags[nSource];
}

void ImageStrip::MergeSlot(uint16_t nTarget, uint16_t nSource) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nTarget >= mnCapacity || nSource >= mnCapacity) return;
  const INT x = static_cast<INT>(int32_t{nTarget} * mnWidth);
  const INT xSource = static_cast<INT>(int32_t{nSource} * mnWidth);
  const INT nWidth = static_cast<INT>(mnWidth);
  const INT nHeight = static_cast<INT>(mnHeight);
  const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
  if (hColor == 0) return;
  if (!IsMasked(nSource)) {
    BitBlt(hColor, x, 0, nWidth, nHeight, hColor, xSource, 0, SRCCOPY);
    mpFlags[nTarget] = static_cast<uint8_t>(mpFlags[nTarget] & ~STRIP_SLOT_MASKED);
    return;
  }
  const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
  if (hMask == 0) return;
  {
    const DCColors aColors(hColor, kBlack, kWhite);
    BitBlt(hColor, x, 0, nWidth, nHeight, hMask, xSource, 0, SRCAND);
    BitBlt(hColor, x, 0, nWidth, nHeight, hColor, xSource, 0, SRCPAINT);
  }
  if (IsMasked(nTarget)) BitBlt(hMask, x, 0, nWidth, nHeight, hMask, xSource, 0, SRCAND);
}

Bitmap ImageStrip::ExtractSlots(uint16_t nCount, const uint16_t* pSlots, bool bMask) {
  Bitmap aBitmap;
  DCCache* pCache = Cache();
  const HBITMAP hStrip = bMask ? mhMask : mhColor;
  if (pCache == nullptr || nCount == 0 || hStrip == 0) return aBitmap;
  const int64_t nWidth = int64_t{nCount} * mnWidth;
  const HBITMAP hNew =
      bMask ? CreateStripMask(nWidth, mnHeight) : CreateStripBitmap(nWidth, mnHeight);
  if (hNew == 0) return aBitmap;
  {
    const HDC hSource = pCache->SelectBitmap(hStrip, bMask ? kMaskDC : kColorDC);
    const ScratchSelection aTarget(*pCache, hNew);
    // Slots without a mask are opaque: black.
    if (bMask && aTarget.Get()) {
      PatBlt(aTarget.Get(), 0, 0, static_cast<INT>(nWidth), static_cast<INT>(mnHeight), BLACKNESS);
    }
    for (uint16_t i = 0; i < nCount && hSource && aTarget.Get(); ++i) {
      if (pSlots[i] >= mnCapacity || (bMask && !IsMasked(pSlots[i]))) continue;
      BitBlt(aTarget.Get(), static_cast<INT>(int32_t{i} * mnWidth), 0, static_cast<INT>(mnWidth),
             static_cast<INT>(mnHeight), hSource, static_cast<INT>(int32_t{pSlots[i]} * mnWidth), 0,
             SRCCOPY);
    }
  }
  System::SetBitmapHandle(aBitmap, hNew, false, false);
  return aBitmap;
}

Bitmap ImageStrip::GetBitmap(uint16_t nCount, const uint16_t* pSlots) {
  return ExtractSlots(nCount, pSlots, false);
}

Bitmap ImageStrip::GetMask(uint16_t nCount, const uint16_t* pSlots) {
  return ExtractSlots(nCount, pSlots, true);
}

bool ImageStrip::DrawSlot(uint16_t nSlot, uint16_t hDC, const Point& rPos, uint16_t nStyle) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || hDC == 0 || nSlot >= mnCapacity || mhColor == 0) return false;
  const INT x = static_cast<INT>(rPos.X());
  const INT y = static_cast<INT>(rPos.Y());
  const INT xSource = static_cast<INT>(int32_t{nSlot} * mnWidth);
  const INT nWidth = static_cast<INT>(mnWidth);
  const INT nHeight = static_cast<INT>(mnHeight);
  const HDC hColor = pCache->SelectBitmap(mhColor, kColorDC);
  if (hColor == 0) return false;
  if (!IsMasked(nSlot)) {
    BitBlt(hDC, x, y, nWidth, nHeight, hColor, xSource, 0, SRCCOPY);
    return true;
  }
  const HDC hMask = pCache->SelectBitmap(mhMask, kMaskDC);
  if (hMask == 0) return false;
  const DCColors aColors(hDC, kBlack, kWhite);
  if ((nStyle & IMAGE_DRAW_DISABLED) == 0) {
    BitBlt(hDC, x, y, nWidth, nHeight, hMask, xSource, 0, SRCAND);
    BitBlt(hDC, x, y, nWidth, nHeight, hColor, xSource, 0, SRCPAINT);
    return true;
  }
  if (mhDisabled == 0) mhDisabled = CreateStripMask(mnWidth, mnHeight);
  const ScratchSelection aScratch(*pCache, mhDisabled);
  if (aScratch.Get() == 0) return false;
  // Black exactly where the image is opaque and not white.
  BitBlt(aScratch.Get(), 0, 0, nWidth, nHeight, hMask, xSource, 0, SRCCOPY);
  {
    const DCBackground aBack(hColor, kWhite);
    BitBlt(aScratch.Get(), 0, 0, nWidth, nHeight, hColor, xSource, 0, SRCPAINT);
  }
  const GlobalData* pData = GetGlobalData();
  const HGDIOBJ hOldBrush = SelectObject(hDC, pData->hHighlightBrush);
  BitBlt(hDC, static_cast<INT>(x + 1), static_cast<INT>(y + 1), nWidth, nHeight, aScratch.Get(), 0,
         0, kRopBrushOnBlack);
  SelectObject(hDC, pData->hShadowBrush);
  BitBlt(hDC, x, y, nWidth, nHeight, aScratch.Get(), 0, 0, kRopBrushOnBlack);
  SelectObject(hDC, hOldBrush);
  return true;
}

bool ImageStrip::DrawSlotOnDevice(uint16_t nSlot, OutputDevice& rDevice, const Point& rPos,
                                  uint16_t nStyle) {
  if (!rDevice.HasDC() && !rDevice.AcquireDC()) return false;
  return DrawSlot(nSlot, rDevice.GetDC(), rPos, nStyle);
}

void DrawBitmapOnDC(uint16_t hDC, const Point& rPos, const Bitmap& rBitmap) {
  DCCache* pCache = Cache();
  const uint16_t h = System::GetBitmapHandle(rBitmap);
  if (hDC == 0 || h == 0) return;
  const INT x = static_cast<INT>(rPos.X());
  const INT y = static_cast<INT>(rPos.Y());
  const Size aSize = rBitmap.GetSizePixel();
  const INT nWidth = static_cast<INT>(aSize.Width());
  const INT nHeight = static_cast<INT>(aSize.Height());
  if (System::IsBitmapHandleDIB(rBitmap)) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
    DibLayout aLayout;
    if (p && GetDibLayout(p, GlobalSize(h), aLayout)) {
      StretchDIBits(hDC, x, y, nWidth, nHeight, 0, 0, nWidth, nHeight, p + aLayout.nPixelOffset,
                    reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS, SRCCOPY);
    }
    if (p) GlobalUnlock(h);
    return;
  }
  if (pCache == nullptr) return;
  BITMAP aInfo;
  if (GetObject(h, sizeof aInfo, &aInfo) != sizeof aInfo) return;
  const ScratchSelection aScratch(*pCache, h);
  if (aScratch.Get() == 0) return;
  if (aInfo.bmPlanes == 1 && aInfo.bmBitsPixel == 1) {
    const DCColors aColors(hDC, kBlack, kWhite);
    BitBlt(hDC, x, y, nWidth, nHeight, aScratch.Get(), 0, 0, SRCCOPY);
  } else {
    BitBlt(hDC, x, y, nWidth, nHeight, aScratch.Get(), 0, 0, SRCCOPY);
  }
}

bool DrawImageEntry(uint16_t hDC, const Point& rPos, const Image& rImage, uint16_t nStyle) {
  if (rImage.IsEmpty()) return false;
  if (const Bitmap* pBitmap = rImage.GetBitmap()) {
    DrawBitmapOnDC(hDC, rPos, *pBitmap);
    return true;
  }
  ImageStrip* pStrip = nullptr;
  uint16_t nSlot = 0;
  return rImage.GetStripSlot(pStrip, nSlot) && pStrip->DrawSlot(nSlot, hDC, rPos, nStyle);
}
