// The sort-order and filter dialogs: their filling from the statement's clauses, the rows they
// enable, and the clauses they compose, which the engine's parser reads again.
#include <memory>
#include <string>
#include <vector>

#include "core/tbxsqliterator.h"
#include "core/tests/tbxcontentfixture.h"
#include "views/dialogs/filtercritdialog.h"
#include "views/dialogs/ordercritdialog.h"

namespace {

// Shares one parser, one parse tree and one iterator among a test's dialogs. Tests feed a
// statement through Iterator(), set the rows with Pick(), and check the composed clause as text,
// by parsing it, or by counting the rows it lets through.
class CritDialogTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The first entry is no column. The dialogs show "- none -" at position 0, so NAME is at 1 and
    // AGE at 2 in the field lists, and the cases below use these positions.
    for (const char* p : {"", "NAME", "AGE"}) aColumns.Insert(p);
  }
  // The iterator over the statement, which the test keeps parsed.
  TbxSqlIterator& Iterator(const char* pSql) {
    // The iterator receives a plain pointer, so the fixture has to own the tree. Another call
    // replaces the tree and points the same iterator at the new one, so finish with a dialog
    // before parsing the next statement.
    pTree = aParser.Parse(pSql);
    EXPECT_NE(pTree, nullptr) << pSql;
    aIterator.SetConnection(pShop->GetConnection());
    aIterator.SetTree(pTree.get());
    return aIterator;
  }
  // The clause added to a statement parses.
  void ExpectParses(const String& rClause) {
    // A clause brings its own leading space, as in " WHERE ...", so it is appended directly.
    const std::string aSql = "SELECT NAME, AGE FROM PEOPLE" + Str(rClause);
    EXPECT_NE(aParser.Parse(aSql.c_str()), nullptr) << aSql;
  }
  // The number of rows of PEOPLE (Ann 31, Bob 25, Cy 47) the clause lets through, run by the
  // engine (its file sources work on SQLite tables).
  int32_t Rows(const String& rClause) {
    std::unique_ptr<TbeCursor> pCursor(
        pShop->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
    const std::string aSql = "SELECT NAME, AGE FROM PEOPLE" + Str(rClause);
    // A failure to create, open or count gives -1, which cannot be mistaken for the 0 of a clause
    // that matches no row.
    if (!pCursor || !pCursor->Open(aSql) || !pCursor->CountAll()) return -1;
    return pCursor->GetRecordCount();
  }
  // Sets the position and then calls Select(), as for a user's pick, so that the dialog can react
  // by enabling or disabling the rows that follow.
  static void Pick(ListBox& rList, uint16_t nPos) {
    rList.SelectEntryPos(nPos);
    rList.Select();
  }

  TbxStringList aColumns;
  TbeSqlParser aParser;
  // Declared before the iterator, so that the tree outlives it when the fixture is destroyed.
  TbeParseNode::Ptr pTree;
  TbxSqlIterator aIterator;
};

TEST_F(CritDialogTest, TheSortDialogOffersTheColumnsAfterTheFirstAndPresetsTheOrdering) {
  OrderCritDialog aDialog(&MainWindow(), Iterator("SELECT NAME, AGE FROM PEOPLE ORDER BY AGE DESC, NAME"),
                          aColumns);
  ASSERT_EQ(aDialog.GetFieldList(0).GetEntryCount(), 3);
  EXPECT_EQ(Str(aDialog.GetFieldList(0).GetEntry(0)), "- none -");
  EXPECT_EQ(Str(aDialog.GetFieldList(0).GetEntry(1)), "NAME");
  EXPECT_EQ(Str(aDialog.GetFieldList(0).GetSelectEntry()), "AGE");
  // Position 1 is the descending order and 0 the ascending one: AGE DESC fills the first row and
  // NAME the second.
  EXPECT_EQ(aDialog.GetOrderList(0).GetSelectEntryPos(), 1);
  EXPECT_EQ(Str(aDialog.GetFieldList(1).GetSelectEntry()), "NAME");
  EXPECT_EQ(aDialog.GetOrderList(1).GetSelectEntryPos(), 0);
  EXPECT_EQ(aDialog.GetFieldList(2).GetSelectEntryPos(), 0);
  // The third row is empty but enabled, because the row before it is filled.
  EXPECT_TRUE(aDialog.GetFieldList(2).IsEnabled());
  const String aText = aDialog.GetOrderText();
  // A match found by rfind() from position 0 can only be at the start, so this tests the prefix.
  EXPECT_EQ(Str(aText).rfind(" ORDER BY ", 0), 0u) << Str(aText);
  EXPECT_NE(Str(aText).find("AGE\" DESC,"), std::string::npos) << Str(aText);
  ExpectParses(aText);
}

TEST_F(CritDialogTest, SortRowsAfterTheFirstEmptyOneAreIgnored) {
  OrderCritDialog aDialog(&MainWindow(), Iterator("SELECT NAME, AGE FROM PEOPLE"), aColumns);
  EXPECT_TRUE(aDialog.GetOrderText().IsEmpty());
  Pick(aDialog.GetFieldList(0), 1);
  Pick(aDialog.GetFieldList(1), 2);
  Pick(aDialog.GetFieldList(2), 2);
  // Emptying the second row leaves AGE selected in the third, yet the clause must stop after NAME.
  Pick(aDialog.GetFieldList(1), 0);
  const std::string aText = Str(aDialog.GetOrderText());
  EXPECT_NE(aText.find("NAME"), std::string::npos) << aText;
  EXPECT_EQ(aText.find("AGE"), std::string::npos) << aText;
}

TEST_F(CritDialogTest, RowsAreEnabledOnlyAfterAFilledRow) {
  struct Case {
    uint16_t nRow1, nRow2;
    bool bRow2, bRow3;
  };
  // A row is on only if all rows before it are filled. In {0, 2} the second row holds AGE, but the
  // empty first row turns both later rows off.
  const Case aCases[] = {{0, 0, false, false}, {1, 0, true, false}, {1, 2, true, true},
                         {0, 2, false, false}};
  OrderCritDialog aOrder(&MainWindow(), Iterator("SELECT NAME, AGE FROM PEOPLE"), aColumns);
  // Takes the iterator as it stands; calling Iterator() again would replace the tree that aOrder
  // was built on.
  FilterCritDialog aFilter(&MainWindow(), aIterator, aColumns);
  for (const Case& c : aCases) {
    // The second row first, so that the first row's change decides.
    Pick(aOrder.GetFieldList(1), c.nRow2);
    Pick(aOrder.GetFieldList(0), c.nRow1);
    EXPECT_EQ(aOrder.GetFieldList(1).IsEnabled(), c.bRow2) << c.nRow1 << c.nRow2;
    EXPECT_EQ(aOrder.GetOrderList(1).IsEnabled(), c.bRow2) << c.nRow1 << c.nRow2;
    EXPECT_EQ(aOrder.GetFieldList(2).IsEnabled(), c.bRow3) << c.nRow1 << c.nRow2;
    EXPECT_EQ(aOrder.GetOrderList(2).IsEnabled(), c.bRow3) << c.nRow1 << c.nRow2;
    Pick(aFilter.GetFieldList(1), c.nRow2);
    Pick(aFilter.GetFieldList(0), c.nRow1);
    for (int nRow : {1, 2}) {
      const bool bOn = nRow == 1 ? c.bRow2 : c.bRow3;
      EXPECT_EQ(aFilter.GetConnectorList(nRow).IsEnabled(), bOn) << nRow << c.nRow1 << c.nRow2;
      EXPECT_EQ(aFilter.GetFieldList(nRow).IsEnabled(), bOn) << nRow << c.nRow1 << c.nRow2;
      EXPECT_EQ(aFilter.GetConditionList(nRow).IsEnabled(), bOn) << nRow << c.nRow1 << c.nRow2;
      EXPECT_EQ(aFilter.GetValueEdit(nRow).IsEnabled(), bOn) << nRow << c.nRow1 << c.nRow2;
    }
  }
}

TEST_F(CritDialogTest, TheFilterDialogComposesItsRows) {
  struct Row {
    uint16_t nField;      // 0 none, 1 NAME, 2 AGE
    // In the cases below 0 is "=", 4 is ">", 6 is LIKE, 7 is IS NULL and 9 is NOT LIKE.
    uint16_t nCondition;  // operator - 97
    const char* pValue;
  };
  struct Case {
    std::vector<Row> aRows;
    uint16_t nConnector;  // before row 2
    const char* pText;
    int32_t nRows;
  };
  // An empty first row drops the whole filter, but an empty middle row is merely skipped, as the
  // last case shows. Ann (31) and Cy (47) pass AGE > 30, so OR with Bob gives 3 rows and AND gives
  // 0.
  const Case aCases[] = {
      // Row 1 empty: nothing, whatever the other rows hold.
      {{{0, 0, "x"}, {1, 0, "Ann"}, {2, 4, "3"}}, 0, "", 3},
      // A LIKE pattern typed with "*" and "?" becomes the engine's pattern.
      {{{1, 6, "A*"}}, 0, " WHERE \"NAME\" LIKE 'A%'", 1},
      {{{1, 9, "?nn"}}, 0, " WHERE \"NAME\" NOT LIKE '_nn'", 2},
      // IS NULL writes no value even with one typed.
      {{{1, 7, "junk"}}, 0, " WHERE \"NAME\" IS NULL ", 0},
      // An equality keeps "*" and "?", and "?" alone stays a parameter, even with LIKE.
      {{{1, 0, "a*b"}}, 0, " WHERE \"NAME\" = 'a*b'", 0},
      {{{1, 0, "'a*b'"}}, 0, " WHERE \"NAME\" = 'a*b'", 0},
      {{{1, 6, "?"}}, 0, " WHERE \"NAME\" LIKE ?", -2},
      {{{2, 4, "30"}, {1, 0, "Bob"}}, 1, " WHERE \"AGE\" > 30 OR \"NAME\" = 'Bob'", 3},
      {{{2, 4, "30"}, {0, 0, "x"}, {1, 0, "Bob"}}, 0, " WHERE \"AGE\" > 30 AND \"NAME\" = 'Bob'", 0},
  };
  for (const Case& c : aCases) {
    FilterCritDialog aDialog(&MainWindow(), Iterator("SELECT NAME, AGE FROM PEOPLE"), aColumns);
    // Fills the rows from last to first, so the first row's pick comes last. The condition
    // compares before it decrements: for two rows the body sees 1 and then 0, never a wrapped
    // unsigned value.
    for (size_t n = c.aRows.size(); n-- > 0;) {
      const int nRow = static_cast<int>(n);
      Pick(aDialog.GetFieldList(nRow), c.aRows[n].nField);
      aDialog.GetConditionList(nRow).SelectEntryPos(c.aRows[n].nCondition);
      aDialog.GetValueEdit(nRow).SetText(c.aRows[n].pValue);
    }
    // Set for single-row cases too; their expected texts show that a connector without a second
    // row is not written.
    aDialog.GetConnectorList(1).SelectEntryPos(c.nConnector);
    const String aText = aDialog.GetFilterText();
    EXPECT_EQ(Str(aText), c.pText);
    if (!aText.IsEmpty()) ExpectParses(aText);
    // A parameter asks for its value when run: those are not run here (-2).
    if (c.nRows != -2) {
      // An empty clause is run as well and must let all 3 rows through.
      EXPECT_EQ(Rows(aText), c.nRows) << c.pText;
    }
  }
}

// LIKE 'a%' is shown as "a*", OR as connector 1 and AND as connector 0. The rows keep the order of
// the statement, so composing them again gives the same condition.
TEST_F(CritDialogTest, TheFilterDialogShowsTheWhereItWasGiven) {
  FilterCritDialog aDialog(
      &MainWindow(),
      Iterator("SELECT NAME, AGE FROM PEOPLE WHERE NAME LIKE 'a%' OR AGE IS NULL AND NAME = 'x_y'"),
      aColumns);
  EXPECT_EQ(Str(aDialog.GetFieldList(0).GetSelectEntry()), "NAME");
  EXPECT_EQ(aDialog.GetConditionList(0).GetSelectEntryPos(), 6);
  EXPECT_EQ(Str(aDialog.GetValueEdit(0).GetText()), "a*");
  EXPECT_EQ(aDialog.GetConnectorList(1).GetSelectEntryPos(), 1);
  EXPECT_EQ(Str(aDialog.GetFieldList(1).GetSelectEntry()), "AGE");
  EXPECT_EQ(aDialog.GetConditionList(1).GetSelectEntryPos(), 7);
  EXPECT_EQ(aDialog.GetConnectorList(2).GetSelectEntryPos(), 0);
  // Only patterns are shown with "*" and "?".
  EXPECT_EQ(Str(aDialog.GetValueEdit(2).GetText()), "x_y");
  // The two spaces before AND are expected: IS NULL ends with a space of its own and the connector
  // starts with another.
  EXPECT_EQ(Str(aDialog.GetFilterText()),
            " WHERE \"NAME\" LIKE 'a%' OR \"AGE\" IS NULL  AND \"NAME\" = 'x_y'");
}

TEST_F(CritDialogTest, ParametersAndColumnComparisonsSurviveAPresetAndOK) {
  FilterCritDialog aDialog(
      &MainWindow(),
      Iterator("SELECT NAME, AGE FROM PEOPLE WHERE NAME = :who AND AGE > PEOPLE.AGE OR NAME = ?"),
      aColumns);
  EXPECT_EQ(Str(aDialog.GetValueEdit(0).GetText()), ":who");
  EXPECT_EQ(Str(aDialog.GetValueEdit(1).GetText()), "PEOPLE.AGE");
  EXPECT_EQ(Str(aDialog.GetValueEdit(2).GetText()), "?");
  const String aText = aDialog.GetFilterText();
  // The edit shows PEOPLE.AGE as plain text, yet it is composed as a quoted column and not as a
  // string, as long as the preset text is unchanged.
  EXPECT_EQ(Str(aText), " WHERE \"NAME\" = :who AND \"AGE\" > \"PEOPLE\".\"AGE\" OR \"NAME\" = ?");
  ExpectParses(aText);
  // Edited, the value is a literal again.
  aDialog.GetValueEdit(1).SetText("PEOPLE.AGE2");
  EXPECT_NE(Str(aDialog.GetFilterText()).find("'PEOPLE.AGE2'"), std::string::npos);
}

TEST_F(CritDialogTest, BooleansShowInTheModulesWords) {
  TbxCriterion aCriterion;
  aCriterion.nType = TBE_TYPE_BIT;
  aCriterion.nOperator = TBE_OPERATOR_EQUAL;
  aCriterion.aValue = "TRUE";
  EXPECT_EQ(Str(FilterCritDialog::GetDisplayValue(aCriterion)), "YES");
  aCriterion.aValue = "FALSE";
  EXPECT_EQ(Str(FilterCritDialog::GetDisplayValue(aCriterion)), "NO");
  // The value is still "FALSE" from the step before; only the type changes, which shows that the
  // translation into words depends on the type.
  aCriterion.nType = TBE_TYPE_CHAR;
  EXPECT_EQ(Str(FilterCritDialog::GetDisplayValue(aCriterion)), "FALSE");
  aCriterion.aValue = "lim";
  // The kind holds just the opening bracket; the display adds the closing one, giving "[lim]".
  aCriterion.aValueKind = "[";
  EXPECT_EQ(Str(FilterCritDialog::GetDisplayValue(aCriterion)), "[lim]");
}

}  // namespace
