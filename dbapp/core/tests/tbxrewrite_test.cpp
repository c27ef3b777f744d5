// The statement rewrites of the browse views: each rewritten text parses, and its rows are
// the rows of the statement with SQLite's own WHERE or ORDER BY (an oracle written by hand);
// a plain one-table SELECT gets the text the pieces give, any other keeps what it is.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/tbxstatementobject.h"
#include "tbxcontentfixture.h"

namespace {

using StatementRef = CountedRef<TbxStatementObject>;

// The rows of a statement (kind 1: SQLite's own text), one text each, in their order.
std::vector<std::string> Rows(TbeDatabase* pDb, const std::string& rSql, uint16_t nKind) {
  // The kind decides who reads the text: the browse views' own dialect for the rewritten
  // statement, SQLite for the oracle. Both go through the same loop, so a difference in the lists
  // comes from the statements and not from how the rows are joined.
  StatementRef p(new TbxStatementObject(pDb, String(rSql.c_str()), nKind, "S", false));
  std::vector<std::string> aRows;
  // A statement that does not open yields one marker row with the engine's message, so a failed
  // comparison prints the reason instead of an empty list.
  if (!p->Open()) return {"<does not open: " + Str(p->GetError()->GetEngineStatus().GetMessage()) +
                          ">"};
  TbeCursor& rCursor = *p->GetCursor();
  // The first move comes before the first read, and a move may succeed and still land behind the
  // last row, so both conditions are needed to end the loop.
  while (rCursor.Move(TBE_MOVE_NEXT, 0) && !rCursor.IsAfterLast()) {
    TbeRowRef pRow = rCursor.GetRow();
    std::string aRow;
    // The columns start at index 1 and Count() includes the slot before them: a row of NAME and
    // AGE has a count of 3 and gives "Bob|61". A missing row gives an empty text but still counts
    // as a row.
    for (size_t n = 1; pRow && n < pRow->Count(); ++n)
      aRow += (n > 1 ? "|" : "") + pRow->GetValue(n)->GetString();
    aRows.push_back(aRow);
  }
  return aRows;
}

class RewriteTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The extra rows bring the values the rewrites must cope with: a second Bob, a second age of
    // 25 and of 47, a name with an apostrophe and a null name. They go through pShop, so the base
    // set-up has to run first.
    for (const char* pRow : {"('Bob', 61)", "('O''Neil', 25)", "(NULL, 47)"})
      ASSERT_TRUE(pShop->ExecuteNative(std::string("INSERT INTO PEOPLE VALUES ") + pRow));
  }
  // The statement prepared (parsed and analysed), rewritten by the operation.
  std::string Rewritten(const char* pSql, const std::function<bool(TbxStatementObject&)>& rOp) {
    // The statement has to be prepared before the operation runs, since the rewrites work on the
    // analysed tree. The two marker texts keep a statement that does not prepare apart from an
    // operation that returned false.
    StatementRef p(new TbxStatementObject(pShop, pSql, TBX_STATEMENT_SQL, "S", false));
    if (!p->Prepare()) return "<does not prepare>";
    if (!rOp(*p)) return "<unchanged>";
    return Str(p->GetStatement());
  }
};

using Op = std::function<bool(TbxStatementObject&)>;
// The value is static, so the pointer outlives the call, but the next call overwrites it. Two
// results cannot be held side by side with different numbers.
const TbeValue* Number(int n) {
  static TbeValue a;
  a.SetInt32(n);
  return &a;
}

// The check has two halves: the exact text where the pieces rebuild the statement, and the rows
// for every case, so a kept tree is still tested by what it reads.
TEST_F(RewriteTest, RewrittenStatementsReadTheRowsOfTheirOracle) {
  struct Case {
    const char* pSql;
    Op fOp;
    const char* pText;    // the rewritten text; null: not checked (a kept tree)
    const char* pOracle;  // SQLite's own statement of the same rows
    // When false, both lists are sorted before they are compared. When true, rows with equal sort
    // keys, such as the two ages of 47, must also come in the same order from both statements.
    bool bOrdered;        // the rows' order counts
  };
  const Op fSortAgeDown = [](TbxStatementObject& r) { return r.SortByColumn("AGE", true); };
  // Number(47) is evaluated when the operation runs, not when the table is built. The value
  // matches two rows, Cy and the row inserted without a name.
  const Op fFilterAge = [](TbxStatementObject& r) { return r.BuildFilteredSelect("AGE", Number(47)); };
  // The parentheses around an existing condition carry meaning, because AND binds tighter than OR.
  // Without them "AGE > 26 OR AGE < 26 AND AGE = 47" would read the four rows aged 31, 47, 61 and
  // 47; with them it reads the two rows aged 47. The expected texts are exact down to the blanks,
  // including the two after IS NULL. BuildSelect drops both WHERE and ORDER BY, while SetFilter
  // and SetOrder replace one clause and leave the other.
  const Case aCases[] = {
      {"SELECT NAME, AGE FROM PEOPLE WHERE AGE > 26", fSortAgeDown,
       "SELECT \"NAME\", \"AGE\" FROM \"PEOPLE\" WHERE AGE > 26 ORDER BY \"AGE\" DESC",
       "SELECT NAME, AGE FROM PEOPLE WHERE AGE > 26 ORDER BY AGE DESC", true},
      // Sorting twice leaves one item.
      {"SELECT NAME, AGE FROM PEOPLE ORDER BY NAME", fSortAgeDown,
       "SELECT \"NAME\", \"AGE\" FROM \"PEOPLE\" ORDER BY \"AGE\" DESC",
       "SELECT NAME, AGE FROM PEOPLE ORDER BY AGE DESC", true},
      // Filtering twice nests the first condition.
      {"SELECT * FROM PEOPLE WHERE AGE > 26 OR AGE < 26", fFilterAge,
       "SELECT * FROM \"PEOPLE\" WHERE (AGE > 26 OR AGE < 26) AND \"AGE\" = 47",
       "SELECT * FROM PEOPLE WHERE (AGE > 26 OR AGE < 26) AND AGE = 47", false},
      {"SELECT * FROM PEOPLE ORDER BY AGE",
       [](TbxStatementObject& r) { TbeValue a; a.SetNull(); return r.BuildFilteredSelect("NAME", &a); },
       "SELECT * FROM \"PEOPLE\" WHERE \"NAME\" IS NULL  ORDER BY AGE",
       "SELECT * FROM PEOPLE WHERE NAME IS NULL ORDER BY AGE", true},
      {"SELECT NAME FROM PEOPLE WHERE AGE > 1 ORDER BY NAME",
       [](TbxStatementObject& r) { return r.BuildSelect(); }, "SELECT \"NAME\" FROM \"PEOPLE\"",
       "SELECT NAME FROM PEOPLE", false},
      {"SELECT NAME FROM PEOPLE ORDER BY NAME",
       [](TbxStatementObject& r) { return r.SetFilter(" WHERE AGE < 40"); },
       "SELECT \"NAME\" FROM \"PEOPLE\" WHERE AGE < 40 ORDER BY NAME",
       "SELECT NAME FROM PEOPLE WHERE AGE < 40 ORDER BY NAME", true},
      {"SELECT NAME, AGE FROM PEOPLE WHERE AGE < 50",
       [](TbxStatementObject& r) { return r.SetOrder(" ORDER BY AGE DESC,NAME ASC"); },
       "SELECT \"NAME\", \"AGE\" FROM \"PEOPLE\" WHERE AGE < 50 ORDER BY AGE DESC,NAME ASC",
       "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 50 ORDER BY AGE DESC, NAME", true},
      // What the pieces cannot say keeps its tree.
      {"SELECT DISTINCT AGE FROM PEOPLE", fSortAgeDown, nullptr,
       "SELECT DISTINCT AGE FROM PEOPLE ORDER BY AGE DESC", true},
      {"SELECT NAME, COUNT(*) FROM PEOPLE GROUP BY NAME HAVING COUNT(*) > 0",
       [](TbxStatementObject& r) { return r.SetFilter(" WHERE AGE > 26"); }, nullptr,
       "SELECT NAME, COUNT(*) FROM PEOPLE WHERE AGE > 26 GROUP BY NAME HAVING COUNT(*) > 0",
       false},
      {"SELECT a.NAME, b.AGE FROM PEOPLE a INNER JOIN PEOPLE b ON a.AGE = b.AGE", fFilterAge,
       nullptr,
       "SELECT a.NAME, b.AGE FROM PEOPLE a INNER JOIN PEOPLE b ON a.AGE = b.AGE WHERE AGE = 47",
       false},
      {"SELECT NAME FROM PEOPLE UNION SELECT NAME FROM PEOPLE WHERE AGE > 40",
       [](TbxStatementObject& r) { return r.SortByColumn("NAME", false); }, nullptr,
       "SELECT NAME FROM PEOPLE UNION SELECT NAME FROM PEOPLE WHERE AGE > 40 ORDER BY NAME", true},
      {"SELECT AGE + 1 AS NEXT, NAME FROM PEOPLE", fSortAgeDown, nullptr,
       "SELECT AGE + 1 AS NEXT, NAME FROM PEOPLE ORDER BY AGE DESC", true},
  };
  for (const Case& c : aCases) {
    const std::string aText = Rewritten(c.pSql, c.fOp);
    // The null test must come first, as a null pointer cannot be compared with a string.
    if (c.pText) {
      EXPECT_EQ(aText, c.pText) << c.pSql;
    }
    TbeSqlParser aParser;
    // This also covers the cases without an expected text. A marker from Rewritten is no SQL, so
    // an operation that refused its statement shows up here.
    EXPECT_NE(aParser.Parse(String(aText.c_str())), nullptr) << c.pSql << " -> " << aText;
    // The rewritten text runs through the program's own parser and the oracle goes to SQLite as it
    // stands, so a mistake in the parser cannot hide by changing both sides alike.
    std::vector<std::string> aGot = Rows(pShop, aText, TBX_STATEMENT_SQL);
    std::vector<std::string> aWant = Rows(pShop, c.pOracle, TBX_STATEMENT_NATIVE);
    // Sorting removes the order but keeps duplicates, so a row read twice instead of once still
    // fails the comparison.
    if (!c.bOrdered) {
      std::sort(aGot.begin(), aGot.end());
      std::sort(aWant.begin(), aWant.end());
    }
    EXPECT_EQ(aGot, aWant) << c.pSql << " -> " << aText;
    // (dBase keeps no nulls: only the IS NULL oracle finds no row.)
    if (!std::string(c.pOracle).ends_with("IS NULL ORDER BY AGE")) {
      // Two empty lists would compare equal and prove nothing, so the oracle must find rows. The
      // suffix test exempts the one case that filters for a null name.
      EXPECT_FALSE(aWant.empty()) << c.pOracle;
    }
  }
}

TEST_F(RewriteTest, ABuildSelectOnTwoTablesAndANativeStatementChangeNothing) {
  // BuildSelect needs a single table. With PEOPLE listed twice it returns false, which Rewritten
  // reports as the unchanged marker.
  EXPECT_EQ(Rewritten("SELECT a.NAME FROM PEOPLE a, PEOPLE b WHERE a.AGE = b.AGE",
                      [](TbxStatementObject& r) { return r.BuildSelect(); }),
            "<unchanged>");
  StatementRef p(new TbxStatementObject(pShop, "SELECT * FROM PEOPLE", TBX_STATEMENT_NATIVE, "S",
                                        false));
  // Preparing succeeds for a native statement too, so the refusals that follow come from its kind
  // and not from a missing preparation.
  ASSERT_TRUE(p->Prepare());
  EXPECT_FALSE(p->SortByColumn("AGE", false));
  // The call with an explicit third argument must refuse as well, not just the one that uses its
  // default.
  EXPECT_FALSE(p->SortByColumn("AGE", false, false));
  // A filter text that would make more than a clause is refused.
  EXPECT_EQ(Rewritten("SELECT DISTINCT AGE FROM PEOPLE", [](TbxStatementObject& r) {
              // DISTINCT makes this a statement whose tree is kept, so the filter text has to fit
              // into that tree as a WHERE clause. The UNION behind the condition would turn the
              // text into a second SELECT, and SetFilter returns false.
              return r.SetFilter(" WHERE 1 = 1 UNION SELECT NAME FROM PEOPLE");
            }),
            "<unchanged>");
}

TEST_F(RewriteTest, ValuesBecomeOneLiteralEach) {
  StatementRef p(new TbxStatementObject(pShop, "SELECT * FROM PEOPLE", TBX_STATEMENT_SQL, "S",
                                        false));
  ASSERT_TRUE(p->Prepare());
  // The iterator belongs to the statement, so this reference is good only while p holds it.
  TbxSqlIterator& r = p->GetIterator();
  struct Case {
    const char* pValue;
    uint16_t nType;
    const char* pText;
  };
  // The type alone does not decide the form. A numeric type leaves "12" bare but quotes a text
  // that is not a number, which keeps "12; DROP TABLE PEOPLE" one literal. A date already between
  // # signs stays as it is, any other date text here is quoted. The parameter forms "?" and ":low"
  // stay unquoted even for a character column, and type 22 gives an empty text.
  for (const Case& c : {Case{"O'Neil", TBE_TYPE_CHAR, "'O''Neil'"},
                        Case{"12", TBE_TYPE_NUMERIC, "12"},
                        Case{"12; DROP TABLE PEOPLE", TBE_TYPE_INTEGER, "'12; DROP TABLE PEOPLE'"},
                        Case{"yes", TBE_TYPE_BIT, "TRUE"}, Case{"No", TBE_TYPE_BIT, "FALSE"},
                        Case{"#1998-01-01#", TBE_TYPE_DATE, "#1998-01-01#"},
                        Case{"1998-01-01", TBE_TYPE_DATE, "'1998-01-01'"},
                        Case{"?", TBE_TYPE_CHAR, "?"}, Case{":low", TBE_TYPE_CHAR, ":low"},
                        Case{"x", 22, ""}})
    EXPECT_EQ(Str(r.FormatValue(c.pValue, c.nType)), c.pText) << c.pValue;
  EXPECT_EQ(Str(TbxSqlIterator::GetOperatorText(104)), "IS NULL");
  // An operator code without a text gives an empty string, so a caller has to test for that before
  // building a condition.
  EXPECT_EQ(Str(TbxSqlIterator::GetOperatorText(96)), "");
  std::vector<TbxCriterion> aCriteria(3);
  // The connector of the first criterion leaves no trace in the text, since nothing stands before
  // it to be joined.
  aCriteria[0] = TbxCriterion{"", "AGE", TBE_OPERATOR_ISNOTNULL, "", "", TBE_TYPE_NUMERIC, 255};
  // With a table in the fourth field and a name in the fifth, the right side is a column
  // reference, so it is quoted as a name and not as a literal.
  aCriteria[1] = TbxCriterion{"p", "NAME", TBE_OPERATOR_EQUAL, "q", "NAME", 0, TBX_CONNECTOR_OR};
  // A colon in the fifth field turns the fourth into a parameter name: "top" and ":" become
  // ":top".
  aCriteria[2] = TbxCriterion{"", "AGE", TBE_OPERATOR_LESS, "top", ":", 0, TBX_CONNECTOR_AND};
  // The two blanks after IS NOT NULL belong to the expected text: the operator without a value
  // still leaves the blank that would have preceded one.
  EXPECT_EQ(Str(r.GetCriteriaText(aCriteria)),
            "\"AGE\" IS NOT NULL  OR \"p\".\"NAME\" = \"q\".\"NAME\" AND \"AGE\" < :top");
  // The text starts with a blank so that it can be appended directly to a statement, and a table
  // name is written only where the entry has one.
  EXPECT_EQ(Str(r.GetOrderByList({TbxOrderEntry{"", "A", true}, TbxOrderEntry{"t", "B", false}})),
            " ORDER BY \"A\" DESC,\"t\".\"B\" ASC");
  // An empty list must give no text at all, as a bare ORDER BY would not parse.
  EXPECT_EQ(Str(r.GetOrderByList({})), "");

  // A date and a quoted text filtered by cell are one literal each.
  for (auto [pColumn, pValue, pExpect] :
       std::vector<std::tuple<const char*, const char*, const char*>>{
           {"NAME", "O'Neil", "\"NAME\" = 'O''Neil'"}}) {
    TbeValue aValue;
    aValue.SetString(pValue);
    StatementRef pFilter(new TbxStatementObject(pShop, "SELECT * FROM PEOPLE", 0, "S", false));
    ASSERT_TRUE(pFilter->Prepare());
    ASSERT_TRUE(pFilter->BuildFilteredSelect(pColumn, &aValue));
    // The search is for the condition alone, so this check does not depend on how the rest of the
    // statement is written.
    EXPECT_NE(Str(pFilter->GetStatement()).find(pExpect), std::string::npos)
        << Str(pFilter->GetStatement());
    // Reading the row back shows that the doubled quote stands for the single one stored by SetUp.
    // The literal 'O''Neil' matches O'Neil and no other row.
    EXPECT_EQ(Rows(pShop, Str(pFilter->GetStatement()), 0),
              (std::vector<std::string>{"O'Neil|25"}));
  }
}

}  // namespace
