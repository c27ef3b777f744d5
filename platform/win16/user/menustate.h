// The menus of one machine: menu bars and popups with their items, the windows' system menus,
// and what the menu loop, the non-client area and MDI share about them. Internal to USER.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "user/userstate.h"

namespace win16::user {

struct MenuItem {
  UINT flags = 0;  // MF_ type and state bits, without MF_BYPOSITION
  UINT id = 0;     // the command; the popup's handle for MF_POPUP
  std::string text;
  HBITMAP bitmap = 0;  // MF_BITMAP
  LPARAM data = 0;     // MF_OWNERDRAW
  HBITMAP hbmChecked = 0;
  HBITMAP hbmUnchecked = 0;
  // Where the last layout put the item: the bar's or the popup's client coordinates.
  RECT rect;
  // The owner's WM_MEASUREITEM answer, asked once per item.
  bool measured = false;
  SIZE ownerSize;
  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
};

struct Menu {
  HMENU handle = 0;
  bool popup = false;
  std::vector<MenuItem> items;
  HWND systemOf = 0;  // the window whose system menu this is
  // The size of the last popup layout.
  SIZE size;
};

struct MenuState : MachineState {
  explicit MenuState(Machine&) {}
  std::map<HMENU, Menu> menus;
  HMENU next = 0x6000;                // apart from other handles, so that a mix-up is visible
  std::map<HWND, HMENU> systemMenus;  // each window's own copy
  bool tracking = false;              // a menu loop runs
  HWND trackOwner = 0;
  bool cancelled = false;  // the loop is to end: its owner was minimized
  BYTE armedKey = 0;       // Alt or F10 is down with no other key since: its release opens the bar
};

MenuState* Menus();
Menu* FindMenu(HMENU hMenu);
// Whether `inner` is `outer` or one of its popups, at any depth.
bool MenuContains(HMENU outer, HMENU inner);
// The menu of the window's bar (0 for a child window or a handle that is no menu).
HMENU BarMenuOf(const Wnd& w);
// The system menu a window shows: its own copy or the default one; 0 without WS_SYSMENU.
HMENU SystemMenuOf(HWND hwnd);
// Greys the system commands that the window's state and style do not allow.
void UpdateSystemMenu(HWND hwnd, HMENU sysMenu);
// A window goes: its bar and system menu go with it.
void MenusWindowGone(HWND hwnd);

// Mnemonic of an item text: the upper-cased character after a single '&', 0 when none.
BYTE MenuMnemonic(const std::string& text);

// Layout and drawing in the look of Windows 3.1 (menudraw.cpp). Owner-drawn items are
// measured and drawn by `owner`.
INT MenuBarLines(Menu& m, HWND owner, INT width);
SIZE LayoutPopup(Menu& m, HWND owner);
// Draws a bar whose top left is at `origin` of the DC, `width` wide.
void DrawMenuBarItems(HDC hdc, Menu& m, HWND owner, POINT origin, INT width);
void DrawPopupItems(HDC hdc, Menu& m, HWND owner);
void DrawMenuItem(HDC hdc, Menu& m, size_t index, bool bar, HWND owner, POINT origin);

// The bar in the non-client area (menubar.cpp): its height with the line beneath it (0
// without a bar), its rectangle in window coordinates, and painting it now.
INT NcMenuHeight(Wnd& w, const RECT& window);
RECT MenuBarRect(Wnd& w);
void PaintMenuBar(Wnd& w, HDC windowDc);
void RedrawMenuBar(HWND hwnd);

// The menu loop (menuloop.cpp).
enum class MenuStart {
  Mouse,        // a press at `pt` on the bar or the system box
  Keyboard,     // Alt or F10: the first item of the bar selected
  Char,         // Alt+key: the bar item of that mnemonic ('\0' as Keyboard)
  SystemPopup,  // the system menu opened at once (Alt+Space, a click on an icon)
};
void TrackMenuBar(HWND hwnd, MenuStart how, POINT pt, BYTE ch);
// Ends the menu loop running for the window or one inside it (or owned by it), as soon as the
// message it is handling is done; the menu closes with nothing chosen.
void CancelMenuOf(HWND hwnd);

}  // namespace win16::user
