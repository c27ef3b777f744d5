// The grid tests' owner: an edit browse box over a small table in memory whose five columns
// are edited by the five kinds of cell (1 a text cell, 2 a check box, 3 an edit list cell,
// 4 a memo list cell, 5 a plain edit), recording what it is asked as text; and a fixture that
// shows it on the main window with the module loaded for its resources.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/systemwindow.h"
#include "controls/edit.h"
#include "core/tbxmodule.h"
#include "tbxfixture.h"
#include "views/grid/celleditview.h"
#include "views/grid/checkboxcellcontroller.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editbrowsebox.h"
#include "views/grid/editcellcontroller.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listboxcellcontroller.h"
#include "views/grid/listcellpopuplist.h"
#include "views/grid/memocellcontroller.h"
#include "views/grid/memocellwindow.h"
#include "views/grid/memolistcellcontroller.h"
#include "views/grid/memolistcellwindow.h"
#include "win16.h"

namespace gridtest {

using Log = std::vector<std::string>;

// Column ids of the grid. They must stay contiguous from kText to kEdit because the constructor
// inserts the data columns by counting through them; id 0 is left for the handle column.
enum : uint16_t { kText = 1, kCheck = 2, kList = 3, kMemoList = 4, kEdit = 5 };

// The contents of one table row, one member for each data column in id order. The constructor
// fills it by position, so reordering the members would put values into the wrong columns.
struct Row {
  std::string aText;
  bool bCheck = false;
  std::string aList;
  std::string aMemoList;
  std::string aEdit;
};

// Copies by length, so a zero byte inside the text survives into the std::string.
inline std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Answers the edit browse box's callbacks from plain members: a test sets the result flags, the
// read-only row or the indicators, drives the grid, and then compares aLog with the calls it
// expects. Callbacks that log append one line each, in the order in which the grid makes them.
class TestGrid final : public EditBrowseBox {
 public:
  static constexpr uint16_t kMode = BROWSE_HANDLECOLUMN | BROWSE_COLUMNSELECTION |
                                    BROWSE_MULTISELECTION | BROWSE_HANDLESELECTION | BROWSE_CURSOR;

  // The cell windows are children of the data window, which the base class has to provide before
  // the members are built. Each controller is then handed its finished window.
  explicit TestGrid(Window* pOwner, int32_t nRows)
      : EditBrowseBox(pOwner, 0, kMode),
        aMemo(&GetDataWindow(), 0),
        aCheck(&GetDataWindow(), 0),
        aList(&GetDataWindow(), 0),
        aMemoList(&GetDataWindow(), 0),
        aEdit(&GetDataWindow(), 0),
        xMemo(new MemoCellController(&aMemo)),
        xCheck(new CheckBoxCellController(&aCheck)),
        xList(new ListBoxCellController(&aList)),
        xMemoList(new MemoListCellController(&aMemoList)),
        xEdit(new EditCellController(&aEdit)) {
    // The casts give the braced list a single element type, which a range-for over it needs.
    for (Window* p : {static_cast<Window*>(&aMemo), static_cast<Window*>(&aCheck),
                      static_cast<Window*>(&aList), static_cast<Window*>(&aMemoList),
                      static_cast<Window*>(&aEdit)})
      p->Enable(false);
    for (const char* p : {"Red", "Green", "Blue"}) {
      aList.GetListBox().InsertEntry(String(p));
      aMemoList.GetListBox().InsertEntry(String(p));
    }
    // Row 3, for example, becomes "text 3", checked, "Green", "Blue", "edit 3"; the even rows are
    // unchecked.
    for (int32_t n = 0; n < nRows; ++n) {
      const std::string a = std::to_string(n);
      aRows.push_back({"text " + a, n % 2 == 1, "Green", "Blue", "edit " + a});
    }
    InsertHandleColumn(13);
    for (uint16_t n = kText; n <= kEdit; ++n)
      InsertDataColumn(n, String(("C" + std::to_string(n)).c_str()), 60);
    // Announced only after aRows is filled, since the grid may ask for cells from here on.
    if (nRows) RowInserted(0, nRows);
  }

  // Logs before deciding, so a request for a read-only cell shows up in aLog too. Null means that
  // the cell has no editor, as for nReadOnlyRow and for any id outside the five columns.
  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) override {
    aLog.push_back("controller " + std::to_string(nRow) + ":" + std::to_string(nColumnId));
    if (nRow == nReadOnlyRow) return nullptr;
    switch (nColumnId) {
      case kText: return xMemo.Get();
      case kCheck: return xCheck.Get();
      case kList: return xList.Get();
      case kMemoList: return xMemoList.Get();
      case kEdit: return xEdit.Get();
      default: return nullptr;
    }
  }
  // Loads the row's value into the cell window directly and ignores the controller passed in. nRow
  // must not be negative.
  void InitCell(CellController&, int32_t nRow, uint16_t nColumnId) override {
    // A row past the end is created empty: with 20 rows, asking for row 20 grows the table to 21.
    // This has to come before the reference below is taken, because resizing can move the rows.
    if (static_cast<size_t>(nRow) >= aRows.size()) aRows.resize(static_cast<size_t>(nRow) + 1);
    const Row& r = aRows[static_cast<size_t>(nRow)];
    switch (nColumnId) {
      case kText: aMemo.SetText(String(r.aText.c_str())); break;
      case kCheck:
        aCheck.SetState(r.bCheck);
        aCheck.bSavedState = r.bCheck;
        break;
      // SetText comes first and the flag is cleared after it, so that loading a value doesn't
      // count as an edit by the user.
      case kList: aList.GetEdit().SetText(String(r.aList.c_str())); aList.GetEdit().ClearModifyFlag(); break;
      case kMemoList: aMemoList.GetMemo().SetText(String(r.aMemoList.c_str())); break;
      case kEdit: aEdit.SetText(String(r.aEdit.c_str())); aEdit.ClearModifyFlag(); break;
      default: break;
    }
  }
  // Only records the request and gives the preset answer. The edited value is not copied into
  // aRows, so a later InitCell shows the old one again.
  bool SaveCell() override {
    aLog.push_back("save " + std::to_string(GetEditRow()) + ":" + std::to_string(GetEditColumnId()));
    return bSaveResult;
  }
  bool CommitOnLeave(uint16_t nFlags) override {
    aLog.push_back("commit " + std::to_string(nFlags));
    return bCommitResult;
  }
  // The flag can force a modified row but can't hide a modification that the base class reports.
  bool IsRowModified() const override { return bRowModified || EditBrowseBox::IsRowModified(); }
  void CellChanged() override {
    aLog.push_back("changed " + std::to_string(GetEditRow()) + ":" +
                   std::to_string(GetEditColumnId()));
  }
  void CellDeactivated(CellController*, int32_t nRow, uint16_t nColumnId) override {
    aLog.push_back("deactivated " + std::to_string(nRow) + ":" + std::to_string(nColumnId));
  }
  // Widths grow with the row, 10 for row 0 and 50 for row 4, so a test can tell from a fitted
  // width which rows were measured.
  int32_t CellTextWidth(int32_t nRow, uint16_t) const override {
    ++nWidthAsked;
    return 10 * (nRow + 1);
  }
  // Rows without an entry, negative ones included, get indicator 0, so aIndicators may be shorter
  // than the table.
  uint16_t GetRowIndicator(int32_t nRow) const override {
    return nRow >= 0 && static_cast<size_t>(nRow) < aIndicators.size() ? aIndicators[static_cast<size_t>(nRow)] : 0;
  }
  void DrawCell(OutputDevice&, const Rectangle&, uint16_t) override {}
  // Focus changes are logged only on demand, which keeps them out of the expected logs of other
  // tests.
  void FocusEntered() override {
    if (bLogFocus) aLog.push_back("focus entered");
  }
  void FocusLeft() override {
    if (bLogFocus) aLog.push_back("focus left");
  }

  // Gives row and column id in the form the log lines use, such as "2:3".
  std::string Cursor() const {
    return std::to_string(GetCurRow()) + ":" + std::to_string(GetCurColumnId());
  }

  MemoCellWindow aMemo;
  CheckBoxCellWindow aCheck;
  EditListCellWindow aList;
  MemoListCellWindow aMemoList;
  Edit aEdit;
  // Declared after the windows they work on: members are built in order and destroyed in reverse,
  // so these references are released while the windows still exist.
  CountedRef<MemoCellController> xMemo;
  CountedRef<CheckBoxCellController> xCheck;
  CountedRef<ListBoxCellController> xList;
  CountedRef<MemoListCellController> xMemoList;
  CountedRef<EditCellController> xEdit;
  std::vector<Row> aRows;
  std::vector<uint16_t> aIndicators;
  Log aLog;
  bool bSaveResult = true;
  bool bCommitResult = true;
  bool bRowModified = false;
  bool bLogFocus = false;
  int32_t nReadOnlyRow = -1;
  mutable int32_t nWidthAsked = 0;
};

class GridTest : public TbxTest {
 protected:
  static constexpr int32_t kVisibleRows = 5;

  void SetUp() override {
    TbxTest::SetUp();
    TbxModuleBase::SetSlotModule(new TbxModule(nullptr, nullptr));
  }
  void TearDown() override {
    // The grid is a child of the main window, so it goes before the base fixture is torn down, and
    // the messages its destruction leaves are handled first.
    pGrid.reset();
    Pump();
    TbxTest::TearDown();
  }

  // The returned reference holds until the next Make or TearDown, as pGrid owns the grid.
  TestGrid& Make(int32_t nRows = 20, int32_t nVisibleRows = kVisibleRows) {
    pGrid = std::make_unique<TestGrid>(&MainWindow(), nRows);
    TestGrid& r = *pGrid;
    const int32_t nBar = win16::GetSystemMetrics(win16::SM_CYHSCROLL);
    // The height adds header, rows and horizontal scroll bar, so the bar doesn't take space from
    // the requested rows.
    r.SetPositionAndSize(Point(0, 0), Size(400, r.GetHeaderHeight() +
                                                    nVisibleRows * r.GetDataRowHeight() + nBar));
    r.Show();
    r.GrabFocus();
    Pump();
    // Drops what showing and focusing logged, so a test starts with an empty log.
    r.aLog.clear();
    return r;
  }

  // Feeds the steps through the machine's script, every message handled after each.
  static void Feed(std::initializer_list<win16::input::Step> aSteps) {
    win16::input::Script(aSteps);
    while (win16::input::FeedNext()) Pump();
    Pump();
  }
  static void Key(uint8_t nKey, uint8_t nModifier = 0) {
    namespace input = win16::input;
    // The modifier goes down in a feed of its own and is released only after the key, so it is
    // held while the key's messages are handled.
    if (nModifier) Feed({input::KeyDown(nModifier)});
    Feed({input::KeyDown(nKey), input::KeyUp(nKey)});
    if (nModifier) Feed({input::KeyUp(nModifier)});
  }
  // Letters are sent by their upper-case code, which is their virtual key code: 'a' becomes 0x41.
  // No shift is pressed, so "a" and "A" give the same keystroke. Characters other than letters,
  // digits and the space don't match their key codes.
  static void Type(const std::string& rText) {
    for (char c : rText) Key(static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  // A click in the middle of a cell.
  void ClickCell(int32_t nRow, uint16_t nColumnId) {
    // Needs a grid from Make, and a cell whose middle is visible in the data window.
    const Rectangle a = pGrid->GetFieldRect(nRow, nColumnId);
    win16::POINT aAt{static_cast<win16::INT>(a.Center().X()),
                     static_cast<win16::INT>(a.Center().Y())};
    // The cell rectangle is in the data window's coordinates, while the script takes screen
    // positions.
    win16::ClientToScreen(pGrid->GetDataWindow().GetWindowHandle(), &aAt);
    namespace input = win16::input;
    Feed({input::Down(aAt.x, aAt.y), input::Up(aAt.x, aAt.y), input::Wait(1000)});
  }
  static size_t Beeps() { return win16::input::Beeps().size(); }

  std::unique_ptr<TestGrid> pGrid;
};

}  // namespace gridtest
