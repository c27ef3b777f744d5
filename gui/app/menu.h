// Menus: a native menu with the library's own record of every item beside it (the id chosen
// by the application, the text with '~' as mnemonic marker, an image, the accelerator key
// shown after the text, help text and help id, item bits and a sub-menu). A MenuBar is the
// bar of a frame window, a PopupMenu a drop-down or context menu. The frame window's menu
// messages arrive here and run the menu's handler chains, newest link first.
#pragma once

#include <cstdint>
#include <memory>

#include "app/handlerchain.h"
#include "app/keycode.h"
#include "foundation/image.h"
#include "kutils/list.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"

class HelpEvent;
class Menu;
class PopupMenu;
class ResourceId;
class Window;

// Item kinds.
constexpr uint16_t MENUITEM_TEXT = 1;
constexpr uint16_t MENUITEM_IMAGE = 2;
constexpr uint16_t MENUITEM_IMAGETEXT = 3;
constexpr uint16_t MENUITEM_SEPARATOR = 4;

// Item bits: a radio item (its check mark a diamond; contiguous radio items form a group) and
// an item that checks itself when selected. Other bits are kept as they are.
constexpr uint16_t MIB_RADIOCHECK = 0x0002;
constexpr uint16_t MIB_AUTOCHECK = 0x0004;

constexpr uint16_t MENU_ITEM_NOTFOUND = 0xFFFF;

// ExecuteInRect: prefer opening above the rectangle.
constexpr uint16_t POPUPMENU_EXECUTE_UP = 0x0002;

struct MenuItemRecord {
  uint16_t nId = 0;
  uint16_t nCommandId = 0;  // the native id, a key of the command table; 0 for a separator
  uint16_t nType = MENUITEM_TEXT;
  uint16_t nBits = 0;
  PopupMenu* pPopup = nullptr;
  std::unique_ptr<PopupMenu> pOwnedPopup;  // a sub-menu from a resource or a deep copy
  String aText;
  String aDrawText;  // the text an owner-drawn item shows
  String aHelpText;
  uint32_t nHelpId = 0;
  Image aImage;
  KeyCode aAccelKey;
  uint8_t bRegistryId = 0;  // the id is the menus' registry's, released with the item

  MenuItemRecord();
  ~MenuItemRecord();
};

class Menu {
 public:
  Menu(const Menu&) = delete;
  virtual ~Menu();
  // Clears this menu and copies every item of the other, sub-menus deep, with the marked id
  // and the handler chains.
  Menu& operator=(const Menu& rMenu);

  // Slot order of the virtual operations (after the destructor). Each default runs the
  // menu's chain; when no link answers, the chain of the popup being executed or, when none
  // runs, of the application menu.
  virtual void OnActivate();
  virtual void OnDeactivate();
  virtual void OnHighlight();
  virtual void OnSelect();
  virtual void OnHelpRequest(const HelpEvent& rEvent);

  // A position at or past the end appends.
  void InsertItem(uint16_t nId, const String& rText, uint16_t nBits = 0,
                  uint16_t nPos = MENU_ITEM_NOTFOUND);
  void InsertItem(uint16_t nId, const Image& rImage, uint16_t nBits = 0,
                  uint16_t nPos = MENU_ITEM_NOTFOUND);
  void InsertItem(uint16_t nId, const String& rText, const Image& rImage, uint16_t nBits = 0,
                  uint16_t nPos = MENU_ITEM_NOTFOUND);
  // A menu bar takes no separators.
  void InsertSeparator(uint16_t nPos = MENU_ITEM_NOTFOUND);
  void RemoveItem(uint16_t nPos);
  void Clear();
  // A copy of another menu's item, sharing its sub-menu.
  void CopyItem(const Menu& rMenu, uint16_t nSourcePos, uint16_t nPos = MENU_ITEM_NOTFOUND);

  uint16_t GetItemCount() const { return static_cast<uint16_t>(aItems.Count()); }
  uint16_t GetItemId(uint16_t nPos) const;
  uint16_t GetItemPos(uint16_t nId) const;
  uint16_t GetItemType(uint16_t nPos) const;
  // The item being highlighted or selected when this menu is the one being handled, else 0.
  uint16_t GetCurItemId() const;

  void SetPopupMenu(uint16_t nId, PopupMenu* pMenu);
  PopupMenu* GetPopupMenu(uint16_t nId) const;
  void SetAccelKey(uint16_t nId, const KeyCode& rKeyCode);
  KeyCode GetAccelKey(uint16_t nId) const;
  void CheckItem(uint16_t nId, bool bCheck = true);
  bool IsItemChecked(uint16_t nId) const;
  void EnableItem(uint16_t nId, bool bEnable = true);
  bool IsItemEnabled(uint16_t nId) const;
  void SetItemText(uint16_t nId, const String& rText);
  String GetItemText(uint16_t nId) const;
  void SetItemImage(uint16_t nId, const Image& rImage);
  Image GetItemImage(uint16_t nId) const;
  void SetHelpText(uint16_t nId, const String& rText);
  String GetHelpText(uint16_t nId);
  void SetHelpId(uint16_t nId, uint32_t nHelpId);
  uint32_t GetHelpId(uint16_t nId) const;
  void SetMarkedItemId(uint16_t nId) { nMarkedItemId = nId; }
  uint16_t GetMarkedItemId() const { return nMarkedItemId; }

  void PushActivateHandler(const Link& rLink) { aChains[kActivate].Push(rLink); }
  void PushDeactivateHandler(const Link& rLink) { aChains[kDeactivate].Push(rLink); }
  void PushHighlightHandler(const Link& rLink) { aChains[kHighlight].Push(rLink); }
  void PushSelectHandler(const Link& rLink) { aChains[kSelect].Push(rLink); }
  Link PopActivateHandler() { return aChains[kActivate].Pop(); }
  Link PopDeactivateHandler() { return aChains[kDeactivate].Pop(); }
  Link PopHighlightHandler() { return aChains[kHighlight].Pop(); }
  Link PopSelectHandler() { return aChains[kSelect].Pop(); }

  bool IsMenuBar() const { return bMenuBar != 0; }
  uint16_t GetHandle() const { return hMenu; }
  // Made around a native menu: the menu's end keeps the native menu and its sub-menus.
  bool IsAdopted() const { return bAdopted != 0; }
  void ClearAdopted() { bAdopted = 0; }
  // The native position of an item: Windows may have put a maximised MDI child's system menu
  // in front of the application menu.
  uint16_t NativePos(uint16_t nPos) const;
  // The record of an item (null for an unknown id or position), for the drawing of
  // owner-drawn items and the window menu.
  const MenuItemRecord* GetItemRecord(uint16_t nPos) const;

 protected:
  Menu(bool bBar);
  Menu(bool bBar, const Menu& rMenu);
  // A menu resource: its items, the title (a popup keeps it) and the marked id.
  Menu(bool bBar, const ResourceId& rId);

  String aText;  // the title of a popup

 private:
  enum { kActivate, kDeactivate, kHighlight, kSelect, kChainCount };

  MenuItemRecord* Item(uint16_t nPos) const;
  MenuItemRecord* FindItem(uint16_t nId, uint16_t* pPos = nullptr) const;
  MenuItemRecord* NewItem(uint16_t nId, uint16_t nType, const String& rText, const Image& rImage,
                          uint16_t nBits, uint16_t& rnPos);
  void DeleteRecord(MenuItemRecord* pItem);
  // An adopted native menu: a record and an adopted sub-menu for each of its popup items.
  void AdoptNativeItems();
  void CopyFrom(const Menu& rMenu);
  void ReadResource(const ResourceId& rId);
  void RunDefault(int nKind);
  void AfterVisibleChange() const;

  // The system layer.
  void MakeNative();
  void DestroyNative();
  // Inserts the native item of the record at the position; bFirst for a new item (the column
  // break), nStates the native states it keeps.
  void InsertNative(const MenuItemRecord& rItem, uint16_t nPos, bool bFirst, uint16_t nStates);
  void InsertNativeSeparator(uint16_t nPos);
  void ModifyNative(const MenuItemRecord& rItem, uint16_t nPos);
  void RemoveNative(const MenuItemRecord& rItem, uint16_t nPos);
  // Takes the item out and inserts it again with its states but the popup flag.
  void ReplaceNative(const MenuItemRecord& rOld, const MenuItemRecord& rNew, uint16_t nPos);
  void CheckNative(uint16_t nPos, bool bCheck);
  void EnableNative(uint16_t nPos, bool bEnable);
  uint16_t NativeState(uint16_t nNativePos) const;  // 0xFFFF for none
  uint16_t PosState(uint16_t nPos) const;           // by item position; 0 for none

  uint16_t hMenu = 0;
  List aItems;  // of MenuItemRecord, in menu order
  HandlerChain aChains[kChainCount];
  uint16_t nMarkedItemId = 0;
  uint8_t bMenuBar = 0;
  uint8_t bHasSeparator = 0;
  uint8_t bAdopted = 0;
};

class MenuBar : public Menu {
 public:
  MenuBar();
  MenuBar(const Menu& rMenu);  // NOLINT: the copy of any menu kind
  MenuBar(const MenuBar& rMenu) : MenuBar(static_cast<const Menu&>(rMenu)) {}
  explicit MenuBar(const ResourceId& rId);
  ~MenuBar() override;
  MenuBar& operator=(const Menu& rMenu) {
    Menu::operator=(rMenu);
    return *this;
  }
  MenuBar& operator=(const MenuBar& rMenu) { return operator=(static_cast<const Menu&>(rMenu)); }
};

class PopupMenu : public Menu {
 public:
  PopupMenu();
  PopupMenu(const Menu& rMenu);  // NOLINT: the copy of any menu kind
  PopupMenu(const PopupMenu& rMenu) : PopupMenu(static_cast<const Menu&>(rMenu)) {}
  explicit PopupMenu(const ResourceId& rId);
  ~PopupMenu() override;
  PopupMenu& operator=(const Menu& rMenu);
  PopupMenu& operator=(const PopupMenu& rMenu) {
    return operator=(static_cast<const Menu&>(rMenu));
  }

  void SetText(const String& rText) { aText = rText; }
  const String& GetText() const { return aText; }

  // Runs the popup at a screen point, or beside a screen rectangle; the id chosen, 0 when
  // none (and at once while another popup runs or when the menu is empty).
  uint16_t Execute(const Point& rPos);
  uint16_t ExecuteInRect(const Rectangle& rRect, uint16_t nFlags = 0);
  static bool IsInExecute();

 private:
  uint16_t Track(int16_t nX, int16_t nY);
  int32_t PopupHeight() const;
};

// The menu accelerator: the keys of the application menu's items, in menu order, depth first.
struct MenuAccelerator {
  struct Entry {
    KeyCode aKeyCode;
    Menu* pMenu;
    uint16_t nId;
  };
  MenuAccelerator();
  ~MenuAccelerator();
  List aEntries;  // of Entry
};

// From the frame window's procedure: WM_COMMAND from a menu (lParam 0), WM_INITMENU,
// WM_INITMENUPOPUP and WM_MENUSELECT.
void HandleMenuMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
// WM_MENUCHAR: the item whose mnemonic is the character, MAKELONG(position, MNC_EXECUTE);
// 0 when none.
intptr_t HandleMenuChar(uint8_t cChar, uint16_t nFlags, uint16_t hMenu);

// Where ExecuteInRect opens a popup of the height beside the rectangle: above or below it
// where it fits (below unless there is less room there), else at its bottom right.
Point PopupPosition(const Rectangle& rRect, int32_t nHeight, uint16_t nFlags, int32_t nWorkTop,
                    int32_t nWorkBottom);

// True when an enabled item of the application menu has the key; its menu's OnSelect ran.
bool DispatchMenuAccelerator(const KeyCode& rKeyCode);
// Builds GlobalData's menu accelerator from the menu anew (null when memory is short), and
// frees it.
void BuildMenuAccelerator(Menu* pMenu);
void FreeMenuAccelerator();

// The size of an owner-drawn item (the check-mark column, the image and the text).
Size MeasureMenuItem(const MenuItemRecord& rItem, Window* pWindow);
// WM_MEASUREITEM and WM_DRAWITEM for a menu item (ODT_MENU): the check-mark column, the
// image (greyed with the item) and the text.
void MeasureMenuItemMessage(intptr_t lParam);
void DrawMenuItemMessage(intptr_t lParam);

// Removes the MDI window list from the window menu (and the separator put in front of it)
// when it is shown.
void RemoveWindowListItems();

// The menu whose native menu this is, null when none; the menu and item id of a native
// command id, null when none.
Menu* FindMenu(uint16_t hMenu);
Menu* FindMenuCommand(uint16_t nCommandId, uint16_t& rnId);
// Selects an item: the current item set while its automatic check is applied and the menu's
// OnSelect runs.
void SelectMenuItem(Menu& rMenu, uint16_t nId);
// Raises the menu's help request for one of its items (the menu's current item meanwhile).
void RequestMenuHelp(Menu& rMenu, uint16_t nId, const Point& rPos, uint16_t nMode);
// Library end: the resource menu (first), the window list's timer (before the timers) and the
// check bitmap (late).
void FreeResourceMenu();
void FreeWindowListTimer();
void FreeMenuCheckBitmap();
