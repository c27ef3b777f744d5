/*
 * Keeps the grid's columns as a vector of owned records in which column id k is element k - 1, so
 * inserting or erasing a record renumbers those behind it. Changes are made to the records first
 * and then announced through the virtual hooks, so a grid window finds the new state when it is
 * called. Inserting a field and removing a column also notify the design; appending free columns
 * and clearing do not.
 */
#include "views/querydesign/querygridmodel.h"

#include <new>

#include "views/querydesign/querydesign.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {
// Column ids are 16-bit; the grid keeps one below the sentinel.
constexpr size_t kMaxColumns = 0xFFFE;
}  // namespace

QueryGridModel::~QueryGridModel() = default;

QueryFieldDesc* QueryGridModel::GetField(uint16_t nColumnId) const {
  return nColumnId >= 1 && nColumnId <= aFields.size() ? aFields[nColumnId - 1u].get() : nullptr;
}

void QueryGridModel::SetCurrentColumn(uint16_t nColumnId) {
  nCurrentColumn = nColumnId;
  CurrentColumnChanged();
}

QueryFieldDesc* QueryGridModel::InsertField(bool bActivate, bool bVisible, int32_t nPosition,
                                            const TbxTabDragInfo& rInfo) {
  // The edited cell is saved before any record moves, because its column id may mean another
  // record afterwards. A refused text cancels the insertion and gives null.
  if (bActivate && !SaveCell()) return nullptr;
  size_t nIndex = aFields.size();
  if (nPosition < 0) {
    for (size_t n = 0; n < aFields.size(); ++n)
      if (aFields[n]->aFieldName.IsEmpty()) {
        nIndex = n;
        break;
      }
  } else if (nPosition >= 1 && static_cast<size_t>(nPosition) <= aFields.size()) {
    nIndex = static_cast<size_t>(nPosition) - 1;
  }
  QueryFieldDesc* pField = nullptr;
  // A position from 1 makes a new record even if the column there is free; position -1 makes one
  // only when no free column was found. A reused free record keeps its criteria and sort, as only
  // the field data and visibility are overwritten below.
  const bool bNew = nIndex == aFields.size() || nPosition >= 1;
  if (bNew) {
    if (aFields.size() >= kMaxColumns) return nullptr;
    std::unique_ptr<QueryFieldDesc> p(new (std::nothrow) QueryFieldDesc);
    if (!p) return nullptr;
    pField = p.get();
    aFields.insert(aFields.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(p));
    ColumnInserted(static_cast<uint16_t>(nIndex + 1));
  } else {
    pField = aFields[nIndex].get();
  }
  pField->aTableName = rInfo.aTableName;
  pField->aAlias = rInfo.aAlias;
  pField->aQualifier = rInfo.aQualifier;
  pField->aFieldName = rInfo.aFieldName;
  pField->pSourceWindow = rInfo.pWindow;
  pField->nDataType = rInfo.nDataType;
  pField->bVisible = bVisible;
  FieldReceived(static_cast<uint16_t>(nIndex + 1));
  if (bActivate) SetCurrentColumn(static_cast<uint16_t>(nIndex + 1));
  rDesign.NotifyModified();
  return pField;
}

void QueryGridModel::AppendColumns(uint16_t nCount) {
  for (uint16_t n = 0; n < nCount && aFields.size() < kMaxColumns; ++n) {
    std::unique_ptr<QueryFieldDesc> p(new (std::nothrow) QueryFieldDesc);
    if (!p) return;
    aFields.push_back(std::move(p));
    ColumnInserted(static_cast<uint16_t>(aFields.size()));
  }
}

void QueryGridModel::RemoveColumn(uint16_t nColumnId) {
  if (nColumnId < 1 || nColumnId > aFields.size()) return;
  aFields.erase(aFields.begin() + (nColumnId - 1));
  // The current column's id is not changed here, so if it was the removed one it now stands for
  // the record that followed.
  ColumnRemoved(nColumnId);
  AppendColumns(1);
  rDesign.NotifyModified();
}

// Pointers obtained from GetField for this column are invalid afterwards. If memory is short the
// old record stays.
void QueryGridModel::ResetColumn(uint16_t nColumnId) {
  if (nColumnId < 1 || nColumnId > aFields.size()) return;
  std::unique_ptr<QueryFieldDesc> p(new (std::nothrow) QueryFieldDesc);
  if (p) aFields[nColumnId - 1u] = std::move(p);
}

// Runs from the last column down because a removal shifts the later records left: with matches in
// columns 3 and 4, going upwards would skip the one that moved from 4 to 3.
void QueryGridModel::RemoveTableColumns(const String& rAlias) {
  for (size_t n = aFields.size(); n > 0; --n)
    if (aFields[n - 1]->aAlias == rAlias) RemoveColumn(static_cast<uint16_t>(n));
}

uint16_t QueryGridModel::FindColumn(const TbxTabDragInfo& rInfo, int32_t nRow) const {
  for (size_t n = 0; n < aFields.size(); ++n) {
    const QueryFieldDesc& r = *aFields[n];
    if (r.aFieldName == rInfo.aFieldName && r.aAlias == rInfo.aAlias &&
        r.GetCriterion(nRow).IsEmpty())
      return static_cast<uint16_t>(n + 1);
  }
  return 0;
}

void QueryGridModel::SetCriterion(const TbxTabDragInfo& rInfo, const String& rText, int32_t nRow) {
  QueryFieldDesc* pField = GetField(FindColumn(rInfo, nRow));
  // Two conditions on x in the same row need two columns: the first fills x's empty cell, the
  // second finds that cell taken and adds x again, invisible.
  if (!pField) pField = InsertField(false, false, -1, rInfo);
  if (pField) pField->SetCriterion(nRow, rText);
}

void QueryGridModel::SetSort(const TbxTabDragInfo& rInfo, uint16_t nSort) {
  QueryFieldDesc* pField = GetField(FindColumn(rInfo, -1));
  if (!pField) pField = InsertField(false, false, -1, rInfo);
  if (pField) pField->nSort = nSort;
}

void QueryGridModel::ClearFields() {
  aFields.clear();
  nCurrentColumn = 0;
  ColumnsCleared();
}

void QueryGridModel::EnsureColumns() {
  if (aFields.size() < kMinColumns)
    AppendColumns(static_cast<uint16_t>(kMinColumns - aFields.size()));
  if (!aFields.empty()) SetCurrentColumn(1);
}
