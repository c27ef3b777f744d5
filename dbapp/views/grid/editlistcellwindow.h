// EditListCellWindow: a list cell whose edit part is a single-line Edit.
#pragma once

#include "views/grid/listcellwindow.h"

class Edit;

class EditListCellWindow final : public ListCellWindow {
 public:
  EditListCellWindow(Window* pNewParent, uint16_t nNewStyle);

  Edit& GetEdit() const;
  void SetCellText(const String& rText) override;
  String GetCellText() const override;
};
