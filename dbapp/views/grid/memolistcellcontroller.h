// MemoListCellController: drives a MemoListCellWindow through its text cell. While the popup
// list has the focus neither the cursor keys nor Home and End leave the cell; otherwise the
// horizontal keys leave as in a MemoCellController, and every other key leaves.
#pragma once

#include "views/grid/cellcontroller.h"

class MemoListCellWindow;

class MemoListCellController final : public CellController {
 public:
  explicit MemoListCellController(MemoListCellWindow* pCell);

  MemoListCellWindow& GetCell() const;
  bool HasChanged() const override;
  void ResetChanged() override;
  bool AllowsLeave(const KeyEvent& rEvent) const override;
  void SetChangeLink(const Link& rLink) override;
};
