// The drawing operations of an output device: pixels, lines, shapes, polygons, bitmaps and
// icons. Each one records first, ends there while output is disabled, takes the DC, maps
// to pixels and calls GDI with the selected pen, fill brush and raster operation.
#include <algorithm>
#include <vector>

#include "foundation/dccache.h"
#include "foundation/dibconvert.h"
#include "foundation/foundationdata.h"
#include "foundation/nativeobjects.h"
#include "foundation/pencache.h"
#include "foundation/system.h"
#include "kutils/taskdata.h"
#include "output/clamp16.h"
#include "output/gdimetafile.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/outputdata.h"
#include "output/outputdevice.h"
#include "output/pointbuffer.h"
#include "win16.h"

namespace {

// At most this many points go to one GDI polygon call.
constexpr uint16_t kMaxPolyPoints = 16382;

// The value chooses between GDI's Polyline and Polygon in DrawPolyPoints, and tells the clip there
// whether the points enclose an area.
enum PolyKind : uint16_t { POLY_LINE = 0, POLY_FILLED = 1 };

// A scale is negative when the signs of its numerator and denominator differ. Two mirrored axes
// cancel out, because together they make a half turn, which keeps the direction of turning: a
// scale of -1/2 on X alone gives true, and on both axes it gives false.
bool IsMirrored(const MapMode& rMap) {
  const bool bNegX =
      (rMap.GetScaleX().GetNumerator() < 0) != (rMap.GetScaleX().GetDenominator() < 0);
  const bool bNegY =
      (rMap.GetScaleY().GetNumerator() < 0) != (rMap.GetScaleY().GetDenominator() < 0);
  return bNegX != bNegY;
}

// The size is tested before the header is read, so a block too small to hold one counts as not
// monochrome, as does a block that cannot be locked. Once the lock is taken, the unlock must be
// reached, so the answer is kept in a local first.
bool IsMonoDib(uint16_t hDib) {
  if (win16::GlobalSize(hDib) < sizeof(win16::BITMAPINFOHEADER)) return false;
  const auto* pHeader = static_cast<const win16::BITMAPINFOHEADER*>(win16::GlobalLock(hDib));
  if (!pHeader) return false;
  const bool bMono = pHeader->biPlanes == 1 && pHeader->biBitCount == 1;
  win16::GlobalUnlock(hDib);
  return bMono;
}

// Null while there is no foundation data or no cache in it, so callers test the result before use.
DCCache* GetDCCache() {
  FoundationData* pData = GetFoundationData();
  return pData ? pData->pDCCache.get() : nullptr;
}

}  // namespace

// Disabled output stops drawing only while a metafile is attached; without one the flag has no
// effect. Drawing methods record their action before calling this, because a false result ends
// them. On true, hDC can be used.
bool OutputDevice::BeginOutput() {
  if (pMetaFile && bOutputDisabled) return false;
  return AcquireDC();
}

// Gives the pixel range to which oversized shapes are cut. The range reaches beyond the device by
// the pen width plus 10 on each side, so that a cut edge and its outline stay out of sight. A pen
// of 3 on a 640 x 480 screen gives -13 for the lower limit and 653 and 493 for the upper ones. A
// window is measured by the whole screen, not by its own size.
OutputDevice::DrawLimits OutputDevice::GetDrawLimits() const {
  const int32_t nPen = pPenEntry ? pPenEntry->nWidth : 0;
  int32_t nWidth = 0, nHeight = 0;
  if (nKind == OUTDEV_WINDOW) {
    // Called for its side effect only; it has to run before the screen size is read from the
    // output data below.
    GetScreenResolution();  // measures the screen on first use
    const OutputData* pData = GetOutputData();
    nWidth = pData ? pData->nScreenWidth : 0;
    nHeight = pData ? pData->nScreenHeight : 0;
  } else {
    const Size aSize = GetOutputSizePixel();
    nWidth = aSize.Width();
    nHeight = aSize.Height();
  }
  // A pen wider than any device keeps the lower limit inside 32 bits.
  return DrawLimits{static_cast<int32_t>(std::max<int64_t>(-int64_t{nPen} - 10, INT32_MIN)),
                    FitOrZero(int64_t{nPen} + nWidth + 10),
                    FitOrZero(int64_t{nPen} + nHeight + 10)};
}

// ---- Pixels and lines ---------------------------------------------------------------------------

void OutputDevice::DrawPixel(const Point& rPoint, const Color& rColor) {
  RecordMetaAction<MetaPixelAction>(pMetaFile, rPoint, rColor);
  if (!BeginOutput()) return;
  const Point aPt = LogicToPixel(rPoint);
  win16::SetPixel(hDC, ClampTo16(aPt.X()), ClampTo16(aPt.Y()), ColorToColorRef(rColor));
}

// A pen wider than one pixel has to leave a mark of its own width, so the point is drawn as a line
// without length. With a thin pen such a line would paint nothing, as GDI leaves out the end
// point, and a single pixel is set instead.
void OutputDevice::DrawPoint(const Point& rPoint) {
  RecordMetaAction<MetaPointAction>(pMetaFile, rPoint);
  if (!BeginOutput()) return;
  const Point aPt = LogicToPixel(rPoint);
  const win16::INT x = ClampTo16(aPt.X()), y = ClampTo16(aPt.Y());
  const int32_t nWidth = LogicToPixel(Size(aPen.GetWidth(), 0)).Width();
  if (nWidth > 1 || nKind == OUTDEV_PRINTER) {
    win16::MoveToEx(hDC, x, y, nullptr);
    win16::LineTo(hDC, x, y);
  } else {
    win16::SetPixel(hDC, x, y, ColorToColorRef(aPen.GetColor()));
  }
}

void OutputDevice::DrawLine(const Point& rStart, const Point& rEnd) {
  RecordMetaAction<MetaLineAction>(pMetaFile, rStart, rEnd);
  // The null pen is tested after recording, so the action is kept in the metafile even though
  // nothing appears on the device.
  if (!BeginOutput() || aPen.GetStyle() == PEN_NULL) return;
  const Point aStart = LogicToPixel(rStart);
  const Point aEnd = LogicToPixel(rEnd);
  const bool bSolid = aPen.GetStyle() == PEN_SOLID;
  // The gaps of a styled line show what lies below.
  const win16::INT nOldMode = bSolid ? 0 : win16::SetBkMode(hDC, win16::TRANSPARENT);
  win16::MoveToEx(hDC, ClampTo16(aStart.X()), ClampTo16(aStart.Y()), nullptr);
  win16::LineTo(hDC, ClampTo16(aEnd.X()), ClampTo16(aEnd.Y()));
  // GDI leaves the last pixel out; a solid line ends where it was asked to.
  if (bSolid && nKind != OUTDEV_PRINTER)
    win16::SetPixel(hDC, ClampTo16(aEnd.X()), ClampTo16(aEnd.Y()),
                    ColorToColorRef(aPen.GetColor()));
  // The background mode was changed only for a styled line, so only then does nOldMode hold a mode
  // to put back.
  if (!bSolid) win16::SetBkMode(hDC, nOldMode);
}

// ---- Rectangles and round shapes
// ------------------------------------------------------------------

void OutputDevice::DrawRect(const Rectangle& rRect, uint32_t nHorzRound, uint32_t nVertRound) {
  // An empty rectangle is neither recorded nor drawn.
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaRectAction>(pMetaFile, rRect, nHorzRound, nVertRound);
  if (!BeginOutput()) return;
  const Rectangle aRect = LogicToPixel(rRect);
  // The edges are held in 64 bits so that the additions and the extents computed below cannot
  // overflow, even for coordinates at the end of the 32-bit range. They are narrowed only in the
  // GDI calls.
  int64_t l = aRect.Left(), t = aRect.Top(), r = aRect.Right(), b = aRect.Bottom();
  const bool bRound = nHorzRound || nVertRound;
  // The roundings come unsigned but Size takes signed values; without the cap a large rounding
  // would turn negative.
  Size aRound(static_cast<int32_t>(std::min<uint32_t>(nHorzRound, INT32_MAX)),
              static_cast<int32_t>(std::min<uint32_t>(nVertRound, INT32_MAX)));
  if (bRound) aRound = LogicToPixel(aRound);
  // Edges far off the device are pulled in to just outside it, which leaves the visible part of a
  // plain rectangle as it was. With a pen of width 0 on a screen 640 wide, a right edge at 100000
  // becomes 650. Unmapped coordinates and printers skip this step.
  if (bMapActive && nKind != OUTDEV_PRINTER) {
    const DrawLimits aLim = GetDrawLimits();
    l = std::clamp<int64_t>(l, aLim.nLow, aLim.nHighX);
    r = std::clamp<int64_t>(r, aLim.nLow, aLim.nHighX);
    t = std::clamp<int64_t>(t, aLim.nLow, aLim.nHighY);
    b = std::clamp<int64_t>(b, aLim.nLow, aLim.nHighY);
  }
  if (aPen.GetStyle() == PEN_NULL) {
    if (bMetafileTarget && bFillSolid && (r == l || b == t)) {
      // A metafile player draws a filled rectangle without extent as nothing: a line keeps it.
      const win16::HGDIOBJ hLine =
          win16::CreatePen(win16::PS_SOLID, 0, ColorToColorRef(aFillBrush.GetColor()));
      // The line takes the fill colour, since no pen is in use, and runs one pixel past the far
      // edge because GDI leaves out the end point. With l and r both 5, t 2 and b 8, it goes from
      // 2 to 9 and covers 2 to 8.
      const win16::HGDIOBJ hOld = win16::SelectObject(hDC, hLine);
      win16::MoveToEx(hDC, ClampTo16(l), ClampTo16(t), nullptr);
      if (r == l)
        win16::LineTo(hDC, ClampTo16(l), ClampTo16(b + 1));
      else
        win16::LineTo(hDC, ClampTo16(r + 1), ClampTo16(t));
      // The old pen goes back first, because GDI must not be asked to delete an object that is
      // still selected in a DC.
      win16::SelectObject(hDC, hOld);
      win16::DeleteObject(hLine);
      return;
    }
    // PatBlt takes an extent instead of a far corner. Both edges belong to the rectangle, so l =
    // 10 and r = 19 make a width of 10. Rounded corners need RoundRect and go on below.
    if (nKind != OUTDEV_PRINTER && !bMetafileTarget && !bRound) {
      win16::PatBlt(hDC, ClampTo16(l), ClampTo16(t), ClampTo16(r - l + 1), ClampTo16(b - t + 1),
                    win16::PATCOPY);
      return;
    }
    // Without a pen GDI fills one pixel short on each far edge.
    r += 2;
    b += 2;
  } else {
    // The right and bottom edges belong to the rectangle, while GDI stops before the ones it is
    // given: a right edge of 19 is passed as 20.
    r += 1;
    b += 1;
  }
  if (bRound)
    win16::RoundRect(hDC, ClampTo16(l), ClampTo16(t), ClampTo16(r), ClampTo16(b),
                     ClampTo16(aRound.Width()), ClampTo16(aRound.Height()));
  else
    win16::Rectangle(hDC, ClampTo16(l), ClampTo16(t), ClampTo16(r), ClampTo16(b));
}

void OutputDevice::InvertRect(const Rectangle& rRect) {
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaInvertRectAction>(pMetaFile, rRect);
  if (!BeginOutput()) return;
  const Rectangle aRect = LogicToPixel(rRect);
  // The native rectangle excludes its right and bottom edges, hence the added 1. It is added in 64
  // bits, as the largest 32-bit coordinate would overflow otherwise.
  const win16::RECT aNative{ClampTo16(aRect.Left()), ClampTo16(aRect.Top()),
                            ClampTo16(int64_t{aRect.Right()} + 1),
                            ClampTo16(int64_t{aRect.Bottom()} + 1)};
  win16::InvertRect(hDC, &aNative);
}

void OutputDevice::HighlightRect(const Rectangle& rRect) {
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaHighlightRectAction>(pMetaFile, rRect);
  if (!BeginOutput()) return;
  // Highlighting is inverting, without a second action of its own.
  GDIMetaFile* pMtf = pMetaFile;
  // InvertRect records through pMetaFile, so the pointer is taken away for the call and put back
  // afterwards. Whether output is disabled must be tested before this, as BeginOutput ignores the
  // flag without a metafile. The rectangle is passed on in logical units, because InvertRect maps
  // it itself.
  pMetaFile = nullptr;
  InvertRect(rRect);
  pMetaFile = pMtf;
}

void OutputDevice::DrawEllipse(const Rectangle& rRect) {
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaEllipseAction>(pMetaFile, rRect);
  if (!BeginOutput()) return;
  const Rectangle aRect = LogicToPixel(rRect);
  // The far edges grow as in DrawRect: by 1 because GDI excludes them, and by one more when no pen
  // draws the outline.
  const int64_t nGrow = aPen.GetStyle() == PEN_NULL ? 2 : 1;
  win16::Ellipse(hDC, ClampTo16(aRect.Left()), ClampTo16(aRect.Top()),
                 ClampTo16(aRect.Right() + nGrow), ClampTo16(aRect.Bottom() + nGrow));
}

void OutputDevice::DrawArcShape(const Rectangle& rRect, const Point& rStart, const Point& rEnd,
                                bool bPie) {
  // DrawArc and DrawPie have recorded the action and taken the DC before they come here. The start
  // and end points only give directions from the centre of the ellipse, so they need not lie on
  // the curve.
  const Rectangle aRect = LogicToPixel(rRect);
  Point aStart = LogicToPixel(rStart);
  Point aEnd = LogicToPixel(rEnd);
  // GDI turns counter-clockwise on the device: a mirrored axis turns the other way.
  if (bMapActive && IsMirrored(aMapMode)) std::swap(aStart, aEnd);
  // An arc has no filled area, so the extra pixel for a missing pen applies to a pie only.
  const int64_t nGrow = bPie && aPen.GetStyle() == PEN_NULL ? 2 : 1;
  const win16::INT l = ClampTo16(aRect.Left()), t = ClampTo16(aRect.Top());
  const win16::INT r = ClampTo16(aRect.Right() + nGrow), b = ClampTo16(aRect.Bottom() + nGrow);
  const win16::INT xs = ClampTo16(aStart.X()), ys = ClampTo16(aStart.Y());
  const win16::INT xe = ClampTo16(aEnd.X()), ye = ClampTo16(aEnd.Y());
  if (bPie)
    win16::Pie(hDC, l, t, r, b, xs, ys, xe, ye);
  else
    win16::Arc(hDC, l, t, r, b, xs, ys, xe, ye);
}

void OutputDevice::DrawArc(const Rectangle& rRect, const Point& rStart, const Point& rEnd) {
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaArcAction>(pMetaFile, rRect, rStart, rEnd);
  if (!BeginOutput()) return;
  DrawArcShape(rRect, rStart, rEnd, false);
}

void OutputDevice::DrawPie(const Rectangle& rRect, const Point& rStart, const Point& rEnd) {
  if (rRect.IsEmpty()) return;
  RecordMetaAction<MetaPieAction>(pMetaFile, rRect, rStart, rEnd);
  if (!BeginOutput()) return;
  DrawArcShape(rRect, rStart, rEnd, true);
}

// ---- Polygons
// -------------------------------------------------------------------------------------

void OutputDevice::SelectThinPen() {
  // Only a solid window pen of width 0 is replaced; other pens, and those of other devices, stay
  // selected as they are.
  if (nKind != OUTDEV_WINDOW || !pPenEntry || pPenEntry->nWidth != 0 ||
      pPenEntry->eStyle != PEN_SOLID)
    return;
  // A width-0 pen leaves gaps where polygon edges meet; the width-1 pen does not.
  if (!pPenEntry->hSecondPen)
    pPenEntry->hSecondPen =
        win16::CreatePen(win16::PS_SOLID, 1, ColorToColorRef(pPenEntry->aColor));
  // The second pen is kept in the pen entry and made only once. If it could not be made, the
  // current pen stays in use. hPrevPen takes the replaced pen only while it is empty, so that a
  // second call does not overwrite it with the thin pen itself.
  if (pPenEntry->hSecondPen) {
    const win16::HGDIOBJ hOld = win16::SelectObject(hDC, pPenEntry->hSecondPen);
    if (!hPrevPen) hPrevPen = hOld;
  }
}

namespace {

// Converts through the range guard: points past 16 bits on a window make the polygon be
// clipped to the drawing area instead of wrapping. False when nothing is left to draw.
template <class T, class Convert, class Clip>
bool ConvertGuarded(const T& rLogic, T& rPixel, bool bMapActive, bool bPrinter, Convert aConvert,
                    Clip aClip) {
  // Unmapped points are taken over as they are and never clipped here.
  if (!bMapActive) {
    rPixel = rLogic;
    return true;
  }
  // The guard is state outside this function that the conversion consults, so it is set just
  // before the conversion and cleared right after. A printer does not set it.
  if (!bPrinter) SetPolygonRangeGuard(0x7FFF);
  rPixel = aConvert(rLogic);
  // A value of -1 says that a point passed the limit during the conversion. It has to be read
  // before the reset below, which would wipe it out.
  const bool bOutside = GetPolygonRangeGuard() == -1;
  SetPolygonRangeGuard(0);
  if (bOutside) return aClip(rPixel);
  return true;
}

// The caller must see to it that nCount exceeds neither the points of the polygon nor the room at
// pDest. Keeping the low bits makes an unmapped 65546 arrive as 10, whereas a mapped value would
// stop at the 16-bit limit.
void CopyPoints(const Polygon& rPoly, win16::POINT* pDest, uint16_t nCount, bool bMapped) {
  const Point* pSrc = rPoly.GetConstPointArray();
  for (uint16_t i = 0; i < nCount; ++i) {
    // Mapped points are clamped (or clipped) already; unmapped ones pass their low bits.
    pDest[i].x = bMapped ? ClampTo16(pSrc[i].X()) : Low16(pSrc[i].X());
    pDest[i].y = bMapped ? ClampTo16(pSrc[i].Y()) : Low16(pSrc[i].Y());
  }
}

}  // namespace

// The caller has recorded the action and holds the DC. A line without a pen would show nothing and
// ends early, but a polygon without a pen still has its area to fill and goes on.
void OutputDevice::DrawPolyPoints(const Polygon& rPoly, uint16_t nPolyKind) {
  if (rPoly.GetSize() < 2) return;
  if (nPolyKind == POLY_LINE && aPen.GetStyle() == PEN_NULL) return;
  SelectThinPen();
  const DrawLimits aLim = GetDrawLimits();
  Polygon aPixel;
  const bool bGo = ConvertGuarded(
      rPoly, aPixel, bMapActive != 0, nKind == OUTDEV_PRINTER,
      [this](const Polygon& r) { return LogicToPixel(r); },
      [&aLim, nPolyKind](Polygon& r) {
        // The clip works on pixels, after the mapping. It may leave fewer than two points, and
        // then there is nothing left to draw.
        r.Clip(Rectangle(aLim.nLow, aLim.nLow, aLim.nHighX, aLim.nHighY), nPolyKind == POLY_FILLED);
        return r.GetSize() >= 2;
      });
  if (!bGo) return;
  // Points past the limit are dropped: of 20000 points the first 16382 are drawn.
  const uint16_t nCount = std::min<uint16_t>(aPixel.GetSize(), kMaxPolyPoints);
  PointBuffer aBuffer(size_t{nCount} * sizeof(win16::POINT));
  win16::POINT* pPoints = static_cast<win16::POINT*>(aBuffer.Data());
  if (!pPoints) return;
  CopyPoints(aPixel, pPoints, nCount, bMapActive != 0);
  if (nPolyKind == POLY_LINE) {
    // Polyline, like LineTo, leaves out its last point, so that pixel is set separately. At least
    // two points are left here, so the index is valid. Polygon needs no such step, as it closes
    // the outline itself.
    win16::Polyline(hDC, pPoints, static_cast<win16::INT>(nCount));
    if (nKind != OUTDEV_PRINTER)
      win16::SetPixel(hDC, pPoints[nCount - 1].x, pPoints[nCount - 1].y,
                      ColorToColorRef(aPen.GetColor()));
  } else {
    win16::Polygon(hDC, pPoints, static_cast<win16::INT>(nCount));
  }
}

void OutputDevice::DrawPolyLine(const Polygon& rPoly) {
  RecordMetaAction<MetaPolyLineAction>(pMetaFile, rPoly);
  if (!BeginOutput()) return;
  DrawPolyPoints(rPoly, POLY_LINE);
}

void OutputDevice::DrawPolygon(const Polygon& rPoly) {
  RecordMetaAction<MetaPolygonAction>(pMetaFile, rPoly);
  if (!BeginOutput()) return;
  DrawPolyPoints(rPoly, POLY_FILLED);
}

// The polygons are packed one after the other into a single buffer, with their lengths in aCounts.
// The first loop plans the lengths and the second copies the points, so both must pass over the
// same empty polygons.
void OutputDevice::DrawPolyPolyPoints(const PolyPolygon& rPolyPoly) {
  if (!rPolyPoly.Count()) return;
  SelectThinPen();
  const DrawLimits aLim = GetDrawLimits();
  PolyPolygon aPixel;
  const bool bGo = ConvertGuarded(
      rPolyPoly, aPixel, bMapActive != 0, nKind == OUTDEV_PRINTER,
      [this](const PolyPolygon& r) { return LogicToPixel(r); },
      [&aLim](PolyPolygon& r) {
        r.Clip(Rectangle(aLim.nLow, aLim.nLow, aLim.nHighX, aLim.nHighY));
        return r.Count() > 0;
      });
  if (!bGo) return;
  // Each polygon closed by its first point again; the counts are cut with the points, so
  // that no count reaches past the points passed.
  std::vector<win16::INT> aCounts;
  size_t nTotal = 0;
  // Polygons of 4 and 3 points give counts of 5 and 4 and a total of 9, each count including the
  // closing point.
  for (uint16_t i = 0; i < aPixel.Count() && nTotal < kMaxPolyPoints; ++i) {
    const uint16_t n = aPixel.GetObject(i).GetSize();
    if (!n) continue;
    // A polygon that meets the limit is shortened to the room that is left. If that is a single
    // point, the loop ends, as one point makes no shape.
    const size_t nTake = std::min<size_t>(size_t{n} + 1, kMaxPolyPoints - nTotal);
    if (nTake < 2) break;
    aCounts.push_back(static_cast<win16::INT>(nTake));
    nTotal += nTake;
  }
  if (aCounts.empty()) return;
  PointBuffer aBuffer(nTotal * sizeof(win16::POINT));
  win16::POINT* pPoints = static_cast<win16::POINT*>(aBuffer.Data());
  if (!pPoints) return;
  win16::POINT* pDest = pPoints;
  uint16_t nPoly = 0;
  // nPoly moves on only for polygons that have points, which keeps it in step with aCounts. It
  // stops at the last planned polygon, so the copy stays within the buffer.
  for (uint16_t i = 0; i < aPixel.Count() && nPoly < aCounts.size(); ++i) {
    const Polygon& rPoly = aPixel.GetObject(i);
    if (!rPoly.GetSize()) continue;
    const uint16_t nCount = static_cast<uint16_t>(aCounts[nPoly++]);
    // An uncut polygon copies all its points and has one place over, which takes its first point
    // again. A shortened one may fill its places with its own points, and then no closing point is
    // added.
    const uint16_t nOwn = std::min<uint16_t>(nCount, rPoly.GetSize());
    CopyPoints(rPoly, pDest, nOwn, bMapActive != 0);
    if (nOwn < nCount) pDest[nOwn] = pDest[0];
    pDest += nCount;
  }
  if (aCounts.size() == 1)
    win16::Polygon(hDC, pPoints, aCounts[0]);
  else
    win16::PolyPolygon(hDC, pPoints, aCounts.data(), static_cast<win16::INT>(aCounts.size()));
}

void OutputDevice::DrawPolyPolygon(const PolyPolygon& rPolyPoly) {
  RecordMetaAction<MetaPolyPolygonAction>(pMetaFile, rPolyPoly);
  if (!BeginOutput()) return;
  DrawPolyPolyPoints(rPolyPoly);
}

// ---- Bitmaps and icons
// ----------------------------------------------------------------------------

void OutputDevice::DrawBitmapPixels(const Point& rPos, const Size& rSize, const Point& rSrcPos,
                                    const Size& rSrcSize, const Bitmap& rBitmap, bool bWhole) {
  // Positions and sizes arrive in pixels, already mapped by the caller. The handle still belongs
  // to the bitmap and is not freed here.
  const uint16_t hHandle = System::GetBitmapHandle(rBitmap);
  if (!hHandle) return;
  const bool bDIB = System::IsBitmapHandleDIB(rBitmap);
  if (bDIB || nKind == OUTDEV_PRINTER) {
    // Printers take pictures as DIBs only.
    const uint16_t hDib = bDIB ? hHandle : BitmapToDib(hHandle, 0);
    if (!hDib) return;
    // The stretch mode decides how rows and columns are merged when a picture shrinks, so it is
    // set for a monochrome picture that may be scaled, and put back after the call.
    const bool bMono = !bWhole && IsMonoDib(hDib);
    const win16::INT nOldMode =
        bMono ? win16::SetStretchBltMode(hDC, static_cast<win16::INT>(nMonoStretchMode)) : 0;
    StretchDibToDC(hDC, rPos, rSize, rSrcPos, rSrcSize, hDib, nBlitCode);
    if (bMono) win16::SetStretchBltMode(hDC, nOldMode);
    // Only a DIB converted here is freed; the bitmap's own handle stays.
    if (!bDIB) FreeBitmapHandle(hDib, true);
    return;
  }
  DCCache* pCache = GetDCCache();
  // The cache supplies a memory DC with the bitmap selected. From here on every path must reach
  // DeselectBitmap at the end, so there is no early return below the test.
  const win16::HDC hMem = pCache ? pCache->SelectBitmap(hHandle, 0) : 0;
  if (!hMem) return;
  win16::BITMAP aInfo;
  win16::GetObject(hHandle, sizeof(aInfo), &aInfo);
  const bool bMono = aInfo.bmPlanes == 1 && aInfo.bmBitsPixel == 1;
  // A monochrome bitmap takes the DC's colours: it must show black on white as it is.
  win16::COLORREF nOldBk = 0, nOldText = 0;
  win16::INT nOldMode = 0;
  if (bMono) {
    nOldBk = win16::SetBkColor(hDC, win16::RGB(255, 255, 255));
    nOldText = win16::SetTextColor(hDC, win16::RGB(0, 0, 0));
    if (!bWhole)
      nOldMode = win16::SetStretchBltMode(hDC, static_cast<win16::INT>(nMonoStretchMode));
  }
  // A whole bitmap is copied pixel for pixel in its own size, and the sizes passed in are not
  // used.
  if (bWhole)
    win16::BitBlt(hDC, ClampTo16(rPos.X()), ClampTo16(rPos.Y()), aInfo.bmWidth, aInfo.bmHeight,
                  hMem, 0, 0, nBlitCode);
  else
    win16::StretchBlt(hDC, ClampTo16(rPos.X()), ClampTo16(rPos.Y()), ClampTo16(rSize.Width()),
                      ClampTo16(rSize.Height()), hMem, ClampTo16(rSrcPos.X()),
                      ClampTo16(rSrcPos.Y()), ClampTo16(rSrcSize.Width()),
                      ClampTo16(rSrcSize.Height()), nBlitCode);
  // The DC goes on to serve other drawing, so its colours and stretch mode are put back as they
  // were.
  if (bMono) {
    win16::SetBkColor(hDC, nOldBk);
    win16::SetTextColor(hDC, nOldText);
    if (!bWhole) win16::SetStretchBltMode(hDC, nOldMode);
  }
  pCache->DeselectBitmap(hHandle, 0);
}

void OutputDevice::DrawBitmap(const Point& rPos, const Bitmap& rBitmap) {
  RecordMetaAction<MetaBmpAction>(pMetaFile, rPos, rBitmap);
  if (!BeginOutput() || rBitmap.IsEmpty()) return;
  // The size is in pixels and is not mapped: only the position follows the map mode, and one
  // bitmap pixel covers one device pixel. An empty bitmap is recorded but not drawn.
  const Size aSize = rBitmap.GetSizePixel();
  DrawBitmapPixels(LogicToPixel(rPos), aSize, Point(), aSize, rBitmap, true);
}

void OutputDevice::DrawUnrecordedBitmap(const Point& rPos, const Bitmap& rBitmap) {
  // DrawBitmap records through pMetaFile, so it is set aside for the call. Without a metafile
  // BeginOutput ignores the disabled flag, so this draws even while output is disabled.
  GDIMetaFile* pMtf = pMetaFile;
  pMetaFile = nullptr;
  DrawBitmap(rPos, rBitmap);
  pMetaFile = pMtf;
}

void OutputDevice::DrawBitmapScaled(const Point& rPos, const Size& rSize, const Bitmap& rBitmap) {
  RecordMetaAction<MetaBmpScaleAction>(pMetaFile, rPos, rSize, rBitmap);
  if (!BeginOutput() || rBitmap.IsEmpty()) return;
  const Size aBmpSize = rBitmap.GetSizePixel();
  Point aPos = rPos;
  Size aSize = rSize;
  Point aSrcPos;
  Size aSrcSize = aBmpSize;
  // The extents are divisors below, so a size of zero must not enter this branch.
  if (bMetafileTarget && bClipActive && aSize.Width() && aSize.Height()) {
    // A metafile keeps no clip for its player: the picture is cut to the clip here.
    auto Far = [](int32_t nPos, int32_t nExtent) {
      // The far edge belongs to the rectangle, and the extent may be negative: from 10, an extent
      // of 5 ends at 14 and one of -5 at 6.
      return FitOrZero(int64_t{nPos} + nExtent + (nExtent > 0 ? -1 : 1));
    };
    Region aCut(
        Rectangle(aPos.X(), aPos.Y(), Far(aPos.X(), aSize.Width()), Far(aPos.Y(), aSize.Height())));
    // The cut uses the bounding rectangle of the clip region, not its exact shape.
    aCut.Intersect(GetClipRegion().GetBoundRect());
    const Rectangle aBounds = aCut.GetBoundRect();
    if (aBounds.IsEmpty()) return;
    const int64_t nNewW = int64_t{aBounds.Right()} - aBounds.Left() + (aSize.Width() > 0 ? 1 : -1);
    const int64_t nNewH = int64_t{aBounds.Bottom()} - aBounds.Top() + (aSize.Height() > 0 ? 1 : -1);
    if (!nNewW || !nNewH) return;
    // The source is cut in the same proportion as the target. A bitmap 100 wide drawn 200 wide
    // from 0 and cut to 50 to 149 starts at 100 * 50 / 200 = 25 and takes 100 * 100 / 200 = 50
    // columns. The products need 64 bits.
    const int64_t nSrcX = int64_t{aBmpSize.Width()} * (aBounds.Left() - aPos.X()) / aSize.Width();
    const int64_t nSrcW = int64_t{aBmpSize.Width()} * nNewW / aSize.Width();
    // With 100 rows, of which 20 are cut at the top and 50 are kept, a DIB starts at row 100 - 50
    // - 20 = 30, and another bitmap at row 20.
    const int64_t nCutRows =
        int64_t{aBmpSize.Height()} * (aBounds.Top() - aPos.Y()) / aSize.Height();
    const int64_t nSrcH = int64_t{aBmpSize.Height()} * nNewH / aSize.Height();
    // A DIB counts its rows from the bottom.
    const int64_t nSrcY = System::IsBitmapHandleDIB(rBitmap)
                              ? int64_t{aBmpSize.Height()} - nSrcH - nCutRows
                              : nCutRows;
    aPos = aBounds.TopLeft();
    aSize = Size(FitOrZero(nNewW), FitOrZero(nNewH));
    aSrcPos = Point(FitOrZero(nSrcX), FitOrZero(nSrcY));
    aSrcSize = Size(FitOrZero(nSrcW), FitOrZero(nSrcH));
  }
  DrawBitmapPixels(LogicToPixel(aPos), LogicToPixel(aSize), aSrcPos, aSrcSize, rBitmap, false);
}

void OutputDevice::DrawBitmapPart(const Point& rPos, const Size& rSize, const Point& rSrcPos,
                                  const Size& rSrcSize, const Bitmap& rBitmap) {
  RecordMetaAction<MetaBmpScalePartAction>(pMetaFile, rPos, rSize, rSrcPos, rSrcSize, rBitmap);
  if (!BeginOutput() || rBitmap.IsEmpty()) return;
  // The source rectangle counts pixels of the bitmap, so only the target is mapped.
  DrawBitmapPixels(LogicToPixel(rPos), LogicToPixel(rSize), rSrcPos, rSrcSize, rBitmap, false);
}

void OutputDevice::DrawIcon(const Point& rPos, const Icon& rIcon) {
  RecordMetaAction<MetaIconAction>(pMetaFile, rPos, rIcon);
  if (!BeginOutput()) return;
  const uint16_t hIcon = System::GetIconHandle(rIcon);
  if (!hIcon) return;
  const Point aPos = LogicToPixel(rPos);
  // No size is passed, so the map mode moves an icon but does not scale it.
  win16::DrawIcon(hDC, ClampTo16(aPos.X()), ClampTo16(aPos.Y()), hIcon);
}

// ---- Between devices and back
// -----------------------------------------------------------------------

void OutputDevice::CopyArea(const Point& rPos, const Size& rSize, const Point& rSrcPos,
                            const Size& rSrcSize, OutputDevice& rSource) {
  // The metafile keeps the source's picture, as it is now.
  if (pMetaFile)
    RecordMetaAction<MetaBmpScaleAction>(pMetaFile, rPos, rSize,
                                         rSource.SaveToBitmap(rSrcPos, rSrcSize));
  // The picture for the metafile is taken before this point, because the copy may change the
  // source when both are the same device. It is recorded even if output is disabled.
  if (!BeginOutput()) return;
  DCCache* pCache = GetDCCache();
  // Fetching the source's DC must not take this one away.
  if (pCache) pCache->Pin(this);
  if (rSource.AcquireDC()) {
    const Point aPos = LogicToPixel(rPos);
    const Size aSize = LogicToPixel(rSize);
    // The source maps with its own map mode, which may differ from the one here. For that reason
    // the sizes are compared in pixels to decide between a plain copy and a stretched one.
    const Point aSrcPos = rSource.LogicToPixel(rSrcPos);
    const Size aSrcSize = rSource.LogicToPixel(rSrcSize);
    if (nKind == OUTDEV_PRINTER) {
      CopyAreaThroughDib(hDC, aPos, aSize, aSrcPos, aSrcSize, rSource.hDC, nBlitCode);
    } else if (aSize.Width() == aSrcSize.Width() && aSize.Height() == aSrcSize.Height()) {
      win16::BitBlt(hDC, ClampTo16(aPos.X()), ClampTo16(aPos.Y()), ClampTo16(aSize.Width()),
                    ClampTo16(aSize.Height()), rSource.hDC, ClampTo16(aSrcPos.X()),
                    ClampTo16(aSrcPos.Y()), nBlitCode);
    } else {
      win16::StretchBlt(hDC, ClampTo16(aPos.X()), ClampTo16(aPos.Y()), ClampTo16(aSize.Width()),
                        ClampTo16(aSize.Height()), rSource.hDC, ClampTo16(aSrcPos.X()),
                        ClampTo16(aSrcPos.Y()), ClampTo16(aSrcSize.Width()),
                        ClampTo16(aSrcSize.Height()), nBlitCode);
    }
  }
  // Undoes the pin on every path, including the one where the source had no DC.
  if (pCache) pCache->Unpin(this);
}

Bitmap OutputDevice::SaveToBitmap(const Point& rPos, const Size& rSize) {
  Bitmap aResult;
  if (nKind == OUTDEV_PRINTER || !AcquireDC()) return aResult;
  const Point aPos = LogicToPixel(rPos);
  const Size aSize = LogicToPixel(rSize);
  const win16::INT nWidth = ClampTo16(aSize.Width()), nHeight = ClampTo16(aSize.Height());
  // The bitmap is made to match hDC, not the new memory DC, which starts out monochrome and would
  // give a monochrome bitmap.
  const uint16_t hBitmap = win16::CreateCompatibleBitmap(hDC, nWidth, nHeight);
  const win16::HDC hMem = hBitmap ? win16::CreateCompatibleDC(hDC) : 0;
  if (!hMem) {
    if (hBitmap) win16::DeleteObject(hBitmap);
    return aResult;
  }
  const FoundationData* pData = GetFoundationData();
  const uint16_t hSystemPal = pData ? pData->hSystemPalette : 0;
  // The device's own palette comes first, then that of the top-level window, then the system
  // palette. It is selected and realized before the copy, so that the colours are matched to it.
  uint16_t hPal = hPalette;
  if (!hPal) hPal = GetTopLevelPalette();
  if (!hPal) hPal = hSystemPal;
  const uint16_t hOldPal = hPal ? win16::SelectPalette(hMem, hPal, win16::FALSE) : 0;
  if (hPal) win16::RealizePalette(hMem);
  const win16::HGDIOBJ hOld = win16::SelectObject(hMem, hBitmap);
  win16::BitBlt(hMem, 0, 0, nWidth, nHeight, hDC, ClampTo16(aPos.X()), ClampTo16(aPos.Y()),
                win16::SRCCOPY);
  // Bitmap and palette are taken out before the memory DC is deleted; the bitmap is still needed
  // afterwards.
  win16::SelectObject(hMem, hOld);
  if (hOldPal) win16::SelectPalette(hMem, hOldPal, win16::FALSE);
  win16::DeleteDC(hMem);
  if (hPal && hPal != hSystemPal) {
    // A picture of an own palette keeps its colours only as a DIB of that palette.
    const uint16_t hDib = BitmapToDib(hBitmap, hPal);
    // The DIB replaces the bitmap, which is therefore deleted whether or not the conversion
    // worked. If it failed, the result stays empty.
    win16::DeleteObject(hBitmap);
    if (hDib) System::SetBitmapHandle(aResult, hDib, true, false);
  } else {
    System::SetBitmapHandle(aResult, hBitmap, false, false);
  }
  return aResult;
}

// ---- Colours of the device
// ------------------------------------------------------------------------

Color OutputDevice::GetPixel(const Point& rPoint) {
  if (!AcquireDC()) return Color();
  const Point aPt = LogicToPixel(rPoint);
  const win16::COLORREF nColor = win16::GetPixel(hDC, ClampTo16(aPt.X()), ClampTo16(aPt.Y()));
  // GDI gives this value for a point it cannot read, such as one outside the clip region. The
  // caller gets a default Color, as it does without a DC.
  if (nColor == win16::CLR_INVALID) return Color();
  return ColorFromColorRef(nColor);
}

Color OutputDevice::GetNearestColor(const Color& rColor) {
  // Without a device to ask, the colour comes back unchanged.
  if (!AcquireDC()) return rColor;
  return ColorFromColorRef(win16::GetNearestColor(hDC, ColorToColorRef(rColor)));
}

uint32_t OutputDevice::GetColorCount() {
  if (!AcquireDC()) return 0;
  // A pixel's bits may be spread over planes, so both figures count: 4 planes of 1 bit give 16
  // colours.
  const int32_t nBits = int32_t{win16::GetDeviceCaps(hDC, win16::BITSPIXEL)} *
                        win16::GetDeviceCaps(hDC, win16::PLANES);
  // 32 bits and more do not fit the count: the largest count stands for them.
  if (nBits >= 32) return UINT32_MAX;
  // The test above also keeps the shift below 32, where its result would be undefined.
  return nBits <= 0 ? 1u : uint32_t{1} << nBits;
}
