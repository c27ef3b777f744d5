// The document grid's slots: their enabling by the grid's state, the save question before a
// slot runs, sorting and filtering by rewriting the statement, the selection sent to other
// modules through the dispatcher, and the save, undo and edit-mode items served by the grid's
// own tool box in a floating window or by the framework when docked.
#include <memory>
#include <string>
#include <vector>

#include "app/floatingwindow.h"
#include "controls/toolbox.h"
#include "docgridtest.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemstate.h"
#include "kotlib/sharednumberlist.h"
#include "kotlib/sharedstringlistitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/request.h"
#include "views/grid/browseslotinterceptor.h"
#include "views/grid/designundoaction.h"

namespace {

using namespace docgridtest;

class DocSlotTest : public DocGridTest {
 protected:
  // Types the text into the current cell's text window as the user does.
  void TypeIntoCell(const std::string& rText) {
    Pump();
    ASSERT_TRUE(pGrid->GetController());
    BrowseMemoCellWindow& rMemo = pGrid->GetCells().GetMemo();
    rMemo.GetEngine().SelectAll();
    rMemo.GetEngine().ReplaceSelection(String(rText.c_str()));
    Pump();
  }
  // The names of T's rows read through a fresh engine cursor.
  std::vector<std::string> Names() {
    std::vector<std::string> a;
    std::unique_ptr<TbeCursor> p(pShop->NewCursor(true, 0, TBE_CURSOR_READONLY));
    if (!p || !p->Open("SELECT NAME FROM T ORDER BY ID")) return a;
    while (p->Move(TBE_MOVE_NEXT, 1)) a.push_back(p->GetRow()->GetValue(1)->GetString());
    return a;
  }
  // The grid's texts of a column, row by row (the append row left out).
  std::vector<std::string> Column(uint16_t nColumn) {
    std::vector<std::string> a;
    const int32_t nRows = pGrid->GetRowCount() - (pGrid->IsEditMode() ? 1 : 0);
    for (int32_t n = 0; n < nRows; ++n) a.push_back(Str(pGrid->GetCellText(n, nColumn)));
    return a;
  }
  std::string States() {
    std::string a;
    for (const int nSlot : {5505, 5701, 12221, 12222, 12223, 12226, 12227, 12234})
      a += pGrid->GetState(static_cast<uint16_t>(nSlot)) ? '1' : '0';
    return a;
  }
};

TEST_F(DocSlotTest, EachSlotIsEnabledByTheGridsState) {
  MakeTable("T", 300);
  TestDocGrid& r = Open("T", true, "SELECT * FROM T");
  // States of: save, undo, remove, sort up, sort down, auto filter, count all, refresh.
  EXPECT_EQ(States(), "00000011");  // no current column; the count is not final yet
  ASSERT_TRUE(r.GoToRowColumnId(0, 2));
  EXPECT_EQ(States(), "00011111");
  TypeIntoCell("Zed");
  EXPECT_EQ(States(), "11011111");
  r.Execute(DOCGRID_SLOT_COUNTALL, nullptr);  // the question answers Yes: the record is written
  EXPECT_EQ(r.aLog, (std::vector<std::string>{"ask save"}));
  EXPECT_EQ(r.GetFinalCount(), 300);
  EXPECT_EQ(States(), "00011101");
  // Sorted: the order can be removed. A join cannot be rewritten.
  ASSERT_TRUE(r.GoToRowColumnId(0, 2));
  ASSERT_TRUE(r.GetCurrentRecordBuffer());
  r.Execute(DOCGRID_SLOT_SORTDOWN, nullptr);
  EXPECT_NE(Str(xStatement->GetStatement()).find("ORDER BY"), std::string::npos);
  ASSERT_TRUE(r.GoToRowColumnId(0, 2));
  EXPECT_EQ(States().substr(2, 4), "1111");
  TestDocGrid& rJoin = Open("T", false, "SELECT T.ID FROM T, PEOPLE");
  ASSERT_TRUE(rJoin.GoToRowColumnId(0, 1));
  EXPECT_EQ(States().substr(2, 4), "0000");
}

TEST_F(DocSlotTest, TheSaveQuestionComesBeforeRefreshSaveAndUndo) {
  struct Case {
    uint16_t nSlot;
    int16_t nAnswer;
    bool bModifiedAfter;
    std::string aFirstName;  // in the table afterwards
  };
  const Case aCases[] = {
      {DOCGRID_SLOT_REFRESH, RET_CANCEL, true, "N0"}, {DOCGRID_SLOT_REFRESH, RET_NO, false, "N0"},
      {DOCGRID_SLOT_REFRESH, RET_YES, false, "Zed"},  {DOCGRID_SLOT_SAVE, RET_CANCEL, true, "N0"},
      {DOCGRID_SLOT_SAVE, RET_NO, false, "Zed"},      {DOCGRID_SLOT_SAVE, RET_YES, false, "Zed"},
      {DOCGRID_SLOT_UNDO, RET_CANCEL, true, "N0"},    {DOCGRID_SLOT_UNDO, RET_NO, false, "N0"},
      {DOCGRID_SLOT_UNDO, RET_YES, false, "Zed"},
  };
  MakeTable("T", 3);
  for (const Case& c : aCases) {
    ASSERT_TRUE(pShop->ExecuteNative("UPDATE T SET NAME = 'N0' WHERE ID = 0"));
    TestDocGrid& r = Open("T", true, "SELECT * FROM T");
    ASSERT_TRUE(r.GoToRowColumnId(0, 2));
    TypeIntoCell("Zed");
    ASSERT_TRUE(r.IsRowModified());
    r.nAskAnswer = c.nAnswer;
    r.aLog.clear();
    r.Execute(c.nSlot, nullptr);
    EXPECT_EQ(r.aLog, (std::vector<std::string>{"ask save"})) << c.nSlot << " " << c.nAnswer;
    EXPECT_EQ(r.IsRowModified(), c.bModifiedAfter) << c.nSlot << " " << c.nAnswer;
    EXPECT_EQ(Names().front(), c.aFirstName) << c.nSlot << " " << c.nAnswer;
  }
}

TEST_F(DocSlotTest, SortKeepsTheFilterAndRemoveDropsBoth) {
  MakeTable("T", 5, {"Rome", "", "Oslo", "", "Bonn"});
  ASSERT_TRUE(pShop->ExecuteNative("UPDATE T SET ID = NULL WHERE CITY = ''"));
  TestDocGrid& r = Open("T", false, "SELECT * FROM T");
  // Sort and filter want a current record.
  r.Execute(DOCGRID_SLOT_SORTUP, nullptr);
  EXPECT_EQ(Str(xStatement->GetStatement()), "SELECT * FROM T");
  // The filter on an empty cell is for null.
  ASSERT_TRUE(r.GoToRowColumnId(1, 1));
  r.Execute(DOCGRID_SLOT_AUTOFILTER, nullptr);
  const std::string aFiltered = Str(xStatement->GetStatement());
  EXPECT_NE(aFiltered.find("IS NULL"), std::string::npos) << aFiltered;
  EXPECT_EQ(Column(2), (std::vector<std::string>{"N1", "N3"}));
  ASSERT_TRUE(r.GoToRowColumnId(0, 2));
  r.Execute(DOCGRID_SLOT_SORTDOWN, nullptr);
  const std::string aSorted = Str(xStatement->GetStatement());
  EXPECT_NE(aSorted.find("IS NULL"), std::string::npos) << aSorted;
  EXPECT_NE(aSorted.find("DESC"), std::string::npos) << aSorted;
  EXPECT_EQ(Column(2), (std::vector<std::string>{"N3", "N1"}));
  EXPECT_TRUE(r.GetState(DOCGRID_SLOT_REMOVE));
  r.Execute(DOCGRID_SLOT_REMOVE, nullptr);
  const std::string aPlain = Str(xStatement->GetStatement());
  EXPECT_EQ(aPlain.find("WHERE"), std::string::npos) << aPlain;
  EXPECT_EQ(aPlain.find("ORDER"), std::string::npos) << aPlain;
  EXPECT_EQ(Column(1).size(), 5u);
  EXPECT_FALSE(r.GetState(DOCGRID_SLOT_REMOVE));
}

TEST_F(DocSlotTest, TheColumnSortedByStaysCurrentForTheNextSort) {
  MakeTable("T", 3);
  TestDocGrid& r = Open("T", false, "SELECT * FROM T");
  ASSERT_TRUE(r.GoToRowColumnId(1, 2));
  r.Execute(DOCGRID_SLOT_SORTDOWN, nullptr);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"N2", "N1", "N0"}));
  EXPECT_EQ(r.GetCurColumnId(), 2);
  EXPECT_TRUE(r.GetState(DOCGRID_SLOT_SORTUP));
  r.Execute(DOCGRID_SLOT_SORTUP, nullptr);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"N0", "N1", "N2"}));
}

// Records the record slots as the module that provides them would get them.
class SendRecorder final : public SlotInterceptor {
 public:
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    if (nSlot < DOCGRID_SLOT_SEND_FIRST || nSlot > DOCGRID_SLOT_SEND_LAST) return false;
    std::string a = std::to_string(nSlot);
    for (uint16_t nId : {DOCGRID_ITEM_SOURCE, DOCGRID_ITEM_OBJECT, DOCGRID_ITEM_COMMAND})
      if (const auto* p = rRequest.GetArgOf<StringItem>(nId)) a += " " + Str(p->GetValue());
    const auto* pRows = rRequest.GetArgOf<SharedStringListItem>(DOCGRID_ITEM_ROWS);
    if (!pRows) {
      a += " no item";
    } else if (const SharedNumberList* pList = pRows->GetList()) {
      a += " rows " + std::to_string(pList->Count());
      for (uint32_t n = 0; n < pList->Count() && n < 3; ++n) a += " " + std::to_string(pList->Get(n));
      if (pList->Count() > 3) a += " .. " + std::to_string(pList->Get(pList->Count() - 1));
    } else {
      a += " all";
    }
    aSent.push_back(a);
    return true;
  }
  uint16_t GetState(uint16_t, std::unique_ptr<PoolItem>&) override { return 0; }
  std::vector<std::string> aSent;
};

TEST_F(DocSlotTest, EachSendDeliversItsOwnRowsLater) {
  MakeTable("T", 5);
  SendRecorder aRecorder;
  App().GetDispatcher().RegisterInterceptor(aRecorder);
  TestDocGrid& r = Open("T", false, "SELECT * FROM T");
  const std::string aHead = " Shop T SELECT * FROM T";
  r.SendSelection(12201);  // no selection at all
  r.SelectAll();
  r.SendSelection(12202);
  r.ClearSelection();
  r.SelectRow(0);
  r.SendSelection(12203);
  r.ClearSelection();
  r.SelectRow(2);
  r.SelectRow(4);
  // A request for a send reaches the grid as the state of 12205.
  const UInt16Item aWhich(DOCGRID_SLOT_SEND_REQUEST, 12204);
  r.SlotStateChanged(DOCGRID_SLOT_SEND_REQUEST, ITEM_STATE_SET, &aWhich);
  EXPECT_TRUE(aRecorder.aSent.empty());
  Pump();
  EXPECT_EQ(aRecorder.aSent,
            (std::vector<std::string>{"12201" + aHead + " rows 1 -1", "12202" + aHead + " all",
                                      "12203" + aHead + " rows 1 1",
                                      "12204" + aHead + " rows 2 3 5"}));
  App().GetDispatcher().UnregisterInterceptor(aRecorder);
}

TEST_F(DocSlotTest, ASelectionOfTwentyThousandRowsIsSentWhole) {
  MakeTable("T", 20001);
  SendRecorder aRecorder;
  App().GetDispatcher().RegisterInterceptor(aRecorder);
  TestDocGrid& r = Open("T", false, "SELECT * FROM T");
  r.PressNavButton(DATANAV_LAST);
  ASSERT_EQ(r.GetRowCount(), 20001);
  r.SelectAll();
  r.SelectRow(20000, false);
  ASSERT_EQ(r.GetSelectRowCount(), 20000);
  r.SendSelection(12201);
  Pump();
  EXPECT_EQ(aRecorder.aSent,
            (std::vector<std::string>{"12201 Shop T SELECT * FROM T rows 20000 1 2 3 .. 20000"}));
  App().GetDispatcher().UnregisterInterceptor(aRecorder);
}

TEST_F(DocSlotTest, AFloatingGridServesItsOwnToolBoxADockedOneTheFramework) {
  MakeTable("T", 3);
  for (const bool bFloating : {true, false}) {
    std::unique_ptr<FloatingWindow> pFloat;
    if (bFloating) {
      pFloat = std::make_unique<FloatingWindow>(&MainWindow(), 0);
      pFloat->SetPositionAndSize(Point(0, 0), Size(520, 300));
      pFloat->Show();
    }
    Window* pParent = bFloating ? static_cast<Window*>(pFloat.get()) : &MainWindow();
    ToolBox aBox(pParent, 0);
    for (const int nId : {5505, 5701, 6312, 12201}) aBox.InsertItem(static_cast<uint16_t>(nId), String("x"));
    TestDocGrid& r = Open("T", true, "SELECT * FROM T", pParent, &aBox);
    EXPECT_EQ(r.IsFrameworkRouting(), !bFloating);
    for (const int nId : {5505, 5701, 6312}) EXPECT_EQ(aBox.IsItemVisible(static_cast<uint16_t>(nId)), bFloating) << nId;
    // The focus brings the interceptor only when the framework serves the three slots.
    EXPECT_EQ(r.GetInterceptor() != nullptr, !bFloating);
    if (!bFloating) {
      std::unique_ptr<PoolItem> pState;
      EXPECT_EQ(App().GetDispatcher().QueryState(5505, pState), ITEM_STATE_DISABLED);
      EXPECT_EQ(App().GetDispatcher().QueryState(6312, pState), ITEM_STATE_SET);
    } else {
      // Own items follow the grid: edit mode can be switched, nothing to save yet.
      EXPECT_TRUE(aBox.IsItemEnabled(6312));
      EXPECT_FALSE(aBox.IsItemEnabled(5505));
    }
    // The record slots' items follow their states and the selection.
    const BoolItem aOn(12201, true);
    r.SlotStateChanged(12201, ITEM_STATE_DISABLED, nullptr);
    EXPECT_FALSE(aBox.IsItemVisible(12201));
    r.SlotStateChanged(12201, ITEM_STATE_SET, &aOn);
    EXPECT_TRUE(aBox.IsItemVisible(12201));
    EXPECT_FALSE(aBox.IsItemEnabled(12201));
    r.SelectRow(1);
    r.SlotStateChanged(12201, ITEM_STATE_SET, &aOn);
    EXPECT_TRUE(aBox.IsItemEnabled(12201));
    pGrid.reset();
    EXPECT_EQ(xStatement->GetBrowseLink(), nullptr);
  }
}

}  // namespace

namespace {

using namespace docgridtest;

// Records the undo steps handed back to it.
class StepHandler final : public SlotHandler {
 public:
  StepHandler() : SlotHandler(nullptr, nullptr) {}
  void ApplyUndoStep(DesignUndoAction& rAction, uint32_t nArgument, uint16_t nShort) override {
    aSteps.push_back((&rAction == pExpected ? "" : "other ") + std::to_string(nArgument) + " " +
                     std::to_string(nShort));
  }
  const DesignUndoAction* pExpected = nullptr;
  std::vector<std::string> aSteps;
};

TEST(DesignUndoActionTest, UndoAndRedoBothHandTheArgumentsToTheHandler) {
  StepHandler aHandler;
  DesignUndoAction aAction(aHandler, 70000, 3);
  aHandler.pExpected = &aAction;
  aAction.Undo();
  aAction.Redo();
  EXPECT_EQ(aHandler.aSteps, (std::vector<std::string>{"70000 3", "70000 3"}));
  EXPECT_TRUE(aAction.IsA(DesignUndoAction::StaticType()));
  EXPECT_TRUE(aAction.IsA(UndoAction::StaticType()));
  EXPECT_FALSE(aHandler.GetState(5505));
  EXPECT_TRUE(aHandler.CommitRecord(true));
}

TEST_F(DocGridTest, EditingACursorThatCannotBeEditedIsSaidOnceAndTheRequestGoes) {
  MakeTable("T", 3);
  aDialogs.Expect();
  TestDocGrid& r = Open("T", true, "SELECT T.ID FROM T, PEOPLE");
  EXPECT_FALSE(r.IsEditMode());
  EXPECT_FALSE(xStatement->IsEditableMode());
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_TRUE(DocumentBrowseControl::IsTypeOf(SlotHandler::StaticType()));
  EXPECT_TRUE(r.IsA(DocumentBrowseControl::StaticType()));
}

}  // namespace
