// The module object: its busy bracket and the engine's callbacks, the databases it registers,
// finds and removes, what it shows when the engine fails, and the URLs it opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "app/application.h"
#include "app/globaldata.h"
#include "core/tbxerrorrecord.h"
#include "core/tbxhint.h"
#include "core/tbxmodule.h"
#include "core/tbxsettings.h"
#include "kotlib/boolitem.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "kutils/url.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tbelib.h"
#include "tbxfixture.h"
#include "win16.h"

namespace {

namespace modal = win16::modal;
namespace input = win16::input;

// The length is passed along, so a zero byte inside the text does not cut it short.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

class ModuleTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    ASSERT_TRUE(MakeFolders("C:\\KNSUITE\\USER\\BOOKMARK"));
    ASSERT_TRUE(MakeFolders("C:\\DATA\\SHOP"));
    pModule = new TbxModule(nullptr, nullptr);
    TbxModuleBase::SetSlotModule(pModule);
    // Engine() dereferences the environment without a test, so a module without an engine has to
    // stop the test here.
    ASSERT_NE(pModule->GetEnvironment(), nullptr);
  }
  TbeEnvironment& Engine() { return *pModule->GetEnvironment(); }
  // Registers C:\DATA\SHOP.PMB as "Shop", a dBase folder.
  void RegisterShop() {
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on
    // without the database.
    ASSERT_TRUE(pModule->AddDatabase("C:\\DATA\\SHOP.PMB", "Shop",
                                     "typ=DBF;dsn=C:\\DATA\\SHOP;isdir", false));
  }
  // At least one box must have been asked, since back() on an empty list is undefined. The callers
  // therefore assert the number of boxes first.
  const modal::Question& LastBox() { return modal::Asked().back(); }

  TbxModule* pModule = nullptr;
  DialogAnswers aDialogs;
};

// ---- The busy bracket ------------------------------------------------------------------

struct BusyState {
  uint32_t nBusy;
  uint32_t nWait;
  bool bWaitPointer;
};

TEST_F(ModuleTest, TheBusyBracketSwitchesTheWaitPointerOnceEachWay) {
  // B BeginBusy, E EndBusy, R ResetBusy; the engine's callbacks: S busy start, W wait,
  // X busy end. The state after each step: the counts, and whether the wait pointer is on.
  struct Case {
    const char* pSteps;
    // There must be one state for each letter of pSteps, because the loop uses the same index for
    // both.
    std::vector<BusyState> aAfter;
  };
  // In "BBWEE" the wait turns the pointer on at a busy count of 2; the first end leaves it on and
  // the second clears both counts. "BWWE" shows that one end drops a wait count of 2 to 0 when the
  // busy count reaches 0. In "EREB" an end at 0 stays at 0 and leaves no debt, as the next begin
  // gives 1.
  const Case aCases[] = {
      {"BBWEE", {{1, 0, false}, {2, 0, false}, {2, 1, true}, {1, 1, true}, {0, 0, false}}},
      {"BWWE", {{1, 0, false}, {1, 1, true}, {1, 2, true}, {0, 0, false}}},
      {"EREB", {{0, 0, false}, {0, 0, false}, {0, 0, false}, {1, 0, false}}},
      {"SWX", {{1, 0, false}, {1, 1, true}, {0, 0, false}}},
      {"BBWR", {{1, 0, false}, {2, 0, false}, {2, 1, true}, {0, 0, false}}},
      {"BWEBE", {{1, 0, false}, {1, 1, true}, {0, 0, false}, {1, 0, false}, {0, 0, false}}},
      {"SSWXX", {{1, 0, false}, {2, 0, false}, {2, 1, true}, {1, 1, true}, {0, 0, false}}},
  };
  const win16::HCURSOR hWait = win16::LoadCursor(0, win16::IDC_WAIT);
  for (const Case& c : aCases) {
    const std::string aSteps = c.pSteps;
    for (size_t n = 0; n < aSteps.size(); ++n) {
      switch (aSteps[n]) {
        case 'B': pModule->BeginBusy(); break;
        case 'E': pModule->EndBusy(); break;
        case 'R': pModule->ResetBusy(); break;
        // From here on the same bracket is driven through the engine's callbacks, which have to
        // change the same counts as the direct calls above.
        case 'S': Engine().Call(TBE_CALLBACK_BUSY_START, nullptr); break;
        case 'W': Engine().Call(TBE_CALLBACK_WAIT, nullptr); break;
        case 'X': Engine().Call(TBE_CALLBACK_BUSY_END, nullptr); break;
      }
      const BusyState& r = c.aAfter[n];
      const std::string aAt = aSteps + " step " + std::to_string(n);
      EXPECT_EQ(pModule->GetBusyCount(), r.nBusy) << aAt;
      EXPECT_EQ(pModule->GetWaitCount(), r.nWait) << aAt;
      EXPECT_EQ(Application::IsWaitCursor(), r.bWaitPointer) << aAt;
      // The wait pointer was begun once, however often the engine asked.
      EXPECT_EQ(GetGlobalData()->nWaitCount, r.bWaitPointer ? 1 : 0) << aAt;
      if (r.bWaitPointer) {
        EXPECT_EQ(win16::GetCursor(), hWait) << aAt;
      }
    }
    // Some cases end with the bracket open, such as "EREB" with a busy count of 1, and the next
    // case has to start from 0.
    pModule->ResetBusy();
  }
}

TEST_F(ModuleTest, TheTextPromptAsksForAPasswordUnseen) {
  for (const char* pTyped : {"s3cret", ""}) {
    // The characters are queued before the callback runs, because the prompt is modal and reads
    // them while the call is still waiting.
    for (const char* p = pTyped; *p; ++p) input::Script({input::Char(static_cast<uint8_t>(*p))});
    aDialogs.Expect(*pTyped ? win16::VK_RETURN : win16::VK_ESCAPE);
    // The preset text tells a cancelled prompt from an empty answer: Escape leaves it as it was,
    // and the callback returns 0 in both cases.
    std::string aAnswer = "unchanged";
    EXPECT_EQ(Engine().Call(TBE_CALLBACK_PROMPT, &aAnswer), 0);
    EXPECT_EQ(aAnswer, *pTyped ? std::string(pTyped) : "unchanged");
  }
  ASSERT_EQ(aDialogs.aShown.size(), 2u);
  EXPECT_EQ(aDialogs.aShown[0].aTitle, "Suite");
  EXPECT_TRUE(aDialogs.aShown[0].HasText("OK"));
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

// ---- Databases by name or file ---------------------------------------------------------

TEST_F(ModuleTest, RegisteredDatabasesAreFoundByNameAndFileAndGoWithTheirBookmarks) {
  RegisterShop();
  EXPECT_EQ(Str(pModule->GetDatabaseNames()), "Shop");
  EXPECT_EQ(Str(pModule->GetDatabaseFile("Shop")), "C:\\DATA\\SHOP.PMB");
  // The third spelling differs from the file only in its letters' case, and it has to find the
  // same database.
  for (const char* pNameOrFile : {"Shop", "C:\\DATA\\SHOP.PMB", "c:\\data\\shop.pmb"}) {
    TbeDatabase* pDatabase = pModule->GetDatabase(pNameOrFile, true);
    ASSERT_NE(pDatabase, nullptr) << pNameOrFile;
    EXPECT_EQ(pDatabase->GetTitle(), "Shop");
    // GetDatabase hands out a reference that the caller has to give back.
    pDatabase->Release();
  }
  String aFile;
  EXPECT_EQ(Str(pModule->GetEngineText(aFile, "Shop")), "C:\\DATA\\SHOP.PMB");
  EXPECT_TRUE(pModule->GetEngineText(aFile, "Other").IsEmpty());
  // The request succeeds, yet the lines after it still reach the database as "Shop". It does not
  // change the name under which the database is registered.
  EXPECT_TRUE(pModule->DatabaseRequest3("Shop", "Store", true));
  EXPECT_TRUE(Str(pModule->GetDatabaseText("Shop", true)).find("dsn=C:\\DATA\\SHOP") !=
              std::string::npos);
  EXPECT_TRUE(pModule->RemoveDatabase("Shop", true));
  EXPECT_TRUE(pModule->GetDatabaseNames().IsEmpty());
  EXPECT_EQ(pModule->GetDatabase("Shop", false), nullptr);
  EXPECT_TRUE(modal::Asked().empty());
  EXPECT_TRUE(aDialogs.aShown.empty());
}

TEST_F(ModuleTest, AnUnknownNameShowsItsBoxOnlyWhenAsked) {
  // The reply is set before the call, because the message box is modal and is answered inside
  // GetDatabase.
  modal::Reply(win16::IDOK);
  EXPECT_EQ(pModule->GetDatabase("Nowhere", true), nullptr);
  ASSERT_EQ(modal::Asked().size(), 1u);
  EXPECT_EQ(LastBox().text, "There is no database registered under the name \"Nowhere\".");
  // The flags also hold other bits, so only those of the icon are compared.
  EXPECT_EQ(LastBox().flags & win16::MB_ICONHAND, win16::MB_ICONHAND);
  // Without showErrors the engine is asked with the empty file, and nothing is shown.
  EXPECT_EQ(pModule->GetDatabase("Nowhere", false), nullptr);
  EXPECT_EQ(Engine().GetStatus().GetCode(), TBE_ERROR_NOT_FOUND);
  EXPECT_EQ(Str(Engine().GetStatus().GetMessage()), "there is no database file \"\"");
  EXPECT_EQ(modal::Asked().size(), 1u);
  // An empty name gives null without a box even when errors are to be shown; the count stays at
  // the 1 of the first lookup.
  EXPECT_EQ(pModule->GetDatabase("", true), nullptr);
  EXPECT_EQ(modal::Asked().size(), 1u);
}

// Each failing operation shows the error dialog with the message of its kind, and only when
// asked to.
TEST_F(ModuleTest, EngineFailuresShowTheMessageOfTheirKind) {
  RegisterShop();
  ASSERT_TRUE(WriteFile("C:\\DATA\\NOTES.TXT", "not a database"));
  struct Case {
    const char* pOperation;
    std::function<bool(bool)> fRun;  // true when it succeeded
    const char* pMessage;
  };
  TbxModule& m = *pModule;
  // Each operation is run twice by the loop below, so a case must fail the same way both times.
  // The text file is there but is no database, and the C:\NONE paths do not exist.
  const Case aCases[] = {
      {"AddDatabase", [&](bool b) { return m.AddDatabase("Q:\\X.PMB", "X", "typ=DBF", b); },
       "The data could not be written."},
      {"RemoveDatabase", [&](bool b) { return m.RemoveDatabase("C:\\DATA\\NOTES.TXT", b); },
       "The object could not be deleted."},
      {"DatabaseRequest1",
       [&](bool b) { return m.DatabaseRequest1("C:\\DATA\\NOTES.TXT", "typ=DBF", b); },
       "The data could not be written."},
      {"DatabaseRequest2",
       [&](bool b) { return m.DatabaseRequest2("Shop", "C:\\DATA\\NOTES.TXT", b); },
       "The object could not be renamed."},
      {"DatabaseRequest3", [&](bool b) { return m.DatabaseRequest3("C:\\NONE\\X.PMB", "Y", b); },
       "The object could not be renamed."},
      {"GetDatabase",
       [&](bool b) {
         // The reference is given back even if the call succeeds against expectation. After
         // Release the pointer is only compared with null, not followed.
         TbeDatabase* p = m.GetDatabase("C:\\DATA\\NOTES.TXT", b);
         if (p) p->Release();
         return p != nullptr;
       },
       "The data could not be read."},
      {"GetDatabaseText",
       [&](bool b) { return !m.GetDatabaseText("C:\\NONE\\X.PMB", b).IsEmpty(); },
       "The data could not be read."},
      {"OpenEngineObject",
       [&](bool b) {
         TbeDatabase* p = m.OpenEngineObject("typ=NONE", b);
         if (p) p->Release();
         return p != nullptr;
       },
       "The data could not be read."},
  };
  for (const Case& c : aCases) {
    // The quiet run comes first and must leave no dialog, which holds only if the list is empty at
    // the start of each case.
    EXPECT_FALSE(c.fRun(false)) << c.pOperation;
    EXPECT_TRUE(aDialogs.aShown.empty()) << c.pOperation;
    // The engine's text is taken from the quiet run, before the second run sets the status again.
    // The dialog has to show this text beside the general message of the operation.
    const std::string aEngineText = Str(Engine().GetStatus().GetMessage());
    aDialogs.Expect();
    EXPECT_FALSE(c.fRun(true)) << c.pOperation;
    ASSERT_EQ(aDialogs.aShown.size(), 1u) << c.pOperation;
    const ShownDialog& r = aDialogs.aShown[0];
    EXPECT_EQ(r.aTitle, "Database Error") << c.pOperation;
    EXPECT_TRUE(r.HasText(c.pMessage)) << c.pOperation;
    EXPECT_TRUE(r.HasText(aEngineText)) << c.pOperation << ": " << aEngineText;
    EXPECT_TRUE(r.IsEnabled("&Details...")) << c.pOperation;
    // The dialog is taken off the list so that the next case again starts with none and can count
    // to one.
    aDialogs.aShown.clear();
  }
  // Failures with an engine present use the error dialog; the plain message box is left for an
  // unregistered name and a missing engine.
  EXPECT_TRUE(modal::Asked().empty());
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(ModuleTest, NewSettingsAreTakenAndOnlyARefusalIsShown) {
  RegisterShop();
  // The engine takes them: nothing is shown.
  EXPECT_TRUE(pModule->DatabaseRequest1("Shop", "typ=DBF;dsn=C:\\DATA;isdir", true));
  EXPECT_TRUE(aDialogs.aShown.empty());
  // The settings read back end with a semicolon that the text passed in did not have: "isdir"
  // comes back as "isdir;".
  EXPECT_EQ(Str(pModule->GetDatabaseText("Shop", false)), "typ=DBF;dsn=C:\\DATA;isdir;");
  aDialogs.Expect();
  EXPECT_FALSE(pModule->DatabaseRequest1("C:\\NONE\\X.PMB", "typ=DBF", true));
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
}

TEST_F(ModuleTest, WithoutAnEngineEveryOperationFailsWithTheGenericBox) {
  // The module is made with each of its allocations failing in turn: each run ends cleanly,
  // and one of them leaves it without its engine.
  TbxModule* pWithout = nullptr;
  // The sweep repeats the construction with a different allocation failing. The first module that
  // exists but has no environment is kept for the test; the others are deleted at once, and
  // deleting null does nothing when the module itself could not be allocated.
  SweepAllocationFailures([&] {
    auto* p = new (std::nothrow) TbxModule(nullptr, nullptr);
    if (p && !pWithout && !p->GetEnvironment())
      pWithout = p;
    else
      delete p;
  });
  ASSERT_NE(pWithout, nullptr);
  // The slot is switched to the new module before the old one is deleted, so it does not point to
  // a freed module in between.
  TbxModuleBase::SetSlotModule(pWithout);
  delete pModule;
  // From here the fixture's pointer is the module without an engine, and Engine() must not be used
  // in this test any more.
  pModule = pWithout;
  ASSERT_TRUE(WriteFile("C:\\DATA\\NOTES.TXT", "not a database"));
  const std::string aGeneric = "The database engine could not carry out the request.";
  // The lambdas capture by reference and read pModule when they are called. Each returns true for
  // success, whatever the type of the call it wraps.
  const std::function<bool()> aOperations[] = {
      [&] { return pModule->AddDatabase("C:\\DATA\\SHOP.PMB", "Shop", "typ=DBF", true); },
      [&] { return pModule->GetDatabase("C:\\DATA\\NOTES.TXT", true) != nullptr; },
      [&] { return !pModule->GetDatabaseText("C:\\DATA\\NOTES.TXT", true).IsEmpty(); },
      [&] { return pModule->DatabaseRequest1("C:\\DATA\\NOTES.TXT", "typ=DBF", true); },
      [&] { return pModule->DatabaseRequest2("C:\\DATA\\NOTES.TXT", "C:\\X.PMB", true); },
      [&] { return pModule->DatabaseRequest3("C:\\DATA\\NOTES.TXT", "X", true); },
      [&] { return pModule->RemoveDatabase("C:\\DATA\\NOTES.TXT", true); },
      [&] { return pModule->OpenEngineObject("typ=DBF", true) != nullptr; },
  };
  size_t nBoxes = 0;
  for (const auto& fRun : aOperations) {
    modal::Reply(win16::IDOK);
    EXPECT_FALSE(fRun());
    // The count is raised within the comparison, so each operation must add exactly one box. An
    // operation that showed none, or two, stops the test at its own turn.
    ASSERT_EQ(modal::Asked().size(), ++nBoxes);
    EXPECT_EQ(LastBox().text, aGeneric) << nBoxes;
  }
  EXPECT_TRUE(aDialogs.aShown.empty());
  // The same failure with the last argument false adds no box, so the count stays where the loop
  // left it.
  EXPECT_FALSE(pModule->RemoveDatabase("C:\\DATA\\NOTES.TXT", false));
  EXPECT_EQ(modal::Asked().size(), nBoxes);
}

// ---- The address source ------------------------------------------------------------------

TEST_F(ModuleTest, RemovingTheAddressDatabaseByAnyNameOfItClearsTheAddressSource) {
  RegisterShop();
  // "Other" reads the same folder as "Shop", so the two differ in their database files and not in
  // their data. Removing it must not count as removing the address database.
  ASSERT_TRUE(pModule->AddDatabase("C:\\DATA\\OTHER.PMB", "Other",
                                   "typ=DBF;dsn=C:\\DATA\\SHOP;isdir", false));
  pModule->SetAddressSource("Shop", "Addresses");
  // Another database goes: the source stays.
  EXPECT_TRUE(pModule->RemoveDatabase("Other", false));
  EXPECT_EQ(Str(pModule->GetAddressDatabase()), "Shop");
  // The source names the database, the removal its file in other letters: it goes.
  EXPECT_TRUE(pModule->RemoveDatabase("c:\\data\\shop.pmb", false));
  // Database and table are cleared together, so no table name is left without the database it
  // belongs to.
  EXPECT_TRUE(pModule->GetAddressDatabase().IsEmpty());
  EXPECT_TRUE(pModule->GetAddressTable().IsEmpty());
  // A refused removal leaves the source as it is.
  pModule->SetAddressSource("Nowhere", "Addresses");
  EXPECT_FALSE(pModule->RemoveDatabase("Nowhere", false));
  EXPECT_EQ(Str(pModule->GetAddressDatabase()), "Nowhere");
}

// ---- URLs ----------------------------------------------------------------------------

// A shell that serves the framework's open slot and keeps what it was asked.
struct OpenCall {
  std::string aUrl;
  bool bFlag = false;
  std::string aTarget;
  std::string aReferrer;
  uint16_t nCallMode = 0;
};
// A static list for the plain slot function, which gets no pointer to the test. It outlives a
// test, so whoever uses it has to clear it first.
std::vector<OpenCall>& OpenCalls() {
  static std::vector<OpenCall> a;
  return a;
}
std::string TextOf(const Request& r, uint16_t nWhich) {
  const auto* p = r.GetArgOf<StringItem>(nWhich);
  return p ? Str(p->GetValue()) : "<none>";
}
void ExecuteOpen(Shell*, Request& r) {
  // A missing flag argument is stored as false, so the EXPECT_TRUE on bFlag below also proves that
  // the argument was sent.
  const auto* pFlag = r.GetArgOf<BoolItem>(6306);
  OpenCalls().push_back(OpenCall{TextOf(r, 5507), pFlag && pFlag->GetValue(), TextOf(r, 5560),
                                 TextOf(r, 5654), r.GetCallMode()});
  r.Done();
}
const SlotRecord aOpenSlot[] = {{5501, 0, 5501, 0, SLOT_NO_MASTER, 0, &ExecuteOpen, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};

struct OpenShell : Shell {
  // The slot table has one entry, for slot 5501, and the interface must be complete before the
  // shell takes it.
  OpenShell() : aInterface(nullptr, "Open", ResourceId(0), 9001, nullptr, nullptr, aOpenSlot, 1) {
    EXPECT_TRUE(aInterface.Complete());
    SetInterface(&aInterface);
  }
  SlotInterface aInterface;
};

TEST_F(ModuleTest, StatementsOpenAsOneUrlThatCarriesNameAndSqlWhole) {
  RegisterShop();
  OpenCalls().clear();
  OpenShell aShell;
  App().GetDispatcher().Push(aShell);
  TbeDatabase* pDatabase = pModule->GetDatabase("Shop", false);
  ASSERT_NE(pDatabase, nullptr);
  // The name holds a byte above 127, a blank and a '#', and the SQL holds '%', quotes and two '#'.
  // Unescaped, a '#' could be taken for the start of the URL's mark and a '%' for an escape. The
  // hex escape ends at the 'l', which is no hex digit.
  const String aName("M\xFCller #1");
  const String aSql("SELECT * FROM t WHERE n LIKE 'a%' AND d = #1998-01-01#");
  pModule->OpenSqlStatement(pDatabase, aName, aSql, false);
  pModule->OpenSqlStatementByName("Shop", "native", "select 1", true);
  // The unknown database opens nothing, which is why two calls and not three are counted below,
  // and it shows no box either.
  pModule->OpenSqlStatementByName("Nowhere", "native", "select 1", true);
  pDatabase->Release();
  // The shell is a local variable, so it has to leave the dispatcher before the test ends.
  App().GetDispatcher().Pop(aShell);
  ASSERT_EQ(OpenCalls().size(), 2u);
  const OpenCall& r = OpenCalls()[0];
  EXPECT_TRUE(r.bFlag);
  EXPECT_EQ(r.aTarget, "_browser");
  EXPECT_EQ(r.aReferrer, "private:");
  EXPECT_EQ(r.nCallMode, 4);
  // The URL is parsed again and its parts are compared, so the test holds however the text is
  // escaped on the way.
  const Url aUrl{String(r.aUrl.c_str())};
  EXPECT_EQ(aUrl.GetProtocol(), URL_PROTOCOL_PRIVATE);
  EXPECT_EQ(Str(aUrl.GetPath()), "explorer/database/C:\\DATA\\SHOP.PMB");
  // The mark is the word Statement and three fields parted by tabs: the name, the last argument as
  // 0 or 1, and the SQL. The second call gives native, 1 and select 1.
  EXPECT_EQ(Str(aUrl.GetMark()), "Statement:" + Str(aName) + "\t0\t" + Str(aSql));
  EXPECT_EQ(Str(Url(String(OpenCalls()[1].aUrl.c_str())).GetMark()),
            "Statement:native\t1\tselect 1");
  EXPECT_TRUE(modal::Asked().empty());
}

TEST_F(ModuleTest, DatabaseChangesAreToldOnTheApplicationBroadcaster) {
  struct Heard : Listener {
    void Notify(Broadcaster&, const Hint& rHint) override {
      // The type is tested before the cast, and both kinds are read through their common base
      // TbxDatabaseHint, which holds the name.
      if (rHint.IsA(TbxDbRemovedHint::StaticType()))
        aHeard.push_back("removed " +
                         Str(static_cast<const TbxDatabaseHint&>(rHint).GetDatabase()));
      else if (rHint.IsA(TbxDbRenamedHint::StaticType()))
        aHeard.push_back("renamed " +
                         Str(static_cast<const TbxDatabaseHint&>(rHint).GetDatabase()));
    }
    std::vector<std::string> aHeard;
  } aListener;
  // The listener hears only what is sent from here on, so the list below must match exactly, in
  // order and with nothing more.
  aListener.StartListening(App());
  pModule->BroadcastDatabaseRemoved("Shop");
  pModule->BroadcastDatabaseRenamed("Store");
  EXPECT_EQ(aListener.aHeard, (std::vector<std::string>{"removed Shop", "renamed Store"}));
  EXPECT_TRUE(TbxDbRemovedHint("x").IsA(TbxHint::StaticType()));
  // The two hints are siblings, so a listener can test for them in either order without taking one
  // for the other.
  EXPECT_FALSE(TbxDbRemovedHint("x").IsA(TbxDbRenamedHint::StaticType()));
}

TEST_F(ModuleTest, TheModuleIsItsOwnLoadedModuleAndKnowsItsKinds) {
  EXPECT_EQ(pModule->Load(), pModule);
  EXPECT_EQ(TbxModule::Get(), pModule);
  EXPECT_TRUE(pModule->IsA(TbxModuleBase::StaticType()));
  EXPECT_TRUE(pModule->IsA(Module::StaticType()));
  EXPECT_NE(pModule->GetResourceManager(), nullptr);
  EXPECT_NE(pModule->GetServices(), nullptr);
  // Get reads the module from the slot set here, so with the slot empty it returns null although
  // the module still exists.
  TbxModuleBase::SetSlotModule(nullptr);
  EXPECT_EQ(TbxModule::Get(), nullptr);
  // The slot is filled again so that the fixture finds it as SetUp left it.
  TbxModuleBase::SetSlotModule(pModule);
}

}  // namespace
