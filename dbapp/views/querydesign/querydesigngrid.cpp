/*
 * Shows the grid columns of a query design as an editable browse box, one record per column and
 * one row per property. The records belong to the grid model; its hooks, such as ColumnInserted
 * and FieldReceived, keep aWidths and the browse columns in step with them. Until InitializeGrid
 * has run, only the widths are collected, and the columns are built from them then. Editing goes
 * from ControllerForCell to InitCell, which fills a cell window from the record, and back through
 * SaveCell, which writes changes to the record. Drops, key and menu deletions change the model,
 * not the browse box.
 */
#include "views/querydesign/querydesigngrid.h"

#include <algorithm>
#include <new>

#include "app/commandevent.h"
#include "app/dragserver.h"
#include "app/menu.h"
#include "controls/edit.h"
#include "controls/toolbox.h"
#include "core/tbxerrorbox.h"
#include "core/tbxresid.h"
#include "foundation/mapmode.h"
#include "foundation/resourcestring.h"
#include "foundation/system.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/viewframe.h"
#include "views/grid/checkboxcellcontroller.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editcellcontroller.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listboxcellcontroller.h"
#include "views/grid/listcellpopuplist.h"
#include "views/querydesign/querycriterion.h"
#include "views/querydesign/querydesigndocument.h"
#include "views/querydesign/querydesignwindow.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

constexpr uint32_t kHelpId = 12155;
constexpr uint16_t kFontKind = 2;
constexpr int32_t kFontSize = 6;
constexpr int32_t kLabelColumnWidth = 70;
constexpr int32_t kFieldSpacing = 30;
constexpr int32_t kEmptyDigits = 20;
constexpr int32_t kToolItemWidth = 60;
constexpr int32_t kToolGap = 10;
// Rows from this one on share one label, so the criteria rows need no label token each.
constexpr uint16_t kLastLabel = 5;
constexpr uint16_t kTextDesign = 15639;
constexpr uint16_t kTextSql = 15640;

String StarEntry(const String& rAlias) { return rAlias + String(".*"); }

}  // namespace

QueryDesignGrid::QueryDesignGrid(Window* pParentWindow, QueryDesignWindow& rNewOwner)
    : EditBrowseBox(pParentWindow, QGRID_STYLE, QGRID_MODE),
      QueryGridModel(rNewOwner),
      rOwner(rNewOwner),
      aRowLabels(ResourceString(TbxResId(QGRID_ROW_LABELS))),
      aSortEntries(ResourceString(TbxResId(QGRID_SORT_ENTRIES))),
      aChecks(TbxResId(CHECK_IMAGE_LIST_ID)) {
  SetHelpId(kHelpId);
  Window* pData = &GetDataWindow();
  pCriterion = std::make_unique<Edit>(pData, 0);
  pVisible = std::make_unique<CheckBoxCellWindow>(pData, 0);
  pFieldCell = std::make_unique<EditListCellWindow>(pData, 0);
  pTableCell = std::make_unique<EditListCellWindow>(pData, 0);
  pSortCell = std::make_unique<EditListCellWindow>(pData, 0);
  // Each controller wraps the cell window made just above, so the windows have to exist first.
  // ControllerForCell later hands out these same five controllers for whichever column is edited.
  xCriterion.Reset(new (std::nothrow) EditCellController(pCriterion.get()));
  xVisible.Reset(new (std::nothrow) CheckBoxCellController(pVisible.get()));
  xField.Reset(new (std::nothrow) ListBoxCellController(pFieldCell.get()));
  xTable.Reset(new (std::nothrow) ListBoxCellController(pTableCell.get()));
  xSort.Reset(new (std::nothrow) ListBoxCellController(pSortCell.get()));
  // A cell window shows only while its cell is edited.
  for (Window* p : std::initializer_list<Window*>{pCriterion.get(), pVisible.get(),
                                                  pFieldCell.get(), pTableCell.get(),
                                                  pSortCell.get()}) {
    p->Hide();
    p->Enable(false);
  }
  // The entries go in by token order, so a list position is also the sort value: InitCell selects
  // by nSort, and SaveCell stores the position found as nSort.
  for (uint16_t n = 0; n < 3; ++n)
    (void)pSortCell->GetListBox().InsertEntry(aSortEntries.GetToken(n, ';'));

  pToolBox = std::make_unique<ToolBox>(this, 0);
  pToolBox->InsertItem(QGRID_VIEW_DESIGN, ResourceString(TbxResId(kTextDesign)),
                       TIB_RADIOCHECK | TIB_AUTOCHECK);
  pToolBox->InsertItem(QGRID_VIEW_TEXT, ResourceString(TbxResId(kTextSql)),
                       TIB_RADIOCHECK | TIB_AUTOCHECK);
  pToolBox->SetItemState(QGRID_VIEW_DESIGN, TOOLBOXSTATE_CHECK);
  pToolBox->SetSelectHdl(Link::Create<&QueryDesignGrid::ToolBoxSelectHdl>(this));
  pToolBox->Show();

  Font aGridFont = System::GetStandardFont(kFontKind);
  aGridFont.SetSize(Size(0, kFontSize));
  SetHeaderFont(aGridFont);
  SetDataFont(aGridFont);
}

QueryDesignGrid::~QueryDesignGrid() {
  // The records go with the model; the columns need no more keeping in step.
  bBuilt = false;
}

Edit& QueryDesignGrid::GetCriterionEdit() const { return *pCriterion; }

// ---- Measuring ------------------------------------------------------------------------------

int32_t QueryDesignGrid::Pixels(int32_t nTwips) const {
  // Converts by the data window's current map mode, the same one TextTwips measures in, so the two
  // must be used as a pair. The cast is there because GetDataWindow is not const.
  return const_cast<QueryDesignGrid*>(this)->GetDataWindow().LogicToPixel(Size(nTwips, 0)).Width();
}

int32_t QueryDesignGrid::TextTwips(const String& rText) const {
  return const_cast<QueryDesignGrid*>(this)->GetDataWindow().GetTextSize(rText).Width();
}

int32_t QueryDesignGrid::EmptyColumnWidth() const {
  // A column without a field is as wide as twenty zeros. The lower bound of one pixel keeps a
  // failed text measurement from giving a column of no width.
  return std::max(1, Pixels(kEmptyDigits * TextTwips(String("0"))));
}

int32_t QueryDesignGrid::FieldColumnWidth(const QueryFieldDesc& rField) const {
  // The wider of alias and field name decides, so both the table and the field row fit; sort
  // entries and criteria are not measured here. The spacing is added after the conversion and is
  // therefore in pixels.
  const int32_t nText = std::max(TextTwips(rField.aAlias), TextTwips(rField.aFieldName));
  return Pixels(nText) + kFieldSpacing;
}

String QueryDesignGrid::RowLabel(int32_t nRow) const {
  if (nRow < 0 || nRow >= QGRID_ROWS) return String();
  // Row 7, for instance, takes token 5, the same label as row 5. Rows outside the grid were
  // already given an empty label above.
  return aRowLabels.GetToken(std::min<uint16_t>(static_cast<uint16_t>(nRow), kLastLabel), ';');
}

// ---- Set-up ---------------------------------------------------------------------------------

void QueryDesignGrid::InitializeGrid() {
  // The first resize builds the grid; records arriving before wait for it.
  if (bBuilt) return;
  // Must be set before RebuildColumns below, which does nothing while the grid is not built.
  bBuilt = true;
  // The map mode comes before the measuring further down, since the row height is worked out by
  // converting a text height from this unit into pixels.
  GetDataWindow().SetMapMode(MapMode(MAP_TWIP));
  SetMapMode(MapMode(MAP_TWIP));
  GetDataWindow().EnableDrop(true);
  (void)InsertHandleColumn(kLabelColumnWidth);
  if (GetRowCount() == 0) (void)RowInserted(0, QGRID_ROWS);
  const Size aText = GetDataWindow().LogicToPixel(Size(0, GetDataWindow().GetTextSize(String("0")).Height()));
  SetDataRowHeight(aText.Height() + 2);
  // Makes the browse columns for the records that arrived before the first resize, with the widths
  // collected for them meanwhile.
  RebuildColumns();
  const Rectangle aArea = GetControlArea();
  int32_t nAtX = aArea.Left();
  // Moves nAtX past the tool box, so its distance from the left edge is the width the control area
  // needs. Two items take 2 * 60 + 10 = 130.
  LayoutNavigationArea(nAtX, aArea.GetHeight());
  SetControlAreaWidth(nAtX - aArea.Left());
}

void QueryDesignGrid::LayoutNavigationArea(int32_t& rX, int32_t nAreaHeight) {
  const Rectangle aArea = GetControlArea();
  const int32_t nBoxWidth = kToolItemWidth * pToolBox->GetItemCount();
  pToolBox->SetPositionAndSize(Point(rX, aArea.Top()), Size(nBoxWidth, nAreaHeight));
  // rX is both input and result: it enters as the left edge of the box and leaves as the first
  // free position behind it and the gap.
  rX += nBoxWidth + kToolGap;
}

// ---- The columns follow the records ---------------------------------------------------------

void QueryDesignGrid::StopEditing() {
  if (IsEditing()) EndCellEdit(GetEditRow(), GetEditColumnId());
}

void QueryDesignGrid::RebuildColumns() {
  if (!bBuilt) return;
  // Ids are the records' positions, and the browse box cannot number its columns again: its
  // data columns are made anew from the kept widths.
  const int32_t nRow = GetCurRow();
  // The cursor is noted before the columns go, because removing them loses it. Editing is ended
  // for the same reason: its cell window sits in a column about to be removed.
  const uint16_t nColumn = GetCurColumnId();
  StopEditing();
  while (BrowseBox::GetColumnCount() > 1) (void)BrowseBox::RemoveColumn(GetColumnId(1));
  // Column ids start at 1, as id 0 is the handle column, which the loop above leaves in place. The
  // width at index 0 therefore belongs to column 1.
  for (size_t n = 0; n < aWidths.size(); ++n)
    (void)InsertDataColumn(static_cast<uint16_t>(n + 1), String(), aWidths[n]);
  // The cursor returns only to a column that still exists: after the last of five columns was
  // removed, an old position in column 5 is not restored. A row of -1 becomes row 0.
  if (nColumn >= 1 && nColumn <= aWidths.size())
    (void)GoToRowColumnId(std::max(nRow, 0), nColumn);
}

void QueryDesignGrid::ColumnInserted(uint16_t nColumnId) {
  // aWidths holds one entry per record whether or not the grid is built. Ids start at 1, so
  // inserting as column 3 puts the width at index 2; an id of 0 would point before the start.
  aWidths.insert(aWidths.begin() + (nColumnId - 1), EmptyColumnWidth());
  RebuildColumns();
}

void QueryDesignGrid::ColumnRemoved(uint16_t nColumnId) {
  aWidths.erase(aWidths.begin() + (nColumnId - 1));
  RebuildColumns();
}

void QueryDesignGrid::ColumnsCleared() {
  aWidths.clear();
  StopEditing();
  if (!bBuilt) return;
  // Takes the handle column away too, so it is inserted again afterwards to keep the row labels.
  RemoveColumns();
  (void)InsertHandleColumn(kLabelColumnWidth);
}

void QueryDesignGrid::FieldReceived(uint16_t nColumnId) {
  const QueryFieldDesc* pField = GetField(nColumnId);
  if (!pField || nColumnId > aWidths.size()) return;
  // Stored before the check for a built grid, so that a field received early still gets its proper
  // width when InitializeGrid makes the columns.
  aWidths[nColumnId - 1u] = FieldColumnWidth(*pField);
  if (!bBuilt) return;
  (void)SetColumnWidth(nColumnId, aWidths[nColumnId - 1u]);
  // A cell being edited there shows the new field.
  if (IsEditing() && GetEditColumnId() == nColumnId) {
    // The edit row is read before editing stops, since it is needed to open the same cell again.
    // Reopening runs InitCell, which loads the new field into the cell window.
    const int32_t nRow = GetEditRow();
    StopEditing();
    BeginCellEdit(nRow, nColumnId, false);
  }
  RedrawColumn(nColumnId);
}

void QueryDesignGrid::CurrentColumnChanged() {
  const uint16_t nColumn = GetCurrentColumn();
  if (!bBuilt || nColumn == 0) return;
  const int32_t nRow = std::max(GetCurRow(), 0);
  // With the cursor already on the cell there is no move that would open it, so editing is
  // restarted by hand. In the other case, moving the cursor is enough.
  if (GetCurColumnId() == nColumn && GetCurRow() == nRow) {
    StopEditing();
    BeginCellEdit(nRow, nColumn, true);
    return;
  }
  (void)GoToRowColumnId(nRow, nColumn);
}

void QueryDesignGrid::RedrawColumn(uint16_t nColumnId) {
  for (int32_t nRow = 0; nRow < QGRID_ROWS; ++nRow) RowModified(nRow, nColumnId);
}

// ---- Cells ----------------------------------------------------------------------------------

bool QueryDesignGrid::IsRowAvailable(int32_t nRow) {
  // The drawing methods DrawRowHeader and DrawCell are not told their row and use the one noted
  // here, so this must be called for a row before it is drawn.
  nPositionedRow = nRow;
  return nRow >= 0 && nRow < QGRID_ROWS;
}

String QueryDesignGrid::GetCellText(int32_t nRow, uint16_t nColumnId) const {
  const QueryFieldDesc* pField = GetField(nColumnId);
  if (!pField) return String();
  switch (nRow) {
    case QGRID_ROW_FIELD:
      // The record holds a bare "*" for all columns; with alias A the cell shows "A.*".
      // SaveFieldRow turns that text back into "*", so both must build it with StarEntry.
      return pField->aFieldName == String("*") ? StarEntry(pField->aAlias) : pField->aFieldName;
    case QGRID_ROW_TABLE: return pField->aAlias;
    case QGRID_ROW_SORT:
      return pField->nSort == QUERY_SORT_NONE ? String() : aSortEntries.GetToken(pField->nSort, ';');
    case QGRID_ROW_VISIBLE: return String();
    // Rows from QGRID_ROW_CRITERIA on show the criteria, counted from 0: the first of them shows
    // criterion 0. SaveCell and InitCell use the same offset.
    default: return pField->GetCriterion(nRow - QGRID_ROW_CRITERIA);
  }
}

int32_t QueryDesignGrid::CellTextWidth(int32_t nRow, uint16_t nColumnId) const {
  if (!GetField(nColumnId)) return EmptyColumnWidth();
  // The check box has no text: it keeps the column as wide as it is.
  if (nRow == QGRID_ROW_VISIBLE) return GetColumnWidth(nColumnId);
  return Pixels(TextTwips(GetCellText(nRow, nColumnId)));
}

void QueryDesignGrid::DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect) {
  rDevice.DrawText(Point(rRect.Left(), rRect.Top() - 2), RowLabel(nPositionedRow));
}

void QueryDesignGrid::DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) {
  const QueryFieldDesc* pField = GetField(nColumnId);
  if (nPositionedRow == QGRID_ROW_VISIBLE) {
    if (!pField) return;
    // The check image is in pixels, the cell in the data window's unit: centred in the latter.
    const Size aImage = rDevice.PixelToLogic(aChecks.GetImageSize());
    // In a cell 400 wide an image 200 wide starts 100 from the left. When the image is larger than
    // the cell, the offset stays 0 and it starts at the cell's edge.
    const Point aAt(rRect.Left() + std::max<int32_t>(0, (rRect.GetWidth() - aImage.Width()) / 2),
                    rRect.Top() + std::max<int32_t>(0, (rRect.GetHeight() - aImage.Height()) / 2));
    ImageList::DrawImage(rDevice, aAt, aChecks.GetImage(pField->bVisible ? 2 : 1), 0);
    return;
  }
  rDevice.DrawText(rRect.TopLeft(), GetCellText(nPositionedRow, nColumnId));
}

void QueryDesignGrid::CellChanged() {
  // InitCell fills the cell windows through the same controls the user types in; bFilling keeps
  // that from marking the design as modified.
  if (!bFilling) rOwner.NotifyModified();
}

CellController* QueryDesignGrid::ControllerForCell(int32_t nRow, uint16_t nColumnId) {
  // Without a controller the cell cannot be edited, so a column with no field takes its first one
  // by a drop or an insert through the model, not by typing.
  if (!GetField(nColumnId)) return nullptr;
  switch (nRow) {
    case QGRID_ROW_FIELD: return xField.Get();
    case QGRID_ROW_TABLE: return xTable.Get();
    case QGRID_ROW_SORT: return xSort.Get();
    case QGRID_ROW_VISIBLE: return xVisible.Get();
    default: return nRow < QGRID_ROWS ? xCriterion.Get() : nullptr;
  }
}

void QueryDesignGrid::InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) {
  const QueryFieldDesc* pField = GetField(nColumnId);
  if (!pField) return;
  // Stays set until the cell window is filled; every path through the switch reaches the reset at
  // the end, and a new early return would leave modification notices switched off.
  bFilling = true;
  switch (nRow) {
    case QGRID_ROW_FIELD: {
      ListBox& rList = pFieldCell->GetListBox();
      rList.Clear();
      pFieldCell->SetCellText(String());
      const QueryTableModel* pTable = rOwner.GetArea().FindTableWindow(pField->aAlias);
      if (pTable && rOwner.GetConnection()) {
        (void)rList.InsertEntry(StarEntry(pField->aAlias));
        const auto& rFields = pTable->GetFields();
        // Starts at 1 because the alias-qualified star entry inserted above takes the place of the
        // table's first field entry.
        for (size_t n = 1; n < rFields.size(); ++n) (void)rList.InsertEntry(rFields[n].aText);
      }
      const String aShown = GetCellText(QGRID_ROW_FIELD, nColumnId);
      // A field the list does not have, as when its table is gone or there is no connection, is
      // not selected but still shown as text, so opening the cell loses nothing.
      if (rList.GetEntryPos(aShown) != LISTBOX_ENTRY_NOTFOUND) rList.SelectEntry(aShown);
      pFieldCell->SetCellText(aShown);
      break;
    }
    case QGRID_ROW_TABLE: {
      ListBox& rList = pTableCell->GetListBox();
      rList.Clear();
      const QueryAreaModel& rArea = rOwner.GetArea();
      for (size_t n = 0; n < rArea.GetTableCount(); ++n)
        (void)rList.InsertEntry(rArea.GetTable(n).GetAlias());
      if (rList.GetEntryPos(pField->aAlias) != LISTBOX_ENTRY_NOTFOUND)
        rList.SelectEntry(pField->aAlias);
      pTableCell->SetCellText(pField->aAlias);
      break;
    }
    case QGRID_ROW_SORT:
      pSortCell->GetListBox().SelectEntryPos(pField->nSort);
      pSortCell->SetCellText(aSortEntries.GetToken(pField->nSort, ';'));
      break;
    case QGRID_ROW_VISIBLE:
      pVisible->SetState(pField->bVisible);
      pVisible->bSavedState = pField->bVisible ? 1 : 0;
      break;
    default: pCriterion->SetText(pField->GetCriterion(nRow - QGRID_ROW_CRITERIA)); break;
  }
  // Filling the window may count as a change. Clearing the mark here means SaveCell writes only
  // what the user altered afterwards.
  rController.ResetChanged();
  bFilling = false;
}

bool QueryDesignGrid::SaveFieldRow(QueryFieldDesc& rField, uint16_t nColumnId) {
  // With alias A, "A.*" becomes "*", and a typed "A.ID" that is not in the list becomes "ID". A
  // list entry "X.Y" stays whole, because there the dot is part of the column's name.
  const String aText = pFieldCell->GetCellText();
  String aName = aText;
  const ListBox& rList = pFieldCell->GetListBox();
  // An entry of the list is a column's name as it stands, a dot in it too; only the entry
  // for all columns and a typed alias-qualified name lose the alias.
  if (aText == StarEntry(rField.aAlias))
    aName = String("*");
  else if (rList.GetEntryPos(aText) == LISTBOX_ENTRY_NOTFOUND && aText.Search('.') != STRING_NOTFOUND)
    aName = aText.GetToken(1, '.');
  // An emptied field name clears the whole column. The method returns at once, since the record
  // behind rField has been reset and must not be filled again.
  if (aName.IsEmpty()) {
    ResetColumn(nColumnId);
    RedrawColumn(nColumnId);
    return true;
  }
  rField.aFieldName = aName;
  TbxTabDragInfo aInfo;
  if (QueryTableModel* pTable = rOwner.GetArea().FindTableWindow(rField.aAlias);
      pTable && pTable->FindField(aName, aInfo)) {
    // The data type has to follow the field, because SaveCell passes it on to
    // QueryCriterion::Normalise, which reads a bare word as a name in a numeric column and as a
    // text elsewhere.
    rField.nDataType = aInfo.nDataType;
    rField.pSourceWindow = pTable;
  }
  return true;
}

bool QueryDesignGrid::SaveTableRow(QueryFieldDesc& rField) {
  const String aAlias = pTableCell->GetCellText();
  const QueryTableModel* pTable = rOwner.GetArea().FindTableWindow(aAlias);
  if (!pTable && !aAlias.IsEmpty()) {
    // A column must name a table of the design.
    TbxErrorBox(this, TbxResId(QGRID_MSG_NOT_FOUND)).Execute();
    return false;
  }
  // Alias, table name, qualifier and window change together so that they describe one table. An
  // empty alias is accepted and detaches the column: the names become empty and the window null.
  rField.aAlias = aAlias;
  rField.aTableName = pTable ? pTable->GetTableName() : String();
  rField.aQualifier = pTable ? pTable->GetQualifier() : String();
  rField.pSourceWindow = pTable;
  return true;
}

bool QueryDesignGrid::SaveCell() {
  CellController* pController = GetController();
  QueryFieldDesc* pField = GetField(GetEditColumnId());
  // An unchanged cell counts as saved, and its record is not written. This keeps a criterion from
  // being normalised again just because its cell was visited.
  if (!pController || !pField || !pController->HasChanged()) return true;
  const uint16_t nColumn = GetEditColumnId();
  const int32_t nRow = GetEditRow();
  switch (nRow) {
    case QGRID_ROW_FIELD:
      if (!SaveFieldRow(*pField, nColumn)) return false;
      break;
    case QGRID_ROW_TABLE:
      if (!SaveTableRow(*pField)) return false;
      break;
    case QGRID_ROW_SORT: {
      const uint16_t nSort = pSortCell->GetListBox().GetEntryPos(pSortCell->GetCellText());
      // Valid positions are 0 to 2, equal to the sort values. A typed text that is no entry gives
      // a position above them and is refused, leaving the record as it was.
      if (nSort > QUERY_SORT_DESCENDING) {
        TbxErrorBox(this, TbxResId(QGRID_MSG_NOT_FOUND)).Execute();
        return false;
      }
      pField->nSort = nSort;
      break;
    }
    case QGRID_ROW_VISIBLE: pField->bVisible = pVisible->GetState(); break;
    default:
      // The criterion is stored in the form the statement writer needs: a typed "5" becomes "= 5".
      // This uses the column's field name and data type as they stand now; changing the field
      // later does not convert criteria already stored.
      pField->SetCriterion(nRow - QGRID_ROW_CRITERIA,
                           QueryCriterion::Normalise(rOwner.GetConnection(), pCriterion->GetText(),
                                                     pField->aFieldName, pField->nDataType));
      break;
  }
  // Reached only when the value was taken. A refused value returns earlier and leaves the
  // controller marked as changed, so the next attempt to save checks it again.
  pController->ResetChanged();
  return true;
}

// ---- Keys, mouse, drops ---------------------------------------------------------------------

uint16_t QueryDesignGrid::DataColumnAt(const Point& rPos) const {
  const uint16_t nColumn = GetColumnAtPoint(rPos);
  // Returns 0 for anything that is not a column with a field, so callers can use the id itself as
  // the condition.
  return nColumn == BROWSE_INVALIDID || !GetField(nColumn) ? 0 : nColumn;
}

void QueryDesignGrid::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& r = rEvent.aKeyCode;
  const uint16_t nColumn = GetCurColumnId();
  if (r.GetCode() == KEY_DELETE && !r.IsShift() && !r.IsCtrl() && nColumn != 0 &&
      IsColumnSelected(nColumn)) {
    // Editing ends before the record it belongs to is removed. The call below names the model's
    // RemoveColumn because the browse box has one of the same name; the model's removes the
    // record, and ColumnRemoved then updates the display.
    StopEditing();
    QueryGridModel::RemoveColumn(nColumn);
    return;
  }
  EditBrowseBox::KeyInput(rEvent);
}

void QueryDesignGrid::Command(const CommandEvent& rEvent) {
  // A negative row means the title line above the data rows. A menu opened there uses up the
  // command even when it is closed without a choice.
  if (rEvent.nCommand == COMMAND_CONTEXTMENU && GetRowAtPoint(rEvent.aPos) < 0) {
    if (const uint16_t nColumn = DataColumnAt(rEvent.aPos)) {
      PopupMenu aMenu{TbxResId(QGRID_MENU)};
      if (aMenu.Execute(OutputToScreen(rEvent.aPos)) == QGRID_ENTRY_DELETE) {
        StopEditing();
        QueryGridModel::RemoveColumn(nColumn);
      }
      return;
    }
  }
  EditBrowseBox::Command(rEvent);
}

void QueryDesignGrid::MouseButtonDown(const MouseEvent& rEvent) {
  // A press on a column's title selects columns; any other press gives the row highlight back.
  const uint16_t nOldMode = GetMode();
  // The mode is switched before the base class handles the press, so that this same press already
  // selects in the new way. SetMode is skipped when the mode already fits.
  const bool bTitle = GetRowAtPoint(rEvent.aPos) < 0 && DataColumnAt(rEvent.aPos) != 0;
  if (bTitle && (nOldMode & BROWSE_HIGHLIGHTROW))
    SetMode(static_cast<uint16_t>((nOldMode & ~BROWSE_HIGHLIGHTROW) | BROWSE_COLUMNSELECTION));
  else if (!bTitle && !(nOldMode & BROWSE_HIGHLIGHTROW))
    SetMode(static_cast<uint16_t>((nOldMode | BROWSE_HIGHLIGHTROW) & ~BROWSE_COLUMNSELECTION));
  EditBrowseBox::MouseButtonDown(rEvent);
}

bool QueryDesignGrid::QueryDrop(void* pDropEvent) {
  const auto& rEvent = *static_cast<const DropEvent*>(pDropEvent);
  const Point aAt(rEvent.nX, rEvent.nY);
  const int32_t nRow = GetRowAtPoint(aAt);
  // A drop needs a cell in a data row and a column that already has a field; the title line and
  // the free space beside the columns are refused.
  return nRow >= 0 && nRow < QGRID_ROWS && DataColumnAt(aAt) != 0 &&
         DragServer::GetItemCount() > 0 && DragServer::HasFormat(0, TbxTabDragInfo::Format());
}

bool QueryDesignGrid::ExecuteDrop(void* pDropEvent) {
  // The checks are made again for the drop itself, since the pointer position and the offered data
  // come with this event.
  if (!QueryDrop(pDropEvent)) return false;
  const auto& rEvent = *static_cast<const DropEvent*>(pDropEvent);
  TbxTabDragInfo::Block aBlock;
  const uint32_t nLen = DragServer::GetDataLength(0, TbxTabDragInfo::Format());
  // The length must match before the data is fetched, because aBlock has a fixed size and GetData
  // writes straight into it.
  if (nLen != aBlock.size() || !DragServer::GetData(0, aBlock.data(), nLen, TbxTabDragInfo::Format()))
    return false;
  TbxTabDragInfo aInfo;
  // The block is matched against the tables of this design, so a field dragged from another
  // design's window is refused even though its format fits.
  if (!rOwner.GetArea().ReadDroppedField(aBlock.data(), aBlock.size(), aInfo)) return false;
  const uint16_t nColumn = DataColumnAt(Point(rEvent.nX, rEvent.nY));
  // The field goes to the column under the pointer and is made visible. A null result from the
  // model is reported as a failed drop.
  return InsertField(true, true, nColumn, aInfo) != nullptr;
}

// ---- The view switch ------------------------------------------------------------------------

int32_t QueryDesignGrid::ToolBoxSelectHdl(ToolBox* pBox) {
  SwitchView(pBox->GetCurItemId());
  return 0;
}

void QueryDesignGrid::SwitchView(uint16_t nItemId) {
  // Text edited in the SQL view has to be taken over before switching. When it is refused, the
  // click has already moved the check mark, so both buttons are set back to the design view.
  if (!rOwner.GetDocShell().UpdateFromTextView()) {
    pToolBox->SetItemState(QGRID_VIEW_DESIGN, TOOLBOXSTATE_CHECK);
    pToolBox->SetItemState(QGRID_VIEW_TEXT, TOOLBOXSTATE_NOCHECK);
    return;
  }
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  // The item's value is the id of the clicked button, which tells the slot which view to show. The
  // call is queued, so this handler returns to the tool box before the switch is carried out.
  const UInt16Item aView(SLOT_SWITCH_VIEW, nItemId);
  (void)pApp->GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_LATER, {&aView});
}
