/*
 * Edits a table's indexes as a grid of rows, one row per key column, where a row with an index
 * name starts an index and the rows without one below it continue it. InitializeGrid opens the
 * table if needed, creates the cell controls and loads the rows. Cell edits go from a control into
 * the shared row through SaveEditCell, or through WriteBack when an undo step replaces the row.
 * CommitRecord rebuilds the table object's working index list from the rows with BuildIndexes and
 * has the table save it if it changed.
 */
#include "views/shells/indexdesigneditor.h"

#include <algorithm>
#include <new>

#include "app/messagedialog.h"
#include "controls/edit.h"
#include "core/tbxresid.h"
#include "core/tbxtableobject.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "tbeengine.h"
#include "views/grid/checkboxcellcontroller.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editcellcontroller.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listboxcellcontroller.h"
#include "views/grid/listcellpopuplist.h"

namespace {

constexpr uint16_t kCellEditStyle = 256;
constexpr uint16_t kHeaders[4] = {15616, 15617, 15618, 15619};
constexpr int32_t kWidths[4] = {150, 150, 0, 0};

enum : uint16_t {
  kAscending = 15692,
  kDescending = 15693,
  kErrorDuplicateIndex = 15652,
  kErrorUnknownField = 15653,
  kErrorFieldTwice = 15654,
  kErrorNoIndexName = 15655,
  kAskSave = 15637,
};

// Position of the descending text in the order list; it depends on CreateCellWindows inserting
// ascending first (0) and descending second (1).
constexpr uint16_t kOrderDescending = 1;

}  // namespace

IndexDesignEditor::IndexDesignEditor(Window* pParentWindow, TbxTableObject& rNewTable,
                                     TbxTableViewSh* pNewShell)
    : DesignEditor(pParentWindow, rNewTable, pNewShell, DESIGN_VIEW_TABLE, DESIGN_ITEM_INDEXES,
                   false) {
  SetUpToolBox(true);
}


IndexDesignEditor::~IndexDesignEditor() { EndEditing(); }

// Until the table has its column list, IsRowAvailable refuses every row, so the seek record is not
// moved.
bool IndexDesignEditor::IsTableReady() const { return GetTable().GetEngineColumns() != nullptr; }

// Compares names exactly, starting at position 1 as the key loops do. The result points into the
// table's column list, so use it at once and do not keep it.
const EngineColumn* IndexDesignEditor::FindColumn(const String& rName) const {
  const TbeColumnListRef pColumns = GetTable().GetEngineColumns();
  if (!pColumns) return nullptr;
  const std::string aName = TbxStd(rName);
  for (size_t n = 1; n < pColumns->size(); ++n)
    if ((*pColumns)[n].aName == aName) return &(*pColumns)[n];
  return nullptr;
}

void IndexDesignEditor::InitializeGrid() {
  InsertDesignColumns(kHeaders, kWidths);
  SetEditable(false);
  ClearRows();
  TbxTableObject& rTable = GetTable();
  // An open that succeeds can still leave no columns; either way the grid stays empty and
  // read-only.
  if (!rTable.GetEngineColumns() && (!rTable.Open() || !rTable.GetEngineColumns())) {
    SetMode(DESIGN_MODE_READONLY);
    return;
  }
  // Set before the cell windows are made, because CreateCellWindows takes it back when one cannot
  // be allocated; the mode is therefore chosen only afterwards.
  SetEditable(true);
  CreateCellWindows();
  SetMode(IsEditable() ? DESIGN_MODE_EDITABLE : DESIGN_MODE_READONLY);
  if (!LoadRows()) return;
  (void)FillRows(DESIGN_ROW_COUNT);
  // Tells the grid about the empty rows only, as LoadRows has announced its own. With 3 loaded
  // rows, aRows grows to 50 and 47 rows are inserted at 3; with 50 or more loaded, nothing is
  // added.
  if (GetRowCount() < static_cast<int32_t>(aRows.size()))
    RowInserted(GetRowCount(), static_cast<int32_t>(aRows.size()) - GetRowCount());
}

// A working list that is not empty wins over the stored indexes, so a design built earlier but not
// yet saved comes back. Returns false when a row cannot be allocated.
bool IndexDesignEditor::LoadRows() {
  TbxTableObject& rTable = GetTable();
  const TbxTableObject::IndexList& rList =
      rTable.GetWorkIndexes().empty() ? rTable.GetIndexes() : rTable.GetWorkIndexes();
  for (const auto& pIndex : rList) {
    const TbeColumnList& rKeys = pIndex->GetColumns();
    const size_t nFirst = aRows.size();
    for (size_t n = 1; n < rKeys.size(); ++n) {
      IndexDesignRow* p = new (std::nothrow) IndexDesignRow();
      if (!p) return false;
      aRows.emplace_back(p);
      // Only the first key's row gets the name and the unique flag; BuildIndexes relies on the
      // empty name to add the further rows to the same index.
      if (n == 1) {
        p->aIndexName = TbxOwn(pIndex->GetName());
        p->bUnique = (pIndex->GetFlags() & TBE_INDEX_UNIQUE) != 0;
      }
      p->aFieldName = TbxOwn(rKeys[n].aName);
      p->bDescending = (rKeys[n].nFlags & TBE_COLUMN_DESCENDING) != 0;
    }
    // An index with two keys loaded when 4 rows exist is announced as 2 rows at 4. An index
    // without keys gives no row and no call.
    if (aRows.size() > nFirst)
      RowInserted(static_cast<int32_t>(nFirst), static_cast<int32_t>(aRows.size() - nFirst));
  }
  return true;
}

// When a control cannot be allocated, the design becomes read-only and the controllers stay unset;
// ControllerForCell tests IsEditable before it hands one out.
void IndexDesignEditor::CreateCellWindows() {
  Window* pData = &GetDataWindow();
  pNameEdit.reset(new (std::nothrow) Edit(pData, kCellEditStyle));
  pFieldList.reset(new (std::nothrow) EditListCellWindow(pData, 0));
  pUniqueBox.reset(new (std::nothrow) CheckBoxCellWindow(pData, 0));
  pOrderList.reset(new (std::nothrow) EditListCellWindow(pData, 0));
  if (!pNameEdit || !pFieldList || !pUniqueBox || !pOrderList) {
    SetEditable(false);
    return;
  }
  const TbeColumnListRef pColumns = GetTable().GetEngineColumns();
  for (size_t n = 1; pColumns && n < pColumns->size(); ++n)
    pFieldList->GetListBox().InsertEntry(TbxOwn((*pColumns)[n].aName));
  pOrderList->GetListBox().InsertEntry(ResourceString(TbxResId(kAscending)));
  pOrderList->GetListBox().InsertEntry(ResourceString(TbxResId(kDescending)));
  for (Window* p : {static_cast<Window*>(pNameEdit.get()), static_cast<Window*>(pFieldList.get()),
                    static_cast<Window*>(pUniqueBox.get()), static_cast<Window*>(pOrderList.get())})
    p->Enable(false);
  // The controllers get plain pointers to windows this editor owns. The windows are declared
  // before the controllers, so the editor drops its controller references first when it is
  // destroyed.
  xNameController.Reset(new (std::nothrow) EditCellController(pNameEdit.get()));
  xFieldController.Reset(new (std::nothrow) ListBoxCellController(pFieldList.get()));
  xUniqueController.Reset(new (std::nothrow) CheckBoxCellController(pUniqueBox.get()));
  xOrderController.Reset(new (std::nothrow) ListBoxCellController(pOrderList.get()));
}

// ---- Cells ----------------------------------------------------------------------------------

String IndexDesignEditor::GetCellText(int32_t nRow, uint16_t nColumnId) const {
  const IndexDesignRow* p = RowAt(nRow);
  if (!p) return String();
  switch (nColumnId) {
    case INDEXDESIGN_NAME: return p->aIndexName;
    case INDEXDESIGN_FIELD: return p->aFieldName;
    // The order has a text only once the row has a field, so unused rows do not show "ascending".
    case INDEXDESIGN_ORDER:
      if (!p->aFieldName.Len()) return String();
      return ResourceString(TbxResId(p->bDescending ? kDescending : kAscending));
    default: return String();
  }
}

// Paints the row that IsRowAvailable was last called for, so that call must come first.
void IndexDesignEditor::DrawCell(OutputDevice& rDevice, const Rectangle& rRect,
                                 uint16_t nColumnId) {
  const IndexDesignRow* p = GetSeekRecord();
  if (!p) return;
  if (nColumnId == INDEXDESIGN_UNIQUE) {
    if (p->aIndexName.Len()) CheckBoxCellWindow::DrawCheck(rDevice, rRect, p->bUnique, false);
    return;
  }
  DrawCellText(rDevice, rRect, GetCellText(nSeekRow, nColumnId));
}

// The row's stored values decide: the order needs a field and the unique flag needs a name. A name
// still being typed does not open the unique cell until SaveEditCell has put it into the row.
CellController* IndexDesignEditor::ControllerForCell(int32_t nRow, uint16_t nColumnId) {
  const IndexDesignRow* p = RowAt(nRow);
  if (!IsEditable() || !p) return nullptr;
  switch (nColumnId) {
    case INDEXDESIGN_NAME: return xNameController.Get();
    case INDEXDESIGN_FIELD: return xFieldController.Get();
    case INDEXDESIGN_ORDER: return p->aFieldName.Len() ? xOrderController.Get() : nullptr;
    case INDEXDESIGN_UNIQUE: return p->aIndexName.Len() ? xUniqueController.Get() : nullptr;
    default: return nullptr;
  }
}

void IndexDesignEditor::InitCell(CellController&, int32_t nRow, uint16_t nColumnId) {
  const IndexDesignRow* p = RowAt(nRow);
  if (!p) return;
  switch (nColumnId) {
    case INDEXDESIGN_NAME: LoadEdit(*pNameEdit, p->aIndexName); break;
    case INDEXDESIGN_FIELD: LoadList(*pFieldList, p->aFieldName); break;
    case INDEXDESIGN_ORDER: LoadList(*pOrderList, GetCellText(nRow, INDEXDESIGN_ORDER)); break;
    case INDEXDESIGN_UNIQUE:
      pUniqueBox->SetState(p->bUnique);
      // The saved state is set along with the shown one so that both start out equal.
      pUniqueBox->bSavedState = p->bUnique ? 1 : 0;
      break;
    default: break;
  }
}

bool IndexDesignEditor::SaveEditCell() {
  IndexDesignRow* p = GetEditRecord();
  if (!p || !IsEditable()) return true;
  const int32_t nRow = GetEditRow();
  switch (GetEditColumnId()) {
    case INDEXDESIGN_NAME:
      // Tests the old name, so it must run before the new one is stored: a row that gets its first
      // name starts as not unique.
      if (!p->aIndexName.Len()) p->bUnique = false;
      p->aIndexName = pNameEdit->GetText();
      pNameEdit->ClearModifyFlag();
      // DrawCell shows the check box only on rows with a name, so a changed name can make it
      // appear or vanish.
      RepaintCell(nRow, INDEXDESIGN_UNIQUE);
      return true;
    case INDEXDESIGN_FIELD: {
      // The cell's text must match a list entry; otherwise the lookup shows its error and the row
      // stays as it was.
      const uint16_t nPos = LookupEntry(pFieldList->GetListBox(), pFieldList->GetCellText());
      if (nPos == LISTBOX_ENTRY_NOTFOUND) return false;
      const String aField = pFieldList->GetListBox().GetEntry(nPos);
      if (!(aField == p->aFieldName)) {
        const bool bFirstField = !p->aFieldName.Len();
        p->aFieldName = aField;
        // A row's first field starts ascending, whatever flag the unused row carried; replacing
        // one field by another keeps the order.
        if (bFirstField) p->bDescending = false;
        RepaintCell(nRow, INDEXDESIGN_ORDER);
      }
      pFieldList->GetEdit().ClearModifyFlag();
      return true;
    }
    case INDEXDESIGN_ORDER: {
      const uint16_t nPos = LookupEntry(pOrderList->GetListBox(), pOrderList->GetCellText());
      if (nPos == LISTBOX_ENTRY_NOTFOUND) return false;
      if (nPos != 0 || p->bDescending) p->bDescending = nPos == kOrderDescending;
      pOrderList->GetEdit().ClearModifyFlag();
      return true;
    }
    case INDEXDESIGN_UNIQUE:
      p->bUnique = pUniqueBox->GetState();
      pUniqueBox->bSavedState = p->bUnique ? 1 : 0;
      return true;
    default: return true;
  }
}

// ---- Undo -----------------------------------------------------------------------------------

void IndexDesignEditor::WriteBack(IndexDesignRow& rRow, uint16_t nColumn) {
  switch (nColumn) {
    case INDEXDESIGN_NAME: rRow.aIndexName = pNameEdit->GetText(); break;
    case INDEXDESIGN_FIELD: rRow.aFieldName = pFieldList->GetCellText(); break;
    case INDEXDESIGN_ORDER:
      rRow.bDescending =
          FindEntry(pOrderList->GetListBox(), pOrderList->GetCellText()) == kOrderDescending;
      break;
    case INDEXDESIGN_UNIQUE: rRow.bUnique = pUniqueBox->GetState(); break;
    default: break;
  }
}

void IndexDesignEditor::RepaintDifferences(const IndexDesignRow& rOld, const IndexDesignRow& rNew,
                                           int32_t nRow) {
  if (!(rOld.aIndexName == rNew.aIndexName)) RepaintCell(nRow, INDEXDESIGN_NAME);
  if (!(rOld.aFieldName == rNew.aFieldName)) RepaintCell(nRow, INDEXDESIGN_FIELD);
  if (rOld.bDescending != rNew.bDescending) RepaintCell(nRow, INDEXDESIGN_ORDER);
  if (rOld.bUnique != rNew.bUnique) RepaintCell(nRow, INDEXDESIGN_UNIQUE);
}

// ---- Saving ---------------------------------------------------------------------------------

bool IndexDesignEditor::BuildIndexes(String& rError) {
  rError = String();
  // Stores a pending cell value first, so that the rows are complete when read. If the cell
  // refuses, rError stays empty, and CommitRecord then shows no second message.
  if (IsEditing() && GetController()->HasChanged() && !SaveCell()) return false;
  TbxTableObject& rTable = GetTable();
  rTable.DiscardIndexChanges();
  TbxTableObject::IndexList& rWork = rTable.GetWorkIndexes();
  TbxTableObject::IndexEntry pCurrent;
  for (const auto& xRow : aRows) {
    const IndexDesignRow& r = *xRow;
    if (r.aIndexName.Len()) {
      if (TbxTableObject::FindIndexEntry(rWork, r.aIndexName) >= 0) {
        rError = MessageText(kErrorDuplicateIndex, r.aIndexName);
        return false;
      }
      pCurrent = rTable.NewIndex();
      if (!pCurrent) return false;
      pCurrent->SetName(TbxStd(r.aIndexName));
      if (r.bUnique) pCurrent->SetFlags(TBE_INDEX_UNIQUE);
      // The list and pCurrent refer to the same index, so keys added below and by the following
      // rows reach the list too.
      rWork.push_back(pCurrent);
    } else if (!r.aFieldName.Len()) {
      // A wholly empty row is skipped without ending the index: a field row below it still belongs
      // to the last name.
      continue;
    } else if (!pCurrent) {
      rError = ResourceString(TbxResId(kErrorNoIndexName));
      return false;
    }
    const EngineColumn* pColumn = FindColumn(r.aFieldName);
    if (!pColumn) {
      rError = MessageText(kErrorUnknownField, r.aFieldName);
      return false;
    }
    TbeColumnList& rKeys = pCurrent->GetColumns();
    // A named row has just started a new index, so only continuing rows can repeat a field. The
    // search skips position 0, which holds no key.
    if (!r.aIndexName.Len() &&
        std::any_of(rKeys.begin() + 1, rKeys.end(),
                    [&](const EngineColumn& c) { return c.aName == pColumn->aName; })) {
      rError = MessageText(kErrorFieldTwice, r.aFieldName);
      return false;
    }
    // Works on a copy, so the table's own column keeps its flags. The descending bit is set or
    // cleared explicitly, since the copied flags may already carry it.
    EngineColumn aKey = *pColumn;
    aKey.nFlags = static_cast<uint8_t>(r.bDescending ? aKey.nFlags | TBE_COLUMN_DESCENDING
                                                     : aKey.nFlags & ~TBE_COLUMN_DESCENDING);
    rKeys.push_back(std::move(aKey));
  }
  return true;
}

// True means the design may be left or counts as saved; false keeps the user in it.
bool IndexDesignEditor::CommitRecord(bool bClosing) {
  if (!IsEditable()) return true;
  TbxTableObject& rTable = GetTable();
  String aError;
  const bool bBuilt = BuildIndexes(aError);
  // A list built only up to a wrong row is no design to come back to.
  if (!bBuilt) rTable.DiscardIndexChanges();
  // A cell that cannot be left has told the user already.
  if (!bBuilt && !aError.Len()) return false;
  // The comparison needs the freshly built list, so it comes after BuildIndexes; an unchanged
  // design is neither asked about nor saved.
  if (bBuilt && !rTable.IsIndexListChanged()) return true;
  if (bClosing) {
    // Asked for a wrong row too: "no" drops the changes and lets the view close, while "yes" goes
    // on to the error below and keeps it open.
    const int16_t nAnswer = AskQuestion(MessageText(kAskSave, rTable.GetName()), false);
    if (nAnswer == RET_CANCEL) return false;
    if (nAnswer == RET_NO) {
      rTable.DiscardIndexChanges();
      return true;
    }
  }
  if (!bBuilt) {
    ShowErrorText(aError);
    return false;
  }
  if (!rTable.SaveIndexes()) return false;
  // Reached only after a successful save; a failed one keeps the undo history.
  GetUndoManager().Clear();
  InvalidateDesignSlots();
  return true;
}
