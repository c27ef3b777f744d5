// Scroll bars: the SCROLLBAR control ("SCROLLBAR", SB_CTL) and the standard bars of a window
// (WS_HSCROLL, WS_VSCROLL), which share one set of functions, one look and one tracking.
#pragma once

#include "win16/types.h"

namespace win16 {

// The SCROLLBAR control's styles.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOXTOPLEFTALIGN = 0x0002;
constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOX = 0x0008;

constexpr INT SB_HORZ = 0;
constexpr INT SB_VERT = 1;
constexpr INT SB_CTL = 2;
constexpr INT SB_BOTH = 3;

// WM_HSCROLL and WM_VSCROLL: wParam the code, lParam MAKELPARAM(position, scroll bar control);
// the position counts for SB_THUMBPOSITION and SB_THUMBTRACK, the control is 0 for a window's
// own scroll bar.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// EnableScrollBar.
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;
constexpr UINT ESB_DISABLE_LEFT = ESB_DISABLE_LTUP;
constexpr UINT ESB_DISABLE_UP = ESB_DISABLE_LTUP;
constexpr UINT ESB_DISABLE_RIGHT = ESB_DISABLE_RTDN;
constexpr UINT ESB_DISABLE_DOWN = ESB_DISABLE_RTDN;

// A scroll bar control's range starts empty (0 to 0), a window's own bars at 0 to 100; SB_CTL
// on a window that is no scroll bar control does nothing. A range wider than 32767 is refused.
// A window's bar with an empty range (minimum equal to maximum) is hidden; another range shows
// it again.
void SetScrollRange(HWND hwnd, INT fnBar, INT nMinPos, INT nMaxPos, BOOL fRedraw);
void GetScrollRange(HWND hwnd, INT fnBar, INT* lpnMinPos, INT* lpnMaxPos);
// The position is kept within the range; answers the previous one.
INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRedraw);
INT GetScrollPos(HWND hwnd, INT fnBar);
void ShowScrollBar(HWND hwnd, INT fnBar, BOOL fShow);
// FALSE when the arrows were already in that state, or for a bar the window lacks.
BOOL EnableScrollBar(HWND hwnd, INT fnSBFlags, UINT fuArrowFlags);

}  // namespace win16
