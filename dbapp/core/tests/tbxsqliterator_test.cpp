// The analysis of parsed statements: tables, columns, the column entries of the tables read,
// the statement's own WHERE and ORDER BY, the criteria and ordering records, and the two
// helpers of the query design.
#include <string>
#include <tuple>
#include <vector>

#include "core/tbxsqliterator.h"
#include "tbxcontentfixture.h"

namespace {

// The bar is set when the text so far is not empty, so an empty first entry leaves no bar: "" and
// "a" give "a".
std::string Joined(const TbxStringList& rList) {
  std::string aOut;
  for (const String& r : rList) aOut += (aOut.empty() ? "" : "|") + Str(r);
  return aOut;
}

// Each entry becomes its name, a colon and its type number, so one comparison checks the names,
// the types and their order.
std::string Entries(const TbxSqlIterator& r) {
  std::string aOut;
  for (const TbxColumnEntry& e : r.GetColumnEntries())
    aOut += (aOut.empty() ? "" : "|") + Str(e.aName) + ":" + std::to_string(e.nType);
  return aOut;
}

using IteratorTest = ContentTest;

TEST_F(IteratorTest, StatementsGiveTheirTablesColumnsEntriesAndOwnClauses) {
  struct Case {
    const char* pSql;
    const char* pTables;
    const char* pColumns;
    const char* pEntries;
    bool bWhere;
    bool bOrder;
    bool bSingle;
  };
  // Several rules show in the expected values. The entries cover all columns of a table, not just
  // the selected ones, and take the table or alias as a prefix once there is more than one table.
  // Tables and clauses of a subquery do not count for the statement. A UNION lists the tables of
  // both sides but the columns of the first; its closing ORDER BY counts, while the WHERE of its
  // second side does not. The condition of a DELETE is not reported as a WHERE.
  const Case aCases[] = {
      {"SELECT NAME, AGE FROM PEOPLE WHERE AGE > 3 ORDER BY NAME", "PEOPLE", "NAME|AGE",
       "NAME:2|AGE:5", true, true, true},
      {"SELECT a.NAME, b.AGE FROM PEOPLE a, PEOPLE b WHERE a.AGE = b.AGE", "PEOPLE a|PEOPLE b",
       "a.NAME|b.AGE", "a.NAME:2|a.AGE:5|b.NAME:2|b.AGE:5", true, false, false},
      {"SELECT * FROM cat.sch.PEOPLE", "cat.sch.PEOPLE", "*", "NAME:2|AGE:5", false, false, true},
      {"SELECT NAME FROM PEOPLE", "PEOPLE", "NAME", "NAME:2|AGE:5", false, false, true},
      {"SELECT NAME FROM PEOPLE WHERE AGE IN (SELECT AGE FROM PEOPLE WHERE AGE > 3)", "PEOPLE",
       "NAME", "NAME:2|AGE:5", true, false, true},
      {"SELECT NAME FROM PEOPLE WHERE EXISTS (SELECT * FROM PEOPLE ORDER BY AGE)", "PEOPLE",
       "NAME", "NAME:2|AGE:5", true, false, true},
      {"SELECT NAME FROM PEOPLE UNION SELECT NAME FROM PEOPLE WHERE AGE > 3 ORDER BY 1",
       "PEOPLE|PEOPLE", "NAME", "PEOPLE.NAME:2|PEOPLE.AGE:5|PEOPLE.NAME:2|PEOPLE.AGE:5", false, true,
       false},
      {"DELETE FROM PEOPLE WHERE AGE > 3", "PEOPLE", "", "NAME:2|AGE:5", false, false, false},
  };
  for (const Case& c : aCases) {
    TbeSqlParser aParser;
    TbeParseNode::Ptr pTree = aParser.Parse(c.pSql);
    ASSERT_NE(pTree, nullptr) << c.pSql << ": " << Str(aParser.GetStatus().GetMessage());
    // The iterator gets a plain pointer into the tree, so pTree must stay alive as long as the
    // iterator is used.
    TbxSqlIterator aIterator(pTree.get(), pShop->GetConnection());
    EXPECT_EQ(Joined(aIterator.GetTables()), c.pTables) << c.pSql;
    EXPECT_EQ(Joined(aIterator.GetColumns()), c.pColumns) << c.pSql;
    EXPECT_EQ(Entries(aIterator), c.pEntries) << c.pSql;
    EXPECT_EQ(aIterator.GetWhere() != nullptr, c.bWhere) << c.pSql;
    EXPECT_EQ(aIterator.GetOrder() != nullptr, c.bOrder) << c.pSql;
    EXPECT_EQ(aIterator.HasFilterOrOrder(), c.bWhere || c.bOrder) << c.pSql;
    EXPECT_EQ(aIterator.IsSingleTable(), c.bSingle) << c.pSql;
  }
}

TEST_F(IteratorTest, WithoutAConnectionOrTreeThereIsNothingToLookUp) {
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree = aParser.Parse("SELECT NAME FROM PEOPLE WHERE AGE = 1");
  // Table names come from the tree alone, while the column entries and their types need the
  // connection to look up the tables. Without one, the entries are empty and the type is 0.
  TbxSqlIterator aIterator(pTree.get(), nullptr);
  EXPECT_EQ(Joined(aIterator.GetTables()), "PEOPLE");
  EXPECT_TRUE(aIterator.GetColumnEntries().empty());
  EXPECT_EQ(aIterator.FindColumnType("AGE"), 0);
  // Taking the tree away must also drop what was read from it: the list held PEOPLE a moment ago
  // and is empty afterwards.
  aIterator.SetTree(nullptr);
  EXPECT_FALSE(aIterator.HasFilterOrOrder());
  EXPECT_FALSE(aIterator.IsSingleTable());
  EXPECT_EQ(aIterator.GetTables().Count(), 0u);
}

TEST_F(IteratorTest, CriteriaAndOrderingAreListedWithTypesAndConnectors) {
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree =
      aParser.Parse("SELECT * FROM PEOPLE WHERE AGE > 3 OR NAME LIKE 'A%' AND NAME IS NOT NULL "
                    "ORDER BY AGE DESC, NAME");
  ASSERT_NE(pTree, nullptr);
  TbxSqlIterator aIterator(pTree.get(), pShop->GetConnection());
  // The list starts with one blank criterion. The size of 3 below shows that GetCriteria replaces
  // the contents and does not append to them.
  std::vector<TbxCriterion> aCriteria{TbxCriterion()};
  ASSERT_TRUE(aIterator.GetCriteria(aCriteria));
  ASSERT_EQ(aCriteria.size(), 3u);
  EXPECT_EQ(Str(aCriteria[0].aColumn), "AGE");
  EXPECT_EQ(aCriteria[0].nOperator, TBE_OPERATOR_GREATER);
  EXPECT_EQ(Str(aCriteria[0].aValue), "3");
  // The type is that of the column in the table, not one derived from the value, which is kept as
  // the text "3".
  EXPECT_EQ(aCriteria[0].nType, TBE_TYPE_NUMERIC);
  // A connector links a criterion to the one before it, so three criteria carry FIRST, OR and AND.
  // The list is flat and records no grouping.
  EXPECT_EQ(aCriteria[0].nConnector, TBX_CONNECTOR_FIRST);
  EXPECT_EQ(aCriteria[1].nOperator, TBE_OPERATOR_LIKE);
  EXPECT_EQ(aCriteria[1].nType, TBE_TYPE_CHAR);
  EXPECT_EQ(aCriteria[1].nConnector, TBX_CONNECTOR_OR);
  EXPECT_EQ(aCriteria[2].nOperator, TBE_OPERATOR_ISNOTNULL);
  EXPECT_EQ(aCriteria[2].nConnector, TBX_CONNECTOR_AND);
  EXPECT_TRUE(aCriteria[0].aTable.IsEmpty());
  std::vector<TbxOrderEntry> aOrder;
  ASSERT_TRUE(aIterator.GetOrdering(aOrder));
  ASSERT_EQ(aOrder.size(), 2u);
  EXPECT_EQ(Str(aOrder[0].aColumn), "AGE");
  EXPECT_TRUE(aOrder[0].bDescending);
  // A column without a direction counts as ascending, as in SQL.
  EXPECT_FALSE(aOrder[1].bDescending);

  // A condition the engine cannot list gives an empty list and false.
  TbeParseNode::Ptr pNested = aParser.Parse("SELECT * FROM PEOPLE WHERE (AGE > 3 OR AGE < 1) "
                                            "AND NAME = 'x'");
  ASSERT_NE(pNested, nullptr);
  // The iterator moves to a second tree while the criteria list still holds the three entries of
  // the first, so the empty list below shows that a failure clears it.
  aIterator.SetTree(pNested.get());
  EXPECT_FALSE(aIterator.GetCriteria(aCriteria));
  EXPECT_TRUE(aCriteria.empty());
}

TEST_F(IteratorTest, TheStaticHelpersSearchTheWholeTreeAndSplitColumnReferences) {
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree =
      aParser.Parse("SELECT NAME FROM PEOPLE WHERE AGE IN (SELECT AGE FROM PEOPLE WHERE AGE > 3)");
  ASSERT_NE(pTree, nullptr);
  // The query design's search goes into the subquery.
  const TbeParseNode* pWhere = TbxSqlIterator::FindNode(pTree.get(), "where_clause");
  // The outer statement's own condition is found in this search as well. Code that wants just the
  // statement's clause has to use GetWhere, which leaves subqueries out.
  ASSERT_NE(pWhere, nullptr);
  EXPECT_EQ(TbxSqlIterator::FindNode(pTree.get(), "order_by_clause"), nullptr);
  // An unknown rule name is no error and gives null, the same answer as for a rule that does not
  // occur.
  EXPECT_EQ(TbxSqlIterator::FindNode(pTree.get(), "no_such_rule"), nullptr);
  // The search includes the node it starts from, so the root can be its own result.
  EXPECT_EQ(TbxSqlIterator::FindNode(pTree.get(), "select_statement"), pTree.get());

  // The start values are not empty, so the first case shows that a reference without a table
  // clears the old "y".
  String aColumn("x"), aTable("y");
  for (auto [pSql, pColumn, pTable] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"SELECT NAME FROM PEOPLE", "NAME", ""}, {"SELECT p.NAME FROM PEOPLE p", "NAME", "p"}}) {
    TbeParseNode::Ptr p = aParser.Parse(pSql);
    ASSERT_NE(p, nullptr);
    TbxSqlIterator::GetColumnRefNames(TbxSqlIterator::FindNode(p.get(), "column_ref"), aColumn,
                                      aTable);
    EXPECT_EQ(Str(aColumn), pColumn);
    EXPECT_EQ(Str(aTable), pTable);
  }
  // A node of two children names nothing.
  TbeParseNode::Ptr pTwo = TbeParseNode::NewRule(TBE_RULE_column_ref);
  // The node is built by hand to have exactly two children. Both texts still hold "NAME" and "p"
  // from the loop, and the call must empty them rather than leave them standing.
  ASSERT_TRUE(pTwo->AppendChild(TbeParseNode::NewLeaf(TBE_NODE_NAME, "a")));
  ASSERT_TRUE(pTwo->AppendChild(TbeParseNode::NewLeaf(TBE_NODE_NAME, "b")));
  TbxSqlIterator::GetColumnRefNames(pTwo.get(), aColumn, aTable);
  EXPECT_TRUE(aColumn.IsEmpty());
  EXPECT_TRUE(aTable.IsEmpty());
}

TEST_F(IteratorTest, StringListsInsertAndCopy) {
  TbxStringList aList;
  aList.Insert("b");
  aList.Insert("a", 0);
  // A position behind the end appends: the list has two entries, so 99 puts "c" third.
  aList.Insert("c", 99);
  TbxStringList aCopy;
  aCopy.Insert("old");
  // Copying replaces the target, so "old" is gone, and the copy keeps its three entries when the
  // source is cleared.
  aList.CopyTo(aCopy);
  EXPECT_EQ(Joined(aCopy), "a|b|c");
  aList.Clear();
  EXPECT_EQ(aList.Count(), 0u);
  EXPECT_EQ(aCopy.Count(), 3u);
}

}  // namespace
