// DataBrowseControl: the data grid of the database module, an edit browse box whose rows are
// the records of a cursor object. Grid rows are translated into the cheapest engine cursor
// move (short steps relatively, long jumps absolutely); the record count is learnt as the
// engine sees more rows and is never computed in advance except where the user asks for the
// end (Last, New record, a typed number beyond the known rows).
//
// In edit mode an empty append row follows the last record. Typing into it starts a new
// record, which keeps its row while a fresh append row shows below it; leaving the row writes
// the record (insert or update), Escape drops its changes, Delete removes the selected rows.
//
// A record navigation bar sits left of the horizontal scroll bar: first, previous, a position
// field, next, last, new record, and a count text of the selected records and the count.
//
// The look of the grid is kept in the browsed object's format items: the columns' titles and
// widths, the table's font and row height. Widths the user drags or fits are stored there at
// once; context menus on a column title and on the handle column open the format dialogs.
// Rows, a column or a cell can be dragged out as a text that names them (DataDragFormats).
//
// Record editing lives in databrowsecontrol_edit.cpp, the navigation bar in
// databrowsecontrol_nav.cpp, columns, fonts, menus and drags in databrowsecontrol_columns.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/imagebutton.h"
#include "foundation/font.h"
#include "kutils/countedobject.h"
#include "tbeengine.h"
#include "views/grid/datacellbinding.h"
#include "views/grid/datacellsource.h"
#include "views/grid/editbrowsebox.h"
#include "views/grid/fielddatadragsource.h"

class Accelerator;
class ItemSet;
class PopupMenu;
class RowSelection;
class TbeCursor;
class TbxCursorObject;
class TbxDataObject;
struct UserEvent;

// The navigation parts, as state ids.
enum DataNavigationPart : uint16_t {
  DATANAV_FIRST = 1,
  DATANAV_PREVIOUS = 2,
  DATANAV_NEXT = 3,
  DATANAV_LAST = 4,
  DATANAV_NEW = 5,
  DATANAV_POSITION = 6,
};

// The browse mode words of the data grid.
constexpr uint16_t DATAGRID_MODE_EDIT = 571;
constexpr uint16_t DATAGRID_MODE_BROWSE = 59;
constexpr uint16_t DATAGRID_MODE_FORWARDONLY = 0x800;
// The module's messages of the grid.
constexpr uint16_t DATAGRID_MSG_BADNUMBER = 15600;
constexpr uint16_t DATAGRID_MSG_REQUIRED = 15601;
constexpr uint16_t DATAGRID_MSG_DELETE = 15610;
// The slots the grid refreshes while editing (save record, undo).
constexpr uint16_t DATAGRID_SLOT_SAVE = 5505;
constexpr uint16_t DATAGRID_SLOT_UNDO = 5701;
// The context menus of a column title and of the handle column, and their entries.
constexpr uint16_t DATAGRID_MENU_TABLE = 15601;
constexpr uint16_t DATAGRID_MENU_COLUMN = 15602;
constexpr uint16_t DATAGRID_ENTRY_FORMAT = 12132;
constexpr uint16_t DATAGRID_ENTRY_COLUMN_WIDTH = 12133;
constexpr uint16_t DATAGRID_ENTRY_ROW_HEIGHT = 12134;
constexpr uint16_t DATAGRID_ENTRY_DELETE = 12135;
// The drags out of the grid (DataDragFormats).
enum DataDragKind : uint16_t { DATADRAG_ROWS = 1, DATADRAG_FIELD = 2, DATADRAG_FIELDDATA = 3 };

class DataBrowseControl : public EditBrowseBox,
                          public DataCellSource,
                          public FieldDataDragSource {
 public:
  // What the grid knows of a column: from the engine's description, with the field type,
  // the numeric subtype, the alignment, whether it is required and its number format key.
  struct ColumnInfo {
    uint16_t nId = 0;
    uint16_t nType = 0;
    uint32_t nSubtype = 0;
    uint16_t nAlignment = 0;
    bool bRequired = false;
    bool bTextFormat = false;
  };

  DataBrowseControl(Window* pNewParent, TbxCursorObject* pNewCursor);
  ~DataBrowseControl() override;

  // ---- Rows and cursor moves ----
  virtual void Reload();
  int32_t PositionCursor(int32_t nRow, bool bAbsolute);
  void SetFinalCount(int32_t nCount);
  virtual void RecordCountChanged();
  virtual void UpdatePositionText();
  virtual void RefreshState(uint16_t nId);
  void UpdateAllStates();
  // The name of the current column and its value in the current record; no value without a
  // record buffer, an empty name without a current column.
  const TbeValue* GetCurrentColumnValue(String& rName) const;
  bool GetCurrentColumnName(String& rName) const;

  TbxCursorObject* GetCursorObject() const { return xCursor.Get(); }
  int32_t GetFinalCount() const { return nFinalCount; }
  int32_t GetCursorRow() const { return nCursorRow; }
  int32_t GetSeekRow() const { return nSeekRow; }
  int32_t GetCurrentRecordRow() const { return nCurrentRecordRow; }
  bool IsNewRecord() const { return bNewRecord != 0; }
  bool CanMoveBack() const { return bBackwardMoves != 0; }
  bool IsAppendRow(int32_t nRow) const;
  const TbeRowRef& GetCurrentRowBuffer() const { return xCurrentRow; }
  const TbeRowRef& GetCurrentRecordBuffer() const { return xCurrentRecord; }
  const TbeRowRef& GetAppendRowBuffer() const { return xAppendRow; }
  const ColumnInfo* FindColumnInfo(uint16_t nColumnId) const;
  const RowSelection* GetSelectionSnapshot() const { return pSelectionSnapshot.get(); }
  const std::vector<uint16_t>& GetStateIds() const { return aStateIds; }
  // The cell windows and controllers the grid edits with.
  const DataCellBinding& GetCells() const { return *pCells; }

  // ---- Record editing ----
  virtual bool WriteRecord();
  virtual void UndoRecord();
  bool CheckRequiredFields();
  void DeleteMarkedRows();
  uint16_t GetRequiredColumn() const { return nRequiredColumn; }

  // ---- Columns, fonts and format dialogs ----
  // The base font with the table's font items applied (height from twips).
  Font BuildFont(const Font& rBase) const;
  // The four format dialogs, each applied on OK.
  void EditColumnFormat(uint16_t nColumnId);
  void EditColumnWidth(uint16_t nColumnId);
  void EditTableFormat();
  void EditRowHeight();
  // The context menu at a point of the box (its pixels); false when the point has none.
  bool ShowContextMenu(const Point& rPos);
  // Runs a drag out of the grid now from the press cell; false when none started.
  bool ExecuteDataDrag(uint16_t nDrag);
  void SetPressCell(int32_t nRow, uint16_t nColumnId) {
    nPressRow = nRow;
    nPressColumn = nColumnId;
  }

  // ---- Navigation bar ----
  void MoveToRow(int32_t nRow);
  void GoToTypedRecord();
  ImageButton& GetNavButton(uint16_t nPart);
  Edit& GetPositionField() { return aPosition; }
  FixedText& GetCountText() { return aCount; }
  // Runs a button of the bar as its click does.
  void PressNavButton(uint16_t nPart);

  // ---- DataCellSource ----
  bool IsEditMode() const override { return bEditMode != 0; }
  bool IsCursorOpen() const override;
  bool HasCurrentRecord() const override { return static_cast<bool>(xCurrentRecord); }
  bool IsCurrentRecordDeleted() const override;
  uint16_t GetFieldType(uint16_t nColumnId) const override;
  uint16_t GetFieldAlignment(uint16_t nColumnId) const override;
  const TbeValue* GetCurrentValue(uint16_t nColumnId) const override;
  const EngineColumn* GetEngineColumn(uint16_t nColumnId) const override;
  String GetEditText(uint16_t nColumnId) const override;
  void StartFieldDataDrag(int32_t nRow, uint16_t nColumnId) override;

  // ---- Edit browse box ----
  void InitializeGrid() override;
  void LayoutNavigationArea(int32_t& rX, int32_t nHeight) override;
  String GetCellText(int32_t nRow, uint16_t nColumnId) const override;
  int32_t CellTextWidth(int32_t nRow, uint16_t nColumnId) const override;
  void DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect) override;
  void DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) override;
  uint16_t GetRowIndicator(int32_t nRow) const override;
  bool CommitOnLeave(uint16_t nLeaveFlags) override;
  void CellChanged() override;
  bool SaveCell() override;
  bool IsRowModified() const override;
  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) override;
  void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) override;
  bool IsRowAvailable(int32_t nRow) override;
  void PrepareRows(int32_t nCount, int32_t nFirstRow) override;
  void AfterCursorMove() override;
  void SelectionChanged() override;
  void DataMouseButtonDown(const BrowseMouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;
  int32_t PreNotify(NotifyEvent& rEvent) override;
  void ColumnResized(uint16_t nColumnId) override;
  int32_t FittingColumnWidth(uint16_t nColumnId) const override;
  void Command(const CommandEvent& rEvent) override;

 protected:
  // What the user chose in a context menu (0 for none).
  virtual uint16_t ExecuteMenu(PopupMenu& rMenu, const Point& rPos);
  // The size dialog on rValue (tenths of a millimetre); true on OK with the new value.
  virtual bool RunSizeDialog(bool bRowHeight, int32_t& rValue);
  // The format dialog over a copy of the set; its output set on OK, else null.
  virtual std::unique_ptr<ItemSet> RunFormatDialog(const ItemSet& rSet, uint16_t nPageBits,
                                                   bool bTable);
  // The drag itself with the pointers' styles and the option bits; the drop action.
  virtual uint16_t RunDrag(uint16_t nMove, uint16_t nCopy, uint16_t nLink, uint16_t nOptions);
  void CountAllRecords();
  TbxDataObject* DataObject() const;
  void PostDrag(uint16_t nDrag);
  // The engine cursor's move; every move of the grid goes through here.
  virtual bool MoveEngineCursor(uint16_t nMode, int32_t nOffset);
  // The columns of the row description as grid columns, with what the grid knows of each.
  virtual void SetupColumns();
  // The engine's error of the cursor object shown, kind 1 (writing).
  void ShowEngineError(const TbeStatus& rStatus);
  // A message of the module with the column's name; the delete question's answer.
  virtual void ShowMessage(uint16_t nResId, const String& rArgument);
  virtual bool AskDelete();
  std::vector<ColumnInfo>& GetColumnInfos() { return aColumnInfos; }
  std::vector<uint16_t>& StateIds() { return aStateIds; }

 private:
  TbeCursor* Cursor() const;
  bool HasCapability(uint16_t nKey) const;
  int32_t RecordsSeen() const;
  bool IsAfterLast() const;
  bool IsBeforeFirst() const;
  void MoveToLastFallback();
  // The grid's row count brought in line with the records the cursor has seen.
  void SyncRowCount();
  // The engine cursor stands on the grid row (a positioning fallback may have put it on
  // another record).
  bool IsRowReached(int32_t nRow) const;
  void TakeCurrentRow();
  void RepaintHandle(int32_t nRow);
  String DisplayText(const TbeValue* pValue, uint16_t nColumnId, const Color** ppColor) const;
  bool StoreCellText(TbeValue& rValue, const ColumnInfo& rInfo, const String& rText,
                     uint16_t nColumnId);
  void RemoveRequest(UserEvent*& rpEvent);
  static String NumberText(int64_t n);
  void StoreColumnWidth(uint16_t nColumnId, int32_t nPixel) const;
  int32_t DragRequestHdl(void*);
  int32_t ColumnRequestHdl(void*);
  int32_t RecordRequestHdl(void*);
  int32_t NavClickHdl(void* pButton);
  int32_t PositionFocusHdl(void*);
  int32_t PositionLoseFocusHdl(void*);
  int32_t PositionSelectHdl(void*);

  CountedRef<TbxCursorObject> xCursor;
  TbeRowRef xCurrentRow;
  int32_t nSeekRow = -1;
  int32_t nCursorRow = -1;
  TbeRowRef xCurrentRecord;
  TbeRowRef xAppendRow;
  int32_t nCurrentRecordRow = -1;
  uint8_t bChangedState = 0;
  uint8_t bEditMode = 0;
  uint8_t bNewRecord = 0;
  int32_t nFinalCount = -1;
  std::unique_ptr<Accelerator> pPositionAccel;
  uint8_t bSeeking = 0;
  std::unique_ptr<DataCellBinding> pCells;
  int32_t nPressRow = -1;
  uint16_t nPressColumn = 0;
  uint16_t nRequiredColumn = 0;
  UserEvent* pDragRequest = nullptr;
  uint16_t nDragKind = 0;
  UserEvent* pColumnRequest = nullptr;
  UserEvent* pRecordRequest = nullptr;
  std::unique_ptr<RowSelection> pSelectionSnapshot;
  uint8_t bBackwardMoves = 1;
  std::vector<uint16_t> aStateIds;
  ImageButton aFirst;
  ImageButton aPrevious;
  Edit aPosition;
  FixedText aCount;
  ImageButton aNext;
  ImageButton aLast;
  ImageButton aNew;
  std::vector<ColumnInfo> aColumnInfos;
  TbeColumnListRef xColumns;
};
