// The design editors' slots and tool box: save, redo and undo answered through the
// framework while the grid has the focus, and the tool box's switch to the other view posted
// and undone when the document cannot switch.
#include <memory>
#include <string>
#include <vector>

#include "core/fieldtype.h"
#include "designtest.h"
#include "kotlib/itemstate.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "views/shells/indexdesigneditor.h"
#include "views/shells/tabledesigneditor.h"

namespace {

using namespace designtest;

class DesignSlotsTest : public DesignTest {
 protected:
  uint16_t State(uint16_t nSlot) {
    std::unique_ptr<PoolItem> pState;
    return App().GetDispatcher().QueryState(nSlot, pState);
  }
  void Run(uint16_t nSlot) { (void)App().GetDispatcher().Execute(nSlot, CALLMODE_NOW); }
};

TEST_F(DesignSlotsTest, SaveRedoAndUndoGoThroughTheFrameworkWhileTheGridHasTheFocus) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  auto& e = Show<TableDesignEditor>(*pTable);
  ASSERT_TRUE(e.HasInterceptor());
  EXPECT_EQ(State(DESIGN_SLOT_SAVE), ITEM_STATE_SET);
  EXPECT_EQ(State(DESIGN_SLOT_UNDO), ITEM_STATE_DISABLED);
  EXPECT_EQ(State(DESIGN_SLOT_REDO), ITEM_STATE_DISABLED);
  Enter(e, 0, TABLEDESIGN_NAME, "FULLNAME");
  ASSERT_TRUE(Leave(e));
  EXPECT_EQ(State(DESIGN_SLOT_UNDO), ITEM_STATE_SET);
  Run(DESIGN_SLOT_UNDO);
  EXPECT_EQ(Str(e.GetCellText(0, TABLEDESIGN_NAME)), "NAME");
  EXPECT_EQ(State(DESIGN_SLOT_REDO), ITEM_STATE_SET);
  Run(DESIGN_SLOT_REDO);
  EXPECT_EQ(Str(e.GetCellText(0, TABLEDESIGN_NAME)), "FULLNAME");
  // Save asks the stored table's question; cancelled here.
  e.nAnswer = RET_CANCEL;
  Run(DESIGN_SLOT_SAVE);
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"warn " + Msg(15636, "PEOPLE")}));
  // Other slots are left to the shells; without the focus the editor answers nothing.
  std::unique_ptr<PoolItem> pState;
  EXPECT_EQ(e.SlotState(6312, pState), 0);
  EXPECT_FALSE(e.ExecuteSlot(6312));
  ASSERT_TRUE(e.GoToRowColumnId(1, TABLEDESIGN_NAME));
  Pump();
  MainWindow().GrabFocus();
  Pump();
  EXPECT_FALSE(e.HasInterceptor());
}

TEST_F(DesignSlotsTest, TheToolBoxSwitchIsPostedAndCheckedBackWhenItFails) {
  for (bool bIndex : {false, true}) {
    if (!bIndex) {
      ASSERT_TRUE(pSql->ExecuteNative("CREATE TABLE P (ID INTEGER)"));
    }
    CountedRef<TbxTableObject> pTable = Table(pSql, "P");
    DesignBrowseBox* p = bIndex ? static_cast<DesignBrowseBox*>(&Show<IndexDesignEditor>(*pTable))
                                : &Show<TableDesignEditor>(*pTable);
    ToolBox& rTools = p->GetDesignToolBox();
    const uint16_t nOwn = bIndex ? DESIGN_ITEM_INDEXES : DESIGN_ITEM_FIELDS;
    const uint16_t nOther = bIndex ? DESIGN_ITEM_FIELDS : DESIGN_ITEM_INDEXES;
    ASSERT_EQ(rTools.GetItemCount(), 2);
    EXPECT_TRUE(rTools.IsItemEnabled(nOther));
    EXPECT_EQ(rTools.GetSize().Width(), 120) << "60 pixels an item, left of the scroll bar";
    // A click on the other item: the switch waits for the message loop.
    rTools.SetItemState(nOwn, 0);
    const Rectangle aItem = rTools.GetItemRect(nOther);
    win16::POINT aAt{static_cast<win16::INT>(aItem.Center().X()),
                     static_cast<win16::INT>(aItem.Center().Y())};
    win16::ClientToScreen(rTools.GetWindowHandle(), &aAt);
    namespace input = win16::input;
    input::Script({input::Down(aAt.x, aAt.y), input::Up(aAt.x, aAt.y)});
    while (input::FeedNext()) {
    }
    Pump();
    // No document to switch: this view's item is checked again.
    EXPECT_FALSE(p->HasPendingSwitch());
    EXPECT_EQ(rTools.GetItemState(nOwn), TOOLBOXSTATE_CHECK) << bIndex;
  }
}

TEST_F(DesignSlotsTest, TheBoxesAreTheModulesOwn) {
  namespace modal = win16::modal;
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  auto& e = Show<TableDesignEditor>(*pTable);
  modal::Reply(win16::IDOK);
  e.DesignBrowseBox::ShowLookupError();
  // An error box of its own, beside the module's question of the same number.
  EXPECT_EQ(modal::Asked().back().text, "The entry is not one of the list's values.");
  // A question of yes, no and cancel; the warning the same with its icon.
  for (bool bWarning : {false, true}) {
    modal::Reply(win16::IDNO);
    EXPECT_EQ(e.DesignBrowseBox::AskQuestion(String("Save it?"), bWarning), RET_NO);
    EXPECT_EQ(modal::Asked().back().text, "Save it?");
    EXPECT_EQ(modal::Asked().back().flags & 0x0F, 3u) << "MB_YESNOCANCEL";
  }
  modal::Reply(win16::IDOK);
  e.DesignBrowseBox::ShowErrorText(String("Wrong."));
  EXPECT_EQ(modal::Asked().back().text, "Wrong.");
}

}  // namespace
