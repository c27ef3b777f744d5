/*
 * Draws the push button face and the plain frames with GDI and answers the rectangle each leaves
 * inside. DrawButton turns a device rectangle into pixels, passes it to DrawButtonFrame, which
 * picks the new or the old look, and turns the result back; DrawFrame draws by itself between the
 * same two conversions. Colours, brushes and pens come from the shared foundation data, and
 * without it nothing is drawn. The application layer receives DrawButtonFrame during static
 * initialisation. The button and frame functions put the DC's own pen, brush and background colour
 * back before they return.
 */
#include <utility>

#include "app/globaldata.h"
#include "app/look3d.h"
#include "controls/nativelook.h"
#include "foundation/brush.h"
#include "foundation/brushcache.h"
#include "foundation/nativedraw.h"
#include "foundation/nativeobjects.h"
#include "foundation/winversion.h"
#include "output/outputdevice.h"
#include "win16.h"

namespace {

using win16::INT;

INT I(int32_t n) { return static_cast<INT>(n); }

// New look: one-pixel lines from one pixel to another in the DC's background colour.
void HLine(uint16_t hDC, int32_t nX0, int32_t nX1, int32_t nY) {
  DrawOpaqueBlock(hDC, nX0, nY, nX1 - nX0 + 1, 1);
}
void VLine(uint16_t hDC, int32_t nX, int32_t nY0, int32_t nY1) {
  DrawOpaqueBlock(hDC, nX, nY0, 1, nY1 - nY0 + 1);
}

// Old look: a block in the selected brush.
void Block(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight) {
  // Small buttons lead to zero or negative sizes, such as nW - 4 = -1 for a width of 3, and these
  // are skipped.
  if (nWidth > 0 && nHeight > 0)
    win16::PatBlt(hDC, I(nX), I(nY), I(nWidth), I(nHeight), win16::PATCOPY);
}

void Fill(uint16_t hDC, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight, uint16_t hBrush) {
  if (nWidth <= 0 || nHeight <= 0 || !hBrush) return;
  const win16::RECT aRect{I(nX), I(nY), I(nX + nWidth), I(nY + nHeight)};
  win16::FillRect(hDC, &aRect, hBrush);
}

void NewLookButton(uint16_t hDC, const FoundationData& r, const Rectangle& rRect, uint16_t nStyle) {
  const int32_t nL = rRect.Left(), nT = rRect.Top(), nR = rRect.Right(), nB = rRect.Bottom();
  const int32_t nW = nR - nL + 1, nH = nB - nT + 1;
  int32_t nInset = 0;
  // HLine and VLine draw in the background colour, so the DC's own is kept here and set again at
  // the end.
  const win16::COLORREF nOld = win16::SetBkColor(hDC, r.nFrameColor);
  if (nStyle & BUTTON_DRAW_DEFAULT) {
    DrawOpaqueFrame(hDC, nL, nT, nW, nH, r.nFrameColor, r.nFrameColor);
    nInset = 1;
  }
  const int32_t x0 = nL + nInset, y0 = nT + nInset;
  // The fill covers the edge pixels too, so the lines must be drawn after it.
  Fill(hDC, x0, y0, nW - 2 * nInset, nH - 2 * nInset,
       (nStyle & (BUTTON_DRAW_CHECKED | BUTTON_DRAW_DONTKNOW)) ? r.hHighlightBrush : r.hFaceBrush);
  // The last column and row of the face, inclusive: left 0, width 20 and inset 1 give x0 = 1, x1 =
  // 18 and a face 18 wide.
  const int32_t x1 = nL + nW - nInset - 1, y1 = nT + nH - nInset - 1;
  const int32_t nFaceW = x1 - x0 + 1, nFaceH = y1 - y0 + 1;
  if (nStyle & (BUTTON_DRAW_PRESSED | BUTTON_DRAW_CHECKED)) {
    // The inner shadow first, so that the outer bottom and right edge end on top.
    win16::SetBkColor(hDC, r.nShadowColor);
    HLine(hDC, x0 + 1, x1 - 1, y0 + 1);
    VLine(hDC, x0 + 1, y0 + 1, y1 - 1);
    DrawOpaqueFrame(hDC, x0, y0, nFaceW, nFaceH, r.nFrameColor, r.nHighlightColor);
  } else {
    DrawOpaqueFrame(hDC, x0, y0, nFaceW, nFaceH, r.nHighlightColor, r.nFrameColor);
    win16::SetBkColor(hDC, r.nShadowColor);
    HLine(hDC, x0 + 1, x1 - 1, y1 - 1);
    VLine(hDC, x1 - 1, y0 + 1, y1 - 1);
  }
  win16::SetBkColor(hDC, nOld);
}

// The old look's third-state face: the library's checkerboard in highlight and face colour.
uint16_t AcquireDitherFace(const FoundationData& r, BrushCacheEntry*& rpEntry) {
  rpEntry = nullptr;
  if (!r.pBrushCache) return 0;
  rpEntry = r.pBrushCache->Acquire(nullptr, Brush(ColorFromColorRef(r.nHighlightColor),
                                                  ColorFromColorRef(r.nFaceColor), BRUSH_PATTERN2));
  return rpEntry ? rpEntry->hBrush : 0;
}

Rectangle OldLookButton(uint16_t hDC, const FoundationData& r, const Rectangle& rRect,
                        uint16_t nStyle) {
  const int32_t nL = rRect.Left(), nT = rRect.Top(), nR = rRect.Right(), nB = rRect.Bottom();
  const int32_t nW = nR - nL + 1, nH = nB - nT + 1;
  const win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, r.hFrameBrush);
  if (nStyle & BUTTON_DRAW_SQUARECORNERS) {
    Block(hDC, nL, nT, nW, 1);
    Block(hDC, nL, nB, nW, 1);
    Block(hDC, nL, nT, 1, nH);
    Block(hDC, nR, nT, 1, nH);
  } else {
    // Each line is a pixel shorter at both ends, which leaves the four corner pixels unpainted and
    // makes the corners look round.
    Block(hDC, nL + 1, nT, nW - 2, 1);
    Block(hDC, nL + 1, nB, nW - 2, 1);
    Block(hDC, nL, nT + 1, 1, nH - 2);
    Block(hDC, nR, nT + 1, 1, nH - 2);
  }
  // The thickness of the border; the second ring of a default button makes it 2 and moves the face
  // in.
  int32_t b = 1;
  if (nStyle & BUTTON_DRAW_DEFAULT) {
    Block(hDC, nL + 2, nT + 1, nW - 4, 1);
    Block(hDC, nL + 2, nB - 1, nW - 4, 1);
    Block(hDC, nL + 1, nT + 2, 1, nH - 4);
    Block(hDC, nR - 1, nT + 2, 1, nH - 4);
    b = 2;
  }
  const int32_t x0 = nL + b, y0 = nT + b, nWidth = nW - 2 * b, nHeight = nH - 2 * b;
  const int32_t nRight = x0 + nWidth - 1, nBottom = y0 + nHeight - 1;
  if (nStyle & (BUTTON_DRAW_CHECKED | BUTTON_DRAW_DONTKNOW)) {
    BrushCacheEntry* pEntry = nullptr;
    Fill(hDC, x0, y0, nWidth, nHeight, AcquireDitherFace(r, pEntry));
    // The brush is needed for the fill alone and is not selected into the DC, so its entry can go
    // back at once.
    if (pEntry) r.pBrushCache->Release(pEntry);
  } else {
    Fill(hDC, x0, y0, nWidth, nHeight, r.hFaceBrush);
  }
  win16::SelectObject(hDC, r.hShadowBrush);
  if (nStyle & (BUTTON_DRAW_PRESSED | BUTTON_DRAW_CHECKED)) {
    Block(hDC, x0, y0, nWidth, 1);
    Block(hDC, x0, y0, 1, nHeight);
  } else {
    // The shadow goes first at full length; the highlight then paints over its ends at the lower
    // left and upper right.
    Block(hDC, x0, nBottom - 1, nWidth, 2);
    Block(hDC, nRight - 1, y0, 2, nHeight);
    win16::SelectObject(hDC, r.hHighlightBrush);
    if (nStyle & BUTTON_DRAW_THINHIGHLIGHT) {
      Block(hDC, x0, y0, nWidth - 1, 1);
      Block(hDC, x0, y0, 1, nHeight - 1);
    } else {
      Block(hDC, x0, y0, nWidth - 2, 2);
      Block(hDC, x0, y0, 2, nHeight - 2);
      // One more pixel at each end of the two-pixel highlight steps the joint with the shadow, so
      // that it runs diagonally.
      Block(hDC, nRight - 1, y0, 1, 1);
      Block(hDC, x0, nBottom - 1, 1, 1);
    }
  }
  win16::SelectObject(hDC, hOldBrush);
  // Border 1, edge 2 and one spare pixel make 4. A default button's second border takes up the
  // spare pixel, so its text does not shift; (0, 0, 99, 29) leaves (4, 4, 95, 25).
  const int32_t nIn = (nStyle & BUTTON_DRAW_THINHIGHLIGHT) ? 3 : 4;
  return Rectangle(nL + nIn, nT + nIn, nR - 4, nB - 4);
}

// The device's rectangle in pixels while it uses a map mode, and back.
Rectangle ToPixel(const OutputDevice& rDev, const Rectangle& rRect) {
  return rDev.IsMapActive() ? rDev.LogicToPixel(rRect) : rRect;
}
Rectangle FromPixel(const OutputDevice& rDev, const Rectangle& rRect) {
  // An empty rectangle carries marks instead of coordinates, so it must not go through the
  // conversion.
  return rDev.IsMapActive() && !rRect.IsEmpty() ? rDev.PixelToLogic(rRect) : rRect;
}

uint16_t Stock(win16::INT nObject) { return win16::GetStockObject(nObject); }

void Shrink(Rectangle& rRect, int32_t n) {
  rRect = Rectangle(rRect.Left() + n, rRect.Top() + n, rRect.Right() - n, rRect.Bottom() - n);
}

// The 3D look of the application layer draws native push buttons with this frame.
const bool bFrameEntered = (SetButtonFrameProc(&DrawButtonFrame), true);

}  // namespace

Rectangle DrawButtonFrame(uint16_t hDC, const Rectangle& rRect, uint16_t nStyle) {
  if (nStyle >= BUTTON_DRAW_NOTHING) return Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
  const FoundationData* pData = GetFoundationData();
  if (!pData || !hDC) return rRect;
  Rectangle aInner =
      IsNewLook()
          ? (NewLookButton(hDC, *pData, rRect, nStyle),
             Rectangle(rRect.Left() + 2, rRect.Top() + 2, rRect.Right() - 3, rRect.Bottom() - 3))
          : OldLookButton(hDC, *pData, rRect, nStyle);
  // The contents move with the face; a button both pressed and checked moves by 2, not by 3.
  if (nStyle & BUTTON_DRAW_PRESSED)
    aInner.Move(2, 2);
  else if (nStyle & BUTTON_DRAW_CHECKED)
    aInner.Move(1, 1);
  return aInner;
}

Rectangle DrawButton(OutputDevice& rDev, const Rectangle& rRect, uint16_t nStyle) {
  if (!rDev.HasDC() && !rDev.AcquireDC()) return rRect;
  return FromPixel(rDev, DrawButtonFrame(rDev.GetDC(), ToPixel(rDev, rRect), nStyle));
}

Rectangle DrawFrame(OutputDevice& rDev, const Rectangle& rRect, uint16_t nStyle) {
  if (!rDev.HasDC() && !rDev.AcquireDC()) return rRect;
  const FoundationData* pData = GetFoundationData();
  if (!pData) return rRect;
  const uint16_t hDC = rDev.GetDC();
  Rectangle aRect = ToPixel(rDev, rRect);
  const int32_t nL = aRect.Left(), nT = aRect.Top(), nR = aRect.Right(), nB = aRect.Bottom();
  const uint16_t nKind = nStyle & 0x000F;
  bool bFill = (nStyle & FRAME_DRAW_FILL) != 0;
  const win16::HGDIOBJ hOldPen = win16::SelectObject(hDC, Stock(win16::BLACK_PEN));
  // The null brush keeps GDI's Rectangle from filling the inside. The first pen and brush are kept
  // here, so the later selections need no undoing of their own.
  const win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, Stock(win16::NULL_BRUSH));
  auto FillInner = [&](const Rectangle& r, uint16_t hBrush) {
    Fill(hDC, r.Left(), r.Top(), r.Right() - r.Left() + 1, r.Bottom() - r.Top() + 1, hBrush);
  };
  if (!(nStyle & FRAME_DRAW_3D)) {
    if (bFill) win16::SelectObject(hDC, Stock(win16::WHITE_BRUSH));
    if (nKind != FRAME_DRAW_NOFRAME) {
      // GDI leaves out the right and bottom edge, hence the added one. The selected brush fills
      // the inside in the same call.
      win16::Rectangle(hDC, I(nL), I(nT), I(nR + 1), I(nB + 1));
      Shrink(aRect, 1);
    } else if (bFill) {
      FillInner(aRect, Stock(win16::WHITE_BRUSH));
    }
    bFill = false;
  } else if (nKind == FRAME_DRAW_GROUP) {
    if (bFill) FillInner(aRect, pData->hFaceBrush);
    bFill = false;
    win16::SelectObject(hDC, pData->hShadowPen);
    // Two outlines offset by one pixel look like an etched groove: for edges 0 to 99 the shadow
    // covers 0 to 98 and the highlight 1 to 99.
    win16::Rectangle(hDC, I(nL), I(nT), I(nR), I(nB));
    win16::SelectObject(hDC, pData->hHighlightPen);
    win16::Rectangle(hDC, I(nL + 1), I(nT + 1), I(nR + 1), I(nB + 1));
    Shrink(aRect, 2);
  } else if (nKind != FRAME_DRAW_NOFRAME) {
    const bool bSunken = nKind == FRAME_DRAW_IN || nKind == FRAME_DRAW_DOUBLEIN;
    win16::SelectObject(hDC, bSunken ? pData->hShadowPen : pData->hHighlightPen);
    // LineTo leaves out its end point and the next line starts there, so the four lines close
    // without a gap. The upper right corner takes the first pen's colour, the lower left the
    // second's.
    win16::MoveTo(hDC, I(nR), I(nT));
    win16::LineTo(hDC, I(nL), I(nT));
    win16::LineTo(hDC, I(nL), I(nB));
    win16::SelectObject(hDC, bSunken ? pData->hHighlightPen : pData->hShadowPen);
    win16::LineTo(hDC, I(nR), I(nB));
    win16::LineTo(hDC, I(nR), I(nT));
    Shrink(aRect, 1);
    if (nKind == FRAME_DRAW_DOUBLEIN) {
      win16::SelectObject(hDC, Stock(win16::BLACK_PEN));
      if (bFill) win16::SelectObject(hDC, pData->hFaceBrush);
      bFill = false;
      win16::Rectangle(hDC, I(nL + 1), I(nT + 1), I(nR), I(nB));
      Shrink(aRect, 1);
    }
  }
  if (bFill) FillInner(aRect, pData->hFaceBrush);
  win16::SelectObject(hDC, hOldBrush);
  win16::SelectObject(hDC, hOldPen);
  return FromPixel(rDev, aRect);
}
