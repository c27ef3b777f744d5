// QueryStatementWriter: the SELECT statement of a query design, written in the one shape that
// reading it back recognises:
//   SELECT list FROM tables [WHERE [(join AND join ...)] [AND] [((row 1) OR (row 2) ...)]]
//   [ORDER BY ...]
// Every name goes through the connection's quoting; the writer adds no quotes of its own.
#pragma once

#include <string>

#include "kutils/string.h"

class QueryDesign;

class QueryStatementWriter {
 public:
  explicit QueryStatementWriter(QueryDesign& rNewDesign) : rDesign(rNewDesign) {}

  // The statement; empty when there is none (no connection, no table, no selected field, a
  // criterion on "*", or a text longer than a statement can be), the reason shown where the
  // user can act on it.
  String GenerateStatement();
  // The criteria part: each row in parentheses, the rows joined by " OR ", the whole in one more
  // pair; names qualified by their alias with bQualify. False after a criterion on "*".
  bool BuildCriteria(bool bQualify, std::string& rOut);
  // " ORDER BY " and the sorted fields in column order; empty when none is sorted.
  std::string BuildOrderBy();

 private:
  std::string Quote(const String& rName) const;

  QueryDesign& rDesign;
};
