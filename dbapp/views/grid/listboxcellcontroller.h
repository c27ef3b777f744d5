// ListBoxCellController: drives an EditListCellWindow through its Edit. While the popup list
// has the focus no cursor key leaves the cell; otherwise Left and Right leave as in an
// EditCellController, and every other key leaves.
#pragma once

#include "views/grid/cellcontroller.h"

class EditListCellWindow;

class ListBoxCellController final : public CellController {
 public:
  explicit ListBoxCellController(EditListCellWindow* pCell);

  EditListCellWindow& GetCell() const;
  bool HasChanged() const override;
  void ResetChanged() override;
  bool AllowsLeave(const KeyEvent& rEvent) const override;
  void SetChangeLink(const Link& rLink) override;
};
