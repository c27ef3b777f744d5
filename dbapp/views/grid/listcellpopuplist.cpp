/*
 * Turns events in the list into calls on the owning cell: closing keys and a lost focus become
 * close requests, a selection becomes EntrySelected. For a close request the cell calls back into
 * Request, which records it.
 */
#include "views/grid/listcellpopuplist.h"

#include "views/grid/listcellwindow.h"

ListCellPopupList::ListCellPopupList(Window* pNewParent, ListCellWindow& rCell)
    : ListBox(pNewParent, WB_BORDER), rOwner(rCell) {}

bool ListCellPopupList::Request(bool bBack) {
  // Keeps the first request's wish: after Escape asked for the focus back, a focus loss that
  // follows cannot withdraw it.
  if (bRequested) return false;
  bRequested = 1;
  bGiveFocusBack = bBack ? 1 : 0;
  return true;
}

void ListCellPopupList::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& r = rEvent.aKeyCode;
  const uint16_t nCode = r.GetCode();
  const bool bCloses = ((nCode == KEY_F1 + 3 || nCode == KEY_RETURN) && !r.IsShift() && !r.IsCtrl()) ||
                       (nCode == KEY_ESCAPE && !r.IsCtrl());
  if (bCloses) {
    rOwner.RequestClose(true);
    return;
  }
  ListBox::KeyInput(rEvent);
}

void ListCellPopupList::LoseFocus() {
  ListBox::LoseFocus();
  rOwner.RequestClose(false);
}

void ListCellPopupList::Select() {
  ListBox::Select();
  rOwner.EntrySelected();
}
