/*
 * Implements the parts of the data cursor that need more than one plain call to the engine cursor.
 */
#include "tbxdatacursor.h"

#include <new>

#include "datasource.h"

std::unique_ptr<DataCursor> TbxDataCursor::Create(std::unique_ptr<TbeCursor> pCursor,
                                                  std::shared_ptr<DataSource> pSource) {
  return std::unique_ptr<DataCursor>(new (std::nothrow)
                                         TbxDataCursor(std::move(pCursor), std::move(pSource)));
}

// The cursor goes before the data source it holds.
TbxDataCursor::~TbxDataCursor() { pCursor.reset(); }

// nValue counts only for an absolute move; with another code a 5 becomes 1.
void TbxDataCursor::Move(uint16_t nCode, int32_t nValue) {
  (void)pCursor->Move(nCode, nCode == DATA_MOVE_ABSOLUTE ? nValue : 1);
}

int32_t TbxDataCursor::CountRows() {
  (void)pCursor->CountAll();
  const int32_t n = pCursor->GetRecordCount();
  // A negative engine count is reported as 0.
  return n > 0 ? n : 0;
}

TbeRowRef TbxDataCursor::GetRow() const {
  // Off either end there is no row, whatever the engine cursor still holds.
  if (pCursor->IsBeforeFirst() || pCursor->IsAfterLast()) return nullptr;
  return pCursor->GetRow();
}

TbeValue* TbxDataCursor::GetField(uint16_t nColumn) {
  const TbeRowRef pRow = pCursor->GetRow();
  return pRow ? pRow->GetValue(nColumn) : nullptr;
}
