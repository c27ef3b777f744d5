// The query document: binding to the offered query (or the box 15603 and the close), its
// title, its SQL text in the engine's form with undo steps that bring the view back, its
// slot states, saving into the database with its hints, the store question on closing, the hints
// it follows, and running.
#include <string>
#include <vector>

#include "core/tbxsqliterator.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichrange.h"
#include "tavfrm/frameworkapplication.h"
#include "tbxdocshfixture.h"
#include "win16.h"

namespace {

std::string StateText(TbxDocumentSlots& rDoc, uint16_t nSlot) {
  ItemSet aSet(FrameworkApplication::Get()->GetItemPool(), {WhichRange{nSlot, nSlot}});
  rDoc.GetSlotState(aSet);
  if (aSet.GetItemState(nSlot) == ITEM_STATE_DISABLED) return "<disabled>";
  const auto* p = aSet.GetItemOf<StringItem>(nSlot, false);
  return p ? Str(p->GetValue()) : "<none>";
}

// What the framework's open slot was asked.
std::vector<std::string>& Opened() {
  // Built on first use and kept for the whole process, so entries of an earlier test stay until a
  // test calls clear().
  static std::vector<std::string> a;
  return a;
}
void ExecuteOpen(Shell*, Request& r) {
  const auto* pUrl = r.GetArgOf<StringItem>(5507);
  Opened().push_back(pUrl ? Str(pUrl->GetValue()) : "<none>");
  r.Done();
}
// Routes slot 5501 to ExecuteOpen. The count 1 given to the SlotInterface in OpenShell must match
// the number of records here.
const SlotRecord aOpenSlot[] = {{5501, 0, 5501, 0, SLOT_NO_MASTER, 0, &ExecuteOpen, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &aOpenSlot[0], nullptr, 0,
                                 0}};
// Stands in for the framework's handler while it is on the dispatcher. The interface is a member
// and so is built after the Shell base, which is why SetInterface is called in the constructor
// body. The shell has to be popped before it goes out of scope.
struct OpenShell : Shell {
  OpenShell() : aInterface(nullptr, "Open", ResourceId(0), 9003, nullptr, nullptr, aOpenSlot, 1) {
    EXPECT_TRUE(aInterface.Complete());
    SetInterface(&aInterface);
  }
  SlotInterface aInterface;
};

using QueryDocTest = DocShTest;

TEST_F(QueryDocTest, AnOfferedQueryIsBoundTitledAndParsedAndTheOfferLetGo) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  EXPECT_TRUE(pDoc->IsBound());
  // The document takes the offered query during Init and then clears the offer, so a later
  // document cannot bind to the same object by mistake.
  EXPECT_EQ(pModule->GetServices()->GetOfferedObject(), nullptr);
  EXPECT_EQ(Str(pDoc->GetTitle()), "Shop.Young - Query");
  EXPECT_EQ(Str(pDoc->GetName()), "Young");
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  ASSERT_NE(pDoc->GetParseTree(), nullptr);
  EXPECT_EQ(pDoc->GetIterator()->GetTables().Count(), 1u);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(pDoc->GetUndoManager(), &pDoc->GetOwnUndoManager());
  EXPECT_EQ(pDoc->GetCurrentViewId(), kTextView);
  EXPECT_EQ(Str(View(*pDoc)->aText), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_EQ(pDoc->GetFactory(), pQueryFactory.get());
  EXPECT_EQ(pDoc->GetMiscStatus(), 4097u);
  // A switch answers whether the frame shows the view afterwards.
  EXPECT_TRUE(pDoc->SwitchView(kOtherView));
  // An id that names no view is refused, and the view switched to before stays current.
  EXPECT_FALSE(pDoc->SwitchView(9999));
  EXPECT_EQ(pDoc->GetCurrentViewId(), kOtherView);
  // A second Init changes nothing.
  EXPECT_TRUE(pDoc->Init());
  EXPECT_EQ(TablesAsked(), 0);
}

// Runs twice, once with nothing offered and once with a table offered. Both have to fail alike,
// because only a query can be bound.
TEST_F(QueryDocTest, WithoutAnOfferedQueryTheBoxComesAfterCreationAndTheDocumentCloses) {
  CountedRef<TbxTableObject> pTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  for (bool bOfferTable : {false, true}) {
    if (bOfferTable) pModule->GetServices()->OfferObject(pTable.Get());
    CountedRef<TbxQueryDocSh> pDoc(new TbxQueryDocSh(0));
    pDoc->SetName("Lost");
    // The list of boxes grows over the whole run, so the checks compare with the count taken here
    // and not with fixed numbers.
    const size_t nAsked = win16::modal::Asked().size();
    EXPECT_FALSE(pDoc->Init());
    EXPECT_FALSE(pDoc->IsBound());
    EXPECT_TRUE(pDoc->HasPendingEvent());
    EXPECT_EQ(win16::modal::Asked().size(), nAsked) << "the box waits for the event";
    // The answer is set before Pump, because the modal box opens and needs its reply while Pump is
    // running the event.
    win16::modal::Reply(win16::IDOK);
    Pump();
    ASSERT_EQ(win16::modal::Asked().size(), nAsked + 1);
    EXPECT_EQ(win16::modal::Asked().back().text,
              "There is no data source for \"Lost\". The document cannot be opened.");
    EXPECT_TRUE(pDoc->IsClosing());
    EXPECT_FALSE(pDoc->HasPendingEvent());
    if (bOfferTable) pModule->GetServices()->ReleaseOfferedObject();
  }
  // A document that goes with its event pending removes it: nothing comes.
  const size_t nAsked = win16::modal::Asked().size();
  {
    // The inner block drops the last reference while the event is still pending. If the event were
    // left behind, Pump would call into a destroyed document.
    CountedRef<TbxQueryDocSh> pDoc(new TbxQueryDocSh(0));
    EXPECT_FALSE(pDoc->Init());
  }
  Pump();
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
}

TEST_F(QueryDocTest, ANewQueryAsksTheDesignViewForTablesOnce) {
  CountedRef<TbxQueryObject> pNew(
      static_cast<TbxQueryObject*>(pModule->NewQuery(pShop, "Fresh", false)));
  ASSERT_TRUE(pNew);
  TbxQueryDocSh* pDoc = Show<TbxQueryDocSh>(*pNew);
  ASSERT_NE(pDoc, nullptr);
  Pump();
  // Read after Pump, so a request that was deferred is counted too. A query that already has a
  // statement asks for none, as the first test shows with 0.
  EXPECT_EQ(TablesAsked(), 1);
  EXPECT_EQ(Str(pDoc->GetTitle()), "Shop.Fresh - Query");
  EXPECT_EQ(Str(pDoc->GetStatement()), "");
}

TEST_F(QueryDocTest, TextsAreTakenInTheEnginesFormAndAnInvalidOneChangesNothing) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  ASSERT_TRUE(pDoc->SetStatement("select name from people  where age>30", false, true));
  // The text is parsed and written out again: keywords become upper case, double spaces shrink to
  // one and ">" gets spaces around it, while names keep their case, so "people" does not become
  // "PEOPLE".
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT name FROM people WHERE age > 30");
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  // The same statement written otherwise is no step.
  ASSERT_TRUE(pDoc->SetStatement("Select name  from people where age>30", false, true));
  // The comparison is made on the rewritten text. Both spellings end as "SELECT name FROM people
  // WHERE age > 30", so no second step is added.
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);

  // The pointer is kept to show that the rejected text below leaves the very same tree in place,
  // not merely an equal one.
  const TbeParseNode* pTree = pDoc->GetParseTree();
  // Has to come before the bad statement, since the error box is shown from within SetStatement.
  aDialogs.Expect();
  EXPECT_FALSE(pDoc->SetStatement("SELEC NAME FROM PEOPLE", false, true));
  ASSERT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_EQ(aDialogs.aShown[0].aTitle, "Database Error");
  EXPECT_TRUE(aDialogs.aShown[0].HasText("The SQL statement is not valid.")) << "kind 3";
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT name FROM people WHERE age > 30");
  EXPECT_EQ(pDoc->GetParseTree(), pTree);
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  EXPECT_EQ(pModule->GetBusyCount(), 0u);

  // Native text is taken as it stands, without a tree.
  ASSERT_TRUE(pDoc->SetStatement("select  name from people", true, true));
  // Both spaces after "select" survive, because native text is neither parsed nor rewritten.
  EXPECT_EQ(Str(pDoc->GetStatement()), "select  name from people");
  EXPECT_EQ(pDoc->GetParseTree(), nullptr);
  EXPECT_TRUE(pDoc->IsNative());
}

// Each undo step remembers the view it was made in. The test puts the statement step in the text
// view and the toggle in the other one, so every undo has a view switch that can be observed.
TEST_F(QueryDocTest, UndoingANativeToggleRestoresFlagAndViewAndRedoTogglesAgain) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));  // in the text view
  ASSERT_TRUE(pDoc->SwitchView(kOtherView));
  pDoc->ToggleNative();
  EXPECT_TRUE(pDoc->IsNative());
  EXPECT_EQ(pDoc->GetParseTree(), nullptr);
  // Leaves the view of the toggle on purpose. Without this the undo would already be in kOtherView
  // and the switch back would prove nothing.
  ASSERT_TRUE(pDoc->SwitchView(kTextView));

  // The toggle was made in the other view: its undo goes back there.
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));
  EXPECT_FALSE(pDoc->IsNative());
  EXPECT_NE(pDoc->GetParseTree(), nullptr);
  EXPECT_EQ(pDoc->GetCurrentViewId(), kOtherView);
  // The earlier statement step is still on the stack, so undoing the toggle alone does not clear
  // the flag.
  EXPECT_TRUE(pDoc->IsModified());
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_REDO));
  EXPECT_TRUE(pDoc->IsNative());
  // Redo ends in the view that was current when the undo was run, not in the one where the toggle
  // was first made.
  EXPECT_EQ(pDoc->GetCurrentViewId(), kTextView);
  // Takes the toggle back once more, so that the statement step is the next one to undo.
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));

  // The statement step was made in the text view: its undo switches back and shows the text.
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));
  EXPECT_EQ(pDoc->GetCurrentViewId(), kTextView);
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_FALSE(pDoc->IsModified()) << "every step undone";
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_REDO));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME FROM PEOPLE");
  EXPECT_EQ(Str(View(*pDoc)->aText), "SELECT NAME FROM PEOPLE");
  EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(QueryDocTest, TwentyStepsAreKeptAndTheSlotStatesFollowThem) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  EXPECT_EQ(StateText(*pDoc, SLOT_SAVE_DOCUMENT), "<disabled>");
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_UNDO), "<disabled>");
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_REDO), "<disabled>");
  // The state of this slot is the database file and the query name with a TAB between them.
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_QUERY_NAME), "C:\\DATA\\SHOP.PMB\tYoung");
  for (int n = 1; n <= 25; ++n)
    ASSERT_TRUE(pDoc->SetStatement(
        String(("SELECT NAME FROM PEOPLE WHERE AGE > " + std::to_string(n)).c_str()), false,
        true));
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 20);
  // Save and undo are both enabled now but report it differently: save has no string item, undo
  // has an empty one.
  EXPECT_EQ(StateText(*pDoc, SLOT_SAVE_DOCUMENT), "<none>");
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_UNDO), "");
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_REDO), "<disabled>");
  for (int n = 0; n < 20; ++n) ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));
  // Of 25 steps the oldest five are dropped, which leaves those for 6 to 25. Undoing the step for
  // 6 brings back the text it replaced, the one for 5.
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME FROM PEOPLE WHERE AGE > 5");
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_UNDO), "<disabled>");
  EXPECT_EQ(StateText(*pDoc, TBX_SLOT_REDO), "");
}

TEST_F(QueryDocTest, SavingStoresTheTextClearsTheStepsAndTellsTheApplication) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  // Nothing to store: nothing happens, and that is success.
  ASSERT_TRUE(Run(*pDoc, SLOT_SAVE_DOCUMENT));
  EXPECT_TRUE(aHints.aSeen.empty());

  // The view's own change is taken over on the way.
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));
  // Writes straight into the view and sets its flag, as typing would. The document does not know
  // this text until saving fetches it.
  View(*pDoc)->aText = "select AGE from PEOPLE";
  View(*pDoc)->bModified = true;
  ASSERT_TRUE(Run(*pDoc, SLOT_SAVE_DOCUMENT));
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_FALSE(View(*pDoc)->bModified);
  // The fetched text was put into the engine's form, and that form was written back to the view,
  // so view, document and store agree.
  EXPECT_EQ(Str(View(*pDoc)->aText), "SELECT AGE FROM PEOPLE");
  EXPECT_FALSE(pDoc->GetOwnUndoManager().HasUndoStep());
  // The order matters: listeners hear the new text first and the general update after it.
  EXPECT_EQ(aHints.aSeen, (std::vector<std::string>{
                              "changed C:\\DATA\\SHOP.PMB/Young SELECT AGE FROM PEOPLE", "updated"}));
  CountedRef<TbxQueryObject> pStored = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  EXPECT_EQ(Str(pStored->GetSql()), "SELECT AGE FROM PEOPLE");

  // A store that fails leaves the document modified.
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));
  // With its query object closed the document has nothing it can store through, which makes the
  // save fail.
  pDoc->GetQuery()->Close();
  EXPECT_FALSE(Run(*pDoc, SLOT_SAVE_DOCUMENT));
  EXPECT_TRUE(pDoc->IsModified());
  // The steps are cleared only after a successful store, so a failed save still lets the user
  // undo.
  EXPECT_TRUE(pDoc->GetOwnUndoManager().HasUndoStep());
}

// The document is created directly, with no frame or view, so the save has to rely on the
// document's own text.
TEST_F(QueryDocTest, ANewQueryIsAnnouncedAndADocumentWithoutViewStoresItsText) {
  CountedRef<TbxQueryObject> pNew(
      static_cast<TbxQueryObject*>(pModule->NewQuery(pShop, "Fresh", false)));
  ASSERT_TRUE(pNew);
  // Does by hand what showing a query does: the offer must be in place before Init, which looks
  // for it there.
  pModule->GetServices()->OfferObject(pNew.Get());
  CountedRef<TbxQueryDocSh> pDoc(new TbxQueryDocSh(0));
  ASSERT_TRUE(pDoc->Init());
  ASSERT_EQ(pDoc->GetQueryView(), nullptr);
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));
  ASSERT_TRUE(pDoc->Save());
  EXPECT_FALSE(pDoc->IsModified());
  // A query stored for the first time adds a "stored" hint after the two that every successful
  // save here sends. Saving the existing query "Young" above ended with "updated".
  EXPECT_EQ(aHints.aSeen,
            (std::vector<std::string>{"changed C:\\DATA\\SHOP.PMB/Fresh SELECT NAME FROM PEOPLE",
                                      "updated", "stored C:\\DATA\\SHOP.PMB;Fresh"}));
  EXPECT_TRUE(pShop->HasQuery("Fresh"));
  // Undo and redo without a view keep the text.
  ASSERT_TRUE(pDoc->SetStatement("SELECT AGE FROM PEOPLE", false, true));
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_REDO));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT AGE FROM PEOPLE");
  // No frame closes this document, so the test does, and Pump then lets any events still waiting
  // run.
  pDoc->DoClose();
  Pump();
}

TEST_F(QueryDocTest, ClosingAChangedNewQueryAsksAndYesStoresItUnderItsName) {
  CountedRef<TbxQueryObject> pNew(
      static_cast<TbxQueryObject*>(pModule->NewQuery(pShop, "Fresh", false)));
  ASSERT_TRUE(pNew);
  TbxQueryDocSh* pDoc = Show<TbxQueryDocSh>(*pNew);
  ASSERT_NE(pDoc, nullptr);
  ViewFrame* pFrame = pDoc->GetFirstFrame();
  ASSERT_TRUE(pDoc->SetStatement("select NAME from PEOPLE", false, true));
  const size_t nAsked = win16::modal::Asked().size();
  // Cancel keeps the document open with its text; nothing is stored.
  win16::modal::Reply(win16::IDCANCEL);
  // The argument true lets the document ask. Cancel makes the close fail, so pFrame is still valid
  // for the second attempt below.
  EXPECT_FALSE(pFrame->DoClose(true));
  ASSERT_EQ(win16::modal::Asked().size(), nAsked + 1);
  EXPECT_EQ(win16::modal::Asked().back().text,
            "Do you want to save the changes to the query \"Fresh\"?");
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_FALSE(pShop->HasQuery("Fresh"));
  // Yes stores the new query under the name it was opened with, and the frame closes.
  win16::modal::Reply(win16::IDYES);
  EXPECT_TRUE(pFrame->DoClose(true));
  Pump();
  EXPECT_EQ(ViewFrame::GetFirst(), nullptr);
  ASSERT_TRUE(pShop->HasQuery("Fresh"));
  // Read through a newly opened query object, so this is what the database holds. The typed
  // "select NAME from PEOPLE" was stored in the engine's form.
  EXPECT_EQ(Str(Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Fresh")->GetSql()),
            "SELECT NAME FROM PEOPLE");
}

// Covers both ways to throw changes away: answering No, and closing with bUI false, which must
// neither ask nor save.
TEST_F(QueryDocTest, ClosingAChangedQueryWithNoOrWithoutQuestionKeepsTheStoredText) {
  for (const bool bUI : {true, false}) {
    TbxQueryDocSh* pDoc = ShowQuery("Young");
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));
    const size_t nAsked = win16::modal::Asked().size();
    // The silent pass sets no reply, because no box comes up to use it.
    if (bUI) win16::modal::Reply(win16::IDNO);
    EXPECT_TRUE(pDoc->GetFirstFrame()->DoClose(bUI));
    // Lets the closing finish before the next pass shows the same query again.
    Pump();
    EXPECT_EQ(win16::modal::Asked().size(), nAsked + (bUI ? 1 : 0));
    EXPECT_EQ(Str(Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young")->GetSql()),
              "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  }
}

TEST_F(QueryDocTest, HintsOfOtherQueriesAreIgnoredAndTheOwnOnesFollowed) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  const String aFile("C:\\DATA\\SHOP.PMB");
  // Each of these hints differs from the document in one respect: another query name, another
  // file, or another database. A match on the name "Young" alone is not enough.
  App().Broadcast(TbxQueryChangedHint(aFile, "Old", "SELECT AGE FROM PEOPLE"));
  App().Broadcast(TbxQueryChangedHint("C:\\DATA\\OTHER.PMB", "Young", "SELECT AGE FROM PEOPLE"));
  App().Broadcast(TbxQueryRemovedHint("Other", "Young"));
  App().Broadcast(TbxDbRemovedHint("Other"));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_FALSE(pDoc->IsClosing());

  // Listens to the document itself rather than to the application, since the statement hint is
  // broadcast there. The type is checked before the cast, so other hints of the document are
  // passed over.
  struct StatementLog : Listener {
    void Notify(Broadcaster&, const Hint& r) override {
      if (r.IsA(TbxStatementHint::StaticType()))
        aSeen.push_back(Str(static_cast<const TbxStatementHint&>(r).GetSql()));
    }
    std::vector<std::string> aSeen;
  } aStatements;
  aStatements.StartListening(*pDoc);
  // Drops what earlier steps logged, so that back() below can only come from the following
  // broadcast.
  aHints.aSeen.clear();
  App().Broadcast(TbxQueryChangedHint(aFile, "Young", "select AGE from PEOPLE"));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT AGE FROM PEOPLE");
  EXPECT_EQ(aStatements.aSeen, (std::vector<std::string>{"SELECT AGE FROM PEOPLE"}));
  // Text that arrives by hint passes through the same rewriting as typed text and leaves one step,
  // so the user can undo a change made elsewhere.
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 1);
  EXPECT_EQ(aHints.aSeen.back(), "updated");

  // The title is changed on the database first, because the document builds its own title anew
  // from there when the hint arrives.
  ASSERT_TRUE(pShop->SetTitle("Store"));
  App().Broadcast(TbxDbRenamedHint("Store"));
  EXPECT_EQ(Str(pDoc->GetTitle()), "Store.Young - Query");
  EXPECT_TRUE(pDoc->IsModified()) << "retitling keeps the flag";
  // No hint is sent by the test here: the query's own Rename is enough to retitle the document.
  ASSERT_TRUE(pDoc->GetQuery()->Rename("Older"));
  EXPECT_EQ(Str(pDoc->GetTitle()), "Store.Older - Query");
  // The next hint closes the document, which could destroy it. This reference keeps it alive so
  // that IsClosing can still be read.
  CountedRef<TbxQueryDocSh> pKeep(pDoc);
  App().Broadcast(TbxQueryRemovedHint(aFile, "Older"));
  EXPECT_TRUE(pKeep->IsClosing());
}

TEST_F(QueryDocTest, RemovingTheDatabaseClosesTheDocument) {
  // Held by reference for the checks after the close. The frame is already gone without a Pump.
  CountedRef<TbxQueryDocSh> pDoc(ShowQuery("Young"));
  ASSERT_TRUE(pDoc);
  App().Broadcast(TbxDbRemovedHint("Shop"));
  EXPECT_TRUE(pDoc->IsClosing());
  EXPECT_EQ(ViewFrame::GetFirst(pDoc.Get()), nullptr);
}

TEST_F(QueryDocTest, RunningOpensTheStatementUrlOfTheText) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  // Text still only in the view: Execute has to take it over first, or the old statement would be
  // run.
  View(*pDoc)->aText = "select NAME from PEOPLE";
  View(*pDoc)->bModified = true;
  OpenShell aShell;
  App().GetDispatcher().Push(aShell);
  Opened().clear();
  pDoc->Execute();
  // Popped before the ASSERT, which returns from the test on failure and would leave a destroyed
  // shell on the dispatcher.
  App().GetDispatcher().Pop(aShell);
  ASSERT_EQ(Opened().size(), 1u);
  // After "#Statement:" come an empty name, the native flag and the text, separated by TABs
  // written as %09. So "%090%09" reads TAB, 0, TAB: a statement that has no name and is not
  // native.
  EXPECT_EQ(Opened()[0],
            "private:explorer/database/C:\\DATA\\SHOP.PMB#Statement:%090%09SELECT NAME FROM PEOPLE");
  EXPECT_EQ(Str(View(*pDoc)->aText), "SELECT NAME FROM PEOPLE");
}

TEST_F(QueryDocTest, ReloadingTakesTheQuerysTextBackAsAStep) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME FROM PEOPLE", false, true));
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_RELOAD));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  // One step for the new statement and one for the reload. Reloading does not clear the stack, so
  // the text it replaced can be brought back.
  EXPECT_EQ(pDoc->GetOwnUndoManager().GetUndoActionCount(), 2);
  ASSERT_TRUE(Run(*pDoc, TBX_SLOT_UNDO));
  EXPECT_EQ(Str(pDoc->GetStatement()), "SELECT NAME FROM PEOPLE");
}

}  // namespace
