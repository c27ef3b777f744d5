// Every statement of the table parses, renders in the engine's dialect and parses again to the
// same tree, and its SQLite rendering prepares in SQLite.
#include <gtest/gtest.h>

#include "sqlitedb.h"
#include "statementtable.h"
#include "tbesqlparser.h"
#include "tbesqlrenderer.h"
#include "treedump.h"

namespace {

// Takes each row of the statement table through parser and renderer as a test of its own. The
// parsed tree is rendered in the engine's own dialect, parsed again and compared, and then
// rendered for SQLite, which has to accept or refuse the text as the row says.
class StatementTable : public testing::TestWithParam<TbeStatementRow> {};

TEST_P(StatementTable, ParsesRendersAndReadsBackTheSameTree) {
  const TbeStatementRow& rRow = GetParam();
  TbeSqlParser aParser;
  const TbeParseNode::Ptr pTree = aParser.Parse(rRow.pSql);
  ASSERT_TRUE(pTree) << aParser.GetStatus().GetMessage().GetStr();
  EXPECT_EQ(aParser.GetStatus().GetType(), TBE_STATUS_SUCCESS);
  EXPECT_EQ(TbeSqlParser::GetStatementType(pTree.get()), rRow.nType);

  String aOwn;
  ASSERT_TRUE(TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Own(), aOwn));
  const TbeParseNode::Ptr pAgain = aParser.Parse(aOwn);
  ASSERT_TRUE(pAgain) << aOwn.GetStr() << ": " << aParser.GetStatus().GetMessage().GetStr();
  // The first tree is compared after the same parser has parsed again, so a tree must outlive the
  // parse that made it.
  EXPECT_TRUE(pTree->Equals(*pAgain)) << aOwn.GetStr() << "\n"
                                      << Dump(*pTree) << "\n"
                                      << Dump(*pAgain);
  String aOwnAgain;
  ASSERT_TRUE(TbeSqlRenderer::Render(*pAgain, TbeSqlDialect::Own(), aOwnAgain));
  // Equal trees must also give equal text, so a second rendering changes nothing.
  EXPECT_EQ(std::string(aOwnAgain.GetStr()), aOwn.GetStr());

  String aNative;
  std::vector<TbeSqlParameter> aParameters;
  ASSERT_TRUE(TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Sqlite(), aNative, &aParameters));
  SqliteDb aDb;
  ASSERT_TRUE(aDb.IsReady());
  const std::string aError = aDb.Prepare(aNative.GetStr(), aNative.Len());
  if (rRow.bSqlite) {
    EXPECT_EQ(aError, "") << aNative.GetStr();
  } else {
    // Rows marked as not for SQLite must really fail there, so a mark that no longer holds is
    // noticed.
    EXPECT_NE(aError, "") << aNative.GetStr();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialect, StatementTable, testing::ValuesIn(kTbeStatements),
                         [](const testing::TestParamInfo<TbeStatementRow>& rInfo) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index stands in for the SQL text.
                           return "Row" + std::to_string(rInfo.index);
                         });

}  // namespace
