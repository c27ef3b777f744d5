// USER menus: menu bars and popup menus, their items, the system menu, the menu loop that
// TrackPopupMenu and the non-client area run, and the system bitmaps (LoadBitmap(0, OBM_...)).
#pragma once

#include "win16/types.h"

namespace win16 {

// Item types and states, and how an item is named.
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MF_END = 0x0080;  // the last item of a (sub)menu in a menu template

// TrackPopupMenu.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

// Answers to WM_MENUCHAR, in the high word.
constexpr WORD MNC_IGNORE = 0;
constexpr WORD MNC_CLOSE = 1;
constexpr WORD MNC_EXECUTE = 2;
constexpr WORD MNC_SELECT = 3;

// A menu template in memory: the header, then the items, each {option word, id word unless
// MF_POPUP, zero-terminated text}; the items of a popup follow it, and MF_END marks the last
// item of each level.
struct MENUITEMTEMPLATEHEADER {
  UINT versionNumber = 0;
  UINT offset = 0;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popup menus of its items.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// The template is read only as far as its own end; one inside a global block (a loaded
// resource) is never read past the block. 0 for a template that is not well formed.
HMENU LoadMenuIndirect(const void* lpMenuTemplate);
// For a template of a known size (stand-in form): never read past cbTemplate bytes.
HMENU LoadMenuIndirect(const void* lpMenuTemplate, DWORD cbTemplate);
// A new menu from the module's menu resource (RT_MENU): a template as above, never read past
// the resource. 0 when there is no such resource or its template is not well formed.
inline const LPCSTR RT_MENU = reinterpret_cast<LPCSTR>(uintptr_t{4});
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpszMenuName);

// idNewItem is the popup's handle for MF_POPUP; lpNewItem is the text (MF_STRING), the
// bitmap in its low word (MF_BITMAP) or the item data (MF_OWNERDRAW, pointer-sized here).
BOOL AppendMenu(HMENU hMenu, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
// A popup that the item had and no longer has is destroyed.
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
// RemoveMenu keeps an item's popup menu, DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT fuFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT fuFlags);
// Previous state, or -1 when there is no such item.
BOOL CheckMenuItem(HMENU hMenu, UINT idCheckItem, UINT fuCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT idEnableItem, UINT uEnable);
// The item's flags; for a popup item the high byte is the popup's item count. 0xFFFF for
// none.
UINT GetMenuState(HMENU hMenu, UINT idItem, UINT fuFlags);
INT GetMenuItemCount(HMENU hMenu);         // -1 for an unknown menu
UINT GetMenuItemID(HMENU hMenu, INT pos);  // 0xFFFF for a popup item or no item
// Copies the text with its '&' marks, cut to fit; the count copied.
INT GetMenuString(HMENU hMenu, UINT idItem, LPSTR lpsz, INT cbMax, UINT fuFlags);
HMENU GetSubMenu(HMENU hMenu, INT nPos);
// Both bitmaps 0: the standard check mark.
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uItem, UINT fuFlags, HBITMAP hbmUnchecked,
                        HBITMAP hbmChecked);
DWORD GetMenuCheckMarkDimensions();
BOOL HiliteMenuItem(HWND hwnd, HMENU hmenu, UINT idHiliteItem, UINT fuHilite);

// Menu bars of top-level windows. A window's menus are destroyed with it.
BOOL SetMenu(HWND hwnd, HMENU hmenu);
void DrawMenuBar(HWND hwnd);
// The window's own copy of the system menu, made on first use; bRevert destroys the copy and
// answers 0.
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert);

// Runs the menu loop on a popup at the screen point; the chosen command is posted to the
// window (WM_SYSCOMMAND for a system menu). lprc: where a click does not close the menu.
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, INT x, INT y, INT nReserved, HWND hwnd,
                    const RECT* lprc);

// The system bitmaps, for LoadBitmap(0, OBM_...).
constexpr WORD OBM_CLOSE = 32754;
constexpr WORD OBM_UPARROW = 32753;
constexpr WORD OBM_DNARROW = 32752;
constexpr WORD OBM_RGARROW = 32751;
constexpr WORD OBM_LFARROW = 32750;
constexpr WORD OBM_REDUCE = 32749;
constexpr WORD OBM_ZOOM = 32748;
constexpr WORD OBM_RESTORE = 32747;
constexpr WORD OBM_REDUCED = 32746;
constexpr WORD OBM_ZOOMD = 32745;
constexpr WORD OBM_RESTORED = 32744;
constexpr WORD OBM_UPARROWD = 32743;
constexpr WORD OBM_DNARROWD = 32742;
constexpr WORD OBM_RGARROWD = 32741;
constexpr WORD OBM_LFARROWD = 32740;
constexpr WORD OBM_MNARROW = 32739;
constexpr WORD OBM_COMBO = 32738;
constexpr WORD OBM_UPARROWI = 32737;
constexpr WORD OBM_DNARROWI = 32736;
constexpr WORD OBM_RGARROWI = 32735;
constexpr WORD OBM_LFARROWI = 32734;
constexpr WORD OBM_SIZE = 32766;
constexpr WORD OBM_BTSIZE = 32761;
constexpr WORD OBM_CHECK = 32760;

// Test view: the live menus of the machine.
int MenuCount();

}  // namespace win16
