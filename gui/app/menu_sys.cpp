// The system layer of the menus: the native menu kept in step with the items, the frame
// window's menu messages, popup execution, the MDI window list and owner-drawn items.
#include <new>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/menu.h"
#include "app/systemlook.h"
#include "app/timer.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/exception.h"
#include "foundation/imagestrip.h"
#include "foundation/system.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

// The first id of the window list's entries lies this far below the child count.
constexpr uint16_t kWindowListIdTop = 0xFFFA;
// Passed to SetTimeout for the timer that takes the window list out again after its menu has
// closed, so a command arriving shortly after the closing still finds its item.
constexpr uint32_t kWindowListDelay = 30;

// Gives 0 without an application window; Track then skips the queue and HandleMenuMessage its test
// for a minimised window.
uint16_t MainWindowHandle() {
  GlobalData* pData = GetGlobalData();
  return pData && pData->pAppWindow ? pData->pAppWindow->GetWindowHandle() : 0;
}

// Draws the check mark of radio items once and keeps it in GlobalData until FreeMenuCheckBitmap. A
// failure gives 0 and stores nothing, so the next call tries again.
uint16_t CheckBitmap() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return 0;
  if (pData->hCheckBitmap) return pData->hCheckBitmap;
  // The low word is the width, the high word the height.
  const uint32_t nDims = win16::GetMenuCheckMarkDimensions();
  const auto nW = static_cast<int16_t>(nDims & 0xFFFF);
  const auto nH = static_cast<int16_t>(nDims >> 16);
  const uint16_t hBitmap = win16::CreateBitmap(nW, nH, 1, 1, nullptr);
  const uint16_t hDC = win16::CreateCompatibleDC(0);
  if (!hBitmap || !hDC) {
    if (hBitmap) win16::DeleteObject(hBitmap);
    if (hDC) win16::DeleteDC(hDC);
    return 0;
  }
  const uint16_t hOldBitmap = win16::SelectObject(hDC, hBitmap);
  win16::PatBlt(hDC, 0, 0, nW, nH, win16::WHITENESS);
  const uint16_t hOldBrush = win16::SelectObject(hDC, win16::GetStockObject(win16::BLACK_BRUSH));
  const uint16_t hOldPen = win16::SelectObject(hDC, win16::GetStockObject(win16::BLACK_PEN));
  // The diamond keeps clear of the edges: for a 14 by 14 mark b and c are both 6, which gives the
  // corners (6,1), (11,6), (6,11) and (1,6).
  const int16_t b = static_cast<int16_t>((nW - 2) / 2), c = static_cast<int16_t>((nH - 2) / 2);
  const win16::POINT aDiamond[4] = {
      {b, 1}, {static_cast<int16_t>(2 * b - 1), c}, {b, static_cast<int16_t>(2 * c - 1)}, {1, c}};
  win16::Polygon(hDC, aDiamond, 4);
  // The old objects go back first: a bitmap still selected into a device context can't be used
  // elsewhere, and a menu has to draw with this one.
  win16::SelectObject(hDC, hOldPen);
  win16::SelectObject(hDC, hOldBrush);
  win16::SelectObject(hDC, hOldBitmap);
  win16::DeleteDC(hDC);
  pData->hCheckBitmap = hBitmap;
  return hBitmap;
}

// The native kind flags, id and text of an item.
struct NativeItem {
  uint16_t nFlags = 0;
  // The handle of the sub-menu for a popup item, else the command id; InsertMenu and ModifyMenu
  // take both in the same argument.
  uint16_t nId = 0;
  String aText;
  // Set for owner-drawn items alone, where it is the address of the record and no text; null means
  // aText is used.
  const char* pNewItem = nullptr;
};

// Works out what InsertNative and ModifyNative pass to Windows. For an image item it also writes
// aDrawText into the record, which is why the record is not const here.
NativeItem MakeNativeItem(MenuItemRecord& rItem, bool bMenuBar) {
  NativeItem a;
  String aText = ToNativeMnemonics(rItem.aText);
  if (rItem.nType == MENUITEM_IMAGE || rItem.nType == MENUITEM_IMAGETEXT) {
    rItem.aDrawText = aText;
    a.nFlags = win16::MF_OWNERDRAW;
    // Windows hands this address back as itemData when it measures and draws the item, so the
    // record must stay at its address as long as the native item exists.
    a.pNewItem = reinterpret_cast<const char*>(&rItem);
  } else {
    // The key name follows a tab, which Windows shows in a column of its own. Items of a menu bar
    // and items that open a sub-menu get none.
    if (!bMenuBar && !rItem.pPopup && (rItem.aAccelKey.GetFullCode() || rItem.aAccelKey.eFunc)) {
      aText += "\t";
      aText += rItem.aAccelKey.GetName();
    }
    a.aText = aText;
    a.nFlags = win16::MF_STRING;
  }
  if (rItem.pPopup) {
    a.nFlags |= win16::MF_POPUP;
    a.nId = rItem.pPopup->GetHandle();
  } else {
    a.nId = rItem.nCommandId;
  }
  return a;
}

// The result can point into the text held by the argument, so callers keep the NativeItem in a
// local variable until the native call has returned.
const char* NewItemOf(const NativeItem& r) { return r.pNewItem ? r.pNewItem : r.aText.GetStr(); }

// The states a change keeps.
constexpr uint16_t kKeptStates = win16::MF_GRAYED | win16::MF_DISABLED | win16::MF_CHECKED |
                                 win16::MF_MENUBREAK | win16::MF_MENUBARBREAK;

}  // namespace

// Either takes over the native menu waiting in hAdoptMenu or creates a new one, then enters the
// handle in the menu table. When creation fails, hMenu stays 0 and DestroyNative has nothing to
// do.
void Menu::MakeNative() {
  GlobalData* pAdopt = GetGlobalData();
  if (pAdopt && pAdopt->hAdoptMenu) {
    hMenu = pAdopt->hAdoptMenu;
    // Cleared before the items are read, because AdoptNativeItems sets it again for each sub-menu
    // it wraps.
    pAdopt->hAdoptMenu = 0;
    bAdopted = 1;
    if (pAdopt->pMenuTable) static_cast<void>(pAdopt->pMenuTable->Insert(hMenu, this));
    AdoptNativeItems();
    return;
  }
  hMenu = bMenuBar ? win16::CreateMenu() : win16::CreatePopupMenu();
  if (!hMenu) {
    ReportException(EXC_SYSOBJNOTCREATED);
    return;
  }
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pMenuTable) static_cast<void>(pData->pMenuTable->Insert(hMenu, this));
}

// Takes the handle out of the menu table, detaches sub-menus and then destroys the native menu
// unless it was adopted. A second call returns at once, as hMenu is 0 by then.
void Menu::DestroyNative() {
  if (!hMenu) return;
  if (GlobalData* pData = GetGlobalData(); pData && pData->pMenuTable)
    pData->pMenuTable->Remove(hMenu);
  // The sub-menus survive their holder. An adopted menu stays as the program made it, but
  // for the library's own sub-menus put into it.
  for (auto n = static_cast<int16_t>(win16::GetMenuItemCount(hMenu)); n-- > 0;) {
    // Counting down keeps the positions still to be visited valid when an item is removed. An
    // empty menu, or a count of -1 for an error, skips the loop.
    const uint16_t hSub = win16::GetSubMenu(hMenu, n);
    if (!hSub) continue;
    const Menu* pSub = bAdopted ? FindMenu(hSub) : nullptr;
    if (!bAdopted || (pSub && !pSub->bAdopted))
      win16::RemoveMenu(hMenu, static_cast<uint16_t>(n), win16::MF_BYPOSITION);
  }
  // DestroyMenu also destroys the sub-menus still attached, which belong to other Menu objects;
  // that is why they were detached above.
  if (!bAdopted) win16::DestroyMenu(hMenu);
  hMenu = 0;
}

// Wraps the popup items of hMenu recursively: each gets a registry id, a record and a PopupMenu
// around the existing sub-menu. Items without a sub-menu are passed over, and so is one for which
// no id or record can be had.
void Menu::AdoptNativeItems() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  const win16::INT nCount = win16::GetMenuItemCount(hMenu);
  for (win16::INT n = 0; n < nCount; ++n) {
    const uint16_t hSub = win16::GetSubMenu(hMenu, n);
    if (!hSub) continue;
    char aNative[256] = {};
    win16::GetMenuString(hMenu, static_cast<uint16_t>(n), aNative, sizeof aNative,
                         win16::MF_BYPOSITION);
    const uint16_t nId = Application::InsertRegistryEntry(this);
    if (!nId) continue;
    auto nPos = static_cast<uint16_t>(aItems.Count());
    MenuItemRecord* pItem =
        NewItem(nId, MENUITEM_TEXT, FromNativeMnemonics(String(aNative)), Image(), 0, nPos);
    if (!pItem) {
      // Without a record nothing would release the id later, so it goes back here.
      pData->pRegistry->Remove(nId);
      continue;
    }
    pItem->bRegistryId = 1;
    // The PopupMenu constructed next finds this handle in MakeNative and adopts it, reading its
    // own popup items in turn.
    pData->hAdoptMenu = hSub;
    pItem->pOwnedPopup.reset(new (std::nothrow) PopupMenu);
    // Cleared again even if the allocation failed; otherwise the next menu to be created would
    // adopt this handle.
    pData->hAdoptMenu = 0;
    pItem->pPopup = pItem->pOwnedPopup.get();
  }
}

// Wraps a native menu in a new MenuBar, passing the handle through hAdoptMenu to MakeNative. Gives
// null for a zero handle, without GlobalData or when memory is short.
MenuBar* System::CreateMenuOnHandle(uint16_t hNativeMenu) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !hNativeMenu) return nullptr;
  pData->hAdoptMenu = hNativeMenu;
  auto* pBar = new (std::nothrow) MenuBar;
  pData->hAdoptMenu = 0;
  return pBar;
}

namespace {

// Windows puts a maximised MDI child's system menu in front of the application menu.
bool ShiftedByChildMenu(const Menu& rMenu, uint32_t nNativeCount) {
  // The caller passes the number of items the native menu should hold at that moment. Another
  // count, for the application menu in MDI mode, is taken as the one extra item in front.
  GlobalData* pData = GetGlobalData();
  return pData && pData->pAppMenu == &rMenu && pData->bMDIMode && pData->pAppWindow &&
         win16::GetMenuItemCount(rMenu.GetHandle()) != static_cast<int>(nNativeCount);
}

}  // namespace

// Needs the list and the native menu to be in step. With 5 records and 6 native items, position 2
// becomes 3; with 5 native items it stays 2.
uint16_t Menu::NativePos(uint16_t nPos) const {
  return static_cast<uint16_t>(nPos + (ShiftedByChildMenu(*this, aItems.Count()) ? 1 : 0));
}

void Menu::InsertNative(const MenuItemRecord& rConstItem, uint16_t nPos, bool bFirst,
                        uint16_t nStates) {
  auto& rItem = const_cast<MenuItemRecord&>(rConstItem);
  // The record is in the list already: the native menu holds one item fewer.
  const uint32_t nBefore = aItems.Count() - 1;
  // NativePos can't be used here, since it would compare with the full list. With 4 records, the
  // new one included, 3 native items mean no shift and 4 mean a shift by one.
  const auto nNative = static_cast<uint16_t>(nPos + (ShiftedByChildMenu(*this, nBefore) ? 1 : 0));
  NativeItem a = MakeNativeItem(rItem, bMenuBar);
  uint16_t nFlags = static_cast<uint16_t>(a.nFlags | nStates | win16::MF_BYPOSITION);
  // A new item of a popup without separators starts a column when the items before it fill whole
  // columns: with 20 items a column, the 21st finds nBefore at 20 and gets the break.
  if (bFirst && !bMenuBar && !bHasSeparator) {
    const uint16_t nColumn = GetSystemLook().nMenuItemsPerColumn;
    if (nBefore && nColumn && nBefore % nColumn == 0) nFlags |= win16::MF_MENUBREAK;
  }
  win16::InsertMenu(hMenu, nNative, nFlags, a.nId, NewItemOf(a));
  // Unchecked, the item shows no bitmap; checked, it shows the diamond. If CheckBitmap gives 0,
  // both are null and Windows falls back to its own check mark.
  if (rItem.nBits & MIB_RADIOCHECK)
    win16::SetMenuItemBitmaps(hMenu, nNative, win16::MF_BYPOSITION, 0, CheckBitmap());
}

// As in InsertNative, the record must be in the list before the call, so that one less than its
// count is what the native menu holds.
void Menu::InsertNativeSeparator(uint16_t nPos) {
  const uint32_t nBefore = aItems.Count() - 1;
  const auto nNative = static_cast<uint16_t>(nPos + (ShiftedByChildMenu(*this, nBefore) ? 1 : 0));
  win16::InsertMenu(hMenu, nNative, win16::MF_BYPOSITION | win16::MF_SEPARATOR, 0, nullptr);
}

// Changes the native item in place. The flags given to ModifyMenu replace the old ones, so the
// check, grey and break states are read first and passed along.
void Menu::ModifyNative(const MenuItemRecord& rConstItem, uint16_t nPos) {
  auto& rItem = const_cast<MenuItemRecord&>(rConstItem);
  const uint16_t nNative = NativePos(nPos);
  const uint16_t nState = NativeState(nNative);
  const uint16_t nKept = nState == 0xFFFF ? 0 : static_cast<uint16_t>(nState & kKeptStates);
  NativeItem a = MakeNativeItem(rItem, bMenuBar);
  win16::ModifyMenu(hMenu, nNative, static_cast<uint16_t>(a.nFlags | nKept | win16::MF_BYPOSITION),
                    a.nId, NewItemOf(a));
  if (rItem.nBits & MIB_RADIOCHECK)
    win16::SetMenuItemBitmaps(hMenu, nNative, win16::MF_BYPOSITION, 0, CheckBitmap());
}

// DeleteMenu would destroy the sub-menu along with the item, while RemoveMenu only detaches it and
// leaves it to its PopupMenu. The record must still be in the list, because NativePos compares the
// counts.
void Menu::RemoveNative(const MenuItemRecord& rItem, uint16_t nPos) {
  const uint16_t nNative = NativePos(nPos);
  if (rItem.pPopup)
    win16::RemoveMenu(hMenu, nNative, win16::MF_BYPOSITION);
  else
    win16::DeleteMenu(hMenu, nNative, win16::MF_BYPOSITION);
}

// The states are read before the item goes. The old record decides how it is taken out, the new
// one what is put in. The list keeps its length meanwhile, which suits the count in InsertNative,
// and a column break comes back with the kept states.
void Menu::ReplaceNative(const MenuItemRecord& rOld, const MenuItemRecord& rNew, uint16_t nPos) {
  const uint16_t nState = NativeState(NativePos(nPos));
  const uint16_t nKept = nState == 0xFFFF ? 0 : static_cast<uint16_t>(nState & kKeptStates);
  RemoveNative(rOld, nPos);
  InsertNative(rNew, nPos, false, nKept);
}

void Menu::CheckNative(uint16_t nPos, bool bCheck) {
  win16::CheckMenuItem(hMenu, NativePos(nPos),
                       win16::MF_BYPOSITION | (bCheck ? win16::MF_CHECKED : win16::MF_UNCHECKED));
}

void Menu::EnableNative(uint16_t nPos, bool bEnable) {
  win16::EnableMenuItem(
      hMenu, NativePos(nPos),
      win16::MF_BYPOSITION | (bEnable ? win16::MF_ENABLED : win16::MF_DISABLED | win16::MF_GRAYED));
}

// The value for a missing item is tested before the mask, which would turn it into 0xFF, a set of
// valid states. For a popup item with 3 entries, 0x0310 becomes 0x10.
uint16_t Menu::NativeState(uint16_t nNativePos) const {
  const auto nState =
      static_cast<uint16_t>(win16::GetMenuState(hMenu, nNativePos, win16::MF_BYPOSITION));
  // A popup item's high byte is its item count.
  return nState == 0xFFFF ? nState : static_cast<uint16_t>(nState & 0xFF);
}

// Windows doesn't repaint a menu bar on its own when its items change. Other menus need nothing
// here.
void Menu::AfterVisibleChange() const {
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pAppMenu == this && pData->pAppWindow) win16::DrawMenuBar(MainWindowHandle());
}

void FreeMenuCheckBitmap() {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->hCheckBitmap) return;
  win16::DeleteObject(pData->hCheckBitmap);
  pData->hCheckBitmap = 0;
}

// ---- The MDI window list ------------------------------------------------------------------

namespace {

// The shown MDI children in the order of the window list.
uint16_t ShownMdiChildren(Window** pChildren, uint16_t nMax) {
  // Called with null to learn the count, then with an array to fill it. The result is the full
  // count even if it exceeds nMax.
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pSystemWindowList) return 0;
  uint16_t n = 0;
  const List& rList = *pData->pSystemWindowList;
  for (uint32_t i = 0; i < rList.Count(); ++i) {
    auto* pWindow = static_cast<Window*>(rList.GetObject(i));
    if (!(pWindow->GetKindFlags() & WK_MDICHILD) || !pWindow->IsVisible()) continue;
    if (pChildren && n < nMax) pChildren[n] = pWindow;
    ++n;
  }
  return n;
}

}  // namespace

// Takes out what InsertWindowList put in, from the end down to nStart, then the separator. With 4
// items of its own, a separator and 3 windows, nStart is 5: positions 7, 6 and 5 go, then 4. Does
// nothing to a menu when no list is shown.
void RemoveWindowListItems() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  Menu* pMenu = pData->pWindowListMenu;
  const int16_t nStart = pData->nWindowListStart;
  pData->pWindowListMenu = nullptr;
  pData->nWindowListStart = -1;
  // A removal that comes before the timeout makes the pending one needless.
  if (pData->pWindowListTimer) pData->pWindowListTimer->Stop();
  if (!pMenu || nStart < 0) return;
  while (pMenu->GetItemCount() > nStart)
    pMenu->RemoveItem(static_cast<uint16_t>(pMenu->GetItemCount() - 1));
  if (pData->bWindowListSeparator && nStart > 0)
    pMenu->RemoveItem(static_cast<uint16_t>(nStart - 1));
  pData->bWindowListSeparator = 0;
}

namespace {

// Runs once after the window menu has closed: it stops itself and takes the list out.
class WindowListTimer : public Timer {
 public:
  int32_t OnTimeout() override {
    Stop();
    RemoveWindowListItems();
    return 0;
  }
};

// Appends the shown MDI children to the window menu, after a separator if the menu has items, and
// records the menu and the first position for SelectCommand and RemoveWindowListItems.
void InsertWindowList(Menu& rMenu) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  const uint16_t nCount = ShownMdiChildren(nullptr, 0);
  if (!nCount) return;
  // The list of the last opening may still be waiting for its timer. It has to go before the items
  // are counted, or nStart would lie behind it.
  RemoveWindowListItems();
  std::unique_ptr<Window*[]> pChildren(new (std::nothrow) Window*[nCount]);
  if (!pChildren) return;
  ShownMdiChildren(pChildren.get(), nCount);
  auto nStart = static_cast<uint16_t>(rMenu.GetItemCount());
  pData->bWindowListSeparator = 0;
  if (nStart) {
    rMenu.InsertSeparator();
    ++nStart;
    pData->bWindowListSeparator = 1;
  }
  Window* pActive = pData->pActiveWorkWindow;
  for (uint16_t i = 0; i < nCount; ++i) {
    // With 3 windows the ids are 0xFFF7, 0xFFF8 and 0xFFF9.
    const auto nId = static_cast<uint16_t>(kWindowListIdTop - nCount + i);
    String aText;
    // The number is the mnemonic, a single character, so with more than 9 windows none is shown.
    if (nCount <= 9) {
      aText = "~";
      aText += String(static_cast<int32_t>(nCount - i));
      aText += " ";
    }
    aText += pChildren[i]->GetText();
    // Inserting each at the same position reverses the order: of 3 windows the first gets number 3
    // and ends up last, the third gets number 1 and stands on top. SelectCommand turns the
    // position back into the index and depends on this.
    rMenu.InsertItem(nId, aText, MIB_RADIOCHECK, nStart);
    if (pChildren[i] == pActive) rMenu.CheckItem(nId, true);
  }
  pData->pWindowListMenu = &rMenu;
  pData->nWindowListStart = static_cast<int16_t>(nStart);
}

void ActivateMenu(Menu& rMenu) {
  // The handlers run first, so items they add stand in front of the window list.
  rMenu.OnActivate();
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pWindowMenu == &rMenu) InsertWindowList(rMenu);
}

// Counterpart of ActivateMenu. The window list is left in place and a timer started, because the
// WM_COMMAND for a chosen entry comes after the menu has closed and needs the item still there.
void DeactivateMenu(Menu& rMenu) {
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pWindowMenu == &rMenu && pData->pWindowListMenu == &rMenu) {
    if (!pData->pWindowListTimer) pData->pWindowListTimer.reset(new (std::nothrow) WindowListTimer);
    if (pData->pWindowListTimer) {
      pData->pWindowListTimer->SetTimeout(kWindowListDelay);
      pData->pWindowListTimer->Start();
    }
  }
  rMenu.OnDeactivate();
}

// The stack holds the menus that are open, the outermost first and the innermost last.
List* PopupStack() {
  GlobalData* pData = GetGlobalData();
  return pData ? pData->pPopupStack.get() : nullptr;
}

Menu* LastStacked() {
  List* pStack = PopupStack();
  return pStack && pStack->Count() ? static_cast<Menu*>(pStack->GetObject(pStack->Count() - 1))
                                   : nullptr;
}

// Pops menus from the innermost outwards until pStop came off, which is neither deactivated nor
// put back. With null, or a menu that is not on the stack, it empties the stack.
void Unstack(Menu* pStop, bool bDeactivate) {
  List* pStack = PopupStack();
  while (pStack && pStack->Count()) {
    // Off the stack before its handlers run, so they find the stack without it.
    auto* pMenu = static_cast<Menu*>(pStack->Remove(pStack->Count() - 1));
    if (pMenu == pStop) return;
    if (bDeactivate) DeactivateMenu(*pMenu);
  }
}

// Takes entries off the end, deactivating each that is not the menu, until the menu itself
// came off, then puts it back as the last entry.
void MakeLast(Menu& rMenu) {
  // With a bar, popup A and its sub-menu B open, making the bar last deactivates B, then A; the
  // bar returns without a second activation.
  Unstack(&rMenu, true);
  if (List* pStack = PopupStack()) static_cast<void>(pStack->Insert(&rMenu));
}

bool HasSubMenu(const Menu& rMenu, uint16_t hPopup) {
  for (uint16_t i = 0; i < rMenu.GetItemCount(); ++i) {
    const MenuItemRecord* pItem = rMenu.GetItemRecord(i);
    if (pItem->pPopup && pItem->pPopup->GetHandle() == hPopup) return true;
  }
  return false;
}

// Gives 0 when no item holds the popup, which the caller takes as no item, so an item with id 0
// can't be told from none.
uint16_t ItemOfSubMenu(const Menu& rMenu, uint16_t hPopup) {
  for (uint16_t i = 0; i < rMenu.GetItemCount(); ++i) {
    const MenuItemRecord* pItem = rMenu.GetItemRecord(i);
    if (pItem->pPopup && pItem->pPopup->GetHandle() == hPopup) return pItem->nId;
  }
  return 0;
}

// Handles a chosen command: an entry of the window list brings its window to the top, another item
// runs OnSelect and becomes the result of Execute. A window list choice leaves that result as it
// was.
void SelectCommand(Menu& rMenu, uint16_t nId) {
  GlobalData* pData = GetGlobalData();
  const uint16_t nPos = rMenu.GetItemPos(nId);
  if (pData->pWindowMenu == &rMenu && pData->pWindowListMenu == &rMenu &&
      pData->nWindowListStart >= 0 && nPos != MENU_ITEM_NOTFOUND &&
      nPos >= pData->nWindowListStart) {
    // Deactivating the window menu here can start the removal timer; the removal below stops it
    // again.
    Unstack(nullptr, true);
    const auto k = static_cast<uint16_t>(nPos - pData->nWindowListStart);
    const uint16_t nCount = ShownMdiChildren(nullptr, 0);
    std::unique_ptr<Window*[]> pChildren(new (std::nothrow) Window*[nCount ? nCount : 1]);
    RemoveWindowListItems();
    if (pChildren && k < nCount) {
      ShownMdiChildren(pChildren.get(), nCount);
      // Undoes the reversed order of the list: with 3 windows the top entry, k = 0, is child 2.
      // The check of k guards against windows that have gone since the list was built.
      pChildren[nCount - 1 - k]->ToTop(true);
    }
    return;
  }
  Unstack(nullptr, true);
  SelectMenuItem(rMenu, nId);
  // Written after the handler, which may itself run a popup and so set the result anew.
  pData->nExecuteResult = nId;
}

}  // namespace

void FreeWindowListTimer() {
  if (GlobalData* pData = GetGlobalData()) pData->pWindowListTimer.reset();
}

// ---- The frame window's menu messages -----------------------------------------------------

void HandleMenuMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pPopupStack) return;
  List& rStack = *pData->pPopupStack;
  switch (nMsg) {
    case win16::WM_INITMENU:
      // The handle comes in wParam. A menu that is already last on the stack is not activated a
      // second time.
      if (Menu* pMenu = FindMenu(wParam); pMenu && LastStacked() != pMenu) {
        ActivateMenu(*pMenu);
        static_cast<void>(rStack.Insert(pMenu));
      }
      break;
    case win16::WM_INITMENUPOPUP: {
      // A high word other than 0 marks the system menu, which is not handled here.
      if ((lParam >> 16) & 0xFFFF) break;
      Menu* pMenu = FindMenu(wParam);
      if (!pMenu || LastStacked() == pMenu) break;
      // Closes what is no longer on the path to the new popup. Going from File to Edit in a bar
      // deactivates File and stops at the bar, which holds Edit as a sub-menu.
      while (Menu* pLast = LastStacked()) {
        if (HasSubMenu(*pLast, wParam)) break;
        rStack.Remove(rStack.Count() - 1);
        DeactivateMenu(*pLast);
      }
      ActivateMenu(*pMenu);
      static_cast<void>(rStack.Insert(pMenu));
      // Lets WM_MENUSELECT recognise the item that opened this popup and pass over it.
      pData->hLastInitPopup = wParam;
      break;
    }
    case win16::WM_MENUSELECT: {
      // The low word of lParam holds the item flags, the high word the menu; wParam is the command
      // id, or the sub-menu's handle for a popup item.
      const auto nFlags = static_cast<uint16_t>(lParam & 0xFFFF);
      const auto hMenu = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
      const uint16_t hMain = MainWindowHandle();
      // A minimised main window with no menu open has nothing to highlight.
      if (hMain && win16::IsIconic(hMain) && !rStack.Count()) break;
      pData->pHighlightMenu = nullptr;
      pData->nHighlightId = 0;
      // These values together mean that the menu was closed, so the open menus are deactivated,
      // the innermost first.
      if (nFlags == 0xFFFF && !hMenu) {
        Unstack(nullptr, true);
        break;
      }
      const bool bPopupItem = (nFlags & win16::MF_POPUP) != 0;
      if (bPopupItem && wParam == pData->hLastInitPopup) break;
      pData->hLastInitPopup = 0;
      Menu* pItemMenu = nullptr;
      uint16_t nId = 0;
      // Items of the system menu and separators, whose id is 0, have no item of the library to
      // look up.
      if (!(nFlags & win16::MF_SYSMENU) && wParam) {
        if (bPopupItem) {
          if (Menu* pMenu = FindMenu(hMenu)) {
            nId = ItemOfSubMenu(*pMenu, wParam);
            if (nId) pItemMenu = pMenu;
          }
        } else {
          pItemMenu = FindMenuCommand(wParam, nId);
        }
      }
      const bool bLibrarySubMenu = bPopupItem && FindMenu(wParam);
      if (pItemMenu) {
        // Skipped for an item that opens a library sub-menu: that sub-menu may be on the stack
        // above this menu and would be deactivated while still open.
        if (!bLibrarySubMenu) MakeLast(*pItemMenu);
        pData->pHighlightMenu = pItemMenu;
        pData->nHighlightId = nId;
        // The current item is set only while the handler runs, whereas the highlighted one above
        // stays until the next selection or command.
        pData->pCurMenu = pItemMenu;
        pData->nCurItemId = nId;
        pItemMenu->OnHighlight();
        pData->pCurMenu = nullptr;
        pData->nCurItemId = 0;
      } else {
        Menu* pMenu = FindMenu(hMenu);
        if (pMenu && !bLibrarySubMenu) MakeLast(*pMenu);
        // With no item to name, the innermost open menu is still told, and no current item is set.
        if (Menu* pLast = LastStacked()) pLast->OnHighlight();
      }
      break;
    }
    case win16::WM_COMMAND: {
      uint16_t nId = 0;
      if (Menu* pMenu = FindMenuCommand(wParam, nId)) SelectCommand(*pMenu, nId);
      pData->pHighlightMenu = nullptr;
      pData->nHighlightId = 0;
      break;
    }
    default: break;
  }
  static_cast<void>(hWnd);
  FlushDeferredReleases();
}

intptr_t HandleMenuChar(uint8_t cChar, uint16_t nFlags, uint16_t hMenu) {
  // Answering 0 leaves the character to the default handling of Windows.
  if (nFlags & win16::MF_SYSMENU) return 0;
  Menu* pMenu = FindMenu(hMenu);
  if (!pMenu) return 0;
  char aChar[2] = {static_cast<char>(cChar), 0};
  // Both characters are raised to upper case by Windows, so the comparison ignores case for
  // accented letters of its character set too.
  win16::AnsiUpperBuff(aChar, 1);
  for (uint16_t i = 0; i < pMenu->GetItemCount(); ++i) {
    const String& rText = pMenu->GetItemRecord(i)->aText;
    const char* p = rText.GetStr();
    const uint32_t nLen = rText.Len();
    // Written as n + 1 < nLen so that an empty text doesn't underflow and a '~' at the very end is
    // not read past.
    for (uint32_t n = 0; n + 1 < nLen; ++n) {
      if (p[n] != '~') continue;
      if (p[n + 1] == '~') {
        ++n;  // a literal tilde
        continue;
      }
      char aMnemonic[2] = {p[n + 1], 0};
      win16::AnsiUpperBuff(aMnemonic, 1);
      // The first match in menu order wins. The answer needs the native position, which can be one
      // higher than the item's.
      if (aMnemonic[0] == aChar[0])
        return static_cast<intptr_t>(static_cast<uint32_t>(pMenu->NativePos(i)) |
                                     (uint32_t{win16::MNC_EXECUTE} << 16));
    }
  }
  return 0;
}

// ---- Popup execution ----------------------------------------------------------------------

uint16_t PopupMenu::Execute(const Point& rPos) {
  return Track(static_cast<int16_t>(rPos.X()), static_cast<int16_t>(rPos.Y()));
}

// An estimate from the system look, used only to place the popup. With a menu height of 18 a
// separator counts 7 and a text item 18; an item with an image alone is measured.
int32_t PopupMenu::PopupHeight() const {
  const int32_t nMenu = GetSystemLook().nMenuHeight;
  int32_t nHeight = 0;
  for (uint16_t i = 0; i < GetItemCount(); ++i) {
    const MenuItemRecord* pItem = GetItemRecord(i);
    if (pItem->nType == MENUITEM_SEPARATOR)
      nHeight += nMenu / 3 + 1;
    else if (pItem->nType == MENUITEM_IMAGE)
      nHeight += MeasureMenuItem(*pItem, nullptr).Height();
    else
      nHeight += nMenu;
  }
  return nHeight;
}

uint16_t PopupMenu::ExecuteInRect(const Rectangle& rRect, uint16_t nFlags) {
  const SystemLook& rLook = GetSystemLook();
  const Point aPos =
      PopupPosition(rRect, PopupHeight(), nFlags, rLook.aWorkArea[1], rLook.aWorkArea[3]);
  return Track(static_cast<int16_t>(aPos.X()), static_cast<int16_t>(aPos.Y()));
}

// Runs the popup and returns the id chosen. SelectCommand supplies that id through nExecuteResult,
// so the command must be handled before this method reads it.
uint16_t PopupMenu::Track(int16_t nX, int16_t nY) {
  GlobalData* pData = GetGlobalData();
  if (!pData || pData->bMenuMode || !GetItemCount()) return 0;
  pData->nExecuteResult = 0;
  pData->bMenuMode = 1;
  ++pData->nLoopCount;
  pData->pExecutePopup = this;
  // With the right button held down, or for a context menu, the popup follows that button, so the
  // right button can choose an item.
  const bool bRight = win16::GetKeyState(win16::VK_RBUTTON) < 0 || pData->bContextMenu;
  const uint16_t hMain = MainWindowHandle();
  win16::TrackPopupMenu(GetHandle(), bRight ? win16::TPM_RIGHTBUTTON : win16::TPM_LEFTBUTTON, nX,
                        nY, 0, hMain, nullptr);
  // Reset before the command is handled, so a select handler can run a popup of its own.
  pData->bMenuMode = 0;
  // Deactivates what is still open, so the handlers for closing run before the one for the
  // selection.
  Unstack(nullptr, true);
  // The chosen command waits in the queue: it is selected before the result is read.
  win16::MSG aMsg;
  // Looks without removing first: a low word other than 0 in lParam means the message comes from a
  // control, and it then stays in the queue.
  if (hMain &&
      win16::PeekMessage(&aMsg, hMain, win16::WM_COMMAND, win16::WM_COMMAND,
                         win16::PM_NOREMOVE | win16::PM_NOYIELD) &&
      (aMsg.lParam & 0xFFFF) == 0) {
    win16::PeekMessage(&aMsg, hMain, win16::WM_COMMAND, win16::WM_COMMAND,
                       win16::PM_REMOVE | win16::PM_NOYIELD);
    // Sent through the window's procedure like any other menu command, while pExecutePopup is
    // still set for the default handlers.
    win16::SendMessage(hMain, win16::WM_COMMAND, aMsg.wParam, aMsg.lParam);
  }
  pData->pExecutePopup = nullptr;
  return pData->nExecuteResult;
}

// ---- Owner-drawn items --------------------------------------------------------------------

Size MeasureMenuItem(const MenuItemRecord& rItem, Window*) {
  // For a check mark 14 wide, an image of 16 by 16 and a text of 40 by 16, the width is 14 + 8 +
  // 16 + 40 = 78 and the height 16 + 2 = 18. An image 20 high would give 24.
  const uint32_t nDims = win16::GetMenuCheckMarkDimensions();
  const Size aImage = rItem.aImage.IsEmpty() ? Size(0, 0) : rItem.aImage.GetSizePixel();
  win16::SIZE aText{0, 0};
  if (const uint16_t hDC = win16::GetDC(0)) {
    // The same font as in DrawMenuItemMessage, or the text would not fit its measured space.
    const uint16_t hOld = win16::SelectObject(hDC, win16::GetStockObject(win16::SYSTEM_FONT));
    win16::GetTextExtentPoint(hDC, rItem.aDrawText.GetStr(),
                              static_cast<int16_t>(rItem.aDrawText.Len()), &aText);
    win16::SelectObject(hDC, hOld);
    win16::ReleaseDC(0, hDC);
  }
  const int32_t nWidth = static_cast<int32_t>(nDims & 0xFFFF) + 8 + aImage.Width() + aText.cx;
  const int32_t nHeight = aText.cy < aImage.Height() ? aImage.Height() + 4 : aText.cy + 2;
  return Size(nWidth, nHeight);
}

void MeasureMenuItemMessage(intptr_t lParam) {
  auto* pMeasure = reinterpret_cast<win16::MEASUREITEMSTRUCT*>(lParam);
  // Neither 0 nor -1 is the address of a record; other values are taken as the one MakeNativeItem
  // passed.
  if (!pMeasure || !pMeasure->itemData || pMeasure->itemData == -1) return;
  const auto* pItem = reinterpret_cast<const MenuItemRecord*>(pMeasure->itemData);
  const Size aSize = MeasureMenuItem(*pItem, nullptr);
  pMeasure->itemWidth = static_cast<win16::UINT>(aSize.Width());
  pMeasure->itemHeight = static_cast<win16::UINT>(aSize.Height());
}

// Paints the whole item from its record: the background, the check mark, the image, then the text,
// each to the right of the last.
void DrawMenuItemMessage(intptr_t lParam) {
  auto* pDraw = reinterpret_cast<win16::DRAWITEMSTRUCT*>(lParam);
  if (!pDraw || !pDraw->itemData || pDraw->itemData == -1) return;
  const auto* pItem = reinterpret_cast<const MenuItemRecord*>(pDraw->itemData);
  const uint16_t hDC = pDraw->hDC;
  const bool bSelected = (pDraw->itemState & win16::ODS_SELECTED) != 0;
  const bool bGrayed = (pDraw->itemState & win16::ODS_GRAYED) != 0;
  const win16::RECT aRect = pDraw->rcItem;
  const uint16_t hBrush = win16::CreateSolidBrush(
      win16::GetSysColor(bSelected ? win16::COLOR_HIGHLIGHT : win16::COLOR_MENU));
  win16::FillRect(hDC, &aRect, hBrush);
  win16::DeleteObject(hBrush);
  // The check-mark column, with the system check mark centred in it.
  const uint32_t nDims = win16::GetMenuCheckMarkDimensions();
  const auto nCheckW = static_cast<int16_t>(nDims & 0xFFFF);
  const auto nCheckH = static_cast<int16_t>(nDims >> 16);
  const int16_t nHeight = static_cast<int16_t>(aRect.bottom - aRect.top);
  if (pDraw->itemState & win16::ODS_CHECKED) {
    const uint16_t hCheck =
        win16::LoadBitmap(0, reinterpret_cast<const char*>(uintptr_t{win16::OBM_CHECK}));
    if (hCheck) {
      const uint16_t hMemDC = win16::CreateCompatibleDC(hDC);
      const uint16_t hOld = win16::SelectObject(hMemDC, hCheck);
      win16::BitBlt(hDC, static_cast<int16_t>(aRect.left + 1),
                    static_cast<int16_t>(aRect.top + (nHeight - nCheckH) / 2), nCheckW, nCheckH,
                    hMemDC, 0, 0, win16::SRCCOPY);
      win16::SelectObject(hMemDC, hOld);
      win16::DeleteDC(hMemDC);
      win16::DeleteObject(hCheck);
    }
  }
  // The check column is left free for unchecked items too, so images and texts line up down the
  // menu.
  int16_t nX = static_cast<int16_t>(aRect.left + nCheckW + 2);
  if (!pItem->aImage.IsEmpty()) {
    const Size aImage = pItem->aImage.GetSizePixel();
    DrawImageEntry(hDC, Point(nX, aRect.top + (nHeight - aImage.Height()) / 2), pItem->aImage,
                   bGrayed ? IMAGE_DRAW_DISABLED : 0);
    nX = static_cast<int16_t>(nX + aImage.Width() + 2);
  }
  if (pItem->aDrawText.Len()) {
    const uint16_t hOldFont = win16::SelectObject(hDC, win16::GetStockObject(win16::SYSTEM_FONT));
    const win16::COLORREF nText = win16::GetSysColor(bSelected ? win16::COLOR_HIGHLIGHTTEXT
                                                     : bGrayed ? win16::COLOR_GRAYTEXT
                                                               : win16::COLOR_MENUTEXT);
    const win16::COLORREF nOldText = win16::SetTextColor(hDC, nText);
    // Keeps the background filled above from being painted over behind the letters.
    const win16::INT nOldMode = win16::SetBkMode(hDC, win16::TRANSPARENT);
    win16::RECT aText = aRect;
    aText.left = nX;
    win16::DrawText(hDC, pItem->aDrawText.GetStr(), static_cast<int16_t>(pItem->aDrawText.Len()),
                    &aText, win16::DT_SINGLELINE | win16::DT_VCENTER);
    // The device context came with the message and was not created here, so its settings are put
    // back as they were found.
    win16::SetBkMode(hDC, nOldMode);
    win16::SetTextColor(hDC, nOldText);
    win16::SelectObject(hDC, hOldFont);
  }
}
