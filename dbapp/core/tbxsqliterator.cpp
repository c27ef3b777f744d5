/*
 * Turns a parse tree into lists and clause pointers. SetTree clears the old results and starts the
 * base class's walk, whose callbacks OnTable and OnColumn fill the lists; the column types are
 * then fetched through the connection, which must therefore be in place before the tree.
 * GetCriteria and GetOrdering walk again on request and lend the caller's vector to the callbacks
 * for that time. The clause pointers lead into the caller's tree, so it must outlive their use.
 */
#include "core/tbxsqliterator.h"

#include <string>

#include "core/tbxtext.h"
#include "tbelib.h"

namespace {

// The text of a token up to the first blank, and after it.
String FirstToken(const String& rEntry) {
  // For the entry "S.ORDERS O" this gives "S.ORDERS" and SecondToken gives "O"; without a blank
  // the whole entry is the name and the alias is empty.
  const uint16_t nBlank = rEntry.Search(' ');
  return nBlank == STRING_NOTFOUND ? rEntry : rEntry.Copy(0, nBlank);
}

String SecondToken(const String& rEntry) {
  const uint16_t nBlank = rEntry.Search(' ');
  return nBlank == STRING_NOTFOUND ? String() : rEntry.Copy(static_cast<uint16_t>(nBlank + 1));
}

bool IsRule(const TbeParseNode* pNode, uint16_t nRule) { return pNode && pNode->IsRule(nRule); }

}  // namespace

TbxSqlIterator::TbxSqlIterator(const TbeParseNode* pNewTree, TbeConnection* pNewConnection)
    : pConnection(pNewConnection) {
  SetTree(pNewTree);
}

TbxSqlIterator::~TbxSqlIterator() = default;

void TbxSqlIterator::Clear() {
  aColumnEntries.clear();
  aTables.Clear();
  aColumns.Clear();
  pWhere = nullptr;
  pOrder = nullptr;
}

void TbxSqlIterator::SetConnection(TbeConnection* pNewConnection) {
  // The tree goes first because the column entries were described by the old connection. The
  // caller has to set a tree again to get any results.
  SetTree(nullptr);
  pConnection = pNewConnection;
}

void TbxSqlIterator::SetTree(const TbeParseNode* pNewTree) {
  TbeSqlWalker::SetTree(pNewTree);
  // Clearing comes before the null test, so that a null tree leaves no pointers into the previous
  // one.
  Clear();
  if (!pNewTree) return;
  // The callbacks may have filled the lists in part before the walk failed. With aTables emptied,
  // CollectColumnEntries finds nothing to describe, and IsSingleTable answers false.
  if (WalkTablesAndColumns() == TBE_STATUS_ERROR) {
    // What cannot be listed is not half listed.
    aTables.Clear();
    aColumns.Clear();
  }
  CollectColumnEntries();
  if (GetStatementType() != TBE_STATEMENT_SELECT) return;
  FindOwnClauses(*pNewTree);
}

// Looks only at fixed child positions, counted from 0, instead of searching the tree; a search
// could come upon the clause of a subquery. Each child's rule is tested before it is used, since a
// position need not hold the clause. For a union pWhere stays null.
void TbxSqlIterator::FindOwnClauses(const TbeParseNode& rTree) {
  const TbeParseNode* pOrderClause = nullptr;
  if (rTree.IsRule(TBE_RULE_union_statement)) {
    pOrderClause = rTree.GetChild(4);
  } else if (rTree.IsRule(TBE_RULE_select_statement)) {
    const TbeParseNode* pTableExp = rTree.GetChild(3);
    if (!IsRule(pTableExp, TBE_RULE_table_exp)) return;
    const TbeParseNode* pWhereClause = pTableExp->GetChild(1);
    if (IsRule(pWhereClause, TBE_RULE_where_clause)) pWhere = pWhereClause->GetChild(1);
    pOrderClause = pTableExp->GetChild(4);
  }
  if (IsRule(pOrderClause, TBE_RULE_order_by_clause)) {
    const TbeParseNode* pList = pOrderClause->GetChild(2);
    if (IsRule(pList, TBE_RULE_ordering_spec_commalist)) pOrder = pList;
  }
}

void TbxSqlIterator::CollectColumnEntries() {
  if (!pConnection) return;
  // With one table the entries are bare column names; with more, each name gets the alias, or the
  // table name if there is no alias, so that equal column names stay apart.
  const bool bQualify = aTables.Count() > 1;
  for (const String& rEntry : aTables) {
    const std::string aTable = TbxStd(FirstToken(rEntry));
    const String aAlias = SecondToken(rEntry);
    // A qualified name: the table is its last part.
    const size_t nPoint = aTable.rfind('.');
    // Splits at the last point: "C.S.ORDERS" is looked up as table "ORDERS" with the qualifier
    // "C.S".
    TbeColumnListRef pList =
        nPoint == std::string::npos
            ? pConnection->FindTable(aTable, std::string())
            : pConnection->FindTable(aTable.substr(nPoint + 1), aTable.substr(0, nPoint));
    // A table that cannot be described ends the collection: its columns and those of the
    // tables after it have no types.
    if (!pList) return;
    // Starts at 1: element 0 of the list is not taken as a column.
    for (size_t nColumn = 1; nColumn < pList->size(); ++nColumn) {
      const EngineColumn& rColumn = (*pList)[nColumn];
      TbxColumnEntry aEntry;
      if (bQualify) {
        aEntry.aName = aAlias.IsEmpty() ? FirstToken(rEntry) : aAlias;
        aEntry.aName += '.';
      }
      aEntry.aName += TbxOwn(rColumn.aName);
      aEntry.nType = rColumn.nType;
      aColumnEntries.push_back(aEntry);
    }
  }
}

bool TbxSqlIterator::IsSingleTable() const {
  return GetTree() && aTables.Count() == 1 && aColumns.Count() > 0;
}

bool TbxSqlIterator::HasFilterOrOrder() const { return GetTree() && (pWhere || pOrder); }

uint16_t TbxSqlIterator::FindColumnType(const String& rName) const {
  // The comparison is with the full entry name, so with several tables the caller must pass "O.ID"
  // and not "ID".
  for (const TbxColumnEntry& rEntry : aColumnEntries)
    if (rEntry.aName == rName) return rEntry.nType;
  return 0;
}

bool TbxSqlIterator::GetCriteria(std::vector<TbxCriterion>& rList) {
  rList.clear();
  // OnCriterion writes through this pointer and does nothing while it is null. It is reset right
  // after the walk, because the vector belongs to the caller and may be gone by the next walk.
  pCriteriaOut = &rList;
  const uint16_t nStatus = WalkCriteria();
  pCriteriaOut = nullptr;
  if (nStatus == TBE_STATUS_SUCCESS || nStatus == TBE_STATUS_SUCCESS_INFO) return true;
  // Drops the predicates delivered before the walk failed, so the caller never sees part of a
  // condition.
  rList.clear();
  return false;
}

bool TbxSqlIterator::GetOrdering(std::vector<TbxOrderEntry>& rList) {
  rList.clear();
  // Lent to OnOrderItem for this walk only, under the same rules as the vector in GetCriteria.
  pOrderOut = &rList;
  const uint16_t nStatus = WalkOrdering();
  pOrderOut = nullptr;
  if (nStatus == TBE_STATUS_SUCCESS || nStatus == TBE_STATUS_SUCCESS_INFO) return true;
  rList.clear();
  return false;
}

void TbxSqlIterator::OnTable(const String& rTable, const String& rCatalog, const String& rSchema,
                             const String& rAlias) {
  String aEntry;
  if (!rCatalog.IsEmpty()) {
    aEntry += rCatalog;
    aEntry += '.';
  }
  if (!rSchema.IsEmpty()) {
    aEntry += rSchema;
    aEntry += '.';
  }
  aEntry += rTable;
  if (!rAlias.IsEmpty()) {
    // This blank is what FirstToken, SecondToken and GetTableList split the entry on.
    aEntry += ' ';
    aEntry += rAlias;
  }
  aTables.Insert(aEntry);
}

void TbxSqlIterator::OnColumn(const String& rColumn, const String& rRange) {
  String aEntry;
  if (!rRange.IsEmpty()) {
    aEntry += rRange;
    aEntry += '.';
  }
  aEntry += rColumn;
  aColumns.Insert(aEntry);
}

void TbxSqlIterator::OnOrderItem(const String& rColumn, const String& rTable, bool bAscending) {
  if (!pOrderOut) return;
  // The record stores the descending flag, hence the negation.
  pOrderOut->push_back(TbxOrderEntry{rTable, rColumn, !bAscending});
}

void TbxSqlIterator::OnCriterion(const String& rColumn, const String& rTable, uint16_t nOperator,
                                 const String& rValue, const String& rValueKind,
                                 uint16_t nConnector) {
  if (!pCriteriaOut) return;
  TbxCriterion aCriterion;
  // The table is recorded only when there are several; with one table GetCriteriaText then writes
  // the bare column name.
  if (aTables.Count() > 1) aCriterion.aTable = rTable;
  aCriterion.aColumn = rColumn;
  aCriterion.nOperator = nOperator;
  aCriterion.aValue = rValue;
  aCriterion.aValueKind = rValueKind;
  String aTyped;
  if (!rTable.IsEmpty()) {
    aTyped = rTable;
    aTyped += '.';
  }
  aTyped += rColumn;
  aCriterion.nType = FindColumnType(aTyped);
  aCriterion.nConnector = nConnector;
  pCriteriaOut->push_back(aCriterion);
}

const TbeParseNode* TbxSqlIterator::FindNode(const TbeParseNode* pNode, const String& rRuleName) {
  const uint16_t nRule = TbeGrammar::GetRuleId(rRuleName);
  // The id 0 is treated as an unknown rule name and finds nothing.
  if (!pNode || nRule == 0) return nullptr;
  // A chain of AND or OR nests as deep as it is long: the walk keeps its own stack.
  std::vector<const TbeParseNode*> aStack{pNode};
  while (!aStack.empty()) {
    const TbeParseNode* p = aStack.back();
    aStack.pop_back();
    if (p->IsRule(nRule)) return p;
    // Children are pushed last to first, so the first is popped first: with children A and B, all
    // of A's subtree is visited before B.
    for (uint32_t n = p->Count(); n > 0; --n)
      if (const TbeParseNode* pChild = p->GetChild(n - 1)) aStack.push_back(pChild);
  }
  return nullptr;
}

void TbxSqlIterator::GetColumnRefNames(const TbeParseNode* pNode, String& rColumn,
                                       String& rTable) {
  // Both outputs are emptied first, so a null node or another number of children leaves no old
  // names. Of three children the middle one is skipped.
  rColumn = String();
  rTable = String();
  if (!pNode) return;
  if (pNode->Count() == 3) {
    rTable = pNode->GetChild(0)->GetText();
    rColumn = pNode->GetChild(2)->GetText();
  } else if (pNode->Count() == 1) {
    rColumn = pNode->GetChild(0)->GetText();
  }
}
