// The tree shapes the database module reads and changes, line by line of the table in
// tbelib.h, reached only through the accessors the module uses.
#include <gtest/gtest.h>

#include "tbelib.h"
#include "treedump.h"

namespace {

using Ptr = TbeParseNode::Ptr;

Ptr Parse(const char* pSql) {
  TbeSqlParser aParser;
  Ptr p = aParser.Parse(pSql);
  EXPECT_TRUE(p) << pSql << ": " << aParser.GetStatus().GetMessage().GetStr();
  return p;
}

uint16_t Rule(const char* pName) { return TbeGrammar::GetRuleId(pName); }
uint16_t Keyword(const char* pName) { return TbeGrammar::GetTokenId(pName); }

// The analysis' search: depth first, children in order, the start node included; it keeps to
// the statement's own clauses.
const TbeParseNode* FindNode(const TbeParseNode* p, const char* pRule, bool bStart = true) {
  if (!p) return nullptr;
  if (p->GetRuleId() == Rule(pRule)) return p;
  if (p->IsRule(Rule("subquery")) ||
      (!bStart && (p->IsRule(Rule("select_statement")) || p->IsRule(Rule("union_statement")))))
    return nullptr;
  for (uint32_t i = 0; i < p->Count(); ++i)
    if (const TbeParseNode* pFound = FindNode(p->GetChild(i), pRule, false)) return pFound;
  return nullptr;
}

std::string Text(const TbeParseNode* p) { return p ? p->GetText().GetStr() : "<null>"; }

std::string Render(const TbeParseNode& r) {
  String a;
  EXPECT_TRUE(TbeSqlRenderer::Render(r, TbeSqlDialect::Own(), a));
  return a.GetStr();
}

TEST(TreeShape, KindsAndIdsKeepTheirNumbers) {
  // The numbers the module compares kinds with.
  EXPECT_EQ(TBE_NODE_COMPARISON, 4);
  EXPECT_EQ(TBE_NODE_NAME, 5);
  EXPECT_EQ(TBE_NODE_STRING, 6);
  EXPECT_EQ(TBE_NODE_INTEGER, 7);
  EXPECT_EQ(TBE_NODE_PUNCTUATION, 9);
  // Every rule name the module asks for is known, and rule ids never equal keyword ids.
  for (const char* pName :
       {"select_statement", "table_ref_commalist", "table_ref", "table_name",
        "scalar_exp_commalist", "where_clause", "search_condition", "comparison_predicate",
        "column_ref", "ordering_spec_commalist", "like_predicate"}) {
    const uint16_t nId = Rule(pName);
    EXPECT_NE(nId, 0) << pName;
    EXPECT_STREQ(TbeGrammar::GetRuleName(nId), pName);
    for (const char* pKeyword : {"AND", "OR", "DESC"}) EXPECT_NE(nId, Keyword(pKeyword));
  }
  EXPECT_EQ(Rule("no_such_rule"), 0);
  EXPECT_EQ(Keyword("and"), Keyword("AND"));
  EXPECT_EQ(Keyword("desc"), TBE_TOKEN_DESC);
  EXPECT_EQ(Keyword("frobnicate"), 0);
}

TEST(TreeShape, WholeStatementsAsTheTableSaysThem) {
  struct Case {
    const char* pSql;
    const char* pTree;
  };
  const Case aCases[] = {
      {"SELECT * FROM t",
       "(select_statement SELECT <opt_all_distinct> * (table_exp (from_clause FROM "
       "[table_ref_commalist (table_ref (table_name \"t\"))]) <opt_where_clause> "
       "<opt_group_by_clause> <opt_having_clause> <opt_order_by_clause>))"},
      {"SELECT DISTINCT a.x, y AS z FROM c.s.t a, u AS b WHERE x > 1 ORDER BY 1 DESC",
       "(select_statement SELECT DISTINCT [scalar_exp_commalist (column_ref \"a\" . \"x\") "
       "(derived_column (column_ref \"y\") \"z\")] (table_exp (from_clause FROM "
       "[table_ref_commalist (table_ref (table_name \"c\" . \"s\" . \"t\") (range_variable \"a\")) "
       "(table_ref (table_name \"u\") (range_variable \"b\"))]) (where_clause WHERE "
       "(comparison_predicate (column_ref \"x\") cmp:> 1)) <opt_group_by_clause> "
       "<opt_having_clause> (order_by_clause ORDER BY [ordering_spec_commalist (ordering_spec 1 "
       "DESC)])))"},
      {"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY a",
       "(union_statement (select_statement SELECT <opt_all_distinct> [scalar_exp_commalist "
       "(column_ref \"a\")] (table_exp (from_clause FROM [table_ref_commalist (table_ref "
       "(table_name \"t\"))]) <opt_where_clause> <opt_group_by_clause> <opt_having_clause> "
       "<opt_order_by_clause>)) UNION ALL (select_statement SELECT <opt_all_distinct> "
       "[scalar_exp_commalist (column_ref \"b\")] (table_exp (from_clause FROM "
       "[table_ref_commalist (table_ref (table_name \"u\"))]) <opt_where_clause> "
       "<opt_group_by_clause> <opt_having_clause> <opt_order_by_clause>)) (order_by_clause "
       "ORDER BY [ordering_spec_commalist (ordering_spec (column_ref \"a\") <opt_asc_desc>)]))"},
      {"PREDICATE a = 1 AND b = 2 AND (c = 3 OR d = 4)",
       "(search_condition (search_condition (comparison_predicate (column_ref \"a\") cmp:= 1) AND "
       "(comparison_predicate (column_ref \"b\") cmp:= 2)) AND (search_condition ( "
       "(search_condition (comparison_predicate (column_ref \"c\") cmp:= 3) OR "
       "(comparison_predicate (column_ref \"d\") cmp:= 4)) )))"},
      {"PREDICATE a OR b = 1 AND NOT c IS NULL",
       nullptr},  // a lone value is no operand of OR: refused (below)
      {"PREDICATE x NOT LIKE 'a%' ESCAPE '!'",
       "(like_predicate (column_ref \"x\") NOT LIKE 'a%' (escape_clause ESCAPE '!'))"},
      {"PREDICATE x BETWEEN 1 AND 2 OR y NOT IN (1, ?) OR z IS NOT NULL",
       "(search_condition (search_condition (between_predicate (column_ref \"x\") BETWEEN 1 AND 2) "
       "OR (in_predicate (column_ref \"y\") NOT IN (in_value_list ( [value_exp_commalist 1 "
       "(parameter ?)] )))) OR (test_for_null (column_ref \"z\") IS NOT NULL))"},
      {"PREDICATE -a + b * c || d - {fn f()} / COUNT(*)",
       "(value_exp (num_value_exp (num_value_exp (factor op:- (column_ref \"a\")) op:+ (term "
       "(column_ref \"b\") op:* (concatenation (column_ref \"c\") op:|| (column_ref \"d\")))) op:- "
       "(term (fn_escape { fn (function_call w:f ( [value_exp_commalist] )) }) op:/ "
       "(general_set_fct COUNT ( * )))))"},
      {"PREDICATE x = :p AND y = [q r] AND z = {d '2020-01-02'} AND w = #1/2/2020#",
       "(search_condition (search_condition (search_condition (comparison_predicate (column_ref "
       "\"x\") cmp:= (parameter : w:p)) AND (comparison_predicate (column_ref \"y\") cmp:= "
       "(parameter [ w:q r ]))) AND (comparison_predicate (column_ref \"z\") cmp:= "
       "(datetime_escape { d '2020-01-02' }))) AND (comparison_predicate (column_ref \"w\") cmp:= "
       "#1/2/2020#))"},
      {"SELECT * FROM a LEFT JOIN b ON a.x = b.y, {oj c RIGHT OUTER JOIN d ON c.k = d.k}",
       "(select_statement SELECT <opt_all_distinct> * (table_exp (from_clause FROM "
       "[table_ref_commalist (qualified_join (table_ref (table_name \"a\")) (join_type LEFT) JOIN "
       "(table_ref (table_name \"b\")) (join_condition ON (comparison_predicate (column_ref \"a\" "
       ". \"x\") cmp:= (column_ref \"b\" . \"y\")))) (oj_escape { oj (qualified_join (table_ref "
       "(table_name \"c\")) (join_type RIGHT OUTER) JOIN (table_ref (table_name \"d\")) "
       "(join_condition ON (comparison_predicate (column_ref \"c\" . \"k\") cmp:= (column_ref "
       "\"d\" . \"k\")))) })]) <opt_where_clause> <opt_group_by_clause> <opt_having_clause> "
       "<opt_order_by_clause>))"},
      {"UPDATE t SET a = 1 WHERE b = 2",
       "(update_statement UPDATE (table_name \"t\") SET [assignment_commalist (assignment \"a\" = "
       "1)] (where_clause WHERE (comparison_predicate (column_ref \"b\") cmp:= 2)))"},
  };
  for (const Case& r : aCases) {
    TbeSqlParser aParser;
    const Ptr p = aParser.Parse(r.pSql);
    if (!r.pTree) {
      EXPECT_FALSE(p) << r.pSql;
      continue;
    }
    ASSERT_TRUE(p) << r.pSql << ": " << aParser.GetStatus().GetMessage().GetStr();
    EXPECT_EQ(Dump(*p), r.pTree) << r.pSql;
  }
}

// What the query design's reader takes out of a statement.
TEST(TreeShape, TheDesignReaderFindsTablesSelectionAndOrder) {
  const Ptr p = Parse("SELECT * FROM t1, s.t2 x, c.s.t3 AS y ORDER BY t1.a DESC, b");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetRuleId(), Rule("select_statement"));
  // The selection sits at position 2; alone, "*" is a punctuation leaf.
  EXPECT_EQ(p->GetChild(2)->GetKind(), TBE_NODE_PUNCTUATION);
  EXPECT_EQ(Text(p->GetChild(2)), "*");

  const TbeParseNode* pTables = FindNode(p.get(), "table_ref_commalist");
  ASSERT_TRUE(pTables);
  ASSERT_EQ(pTables->Count(), 3u);  // the elements only
  const TbeParseNode* pFirst = pTables->GetChild(0);
  EXPECT_EQ(pFirst->GetRuleId(), Rule("table_ref"));
  ASSERT_EQ(pFirst->Count(), 1u);
  EXPECT_EQ(pFirst->GetChild(0)->GetRuleId(), Rule("table_name"));
  EXPECT_EQ(Text(pFirst->GetChild(0)->GetChild(0)), "t1");
  // With an alias: the table name, then the range variable whose first child is the alias.
  const TbeParseNode* pSecond = pTables->GetChild(1);
  ASSERT_EQ(pSecond->Count(), 2u);
  const TbeParseNode* pName = pSecond->GetChild(0);
  ASSERT_EQ(pName->Count(), 3u);
  EXPECT_EQ(Text(pName->GetChild(0)) + Text(pName->GetChild(1)) + Text(pName->GetChild(2)), "s.t2");
  EXPECT_EQ(Text(pSecond->GetChild(1)->GetChild(0)), "x");
  const TbeParseNode* pThird = pTables->GetChild(2)->GetChild(0);
  ASSERT_EQ(pThird->Count(), 5u);
  EXPECT_EQ(Text(pThird->GetChild(0)), "c");
  EXPECT_EQ(Text(pThird->GetChild(2)) + Text(pThird->GetChild(3)) + Text(pThird->GetChild(4)),
            "s.t3");
  EXPECT_EQ(Text(pTables->GetChild(2)->GetChild(1)->GetChild(0)), "y");

  const TbeParseNode* pOrder = FindNode(p.get(), "ordering_spec_commalist");
  ASSERT_TRUE(pOrder);
  ASSERT_EQ(pOrder->Count(), 2u);
  const TbeParseNode* pKey = pOrder->GetChild(0)->GetChild(0);
  EXPECT_EQ(pKey->GetRuleId(), Rule("column_ref"));
  ASSERT_EQ(pKey->Count(), 3u);
  EXPECT_EQ(Text(pKey->GetChild(0)), "t1");
  EXPECT_EQ(Text(pKey->GetChild(2)), "a");
  EXPECT_EQ(pOrder->GetChild(0)->GetChild(1)->GetTokenId(), Keyword("DESC"));
  EXPECT_NE(pOrder->GetChild(1)->GetChild(1)->GetTokenId(), Keyword("DESC"));
  EXPECT_EQ(pOrder->GetChild(1)->GetChild(0)->Count(), 1u);
}

TEST(TreeShape, SelectListElementsHaveOneOrThreeChildren) {
  const Ptr p = Parse("SELECT DISTINCT a, t.b, t.*, a + 1, c AS d FROM t");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetChild(1)->GetTokenId(), Keyword("DISTINCT"));
  const TbeParseNode* pList = p->GetChild(2);
  ASSERT_EQ(pList->GetRuleId(), Rule("scalar_exp_commalist"));
  ASSERT_EQ(pList->Count(), 5u);
  EXPECT_EQ(pList->GetChild(0)->Count(), 1u);
  EXPECT_EQ(Text(pList->GetChild(0)->GetChild(0)), "a");
  EXPECT_EQ(pList->GetChild(1)->Count(), 3u);
  EXPECT_EQ(Text(pList->GetChild(1)->GetChild(2)), "b");
  EXPECT_EQ(Text(pList->GetChild(2)->GetChild(2)), "*");
  EXPECT_EQ(pList->GetChild(2)->GetChild(2)->GetKind(), TBE_NODE_PUNCTUATION);
  // An expression and an aliased column are neither: the reader refuses them.
  EXPECT_NE(pList->GetChild(3)->GetRuleId(), Rule("column_ref"));
  EXPECT_EQ(pList->GetChild(4)->Count(), 2u);
  // Without DISTINCT the slot is there, empty.
  const Ptr pPlain = Parse("SELECT a FROM t");
  ASSERT_TRUE(pPlain);
  EXPECT_EQ(pPlain->GetChild(1)->GetKind(), TBE_NODE_EMPTY);
  EXPECT_EQ(pPlain->GetChild(1)->Count(), 0u);
  EXPECT_EQ(pPlain->GetChild(2)->GetRuleId(), Rule("scalar_exp_commalist"));
}

// The condition the query design writes: joins, AND, then the parenthesised criteria rows.
TEST(TreeShape, TheDesignsWhereClauseSplitsIntoJoinsAndRows) {
  const Ptr p = Parse(
      "SELECT \"A\".\"NAME\" FROM \"A\" A,\"B\" B WHERE (\"A\".\"ID\" = \"B\".\"AID\") AND "
      "((\"B\".\"ID\"= 5) OR (\"B\".\"ID\"= 7) OR (\"B\".\"X\"= 1 AND \"B\".\"Y\"= 2)) ORDER "
      "BY \"A\".\"NAME\" ASC");
  ASSERT_TRUE(p);
  const TbeParseNode* pWhere = FindNode(FindNode(p.get(), "select_statement"), "where_clause");
  ASSERT_TRUE(pWhere);
  const TbeParseNode* pCondition = pWhere->GetChild(1);
  ASSERT_EQ(pCondition->GetRuleId(), Rule("search_condition"));
  ASSERT_EQ(pCondition->Count(), 3u);
  EXPECT_EQ(pCondition->GetChild(1)->GetTokenId(), Keyword("AND"));
  const TbeParseNode* pRows = pCondition->GetChild(2);
  EXPECT_EQ(pRows->GetRuleId(), Rule("search_condition"));
  EXPECT_EQ(pRows->GetChild(0)->GetKind(), TBE_NODE_PUNCTUATION);
  EXPECT_EQ(Text(pRows->GetChild(0)), "(");
  EXPECT_EQ(Text(pRows->GetChild(2)), ")");

  // The join: a comparison of two column references with its operator leaf.
  const TbeParseNode* pJoin = pCondition->GetChild(0)->GetChild(1);
  ASSERT_EQ(pJoin->GetRuleId(), Rule("comparison_predicate"));
  EXPECT_EQ(pJoin->GetChild(0)->GetRuleId(), Rule("column_ref"));
  EXPECT_EQ(pJoin->GetChild(1)->GetKind(), TBE_NODE_COMPARISON);
  EXPECT_EQ(pJoin->GetChild(2)->GetRuleId(), Rule("column_ref"));

  // The rows: OR chains nest to the left, so the last row is the right child of the top OR.
  const TbeParseNode* pOr = pRows->GetChild(1);
  ASSERT_EQ(pOr->Count(), 3u);
  EXPECT_EQ(pOr->GetChild(1)->GetTokenId(), Keyword("OR"));
  EXPECT_EQ(pOr->GetChild(0)->GetChild(1)->GetTokenId(), Keyword("OR"));
  const TbeParseNode* pLastRow = pOr->GetChild(2)->GetChild(1);
  EXPECT_EQ(pLastRow->GetChild(1)->GetTokenId(), Keyword("AND"));

  // A criterion is the predicate's text less its first column's text.
  const TbeParseNode* pRow1 = pOr->GetChild(0)->GetChild(0)->GetChild(1);
  std::string aText = Render(*pRow1);
  aText.erase(aText.find(Render(*pRow1->GetChild(0))), Render(*pRow1->GetChild(0)).size());
  aText.erase(0, aText.find_first_not_of(' '));
  EXPECT_EQ(aText, "= 5");
}

TEST(TreeShape, SearchesKeepToTheStatementsOwnClauses) {
  const Ptr p = Parse("SELECT * FROM t WHERE x IN (SELECT y FROM u WHERE z = 1 ORDER BY y)");
  ASSERT_TRUE(p);
  EXPECT_EQ(FindNode(p.get(), "ordering_spec_commalist"), nullptr);
  const TbeParseNode* pWhere = FindNode(p.get(), "where_clause");
  ASSERT_TRUE(pWhere);
  EXPECT_EQ(pWhere->GetChild(1)->GetRuleId(), Rule("in_predicate"));
  // A union has no condition of its own; its ordering is its own.
  const Ptr pUnion = Parse("SELECT a FROM t WHERE a = 1 UNION SELECT b FROM u ORDER BY 1");
  ASSERT_TRUE(pUnion);
  EXPECT_EQ(FindNode(pUnion.get(), "where_clause"), nullptr);
  EXPECT_EQ(FindNode(pUnion.get(), "ordering_spec_commalist"), pUnion->GetChild(4)->GetChild(2));
}

// The criteria grid reads what the user typed with PREDICATE, alone or after the column.
TEST(TreeShape, TheCriteriaGridsPredicateEntry) {
  // A lone name: one child, a name leaf, which becomes a string of the same text and id.
  Ptr pName = Parse("PREDICATE abc");
  ASSERT_TRUE(pName);
  ASSERT_EQ(pName->Count(), 1u);
  EXPECT_EQ(pName->GetChild(0)->GetKind(), TBE_NODE_NAME);
  const TbeParseNode& rLeaf = *pName->GetChild(0);
  Ptr pOld = pName->ReplaceChild(
      0, TbeParseNode::NewLeaf(TBE_NODE_STRING, rLeaf.GetText(), rLeaf.GetTokenId()));
  EXPECT_EQ("= " + Render(*pName), "= 'abc'");
  Ptr pNumber = Parse("PREDICATE abc");
  pOld = pNumber->ReplaceChild(0, TbeParseNode::NewLeaf(TBE_NODE_INTEGER, "abc"));
  EXPECT_EQ("= " + Render(*pNumber), "= \"abc\"");  // still a name: the column abc

  // Any other lone value: one child that is no name.
  for (const char* pSql : {"PREDICATE 5", "PREDICATE 'x'", "PREDICATE a.b", "PREDICATE -5"}) {
    const Ptr p = Parse(pSql);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Count(), 1u) << pSql;
    EXPECT_NE(p->GetChild(0)->GetKind(), TBE_NODE_NAME) << pSql;
  }
  EXPECT_EQ(Render(*Parse("PREDICATE 5")), "5");

  // An operator alone does not read; after the field's name it is a comparison whose third
  // child is a column reference of one child.
  TbeSqlParser aParser;
  EXPECT_FALSE(aParser.Parse("PREDICATE > 10"));
  Ptr pCompare = Parse("PREDICATE F = abc");
  ASSERT_EQ(pCompare->GetRuleId(), Rule("comparison_predicate"));
  TbeParseNode* pRight = pCompare->GetChild(2);
  ASSERT_EQ(pRight->GetRuleId(), Rule("column_ref"));
  ASSERT_EQ(pRight->Count(), 1u);
  pOld = pRight->ReplaceChild(
      0, TbeParseNode::NewLeaf(TBE_NODE_STRING, pRight->GetChild(0)->GetText()));
  std::string aText = Render(*pCompare);
  aText.erase(0, Render(*pCompare->GetChild(0)).size());
  EXPECT_EQ(aText, " = 'abc'");

  // LIKE: the pattern is the third child, or the fourth after NOT.
  const Ptr pLike = Parse("PREDICATE F LIKE abc");
  ASSERT_EQ(pLike->GetRuleId(), Rule("like_predicate"));
  EXPECT_NE(pLike->GetChild(3) ? pLike->GetChild(3)->GetRuleId() : 0, Rule("column_ref"));
  EXPECT_EQ(pLike->GetChild(2)->GetRuleId(), Rule("column_ref"));
  const Ptr pNotLike = Parse("PREDICATE F NOT LIKE abc");
  EXPECT_EQ(pNotLike->GetChild(3)->GetRuleId(), Rule("column_ref"));
}

TEST(TreeShape, ClonesAreEqualAndReplacedSubtreesRender) {
  const Ptr p = Parse("SELECT a FROM t WHERE b = 1 ORDER BY a");
  ASSERT_TRUE(p);
  Ptr pCopy = p->Clone();
  ASSERT_TRUE(pCopy);
  EXPECT_TRUE(p->Equals(*pCopy));
  // A sort and a filter replace the ORDER BY and WHERE subtrees and keep the rest.
  TbeParseNode* pExp = pCopy->GetChild(3);
  Ptr pWhere = Parse("SELECT a FROM t WHERE (b = 1) AND c LIKE 'x%'");
  Ptr pOrder = Parse("SELECT a FROM t ORDER BY c DESC");
  Ptr pOldWhere = pExp->ReplaceChild(
      1, pWhere->GetChild(3)->ReplaceChild(
             1, TbeParseNode::NewRule(TBE_RULE_opt_where_clause, TBE_NODE_EMPTY)));
  Ptr pOldOrder = pExp->ReplaceChild(
      4, pOrder->GetChild(3)->ReplaceChild(
             4, TbeParseNode::NewRule(TBE_RULE_opt_order_by_clause, TBE_NODE_EMPTY)));
  EXPECT_EQ(Render(*pCopy), "SELECT a FROM t WHERE (b = 1) AND c LIKE 'x%' ORDER BY c DESC");
  EXPECT_FALSE(p->Equals(*pCopy));
  // Past the end nothing is replaced and the new node comes back.
  Ptr pBack = pExp->ReplaceChild(99, TbeParseNode::NewToken(TBE_TOKEN_STAR, TBE_NODE_PUNCTUATION));
  ASSERT_TRUE(pBack);
  EXPECT_EQ(pBack->GetTokenId(), TBE_TOKEN_STAR);
}

// The one-table test: a select whose rows are rows of one table, whatever its subqueries hold.
TEST(TreeShape, OneTableSelectsNameTheirTable) {
  struct Case {
    const char* pSql;
    const char* pTable;  // null: none
  };
  const Case aCases[] = {
      {"SELECT * FROM t", "t"},
      {"SELECT ALL a, b + 1 FROM c.s.\"T x\" y WHERE a IN (SELECT MAX(b) FROM u) ORDER BY 1",
       "T x"},
      {"SELECT a FROM t WHERE EXISTS (SELECT COUNT(*) FROM u GROUP BY v)", "t"},
      {"SELECT DISTINCT a FROM t", nullptr},
      {"SELECT COUNT(*) FROM t", nullptr},
      {"SELECT a FROM t ORDER BY MAX(b)", nullptr},
      {"SELECT a FROM t GROUP BY a", nullptr},
      {"SELECT a FROM t HAVING a > 1", nullptr},
      {"SELECT a FROM t, u", nullptr},
      {"SELECT a FROM t JOIN u ON t.k = u.k", nullptr},
      {"SELECT a FROM {oj t LEFT OUTER JOIN u ON t.k = u.k}", nullptr},
      {"SELECT a FROM t UNION SELECT a FROM t", nullptr},
      {"DELETE FROM t", nullptr},
      {"PREDICATE a = 1", nullptr},
  };
  for (const Case& r : aCases) {
    const Ptr p = Parse(r.pSql);
    ASSERT_TRUE(p);
    const TbeParseNode* pName = TbeSqlParser::GetOneTable(p.get());
    if (!r.pTable) {
      EXPECT_EQ(pName, nullptr) << r.pSql;
      continue;
    }
    ASSERT_NE(pName, nullptr) << r.pSql;
    EXPECT_EQ(pName->GetRuleId(), Rule("table_name"));
    EXPECT_EQ(Text(pName->GetChild(pName->Count() - 1)), r.pTable) << r.pSql;
  }
}

}  // namespace
