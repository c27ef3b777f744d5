/*
 * Shows the records of an engine cursor as grid rows and moves that cursor when a row is needed.
 * PositionCursor leaves the wanted row's record in xCurrentRow, from which the drawing methods
 * read, while xCurrentRecord holds the record the user stands on and feeds the cell editors. In
 * edit mode one extra row at the end, backed by xAppendRow, stands for a record to be added.
 * PrepareRows fits the number of rows to what the cursor has seen so far. InitializeGrid sets the
 * fonts, loads through Reload and connects the navigation controls.
 */
#include "views/grid/databrowsecontrol.h"

#include <algorithm>

#include "app/accelerator.h"
#include "app/application.h"
#include "app/keyevent.h"
#include "core/fieldtype.h"
#include "core/tbxcursorobject.h"
#include "core/tbxdataobject.h"
#include "core/tbxinfobox.h"
#include "core/tbxquerybox.h"
#include "core/tbxresid.h"
#include "core/tbxsizeitem.h"
#include "kotlib/itemset.h"
#include "core/tableformatpool.h"
#include "core/tbxstatementobject.h"
#include "foundation/font.h"
#include "kotlib/controls/rowselection.h"
#include "output/outputdevice.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/checkboxcellwindow.h"

namespace {

constexpr uint16_t kDisplayWeightNormal = 5;
constexpr uint16_t kDisplayWeightLight = 3;

}  // namespace

// Makes only the controls and the cell binding; the cursor is not opened or read before
// InitializeGrid.
DataBrowseControl::DataBrowseControl(Window* pNewParent, TbxCursorObject* pNewCursor)
    : EditBrowseBox(pNewParent, TbxResId(DATAGRID_RESOURCE), DATAGRID_MODE),
      xCursor(pNewCursor),
      aFirst(this, 0),
      aPrevious(this, 0),
      aPosition(this, 0),
      aCount(this, 0),
      aNext(this, 0),
      aLast(this, 0),
      aNew(this, 0) {
  pCells = std::make_unique<DataCellBinding>(*this, *this, *this);
  aNew.SetImage(GetIndicatorImages().GetImage(4));
}

// Pending events and the accelerator are withdrawn first, since they could otherwise reach a
// control that is gone. Column formats are stored only if the data object was modified.
DataBrowseControl::~DataBrowseControl() {
  RemoveRequest(pDragRequest);
  RemoveRequest(pColumnRequest);
  RemoveRequest(pRecordRequest);
  if (pPositionAccel) Application::RemoveAccelerator(pPositionAccel.get());
  if (TbxDataObject* pData = DataObject(); pData && pData->IsModified()) {
    const bool bSaved = pData->StoreColumnFormats();
    (void)bSaved;  // a failure is shown by the object itself
  }
}

// Takes the pointer by reference so that the member itself becomes null; a second call then does
// nothing.
void DataBrowseControl::RemoveRequest(UserEvent*& rpEvent) {
  if (rpEvent) Application::RemoveUserEvent(rpEvent);
  rpEvent = nullptr;
}

// ---- What the cursor object offers ----

TbeCursor* DataBrowseControl::Cursor() const { return xCursor ? xCursor->GetCursor() : nullptr; }

bool DataBrowseControl::IsCursorOpen() const { return xCursor && xCursor->IsOpen(); }

// Both casts are preceded by a type test. Null is a normal answer, for a cursor object that is no
// statement or whose owner is no data object, and callers then do without stored formats.
TbxDataObject* DataBrowseControl::DataObject() const {
  if (!xCursor || !xCursor->IsA(TbxStatementObject::StaticType())) return nullptr;
  TbxDbObject* pOwner = static_cast<TbxStatementObject*>(xCursor.Get())->GetOwner();
  if (!pOwner || !pOwner->IsA(TbxDataObject::StaticType())) return nullptr;
  return static_cast<TbxDataObject*>(pOwner);
}

// Without a cursor object or a connection a capability counts as absent.
bool DataBrowseControl::HasCapability(uint16_t nKey) const {
  TbeConnection* pConnection = xCursor ? xCursor->GetConnection() : nullptr;
  return pConnection && pConnection->HasCapability(nKey);
}

// The count covers the records met so far and may still grow until IsCountFinal. A missing cursor
// or a negative count gives 0.
int32_t DataBrowseControl::RecordsSeen() const {
  const TbeCursor* pEngine = Cursor();
  return pEngine ? std::max(pEngine->GetRecordCount(), 0) : 0;
}

bool DataBrowseControl::IsAfterLast() const {
  const TbeCursor* pEngine = Cursor();
  return pEngine && pEngine->IsAfterLast();
}

bool DataBrowseControl::IsBeforeFirst() const {
  const TbeCursor* pEngine = Cursor();
  return pEngine && pEngine->IsBeforeFirst();
}

bool DataBrowseControl::MoveEngineCursor(uint16_t nGridMode, int32_t nOffset) {
  TbeCursor* pEngine = Cursor();
  return pEngine && pEngine->Move(nGridMode, nOffset);
}

// With 10 rows in edit mode this is row 9. Outside edit mode there is no such row.
bool DataBrowseControl::IsAppendRow(int32_t nRow) const {
  return bEditMode && nRow >= 0 && nRow == GetRowCount() - 1;
}

// ---- Rows and cursor moves ----

void DataBrowseControl::MoveToLastFallback() {
  // Used when a forward or absolute move fails. The count is read after the move to the end, since
  // that move can raise it: 40 records seen give row 39. A result of -1 means that the cursor
  // stands on no record.
  nCursorRow = MoveEngineCursor(TBE_MOVE_LAST, 1) ? RecordsSeen() - 1 : -1;
}

// Row -1 empties xCurrentRow, so that no record of an earlier position is shown.
void DataBrowseControl::TakeCurrentRow() {
  const TbeCursor* pEngine = Cursor();
  xCurrentRow = pEngine && nCursorRow >= 0 ? pEngine->GetRow() : TbeRowRef();
}

// Puts the record for a row into xCurrentRow and notes the row in nSeekRow. The result is the
// engine cursor's row, which can differ from the one asked for: a failed move ends on the last or
// first record, and the two rows held in memory do not move the cursor at all.
int32_t DataBrowseControl::PositionCursor(int32_t nRow, bool bAbsolute) {
  if (!Cursor()) return nCursorRow;
  // A new record is held in xCurrentRecord, so the engine is not asked for it.
  if (bNewRecord && nRow == nCurrentRecordRow) {
    xCurrentRow = xCurrentRecord;
    nSeekRow = nRow;
    return nCursorRow;
  }
  // The last row is taken for the append row only once the final count is known; before that it is
  // sought like the others.
  if (bEditMode && nFinalCount >= 0 && nRow == GetRowCount() - 1) {
    xCurrentRow = xAppendRow;
    nSeekRow = nRow;
    return nCursorRow;
  }
  if (bAbsolute || nCursorRow < 0) {
    // The engine counts records from 1, so grid row 0 is record 1.
    if (MoveEngineCursor(TBE_MOVE_ABSOLUTE, nRow + 1))
      nCursorRow = nRow;
    else
      MoveToLastFallback();
  } else if (const int32_t nDelta = nRow - nCursorRow; nDelta > 0) {
    // Going from row 10 to row 14 is a relative move of 4. A cursor already past the end goes
    // straight to the fallback.
    if (!IsAfterLast() && MoveEngineCursor(TBE_MOVE_RELATIVE, nDelta))
      nCursorRow += nDelta;
    else
      MoveToLastFallback();
  } else if (nDelta < 0) {
    // A backward move that fails ends on the first record, or on -1 if that fails too. A distance
    // of 0 moves nothing and only takes the row again.
    if (!IsBeforeFirst() && MoveEngineCursor(TBE_MOVE_RELATIVE, nDelta))
      nCursorRow += nDelta;
    else
      nCursorRow = MoveEngineCursor(TBE_MOVE_FIRST, 1) ? 0 : -1;
  }
  TakeCurrentRow();
  nSeekRow = nCursorRow;
  return nCursorRow;
}

// Not a mere question: it moves the cursor and leaves the record in xCurrentRow for the caller.
// During PrepareRows it answers false without moving anything.
bool DataBrowseControl::IsRowAvailable(int32_t nRow) {
  if (bSeeking) return false;
  PositionCursor(nRow, false);
  return static_cast<bool>(xCurrentRow);
}

// The append row is left out of the comparison, and new rows go in front of it. With 41 rows in
// edit mode and 60 records seen, nRows is 40 and 20 rows are inserted at 40, which pushes the
// append row to 60.
void DataBrowseControl::SyncRowCount() {
  const int32_t nSeen = RecordsSeen();
  const int32_t nRows = GetRowCount() - (bEditMode ? 1 : 0);
  if (nSeen > nRows)
    (void)RowInserted(nRows, nSeen - nRows, false);
  else if (nSeen < nRows)
    (void)RowRemoved(nSeen, nRows - nSeen, false);
  if (const TbeCursor* pEngine = Cursor(); pEngine && pEngine->IsCountFinal())
    SetFinalCount(nSeen);
}

void DataBrowseControl::PrepareRows(int32_t nCount, int32_t nFirstRow) {
  // While this is set, cells and row headers are not drawn and IsRowAvailable answers false, so
  // that a repaint during the row changes cannot disturb the move.
  bSeeking = 1;
  if (IsCursorOpen()) {
    const int32_t nDelta = nFirstRow - GetTopRow();
    // Picks the kind of move by distance. With a cache of 40, nHalf is 19: scrolling down by 5
    // moves relatively to the last row needed, scrolling up by 5 to the first, and a jump of 30 is
    // absolute. A cache size of 0 makes each scroll absolute.
    const uint16_t nBlock = xCursor->GetCacheSize();
    const int32_t nHalf = nBlock ? nBlock / 2 - 1 : 0;
    if (nDelta > 0 && nDelta < nHalf)
      PositionCursor(nFirstRow + nCount - 1, false);
    else if (nDelta < 0 && nDelta > -nHalf)
      PositionCursor(nFirstRow, false);
    else if (nDelta != 0)
      PositionCursor(nFirstRow, true);
    SyncRowCount();
  }
  bSeeking = 0;
}

// -1 stands for a count not yet known. An unchanged count skips the update of the position text.
void DataBrowseControl::SetFinalCount(int32_t nCount) {
  if (nCount == nFinalCount) return;
  nFinalCount = nCount;
  RecordCountChanged();
}

void DataBrowseControl::RecordCountChanged() { UpdatePositionText(); }

void DataBrowseControl::Reload() {
  // A sort or filter by the current column reloads: the column stays current on the first
  // record, so that the next sort or filter by it can follow.
  const uint16_t nOldColumn = GetCurColumnId();
  // The edit ends while its row and record still exist, since the next steps drop both.
  if (IsEditing()) EndCellEdit(nCurrentRecordRow, GetCurColumnId());
  xAppendRow.reset();
  xCurrentRecord.reset();
  xCurrentRow.reset();
  nCursorRow = nCurrentRecordRow = nSeekRow = -1;
  nFinalCount = -1;
  bChangedState = bEditMode = bNewRecord = 0;
  pSelectionSnapshot.reset();
  RemoveRows();
  // Asked before the cursor is placed, because it decides how an open cursor gets back to its
  // first record.
  bBackwardMoves = HasCapability(TBE_CAN_MOVE_BACK) ? 1 : 0;
  if (xCursor) {
    // A failed opening was shown by the object; the grid then stays empty. The engine's
    // cursor opens before its first row, so it is put on the first one.
    if (!xCursor->IsOpen()) {
      if (xCursor->Open()) (void)MoveEngineCursor(TBE_MOVE_FIRST, 1);
    } else if (bBackwardMoves) {
      (void)MoveEngineCursor(TBE_MOVE_FIRST, 1);
    } else {
      // A cursor that cannot move back reaches its first record only by being opened again.
      xCursor->Close();
      if (xCursor->Open()) (void)MoveEngineCursor(TBE_MOVE_FIRST, 1);
    }
  }
  const TbeCursor* pEngine = Cursor();
  // Asked after the opening, since both the cursor object and the engine's cursor must allow
  // changes.
  bEditMode = xCursor && xCursor->IsEditableMode() && pEngine && pEngine->IsUpdatable() ? 1 : 0;
  uint16_t nGridMode = bEditMode ? DATAGRID_MODE_EDIT : DATAGRID_MODE_BROWSE;
  if (!bBackwardMoves) nGridMode |= DATAGRID_MODE_FORWARDONLY;
  SetMode(nGridMode);
  SetupColumns();
  if (GetColumnCount() > 1 && pEngine) {
    // An empty result stands before the first or after the last record; nCursorRow then stays -1
    // and no record rows are added.
    if (!pEngine->IsBeforeFirst() && !pEngine->IsAfterLast()) {
      // Set before TakeCurrentRow, which gives an empty row while nCursorRow is negative.
      nSeekRow = nCursorRow = 0;
      TakeCurrentRow();
      if (const int32_t nSeen = RecordsSeen(); nSeen > 0) (void)RowInserted(0, nSeen, false);
    }
    if (pEngine->IsCountFinal()) SetFinalCount(RecordsSeen());
    if (nOldColumn && FindColumnInfo(nOldColumn) && nCursorRow == 0)
      (void)GoToRowColumnId(0, nOldColumn);
    if (bEditMode) {
      // Added after the records so that it is the last row, which is how PositionCursor and
      // IsAppendRow recognise it.
      xAppendRow = pEngine->NewRow();
      nSeekRow = 0;
      (void)RowInserted(GetRowCount(), 1, false);
      // Going to the old column may already have started an edit.
      if (!IsEditing()) BeginCellEdit(0, 0, true);
    }
  }
  InvalidateAll();
  UpdatePositionText();
}

// Column ids count from 1, so id 3 is entry 2. Id 0 and ids past the end give null.
const DataBrowseControl::ColumnInfo* DataBrowseControl::FindColumnInfo(uint16_t nColumnId) const {
  if (nColumnId == 0 || nColumnId > aColumnInfos.size()) return nullptr;
  return &aColumnInfos[nColumnId - 1];
}

// The order matters: the fonts are set before Reload builds the columns, and the row height comes
// late because its default is measured in the final data font.
void DataBrowseControl::InitializeGrid() {
  // Placed at the front, so UpdateAllStates refreshes these before the ids already in the list.
  aStateIds.insert(aStateIds.begin(), {DATANAV_FIRST, DATANAV_PREVIOUS, DATANAV_NEXT,
                                       DATANAV_LAST, DATANAV_NEW, DATANAV_POSITION});
  Font aData = GetDataFont();
  aData.SetWeight(kDisplayWeightNormal);
  SetDataFont(aData);
  Font aHeader = aData;
  aHeader.SetWeight(kDisplayWeightLight);
  SetHeaderFont(aHeader);
  // The browsed object's table formats give the cells' font and row height.
  if (DataObject()) {
    SetDataFont(BuildFont(GetDataFont()));
    pCells->GetMemo().SetFont(BuildFont(GetDataFont()));
  }
  Reload();
  const Link aClick = Link::Create<&DataBrowseControl::NavClickHdl>(this);
  for (ImageButton* p : {&aFirst, &aPrevious, &aNext, &aLast, &aNew}) p->SetClickHdl(aClick);
  aPosition.SetGetFocusHdl(Link::Create<&DataBrowseControl::PositionFocusHdl>(this));
  aPosition.SetLoseFocusHdl(Link::Create<&DataBrowseControl::PositionLoseFocusHdl>(this));
  Font aCountFont = aCount.GetFont();
  aCountFont.SetTransparent(true);
  aCount.SetFont(aCountFont);
  int32_t nStoredHeight = 0;
  if (const TbxDataObject* pData = DataObject(); pData && pData->GetTableFormats())
    if (const auto* pSize = pData->GetTableFormats()->GetItemOf<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT))
      nStoredHeight = pSize->GetPixel();
  // A stored height counts only above 0. Otherwise the height of a digit plus 2 is used, so a
  // digit of 14 gives rows of 16.
  SetDataRowHeight(nStoredHeight > 0 ? nStoredHeight
                                  : GetDataWindow().GetTextSize(String("0")).Height() + 2);
  UpdateAllStates();
}

// Only a change of row renews the record; a move within the row goes straight to the base class.
void DataBrowseControl::AfterCursorMove() {
  if (GetCurRow() != nCurrentRecordRow) {
    const int32_t nOld = nCurrentRecordRow;
    nCurrentRecordRow = GetCurRow();
    // Called for its effect: it fills xCurrentRow, which the next line keeps as the current
    // record.
    IsRowAvailable(nCurrentRecordRow);
    xCurrentRecord = xCurrentRow;
    bChangedState = 0;
    // The two handles are repainted in ascending order: a move from 3 to 8 and one from 8 to 3
    // both repaint 3 and then 8.
    if (nOld >= 0 && nOld < nCurrentRecordRow) RepaintHandle(nOld);
    RepaintHandle(nCurrentRecordRow);
    if (nOld > nCurrentRecordRow) RepaintHandle(nOld);
    aPosition.SetText(NumberText(nCurrentRecordRow + 1));
    UpdateAllStates();
  }
  EditBrowseBox::AfterCursorMove();
}

// Tests the range because the row may be -1 or may have been removed since.
void DataBrowseControl::RepaintHandle(int32_t nRow) {
  if (nRow >= 0 && nRow < GetRowCount()) RowModified(nRow, 0);
}

// The snapshot is built anew from the grid's selection; with nothing selected it stays null.
void DataBrowseControl::SelectionChanged() {
  EditBrowseBox::SelectionChanged();
  UpdatePositionText();
  pSelectionSnapshot.reset();
  if (GetSelectRowCount() > 0) {
    pSelectionSnapshot = std::make_unique<RowSelection>();
    for (int32_t n = FirstSelectedRow(); n >= 0; n = NextSelectedRow())
      (void)pSelectionSnapshot->Select(n, true);
  }
}

void DataBrowseControl::UpdateAllStates() {
  for (uint16_t nId : aStateIds) RefreshState(nId);
}

// ---- Drawing ----

uint16_t DataBrowseControl::GetRowIndicator(int32_t) const {
  // Compares the row references, so the append row is known by its record and not by its number.
  const bool bOnAppend = bEditMode && xCurrentRow && xCurrentRow == xAppendRow;
  // nSeekRow is the row last positioned. The current row is tested first, so its mark wins over
  // those for an appended or deleted record.
  if (nCurrentRecordRow >= 0 && nSeekRow == nCurrentRecordRow) {
    if (IsRowModified()) return ROWINDICATOR_MODIFIED;
    return bOnAppend ? ROWINDICATOR_CURRENTAPPEND : ROWINDICATOR_CURRENT;
  }
  if (bOnAppend) return ROWINDICATOR_APPEND;
  if (xCurrentRow && xCurrentRow->IsDeleted()) return ROWINDICATOR_DELETED;
  return ROWINDICATOR_NONE;
}

// During a seek nSeekRow and xCurrentRow may belong to different rows, which would give a wrong
// mark.
void DataBrowseControl::DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect) {
  if (!bSeeking) EditBrowseBox::DrawRowHeader(rDevice, rRect);
}

String DataBrowseControl::DisplayText(const TbeValue* pValue, uint16_t nColumnId,
                                      const Color** ppColor) const {
  if (const TbxDataObject* pData = DataObject(); pData && pData->GetColumn(nColumnId))
    return pData->GetCellText(pValue, nColumnId, ppColor, true);
  if (!pValue || pValue->IsNull()) return String();
  return String(pValue->GetString().c_str());
}

// Draws from xCurrentRow, so the row must have been positioned beforehand; nothing here moves the
// cursor.
void DataBrowseControl::DrawCell(OutputDevice& rDevice, const Rectangle& rRect,
                                 uint16_t nColumnId) {
  if (bSeeking || !xCurrentRow) return;
  const ColumnInfo* pInfo = FindColumnInfo(nColumnId);
  const TbeValue* pValue = xCurrentRow->GetValue(nColumnId);
  if (!pInfo) return;
  rDevice.Push();
  rDevice.IntersectClipRect(rRect);
  // A deleted record skips the check image, so that its yes/no columns show "###" like the others.
  if (!xCurrentRow->IsDeleted() && pInfo->nType == FIELD_YESNO) {
    CheckBoxCellWindow::DrawCheck(rDevice, rRect, pValue && pValue->GetBool(), false);
    rDevice.Pop();
    return;
  }
  const Color* pColor = nullptr;
  const String aText =
      xCurrentRow->IsDeleted() ? String("###") : DisplayText(pValue, nColumnId, &pColor);
  // The colour goes into a copy of the device's font, and the Pop at the end restores the old one.
  if (pColor) {
    Font aColored = rDevice.GetFont();
    aColored.SetColor(*pColor);
    rDevice.SetFont(aColored);
  }
  const int32_t nTextWidth = rDevice.GetTextSize(aText).Width();
  // A text of 40 in a cell of 100 starts at 30 when centred and at 60 when right-aligned. A text
  // wider than the cell starts at the left edge and is clipped on the right.
  int32_t nTextX = rRect.Left();
  if (pInfo->nAlignment == DATACELL_ALIGN_CENTER)
    nTextX += std::max(0, (rRect.GetWidth() - nTextWidth) / 2);
  else if (pInfo->nAlignment == DATACELL_ALIGN_RIGHT)
    nTextX += std::max(0, rRect.GetWidth() - nTextWidth);
  rDevice.DrawText(Point(nTextX, rRect.Top()), aText);
  rDevice.Pop();
}

// Const in its signature only: it moves the cursor and changes xCurrentRow, so code that reads
// xCurrentRow must position its own row again afterwards.
String DataBrowseControl::GetCellText(int32_t nRow, uint16_t nColumnId) const {
  auto* pSelf = const_cast<DataBrowseControl*>(this);
  if (!pSelf->IsRowAvailable(nRow)) return String();
  if (xCurrentRow->IsDeleted()) return String("###");
  return DisplayText(xCurrentRow->GetValue(nColumnId), nColumnId, nullptr);
}

int32_t DataBrowseControl::CellTextWidth(int32_t nRow, uint16_t nColumnId) const {
  // A yes/no cell shows an image, so a fixed width serves and the cursor is not moved.
  if (GetFieldType(nColumnId) == FIELD_YESNO) return 30;
  return const_cast<DataBrowseControl*>(this)->GetDataWindow().GetTextSize(
      GetCellText(nRow, nColumnId)).Width();
}

void DataBrowseControl::DataMouseButtonDown(const BrowseMouseEvent& rEvent) {
  // A click below the last row or right of the last column is dropped before the base class sees
  // it.
  if (rEvent.nRow >= GetRowCount() || rEvent.nColumnPos >= GetColumnCount()) return;
  EditBrowseBox::DataMouseButtonDown(rEvent);
}

// ---- The cells' source ----

bool DataBrowseControl::IsCurrentRecordDeleted() const {
  return xCurrentRecord && xCurrentRecord->IsDeleted();
}

uint16_t DataBrowseControl::GetFieldType(uint16_t nColumnId) const {
  const ColumnInfo* pInfo = FindColumnInfo(nColumnId);
  return pInfo ? pInfo->nType : 0;
}

uint16_t DataBrowseControl::GetFieldAlignment(uint16_t nColumnId) const {
  const ColumnInfo* pInfo = FindColumnInfo(nColumnId);
  return pInfo ? pInfo->nAlignment : 0;
}

// Reads the record the user stands on, not the row last positioned for drawing.
const TbeValue* DataBrowseControl::GetCurrentValue(uint16_t nColumnId) const {
  return xCurrentRecord ? xCurrentRecord->GetValue(nColumnId) : nullptr;
}

// Indexed by the id itself, unlike aColumnInfos: id 3 is entry 3 here and entry 2 there. Entry 0
// is not handed out.
const EngineColumn* DataBrowseControl::GetEngineColumn(uint16_t nColumnId) const {
  return xColumns && nColumnId > 0 && nColumnId < xColumns->size() ? &(*xColumns)[nColumnId]
                                                                    : nullptr;
}

// Differs from DisplayText in asking the data object with false as the last argument and without a
// colour. In the fallback a missing or null value becomes an empty text.
String DataBrowseControl::GetEditText(uint16_t nColumnId) const {
  const TbeValue* pValue = GetCurrentValue(nColumnId);
  if (const TbxDataObject* pData = DataObject(); pData && pData->GetColumn(nColumnId))
    return pData->GetCellText(pValue, nColumnId, nullptr, false);
  if (!pValue || pValue->IsNull()) return String();
  return String(pValue->GetString().c_str());
}

CellController* DataBrowseControl::ControllerForCell(int32_t nRow, uint16_t nColumnId) {
  return pCells->ControllerForCell(nRow, nColumnId);
}

void DataBrowseControl::InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) {
  pCells->InitCell(rController, nRow, nColumnId);
}

// The name is emptied first, so a null result has two readings: with a name the column exists but
// has no value, without one there is no such column.
const TbeValue* DataBrowseControl::GetCurrentColumnValue(String& rName) const {
  rName = String();
  const EngineColumn* pColumn = GetEngineColumn(GetCurColumnId());
  if (!pColumn) return nullptr;
  rName = String(pColumn->aName.c_str());
  return GetCurrentValue(GetCurColumnId());
}

// A column whose name is empty counts as no column.
bool DataBrowseControl::GetCurrentColumnName(String& rName) const {
  (void)GetCurrentColumnValue(rName);
  return rName.Len() > 0;
}

void DataBrowseControl::ShowMessage(uint16_t nResId, const String& rArgument) {
  TbxInfoBox aBox(this, TbxResId(nResId), rArgument);
  (void)aBox.Execute();
}

// Any answer other than Yes counts as a refusal.
bool DataBrowseControl::AskDelete() {
  TbxQueryBox aBox(this, TbxResId(DATAGRID_MSG_DELETE));
  return aBox.Execute() == RET_YES;
}

// Needs a cursor object, which is used here without a test. The status is stored in it first,
// because ShowError shows what the object holds.
void DataBrowseControl::ShowEngineError(const TbeStatus& rStatus) {
  xCursor->SetError(rStatus, TBX_ERRORKIND_WRITE);
  xCursor->ShowError();
}
