// Basic types of the Win16 API: 16-bit handles and UINT/WPARAM, 32-bit DWORD/LONG, and
// pointer-sized LPARAM/LRESULT so that no pointer is ever cut to 32 bits.
#pragma once

#include <cstdint>

namespace win16 {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint16_t;
using INT = int16_t;
using BOOL = int16_t;
using ATOM = uint16_t;
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;
using HFILE = int16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using FARPROC = void (*)();

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using HANDLE = uint16_t;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HTASK = HANDLE;
using HRSRC = HANDLE;
using HWND = HANDLE;
using HMENU = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HPALETTE = HANDLE;
using HRGN = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HACCEL = HANDLE;
using HHOOK = uint32_t;  // hook handles are 32-bit in Win16 too
using HMETAFILE = HANDLE;
using HDWP = HANDLE;

constexpr WORD LOWORD(DWORD l) { return static_cast<WORD>(l & 0xFFFF); }
constexpr WORD HIWORD(DWORD l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return static_cast<BYTE>((w >> 8) & 0xFF); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
  return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
// An LPARAM built from two words holds them in its low 32 bits, as Win16 packs it.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
  INT x = 0;
  INT y = 0;
};
struct SIZE {
  INT cx = 0;
  INT cy = 0;
};
struct RECT {
  INT left = 0;
  INT top = 0;
  INT right = 0;
  INT bottom = 0;
};

}  // namespace win16
