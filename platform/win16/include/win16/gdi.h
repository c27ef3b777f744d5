// GDI: objects and device contexts, bitmaps and DIBs, raster operations and palettes, and the
// test and host view of the screen and of the object table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16 {

// ---- Object records shared by every GDI family --------------------------------------------

constexpr INT LF_FACESIZE = 32;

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

struct LOGFONT {
  INT lfHeight = 0;
  INT lfWidth = 0;
  INT lfEscapement = 0;
  INT lfOrientation = 0;
  INT lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

constexpr INT PS_SOLID = 0;
constexpr INT PS_NULL = 5;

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

// Brush creation that GDI's own conformance tests use; the drawing family owns the rest.
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreatePatternBrush(HBITMAP hbmp);

// ---- Stock objects ------------------------------------------------------------------------

constexpr INT WHITE_BRUSH = 0;
constexpr INT LTGRAY_BRUSH = 1;
constexpr INT GRAY_BRUSH = 2;
constexpr INT DKGRAY_BRUSH = 3;
constexpr INT BLACK_BRUSH = 4;
constexpr INT NULL_BRUSH = 5;
constexpr INT HOLLOW_BRUSH = NULL_BRUSH;
constexpr INT WHITE_PEN = 6;
constexpr INT BLACK_PEN = 7;
constexpr INT NULL_PEN = 8;
constexpr INT OEM_FIXED_FONT = 10;
constexpr INT ANSI_FIXED_FONT = 11;
constexpr INT ANSI_VAR_FONT = 12;
constexpr INT SYSTEM_FONT = 13;
constexpr INT DEVICE_DEFAULT_FONT = 14;
constexpr INT DEFAULT_PALETTE = 15;
constexpr INT SYSTEM_FIXED_FONT = 16;

HGDIOBJ GetStockObject(INT fnObject);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL DeleteObject(HGDIOBJ hgdiobj);
// Copies the object's LOGPEN, LOGBRUSH, LOGFONT or BITMAP, or a palette's WORD entry count;
// answers the number of bytes copied, or the size wanted when lpvObject is null.
INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, void* lpvObject);

// ---- Device contexts ----------------------------------------------------------------------

constexpr INT TRANSPARENT = 1;
constexpr INT OPAQUE = 2;

constexpr INT BLACKONWHITE = 1;
constexpr INT WHITEONBLACK = 2;
constexpr INT COLORONCOLOR = 3;
constexpr INT STRETCH_ANDSCANS = BLACKONWHITE;
constexpr INT STRETCH_ORSCANS = WHITEONBLACK;
constexpr INT STRETCH_DELETESCANS = COLORONCOLOR;

// GetDeviceCaps indices.
constexpr INT DRIVERVERSION = 0;
constexpr INT TECHNOLOGY = 2;
constexpr INT HORZSIZE = 4;
constexpr INT VERTSIZE = 6;
constexpr INT HORZRES = 8;
constexpr INT VERTRES = 10;
constexpr INT BITSPIXEL = 12;
constexpr INT PLANES = 14;
constexpr INT NUMBRUSHES = 16;
constexpr INT NUMPENS = 18;
constexpr INT NUMMARKERS = 20;
constexpr INT NUMFONTS = 22;
constexpr INT NUMCOLORS = 24;
constexpr INT PDEVICESIZE = 26;
constexpr INT CURVECAPS = 28;
constexpr INT LINECAPS = 30;
constexpr INT POLYGONALCAPS = 32;
constexpr INT TEXTCAPS = 34;
constexpr INT CLIPCAPS = 36;
constexpr INT RASTERCAPS = 38;
constexpr INT ASPECTX = 40;
constexpr INT ASPECTY = 42;
constexpr INT ASPECTXY = 44;
constexpr INT LOGPIXELSX = 88;
constexpr INT LOGPIXELSY = 90;
constexpr INT SIZEPALETTE = 104;
constexpr INT NUMRESERVED = 106;
constexpr INT COLORRES = 108;

constexpr INT DT_PLOTTER = 0;
constexpr INT DT_RASDISPLAY = 1;
constexpr INT DT_RASPRINTER = 2;
constexpr INT DT_RASCAMERA = 3;
constexpr INT DT_CHARSTREAM = 4;
constexpr INT DT_METAFILE = 5;
constexpr INT DT_DISPFILE = 6;

constexpr INT CP_RECTANGLE = 1;

constexpr UINT RC_BITBLT = 0x0001;
constexpr UINT RC_BANDING = 0x0002;
constexpr UINT RC_SCALING = 0x0004;
constexpr UINT RC_BITMAP64 = 0x0008;
constexpr UINT RC_GDI20_OUTPUT = 0x0010;
constexpr UINT RC_DI_BITMAP = 0x0080;
constexpr UINT RC_PALETTE = 0x0100;
constexpr UINT RC_DIBTODEV = 0x0200;
constexpr UINT RC_BIGFONT = 0x0400;
constexpr UINT RC_STRETCHBLT = 0x0800;
constexpr UINT RC_FLOODFILL = 0x1000;
constexpr UINT RC_STRETCHDIB = 0x2000;

HDC CreateCompatibleDC(HDC hdc);
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData);
HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData);
BOOL DeleteDC(HDC hdc);
INT SaveDC(HDC hdc);
// A positive id restores that saved state; a negative one counts back from the newest.
BOOL RestoreDC(HDC hdc, INT nSavedDC);
INT GetDeviceCaps(HDC hdc, INT nIndex);
// Passes data to the device driver; a metafile DC records it. Answers 0 for an escape the
// device does not support.
INT Escape(HDC hdc, INT nEscape, INT cbInput, LPCSTR lpszInData, void* lpvOutData);

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

COLORREF SetBkColor(HDC hdc, COLORREF clrref);
COLORREF GetBkColor(HDC hdc);
INT SetBkMode(HDC hdc, INT fnBkMode);
INT GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF GetTextColor(HDC hdc);
INT SetROP2(HDC hdc, INT fnDrawMode);
INT GetROP2(HDC hdc);
INT SetStretchBltMode(HDC hdc, INT fnStretchMode);
INT GetStretchBltMode(HDC hdc);
DWORD SetBrushOrg(HDC hdc, INT nXOrg, INT nYOrg);
DWORD GetBrushOrg(HDC hdc);
// Where the DC's device point (0, 0) lies on the screen (0 for memory DCs): x low, y high.
DWORD GetDCOrg(HDC hdc);

// ---- Bitmaps and DIBs ---------------------------------------------------------------------

struct BITMAP {
  INT bmType = 0;
  INT bmWidth = 0;
  INT bmHeight = 0;
  INT bmWidthBytes = 0;  // rows are WORD-aligned
  BYTE bmPlanes = 0;
  BYTE bmBitsPixel = 0;
  void* bmBits = nullptr;
};

// The DIB structures keep their exact byte layout (they are read from files and clipboards).
#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
struct BITMAPCOREHEADER {
  DWORD bcSize = 12;
  WORD bcWidth = 0;
  WORD bcHeight = 0;
  WORD bcPlanes = 1;
  WORD bcBitCount = 0;
};
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
  bool operator==(const RGBQUAD&) const = default;
};
struct RGBTRIPLE {
  BYTE rgbtBlue = 0;
  BYTE rgbtGreen = 0;
  BYTE rgbtRed = 0;
};
// The colour table follows the header; callers allocate room for all of its entries.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
struct BITMAPCOREINFO {
  BITMAPCOREHEADER bmciHeader;
  RGBTRIPLE bmciColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(RGBQUAD) == 4 && sizeof(RGBTRIPLE) == 3);

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

constexpr DWORD CBM_INIT = 0x00000004;

HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits);
HBITMAP CreateBitmapIndirect(const BITMAP* lpbm);
HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight);
LONG GetBitmapBits(HBITMAP hbm, LONG cbBuffer, void* lpvBits);
LONG SetBitmapBits(HBITMAP hbm, DWORD cBits, const void* lpBits);
DWORD GetBitmapDimension(HBITMAP hbm);
DWORD SetBitmapDimension(HBITMAP hbm, INT nWidth, INT nHeight);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpbmih, DWORD dwInit, const void* lpvBits,
                       const BITMAPINFO* lpbmi, UINT fnColorUse);
// With lpvBits null, fills the header's size fields and the colour table only.
INT GetDIBits(HDC hdc, HBITMAP hbmp, UINT uStartScan, UINT cScanLines, void* lpvBits,
              BITMAPINFO* lpbi, UINT uUsage);
INT SetDIBits(HDC hdc, HBITMAP hbmp, UINT uStartScan, UINT cScanLines, const void* lpvBits,
              const BITMAPINFO* lpbmi, UINT fuColorUse);
INT SetDIBitsToDevice(HDC hdc, INT XDest, INT YDest, INT cx, INT cy, INT XSrc, INT YSrc,
                      UINT uStartScan, UINT cScanLines, const void* lpvBits,
                      const BITMAPINFO* lpbmi, UINT fuColorUse);
INT StretchDIBits(HDC hdc, INT XDest, INT YDest, INT nDestWidth, INT nDestHeight, INT XSrc,
                  INT YSrc, INT nSrcWidth, INT nSrcHeight, const void* lpBits,
                  const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop);

// ---- Raster operations --------------------------------------------------------------------

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

BOOL PatBlt(HDC hdc, INT nXLeft, INT nYLeft, INT nWidth, INT nHeight, DWORD dwRop);
BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc,
            INT nYSrc, DWORD dwRop);
BOOL StretchBlt(HDC hdcDest, INT nXOriginDest, INT nYOriginDest, INT nWidthDest, INT nHeightDest,
                HDC hdcSrc, INT nXOriginSrc, INT nYOriginSrc, INT nWidthSrc, INT nHeightSrc,
                DWORD dwRop);

// ---- Palettes -----------------------------------------------------------------------------

constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
  bool operator==(const PALETTEENTRY&) const = default;
};
// The entries follow the header; callers allocate room for all of them.
struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  PALETTEENTRY palPalEntry[1];
};

HPALETTE CreatePalette(const LOGPALETTE* lplgpl);
// With lppe null, answers the palette's entry count.
UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* lppe);
UINT SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* lppe);
HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL bForceBackground);
// Answers how many entries of the system palette changed.
UINT RealizePalette(HDC hdc);
COLORREF GetNearestColor(HDC hdc, COLORREF crColor);
UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF crColor);
UINT GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, PALETTEENTRY* lppe);

// ---- Test and host view -------------------------------------------------------------------

// Live objects and DCs by kind; stock objects do not count.
struct GdiCensus {
  int pens = 0;
  int brushes = 0;
  int fonts = 0;
  int bitmaps = 0;
  int palettes = 0;
  int regions = 0;
  int dcs = 0;
  bool operator==(const GdiCensus&) const = default;
};
GdiCensus GetGdiCensus();

// The call log records each GDI call made while it is on, one line per call: the function
// name, then its arguments in decimal ("BitBlt 36 0 0 8 8 40 0 0 13369376").
void SetGdiCallLog(bool bOn);
const std::vector<std::string>& GetGdiCallLog();
void ClearGdiCallLog();
// The rows and pixels the rasterisers have worked through in the process so far: a measure of
// what drawing costs that no clock enters, for bounding it in tests.
uint64_t GetGdiRasterWork();

// Whether text is drawn with installed fonts (the machine asked for them and some were
// found); FALSE when it is drawn with the built-in test font.
BOOL UsesInstalledFonts();

// PNG export of a bitmap or of the whole screen; TRUE on success.
BOOL SavePng(HBITMAP hbm, const std::filesystem::path& path);
BOOL SaveScreenPng(const std::filesystem::path& path);

}  // namespace win16
