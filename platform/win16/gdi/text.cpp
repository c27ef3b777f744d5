// Text attributes of the DC, measuring and text output.
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "gdi/textdc.h"
#include "win16.h"

namespace win16 {

using namespace gdi;

namespace {

// Null or a count of 0 or less gives an empty view, so callers need no check of their own. The
// characters are not copied: the view is good only as long as the caller's string.
std::string_view Text(LPCSTR s, long count) {
  if (s == nullptr || count <= 0) return {};
  return std::string_view(s, static_cast<size_t>(count));
}

}  // namespace

UINT SetTextAlign(HDC hdc, UINT fuAlign) {
  meta::Params(hdc, META_SETTEXTALIGN, {fuAlign});
  return SetAttribute(hdc, &DcAttributes::textAlign, fuAlign, true, 0);
}

UINT GetTextAlign(HDC hdc) { return GetAttribute(hdc, &DcAttributes::textAlign, 0); }

INT SetTextCharacterExtra(HDC hdc, INT nCharExtra) {
  meta::Params(hdc, META_SETTEXTCHAREXTRA, {nCharExtra});
  return SetAttribute(hdc, &DcAttributes::textCharExtra, nCharExtra, true, 0);
}

INT GetTextCharacterExtra(HDC hdc) { return GetAttribute(hdc, &DcAttributes::textCharExtra, 0); }

INT SetTextJustification(HDC hdc, INT nBreakExtra, INT nBreakCount) {
  // The count goes first here, the reverse of this function's own arguments.
  meta::Params(hdc, META_SETTEXTJUSTIFICATION, {nBreakCount, nBreakExtra});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  // A count of 0 switches justification off.
  dc->a.breakCount = nBreakCount > 0 ? nBreakCount : 0;
  // A negative count is treated as 0, and the extra is cleared with it so that no stale value
  // stays in the DC.
  dc->a.breakExtra = nBreakCount > 0 ? nBreakExtra : 0;
  return 1;
}

// Measures in device pixels with the DC's spacing and converts the result to logical units. The
// height is that of the font's cell whatever the text, so an empty string still has one. With two
// logical units to a pixel, a run 23 pixels wide in a cell of 11 gives 46 by 22.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, INT cbString, SIZE* lpSize) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || lpSize == nullptr || (lpszString == nullptr && cbString > 0)) return FALSE;
  auto font = DcFont(*dc);
  if (!font) return FALSE;
  const long width = TextExtentOf(*font, Text(lpszString, cbString), DcSpacing(*dc));
  lpSize->cx = ClampCoord(dc->a.mapping.SizeToLogicalX(width));
  lpSize->cy = ClampCoord(dc->a.mapping.SizeToLogicalY(font->Metrics().tmHeight));
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString) {
  SIZE size;
  if (!GetTextExtentPoint(hdc, lpszString, cbString, &size)) return 0;
  return PackCoords(size.cx, size.cy);
}

BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString) {
  if (auto done = meta::TextOut(hdc, nXStart, nYStart, lpszString, cbString)) return *done;
  // Must come before the cast, which would turn a negative count into a large unsigned one.
  if (cbString < 0) return FALSE;
  return ExtTextOut(hdc, nXStart, nYStart, 0, nullptr, lpszString, static_cast<UINT>(cbString),
                    nullptr);
}

BOOL ExtTextOut(HDC hdc, INT nXStart, INT nYStart, UINT fuOptions, const RECT* lprc,
                LPCSTR lpszString, UINT cbString, const INT* lpDx) {
  // "ExtTextOut hdc x y options count", the rectangle when one is given, the distances when
  // given; the characters are not listed.
  std::vector<int64_t> logged;
  if (lprc != nullptr && CallLogOn()) logged = {lprc->left, lprc->top, lprc->right, lprc->bottom};
  for (UINT i = 0; lpDx != nullptr && i < cbString && CallLogOn(); ++i) logged.push_back(lpDx[i]);
  LogCall("ExtTextOut", {hdc, nXStart, nYStart, fuOptions, cbString}, logged);
  if (auto done =
          meta::ExtTextOut(hdc, nXStart, nYStart, fuOptions, lprc, lpszString, cbString, lpDx))
    return *done;
  Dc* dc = FindDc(hdc);
  // A null string with a count of 0 passes, so a call can fill a rectangle without any text.
  if (dc == nullptr || (lpszString == nullptr && cbString > 0)) return FALSE;
  auto font = DcFont(*dc);
  if (!font) return FALSE;
  const std::string_view text = Text(lpszString, cbString);
  const TEXTMETRIC& tm = font->Metrics();
  const UINT align = dc->a.textAlign;
  const bool updateCp = (align & TA_UPDATECP) != 0;

  RECT rect;
  // A rectangle with neither option is ignored. `rect` is left unset then, so it may be read only
  // under haveRect.
  const bool haveRect = lprc != nullptr && (fuOptions & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
  if (haveRect) rect = RectToDevice(*dc, *lprc);
  const RECT* clip = haveRect && (fuOptions & ETO_CLIPPED) ? &rect : nullptr;
  if (haveRect && (fuOptions & ETO_OPAQUE)) PaintRect(*dc, rect, dc->a.bkColor, nullptr);
  // Tested after the fill, so empty text still paints an opaque rectangle; the current position
  // stays where it is.
  if (text.empty()) return TRUE;

  // The caller's distances are logical; they are placed by their running sums so that the
  // rounding of each does not add up.
  std::vector<long> dx;
  // Two distances of 3 at two logical units to a pixel have the sums 3 and 6, so together they
  // make 3 pixels whichever way the first is rounded; rounded singly they would make 2 or 4.
  if (lpDx != nullptr) {
    long logical = 0, device = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      logical += lpDx[i];
      const long next = dc->a.mapping.SizeToDeviceX(logical);
      dx.push_back(next - device);
      device = next;
    }
  }
  // Caller distances replace the DC's spacing: 10, 12 and 14 give the offsets 0, 10 and 22 and an
  // advance of 36.
  const CharPlacement placement =
      PlaceText(*font, text, DcSpacing(*dc), lpDx != nullptr ? dx.data() : nullptr);

  // The reference point is logical up to ToDevice; the offsets below are in pixels along the
  // unturned run.
  int32_t x = updateCp ? dc->a.currentPosition.x : nXStart;
  int32_t y = updateCp ? dc->a.currentPosition.y : nYStart;
  dc->ToDevice(x, y);
  const long extent = placement.advance + tm.tmOverhang;
  long du = 0;
  // TA_CENTER contains the bit of TA_RIGHT, so it is compared whole and first, or centred text
  // would be taken for right-aligned. An extent of 7 moves the run 3 pixels left when centred and
  // 7 when right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) {
    du = -extent / 2;
  } else if (align & TA_RIGHT) {
    du = -extent;
  }
  long dv = 0;
  // TA_BASELINE contains the bit of TA_BOTTOM, hence the same order. With ascent 9 and height 11,
  // a reference row of 20 puts the cell's top at 11 for the baseline and at 9 for the bottom.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    dv = -tm.tmAscent;
  } else if (align & TA_BOTTOM) {
    dv = -tm.tmHeight;
  }

  // An opaque rectangle is the background; otherwise an opaque mode fills the cells.
  const bool cells = dc->a.bkMode == OPAQUE && !(haveRect && (fuOptions & ETO_OPAQUE));
  PaintTextRun(*dc, *font, text, placement.offsets, placement.advance, x, y, du, dv, cells, clip);

  if (updateCp) {
    // The current position moves along the baseline past the text (back for right alignment).
    long move = placement.advance;
    // The move uses the advance without the overhang, so successive runs join without a gap.
    // Centred text does not move the position.
    if ((align & TA_CENTER) == TA_CENTER) {
      move = 0;
    } else if (align & TA_RIGHT) {
      move = -placement.advance;
    }
    // Escapement is in tenths of a degree, so 1800 is half a turn.
    const double angle = font->Escapement() * M_PI / 1800.0;
    const long mx = std::lround(static_cast<double>(move) * std::cos(angle));
    // Device y grows downwards while a positive angle turns upwards, hence the minus: an advance
    // of 7 at 900 gives a move of (0, -7).
    const long my = -std::lround(static_cast<double>(move) * std::sin(angle));
    dc->a.currentPosition.x =
        ClampCoord(dc->a.currentPosition.x + dc->a.mapping.ExtentToLogicalX(mx));
    dc->a.currentPosition.y =
        ClampCoord(dc->a.currentPosition.y + dc->a.mapping.ExtentToLogicalY(my));
  }
  return TRUE;
}

}  // namespace win16
