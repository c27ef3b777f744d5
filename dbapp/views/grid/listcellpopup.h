// ListCellPopup: the floating window that drops down below a list cell with its list.
#pragma once

#include <memory>

#include "app/floatingwindow.h"

class ListCellPopupList;
class ListCellWindow;

class ListCellPopup final : public FloatingWindow {
 public:
  ListCellPopup(Window* pNewParent, ListCellWindow& rCell);
  ~ListCellPopup() override;

  ListCellPopupList& GetList() const { return *pList; }

  void Resize() override;

 private:
  std::unique_ptr<ListCellPopupList> pList;
};
