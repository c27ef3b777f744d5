// TbxSqlIterator: the analysis of a parsed statement that the module rewrites and presents:
// its FROM tables, its select columns, the columns of those tables with their types, its
// WHERE condition and its ORDER BY list; and, on request, the ORDER BY items and the WHERE
// predicates as records for the sort-order and filter dialogs.
//
// Entries of pTables: optional catalog and schema, each followed by ".", the table name, and
// a blank and the alias when one is given. Entries of pColumns: the range (table or alias)
// and "." when qualified, then the column name ("*" included).
//
// The WHERE condition and the ORDER BY list are the statement's own: a subquery's or a
// nested select's never count (a union has an ordering of its own and no condition).
#pragma once

#include <cstdint>
#include <vector>

#include "core/tbxcolumnentry.h"
#include "core/tbxcriterion.h"
#include "core/tbxorderentry.h"
#include "core/tbxstringlist.h"
#include "tbesqlwalker.h"

class TbeConnection;

class TbxSqlIterator : public TbeSqlWalker {
 public:
  TbxSqlIterator() = default;
  TbxSqlIterator(const TbeParseNode* pNewTree, TbeConnection* pNewConnection);
  ~TbxSqlIterator() override;

  // Analyses the tree (which stays the caller's); null just clears.
  void SetTree(const TbeParseNode* pNewTree);
  // Clears and takes the connection, with no tree.
  void SetConnection(TbeConnection* pNewConnection);
  TbeConnection* GetConnection() const { return pConnection; }

  // A tree with exactly one FROM table and at least one select column.
  bool IsSingleTable() const;
  bool HasFilterOrOrder() const;
  // The type of the first column entry of that name; 0 when none has it.
  uint16_t FindColumnType(const String& rName) const;
  // The WHERE predicates and the ORDER BY items; false, with the list empty, when the
  // engine cannot list them.
  // (Virtual, so that a program that loads the module reaches them.)
  virtual bool GetCriteria(std::vector<TbxCriterion>& rList);
  virtual bool GetOrdering(std::vector<TbxOrderEntry>& rList);

  const TbxStringList& GetTables() const { return aTables; }
  const TbxStringList& GetColumns() const { return aColumns; }
  const std::vector<TbxColumnEntry>& GetColumnEntries() const { return aColumnEntries; }
  // The search condition of the statement's WHERE, and its ordering_spec_commalist.
  const TbeParseNode* GetWhere() const { return pWhere; }
  const TbeParseNode* GetOrder() const { return pOrder; }

  // ---- Text pieces of rewritten statements (tbxsqliterator_compose.cpp) ----

  // The connection's quoting of a name; the name as it is without a connection.
  String QuoteName(const String& rName) const;
  // The select columns joined by ", " (qualified ones quoted in both parts, "*" never).
  String GetSelectList() const;
  // The FROM tables joined by ", ", each part quoted, an alias after a blank unquoted.
  String GetTableList() const;
  // The engine's text of the WHERE condition (without WHERE); empty without one.
  String GetWhereText() const;
  // " ORDER BY " and the engine's text of the ordering; empty without one.
  String GetOrderByText() const;
  String GetCriteriaText(const std::vector<TbxCriterion>& rList) const;
  // " ORDER BY " and the items joined by "," (each with " ASC" or " DESC"); empty for none.
  String GetOrderByList(const std::vector<TbxOrderEntry>& rList) const;
  // A value as a literal of a native type: dates and texts quoted, numbers as they are when
  // they are numbers, yes/no as TRUE or FALSE; literals, dates and parameters the dialogs
  // wrote (starting with "#", "'", ":" or "[", or "?" alone) as they stand.
  String FormatValue(const String& rValue, uint16_t nType) const;
  // The text of an operator code (97 to 106); empty for another.
  static String GetOperatorText(uint16_t nOperator);

  // The first node (the given one included, depth first, children in order) of the rule;
  // null when none is.
  static const TbeParseNode* FindNode(const TbeParseNode* pNode, const String& rRuleName);
  // A column reference's names: of three children table and column, of one the column alone;
  // both empty for any other node.
  static void GetColumnRefNames(const TbeParseNode* pNode, String& rColumn, String& rTable);

 protected:
  void OnTable(const String& rTable, const String& rCatalog, const String& rSchema,
               const String& rAlias) override;
  void OnColumn(const String& rColumn, const String& rRange) override;
  void OnOrderItem(const String& rColumn, const String& rTable, bool bAscending) override;
  void OnCriterion(const String& rColumn, const String& rTable, uint16_t nOperator,
                   const String& rValue, const String& rValueKind, uint16_t nConnector) override;

 private:
  void Clear();
  void CollectColumnEntries();
  void FindOwnClauses(const TbeParseNode& rTree);

  TbxStringList aTables;
  TbxStringList aColumns;
  TbeConnection* pConnection = nullptr;
  std::vector<TbxColumnEntry> aColumnEntries;
  std::vector<TbxCriterion>* pCriteriaOut = nullptr;
  std::vector<TbxOrderEntry>* pOrderOut = nullptr;
  const TbeParseNode* pWhere = nullptr;
  const TbeParseNode* pOrder = nullptr;
};
