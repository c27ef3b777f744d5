// The renderer's dialects, literals and names, and trees changed by hand.
#include <gtest/gtest.h>

#include <string>

#include "sqlitedb.h"
#include "tbesqlparser.h"
#include "tbesqlrenderer.h"

namespace {

using Ptr = TbeParseNode::Ptr;

std::string RenderText(const char* pSql, const TbeSqlDialect& rDialect,
                       std::vector<TbeSqlParameter>* pParameters = nullptr) {
  TbeSqlParser aParser;
  const Ptr p = aParser.Parse(pSql);
  if (!p) return std::string("error: ") + aParser.GetStatus().GetMessage().GetStr();
  String a;
  if (!TbeSqlRenderer::Render(*p, rDialect, a, pParameters)) return "refused";
  return a.GetStr();
}

TEST(Renderer, SqlitesDialectTranslatesEscapesDatesAndTruthValues) {
  const TbeSqlDialect aSqlite = TbeSqlDialect::Sqlite();
  struct Case {
    const char* pSql;
    const char* pSqlite;
  };
  const Case aCases[] = {
      {"PREDICATE d = {d '2024-01-31'} OR t = {ts '2024-01-31 10:00:00'}",
       "\"d\" = '2024-01-31' OR \"t\" = '2024-01-31 10:00:00'"},
      {"PREDICATE d = #1/31/2024# OR d = #2024-1-2 8:05# OR d = #soon#",
       "\"d\" = '2024-01-31' OR \"d\" = '2024-01-02 08:05:00' OR \"d\" = 'soon'"},
      {"PREDICATE b = TRUE AND c = FALSE", "\"b\" = 1 AND \"c\" = 0"},
      // || binds before +: the arguments keep their own binding.
      {"PREDICATE {fn CONCAT(a + 1, b)}", "((\"a\" + 1) || \"b\")"},
      {"PREDICATE {fn CONCAT(a || 'x', b)} || c", "((\"a\" || 'x') || \"b\") || \"c\""},
      {"PREDICATE {fn MOD(a - 2, b)}", "((\"a\" - 2) % \"b\")"},
      {"PREDICATE {fn LEFT(a, 2)} = {fn UCASE(b)}", "substr(\"a\", 1, 2) = upper(\"b\")"},
      {"PREDICATE {fn NOW()}", "datetime('now')"},
      {"PREDICATE {fn UNKNOWNFN(a)}", "UNKNOWNFN(\"a\")"},
      // The engine's own functions where SQLite has none; a form that does not fit the call
      // leaves it as written.
      {"PREDICATE {fn RIGHT(a, -b)} = {fn Insert(a, 1, 2, 'x')}",
       "tbe_right(\"a\", -\"b\") = tbe_insert(\"a\", 1, 2, 'x')"},
      {"PREDICATE {fn TIMESTAMPADD(sql_tsi_day, 1, d)}",
       "tbe_timestampadd('SQL_TSI_DAY', 1, strftime('%Y-%m-%d %H:%M:%f', \"d\"))"},
      {"PREDICATE {fn CONVERT(a, SQL_DATE)} || {fn CONVERT(a, SQL_NONE)} || {fn RIGHT(a)}",
       "date(\"a\") || CONVERT(\"a\", \"SQL_NONE\") || RIGHT(\"a\")"},
      {"PREDICATE a LIKE 'x' {escape '!'}", "\"a\" LIKE 'x' ESCAPE '!'"},
      {"PREDICATE a - -1 = - -b", "\"a\" - -1 = - -\"b\""},
  };
  for (const Case& r : aCases) EXPECT_EQ(RenderText(r.pSql, aSqlite), r.pSqlite) << r.pSql;
  // A driver that reads the ODBC escapes gets them, with dates in their escape when it reads
  // those, and the names written without quotes folded as it folds them.
  const char* pOdbcSql =
      "PREDICATE {fn UCASE(a)} = #1/2/2024# AND Bb = ? AND \"Cc\" = :n AND d = {d '2024-01-03'}"
      " AND e = TRUE";
  EXPECT_EQ(RenderText(pOdbcSql, TbeSqlDialect::Odbc('`', 0, true)),
            "{fn UCASE(`a`)} = {d '2024-01-02'} AND `Bb` = ? AND `Cc` = ? AND `d` = "
            "{d '2024-01-03'} AND `e` = TRUE");
  EXPECT_EQ(RenderText(pOdbcSql, TbeSqlDialect::Odbc('"', 'L', false)),
            "{fn UCASE(\"a\")} = '2024-01-02' AND \"bb\" = ? AND \"Cc\" = ? AND \"d\" = "
            "'2024-01-03' AND \"e\" = TRUE");
  EXPECT_EQ(RenderText(pOdbcSql, TbeSqlDialect::Odbc('"', 'U', true)),
            "{fn UCASE(\"A\")} = {d '2024-01-02'} AND \"BB\" = ? AND \"Cc\" = ? AND \"D\" = "
            "{d '2024-01-03'} AND \"E\" = TRUE");
}

TEST(Renderer, ParametersAreMarkersAndListedNeverPasted) {
  std::vector<TbeSqlParameter> aParameters;
  EXPECT_EQ(RenderText("SELECT a FROM t WHERE a = ? AND b = :x AND c = [y z] AND d = :X AND e = ?",
                       TbeSqlDialect::Sqlite(), &aParameters),
            "SELECT \"a\" FROM \"t\" WHERE \"a\" = ?1 AND \"b\" = ?2 AND \"c\" = ?3 AND \"d\" = ?2 "
            "AND \"e\" = ?4");
  ASSERT_EQ(aParameters.size(), 4u);
  EXPECT_EQ(aParameters[0].cForm, '?');
  EXPECT_EQ(aParameters[1].cForm, ':');
  EXPECT_STREQ(aParameters[1].aName.GetStr(), "x");
  EXPECT_EQ(aParameters[2].cForm, '[');
  EXPECT_STREQ(aParameters[2].aName.GetStr(), "y z");
  // A second subtree rendered into the same list numbers on from it.
  EXPECT_EQ(RenderText("PREDICATE x = :X OR y = :new", TbeSqlDialect::Sqlite(), &aParameters),
            "\"x\" = ?2 OR \"y\" = ?5");
  EXPECT_EQ(aParameters.size(), 5u);
  // SQLite sees three parameters: one unnamed, two named.
  SqliteDb aDb;
  ASSERT_TRUE(aDb.IsReady());
  sqlite3_stmt* pStmt = nullptr;
  const std::string aSql = RenderText(
      "SELECT Name FROM Customer WHERE Id = ? OR Name = :n OR "
      "City = [c] OR Country = :n",
      TbeSqlDialect::Sqlite());
  ASSERT_EQ(sqlite3_prepare_v2(aDb.Get(), aSql.c_str(), -1, &pStmt, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_bind_parameter_count(pStmt), 3);
  sqlite3_finalize(pStmt);
  // Unnumbered markers list a name once per marker; the engine's own dialect keeps each form.
  std::vector<TbeSqlParameter> aEach;
  EXPECT_EQ(RenderText("PREDICATE a = ? AND b = :x AND c = [y z] AND d = :X",
                       TbeSqlDialect::Odbc('"', 0, true), &aEach),
            "\"a\" = ? AND \"b\" = ? AND \"c\" = ? AND \"d\" = ?");
  ASSERT_EQ(aEach.size(), 4u);
  EXPECT_STREQ(aEach[3].aName.GetStr(), "X");
  EXPECT_EQ(RenderText("PREDICATE a = ? AND b = :x AND c = [y z]", TbeSqlDialect::Own()),
            "a = ? AND b = :x AND c = [y z]");
}

TEST(Renderer, NamesAreQuotedAndLiteralsKeepToTheirType) {
  const TbeSqlDialect aOwn = TbeSqlDialect::Own();
  String a;
  ASSERT_TRUE(TbeSqlRenderer::QuoteName("My \"Big\" Table", aOwn, a));
  EXPECT_STREQ(a.GetStr(), "\"My \"\"Big\"\" Table\"");
  // Names keep to how they were written; quoted and unquoted ones are different trees.
  EXPECT_EQ(RenderText("SELECT a, key, \"B c\", \"Select\", \"x\" FROM \"T\"", aOwn),
            "SELECT a, key, \"B c\", \"Select\", \"x\" FROM \"T\"");
  TbeSqlParser aParser;
  const Ptr pBare = aParser.Parse("SELECT a FROM t");
  const Ptr pQuoted = aParser.Parse("SELECT \"a\" FROM t");
  ASSERT_TRUE(pBare && pQuoted);
  EXPECT_FALSE(pBare->Equals(*pQuoted));
  EXPECT_TRUE(pQuoted->Equals(*pQuoted->Clone()));
  struct Case {
    const char* pValue;
    uint16_t nType;
    const char* pOwn;
    const char* pSqlite;
  };
  const Case aCases[] = {
      {"12", TBE_TYPE_NUMERIC, "12", "12"},
      {" -1.5e3 ", TBE_TYPE_DOUBLE, "-1.5e3", "-1.5e3"},
      {"1; DROP TABLE t", TBE_TYPE_NUMERIC, "'1; DROP TABLE t'", "'1; DROP TABLE t'"},
      {"12", TBE_TYPE_VARCHAR, "'12'", "'12'"},
      {"O'Brien", TBE_TYPE_CHAR, "'O''Brien'", "'O''Brien'"},
      {"2024-01-31", TBE_TYPE_DATE, "'2024-01-31'", "'2024-01-31'"},
      {"true", TBE_TYPE_BIT, "TRUE", "1"},
      {"0", TBE_TYPE_BIT, "FALSE", "0"},
      {"maybe", TBE_TYPE_BIT, "'maybe'", "'maybe'"},
      {"", TBE_TYPE_CURRENCY, "''", "''"},
  };
  for (const Case& r : aCases) {
    String aOwnText, aSqliteText;
    ASSERT_TRUE(TbeSqlRenderer::RenderLiteral(r.pValue, r.nType, aOwn, aOwnText));
    ASSERT_TRUE(
        TbeSqlRenderer::RenderLiteral(r.pValue, r.nType, TbeSqlDialect::Sqlite(), aSqliteText));
    EXPECT_STREQ(aOwnText.GetStr(), r.pOwn) << r.pValue;
    EXPECT_STREQ(aSqliteText.GetStr(), r.pSqlite) << r.pValue;
  }
  // A zero byte would cut the statement short: SQLite gets the bytes in hexadecimal, the
  // engine's own dialect refuses.
  const String aZero("a\0b", 3);
  String aNative;
  ASSERT_TRUE(
      TbeSqlRenderer::RenderLiteral(aZero, TBE_TYPE_VARCHAR, TbeSqlDialect::Sqlite(), aNative));
  EXPECT_STREQ(aNative.GetStr(), "CAST(X'610062' AS TEXT)");
  String aRefused("kept");
  EXPECT_FALSE(TbeSqlRenderer::RenderLiteral(aZero, TBE_TYPE_VARCHAR, aOwn, aRefused));
  EXPECT_STREQ(aRefused.GetStr(), "kept");
}

TEST(Renderer, RenderingAppendsAndRefusesWhatNoStringHolds) {
  TbeSqlParser aParser;
  const Ptr p = aParser.Parse("SELECT a FROM t");
  ASSERT_TRUE(p);
  String a("x: ");
  ASSERT_TRUE(TbeSqlRenderer::Render(*p, TbeSqlDialect::Own(), a));
  EXPECT_STREQ(a.GetStr(), "x: SELECT a FROM t");
  // Doubled quotes can make a text longer than a string holds: nothing is appended.
  const std::string aLong(40000, '"');
  const String aQuotes(aLong.c_str(), static_cast<uint16_t>(aLong.size()));
  String aOut("kept");
  EXPECT_FALSE(TbeSqlRenderer::QuoteName(aQuotes, TbeSqlDialect::Own(), aOut));
  EXPECT_STREQ(aOut.GetStr(), "kept");
  const std::string aApostrophes(40000, '\'');
  const Ptr pLeaf = TbeParseNode::NewLeaf(TBE_NODE_STRING, String(aApostrophes.c_str(), 40000));
  std::vector<TbeSqlParameter> aParameters(1);
  EXPECT_FALSE(TbeSqlRenderer::Render(*pLeaf, TbeSqlDialect::Own(), aOut, &aParameters));
  EXPECT_STREQ(aOut.GetStr(), "kept");
  EXPECT_EQ(aParameters.size(), 1u);
}

// Subtrees put together by hand get the parentheses their place needs, and leaves made with
// texts of their own never write raw text.
TEST(Renderer, HandMadeTreesKeepTheirMeaning) {
  TbeSqlParser aParser;
  Ptr pAnd = aParser.Parse("PREDICATE a = 1 AND b = 2");
  Ptr pOr = aParser.Parse("PREDICATE c = 3 OR d = 4");
  ASSERT_TRUE(pAnd && pOr);
  Ptr pOld = pAnd->ReplaceChild(2, std::move(pOr));
  String a;
  ASSERT_TRUE(TbeSqlRenderer::Render(*pAnd, TbeSqlDialect::Own(), a));
  EXPECT_STREQ(a.GetStr(), "a = 1 AND (c = 3 OR d = 4)");

  Ptr pMinus = aParser.Parse("PREDICATE a - b");
  Ptr pInner = aParser.Parse("PREDICATE c - d");
  ASSERT_TRUE(pMinus && pInner);
  pOld = pMinus->GetChild(0)->ReplaceChild(2, pInner->GetChild(0)->Clone());
  String b;
  ASSERT_TRUE(TbeSqlRenderer::Render(*pMinus, TbeSqlDialect::Own(), b));
  EXPECT_STREQ(b.GetStr(), "a - (c - d)");

  // A number leaf holding no number is a name; a keyword or word leaf holding more than a
  // word is refused.
  String c;
  ASSERT_TRUE(TbeSqlRenderer::Render(*TbeParseNode::NewLeaf(TBE_NODE_INTEGER, "1) OR (1=1"),
                                     TbeSqlDialect::Own(), c));
  EXPECT_STREQ(c.GetStr(), "\"1) OR (1=1\"");
  String d;
  EXPECT_FALSE(TbeSqlRenderer::Render(*TbeParseNode::NewLeaf(TBE_NODE_KEYWORD, "1 OR 1"),
                                      TbeSqlDialect::Own(), d));
  EXPECT_FALSE(TbeSqlRenderer::Render(*TbeParseNode::NewLeaf(TBE_NODE_WORD, "f() OR 1"),
                                      TbeSqlDialect::Sqlite(), d));
  EXPECT_TRUE(d.IsEmpty());
}

}  // namespace
