/*
 * Lays out docking windows in a tree of sets, where an item holds either a window or a further
 * set. Changes to items mark their set with bCalcPix and call ImplUpdate, which lays out at once
 * or leaves bCalc set for a later Show or SetUpdateMode. ImplCalcLayout may first resize the
 * window itself, then turns item sizes into pixels, positions items and bars from the outer set
 * inward, and finally moves and shows the windows. SplitItem works the other way: it changes
 * pixels and derives the sizes from them.
 */
#include "controls/splitwindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/application.h"
#include "app/keycode.h"
#include "app/resourcepart.h"
#include "app/systemlook.h"
#include "app/windowfactory.h"
#include "foundation/winversion.h"

namespace {

[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::SplitWindow, &ConstructControl<SplitWindow>);

// Thickness in pixels of the bar between two items; new inner sets inherit it from the set they go
// into.
constexpr int32_t kSplitSize = 6;
constexpr int32_t kThinSplitSize = 4;
// Docking flags the wrapper of a split window never has.
constexpr uint16_t kNoWrapperFlags = 0x0004 | 0x0010;
// The docking window's resource part.
constexpr uint16_t kResMapUnit = 0x0001;
// Each of these bits says that one more short follows in the resource, in the order of the bits.
constexpr uint16_t kResX = 0x0002;
constexpr uint16_t kResY = 0x0004;
constexpr uint16_t kResFloating = 0x0008;

bool IsPixelSized(const SplitWindowItem& r) {
  return !(r.nBits & (SWIB_RELATIVESIZE | SWIB_PERCENTSIZE));
}

// Values outside 32 bits stop at the nearest limit instead of wrapping round.
int32_t ToInt32(__int128 n) {
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

// a × b × c / d, truncated, without overflow; 0 for a divisor of 0.
int32_t MulMulDiv(int64_t a, int64_t b, int64_t c, int64_t d) {
  if (!d) return 0;
  return ToInt32(static_cast<__int128>(a) * b * c / d);
}

// An inner set carries the id of the item that holds it, so one id finds both the item and its
// set.
SplitWindowSet* FindSet(SplitWindowSet* pSet, uint16_t nId) {
  if (pSet->nId == nId) return pSet;
  for (SplitWindowItem& r : pSet->aItems)
    if (r.pSet)
      if (SplitWindowSet* pFound = FindSet(r.pSet.get(), nId)) return pFound;
  return nullptr;
}

// The set that holds the item, with its position there.
SplitWindowSet* FindItem(SplitWindowSet* pSet, uint16_t nId, uint16_t& rPos) {
  // All items of this level are compared before any inner set is searched. rPos is written only on
  // success.
  for (uint16_t n = 0; n < pSet->aItems.size(); ++n) {
    if (pSet->aItems[n].nId == nId) {
      rPos = n;
      return pSet;
    }
  }
  for (SplitWindowItem& r : pSet->aItems)
    if (r.pSet)
      if (SplitWindowSet* pFound = FindItem(r.pSet.get(), nId, rPos)) return pFound;
  return nullptr;
}

// The id 0 never names an item and finds nothing. The pointer leads into the set's vector and is
// valid only until items are inserted or erased there.
SplitWindowItem* FindItem(SplitWindowSet* pSet, uint16_t nId) {
  uint16_t nPos = 0;
  SplitWindowSet* pIn = nId ? FindItem(pSet, nId, nPos) : nullptr;
  return pIn ? &pIn->aItems[nPos] : nullptr;
}

uint16_t FindWindowItem(const SplitWindowSet* pSet, const Window* pWindow) {
  for (const SplitWindowItem& r : pSet->aItems) {
    if (r.pWindow && r.pWindow == pWindow) return r.nId;
    if (r.pSet)
      if (uint16_t nId = FindWindowItem(r.pSet.get(), pWindow)) return nId;
  }
  return 0;
}

// A fixed item makes every set around it fixed. For this the inner sets are worked out first, and
// then their flags are passed up to the item that holds them.
void CalcFixed(SplitWindowSet* pSet) {
  for (SplitWindowItem& r : pSet->aItems) {
    r.bFixed = (r.nBits & SWIB_FIXED) ? 1 : 0;
    if (r.pSet) {
      CalcFixed(r.pSet.get());
      for (const SplitWindowItem& rInner : r.pSet->aItems)
        if (rInner.bFixed) r.bFixed = 1;
    }
  }
}

// Keeps the last layout's bar and extent, which ImplInvalidateSet compares with the new ones.
void SaveOld(SplitWindowItem& r) {
  r.nOldSplitPos = r.nSplitPos;
  r.nOldSplitSize = r.nSplitSize;
  r.nOldWidth = r.nWidth;
  r.nOldHeight = r.nHeight;
}

// The items below an item that got no room get none either.
void HideSet(SplitWindowSet* pSet) {
  for (SplitWindowItem& r : pSet->aItems) {
    SaveOld(r);
    r.nWidth = r.nHeight = r.nSplitSize = 0;
    if (r.pSet) HideSet(r.pSet.get());
  }
}

// The sum of the pixel sizes of the set's relative and percentage items.
int64_t SharedPixelSum(const SplitWindowSet& rSet) {
  int64_t nSum = 0;
  for (const SplitWindowItem& r : rSet.aItems)
    if (!IsPixelSized(r)) nSum += r.nPixSize;
  return nSum;
}

// An item of 50 pixels among shared items totalling 200 is 25 percent. If the shared items have no
// pixels at all, the answer is 1.
int32_t PercentOf(const SplitWindowSet& rSet, int32_t nPixSize) {
  const int64_t nSum = SharedPixelSum(rSet);
  return nSum ? MulMulDiv(nPixSize, 100, 1, nSum) : 1;
}

// A relative weight for a pixel size: the room the relative items share (what the
// percentages leave of 1000) divided as their pixels are, rounded down so that the weights
// never sum to more than that room and the layout gives back the same pixels.
int32_t RelativeOf(const SplitWindowSet& rSet, int32_t nPixSize, int32_t nNoRoom) {
  // With percentages totalling 40, the relative items share 1000 - 400 = 600. If they fill 300
  // pixels together, an item of 100 pixels gets the weight 200. Without room or pixels the
  // caller's fallback is returned.
  int64_t nPercent = 0, nPixels = 0;
  for (const SplitWindowItem& r : rSet.aItems) {
    if (r.nBits & SWIB_RELATIVESIZE)
      nPixels += r.nPixSize;
    else if (r.nBits & SWIB_PERCENTSIZE)
      nPercent += r.nSize;
  }
  const int64_t nRoom = 1000 - nPercent * 10;
  if (nRoom <= 0 || nPixels <= 0) return nNoRoom;
  return MulMulDiv(nPixSize, nRoom, 1, nPixels);
}

// Computes the pixel sizes of a set for the available length.
void CalcPixelSizes(SplitWindowSet& rSet, int64_t nAvail) {
  std::vector<SplitWindowItem>& rItems = rSet.aItems;
  int64_t nFixedSum = 0, nRelSum = 0, nPercentSum = 0;
  uint32_t nRelCount = 0, nFixedCount = 0;
  for (const SplitWindowItem& r : rItems) {
    if (r.nBits & SWIB_RELATIVESIZE) {
      nRelSum += r.nSize;
      ++nRelCount;
    } else if (r.nBits & SWIB_PERCENTSIZE) {
      nPercentSum += r.nSize;
    } else {
      nFixedSum += r.nSize;
      ++nFixedCount;
    }
  }
  // Percentages count in tenths of a percent; relative items share what is left of 1000.
  int64_t nWeight = nPercentSum * 10;
  int64_t nUnit = 0;
  // When percentages already reach 100, nUnit stays 0 and the relative items get no pixels.
  // Without relative items the percentages are scaled to fill the rest: 20 and 30 take two and
  // three fifths.
  if (nRelCount && nWeight < 1000 && nRelSum > 0) {
    nUnit = (1000 - nWeight) / nRelSum;
    nWeight += nUnit * nRelSum;
  }
  // If the pixel items use up the whole length, the shared items get 0 and the difference below
  // becomes negative.
  const int64_t nRest = nAvail - nFixedSum;
  int64_t nPixelSum = 0;
  for (SplitWindowItem& r : rItems) {
    if (r.nBits & SWIB_RELATIVESIZE)
      r.nPixSize = nRest > 0 ? MulMulDiv(r.nSize, nRest, nUnit, nWeight) : 0;
    else if (r.nBits & SWIB_PERCENTSIZE)
      r.nPixSize = nRest > 0 ? MulMulDiv(r.nSize, nRest, 10, nWeight) : 0;
    else
      r.nPixSize = r.nSize;
    // A length below 0 means nothing.
    r.nPixSize = std::max(r.nPixSize, 0);
    nPixelSum += r.nPixSize;
  }

  int64_t nDelta = nAvail - nPixelSum;
  if (!nDelta) return;
  // Pixel-sized items first take the difference in proportion to their sizes.
  int64_t nFixedPixels = 0;
  for (const SplitWindowItem& r : rItems)
    if (IsPixelSized(r)) nFixedPixels += r.nPixSize;
  // Items of 100 and 300 in a length of 600 differ by 200 and take 50 and 150 of it. A difference
  // no larger than the number of pixel items is left to the even spread below.
  if ((nDelta > nFixedCount || nDelta < -static_cast<int64_t>(nFixedCount)) && nFixedPixels) {
    int64_t nLeft = nDelta;
    for (SplitWindowItem& r : rItems) {
      if (!IsPixelSized(r)) continue;
      const int64_t nShare = nDelta * r.nPixSize / nFixedPixels;
      r.nPixSize = ToInt32(r.nPixSize + nShare);
      nLeft -= nShare;
    }
    nDelta = nLeft;
  }
  // The rest goes out evenly: to the shared items first, then to all that can change, then to
  // all; an item that would go below 0 stops at 0.
  int nPass = 0;
  while (nDelta) {
    // An item of 0 pixels cannot shrink further and is passed over until the last pass. The pass
    // advances only when no item qualifies, so shared items are used up before pixel items lose
    // anything.
    auto Eligible = [&](const SplitWindowItem& r) {
      const bool bCanChange = nDelta > 0 || r.nPixSize != 0;
      if (nPass == 0) return !IsPixelSized(r) && bCanChange;
      if (nPass == 1) return bCanChange;
      return true;
    };
    int64_t nCount = 0;
    for (const SplitWindowItem& r : rItems) nCount += Eligible(r) ? 1 : 0;
    if (!nCount) {
      ++nPass;
      continue;
    }
    // The remainder goes out one pixel at a time from the front: 5 over three items gives 2, 2 and
    // 1, and -5 gives -2, -2 and -1.
    const int64_t nEach = nDelta / nCount;
    int64_t nRemain = nDelta % nCount;
    int64_t nLeft = nDelta;
    size_t nStuck = 0;
    for (SplitWindowItem& r : rItems) {
      if (!Eligible(r)) continue;
      int64_t nStep = nEach;
      if (nRemain > 0) {
        ++nStep;
        --nRemain;
      } else if (nRemain < 0) {
        --nStep;
        ++nRemain;
      }
      if (r.nPixSize + nStep <= 0) {
        // The item gives up only the pixels it had; what it could not take remains in nLeft for
        // the next round.
        nLeft += r.nPixSize;
        r.nPixSize = 0;
        ++nStuck;
      } else {
        r.nPixSize = ToInt32(r.nPixSize + nStep);
        nLeft -= nStep;
      }
    }
    // Stops when every item is at 0 or a round changed nothing; otherwise a length too small for
    // the items would keep the loop running.
    if (nStuck == rItems.size() || nLeft == nDelta) break;
    nDelta = nLeft;
  }
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------

SplitWindow::SplitWindow(Window* pNewParent, uint16_t nNewStyle)
    : DockingWindow(WindowType::SplitWindow, pNewParent, nNewStyle) {
  InitSplitWindow();
}

SplitWindow::SplitWindow(Window* pNewParent, const ResourceId& rResId)
    : DockingWindow(WindowType::SplitWindow, pNewParent, rResId) {
  bool bFloating = false;
  {
    // The docking window's part: its floating position and whether it floats.
    WindowResourcePart aPart(*this);
    uint16_t nFlags = 0, nValue = 0;
    if (aPart.Short(nFlags)) {
      // The value is not used, but it must be read so that the next short is the right one.
      if (nFlags & kResMapUnit) aPart.Short(nValue);
      Point aPos = GetFloatingPos();
      // The cast to 16 signed bits keeps negative positions: 0xFFF0 becomes -16.
      if ((nFlags & kResX) && aPart.Short(nValue)) aPos.X() = static_cast<int16_t>(nValue);
      if ((nFlags & kResY) && aPart.Short(nValue)) aPos.Y() = static_cast<int16_t>(nValue);
      SetFloatingPos(aPos);
      if ((nFlags & kResFloating) && aPart.Short(nValue)) bFloating = nValue != 0;
    }
  }
  // The main set must exist before the window is shown, because Show lays out its items.
  InitSplitWindow();
  if (bFloating) SetFloatingMode(true);
  if (!(GetStyle() & WB_HIDE)) Show();
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

SplitWindow::~SplitWindow() {
  if (IsTracking()) EndTracking(0x0001);
}

// Builds the empty main set and the state that the layout relies on. The window's original brush
// is kept so that ImplSetMainBackground can return to it. With thin bars bInvalidate starts at 0,
// so the layout does not invalidate single bars until a background or wallpaper is set.
void SplitWindow::InitSplitWindow() {
  nWinStyle = GetStyle();
  pMainSet = std::make_unique<SplitWindowSet>();
  pMainSet->nSplitSize = (nWinStyle & WB_THINSPLIT) ? kThinSplitSize : kSplitSize;
  aHighlightPen = Pen(Color(COL_BUTTONHIGHLIGHT));
  aShadowPen = Pen(Color(COL_BUTTONSHADOW));
  aBlackPen = Pen(Color(COL_BLACK));
  aDefaultBrush = GetBackgroundBrush();
  bInvalidate = (nWinStyle & WB_THINSPLIT) ? 0 : 1;
  SetDockingFlags(static_cast<uint16_t>(GetDockingFlags() & ~kNoWrapperFlags));
  ImplCalcBorder();
}

void SplitWindow::StartSplit() { aStartSplitHdl.Call(this); }
void SplitWindow::Split() { aSplitHdl.Call(this); }
void SplitWindow::SplitResize() { aSplitResizeHdl.Call(this); }

// The main set follows the window's alignment: side by side when docked left or right, stacked
// when docked top or bottom. An inner set follows SWIB_COLSET on the item that holds it.
bool SplitWindow::IsSetSideBySide(const SplitWindowSet* pSet) const {
  if (pSet == pMainSet.get()) return !bHorz;
  uint16_t nPos = 0;
  SplitWindowSet* pOuter = FindItem(pMainSet.get(), pSet->nId, nPos);
  return pOuter && (pOuter->aItems[nPos].nBits & SWIB_COLSET);
}

// ---- Items --------------------------------------------------------------------------------

void SplitWindow::ImplInsert(SplitWindowItem&& rItem, uint16_t nPos, uint16_t nSetId) {
  SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  if (!pSet || !rItem.nId || IsItemValid(rItem.nId)) return;
  rItem.nSize = std::max(rItem.nSize, 1);
  if (rItem.pSet) {
    // Sharing the item's id is what lets FindSet find the new inner set.
    rItem.pSet->nId = rItem.nId;
    rItem.pSet->nSplitSize = pSet->nSplitSize;
  }
  if (DockingWindow* pWindow = rItem.pWindow) {
    // Only a set can lay its items side by side.
    rItem.nBits = static_cast<uint16_t>(rItem.nBits & ~SWIB_COLSET);
    rItem.pOrgParent = pWindow->GetDockParent();
    if (Window* pFloat = pWindow->GetFloatingWindow()) pFloat->Hide();
    pWindow->Hide();
    pWindow->SetDockParent(this);
    // A window inside a floating wrapper keeps that wrapper as its parent; only the dock parent
    // changes.
    if (!pWindow->GetFloatingWindow()) pWindow->SetParent(this);
  }
  nPos = static_cast<uint16_t>(std::min<size_t>(nPos, pSet->aItems.size()));
  pSet->aItems.insert(pSet->aItems.begin() + nPos, std::move(rItem));
  // Forces new pixel sizes even when the available length stays the same.
  pSet->bCalcPix = 1;
  ImplUpdate();
}

void SplitWindow::InsertItem(uint16_t nId, DockingWindow* pWindow, int32_t nSize, uint16_t nPos,
                             uint16_t nSetId, uint16_t nBits) {
  if (!pWindow) return;
  SplitWindowItem aItem;
  aItem.nId = nId;
  aItem.nSize = nSize;
  aItem.nBits = nBits;
  aItem.pWindow = pWindow;
  ImplInsert(std::move(aItem), nPos, nSetId);
}

void SplitWindow::InsertItem(uint16_t nId, int32_t nSize, uint16_t nPos, uint16_t nSetId,
                             uint16_t nBits) {
  SplitWindowItem aItem;
  aItem.nId = nId;
  aItem.nSize = nSize;
  aItem.nBits = nBits;
  aItem.pSet = std::make_unique<SplitWindowSet>();
  ImplInsert(std::move(aItem), nPos, nSetId);
}

void SplitWindow::ImplGiveBack(SplitWindowItem& r, bool bGiveBack) {
  if (DockingWindow* pWindow = r.pWindow) {
    // Even without bGiveBack, a window goes back if its former dock parent was another one.
    if (bGiveBack || r.pOrgParent != this) {
      pWindow->Hide();
      pWindow->SetDockParent(r.pOrgParent);
      if (!pWindow->GetFloatingWindow()) pWindow->SetParent(r.pOrgParent);
    }
  }
  // The windows of a removed set would otherwise stay children of this window and die with
  // its native window while their objects live on.
  if (r.pSet)
    for (SplitWindowItem& rInner : r.pSet->aItems) ImplGiveBack(rInner, bGiveBack);
}

void SplitWindow::RemoveItem(uint16_t nId, bool bGiveBack) {
  uint16_t nPos = 0;
  SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  if (!pSet) return;
  // This must come before the erase, which destroys the item together with its inner sets and the
  // remembered parents.
  ImplGiveBack(pSet->aItems[nPos], bGiveBack);
  pSet->aItems.erase(pSet->aItems.begin() + nPos);
  if (pSet->aItems.empty()) pSet->aItems.shrink_to_fit();
  pSet->bCalcPix = 1;
  ImplUpdate();
}

// The new position counts after the item has been taken out: moving the first of A, B, C to
// position 2 gives B, C, A. A missing item or set changes nothing.
void SplitWindow::MoveItem(uint16_t nId, uint16_t nNewPos, uint16_t nNewSetId) {
  uint16_t nPos = 0;
  SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  SplitWindowSet* pNewSet = FindSet(pMainSet.get(), nNewSetId);
  if (!pSet || !pNewSet) return;
  // An item cannot go into its own set or below it.
  if (pSet->aItems[nPos].pSet && FindSet(pSet->aItems[nPos].pSet.get(), nNewSetId)) return;
  // Within one set the sizes and their total stay the same, so the pixel sizes are kept and only
  // the positions are worked out again.
  if (pSet == pNewSet) {
    nNewPos = static_cast<uint16_t>(std::min<size_t>(nNewPos, pSet->aItems.size() - 1));
    if (nNewPos == nPos) return;
    SplitWindowItem aItem = std::move(pSet->aItems[nPos]);
    pSet->aItems.erase(pSet->aItems.begin() + nPos);
    pSet->aItems.insert(pSet->aItems.begin() + nNewPos, std::move(aItem));
  } else {
    // pNewSet stays valid through the erase: the vector moves items, but the sets they own stay
    // where they are on the heap.
    SplitWindowItem aItem = std::move(pSet->aItems[nPos]);
    pSet->aItems.erase(pSet->aItems.begin() + nPos);
    nNewPos = static_cast<uint16_t>(std::min<size_t>(nNewPos, pNewSet->aItems.size()));
    pNewSet->aItems.insert(pNewSet->aItems.begin() + nNewPos, std::move(aItem));
    pSet->bCalcPix = 1;
    pNewSet->bCalcPix = 1;
  }
  ImplUpdate();
}

void SplitWindow::Clear() {
  const int32_t nSize = pMainSet->nSplitSize;
  pMainSet = std::make_unique<SplitWindowSet>();
  // The bar thickness is the only setting carried over into the new main set.
  pMainSet->nSplitSize = nSize;
  if (pSplitSet) {
    if (IsTracking()) EndTracking(0x0001);
    pSplitSet = nullptr;
  }
  ImplUpdate();
}

// With bWithChildren the thickness reaches all sets below as well. Each set touched needs new
// pixel sizes, since its bars take a different part of the length.
void SplitWindow::SetSplitSize(uint16_t nSetId, int32_t nSplitSize, bool bWithChildren) {
  SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  if (!pSet) return;
  struct Setter {
    static void Apply(SplitWindowSet* p, int32_t n, bool bChildren) {
      p->nSplitSize = n;
      p->bCalcPix = 1;
      if (!bChildren) return;
      for (SplitWindowItem& r : p->aItems)
        if (r.pSet) Apply(r.pSet.get(), n, true);
    }
  };
  Setter::Apply(pSet, nSplitSize, bWithChildren);
  ImplUpdate();
}

int32_t SplitWindow::GetSplitSize(uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  return pSet ? pSet->nSplitSize : 0;
}

// The main set's background is the window's own: its wallpaper hides it, its opaque brush
// becomes it, a transparent one is painted over the default.
void SplitWindow::ImplSetMainBackground() {
  if (pMainSet->pBitmap)
    SetBackgroundBrush(Brush(BRUSH_NULL));
  else if (pMainSet->pBrush && !pMainSet->pBrush->IsTransparent())
    SetBackgroundBrush(*pMainSet->pBrush);
  else
    SetBackgroundBrush(aDefaultBrush);
}

void SplitWindow::SetItemBackground(uint16_t nSetId, const Brush& rBrush) {
  SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  if (!pSet) return;
  // A null brush removes the set's own background. Any other brush also turns on bInvalidate, so
  // that moved bars are repainted over the new background.
  if (rBrush.GetStyle() == BRUSH_NULL) {
    pSet->pBrush.reset();
  } else {
    pSet->pBrush = std::make_unique<Brush>(rBrush);
    bInvalidate = 1;
  }
  if (pSet == pMainSet.get()) ImplSetMainBackground();
  Invalidate();
}

Brush SplitWindow::GetItemBackground(uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  return pSet && pSet->pBrush ? *pSet->pBrush : Brush(BRUSH_NULL);
}

void SplitWindow::SetItemBitmap(uint16_t nSetId, const Bitmap& rBitmap) {
  SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  if (!pSet) return;
  if (rBitmap.IsEmpty()) {
    pSet->pBitmap.reset();
  } else {
    pSet->pBitmap = std::make_unique<Bitmap>(rBitmap);
    bInvalidate = 1;
  }
  if (pSet == pMainSet.get()) ImplSetMainBackground();
  Invalidate();
}

Bitmap SplitWindow::GetItemBitmap(uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  return pSet && pSet->pBitmap ? *pSet->pBitmap : Bitmap();
}

void SplitWindow::SetItemSize(uint16_t nId, int32_t nNewSize) {
  uint16_t nPos = 0;
  SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  if (!pSet || pSet->aItems[nPos].nSize == nNewSize) return;
  pSet->aItems[nPos].nSize = nNewSize;
  pSet->bCalcPix = 1;
  ImplUpdate();
}

int32_t SplitWindow::GetItemSize(uint16_t nId) const {
  const SplitWindowItem* p = FindItem(pMainSet.get(), nId);
  return p ? p->nSize : 0;
}

// Expresses the item's current pixel size in the unit that nBits names. With the item's own bits
// the stored size comes back unchanged, which avoids rounding.
int32_t SplitWindow::GetItemSize(uint16_t nId, uint16_t nBits) const {
  uint16_t nPos = 0;
  const SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  if (!pSet) return 0;
  const SplitWindowItem& r = pSet->aItems[nPos];
  if (nBits == r.nBits) return r.nSize;
  if (nBits & SWIB_RELATIVESIZE) return RelativeOf(*pSet, r.nPixSize, 1);
  if (nBits & SWIB_PERCENTSIZE) return PercentOf(*pSet, r.nPixSize);
  return r.nPixSize;
}

// Only the unit changes: the stored number stays, so a size of 50 pixels becomes 50 percent. A
// window item never keeps SWIB_COLSET.
void SplitWindow::SetItemBits(uint16_t nId, uint16_t nNewBits) {
  uint16_t nPos = 0;
  SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  if (!pSet) return;
  SplitWindowItem& r = pSet->aItems[nPos];
  if (r.pWindow) nNewBits = static_cast<uint16_t>(nNewBits & ~SWIB_COLSET);
  if (r.nBits == nNewBits) return;
  r.nBits = nNewBits;
  pSet->bCalcPix = 1;
  // SWIB_COLSET turns the inner set's direction, so its pixel sizes have to be computed for the
  // other axis.
  if (r.pSet) r.pSet->bCalcPix = 1;
  ImplUpdate();
}

uint16_t SplitWindow::GetItemBits(uint16_t nId) const {
  const SplitWindowItem* p = FindItem(pMainSet.get(), nId);
  return p ? p->nBits : 0;
}

DockingWindow* SplitWindow::GetItemWindow(uint16_t nId) const {
  const SplitWindowItem* p = FindItem(pMainSet.get(), nId);
  return p ? p->pWindow : nullptr;
}

uint16_t SplitWindow::GetSet(uint16_t nId) const {
  uint16_t nPos = 0;
  const SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  return pSet ? pSet->nId : 0;
}

// rSetId and rPos stay untouched when the item is not found.
bool SplitWindow::GetSet(uint16_t nId, uint16_t& rSetId, uint16_t& rPos) const {
  uint16_t nPos = 0;
  const SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nPos) : nullptr;
  if (!pSet) return false;
  rSetId = pSet->nId;
  rPos = nPos;
  return true;
}

bool SplitWindow::IsItemValid(uint16_t nId) const {
  return FindItem(pMainSet.get(), nId) != nullptr;
}

uint16_t SplitWindow::GetItemId(const Window* pWindow) const {
  return pWindow ? FindWindowItem(pMainSet.get(), pWindow) : 0;
}

// Items without room are skipped. A point inside a set but on none of its items gives the set's
// own id, and a point outside all items gives 0.
uint16_t SplitWindow::GetItemId(const Point& rPos) const {
  // The innermost item whose rectangle, with the bar after it, holds the point.
  const SplitWindowSet* pSet = pMainSet.get();
  uint16_t nFound = 0;
  for (bool bDeeper = true; bDeeper && pSet;) {
    bDeeper = false;
    const bool bSide = IsSetSideBySide(pSet);
    for (const SplitWindowItem& r : pSet->aItems) {
      if (r.nWidth <= 0 || r.nHeight <= 0) continue;
      Rectangle aRect(Point(r.nLeft, r.nTop), Size(r.nWidth, r.nHeight));
      if (r.nSplitSize > 0) {
        if (bSide)
          aRect.Union(Rectangle(Point(r.nSplitPos, r.nTop), Size(r.nSplitSize, r.nHeight)));
        else
          aRect.Union(Rectangle(Point(r.nLeft, r.nSplitPos), Size(r.nWidth, r.nSplitSize)));
      }
      if (!aRect.IsInside(rPos)) continue;
      nFound = r.nId;
      pSet = r.pSet.get();
      bDeeper = true;
      break;
    }
  }
  return nFound;
}

uint16_t SplitWindow::GetItemId(uint16_t nPos, uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  return pSet && nPos < pSet->aItems.size() ? pSet->aItems[nPos].nId : 0;
}

// Looks only at the set's direct items; an item deeper down counts as not found.
uint16_t SplitWindow::GetItemPos(uint16_t nId, uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  if (pSet)
    for (uint16_t n = 0; n < pSet->aItems.size(); ++n)
      if (pSet->aItems[n].nId == nId) return n;
  return SPLITWINDOW_ITEM_NOTFOUND;
}

uint16_t SplitWindow::GetItemCount(uint16_t nSetId) const {
  const SplitWindowSet* pSet = FindSet(pMainSet.get(), nSetId);
  return pSet ? static_cast<uint16_t>(pSet->aItems.size()) : 0;
}

// ---- Direction, borders, showing ----------------------------------------------------------

namespace {

// Left, top, right, bottom, per alignment.
constexpr int32_t kNewLookBorders[4][4] = {{2, 2, 0, 2}, {0, 2, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}};
// Rows are chosen by the alignment's value, so the order of the rows must match the enumeration.
constexpr int32_t kOldLookBorders[4][4] = {{1, 0, 2, 0}, {0, 1, 0, 2}, {2, 0, 1, 0}, {0, 2, 0, 1}};

const int32_t* BordersOf(WindowAlign eAlign) {
  // CalcWindowSize passes on its caller's value unchecked, so one beyond the table falls back to
  // the top alignment.
  const uint16_t n = eAlign <= WINDOWALIGN_BOTTOM ? eAlign : WINDOWALIGN_TOP;
  return IsNewLook() ? kNewLookBorders[n] : kOldLookBorders[n];
}

}  // namespace

void SplitWindow::ImplCalcBorder() {
  if (!(nWinStyle & WB_SPLITBORDER)) {
    nLeftBorder = nTopBorder = nRightBorder = nBottomBorder = 0;
    return;
  }
  const int32_t* p = BordersOf(eAlign);
  nLeftBorder = p[0];
  nTopBorder = p[1];
  nRightBorder = p[2];
  nBottomBorder = p[3];
}

// A value beyond the enumeration is ignored. The direction flags are set before the layout runs,
// and new pixel sizes are forced because the main set may now run along the other axis.
void SplitWindow::SetAlign(WindowAlign eNewAlign) {
  if (eNewAlign > WINDOWALIGN_BOTTOM) return;
  eAlign = eNewAlign;
  bHorz = (eAlign == WINDOWALIGN_TOP || eAlign == WINDOWALIGN_BOTTOM) ? 1 : 0;
  bBottomRight = (eAlign == WINDOWALIGN_RIGHT || eAlign == WINDOWALIGN_BOTTOM) ? 1 : 0;
  pMainSet->bCalcPix = 1;
  ImplCalcBorder();
  Invalidate();
  ImplUpdate();
}

Size SplitWindow::CalcWindowSize(const Size& rSize, WindowAlign eAlign, uint16_t nStyle) {
  const int32_t* p = BordersOf(eAlign);
  int32_t nW = rSize.Width() + p[0] + p[2];
  int32_t nH = rSize.Height() + p[1] + p[3];
  if (nStyle & WB_AUTOSIZE) {
    const int32_t nBar = eAlign == WINDOWALIGN_BOTTOM ? 5 : 4;
    if (eAlign == WINDOWALIGN_TOP || eAlign == WINDOWALIGN_BOTTOM)
      nH += nBar;
    else
      nW += nBar;
  }
  return Size(nW, nH);
}

// The layout runs while the window may still be hidden, so the items are in place when it appears.
// Setting bCalc makes sure that it runs.
void SplitWindow::Show() {
  const Size aOut = GetOutputSizePixel();
  nDX = aOut.Width();
  nDY = aOut.Height();
  bCalc = 1;
  ImplCalcLayout();
  if (Window* pFloat = GetFloatingWindow()) pFloat->Show();
  Window::Show();
}

// While the mode is off, changes only set bCalc. Switching it on for a visible window then does
// one layout for all of them.
void SplitWindow::SetUpdateMode(bool bOn) {
  bUpdate = bOn ? 1 : 0;
  if (bOn && IsVisible()) {
    ImplUpdate();
    if (bInvalidate || pMainSet->aItems.empty()) Invalidate();
  }
}

void SplitWindow::Resize() {
  const Size aOut = GetOutputSizePixel();
  nDX = aOut.Width();
  nDY = aOut.Height();
  // The layout stays due even while updates are off or ImplCalcLayout is resizing the window,
  // since bCalc is kept.
  if (!pMainSet->aItems.empty()) bCalc = 1;
  Invalidate();
  if (bUpdate) ImplCalcLayout();
}

// ---- Layout -------------------------------------------------------------------------------

void SplitWindow::ImplUpdate() {
  bCalc = 1;
  if (!IsVisible() || !bUpdate || !bRecalc) return;
  if (!pMainSet->aItems.empty())
    ImplCalcLayout();
  else
    Invalidate();
}

// Grows the window by nDelta, or its floating wrapper if it has one. Bottom and right windows move
// by the same amount the other way, so their far edge stays where it is. The size is read back
// afterwards, and SplitResize reports only a real change.
void SplitWindow::ImplSetWindowSize(int32_t nDelta) {
  Window* pMoved = GetFloatingWindow() ? GetFloatingWindow() : this;
  const Point aPos = pMoved->GetPosition();
  const Size aSize = pMoved->GetSize();
  // A native window's size and edges are 16-bit screen coordinates: the window grows only
  // as far as its size and its far edge (or, growing backward, its near edge) stay within
  // them.
  const bool bWidth = eAlign == WINDOWALIGN_LEFT || eAlign == WINDOWALIGN_RIGHT;
  const bool bBackward = eAlign == WINDOWALIGN_BOTTOM || eAlign == WINDOWALIGN_RIGHT;
  Window* pOwner = pMoved->IsTopLevel() ? nullptr : pMoved->GetParent();
  // The limit applies to screen coordinates, so a child's position is converted first; a top-level
  // window's already is one.
  const Point aScreen = pOwner ? pOwner->OutputToScreen(aPos) : aPos;
  const int64_t nEdge = bWidth ? aScreen.X() : aScreen.Y();
  const int64_t nExtent = bWidth ? aSize.Width() : aSize.Height();
  // A left-aligned window at 32700 has room for 67 pixels. If it is 50 wide and should grow by 30,
  // it grows by 17 only.
  const int64_t nRoom = bBackward ? nExtent + nEdge - INT16_MIN : INT16_MAX - nEdge;
  const int64_t nWanted =
      std::clamp<int64_t>(nExtent + nDelta, 0, std::clamp<int64_t>(nRoom, 0, INT16_MAX));
  nDelta = static_cast<int32_t>(nWanted - nExtent);
  if (!nDelta) return;
  switch (eAlign) {
    case WINDOWALIGN_TOP: pMoved->SetSize(Size(aSize.Width(), aSize.Height() + nDelta)); break;
    case WINDOWALIGN_LEFT: pMoved->SetSize(Size(aSize.Width() + nDelta, aSize.Height())); break;
    case WINDOWALIGN_BOTTOM:
      pMoved->SetPositionAndSize(Point(aPos.X(), aPos.Y() - nDelta),
                                 Size(aSize.Width(), aSize.Height() + nDelta));
      break;
    case WINDOWALIGN_RIGHT:
      pMoved->SetPositionAndSize(Point(aPos.X() - nDelta, aPos.Y()),
                                 Size(aSize.Width() + nDelta, aSize.Height()));
      break;
  }
  const Size aOut = GetOutputSizePixel();
  nDX = aOut.Width();
  nDY = aOut.Height();
  SplitResize();
}

// Returns early when no layout is due, when it is called again from its own resize, or when there
// is no area or no item. bCalc is cleared only after the whole tree has been computed, and the
// windows are moved after that.
void SplitWindow::ImplCalcLayout() {
  if (!bCalc || !bRecalc || nDX <= 0 || nDY <= 0 || pMainSet->aItems.empty()) return;
  const int32_t nSplit = pMainSet->nSplitSize;
  if (nWinStyle & WB_AUTOSIZE) {
    // A window of pixel-sized items takes their size.
    bool bPixelsOnly = true;
    int64_t nSum = 0;
    for (const SplitWindowItem& r : pMainSet->aItems) {
      bPixelsOnly = bPixelsOnly && IsPixelSized(r);
      nSum += r.nSize;
    }
    if (bPixelsOnly) {
      const int64_t nInner =
          bHorz ? nDY - nTopBorder - nBottomBorder : nDX - nLeftBorder - nRightBorder;
      const int64_t nCount = static_cast<int64_t>(pMainSet->aItems.size());
      // Items of 50 and 70 with bars of 6 in a left-aligned window 100 wide without borders give 6
      // + 6 + 120 - 100 - 1 - 1 = 30. At 130 wide, less nBar of 4, there are 126 pixels: exactly
      // 50, 6 and 70.
      const int64_t nDelta =
          nSplit * (nCount - 1) + nSplit + nSum - nInner - (bBottomRight ? 0 : 1) - 1;
      if (nDelta) {
        // Resizing the window calls Resize, which would start a second layout inside this one;
        // bRecalc at 0 keeps it out.
        bRecalc = 0;
        ImplSetWindowSize(ToInt32(nDelta));
        bRecalc = 1;
      }
    }
  }
  // The resize may have left the window without any area.
  if (nDX <= 0 || nDY <= 0) return;

  int32_t nL = nLeftBorder, nT = nTopBorder;
  int32_t nW = nDX - nLeftBorder - nRightBorder, nH = nDY - nTopBorder - nBottomBorder;
  if (nWinStyle & WB_AUTOSIZE) {
    // Room for the bar on the inner edge: before the items when they start at the far edge.
    const int32_t nBar = bBottomRight ? nSplit - 1 : nSplit - 2;
    if (bHorz) {
      nH -= nBar;
      if (bBottomRight) nT += nBar;
    } else {
      nW -= nBar;
      if (bBottomRight) nL += nBar;
    }
  }
  // Bottom and right windows are filled from the far edge, so the first item lies at the outer
  // side.
  ImplCalcSet(pMainSet.get(), nL, nT, nW, nH, !bHorz, !bBottomRight);
  CalcFixed(pMainSet.get());
  bCalc = 0;
  ImplPlaceWindows();
}

// Gives each item its rectangle and the bar after it, then goes into the inner sets. From 0 to 126
// with a bar of 6, items of 50 and 70 start at 0 and 56 with the bar at 50; backward they start at
// 76 and 0 with the bar at 70.
void SplitWindow::ImplCalcSet(SplitWindowSet* pSet, int32_t nSetLeft, int32_t nSetTop,
                              int32_t nSetWidth, int32_t nSetHeight, bool bSide, bool bForward) {
  std::vector<SplitWindowItem>& rItems = pSet->aItems;
  if (rItems.empty()) return;
  const int32_t nSplit = pSet->nSplitSize;
  const int64_t nCount = static_cast<int64_t>(rItems.size());
  const int64_t nAvail = (bSide ? nSetWidth : nSetHeight) - (nCount - 1) * nSplit;
  // Unless the sizes were changed or the length differs, the pixel sizes stand. This keeps the
  // exact pixels that SplitItem has set.
  if (pSet->bCalcPix || pSet->nLastSize != nAvail) {
    pSet->nLastSize = ToInt32(nAvail);
    pSet->bCalcPix = 0;
    CalcPixelSizes(*pSet, nAvail);
  }

  const int64_t nStart = bSide ? nSetLeft : nSetTop;
  const int64_t nEnd = nStart + (bSide ? nSetWidth : nSetHeight);
  int64_t nPos = bForward ? nStart : nEnd;
  for (SplitWindowItem& r : rItems) {
    SaveOld(r);
    bool bFits;
    if (bForward) {
      bFits = nPos + r.nPixSize <= nEnd;
    } else {
      nPos -= r.nPixSize;
      bFits = nPos >= nStart;
    }
    // Going forward, nPos has not moved, so a smaller item further on may still fit. Going
    // backward it is already before the start, so the items after it get no room either.
    if (!bFits) {
      r.nWidth = r.nHeight = r.nSplitSize = 0;
      if (r.pSet) HideSet(r.pSet.get());
      continue;
    }
    if (bSide) {
      r.nLeft = ToInt32(nPos);
      r.nTop = nSetTop;
      r.nWidth = r.nPixSize;
      r.nHeight = nSetHeight;
    } else {
      r.nLeft = nSetLeft;
      r.nTop = ToInt32(nPos);
      r.nWidth = nSetWidth;
      r.nHeight = r.nPixSize;
    }
    int64_t nBarPos, nBarSize = nSplit;
    if (bForward) {
      nBarPos = nPos + r.nPixSize;
      // The bar is cut at the end of the set; when the items fill it exactly, the last one gets a
      // bar of 0.
      if (nBarPos + nBarSize > nEnd) nBarSize = std::max<int64_t>(nEnd - nBarPos, 0);
      nPos += r.nPixSize + nBarSize;
    } else {
      nBarPos = nPos - nBarSize;
      if (nBarPos < nStart) {
        nBarSize = std::max<int64_t>(nBarSize - (nStart - nBarPos), 0);
        nBarPos = nStart;
      }
      nPos -= nBarSize;
    }
    r.nSplitPos = ToInt32(nBarPos);
    r.nSplitSize = ToInt32(nBarSize);
  }

  // Inner sets always run forward, whatever the window's alignment.
  for (SplitWindowItem& r : rItems) {
    if (!r.pSet) continue;
    if (r.nWidth > 0 && r.nHeight > 0)
      ImplCalcSet(r.pSet.get(), r.nLeft, r.nTop, r.nWidth, r.nHeight, (r.nBits & SWIB_COLSET) != 0,
                  true);
    else
      HideSet(r.pSet.get());
  }
}

// Invalidates the old and the new place of each bar that moved or changed its extent. The old
// place uses the larger of both lengths, so a bar that became shorter leaves no rest behind.
void SplitWindow::ImplInvalidateSet(SplitWindowSet* pSet, bool bSide) {
  for (SplitWindowItem& r : pSet->aItems) {
    const bool bBarChanged = r.nOldSplitPos != r.nSplitPos || r.nOldSplitSize != r.nSplitSize ||
                             r.nOldWidth != r.nWidth || r.nOldHeight != r.nHeight;
    if (bBarChanged) {
      if (bSide) {
        InvalidateRect(Rectangle(Point(r.nOldSplitPos, r.nTop),
                                 Size(r.nOldSplitSize, std::max(r.nOldHeight, r.nHeight))));
        InvalidateRect(Rectangle(Point(r.nSplitPos, r.nTop), Size(r.nSplitSize, r.nHeight)));
      } else {
        InvalidateRect(Rectangle(Point(r.nLeft, r.nOldSplitPos),
                                 Size(std::max(r.nOldWidth, r.nWidth), r.nOldSplitSize)));
        InvalidateRect(Rectangle(Point(r.nLeft, r.nSplitPos), Size(r.nWidth, r.nSplitSize)));
      }
    }
    if (r.pSet) {
      // No window covers a set without items, so its whole area has to be repainted.
      if (r.pSet->aItems.empty())
        InvalidateRect(Rectangle(Point(r.nLeft, r.nTop), Size(r.nWidth, r.nHeight)));
      else
        ImplInvalidateSet(r.pSet.get(), (r.nBits & SWIB_COLSET) != 0);
    }
  }
}

// Moves the windows and collects those with room in rShow; the others are hidden right away. A
// floating window's wrapper is moved in its place.
void SplitWindow::ImplPlaceSet(SplitWindowSet* pSet, std::vector<DockingWindow*>& rShow) {
  for (SplitWindowItem& r : pSet->aItems) {
    if (r.pSet) {
      ImplPlaceSet(r.pSet.get(), rShow);
      continue;
    }
    if (!r.pWindow) continue;
    Window* pPlaced = r.pWindow->GetFloatingWindow() ? r.pWindow->GetFloatingWindow() : r.pWindow;
    if (r.nWidth <= 0 || r.nHeight <= 0) {
      if (Window* pFloat = r.pWindow->GetFloatingWindow()) pFloat->Hide();
      r.pWindow->Hide();
      continue;
    }
    pPlaced->SetPositionAndSize(Point(r.nLeft, r.nTop), Size(r.nWidth, r.nHeight));
    rShow.push_back(r.pWindow);
  }
}

// The windows are shown only after all of them have been placed, so none appears while another
// still covers its old position.
void SplitWindow::ImplPlaceWindows() {
  if (IsVisible() && bUpdate && bInvalidate) ImplInvalidateSet(pMainSet.get(), !bHorz);
  std::vector<DockingWindow*> aShow;
  ImplPlaceSet(pMainSet.get(), aShow);
  for (DockingWindow* p : aShow) {
    if (Window* pFloat = p->GetFloatingWindow()) pFloat->Show();
    p->Show();
  }
}

// ---- Splitting ----------------------------------------------------------------------------

namespace {

// Spreads nAmount pixels one at a time over the items from nFirst toward nLast (either way),
// round after round; nAmount < 0 takes pixels and skips empty items. Stops when all is used or
// nothing can change.
void Spread(std::vector<SplitWindowItem>& rItems, int nFirst, int nLast, int64_t nAmount) {
  // An index outside the vector means there is nothing on that side, and the amount is dropped.
  // Taking 6 from 5, 1 and 4 leaves 4, 0, 3 after the first round, then 3, 0, 2 and finally 2, 0,
  // 2.
  if (nFirst < 0 || nLast < 0 || nFirst >= static_cast<int>(rItems.size()) ||
      nLast >= static_cast<int>(rItems.size()))
    return;
  const int nStep = nLast >= nFirst ? 1 : -1;
  while (nAmount) {
    bool bChanged = false;
    for (int n = nFirst; nAmount && n != nLast + nStep; n += nStep) {
      SplitWindowItem& r = rItems[static_cast<size_t>(n)];
      if (nAmount > 0) {
        ++r.nPixSize;
        --nAmount;
        bChanged = true;
      } else if (r.nPixSize > 0) {
        --r.nPixSize;
        ++nAmount;
        bChanged = true;
      }
    }
    if (!bChanged) return;
  }
}

// Takes nAmount (> 0) pixels from the items from nFirst toward nLast, each emptied before the
// next is touched.
void TakeInOrder(std::vector<SplitWindowItem>& rItems, int nFirst, int nLast, int64_t nAmount) {
  if (nFirst < 0 || nLast < 0 || nFirst >= static_cast<int>(rItems.size()) ||
      nLast >= static_cast<int>(rItems.size()))
    return;
  const int nStep = nLast >= nFirst ? 1 : -1;
  // Taking 6 from 5, 1 and 4 leaves 0, 0 and 4, where Spread would leave 2, 0 and 2.
  for (int n = nFirst; nAmount > 0 && n != nLast + nStep; n += nStep) {
    SplitWindowItem& r = rItems[static_cast<size_t>(n)];
    const int64_t nTaken = std::min<int64_t>(nAmount, std::max(r.nPixSize, 0));
    r.nPixSize = ToInt32(r.nPixSize - nTaken);
    nAmount -= nTaken;
  }
}

}  // namespace

// Changes the pixels on both sides of the item's bar and then derives each size from them. Without
// modifiers the nearest item on the growing side takes the whole change, and the other side is
// emptied one item after another; bPropGreat and bPropSmall spread growth and shrinkage instead.
// Splitting the middle of 100, 100 and 100 to 150 gives 100, 150 and 50.
void SplitWindow::SplitItem(uint16_t nId, int32_t nNewSize, bool bPropSmall, bool bPropGreat) {
  uint16_t nFound = 0;
  SplitWindowSet* pSet = nId ? FindItem(pMainSet.get(), nId, nFound) : nullptr;
  if (!pSet) return;
  std::vector<SplitWindowItem>& rItems = pSet->aItems;
  const int nItems = static_cast<int>(rItems.size());
  int nPos = nFound;
  // Before the first layout only the wish is kept.
  if (bCalc) {
    rItems[static_cast<size_t>(nPos)].nSize = nNewSize;
    return;
  }
  int64_t nDelta = static_cast<int64_t>(nNewSize) - rItems[static_cast<size_t>(nPos)].nPixSize;
  if (!nDelta) return;

  // The items a split may change lie between the fixed ones around the item.
  int nMin = 0, nMax = nItems;
  for (int n = 0; n < nPos; ++n)
    if (rItems[static_cast<size_t>(n)].bFixed) nMin = n + 1;
  for (int n = nPos; n < nItems; ++n) {
    if (rItems[static_cast<size_t>(n)].bFixed) {
      nMax = n;
      break;
    }
  }

  // The side that grows and the side that shrinks.
  bool bGrow = true, bShrink = true;
  if (pSet == pMainSet.get() && (nWinStyle & WB_AUTOSIZE)) {
    // The window itself gives or takes the room, so only the item's side changes, unless the
    // modifiers ask to share the change with the items after it.
    const bool bShare =
        (bPropSmall && bPropGreat) || (nDelta > 0 && bPropSmall) || (nDelta < 0 && bPropGreat);
    // With only one side changing, the sum of the sizes changes, and the next layout resizes the
    // window to match.
    if (nPos == nItems - 1 || !bShare) {
      if (nDelta < 0)
        bGrow = false;
      else
        bShrink = false;
    }
  } else if (nPos >= nMax) {
    bGrow = bShrink = false;
  } else if (nPos && nPos >= nItems - 1) {
    // The last item has no bar after it: the bar before it moves the other way.
    --nPos;
    nDelta = -nDelta;
    std::swap(bPropSmall, bPropGreat);
  }

  if (nDelta < 0) {
    // The bar moves toward the start: the far side grows, the near side shrinks.
    if (bGrow) {
      if (bPropGreat)
        Spread(rItems, nPos + 1, nMax - 1, -nDelta);
      else if (nPos + 1 < nMax)
        rItems[static_cast<size_t>(nPos + 1)].nPixSize =
            ToInt32(rItems[static_cast<size_t>(nPos + 1)].nPixSize - nDelta);
    }
    if (bShrink) {
      if (bPropSmall)
        Spread(rItems, nPos, nMin, nDelta);
      else
        TakeInOrder(rItems, nPos, nMin, -nDelta);
    }
  } else {
    if (bGrow) {
      if (bPropGreat)
        Spread(rItems, nPos, nMin, nDelta);
      else
        rItems[static_cast<size_t>(nPos)].nPixSize =
            ToInt32(rItems[static_cast<size_t>(nPos)].nPixSize + nDelta);
    }
    if (bShrink && nPos + 1 < nMax) {
      if (bPropSmall)
        Spread(rItems, nPos + 1, nMax - 1, -nDelta);
      else
        TakeInOrder(rItems, nPos + 1, nMax - 1, nDelta);
    }
  }

  // The sizes follow the pixels, each in its own unit.
  std::vector<int32_t> aSizes;
  for (const SplitWindowItem& r : rItems) {
    if (r.nBits & SWIB_RELATIVESIZE)
      aSizes.push_back(RelativeOf(*pSet, r.nPixSize, r.nSize));
    else if (r.nBits & SWIB_PERCENTSIZE)
      aSizes.push_back(PercentOf(*pSet, r.nPixSize));
    else
      aSizes.push_back(r.nPixSize);
  }
  for (size_t n = 0; n < rItems.size(); ++n) rItems[n].nSize = aSizes[n];
  // bCalcPix is not set, so the layout uses the new pixels directly unless the available length
  // changes.
  ImplUpdate();
}
