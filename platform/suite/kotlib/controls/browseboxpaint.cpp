// The browse box's painting: the title line in the box, the rows in the data window. The box
// works in pixels; on a device with a map mode of the owner's its rectangles are turned into
// that mode, so that the owner's fonts keep their sizes.
#include <algorithm>

#include "controls/nativelook.h"
#include "foundation/brush.h"
#include "foundation/pen.h"
#include "kotlib/controls/browsebox.h"

namespace {

constexpr int32_t kTitleInset = 3;  // the title's distance from its column's left edge

Rectangle ToLogic(const OutputDevice& rDev, const Rectangle& rPixels) {
  return rDev.IsMapActive() ? rDev.PixelToLogic(rPixels) : rPixels;
}

Point ToLogic(const OutputDevice& rDev, const Point& rPixels) {
  return rDev.IsMapActive() ? rDev.PixelToLogic(rPixels) : rPixels;
}

void Fill(OutputDevice& rDev, const Rectangle& rPixels, const Color& rColor) {
  if (rPixels.IsEmpty() || rPixels.Right() < rPixels.Left() || rPixels.Bottom() < rPixels.Top())
    return;
  rDev.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
  rDev.SetFillBrush(Brush(rColor, BRUSH_SOLID));
  rDev.DrawRect(ToLogic(rDev, rPixels));
}

void Line(OutputDevice& rDev, const Point& rFrom, const Point& rTo, const Color& rColor) {
  rDev.SetPen(Pen(rColor));
  rDev.DrawLine(ToLogic(rDev, rFrom), ToLogic(rDev, rTo));
}

// The font of a cell: the device's own, transparent, in the colour for its background.
Font CellFont(const Font& rBase, bool bHighlight) {
  Font aRowFont(rBase);
  aRowFont.SetTransparent(true);
  if (bHighlight) aRowFont.SetColor(Color(COL_HIGHLIGHTTEXT));
  return aRowFont;
}

}  // namespace

void BrowseBox::Paint(const Rectangle& rRect) {
  // An owner that set a font on the box or its data window directly: the heights follow here.
  if (RefreshMetrics()) {
    Layout(true);
    InvalidateAll();
  }
  PaintHeader(IsMapActive() ? LogicToPixel(rRect) : rRect);
}

void BrowseBox::PaintHeader(const Rectangle& rRect) {
  const Size aOut = GetOutputSizePixel();
  if (rRect.Top() >= nHeaderHeight) return;
  const Font aOldFont = GetFont();
  const Pen aOldPen = GetPen();
  const Brush aOldBrush = GetFillBrush();
  const int32_t nRight = DataWidth();
  int32_t nAtX = 0;
  for (uint16_t nPos = 0; nPos < aColumns.size() && nAtX < nRight; ++nPos) {
    if (ColumnX(nPos) < 0) continue;
    const BrowseColumn& r = aColumns[nPos];
    const Rectangle aCell(Point(nAtX, 0), Size(r.nWidth, nHeaderHeight));
    nAtX += r.nWidth;
    if (aCell.Right() < rRect.Left() || aCell.Left() > rRect.Right()) continue;
    // A raised title; a selected column's is pressed in.
    const uint16_t nFrame = FRAME_DRAW_3D | FRAME_DRAW_FILL |
                            (IsColumnSelected(r.nId) ? FRAME_DRAW_IN : FRAME_DRAW_OUT);
    const Rectangle aInner = DrawFrame(*this, ToLogic(*this, aCell), nFrame);
    if (r.aTitle.IsEmpty()) continue;
    Push();
    IntersectClipRect(aInner);
    SetFont(CellFont(aOldFont, false));
    DrawText(ToLogic(*this, Point(aCell.Left() + kTitleInset, 2)), r.aTitle);
    Pop();
  }
  // Beyond the last title and above the vertical scroll bar: the plain face.
  Fill(*this, Rectangle(nAtX, 0, aOut.Width() - 1, nHeaderHeight - 1), Color(COL_BUTTONFACE));
  SetPen(aOldPen);
  SetFillBrush(aOldBrush);
}

void BrowseBox::PaintData(const Rectangle& rLogicRect) {
  if (RefreshMetrics()) {
    Layout(true);
    InvalidateAll();
  }
  OutputDevice& rDev = aDataWindow;
  const Rectangle aRect = rDev.IsMapActive() ? rDev.LogicToPixel(rLogicRect) : rLogicRect;
  const int32_t nFirst = std::max(aRect.Top(), 0) / nRowHeight;
  const int32_t nLast = std::max(aRect.Bottom(), 0) / nRowHeight;
  const Font aOldFont = rDev.GetFont();
  const Pen aOldPen = rDev.GetPen();
  const Brush aOldBrush = rDev.GetFillBrush();
  for (int32_t n = nFirst; n <= nLast; ++n) {
    const int64_t nRow = int64_t{nTopRow} + n;
    PaintRow(nRow < nRowCount ? static_cast<int32_t>(nRow) : -1, n * nRowHeight, aRect.Left(),
             aRect.Right());
  }
  rDev.SetFont(aOldFont);
  rDev.SetPen(aOldPen);
  rDev.SetFillBrush(aOldBrush);
}

void BrowseBox::PaintRow(int32_t nRow, int32_t nAtY, int32_t nFromX, int32_t nToX) {
  OutputDevice& rDev = aDataWindow;
  const int32_t nNewWidth = DataWidth();
  const Rectangle aRowRect(0, nAtY, nNewWidth - 1, nAtY + nRowHeight - 1);
  const Color aWindow(COL_WINDOW);
  if (nRow < 0) {
    Fill(rDev, aRowRect, aWindow);
    return;
  }
  const Font aRowFont = rDev.GetFont();
  const bool bAvailable = IsRowAvailable(nRow);
  const bool bRowLit =
      aSelection.IsSelected(nRow) || ((nMode & BROWSE_HIGHLIGHTROW) && nRow == nCurRow);
  int32_t nAtX = 0;
  for (uint16_t nPos = 0; nPos < aColumns.size() && nAtX < nNewWidth; ++nPos) {
    if (ColumnX(nPos) < 0) continue;
    const BrowseColumn& r = aColumns[nPos];
    const int32_t nLeft = nAtX;
    nAtX += r.nWidth;
    if (nAtX - 1 < nFromX || nLeft > nToX) continue;
    const bool bHandle = r.nId == BROWSE_HANDLECOLUMNID;
    const bool bLit = !bHandle && (bRowLit || IsColumnSelected(r.nId));
    const Rectangle aCell(nLeft, nAtY, nAtX - 2, nAtY + nRowHeight - 2);
    Fill(rDev, aCell, bHandle ? Color(COL_BUTTONFACE) : bLit ? Color(COL_HIGHLIGHT) : aWindow);
    if (bAvailable && aCell.Right() >= aCell.Left() && aCell.Bottom() >= aCell.Top()) {
      const Rectangle aLogic = ToLogic(rDev, aCell);
      rDev.Push();
      rDev.IntersectClipRect(aLogic);
      rDev.SetFont(CellFont(aRowFont, bLit));
      PaintField(rDev, aLogic, r.nId);
      rDev.Pop();
    }
    Line(rDev, Point(nAtX - 1, nAtY), Point(nAtX - 1, nAtY + nRowHeight - 1), aGridLineColor);
    Line(rDev, Point(nLeft, nAtY + nRowHeight - 1), Point(nAtX - 1, nAtY + nRowHeight - 1),
         aGridLineColor);
    if ((nMode & BROWSE_CURSOR) && nRow == nCurRow && r.nId == nCurColumnId) {
      rDev.SetPen(Pen(Color(COL_BLACK)));
      rDev.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_NULL));
      rDev.DrawRect(ToLogic(rDev, aCell));
    }
  }
  if (nAtX < nNewWidth)
    Fill(rDev, Rectangle(nAtX, nAtY, nNewWidth - 1, nAtY + nRowHeight - 1), aWindow);
}
