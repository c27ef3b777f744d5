// BrowseBox: a scrolling table of rows and columns that holds no data itself. The owner (a
// class derived from it) knows the rows; the box keeps their number, the columns, the cursor,
// the row and column selection and the scrolling, and asks the owner through its hooks to
// paint each cell and whether the cursor may move.
//
// Look. A header line at the top shows the column titles; below it the data window, a child,
// shows the rows, one data row height each. The handle column (id 0) is the first column and
// does not scroll sideways; the owner paints into its cells too (row indicators, labels). To
// the right lies the vertical scroll bar, at the bottom the horizontal one, which scrolls by
// whole data columns. Left of the horizontal scroll bar lies the control area: the owner puts
// controls of its own there (a record navigation bar, a tool box) and tells the box how wide
// they are; the scroll bar starts right of that width.
//
// Units. Widths, heights, row numbers and positions are pixels of the box and of its data
// window, whatever map mode an owner gives either of them. The rectangles handed to
// PaintField are in the painting device's logical coordinates, so that an owner drawing in a
// map mode of its own draws in the right place; every other rectangle is in pixels.
//
// Rows are numbered from 0; -1 is no row. Column ids are the owner's: 0 is the handle column,
// data columns take ids from 1 to 0xFFFE. Column positions count every column, the handle
// column (while there is one) being at position 0.
//
// Cursor and selection. The cursor is the current row and the current column (column id 0:
// on the handle column, or on no data column). The rows selected are a set apart from the
// cursor; so are the columns selected. The user's clicks and keys:
//   - a click in the handle column selects that row (mode BROWSE_HANDLESELECTION); Shift
//     selects from the cursor row to the clicked row, Ctrl adds or takes away one row (both
//     with BROWSE_MULTISELECTION); moving with the button held extends the range. The cursor
//     follows to the clicked row.
//   - a click in a data cell with BROWSE_CURSOR moves the cursor there and clears the
//     selection; with Shift or Ctrl it selects as in the handle column. Without BROWSE_CURSOR
//     every click in a data cell selects as in the handle column.
//   - a click in a column title selects that column and makes it the current column (mode
//     BROWSE_COLUMNSELECTION; Ctrl adds or takes away one column); the row selection goes.
//   - dragging the right border of a column title resizes the column; a double click there
//     asks the owner to fit the column (FitColumnRequested), after making it current.
//   - the cursor keys give the browse commands below (Dispatch).
// A selection is made first and the cursor moved after it, so that AllowCursorMove sees the
// selection the move comes with; a plain cursor move asks AllowCursorMove while the old
// selection is still there and clears it when allowed. SelectionChanged is called once per
// user action or programmatic change that changed the selection.
//
// Rows inserted and removed (RowInserted, RowRemoved) keep the cursor and the selection on the
// same rows without calling the cursor hooks: the owner that reports them knows what changed.
// When the current row itself goes, the cursor stays at its number (now the row after it),
// or on the last row, or on no row. Rows coming into a box without a current row leave it
// without one until something moves the cursor.
//
// Forward-only (BROWSE_FORWARDONLY): neither the cursor nor the top row moves backwards; the
// user's attempts beep, programmatic ones answer false.
//
// The contract a data grid relies on: every row is offered to IsRowAvailable right before its
// cells (the handle cell with them) are painted, and PrepareRows is called before rows that
// were not shown are shown, while the top row is still the old one.
//
// A move of the cursor, in order: AllowCursorMove (row, column); the selection cleared (a plain
// move of the user's); the view scrolled to show the cell (PrepareRows, StartScroll,
// EndScroll); AfterCursorMove; SelectionChanged when the selection changed. Rows count as
// selected only while GetSelectRowCount is above 0; the cursor's row alone is no selection.
//
// What an owner overrides besides the hooks: every mouse press, release and move, in the
// titles and in the data window alike, reaches the box's MouseButtonDown, MouseButtonUp and
// MouseMove in the box's pixels (the default hands data window events on to
// DataMouseButtonDown and DataMouseButtonUp); context menus and drag starts reach Command in
// the box's pixels (GetRowAtPoint and GetColumnAtPoint tell the cell; IsInOwnMouseAction tells
// whether a drag start is the box's own); drops on the data window (once the owner enables
// them there) reach the box's QueryDrop and ExecuteDrop with the drop event's point in the
// box's pixels; keys reach KeyInput, whose default maps the cursor keys to Dispatch. The events
// of windows an owner puts on the data window (cell editors) pass the box's PreNotify and
// Notify as every child's do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/control.h"
#include "app/mouseevent.h"
#include "controls/scrollbar.h"
#include "controls/selectionengine.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "kotlib/controls/browsedatawindow.h"
#include "kotlib/controls/rowselection.h"
#include "kutils/rectangle.h"
#include "kutils/string.h"

// Mode bits.
constexpr uint16_t BROWSE_HANDLECOLUMN = 0x001;     // the handle column is shown
constexpr uint16_t BROWSE_COLUMNSELECTION = 0x002;  // a click in a title selects the column
constexpr uint16_t BROWSE_MULTISELECTION = 0x008;   // several rows may be selected
constexpr uint16_t BROWSE_HANDLESELECTION = 0x010;  // a click in the handle column selects
constexpr uint16_t BROWSE_CURSOR = 0x020;           // the cell cursor is drawn
constexpr uint16_t BROWSE_HIGHLIGHTROW = 0x100;     // the cursor's row is highlighted
constexpr uint16_t BROWSE_EDITABLE = 0x200;         // the owner edits (kept for it; no effect)
constexpr uint16_t BROWSE_FORWARDONLY = 0x800;      // nothing moves backwards

// Browse commands (Dispatch). Each answers whether the cursor (or, for the scroll commands,
// the top row) moved.
constexpr uint16_t BROWSE_SELECTDOWN = 724;  // extend the row selection one row down
constexpr uint16_t BROWSE_SELECTUP = 725;    // extend it one row up
constexpr uint16_t BROWSE_CURSORDOWN = 731;
constexpr uint16_t BROWSE_CURSORUP = 732;
constexpr uint16_t BROWSE_CURSORLEFT = 733;   // from the first data column to the handle column
constexpr uint16_t BROWSE_CURSORRIGHT = 734;  // from the handle column to the first data column
constexpr uint16_t BROWSE_PAGEDOWN = 735;     // by the rows fully visible, the view with it
constexpr uint16_t BROWSE_PAGEUP = 736;
constexpr uint16_t BROWSE_LASTROW = 741;
constexpr uint16_t BROWSE_FIRSTROW = 742;
constexpr uint16_t BROWSE_LASTCELL = 743;     // last row, last data column
constexpr uint16_t BROWSE_FIRSTCELL = 744;    // first row, first data column
constexpr uint16_t BROWSE_FIRSTCOLUMN = 745;  // first data column
constexpr uint16_t BROWSE_LASTCOLUMN = 746;   // last data column
constexpr uint16_t BROWSE_SCROLLUP = 751;     // the view one row up, the cursor kept
constexpr uint16_t BROWSE_SCROLLDOWN = 752;   // the view one row down, the cursor kept

constexpr uint16_t BROWSE_HANDLECOLUMNID = 0;
constexpr uint16_t BROWSE_INVALIDID = 0xFFFF;   // no column (beyond the last one)
constexpr uint16_t BROWSE_INVALIDPOS = 0xFFFF;  // no position
constexpr uint16_t BROWSE_APPEND = 0xFFFF;      // a position after the last column
constexpr uint16_t BROWSE_ALLCOLUMNS = 0xFFFF;  // RowModified: every cell of the row

// A mouse event in the data window (its pixels) with what lies under it: the row (beyond the
// row count below the last row), the column's id and position (BROWSE_INVALIDID and the
// column count right of the last column), and that cell's rectangle.
class BrowseMouseEvent : public MouseEvent {
 public:
  int32_t nRow = -1;
  uint16_t nColumnId = BROWSE_INVALIDID;
  uint16_t nColumnPos = BROWSE_INVALIDPOS;
  Rectangle aFieldRect;
};

struct BrowseColumn {
  uint16_t nId = 0;
  String aTitle;
  int32_t nWidth = 0;  // pixels, the grid line at its right edge included
};

class BrowseBox : public Control, private SelectionFunctionSet {
 public:
  // nWinStyle is the window's style; the box adds the clip of its children.
  BrowseBox(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewMode);
  // From a control resource: place, size, style and help id, and the children the library's
  // window factory builds from it.
  BrowseBox(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewMode);
  ~BrowseBox() override;

  // ---- Columns ----
  // The handle column, id 0, always at position 0; a second call changes its width (as
  // SetColumnWidth). False for a width below 1.
  bool InsertHandleColumn(int32_t nWidth);
  // False (nothing changes) for an id of 0 or 0xFFFF or one in use, or a width below 1. A
  // position beyond the last column appends; position 0 (the handle column's) puts the column
  // right after the handle column.
  bool InsertDataColumn(uint16_t nId, const String& rTitle, int32_t nWidth,
                        uint16_t nPos = BROWSE_APPEND);
  // False for an id not in use; removing the current column leaves no current column.
  bool RemoveColumn(uint16_t nId);
  // Every column, the handle column too.
  void RemoveColumns();
  // Every column, the handle column counted.
  uint16_t GetColumnCount() const { return static_cast<uint16_t>(aColumns.size()); }
  bool HasHandleColumn() const { return !aColumns.empty() && aColumns[0].nId == 0; }
  uint16_t GetColumnId(uint16_t nPos) const;
  uint16_t GetColumnPos(uint16_t nId) const;
  String GetColumnTitle(uint16_t nId) const;
  bool SetColumnTitle(uint16_t nId, const String& rTitle);
  // 0 for an id not in use.
  int32_t GetColumnWidth(uint16_t nId) const;
  // False for a width below 1 or an id not in use; a new width calls ColumnResized.
  bool SetColumnWidth(uint16_t nId, int32_t nWidth);

  // ---- Rows ----
  int32_t GetRowCount() const { return nRowCount; }
  // False for a row before 0 or beyond the count, or a count below 1. Without bRepaint the
  // rows are not painted now (the owner repaints).
  bool RowInserted(int32_t nRow, int32_t nCount = 1, bool bRepaint = true);
  // False for a row before 0 or at or beyond the count; the count is cut to the rows there.
  bool RowRemoved(int32_t nRow, int32_t nCount = 1, bool bRepaint = true);
  // Every row; the cursor goes to no row, the selection is cleared.
  void RemoveRows();

  // ---- Cursor ----
  int32_t GetCurRow() const { return nCurRow; }
  uint16_t GetCurColumnId() const { return nCurColumnId; }
  // Moves through AllowCursorMove and AfterCursorMove and scrolls the cell into view. False
  // (no move) for a row before 0 or beyond the count, an unknown column, a refusal of
  // AllowCursorMove, or a row before the current one in forward-only mode. The same cell
  // again answers true without asking. The selection is left as it is.
  bool GoToRow(int32_t nRow);
  bool GoToColumnId(uint16_t nId);
  bool GoToRowColumnId(int32_t nRow, uint16_t nId);
  bool Dispatch(uint16_t nCommand);
  // The browse command of a cursor key (a key value of KeyCode) with the modifiers, 0 for
  // none (Shift with Ctrl gives none).
  static uint16_t CursorKeyCommand(uint16_t nKey, bool bShift, bool bCtrl);

  // ---- Selection ----
  int32_t GetSelectRowCount() const { return aSelection.GetSelectCount(); }
  bool IsRowSelected(int32_t nRow) const { return aSelection.IsSelected(nRow); }
  // Ascending; -1 when there is none (more).
  int32_t FirstSelectedRow();
  int32_t NextSelectedRow();
  // Rows beyond the count are not selected; several rows need BROWSE_MULTISELECTION (else
  // the row replaces the selection).
  void SelectRow(int32_t nRow, bool bSelect = true);
  void SelectAll();
  // Rows and columns.
  void ClearSelection();
  uint16_t GetSelectColumnCount() const { return static_cast<uint16_t>(aSelectedColumns.size()); }
  bool IsColumnSelected(uint16_t nId) const;
  // Data columns only; the row selection goes.
  void SelectColumnId(uint16_t nId, bool bSelect = true);

  // ---- Geometry ----
  // The cell in data window pixels, without its grid lines; it may lie outside the window
  // for a row scrolled away, and is empty for a column scrolled away or not in use, and for
  // a row before 0.
  Rectangle GetFieldRect(int32_t nRow, uint16_t nColumnId) const;
  int32_t GetTopRow() const { return nTopRow; }
  // The rows fully visible (at least 1 while the data window is a row high).
  int32_t GetVisibleRows() const;
  // The data position of the first data column shown (0 the first data column).
  uint16_t GetFirstVisibleColumn() const { return nFirstColumn; }
  // Always above 0: a height below 1 follows the data font (its text height + 2).
  int32_t GetDataRowHeight() const { return nRowHeight; }
  void SetDataRowHeight(int32_t nHeight);
  int32_t GetHeaderHeight() const { return nHeaderHeight; }
  BrowseDataWindow& GetDataWindow() { return aDataWindow; }
  // Under a point of the box: the row (-1 in the header, beyond the count below the last
  // row) and the column (BROWSE_INVALIDID right of the last one).
  int32_t GetRowAtPoint(const Point& rPos) const;
  uint16_t GetColumnAtPoint(const Point& rPos) const;
  uint16_t GetColumnPosAtPoint(const Point& rPos) const;

  // ---- Look ----
  // The titles' font is the box's own, the cells' the data window's; setting either here
  // lays the box out again.
  void SetHeaderFont(const Font& rFont);
  void SetDataFont(const Font& rFont);
  const Font& GetHeaderFont() const { return GetFont(); }
  const Font& GetDataFont() const { return aDataWindow.GetFont(); }
  // The colour of the grid lines between the cells.
  void SetGridLineColor(const Color& rColor);
  const Color& GetGridLineColor() const { return aGridLineColor; }
  uint16_t GetMode() const { return nMode; }
  void SetMode(uint16_t nNewMode);

  // ---- The control area left of the horizontal scroll bar ----
  // Its left, top and height in the box's pixels; its width is all that lies left of the
  // vertical scroll bar.
  Rectangle GetControlArea() const;
  // The width the owner's controls take; the horizontal scroll bar starts right of it.
  void SetControlAreaWidth(int32_t nWidth);
  int32_t GetControlAreaWidth() const { return nControlAreaWidth; }

  // ---- Repaint ----
  // One cell (or every cell of the row), painted at once.
  void RowModified(int32_t nRow, uint16_t nColumnId = BROWSE_ALLCOLUMNS);
  // The titles and every cell.
  void InvalidateAll();

  // ---- Hooks ----
  // Paints one cell, the device clipped to it, its background already drawn and its font
  // set (the data font, in the highlight colour on a selected cell). Nothing by default.
  virtual void PaintField(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId);
  // Before a row's cells are painted: false paints them empty. True by default.
  virtual bool IsRowAvailable(int32_t nRow);
  // Before nCount rows from nFirstRow are shown (the top row is still the old one). The
  // owner may bring the row count in line here (rows inserted or removed without repaint).
  virtual void PrepareRows(int32_t nCount, int32_t nFirstRow);
  // Before the cursor moves to the cell; false keeps it where it is. True by default.
  virtual bool AllowCursorMove(int32_t nRow, uint16_t nColumnId);
  virtual void AfterCursorMove();
  virtual void SelectionChanged();
  // The column got a new width, by the user dragging its title's border or by SetColumnWidth
  // (so that cells the owner edits in place follow); GetColumnWidth tells it.
  virtual void ColumnResized(uint16_t nColumnId);
  // A press and a release in the data window. The default is the box's own handling (cursor
  // and selection); an owner that takes the event itself leaves it out.
  virtual void DataMouseButtonDown(const BrowseMouseEvent& rEvent);
  virtual void DataMouseButtonUp(const BrowseMouseEvent& rEvent);
  // Before and after the cells move: the top row or the first data column shown changes.
  virtual void StartScroll();
  virtual void EndScroll();
  // The user asks the current column to fit its contents (a double click on its title's
  // border made it current). Nothing by default.
  virtual void FitColumnRequested();
  // True while the box itself follows the mouse: a title border being dragged, or a
  // selection being extended by a press held.
  bool IsInOwnMouseAction() const;

  // ---- Window handlers ----
  // The data window hands its mouse events and commands on to these, in the box's pixels.
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void MouseMove(const MouseEvent& rEvent) override;
  void Tracking(const TrackingEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  // The cursor keys as browse commands; other keys go on.
  void KeyInput(const KeyEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;

 private:
  friend class BrowseDataWindow;

  void InitBox(uint16_t nNewMode);
  // ---- Layout (browsebox.cpp) ----
  // The title and row heights from the fonts; true when either changed.
  bool RefreshMetrics();
  // With bHooks, rows coming into view are announced through PrepareRows.
  void Layout(bool bHooks);
  void ColumnsChanged();
  // The rows at least partly visible.
  int32_t ShownRows() const;
  // The row at a y of the box, rows before the top counted backwards.
  int32_t RowAtY(int32_t nY) const;
  void UpdateVScroll();
  void UpdateHScroll();
  int32_t HandleWidth() const;  // 0 while the handle column is not shown
  uint16_t FirstDataPos() const { return HasHandleColumn() ? 1 : 0; }
  uint16_t DataColumnCount() const {
    return static_cast<uint16_t>(aColumns.size() - FirstDataPos());
  }
  // The largest first data column shown that still shows the last one as far as it fits.
  uint16_t MaxFirstColumn() const;
  int32_t DataWidth() const { return aDataWindow.GetOutputSizePixel().Width(); }
  int32_t DataHeight() const { return aDataWindow.GetOutputSizePixel().Height(); }
  // The x of a column's left edge in the data window, -1 for one scrolled away.
  int32_t ColumnX(uint16_t nPos) const;
  uint16_t ColumnPosAtX(int32_t nX) const;
  const BrowseColumn* FindColumn(uint16_t nId) const;
  BrowseColumn* FindColumn(uint16_t nId);

  // ---- Moving (browsebox.cpp) ----
  // bUser: the user's move: a forward-only refusal beeps and bClear clears the selection.
  // nWantTop: the top row to show the row from, when it shows the row (-1: scroll the least).
  bool MoveCursor(int32_t nRow, uint16_t nColumnId, bool bUser, bool bClear, int32_t nWantTop = -1);
  void MakeVisible(int32_t nRow, uint16_t nColumnId, bool bUser, int32_t nWantTop = -1);
  // False when refused or unchanged.
  bool ScrollToRow(int32_t nTop, bool bUser);
  bool ScrollToColumn(uint16_t nFirst);
  int32_t MaxTopRow() const;
  void InvalidateCursor();
  void InvalidateRows(int32_t nFirst, int32_t nLast);
  // Selection changes inside an action are reported once, when its outermost bracket ends.
  void BeginSelectionChange() { ++nSelectionBatch; }
  void EndSelectionChange();
  void NoteSelectionChanged() { bSelectionDirty = true; }
  bool ClearSelectionNow();
  void ForgetAnchors();

  // ---- Input (browseboxinput.cpp) ----
  BrowseMouseEvent DataEvent(const MouseEvent& rEvent) const;
  void HeaderButtonDown(const MouseEvent& rEvent);
  // The column whose right border lies under the point of the title line, else invalid.
  uint16_t BorderColumnAt(const Point& rPos) const;
  bool CommandOf(const KeyCode& rKey, uint16_t& rCommand) const;
  bool ExtendSelection(int32_t nDelta);
  // A press the selection engine follows; rEvent in the box's pixels.
  void EngineButtonDown(const MouseEvent& rEvent, int32_t nRow, uint16_t nColumnId);
  void ShowResizeLine();
  bool IsFocusInside() const;
  // The selection engine's side.
  void BeginDrag() final {}
  void CreateAnchor() final;
  void DestroyAnchor() final;
  void SetCursorAtPoint(const Point& rPoint, bool bDontSelect) final;
  bool IsSelectionAtPoint(const Point& rPoint) final;
  void DeselectAtPoint(const Point& rPoint) final;
  void DeselectAll() final;
  int32_t VScrollHdl(ScrollBar* pBar);
  int32_t HScrollHdl(ScrollBar* pBar);

  // ---- Painting (browseboxpaint.cpp) ----
  void PaintHeader(const Rectangle& rRect);
  void PaintData(const Rectangle& rRect);
  void PaintRow(int32_t nRow, int32_t nY, int32_t nFromX, int32_t nToX);

  BrowseDataWindow aDataWindow;
  ScrollBar aVScroll;
  ScrollBar aHScroll;
  ScrollBarBox aCorner;
  SelectionEngine aEngine;
  std::vector<BrowseColumn> aColumns;
  RowSelection aSelection;
  RowSelection aAnchorBase;  // the selection when the anchor was made
  std::vector<uint16_t> aSelectedColumns;
  Color aGridLineColor{COL_GRAY};
  int32_t nRowCount = 0;
  int32_t nCurRow = -1;
  int32_t nTopRow = 0;
  int32_t nDataRowHeight = 0;  // as set; 0: the data font's text height + 2
  int32_t nRowHeight = 1;      // in effect
  int32_t nHeaderHeight = 0;
  int32_t nVBarWidth = 0;
  int32_t nHBarHeight = 0;
  int32_t nControlAreaWidth = 0;
  int32_t nAnchorRow = -1;     // the selection engine's anchor
  int32_t nKeyAnchorRow = -1;  // where extending by key started
  int32_t nSelectIterator = -1;
  int32_t nShownRows = 0;  // the rows PrepareRows was last told of
  uint16_t nCurColumnId = 0;
  uint16_t nFirstColumn = 0;
  uint16_t nMode = 0;
  uint16_t nPressColumnId = BROWSE_INVALIDID;  // the column of the press the engine follows
  int32_t nPressRow = -1;
  bool bPressInData = false;  // the last press was in the data window, not in the titles
  uint16_t nSelectionBatch = 0;
  bool bSelectionDirty = false;
  // The title border being dragged.
  uint16_t nResizeColumnId = BROWSE_INVALIDID;
  int32_t nResizeLeft = 0;
  int32_t nResizeX = 0;
  bool bResizing = false;
};
