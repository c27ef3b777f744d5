/*
 * Draws tracking rectangles by inverting pixels and keeps track of the one on the screen. The
 * first BeginScreenTracking gets the screen DC and the last EndScreenTracking releases it, with a
 * use count in the global data for nesting. Between them ShowScreenTrackRect erases the old
 * rectangle by drawing it a second time, which works only because its exact edges and style are
 * stored.
 */
#include "app/screentracking.h"

#include "app/globaldata.h"
#include "foundation/libraryentry.h"
#include "win16.h"

namespace {

// The library's 8 x 8 checkerboard.
constexpr uint16_t kCheckerBitmap = 20010;
constexpr int32_t kFrameWidth = 3;

void ClampedPatBlt(uint16_t hDC, int32_t nX, int32_t nY, int32_t nW, int32_t nH) {
  // An empty or negative extent is left out, since PatBlt could draw a negative one in the other
  // direction.
  if (nW <= 0 || nH <= 0) return;
  win16::PatBlt(hDC, static_cast<win16::INT>(nX), static_cast<win16::INT>(nY),
                static_cast<win16::INT>(nW), static_cast<win16::INT>(nH), win16::PATINVERT);
}

void EraseShown(GlobalData& r) {
  if (!r.bScreenTrackShown || !r.hScreenTrackDC) return;
  DrawTrackRect(r.hScreenTrackDC, r.aScreenTrackRect[0], r.aScreenTrackRect[1],
                r.aScreenTrackRect[2], r.aScreenTrackRect[3], r.nScreenTrackStyle);
  // Without this reset another erase would invert the rectangle once more and make it visible
  // again.
  r.bScreenTrackShown = 0;
}

}  // namespace

void DrawTrackRect(uint16_t hDC, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom,
                   uint16_t nStyle) {
  if (!hDC) return;
  // Only the low four bits choose the kind; values other than frame and area give a focus
  // rectangle.
  const uint16_t nKind = nStyle & 0x000F;
  if (nKind != TRACKRECT_FRAME && nKind != TRACKRECT_AREA) {
    win16::RECT aRect{static_cast<win16::INT>(nLeft), static_cast<win16::INT>(nTop),
                      static_cast<win16::INT>(nRight), static_cast<win16::INT>(nBottom)};
    win16::DrawFocusRect(hDC, &aRect);
    return;
  }
  const win16::HBITMAP hBitmap = LoadOwnBitmap(kCheckerBitmap);
  const win16::HBRUSH hBrush = hBitmap ? win16::CreatePatternBrush(hBitmap) : 0;
  const win16::HGDIOBJ hOld = hBrush ? win16::SelectObject(hDC, hBrush) : 0;
  const int32_t nW = nRight - nLeft, nH = nBottom - nTop;
  if (nKind == TRACKRECT_AREA) {
    ClampedPatBlt(hDC, nLeft, nTop, nW, nH);
  } else {
    // Bands that overlapped would invert the same pixels twice and cancel out. At height 5 each
    // band is 2 high, and the sides fill the 1 row between.
    const int32_t nBand = nH < 2 * kFrameWidth ? nH / 2 : kFrameWidth;
    const int32_t nSide = nW < 2 * kFrameWidth ? nW / 2 : kFrameWidth;
    ClampedPatBlt(hDC, nLeft, nTop, nW, nBand);
    ClampedPatBlt(hDC, nLeft, nBottom - nBand, nW, nBand);
    ClampedPatBlt(hDC, nLeft, nTop + nBand, nSide, nH - 2 * nBand);
    ClampedPatBlt(hDC, nRight - nSide, nTop + nBand, nSide, nH - 2 * nBand);
  }
  // The brush has to leave the DC before it is deleted, as GDI does not delete a selected object
  // properly.
  if (hOld) win16::SelectObject(hDC, hOld);
  if (hBrush) win16::DeleteObject(hBrush);
  if (hBitmap) win16::DeleteObject(hBitmap);
}

void BeginScreenTracking() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // Nested calls only count up. If GetDC fails, the count still rises, so the matching End stays
  // balanced while Show draws nothing.
  if (!pGlobal->nScreenTrackUse) pGlobal->hScreenTrackDC = win16::GetDC(0);
  ++pGlobal->nScreenTrackUse;
}

void ShowScreenTrackRect(const Rectangle& rRect, uint16_t nStyle) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->hScreenTrackDC) return;
  GlobalData& r = *pGlobal;
  // The inclusive right and bottom edges become exclusive: left 10 and right 19 are stored as 10
  // and 20, a width of 10.
  const int16_t aNew[4] = {static_cast<int16_t>(rRect.Left()), static_cast<int16_t>(rRect.Top()),
                           static_cast<int16_t>(rRect.Right() + 1),
                           static_cast<int16_t>(rRect.Bottom() + 1)};
  // Erasing and redrawing an unchanged rectangle would only make it flicker.
  if (r.bScreenTrackShown && r.nScreenTrackStyle == nStyle && r.aScreenTrackRect[0] == aNew[0] &&
      r.aScreenTrackRect[1] == aNew[1] && r.aScreenTrackRect[2] == aNew[2] &&
      r.aScreenTrackRect[3] == aNew[3])
    return;
  // Must come before the fields are overwritten, because the erase needs the old edges and style.
  EraseShown(r);
  for (int i = 0; i < 4; ++i) r.aScreenTrackRect[i] = aNew[i];
  r.nScreenTrackStyle = nStyle;
  DrawTrackRect(r.hScreenTrackDC, aNew[0], aNew[1], aNew[2], aNew[3], nStyle);
  r.bScreenTrackShown = 1;
}

void EndScreenTracking() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->nScreenTrackUse) return;
  if (--pGlobal->nScreenTrackUse) return;
  // The erase draws on the screen DC and therefore comes before its release.
  EraseShown(*pGlobal);
  if (pGlobal->hScreenTrackDC) win16::ReleaseDC(0, pGlobal->hScreenTrackDC);
  pGlobal->hScreenTrackDC = 0;
}
