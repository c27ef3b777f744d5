/*
 * Keeps the list as a child that fills the floating window's whole output area after each resize.
 */
#include "views/grid/listcellpopup.h"

#include "views/grid/listcellpopuplist.h"

ListCellPopup::ListCellPopup(Window* pNewParent, ListCellWindow& rCell)
    : FloatingWindow(pNewParent, 0), pList(std::make_unique<ListCellPopupList>(this, rCell)) {
  pList->Show();
}

// Defined here because the unique_ptr needs the complete ListCellPopupList to delete it.
ListCellPopup::~ListCellPopup() = default;

void ListCellPopup::Resize() {
  FloatingWindow::Resize();
  pList->SetPositionAndSize(Point(0, 0), GetOutputSizePixel());
}
