// EditBrowseBox: the browse box with editing in place, the base of the module's tabular
// editors. The current cell is edited by a control (a cell window on the data window) that
// floats over it and is driven through a CellController: the derived grid says which
// controller a cell has and fills it, the box places and shows it, decides whether the cell
// may be left (writing the value back through SaveCell and asking CommitOnLeave when the row
// was changed), turns the cursor keys into browse commands while a cell is edited (when the
// controller lets the key leave the cell), tracks whether the focus is inside the grid, and
// draws a row indicator from the module's image list 2000 in the handle column.
//
// Work that must follow the current event is posted: giving the cell's control the focus,
// and finishing a deactivation (the deactivated cell is repainted once its control is gone).
// Each is withdrawn before another of its kind is posted and when the box is destroyed.
#pragma once

#include <cstdint>

#include "foundation/imagelist.h"
#include "kotlib/controls/browsebox.h"
#include "kutils/countedobject.h"
#include "views/grid/cellcontroller.h"

struct UserEvent;

// Why a cell is left (AllowCursorMove, CommitOnLeave).
enum LeaveFlags : uint16_t {
  LEAVE_COLUMNSSELECTED = 1,
  LEAVE_ROWSSELECTED = 2,
  LEAVE_ROW = 4,
  LEAVE_COLUMN = 8,
};

// What the handle column shows for a row (GetRowIndicator).
enum RowIndicator : uint16_t {
  ROWINDICATOR_NONE = 0,
  ROWINDICATOR_CURRENT = 1,
  ROWINDICATOR_CURRENTAPPEND = 2,  // current, on the empty append row
  ROWINDICATOR_MODIFIED = 3,       // current, with unsaved changes
  ROWINDICATOR_APPEND = 4,         // the empty append row, not current
  ROWINDICATOR_DELETED = 5,
};

constexpr uint16_t ROWINDICATOR_IMAGES = 2000;
// The grids' window resources and modes.
constexpr uint16_t DATAGRID_RESOURCE = 15600;
constexpr uint16_t DATAGRID_MODE = 0x20B;
constexpr uint16_t TABLEDESIGN_RESOURCE = 15601;
constexpr uint16_t TABLEDESIGN_MODE = 0x0B;

class EditBrowseBox : public BrowseBox {
 public:
  EditBrowseBox(Window* pNewParent, const ResourceId& rResId, uint16_t nBrowseMode);
  EditBrowseBox(Window* pNewParent, uint16_t nWinStyle, uint16_t nBrowseMode);
  ~EditBrowseBox() override;

  // The browse command of a key while a cell is edited, 0 for none.
  static uint16_t EditKeyCommand(const KeyCode& rKey);

  // ---- Own operations ----
  virtual void InitializeGrid();
  // Lays out controls left of the horizontal scroll bar from rX, advancing it past them.
  virtual void LayoutNavigationArea(int32_t& rX, int32_t nHeight);
  virtual void FocusEntered();
  virtual void FocusLeft();
  virtual String GetCellText(int32_t nRow, uint16_t nColumnId) const;
  virtual int32_t CellTextWidth(int32_t nRow, uint16_t nColumnId) const;
  virtual int32_t FittingColumnWidth(uint16_t nColumnId) const;
  virtual void DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect);
  virtual void DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) = 0;
  virtual uint16_t GetRowIndicator(int32_t nRow) const;
  virtual void BeginCellEdit(int32_t nRow, uint16_t nColumnId, bool bGrabFocus);
  virtual void EndCellEdit(int32_t nRow, uint16_t nColumnId);
  virtual bool CommitOnLeave(uint16_t nLeaveFlags);
  virtual void CellChanged();
  virtual bool SaveCell();
  virtual bool IsRowModified() const;
  virtual CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId);
  virtual void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId);
  virtual void PlaceCellController(CellController& rController, const Rectangle& rRect);
  virtual void CellDeactivated(CellController* pPrevious, int32_t nRow, uint16_t nColumnId);

  // Repaints the row from its handle cell to its last column's.
  void InvalidateRow(int32_t nRow);

  CellController* GetController() const { return xController.Get(); }
  bool IsEditing() const { return static_cast<bool>(xController); }
  int32_t GetEditRow() const { return nEditRow; }
  uint16_t GetEditColumnId() const { return nEditColumn; }
  bool HasFocusInside() const { return bHasFocus != 0; }
  const ImageList& GetIndicatorImages() const { return aIndicators; }
  // Whether the mouse-click flag is set: a press in the data area is being handled.
  static bool IsMouseClick();

  // ---- Window and browse box operations ----
  void KeyInput(const KeyEvent& rEvent) override;
  void Resize() override;
  void GetFocus() override;
  void LoseFocus() override;
  int32_t PreNotify(NotifyEvent& rEvent) override;
  int32_t Notify(NotifyEvent& rEvent) override;
  void PaintField(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) override;
  void DataMouseButtonDown(const BrowseMouseEvent& rEvent) override;
  void DataMouseButtonUp(const BrowseMouseEvent& rEvent) override;
  void StartScroll() override;
  void EndScroll() override;
  void SelectionChanged() override;
  void FitColumnRequested() override;
  bool AllowCursorMove(int32_t nRow, uint16_t nColumnId) override;
  void AfterCursorMove() override;
  void ColumnResized(uint16_t nColumnId) override;

 private:
  void InitEditBox();
  bool IsSelecting() const;
  void TrackFocus();
  void PostFocusRequest();
  void RemoveRequest(UserEvent*& rpEvent);
  void FinishDeactivation();
  int32_t FocusRequestHdl(void*);
  int32_t DeactivationHdl(void*);
  int32_t ControllerChangedHdl(void*);

  CountedRef<CellController> xController;
  CountedRef<CellController> xPrevController;
  int32_t nEditRow = -1;
  int32_t nDeactivatedRow = -1;
  uint16_t nEditColumn = 0;
  uint16_t nDeactivatedColumn = 0;
  ImageList aIndicators;
  uint8_t bLaidOut = 0;
  uint8_t bHasFocus = 0;
  UserEvent* pFocusRequest = nullptr;
  UserEvent* pDeactivationRequest = nullptr;
};
