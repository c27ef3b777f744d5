// EditCellController: drives a single-line Edit. Left leaves the cell only from position 0,
// Right only from the end of the text, both with nothing selected.
#pragma once

#include "views/grid/cellcontroller.h"

class Edit;

class EditCellController final : public CellController {
 public:
  explicit EditCellController(Edit* pEdit);

  Edit& GetEdit() const;
  bool HasChanged() const override;
  void ResetChanged() override;
  bool AllowsLeave(const KeyEvent& rEvent) const override;
  void SetChangeLink(const Link& rLink) override;

  // Whether a horizontal key leaves an Edit: Left at position 0, Right at the end, nothing
  // selected; any other key does.
  static bool EditAllowsLeave(const Edit& rEdit, uint16_t nCode);
};
