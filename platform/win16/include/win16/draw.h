// GDI drawing: pens, brushes, shapes, regions, clipping and mapping.
#pragma once

#include "win16/gdi.h"
#include "win16/types.h"

namespace win16 {

// ---- Pens ---------------------------------------------------------------------------------

constexpr INT PS_DASH = 1;
constexpr INT PS_DOT = 2;
constexpr INT PS_DASHDOT = 3;
constexpr INT PS_DASHDOTDOT = 4;
// PS_SOLID (0) and PS_NULL (5) are in gdi.h, so the pen styles here start at 1 and skip 5.
constexpr INT PS_INSIDEFRAME = 6;

// ---- Mixing of pen and brush with the destination -----------------------------------------

constexpr INT R2_BLACK = 1;
// Each code less one is a four-bit truth table: bit 0 is the result for pen 0 and destination 0,
// bit 1 for pen 0 and destination 1, bit 2 for pen 1 and destination 0, bit 3 for both 1.
// R2_XORPEN is 7, so 6 or binary 0110: set where pen and destination differ.
constexpr INT R2_NOTMERGEPEN = 2;
constexpr INT R2_MASKNOTPEN = 3;
constexpr INT R2_NOTCOPYPEN = 4;
constexpr INT R2_MASKPENNOT = 5;
constexpr INT R2_NOT = 6;
constexpr INT R2_XORPEN = 7;
constexpr INT R2_NOTMASKPEN = 8;
constexpr INT R2_MASKPEN = 9;
constexpr INT R2_NOTXORPEN = 10;
constexpr INT R2_NOP = 11;
constexpr INT R2_MERGENOTPEN = 12;
constexpr INT R2_COPYPEN = 13;
constexpr INT R2_MERGEPENNOT = 14;
constexpr INT R2_MERGEPEN = 15;
constexpr INT R2_WHITE = 16;

// ---- Polygons and flood fills -------------------------------------------------------------

constexpr INT ALTERNATE = 1;
// The modes part where an outline overlaps itself: the centre of a five-pointed star drawn in one
// stroke is wound twice, so ALTERNATE leaves it empty and WINDING fills it.
constexpr INT WINDING = 2;

// The type decides what crColor means to ExtFloodFill: here the colour that stops the fill, with
// FLOODFILLSURFACE the colour that is filled over. FloodFill works the first way.
constexpr UINT FLOODFILLBORDER = 0;
constexpr UINT FLOODFILLSURFACE = 1;

// ---- Regions ------------------------------------------------------------------------------

constexpr INT ERROR = 0;
// An empty region is a success, so test a result against ERROR and not against NULLREGION.
constexpr INT NULLREGION = 1;
constexpr INT SIMPLEREGION = 2;
constexpr INT COMPLEXREGION = 3;

constexpr INT RGN_AND = 1;
constexpr INT RGN_OR = 2;
constexpr INT RGN_XOR = 3;
// The order of the sources matters here alone among the two-source modes: the result is hrgnSrc1
// less hrgnSrc2. RGN_COPY takes hrgnSrc1 only.
constexpr INT RGN_DIFF = 4;
constexpr INT RGN_COPY = 5;

// ---- Mapping ------------------------------------------------------------------------------

constexpr INT MM_TEXT = 1;
// From here to MM_TWIPS the units are physical and y grows upwards, so a point below the origin
// has a negative y; in MM_TEXT y grows downwards.
constexpr INT MM_LOMETRIC = 2;
constexpr INT MM_HIMETRIC = 3;
constexpr INT MM_LOENGLISH = 4;
constexpr INT MM_HIENGLISH = 5;
constexpr INT MM_TWIPS = 6;
constexpr INT MM_ISOTROPIC = 7;
constexpr INT MM_ANISOTROPIC = 8;

// ---- Functions ----------------------------------------------------------------------------

HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN* lplgpn);
// CreateSolidBrush and CreatePatternBrush are in gdi.h.
HBRUSH CreateHatchBrush(INT fnStyle, COLORREF crColor);
// The block holds a packed DIB; fuColorSpec is DIB_RGB_COLORS or DIB_PAL_COLORS.
HBRUSH CreateDIBPatternBrush(HGLOBAL hglbDIBPacked, UINT fuColorSpec);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb);
// To move a brush's pattern, call this while the brush is not selected, then SetBrushOrg, then
// SelectObject, which takes up the new origin.
BOOL UnrealizeObject(HGDIOBJ hgdiobj);

COLORREF SetPixel(HDC hdc, INT x, INT y, COLORREF crColor);
COLORREF GetPixel(HDC hdc, INT x, INT y);
DWORD MoveTo(HDC hdc, INT x, INT y);
BOOL MoveToEx(HDC hdc, INT x, INT y, POINT* lpPoint);
// The end point itself is not drawn, but it becomes the current position, so joined lines do not
// paint a shared point twice; this matters with R2_XORPEN.
BOOL LineTo(HDC hdc, INT x, INT y);
BOOL Polyline(HDC hdc, const POINT* lppt, INT cPoints);
BOOL Polygon(HDC hdc, const POINT* lppt, INT cPoints);
// The polygons lie back to back in lppt: with counts 3 and 4 it holds seven points, and the second
// polygon starts at lppt[3].
BOOL PolyPolygon(HDC hdc, const POINT* lppt, const INT* lpPolyCounts, INT cPolygons);
INT SetPolyFillMode(HDC hdc, INT fnMode);
INT GetPolyFillMode(HDC hdc);
BOOL Rectangle(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
BOOL RoundRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom, INT nWidth, INT nHeight);
BOOL Ellipse(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
// The start and end points need not lie on the ellipse: the lines from its centre through them cut
// the arc.
BOOL Arc(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom, INT nXStart, INT nYStart, INT nXEnd,
         INT nYEnd);
BOOL Chord(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom, INT nXStart, INT nYStart,
           INT nXEnd, INT nYEnd);
BOOL Pie(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom, INT nXStart, INT nYStart, INT nXEnd,
         INT nYEnd);
BOOL FloodFill(HDC hdc, INT x, INT y, COLORREF crColor);
BOOL ExtFloodFill(HDC hdc, INT x, INT y, COLORREF crColor, UINT fuFillType);

// USER's rectangle functions, drawn by this family.
INT FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
INT FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
void InvertRect(HDC hdc, const RECT* lprc);
// Drawn by XOR, so a second call with the same rectangle takes it away again.
void DrawFocusRect(HDC hdc, const RECT* lprc);

// Regions, in device units.
HRGN CreateRectRgn(INT nLeft, INT nTop, INT nRight, INT nBottom);
HRGN CreateRectRgnIndirect(const RECT* lprc);
HRGN CreateEllipticRgn(INT nLeft, INT nTop, INT nRight, INT nBottom);
HRGN CreateEllipticRgnIndirect(const RECT* lprc);
HRGN CreateRoundRectRgn(INT nLeft, INT nTop, INT nRight, INT nBottom, INT nWidth, INT nHeight);
HRGN CreatePolygonRgn(const POINT* lppt, INT cPoints, INT fnPolyFillMode);
HRGN CreatePolyPolygonRgn(const POINT* lppt, const INT* lpPolyCounts, INT nCount,
                          INT fnPolyFillMode);
// hrgnDest must already be a region; its old shape is replaced, and it may also be one of the
// sources.
INT CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, INT fnCombineMode);
INT OffsetRgn(HRGN hrgn, INT nXOffset, INT nYOffset);
void SetRectRgn(HRGN hrgn, INT nLeft, INT nTop, INT nRight, INT nBottom);
BOOL PtInRegion(HRGN hrgn, INT x, INT y);
BOOL RectInRegion(HRGN hrgn, const RECT* lprc);
INT GetRgnBox(HRGN hrgn, RECT* lprc);
BOOL EqualRgn(HRGN hrgnSrc1, HRGN hrgnSrc2);
BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
BOOL PaintRgn(HDC hdc, HRGN hrgn);
BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, INT nWidth, INT nHeight);
BOOL InvertRgn(HDC hdc, HRGN hrgn);

// Clipping; the clip region is in device units, the rectangles logical.
INT SelectClipRgn(HDC hdc, HRGN hrgn);
// This can only narrow the clip region; widening it again takes SelectClipRgn or RestoreDC.
INT IntersectClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
INT ExcludeClipRect(HDC hdc, INT nLeft, INT nTop, INT nRight, INT nBottom);
INT OffsetClipRgn(HDC hdc, INT x, INT y);
INT GetClipBox(HDC hdc, RECT* lprc);
BOOL PtVisible(HDC hdc, INT x, INT y);
BOOL RectVisible(HDC hdc, const RECT* lprc);

// Mapping. The forms without Ex answer the previous value packed as MAKELONG(x, y).
INT SetMapMode(HDC hdc, INT fnMapMode);
INT GetMapMode(HDC hdc);
// INT is 16 bits, so each half of the packed answer must be cast back to INT to keep its sign: a y
// of -1 comes back as 0xFFFF in the high word.
DWORD SetWindowOrg(HDC hdc, INT x, INT y);
BOOL SetWindowOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint);
DWORD GetWindowOrg(HDC hdc);
BOOL GetWindowOrgEx(HDC hdc, POINT* lpPoint);
// Extents can be set only in MM_ISOTROPIC and MM_ANISOTROPIC; the other modes fix them. In
// MM_ISOTROPIC set the window extent before the viewport extent, which is then adjusted to keep
// both axes at one scale.
DWORD SetWindowExt(HDC hdc, INT x, INT y);
BOOL SetWindowExtEx(HDC hdc, INT x, INT y, SIZE* lpSize);
DWORD GetWindowExt(HDC hdc);
BOOL GetWindowExtEx(HDC hdc, SIZE* lpSize);
DWORD SetViewportOrg(HDC hdc, INT x, INT y);
BOOL SetViewportOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint);
DWORD GetViewportOrg(HDC hdc);
BOOL GetViewportOrgEx(HDC hdc, POINT* lpPoint);
DWORD SetViewportExt(HDC hdc, INT x, INT y);
BOOL SetViewportExtEx(HDC hdc, INT x, INT y, SIZE* lpSize);
DWORD GetViewportExt(HDC hdc);
BOOL GetViewportExtEx(HDC hdc, SIZE* lpSize);
DWORD OffsetWindowOrg(HDC hdc, INT x, INT y);
BOOL OffsetWindowOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint);
DWORD OffsetViewportOrg(HDC hdc, INT x, INT y);
BOOL OffsetViewportOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint);
// Each extent is multiplied by its Num and then divided by its Denom: 300 with 2 and 3 becomes
// 200. A zero denominator is not a valid scale.
DWORD ScaleWindowExt(HDC hdc, INT xNum, INT xDenom, INT yNum, INT yDenom);
BOOL ScaleWindowExtEx(HDC hdc, INT xNum, INT xDenom, INT yNum, INT yDenom, SIZE* lpSize);
DWORD ScaleViewportExt(HDC hdc, INT xNum, INT xDenom, INT yNum, INT yDenom);
BOOL ScaleViewportExtEx(HDC hdc, INT xNum, INT xDenom, INT yNum, INT yDenom, SIZE* lpSize);
// Per axis, device = (logical - window origin) * viewport extent / window extent + viewport
// origin. With window origin 10 and extent 100, viewport origin 5 and extent 200, logical 30
// becomes 20 * 200 / 100 + 5 = 45. The points are converted in place.
BOOL LPtoDP(HDC hdc, POINT* lpPoints, INT nCount);
BOOL DPtoLP(HDC hdc, POINT* lpPoints, INT nCount);

}  // namespace win16
