// DesignEditor: a design browse box over a list of shared row records (the editor's working
// copy). It positions rows for painting, follows the current row, records one undo step per
// cell edit (a copy of the row before its first change), applies undo and redo by swapping
// the row with the step's copy, and deletes the selected rows while keeping the row count.
// The derived editor says what a row holds and how a cell's pending value is written back.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "app/keyevent.h"
#include "kutils/countedobject.h"
#include "views/grid/designundoaction.h"
#include "views/shells/designbrowsebox.h"

// An undo step of a design editor: the row as it was before the change (after an undo or
// redo, the row that step replaced).
template <class Row>
class DesignRowUndoAction final : public DesignUndoAction {
 public:
  DesignRowUndoAction(SlotHandler& rOwner, uint32_t nRow, uint16_t nColumn, Row* pCopy)
      : DesignUndoAction(rOwner, nRow, nColumn), xRow(pCopy) {}
  CountedRef<Row> xRow;
};

template <class Row>
class DesignEditor : public DesignBrowseBox {
 public:
  using RowRef = CountedRef<Row>;
  using UndoStep = DesignRowUndoAction<Row>;
  using DesignBrowseBox::DesignBrowseBox;

  const std::vector<RowRef>& GetRows() const { return aRows; }
  const Row* RowAt(int32_t nRow) const {
    return nRow >= 0 && static_cast<size_t>(nRow) < aRows.size()
               ? aRows[static_cast<size_t>(nRow)].Get()
               : nullptr;
  }
  Row* GetEditRecord() const { return xEditRow.Get(); }
  Row* GetSeekRecord() const { return xSeekRow.Get(); }

  bool IsRowAvailable(int32_t nRow) override {
    if (!IsTableReady()) return false;
    nSeekRow = nRow;
    xSeekRow = const_cast<Row*>(RowAt(nRow));
    return true;
  }

  void AfterCursorMove() override {
    if (GetCurRow() != nEditRow) {
      const int32_t nOld = nEditRow;
      TakeEditRow(GetCurRow());
      bRowModified = false;
      RepaintHandle(nOld);
      RepaintHandle(nEditRow);
    }
    DesignBrowseBox::AfterCursorMove();
  }

  // Column 4 of both designs is a check box: it has no text to fit.
  int32_t CellTextWidth(int32_t nRow, uint16_t nColumnId) const override {
    if (nColumnId == DESIGN_CHECK_COLUMN) return DesignBrowseBox::CellTextWidth(nRow, nColumnId);
    return const_cast<DesignEditor*>(this)
        ->GetDataWindow()
        .GetTextSize(GetCellText(nRow, nColumnId))
        .Width();
  }

  bool SaveCell() override {
    if (!SaveEditCell()) return false;
    // The cell's changes are in the row: its next change is a new edit with its own step.
    bRowModified = false;
    return true;
  }

  uint16_t GetRowIndicator(int32_t nRow) const override {
    return nRow == nEditRow ? ROWINDICATOR_CURRENT : ROWINDICATOR_NONE;
  }

  void CellChanged() override {
    const bool bChanged = IsRowModified();
    if (bChanged == bRowModified) return;
    bRowModified = bChanged;
    if (!bChanged || !xEditRow) return;
    Row* pCopy = new (std::nothrow) Row(*xEditRow);
    if (!pCopy) return;
    std::unique_ptr<UndoStep> pStep(new (std::nothrow) UndoStep(
        *this, static_cast<uint32_t>(nEditRow), GetEditColumnId(), pCopy));
    if (!pStep) {
      RowRef xDrop(pCopy);
      return;
    }
    (void)GetUndoManager().AddUndoAction(std::move(pStep));
    InvalidateDesignSlots();
    NoteChange();
  }

  void ApplyUndoStep(DesignUndoAction& rAction, uint32_t nArgument, uint16_t nColumn) override {
    if (rAction.GetOwner() != this) return;
    auto& rStep = static_cast<UndoStep&>(rAction);
    const auto nRow = static_cast<int32_t>(nArgument);
    if (!rStep.xRow || nArgument >= aRows.size()) return;
    RowRef xReplaced = aRows[nArgument];
    aRows[nArgument] = rStep.xRow;
    CellController* pController = GetController();
    if (nRow == nEditRow && pController && pController->HasChanged()) {
      WriteBack(*xReplaced, GetEditColumnId());
      // The pending value went with the step: moving on must not write it again.
      pController->ResetChanged();
    }
    (void)IsRowAvailable(nRow);
    bRowModified = false;
    RowRef xRestored = rStep.xRow;
    rStep.xRow = xReplaced;
    if (nRow == nEditRow) {
      xEditRow = xRestored;
      if (nColumn == GetEditColumnId() && pController) {
        InitCell(*pController, nRow, nColumn);
        pController->ResetChanged();
      } else {
        (void)GoToColumnId(nColumn);
      }
    } else {
      (void)GoToRow(nRow);
      if (GetCurColumnId() != nColumn) (void)GoToColumnId(nColumn);
    }
    RepaintDifferences(*xReplaced, *xRestored, nRow);
    NoteChange();
  }

  void KeyInput(const KeyEvent& rEvent) override {
    const KeyCode& r = rEvent.aKeyCode;
    if (r.GetCode() == DESIGN_KEY_DELETE && !r.IsShift() && !r.IsCtrl() && IsEditable() &&
        GetSelectRowCount() > 0) {
      DeleteSelectedRows();
      return;
    }
    DesignBrowseBox::KeyInput(rEvent);
  }

  // Removes the selected rows, appending as many empty ones; clears the undo history.
  void DeleteSelectedRows() {
    GetUndoManager().Clear();
    InvalidateDesignSlots();
    NoteChange();
    for (int32_t nRow = FirstSelectedRow(); nRow >= 0; nRow = FirstSelectedRow()) {
      if (static_cast<size_t>(nRow) >= aRows.size()) break;
      Row* pEmpty = new (std::nothrow) Row();
      if (!pEmpty) break;
      aRows.erase(aRows.begin() + nRow);
      aRows.emplace_back(pEmpty);
      if (nEditRow > nRow) {
        --nEditRow;
      } else if (nEditRow == nRow) {
        xEditRow = aRows[static_cast<size_t>(nRow)];
      }
      RowRemoved(nRow);
      RowInserted(GetRowCount());
      RepaintHandle(nEditRow);
    }
  }

 protected:
  ~DesignEditor() override = default;
  // For the derived editor's destructor: its cell controls die before this part.
  void EndEditing() {
    if (IsEditing()) EndCellEdit(GetEditRow(), GetEditColumnId());
  }

  // Writes the edited cell into the edit row; false keeps the cell active.
  virtual bool SaveEditCell() = 0;
  // Whether the table can give rows now (the positioning answer).
  virtual bool IsTableReady() const = 0;
  // Writes the active controller's pending value of the column into the row.
  virtual void WriteBack(Row& rRow, uint16_t nColumn) = 0;
  // Repaints the cells of the row whose values differ between the two records.
  virtual void RepaintDifferences(const Row& rOld, const Row& rNew, int32_t nRow) = 0;

  void TakeEditRow(int32_t nRow) {
    nEditRow = nRow;
    xEditRow = const_cast<Row*>(RowAt(nRow));
  }
  void ClearRows() {
    aRows.clear();
    xSeekRow = RowRef();
    xEditRow = RowRef();
    nSeekRow = 0;
    RemoveRows();
  }
  // Appends empty rows up to the count.
  bool FillRows(size_t nCount) {
    while (aRows.size() < nCount) {
      Row* p = new (std::nothrow) Row();
      if (!p) return false;
      aRows.emplace_back(p);
    }
    return true;
  }

  std::vector<RowRef> aRows;
  RowRef xSeekRow;
  RowRef xEditRow;
  int32_t nSeekRow = -1;
  int32_t nEditRow = -1;
  bool bRowModified = false;
};
