// TbeSqlParser: reads a statement text into a parse tree (see tbelib.h for the tree's shape).
// A text that starts with the word PREDICATE holds one search condition or one value instead
// of a statement: the query design's criteria are read that way.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tbeparsenode.h"
#include "tbesqllexer.h"
#include "tbestatus.h"

// Statement types of a tree.
constexpr uint16_t TBE_STATEMENT_NONE = 0;  // no statement (a PREDICATE tree)
constexpr uint16_t TBE_STATEMENT_SELECT = 1;
constexpr uint16_t TBE_STATEMENT_INSERT = 2;
constexpr uint16_t TBE_STATEMENT_UPDATE = 3;
constexpr uint16_t TBE_STATEMENT_DELETE = 4;
constexpr uint16_t TBE_STATEMENT_CREATE_TABLE = 5;
constexpr uint16_t TBE_STATEMENT_DROP_TABLE = 6;
constexpr uint16_t TBE_STATEMENT_CREATE_INDEX = 7;
constexpr uint16_t TBE_STATEMENT_DROP_INDEX = 8;

class TbeSqlParser {
 public:
  // Nesting of parentheses, subqueries and prefix operators, and levels of one tree (a chain
  // of AND or OR is one level, whatever its length: TbeParseNode::GetHeight): beyond them a
  // statement is refused as too complex, so that no walk of a tree runs out of stack.
  static constexpr uint32_t kMaxNesting = 150;
  static constexpr uint16_t kMaxHeight = 1000;

  TbeSqlParser() = default;
  TbeSqlParser(const TbeSqlParser&) = delete;
  TbeSqlParser& operator=(const TbeSqlParser&) = delete;

  // The tree, or null with the status record (type 13, SQL state, message and the position
  // in the text) telling why.
  [[nodiscard]] TbeParseNode::Ptr Parse(const String& rStatement);
  const TbeStatus& GetStatus() const { return aStatus; }

  static uint16_t GetStatementType(const TbeParseNode* pTree);
  // The table_name node of a select whose rows are rows of one table: one table in FROM and
  // no join, UNION, DISTINCT, GROUP BY, HAVING or aggregate function outside its subqueries.
  // Null for any other tree. Changes of such rows can be written back to that table.
  static const TbeParseNode* GetOneTable(const TbeParseNode* pTree);

 private:
  TbeSqlLexer aLexer;
  TbeStatus aStatus;
};
