// ListCellButton: the drop-down button of a list cell, showing the system's combo-box arrow.
// A press opens or closes the cell's popup.
#pragma once

#include "controls/imagebutton.h"

class ListCellWindow;

class ListCellButton final : public ImageButton {
 public:
  ListCellButton(Window* pNewParent, ListCellWindow& rCell);

  void SelfDrawnButtonDown(const Point& rPos) override;

 private:
  // The system's combo-box arrow bitmap (OBM_COMBO).
  static Image ComboArrow();

  ListCellWindow& rOwner;
};
