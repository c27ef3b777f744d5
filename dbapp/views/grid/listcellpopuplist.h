// ListCellPopupList: the list of a list cell's popup. F4 and Return (without Shift and Ctrl)
// and Escape (without Ctrl) ask the cell to close the popup and take the focus back; losing
// the focus asks it to close without. It keeps the pending request: only the first one counts
// until the close has run.
#pragma once

#include <cstdint>

#include "controls/listbox.h"

class ListCellWindow;

class ListCellPopupList final : public ListBox {
 public:
  ListCellPopupList(Window* pNewParent, ListCellWindow& rCell);

  // False when a request is pending already (it stays as it is).
  bool Request(bool bGiveFocusBack);
  void ClearRequest() { bRequested = bGiveFocusBack = 0; }

  uint8_t bRequested = 0;
  uint8_t bGiveFocusBack = 0;

  void KeyInput(const KeyEvent& rEvent) override;
  void LoseFocus() override;
  void Select() override;

 private:
  ListCellWindow& rOwner;
};
