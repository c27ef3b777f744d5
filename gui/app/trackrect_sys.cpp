// Tracking rectangles: a focus rectangle, a patterned three-pixel frame or a patterned
// filling, XOR-drawn so that drawing the same rectangle twice restores what was there; and the
// tracking rectangle on the whole screen that floating and docking windows show while they are
// dragged.
#include "app/globaldata.h"
#include "app/systemlook.h"
#include "foundation/libraryentry.h"
#include "kutils/rectangle.h"
#include "win16.h"

namespace {

// The library's 8 by 8 checkerboard.
constexpr uint16_t kTrackPatternBitmap = 20010;
constexpr int32_t kFrameWidth = 3;

// Skips a band without width or height, which InvertPatterned produces for thin rectangles.
// PATINVERT XORs the brush now selected in hDC into the pixels, so the same call again undoes it.
void InvertBand(uint16_t hDC, int32_t nX, int32_t nY, int32_t nW, int32_t nH) {
  if (nW > 0 && nH > 0)
    win16::PatBlt(hDC, static_cast<win16::INT>(nX), static_cast<win16::INT>(nY),
                  static_cast<win16::INT>(nW), static_cast<win16::INT>(nH), win16::PATINVERT);
}

// Bands must not overlap, because a pixel XORed twice drops out of the frame. If the bitmap or
// brush can't be made, the bands are still inverted with whatever brush hDC already holds.
void InvertPatterned(uint16_t hDC, const Rectangle& r, bool bFrame) {
  const uint16_t hBitmap = LoadOwnBitmap(kTrackPatternBitmap);
  const uint16_t hBrush = hBitmap ? win16::CreatePatternBrush(hBitmap) : 0;
  const uint16_t hOld = hBrush ? win16::SelectObject(hDC, hBrush) : 0;
  const int32_t nW = r.Right() - r.Left(), nH = r.Bottom() - r.Top();
  if (!bFrame) {
    InvertBand(hDC, r.Left(), r.Top(), nW, nH);
  } else {
    // Under 6 pixels the band is half the height: a height of 4 gives two bands of 2 rows and
    // sides of height 0.
    const int32_t nBand = nH < 2 * kFrameWidth ? nH / 2 : kFrameWidth;
    InvertBand(hDC, r.Left(), r.Top(), nW, nBand);
    InvertBand(hDC, r.Left(), r.Bottom() - nBand, nW, nBand);
    const int32_t nSide = nW < 2 * kFrameWidth ? nW / 2 : kFrameWidth;
    InvertBand(hDC, r.Left(), r.Top() + nBand, nSide, nH - 2 * nBand);
    InvertBand(hDC, r.Right() - nSide, r.Top() + nBand, nSide, nH - 2 * nBand);
  }
  if (hBrush) {
    // A brush can't be deleted while selected, so the old one goes back first.
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBrush);
  }
  if (hBitmap) win16::DeleteObject(hBitmap);
}

}  // namespace

void DrawTrackRect(uint16_t hDC, const Rectangle& rRect, uint16_t nStyle, const Rectangle* pClip) {
  if (!hDC) return;
  const bool bClip = pClip && nStyle >= TRACK_CLIP;
  if (bClip) {
    const uint16_t hRegion = win16::CreateRectRgn(
        static_cast<win16::INT>(pClip->Left()), static_cast<win16::INT>(pClip->Top()),
        static_cast<win16::INT>(pClip->Right()), static_cast<win16::INT>(pClip->Bottom()));
    // GDI copies the region, so the handle can be freed at once. A region of 0 leaves the drawing
    // unclipped.
    win16::SelectClipRgn(hDC, hRegion);
    if (hRegion) win16::DeleteObject(hRegion);
  }
  // Only the low four bits choose the shape; any value not listed gets the focus rectangle.
  switch (nStyle & 0x000F) {
    case TRACK_PATTERNFRAME: InvertPatterned(hDC, rRect, true); break;
    case TRACK_PATTERNFILL: InvertPatterned(hDC, rRect, false); break;
    default: {
      win16::RECT aRect{static_cast<win16::INT>(rRect.Left()), static_cast<win16::INT>(rRect.Top()),
                        static_cast<win16::INT>(rRect.Right()),
                        static_cast<win16::INT>(rRect.Bottom())};
      win16::DrawFocusRect(hDC, &aRect);
    }
  }
  if (bClip) win16::SelectClipRgn(hDC, 0);
}

void BeginScreenTracking() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  ScreenTracking& r = pGlobal->aScreenTracking;
  // Uses nest: the first one fetches the screen context and later ones share it.
  if (r.nUses++ == 0) r.hScreenDC = win16::GetDC(0);
}

void ShowScreenTrackRect(const Rectangle& rRect, uint16_t nStyle) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->aScreenTracking.nUses) return;
  ScreenTracking& r = pGlobal->aScreenTracking;
  // The right and bottom edges come in inclusive and are drawn exclusive: 10 to 19 becomes 10 to
  // 20, 10 pixels wide.
  const Rectangle aNew(rRect.Left(), rRect.Top(), rRect.Right() + 1, rRect.Bottom() + 1);
  if (r.bShown && r.aRect == aNew && r.nStyle == nStyle) return;
  // Erasing needs the stored rectangle and style, since XOR only cancels an identical drawing.
  if (r.bShown) DrawTrackRect(r.hScreenDC, r.aRect, r.nStyle, nullptr);
  DrawTrackRect(r.hScreenDC, aNew, nStyle, nullptr);
  r.aRect = aNew;
  r.nStyle = nStyle;
  r.bShown = 1;
}

void EndScreenTracking() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->aScreenTracking.nUses) return;
  ScreenTracking& r = pGlobal->aScreenTracking;
  // Only the last use erases the rectangle, and it must do so before the context is released.
  if (--r.nUses) return;
  if (r.bShown) DrawTrackRect(r.hScreenDC, r.aRect, r.nStyle, nullptr);
  win16::ReleaseDC(0, r.hScreenDC);
  r.hScreenDC = 0;
  r.bShown = 0;
}
