// Statements read back into a design: what each shape gives (tables, joins, columns and their
// rows) and which messages it raises, as a table; then loading's notices and columns.
#include <string>
#include <vector>

#include "querydesigntest.h"

namespace {

class ReaderTest : public ContentTest {
 protected:
  CatalogueDesign Design() { return CatalogueDesign(pShop->GetConnection(), TestCatalogue()); }
};

constexpr const char* kAB = "table A = A (4 fields)\ntable B = B (5 fields)\n";

TEST_F(ReaderTest, ShapesOfStatementsAndWhatTheDesignShowsOfThem) {
  struct Case {
    const char* pSql;
    std::string aDesign;
    std::vector<std::string> aMessages;
  };
  const Case aCases[] = {
      {"SELECT * FROM A, B",
       std::string(kAB) + "column 1: A.* visible\ncolumn 2: B.* visible\n",
       {}},
      // X is in both: the first table's; W in neither: left out without a word.
      {"SELECT X, W FROM A, B", std::string(kAB) + "column 1: A.X visible\n", {}},
      {"SELECT \"A\".\"NAME\" FROM \"A\" \"A\",\"B\" \"B\" WHERE (\"A\".\"ID\" = \"B\".\"AID\") "
       "AND "
       "((\"B\".\"ID\"= 5) OR (\"B\".\"ID\"= 7)) ORDER BY \"A\".\"NAME\" ASC",
       std::string(kAB) + "join A.ID = B.AID\ncolumn 1: A.NAME visible sort asc\n"
                          "column 2: B.ID row 1: = 5 row 2: = 7\n",
       {}},
      // A column comparison in a later row is a criterion of that row.
      {"SELECT A.ID FROM A, B WHERE A.X = 1 OR A.X = B.X",
       std::string(kAB) + "column 1: A.ID visible\ncolumn 2: A.X row 1: = 1 row 2: = B.X\n",
       {}},
      // ... and one in the first row a join.
      {"SELECT A.ID FROM A, B WHERE A.ID = B.AID AND B.Z LIKE 'a%'",
       std::string(kAB) +
           "join A.ID = B.AID\ncolumn 1: A.ID visible\ncolumn 2: B.Z row 1: LIKE 'a%'\n",
       {}},
      // X without a table in a criterion is two tables' X.
      {"SELECT A.ID FROM A, B WHERE X = 1",
       std::string(kAB) + "column 1: A.ID visible\n",
       {"15604 e"}},
      {"SELECT ID FROM A WHERE X = 1 OR X = 2 OR X = 3 OR X = 4 OR X = 5 OR X = 6 OR X = 7",
       "table A = A (4 fields)\ncolumn 1: A.ID visible\n"
       "column 2: A.X row 1: = 1 row 2: = 2 row 3: = 3 row 4: = 4 row 5: = 5 row 6: = 6\n",
       {"15602 e"}},
      {"SELECT ID FROM A ORDER BY X DESC, NAME",
       "table A = A (4 fields)\ncolumn 1: A.ID visible\ncolumn 2: A.X sort desc\n"
       "column 3: A.NAME sort asc\n",
       {}},
      // An ordering by position names no field: it and the rest are not read.
      {"SELECT ID FROM A ORDER BY 1, X", "table A = A (4 fields)\ncolumn 1: A.ID visible\n", {}},
      // Only = between two columns joins: < is a criterion.
      {"SELECT A.ID FROM A, B WHERE A.ID < B.AID",
       std::string(kAB) + "column 1: A.ID visible row 1: < B.AID\n",
       {}},
      // A left part that is not all joins is part of the criteria, and the OR in parentheses
      // cannot be shown.
      {"SELECT ID FROM A WHERE X = 1 AND (NAME = 'b' OR NAME = 'c')",
       "table A = A (4 fields)\ncolumn 1: A.ID visible\ncolumn 2: A.X row 1: = 1\n",
       {"15605 e"}},
      {"SELECT DISTINCT ID FROM A",
       "table A = A (4 fields)\ncolumn 1: A.ID visible\n",
       {"15605 e"}},
      {"SELECT ID FROM A GROUP BY ID HAVING ID > 1",
       "table A = A (4 fields)\ncolumn 1: A.ID visible\n",
       {"15605 e", "15605 e"}},
      // A JOIN ... ON has no window: an empty one, which knows no table.
      {"SELECT * FROM A INNER JOIN B ON A.ID = B.AID",
       "table  =  (0 fields)\n",
       {"15605 e", "15604 i"}},
      {"SELECT ID FROM A, B WHERE (A.ID = B.NOPE) AND ((A.X = 1))",
       std::string(kAB) + "column 1: A.ID visible\ncolumn 2: A.X row 1: = 1\n",
       {"15603 e"}},
      {"SELECT A.ID FROM A, B WHERE A.ID = B.AID OR A.X = 2",
       std::string(kAB) + "join A.ID = B.AID\ncolumn 1: A.ID visible\ncolumn 2: A.X row 2: = 2\n",
       {"15601 e"}},
      {"SELECT A.NOPE, A.ID FROM A", "table A = A (4 fields)\n", {"15604 e"}},
      // Names compare without case as the engine's do; the design shows the table's spelling.
      {"select name, A.id from A where x = 1 order by Name",
       "table A = A (4 fields)\ncolumn 1: A.NAME visible sort asc\ncolumn 2: A.ID visible\n"
       "column 3: A.X row 1: = 1\n",
       {}},
      {"SELECT A.ID FROM A, B WHERE A.id = B.aid", std::string(kAB) + "join A.ID = B.AID\n"
       "column 1: A.ID visible\n", {}},
      {"SELECT ID + 1, NAME FROM A", "table A = A (4 fields)\n", {"15605 e"}},
      // A schema part, a qualifier, a range variable.
      // (Two parts are qualifier and table: S.T is the table T under the qualifier S.)
      {"SELECT q.K FROM C.S.T q, S.T",
       "table q = C.S.T (2 fields)\ntable T = S.T (0 fields)\n"
       "column 1: q.K visible\n",
       {"15604 i T"}},
      {"DELETE FROM A", "", {"15600 e"}},
      {"SELECT ID FROM A UNION SELECT ID FROM B", "", {"15600 e"}},
  };
  for (const Case& r : aCases) {
    CatalogueDesign d = Design();
    ASSERT_TRUE(d.Load(r.pSql)) << r.pSql;
    EXPECT_EQ(d.Describe(), r.aDesign) << r.pSql;
    EXPECT_EQ(d.Messages(), r.aMessages) << r.pSql;
  }
}

TEST_F(ReaderTest, NativeSqlIsNotShownAndNoStatementLeavesTheDesignEmpty) {
  CatalogueDesign d = Design();
  ASSERT_TRUE(d.Load("SELECT ID FROM A", true));
  EXPECT_EQ(d.Describe(), "");
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"15600 w"}));
  d.ClearMessages();
  d.LoadFromStatement(nullptr, false);
  EXPECT_EQ(d.Describe(), "");
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(ReaderTest, LoadingSendsNoNoticeFillsTwentyColumnsAndADroppedFieldSendsOne) {
  CatalogueDesign d = Design();
  ASSERT_TRUE(d.Load("SELECT A.ID, B.Z FROM A, B WHERE A.ID = B.AID"));
  EXPECT_EQ(d.GetModifiedCount(), 0u);
  EXPECT_EQ(d.GetGrid().GetColumnCount(), 20);
  EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 1);
  (void)d.GetGrid().InsertField(true, true, -1, d.Field("A", "NAME"));
  EXPECT_EQ(d.GetModifiedCount(), 1u);
  EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 3);
  EXPECT_EQ(d.GetGrid().GetColumnCount(), 20);
  // Reading again starts from an empty design.
  ASSERT_TRUE(d.Load("SELECT NAME FROM A"));
  EXPECT_EQ(d.Describe(), "table A = A (4 fields)\ncolumn 1: A.NAME visible\n");
  EXPECT_EQ(d.GetModifiedCount(), 1u);
}

}  // namespace
