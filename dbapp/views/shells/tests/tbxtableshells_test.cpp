// The table document's three view shells: their slot tables as records of the table format,
// their registration with the framework and the document factory, the browse view's edit
// mode tied to the document's open mode, and the close test remembered until the content
// changes again.
#include <string>
#include <vector>

#include "controls/toolbox.h"
#include "core/tbxdocumentslots.h"
#include "core/tbxhint.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/listener.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/idhint.h"
#include "tavfrm/medium.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "shelltest.h"
#include "views/browse/tbxtablebrowsewindow.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/celleditengine.h"
#include "views/grid/datacellbinding.h"
#include "views/shells/indexdesigneditor.h"
#include "views/shells/tabledesigneditor.h"
#include "views/shells/tbxtablebrowseviewsh.h"
#include "views/shells/tbxtabledesignviewsh.h"
#include "views/shells/tbxtableidxviewsh.h"
#include "views/shells/tbxshelllayer.h"
#include "views/shells/tbxslotvaluetypes.h"
#include "win16.h"

namespace {

using namespace shelltest;

// The ids of the framework's id hints a document broadcast.
struct IdHintLog : Listener {
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (rHint.IsA(IdHint::StaticType())) aIds.push_back(static_cast<const IdHint&>(rHint).GetId());
  }
  std::vector<uint16_t> aIds;
};

size_t Questions() { return win16::modal::Asked().size(); }

class TableShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(pSql->ExecuteNative("CREATE TABLE P (ID INTEGER, NAME VARCHAR(20))"));
    ASSERT_TRUE(pSql->ExecuteNative("INSERT INTO P VALUES (1, 'Ann')"));
    pPeople = Table(pSql, "P");
    ASSERT_TRUE(pPeople);
  }
  void TearDown() override {
    pPeople = CountedRef<TbxTableObject>();
    ShellTest::TearDown();
  }
  static bool Run(TbxTableViewSh& rView, uint16_t nSlot) {
    Request aRequest(nSlot, CALLMODE_NOW);
    rView.Execute(aRequest);
    return true;
  }
  static uint16_t OpenMode(const TbxTableViewSh& rView) {
    const Medium* p = rView.GetDocShell() ? rView.GetDocShell()->GetMedium() : nullptr;
    return p ? p->GetOpenMode() : 0;
  }
  // The field name of the design's first row given a new text, as a user types it.
  static void Rename(TableDesignEditor& rEditor, const char* pName) {
    Enter(rEditor, 0, TABLEDESIGN_NAME, pName);
    ASSERT_TRUE(Leave(rEditor));
  }

  CountedRef<TbxTableObject> pPeople;
};

// ---- The slot tables ----------------------------------------------------------------------

TEST_F(TableShellTest, TheDesignViewsHoldOnePlaceholderRecord) {
  const SlotRecord& r = TbxTableViewSh::GetPlaceholderSlot();
  EXPECT_EQ(r.nSlotId, 0);
  EXPECT_EQ(r.nGroupId, 0);
  EXPECT_EQ(r.nHelpId, 0u);
  EXPECT_EQ(r.nFlags, 0u);
  EXPECT_EQ(r.nMasterId, 0xFFFF);
  EXPECT_EQ(r.nValue, 0);
  // The framework's own execute and state.
  EXPECT_EQ(r.pExecFunc, nullptr);
  EXPECT_EQ(r.pStateFunc, nullptr);
  EXPECT_EQ(r.pType, GetTbxSlotType(5));
  ASSERT_NE(r.pName, nullptr);
  ASSERT_NE(r.pSecondName, nullptr);
  EXPECT_STREQ(r.pName, "");
  EXPECT_STREQ(r.pSecondName, "");
  EXPECT_EQ(r.pLinkedSlot, nullptr);
  EXPECT_EQ(r.pNextSlot, nullptr);
  EXPECT_EQ(r.pFirstArgument, nullptr);
  EXPECT_EQ(r.nArgumentCount, 0);
  EXPECT_EQ(r.nReserved, 0u);
  for (uint16_t nId : {TBX_INTERFACE_TABLE_DESIGN_VIEW, TBX_INTERFACE_TABLE_INDEX_VIEW}) {
    const SlotInterface* p = App().FindInterface(nId);
    ASSERT_NE(p, nullptr) << nId;
    EXPECT_EQ(p->GetSlotCount(), 1) << nId;
    EXPECT_EQ(p->GetSlotAt(0), &r) << nId;
    EXPECT_TRUE(p->IsComplete()) << nId;
  }
}

TEST_F(TableShellTest, TheBrowseViewHoldsTheElevenRecordsInOneRing) {
  struct Expected {
    uint16_t nId;
    const char* pName;
    uint16_t nGroup;
    uint32_t nFlags;
    uint16_t nType;
  };
  const Expected aExpected[] = {
      {5505, ".Save", 32700, 0x005EC421, 0},       {5701, ".Undo", 32700, 0x004E4411, 5},
      {6312, ".EditDoc", 32702, 0x002E442A, 5},    {12221, ".Remove", 32700, 0x00204411, 5},
      {12222, ".Sortup", 32700, 0x00204411, 5},    {12223, ".SortDown", 32700, 0x00204411, 5},
      {12224, ".OrderCrit", 32700, 0x00204491, 5}, {12225, ".FilterCrit", 32700, 0x00204491, 5},
      {12226, ".AutoFilter", 32700, 0x00204411, 5}, {12227, ".CountAll", 32700, 0x00204411, 5},
      {12234, ".Refresh", 32700, 0x00204411, 5}};
  const SlotRecord* pSlots = TbxTableBrowseViewSh::GetSlots();
  ASSERT_EQ(TbxTableBrowseViewSh::GetSlotCount(), 11);
  for (uint16_t n = 0; n < 11; ++n) {
    const SlotRecord& r = pSlots[n];
    const Expected& e = aExpected[n];
    EXPECT_EQ(r.nSlotId, e.nId) << n;
    EXPECT_EQ(r.nGroupId, e.nGroup) << e.nId;
    EXPECT_EQ(r.nHelpId, e.nId) << e.nId;
    EXPECT_EQ(r.nFlags, e.nFlags) << e.nId;
    EXPECT_EQ(r.nMasterId, 0xFFFF) << e.nId;
    EXPECT_EQ(r.nValue, 0) << e.nId;
    EXPECT_STREQ(r.pName, e.pName);
    EXPECT_STREQ(r.pSecondName, e.pName);
    EXPECT_EQ(r.pType, GetTbxSlotType(e.nType)) << e.nId;
    EXPECT_EQ(r.pLinkedSlot, nullptr) << e.nId;
    EXPECT_EQ(r.pNextSlot, &pSlots[(n + 1) % 11]) << e.nId;
    EXPECT_EQ(r.pFirstArgument, GetTbxUnreadArgument()) << e.nId;
    EXPECT_EQ(r.nArgumentCount, 0) << e.nId;
    EXPECT_EQ(r.nReserved, 0u) << e.nId;
    // The view's own two stubs in every record.
    EXPECT_NE(r.pExecFunc, nullptr);
    EXPECT_EQ(r.pExecFunc, pSlots[0].pExecFunc);
    EXPECT_NE(r.pStateFunc, nullptr);
    EXPECT_EQ(r.pStateFunc, pSlots[0].pStateFunc);
  }
}

// ---- Registration -------------------------------------------------------------------------

TEST_F(TableShellTest, InterfacesAndFactoriesRegisterInTheirOrderWithTheModulesParent) {
  for (uint16_t nId = 365; nId <= 367; ++nId) App().UnregisterInterface(App().FindInterface(nId));
  EXPECT_EQ(pTableFactory->RemoveViewFactories(pModule), 3);
  // The module's own interface, when it has one, is the views' parent.
  SlotInterface aModuleInterface(pModule, "TbxModule", ResourceId(0), 359, nullptr, nullptr,
                                 &TbxTableViewSh::GetPlaceholderSlot(), 1);
  ASSERT_TRUE(aModuleInterface.Complete());
  pModule->SetInterface(&aModuleInterface);
  App().GetCallLog().Enable(true);
  App().GetCallLog().Clear();
  // The library's one list: the query views' interfaces are there already, the table views'
  // come after them.
  const TbxViewLayer& rShells = GetTbxShellLayer();
  for (TbxRegisterFunc pRegister : rShells.aViewFactories) pRegister();
  for (TbxRegisterFunc pRegister : rShells.aViewInterfaces) pRegister();
  // The view factories' set-up registers nothing twice.
  TbxTableDesignViewSh::RegisterInterface();
  std::vector<std::string> aCalls;
  for (const LoggedCall& r : App().GetCallLog().GetCalls())
    if (r.aStep == "RegisterInterface" || r.aStep == "CompleteInterface")
      aCalls.push_back(r.aStep + " " + std::to_string(r.nId) + " " + std::to_string(r.nValue));
  EXPECT_EQ(aCalls, (std::vector<std::string>{
                        "RegisterInterface 365 0", "CompleteInterface 365 1",
                        "RegisterInterface 366 0", "CompleteInterface 366 1",
                        "RegisterInterface 367 0", "CompleteInterface 367 1"}));
  ASSERT_EQ(pTableFactory->GetViewFactoryCount(), 3);
  const uint16_t aViews[] = {12235, 12236, 12237};
  for (uint16_t n = 0; n < 3; ++n) {
    EXPECT_EQ(pTableFactory->GetViewFactory(n)->GetViewId(), aViews[n]);
    EXPECT_EQ(pTableFactory->GetViewFactory(n)->GetModule(), pModule);
    EXPECT_EQ(pTableFactory->GetViewFactory(n)->GetTitle().GetId(), 0);
  }
  const char* aNames[] = {"TbxTableDesignViewSh", "TbxTableBrowseViewSh", "TbxTableIdxViewSh"};
  for (uint16_t nId = 365; nId <= 367; ++nId) {
    const SlotInterface* p = App().FindInterface(nId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), String(aNames[nId - 365]));
    EXPECT_EQ(p->GetParent(), &aModuleInterface);
    EXPECT_EQ(p->GetModule(), pModule);
    EXPECT_EQ(p->GetTitleId(), 0);
    EXPECT_EQ(p->GetTypeLibrary(), &TbxDocumentSlots::GetTypeLibrary());
    // Only the browse view has an object bar.
    EXPECT_EQ(p->GetObjectBars().size(), nId == 366 ? 1u : 0u) << nId;
  }
  const InterfaceObjectBar& rBar = App().FindInterface(366)->GetObjectBars()[0];
  EXPECT_EQ(rBar.nPos, 0x1401);
  EXPECT_EQ(rBar.aResId.GetId(), 15606);
  // The bar is a tool box of the module's resources, with the grid's slots.
  ToolBox aBar(&MainWindow(), rBar.aResId);
  EXPECT_EQ(aBar.GetItemCount(), 8);
  EXPECT_NE(aBar.GetItemPos(6312), TOOLBOX_ITEM_NOTFOUND);
  EXPECT_EQ(App().FindInterface(366)->GetSlotCount(), 11);
  for (uint16_t nId = 365; nId <= 367; ++nId) App().UnregisterInterface(App().FindInterface(nId));
  pModule->SetInterface(nullptr);
}

TEST_F(TableShellTest, EachViewShowsItsWindowWithTheTablesIconAndInterface) {
  auto* pDesign = Open<TbxTableDesignViewSh>(*pPeople, TBX_VIEW_TABLE_DESIGN);
  ASSERT_NE(pDesign, nullptr);
  ASSERT_NE(pDesign->GetEditor(), nullptr);
  EXPECT_EQ(pDesign->GetWindow(), pDesign->GetEditor());
  EXPECT_EQ(pDesign->GetEditor()->GetShell(), pDesign);
  EXPECT_EQ(pDesign->GetEditor()->GetDocument(), pDesign->GetDocShell());
  EXPECT_TRUE(pDesign->IsTableShell());
  EXPECT_EQ(pDesign->GetIconId(), 15603);
  EXPECT_EQ(pDesign->GetInterface(), App().FindInterface(365));
  EXPECT_EQ(Str(pDesign->GetClassIdText()), "359757C1-6E9F-11CF-b45a-00a0243d303b");
  // The module's hints the document tells its viewers go to the document's own handler.
  TbxTableDocSh& rDoc = *pDesign->GetDocShell();
  const String aTitle = rDoc.GetTitle();
  rDoc.SetTitle(String("other"));
  rDoc.Broadcast(IdHint(FRAMEWORK_HINT_TITLE_CHANGED));
  EXPECT_EQ(Str(rDoc.GetTitle()), "other");
  rDoc.Broadcast(TbxTableRenamedHint(String("Sql"), String("P")));
  EXPECT_EQ(rDoc.GetTitle(), aTitle);
  // Both resizes give the window the whole area.
  pDesign->OuterResizePixel(Point(3, 4), Size(300, 200));
  EXPECT_EQ(pDesign->GetWindow()->GetPosition(), Point(3, 4));
  EXPECT_EQ(pDesign->GetWindow()->GetSize(), Size(300, 200));

  // The view's window has the focus while its frame is current.
  EXPECT_TRUE(pDesign->GetEditor()->HasFocus());
  // The editor's tool box switches the frame to the index design, and back.
  TbxTableDocSh* pDoc = pDesign->GetDocShell();
  ASSERT_TRUE(pDoc->SwitchView(TBX_VIEW_TABLE_INDEX));
  auto* pIndex = dynamic_cast<TbxTableIdxViewSh*>(pDoc->GetFirstFrame()->GetViewShell());
  ASSERT_NE(pIndex, nullptr);
  ASSERT_NE(pIndex->GetEditor(), nullptr);
  EXPECT_EQ(pIndex->GetInterface(), App().FindInterface(367));
  EXPECT_TRUE(pIndex->GetEditor()->HasFocus());
  ASSERT_TRUE(pDoc->SwitchView(TBX_VIEW_TABLE_BROWSE));
  auto* pBrowse = dynamic_cast<TbxTableBrowseViewSh*>(pDoc->GetFirstFrame()->GetViewShell());
  ASSERT_NE(pBrowse, nullptr);
  ASSERT_NE(pBrowse->GetBrowseWindow(), nullptr);
  EXPECT_TRUE(pBrowse->GetBrowseWindow()->IsInDocument());
  EXPECT_EQ(pBrowse->GetInterface(), App().FindInterface(366));
  // Another view of the same kind on another frame.
  ViewFrame* pSecond = App().GetDesktop().MakeTopFrame(String("other"));
  ASSERT_NE(pSecond, nullptr);
  ASSERT_TRUE(pSecond->SetDocument(pDoc, TBX_VIEW_TABLE_DESIGN));
  std::unique_ptr<ViewShell> pAnother(pBrowse->CreateAnother(*pSecond));
  EXPECT_TRUE(pAnother && pAnother->IsA(TbxTableBrowseViewSh::StaticType()));
}

// ---- The browse view ----------------------------------------------------------------------

TEST_F(TableShellTest, EditDocSetsTheOpenModeAndTellsTheDocumentsViewersEachTime) {
  CountedRef<TbxTableObject> pShopPeople = Table(pShop, "PEOPLE");
  auto* pView = Open<TbxTableBrowseViewSh>(*pShopPeople, TBX_VIEW_TABLE_BROWSE);
  ASSERT_NE(pView, nullptr);
  ASSERT_NE(pView->GetBrowseWindow(), nullptr);
  IdHintLog aLog;
  aLog.StartListening(*pView->GetDocShell());
  TbxTableBrowseWindow& rGrid = *pView->GetBrowseWindow();
  ASSERT_FALSE(rGrid.IsEditMode());

  // The state offers the edit mode as a flag.
  ItemSet aState(App().GetItemPool(), {WhichRange{6312, 6312}});
  pView->GetState(aState);
  const PoolItem* pItem = nullptr;
  ASSERT_EQ(aState.GetItemState(6312, &pItem), ITEM_STATE_SET);
  EXPECT_FALSE(static_cast<const BoolItem*>(pItem)->GetValue());

  Run(*pView, 6312);
  EXPECT_TRUE(rGrid.IsEditMode());
  EXPECT_EQ(OpenMode(*pView), 0x0403);
  EXPECT_EQ(aLog.aIds, (std::vector<uint16_t>{4}));
  Run(*pView, 6312);
  EXPECT_FALSE(rGrid.IsEditMode());
  EXPECT_EQ(OpenMode(*pView), 0x0401);
  EXPECT_EQ(aLog.aIds, (std::vector<uint16_t>{4, 4}));
  // A request that leaves the edit mode as it was sets nothing.
  pView->GetDocShell()->GetMedium()->SetOpenMode(0x0105);
  Run(*pView, 12234);
  EXPECT_EQ(OpenMode(*pView), 0x0105);
  EXPECT_EQ(aLog.aIds, (std::vector<uint16_t>{4, 4}));

  // Through the framework while the grid has the focus (its own interceptor serves 6312).
  rGrid.GrabFocus();
  Pump();
  (void)App().GetDispatcher().Execute(6312, CALLMODE_NOW);
  EXPECT_TRUE(rGrid.IsEditMode());
  EXPECT_EQ(OpenMode(*pView), 0x0403);
  EXPECT_EQ(aLog.aIds, (std::vector<uint16_t>{4, 4, 4}));

  // ".EditDoc" whose save question of a changed record is cancelled leaves the mode.
  ASSERT_TRUE(rGrid.GoToRowColumnId(0, 1));
  Pump();
  ASSERT_NE(rGrid.GetController(), nullptr);
  rGrid.GetCells().GetMemo().GetEngine().SelectAll();
  rGrid.GetCells().GetMemo().GetEngine().ReplaceSelection(String("Zed"));
  Pump();
  ASSERT_TRUE(rGrid.IsRowModified());
  pView->GetDocShell()->GetMedium()->SetOpenMode(0x0105);
  const size_t nAsked = Questions();
  win16::modal::Reply(win16::IDCANCEL);
  Run(*pView, 6312);
  EXPECT_EQ(Questions(), nAsked + 1);
  EXPECT_TRUE(rGrid.IsEditMode());
  EXPECT_EQ(OpenMode(*pView), 0x0105);
  EXPECT_EQ(aLog.aIds, (std::vector<uint16_t>{4, 4, 4}));
  rGrid.UndoRecord();
}

TEST_F(TableShellTest, ATableShownReadOnlyCannotBeEditedInTheBrowseView) {
  CountedRef<TbxTableObject> pShopPeople = Table(pShop, "PEOPLE");
  auto* pView = Open<TbxTableBrowseViewSh>(*pShopPeople, TBX_VIEW_TABLE_BROWSE, true);
  ASSERT_NE(pView, nullptr);
  ItemSet aState(App().GetItemPool(), {WhichRange{6312, 6312}, WhichRange{12234, 12234}});
  pView->GetState(aState);
  EXPECT_EQ(aState.GetItemState(6312), ITEM_STATE_DISABLED);
  EXPECT_EQ(aState.GetItemState(12234), ITEM_STATE_SET);
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(TableShellTest, ADesignViewWhoseEditorRefusesTheSaveStaysOpenAndAsksAgain) {
  auto* pView = Open<TbxTableDesignViewSh>(*pPeople, TBX_VIEW_TABLE_DESIGN);
  ASSERT_NE(pView, nullptr);
  ASSERT_NE(pView->GetEditor(), nullptr);
  ViewFrame* pFrame = pView->GetDocShell()->GetFirstFrame();
  pView->GetEditor()->GrabFocus();
  Pump();
  Rename(*pView->GetEditor(), "KEY");
  const size_t nBefore = Questions();
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(pFrame->DoClose());
  EXPECT_FALSE(pFrame->IsClosed());
  EXPECT_EQ(Questions(), nBefore + 1);
  EXPECT_FALSE(pView->IsCloseAllowed());
  // The next attempt asks again; No closes without saving.
  win16::modal::Reply(win16::IDNO);
  EXPECT_TRUE(pFrame->DoClose());
  EXPECT_EQ(Questions(), nBefore + 2);
  EXPECT_EQ(NativeRows(*pSql, "SELECT NAME FROM P"), (std::vector<std::string>{"Ann"}));
}

TEST_F(TableShellTest, TheRememberedYesIsDroppedWhenTheContentChangesAgain) {
  auto* pDesign = Open<TbxTableDesignViewSh>(*pPeople, TBX_VIEW_TABLE_DESIGN);
  ASSERT_NE(pDesign, nullptr);
  TableDesignEditor& rEditor = *pDesign->GetEditor();
  TbxTableDocSh* pDoc = pDesign->GetDocShell();
  ViewFrame* pFrame = pDoc->GetFirstFrame();
  // The index design of the same document in a frame inside this one, with a change its
  // user will not give up.
  ViewFrame* pChild = pFrame->GetOrMakeChild(String("indexes"));
  ASSERT_NE(pChild, nullptr);
  ASSERT_TRUE(pChild->SetDocument(pDoc, TBX_VIEW_TABLE_INDEX));
  auto* pIndex = dynamic_cast<TbxTableIdxViewSh*>(pChild->GetViewShell());
  ASSERT_TRUE(pIndex && pIndex->GetEditor());
  Enter(*pIndex->GetEditor(), 0, INDEXDESIGN_NAME, "IXNEW");
  ASSERT_TRUE(Leave(*pIndex->GetEditor()));

  // Unchanged, the design view agrees without a question and remembers it; the index view
  // is asked and refuses, so the frame stays.
  size_t nAsked = Questions();
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(pFrame->DoClose());
  EXPECT_TRUE(pDesign->IsCloseAllowed());
  EXPECT_EQ(Questions(), nAsked + 1);

  // An edit in the design: the next close asks the design view again.
  rEditor.GrabFocus();
  Pump();
  Rename(rEditor, "KEY");
  EXPECT_FALSE(pDesign->IsCloseAllowed());
  nAsked = Questions();
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(pFrame->DoClose());
  EXPECT_EQ(Questions(), nAsked + 1);
  EXPECT_NE(win16::modal::Asked().back().text.find("P"), std::string::npos);
  EXPECT_FALSE(pDesign->IsCloseAllowed());

  // Undoing is a change too.
  win16::modal::Reply(win16::IDNO);
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(pFrame->DoClose());
  EXPECT_TRUE(pDesign->IsCloseAllowed());
  rEditor.Undo();
  EXPECT_FALSE(pDesign->IsCloseAllowed());
}

TEST_F(TableShellTest, ARecordChangedInTheGridMakesTheBrowseViewAskAgain) {
  CountedRef<TbxTableObject> pShopPeople = Table(pShop, "PEOPLE");
  auto* pView = Open<TbxTableBrowseViewSh>(*pShopPeople, TBX_VIEW_TABLE_BROWSE);
  ASSERT_TRUE(pView && pView->GetBrowseWindow());
  TbxTableBrowseWindow& rGrid = *pView->GetBrowseWindow();
  Run(*pView, 6312);
  ASSERT_TRUE(rGrid.IsEditMode());
  // Nothing edited: yes without a question, remembered.
  size_t nAsked = Questions();
  EXPECT_TRUE(pView->PrepareClose());
  EXPECT_TRUE(pView->IsCloseAllowed());
  EXPECT_EQ(Questions(), nAsked);
  // A record changed: the close asks whether to save it; Cancel keeps the view.
  ASSERT_TRUE(rGrid.GoToRowColumnId(0, 1));
  Pump();
  ASSERT_NE(rGrid.GetController(), nullptr);
  rGrid.GetCells().GetMemo().GetEngine().SelectAll();
  rGrid.GetCells().GetMemo().GetEngine().ReplaceSelection(String("Zed"));
  Pump();
  ASSERT_TRUE(rGrid.IsRowModified());
  EXPECT_FALSE(pView->IsCloseAllowed());
  nAsked = Questions();
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(pView->PrepareClose());
  EXPECT_EQ(Questions(), nAsked + 1);
  win16::modal::Reply(win16::IDYES);
  EXPECT_TRUE(pView->PrepareClose());
  EXPECT_FALSE(rGrid.IsRowModified());
  EXPECT_EQ(NativeRows(*pShop, "SELECT NAME FROM PEOPLE WHERE AGE = 31"),
            (std::vector<std::string>{"Zed"}));
}

TEST_F(TableShellTest, WithoutAWindowOrWithoutQuestionsTheViewsAgree) {
  auto* pView = Open<TbxTableDesignViewSh>(*pPeople, TBX_VIEW_TABLE_DESIGN);
  ASSERT_NE(pView, nullptr);
  Rename(*pView->GetEditor(), "KEY");
  const size_t nAsked = Questions();
  EXPECT_TRUE(pView->PrepareClose(false));
  EXPECT_FALSE(pView->IsCloseAllowed());
  EXPECT_EQ(Questions(), nAsked);
  // A document without its table: no window, every slot disabled, closing agreed.
  ViewFrame* pFrame = App().GetDesktop().MakeTopFrame(String("empty"));
  ASSERT_NE(pFrame, nullptr);
  TbxTableBrowseViewSh aView(*pFrame);
  EXPECT_EQ(aView.GetWindow(), nullptr);
  EXPECT_TRUE(aView.PrepareClose());
  ItemSet aState(App().GetItemPool(), {WhichRange{5505, 5505}, WhichRange{6312, 6312}});
  aView.GetState(aState);
  EXPECT_EQ(aState.GetItemState(5505), ITEM_STATE_DISABLED);
  EXPECT_EQ(aState.GetItemState(6312), ITEM_STATE_DISABLED);
}

}  // namespace
