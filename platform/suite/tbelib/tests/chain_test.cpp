// Long chains of AND and OR, as filters and query designs make them: read, written, walked,
// copied and freed at any length without a level of the stack per term, and run by SQLite,
// which takes no expression deeper than 1000.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "sqlitedb.h"
#include "tbesqlparser.h"
#include "tbesqlrenderer.h"
#include "tbesqlwalker.h"
#include "tbetest.h"

namespace {

using Ptr = TbeParseNode::Ptr;

// "Id = 0 OR Id = 1 OR ..." of n terms.
std::string Chain(const char* pOperator, uint32_t n, const char* pTerm = "Id = ") {
  std::string a;
  for (uint32_t i = 0; i < n; ++i)
    a += (i ? std::string(" ") + pOperator + " " : std::string()) + pTerm + std::to_string(i);
  return a;
}

Ptr Parse(const std::string& rSql) {
  EXPECT_LE(rSql.size(), STRING_MAXLEN);
  TbeSqlParser aParser;
  Ptr p = aParser.Parse(String(rSql.c_str(), static_cast<uint16_t>(rSql.size())));
  EXPECT_TRUE(p) << aParser.GetStatus().GetMessage().GetStr();
  return p;
}

std::string Render(const TbeParseNode& r, const TbeSqlDialect& rDialect) {
  String a;
  if (!TbeSqlRenderer::Render(r, rDialect, a)) return "refused";
  return std::string(a.GetStr(), a.Len());
}

// Runs the work on a thread of a small stack: a walk that took a level of the stack per term
// of a chain would overflow it long before the end of these chains.
void OnSmallStack(const std::function<void()>& rWork) {
  pthread_attr_t aAttr;
  pthread_attr_init(&aAttr);
  pthread_attr_setstacksize(&aAttr, size_t{1} << 20);
  pthread_t aThread;
  auto Run = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&aThread, &aAttr, Run, const_cast<std::function<void()>*>(&rWork)), 0);
  pthread_join(aThread, nullptr);
  pthread_attr_destroy(&aAttr);
}

class Criteria : public TbeSqlWalker {
 public:
  uint32_t nCount = 0;
  uint32_t nAnd = 0;
  std::string aLast;

 protected:
  void OnCriterion(const String& rColumn, const String&, uint16_t, const String& rValue,
                   const String&, uint16_t nConnector) override {
    ++nCount;
    if (nConnector == TBE_CONNECTOR_AND) ++nAnd;
    aLast = std::string(rColumn.GetStr()) + "=" + rValue.GetStr();
  }
};

TEST(LongChains, AreReadLeftNestedWrittenBackAndWalkedAtAnyLength) {
  OnSmallStack([] {
    for (const char* pOperator : {"AND", "OR"}) {
      SCOPED_TRACE(pOperator);
      const std::string aSql = "SELECT Name FROM Customer WHERE " + Chain(pOperator, 4000);
      const Ptr pTree = Parse(aSql);
      if (!pTree) return;
      // ((a OR b) OR c) ...: the left operand of each link is the link below.
      const TbeParseNode* pLink = pTree->GetChild(3)->GetChild(1)->GetChild(1);
      uint32_t nLinks = 0;
      for (; pLink->IsRule(TBE_RULE_search_condition); pLink = pLink->GetChild(0)) ++nLinks;
      EXPECT_EQ(nLinks, 3999u);
      EXPECT_TRUE(pLink->IsRule(TBE_RULE_comparison_predicate));
      EXPECT_LT(pTree->GetHeight(), 20);
      // The engine's own words give the text back, and the text the same tree.
      EXPECT_TRUE(Render(*pTree, TbeSqlDialect::Own()) == aSql);
      const Ptr pCopy = pTree->Clone();
      ASSERT_TRUE(pCopy);
      EXPECT_TRUE(pCopy->Equals(*pTree));
      EXPECT_EQ(pCopy->GetHeight(), pTree->GetHeight());
      Criteria aWalker;
      aWalker.SetTree(pTree.get());
      EXPECT_EQ(aWalker.WalkCriteria(), TBE_STATUS_SUCCESS);
      EXPECT_EQ(aWalker.nCount, 4000u);
      EXPECT_EQ(aWalker.nAnd, pOperator[0] == 'A' ? 3999u : 0u);
      EXPECT_EQ(aWalker.aLast, "Id=3999");
    }
    // ORs of ANDs: each chain in its place.
    std::string aMixed = "PREDICATE Id = 0";
    for (int i = 1; i < 2000; ++i) aMixed += " OR Id = " + std::to_string(i) + " AND Id > -1";
    const Ptr pMixed = Parse(aMixed);
    if (!pMixed) return;
    EXPECT_TRUE("PREDICATE " + Render(*pMixed, TbeSqlDialect::Own()) == aMixed);
  });
}

TEST(LongChains, RunOnSqliteInParenthesisedHalves) {
  SqliteDb aDb;
  ASSERT_TRUE(aDb.IsReady());
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(sqlite3_exec(aDb.Get(),
                           ("INSERT INTO Customer (Id, Name) VALUES (" + std::to_string(i * 1000) +
                            ", 'c" + std::to_string(i) + "')")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  const Ptr pOr = Parse("SELECT Name FROM Customer WHERE " + Chain("OR", 4000));
  const Ptr pAnd = Parse("SELECT Name FROM Customer WHERE " + Chain("AND", 1200, "Id <> ") +
                         " AND NOT (" + Chain("OR", 2100) + ")");
  ASSERT_TRUE(pOr && pAnd);
  EXPECT_EQ(tbetest::Rows(aDb.Get(), Render(*pOr, TbeSqlDialect::Sqlite())),
            (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
  EXPECT_EQ(tbetest::Rows(aDb.Get(), Render(*pAnd, TbeSqlDialect::Sqlite())),
            (std::vector<std::string>{"c3", "c4", "c5", "c6", "c7", "c8", "c9"}));
  // A short chain stays as it was written.
  const Ptr pShort = Parse("PREDICATE a = 1 OR b = 2 OR c = 3");
  ASSERT_TRUE(pShort);
  EXPECT_EQ(Render(*pShort, TbeSqlDialect::Sqlite()), "\"a\" = 1 OR \"b\" = 2 OR \"c\" = 3");
}

// A chain built by hand, longer than any text holds, is copied, compared and freed in loops.
TEST(LongChains, TreesBuiltByHandOfAnyLengthCostNoStack) {
  OnSmallStack([] {
    auto Term = [] { return TbeParseNode::NewLeaf(TBE_NODE_INTEGER, "1", 1); };
    Ptr pChain = Term();
    for (int i = 0; i < 200000 && pChain; ++i) {
      Ptr pLink = TbeParseNode::NewRule(TBE_RULE_search_condition);
      if (!pLink || !pLink->AppendChild(std::move(pChain)) ||
          !pLink->AppendChild(TbeParseNode::NewToken(TBE_TOKEN_OR, TBE_NODE_KEYWORD)) ||
          !pLink->AppendChild(Term()))
        pLink.reset();
      pChain = std::move(pLink);
    }
    ASSERT_TRUE(pChain);
    EXPECT_EQ(pChain->GetHeight(), 2);
    const Ptr pCopy = pChain->Clone();
    ASSERT_TRUE(pCopy);
    EXPECT_TRUE(pCopy->Equals(*pChain));
    EXPECT_EQ(Render(*pChain, TbeSqlDialect::Own()), "refused") << "longer than a text holds";
  });
}

}  // namespace
