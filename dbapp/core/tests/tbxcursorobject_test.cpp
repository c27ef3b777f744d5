// Content objects and their cursors: the error record and what is shown of it, the busy
// count left as found on every exit, preparing and opening with parameters, counting, and the
// statement objects that ask each other whether a table is edited elsewhere.
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "core/tbxbusyscope.h"
#include "core/tbxcursorobject.h"
#include "core/tbxhint.h"
#include "core/tbxservices.h"
#include "core/tbxstatementform.h"
#include "core/tbxstatementobject.h"
#include "kutils/countedobject.h"
#include "tbxcontentfixture.h"

namespace {

// A plain content object, for what the base does.
class PlainObject : public TbxDbObject {
 public:
  using TbxDbObject::TbxDbObject;
  // The overrides give fixed answers, so what the tests see of errors, copying and the URL comes
  // from the base class. The object never counts as open, and renaming, saving and deleting report
  // success without doing anything.
  bool IsOpen() const override { return false; }
  bool Open() override { return false; }
  void Close() override {}
  bool Rename(const String&) override { return true; }
  bool IsModified() const override { return false; }
  bool Save() override { return true; }
  bool Delete() override { return true; }
  String GetURL() const override { return MakeUrl(TBX_MARK_FORM); }
};

using StatementRef = CountedRef<TbxStatementObject>;

// Each statement is made with the name "S". With bShow left false a failure is only recorded, so
// the test needs no expected dialog; tests that count dialogs pass true.
StatementRef NewStatement(TbeDatabase* pDb, const char* pSql, uint16_t nKind = TBX_STATEMENT_SQL,
                          bool bShow = false) {
  return StatementRef(new TbxStatementObject(pDb, pSql, nKind, "S", bShow));
}

using ObjectTest = ContentTest;

// Each error kind has its own message id, while the engine's status is kept beside it unchanged.
// Kind 9 is not a known kind and falls back to 15728, the message of kind 0.
TEST_F(ObjectTest, TheErrorRecordPicksTheMessageOfItsKind) {
  CountedRef<PlainObject> p(new PlainObject(pShop, "F", false));
  const TbeStatus aStatus(TBE_ERROR_GENERAL, "engine text");
  // The ids do not rise with the kinds: kind 2 gives 15732, but kinds 3 and 4 give 15730 and
  // 15731. A mapping computed as 15728 plus the kind would fail here.
  for (auto [nKind, nId] : std::vector<std::pair<uint16_t, uint16_t>>{
           {0, 15728}, {1, 15729}, {2, 15732}, {3, 15730}, {4, 15731}, {9, 15728}}) {
    // The same object takes all six errors without a reset between them, so each SetError must
    // replace the id left by the one before.
    p->SetError(aStatus, nKind);
    EXPECT_EQ(p->GetError()->GetMessageId(), nId) << nKind;
    EXPECT_EQ(p->GetError()->GetState(), TBX_ERROR_TO_SHOW);
    EXPECT_EQ(Str(p->GetError()->GetEngineStatus().GetMessage()), "engine text");
    EXPECT_FALSE(p->IsSuccess());
  }
  // The loop ended with kind 9, so this is the text of the fallback message 15728.
  EXPECT_EQ(Str(p->GetError()->GetMessage()), "The data could not be read.");
  p->ResetError();
  EXPECT_TRUE(p->IsSuccess());
}

// Two conditions must hold together: the object was made to report errors, and the state is
// TBX_ERROR_TO_SHOW. Of the four cases only the last meets both.
TEST_F(ObjectTest, ShowErrorShowsOnlyAWaitingErrorOfAnObjectThatReportsErrors) {
  const TbeStatus aStatus(TBE_ERROR_GENERAL, "engine text");
  struct Case {
    bool bShow;
    uint16_t nState;
    bool bShown;
  };
  for (const Case& c : {Case{false, TBX_ERROR_TO_SHOW, false}, Case{true, TBX_ERROR_NONE, false},
                        Case{true, TBX_ERROR_NONE_2, false}, Case{true, TBX_ERROR_TO_SHOW, true}}) {
    CountedRef<PlainObject> p(new PlainObject(pShop, "F", c.bShow));
    p->SetError(aStatus, TBX_ERRORKIND_READ);
    // SetError always leaves the state at TBX_ERROR_TO_SHOW, so the state of the case has to be
    // set after it, not before.
    p->GetError()->SetState(c.nState);
    if (c.bShown) aDialogs.Expect();
    p->ShowError();
    ASSERT_EQ(aDialogs.aShown.size(), c.bShown ? 1u : 0u) << c.bShow << " " << c.nState;
    if (c.bShown) {
      EXPECT_EQ(aDialogs.aShown[0].aTitle, "Database Error");
      EXPECT_TRUE(aDialogs.aShown[0].HasText("engine text"));
    }
    // The list of shown dialogs outlives the object of one case; emptying it lets the next case
    // count from 0 again.
    aDialogs.aShown.clear();
  }
}

TEST_F(ObjectTest, AnObjectHoldsItsDatabaseAndNamesItselfByUrl) {
  // A raw pointer is used here because a CountedRef would take a reference, and the test needs to
  // see the count of a fresh object and then release it in that state.
  PlainObject* p = new PlainObject(pShop, "Entry", false);
  EXPECT_EQ(p->GetRefCount(), COUNTED_FRESH);
  EXPECT_EQ(Str(p->GetURL()),
            "private:explorer/database/" + pShop->GetName() + "#Form:Entry");
  EXPECT_EQ(p->GetConnection(), pShop->GetConnection());
  CountedRef<PlainObject> pCopy(new PlainObject(*p));
  // The copy shares the database but has an error record of its own, so an error set on one object
  // does not turn up in the other.
  EXPECT_NE(pCopy->GetError(), p->GetError());
  EXPECT_EQ(pCopy->GetDatabase(), pShop);
  // Released without ever being referenced, it ends (the sanitizer sees a leak otherwise).
  p->Release();
}

TEST_F(ObjectTest, TheBusyScopeRestoresTheCountItFoundOnEveryExit) {
  // This outer bracket makes the count 1, so a scope that restored 0 instead of the count it found
  // would be noticed.
  pModule->BeginBusy();
  {
    TbxBusyScope aScope;
    EXPECT_EQ(pModule->GetBusyCount(), 2u);
    // Reset clears the whole count, the outer bracket's share included: 2 becomes 0. The end of
    // the scope must then raise it to 1 again, not merely take one off.
    aScope.Reset();
    EXPECT_EQ(pModule->GetBusyCount(), 0u);
  }
  EXPECT_EQ(pModule->GetBusyCount(), 1u);
  {
    TbxBusyScope aScope;
    pModule->BeginBusy();  // an inner bracket left open
    // The scope found 1 and made it 2, and the open inner bracket made it 3. Suspend goes back to
    // the 1 that was found, and Resume gives 2, so the inner bracket is not brought back.
    aScope.Suspend();
    EXPECT_EQ(pModule->GetBusyCount(), 1u);
    aScope.Resume();
    EXPECT_EQ(pModule->GetBusyCount(), 2u);
  }
  EXPECT_EQ(pModule->GetBusyCount(), 1u);
  pModule->EndBusy();
}

// IsA accepts the type of a hint itself and of each class it derives from, but not a sibling: both
// query hints are database hints, yet neither passes for the other.
TEST_F(ObjectTest, HintsAcceptTheirOwnAndTheirBasesIdentities) {
  const TbxQueryRemovedHint aRemoved("C:\\DB.PMB", "Q");
  const TbxQueryRenamedHint aRenamed("C:\\DB.PMB", "R");
  EXPECT_TRUE(aRemoved.IsA(TbxQueryRemovedHint::StaticType()));
  EXPECT_TRUE(aRemoved.IsA(TbxDatabaseHint::StaticType()));
  EXPECT_TRUE(aRemoved.IsA(TbxHint::StaticType()));
  EXPECT_FALSE(aRemoved.IsA(TbxQueryRenamedHint::StaticType()));
  EXPECT_FALSE(aRenamed.IsA(TbxDbRenamedHint::StaticType()));
  EXPECT_EQ(Str(aRenamed.GetQuery()), "R");
  StatementRef p = NewStatement(pShop, "SELECT * FROM PEOPLE");
  const TbxTableInUseHint aInUse(*p);
  EXPECT_TRUE(aInUse.IsA(TbxHint::StaticType()));
  EXPECT_FALSE(aInUse.IsA(TbxDatabaseHint::StaticType()));
  EXPECT_FALSE(aInUse.IsInUse());
  // The hint is const and still takes the answer. A listener that gets it by const reference can
  // therefore report back to the sender, which reads the result with IsInUse.
  aInUse.SetInUse();
  EXPECT_TRUE(aInUse.IsInUse());
}

// ---- Cursor objects --------------------------------------------------------------------

using CursorTest = ContentTest;

TEST_F(CursorTest, ATableOpenedByNameBecomesTheEnginesSelect) {
  StatementRef p = NewStatement(pShop, "PEOPLE", TBX_STATEMENT_TABLE);
  // A table statement is named after its table; the "S" passed by NewStatement does not show.
  EXPECT_EQ(Str(p->GetName()), "PEOPLE");
  ASSERT_TRUE(p->Prepare());
  // Prepare replaces the table name by the SELECT of the engine's cursor and changes the kind to
  // match. From here on the object is an ordinary SQL statement, and Open runs that text.
  EXPECT_EQ(p->GetKind(), TBX_STATEMENT_SQL);
  EXPECT_EQ(Str(p->GetStatement()), p->GetCursor()->GetStatement());
  EXPECT_NE(p->GetStatement().Search("SELECT"), STRING_NOTFOUND);
  EXPECT_TRUE(p->GetIterator().IsSingleTable());
  ASSERT_TRUE(p->Open());
  EXPECT_EQ(p->GetRecordCount(), 3u);
}

// A named parameter is asked for by its name and an unnamed one by its position, counted from 1
// over both sorts. The marker after :low is the second, so its prompt reads "? 2".
TEST_F(CursorTest, ParametersFromPositionOneAreAskedAndCancelRunsNothing) {
  StatementRef p = NewStatement(pShop, "SELECT NAME FROM PEOPLE WHERE AGE > :low AND AGE < ?",
                                TBX_STATEMENT_SQL, true);
  aPrompt.aAnswers = {"30", "<cancel>"};
  EXPECT_FALSE(p->Open());
  EXPECT_EQ(aPrompt.aAsked, (std::vector<std::string>{"low", "? 2"}));
  EXPECT_FALSE(p->IsOpen());
  // Cancelling is not an error: Open returns false, but the record stays clear and no dialog
  // appears, although this statement was made to show its errors.
  EXPECT_TRUE(p->IsSuccess());
  EXPECT_TRUE(aDialogs.aShown.empty());
  EXPECT_EQ(pModule->GetBusyCount(), 0u);

  aPrompt.aAsked.clear();
  aPrompt.aAnswers = {"30", "40"};
  // The prompt hands out its answers by this index, so it must go back to the first one before the
  // second Open.
  aPrompt.nNext = 0;
  ASSERT_TRUE(p->Open());
  EXPECT_EQ(aPrompt.aAsked.size(), 2u);
  // With 30 and 40 filled in, only one of the three people has an age strictly between them.
  EXPECT_EQ(p->GetRecordCount(), 1u);
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(CursorTest, RecordCountIsZeroWhenClosed) {
  StatementRef p = NewStatement(pShop, "SELECT * FROM PEOPLE");
  // Asking for the count before the first Open is allowed and gives 0; it neither opens the
  // statement nor fails.
  EXPECT_EQ(p->GetRecordCount(), 0u);
  ASSERT_TRUE(p->Open());
  EXPECT_EQ(p->GetRecordCount(), 3u);
  p->Close();
  EXPECT_EQ(p->GetRecordCount(), 0u);
  EXPECT_EQ(p->GetTree(), nullptr);
}

// Requery does not reopen the statement. It leaves it closed with its text ready, and the next
// Open runs it again, which is why the inserted row raises the count from 3 to 4 only then.
TEST_F(CursorTest, RequeryOfATableStatementLeavesKindZeroAndRunsAgain) {
  StatementRef p = NewStatement(pShop, "PEOPLE", TBX_STATEMENT_TABLE);
  ASSERT_TRUE(p->Open());
  ASSERT_TRUE(pShop->ExecuteNative("INSERT INTO PEOPLE VALUES ('Di', 52)"));
  p->Requery();
  EXPECT_EQ(p->GetKind(), TBX_STATEMENT_SQL);
  EXPECT_FALSE(p->IsOpen());
  ASSERT_TRUE(p->Open());
  EXPECT_EQ(p->GetRecordCount(), 4u);
  StatementRef pNative = NewStatement(pShop, "SELECT * FROM PEOPLE", TBX_STATEMENT_NATIVE);
  // This statement was never opened, so Requery also has to cope with a closed one. Only a table
  // statement changes its kind; a native one stays native.
  pNative->Requery();
  EXPECT_EQ(pNative->GetKind(), TBX_STATEMENT_NATIVE);
}

// Each failing operation leaves the error record filled, shows it once, and leaves the busy
// count as it found it, inside another bracket as well as outside.
TEST_F(CursorTest, EveryFailurePathLeavesTheBusyCountAsFound) {
  struct Case {
    const char* pName;
    std::function<bool()> fRun;
    uint16_t nMessage;
  };
  // Each function makes its own statement, and the temporary reference lets go of it before the
  // function returns. The checks in the loop therefore see the busy count after the object is gone
  // as well.
  const std::vector<Case> aCases = {
      {"syntax", [&] { return NewStatement(pShop, "SELECT FROM", 0, true)->Open(); }, 15728},
      {"no table", [&] { return NewStatement(pShop, "NOTHERE", 2, true)->Open(); }, 15728},
      {"native",
       [&] { return NewStatement(pShop, "SELECT * FROM NOTHERE", 1, true)->Open(); }, 15728},
      {"prepare", [&] { return NewStatement(pShop, "SELECT X FROM PEOPLE", 0, true)->Prepare(); },
       15728},
  };
  for (uint32_t nOuter : {0u, 2u}) {
    for (const Case& c : aCases) {
      for (uint32_t n = 0; n < nOuter; ++n) pModule->BeginBusy();
      aDialogs.Expect();
      EXPECT_FALSE(c.fRun()) << c.pName;
      // With no outer bracket, a path that wrongly cleared the count would pass unnoticed. With
      // two open it would leave 0 instead of 2 and fail here.
      EXPECT_EQ(pModule->GetBusyCount(), nOuter) << c.pName;
      ASSERT_EQ(aDialogs.aShown.size(), 1u) << c.pName;
      EXPECT_EQ(aDialogs.aShown[0].aTitle, "Database Error") << c.pName;
      aDialogs.aShown.clear();
      // Drops the outer brackets of this case, so that the next one starts from 0 and not on top
      // of them.
      pModule->ResetBusy();
    }
  }
}

// With any allocation failing (the engine's cursor, the parse tree, the error record, ...),
// opening fails or succeeds cleanly and leaves the busy count at 0.
TEST_F(CursorTest, AnAllocationFailureAnywhereLeavesTheBusyCountAsFound) {
  // The first function is the operation under test, the second the check made after it. The object
  // is made inside the operation so that its own allocation can fail too.
  const uint32_t nRuns = SweepAllocationFailures(
      [&] {
        TbxStatementObject* p = new (std::nothrow)
            TbxStatementObject(pShop, "SELECT NAME FROM PEOPLE WHERE AGE > 30", 0, "S", false);
        if (!p) return;
        // Counting allocates as well and is part of the sweep, but it only makes sense once the
        // open has succeeded.
        if (p->Open()) (void)p->GetRecordCount();
        p->Release();
      },
      [&] { EXPECT_EQ(pModule->GetBusyCount(), 0u); });
  EXPECT_GT(nRuns, 0u);
}

// ---- Statements that ask each other ------------------------------------------------------

using StatementTest = ContentTest;

TEST_F(StatementTest, AnotherEditingStatementOnTheSameTableAnswers) {
  StatementRef pAsking = NewStatement(pShop, "SELECT * FROM PEOPLE WHERE AGE > 1");
  StatementRef pEditor = NewStatement(pShop, "SELECT NAME FROM PEOPLE");
  ASSERT_TRUE(pAsking->Open());
  ASSERT_TRUE(pEditor->Open());
  EXPECT_FALSE(pAsking->IsTableEditedElsewhere());  // the other one only reads
  // The mode alone does not make an open statement an editor. Requery closes it, and only the
  // following Open gives a cursor for which IsEditable holds.
  pEditor->SetEditableMode(true);
  pEditor->Requery();
  ASSERT_TRUE(pEditor->Open());
  ASSERT_TRUE(pEditor->IsEditable());
  // The asking statement was never put in editable mode. It can still be updatable, and it gets
  // its answer from the other statement.
  EXPECT_TRUE(pAsking->IsUpdatable());
  EXPECT_TRUE(pAsking->IsTableEditedElsewhere());
  // A statement does not answer its own question.
  EXPECT_FALSE(pEditor->IsTableEditedElsewhere());
  // The same table name in another database is another table.
  StatementRef pElsewhere = NewStatement(pOther, "SELECT * FROM PEOPLE");
  // pEditor is still editing PEOPLE in the first database, so the false below comes from comparing
  // databases and not from a lack of editors.
  ASSERT_TRUE(pElsewhere->Open());
  EXPECT_FALSE(pElsewhere->IsTableEditedElsewhere());
}

TEST_F(StatementTest, AJoinNeverAnswersAndIsNeverUpdatable) {
  StatementRef pJoin = NewStatement(pShop, "SELECT * FROM PEOPLE a, PEOPLE b");
  StatementRef pEditor = NewStatement(pShop, "SELECT * FROM PEOPLE");
  pEditor->SetEditableMode(true);
  // Both statements ask to edit, so the three refusals below come from the join itself and not
  // from a missing mode. The join gets no answer from the editor and gives it none either.
  pJoin->SetEditableMode(true);
  ASSERT_TRUE(pJoin->Open());
  ASSERT_TRUE(pEditor->Open());
  EXPECT_FALSE(pJoin->IsUpdatable());
  EXPECT_FALSE(pJoin->IsTableEditedElsewhere());
  EXPECT_FALSE(pEditor->IsTableEditedElsewhere());
}

TEST_F(StatementTest, ALinkBorneStatementOpensOnlyASelectUnlessTheModuleMadeIt) {
  for (uint16_t nKind : {TBX_STATEMENT_SQL, TBX_STATEMENT_NATIVE}) {
    StatementRef p = NewStatement(pShop, "DELETE FROM PEOPLE", nKind, true);
    p->SetSelectOnly(true);
    aDialogs.Expect();
    EXPECT_FALSE(p->Open()) << nKind;
    EXPECT_EQ(p->GetError()->GetMessageId(), 15728);
    // The message shown is the general one for kind 0; only the engine code in the record tells
    // that the statement was refused rather than failed.
    EXPECT_EQ(p->GetError()->GetEngineStatus().GetCode(), TBE_ERROR_REFUSED);
    EXPECT_EQ(aDialogs.aShown.size(), 1u);
    aDialogs.aShown.clear();
  }
  StatementRef pRead = NewStatement(pShop, "SELECT * FROM PEOPLE", TBX_STATEMENT_NATIVE);
  pRead->SetSelectOnly(true);
  EXPECT_TRUE(pRead->Open());
  // Three rows also prove that neither DELETE above reached the table.
  EXPECT_EQ(pRead->GetRecordCount(), 3u);
}

TEST_F(StatementTest, TheModulesOwnStatementUrlOpensOnceAndALinksDeleteIsRefused) {
  TbxServices& rServices = *pModule->GetServices();
  TbxStatementForm aForm;
  // The form is split at its first two TABs into name, native flag and SQL text. What follows the
  // second TAB is taken whole, so further TABs stay in the text.
  ASSERT_TRUE(aForm.Split("Purge\t0\tDELETE FROM PEOPLE WHERE NAME = 'a\tb'"));
  EXPECT_EQ(Str(aForm.aName), "Purge");
  EXPECT_FALSE(aForm.bNative);
  EXPECT_EQ(Str(aForm.aSql), "DELETE FROM PEOPLE WHERE NAME = 'a\tb'");  // its own TAB stays
  // The module's own statement URL (nothing serves the open slot here).
  pModule->OpenSqlStatement(pShop, aForm.aName, aForm.aSql, false);
  // OpenSqlStatement leaves a note of the statement the module is about to open, and the first
  // matching form uses it up. The two calls here pass the same arguments, yet only the first
  // statement escapes the select-only rule.
  StatementRef pOwn(rServices.CreateFormStatement(pShop, aForm, true));
  ASSERT_TRUE(pOwn);
  EXPECT_FALSE(pOwn->IsSelectOnly());
  EXPECT_EQ(Str(pOwn->GetName()), "Purge");
  // The same text from a link afterwards (or any other time) may only read.
  StatementRef pLinked(rServices.CreateFormStatement(pShop, aForm, true));
  ASSERT_TRUE(pLinked);
  EXPECT_TRUE(pLinked->IsSelectOnly());
  aDialogs.Expect();
  EXPECT_FALSE(pLinked->Open());
  EXPECT_EQ(pLinked->GetError()->GetMessageId(), 15728);
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  // An empty name is accepted, and a flag other than 0, here 7, means native. The last text has a
  // single TAB, so it lacks a part and Split refuses it.
  ASSERT_TRUE(aForm.Split("\t7\tselect * from PEOPLE"));
  EXPECT_TRUE(aForm.bNative);
  EXPECT_FALSE(aForm.Split("only\tone"));
}

}  // namespace
