// TbeSqlWalker: walks the parts of a statement tree that the database module lists, and calls
// one of its handlers per item. The module's SQL analysis derives from it.
//
// Only the statement's own clauses are walked, never a subquery's. A union lists the tables
// of all its selects, the columns of its first and its own ordering; it has no condition.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tbeparsenode.h"
#include "tbestatus.h"

// Operators of the listed conditions.
constexpr uint16_t TBE_OPERATOR_EQUAL = 97;
constexpr uint16_t TBE_OPERATOR_NOTEQUAL = 98;
constexpr uint16_t TBE_OPERATOR_LESS = 99;
constexpr uint16_t TBE_OPERATOR_LESSEQUAL = 100;
constexpr uint16_t TBE_OPERATOR_GREATER = 101;
constexpr uint16_t TBE_OPERATOR_GREATEREQUAL = 102;
constexpr uint16_t TBE_OPERATOR_LIKE = 103;
constexpr uint16_t TBE_OPERATOR_ISNULL = 104;
constexpr uint16_t TBE_OPERATOR_ISNOTNULL = 105;
constexpr uint16_t TBE_OPERATOR_NOTLIKE = 106;

// How a listed condition joins the one before it.
constexpr uint16_t TBE_CONNECTOR_FIRST = 255;
constexpr uint16_t TBE_CONNECTOR_OR = 1;
constexpr uint16_t TBE_CONNECTOR_AND = 0;

class TbeSqlWalker {
 public:
  TbeSqlWalker() = default;
  TbeSqlWalker(const TbeSqlWalker&) = delete;
  TbeSqlWalker& operator=(const TbeSqlWalker&) = delete;
  virtual ~TbeSqlWalker();

  // The tree stays the caller's; null sets none.
  void SetTree(const TbeParseNode* pTree);
  const TbeParseNode* GetTree() const { return pTree; }
  // TBE_STATEMENT_SELECT and the others of tbesqlparser.h.
  uint16_t GetStatementType() const;

  // Each walk answers its status type: 10 when it listed items, 11 when there were none, 13
  // when the statement holds something it cannot list (no handler is called then).
  // OnTable per table of the statement, then OnColumn per column it selects or names.
  uint16_t WalkTablesAndColumns();
  // OnOrderItem per item of a select's ORDER BY; an item by position is the column at that
  // place of the select list.
  uint16_t WalkOrdering();
  // OnCriterion per predicate of a select's WHERE, when the condition is predicates joined by
  // AND and OR that read the same without parentheses; each predicate compares a column with
  // a literal, a parameter or another column, or tests it with [NOT] LIKE or IS [NOT] NULL.
  uint16_t WalkCriteria();
  const TbeStatus& GetStatus() const { return aStatus; }

 protected:
  // The table's name parts (empty when not written) and its alias.
  virtual void OnTable(const String& rTable, const String& rCatalog, const String& rSchema,
                       const String& rAlias);
  // A column, "*", an alias or, for an expression, its text; the range is the table or alias
  // the column is qualified with.
  virtual void OnColumn(const String& rColumn, const String& rRange);
  virtual void OnOrderItem(const String& rColumn, const String& rTable, bool bAscending);
  // The value and its kind: a literal's text and ""; "?" and "?"; a named parameter's name and
  // ":", or "[" for the bracketed form; for another column its table (maybe empty) and its
  // name. IS [NOT] NULL has neither.
  virtual void OnCriterion(const String& rColumn, const String& rTable, uint16_t nOperator,
                           const String& rValue, const String& rValueKind, uint16_t nConnector);

 private:
  uint16_t Finish(uint16_t nType, const char* pMessage = "");

  const TbeParseNode* pTree = nullptr;
  TbeStatus aStatus;
};
