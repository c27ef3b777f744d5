// The data grid's cells: which controller a cell gets by the grid's state and the column's
// field type, and how it is filled: the check box from the value, the text cell with its
// alignment, its editing text, its maximum length and its read-only state from the engine
// column.
#include "gridtest.h"
#include "tbeengine.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/datacellbinding.h"
#include "views/grid/datacellsource.h"
#include "views/grid/fielddatadragsource.h"

namespace {

using namespace gridtest;

// One object plays both the data source and the drag source. Column ids are ignored, so each
// column shows the same type, value and text, and a test sets up a cell by changing the fields
// before it calls the binding.
struct FakeSource final : DataCellSource, FieldDataDragSource {
  bool IsEditMode() const override { return bEdit; }
  bool IsCursorOpen() const override { return bOpen; }
  bool HasCurrentRecord() const override { return bRecord; }
  bool IsCurrentRecordDeleted() const override { return bDeleted; }
  uint16_t GetFieldType(uint16_t) const override { return nType; }
  uint16_t GetFieldAlignment(uint16_t) const override { return nAlign; }
  const TbeValue* GetCurrentValue(uint16_t) const override { return &aValue; }
  const EngineColumn* GetEngineColumn(uint16_t) const override { return &aColumn; }
  String GetEditText(uint16_t) const override { return String(aText.c_str()); }
  void StartFieldDataDrag(int32_t nRow, uint16_t nColumnId) override {
    aDrags.push_back(std::to_string(nRow) + ":" + std::to_string(nColumnId));
  }

  bool bEdit = true, bOpen = true, bRecord = true, bDeleted = false;
  uint16_t nType = DATACELL_TYPE_TEXT;
  uint16_t nAlign = 0;
  TbeValue aValue;
  EngineColumn aColumn;
  std::string aText = "value";
  std::vector<std::string> aDrags;
};

class BindingTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Make();
    // The binding works on the grid, so Make has to run first. The source is passed twice, once
    // for each interface it implements.
    pCells = std::make_unique<DataCellBinding>(*pGrid, aSource, aSource);
    aSource.aColumn.nFlags = TBE_COLUMN_UPDATABLE;
    aSource.aColumn.nSize = 10;
  }
  void TearDown() override {
    // The binding refers to the fixture's grid and is destroyed before the base class tears down.
    pCells.reset();
    GridTest::TearDown();
  }
  FakeSource aSource;
  std::unique_ptr<DataCellBinding> pCells;
};

TEST_F(BindingTest, TheControllerFollowsTheFieldTypeAndOnlyAnEditedRecordHasOne) {
  struct Case {
    bool bEdit, bRecord, bDeleted;
    uint16_t nType;
    int nExpected;  // 0 none, 1 check box, 2 text cell
  };
  // The first five cases differ only in type: the boolean type alone gets the check box, while 2,
  // 5 and 0 share the text cell. Each of the last three breaks one condition: no edit mode, no
  // current record, a deleted record.
  const Case aCases[] = {
      {true, true, false, DATACELL_TYPE_BOOLEAN, 1}, {true, true, false, DATACELL_TYPE_TEXT, 2},
      {true, true, false, 2, 2},                     {true, true, false, 5, 2},
      {true, true, false, 0, 2},                     {false, true, false, DATACELL_TYPE_BOOLEAN, 0},
      {true, false, false, DATACELL_TYPE_TEXT, 0},   {true, true, true, DATACELL_TYPE_TEXT, 0},
  };
  for (const Case& c : aCases) {
    aSource.bEdit = c.bEdit;
    aSource.bRecord = c.bRecord;
    aSource.bDeleted = c.bDeleted;
    aSource.nType = c.nType;
    CellController* p = pCells->ControllerForCell(0, 1);
    // Pointers are compared, so the binding must hand out its own lasting controllers and not new
    // ones.
    CellController* pExpected = c.nExpected == 1   ? &pCells->GetCheckBoxController()
                                : c.nExpected == 2 ? &pCells->GetMemoController()
                                                   : nullptr;
    EXPECT_EQ(p, pExpected) << c.bEdit << c.bRecord << c.bDeleted << " type " << c.nType;
  }
}

TEST_F(BindingTest, ACheckBoxTakesTheValueAndIsReadOnlyUnlessTheColumnIsUpdatable) {
  aSource.nType = DATACELL_TYPE_BOOLEAN;
  aSource.aValue.SetBool(true);
  CheckBoxCellWindow& r = pCells->GetCheckBox();
  pCells->InitCell(pCells->GetCheckBoxController(), 0, 1);
  EXPECT_TRUE(r.GetState());
  // Filling also saves the state, so a box just set to true does not count as changed by the user.
  EXPECT_EQ(r.bSavedState, 1);
  EXPECT_FALSE(pCells->GetCheckBoxController().HasChanged());
  EXPECT_EQ(r.bReadOnly, 0);
  // The box is still checked from the fill above, so a null value must actively clear it. The
  // flags now lack TBE_COLUMN_UPDATABLE, which makes the cell read-only.
  aSource.aValue.SetNull();
  aSource.aColumn.nFlags = TBE_COLUMN_NULLABLE;
  pCells->InitCell(pCells->GetCheckBoxController(), 0, 1);
  EXPECT_FALSE(r.GetState());
  EXPECT_EQ(r.bReadOnly, 1);
  // A closed cursor fills nothing.
  aSource.bOpen = false;
  // The value is true while the box is unchecked, so a fill despite the closed cursor would show.
  aSource.aValue.SetBool(true);
  pCells->InitCell(pCells->GetCheckBoxController(), 0, 1);
  EXPECT_FALSE(r.GetState());
}

TEST_F(BindingTest, TheTextCellTakesAlignmentTextLimitAndReadOnlyState) {
  BrowseMemoCellWindow& r = pCells->GetMemo();
  struct Case {
    uint16_t nType, nAlign;
    uint32_t nLength;
    uint8_t nFlags;
    bool bEdit;
    uint16_t nEngineAlign, nMax;
    uint8_t bReadOnly;
  };
  // Alignments 0 and 1 both give left, 2 centre and 3 right. A size of 0 becomes the limit 0xFFFF,
  // and so does 70000, which a plain cut to 16 bits would turn into 4464. Type 2 ignores its size
  // of 10 and also gets 0xFFFF. Read-only comes from a column that is not updatable or from a grid
  // outside edit mode.
  const Case aCases[] = {
      {DATACELL_TYPE_TEXT, 0, 10, TBE_COLUMN_UPDATABLE, true, CELLEDIT_ALIGN_LEFT, 10, 0},
      {DATACELL_TYPE_TEXT, 2, 40, TBE_COLUMN_UPDATABLE, true, CELLEDIT_ALIGN_CENTER, 40, 0},
      {DATACELL_TYPE_TEXT, 3, 0, TBE_COLUMN_UPDATABLE, true, CELLEDIT_ALIGN_RIGHT, 0xFFFF, 0},
      {DATACELL_TYPE_TEXT, 1, 0xFFFF, 0, true, CELLEDIT_ALIGN_LEFT, 0xFFFF, 1},
      {DATACELL_TYPE_TEXT, 0, 0xFFFE, TBE_COLUMN_UPDATABLE, false, CELLEDIT_ALIGN_LEFT, 0xFFFE, 1},
      {DATACELL_TYPE_TEXT, 0, 70000, TBE_COLUMN_UPDATABLE, true, CELLEDIT_ALIGN_LEFT, 0xFFFF, 0},
      {2, 3, 10, TBE_COLUMN_UPDATABLE | TBE_COLUMN_NULLABLE, true, CELLEDIT_ALIGN_RIGHT, 0xFFFF, 0},
  };
  // One text cell is refilled throughout, so each fill must replace all that the previous one
  // left: the fifth case makes it read-only and the sixth must make it writable again.
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nLength);
    aSource.nType = c.nType;
    aSource.nAlign = c.nAlign;
    aSource.aColumn.nSize = c.nLength;
    aSource.aColumn.nFlags = c.nFlags;
    aSource.bEdit = c.bEdit;
    // Neighbouring cases have different sizes and so different texts, which exposes text left from
    // the case before.
    aSource.aText = "text of " + std::to_string(c.nLength);
    pCells->InitCell(pCells->GetMemoController(), 0, 1);
    EXPECT_EQ(r.GetEngine().GetAlignment(), c.nEngineAlign);
    EXPECT_EQ(Str(r.GetText()), aSource.aText);
    EXPECT_FALSE(r.GetEngine().IsModified());
    EXPECT_EQ(r.nMaxTextLen, c.nMax);
    EXPECT_EQ(r.bReadOnly, c.bReadOnly);
  }
}

TEST_F(BindingTest, ADragStartedInTheTextCellDragsTheCurrentCell) {
  // The text cell was never filled for this position, so the "3:2" expected below can come only
  // from the grid's cursor.
  ASSERT_TRUE(pGrid->GoToRowColumnId(3, kCheck));
  CommandEvent aDrag;
  aDrag.nCommand = COMMAND_STARTDRAG;
  aDrag.bMouseEvent = 1;
  pCells->GetMemo().Command(aDrag);
  // A command other than the start of a drag must add no entry, hence the single one expected.
  CommandEvent aMenu;
  aMenu.nCommand = COMMAND_CONTEXTMENU;
  pCells->GetMemo().Command(aMenu);
  EXPECT_EQ(aSource.aDrags, (std::vector<std::string>{"3:2"}));
}

}  // namespace
