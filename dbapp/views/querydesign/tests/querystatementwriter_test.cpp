// The statement of a design: the documented example byte for byte, the edge cases of the
// writer as a table, and its refusals with their messages.
#include <functional>
#include <string>
#include <vector>

#include "querydesigntest.h"

namespace {

class WriterTest : public ContentTest {
 protected:
  // Each call builds a new design on the shop's connection, so every test block and table row
  // starts without tables, columns or messages.
  CatalogueDesign Design() { return CatalogueDesign(pShop->GetConnection(), TestCatalogue()); }
};

TEST_F(WriterTest, TheDocumentedExampleComesOutByteForByte) {
  CatalogueDesign d = Design();
  d.AddTable("", "A", "");
  d.AddTable("", "B", "");
  // The join becomes a parenthesised condition of its own, placed before the criteria and tied to
  // them as a whole by AND, so both OR branches stay bound to it.
  d.Join("A", "ID", "B", "AID");
  d.Select("A", "NAME");
  d.GetGrid().SetSort(d.Field("A", "NAME"), QUERY_SORT_ASCENDING);
  // The last argument is the criterion row counted from 0, while Describe() counts from 1: rows 0
  // and 1 here read "row 1" and "row 2" below. Different rows are alternatives, hence the OR.
  d.GetGrid().SetCriterion(d.Field("B", "ID"), "= 5", 0);
  d.GetGrid().SetCriterion(d.Field("B", "ID"), "= 7", 1);
  // The alias in FROM is quoted as in every other place.
  EXPECT_EQ(
      d.Sql(),
      "SELECT \"A\".\"NAME\" FROM \"A\" \"A\",\"B\" \"B\" WHERE (\"A\".\"ID\" = \"B\".\"AID\") "
      "AND ((\"B\".\"ID\"= 5) OR (\"B\".\"ID\"= 7)) ORDER BY \"A\".\"NAME\" ASC");
  EXPECT_TRUE(d.Messages().empty());
  // Both criteria went into one invisible column.
  EXPECT_EQ(d.Describe(),
            "table A = A (4 fields)\ntable B = B (5 fields)\njoin A.ID = B.AID\n"
            "column 1: A.NAME visible sort asc\ncolumn 2: B.ID row 1: = 5 row 2: = 7\n");
}

TEST_F(WriterTest, EdgeCasesOfTheWriter) {
  using Build = std::function<void(CatalogueDesign&)>;
  struct Case {
    const char* pWhat;
    // Fills an empty design; the loop below supplies a new one for each case, so no case depends
    // on the order of the table.
    Build fBuild;
    const char* pSql;
  };
  const Case aCases[] = {
      {"one table: criteria without alias",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "");
         d.Select("PEOPLE", "NAME");
         d.GetGrid().SetCriterion(d.Field("PEOPLE", "AGE"), "= 5", 0);
       },
       "SELECT \"PEOPLE\".\"NAME\" FROM \"PEOPLE\" \"PEOPLE\" WHERE ((\"AGE\"= 5))"},
      {"a sorted invisible field is ordered by",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "P");
         d.Select("P", "NAME");
         // AGE was never selected, so SetSort has to bring in a column for it. That column stays
         // out of the select list and still counts for ORDER BY.
         d.GetGrid().SetSort(d.Field("P", "AGE"), QUERY_SORT_DESCENDING);
       },
       "SELECT \"P\".\"NAME\" FROM \"PEOPLE\" \"P\" ORDER BY \"P\".\"AGE\" DESC"},
      {"\"*\" is bare in the select list, quoted in ORDER BY",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "P");
         d.Select("P", "*");
         d.GetGrid().SetSort(d.Field("P", "*"), QUERY_SORT_ASCENDING);
       },
       "SELECT \"P\".* FROM \"PEOPLE\" \"P\" ORDER BY \"P\".\"*\" ASC"},
      {"a criterion in row 3 alone",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "P");
         d.Select("P", "NAME");
         // Index 2 is the third row. The empty rows 0 and 1 before it leave neither empty
         // parentheses nor a stray OR.
         d.GetGrid().SetCriterion(d.Field("P", "AGE"), "> 3", 2);
       },
       "SELECT \"P\".\"NAME\" FROM \"PEOPLE\" \"P\" WHERE ((\"AGE\"> 3))"},
      {"a schema part and a qualifier",
       [](CatalogueDesign& d) {
         // The dot splits the name into "S"."T" in FROM only. The alias taken from it stays one
         // quoted name, "S.T", and that is what Select looks up.
         d.AddTable("", "S.T", "");
         d.AddTable("C", "S.T", "Q");
         d.Select("S.T", "K");
       },
       "SELECT \"S.T\".\"K\" FROM \"S\".\"T\" \"S.T\",\"C\".\"S\".\"T\" \"Q\""},
      {"joins without criteria",
       [](CatalogueDesign& d) {
         d.AddTable("", "A", "");
         d.AddTable("", "B", "");
         d.Join("A", "ID", "B", "AID");
         // Drawn from B to A, and written in that direction. Both joins share one pair of
         // parentheses, in the order they were added.
         d.Join("B", "X", "A", "X");
         d.Select("B", "Z");
       },
       "SELECT \"B\".\"Z\" FROM \"A\" \"A\",\"B\" \"B\" WHERE (\"A\".\"ID\" = \"B\".\"AID\" AND "
       "\"B\".\"X\" = \"A\".\"X\")"},
      {"sort value 3 has no direction word",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "P");
         d.Select("P", "NAME");
         // The field is still sorted by, and the blank that would precede the direction word
         // remains, so the expected text ends in a blank.
         d.GetGrid().SetSort(d.Field("P", "NAME"), 3);
       },
       "SELECT \"P\".\"NAME\" FROM \"PEOPLE\" \"P\" ORDER BY \"P\".\"NAME\" "},
      {"rows in column order, joined by AND within a row and OR between rows",
       [](CatalogueDesign& d) {
         d.AddTable("", "A", "");
         d.AddTable("", "B", "");
         d.Select("A", "ID");
         d.Select("B", "Z", false);
         // Set before A.ID's criterion, yet written after it, because Select made A.ID column 1
         // and B.Z column 2. Rows 1 and 4 are the only filled ones, so exactly two OR branches
         // come out.
         d.GetGrid().SetCriterion(d.Field("B", "Z"), "LIKE 'a%'", 1);
         d.GetGrid().SetCriterion(d.Field("A", "ID"), "IS NULL", 1);
         d.GetGrid().SetCriterion(d.Field("A", "ID"), "<> 2", 4);
       },
       // A criterion that begins with a word keeps a blank after the name.
       "SELECT \"A\".\"ID\" FROM \"A\" \"A\",\"B\" \"B\" WHERE ((\"A\".\"ID\" IS NULL AND "
       "\"B\".\"Z\" LIKE 'a%') OR (\"A\".\"ID\"<> 2))"},
      {"a sort on a free column names nothing",
       [](CatalogueDesign& d) {
         d.AddTable("", "PEOPLE", "P");
         d.Select("P", "NAME");
         d.GetGrid().AppendColumns(1);
         // The appended column is number 2, after NAME. Its sort is set directly on the field
         // entry because there is no field name to look it up by.
         d.GetGrid().GetField(2)->nSort = QUERY_SORT_ASCENDING;
       },
       "SELECT \"P\".\"NAME\" FROM \"PEOPLE\" \"P\""},
  };
  for (const Case& r : aCases) {
    CatalogueDesign d = Design();
    r.fBuild(d);
    // EXPECT rather than ASSERT, so one mismatch does not hide the cases after it; the label tells
    // which one failed.
    EXPECT_EQ(d.Sql(), r.pSql) << r.pWhat;
    EXPECT_TRUE(d.Messages().empty()) << r.pWhat;
    // What the writer gives, the engine reads.
    TbeSqlParser aParser;
    EXPECT_NE(aParser.Parse(r.pSql), nullptr) << r.pWhat;
  }
}

TEST_F(WriterTest, ADesignWithoutAStatementGivesNoTextAndSaysWhyWhereTheUserCanAct) {
  {
    CatalogueDesign d = Design();
    EXPECT_EQ(d.Sql(), "");  // no table
    EXPECT_TRUE(d.Messages().empty());
    d.AddTable("", "PEOPLE", "");
    // The false keeps NAME out of the select list, so the design has a column but nothing to
    // select, and this time a message is due.
    d.Select("PEOPLE", "NAME", false);
    EXPECT_EQ(d.Sql(), "");
    EXPECT_EQ(d.Messages(), (std::vector<std::string>{"15606 e"}));
  }
  {
    CatalogueDesign d = Design();
    d.AddTable("", "PEOPLE", "");
    d.Select("PEOPLE", "*");
    // A criterion cannot be applied to "*", so the statement is refused. The refusal leaves the
    // design as it was: the description still shows the criterion, index 3 as row 4.
    d.GetGrid().SetCriterion(d.Field("PEOPLE", "*"), "= 1", 3);
    EXPECT_EQ(d.Sql(), "");
    EXPECT_EQ(d.Messages(), (std::vector<std::string>{"15613 e"}));
    EXPECT_EQ(d.Describe(),
              "table PEOPLE = PEOPLE (3 fields)\ncolumn 1: PEOPLE.* visible row 4: = 1\n");
  }
  {
    // The table and the visible field would be enough for a statement; the null connection alone
    // stops it, and without a message.
    CatalogueDesign d(nullptr, TestCatalogue());
    d.AddTable("", "PEOPLE", "");
    d.Select("PEOPLE", "NAME");
    EXPECT_EQ(d.Sql(), "");  // no connection
    EXPECT_TRUE(d.Messages().empty());
  }
}

}  // namespace
