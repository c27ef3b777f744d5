/*
 * Runs a query design without any window: it turns a parsed statement into tables, joins and grid
 * columns, and writes a statement back from them. Loading clears the design, lets the reader fill
 * the area and the grid, and then tops up the columns. Messages are collected in a list instead of
 * being shown. Modifications count only while bInitialised is set, so loading itself leaves the
 * counter alone.
 */
#include "views/querydesign/headlessquerydesign.h"

#include <memory>
#include <new>

#include "views/querydesign/querystatementreader.h"
#include "views/querydesign/querystatementwriter.h"

namespace {

std::string Plain(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace

HeadlessQueryDesign::HeadlessQueryDesign(TbeConnection* pNewConnection)
    : pConnection(pNewConnection), aArea(*this), aGrid(*this) {}

// The area and the grid are destroyed after this body, so a modification they reported on the way
// would no longer be counted.
HeadlessQueryDesign::~HeadlessQueryDesign() { bInitialised = false; }

void HeadlessQueryDesign::ShowMessage(uint16_t nId, QueryMessageKind eKind,
                                      const String& rArgument) {
  aMessages.push_back(Message{nId, eKind, rArgument});
}

void HeadlessQueryDesign::AddTable(const String& rQualifier, const String& rTableName,
                                   const String& rAlias) {
  String aAlias;
  uint32_t nNumber = 0;
  // The alias and its number must be settled first, as the model is constructed with both.
  aArea.ChooseAlias(rAlias, rTableName, aAlias, nNumber);
  std::unique_ptr<QueryTableModel> pTable(
      new (std::nothrow) QueryTableModel(rQualifier, rTableName, aAlias, nNumber));
  if (!pTable) return;
  // An unknown table is reported but still appended, so the design keeps it.
  if (LoadFields(*pTable) == QueryTableModel::FieldSource::Unknown)
    ShowMessage(QDESIGN_MSG_UNKNOWN_TABLE, QueryMessageKind::Info, rTableName);
  aArea.AppendTable(std::move(pTable));
}

void HeadlessQueryDesign::NotifyModified() {
  if (bInitialised) ++nModified;
}

void HeadlessQueryDesign::ClearDesign() {
  aGrid.ClearFields();
  aArea.ClearTables();
  NotifyModified();
}

void HeadlessQueryDesign::LoadFromStatement(const TbeParseNode* pTree, bool bNativeSql) {
  // Cleared before ClearDesign, which would otherwise count as a modification, and set again only
  // once the columns are complete.
  bInitialised = false;
  ClearDesign();
  QueryStatementReader(*this).Read(pTree, bNativeSql);
  aGrid.EnsureColumns();
  bInitialised = true;
}

String HeadlessQueryDesign::GenerateStatement() {
  return QueryStatementWriter(*this).GenerateStatement();
}

// Gives the design as text, one line for each table, join and used column, in their stored order.
std::string HeadlessQueryDesign::Describe() const {
  std::string aOut;
  for (size_t n = 0; n < aArea.GetTableCount(); ++n) {
    const QueryTableModel& r = aArea.GetTable(n);
    aOut += "table " + Plain(r.GetAlias()) + " = " +
            (r.GetQualifier().IsEmpty() ? "" : Plain(r.GetQualifier()) + ".") +
            Plain(r.GetTableName()) + " (" + std::to_string(r.GetFields().size()) + " fields)\n";
  }
  for (const QueryConnection& r : aArea.GetJoins())
    aOut += "join " + Plain(r.pFromWindow->GetAlias()) + "." + Plain(r.aFromField) + " = " +
            Plain(r.pToWindow->GetAlias()) + "." + Plain(r.aToField) + "\n";
  for (uint16_t n = 1; n <= aGrid.GetColumnCount(); ++n) {
    const QueryFieldDesc& r = *aGrid.GetField(n);
    // Empty columns are skipped but keep their number: with only columns 1 and 3 filled, the lines
    // read "column 1" and "column 3".
    if (r.aFieldName.IsEmpty()) continue;
    aOut += "column " + std::to_string(n) + ": " + Plain(r.aAlias) + "." + Plain(r.aFieldName);
    if (r.bVisible) aOut += " visible";
    if (r.nSort == QUERY_SORT_ASCENDING)
      aOut += " sort asc";
    else if (r.nSort == QUERY_SORT_DESCENDING)
      aOut += " sort desc";
    else if (r.nSort != QUERY_SORT_NONE)
      aOut += " sort " + std::to_string(r.nSort);
    // Criteria rows are stored from 0 and printed from 1.
    for (int32_t nRow = 0; nRow < QUERY_CRITERIA_ROWS; ++nRow)
      if (!r.GetCriterion(nRow).IsEmpty())
        aOut += " row " + std::to_string(nRow + 1) + ": " + Plain(r.GetCriterion(nRow));
    aOut += "\n";
  }
  return aOut;
}
