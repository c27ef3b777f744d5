// The clipboard: one for the whole machine, shared by every task. Data handed to it belongs to
// it (global blocks outlive the task that made them); delayed formats are rendered by their
// owner on demand (WM_RENDERFORMAT) and before the owner goes (WM_RENDERALLFORMATS).
#pragma once

#include "win16/types.h"

namespace win16 {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
constexpr UINT CF_PENDATA = 10;
constexpr UINT CF_RIFF = 11;
constexpr UINT CF_WAVE = 12;
constexpr UINT CF_OWNERDISPLAY = 0x0080;
constexpr UINT CF_DSPTEXT = 0x0081;
constexpr UINT CF_DSPBITMAP = 0x0082;
constexpr UINT CF_DSPMETAFILEPICT = 0x0083;
// Private formats are neither checked nor freed; GDI object formats are deleted as objects.
constexpr UINT CF_PRIVATEFIRST = 0x0200;
constexpr UINT CF_PRIVATELAST = 0x02FF;
constexpr UINT CF_GDIOBJFIRST = 0x0300;
constexpr UINT CF_GDIOBJLAST = 0x03FF;

constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
constexpr UINT WM_PAINTCLIPBOARD = 0x0309;
constexpr UINT WM_VSCROLLCLIPBOARD = 0x030A;
constexpr UINT WM_SIZECLIPBOARD = 0x030B;
constexpr UINT WM_ASKCBFORMATNAME = 0x030C;
constexpr UINT WM_CHANGECBCHAIN = 0x030D;
constexpr UINT WM_HSCROLLCLIPBOARD = 0x030E;

// The global block of CF_METAFILEPICT, in its Win16 layout.
struct METAFILEPICT {
  INT mm = 0;
  INT xExt = 0;
  INT yExt = 0;
  HMETAFILE hMF = 0;
};
static_assert(sizeof(METAFILEPICT) == 8);

// Each call but the first three works only for the task that has the clipboard open (and
// SetClipboardData also for the owner while it renders a format).
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Frees the data and tells the owner (WM_DESTROYCLIPBOARD); the opening window becomes owner.
BOOL EmptyClipboard();
// A null handle announces the format for delayed rendering. A handle of the wrong kind (not a
// global block, not a bitmap for CF_BITMAP, ...) is refused with 0.
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
// CF_TEXT and CF_OEMTEXT are each made from the other when only that one is there.
HANDLE GetClipboardData(UINT uFormat);
// In the order the formats were set; the format after uFormat (0: the first), 0 at the end.
UINT EnumClipboardFormats(UINT uFormat);
INT CountClipboardFormats();
BOOL IsClipboardFormatAvailable(UINT uFormat);
// One id per name, letter case ignored, from 0xC000 up, the same for every task.
UINT RegisterClipboardFormat(LPCSTR lpszFormatName);
INT GetClipboardFormatName(UINT uFormat, LPSTR lpszFormatName, INT cchMax);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// The viewer chain: the first viewer hears WM_DRAWCLIPBOARD when the contents change.
HWND SetClipboardViewer(HWND hwnd);
HWND GetClipboardViewer();
BOOL ChangeClipboardChain(HWND hwndRemove, HWND hwndNext);

}  // namespace win16
