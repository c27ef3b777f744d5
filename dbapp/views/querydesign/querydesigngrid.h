// QueryDesignGrid: the lower half of the query design window: one column per grid record
// (QueryGridModel) and ten rows: field, table, sort, visible and six criteria rows, each cell
// edited in place: the field, table and sort rows by list cells, the visible row by a check
// box, the criteria rows by an edit. Fields arrive by double click or by a drop from a table
// window; a tool box left of the horizontal scroll bar switches to the SQL text view.
//
// The grid and its data window measure text in twips (the font is the library's standard
// font of kind 2 at size 6 in that unit); the browse box takes pixels, so measured widths and
// heights are converted before they reach it, and the spacing added to them is in pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/imagelist.h"
#include "kutils/countedobject.h"
#include "views/grid/editbrowsebox.h"
#include "views/querydesign/querygridmodel.h"

class CheckBoxCellController;
class CheckBoxCellWindow;
class Edit;
class EditCellController;
class EditListCellWindow;
class ListBoxCellController;
class QueryDesignWindow;
class ToolBox;

// The grid's rows.
constexpr int32_t QGRID_ROW_FIELD = 0;
constexpr int32_t QGRID_ROW_TABLE = 1;
constexpr int32_t QGRID_ROW_SORT = 2;
constexpr int32_t QGRID_ROW_VISIBLE = 3;
constexpr int32_t QGRID_ROW_CRITERIA = 4;  // the first of six
constexpr int32_t QGRID_ROWS = 10;

// The browse box's mode: with the row highlighted until a title is pressed, then with column
// selection until a press elsewhere.
constexpr uint16_t QGRID_MODE = 0x339;
constexpr uint16_t QGRID_STYLE = 4;
constexpr uint16_t QGRID_ROW_LABELS = 15719;  // six labels separated by ";"
constexpr uint16_t QGRID_SORT_ENTRIES = 15720;  // none;ascending;descending
constexpr uint16_t QGRID_MENU = 15603;
constexpr uint16_t QGRID_ENTRY_DELETE = 5713;
constexpr uint16_t QGRID_MSG_NOT_FOUND = 15610;  // an entry or alias typed that is not listed
constexpr uint16_t QGRID_VIEW_DESIGN = 12228;
constexpr uint16_t QGRID_VIEW_TEXT = 12229;

class QueryDesignGrid final : public EditBrowseBox, public QueryGridModel {
 public:
  QueryDesignGrid(Window* pParentWindow, QueryDesignWindow& rNewOwner);
  ~QueryDesignGrid() override;

  ToolBox& GetToolBox() const { return *pToolBox; }
  Edit& GetCriterionEdit() const;
  CheckBoxCellWindow& GetVisibleBox() const { return *pVisible; }
  EditListCellWindow& GetFieldCell() const { return *pFieldCell; }
  EditListCellWindow& GetTableCell() const { return *pTableCell; }
  EditListCellWindow& GetSortCell() const { return *pSortCell; }
  // The row the browse box last positioned the grid on.
  int32_t GetPositionedRow() const { return nPositionedRow; }
  // The pixel width of a column given nothing, and given a field.
  int32_t EmptyColumnWidth() const;
  int32_t FieldColumnWidth(const QueryFieldDesc& rField) const;
  // The label of a row: the token min(row, 5) of the row labels.
  String RowLabel(int32_t nRow) const;
  // What selecting a tool box item does.
  void SwitchView(uint16_t nItemId);

  // ---- EditBrowseBox ----
  void InitializeGrid() override;
  void LayoutNavigationArea(int32_t& rX, int32_t nHeight) override;
  String GetCellText(int32_t nRow, uint16_t nColumnId) const override;
  int32_t CellTextWidth(int32_t nRow, uint16_t nColumnId) const override;
  void DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect) override;
  void DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) override;
  void CellChanged() override;
  bool SaveCell() override;
  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) override;
  void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) override;
  bool IsRowAvailable(int32_t nRow) override;

  // ---- Window ----
  void KeyInput(const KeyEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;

 protected:
  // ---- QueryGridModel ----
  void ColumnInserted(uint16_t nColumnId) override;
  void ColumnRemoved(uint16_t nColumnId) override;
  void ColumnsCleared() override;
  void FieldReceived(uint16_t nColumnId) override;
  void CurrentColumnChanged() override;

 private:
  int32_t Pixels(int32_t nTwips) const;
  int32_t TextTwips(const String& rText) const;
  // Column ids follow the records: after an insertion or removal the columns are made again.
  void RebuildColumns();
  void StopEditing();
  // The column under a point of the box, 0 for none or the label column.
  uint16_t DataColumnAt(const Point& rPos) const;
  void RedrawColumn(uint16_t nColumnId);
  bool SaveFieldRow(QueryFieldDesc& rField, uint16_t nColumnId);
  bool SaveTableRow(QueryFieldDesc& rField);
  int32_t ToolBoxSelectHdl(ToolBox* pBox);

  QueryDesignWindow& rOwner;
  std::unique_ptr<Edit> pCriterion;
  std::unique_ptr<CheckBoxCellWindow> pVisible;
  std::unique_ptr<EditListCellWindow> pFieldCell;
  std::unique_ptr<EditListCellWindow> pTableCell;
  std::unique_ptr<EditListCellWindow> pSortCell;
  CountedRef<EditCellController> xCriterion;
  CountedRef<CheckBoxCellController> xVisible;
  CountedRef<ListBoxCellController> xField;
  CountedRef<ListBoxCellController> xTable;
  CountedRef<ListBoxCellController> xSort;
  std::unique_ptr<ToolBox> pToolBox;
  String aRowLabels;
  String aSortEntries;
  ImageList aChecks;  // the check box images of the visible row
  std::vector<int32_t> aWidths;  // pixels, one a record
  int32_t nPositionedRow = -1;
  bool bBuilt = false;  // the browse box knows the columns
  bool bFilling = false;  // a cell is being filled: no change to report
};
