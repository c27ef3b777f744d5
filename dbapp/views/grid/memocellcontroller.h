// MemoCellController: drives a MemoCellWindow. Left and Home leave the cell only from the
// start of the caret's paragraph, Right and End only from the end of the text, both with
// nothing selected; every other key leaves.
#pragma once

#include "views/grid/cellcontroller.h"

class CellEditEngine;
class MemoCellWindow;

class MemoCellController final : public CellController {
 public:
  explicit MemoCellController(MemoCellWindow* pCell);

  MemoCellWindow& GetCell() const;
  bool HasChanged() const override;
  void ResetChanged() override;
  bool AllowsLeave(const KeyEvent& rEvent) const override;
  void SetChangeLink(const Link& rLink) override;

  // Whether a horizontal key (Left, Home, Right, End) leaves the editor; any other does.
  static bool EngineAllowsLeave(const CellEditEngine& rEngine, uint16_t nCode);
};
