// The statement rewrites of the browse views: sorting by a column, filtering by a cell, the
// sort-order and filter dialogs' texts, and removing both.
#include "core/fieldtypeitem.h"
#include "core/tbxdataobject.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtext.h"
#include "kotlib/itemset.h"
#include "tbelib.h"

namespace {

const TbeParseNode* Child(const TbeParseNode* p, uint32_t n) { return p ? p->GetChild(n) : nullptr; }

// The native code of a date, time or date-time column as its owner formats it; 0 otherwise.
uint16_t OwnerDateType(const TbxDbObject* pOwner, const String& rColumn) {
  if (!pOwner || !pOwner->IsA(TbxDataObject::StaticType())) return 0;
  const ItemSet* pSet = static_cast<const TbxDataObject*>(pOwner)->FindColumn(rColumn, String());
  const auto* pType = pSet ? pSet->GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE) : nullptr;
  switch (pType ? pType->GetFieldType() : FIELD_NONE) {
    case FIELD_DATETIME: return TBE_TYPE_TIMESTAMP;
    case FIELD_DATE: return TBE_TYPE_DATE;
    case FIELD_TIME: return TBE_TYPE_TIME;
    default: return 0;
  }
}

}  // namespace

// One table, no join, union, grouping or DISTINCT, and only columns (or "*") selected: the
// statement that the pieces of the analysis write again whole.
bool TbxStatementObject::IsPlainSelect() const {
  if (!pTree || !aIterator.IsSingleTable() || !TbeSqlParser::GetOneTable(pTree.get()))
    return false;
  if (Child(pTree.get(), 1) && Child(pTree.get(), 1)->GetKind() != TBE_NODE_EMPTY) return false;
  const TbeParseNode* pSelection = Child(pTree.get(), 2);
  if (!pSelection || !pSelection->IsRule()) return true;  // "*"
  for (uint32_t n = 0; n < pSelection->Count(); ++n) {
    const TbeParseNode* p = pSelection->GetChild(n);
    if (!p->IsRule(TBE_RULE_column_ref) && !p->IsToken(TBE_TOKEN_STAR)) return false;
  }
  return true;
}

bool TbxStatementObject::Rewrite(bool bWhere, const String& rWhere, bool bOrder,
                                 const String& rOrder) {
  if (!pTree || nKind == TBX_STATEMENT_NATIVE) return false;
  if (IsPlainSelect()) {
    String aText("SELECT ");
    aText += aIterator.GetSelectList();
    aText += " FROM ";
    aText += aIterator.GetTableList();
    if (bWhere) {
      aText += rWhere;
    } else if (!aIterator.GetWhereText().IsEmpty()) {
      aText += " WHERE ";
      aText += aIterator.GetWhereText();
    }
    aText += bOrder ? rOrder : aIterator.GetOrderByText();
    SetStatement(aText, TBX_STATEMENT_SQL);
    return true;
  }
  // The clauses come from a small statement of their own; the rest of the tree stays.
  String aSmall("SELECT * FROM T");
  aSmall += rWhere;
  aSmall += rOrder;
  TbeSqlParser aParser;
  TbeParseNode::Ptr pSmall = aParser.Parse(aSmall);
  TbeParseNode::Ptr pNew = pTree->Clone();
  // A clause text that makes more of the small statement than a clause is refused.
  if (!pSmall || !pSmall->IsRule(TBE_RULE_select_statement) || !pNew) return false;
  const TbeParseNode* pSmallExp = Child(pSmall.get(), 3);
  if (!pSmallExp || !pSmallExp->IsRule(TBE_RULE_table_exp)) return false;
  TbeParseNode* pTarget = pNew.get();
  if (pTarget->IsRule(TBE_RULE_union_statement)) {
    if (bWhere) return false;  // a union has no condition of its own
  } else if (pTarget->IsRule(TBE_RULE_select_statement)) {
    pTarget = pTarget->GetChild(3);
  } else {
    return false;
  }
  if (!pTarget) return false;
  if (bWhere) {
    TbeParseNode::Ptr pClause = pSmallExp->GetChild(1)->Clone();
    if (!pClause) return false;
    (void)pTarget->ReplaceChild(1, std::move(pClause));
  }
  if (bOrder) {
    TbeParseNode::Ptr pClause = pSmallExp->GetChild(4)->Clone();
    if (!pClause) return false;
    (void)pTarget->ReplaceChild(4, std::move(pClause));
  }
  std::string aText;
  TbeConnection* pConnection = GetConnection();
  if (!pConnection || !pConnection->RenderNode(*pNew, aText)) return false;
  SetStatement(TbxOwn(aText), TBX_STATEMENT_SQL);
  return true;
}

bool TbxStatementObject::BuildSelect() {
  if (!IsPlainSelect()) return false;
  return Rewrite(true, String(), true, String());
}

bool TbxStatementObject::SortByColumn(const String& rColumn, bool bDescending, bool bDo) {
  if (!bDo) return false;
  const String aOrder = aIterator.GetOrderByList({TbxOrderEntry{String(), rColumn, bDescending}});
  return Rewrite(false, String(), true, aOrder);
}

bool TbxStatementObject::SetFilter(const String& rWhere) {
  return Rewrite(true, rWhere, false, String());
}

bool TbxStatementObject::SetOrder(const String& rOrder) {
  return Rewrite(false, String(), true, rOrder);
}

bool TbxStatementObject::BuildFilteredSelect(const String& rColumn, const TbeValue* pValue) {
  if (!pValue) return false;
  TbxCriterion aCriterion;
  aCriterion.aColumn = rColumn;
  aCriterion.nConnector = TBX_CONNECTOR_FIRST;
  aCriterion.nOperator = pValue->IsNull() ? TBE_OPERATOR_ISNULL : TBE_OPERATOR_EQUAL;
  aCriterion.nType = OwnerDateType(pOwner, rColumn);
  if (aCriterion.nType == 0) aCriterion.nType = aIterator.FindColumnType(rColumn);
  TbeConnection* pConnection = GetConnection();
  if (!pValue->IsNull() && pConnection) {
    // The engine's literal is final: it is never formatted again.
    aCriterion.aValue = TbxOwn(pConnection->RenderLiteral(*pValue, aCriterion.nType));
    aCriterion.aValueKind = "?";
  }
  String aWhere(" WHERE ");
  const String aOld = aIterator.GetWhereText();
  if (!aOld.IsEmpty()) {
    aWhere += "(";
    aWhere += aOld;
    aWhere += ") AND ";
  }
  aWhere += aIterator.GetCriteriaText({aCriterion});
  return Rewrite(true, aWhere, false, String());
}
