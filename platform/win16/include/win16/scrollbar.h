// Scroll bars: the standard bars of a window (WS_HSCROLL, WS_VSCROLL) and the state functions
// that also serve the SCROLLBAR control (SB_CTL).
#pragma once

#include "win16/types.h"

namespace win16 {

constexpr INT SB_HORZ = 0;
constexpr INT SB_VERT = 1;
constexpr INT SB_CTL = 2;
constexpr INT SB_BOTH = 3;

// WM_HSCROLL and WM_VSCROLL: the code in wParam, MAKELONG(position, control) in lParam.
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
constexpr UINT ESB_DISABLE_BOTH = 0x0003;
constexpr UINT ESB_DISABLE_LEFT = 0x0001;
constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
constexpr UINT ESB_DISABLE_UP = 0x0001;
constexpr UINT ESB_DISABLE_DOWN = 0x0002;
constexpr UINT ESB_DISABLE_LTUP = ESB_DISABLE_LEFT;
constexpr UINT ESB_DISABLE_RTDN = ESB_DISABLE_RIGHT;

// A standard bar starts with the range 0 to 100. A range of no extent hides a standard bar and
// another shows it again; a range wider than 32767 is refused.
void SetScrollRange(HWND hwnd, INT fnBar, INT nMinPos, INT nMaxPos, BOOL fRedraw);
void GetScrollRange(HWND hwnd, INT fnBar, INT* lpnMinPos, INT* lpnMaxPos);
// The position is kept inside the range; answers the previous one.
INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRedraw);
INT GetScrollPos(HWND hwnd, INT fnBar);
void ShowScrollBar(HWND hwnd, INT fnBar, BOOL fShow);
// TRUE when the arrows changed.
BOOL EnableScrollBar(HWND hwnd, INT fnSBFlags, UINT fuArrowFlags);

}  // namespace win16
