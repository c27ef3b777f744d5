// The index design editor over a SQLite table: indexes loaded one row per key column, the
// rules of its cells, the checks that turn rows into indexes, undo and redo, the save and its
// question, and the saved indexes as SQLite lists them.
#include <algorithm>
#include <string>
#include <vector>

#include "designtest.h"
#include "tbelib.h"
#include "views/grid/listcellpopuplist.h"
#include "views/shells/indexdesigneditor.h"

namespace {

using namespace designtest;
using Editor = Recording<IndexDesignEditor>;

std::string Row(const IndexDesignEditor& r, int32_t nRow) {
  std::string a;
  for (uint16_t n = INDEXDESIGN_NAME; n <= INDEXDESIGN_ORDER; ++n)
    a += (n > 1 ? "|" : "") + Str(r.GetCellText(nRow, n));
  return a + (r.GetRows()[static_cast<size_t>(nRow)]->bUnique ? "|unique" : "");
}

class IndexDesignTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    ASSERT_TRUE(pSql->ExecuteNative("CREATE TABLE P (ID INTEGER, NAME VARCHAR(20), CITY VARCHAR(20))"));
    ASSERT_TRUE(pSql->ExecuteNative("INSERT INTO P VALUES (1, 'Ann', 'Oslo')"));
    ASSERT_TRUE(pSql->ExecuteNative("INSERT INTO P VALUES (2, 'Ann', 'Rome')"));
    ASSERT_TRUE(pSql->ExecuteNative("CREATE UNIQUE INDEX IX3 ON P (NAME, CITY, ID)"));
    pTable = Table(pSql, "P");
    ASSERT_TRUE(pTable);
  }
  void TearDown() override {
    pEditor.reset();
    pTable = CountedRef<TbxTableObject>();
    DesignTest::TearDown();
  }
  std::vector<std::string> Native(const std::string& rSql) { return NativeRows(*pSql, rSql); }
  // The key columns of an index: name and 1 for descending, in key order.
  std::vector<std::string> Keys(const std::string& rIndex) {
    std::vector<std::string> a;
    // seqno|cid|name|desc|coll|key
    for (const std::string& r : Native("PRAGMA index_xinfo(" + rIndex + ")")) {
      std::vector<std::string> aCells;
      size_t nAt = 0;
      for (size_t n; (n = r.find('|', nAt)) != std::string::npos; nAt = n + 1)
        aCells.push_back(r.substr(nAt, n - nAt));
      aCells.push_back(r.substr(nAt));
      if (aCells.size() >= 6 && aCells[5] == "1") a.push_back(aCells[2] + " " + aCells[3]);
    }
    return a;
  }
  // Name and unique flag of each index of P, sorted.
  std::vector<std::string> Indexes() {
    std::vector<std::string> a;
    // seq|name|unique|origin|partial
    for (const std::string& r : Native("PRAGMA index_list(P)")) {
      const size_t n1 = r.find('|'), n2 = r.find('|', n1 + 1), n3 = r.find('|', n2 + 1);
      a.push_back(r.substr(n1 + 1, n2 - n1 - 1) + " " + r.substr(n2 + 1, n3 - n2 - 1));
    }
    std::sort(a.begin(), a.end());
    return a;
  }
  void SetRow(Editor& e, int32_t nRow, const char* pIndex, const char* pField, bool bUnique = false,
              bool bDescending = false) {
    IndexDesignRow& r = *e.GetRows()[static_cast<size_t>(nRow)];
    r.aIndexName = String(pIndex);
    r.aFieldName = String(pField);
    r.bUnique = bUnique;
    r.bDescending = bDescending;
  }

  CountedRef<TbxTableObject> pTable;
};

TEST_F(IndexDesignTest, AnIndexOfThreeKeyColumnsLoadsAsThreeRows) {
  Editor& e = Show<IndexDesignEditor>(*pTable);
  ASSERT_EQ(e.GetRows().size(), DESIGN_ROW_COUNT);
  EXPECT_TRUE(e.IsEditable());
  EXPECT_EQ(Row(e, 0), "IX3|NAME|" + Msg(15692) + "|unique");
  EXPECT_EQ(Row(e, 1), "|CITY|" + Msg(15692));
  EXPECT_EQ(Row(e, 2), "|ID|" + Msg(15692));
  EXPECT_EQ(Row(e, 3), "||");
  const ListBox& rFields = e.GetFieldList()->GetListBox();
  ASSERT_EQ(rFields.GetEntryCount(), 3);
  EXPECT_EQ(Str(rFields.GetEntry(0)), "ID");
  EXPECT_EQ(Str(rFields.GetEntry(2)), "CITY");
  EXPECT_EQ(Str(e.GetColumnTitle(INDEXDESIGN_FIELD)), Msg(15617));
  // The tool box: this view checked, the other one enabled.
  ToolBox& rTools = e.GetDesignToolBox();
  ASSERT_EQ(rTools.GetItemCount(), 2);
  EXPECT_EQ(rTools.GetItemState(DESIGN_ITEM_INDEXES), TOOLBOXSTATE_CHECK);
  EXPECT_TRUE(rTools.IsItemEnabled(DESIGN_ITEM_FIELDS));
  // No change: the save answers at once, on closing too.
  EXPECT_TRUE(e.CommitRecord(false));
  EXPECT_TRUE(e.CommitRecord(true));
  EXPECT_TRUE(e.aLog.empty());

  // A save attempt that was not applied leaves its list to the next editor of the table
  // (the view switched away and back), descending keys with it.
  SetRow(e, 1, "", "CITY", false, true);
  SetRow(e, 3, "BYID", "ID");
  e.nAnswer = RET_CANCEL;
  EXPECT_FALSE(e.CommitRecord(true));
  Editor& e2 = Show<IndexDesignEditor>(*pTable);
  EXPECT_EQ(Row(e2, 1), "|CITY|" + Msg(15693));
  EXPECT_EQ(Row(e2, 3), "BYID|ID|" + Msg(15692));
}

TEST_F(IndexDesignTest, WrongRowsAreRefusedWithTheirMessages) {
  struct Case {
    const char* pRows[3][2];
    std::string aError;
  };
  const Case aCases[] = {
      {{{"", "NAME"}, {"A", "ID"}, {"", ""}}, Msg(15655)},
      {{{"A", "NAME"}, {"", "ID"}, {"", "NAME"}}, Msg(15654, "NAME")},
      {{{"A", "NAME"}, {"B", "ID"}, {"A", "CITY"}}, Msg(15652, "A")},
      {{{"A", "NAME"}, {"", "NOPE"}, {"", ""}}, Msg(15653, "NOPE")},
  };
  for (const Case& c : aCases) {
    Editor& e = Show<IndexDesignEditor>(*pTable);
    for (int32_t n = 0; n < 3; ++n) SetRow(e, n, c.pRows[n][0], c.pRows[n][1]);
    EXPECT_FALSE(e.CommitRecord(false)) << c.aError;
    EXPECT_EQ(e.aLog, (std::vector<std::string>{"error " + c.aError}));
    EXPECT_TRUE(pTable->GetWorkIndexes().empty()) << "a failed build leaves no half list";
  }
  // On closing, the question comes first; the error only when the user chose to save.
  Editor& e = Show<IndexDesignEditor>(*pTable);
  SetRow(e, 0, "", "NAME");
  e.nAnswer = RET_YES;
  EXPECT_FALSE(e.CommitRecord(true));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"ask " + Msg(15637, "P"), "error " + Msg(15655)}));
}

TEST_F(IndexDesignTest, AFieldResetsTheOrderAndANameClearsUnique) {
  Editor& e = Show<IndexDesignEditor>(*pTable);
  SetRow(e, 5, "", "", true, true);
  Enter(e, 5, INDEXDESIGN_FIELD, "CITY");
  ASSERT_TRUE(Leave(e));
  EXPECT_EQ(Row(e, 5), "|CITY|" + Msg(15692) + "|unique");
  Enter(e, 5, INDEXDESIGN_NAME, "BYCITY");
  ASSERT_TRUE(Leave(e));
  EXPECT_EQ(Row(e, 5), "BYCITY|CITY|" + Msg(15692));
  // A field changed on a used row keeps its order; an unknown one keeps the cell.
  SetRow(e, 1, "", "CITY", false, true);
  Enter(e, 1, INDEXDESIGN_FIELD, "ID");
  ASSERT_TRUE(Leave(e));
  EXPECT_EQ(Row(e, 1), "|ID|" + Msg(15693));
  Enter(e, 1, INDEXDESIGN_FIELD, "NOPE");
  EXPECT_FALSE(Leave(e));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"lookup"}));
}

TEST_F(IndexDesignTest, UndoAndRedoOfEachKindOfCell) {
  Editor& e = Show<IndexDesignEditor>(*pTable);
  struct Case {
    int32_t nRow;
    uint16_t nColumn;
    std::string aText;
  };
  for (const Case& c : {Case{0, INDEXDESIGN_NAME, "IXA"}, Case{1, INDEXDESIGN_FIELD, "ID"},
                        Case{2, INDEXDESIGN_ORDER, Msg(15693)}, Case{0, INDEXDESIGN_UNIQUE, ""}}) {
    const std::string aBefore = Row(e, c.nRow);
    Enter(e, c.nRow, c.nColumn, c.aText.c_str());
    ASSERT_TRUE(Leave(e));
    const std::string aAfter = Row(e, c.nRow);
    EXPECT_NE(aAfter, aBefore) << c.aText;
    e.Undo();
    EXPECT_EQ(Row(e, c.nRow), aBefore) << c.aText;
    e.Redo();
    EXPECT_EQ(Row(e, c.nRow), aAfter) << c.aText;
    e.Undo();
    Enter(e, c.nRow, c.nColumn, c.aText.c_str());
    e.Undo();
    EXPECT_EQ(Row(e, c.nRow), aBefore) << c.aText << ": undone while edited";
    e.Redo();
    EXPECT_EQ(Row(e, c.nRow), aAfter) << c.aText << ": redone with the edit";
    ASSERT_TRUE(Leave(e));
  }
}

TEST_F(IndexDesignTest, SavedIndexesAreWhatSqliteLists) {
  Editor& e = Show<IndexDesignEditor>(*pTable);
  Enter(e, 3, INDEXDESIGN_NAME, "BYCITY");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, INDEXDESIGN_FIELD, "CITY");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, INDEXDESIGN_ORDER, Msg(15693).c_str());
  ASSERT_TRUE(Leave(e));
  Enter(e, 4, INDEXDESIGN_FIELD, "ID");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, INDEXDESIGN_UNIQUE, "");
  ASSERT_TRUE(Leave(e));
  // The old index loses its last key column.
  ASSERT_TRUE(e.GoToRow(2));
  e.SelectRow(2);
  PressDelete(e);
  ASSERT_TRUE(e.CommitRecord(false));
  EXPECT_TRUE(e.aLog.empty()) << "an explicit save asks nothing";
  EXPECT_FALSE(e.GetUndoManager().HasUndoStep());
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"BYCITY 1", "IX3 1"}));
  EXPECT_EQ(Keys("BYCITY"), (std::vector<std::string>{"CITY 1", "ID 0"}));
  EXPECT_EQ(Keys("IX3"), (std::vector<std::string>{"NAME 0", "CITY 0"}));
  EXPECT_TRUE(e.CommitRecord(true)) << "saved: nothing to ask";
  EXPECT_TRUE(e.aLog.empty());

  // Closing with a change answered no: nothing is saved and the working list is emptied.
  SetRow(e, 3, "", "");
  e.nAnswer = RET_NO;
  EXPECT_TRUE(e.CommitRecord(true));
  EXPECT_TRUE(pTable->GetWorkIndexes().empty());
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"BYCITY 1", "IX3 1"}));
}

TEST_F(IndexDesignTest, AFailedSaveKeepsTheRowsAndTheUndoHistory) {
  Editor& e = Show<IndexDesignEditor>(*pTable);
  // Two rows share NAME "Ann": a unique index on it cannot be made.
  Enter(e, 3, INDEXDESIGN_NAME, "BYNAME");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, INDEXDESIGN_FIELD, "NAME");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, INDEXDESIGN_UNIQUE, "");
  ASSERT_TRUE(Leave(e));
  EXPECT_FALSE(e.CommitRecord(false));
  EXPECT_EQ(Row(e, 3), "BYNAME|NAME|" + Msg(15692) + "|unique");
  EXPECT_TRUE(e.GetUndoManager().HasUndoStep());
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"IX3 1"}));
}

TEST_F(IndexDesignTest, AFailingCreateLeavesTheStoredIndexesAsTheyWere) {
  // IX3 made again as a unique index on NAME alone, which the two "Ann" rows refuse: the drop
  // of IX3 before it goes back with the failed create.
  TbxTableObject& r = *pTable;
  ASSERT_EQ(r.GetIndexes().size(), 1u);
  TbxTableObject::IndexEntry pNew = r.NewIndex();
  ASSERT_TRUE(pNew);
  pNew->SetName("IX3");
  pNew->SetFlags(TBE_INDEX_UNIQUE);
  pNew->AddColumn("NAME", false);
  r.GetWorkIndexes() = {pNew};
  ASSERT_TRUE(r.IsIndexListChanged());
  EXPECT_FALSE(r.SaveIndexes());
  EXPECT_FALSE(r.IsSuccess()) << "the failure is the object's error";
  EXPECT_EQ(Indexes(), (std::vector<std::string>{"IX3 1"}));
  EXPECT_EQ(Keys("IX3"), (std::vector<std::string>{"NAME 0", "CITY 0", "ID 0"}));
  ASSERT_EQ(r.GetIndexes().size(), 1u);
  EXPECT_EQ(r.GetIndexes()[0]->GetColumns().size(), 4u) << "the stored list is read again";
  EXPECT_EQ(r.GetWorkIndexes().size(), 1u) << "the working list stays for another try";
  // Another try that can be made replaces it.
  pNew->AddColumn("CITY", false);
  EXPECT_TRUE(r.SaveIndexes());
  EXPECT_EQ(Keys("IX3"), (std::vector<std::string>{"NAME 0", "CITY 0"}));
  ASSERT_EQ(r.GetIndexes().size(), 1u);
  EXPECT_EQ(r.GetIndexes()[0]->GetColumns().size(), 3u);
}

TEST_F(IndexDesignTest, ANewTableGivesAnEmptyReadOnlyEditor) {
  CountedRef<TbxTableObject> pNew = NewTable(pSql, "FRESH");
  Editor& e = Show<IndexDesignEditor>(*pNew);
  EXPECT_FALSE(e.IsEditable());
  EXPECT_TRUE(e.GetRows().empty());
  EXPECT_EQ(e.ControllerForCell(0, INDEXDESIGN_NAME), nullptr);
  EXPECT_TRUE(e.CommitRecord(true));
}

}  // namespace
