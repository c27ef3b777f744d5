/*
 * Walks the parse tree of a SELECT statement and rebuilds it as table windows, joins, grid
 * columns, criteria and sorts. The clauses are read in a fixed order, since every later step looks
 * its columns up in the windows that the FROM clause created. WHERE is split on OR into criteria
 * rows and on AND within a row, and equalities between two columns may become joins. What the
 * design cannot express is reported through ShowMessage, and the parts read before it stay in the
 * design.
 */
#include "views/querydesign/querystatementreader.h"

#include <string>
#include <vector>

#include "core/tbxsqliterator.h"
#include "tbelib.h"
#include "views/querydesign/queryareamodel.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querygridmodel.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

uint16_t Rule(const char* pName) { return TbeGrammar::GetRuleId(pName); }
uint16_t Token(const char* pText) { return TbeGrammar::GetTokenId(pText); }

// The operands of a chain of one keyword topped by the link, left to right.
std::vector<const TbeParseNode*> ChainOperands(const TbeParseNode& rLink) {
  const std::vector<const TbeParseNode*> aLinks = rLink.GetChainLinks();
  std::vector<const TbeParseNode*> aOperands;
  aOperands.reserve(aLinks.size() + 1);
  // For a AND b AND c the links nest as (a AND b) AND c. The innermost link comes first and gives
  // a as its left operand; the right operands of the links then give b and c.
  aOperands.push_back(aLinks.front()->GetChild(0));
  for (const TbeParseNode* p : aLinks) aOperands.push_back(p->GetChild(2));
  return aOperands;
}

}  // namespace

// The rule and token ids are looked up by name once for each reader, so the tests on the tree only
// compare numbers.
QueryStatementReader::QueryStatementReader(QueryDesign& rNewDesign)
    : rDesign(rNewDesign),
      nSelectStatement(Rule("select_statement")),
      nTableExp(Rule("table_exp")),
      nFromClause(Rule("from_clause")),
      nTableRefCommalist(Rule("table_ref_commalist")),
      nTableRef(Rule("table_ref")),
      nTableName(Rule("table_name")),
      nRangeVariable(Rule("range_variable")),
      nScalarExpCommalist(Rule("scalar_exp_commalist")),
      nWhereClause(Rule("where_clause")),
      nSearchCondition(Rule("search_condition")),
      nComparisonPredicate(Rule("comparison_predicate")),
      nColumnRef(Rule("column_ref")),
      nOrderByClause(Rule("order_by_clause")),
      nOrderingSpecCommalist(Rule("ordering_spec_commalist")),
      nGroupByClause(Rule("group_by_clause")),
      nHavingClause(Rule("having_clause")),
      nAnd(Token("AND")),
      nOr(Token("OR")),
      nDesc(Token("DESC")),
      nDistinct(Token("DISTINCT")),
      nEqual(Token("=")),
      nOpen(Token("(")),
      nClose(Token(")")),
      nStar(Token("*")) {}

// The select list is read before WHERE and ORDER BY so that a criterion or sort finds the visible
// column already there; otherwise it would add an invisible one. Without a tree, nothing is read
// and no message is shown.
void QueryStatementReader::Read(const TbeParseNode* pTree, bool bNativeSql) {
  if (!pTree) return;
  if (bNativeSql) {
    rDesign.ShowMessage(QDESIGN_MSG_NO_SELECT, QueryMessageKind::Warning);
    return;
  }
  if (!pTree->IsRule(nSelectStatement)) {
    rDesign.ShowMessage(QDESIGN_MSG_NO_SELECT, QueryMessageKind::Error);
    return;
  }
  ReadTables(*pTree);
  ReadSelectList(*pTree);
  ReadWhere(*pTree);
  ReadOrderBy(*pTree);
}

// Clauses are found by child position: in the statement 1 is the quantifier, 2 the selection and 3
// the table expression, whose children are FROM, WHERE, GROUP BY, HAVING and ORDER BY from 0 to 4.
// An optional clause may be absent, so its rule is checked as well.
const TbeParseNode* QueryStatementReader::GetTableExp(const TbeParseNode& rRoot) const {
  const TbeParseNode* p = rRoot.GetChild(3);
  return p && p->IsRule(nTableExp) ? p : nullptr;
}

void QueryStatementReader::ReadTables(const TbeParseNode& rRoot) {
  const TbeParseNode* pTableExp = GetTableExp(rRoot);
  const TbeParseNode* pFrom = pTableExp ? pTableExp->GetChild(0) : nullptr;
  const TbeParseNode* pList = pFrom && pFrom->IsRule(nFromClause) ? pFrom->GetChild(1) : nullptr;
  if (pList && pList->IsRule(nTableRefCommalist)) {
    for (uint32_t n = 0; n < pList->Count(); ++n) {
      String aQualifier;
      String aTable;
      String aAlias;
      ReadTableName(*pList->GetChild(n), aQualifier, aTable, aAlias);
      rDesign.AddTable(aQualifier, aTable, aAlias);
    }
  }
  // What changes the rows but has no place in the design is said, not dropped in silence: a
  // later generation would give another result.
  const TbeParseNode* pQuantifier = rRoot.GetChild(1);
  if (pQuantifier && pQuantifier->IsToken(nDistinct))
    rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
  // Each unsupported clause raises its own message and reading goes on, so DISTINCT together with
  // GROUP BY gives two messages.
  if (pTableExp) {
    const TbeParseNode* pGroup = pTableExp->GetChild(2);
    const TbeParseNode* pHaving = pTableExp->GetChild(3);
    if (pGroup && pGroup->IsRule(nGroupByClause))
      rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
    if (pHaving && pHaving->IsRule(nHavingClause))
      rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
  }
}

// The number of children tells the form of the name. One child is the table alone; three are
// qualifier, separator and table; five, as in q.a.b, give qualifier q, table a.b and alias b. Any
// other count leaves the strings as they were.
void QueryStatementReader::ReadTableNameParts(const TbeParseNode& rNode, String& rQualifier,
                                              String& rTable, String& rAlias) {
  switch (rNode.Count()) {
    case 1: rTable = rAlias = rNode.GetChild(0)->GetText(); break;
    case 3:
      rQualifier = rNode.GetChild(0)->GetText();
      rTable = rAlias = rNode.GetChild(2)->GetText();
      break;
    case 5:
      rQualifier = rNode.GetChild(0)->GetText();
      rTable = rNode.GetChild(2)->GetText();
      rTable += rNode.GetChild(3)->GetText();
      rTable += rNode.GetChild(4)->GetText();
      rAlias = rNode.GetChild(4)->GetText();
      break;
    default: break;
  }
}

// Table and alias are cleared here but the qualifier is not, so the caller has to pass an empty
// one, as ReadTables does by declaring new strings for each entry.
void QueryStatementReader::ReadTableName(const TbeParseNode& rNode, String& rQualifier,
                                         String& rTable, String& rAlias) {
  rTable = String();
  rAlias = String();
  if (rNode.IsRule(nTableName)) {
    ReadTableNameParts(rNode, rQualifier, rTable, rAlias);
  } else if (rNode.IsRule(nTableRef) && rNode.Count() >= 1 &&
             rNode.GetChild(0)->IsRule(nTableName)) {
    ReadTableNameParts(*rNode.GetChild(0), rQualifier, rTable, rAlias);
    // Without a range variable the alias becomes the whole table text, so q.a.b gets the alias a.b
    // here, replacing the b set by ReadTableNameParts.
    const TbeParseNode* pRange = rNode.GetChild(1);
    if (!pRange)
      rAlias = rTable;
    else if (pRange->IsRule(nRangeVariable) && pRange->Count() >= 1)
      rAlias = pRange->GetChild(0)->GetText();
  } else {
    // A join written with JOIN ... ON, an escape, or anything else the design has no window for.
    rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
  }
}

void QueryStatementReader::ReadSelectList(const TbeParseNode& rRoot) {
  QueryAreaModel& rArea = rDesign.GetArea();
  const TbeParseNode* pSelection = rRoot.GetChild(2);
  // Only the first field inserted is activated; the flag changes after an insertion, not after the
  // first element looked at.
  bool bFirst = true;
  TbxTabDragInfo aInfo;
  // A lone star becomes one "*" column for each table window that offers it, so two such tables
  // give two columns.
  if (pSelection && pSelection->IsLeaf() && pSelection->IsToken(nStar)) {
    for (size_t n = 0; n < rArea.GetTableCount(); ++n) {
      if (!rArea.GetTable(n).FindField("*", aInfo)) continue;
      rDesign.InsertField(bFirst, true, aInfo);
      bFirst = false;
    }
    return;
  }
  if (!pSelection || !pSelection->IsRule(nScalarExpCommalist)) {
    rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
    return;
  }
  for (uint32_t n = 0; n < pSelection->Count(); ++n) {
    const TbeParseNode& rElement = *pSelection->GetChild(n);
    if (rElement.IsRule(nColumnRef) && rElement.Count() == 1) {
      const String& rName = rElement.GetChild(0)->GetText();
      // An unqualified name goes to the first table window that has the column; the break keeps it
      // from being inserted again for a later table.
      for (size_t nTable = 0; nTable < rArea.GetTableCount(); ++nTable) {
        if (!rArea.GetTable(nTable).FindColumn(rName, aInfo)) continue;
        rDesign.InsertField(bFirst, true, aInfo);
        bFirst = false;
        break;
      }
    } else if (rElement.IsRule(nColumnRef) && rElement.Count() == 3) {
      const QueryTableModel* pTable = rArea.FindTableWindow(rElement.GetChild(0)->GetText());
      if (!pTable || !pTable->FindColumn(rElement.GetChild(2)->GetText(), aInfo)) {
        // Ends the select list only: columns inserted so far stay, and Read still goes on to WHERE
        // and ORDER BY.
        rDesign.ShowMessage(QDESIGN_MSG_FIELD_NOT_FOUND, QueryMessageKind::Error);
        return;
      }
      rDesign.InsertField(bFirst, true, aInfo);
      bFirst = false;
    } else {
      rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
      return;
    }
  }
}

bool QueryStatementReader::IsParenthesised(const TbeParseNode& rNode) const {
  return rNode.Count() == 3 && rNode.GetChild(0)->IsToken(nOpen) &&
         rNode.GetChild(2)->IsToken(nClose);
}

// A parenthesised condition also has three children, but its middle one is the inner condition, so
// testing the middle child for the keyword tells the two apart.
bool QueryStatementReader::IsLink(const TbeParseNode& rNode, uint16_t nKeyword) const {
  return rNode.IsRule(nSearchCondition) && rNode.Count() == 3 &&
         rNode.GetChild(1)->IsToken(nKeyword);
}

// Accepts a.x = b.y, but neither a.x = 5, whose right side is no column, nor a.x > b.y.
bool QueryStatementReader::IsColumnEquality(const TbeParseNode& rNode) const {
  return rNode.IsRule(nComparisonPredicate) && rNode.Count() == 3 &&
         rNode.GetChild(0)->IsRule(nColumnRef) &&
         rNode.GetChild(1)->GetKind() == TBE_NODE_COMPARISON &&
         rNode.GetChild(1)->IsToken(nEqual) && rNode.GetChild(2)->IsRule(nColumnRef);
}

// True when nothing but column equalities remains after opening parentheses and AND chains. The
// order of visiting does not matter, since a single other condition decides the answer; the
// explicit stack avoids recursion.
bool QueryStatementReader::IsJoinPart(const TbeParseNode& rNode) const {
  std::vector<const TbeParseNode*> aStack{&rNode};
  while (!aStack.empty()) {
    const TbeParseNode* p = aStack.back();
    aStack.pop_back();
    if (p->IsRule(nSearchCondition) && IsParenthesised(*p)) {
      aStack.push_back(p->GetChild(1));
    } else if (IsLink(*p, nAnd)) {
      for (const TbeParseNode* pOperand : ChainOperands(*p)) aStack.push_back(pOperand);
    } else if (!IsColumnEquality(*p)) {
      return false;
    }
  }
  return true;
}

// In a.id = b.id AND (a.x > 1 OR a.y = 2) the left side holds only joins and the right side is
// parenthesised, so the left is read as joins and the right as two criteria rows. If either test
// fails, the whole condition is read as criteria rows.
void QueryStatementReader::ReadWhere(const TbeParseNode& rRoot) {
  const TbeParseNode* pTableExp = GetTableExp(rRoot);
  const TbeParseNode* pWhere = pTableExp ? pTableExp->GetChild(1) : nullptr;
  if (!pWhere || !pWhere->IsRule(nWhereClause) || pWhere->Count() < 2) return;
  const TbeParseNode* pCondition = pWhere->GetChild(1);
  const TbeParseNode* pCriteria = pCondition;
  size_t nJoinsBefore = 0;
  if (IsLink(*pCondition, nAnd)) {
    const TbeParseNode& rRight = *pCondition->GetChild(2);
    if (rRight.IsRule(nSearchCondition) && rRight.Count() > 0 &&
        rRight.GetChild(0)->IsToken(nOpen) && IsJoinPart(*pCondition->GetChild(0))) {
      ReadCondition(pCondition->GetChild(0), -1);
      // Counted after the leading joins, so that the check at the end sees only joins found among
      // the criteria rows.
      nJoinsBefore = rDesign.GetArea().GetJoins().size();
      pCriteria = &rRight;
    }
  }
  nRowCounter = 0;
  ReadCriteriaRows(pCriteria);
  // A join belongs to the whole design and not to one row, so a.id = b.id OR a.x = 1 cannot be
  // kept as written. A condition without OR leaves the counter at 0 and raises nothing.
  if (rDesign.GetArea().GetJoins().size() > nJoinsBefore && nRowCounter > 1)
    rDesign.ShowMessage(QDESIGN_MSG_JOIN_IN_ROWS, QueryMessageKind::Error);
}

void QueryStatementReader::ReadCriteriaRows(const TbeParseNode* pNode) {
  while (IsParenthesised(*pNode)) pNode = pNode->GetChild(1);
  if (!IsLink(*pNode, nOr)) {
    ReadCondition(pNode, nRowCounter);
    return;
  }
  // A OR B OR C nests to the left: its operands are the rows, in order.
  for (const TbeParseNode* pOperand : ChainOperands(*pNode)) {
    // Six operands fill rows 0 to 5; a seventh raises the message, and the six rows already read
    // stay.
    if (nRowCounter >= QUERY_CRITERIA_ROWS) {
      rDesign.ShowMessage(QDESIGN_MSG_TOO_MANY_ROWS, QueryMessageKind::Error);
      return;
    }
    ReadCondition(pOperand, nRowCounter);
    ++nRowCounter;
  }
}

// Row -1 marks the part that holds only joins. The operands of an AND chain all go to the same
// row, which is how the grid expresses AND.
void QueryStatementReader::ReadCondition(const TbeParseNode* pNode, int32_t nRow) {
  while (pNode->IsRule(nSearchCondition) && IsParenthesised(*pNode)) pNode = pNode->GetChild(1);
  if (IsLink(*pNode, nAnd)) {
    for (const TbeParseNode* pOperand : ChainOperands(*pNode)) ReadCondition(pOperand, nRow);
    return;
  }
  // An equality of two columns becomes a join only in the join part or in the first row. In rows 1
  // to 5 it is an ordinary criterion, so a.x = b.y puts "= b.y" under a.x.
  if ((nRow == -1 || nRow == 0) && IsColumnEquality(*pNode))
    ReadJoin(*pNode);
  else
    ReadCriterion(*pNode, nRow);
}

// Both columns must be found in table windows before a join is added. A failure drops this join
// only; the caller goes on with the other operands.
void QueryStatementReader::ReadJoin(const TbeParseNode& rPredicate) {
  TbxTabDragInfo aFrom;
  TbxTabDragInfo aTo;
  if (!LookUp(*rPredicate.GetChild(0), aFrom) || !LookUp(*rPredicate.GetChild(2), aTo)) {
    rDesign.ShowMessage(QDESIGN_MSG_JOIN_NOT_FOUND, QueryMessageKind::Error);
    return;
  }
  rDesign.GetArea().AddJoin(QueryConnection::Between(aFrom, aTo));
}

// The grid shows the column at the top, so the criterion is the predicate's text without it. The
// predicate must begin with a column: an OR nested inside an AND chain ends up here, does not, and
// is reported as unsupported.
void QueryStatementReader::ReadCriterion(const TbeParseNode& rPredicate, int32_t nRow) {
  const TbeParseNode* pColumn = rPredicate.GetChild(0);
  String aText;
  String aColumnText;
  if (!pColumn || !pColumn->IsRule(nColumnRef) || !Render(rPredicate, aText) ||
      !Render(*pColumn, aColumnText)) {
    rDesign.ShowMessage(QDESIGN_MSG_UNSUPPORTED, QueryMessageKind::Error);
    return;
  }
  TbxTabDragInfo aInfo;
  if (!LookUp(*pColumn, aInfo)) {
    rDesign.ShowMessage(QDESIGN_MSG_FIELD_NOT_FOUND, QueryMessageKind::Error);
    return;
  }
  // Both texts come from Render, so the column is spelled alike in each. Only its first occurrence
  // is erased: a.x > 5 leaves " > 5", and without the leading blank "> 5" is stored.
  const uint16_t nAt = aText.Search(aColumnText);
  if (nAt != STRING_NOTFOUND) aText.Erase(nAt, aColumnText.Len());
  aText.EraseLeadingChars(' ');
  rDesign.GetGrid().SetCriterion(aInfo, aText, nRow);
}

void QueryStatementReader::ReadOrderBy(const TbeParseNode& rRoot) {
  const TbeParseNode* pTableExp = GetTableExp(rRoot);
  const TbeParseNode* pOrder = pTableExp ? pTableExp->GetChild(4) : nullptr;
  const TbeParseNode* pList =
      pOrder && pOrder->IsRule(nOrderByClause) ? pOrder->GetChild(2) : nullptr;
  if (!pList || !pList->IsRule(nOrderingSpecCommalist)) return;
  for (uint32_t n = 0; n < pList->Count(); ++n) {
    const TbeParseNode& rSpec = *pList->GetChild(n);
    const TbeParseNode* pValue = rSpec.GetChild(0);
    TbxTabDragInfo aInfo;
    // An ordering by position or by an expression names no field: the rest is not read.
    if (!pValue || !pValue->IsRule(nColumnRef) || !LookUp(*pValue, aInfo)) return;
    // A missing direction counts as ascending, the SQL default.
    const TbeParseNode* pDirection = rSpec.GetChild(1);
    const bool bDescending = pDirection && pDirection->IsToken(nDesc);
    rDesign.GetGrid().SetSort(aInfo, bDescending ? QUERY_SORT_DESCENDING : QUERY_SORT_ASCENDING);
  }
}

// An unqualified column is searched in all tables, a qualified one only in the window its table
// name or alias leads to. Callers use the info only when the result is true.
bool QueryStatementReader::LookUp(const TbeParseNode& rColumnRef, TbxTabDragInfo& rInfo) const {
  String aColumn;
  String aTable;
  TbxSqlIterator::GetColumnRefNames(&rColumnRef, aColumn, aTable);
  if (aColumn.IsEmpty()) return false;
  const QueryAreaModel& rArea = rDesign.GetArea();
  if (aTable.IsEmpty()) return rArea.FindFieldInAllTables(aColumn, rInfo);
  const QueryTableModel* pTable = rArea.FindTableWindow(aTable);
  return pTable && pTable->FindColumn(aColumn, rInfo);
}

// With a connection its own renderer writes the text; a design without one falls back to the
// engine's own dialect. A text longer than STRING_MAXLEN is refused instead of cut, because the
// length of a String has 16 bits.
bool QueryStatementReader::Render(const TbeParseNode& rNode, String& rText) const {
  rText = String();
  if (TbeConnection* pConnection = rDesign.GetConnection()) {
    std::string aText;
    if (!pConnection->RenderNode(rNode, aText) || aText.size() > STRING_MAXLEN) return false;
    rText.Assign(aText.c_str(), static_cast<uint16_t>(aText.size()));
    return true;
  }
  return TbeSqlRenderer::Render(rNode, TbeSqlDialect::Own(), rText);
}
