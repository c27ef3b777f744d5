// USER: window classes, windows, messages, hooks, focus, painting, timers, carets, the pointer,
// input, system colours and metrics, icons and cursors.
#pragma once

#include "win16/types.h"

namespace win16 {

// ---- Windows, messages and input --------------------------------------------------------


// ---- System colours and metrics, icons and cursors --------------------------------------

constexpr INT COLOR_SCROLLBAR = 0;
constexpr INT COLOR_BACKGROUND = 1;
constexpr INT COLOR_ACTIVECAPTION = 2;
constexpr INT COLOR_INACTIVECAPTION = 3;
constexpr INT COLOR_MENU = 4;
constexpr INT COLOR_WINDOW = 5;
constexpr INT COLOR_WINDOWFRAME = 6;
constexpr INT COLOR_MENUTEXT = 7;
constexpr INT COLOR_WINDOWTEXT = 8;
constexpr INT COLOR_CAPTIONTEXT = 9;
constexpr INT COLOR_ACTIVEBORDER = 10;
constexpr INT COLOR_INACTIVEBORDER = 11;
constexpr INT COLOR_APPWORKSPACE = 12;
constexpr INT COLOR_HIGHLIGHT = 13;
constexpr INT COLOR_HIGHLIGHTTEXT = 14;
constexpr INT COLOR_BTNFACE = 15;
constexpr INT COLOR_BTNSHADOW = 16;
constexpr INT COLOR_GRAYTEXT = 17;
constexpr INT COLOR_BTNTEXT = 18;
constexpr INT COLOR_INACTIVECAPTIONTEXT = 19;
constexpr INT COLOR_BTNHIGHLIGHT = 20;

COLORREF GetSysColor(INT nIndex);
// Sends no message yet; the window manager adds WM_SYSCOLORCHANGE.
void SetSysColors(INT cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues);

constexpr INT SM_CXSCREEN = 0;
constexpr INT SM_CYSCREEN = 1;
constexpr INT SM_CXVSCROLL = 2;
constexpr INT SM_CYHSCROLL = 3;
constexpr INT SM_CYCAPTION = 4;
constexpr INT SM_CXBORDER = 5;
constexpr INT SM_CYBORDER = 6;
constexpr INT SM_CXDLGFRAME = 7;
constexpr INT SM_CYDLGFRAME = 8;
constexpr INT SM_CYVTHUMB = 9;
constexpr INT SM_CXHTHUMB = 10;
constexpr INT SM_CXICON = 11;
constexpr INT SM_CYICON = 12;
constexpr INT SM_CXCURSOR = 13;
constexpr INT SM_CYCURSOR = 14;
constexpr INT SM_CYMENU = 15;
constexpr INT SM_CXFULLSCREEN = 16;
constexpr INT SM_CYFULLSCREEN = 17;
constexpr INT SM_CYKANJIWINDOW = 18;
constexpr INT SM_MOUSEPRESENT = 19;
constexpr INT SM_CYVSCROLL = 20;
constexpr INT SM_CXHSCROLL = 21;
constexpr INT SM_DEBUG = 22;
constexpr INT SM_SWAPBUTTON = 23;
constexpr INT SM_RESERVED1 = 24;
constexpr INT SM_RESERVED2 = 25;
constexpr INT SM_RESERVED3 = 26;
constexpr INT SM_RESERVED4 = 27;
constexpr INT SM_CXMIN = 28;
constexpr INT SM_CYMIN = 29;
constexpr INT SM_CXSIZE = 30;
constexpr INT SM_CYSIZE = 31;
constexpr INT SM_CXFRAME = 32;
constexpr INT SM_CYFRAME = 33;
constexpr INT SM_CXMINTRACK = 34;
constexpr INT SM_CYMINTRACK = 35;
constexpr INT SM_CXDOUBLECLK = 36;
constexpr INT SM_CYDOUBLECLK = 37;
constexpr INT SM_CXICONSPACING = 38;
constexpr INT SM_CYICONSPACING = 39;
constexpr INT SM_MENUDROPALIGNMENT = 40;
constexpr INT SM_PENWINDOWS = 41;
constexpr INT SM_DBCSENABLED = 42;
constexpr INT SM_CMETRICS = 43;

INT GetSystemMetrics(INT nIndex);
// Low word the average width, high word the height of the system font.
DWORD GetDialogBaseUnits();
// Test and host settings of the profile behind the metrics.
void SetSystemMetric(INT nIndex, INT nValue);
void SetDialogBaseUnits(DWORD dwUnits);

// System icons and cursors by number (what MAKEINTRESOURCE of these ids gives).
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(uintptr_t{32512});
inline const LPCSTR IDI_HAND = reinterpret_cast<LPCSTR>(uintptr_t{32513});
inline const LPCSTR IDI_QUESTION = reinterpret_cast<LPCSTR>(uintptr_t{32514});
inline const LPCSTR IDI_EXCLAMATION = reinterpret_cast<LPCSTR>(uintptr_t{32515});
inline const LPCSTR IDI_ASTERISK = reinterpret_cast<LPCSTR>(uintptr_t{32516});
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(uintptr_t{32512});
inline const LPCSTR IDC_IBEAM = reinterpret_cast<LPCSTR>(uintptr_t{32513});
inline const LPCSTR IDC_WAIT = reinterpret_cast<LPCSTR>(uintptr_t{32514});
inline const LPCSTR IDC_CROSS = reinterpret_cast<LPCSTR>(uintptr_t{32515});
inline const LPCSTR IDC_UPARROW = reinterpret_cast<LPCSTR>(uintptr_t{32516});
inline const LPCSTR IDC_SIZE = reinterpret_cast<LPCSTR>(uintptr_t{32640});
inline const LPCSTR IDC_ICON = reinterpret_cast<LPCSTR>(uintptr_t{32641});
inline const LPCSTR IDC_SIZENWSE = reinterpret_cast<LPCSTR>(uintptr_t{32642});
inline const LPCSTR IDC_SIZENESW = reinterpret_cast<LPCSTR>(uintptr_t{32643});
inline const LPCSTR IDC_SIZEWE = reinterpret_cast<LPCSTR>(uintptr_t{32644});
inline const LPCSTR IDC_SIZENS = reinterpret_cast<LPCSTR>(uintptr_t{32645});

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor);
// The image bits: an AND mask of one bit (WORD-aligned rows), then the XOR image in the given
// device format.
HICON CreateIcon(HINSTANCE hInstance, INT nWidth, INT nHeight, BYTE cPlanes, BYTE cBitsPixel,
                 const void* lpvANDbits, const void* lpvXORbits);
HICON CopyIcon(HINSTANCE hInstance, HICON hIcon);
BOOL DestroyIcon(HICON hIcon);
// Clears with the AND mask, then inverts with the XOR image.
BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hIcon);


}  // namespace win16
