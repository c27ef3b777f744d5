// DataCellBinding: the cells of the data grid. It makes, once, a check box cell and a text
// cell on the grid's data window with their controllers, and answers the grid's
// ControllerForCell and InitCell by the column's field type: a boolean column (type 6) is
// edited by the check box, every other one by the text cell, and nothing is edited unless the
// grid edits and stands on a record that is not deleted.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/countedobject.h"

class BrowseBox;
class BrowseMemoCellWindow;
class CellController;
class CheckBoxCellController;
class CheckBoxCellWindow;
class DataCellSource;
class FieldDataDragSource;
class MemoCellController;

constexpr uint16_t DATACELL_TYPE_TEXT = 1;
constexpr uint16_t DATACELL_TYPE_BOOLEAN = 6;
// The column alignments of item 245.
constexpr uint16_t DATACELL_ALIGN_CENTER = 2;
constexpr uint16_t DATACELL_ALIGN_RIGHT = 3;

class DataCellBinding {
 public:
  DataCellBinding(BrowseBox& rGrid, DataCellSource& rSource, FieldDataDragSource& rDrag);
  ~DataCellBinding();

  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) const;
  void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) const;

  CheckBoxCellWindow& GetCheckBox() const { return *pCheckBox; }
  BrowseMemoCellWindow& GetMemo() const { return *pMemo; }
  CellController& GetCheckBoxController() const;
  CellController& GetMemoController() const;

  // The text cell's limit for an engine column of that length: none for 0 (not known) and
  // for lengths the 16-bit limit cannot hold, so that a long text is never cut.
  static uint16_t MaxTextLenOf(uint32_t nEngineLength);

 private:
  DataCellSource& rCells;
  std::unique_ptr<CheckBoxCellWindow> pCheckBox;
  std::unique_ptr<BrowseMemoCellWindow> pMemo;
  CountedRef<CheckBoxCellController> xCheckBox;
  CountedRef<MemoCellController> xMemo;
};
