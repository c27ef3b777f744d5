// The data grid over a dBase table of the engine: the engine moves made for grid rows (through
// a grid that records them), the row count learnt while scrolling, reloads, the append row and
// its indicators, record editing written to the engine and read back through a fresh cursor,
// deletion, the navigation bar's enabling, count texts and typed record numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../core/tests/tbxcontentfixture.h"
#include "app/systemwindow.h"
#include "core/fieldtype.h"
#include "core/tbxstatementobject.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/databrowsecontrol.h"
#include "win16.h"

namespace {

// Records the engine moves as "mode:offset"; relative moves fail once nFailRelative reaches 0.
class RecordingGrid final : public DataBrowseControl {
 public:
  using DataBrowseControl::DataBrowseControl;

  bool MoveEngineCursor(uint16_t nMove, int32_t nOffset) override {
    aMoves.push_back(std::to_string(nMove) + ":" + std::to_string(nOffset));
    if (nMove == TBE_MOVE_RELATIVE && nOffset != 0 && nFailRelative >= 0 &&
        nFailRelative-- == 0) {
      nFailRelative = 0;
      return false;
    }
    return DataBrowseControl::MoveEngineCursor(nMove, nOffset);
  }
  void ShowMessage(uint16_t nResId, const String& rArgument) override {
    aMessages.push_back(std::to_string(nResId) + " " + Str(rArgument));
  }
  bool AskDelete() override {
    aMessages.push_back("ask delete");
    return bDeleteAnswer;
  }
  using DataBrowseControl::GetColumnInfos;

  std::vector<std::string> aMoves;
  std::vector<std::string> aMessages;
  int32_t nFailRelative = -1;
  bool bDeleteAnswer = true;
};

class DataGridTest : public ContentTest {
 protected:
  void TearDown() override {
    pGrid.reset();
    xStatement = CountedRef<TbxStatementObject>();
    Pump();
    ContentTest::TearDown();
  }

  // A table T (ID Smallint, NAME text 20, AGE Integer) of n rows.
  void MakeTable(int32_t nRows) {
    std::unique_ptr<TbeTableDescriptor> pTable(pShop->NewTableDescriptor());
    ASSERT_TRUE(pTable->CreateDefinition("T"));
    const auto Add = [&](const char* pName, uint16_t nType, uint32_t nSize, uint8_t nScale,
                         bool bNullable) {
      EngineColumn a;
      a.aName = pName;
      a.nType = nType;
      a.nSize = nSize;
      a.nScale = nScale;
      a.nFlags = bNullable ? TBE_COLUMN_NULLABLE : 0;
      pTable->GetColumns()->push_back(a);
    };
    Add("ID", TBE_TYPE_NUMERIC, 4, 0, true);
    Add("NAME", TBE_TYPE_CHAR, 20, 0, false);
    Add("AGE", TBE_TYPE_NUMERIC, 9, 0, true);
    ASSERT_TRUE(pTable->Apply());
    std::string aSql;
    for (int32_t n = 0; n < nRows; ++n) {
      aSql += aSql.empty() ? "INSERT INTO T VALUES " : ",";
      aSql += "(" + std::to_string(n) + ",'N" + std::to_string(n) + "'," +
              std::to_string(20 + n) + ")";
      if (nRows < 100 || aSql.size() > 4000 || n + 1 == nRows) {
        ASSERT_TRUE(pShop->ExecuteNative(aSql));
        aSql.clear();
      }
    }
  }

  RecordingGrid& Open(bool bEdit, const char* pSql = "SELECT * FROM T", int32_t nRows = 5) {
    xStatement = CountedRef<TbxStatementObject>(
        new TbxStatementObject(pShop, pSql, TBX_STATEMENT_SQL, "T", false));
    xStatement->SetEditableMode(bEdit);
    pGrid = std::make_unique<RecordingGrid>(&MainWindow(), xStatement.Get());
    RecordingGrid& r = *pGrid;
    const int32_t nBar = win16::GetSystemMetrics(win16::SM_CYHSCROLL);
    r.SetPositionAndSize(Point(0, 0), Size(500, r.GetHeaderHeight() +
                                                    nRows * r.GetDataRowHeight() + nBar + 4));
    r.Show();
    r.GrabFocus();
    Pump();
    r.aMoves.clear();
    return r;
  }

  // The values of T's rows read through a fresh engine cursor, "ID NAME AGE" each.
  std::vector<std::string> ReadBack() {
    std::vector<std::string> a;
    std::unique_ptr<TbeCursor> p(pShop->NewCursor(true, 0, TBE_CURSOR_READONLY));
    if (!p || !p->Open("SELECT ID, NAME, AGE FROM T ORDER BY NAME")) return a;
    while (p->Move(TBE_MOVE_NEXT, 1)) {
      const TbeRowRef x = p->GetRow();
      std::string s;
      for (size_t n = 1; n <= 3; ++n)
        s += (n > 1 ? " " : "") + (x->GetValue(n)->IsNull() ? "null" : x->GetValue(n)->GetString());
      a.push_back(s);
    }
    return a;
  }

  static void Key(uint8_t nKey) {
    namespace input = win16::input;
    input::Script({input::KeyDown(nKey), input::KeyUp(nKey)});
    while (input::FeedNext()) Pump();
    Pump();
  }

  // Types the text into the current cell's text window as the user does.
  void TypeIntoCell(const std::string& rText) {
    BrowseMemoCellWindow& rMemo = *pMemo();
    rMemo.GetEngine().SelectAll();
    rMemo.GetEngine().ReplaceSelection(String(rText.c_str()));
    Pump();
  }
  BrowseMemoCellWindow* pMemo() {
    return static_cast<BrowseMemoCellWindow*>(&pGrid->GetController()->GetWindow());
  }

  CountedRef<TbxStatementObject> xStatement;
  std::unique_ptr<RecordingGrid> pGrid;
};

TEST_F(DataGridTest, GridRowsBecomeTheCheapestEngineMoves) {
  MakeTable(600);
  RecordingGrid& r = Open(false);
  struct Case {
    int32_t nFrom, nTo;
    bool bAbsolute;
    uint16_t nBlock;
    std::vector<std::string> aMoves;
    int32_t nCursorRow;
  };
  const Case aCases[] = {
      {0, 10, false, 100, {"4:10"}, 10},
      {10, 3, false, 100, {"4:-7"}, 3},
      {0, 500, true, 100, {"5:501"}, 500},
      {0, 0, false, 100, {}, 0},
      {5, 700, true, 100, {"5:701", "3:1"}, 599},
  };
  for (const Case& c : aCases) {
    xStatement->SetCacheSize(c.nBlock);
    r.PositionCursor(c.nFrom, true);
    r.aMoves.clear();
    EXPECT_EQ(r.PositionCursor(c.nTo, c.bAbsolute), c.nCursorRow) << c.nFrom << "->" << c.nTo;
    EXPECT_EQ(r.aMoves, c.aMoves) << c.nFrom << "->" << c.nTo;
    ASSERT_TRUE(r.GetCurrentRowBuffer());
    EXPECT_EQ(r.GetCurrentRowBuffer()->GetValue(1)->GetInt32(), c.nCursorRow);
  }
  // A backward move that fails falls back to the first record.
  r.PositionCursor(8, true);
  r.aMoves.clear();
  r.nFailRelative = 0;
  EXPECT_EQ(r.PositionCursor(2, false), 0);
  EXPECT_EQ(r.aMoves, (std::vector<std::string>{"4:-6", "2:1"}));
}

TEST_F(DataGridTest, ScrollingMovesByTheHalfBlockRuleAndGrowsTheRowCount) {
  MakeTable(600);
  RecordingGrid& r = Open(false);
  const int32_t nSeen = r.GetRowCount();
  EXPECT_GT(nSeen, 0);
  EXPECT_EQ(r.GetFinalCount(), -1);
  struct Case {
    int32_t nFirst;
    const char* pMove;
  };
  // From the top: 10 rows down moves relatively to the last row shown; a long jump absolutely.
  for (const Case& c : {Case{10, "4:14"}, Case{500, "5:501"}}) {
    r.PositionCursor(0, true);
    r.aMoves.clear();
    r.PrepareRows(5, c.nFirst);
    ASSERT_FALSE(r.aMoves.empty());
    EXPECT_EQ(r.aMoves.back(), c.pMove) << c.nFirst;
    EXPECT_GE(r.GetRowCount(), c.nFirst + 1);
  }
  // A block size of 0 takes every move absolutely.
  xStatement->SetCacheSize(0);
  r.PositionCursor(0, true);
  r.aMoves.clear();
  r.PrepareRows(5, 3);
  EXPECT_EQ(r.aMoves, (std::vector<std::string>{"5:4"}));
  // Reaching the end makes the count final.
  r.PrepareRows(5, 700);
  EXPECT_EQ(r.GetFinalCount(), 600);
  EXPECT_EQ(r.GetRowCount(), 600);
}

TEST_F(DataGridTest, AnEmptyQueryShowsOnlyTheAppendRowInEditMode) {
  MakeTable(0);
  RecordingGrid& r = Open(true);
  EXPECT_TRUE(r.IsEditMode());
  EXPECT_EQ(r.GetRowCount(), 1);
  EXPECT_EQ(r.GetMode(), DATAGRID_MODE_EDIT);
  EXPECT_EQ(r.GetEditRow(), 0);
  RecordingGrid& b = Open(false);
  EXPECT_EQ(b.GetRowCount(), 0);
  EXPECT_EQ(b.GetMode(), DATAGRID_MODE_BROWSE);
}

TEST_F(DataGridTest, TypingIntoTheAppendRowStartsANewRecordAndEscapeDropsIt) {
  MakeTable(3);
  RecordingGrid& r = Open(true);
  ASSERT_EQ(r.GetRowCount(), 4);
  r.GoToRowColumnId(3, 2);
  Pump();
  ASSERT_TRUE(r.IsEditing());
  r.IsRowAvailable(3);
  EXPECT_EQ(r.GetRowIndicator(3), ROWINDICATOR_CURRENTAPPEND);
  TypeIntoCell("Zed");
  EXPECT_TRUE(r.IsNewRecord());
  EXPECT_EQ(r.GetRowCount(), 5);
  r.IsRowAvailable(3);
  EXPECT_EQ(r.GetRowIndicator(3), ROWINDICATOR_MODIFIED);
  r.IsRowAvailable(4);
  EXPECT_EQ(r.GetRowIndicator(4), ROWINDICATOR_APPEND);
  Key(win16::VK_ESCAPE);
  EXPECT_FALSE(r.IsNewRecord());
  EXPECT_EQ(r.GetRowCount(), 4);
  r.IsRowAvailable(3);
  EXPECT_EQ(r.GetRowIndicator(3), ROWINDICATOR_CURRENTAPPEND);
  EXPECT_EQ(ReadBack().size(), 3u);
}

TEST_F(DataGridTest, InsertUpdateAndDeleteReachTheEngine) {
  MakeTable(3);
  RecordingGrid& r = Open(true);
  // Insert: a name in the append row, then the next row writes it.
  r.GoToRowColumnId(3, 2);
  Pump();
  TypeIntoCell("Zed");
  r.GoToRowColumnId(3, 3);
  Pump();
  TypeIntoCell("12.7");
  ASSERT_EQ(r.GetFinalCount(), 3);
  EXPECT_TRUE(r.GoToRowColumnId(4, 2));
  Pump();
  EXPECT_EQ(ReadBack().back(), "null Zed 12");
  // The count was final: it grows with the new record.
  EXPECT_EQ(r.GetFinalCount(), 4);
  // Update: AGE of the first record.
  r.GoToRowColumnId(0, 3);
  Pump();
  TypeIntoCell("-3.9");
  EXPECT_TRUE(r.GoToRowColumnId(1, 3));
  Pump();
  EXPECT_EQ(ReadBack().front(), "0 N0 -3");
  // An emptied number is null.
  TypeIntoCell("");
  EXPECT_TRUE(r.WriteRecord());
  EXPECT_EQ(ReadBack()[1], "1 N1 null");
  // Delete the second record: the grid's cursor loses it and the row goes.
  r.SelectRow(1);
  r.DeleteMarkedRows();
  EXPECT_EQ(r.aMessages, (std::vector<std::string>{"ask delete"}));
  EXPECT_EQ(xStatement->GetCursor()->GetRecordCount(), 3);
  EXPECT_EQ(r.GetRowCount(), 4);
  EXPECT_EQ(r.GetCellText(1, 2).GetStr(), std::string("N2"));
}

TEST_F(DataGridTest, RefusedNumbersAndRequiredFields) {
  MakeTable(2);
  RecordingGrid& r = Open(true);
  r.GoToRowColumnId(0, 1);
  Pump();
  for (const char* p : {"abc", "40000", "1e400"}) {
    r.aMessages.clear();
    TypeIntoCell(p);
    EXPECT_FALSE(r.SaveCell()) << p;
    EXPECT_EQ(r.aMessages, (std::vector<std::string>{"15600 ID"})) << p;
  }
  // Each integer subtype keeps its range; a Byte never wraps (300 is not stored as 44).
  const uint32_t nSubtype = r.GetColumnInfos()[0].nSubtype;
  struct Range {
    uint32_t nSubtype;
    const char* pText;
    bool bTaken;
  };
  for (const Range& c : {Range{NUMERIC_BYTE, "300", false}, Range{NUMERIC_BYTE, "-1", false},
                         Range{NUMERIC_BYTE, "255", true}, Range{NUMERIC_BYTE, "12.7", true},
                         Range{NUMERIC_SMALLINT, "-32769", false},
                         Range{NUMERIC_INTEGER, "2147483648", false},
                         Range{NUMERIC_INTEGER, "-2147483648", true}}) {
    r.GetColumnInfos()[0].nSubtype = c.nSubtype;
    r.aMessages.clear();
    TypeIntoCell(c.pText);
    EXPECT_EQ(r.SaveCell(), c.bTaken) << c.nSubtype << " " << c.pText;
    EXPECT_EQ(r.aMessages.empty(), c.bTaken) << c.pText;
  }
  r.GetColumnInfos()[0].nSubtype = nSubtype;
  TypeIntoCell("7");
  EXPECT_TRUE(r.SaveCell());
  // NAME is required: a new record without it is refused and the cursor sent to it.
  r.GetColumnInfos()[1].bRequired = true;
  r.GetColumnInfos()[0].nType = 9;  // an automatic value is never reported
  r.GetColumnInfos()[0].bRequired = true;
  r.UndoRecord();
  r.GoToRowColumnId(2, 3);
  Pump();
  TypeIntoCell("9");
  r.aMessages.clear();
  EXPECT_FALSE(r.WriteRecord());
  EXPECT_EQ(r.aMessages, (std::vector<std::string>{"15601 NAME"}));
  EXPECT_EQ(r.GetRequiredColumn(), 2);
  Pump();
  EXPECT_EQ(r.GetCurColumnId(), 2);
  EXPECT_EQ(ReadBack().size(), 2u);
}

TEST_F(DataGridTest, AWriteOrDeleteThatCannotReachItsRowTouchesNoOtherRecord) {
  MakeTable(5);
  RecordingGrid& r = Open(true);
  r.GoToRowColumnId(3, 2);
  Pump();
  TypeIntoCell("Changed");
  r.PositionCursor(0, true);
  r.nFailRelative = 0;
  r.aMessages.clear();
  aDialogs.Expect();
  EXPECT_FALSE(r.WriteRecord());
  EXPECT_TRUE(r.IsRowModified());
  EXPECT_EQ(ReadBack(), (std::vector<std::string>{"0 N0 20", "1 N1 21", "2 N2 22", "3 N3 23",
                                                  "4 N4 24"}));
  // Undone while its row cannot be reached: the typed values go, and no other record's
  // values are taken for this one's.
  r.UndoRecord();
  EXPECT_FALSE(r.IsRowModified());
  EXPECT_NE(Str(r.GetEditText(2)), "Changed");
  // Deleting rows 1 and 3 with the moves failing after the first delete.
  r.nFailRelative = -1;
  r.PositionCursor(0, true);
  r.SelectRow(1);
  r.SelectRow(3);
  r.nFailRelative = 1;
  aDialogs.Expect();
  r.DeleteMarkedRows();
  EXPECT_EQ(xStatement->GetCursor()->GetRecordCount(), 4);
  EXPECT_EQ(r.GetRowCount(), 5);
}

TEST_F(DataGridTest, DeletingTheLastAndEveryRecord) {
  MakeTable(3);
  RecordingGrid& r = Open(true);
  r.SelectRow(2);
  r.DeleteMarkedRows();
  EXPECT_EQ(r.GetCursorRow(), 1);
  EXPECT_EQ(r.GetRowCount(), 3);
  r.SelectAll();
  r.DeleteMarkedRows();
  EXPECT_EQ(xStatement->GetCursor()->GetRecordCount(), 0);
  EXPECT_EQ(r.GetRowCount(), 1);
  EXPECT_EQ(r.GetCurrentRowBuffer(), r.GetAppendRowBuffer());
}

TEST_F(DataGridTest, TheNavigationPartsFollowTheRow) {
  MakeTable(3);
  RecordingGrid& r = Open(true);
  r.PressNavButton(DATANAV_LAST);
  ASSERT_EQ(r.GetFinalCount(), 3);
  struct Case {
    int32_t nRow;
    bool bFirst, bPrevious, bNext, bLast, bNew, bPosition;
  };
  for (const Case& c : {Case{0, false, false, true, true, true, true},
                        Case{1, true, true, true, true, true, true},
                        Case{2, true, true, true, false, true, true},
                        Case{3, true, true, false, true, false, true}}) {
    r.MoveToRow(c.nRow);
    Pump();
    r.UpdateAllStates();
    EXPECT_EQ(r.GetNavButton(DATANAV_FIRST).IsEnabled(), c.bFirst) << c.nRow;
    EXPECT_EQ(r.GetNavButton(DATANAV_PREVIOUS).IsEnabled(), c.bPrevious) << c.nRow;
    EXPECT_EQ(r.GetNavButton(DATANAV_NEXT).IsEnabled(), c.bNext) << c.nRow;
    EXPECT_EQ(r.GetNavButton(DATANAV_LAST).IsEnabled(), c.bLast) << c.nRow;
    EXPECT_EQ(r.GetNavButton(DATANAV_NEW).IsEnabled(), c.bNew) << c.nRow;
    EXPECT_EQ(r.GetPositionField().IsEnabled(), c.bPosition) << c.nRow;
  }
}

TEST_F(DataGridTest, TheCountTextAndTypedRecordNumbers) {
  MakeTable(600);
  RecordingGrid& r = Open(false);
  EXPECT_EQ(Str(r.GetCountText().GetText()), "0/?");
  r.SelectAll();
  EXPECT_EQ(Str(r.GetCountText().GetText()), "?/?");
  r.ClearSelection();
  // Next on the last known row with an unknown count tries a move; typed numbers below 1 beep.
  r.GoToRow(0);
  for (const char* p : {"0", "-1", "abc"}) {
    r.aMoves.clear();
    r.GetPositionField().SetText(String(p));
    r.GoToTypedRecord();
    EXPECT_TRUE(r.aMoves.empty()) << p;
    Pump();
    EXPECT_EQ(r.GetCurRow(), 0) << p;
  }
  r.GetPositionField().SetText(String("42"));
  r.GoToTypedRecord();
  Pump();
  EXPECT_EQ(r.GetCurRow(), 41);
  r.GetPositionField().SetText(String("99999999999"));
  r.GoToTypedRecord();
  Pump();
  EXPECT_EQ(r.GetCurRow(), 41);
  EXPECT_EQ(Str(r.GetPositionField().GetText()), "42");
  r.PressNavButton(DATANAV_LAST);
  EXPECT_EQ(Str(r.GetCountText().GetText()), "0/600");
  EXPECT_EQ(r.GetCurRow(), 599);
}

TEST_F(DataGridTest, TheAppendRowIsNotCountedAmongTheSelected) {
  MakeTable(3);
  RecordingGrid& r = Open(true);
  r.PressNavButton(DATANAV_LAST);
  r.SelectAll();
  EXPECT_EQ(Str(r.GetCountText().GetText()), "3/3");
}

TEST_F(DataGridTest, NextWithAnUnknownCountTriesAMoveFirst) {
  MakeTable(600);
  RecordingGrid& r = Open(false);
  r.GoToRow(0);
  r.aMoves.clear();
  r.PressNavButton(DATANAV_NEXT);
  Pump();
  EXPECT_EQ(r.GetCurRow(), 1);
  EXPECT_EQ(r.aMoves.front(), "4:1");
}

}  // namespace
