// QueryStatementReader: a parsed SELECT statement read back into an emptied query design: its
// tables, its select list, the joins and up to six criteria rows of its WHERE clause, and its
// ordering. What the design cannot show is reported with one of the messages 15600 to 15605
// and left out; nothing added is taken back.
//
// The WHERE clause is understood in the shape the writer gives it: a join part of column =
// column comparisons joined by AND, then AND and the criteria part, whose OR branches are the
// criteria rows; each branch's predicates are the criteria of its row, their text the
// predicate's without its column ("= 5"). A left part that is not all joins belongs to the
// criteria part; only "=" between two columns joins.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class QueryDesign;
class TbeParseNode;
class TbxTabDragInfo;

class QueryStatementReader {
 public:
  explicit QueryStatementReader(QueryDesign& rNewDesign);

  // The tree of the document's statement (null: none); a statement passed to the database
  // unparsed cannot be shown.
  void Read(const TbeParseNode* pTree, bool bNativeSql);

 private:
  void ReadTables(const TbeParseNode& rRoot);
  void ReadTableName(const TbeParseNode& rNode, String& rQualifier, String& rTable, String& rAlias);
  void ReadTableNameParts(const TbeParseNode& rNode, String& rQualifier, String& rTable,
                          String& rAlias);
  void ReadSelectList(const TbeParseNode& rRoot);
  void ReadWhere(const TbeParseNode& rRoot);
  void ReadCriteriaRows(const TbeParseNode* pNode);
  void ReadCondition(const TbeParseNode* pNode, int32_t nRow);
  void ReadJoin(const TbeParseNode& rPredicate);
  void ReadCriterion(const TbeParseNode& rPredicate, int32_t nRow);
  void ReadOrderBy(const TbeParseNode& rRoot);

  // The field of a column_ref: by its table's alias, or in the one table that has it.
  bool LookUp(const TbeParseNode& rColumnRef, TbxTabDragInfo& rInfo) const;
  bool IsParenthesised(const TbeParseNode& rNode) const;
  // A search_condition link of the keyword (AND or OR) between two conditions.
  bool IsLink(const TbeParseNode& rNode, uint16_t nKeyword) const;
  bool IsColumnEquality(const TbeParseNode& rNode) const;
  // Whether every predicate below is a column = column comparison (parentheses and AND only).
  bool IsJoinPart(const TbeParseNode& rNode) const;
  // The table_exp of a select statement; null when it has none.
  const TbeParseNode* GetTableExp(const TbeParseNode& rRoot) const;
  // The engine's text of a subtree; false when it has none.
  bool Render(const TbeParseNode& rNode, String& rText) const;

  QueryDesign& rDesign;
  uint16_t nSelectStatement, nTableExp, nFromClause, nTableRefCommalist, nTableRef, nTableName,
      nRangeVariable, nScalarExpCommalist, nWhereClause, nSearchCondition, nComparisonPredicate,
      nColumnRef, nOrderByClause, nOrderingSpecCommalist, nGroupByClause, nHavingClause;
  uint16_t nAnd, nOr, nDesc, nDistinct, nEqual, nOpen, nClose, nStar;
  int32_t nRowCounter = 0;
};
