// Syntax errors, limits and memory failures of the parser.
#include <gtest/gtest.h>

#include <string>

#include "allocationsweep.h"
#include "statementtable.h"
#include "tbesqlparser.h"

namespace {

// Feeds SQL text to the parser and checks what comes back: a tree when the parse succeeds, or an
// empty pointer and a status with state, position and message when it does not. Bad syntax, too
// deep a structure and lack of memory have a state each, and the tests tell them apart by it. One
// parser may be used again after a failure, since the next parse replaces its status. The last
// test runs the shared statement table under failing allocations and compares the trees with one
// made beforehand.
TEST(Parser, SyntaxErrorsGiveTheStatusRecordWithThePosition) {
  struct Case {
    const char* pSql;
    int32_t nPosition;
    const char* pFragment;  // part of the message
  };
  // Positions are offsets from zero. Text that ends too early is reported at its length, as 21 for
  // the row ending in WHERE, while an unclosed token is reported where it begins: 'open gives 26
  // although the text runs on to 31.
  const Case aCases[] = {
      {"SELEC * FROM t", 0, "a statement was expected"},
      {"SELECT * FORM t", 9, "FROM expected"},
      {"SELECT a FROM t WHERE", 21, "at the end"},
      {"SELECT a FROM t WHERE a", 22, "a condition was expected"},
      {"SELECT a FROM t WHERE a = ", 26, "a value was expected"},
      {"SELECT a, FROM t", 10, "near \"FROM\""},
      {"SELECT a FROM t WHERE b = 'open", 26, "unclosed string"},
      {"SELECT \"open FROM t", 7, "unclosed name"},
      {"SELECT a FROM t WHERE b = 12abc", 26, "malformed number"},
      {"SELECT a FROM t WHERE b = #1/2", 26, "malformed date"},
      {"SELECT a FROM t WHERE b = []", 26, "malformed parameter"},
      {"SELECT a FROM t WHERE b = 1 @", 28, "unknown character"},
      {"SELECT a FROM t /* open", 16, "unclosed comment"},
      {"SELECT a FROM t ORDER BY a UNION SELECT b FROM u", 27, "ORDER BY belongs at the end"},
      {"SELECT a FROM t; SELECT b FROM u", 17, "should end here"},
      {"SELECT a FROM w.x.y.z", 19, "at most three parts"},
      {"SELECT a FROM t WHERE (a = 1) + 2 = 3", 22, "a value was expected"},
      {"SELECT a AND b FROM t", 9, "FROM expected"},
      {"SELECT LEFT(a, 2) FROM t", 7, "a value was expected"},
      {"SELECT * FROM {oj a, b}", 19, "JOIN expected"},
      {"CREATE TABLE t (a INTEGER DEFAULT b)", 34, "a literal was expected"},
      {"PREDICATE", 9, "a value was expected"},
      {"PREDICATE a = 1 b", 16, "should end here"},
      {"SELECT \"\" FROM t", 7, "empty name"},
      {"", 0, "a statement was expected"},
  };
  for (const Case& r : aCases) {
    // A parser for each row keeps the status of one row from passing for that of the next.
    TbeSqlParser aParser;
    EXPECT_FALSE(aParser.Parse(r.pSql)) << r.pSql;
    const TbeStatus& rStatus = aParser.GetStatus();
    EXPECT_EQ(rStatus.GetType(), TBE_STATUS_ERROR) << r.pSql;
    EXPECT_TRUE(rStatus.IsError());
    EXPECT_STREQ(rStatus.GetState().GetStr(), TBE_STATE_SYNTAX) << r.pSql;
    EXPECT_EQ(rStatus.GetPosition(), r.nPosition) << r.pSql;
    EXPECT_NE(std::string(rStatus.GetMessage().GetStr()).find(r.pFragment), std::string::npos)
        << r.pSql << ": " << rStatus.GetMessage().GetStr();
  }
  // A success after an error clears the record.
  TbeSqlParser aParser;
  EXPECT_FALSE(aParser.Parse("SELECT"));
  EXPECT_TRUE(aParser.Parse("SELECT a FROM t"));
  EXPECT_EQ(aParser.GetStatus().GetType(), TBE_STATUS_SUCCESS);
  EXPECT_FALSE(aParser.GetStatus().IsError());
  // No position is -1, because 0 is a real one: the misspelt SELEC and the empty text both fail
  // there.
  EXPECT_EQ(aParser.GetStatus().GetPosition(), -1);
}

TEST(Parser, ReservedWordsAreNamesOnlyInQuotes) {
  TbeSqlParser aParser;
  EXPECT_FALSE(aParser.Parse("SELECT order FROM t"));
  EXPECT_TRUE(aParser.Parse("SELECT \"order\" FROM t"));
  // Words that mean something only in their place stay names elsewhere.
  EXPECT_TRUE(aParser.Parse("SELECT count, key, d, fn, oj, predicate FROM ts"));
  // The same word was a column in the statement before; the parenthesis after it makes it a
  // function here.
  EXPECT_TRUE(aParser.Parse("SELECT count(*) FROM t"));
}

TEST(Parser, NestingAndHeightHaveLimits) {
  TbeSqlParser aParser;
  // Repeats the opening and closing texts n times around the inner one: "(", "a = 1", ")" and 2
  // give WHERE ((a = 1)).
  auto Nested = [](const std::string& rOpen, const std::string& rInner, const std::string& rClose,
                   uint32_t n) {
    std::string a = "SELECT a FROM t WHERE ";
    for (uint32_t i = 0; i < n; ++i) a += rOpen;
    a += rInner;
    for (uint32_t i = 0; i < n; ++i) a += rClose;
    return a;
  };
  // Moderate nesting has to pass, or the refusals below could come from a parser that takes no
  // nesting at all.
  EXPECT_TRUE(aParser.Parse(Nested("(", "a = 1", ")", 100).c_str()));
  for (const std::string& rSql :
       {Nested("(", "a = 1", ")", 5000), Nested("NOT ", "a = 1", "", 5000),
        Nested("- ", "", "", 5000) + "1 = 1",
        Nested("a IN (SELECT a FROM t WHERE ", "a = 1", ")", 2000)}) {
    // The length is cast to 16 bits, so a text must stay within 65535 characters. The subquery row
    // takes 29 per level, 58027 in all at 2000 levels; at 5000 it would be cut.
    EXPECT_FALSE(aParser.Parse(String(rSql.c_str(), static_cast<uint16_t>(rSql.size()))));
    EXPECT_STREQ(aParser.GetStatus().GetState().GetStr(), TBE_STATE_TOO_COMPLEX);
  }
  // A long chain of sums is refused by its height; one of AND or OR, and a long flat list,
  // are not.
  std::string aSum = "SELECT a FROM t WHERE a = 1";
  for (int i = 0; i < 1500; ++i) aSum += " + 1";
  EXPECT_FALSE(aParser.Parse(aSum.c_str()));
  EXPECT_STREQ(aParser.GetStatus().GetState().GetStr(), TBE_STATE_TOO_COMPLEX);
  std::string aChain = "SELECT a FROM t WHERE a = 1";
  // Even turns add OR and odd ones AND. As AND binds tighter, the result is one OR of 1501
  // operands, 1500 of them AND pairs.
  for (int i = 0; i < 3000; ++i) aChain += i % 2 ? " AND a = 1" : " OR a = 1";
  EXPECT_TRUE(aParser.Parse(aChain.c_str()));
  std::string aList = "SELECT a FROM t WHERE a IN (1";
  for (int i = 0; i < 5000; ++i) aList += ", 1";
  EXPECT_TRUE(aParser.Parse((aList + ")").c_str()));
}

// Each allocation of a parse (nodes, child lists, texts) fails once in turn: every run ends
// cleanly, with the memory status or a tree equal to the one made without failures.
TEST(Parser, EveryAllocationCanFail) {
  for (const TbeStatementRow& rRow : kTbeStatements) {
    SCOPED_TRACE(rRow.pSql);
    const String aSql(rRow.pSql);  // the text is the caller's, had before the parse
    TbeSqlParser aParser;
    // Made before the sweep starts, so it is the measure for trees that come out of a run with a
    // failure.
    const TbeParseNode::Ptr pExpected = aParser.Parse(aSql);
    ASSERT_TRUE(pExpected);
    TbeParseNode::Ptr pTree;
    const uint32_t nFailed =
        SweepAllocationFailures([&] { pTree = aParser.Parse(aSql); },
                                [&] {
                                  // Both outcomes are allowed, but a tree that differs from the
                                  // expected one would mean that a failed allocation was lost
                                  // without a report.
                                  if (pTree) {
                                    EXPECT_TRUE(pTree->Equals(*pExpected));
                                  } else {
                                    const TbeStatus& r = aParser.GetStatus();
                                    EXPECT_STREQ(r.GetState().GetStr(), TBE_STATE_NO_MEMORY);
                                    EXPECT_EQ(r.GetPosition(), -1);
                                  }
                                  // Frees the tree between the runs; otherwise the assignment in
                                  // the next run would release it in the middle of the sweep.
                                  pTree.reset();
                                });
    // With no failed allocation the checks above would have shown nothing.
    EXPECT_GT(nFailed, 0u);
  }
}

}  // namespace
