// Record editing of the data grid: the new record typed into the append row, cells written
// back by field type, records written (insert or update), undone and deleted.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/application.h"
#include "app/keyevent.h"
#include "app/notifyevent.h"
#include "core/fieldtype.h"
#include "core/tbxcursorobject.h"
#include "core/tbxdbobject.h"
#include "kotlib/controls/rowselection.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/databrowsecontrol.h"
#include "views/grid/browsememocellwindow.h"

namespace {

// The whole text as a number; false for anything else.
bool ParseNumber(const String& rText, double& rNumber) {
  // Spaces at both ends are dropped and each comma becomes a point, so " 1,5 " gives 1.5.
  // "1.234,5" turns into "1.234.5", where parsing stops at the second point, and is refused.
  std::string a(rText.GetStr(), rText.Len());
  const size_t nFirst = a.find_first_not_of(' ');
  const size_t nLast = a.find_last_not_of(' ');
  if (nFirst == std::string::npos) return false;
  a = a.substr(nFirst, nLast - nFirst + 1);
  for (char& c : a)
    if (c == ',') c = '.';
  const char* pEnd = a.data() + a.size();
  const std::from_chars_result r = std::from_chars(a.data(), pEnd, rNumber);
  // The parse must reach the end of the text, which refuses "12abc". from_chars also accepts words
  // such as "inf" and "nan"; isfinite keeps those out.
  return r.ec == std::errc() && r.ptr == pEnd && std::isfinite(rNumber);
}

// The number truncated towards zero, when the subtype's range holds it.
bool FitsSubtype(double dNumber, uint32_t nSubtype, int64_t& rInteger) {
  // The fraction is cut before the range check, so 255.9 fits a byte as 255, while 256 and -1 are
  // refused.
  const double dTrunc = std::trunc(dNumber);
  double dMin = 0;
  double dMax = 0;
  switch (nSubtype) {
    case NUMERIC_BYTE: dMin = 0; dMax = 255; break;
    case NUMERIC_SMALLINT: dMin = -32768; dMax = 32767; break;
    case NUMERIC_INTEGER:
      dMin = std::numeric_limits<int32_t>::min();
      dMax = std::numeric_limits<int32_t>::max();
      break;
    // Other subtypes have no integer range here; the caller asks IsIntegerSubtype first and stores
    // those as doubles.
    default: return false;
  }
  if (dTrunc < dMin || dTrunc > dMax) return false;
  rInteger = static_cast<int64_t>(dTrunc);
  return true;
}

bool IsIntegerSubtype(uint32_t n) {
  return n == NUMERIC_BYTE || n == NUMERIC_SMALLINT || n == NUMERIC_INTEGER;
}

constexpr uint16_t kKeyDelete = 1286;
constexpr uint16_t kKeyEscape = 1281;

}  // namespace

// A change can sit in two places: in the record buffer, once SaveCell has stored it, or still in
// the cell being edited. Both have to be asked, or text just typed would be missed.
bool DataBrowseControl::IsRowModified() const {
  if (!xCurrentRecord) return false;
  if (xCurrentRecord->IsModified()) return true;
  const CellController* pController = GetController();
  return pController && pController->HasChanged();
}

// Reacts only when the record turns from unchanged to changed or back, with bChangedState as the
// last known state. Further keystrokes in a changed record return early.
void DataBrowseControl::CellChanged() {
  if (!IsCursorOpen()) return;
  const bool bNowModified = IsRowModified();
  if (bNowModified == (bChangedState != 0)) return;
  RepaintHandle(nCurrentRecordRow);
  bChangedState = bNowModified ? 1 : 0;
  if (!bNowModified) return;
  RefreshState(DATAGRID_SLOT_SAVE);
  RefreshState(DATAGRID_SLOT_UNDO);
  // The first change in the append row turns its buffer into the new record and creates a fresh
  // append row. With 10 records, the append row is row 10 of 11; typing makes row 10 the new
  // record and adds row 11. bNewRecord keeps this from happening twice for one record.
  if (xCurrentRecord && xCurrentRecord == xAppendRow && !bNewRecord) {
    if (TbeCursor* pEngine = Cursor()) {
      xAppendRow = pEngine->NewRow();
      bNewRecord = 1;
      (void)RowInserted(GetRowCount(), 1, true);
    }
  }
}

// Converts the edited text by field type and marks the value as changed. A refused number shows a
// message and returns false before the value is touched, so the old content stays.
bool DataBrowseControl::StoreCellText(TbeValue& rValue, const ColumnInfo& rInfo,
                                      const String& rText, uint16_t nColumnId) {
  const auto Refuse = [&] {
    const EngineColumn* pColumn = GetEngineColumn(nColumnId);
    ShowMessage(DATAGRID_MSG_BADNUMBER, pColumn ? String(pColumn->aName.c_str()) : String());
    return false;
  };
  switch (rInfo.nType) {
    case FIELD_TEXT: {
      if (rInfo.bTextFormat || rInfo.nType == FIELD_TEXT) {
        rValue.SetString(std::string(rText.GetStr(), rText.Len()));
      }
      break;
    }
    case FIELD_NUMBER:
    case FIELD_DATETIME:
    case FIELD_DATE:
    case FIELD_TIME:
    case FIELD_CURRENCY:
    case FIELD_AUTOVALUE: {
      // Clearing a number, date or autovalue cell means null, not 0, and it is decided before
      // parsing because an empty text is no number.
      if (rText.Len() == 0) {
        rValue.SetNull();
        break;
      }
      if (rInfo.bTextFormat) {
        rValue.SetString(std::string(rText.GetStr(), rText.Len()));
        break;
      }
      double dNumber = 0;
      if (!ParseNumber(rText, dNumber)) return Refuse();
      if (rInfo.nType == FIELD_NUMBER && IsIntegerSubtype(rInfo.nSubtype)) {
        int64_t nInteger = 0;
        if (!FitsSubtype(dNumber, rInfo.nSubtype, nInteger)) return Refuse();
        // The range was checked above, so the casts lose nothing. Bytes go through the 16 bit
        // setter as well, which holds 0 to 255.
        if (rInfo.nSubtype == NUMERIC_INTEGER)
          rValue.SetInt32(static_cast<int32_t>(nInteger));
        else
          rValue.SetInt16(static_cast<int16_t>(nInteger));
      } else {
        rValue.SetDouble(dNumber);
      }
      break;
    }
    case FIELD_MEMO: rValue.SetString(std::string(rText.GetStr(), rText.Len())); break;
    // A type without a case leaves the value as it was: it returns before MarkChanged, and the
    // caller sees success.
    default: return true;
  }
  rValue.MarkChanged();
  return true;
}

// Moves the edited cell's content into the record buffer, not into the database; WriteRecord does
// that. With no record, controller, column or value there is nothing to store, and that counts as
// success.
bool DataBrowseControl::SaveCell() {
  CellController* pController = GetController();
  const uint16_t nColumnId = GetEditColumnId();
  const ColumnInfo* pInfo = FindColumnInfo(nColumnId);
  TbeValue* pValue = xCurrentRecord ? xCurrentRecord->GetValue(nColumnId) : nullptr;
  if (!xCurrentRecord || !pController || !pInfo || !pValue) return true;
  if (pInfo->nType == FIELD_YESNO) {
    pValue->SetBool(pCells->GetCheckBox().GetState());
    pValue->MarkChanged();
  } else if (!StoreCellText(*pValue, *pInfo, pCells->GetMemo().GetText(), nColumnId)) {
    return false;
  }
  // Reached only after a successful store. After a refused number the controller stays changed, so
  // the text still counts as unsaved.
  pController->ResetChanged();
  return true;
}

// The record is written when the row is left or when rows or columns get selected. Moving between
// cells of one row writes nothing; returning false reports that the record could not be written.
bool DataBrowseControl::CommitOnLeave(uint16_t nLeaveFlags) {
  if (nLeaveFlags & (LEAVE_COLUMNSSELECTED | LEAVE_ROWSSELECTED | LEAVE_ROW)) return WriteRecord();
  return true;
}

// Stops at the first required column that is null, names it in a message and posts the jump to it.
// Autovalue columns are exempt and may stay null.
bool DataBrowseControl::CheckRequiredFields() {
  if (!IsCursorOpen() || !xCurrentRecord) return true;
  for (const ColumnInfo& rInfo : aColumnInfos) {
    const TbeValue* pValue = xCurrentRecord->GetValue(rInfo.nId);
    if (!pValue || !pValue->IsNull() || !rInfo.bRequired || rInfo.nType == FIELD_AUTOVALUE)
      continue;
    nRequiredColumn = rInfo.nId;
    const EngineColumn* pColumn = GetEngineColumn(rInfo.nId);
    ShowMessage(DATAGRID_MSG_REQUIRED, pColumn ? String(pColumn->aName.c_str()) : String());
    // A jump still pending from an earlier attempt is removed, so that only the latest one runs.
    RemoveRequest(pColumnRequest);
    pColumnRequest = Application::PostUserEventLink(
        Link::Create<&DataBrowseControl::ColumnRequestHdl>(this), 0);
    return false;
  }
  return true;
}

// Runs from the event queue after CheckRequiredFields has returned; the target column travels in
// nRequiredColumn.
int32_t DataBrowseControl::ColumnRequestHdl(void*) {
  pColumnRequest = nullptr;
  (void)GoToColumnId(nRequiredColumn);
  return 0;
}

// The cursor must stand on the current record's own row: a fallback of the positioning
// (to the last or the first record) would otherwise let an update or a delete reach
// another record.
bool DataBrowseControl::IsRowReached(int32_t nRow) const {
  const TbeCursor* pEngine = Cursor();
  // Both the grid's idea of the row and the engine's own position must match. If row 50 was asked
  // for and a fallback ended on row 49, the result is false.
  return pEngine && nRow >= 0 && nCursorRow == nRow && pEngine->GetPosition() == nRow;
}

// Writes the current record in a fixed order: store the cell, check the required fields, copy the
// buffer, open an insert or update, fill the engine's row, write. Any failure returns false and
// shows a message. An unchanged record is a success with no engine call.
bool DataBrowseControl::WriteRecord() {
  if (!IsRowModified()) return true;
  const CellController* pController = GetController();
  if (pController && pController->HasChanged()) {
    if (!SaveCell()) return false;
  } else if (!IsCursorOpen()) {
    return false;
  }
  if (!CheckRequiredFields()) return false;
  TbeCursor* pEngine = Cursor();
  if (!pEngine) return false;
  // Each return below has its own EndBusy, placed before an error is shown. A new exit path needs
  // one too.
  TbxDbObject::BeginBusy();
  // The typed values are copied before the cursor is positioned, because positioning can exchange
  // the current buffers. The copy later fills the engine's row.
  TbeRowRef xCopy = pEngine->NewRow();
  if (xCopy) xCopy->CopyFrom(*xCurrentRecord);
  const TbeRowRef xKept = xCurrentRecord;
  bool bReady = false;
  if (bNewRecord) {
    bReady = pEngine->BeginInsert();
  } else {
    // An update works on the engine's current record, so the cursor is brought to the record's row
    // first. If it does not arrive, the kept buffer is restored and nothing is written.
    IsRowAvailable(nCurrentRecordRow);
    if (!IsRowReached(nCurrentRecordRow)) {
      xCurrentRecord = xKept;
      TbxDbObject::EndBusy();
      ShowEngineError(TbeStatus(TBE_ERROR_NOT_FOUND, String("The record is no longer there.")));
      return false;
    }
    bReady = pEngine->BeginUpdate();
  }
  if (!bReady || !pEngine->GetStatus().IsSuccess() || !xCopy) {
    TbxDbObject::EndBusy();
    ShowEngineError(pEngine->GetStatus());
    return false;
  }
  if (TbeRowRef xTarget = pEngine->GetRow()) xTarget->CopyFrom(*xCopy);
  if (!pEngine->Write()) {
    // The status is taken before Cancel, which could replace it. The copy then becomes the current
    // record, so the typed values survive for another try.
    const TbeStatus aStatus = pEngine->GetStatus();
    TbxDbObject::EndBusy();
    pEngine->Cancel();
    xCurrentRecord = xCopy;
    ShowEngineError(aStatus);
    return false;
  }
  if (bNewRecord) {
    // The insert left the engine cursor elsewhere: the next row is reached absolutely.
    nCursorRow = -1;
    // Only a count already final grows: an unknown count stays unknown.
    if (nFinalCount >= 0) SetFinalCount(GetRowCount() - (bEditMode ? 1 : 0));
    UpdatePositionText();
    // From here on the record is an ordinary one, and its next change goes through BeginUpdate.
    // With 10 known records, typing had made 12 rows, so the count above becomes 12 - 1 = 11 in
    // edit mode.
    bNewRecord = 0;
    xCurrentRecord->ResetModified();
    InvalidateRow(nCurrentRecordRow);
  } else {
    xCurrentRecord->ResetModified();
  }
  bChangedState = 0;
  RepaintHandle(nCurrentRecordRow);
  TbxDbObject::EndBusy();
  return true;
}

// Drops the changes of the current record. A new record gives its row back to the append row; an
// existing one is read again from the engine.
void DataBrowseControl::UndoRecord() {
  if (IsCursorOpen() && IsRowModified()) {
    if (bNewRecord) {
      // xAppendRow is the fresh buffer CellChanged created, so the typed values are left behind.
      // With 12 rows the last one goes, and row 10 is the append row again.
      xCurrentRecord = xAppendRow;
      if (GetRowCount() > 1) {
        (void)RowRemoved(GetRowCount() - 1, 1, false);
        InvalidateAll();
      }
      bNewRecord = 0;
      xCurrentRow = xAppendRow;
    } else {
      IsRowAvailable(nCurrentRecordRow);
      TbeCursor* pEngine = Cursor();
      // A relative move by 0 fetches the same record again, which replaces the changed buffer. It
      // is tried only after the row is confirmed, so no other record's values appear.
      if (IsRowReached(nCurrentRecordRow) && MoveEngineCursor(TBE_MOVE_RELATIVE, 0)) {
        xCurrentRow = pEngine->GetRow();
        xCurrentRecord = xCurrentRow;
      } else if (pEngine) {
        // The row cannot be reached: show it empty rather than another record's values.
        xCurrentRecord = pEngine->NewRow();
      }
    }
    bChangedState = 0;
    if (CellController* pController = GetController(); pController && xCurrentRecord) {
      // The cell window still shows the typed text, so it is filled again from the restored
      // record. ResetChanged follows, or the cell would go on counting as modified.
      InitCell(*pController, nCurrentRecordRow, GetEditColumnId());
      pController->ResetChanged();
    }
    InvalidateRow(nCurrentRecordRow);
  }
  RefreshState(DATAGRID_SLOT_SAVE);
}

// Deletes the selected rows one at a time after a question. After each deletion it finds a new
// place for the cursor, adjusts the current record and removes the grid row; an error ends the
// loop and leaves the remaining rows.
void DataBrowseControl::DeleteMarkedRows() {
  if (!AskDelete()) return;
  TbeCursor* pEngine = Cursor();
  if (!pEngine) return;
  TbxDbObject::BeginBusy();
  // The search restarts from the first selected row each time, because removing a row shifts the
  // later ones: with rows 2 and 5 selected, row 5 has become row 4 after the first round. The loop
  // ends only because RowRemoved takes the deleted row out of the selection.
  for (int32_t nRow = FirstSelectedRow(); nRow >= 0; nRow = FirstSelectedRow()) {
    TbxDbObject::BeginBusy();
    PositionCursor(nRow, false);
    // The append row may be selected too, but it has no record to delete, so the loop ends there.
    if (xCurrentRow && xCurrentRow == xAppendRow) break;
    if (!IsRowReached(nRow)) {
      TbxDbObject::ResetBusy();
      ShowEngineError(TbeStatus(TBE_ERROR_NOT_FOUND, String("The record is no longer there.")));
      break;
    }
    if (!pEngine->Delete()) {
      const TbeStatus aStatus = pEngine->GetStatus();
      TbxDbObject::ResetBusy();
      ShowEngineError(aStatus);
      break;
    }
    // With no record left, the append row becomes the current row, and a cursor row of -1 marks
    // that the engine stands on none.
    if (RecordsSeen() == 0) {
      (void)MoveEngineCursor(TBE_MOVE_FIRST, 1);
      nCursorRow = -1;
      nSeekRow = 0;
      xCurrentRow = xAppendRow;
    } else {
      // The deleted row was the last one when no record follows it any more.
      const bool bOnLast = pEngine->IsCountFinal() && nRow >= RecordsSeen();
      // Deleting row 9 of 10 leaves 9 records, so the cursor steps back to row 8. Deleting row 3
      // steps forward instead, and the record that followed now has row 3.
      if (bOnLast) {
        (void)MoveEngineCursor(TBE_MOVE_RELATIVE, -1);
        nCursorRow = RecordsSeen() - 1;
      } else if (MoveEngineCursor(TBE_MOVE_RELATIVE, 1)) {
        nCursorRow = nRow;
      } else {
        MoveToLastFallback();
      }
      TakeCurrentRow();
      nSeekRow = nCursorRow;
    }
    // A record below the deleted row moves up by one. If the current record itself was deleted,
    // the record that took its row follows; if the cursor had to step back, as after row 9 of 10,
    // that row now belongs to the append row.
    if (nRow < nCurrentRecordRow)
      --nCurrentRecordRow;
    else if (nRow == nCurrentRecordRow)
      xCurrentRecord = nCursorRow < nCurrentRecordRow ? xAppendRow : xCurrentRow;
    (void)RowRemoved(nRow, 1, true);
    RepaintHandle(nCurrentRecordRow);
  }
  // A count that was not final yet stays unknown; deleting rows does not settle it.
  if (nFinalCount >= 0) SetFinalCount(RecordsSeen());
  UpdatePositionText();
  TbxDbObject::ResetBusy();
  // Cell editing is started again on the adjusted current row if it is not active.
  if (!IsEditing()) BeginCellEdit(nCurrentRecordRow, GetCurColumnId(), true);
}

// Without a selected row, outside edit mode, or with Shift or Ctrl held, the Delete key takes the
// base class's normal path.
void DataBrowseControl::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& rKey = rEvent.aKeyCode;
  if (rKey.GetCode() == kKeyDelete && !rKey.IsShift() && !rKey.IsCtrl() && bEditMode &&
      GetSelectRowCount() > 0) {
    DeleteMarkedRows();
    return;
  }
  EditBrowseBox::KeyInput(rEvent);
}

// Catches Escape before the cell window being edited handles it. Returning 1 marks the key as
// used, so the window does not act on it as well.
int32_t DataBrowseControl::PreNotify(NotifyEvent& rEvent) {
  if (rEvent.nCode == NOTIFY_KEYINPUT && IsEditing() && rEvent.pData) {
    const KeyCode& rKey = static_cast<const KeyEvent*>(rEvent.pData)->aKeyCode;
    if (rKey.GetCode() == kKeyEscape && !rKey.IsShift() && !rKey.IsCtrl()) {
      UndoRecord();
      return 1;
    }
  }
  return EditBrowseBox::PreNotify(rEvent);
}
