// MemoListCellWindow: a list cell whose edit part is a text cell (MemoCellWindow).
#pragma once

#include "views/grid/listcellwindow.h"

class MemoCellWindow;

class MemoListCellWindow final : public ListCellWindow {
 public:
  MemoListCellWindow(Window* pNewParent, uint16_t nNewStyle);

  MemoCellWindow& GetMemo() const;
  void SetCellText(const String& rText) override;
  String GetCellText() const override;
};
