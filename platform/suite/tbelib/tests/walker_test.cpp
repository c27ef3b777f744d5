// The walker's lists of tables, columns, ordering and conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tbesqlparser.h"
#include "tbesqlwalker.h"

namespace {

// Each handler call as one line of text.
class Recorder : public TbeSqlWalker {
 public:
  // Kept in the order of the calls, so comparing with an expected list checks the sequence as well
  // as the arguments.
  std::vector<std::string> aCalls;

 protected:
  // The parts go from the widest to the narrowest, not in argument order: c.s.t x becomes "table
  // c|s|t|x", and a bare t becomes "table ||t|" because the bars stay when a part is empty.
  void OnTable(const String& rTable, const String& rCatalog, const String& rSchema,
               const String& rAlias) override {
    aCalls.push_back(std::string("table ") + rCatalog.GetStr() + "|" + rSchema.GetStr() + "|" +
                     rTable.GetStr() + "|" + rAlias.GetStr());
  }
  void OnColumn(const String& rColumn, const String& rRange) override {
    aCalls.push_back(std::string("column ") + rRange.GetStr() + "|" + rColumn.GetStr());
  }
  void OnOrderItem(const String& rColumn, const String& rTable, bool bAscending) override {
    aCalls.push_back(std::string("order ") + rTable.GetStr() + "|" + rColumn.GetStr() +
                     (bAscending ? " asc" : " desc"));
  }
  // The connector leads the line: the expected lists have 255 for the first condition, 0 after AND
  // and 1 after OR. When the right side is a column, the value holds its table and the kind its
  // name, so c = u.d ends in "u|d".
  void OnCriterion(const String& rColumn, const String& rTable, uint16_t nOperator,
                   const String& rValue, const String& rKind, uint16_t nConnector) override {
    aCalls.push_back(std::to_string(nConnector) + " " + rTable.GetStr() + "|" + rColumn.GetStr() +
                     " " + std::to_string(nOperator) + " " + rValue.GetStr() + "|" +
                     rKind.GetStr());
  }
};

using Calls = std::vector<std::string>;

struct Walked {
  uint16_t nStatus;
  Calls aCalls;
};

enum Walk { TABLES, ORDERING, CRITERIA };

// Parser, tree and recorder are new for each call, so no calls carry over from one statement to
// the next. The walker gets a bare pointer to the tree, so p has to live until the walk is done.
Walked WalkOf(const char* pSql, Walk eWalk) {
  TbeSqlParser aParser;
  const TbeParseNode::Ptr p = aParser.Parse(pSql);
  EXPECT_TRUE(p) << pSql;
  Recorder aWalker;
  aWalker.SetTree(p.get());
  const uint16_t nStatus = eWalk == TABLES     ? aWalker.WalkTablesAndColumns()
                           : eWalk == ORDERING ? aWalker.WalkOrdering()
                                               : aWalker.WalkCriteria();
  // The status a walk returns must also be the one GetStatus reports afterwards.
  EXPECT_EQ(aWalker.GetStatus().GetType(), nStatus);
  return {nStatus, aWalker.aCalls};
}

TEST(Walker, TablesAndColumnsOfEachStatement) {
  struct Case {
    const char* pSql;
    Calls aCalls;
  };
  // The table of a subquery is not listed, and a union lists the tables of both selects but the
  // columns of the first. An alias replaces its column (c AS d gives d), an expression appears as
  // its text, and columns used in ON, WHERE or PRIMARY KEY add no entries.
  const Case aCases[] = {
      {"SELECT * FROM t", {"table ||t|", "column |*"}},
      {"SELECT a, x.b, x.*, a + 1, c AS d, COUNT(*) FROM c.s.t x, s.u JOIN v y ON x.a = y.a",
       {"table c|s|t|x", "table |s|u|", "table ||v|y", "column |a", "column x|b", "column x|*",
        "column |a + 1", "column |d", "column |COUNT(*)"}},
      {"SELECT a FROM {oj t LEFT OUTER JOIN u ON t.k = u.k} WHERE a IN (SELECT b FROM w)",
       {"table ||t|", "table ||u|", "column |a"}},
      {"SELECT a FROM t UNION SELECT b FROM u", {"table ||t|", "table ||u|", "column |a"}},
      {"INSERT INTO s.t (a, b) VALUES (1, 2)", {"table |s|t|", "column |a", "column |b"}},
      {"UPDATE t SET a = 1, b = 2", {"table ||t|", "column |a", "column |b"}},
      {"DELETE FROM t WHERE a = 1", {"table ||t|"}},
      {"CREATE TABLE t (a INTEGER, b TEXT, PRIMARY KEY (a))",
       {"table ||t|", "column |a", "column |b"}},
      {"CREATE INDEX i ON t (a, b DESC)", {"table ||t|", "column |a", "column |b"}},
      {"DROP TABLE t", {"table ||t|"}},
  };
  for (const Case& r : aCases) {
    const Walked a = WalkOf(r.pSql, TABLES);
    EXPECT_EQ(a.nStatus, TBE_STATUS_SUCCESS) << r.pSql;
    EXPECT_EQ(a.aCalls, r.aCalls) << r.pSql;
  }
  // The index name is neither a table nor a column, so this statement has nothing to list and the
  // walk answers with SUCCESS_INFO, not with an error.
  EXPECT_EQ(WalkOf("DROP INDEX i", TABLES).nStatus, TBE_STATUS_SUCCESS_INFO);
  // Without a tree nothing is walked.
  Recorder aWalker;
  EXPECT_EQ(aWalker.WalkTablesAndColumns(), TBE_STATUS_SUCCESS_INFO);
  EXPECT_EQ(aWalker.GetStatementType(), TBE_STATEMENT_NONE);
}

TEST(Walker, OrderingByColumnsAndPositions) {
  // A number counts positions in the select list from 1: here 2 resolves to t.b and 1 to a, each
  // with the direction written beside it.
  EXPECT_EQ(WalkOf("SELECT a, t.b FROM t ORDER BY a DESC, t.b, 2 DESC, 1", ORDERING).aCalls,
            (Calls{"order |a desc", "order t|b asc", "order t|b desc", "order |a asc"}));
  // A position leads to the column behind the alias, so a is reported and not x.
  EXPECT_EQ(WalkOf("SELECT a AS x FROM t ORDER BY 1", ORDERING).aCalls, (Calls{"order |a asc"}));
  EXPECT_EQ(WalkOf("SELECT a FROM t UNION SELECT b FROM u ORDER BY a", ORDERING).aCalls,
            (Calls{"order |a asc"}));
  EXPECT_EQ(WalkOf("SELECT a FROM t", ORDERING).nStatus, TBE_STATUS_SUCCESS_INFO);
  // The ORDER BY of a subquery does not count as the ordering of the statement.
  EXPECT_EQ(WalkOf("SELECT a FROM t WHERE a IN (SELECT b FROM u ORDER BY b)", ORDERING).nStatus,
            TBE_STATUS_SUCCESS_INFO);
  // What is no column cannot be listed, and then nothing is.
  for (const char* pSql : {"SELECT a FROM t ORDER BY a, a + 1", "SELECT * FROM t ORDER BY 1",
                           "SELECT a FROM t ORDER BY 3", "SELECT a + 1 FROM t ORDER BY 1"}) {
    // The first of these has a good item before the bad one, so the empty list shows that the
    // handler may not be called until all items have been checked.
    const Walked a = WalkOf(pSql, ORDERING);
    EXPECT_EQ(a.nStatus, TBE_STATUS_ERROR) << pSql;
    EXPECT_TRUE(a.aCalls.empty()) << pSql;
  }
}

TEST(Walker, CriteriaOfConditionsWithoutParenthesesToKeep) {
  struct Case {
    const char* pWhere;
    Calls aCalls;
  };
  // The second number is the operator: 97 to 102 for =, <>, <, <=, > and >=, 103 for LIKE, 104 for
  // IS NULL, 105 for IS NOT NULL and 106 for NOT LIKE. AND binds tighter than OR, so a flat list
  // with connectors keeps the meaning, and parentheses that change nothing are dropped.
  const Case aCases[] = {
      {"a = 5", {"255 |a 97 5|"}},
      {"t.a <> 'x' AND b < -1 OR c <= 2.5 AND d > #1/2/2020# OR e >= {d '2020-01-02'}",
       {"255 t|a 98 'x'|", "0 |b 99 -1|", "1 |c 100 2.5|", "0 |d 101 #1/2/2020#|",
        "1 |e 102 {d '2020-01-02'}|"}},
      {"a LIKE 'x%' AND b NOT LIKE :p OR c IS NULL OR d IS NOT NULL",
       {"255 |a 103 'x%'|", "0 |b 106 p|:", "1 |c 104 |", "1 |d 105 |"}},
      {"a = ? AND b = [the b] AND c = u.d AND e = f",
       {"255 |a 97 ?|?", "0 |b 97 the b|[", "0 |c 97 u|d", "0 |e 97 |f"}},
      {"(a = 1) AND ((b = 2 AND c = 3))", {"255 |a 97 1|", "0 |b 97 2|", "0 |c 97 3|"}},
      {"(a = 1 OR b = 2) OR c = 3", {"255 |a 97 1|", "1 |b 97 2|", "1 |c 97 3|"}},
      {"a = TRUE OR b = NULL", {"255 |a 97 TRUE|", "1 |b 97 NULL|"}},
  };
  for (const Case& r : aCases) {
    const std::string aSql = std::string("SELECT * FROM t WHERE ") + r.pWhere;
    const Walked a = WalkOf(aSql.c_str(), CRITERIA);
    EXPECT_EQ(a.nStatus, TBE_STATUS_SUCCESS) << r.pWhere;
    EXPECT_EQ(a.aCalls, r.aCalls) << r.pWhere;
  }
  // An OR inside an AND needs its parentheses; other predicates and values have no record.
  for (const char* pWhere :
       {"(a = 1 OR b = 2) AND c = 3", "a = 1 AND (b = 2 OR c = 3)", "NOT a = 1",
        "a BETWEEN 1 AND 2", "a IN (1, 2)", "a = b + 1", "a + 1 = 2", "a LIKE 'x' ESCAPE '!'",
        "a = (SELECT MAX(b) FROM u)", "EXISTS (SELECT * FROM u)", "t.* = 1"}) {
    const std::string aSql = std::string("SELECT * FROM t WHERE ") + pWhere;
    TbeSqlParser aParser;
    // WalkOf counts a failed parse as a test failure, so the text is tried here first.
    if (!aParser.Parse(aSql.c_str())) continue;  // "t.* = 1" does not even read
    const Walked a = WalkOf(aSql.c_str(), CRITERIA);
    EXPECT_EQ(a.nStatus, TBE_STATUS_ERROR) << pWhere;
    // In "a = 1 AND (b = 2 OR c = 3)" the first condition could be recorded alone, yet no part of
    // the list may be delivered once one part fails.
    EXPECT_TRUE(a.aCalls.empty()) << pWhere;
  }
  // Only a select's own condition counts.
  EXPECT_EQ(WalkOf("SELECT * FROM t", CRITERIA).nStatus, TBE_STATUS_SUCCESS_INFO);
  // The condition of a DELETE, and below that of a select within a union, gives the same answer as
  // having no condition.
  EXPECT_EQ(WalkOf("DELETE FROM t WHERE a = 1", CRITERIA).nStatus, TBE_STATUS_SUCCESS_INFO);
  EXPECT_EQ(WalkOf("SELECT a FROM t WHERE a = 1 UNION SELECT b FROM u", CRITERIA).nStatus,
            TBE_STATUS_SUCCESS_INFO);
}

}  // namespace
