/*
 * Keeps a query design's tables and joins and answers lookups on them by alias, reference or
 * column name. The area owns the tables, while the joins point at them without owning them, so
 * TakeTable and ClearTables drop joins before tables. A new table normally gets its alias and
 * number from ChooseAlias before AppendTable adds it; AddJoin then links fields of tables held
 * here and notifies the design.
 */
#include "views/querydesign/queryareamodel.h"

#include <algorithm>

#include "views/querydesign/querydesign.h"
#include "views/querydesign/tbxtabdraginfo.h"

QueryAreaModel::~QueryAreaModel() = default;

QueryTableModel* QueryAreaModel::FindTableWindow(const String& rName) const {
  for (const auto& p : aTables)
    if (p->GetAlias() == rName) return p.get();
  return nullptr;
}

QueryTableModel* QueryAreaModel::FindTableByReference(uint32_t nReference) const {
  for (const auto& p : aTables)
    if (p->GetReference() == nReference) return p.get();
  return nullptr;
}

bool QueryAreaModel::ReadDroppedField(const uint8_t* pData, size_t nSize,
                                      TbxTabDragInfo& rInfo) const {
  uint32_t nReference = 0;
  if (!rInfo.ReadBlock(pData, nSize, nReference)) return false;
  const QueryTableModel* pTable = FindTableByReference(nReference);
  TbxTabDragInfo aEntry;
  if (!pTable || !pTable->DescribeField(rInfo.nPosition, aEntry) ||
      aEntry.aFieldName != rInfo.aFieldName)
    return false;
  rInfo.pWindow = pTable;
  return true;
}

bool QueryAreaModel::FindFieldInAllTables(const String& rColumn, TbxTabDragInfo& rInfo) const {
  uint32_t nFound = 0;
  TbxTabDragInfo aInfo;
  // The first hit fills the caller's rInfo and later hits go to a scratch entry, so rInfo keeps
  // the first table's column even when a second match makes the result false.
  for (const auto& p : aTables)
    if (p->FindColumn(rColumn, nFound == 0 ? rInfo : aInfo)) ++nFound;
  return nFound == 1;
}

bool QueryAreaModel::HasJoins(const QueryTableModel& rTable) const {
  return std::any_of(aJoins.begin(), aJoins.end(), [&](const QueryConnection& r) {
    return r.pFromWindow == &rTable || r.pToWindow == &rTable;
  });
}

void QueryAreaModel::AddJoin(const QueryConnection& rJoin) {
  rDesign.NotifyModified();
  if (std::find(aJoins.begin(), aJoins.end(), rJoin) == aJoins.end()) aJoins.push_back(rJoin);
  JoinsChanged();
}

void QueryAreaModel::ChooseAlias(const String& rAsked, const String& rTableName, String& rAlias,
                                 uint32_t& rNumber) const {
  rNumber = 0;
  rAlias = rAsked;
  if (rAlias.IsEmpty()) {
    rAlias = rTableName;
    bool bShown = false;
    uint32_t nHighest = 0;
    for (const auto& p : aTables) {
      if (p->GetTableName() != rTableName) continue;
      bShown = true;
      nHighest = std::max(nHighest, p->GetNumber());
    }
    // With windows of ORDERS numbered 0 and 2, the next gets number 3 and alias ORDERS_3; the gap
    // at 1 is not filled. The first window of a table keeps number 0 and the plain name.
    if (bShown) {
      rNumber = nHighest + 1;
      rAlias += "_";
      rAlias += String(rNumber);
    }
  }
  rAlias.EraseAllChars('"');
}

void QueryAreaModel::AppendTable(std::unique_ptr<QueryTableModel> pTable) {
  if (pTable) aTables.push_back(std::move(pTable));
}

std::unique_ptr<QueryTableModel> QueryAreaModel::TakeTable(const String& rAlias,
                                                           bool& rJoinsRemoved) {
  rJoinsRemoved = false;
  auto it = std::find_if(aTables.begin(), aTables.end(),
                         [&](const auto& p) { return p->GetAlias() == rAlias; });
  if (it == aTables.end()) return nullptr;
  const size_t nBefore = aJoins.size();
  // The test reads aliases through the joins' window pointers, so it must run while the table is
  // alive. A join left behind would dangle once the caller destroys the table it receives.
  aJoins.erase(std::remove_if(aJoins.begin(), aJoins.end(),
                              [&](const QueryConnection& r) {
                                return r.pFromWindow->GetAlias() == rAlias ||
                                       r.pToWindow->GetAlias() == rAlias;
                              }),
               aJoins.end());
  rJoinsRemoved = aJoins.size() != nBefore;
  std::unique_ptr<QueryTableModel> p = std::move(*it);
  aTables.erase(it);
  return p;
}

void QueryAreaModel::ClearTables() {
  aJoins.clear();
  aTables.clear();
}
