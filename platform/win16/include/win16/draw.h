// GDI drawing: pens, brushes, shapes, regions, clipping and mapping.
#pragma once

#include "win16/types.h"

namespace win16 {

// ---- Pens and brushes ---------------------------------------------------------------------

constexpr INT PS_SOLID = 0;
constexpr INT PS_DASH = 1;
constexpr INT PS_DOT = 2;
constexpr INT PS_DASHDOT = 3;
constexpr INT PS_DASHDOTDOT = 4;
constexpr INT PS_NULL = 5;
constexpr INT PS_INSIDEFRAME = 6;

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_DIBPATTERN = 5;

constexpr INT HS_HORIZONTAL = 0;
constexpr INT HS_VERTICAL = 1;
constexpr INT HS_FDIAGONAL = 2;
constexpr INT HS_BDIAGONAL = 3;
constexpr INT HS_CROSS = 4;
constexpr INT HS_DIAGCROSS = 5;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;  // only x counts
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  INT lbHatch = 0;  // the hatch style, or the handle of the pattern's bitmap or DIB block
};

// ---- Mixing of pen and brush with the destination -----------------------------------------

constexpr INT R2_BLACK = 1;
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
constexpr INT WINDING = 2;

constexpr UINT FLOODFILLBORDER = 0;
constexpr UINT FLOODFILLSURFACE = 1;

// ---- Regions ------------------------------------------------------------------------------

constexpr INT ERROR = 0;
constexpr INT NULLREGION = 1;
constexpr INT SIMPLEREGION = 2;
constexpr INT COMPLEXREGION = 3;

constexpr INT RGN_AND = 1;
constexpr INT RGN_OR = 2;
constexpr INT RGN_XOR = 3;
constexpr INT RGN_DIFF = 4;
constexpr INT RGN_COPY = 5;

// ---- Mapping ------------------------------------------------------------------------------

constexpr INT MM_TEXT = 1;
constexpr INT MM_LOMETRIC = 2;
constexpr INT MM_HIMETRIC = 3;
constexpr INT MM_LOENGLISH = 4;
constexpr INT MM_HIENGLISH = 5;
constexpr INT MM_TWIPS = 6;
constexpr INT MM_ISOTROPIC = 7;
constexpr INT MM_ANISOTROPIC = 8;

}  // namespace win16
