/*
 * Reads a parsed SQL statement and reports its tables and columns, its ordering or its WHERE
 * conditions through the On... hooks. SetTree gives the tree, then each walk picks children by
 * their fixed position in the grammar rule and gathers what it finds in local lists. The hooks are
 * called only after the whole list has been gathered, so a walk that ends in an error has reported
 * nothing. Every walk ends in Finish, which sets the status and returns the same code: an error,
 * success, or success with info when there was nothing to list.
 */
#include "tbesqlwalker.h"

#include <vector>

#include "tbesqlparser.h"
#include "tbesqlrenderer.h"

namespace {

// Returns a reference, so the empty text for a null node has to be static to outlive the call.
// Callers can pass optional children without testing them.
const String& Text(const TbeParseNode* p) {
  static const String aNone;
  return p ? p->GetText() : aNone;
}

// A select's table expression, null for anything else.
const TbeParseNode* TableExp(const TbeParseNode* pSelect) {
  return pSelect && pSelect->IsRule(TBE_RULE_select_statement) ? pSelect->GetChild(3) : nullptr;
}

// The first select of a union (or the select itself).
const TbeParseNode* FirstSelect(const TbeParseNode* p) {
  while (p && p->IsRule(TBE_RULE_union_statement)) p = p->GetChild(0);
  return p;
}

// aTable is empty when the column was written without a table.
struct ColumnName {
  String aColumn;
  String aTable;
};

// A column_ref of one or three children naming a column (not "*").
bool ReadColumnRef(const TbeParseNode* p, ColumnName& rOut) {
  if (!p || !p->IsRule(TBE_RULE_column_ref)) return false;
  const TbeParseNode* pColumn = p->GetChild(p->Count() - 1);
  // One child is a plain column, three are table, separator and column. Anything else, and a last
  // child that is not a name, is refused with rOut untouched.
  if ((p->Count() != 1 && p->Count() != 3) || !pColumn || pColumn->GetKind() != TBE_NODE_NAME)
    return false;
  rOut.aColumn = pColumn->GetText();
  rOut.aTable = p->Count() == 3 ? Text(p->GetChild(0)) : String();
  return true;
}

// Collects pointers into the tree, not copies, in the order the tables are written. A table named
// twice is listed twice, and only FROM lists are read, so tables of a subquery inside a condition
// are not found.
class TableLister {
 public:
  explicit TableLister(std::vector<const TbeParseNode*>& rNewTables) : rTables(rNewTables) {}
  // The table_name nodes of a FROM list, joins included.
  void FromItem(const TbeParseNode* p) {
    if (!p) return;
    switch (p->GetRuleId()) {
      case TBE_RULE_table_ref: rTables.push_back(p); break;
      case TBE_RULE_qualified_join:
        // Left side before right: with a JOIN b as the left side of a join to c, the recursion
        // gives a, b, c.
        FromItem(p->GetChild(0));
        FromItem(p->GetChild(3));
        break;
      case TBE_RULE_oj_escape: FromItem(p->GetChild(2)); break;
      default: break;
    }
  }
  void Query(const TbeParseNode* p) {
    if (!p) return;
    if (p->IsRule(TBE_RULE_union_statement)) {
      Query(p->GetChild(0));
      Query(p->GetChild(3));
      return;
    }
    const TbeParseNode* pExp = TableExp(p);
    const TbeParseNode* pList =
        pExp && pExp->GetChild(0) ? pExp->GetChild(0)->GetChild(1) : nullptr;
    for (uint32_t i = 0; pList && i < pList->Count(); ++i) FromItem(pList->GetChild(i));
  }

 private:
  std::vector<const TbeParseNode*>& rTables;
};

// Connectors and predicates of a condition that reads the same when its parentheses are
// left out: ORs of ANDs of predicates.
struct Criterion {
  ColumnName aLeft;
  uint16_t nOperator;
  // What aValue and aKind hold depends on the right side. A literal has its text in aValue and an
  // empty aKind; a parameter has its name, or "?", in aValue and "?", ":" or "[" in aKind; a
  // column has its table in aValue and its own name in aKind. Both are empty for the null tests.
  String aValue;
  String aKind;
  // How this predicate is joined to the one listed before it; the first one has
  // TBE_CONNECTOR_FIRST.
  uint16_t nConnector;
};

// Flattens a condition into a list. nConnector carries over from one predicate to the next, so a
// lister serves one condition only: a second would start with the connector left by the first.
class CriteriaLister {
 public:
  explicit CriteriaLister(std::vector<Criterion>& rNewOut) : rOut(rNewOut) {}

  // bInAnd tells that the node is an operand of an AND, where an OR cannot be flattened. For a = 1
  // OR b = 2 AND c = 3 the list is a with FIRST, b with OR, c with AND. (a = 1 OR b = 2) AND c = 3
  // returns false, since without its parentheses it would mean something else. On false, rOut may
  // already hold some predicates.
  bool Condition(const TbeParseNode* p, bool bInAnd) {
    if (!p) return false;
    if (!p->IsRule(TBE_RULE_search_condition)) return Predicate(p);
    // Parentheses are dropped but bInAnd is passed on, so that an OR inside them is still refused
    // below an AND.
    if (p->Count() == 3 && p->GetChild(0)->IsToken(TBE_TOKEN_LPAREN))
      return Condition(p->GetChild(1), bInAnd);
    const uint16_t nOperator = p->GetChainOperator();
    const bool bOr = nOperator == TBE_TOKEN_OR;
    if (nOperator == 0 || (bOr && bInAnd)) return false;
    // The chain's operands in a loop, whatever its length.
    const std::vector<const TbeParseNode*> aLinks = p->GetChainLinks();
    // The first operand is the left child of the first link; each link then adds its right child.
    // The first operand keeps the connector set by the caller, which is how b above gets its OR.
    if (!Condition(aLinks.front()->GetChild(0), !bOr)) return false;
    for (const TbeParseNode* pLink : aLinks) {
      // Set again for each operand, because a nested AND chain overwrites it: in a OR b AND c OR d
      // it is AND after c and must be OR again for d.
      nConnector = bOr ? TBE_CONNECTOR_OR : TBE_CONNECTOR_AND;
      if (!Condition(pLink->GetChild(2), !bOr)) return false;
    }
    return true;
  }

 private:
  bool Predicate(const TbeParseNode* p) {
    Criterion a{{}, 0, String(), String(), nConnector};
    // The left side has to be a column, so 5 = a is refused.
    if (!ReadColumnRef(p->GetChild(0), a.aLeft)) return false;
    switch (p->GetRuleId()) {
      case TBE_RULE_comparison_predicate: {
        // Indexed by the token's distance from TBE_TOKEN_EQUAL, so the order here must match the
        // order of the token ids. The range test below keeps other tokens from indexing outside
        // it.
        static const uint16_t kCodes[] = {TBE_OPERATOR_EQUAL,   TBE_OPERATOR_NOTEQUAL,
                                          TBE_OPERATOR_LESS,    TBE_OPERATOR_LESSEQUAL,
                                          TBE_OPERATOR_GREATER, TBE_OPERATOR_GREATEREQUAL};
        const uint16_t nId = p->GetChild(1)->GetTokenId();
        if (nId < TBE_TOKEN_EQUAL || nId > TBE_TOKEN_GREATEREQUAL) return false;
        a.nOperator = kCodes[nId - TBE_TOKEN_EQUAL];
        if (!Value(p->GetChild(2), a)) return false;
        break;
      }
      case TBE_RULE_like_predicate: {
        // Four children are a NOT LIKE only if the second is NOT.
        const bool bNot = p->Count() == 4 && p->GetChild(1)->IsToken(TBE_TOKEN_NOT);
        // An ESCAPE has no place in the list.
        if (p->Count() != (bNot ? 4u : 3u)) return false;
        a.nOperator = bNot ? TBE_OPERATOR_NOTLIKE : TBE_OPERATOR_LIKE;
        if (!Value(p->GetChild(p->Count() - 1), a)) return false;
        break;
      }
      case TBE_RULE_test_for_null:
        // The additional fourth child is the NOT of IS NOT NULL.
        a.nOperator = p->Count() == 4 ? TBE_OPERATOR_ISNOTNULL : TBE_OPERATOR_ISNULL;
        break;
      default: return false;
    }
    rOut.push_back(a);
    return true;
  }

  static bool Value(const TbeParseNode* p, Criterion& r) {
    if (!p) return false;
    if (p->IsRule(TBE_RULE_parameter)) {
      const TbeParseNode* pForm = p->GetChild(0);
      if (pForm->IsToken(TBE_TOKEN_QUESTION)) {
        r.aValue = "?";
        r.aKind = "?";
      } else {
        r.aValue = Text(p->GetChild(1));
        r.aKind = pForm->IsToken(TBE_TOKEN_COLON) ? ":" : "[";
      }
      return true;
    }
    ColumnName aColumn;
    if (ReadColumnRef(p, aColumn)) {
      r.aValue = aColumn.aTable;
      r.aKind = aColumn.aColumn;
      return true;
    }
    // A literal is a leaf other than a name or word, a date or time escape, or a factor over a
    // leaf, such as -5. Calculations and function calls are refused.
    const bool bLiteral =
        (p->IsLeaf() && p->GetKind() != TBE_NODE_NAME && p->GetKind() != TBE_NODE_WORD) ||
        p->IsRule(TBE_RULE_datetime_escape) ||
        (p->IsRule(TBE_RULE_factor) && p->GetChild(1) && p->GetChild(1)->IsLeaf());
    if (!bLiteral) return false;
    // Render appends, and aValue is still empty here, so it ends up holding just the literal.
    return TbeSqlRenderer::Render(*p, TbeSqlDialect::Own(), r.aValue);
  }

  std::vector<Criterion>& rOut;
  uint16_t nConnector = TBE_CONNECTOR_FIRST;
};

}  // namespace

TbeSqlWalker::~TbeSqlWalker() = default;

void TbeSqlWalker::SetTree(const TbeParseNode* pNewTree) {
  pTree = pNewTree;
  // Clears the result of a walk over the previous tree.
  aStatus.SetSuccess();
}

uint16_t TbeSqlWalker::GetStatementType() const { return TbeSqlParser::GetStatementType(pTree); }

uint16_t TbeSqlWalker::Finish(uint16_t nType, const char* pMessage) {
  if (nType == TBE_STATUS_ERROR)
    aStatus.SetError(TBE_ERROR_NOT_LISTABLE, pMessage);
  else
    aStatus.SetSuccess(nType);
  return nType;
}

uint16_t TbeSqlWalker::WalkTablesAndColumns() {
  if (!pTree) return Finish(TBE_STATUS_SUCCESS_INFO);
  std::vector<const TbeParseNode*> aTables;  // table_ref or table_name nodes
  std::vector<ColumnName> aColumns;
  TableLister aLister(aTables);
  const TbeParseNode* pNames = nullptr;  // a comma list whose elements name columns
  switch (pTree->GetRuleId()) {
    case TBE_RULE_select_statement:
    case TBE_RULE_union_statement: {
      aLister.Query(pTree);
      // Tables come from every select of a union, but the columns only from the first.
      const TbeParseNode* pSelection = FirstSelect(pTree)->GetChild(2);
      if (pSelection && pSelection->IsToken(TBE_TOKEN_STAR)) {
        aColumns.push_back({"*", String()});
        break;
      }
      for (uint32_t i = 0; pSelection && i < pSelection->Count(); ++i) {
        const TbeParseNode* pItem = pSelection->GetChild(i);
        ColumnName aColumn;
        if (pItem->IsToken(TBE_TOKEN_STAR)) {
          aColumn.aColumn = "*";
        } else if (pItem->IsRule(TBE_RULE_column_ref) && pItem->Count() == 3) {
          // Read directly because ReadColumnRef would refuse t.* here.
          aColumn.aColumn = Text(pItem->GetChild(2));
          aColumn.aTable = Text(pItem->GetChild(0));
        } else if (pItem->IsRule(TBE_RULE_column_ref) && pItem->Count() == 1) {
          aColumn.aColumn = Text(pItem->GetChild(0));
        } else if (pItem->IsRule(TBE_RULE_derived_column)) {
          // Lists the name given to the expression, not the expression itself, which is child 0.
          aColumn.aColumn = Text(pItem->GetChild(1));
        } else if (!TbeSqlRenderer::Render(*pItem, TbeSqlDialect::Own(), aColumn.aColumn)) {
          return Finish(TBE_STATUS_ERROR, "a column is too long to list");
        }
        aColumns.push_back(aColumn);
      }
      break;
    }
    case TBE_RULE_insert_statement: {
      aTables.push_back(pTree->GetChild(2));
      const TbeParseNode* pColumns = pTree->GetChild(3);
      // The list stands between two parentheses, hence three children. Without one, only the table
      // is reported.
      pNames = pColumns && pColumns->Count() == 3 ? pColumns->GetChild(1) : nullptr;
      break;
    }
    case TBE_RULE_update_statement: {
      aTables.push_back(pTree->GetChild(1));
      const TbeParseNode* pSet = pTree->GetChild(3);
      for (uint32_t i = 0; pSet && i < pSet->Count(); ++i)
        aColumns.push_back({Text(pSet->GetChild(i)->GetChild(0)), String()});
      break;
    }
    case TBE_RULE_delete_statement:
    case TBE_RULE_drop_table_statement: aTables.push_back(pTree->GetChild(2)); break;
    case TBE_RULE_create_table_statement: {
      aTables.push_back(pTree->GetChild(2));
      const TbeParseNode* pElements = pTree->GetChild(4);
      // Elements that are not column definitions are passed over.
      for (uint32_t i = 0; pElements && i < pElements->Count(); ++i)
        if (pElements->GetChild(i)->IsRule(TBE_RULE_column_def))
          aColumns.push_back({Text(pElements->GetChild(i)->GetChild(0)), String()});
      break;
    }
    case TBE_RULE_create_index_statement: {
      aTables.push_back(pTree->GetChild(5));
      const TbeParseNode* pColumns = pTree->GetChild(7);
      for (uint32_t i = 0; pColumns && i < pColumns->Count(); ++i)
        aColumns.push_back({Text(pColumns->GetChild(i)->GetChild(0)), String()});
      break;
    }
    default: break;
  }
  for (uint32_t i = 0; pNames && i < pNames->Count(); ++i)
    aColumns.push_back({Text(pNames->GetChild(i)), String()});

  for (const TbeParseNode* pTable : aTables) {
    const TbeParseNode* pName = pTable->IsRule(TBE_RULE_table_ref) ? pTable->GetChild(0) : pTable;
    const TbeParseNode* pRange = pTable->IsRule(TBE_RULE_table_ref) ? pTable->GetChild(1) : nullptr;
    // The separators count as children: 1 is a table, 3 a schema and table, 5 a catalog, schema
    // and table. With 5 the table is child 4, the schema child 2 and the catalog child 0.
    const uint32_t nParts = pName ? pName->Count() : 0;
    const String& rTable = Text(pName ? pName->GetChild(nParts - 1) : nullptr);
    const String& rSchema = Text(nParts >= 3 ? pName->GetChild(nParts - 3) : nullptr);
    const String& rCatalog = Text(nParts == 5 ? pName->GetChild(0) : nullptr);
    OnTable(rTable, rCatalog, rSchema, Text(pRange ? pRange->GetChild(0) : nullptr));
  }
  for (const ColumnName& rColumn : aColumns) OnColumn(rColumn.aColumn, rColumn.aTable);
  return Finish(aTables.empty() && aColumns.empty() ? TBE_STATUS_SUCCESS_INFO : TBE_STATUS_SUCCESS);
}

uint16_t TbeSqlWalker::WalkOrdering() {
  const TbeParseNode* pClause = nullptr;
  // A union's ORDER BY belongs to the union node itself, a single select's to its table
  // expression.
  if (pTree && pTree->IsRule(TBE_RULE_union_statement))
    pClause = pTree->GetChild(4);
  else if (const TbeParseNode* pExp = TableExp(pTree))
    pClause = pExp->GetChild(4);
  if (!pClause || !pClause->IsRule(TBE_RULE_order_by_clause))
    return Finish(TBE_STATUS_SUCCESS_INFO);
  const TbeParseNode* pList = pClause->GetChild(2);
  const TbeParseNode* pSelection = FirstSelect(pTree)->GetChild(2);
  struct Item {
    ColumnName aColumn;
    bool bAscending;
  };
  std::vector<Item> aItems;
  for (uint32_t i = 0; pList && i < pList->Count(); ++i) {
    const TbeParseNode* pSpec = pList->GetChild(i);
    const TbeParseNode* pKey = pSpec->GetChild(0);
    Item aItem{{}, !pSpec->GetChild(1)->IsToken(TBE_TOKEN_DESC)};
    // With SELECT * there is no list to count in, so a position stays an integer and is refused
    // below.
    if (pKey->GetKind() == TBE_NODE_INTEGER && pSelection && pSelection->IsRule()) {
      // By position: the select list's column there, counted from 1.
      const uint32_t nAt = pKey->GetText().ToUInt32();
      // SELECT a, b ORDER BY 2 takes child 1, which is b. Zero or a position past the end gives
      // null, which ReadColumnRef refuses.
      pKey = nAt >= 1 && nAt <= pSelection->Count() ? pSelection->GetChild(nAt - 1) : nullptr;
      // An aliased column is reported by its real name: SELECT a AS x ORDER BY 1 gives a.
      if (pKey && pKey->IsRule(TBE_RULE_derived_column)) pKey = pKey->GetChild(0);
    }
    if (!ReadColumnRef(pKey, aItem.aColumn))
      return Finish(TBE_STATUS_ERROR, "the ordering is not by columns");
    aItems.push_back(aItem);
  }
  for (const Item& r : aItems) OnOrderItem(r.aColumn.aColumn, r.aColumn.aTable, r.bAscending);
  return Finish(TBE_STATUS_SUCCESS);
}

uint16_t TbeSqlWalker::WalkCriteria() {
  // Null for a union, whose conditions are therefore not listed: the walk ends with success and
  // info.
  const TbeParseNode* pExp = TableExp(pTree);
  const TbeParseNode* pWhere = pExp ? pExp->GetChild(1) : nullptr;
  if (!pWhere || !pWhere->IsRule(TBE_RULE_where_clause)) return Finish(TBE_STATUS_SUCCESS_INFO);
  std::vector<Criterion> aCriteria;
  if (!CriteriaLister(aCriteria).Condition(pWhere->GetChild(1), false))
    return Finish(TBE_STATUS_ERROR, "the condition cannot be listed");
  for (const Criterion& r : aCriteria)
    OnCriterion(r.aLeft.aColumn, r.aLeft.aTable, r.nOperator, r.aValue, r.aKind, r.nConnector);
  return Finish(TBE_STATUS_SUCCESS);
}

// The hooks do nothing here; a walk still returns its status when nobody listens.
void TbeSqlWalker::OnTable(const String&, const String&, const String&, const String&) {}
void TbeSqlWalker::OnColumn(const String&, const String&) {}
void TbeSqlWalker::OnOrderItem(const String&, const String&, bool) {}
void TbeSqlWalker::OnCriterion(const String&, const String&, uint16_t, const String&, const String&,
                               uint16_t) {}
