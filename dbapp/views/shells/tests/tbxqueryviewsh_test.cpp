// The query document's three view shells: their slot tables record by record, their
// registration with the framework and the query document factory, and the statement passing
// between the SQL text view, the design view and the document, with the slots of each view
// and the browse view's close test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../core/tests/tbxcontentfixture.h"
#include "controls/edit.h"
#include "controls/toolbox.h"
#include "core/tbxcursorobject.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxqueryobject.h"
#include "core/tbxservices.h"
#include "core/tbxviewlayer.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/whichrange.h"
#include "koxlib/languageitem.h"
#include "qimlib/qimaddressitem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/typelibraryrecord.h"
#include "tavfrm/viewframe.h"
#include "views/browse/tbxquerybrowsewindow.h"
#include "views/querydesign/querydesignwindow.h"
#include "views/shells/tbxquerybrowseviewsh.h"
#include "views/shells/tbxquerydesignviewsh.h"
#include "views/shells/tbxquerytxtviewsh.h"
#include "views/shells/tbxqueryviewshaccess.h"
#include "views/shells/tbxshelllayer.h"
#include "views/shells/tbxslotvaluetypes.h"
#include "win16.h"

namespace {

// ---- The slot tables --------------------------------------------------------------------------

struct ExpectedSlot {
  // Tests the query document's SQL text, design and browse views, first as static slot data and
  // then as live objects in frames. The table tests compare slot records with literal rows through
  // CheckTable, while the later tests share QueryShellTest, which stores queries in the sample
  // database, gives the module a query factory and runs the registration lists. A test then opens
  // a stored query with Open, picks up the current view with ViewOf and drives it through State,
  // Run, Type or a view switch. Statement text passes from the changed view into the document on a
  // switch, and from the document back into the view on undo. Dialogs are announced before the
  // step that raises them, and view pointers are fetched anew after a switch that succeeds.
  uint16_t nId;
  // Null for a slot without a name; CheckTable then requires both name pointers of the record to
  // be null.
  const char* pName;
  uint16_t nGroup;
  uint32_t nFlags;
  // An index for GetTbxSlotType, not an id: 0 is the text type and 5 the general one.
  uint16_t nType;
};

// Compares a table with its rows, position by position, so the order counts. The ring closes
// through the modulo: with three records, record 2 must point back to record 0. A wrong count ends
// the helper before rRows is indexed, but the calling test goes on to its next table.
void CheckTable(const SlotRecord* pSlots, uint16_t nCount, const std::vector<ExpectedSlot>& rRows) {
  ASSERT_EQ(nCount, rRows.size());
  for (uint16_t n = 0; n < nCount; ++n) {
    const SlotRecord& r = pSlots[n];
    const ExpectedSlot& e = rRows[n];
    // Adds the slot id to the failure messages below, which would otherwise look alike for all the
    // records.
    SCOPED_TRACE(e.nId);
    EXPECT_EQ(r.nSlotId, e.nId);
    EXPECT_EQ(r.nGroupId, e.nGroup);
    EXPECT_EQ(r.nHelpId, e.nId);
    EXPECT_EQ(r.nFlags, e.nFlags);
    EXPECT_EQ(r.nMasterId, 0xFFFF);
    EXPECT_EQ(r.nValue, 0);
    if (e.pName) {
      EXPECT_STREQ(r.pName, e.pName);
      EXPECT_STREQ(r.pSecondName, e.pName);
    } else {
      EXPECT_EQ(r.pName, nullptr);
      EXPECT_EQ(r.pSecondName, nullptr);
    }
    // Compared by address: the record has to point at the module's shared type entry, and an equal
    // copy would fail.
    EXPECT_EQ(r.pType, GetTbxSlotType(e.nType));
    EXPECT_EQ(r.pLinkedSlot, nullptr);
    // One ring in table order.
    EXPECT_EQ(r.pNextSlot, &pSlots[(n + 1) % nCount]);
    // The argument pointer is set although the count is 0, so a pointer that is not null does not
    // mean the slot has arguments.
    EXPECT_EQ(r.pFirstArgument, GetTbxUnreadArgument());
    EXPECT_EQ(r.nArgumentCount, 0);
    EXPECT_EQ(r.nReserved, 0u);
    // The shell's own two stubs, the same in every record of the table.
    EXPECT_NE(r.pExecFunc, nullptr);
    EXPECT_NE(r.pStateFunc, nullptr);
    // These two comparisons are trivially true for record 0 and would also hold for a table full
    // of nulls; the null checks before them rule that out.
    EXPECT_EQ(r.pExecFunc, pSlots[0].pExecFunc);
    EXPECT_EQ(r.pStateFunc, pSlots[0].pStateFunc);
  }
}

TEST(QueryShellSlotsTest, TheThreeTablesHoldTheirRecordsInOneRingEach) {
  CheckTable(TbxQueryTxtViewSh::GetSlots(), TbxQueryTxtViewSh::GetSlotCount(),
             {{12230, nullptr, 32700, 0x0020441D, 5}, {12231, nullptr, 0, 0x00204411, 5}});
  CheckTable(TbxQueryDesignViewSh::GetSlots(), TbxQueryDesignViewSh::GetSlotCount(),
             {{12221, ".TbxClearSql", 32700, 0x00204411, 5},
              {12231, nullptr, 0, 0x00204411, 5},
              {12232, ".AddTable", 32700, 0x00204491, 5}});
  // Slot 12221 is ".Remove" here but ".TbxClearSql" in the design view's table, so an id has to be
  // read together with the shell that serves it.
  CheckTable(TbxQueryBrowseViewSh::GetSlots(), TbxQueryBrowseViewSh::GetSlotCount(),
             {{5505, ".Save", 32700, 0x005EC421, 0},
              {5701, ".Undo", 32700, 0x004E4411, 5},
              {6312, ".EditDoc", 32702, 0x002E442A, 5},
              {12221, ".Remove", 32700, 0x00204411, 5},
              {12222, ".Sortup", 32700, 0x00204411, 5},
              {12223, ".SortDown", 32700, 0x00204411, 5},
              {12224, ".OrderCrit", 32700, 0x00204491, 5},
              {12225, ".FilterCrit", 32700, 0x00204491, 5},
              {12226, ".AutoFilter", 32700, 0x00204411, 5},
              {12227, ".CountAll", 32700, 0x00204411, 5},
              {12234, ".Refresh", 32700, 0x00204411, 5}});
  // The three tables' stubs are each shell's own.
  EXPECT_NE(TbxQueryTxtViewSh::GetSlots()[0].pExecFunc, TbxQueryDesignViewSh::GetSlots()[0].pExecFunc);
  // Record 0 stands for its whole table, since CheckTable has tied the stubs of the other records
  // to it.
  EXPECT_NE(TbxQueryBrowseViewSh::GetSlots()[0].pExecFunc, TbxQueryTxtViewSh::GetSlots()[0].pExecFunc);
}

TEST(QueryShellSlotsTest, TheModulesValueTypesAreFilledAtLoadAndTheArgumentEntryIsTypeFive) {
  // Fills in the item types that are read below. The table test above compares just the addresses
  // of the entries and does without this call.
  SetUpTbxSlotTypes();
  EXPECT_EQ(GetTbxSlotType(0)->pItemType, &SlotItemType::Text());
  EXPECT_EQ(GetTbxSlotType(1)->pItemType, &SlotItemType::Int32());
  EXPECT_EQ(GetTbxSlotType(2)->pItemType, &SlotItemType::Bool());
  EXPECT_EQ(GetTbxSlotType(3)->pItemType, &SlotItemType::UInt16());
  EXPECT_EQ(GetTbxSlotType(4)->pItemType, &SlotItemType::StringList());
  EXPECT_EQ(GetTbxSlotType(5)->pItemType, &SlotItemType::General());
  EXPECT_EQ(GetTbxSlotType(6)->nMemberCount, 14);
  EXPECT_EQ(GetTbxSlotType(6)->pItemType, &QimAddressItem::SlotType());
  EXPECT_EQ(GetTbxSlotType(7)->pItemType, &LanguageItem::SlotType());
  // The members count from 0, so 13 is the last of the 14; a list cut short or shifted by one
  // would show here.
  EXPECT_STREQ(GetTbxSlotType(6)->GetMembers()[13].pName, "ZIPCode");
  // The valid indexes are 0 to 7, and the first one past the end gives null.
  EXPECT_EQ(GetTbxSlotType(8), nullptr);
  const SlotArgument* pArgument = GetTbxUnreadArgument();
  EXPECT_EQ(pArgument->pType, GetTbxSlotType(5));
  EXPECT_EQ(pArgument->pName, nullptr);
  EXPECT_EQ(pArgument->nArgumentId, 0);
}

// ---- The shells in frames ---------------------------------------------------------------------

DocumentShell* MakeQueryDoc(uint16_t nMode) { return new TbxQueryDocSh(nMode); }

// Handed to the factory as its filter registration. The stars stand for the database file and the
// query name, so "Young" in a .pmb file fits the pattern. If no filter could be added, no pattern
// is set.
void RegisterQueryUrls(DocumentFactory& rFactory) {
  DocumentFilter* p = rFactory.AddFilter(rFactory.GetShortName(), "", 0, 0, "", "", 0, "", "");
  if (p) p->GetData(0)->SetUrlPattern("private:explorer/database/*.pmb#Query:*");
}

// Fixture for the views in real frames. It owns the query factory, while the module holds a plain
// pointer to it, and that decides the order of steps in SetUp and TearDown.
class QueryShellTest : public ContentTest {
 protected:
  // The base goes first because the database and the module come from it. The factory has to be in
  // the module before the registration lists run, since the view factories enter themselves there.
  void SetUp() override {
    ContentTest::SetUp();
    std::unique_ptr<TbeQueryDescriptor> pStored(pShop->NewQueryDescriptor());
    ASSERT_TRUE(pStored->Create("Young", "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40", false));
    std::unique_ptr<TbeQueryDescriptor> pBroken(pShop->NewQueryDescriptor());
    ASSERT_TRUE(pBroken->Create("Broken", "SELECT NAME FROM NOWHERE", false));
    pQueryFactory = std::make_unique<DocumentFactory>("Query");
    pQueryFactory->Init("Query", 0, &MakeQueryDoc, 0);
    pQueryFactory->SetFilterRegistration(&RegisterQueryUrls);
    pModule->pQueryFactory = pQueryFactory.get();
    aLayer.pQueryViews = &aAccess;
    // Switched on before the registration below, whose steps the registration test reads back from
    // the log.
    App().GetCallLog().Enable(true);
    // The lists cover the table views as well as the query views, which is why the interfaces 365
    // to 367 turn up in the log too.
    const TbxViewLayer& rShells = GetTbxShellLayer();
    for (TbxRegisterFunc p : rShells.aViewFactories) p();
    for (TbxRegisterFunc p : rShells.aViewInterfaces) p();
  }
  // Takes the first frame again on each pass, because a closed frame leaves the list; a frame that
  // stayed in it would keep the loop running.
  void TearDown() override {
    while (ViewFrame* p = ViewFrame::GetFirst()) p->ForceClose();
    Pump();
    // The next SetUp registers these ids afresh. The null test is needed because a test may
    // already have removed 361 itself.
    for (uint16_t nId : {uint16_t{361}, uint16_t{362}, uint16_t{363}})
      if (SlotInterface* p = App().FindInterface(nId)) App().UnregisterInterface(p);
    // Cleared before the factory is destroyed at the end, or the module would keep a dangling
    // pointer during the base's TearDown.
    pModule->pQueryFactory = nullptr;
    ContentTest::TearDown();
    pQueryFactory.reset();
  }

  // Opens a stored query through the module's content service and returns its document, which the
  // caller does not own. The result is the first query document in the frame list, so with two of
  // them open it need not be the one just asked for. Null means that no frame shows a query.
  TbxQueryDocSh* Open(const char* pName) {
    TbxDbObject* p = pModule->OpenContent(pShop, TBX_CONTENT_QUERY, pName, false);
    CountedRef<TbxDbObject> xObject(p);
    // EXPECT is used because gtest allows ASSERT just in functions that return void. A failed open
    // is therefore reported with the query's name, and the search below still runs.
    EXPECT_TRUE(p && static_cast<TbxDataObject*>(p)->Show(false)) << pName;
    Pump();
    for (ViewFrame* f = ViewFrame::GetFirst(); f; f = ViewFrame::GetNext(*f))
      if (f->GetDocument() && f->GetDocument()->IsA(TbxQueryDocSh::StaticType()))
        return static_cast<TbxQueryDocSh*>(f->GetDocument());
    return nullptr;
  }
  // Looks at the document's first frame and gives null if there is no frame, no view or a view of
  // another type. The tests use it both to reach a view and to prove which one is showing.
  template <class T>
  static T* ViewOf(TbxQueryDocSh& rDoc) {
    ViewFrame* pFrame = rDoc.GetFirstFrame();
    ViewShell* pView = pFrame ? pFrame->GetViewShell() : nullptr;
    return pView && pView->IsA(T::StaticType()) ? static_cast<T*>(pView) : nullptr;
  }
  // The ASSERT ends this helper but not the test, so callers follow it with a ViewOf whose result
  // they check for null.
  static void Switch(TbxQueryDocSh& rDoc, uint16_t nView) {
    ASSERT_TRUE(rDoc.SwitchView(nView));
  }
  // The state of the slot as the shell answers it: "disabled", "on"/"off" for a flag, "set"
  // for another item, "default" for none.
  static std::string State(TbxQueryViewSh& rView, uint16_t nSlot) {
    // The set's range holds just the one slot, so the shell is asked about nothing else.
    ItemSet aSet(FrameworkApplication::Get()->GetItemPool(), {WhichRange{nSlot, nSlot}});
    rView.GetState(aSet);
    if (aSet.GetItemState(nSlot) == ITEM_STATE_DISABLED) return "disabled";
    // Flags have to be looked for before the plain "set" answer, because a BoolItem in the set
    // also has the state ITEM_STATE_SET.
    if (const auto* p = aSet.GetItemOf<BoolItem>(nSlot, false)) return p->GetValue() ? "on" : "off";
    return aSet.GetItemState(nSlot) == ITEM_STATE_SET ? "set" : "default";
  }
  // Calls the shell directly, past the dispatcher. The result tells whether the request was marked
  // as done, not whether the slot worked: clearing the SQL gives false although the statement is
  // emptied.
  static bool Run(TbxQueryViewSh& rView, uint16_t nSlot) {
    Request aRequest(nSlot, CALLMODE_NOW);
    rView.Execute(aRequest);
    return aRequest.IsDone();
  }
  // Goes to the document, which keeps the undo manager, and not to the view. Redo uses the same
  // path with its own slot id.
  static void Undo(TbxQueryDocSh& rDoc, uint16_t nSlot = TBX_SLOT_UNDO) {
    Request aRequest(nSlot, CALLMODE_NOW);
    rDoc.ExecuteSlot(aRequest);
  }
  // Typing: the edit's text replaced as the user's keys replace it.
  static void Type(TbxQueryTxtViewSh& rView, const char* pText) {
    MultiLineEdit* pEdit = rView.GetEdit();
    // The selection runs from 0 to the length of the text, so the new text replaces the whole of
    // the old one, and an empty pText clears the edit.
    pEdit->SetSelection(Selection{0, static_cast<int32_t>(pEdit->GetText().Len())});
    pEdit->ReplaceSelected(String(pText));
  }

  std::unique_ptr<DocumentFactory> pQueryFactory;
  TbxQueryViewShAccess aAccess;
};

TEST_F(QueryShellTest, TheInterfacesAndFactoriesAreRegisteredInTheirOrderWithTheirResources) {
  std::vector<uint32_t> aOrder;
  for (const LoggedCall& r : App().GetCallLog().GetCalls())
    if (r.aStep == "RegisterInterface" || r.aStep == "CompleteInterface")
      aOrder.push_back(r.aStep == "RegisterInterface" ? r.nId : r.nId + 1000 * r.nValue);
  // Each registered, then completed (1000 + id: completed with success), the table views'
  // after the query views'.
  EXPECT_EQ(aOrder, (std::vector<uint32_t>{361, 1361, 362, 1362, 363, 1363, 365, 1365, 366,
                                           1366, 367, 1367}));
  const struct {
    uint16_t nId;
    const char* pName;
    uint16_t nCount;
    // False for the design view alone, which also answers with an empty class id text once it is
    // shown.
    bool bLibrary;
    uint16_t nBar;
    uint16_t nPos;
  } aCases[] = {{361, "TbxQueryTxtViewSh", 2, true, 15600, 0x1001},
                {362, "TbxQueryDesignViewSh", 3, false, 15601, 0x1001},
                {363, "TbxQueryBrowseViewSh", 11, true, 15605, 0x1401}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.nId);
    const SlotInterface* p = App().FindInterface(c.nId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), String(c.pName));
    EXPECT_EQ(p->GetSlotCount(), c.nCount);
    EXPECT_EQ(p->GetModule(), pModule);
    EXPECT_EQ(p->GetTitleId(), 0);
    EXPECT_TRUE(p->IsComplete());
    // The module has no interface of its own here: no parent.
    EXPECT_EQ(p->GetParent(), pModule->GetInterface());
    if (c.bLibrary) {
      ASSERT_NE(p->GetTypeLibrary(), nullptr);
      EXPECT_STREQ(p->GetTypeLibrary()->pLibraryId, "359757C1-6E9F-11CF-b45a-00a0243d303b");
      EXPECT_STREQ(p->GetTypeLibrary()->pFileName, "tlvslots.tlb");
      EXPECT_EQ(p->GetTypeLibrary()->nVersion, 1u);
      EXPECT_STREQ(p->GetTypeLibrary()->pClassId, "359757C1-6E9F-11CF-b45a-00a0243d303b");
    } else {
      EXPECT_EQ(p->GetTypeLibrary(), nullptr);
    }
    ASSERT_EQ(p->GetObjectBars().size(), 1u);
    EXPECT_EQ(p->GetObjectBars()[0].nPos, c.nPos);
    EXPECT_EQ(p->GetObjectBars()[0].aResId.GetId(), c.nBar);
  }
  ASSERT_EQ(pQueryFactory->GetViewFactoryCount(), 3);
  // The factories stand in the order 12229, 12228, 12220, which is not the ascending order of the
  // ids.
  EXPECT_EQ(pQueryFactory->GetViewFactory(0)->GetViewId(), 12229);
  EXPECT_EQ(pQueryFactory->GetViewFactory(1)->GetViewId(), 12228);
  EXPECT_EQ(pQueryFactory->GetViewFactory(2)->GetViewId(), 12220);
  EXPECT_EQ(pQueryFactory->GetViewFactory(0)->GetModule(), pModule);
}

TEST_F(QueryShellTest, WithAModuleInterfaceTheViewsInterfacesExtendIt) {
  SlotInterface aOwn(pModule, "TbxModule", ResourceId(0), 350, nullptr, nullptr, nullptr, 0);
  ASSERT_TRUE(aOwn.Complete());
  pModule->SetInterface(&aOwn);
  // SetUp registered 361 while the module had no interface. The parent is settled at registration,
  // so the old entry has to go before the new one can pick up aOwn.
  App().UnregisterInterface(App().FindInterface(361));
  TbxQueryTxtViewSh::RegisterInterface();
  const SlotInterface* p = App().FindInterface(361);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetParent(), &aOwn);
  // aOwn lives on the stack, so both the view interface that names it as parent and the module's
  // pointer must let go of it before the test returns.
  App().UnregisterInterface(App().FindInterface(361));
  pModule->SetInterface(nullptr);
}

TEST_F(QueryShellTest, TheTextViewShowsTheStatementAndTypingIsOneUndoStep) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->GetInterface(), App().FindInterface(361));
  EXPECT_EQ(pText->GetIconId(), 15602);
  EXPECT_EQ(Str(pText->GetClassIdText()), "359757C1-6E9F-11CF-b45a-00a0243d303b");
  EXPECT_EQ(Str(pText->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_FALSE(pText->IsModified());
  EXPECT_EQ(pText->GetToolBox()->GetItemState(12229), TOOLBOXSTATE_CHECK);
  EXPECT_EQ(Str(pText->GetToolBox()->GetItemText(12228)), "Design");

  // The undo step is recorded when the view first becomes modified, not once per edit, so the
  // second text adds none.
  Type(*pText, "select name from people");
  Type(*pText, "select name from people where age > 30");
  EXPECT_TRUE(pText->IsModified());
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  EXPECT_EQ(State(*pText, TBX_SLOT_RUN_QUERY), "default");
  // An empty statement leaves nothing to run. This edit belongs to the same undo step, so the
  // single undo below takes back all three texts.
  Type(*pText, "");
  EXPECT_EQ(State(*pText, TBX_SLOT_RUN_QUERY), "disabled");
  // The undo brings the document's text back into the view.
  Undo(*pDoc);
  EXPECT_EQ(Str(pText->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_FALSE(pText->IsModified());
}

TEST_F(QueryShellTest, NativeModeDisablesTheDesignButtonAndTurningItOffReloadsTheEdit) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(State(*pText, TBX_SLOT_NATIVE_SQL), "off");
  EXPECT_TRUE(Run(*pText, TBX_SLOT_NATIVE_SQL));
  EXPECT_TRUE(pDoc->IsNative());
  EXPECT_EQ(State(*pText, TBX_SLOT_NATIVE_SQL), "on");
  // The design button follows native mode: it is disabled while the mode is on and enabled again
  // once the mode is left.
  EXPECT_FALSE(pText->GetToolBox()->IsItemEnabled(12228));
  // Typed in native mode and turned off: the text is parsed into the engine's form.
  Type(*pText, "select  name from   people");
  EXPECT_TRUE(Run(*pText, TBX_SLOT_NATIVE_SQL));
  EXPECT_FALSE(pDoc->IsNative());
  EXPECT_TRUE(pText->GetToolBox()->IsItemEnabled(12228));
  // Parsing capitalises the keywords and reduces runs of blanks to one, but leaves the names as
  // typed: "select  name from   people" becomes "SELECT name FROM people".
  EXPECT_EQ(Str(pText->GetStatement()), "SELECT name FROM people");
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT name FROM people");
  EXPECT_FALSE(pText->IsModified());
}

TEST_F(QueryShellTest, AFailingAnalysisWhenSwitchingKeepsTheTextAndTheSqlButton) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  Type(*pText, "SELEC NAME FROM PEOPLE");
  // Sets the design button as a click would leave it, so that the checks at the end can show the
  // shell putting both buttons back.
  pText->GetToolBox()->SetItemState(12228, TOOLBOXSTATE_CHECK);
  // Has to come before the selection, because the error dialog comes up while that is being
  // carried out.
  aDialogs.Expect();
  pText->SelectToolBoxItem(12228);
  Pump();
  ASSERT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_EQ(aDialogs.aShown[0].aTitle, "Database Error");
  // The same pointer as before: the refused switch kept the view itself and did not build a new
  // one with the old text.
  EXPECT_EQ(ViewOf<TbxQueryTxtViewSh>(*pDoc), pText);
  EXPECT_EQ(Str(pText->GetStatement()), "SELEC NAME FROM PEOPLE");
  EXPECT_EQ(pText->GetToolBox()->GetItemState(12229), TOOLBOXSTATE_CHECK);
  EXPECT_EQ(pText->GetToolBox()->GetItemState(12228), TOOLBOXSTATE_NOCHECK);
  // The document still has the last statement it accepted; the faulty text exists just in the
  // edit.
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
}

TEST_F(QueryShellTest, TheToolBoxTakesTheTextOverAndSwitchesToTheDesign) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  Type(*pText, "select NAME from PEOPLE where AGE > 30");
  pText->SelectToolBoxItem(12228);
  // Gives whatever the selection posted its turn before the view is looked up.
  Pump();
  auto* pDesign = ViewOf<TbxQueryDesignViewSh>(*pDoc);
  ASSERT_NE(pDesign, nullptr);
  EXPECT_EQ(pDesign->GetInterface(), App().FindInterface(362));
  EXPECT_EQ(Str(pDesign->GetClassIdText()), "");
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME FROM PEOPLE WHERE AGE > 30");
  // The design remembers the text it was loaded from, which lets it recognise its own statement
  // later.
  EXPECT_EQ(Str(pDesign->GetLastStatement()), "SELECT NAME FROM PEOPLE WHERE AGE > 30");
  ASSERT_NE(pDesign->GetDesignWindow(), nullptr);
  EXPECT_EQ(pDesign->GetDesignWindow()->GetArea().GetTableCount(), 1u);
  // Filling the design from a statement does not count as a change by the user.
  EXPECT_FALSE(pDesign->IsModified());
  EXPECT_EQ(State(*pDesign, TBX_SLOT_RUN_QUERY), "default");
}

TEST_F(QueryShellTest, ASwitchByTheFrameTakesTheChangedTextOverFirst) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  // A text the document refuses keeps the view.
  Type(*pText, "SELEC NAME FROM PEOPLE");
  aDialogs.Expect();
  // The refusal reaches the caller as false, after one error dialog, and the old view stays in the
  // frame.
  EXPECT_FALSE(pDoc->SwitchView(TBX_VIEW_QUERY_DESIGN));
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_EQ(ViewOf<TbxQueryTxtViewSh>(*pDoc), pText);
  Type(*pText, "select NAME from PEOPLE");
  ASSERT_TRUE(pDoc->SwitchView(TBX_VIEW_QUERY_DESIGN));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME FROM PEOPLE");
  auto* pDesign = ViewOf<TbxQueryDesignViewSh>(*pDoc);
  ASSERT_NE(pDesign, nullptr);
  // Field columns count from 1. The new statement selects just NAME, so column 2 exists but has no
  // field name.
  EXPECT_EQ(pDesign->GetDesignWindow()->GetGrid().GetField(2)->aFieldName.Len(), 0u);
  // A sort set in the design goes along to the SQL text view.
  pDesign->GetDesignWindow()->GetGrid().GetField(1)->nSort = QUERY_SORT_DESCENDING;
  // The sort was written straight into the field, which tells nobody; this notice is what makes
  // the design count as modified.
  pDesign->GetDesignWindow()->NotifyModified();
  ASSERT_TRUE(pDoc->SwitchView(TBX_VIEW_QUERY_SQL));
  pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(Str(pText->GetStatement()), Str(pDoc->GetStatement()));
  // Needed beside the comparison above, which would also hold if both texts had lost the sort.
  EXPECT_NE(Str(pDoc->GetStatement()).find("ORDER BY"), std::string::npos)
      << Str(pDoc->GetStatement());
}

TEST_F(QueryShellTest, TheDesignGivenItsOwnStatementDoesNotReload) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  Switch(*pDoc, TBX_VIEW_QUERY_DESIGN);
  auto* pDesign = ViewOf<TbxQueryDesignViewSh>(*pDoc);
  ASSERT_NE(pDesign, nullptr);
  QueryDesignWindow& rWindow = *pDesign->GetDesignWindow();
  QueryFieldDesc* pName = rWindow.GetGrid().GetField(1);
  ASSERT_NE(pName, nullptr);
  ASSERT_EQ(Str(pName->aFieldName), "NAME");
  // A sort set in the grid: the design is modified, which records the document's text once.
  pName->nSort = QUERY_SORT_ASCENDING;
  rWindow.NotifyModified();
  rWindow.NotifyModified();
  EXPECT_TRUE(pDesign->IsModified());
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  // Generating the statement is a read: the design stays modified afterwards, as the check below
  // shows.
  const String aGenerated = pDesign->GetStatement();
  EXPECT_NE(Str(aGenerated).find("ORDER BY"), std::string::npos) << Str(aGenerated);
  EXPECT_TRUE(pDesign->IsModified());

  // Given back the statement it made, the design is not read again: a change made since
  // without notice stays.
  pName->nSort = QUERY_SORT_NONE;
  // The text given back still contains ORDER BY, while the grid no longer has a sort. A reload
  // would bring the ascending sort back, so finding none shows that the design kept its content.
  // The call clears the modified flag all the same.
  pDesign->SetStatement(aGenerated);
  EXPECT_FALSE(pDesign->IsModified());
  EXPECT_EQ(rWindow.GetGrid().GetField(1)->nSort, QUERY_SORT_NONE);
  // Another statement of the document is.
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE ORDER BY NAME DESC", false, true));
  pDesign->SetStatement(pDoc->GetStatement());
  // The field is fetched again instead of going through pName, because a reload may rebuild the
  // fields.
  EXPECT_EQ(rWindow.GetGrid().GetField(1)->nSort, QUERY_SORT_DESCENDING);
}

TEST_F(QueryShellTest, ClearingTheSqlInTheDesignIsOneUndoStepAndLeavesAnEmptyDesign) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  Switch(*pDoc, TBX_VIEW_QUERY_DESIGN);
  auto* pDesign = ViewOf<TbxQueryDesignViewSh>(*pDoc);
  ASSERT_NE(pDesign, nullptr);
  // One reference serves for the clearing, the undo and the redo, as the shell reloads the same
  // window each time.
  QueryDesignWindow& rWindow = *pDesign->GetDesignWindow();
  EXPECT_EQ(State(*pDesign, TBX_SLOT_CLEAR_SQL), "default");
  // The request does not come back as done, so the effect has to be read from the document and the
  // design.
  EXPECT_FALSE(Run(*pDesign, TBX_SLOT_CLEAR_SQL));
  EXPECT_EQ(Str(pDoc->GetStatement()), "");
  EXPECT_FALSE(pDoc->IsNative());
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  EXPECT_EQ(rWindow.GetArea().GetTableCount(), 0u);
  EXPECT_EQ(State(*pDesign, TBX_SLOT_RUN_QUERY), "disabled");
  // Unlike running, adding a table stays possible on an empty design.
  EXPECT_EQ(State(*pDesign, TBX_SLOT_ADD_TABLE), "default");
  // Undone, the design shows the statement again; redone, it is empty again.
  Undo(*pDoc);
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_EQ(rWindow.GetArea().GetTableCount(), 1u);
  Undo(*pDoc, TBX_SLOT_REDO);
  EXPECT_EQ(Str(pDoc->GetStatement()), "");
  EXPECT_EQ(rWindow.GetArea().GetTableCount(), 0u);
}

TEST_F(QueryShellTest, AddTableFollowsTheDialogAndTheTableWindows) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  Switch(*pDoc, TBX_VIEW_QUERY_DESIGN);
  auto* pDesign = ViewOf<TbxQueryDesignViewSh>(*pDoc);
  ASSERT_NE(pDesign, nullptr);
  // The dBase source joins tables: a design with a table may add another.
  EXPECT_EQ(State(*pDesign, TBX_SLOT_ADD_TABLE), "default");
  EXPECT_FALSE(Run(*pDesign, TBX_SLOT_ADD_TABLE));
  // The dialog is still open after the slot returns. While it is, the slot is disabled, and
  // closing it enables the slot again.
  ASSERT_NE(pDesign->GetDesignWindow()->GetAddTableDialog(), nullptr);
  EXPECT_EQ(State(*pDesign, TBX_SLOT_ADD_TABLE), "disabled");
  pDesign->GetDesignWindow()->CloseAddTableDialog();
  EXPECT_EQ(State(*pDesign, TBX_SLOT_ADD_TABLE), "default");
  // PEOPLE was the design's one table, so without it there is nothing left to run.
  ASSERT_TRUE(pDesign->GetDesignWindow()->GetTableArea().RemoveTableWindow("PEOPLE"));
  EXPECT_EQ(State(*pDesign, TBX_SLOT_RUN_QUERY), "disabled");
}

TEST_F(QueryShellTest, TheBrowseViewServesTheElevenSlotsThroughItsWindow) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  Switch(*pDoc, TBX_VIEW_QUERY_BROWSE);
  auto* pBrowse = ViewOf<TbxQueryBrowseViewSh>(*pDoc);
  ASSERT_NE(pBrowse, nullptr);
  ASSERT_NE(pBrowse->GetBrowseWindow(), nullptr);
  EXPECT_TRUE(pBrowse->GetBrowseWindow()->IsInDocument());
  EXPECT_EQ(pBrowse->GetInterface(), App().FindInterface(363));
  // This view has no statement of its own to give; the text of its rows is read from the window's
  // cursor object.
  EXPECT_EQ(Str(pBrowse->GetStatement()), "");
  Pump();
  // The stored query is not read-only: its rows are edited at once.
  EXPECT_EQ(State(*pBrowse, DOCGRID_SLOT_EDITDOC), "on");
  EXPECT_EQ(State(*pBrowse, DOCGRID_SLOT_REFRESH), "set");
  EXPECT_EQ(State(*pBrowse, 12222), "disabled") << "no column is selected";
  (void)Run(*pBrowse, DOCGRID_SLOT_EDITDOC);
  EXPECT_EQ(State(*pBrowse, DOCGRID_SLOT_EDITDOC), "off");
  EXPECT_FALSE(pBrowse->GetBrowseWindow()->IsEditMode());
  // The close test asks nothing for an unchanged statement, and keeps its yes.
  EXPECT_TRUE(pBrowse->PrepareClose());
  EXPECT_TRUE(pBrowse->IsCloseAllowed());
}

TEST_F(QueryShellTest, TheBrowseViewsYesToClosingIsDroppedWhenTheStatementChanges) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  Switch(*pDoc, TBX_VIEW_QUERY_BROWSE);
  auto* pBrowse = ViewOf<TbxQueryBrowseViewSh>(*pDoc);
  ASSERT_NE(pBrowse, nullptr);
  Pump();
  // Later checks compare with this count, so questions asked before this point do not matter.
  const size_t nAsked = win16::modal::Asked().size();
  EXPECT_TRUE(pBrowse->PrepareClose());
  EXPECT_TRUE(pBrowse->IsCloseAllowed());
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
  // Another view refused the close; the user sorts: the next close asks again.
  ASSERT_TRUE(pBrowse->GetBrowseWindow()->GoToRowColumnId(0, 1));
  // With the cell in column 1 current, the sort slot has a column to work on; without one it is
  // disabled.
  EXPECT_EQ(State(*pBrowse, 12222), "set");
  (void)Run(*pBrowse, 12222);
  Pump();
  EXPECT_NE(Str(pBrowse->GetBrowseWindow()->GetCursorObject()->GetStatement()).find("ORDER BY"),
            std::string::npos);
  // The document took the sorted statement over (its own close question covers it): the yes
  // given before is dropped, and the window is asked again.
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_EQ(Str(pDoc->GetStatement()),
            Str(pBrowse->GetBrowseWindow()->GetCursorObject()->GetStatement()));
  EXPECT_FALSE(pBrowse->IsCloseAllowed());
  EXPECT_TRUE(pBrowse->PrepareClose());
  EXPECT_TRUE(pBrowse->IsCloseAllowed());
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
}

TEST_F(QueryShellTest, TheBrowseSlotsAreDisabledWhenTheQueryCannotBeOpened) {
  // A document without a query to bind: the view has no window.
  ViewFrame* pFrame = App().GetDesktop().MakeTopFrame(String("lost"));
  ASSERT_NE(pFrame, nullptr);
  CountedRef<DocumentShell> xDoc(pQueryFactory->CreateDocument(0));
  ASSERT_TRUE(xDoc);
  // The view is named directly instead of going through Open, since there is no stored query to
  // open.
  ASSERT_TRUE(pFrame->SetDocument(xDoc.Get(), TBX_VIEW_QUERY_BROWSE));
  auto* pBrowse = static_cast<TbxQueryBrowseViewSh*>(pFrame->GetViewShell());
  ASSERT_TRUE(pBrowse && pBrowse->IsA(TbxQueryBrowseViewSh::StaticType()));
  EXPECT_EQ(pBrowse->GetBrowseWindow(), nullptr);
  // Walks the view's own table, so a slot added there later is covered without a change here.
  for (const SlotRecord* p = TbxQueryBrowseViewSh::GetSlots();
       p < TbxQueryBrowseViewSh::GetSlots() + TbxQueryBrowseViewSh::GetSlotCount(); ++p)
    EXPECT_EQ(State(*pBrowse, p->nSlotId), "disabled") << p->nSlotId;
  // Without a window the request is left not done.
  EXPECT_FALSE(Run(*pBrowse, DOCGRID_SLOT_REFRESH));
  EXPECT_TRUE(pBrowse->PrepareClose());
  // The answer is queued before Pump, so that a message box coming up there finds its reply.
  win16::modal::Reply(win16::IDOK);
  Pump();
}

}  // namespace

namespace {

TEST_F(QueryShellTest, TheBrowseViewShowsTheRowsOfTheStatementTheOtherViewsWereGiven) {
  TbxQueryDocSh* pDoc = Open("Young");
  ASSERT_NE(pDoc, nullptr);
  auto* pText = ViewOf<TbxQueryTxtViewSh>(*pDoc);
  ASSERT_NE(pText, nullptr);
  Type(*pText, "SELECT NAME FROM PEOPLE WHERE AGE > 30");
  // Nothing hands the typed text to the document explicitly: the switch takes it over before the
  // browse view opens its cursor.
  Switch(*pDoc, TBX_VIEW_QUERY_BROWSE);
  Pump();
  auto* pBrowse = ViewOf<TbxQueryBrowseViewSh>(*pDoc);
  ASSERT_NE(pBrowse, nullptr);
  const TbxQueryBrowseWindow& rWindow = *pBrowse->GetBrowseWindow();
  EXPECT_EQ(Str(rWindow.GetCursorObject()->GetStatement()), "SELECT NAME FROM PEOPLE WHERE AGE > 30");
  EXPECT_TRUE(rWindow.IsCursorOpen());
  // The handle column and NAME.
  EXPECT_EQ(rWindow.GetColumnCount(), 2);
}

}  // namespace
