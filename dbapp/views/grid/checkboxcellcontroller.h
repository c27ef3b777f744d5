// CheckBoxCellController: drives a CheckBoxCellWindow; changed while its state differs from
// the state saved when the cell was filled.
#pragma once

#include "views/grid/cellcontroller.h"

class CheckBoxCellWindow;

class CheckBoxCellController final : public CellController {
 public:
  explicit CheckBoxCellController(CheckBoxCellWindow* pCell);

  CheckBoxCellWindow& GetCell() const;
  bool HasChanged() const override;
  void ResetChanged() override;
  void SetChangeLink(const Link& rLink) override;
};
