// GDI text: fonts, text metrics and text output.
#pragma once

#include "win16/gdi.h"
#include "win16/types.h"

namespace win16 {

// Font weights.
constexpr INT FW_DONTCARE = 0;
constexpr INT FW_THIN = 100;
constexpr INT FW_EXTRALIGHT = 200;
constexpr INT FW_LIGHT = 300;
constexpr INT FW_NORMAL = 400;
constexpr INT FW_MEDIUM = 500;
constexpr INT FW_SEMIBOLD = 600;
constexpr INT FW_BOLD = 700;
constexpr INT FW_EXTRABOLD = 800;
constexpr INT FW_HEAVY = 900;

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE OEM_CHARSET = 255;

// Output, clipping precision and quality.
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE OUT_RASTER_PRECIS = 6;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE CLIP_LH_ANGLES = 0x10;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

// Pitch (low bits) and family (high nibble) of LOGFONT.lfPitchAndFamily.
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// TEXTMETRIC.tmPitchAndFamily bits; note that TMPF_FIXED_PITCH set means variable pitch.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

// Font types reported to enumeration procedures.
constexpr INT RASTER_FONTTYPE = 0x0001;
constexpr INT DEVICE_FONTTYPE = 0x0002;
constexpr INT TRUETYPE_FONTTYPE = 0x0004;

// NEWTEXTMETRIC.ntmFlags.
constexpr DWORD NTM_ITALIC = 0x00000001;
constexpr DWORD NTM_BOLD = 0x00000020;
constexpr DWORD NTM_REGULAR = 0x00000040;

constexpr INT LF_FULLFACESIZE = 64;

// LOGFONT and LF_FACESIZE live with the object records in gdi.h.
struct TEXTMETRIC {
  INT tmHeight = 0;
  INT tmAscent = 0;
  INT tmDescent = 0;
  INT tmInternalLeading = 0;
  INT tmExternalLeading = 0;
  INT tmAveCharWidth = 0;
  INT tmMaxCharWidth = 0;
  INT tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  INT tmOverhang = 0;
  INT tmDigitizedAspectX = 0;
  INT tmDigitizedAspectY = 0;
};

// What EnumFontFamilies hands out: the TEXTMETRIC fields first, then the outline's own.
struct NEWTEXTMETRIC : TEXTMETRIC {
  DWORD ntmFlags = 0;
  UINT ntmSizeEM = 0;
  UINT ntmCellHeight = 0;
  UINT ntmAvgWidth = 0;
};

struct ENUMLOGFONT {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE] = {};
  char elfStyle[LF_FACESIZE] = {};
};

struct KERNINGPAIR {
  WORD wFirst = 0;
  WORD wSecond = 0;
  INT iKernAmount = 0;
};

// A non-zero answer continues the enumeration.
using FONTENUMPROC = INT (*)(const LOGFONT*, const TEXTMETRIC*, INT fontType, LPARAM);
using FONTFAMILYENUMPROC = INT (*)(const ENUMLOGFONT*, const NEWTEXTMETRIC*, INT fontType, LPARAM);
// Draws the text into the memory DC that GrayString hands it, at the origin.
using GRAYSTRINGPROC = BOOL (*)(HDC, LPARAM data, INT count);

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
constexpr UINT ETO_GRAYED = 0x0001;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats. With DT_TABSTOP the high byte is the number of characters per tab stop,
// so the flags that live there (DT_NOCLIP ... DT_INTERNAL) cannot be combined with it.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_INTERNAL = 0x1000;

// Fonts.
HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight,
                 BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                 BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                 BYTE fbPitchAndFamily, LPCSTR lpszFace);
HFONT CreateFontIndirect(const LOGFONT* lplf);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
INT GetTextFace(HDC hdc, INT cbBuffer, LPSTR lpszFace);
BOOL GetCharWidth(HDC hdc, UINT uFirstChar, UINT uLastChar, INT* lpnWidths);
// With a null array or a count of 0 it answers the number of pairs.
INT GetKerningPairs(HDC hdc, INT cPairs, KERNINGPAIR* lpkrnpair);
INT EnumFonts(HDC hdc, LPCSTR lpszFace, FONTENUMPROC proc, LPARAM lParam);
INT EnumFontFamilies(HDC hdc, LPCSTR lpszFamily, FONTFAMILYENUMPROC proc, LPARAM lParam);

// Measuring; extents are in logical units.
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpszString, INT cbString, SIZE* lpSize);

// Text attributes of the DC.
UINT SetTextAlign(HDC hdc, UINT fuAlign);
UINT GetTextAlign(HDC hdc);
INT SetTextCharacterExtra(HDC hdc, INT nCharExtra);
INT GetTextCharacterExtra(HDC hdc);
INT SetTextJustification(HDC hdc, INT nBreakExtra, INT nBreakCount);

// Output.
BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString);
BOOL ExtTextOut(HDC hdc, INT nXStart, INT nYStart, UINT fuOptions, const RECT* lprc,
                LPCSTR lpszString, UINT cbString, const INT* lpDx);
// Answers the height of the text; a count of -1 means up to the terminating zero.
INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, RECT* lprc, UINT fuFormat);
BOOL GrayString(HDC hdc, HBRUSH hbr, GRAYSTRINGPROC gsprc, LPARAM lParam, INT cch, INT x, INT y,
                INT cx, INT cy);

}  // namespace win16
