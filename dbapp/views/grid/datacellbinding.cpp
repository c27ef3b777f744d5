/*
 * Chooses and fills the cell windows in which the data grid edits a field. ControllerForCell picks
 * the controller by field type, and InitCell recognises that controller by its address and loads
 * its window from the DataCellSource. Both ignore the row number they are given and work on the
 * source's current record, so the grid must stand on the right record before it calls them.
 */
#include "views/grid/datacellbinding.h"

#include <new>

#include "kotlib/controls/browsebox.h"
#include "kotlib/uint16item.h"
#include "tbeengine.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/checkboxcellcontroller.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/datacellsource.h"
#include "views/grid/memocellcontroller.h"

// Members are built in the order of their declaration, so the windows exist before the controllers
// that take their pointers, and the controller references are released before the windows go.
DataCellBinding::DataCellBinding(BrowseBox& rGrid, DataCellSource& rSource,
                                 FieldDataDragSource& rDrag)
    : rCells(rSource),
      pCheckBox(std::make_unique<CheckBoxCellWindow>(&rGrid.GetDataWindow(), 0)),
      pMemo(std::make_unique<BrowseMemoCellWindow>(rGrid, rDrag, 0)),
      xCheckBox(new (std::nothrow) CheckBoxCellController(pCheckBox.get())),
      xMemo(new (std::nothrow) MemoCellController(pMemo.get())) {
  // A cell window shows only while its cell is edited.
  pCheckBox->Enable(false);
  pMemo->Enable(false);
}

// Defined here because the header only declares the window classes, and unique_ptr needs the full
// types to delete them.
DataCellBinding::~DataCellBinding() = default;

CellController& DataCellBinding::GetCheckBoxController() const { return *xCheckBox; }
CellController& DataCellBinding::GetMemoController() const { return *xMemo; }

uint16_t DataCellBinding::MaxTextLenOf(uint32_t nEngineLength) {
  if (nEngineLength == 0 || nEngineLength >= MEMOCELL_NOLIMIT) return MEMOCELL_NOLIMIT;
  // Longer lengths have returned above, so the cast loses nothing: 255 stays 255.
  return static_cast<uint16_t>(nEngineLength);
}

CellController* DataCellBinding::ControllerForCell(int32_t, uint16_t nColumnId) const {
  if (!rCells.IsEditMode() || !rCells.HasCurrentRecord() || rCells.IsCurrentRecordDeleted())
    return nullptr;
  if (rCells.GetFieldType(nColumnId) == DATACELL_TYPE_BOOLEAN) return xCheckBox.Get();
  return xMemo.Get();
}

void DataCellBinding::InitCell(CellController& rController, int32_t, uint16_t nColumnId) const {
  if (!rCells.IsCursorOpen()) return;
  const TbeValue* pValue = rCells.GetCurrentValue(nColumnId);
  const EngineColumn* pColumn = rCells.GetEngineColumn(nColumnId);
  const bool bUpdatable = pColumn && (pColumn->nFlags & TBE_COLUMN_UPDATABLE);
  // A column without an engine description is read-only, even in edit mode.
  const uint8_t bReadOnly = rCells.IsEditMode() && bUpdatable ? 0 : 1;
  const uint16_t nType = rCells.GetFieldType(nColumnId);
  if (&rController == xCheckBox.Get()) {
    // A missing value shows as unchecked. The saved state is then read back from the box, so it
    // matches what was just loaded.
    pCheckBox->SetState(pValue && pValue->GetBool());
    pCheckBox->bSavedState = pCheckBox->GetState() ? 1 : 0;
    pCheckBox->bReadOnly = bReadOnly;
    return;
  }
  // A controller that is not from this binding is left alone.
  if (&rController != xMemo.Get()) return;
  uint16_t nAlign = CELLEDIT_ALIGN_LEFT;
  switch (rCells.GetFieldAlignment(nColumnId)) {
    case DATACELL_ALIGN_CENTER: nAlign = CELLEDIT_ALIGN_CENTER; break;
    case DATACELL_ALIGN_RIGHT: nAlign = CELLEDIT_ALIGN_RIGHT; break;
    default: break;
  }
  const bool bAligned = pMemo->GetEngine().PutItem(UInt16Item(CELLEDIT_ITEM_ALIGNMENT, nAlign));
  (void)bAligned;  // the engine takes its alignment item
  pMemo->SetText(rCells.GetEditText(nColumnId));
  // Only text columns get a limit: for a number or a date, the engine's size need not be the
  // length of the edited text.
  pMemo->nMaxTextLen = nType == DATACELL_TYPE_TEXT && pColumn ? MaxTextLenOf(pColumn->nSize)
                                                              : MEMOCELL_NOLIMIT;
  pMemo->bReadOnly = bReadOnly;
}
