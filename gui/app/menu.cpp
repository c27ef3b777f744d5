/*
 * Holds menu items as records and carries their insertion, removal and visible changes into a
 * native menu, from which the checked and disabled states are read back. The command table leads
 * from an item's native command id to its menu and item id, and a separate list leads from
 * accelerator keys to the same pair. A selection sets the library-wide current menu and item,
 * applies the automatic check and runs OnSelect, whose handlers come from the menu's own chain or
 * else from the executing popup or the application menu. Several global pointers refer to menus
 * without owning them, so a dying menu must take itself out of them.
 */
#include "app/menu.h"

#include <new>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/timer.h"
#include "foundation/bitmap.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/windowtype.h"
#include "kutils/keyedtable.h"

namespace {

// What the command table keeps under an item's native command id.
struct MenuCommand {
  // Not owned: DeleteRecord takes the entry out of the table and frees it together with its item,
  // so the pointer does not outlive the menu's records.
  Menu* pMenu;
  uint16_t nId;
};

// A function code outranks the full code: as soon as one side has one, only the functions are
// compared. Functions 3 and 3 match whatever their full codes, and 3 against 0 differs even with
// equal full codes.
bool SameAccelKey(const KeyCode& rA, const KeyCode& rB) {
  const uint16_t nA = rA.GetFunction(), nB = rB.GetFunction();
  if (nA || nB) return nA == nB;
  return rA.GetFullCode() == rB.GetFullCode();
}

// After a change of an accelerator key or a sub-menu, or a removal, in any menu.
void RebuildMenuAccel() {
  // Works only while a table exists, so menus can be filled before the first BuildMenuAccelerator
  // without building anything. The application menu is walked from the top, since the changed menu
  // may be one of its sub-menus.
  GlobalData* pData = GetGlobalData();
  if (pData && pData->pMenuAccel && pData->pAppMenu) BuildMenuAccelerator(pData->pAppMenu);
}

// The item resource's text for an item without help id when the application asks for it.
const char kNoHelpIdText[] = "(no help id)";

// A sub-menu read from an item resource; the item owns it.
struct NestedPopup {
  NestedPopup() = default;
  // PopupMenu reads its own items from the resource, so nested sub-menus are read by recursion. On
  // failed allocation p is null and the item is left without a sub-menu.
  explicit NestedPopup(const ResourceId& rId) : p(new (std::nothrow) PopupMenu(rId)) {}
  std::unique_ptr<PopupMenu> p;
};

struct ItemBitmap {
  ItemBitmap() = default;
  explicit ItemBitmap(const ResourceId& rId) : aBitmap(rId) {}
  Bitmap aBitmap;
};

// One menu item resource, read in its order.
struct ItemResource {
  ItemResource() = default;
  // The flag word tells which values follow; a value whose bit is unset is not in the stream and
  // its member keeps the default. Each present value must be read, used or not, or the ones after
  // it would be read from the wrong place.
  explicit ItemResource(const ResourceId& rId) {
    ResourceValueReader aReader(rId, WindowType::MenuItem);
    uint16_t nFlags = 0, nWord = 0;
    // Without a flag word bRead stays false, by which ReadResource knows to pass over this item.
    if (!aReader.ReadShort(nFlags)) return;
    // The low byte alone decides: 0x0001 makes a separator, 0x0100 does not. The checked and
    // disabled words below are read in the same way.
    if ((nFlags & 0x0001) && aReader.ReadShort(nWord)) bSeparator = (nWord & 0xFF) != 0;
    if (nFlags & 0x0002) aReader.ReadShort(nId);
    if (nFlags & 0x0004) aReader.ReadShort(nBits);
    if (nFlags & 0x0008) aReader.ReadString(aText);
    if (nFlags & 0x0010) {
      ItemBitmap aBitmap;
      if (aReader.ReadEmbedded(aBitmap)) aImage = Image(aBitmap.aBitmap);
      // Set even when the bitmap could not be read: the item is then still inserted as an image
      // item, with an empty image.
      bImage = true;
    }
    if (nFlags & 0x0020) aReader.ReadString(aHelpText);
    if (nFlags & 0x0040) aReader.ReadLong(nHelpId);
    uint16_t nOptions = 0;
    if (Application* pApp = Application::GetApplication()) pApp->GetResourceOptions(nOptions);
    // Option bit 0x0001 puts the placeholder over any text read for an item without help id. Bit
    // 0x0002 comes second and wins: with both set the text ends up empty.
    if ((nOptions & 0x0001) && !nHelpId) aHelpText = String(kNoHelpIdText);
    if (nOptions & 0x0002) aHelpText = String();
    if (nFlags & 0x0080) aReader.ReadEmbedded(aAccelKey);
    if ((nFlags & 0x0200) && aReader.ReadShort(nWord)) bChecked = (nWord & 0xFF) != 0;
    if ((nFlags & 0x0400) && aReader.ReadShort(nWord)) bDisabled = (nWord & 0xFF) != 0;
    // The sub-menu stands last in the resource although its flag bit is lower than those of the
    // two states before it.
    if (nFlags & 0x0100) aReader.ReadEmbedded(aPopup);
    bRead = true;
  }
  bool bRead = false;
  bool bSeparator = false;
  bool bImage = false;
  bool bChecked = false;
  bool bDisabled = false;
  // An item whose resource names no id gets 1 and not 0, because FindItem finds nothing under 0.
  uint16_t nId = 1;
  uint16_t nBits = 0;
  uint32_t nHelpId = 0;
  String aText;
  String aHelpText;
  Image aImage;
  KeyCode aAccelKey;
  NestedPopup aPopup;
};

}  // namespace

MenuItemRecord::MenuItemRecord() = default;
MenuItemRecord::~MenuItemRecord() = default;

MenuAccelerator::MenuAccelerator() = default;
// The list holds plain pointers, so the entries are deleted here; the menus they point to are not
// owned.
MenuAccelerator::~MenuAccelerator() {
  while (aEntries.Count()) delete static_cast<Entry*>(aEntries.Remove(aEntries.Count() - 1));
}

Menu::Menu(bool bBar) : bMenuBar(bBar ? 1 : 0) { MakeNative(); }

// The delegated constructor has made the native menu by the time the items are copied, and each
// copied item is inserted into it at once.
Menu::Menu(bool bBar, const Menu& rMenu) : Menu(bBar) { CopyFrom(rMenu); }

Menu::Menu(bool bBar, const ResourceId& rId) : Menu(bBar) { ReadResource(rId); }

Menu::~Menu() {
  GlobalData* pData = GetGlobalData();
  if (pData) {
    // Detached from its roles first (the frame gets its empty menu back, or none); off the
    // popup stack without deactivation.
    if (pData->pAppMenu == this) Application::SetAppMenu(nullptr);
    if (pData->pWindowMenu == this) pData->pWindowMenu = nullptr;
    if (pData->pWindowListMenu == this) {
      pData->pWindowListMenu = nullptr;
      // -1 goes with the missing list menu: no start position is left that could refer to items of
      // this one.
      pData->nWindowListStart = -1;
      if (pData->pWindowListTimer) pData->pWindowListTimer->Stop();
    }
    if (pData->pExecutePopup == this) pData->pExecutePopup = nullptr;
    if (pData->pCurMenu == this) pData->pCurMenu = nullptr;
    if (pData->pHighlightMenu == this) pData->pHighlightMenu = nullptr;
    // Menus stacked above this one go off with it. The search beforehand matters: without it, a
    // menu that is not on the stack would empty the whole stack.
    if (List* pStack = pData->pPopupStack.get();
        pStack && pStack->GetPos(this) != LIST_ENTRY_NOTFOUND)
      while (pStack->Count() && pStack->Remove(pStack->Count() - 1) != this) {
      }
    if (pData->pMenuAccel) {
      MenuAccelerator& r = *pData->pMenuAccel;
      // Only this menu's entries are taken out, and the rest of the table stays usable. Going from
      // the end keeps the positions still to be visited unchanged by a removal.
      for (uint32_t i = r.aEntries.Count(); i-- > 0;)
        if (static_cast<MenuAccelerator::Entry*>(r.aEntries.GetObject(i))->pMenu == this)
          delete static_cast<MenuAccelerator::Entry*>(r.aEntries.Remove(i));
    }
  }
  DestroyNative();
  // DeleteRecord also frees the command ids, so FindMenuCommand no longer yields this menu. A
  // sub-menu owned by a record dies with it and passes through this same destructor.
  while (aItems.Count())
    DeleteRecord(static_cast<MenuItemRecord*>(aItems.Remove(aItems.Count() - 1)));
}

Menu& Menu::operator=(const Menu& rMenu) {
  // Clear would otherwise empty the source before it is copied.
  if (this == &rMenu) return *this;
  Clear();
  CopyFrom(rMenu);
  return *this;
}

// CopyItem first lets the new item point to the source's own sub-menu; here a deep copy, made by
// the same route through the PopupMenu constructor, takes its place and is owned by the new item.
void Menu::CopyFrom(const Menu& rMenu) {
  for (uint16_t i = 0; i < rMenu.GetItemCount(); ++i) {
    CopyItem(rMenu, i);
    const MenuItemRecord* pSource = rMenu.Item(i);
    MenuItemRecord* pItem = Item(static_cast<uint16_t>(GetItemCount() - 1));
    if (pSource->pPopup && pItem && pItem->nType != MENUITEM_SEPARATOR) {
      std::unique_ptr<PopupMenu> pCopy(new (std::nothrow) PopupMenu(*pSource->pPopup));
      // SetPopupMenu takes no ownership, so the record receives the copy afterwards, and only if
      // it really points to it.
      SetPopupMenu(pItem->nId, pCopy.get());
      if (pItem->pPopup == pCopy.get()) pItem->pOwnedPopup = std::move(pCopy);
    }
  }
  nMarkedItemId = rMenu.nMarkedItemId;
  // The chains are copied oldest first, so that the copy runs them in the same order.
  for (int k = 0; k < kChainCount; ++k) {
    HandlerChain& rSource = const_cast<HandlerChain&>(rMenu.aChains[k]);
    // Popping reverses the order, so each chain goes through a second one. With C on top of B and
    // A, aKeep gives back A, B, C, and pushing them in that order puts C on top again in both
    // menus. The source is empty for a moment but ends as it was.
    HandlerChain aKeep;
    while (!rSource.IsEmpty()) aKeep.Push(rSource.Pop());
    while (!aKeep.IsEmpty()) {
      const Link aLink = aKeep.Pop();
      rSource.Push(aLink);
      aChains[k].Push(aLink);
    }
  }
}

void Menu::ReadResource(const ResourceId& rId) {
  ResourceValueReader aReader(rId, WindowType::Menu);
  uint16_t nFlags = 0;
  if (!aReader.ReadShort(nFlags)) return;
  if (nFlags & 0x0001) {
    uint16_t nCount = 0;
    aReader.ReadShort(nCount);
    for (uint16_t i = 0; i < nCount; ++i) {
      ItemResource aRes;
      // A failed read ends the items, but those already inserted stay, and the title and marked
      // item are still tried.
      if (!aReader.ReadEmbedded(aRes)) break;
      if (!aRes.bRead) continue;
      if (aRes.bSeparator) {
        InsertSeparator();
        continue;
      }
      if (!aRes.bImage)
        InsertItem(aRes.nId, aRes.aText, aRes.nBits);
      else if (aRes.aText.Len())
        InsertItem(aRes.nId, aRes.aText, aRes.aImage, aRes.nBits);
      else
        InsertItem(aRes.nId, aRes.aImage, aRes.nBits);
      MenuItemRecord* pItem = FindItem(aRes.nId);
      // The settings may go only to the item just appended. If id 5 is already taken, FindItem
      // gives the earlier item and the new one is left without help, key, states and sub-menu. Id
      // 0 or a failed insertion ends here too.
      if (!pItem || Item(static_cast<uint16_t>(GetItemCount() - 1)) != pItem) continue;
      pItem->aHelpText = aRes.aHelpText;
      pItem->nHelpId = aRes.nHelpId;
      if (aRes.aAccelKey.GetFullCode() || aRes.aAccelKey.eFunc)
        SetAccelKey(aRes.nId, aRes.aAccelKey);
      if (aRes.bChecked) CheckItem(aRes.nId, true);
      if (aRes.bDisabled) EnableItem(aRes.nId, false);
      if (aRes.aPopup.p) {
        SetPopupMenu(aRes.nId, aRes.aPopup.p.get());
        // Ownership is handed over after SetPopupMenu has entered the plain pointer; without this
        // line the sub-menu would die with aRes at the end of the round.
        pItem->pOwnedPopup = std::move(aRes.aPopup.p);
      }
    }
  }
  String aTitle;
  // The title is read for a menu bar too and then dropped, because the marked item's id follows it
  // in the resource.
  if ((nFlags & 0x0002) && aReader.ReadString(aTitle) && !bMenuBar) aText = aTitle;
  if (nFlags & 0x0004) aReader.ReadShort(nMarkedItemId);
}

MenuItemRecord* Menu::Item(uint16_t nPos) const {
  return static_cast<MenuItemRecord*>(aItems.GetObject(nPos));
}

const MenuItemRecord* Menu::GetItemRecord(uint16_t nPos) const { return Item(nPos); }

// The first of several items with the same id wins. Id 0 finds nothing, and separators, which are
// made with id 0, are passed over in any case. pPos is written only on success.
MenuItemRecord* Menu::FindItem(uint16_t nId, uint16_t* pPos) const {
  if (!nId) return nullptr;
  for (uint32_t i = 0; i < aItems.Count(); ++i) {
    auto* pItem = static_cast<MenuItemRecord*>(aItems.GetObject(i));
    if (pItem->nId == nId && pItem->nType != MENUITEM_SEPARATOR) {
      if (pPos) *pPos = static_cast<uint16_t>(i);
      return pItem;
    }
  }
  return nullptr;
}

// Creates the record, its command id and its place in the list, but nothing native: the caller
// does that next. Null means that nothing was left behind.
MenuItemRecord* Menu::NewItem(uint16_t nId, uint16_t nType, const String& rText,
                              const Image& rImage, uint16_t nBits, uint16_t& rnPos) {
  GlobalData* pData = GetGlobalData();
  auto* pItem = new (std::nothrow) MenuItemRecord;
  if (!pItem) return nullptr;
  pItem->nId = nId;
  pItem->nType = nType;
  pItem->aText = rText;
  pItem->aImage = rImage;
  pItem->nBits = nBits;
  if (nType != MENUITEM_SEPARATOR && pData && pData->pCommandTable) {
    auto* pCommand = new (std::nothrow) MenuCommand{this, nId};
    if (pCommand) {
      // A result of 0 means the table did not take the command, which is then freed here. The item
      // itself is kept, just without a command id.
      pItem->nCommandId = pData->pCommandTable->InsertUnique(pCommand);
      if (!pItem->nCommandId) delete pCommand;
    }
  }
  // The clamped position goes back to the caller, so that the native insertion uses the same one:
  // with 3 items, a wish for 65535 becomes 3.
  if (rnPos > aItems.Count()) rnPos = static_cast<uint16_t>(aItems.Count());
  if (!aItems.Insert(pItem, rnPos)) {
    DeleteRecord(pItem);
    return nullptr;
  }
  return pItem;
}

// Undoes what NewItem set up. The record must already be out of aItems, or never have got in, as
// the list is not touched here.
void Menu::DeleteRecord(MenuItemRecord* pItem) {
  if (!pItem) return;
  GlobalData* pData = GetGlobalData();
  if (pItem->nCommandId && pData && pData->pCommandTable)
    delete static_cast<MenuCommand*>(pData->pCommandTable->Remove(pItem->nCommandId));
  if (pItem->bRegistryId && pData && pData->pRegistry) pData->pRegistry->Remove(pItem->nId);
  delete pItem;
}

void Menu::InsertItem(uint16_t nId, const String& rText, uint16_t nBits, uint16_t nPos) {
  if (MenuItemRecord* pItem = NewItem(nId, MENUITEM_TEXT, rText, Image(), nBits, nPos))
    InsertNative(*pItem, nPos, true, 0);
  AfterVisibleChange();
}

void Menu::InsertItem(uint16_t nId, const Image& rImage, uint16_t nBits, uint16_t nPos) {
  if (MenuItemRecord* pItem = NewItem(nId, MENUITEM_IMAGE, String(), rImage, nBits, nPos))
    InsertNative(*pItem, nPos, true, 0);
  AfterVisibleChange();
}

void Menu::InsertItem(uint16_t nId, const String& rText, const Image& rImage, uint16_t nBits,
                      uint16_t nPos) {
  if (MenuItemRecord* pItem = NewItem(nId, MENUITEM_IMAGETEXT, rText, rImage, nBits, nPos))
    InsertNative(*pItem, nPos, true, 0);
  AfterVisibleChange();
}

void Menu::InsertSeparator(uint16_t nPos) {
  // A menu bar takes no separators, so a bar copied from a popup can have fewer items than its
  // source.
  if (bMenuBar) return;
  if (!NewItem(0, MENUITEM_SEPARATOR, String(), Image(), 0, nPos)) return;
  InsertNativeSeparator(nPos);
  bHasSeparator = 1;
}

void Menu::RemoveItem(uint16_t nPos) {
  MenuItemRecord* pItem = Item(nPos);
  if (!pItem) return;
  // The native item goes while the record still exists and its position is still valid in the
  // list.
  RemoveNative(*pItem, nPos);
  aItems.Remove(nPos);
  if (!pItem->pPopup && pItem->nId == nMarkedItemId) nMarkedItemId = 0;
  DeleteRecord(pItem);
  // Comes after the record has left the list, so that the rebuilt table cannot contain its key or
  // those of its sub-menu.
  RebuildMenuAccel();
  AfterVisibleChange();
}

void Menu::Clear() {
  while (GetItemCount()) RemoveItem(static_cast<uint16_t>(GetItemCount() - 1));
}

// A sub-menu is shared here, not copied: both items then point to the same PopupMenu and the new
// one does not own it. Whoever calls this directly must keep that sub-menu alive.
void Menu::CopyItem(const Menu& rMenu, uint16_t nSourcePos, uint16_t nPos) {
  const MenuItemRecord* pSource = rMenu.Item(nSourcePos);
  if (!pSource) return;
  if (pSource->nType == MENUITEM_SEPARATOR) {
    InsertSeparator(nPos);
    return;
  }
  if (nPos > GetItemCount()) nPos = GetItemCount();
  MenuItemRecord* pItem =
      NewItem(pSource->nId, pSource->nType, pSource->aText, pSource->aImage, pSource->nBits, nPos);
  if (!pItem) return;
  pItem->nHelpId = pSource->nHelpId;
  pItem->aHelpText = pSource->aHelpText;
  pItem->aAccelKey = pSource->aAccelKey;
  pItem->pPopup = pSource->pPopup;
  InsertNative(*pItem, nPos, true, 0);
  // The checked state (0x0008) and disabled state (0x0002) are not in the record, so they are
  // fetched from the source's native menu and set once the new native item exists.
  const uint16_t nSourceState = rMenu.PosState(nSourcePos);
  if (nSourceState & 0x0008) CheckNative(nPos, true);
  if (nSourceState & 0x0002) EnableNative(nPos, false);
  if (pItem->aAccelKey.GetFullCode() || pItem->pPopup) RebuildMenuAccel();
  AfterVisibleChange();
}

uint16_t Menu::GetItemId(uint16_t nPos) const {
  const MenuItemRecord* pItem = Item(nPos);
  return pItem ? pItem->nId : 0;
}

uint16_t Menu::GetItemPos(uint16_t nId) const {
  uint16_t nPos = MENU_ITEM_NOTFOUND;
  return FindItem(nId, &nPos) ? nPos : MENU_ITEM_NOTFOUND;
}

uint16_t Menu::GetItemType(uint16_t nPos) const {
  const MenuItemRecord* pItem = Item(nPos);
  return pItem ? pItem->nType : 0;
}

// One current pair serves the whole library, so a menu that is not the current one answers 0, even
// if it has an item with that id.
uint16_t Menu::GetCurItemId() const {
  GlobalData* pData = GetGlobalData();
  return pData && pData->pCurMenu == this ? pData->nCurItemId : 0;
}

void Menu::SetPopupMenu(uint16_t nId, PopupMenu* pMenu) {
  uint16_t nPos = 0;
  MenuItemRecord* pItem = FindItem(nId, &nPos);
  if (!pItem || pItem->pPopup == pMenu) return;
  MenuItemRecord aOld;
  aOld.pPopup = pItem->pPopup;
  aOld.nId = pItem->nId;
  pItem->pPopup = pMenu;
  ReplaceNative(aOld, *pItem, nPos);
  // The former sub-menu, if owned, is deleted only after the native item has been replaced. Its
  // destructor removes its accelerator entries, and the rebuild then adds those of the new one.
  if (pItem->pOwnedPopup && pItem->pOwnedPopup.get() != pMenu) pItem->pOwnedPopup.reset();
  RebuildMenuAccel();
  AfterVisibleChange();
}

PopupMenu* Menu::GetPopupMenu(uint16_t nId) const {
  const MenuItemRecord* pItem = FindItem(nId);
  return pItem ? pItem->pPopup : nullptr;
}

void Menu::SetAccelKey(uint16_t nId, const KeyCode& rKeyCode) {
  uint16_t nPos = 0;
  MenuItemRecord* pItem = FindItem(nId, &nPos);
  if (!pItem) return;
  const bool bChanged = !SameAccelKey(pItem->aAccelKey, rKeyCode);
  // Stored and shown even if SameAccelKey finds no change, since two keys with the same function
  // can still differ in their full codes. Only the table rebuild is spared.
  pItem->aAccelKey = rKeyCode;
  ModifyNative(*pItem, nPos);
  if (bChanged) RebuildMenuAccel();
}

KeyCode Menu::GetAccelKey(uint16_t nId) const {
  const MenuItemRecord* pItem = FindItem(nId);
  return pItem ? pItem->aAccelKey : KeyCode();
}

void Menu::CheckItem(uint16_t nId, bool bCheck) {
  uint16_t nPos = 0;
  MenuItemRecord* pItem = FindItem(nId, &nPos);
  if (!pItem) return;
  // A group is the unbroken run of radio items around this one; a separator, another kind of item
  // or the end of the menu bounds it. With items 0 to 3 in a group and 1 checked, checking 3 looks
  // at 2, then at 1, unchecks 1 and leaves the search below out.
  if (bCheck && (pItem->nBits & MIB_RADIOCHECK) && (pItem->nBits & MIB_AUTOCHECK)) {
    // One checked item in the group: the first checked one above, else below, goes off.
    auto IsRadio = [this](uint16_t n) {
      const MenuItemRecord* p = Item(n);
      return p && p->nType != MENUITEM_SEPARATOR && (p->nBits & MIB_RADIOCHECK);
    };
    auto IsChecked = [this](uint16_t n) { return (PosState(n) & 0x0008) != 0; };
    bool bFound = false;
    for (uint16_t n = nPos; n-- > 0 && IsRadio(n);)
      if (IsChecked(n)) {
        CheckNative(n, false);
        bFound = true;
        break;
      }
    for (uint16_t n = static_cast<uint16_t>(nPos + 1); !bFound && IsRadio(n); ++n)
      if (IsChecked(n)) {
        CheckNative(n, false);
        break;
      }
  }
  CheckNative(nPos, bCheck);
  AfterVisibleChange();
}

uint16_t Menu::PosState(uint16_t nPos) const {
  const uint16_t nState = NativeState(NativePos(nPos));
  // 0xFFFF reports that there is no state. Passed on as it is, it would have every bit set and
  // read as both checked and disabled; as 0 it reads as unchecked and enabled.
  return nState == 0xFFFF ? 0 : nState;
}

bool Menu::IsItemChecked(uint16_t nId) const {
  uint16_t nPos = 0;
  return FindItem(nId, &nPos) && (PosState(nPos) & 0x0008);
}

void Menu::EnableItem(uint16_t nId, bool bEnable) {
  uint16_t nPos = 0;
  if (!FindItem(nId, &nPos)) return;
  EnableNative(nPos, bEnable);
  AfterVisibleChange();
}

// An unknown id counts as not enabled, although an item without a native state counts as enabled.
bool Menu::IsItemEnabled(uint16_t nId) const {
  uint16_t nPos = 0;
  return FindItem(nId, &nPos) && !(PosState(nPos) & 0x0002);
}

void Menu::SetItemText(uint16_t nId, const String& rText) {
  uint16_t nPos = 0;
  MenuItemRecord* pItem = FindItem(nId, &nPos);
  if (!pItem) return;
  pItem->aText = rText;
  ModifyNative(*pItem, nPos);
  AfterVisibleChange();
}

String Menu::GetItemText(uint16_t nId) const {
  const MenuItemRecord* pItem = FindItem(nId);
  return pItem ? pItem->aText : String();
}

void Menu::SetItemImage(uint16_t nId, const Image& rImage) {
  uint16_t nPos = 0;
  MenuItemRecord* pItem = FindItem(nId, &nPos);
  if (!pItem) return;
  pItem->aImage = rImage;
  ModifyNative(*pItem, nPos);
  AfterVisibleChange();
}

Image Menu::GetItemImage(uint16_t nId) const {
  const MenuItemRecord* pItem = FindItem(nId);
  return pItem ? pItem->aImage : Image();
}

void Menu::SetHelpText(uint16_t nId, const String& rText) {
  if (MenuItemRecord* pItem = FindItem(nId)) pItem->aHelpText = rText;
}

// Not const because a fetched text is stored in the item. An empty answer leaves the item as it
// was, so the next call asks again.
String Menu::GetHelpText(uint16_t nId) {
  MenuItemRecord* pItem = FindItem(nId);
  if (!pItem) return String();
  // An item without a text of its own asks the application's help once, by its help id.
  if (!pItem->aHelpText.Len() && pItem->nHelpId)
    if (Help* pHelp = GetAppHelp()) pItem->aHelpText = pHelp->GetHelpText(pItem->nHelpId);
  return pItem->aHelpText;
}

void Menu::SetHelpId(uint16_t nId, uint32_t nHelpId) {
  if (MenuItemRecord* pItem = FindItem(nId)) pItem->nHelpId = nHelpId;
}

uint32_t Menu::GetHelpId(uint16_t nId) const {
  const MenuItemRecord* pItem = FindItem(nId);
  return pItem ? pItem->nHelpId : 0;
}

// A chain whose Run returns true ends the search. Otherwise the executing popup's chain, or with
// none executing the application menu's, runs with this menu as its argument, so one handler at
// the top can serve all sub-menus. Only one of the two is asked.
void Menu::RunDefault(int nKind) {
  if (aChains[nKind].Run(this)) return;
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  Menu* pOther = pData->pExecutePopup ? static_cast<Menu*>(pData->pExecutePopup) : pData->pAppMenu;
  if (pOther && pOther != this) pOther->aChains[nKind].Run(this);
}

void Menu::OnActivate() { RunDefault(kActivate); }

void Menu::OnDeactivate() {
  RunDefault(kDeactivate);
  GlobalData* pData = GetGlobalData();
  // A closing sub-menu leaves the status help alone; it is hidden when the application menu or the
  // executing popup itself closes.
  if (!pData || (this != pData->pAppMenu && this != pData->pExecutePopup)) return;
  if (pData->bStatusHelp) {
    pData->bStatusHelp = 0;
    if (Application* pApp = Application::GetApplication()) pApp->HideHelpStatus();
  }
}

void Menu::OnHighlight() {
  RunDefault(kHighlight);
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  const String aHelp = GetHelpText(GetCurItemId());
  // Once a text has been shown, empty ones are passed on too, so that moving from an item with
  // help to one without clears the old text. Before the first text nothing is sent.
  if (aHelp.Len() || pData->bStatusHelp) {
    pData->bStatusHelp = 1;
    if (Application* pApp = Application::GetApplication()) pApp->ShowHelpStatus(aHelp);
  }
}

void Menu::OnSelect() { RunDefault(kSelect); }

void Menu::OnHelpRequest(const HelpEvent& rEvent) {
  const uint16_t nId = GetCurItemId();
  if (rEvent.nMode & HELPMODE_BALLOON) {
    const String aHelp = GetHelpText(nId);
    // The rectangle has the asked position as both corners. Balloon and the other modes are
    // separate bits, so one request can do both.
    ShowQuickHelp(Rectangle(rEvent.aPos, rEvent.aPos), aHelp, String(), 0);
  }
  if (rEvent.nMode & (HELPMODE_CONTEXT | HELPMODE_EXTENDED)) {
    if (Help* pHelp = GetAppHelp()) {
      const uint32_t nHelpId = GetHelpId(nId);
      pHelp->Start(nHelpId ? nHelpId : HELP_ID_INDEX);
    }
  }
}

void RequestMenuHelp(Menu& rMenu, uint16_t nId, const Point& rPos, uint16_t nMode) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  // The item asked about is the menu's current one while its handler runs.
  Menu* pOldMenu = pData->pCurMenu;
  const uint16_t nOldId = pData->nCurItemId;
  pData->pCurMenu = &rMenu;
  pData->nCurItemId = nId;
  HelpEvent aEvent;
  aEvent.aPos = rPos;
  aEvent.nMode = nMode;
  rMenu.OnHelpRequest(aEvent);
  // The former pair is put back rather than cleared, so a handler already running for another item
  // still finds its own item current afterwards.
  pData->pCurMenu = pOldMenu;
  pData->nCurItemId = nOldId;
}

MenuBar::MenuBar() : Menu(true) {}
MenuBar::MenuBar(const Menu& rMenu) : Menu(true, rMenu) {}
MenuBar::MenuBar(const ResourceId& rId) : Menu(true, rId) {}
MenuBar::~MenuBar() = default;

PopupMenu::PopupMenu() : Menu(false) {}
PopupMenu::PopupMenu(const Menu& rMenu) : Menu(false, rMenu) {
  // Menu's copy knows nothing of the title, which only another popup can supply.
  if (const auto* pPopup = dynamic_cast<const PopupMenu*>(&rMenu)) aText = pPopup->aText;
}
PopupMenu::PopupMenu(const ResourceId& rId) : Menu(false, rId) {}
PopupMenu::~PopupMenu() = default;

PopupMenu& PopupMenu::operator=(const Menu& rMenu) {
  Menu::operator=(rMenu);
  return *this;
}

// Finds the popup's top left corner: under the rectangle or above it, or at its lower right corner
// if the menu is too high for both sides. Only the vertical space is weighed.
Point PopupPosition(const Rectangle& rRect, int32_t nHeight, uint16_t nFlags, int32_t nWorkTop,
                    int32_t nWorkBottom) {
  const int32_t nAbove = rRect.Top() - nWorkTop, nBelow = nWorkBottom - rRect.Bottom();
  // A negative right or bottom (an empty rectangle) is not taken.
  const int32_t nRight = rRect.Right() >= 0 ? rRect.Right() : rRect.Left();
  const int32_t nBottom = rRect.Bottom() >= 0 ? rRect.Bottom() : rRect.Top();
  if (nHeight > nAbove && nHeight > nBelow) return Point(nRight, nBottom);
  // Without the flag the menu goes up only if it does not fit below and there is more room above.
  // With work area 0 to 600, rectangle 200 to 220 and height 150, above is 200 and below 380: it
  // opens down at 220, but with POPUPMENU_EXECUTE_UP it opens up at 200 - 150 = 50, since it fits
  // there.
  const bool bUp = (nFlags & POPUPMENU_EXECUTE_UP) ? (nAbove >= nBelow || nAbove >= nHeight)
                                                   : (nBelow < nAbove && nBelow < nHeight);
  return bUp ? Point(rRect.Left(), rRect.Top() - nHeight) : Point(rRect.Left(), nBottom);
}

bool PopupMenu::IsInExecute() {
  GlobalData* pData = GetGlobalData();
  return pData && pData->bMenuMode;
}

namespace {

// An item's own key is entered before those of its sub-menu, in item order, and this order decides
// which of several equal keys DispatchMenuAccelerator tries first. False means out of memory and
// ends the whole walk.
bool AddAccelEntries(MenuAccelerator& rAccel, Menu& rMenu, int nDepth) {
  // A sub-menu that holds one of its own menus would loop.
  if (nDepth > 32) return true;
  for (uint16_t i = 0; i < rMenu.GetItemCount(); ++i) {
    const MenuItemRecord* pItem = rMenu.GetItemRecord(i);
    if (pItem->nType == MENUITEM_SEPARATOR) continue;
    if (pItem->aAccelKey.GetFullCode()) {
      auto* pEntry =
          new (std::nothrow) MenuAccelerator::Entry{pItem->aAccelKey, &rMenu, pItem->nId};
      if (!pEntry || !rAccel.aEntries.Insert(pEntry)) {
        delete pEntry;
        return false;
      }
    }
    if (pItem->pPopup && !AddAccelEntries(rAccel, *pItem->pPopup, nDepth + 1)) return false;
  }
  return true;
}

}  // namespace

// The old table goes first, and a new one is installed only if complete: a half-filled one is
// dropped with pAccel. RebuildMenuAccel then does nothing until this is called directly again. A
// null menu just frees the table.
void BuildMenuAccelerator(Menu* pMenu) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  pData->pMenuAccel.reset();
  if (!pMenu) return;
  std::unique_ptr<MenuAccelerator> pAccel(new (std::nothrow) MenuAccelerator);
  if (pAccel && AddAccelEntries(*pAccel, *pMenu, 0)) pData->pMenuAccel = std::move(pAccel);
}

void FreeMenuAccelerator() {
  if (GlobalData* pData = GetGlobalData()) pData->pMenuAccel.reset();
}

// Sets the current item, applies its automatic check and calls the menu's OnSelect.
void SelectMenuItem(Menu& rMenu, uint16_t nId) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  pData->pCurMenu = &rMenu;
  pData->nCurItemId = nId;
  // An id that is not in the menu gives no record, so the automatic check is skipped, but OnSelect
  // still runs.
  const uint16_t nPos = rMenu.GetItemPos(nId);
  if (const MenuItemRecord* pItem = rMenu.GetItemRecord(nPos);
      pItem && (pItem->nBits & MIB_AUTOCHECK)) {
    // A plain automatic item toggles. A radio item can only be turned on, so choosing the checked
    // one again does not leave its group without a choice.
    if (!(pItem->nBits & MIB_RADIOCHECK))
      rMenu.CheckItem(nId, !rMenu.IsItemChecked(nId));
    else if (!rMenu.IsItemChecked(nId))
      rMenu.CheckItem(nId, true);
  }
  rMenu.OnSelect();
  pData->pCurMenu = nullptr;
  pData->nCurItemId = 0;
}

bool DispatchMenuAccelerator(const KeyCode& rKeyCode) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pMenuAccel) return false;
  const List& rEntries = pData->pMenuAccel->aEntries;
  for (uint32_t i = 0; i < rEntries.Count(); ++i) {
    const auto* pEntry = static_cast<const MenuAccelerator::Entry*>(rEntries.GetObject(i));
    // A disabled item does not use up the key: a later entry with the same key can still take it.
    if (!SameAccelKey(pEntry->aKeyCode, rKeyCode) || !pEntry->pMenu->IsItemEnabled(pEntry->nId))
      continue;
    // The handler may change menus and so replace the table. Menu and id are taken from the entry
    // before the call, and the loop is left right after it without touching the list again.
    SelectMenuItem(*pEntry->pMenu, pEntry->nId);
    return true;
  }
  return false;
}

Menu* FindMenu(uint16_t hMenu) {
  GlobalData* pData = GetGlobalData();
  return pData && pData->pMenuTable && hMenu ? static_cast<Menu*>(pData->pMenuTable->Get(hMenu))
                                             : nullptr;
}

// rnId is written only if the command is found; otherwise the caller's value stays.
Menu* FindMenuCommand(uint16_t nCommandId, uint16_t& rnId) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pCommandTable) return nullptr;
  const auto* pCommand = static_cast<const MenuCommand*>(pData->pCommandTable->Get(nCommandId));
  if (!pCommand) return nullptr;
  rnId = pCommand->nId;
  return pCommand->pMenu;
}

void FreeResourceMenu() {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pResourceMenu) return;
  // Set as no application menu first.
  if (pData->pAppMenu == pData->pResourceMenu.get()) Application::SetAppMenu(nullptr);
  pData->pResourceMenu.reset();
}
