/*
 * Makes, deletes and recolours the GDI pens behind the cache entries. CreateNative prefers stock
 * and system-colour pens, which are marked as shared, and falls back to a pen of the entry's own.
 * DeleteNative relies on that mark to delete only own pens, and UpdateSystemColors uses it to
 * choose between swapping a handle and making a new pen.
 */
#include <algorithm>

#include "foundation/foundationdata.h"
#include "foundation/nativeobjects.h"
#include "foundation/pencache.h"
#include "kutils/taskdata.h"
#include "win16.h"

namespace {

win16::INT NativeStyle(PenStyle eStyle) {
  switch (eStyle) {
    case PEN_DOT: return win16::PS_DOT;
    case PEN_DASH: return win16::PS_DASH;
    case PEN_DASHDOT: return win16::PS_DASHDOT;
    default: return win16::PS_SOLID;
  }
}

uint16_t CreateOwnPen(const PenCacheEntry& r) {
  win16::LOGPEN aLog;
  aLog.lopnStyle = static_cast<win16::UINT>(NativeStyle(r.eStyle));
  // The GDI field is 16 bits wide: a width of 40000 becomes 32767 instead of wrapping to a
  // negative number.
  aLog.lopnWidth.x = static_cast<win16::INT>(std::min<int32_t>(r.nWidth, 32767));
  aLog.lopnColor = ColorToColorRef(r.aColor);
  return win16::CreatePenIndirect(&aLog);
}

// The system-colour pen that stands for the colour, 0 for none.
uint16_t SystemPen(ColorName eName) {
  FoundationData* pData = GetFoundationData();
  if (!pData) return 0;
  if (eName == COL_BUTTONHIGHLIGHT) return pData->hHighlightPen;
  if (eName == COL_BUTTONSHADOW) return pData->hShadowPen;
  return 0;
}

}  // namespace

void PenCache::CreateNative(PenCacheEntry& r, bool bPrinter) {
  // Set ahead of the early returns, which all hand out pens the cache does not own; cleared again
  // just before an own pen is made.
  r.bShared = 1;
  if (r.eStyle == PEN_NULL) {
    r.hPen = win16::GetStockObject(win16::NULL_PEN);
    return;
  }
  if (r.eStyle == PEN_SOLID && !bPrinter && r.nWidth == 0) {
    ColorName eName = r.aColor.GetColorName();
    if (eName == COL_NAME_USER || eName == COL_BLACK || eName == COL_WHITE) {
      // Only the high byte of each component counts, so a red of 0x00FF still passes as 0 and can
      // take the black stock pen.
      uint16_t nR = r.aColor.GetRed() >> 8, nG = r.aColor.GetGreen() >> 8,
               nB = r.aColor.GetBlue() >> 8;
      if (nR == 0 && nG == 0 && nB == 0) {
        r.hPen = win16::GetStockObject(win16::BLACK_PEN);
        return;
      }
      if (nR == 255 && nG == 255 && nB == 255) {
        r.hPen = win16::GetStockObject(win16::WHITE_PEN);
        return;
      }
    } else if (uint16_t hSystem = SystemPen(eName)) {
      r.hPen = hSystem;
      return;
    }
  }
  r.bShared = 0;
  r.hPen = CreateOwnPen(r);
}

void PenCache::DeleteNative(PenCacheEntry& r) {
  if (r.hSecondPen) win16::DeleteObject(r.hSecondPen);
  if (!r.bShared && r.hPen) win16::DeleteObject(r.hPen);
  r.hSecondPen = 0;
  r.hPen = 0;
}

void PenCache::UpdateSystemColors() {
  for (PenCacheEntry* p = aList.GetFirst(); p; p = p->pNext) {
    if (!IsSystemColor(p->aColor)) continue;
    if (p->hSecondPen) {
      win16::DeleteObject(p->hSecondPen);
      p->hSecondPen = 0;
    }
    ColorName eName = p->aColor.GetColorName();
    if (p->bShared) {
      // Only a thin solid pen of these colours took a system pen.
      if (p->eStyle == PEN_SOLID)
        if (uint16_t hSystem = SystemPen(eName)) p->hPen = hSystem;
      continue;
    }
    win16::LOGPEN aOld;
    // The old pen's style and width are taken over and only the colour changes. The old handle is
    // deleted after the new pen exists, so a failure leaves the entry with a usable pen.
    if (win16::GetObject(p->hPen, sizeof(aOld), &aOld) != sizeof(aOld)) continue;
    if (aOld.lopnColor == ColorToColorRef(p->aColor)) continue;
    aOld.lopnColor = ColorToColorRef(p->aColor);
    uint16_t hNew = win16::CreatePenIndirect(&aOld);
    if (!hNew) continue;
    win16::DeleteObject(p->hPen);
    p->hPen = hNew;
  }
}
