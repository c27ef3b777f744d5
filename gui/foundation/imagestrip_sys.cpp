/*
 * Does the GDI work behind the strips: makes their bitmaps, blits pictures in and out and draws
 * slots onto a device. A picture enters as a SourceBitmap, is selected into the scratch DC by a
 * ScratchSelection and blitted to its slot; then the mask is copied or derived, and last the
 * colours under white mask pixels are cleared to black. Drawing and merging rely on that black.
 * The scratch DC is shared, so one ScratchSelection has to end before the next begins. Strip
 * handles must be read after a possible growth, because Grow replaces and deletes the old bitmaps.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/dccache.h"
#include "foundation/dibconvert.h"
#include "foundation/foundationdata.h"
#include "foundation/image.h"
#include "foundation/imagedevice.h"
#include "foundation/imagestrip.h"
#include "foundation/nativeobjects.h"
#include "foundation/system.h"
#include "kutils/allocation.h"
#include "win16.h"

namespace {

// The bitmap DCs of the cache: 0 scratch and sources, 1 the colour strip, 2 the mask strip.
constexpr uint16_t kScratchDC = 0;
constexpr uint16_t kColorDC = 1;
constexpr uint16_t kMaskDC = 2;

// Clears the destination where the source is white: D and not S.
constexpr win16::DWORD kRopClearWhite = 0x00220326;
// The selected brush where the monochrome source is black; the destination where it is white.
constexpr win16::DWORD kRopBrushOnBlack = 0x00B8074A;
// As the text and background colours of a target DC, this pair turns mask bits into all zeros and
// all ones, which the AND and OR raster operations need.
constexpr win16::COLORREF kBlack = 0x000000;
constexpr win16::COLORREF kWhite = 0xFFFFFF;
// Band width × image height × 3 stays within this.
constexpr int32_t kBandBudget = 16380;

// Null while there is no foundation data, so callers test the result before they touch a DC.
DCCache* Cache() {
  FoundationData* pData = GetFoundationData();
  return pData ? pData->pDCCache.get() : nullptr;
}

// GDI's bitmaps are at most this wide and high.
constexpr int64_t kGdiMaxSide = 32767;

// Takes 64-bit sides so that a product of slots and width is tested before it is cast to INT: 5000
// slots of 20 pixels ask for 100000 and are refused. Zero sides are refused too.
bool FitsGdi(int64_t nWidth, int64_t nHeight) {
  return nWidth > 0 && nHeight > 0 && nWidth <= kGdiMaxSide && nHeight <= kGdiMaxSide;
}

// A strip bitmap; while it cannot be made and the out-of-memory handler answers that it freed
// memory, it is tried again.
template <typename Create>
win16::HBITMAP CreateWithRetry(Create aCreate) {
  win16::HBITMAP h = aCreate();
  while (h == 0 && CallOutOfMemoryHandler()) h = aCreate();
  return h;
}

win16::HBITMAP CreateStripBitmap(int64_t nWidth, int64_t nHeight) {
  if (!FitsGdi(nWidth, nHeight)) return 0;
  return CreateWithRetry([&] {
    // Each try gets and releases its own screen DC, so none is held while the out-of-memory
    // handler runs.
    const win16::HDC hScreen = win16::GetDC(0);
    const win16::HBITMAP h =
        hScreen ? win16::CreateCompatibleBitmap(hScreen, static_cast<win16::INT>(nWidth),
                                                static_cast<win16::INT>(nHeight))
                : 0;
    if (hScreen) win16::ReleaseDC(0, hScreen);
    return h;
  });
}

win16::HBITMAP CreateStripMask(int64_t nWidth, int64_t nHeight) {
  if (!FitsGdi(nWidth, nHeight)) return 0;
  return CreateWithRetry([&] {
    // No initial bits are given, so the new mask holds no meaningful pixels; a slot's mask counts
    // only once its STRIP_SLOT_MASKED flag is set.
    return win16::CreateBitmap(static_cast<win16::INT>(nWidth), static_cast<win16::INT>(nHeight), 1,
                               1, nullptr);
  });
}

// A device bitmap to blit from: the bitmap's own, or a temporary one made from its DIB.
class SourceBitmap {
 public:
  // Without a handle, or when the conversion fails, Get() answers 0 and the ScratchSelection built
  // on it stays empty, which makes the callers skip their blit.
  explicit SourceBitmap(const Bitmap& rBitmap) {
    const uint16_t h = System::GetBitmapHandle(rBitmap);
    if (h == 0) return;
    if (System::IsBitmapHandleDIB(rBitmap)) {
      mh = DibToBitmap(h);
      bTemporary = true;
    } else {
      mh = h;
    }
  }
  SourceBitmap(const SourceBitmap&) = delete;
  SourceBitmap& operator=(const SourceBitmap&) = delete;
  // Only the converted copy is deleted here; a handle taken straight from the Bitmap is borrowed,
  // so that Bitmap must outlive this object.
  ~SourceBitmap() {
    if (bTemporary && mh) win16::DeleteObject(mh);
  }
  win16::HBITMAP Get() const { return mh; }

 private:
  win16::HBITMAP mh = 0;
  bool bTemporary = false;
};

// A bitmap in scratch DC 0 for the scope.
class ScratchSelection {
 public:
  // The DC is 0 when there is no bitmap or the selection failed; the destructor then has nothing
  // to undo.
  ScratchSelection(DCCache& rNewCache, win16::HBITMAP h)
      : rCache(rNewCache), mh(h), hDC(h ? rNewCache.SelectBitmap(h, kScratchDC) : 0) {}
  ScratchSelection(const ScratchSelection&) = delete;
  ScratchSelection& operator=(const ScratchSelection&) = delete;
  ~ScratchSelection() {
    if (hDC) rCache.DeselectBitmap(mh, kScratchDC);
  }
  win16::HDC Get() const { return hDC; }

 private:
  DCCache& rCache;
  win16::HBITMAP mh;
  win16::HDC hDC;
};

// Text and background colours of a DC for the scope.
class DCColors {
 public:
  // The setters return the previous colours, which the members keep for the destructor. This
  // matters on a caller's DC as well as on the cached ones, whose colours would otherwise leak
  // into the next blit.
  DCColors(win16::HDC hNewDC, win16::COLORREF nNewText, win16::COLORREF nNewBack)
      : hDC(hNewDC),
        nText(win16::SetTextColor(hNewDC, nNewText)),
        nBack(win16::SetBkColor(hNewDC, nNewBack)) {}
  DCColors(const DCColors&) = delete;
  DCColors& operator=(const DCColors&) = delete;
  ~DCColors() {
    win16::SetTextColor(hDC, nText);
    win16::SetBkColor(hDC, nBack);
  }

 private:
  win16::HDC hDC;
  win16::COLORREF nText;
  win16::COLORREF nBack;
};

// A DC's background colour for the scope.
class DCBackground {
 public:
  // Used on the source DC of a colour to monochrome blit, where the background colour alone
  // decides which pixels become white.
  DCBackground(win16::HDC hNewDC, win16::COLORREF nNewBack)
      : hDC(hNewDC), nBack(win16::SetBkColor(hNewDC, nNewBack)) {}
  DCBackground(const DCBackground&) = delete;
  DCBackground& operator=(const DCBackground&) = delete;
  ~DCBackground() { win16::SetBkColor(hDC, nBack); }

 private:
  win16::HDC hDC;
  win16::COLORREF nBack;
};

// Blits the same columns of two strips in vertical bands, left to right, so that no single
// blit asks the driver for more than its budget.
void BlitInBands(win16::HDC hDest, win16::HDC hSource, int32_t nLeft, int32_t nWidth,
                 uint16_t nHeight, win16::DWORD nRop) {
  // A height of 16 gives 16380 / 48 = 341 columns per band, so a strip 400 pixels wide goes in
  // bands of 341 and 59. Heights above 5460 would give 0 and stop the loop from advancing, hence
  // the minimum of one column.
  const int32_t nFit = kBandBudget / (3 * int32_t{nHeight ? nHeight : uint16_t{1}});
  const int32_t nBand = nFit < 1 ? 1 : nFit;
  const int32_t nRight = nLeft + nWidth;
  for (int32_t x = nLeft; x < nRight; x += nBand) {
    const int32_t n = nRight - x < nBand ? nRight - x : nBand;
    win16::BitBlt(hDest, static_cast<win16::INT>(x), 0, static_cast<win16::INT>(n),
                  static_cast<win16::INT>(nHeight), hSource, static_cast<win16::INT>(x), 0, nRop);
  }
}

}  // namespace

// A capacity of 0 leaves the strip without bitmap or flags, which is a valid empty state: the
// first added picture makes Grow build both.
ImageStrip::ImageStrip(uint16_t nNewWidth, uint16_t nNewHeight, uint16_t nNewCapacity,
                       uint16_t nNewGrowStep)
    : nWidth(nNewWidth), nHeight(nNewHeight), nGrowStep(nNewGrowStep ? nNewGrowStep : 1) {
  hColor = CreateStripBitmap(int64_t{nNewCapacity} * nNewWidth, nNewHeight);
  if (hColor == 0) return;
  // The trailing parentheses zero the bytes, which marks every slot as free.
  pFlags = new (std::nothrow) uint8_t[nNewCapacity ? nNewCapacity : 1]();
  if (pFlags == nullptr) {
    win16::DeleteObject(hColor);
    hColor = 0;
    return;
  }
  // Set last, so that after a failure the capacity is still 0 and the range checks on slots keep
  // everyone away from the missing flags.
  nCapacity = nNewCapacity;
}

// The delegated constructor makes a strip of exactly nCount slots; here they are all marked taken
// at once and filled with a single blit instead of slot by slot.
ImageStrip::ImageStrip(const Bitmap& rBitmap, const Bitmap& rMask, const Color& rMaskColor,
                       bool bMaskColor, uint16_t nNewWidth, uint16_t nNewHeight, uint16_t nCount,
                       uint16_t nNewGrowStep)
    : ImageStrip(nNewWidth, nNewHeight, nCount, nNewGrowStep) {
  DCCache* pCache = Cache();
  if (hColor == 0 || pCache == nullptr) return;
  // A mask bitmap takes precedence: when both are given, the mask colour is not used.
  const bool bMask = !rMask.IsEmpty();
  const uint8_t nFlags = STRIP_SLOT_USED | (bMask || bMaskColor ? STRIP_SLOT_MASKED : 0);
  std::memset(pFlags, nFlags, nCount);
  nInUse = nCount;
  // The product fits, because the strip of this very width has already passed FitsGdi.
  const win16::INT nStripWidth = static_cast<win16::INT>(int32_t{nCount} * nNewWidth);
  {
    const SourceBitmap aSource(rBitmap);
    const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
    // Declared after aSource and therefore destroyed first: the bitmap leaves the scratch DC
    // before SourceBitmap deletes a temporary one, which GDI would refuse while it is selected.
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hColorDC && aScratch.Get()) {
      win16::BitBlt(hColorDC, 0, 0, nStripWidth, static_cast<win16::INT>(nNewHeight),
                    aScratch.Get(), 0, 0, win16::SRCCOPY);
    }
  }
  if (bMask) {
    if (!EnsureMask()) return;
    const SourceBitmap aSource(rMask);
    const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hMaskDC && aScratch.Get()) {
      win16::BitBlt(hMaskDC, 0, 0, nStripWidth, static_cast<win16::INT>(nNewHeight), aScratch.Get(),
                    0, 0, win16::SRCCOPY);
    }
  } else if (bMaskColor) {
    if (!EnsureMask()) return;
    // The mask has to be derived while the colour strip still shows the mask colour;
    // ClearTransparent below turns exactly those pixels black.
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
    if (hColor) pCache->DeselectBitmap(hColor, kColorDC);
    if (hMask) pCache->DeselectBitmap(hMask, kMaskDC);
    if (hDisabled) pCache->DeselectBitmap(hDisabled, kScratchDC);
  }
  if (hColor) win16::DeleteObject(hColor);
  if (hMask) win16::DeleteObject(hMask);
  if (hDisabled) win16::DeleteObject(hDisabled);
  delete[] pFlags;
}

// Builds a larger strip, mask and flag array beside the old ones, copies the contents over and
// then swaps them in. Slot numbers keep their meaning, and GetFreeSlot hands out the old capacity
// as the first new slot.
bool ImageStrip::Grow() {
  DCCache* pCache = Cache();
  // The strip is one GDI bitmap: a grow step (which may come from outside) that asks for more
  // slots than it can hold grows it only as far as it can.
  const int64_t nFit = nWidth ? kGdiMaxSide / nWidth : 0;
  // With images 16 wide at most 32767 / 16 = 2047 slots fit, so a strip of 2046 with a grow step
  // of 4 grows by one only. A width of 0 gives nFit 0 and thus no growth.
  const int64_t nNew = std::min<int64_t>({int64_t{nCapacity} + nGrowStep, nFit, 0xFFFF});
  if (pCache == nullptr || nNew <= nCapacity) return false;
  const int64_t nNewWidth = nNew * nWidth;
  const win16::HBITMAP hNewColor = CreateStripBitmap(nNewWidth, nHeight);
  const win16::HBITMAP hNewMask = hMask ? CreateStripMask(nNewWidth, nHeight) : 0;
  auto* pNewFlags = new (std::nothrow) uint8_t[static_cast<size_t>(nNew)]();
  // Everything new is obtained before anything old is touched, so a failure frees the new parts
  // and leaves the strip as it was.
  if (hNewColor == 0 || (hMask && hNewMask == 0) || pNewFlags == nullptr) {
    if (hNewColor) win16::DeleteObject(hNewColor);
    if (hNewMask) win16::DeleteObject(hNewMask);
    delete[] pNewFlags;
    return false;
  }
  const win16::INT nOldWidth = static_cast<win16::INT>(int32_t{nCapacity} * nWidth);
  // The old strips are the sources in their DCs; the new ones take their place afterwards.
  auto aCopy = [&](win16::HBITMAP hOld, win16::HBITMAP hNewStrip, uint16_t nDC) {
    if (hOld == 0) return;
    const win16::HDC hSource = pCache->SelectBitmap(hOld, nDC);
    const ScratchSelection aTarget(*pCache, hNewStrip);
    if (hSource && aTarget.Get() && nOldWidth > 0) {
      win16::BitBlt(aTarget.Get(), 0, 0, nOldWidth, static_cast<win16::INT>(nHeight), hSource, 0, 0,
                    win16::SRCCOPY);
    }
    // The old bitmap must leave its DC before it can be deleted. The new one is selected there by
    // the next operation that needs it.
    pCache->DeselectBitmap(hOld, nDC);
    win16::DeleteObject(hOld);
  };
  aCopy(hColor, hNewColor, kColorDC);
  aCopy(hMask, hNewMask, kMaskDC);
  // Only the old flags are copied; the bytes behind them are zero, so the added slots start out
  // free. pFlags is null when the strip was empty.
  if (pFlags) std::memcpy(pNewFlags, pFlags, nCapacity);
  delete[] pFlags;
  pFlags = pNewFlags;
  hColor = hNewColor;
  hMask = hNewMask;
  nCapacity = static_cast<uint16_t>(nNew);
  return true;
}

// The mask strip is made only when the first masked picture arrives, with the current capacity.
// Slots filled earlier stay opaque because their flags lack STRIP_SLOT_MASKED.
bool ImageStrip::EnsureMask() {
  if (hMask == 0) hMask = CreateStripMask(int64_t{nCapacity} * nWidth, nHeight);
  return hMask != 0;
}

// Keeps the rule that a transparent pixel is black in the colour strip. With D and not S, a white
// mask pixel gives D and 0, which is black, and a black one gives D and all ones, which leaves the
// colour alone.
void ImageStrip::ClearTransparent(uint16_t nFirst, uint16_t nSlots) {
  DCCache* pCache = Cache();
  if (pCache == nullptr) return;
  const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
  const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
  if (!hColorDC || !hMaskDC) return;
  // A monochrome source is mixed by the target's colours: white must stay all ones.
  const DCColors aColors(hColorDC, kBlack, kWhite);
  BlitInBands(hColorDC, hMaskDC, int32_t{nFirst} * nWidth, int32_t{nSlots} * nWidth, nHeight,
              kRopClearWhite);
}

// Has to run before ClearTransparent on the same slots, and needs the mask strip to exist already.
void ImageStrip::DeriveMask(uint16_t nFirst, uint16_t nSlots, const Color& rMaskColor) {
  DCCache* pCache = Cache();
  if (pCache == nullptr) return;
  const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
  const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
  if (!hColorDC || !hMaskDC) return;
  // Colour to monochrome: pixels of the source's background colour become white.
  const DCBackground aBack(hColorDC, ColorToColorRef(rMaskColor));
  BlitInBands(hMaskDC, hColorDC, int32_t{nFirst} * nWidth, int32_t{nSlots} * nWidth, nHeight,
              win16::SRCCOPY);
}

// Shared path of the three public add methods; at most one of pMask and pMaskColor is given, and
// with neither the slot is opaque. Only the top left part of the bitmap, one image in size, is
// copied, without scaling.
uint16_t ImageStrip::AddBitmapWith(const Bitmap& rBitmap, const Bitmap* pMask,
                                   const Color* pMaskColor) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || rBitmap.IsEmpty()) return STRIP_SLOT_NONE;
  // This may grow the strip and replace hColor and hMask, so no strip may be selected before it.
  const uint16_t nSlot = GetFreeSlot();
  if (nSlot == STRIP_SLOT_NONE) return STRIP_SLOT_NONE;
  const bool bMasked = pMask || pMaskColor;
  // Giving up here costs nothing but a possible growth, since the slot found is not yet marked as
  // taken.
  if (bMasked && !EnsureMask()) return STRIP_SLOT_NONE;
  const win16::INT x = static_cast<win16::INT>(int32_t{nSlot} * nWidth);
  const win16::INT nSlotWidth = static_cast<win16::INT>(nWidth);
  const win16::INT nSlotHeight = static_cast<win16::INT>(nHeight);
  {
    const SourceBitmap aSource(rBitmap);
    const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hColorDC && aScratch.Get())
      win16::BitBlt(hColorDC, x, 0, nSlotWidth, nSlotHeight, aScratch.Get(), 0, 0, win16::SRCCOPY);
  }
  if (pMask) {
    const SourceBitmap aSource(*pMask);
    const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
    const ScratchSelection aScratch(*pCache, aSource.Get());
    if (hMaskDC && aScratch.Get())
      win16::BitBlt(hMaskDC, x, 0, nSlotWidth, nSlotHeight, aScratch.Get(), 0, 0, win16::SRCCOPY);
  } else if (pMaskColor) {
    DeriveMask(nSlot, 1, *pMaskColor);
  }
  if (bMasked) ClearTransparent(nSlot, 1);
  // Claims the slot only after its pixels and mask are in place.
  TakeSlot(nSlot, STRIP_SLOT_USED | (bMasked ? STRIP_SLOT_MASKED : 0));
  return nSlot;
}

uint16_t ImageStrip::AddBitmap(const Bitmap& rBitmap) {
  return AddBitmapWith(rBitmap, nullptr, nullptr);
}

uint16_t ImageStrip::AddBitmapWithMask(const Bitmap& rBitmap, const Bitmap& rMask) {
  // An empty mask bitmap makes the picture opaque instead of failing the call.
  return AddBitmapWith(rBitmap, rMask.IsEmpty() ? nullptr : &rMask, nullptr);
}

uint16_t ImageStrip::AddBitmapWithColor(const Bitmap& rBitmap, const Color& rMaskColor) {
  return AddBitmapWith(rBitmap, nullptr, &rMaskColor);
}

// Copies pixels as they are, without clearing again, since a masked source slot already has black
// under its transparent pixels. Nothing is scaled, so both strips should hold images of the same
// size.
uint16_t ImageStrip::CopySlot(ImageStrip& rSource, uint16_t nSourceSlot) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nSourceSlot >= rSource.nCapacity || rSource.hColor == 0) {
    return STRIP_SLOT_NONE;
  }
  const uint16_t nSlot = GetFreeSlot();
  if (nSlot == STRIP_SLOT_NONE) return STRIP_SLOT_NONE;
  const bool bMasked = rSource.IsMasked(nSourceSlot);
  if (bMasked && !EnsureMask()) return STRIP_SLOT_NONE;
  const uint8_t nFlags = rSource.pFlags[nSourceSlot];
  const win16::INT x = static_cast<win16::INT>(int32_t{nSlot} * nWidth);
  const win16::INT xSource = static_cast<win16::INT>(int32_t{nSourceSlot} * rSource.nWidth);
  const win16::INT nSlotWidth = static_cast<win16::INT>(nWidth);
  const win16::INT nSlotHeight = static_cast<win16::INT>(nHeight);
  // The target goes into its DC first: a bitmap can be in one DC only, and the source strip
  // may be the one that DC held.
  auto aCopy = [&](win16::HBITMAP hTarget, win16::HBITMAP hSource, uint16_t nDC) {
    const win16::HDC hTargetDC = pCache->SelectBitmap(hTarget, nDC);
    // Within one strip the same DC serves as source and target, because the bitmap cannot be
    // selected into a second one. Another strip is read through the scratch DC.
    if (&rSource == this) {
      if (hTargetDC)
        win16::BitBlt(hTargetDC, x, 0, nSlotWidth, nSlotHeight, hTargetDC, xSource, 0,
                      win16::SRCCOPY);
      return;
    }
    const ScratchSelection aScratch(*pCache, hSource);
    if (hTargetDC && aScratch.Get()) {
      win16::BitBlt(hTargetDC, x, 0, nSlotWidth, nSlotHeight, aScratch.Get(), xSource, 0,
                    win16::SRCCOPY);
    }
  };
  // Both handles are read only now, after GetFreeSlot: if rSource is this strip, growing has
  // replaced them.
  aCopy(hColor, rSource.hColor, kColorDC);
  if (bMasked) aCopy(hMask, rSource.hMask, kMaskDC);
  TakeSlot(nSlot, nFlags);
  return nSlot;
}

// Leaves nInUse alone, so both slots should already be in use.
void ImageStrip::ReplaceSlot(uint16_t nTarget, uint16_t nSource) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nTarget >= nCapacity || nSource >= nCapacity) return;
  const win16::INT x = static_cast<win16::INT>(int32_t{nTarget} * nWidth);
  const win16::INT xSource = static_cast<win16::INT>(int32_t{nSource} * nWidth);
  const win16::INT nSlotWidth = static_cast<win16::INT>(nWidth);
  const win16::INT nSlotHeight = static_cast<win16::INT>(nHeight);
  if (const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC)) {
    win16::BitBlt(hColorDC, x, 0, nSlotWidth, nSlotHeight, hColorDC, xSource, 0, win16::SRCCOPY);
  }
  // For an opaque source the target's old mask bits remain in the strip, but the flags copied
  // below no longer declare them valid.
  if (IsMasked(nSource)) {
    if (const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC)) {
      win16::BitBlt(hMaskDC, x, 0, nSlotWidth, nSlotHeight, hMaskDC, xSource, 0, win16::SRCCOPY);
    }
  }
  pFlags[nTarget] = pFlags[nSource];
}

// Works like drawing onto a device, only that the target lies in the colour strip itself.
// Afterwards the masks are combined so that the target's transparency matches its new pixels.
void ImageStrip::MergeSlot(uint16_t nTarget, uint16_t nSource) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || nTarget >= nCapacity || nSource >= nCapacity) return;
  const win16::INT x = static_cast<win16::INT>(int32_t{nTarget} * nWidth);
  const win16::INT xSource = static_cast<win16::INT>(int32_t{nSource} * nWidth);
  const win16::INT nSlotWidth = static_cast<win16::INT>(nWidth);
  const win16::INT nSlotHeight = static_cast<win16::INT>(nHeight);
  const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
  if (hColorDC == 0) return;
  // An opaque source covers the whole target, so a plain copy does and the target loses its
  // transparency.
  if (!IsMasked(nSource)) {
    win16::BitBlt(hColorDC, x, 0, nSlotWidth, nSlotHeight, hColorDC, xSource, 0, win16::SRCCOPY);
    pFlags[nTarget] = static_cast<uint8_t>(pFlags[nTarget] & ~STRIP_SLOT_MASKED);
    return;
  }
  const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
  if (hMaskDC == 0) return;
  {
    const DCColors aColors(hColorDC, kBlack, kWhite);
    // The AND blackens the target where the source is opaque and keeps it elsewhere; the OR then
    // adds the source's colours, whose transparent pixels are black and change nothing.
    win16::BitBlt(hColorDC, x, 0, nSlotWidth, nSlotHeight, hMaskDC, xSource, 0, win16::SRCAND);
    win16::BitBlt(hColorDC, x, 0, nSlotWidth, nSlotHeight, hColorDC, xSource, 0, win16::SRCPAINT);
  }
  // White is 1 and black is 0, so the AND leaves white only where both masks are white: a
  // transparent target pixel under an opaque source pixel gives 1 and 0 = 0, opaque. An unmasked
  // target is opaque already and needs no change.
  if (IsMasked(nTarget))
    win16::BitBlt(hMaskDC, x, 0, nSlotWidth, nSlotHeight, hMaskDC, xSource, 0, win16::SRCAND);
}

// Picks slots in any order: with images 16 wide, slots 5 and 2 are copied from x 80 and 32 to x 0
// and 16. The result is empty when there is no such strip or the new bitmap would be too wide for
// GDI.
Bitmap ImageStrip::ExtractSlots(uint16_t nCount, const uint16_t* pSlots, bool bMask) {
  Bitmap aBitmap;
  DCCache* pCache = Cache();
  const win16::HBITMAP hStrip = bMask ? hMask : hColor;
  if (pCache == nullptr || nCount == 0 || hStrip == 0) return aBitmap;
  const int64_t nNewWidth = int64_t{nCount} * nWidth;
  const win16::HBITMAP hNew =
      bMask ? CreateStripMask(nNewWidth, nHeight) : CreateStripBitmap(nNewWidth, nHeight);
  if (hNew == 0) return aBitmap;
  {
    const win16::HDC hSource = pCache->SelectBitmap(hStrip, bMask ? kMaskDC : kColorDC);
    const ScratchSelection aTarget(*pCache, hNew);
    // Slots without a mask are opaque: black.
    if (bMask && aTarget.Get()) {
      win16::PatBlt(aTarget.Get(), 0, 0, static_cast<win16::INT>(nNewWidth),
                    static_cast<win16::INT>(nHeight), win16::BLACKNESS);
    }
    for (uint16_t i = 0; i < nCount && hSource && aTarget.Get(); ++i) {
      // A skipped slot still keeps its place, so image i stays at i times the width and the
      // colours and mask from equal slot lists line up.
      if (pSlots[i] >= nCapacity || (bMask && !IsMasked(pSlots[i]))) continue;
      win16::BitBlt(aTarget.Get(), static_cast<win16::INT>(int32_t{i} * nWidth), 0,
                    static_cast<win16::INT>(nWidth), static_cast<win16::INT>(nHeight), hSource,
                    static_cast<win16::INT>(int32_t{pSlots[i]} * nWidth), 0, win16::SRCCOPY);
    }
  }
  // The block above has ended, so the new bitmap is out of the scratch DC before the Bitmap
  // receives it.
  System::SetBitmapHandle(aBitmap, hNew, false, false);
  return aBitmap;
}

Bitmap ImageStrip::GetBitmap(uint16_t nCount, const uint16_t* pSlots) {
  return ExtractSlots(nCount, pSlots, false);
}

Bitmap ImageStrip::GetMask(uint16_t nCount, const uint16_t* pSlots) {
  return ExtractSlots(nCount, pSlots, true);
}

// Has three ways to draw: a plain copy for an opaque slot, AND with the mask then OR with the
// colours for a masked one, and two brush passes through a monochrome stencil for the disabled
// look.
bool ImageStrip::DrawSlot(uint16_t nSlot, uint16_t hDC, const Point& rPos, uint16_t nStyle) {
  DCCache* pCache = Cache();
  if (pCache == nullptr || hDC == 0 || nSlot >= nCapacity || hColor == 0) return false;
  const win16::INT x = ClampTo16Bits(rPos.X());
  const win16::INT y = ClampTo16Bits(rPos.Y());
  const win16::INT xSource = static_cast<win16::INT>(int32_t{nSlot} * nWidth);
  const win16::INT nSlotWidth = static_cast<win16::INT>(nWidth);
  const win16::INT nSlotHeight = static_cast<win16::INT>(nHeight);
  const win16::HDC hColorDC = pCache->SelectBitmap(hColor, kColorDC);
  if (hColorDC == 0) return false;
  // The style is ignored here: without a mask there is no shape to emboss.
  if (!IsMasked(nSlot)) {
    win16::BitBlt(hDC, x, y, nSlotWidth, nSlotHeight, hColorDC, xSource, 0, win16::SRCCOPY);
    return true;
  }
  const win16::HDC hMaskDC = pCache->SelectBitmap(hMask, kMaskDC);
  if (hMaskDC == 0) return false;
  // Set on the target, since the mask and the stencil are monochrome sources and would otherwise
  // be tinted by whatever text and background colours the caller's DC has.
  const DCColors aColors(hDC, kBlack, kWhite);
  if ((nStyle & IMAGE_DRAW_DISABLED) == 0) {
    // On a transparent pixel the target is ANDed with all ones and ORed with black, so it stays;
    // on an opaque one it is ANDed to 0 and ORed with the colour, so it becomes that colour.
    win16::BitBlt(hDC, x, y, nSlotWidth, nSlotHeight, hMaskDC, xSource, 0, win16::SRCAND);
    win16::BitBlt(hDC, x, y, nSlotWidth, nSlotHeight, hColorDC, xSource, 0, win16::SRCPAINT);
    return true;
  }
  // A stencil one slot in size, made at the first disabled drawing and kept until the strip is
  // destroyed. If it cannot be made, the selection is empty and the drawing fails.
  if (hDisabled == 0) hDisabled = CreateStripMask(nWidth, nHeight);
  const ScratchSelection aScratch(*pCache, hDisabled);
  if (aScratch.Get() == 0) return false;
  // Black exactly where the image is opaque and not white.
  win16::BitBlt(aScratch.Get(), 0, 0, nSlotWidth, nSlotHeight, hMaskDC, xSource, 0, win16::SRCCOPY);
  {
    // With white as the source's background colour, white picture pixels become 1 and all others
    // 0. ORed onto the mask copy, they join the transparent pixels, so neither kind is painted.
    const DCBackground aBack(hColorDC, kWhite);
    win16::BitBlt(aScratch.Get(), 0, 0, nSlotWidth, nSlotHeight, hColorDC, xSource, 0,
                  win16::SRCPAINT);
  }
  // Not null at this point, because Cache() above found its cache in the same data.
  const FoundationData* pData = GetFoundationData();
  const win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, pData->hHighlightBrush);
  // The highlight goes first, one pixel right and down, and the shadow then covers it at the real
  // position, leaving a light edge. The drawing therefore reaches one pixel beyond the slot's
  // right and bottom sides.
  win16::BitBlt(hDC, ClampTo16Bits(x + 1), ClampTo16Bits(y + 1), nSlotWidth, nSlotHeight,
                aScratch.Get(), 0, 0, kRopBrushOnBlack);
  win16::SelectObject(hDC, pData->hShadowBrush);
  win16::BitBlt(hDC, x, y, nSlotWidth, nSlotHeight, aScratch.Get(), 0, 0, kRopBrushOnBlack);
  // Takes the foundation's brush out of the caller's DC again; the colours return when aColors
  // goes out of scope.
  win16::SelectObject(hDC, hOldBrush);
  return true;
}

bool ImageStrip::DrawSlotOnDevice(uint16_t nSlot, ImageDevice& rDevice, const Point& rPos,
                                  uint16_t nStyle) {
  const uint16_t hDC = rDevice.AcquireImageDC();
  if (!hDC) return false;
  return DrawSlot(nSlot, hDC, rPos, nStyle);
}

// Draws a DIB straight from its memory and a device bitmap through the scratch DC. A bitmap
// without a handle draws nothing.
void DrawBitmapOnDC(uint16_t hDC, const Point& rPos, const Bitmap& rBitmap) {
  DCCache* pCache = Cache();
  const uint16_t h = System::GetBitmapHandle(rBitmap);
  if (hDC == 0 || h == 0) return;
  const win16::INT x = static_cast<win16::INT>(rPos.X());
  const win16::INT y = static_cast<win16::INT>(rPos.Y());
  const Size aSize = rBitmap.GetSizePixel();
  const win16::INT nWidth = static_cast<win16::INT>(aSize.Width());
  const win16::INT nHeight = static_cast<win16::INT>(aSize.Height());
  if (System::IsBitmapHandleDIB(rBitmap)) {
    const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(h));
    DibLayout aLayout;
    // The layout is checked against the size of the memory block before the pixel offset is used,
    // so a DIB that fails the check is not drawn.
    if (p && GetDibLayout(p, win16::GlobalSize(h), aLayout)) {
      StretchDIBits(hDC, x, y, nWidth, nHeight, 0, 0, nWidth, nHeight, p + aLayout.nPixelOffset,
                    reinterpret_cast<const win16::BITMAPINFO*>(p), win16::DIB_RGB_COLORS,
                    win16::SRCCOPY);
    }
    if (p) win16::GlobalUnlock(h);
    return;
  }
  // Tested only here, since the DIB path above works without the cache.
  if (pCache == nullptr) return;
  win16::BITMAP aInfo;
  if (win16::GetObject(h, sizeof aInfo, &aInfo) != sizeof aInfo) return;
  const ScratchSelection aScratch(*pCache, h);
  if (aScratch.Get() == 0) return;
  // A monochrome bitmap takes its two colours from the target DC, so black and white are set for
  // the blit; colour bitmaps do not depend on them.
  if (aInfo.bmPlanes == 1 && aInfo.bmBitsPixel == 1) {
    const DCColors aColors(hDC, kBlack, kWhite);
    win16::BitBlt(hDC, x, y, nWidth, nHeight, aScratch.Get(), 0, 0, win16::SRCCOPY);
  } else {
    win16::BitBlt(hDC, x, y, nWidth, nHeight, aScratch.Get(), 0, 0, win16::SRCCOPY);
  }
}

// The style matters only for an image that lives in a strip; one with a bitmap of its own is drawn
// the same way whatever nStyle says.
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
