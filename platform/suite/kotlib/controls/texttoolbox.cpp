/*
 * Gives a tool box text buttons in one radio group, found by id: CheckItem needs an id inserted
 * before, and GetCheckedItemId walks the items for the checked one.
 */
#include "kotlib/controls/texttoolbox.h"

TextToolBox::TextToolBox(Window* pParentWindow, uint16_t nWinStyle)
    : ToolBox(pParentWindow, nWinStyle) {
  SetButtonType(TOOLBOX_BUTTON_TEXT);
}

bool TextToolBox::InsertItem(uint16_t nId, const String& rText) {
  // Id 0 is refused because GetCheckedItemId returns 0 for none.
  if (nId == 0 || GetItemPos(nId) != TOOLBOX_ITEM_NOTFOUND) return false;
  // One radio group: the tool box keeps one of them checked.
  ToolBox::InsertItem(nId, rText, TIB_AUTOCHECK | TIB_RADIOCHECK);
  return true;
}

bool TextToolBox::CheckItem(uint16_t nId) {
  if (GetItemPos(nId) == TOOLBOX_ITEM_NOTFOUND) return false;
  SetItemState(nId, TOOLBOXSTATE_CHECK);
  return true;
}

uint16_t TextToolBox::GetCheckedItemId() const {
  for (uint16_t n = 0; n < GetItemCount(); ++n)
    if (GetItemState(GetItemId(n)) == TOOLBOXSTATE_CHECK) return GetItemId(n);
  return 0;
}
