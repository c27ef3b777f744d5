// The framework application: its run, features, naming and options, the hints on its
// broadcaster, and its registries of URL handlers, URL patterns, object factories and data
// sources.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/itemset.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/stringhint.h"
#include "tavfrm/urlhandler.h"
#include "testslots.h"

namespace {

using FrameworkApplicationTest = FrameworkTest;

// The set-up happens inside Run, through the aOnInit callback, so the log shows Init after Run and
// the queued slot running only once the loop has started.
TEST_F(FrameworkApplicationTest, TheRunCallsInitOnceRunsTheLoopAndEndsWhenTheApplicationEnds) {
  TestShell aShell;
  App().aOnInit = [&](TestApplication& r) {
    EXPECT_TRUE(r.IsInRun());
    EXPECT_EQ(r.GetStartValue(), 0x12345678u);
    r.GetDispatcher().Push(aShell);
    // Work for the loop: a later slot, then the end of the application.
    (void)r.GetDispatcher().Execute(SLOT_UNNAMED, CALLMODE_LATER);
    // Quit is called before the loop begins. The slot queued ahead of it still runs, which the
    // count of one call below confirms.
    Application::Quit();
  };
  App().Run(0x12345678, 5);
  EXPECT_FALSE(App().IsInRun());
  EXPECT_EQ(App().nInitCalls, 1);
  EXPECT_EQ(aShell.aCalls.size(), 1u) << "the loop ran the later slot before the quit";
  // Execute and Queued are logged while the set-up is running, and the second Run entry, the one
  // with a slot id, when the loop takes the slot from the queue. The first Run entry carries the
  // start value instead.
  EXPECT_EQ(Log().GetCalls(), (std::vector<LoggedCall>{{"Run", 0, 0x12345678},
                                                      {"Init", 0, 0},
                                                      {"Execute", SLOT_UNNAMED, CALLMODE_LATER},
                                                      {"Queued", SLOT_UNNAMED, CALLMODE_LATER},
                                                      {"Run", SLOT_UNNAMED, CALLMODE_LATER},
                                                      {"RunEnded", 0, 0}}));
  // A second run does not set the application up again, and drops what it left waiting.
  App().aOnInit = nullptr;
  // Empties the log and then leaves one slot waiting with the end already requested, so the second
  // run finds both at its start.
  Log().Clear();
  (void)App().GetDispatcher().Execute(SLOT_UNNAMED, CALLMODE_LATER);
  Application::Quit();
  App().Run(0, 0);
  EXPECT_EQ(App().nInitCalls, 1);
  // Nothing queued may survive a run; a slot left over could otherwise reach a shell that no
  // longer exists.
  EXPECT_EQ(App().GetDispatcher().GetLaterCount(), 0);
}

TEST_F(FrameworkApplicationTest, ARunWhoseSetUpRunsOutOfMemoryEndsCleanly) {
  // What a module's start registers (an interface, a document factory with a view, a later
  // slot), then a run of the loop to its end, with every allocation failing in turn.
  App().GetCallLog().Enable(false);
  // The body is repeated with a different allocation failing each time, so the shell and the
  // document factory are created inside it and each round starts with fresh ones.
  const uint32_t nFailed = SweepAllocationFailures([&] {
    TestShell aShell;
    DocumentFactory aDocs("Docs");
    // A failed nothrow new yields null, so RegisterInterface has to cope with a null pointer.
    // CompleteInterface likewise gets whatever FindInterface returns, which is null when the
    // registration did not come about.
    App().RegisterInterface(new (std::nothrow) SlotInterface(
        nullptr, "Extra", ResourceId(0), 990, nullptr, nullptr, aTestSlots, nTestSlotCount));
    (void)App().CompleteInterface(App().FindInterface(990));
    aDocs.AddViewFactory(new (std::nothrow)
                             ViewFactory(nullptr, nullptr, nullptr, 12229, ResourceId(0)));
    App().GetDispatcher().Push(aShell);
    (void)App().GetDispatcher().Execute(SLOT_UNNAMED, CALLMODE_LATER);
    // Called ahead of Run so that the loop comes to an end in each round.
    Application::Quit();
    App().Run(0, 0);
    // The application outlives the rounds, so the interface is taken out again before the next
    // round registers id 990 anew. If its registration failed, there is nothing to take out.
    if (SlotInterface* p = App().FindInterface(990)) App().UnregisterInterface(p);
  });
  // Guards against a sweep in which no allocation failed and which would prove nothing.
  EXPECT_GT(nFailed, 0u);
}

TEST(FrameworkApplicationFeatures, TheFeatureTestAsksForAnyBitOfTheMask) {
  // 0x750 is made up of the bits 0x400, 0x200, 0x100, 0x40 and 0x10.
  const FrameworkApplication aApp(0x750);
  struct Case {
    uint32_t nMask;
    bool bHas;
  };
  // Of the masks with two bits, 0x0C is 0x08 and 0x04, and 0x81 is 0x80 and 0x01; the application
  // has none of these. An empty mask shares no bit with anything and so gives false.
  for (const Case& r : {Case{0x10, true}, Case{0x40, true}, Case{0x100, true}, Case{0x200, true},
                        Case{0x400, true}, Case{0x20, false}, Case{0x800, false},
                        Case{0x0C, false}, Case{0x81, false}, Case{0x0, false}}) {
    SCOPED_TRACE(r.nMask);
    EXPECT_EQ(aApp.HasFeature(r.nMask), r.bHas);
  }
  EXPECT_FALSE(FrameworkApplication().HasFeature(0x40));
}

TEST_F(FrameworkApplicationTest, NamesTextsOptionsAndTheAutomationObject) {
  App().SetName("Tolvane");
  EXPECT_EQ(App().GetName(), String("Tolvane"));
  // The name is also reachable through the static function of the base, which needs no application
  // object.
  EXPECT_EQ(Application::GetAppName(), String("Tolvane"));
  App().SetApplicationText("Jane Doe");
  EXPECT_EQ(App().GetApplicationText(), String("Jane Doe"));

  ItemSet aSet(App().GetItemPool(), {{12000, 12069}, {5320, 5320}});
  ASSERT_TRUE(aSet.Put(BoolItem(5320, true)));
  ASSERT_TRUE(aSet.Put(UInt16Item(12007, 1031)));
  App().SetOptions(aSet);
  // The second set replaces the value of an item already stored, so 12007 changes from 1031 to
  // 1033.
  ItemSet aChanged(App().GetItemPool(), {{12007, 12007}});
  ASSERT_TRUE(aChanged.Put(UInt16Item(12007, 1033)));
  App().SetOptions(aChanged);
  // A fill gives what the set covers and nothing else.
  ItemSet aFill(App().GetItemPool(), {{12000, 12069}, {12067, 12068}});
  App().FillOptions(aFill);
  // Item 5320 was set too but lies outside both ranges of aFill, so only 12007 comes back. The
  // second range lies within the first and does not make the item count twice.
  ASSERT_EQ(aFill.Count(), 1);
  EXPECT_EQ(*aFill.GetItem(12007), UInt16Item(12007, 1033));
  EXPECT_EQ(aFill.GetItem(5320, false), nullptr);

  // The automation object stands for the application's current shell chain.
  TestShell aShell;
  App().GetDispatcher().Push(aShell);
  // The null argument ties the object to no particular shell, so the call goes to aShell, which
  // was pushed onto the dispatcher just before.
  App().SetAutomationObject(new MacroShellObject(nullptr));
  std::unique_ptr<PoolItem> pResult;
  EXPECT_EQ(App().GetAutomationObject()->Call(".Alpha", {}, pResult), MACRO_ERROR_NONE);
  EXPECT_EQ(pResult->GetValueText(), String("alpha:"));
  App().SetAutomationObject(nullptr);
  EXPECT_EQ(App().GetAutomationObject(), nullptr);
}

// Writes each hint down as a short text, so that one comparison checks the kinds, the ids and the
// order of all hints heard.
struct HintRecorder final : Listener {
  std::vector<std::string> aHeard;
  void Notify(Broadcaster&, const Hint& rHint) override {
    // StringHint has to be asked for before IdHint. A string hint is an id hint as well, so with
    // the tests the other way round it would be recorded as "id 5002" and its text lost.
    if (rHint.IsA(StringHint::StaticType()))
      aHeard.push_back("text " + std::to_string(static_cast<const StringHint&>(rHint).GetId()) +
                       " " + static_cast<const StringHint&>(rHint).GetText().GetStr());
    else if (rHint.IsA(IdHint::StaticType()))
      aHeard.push_back("id " + std::to_string(static_cast<const IdHint&>(rHint).GetId()));
    else if (rHint.IsA(EventHint::StaticType()))
      aHeard.push_back("event " +
                       std::to_string(static_cast<const EventHint&>(rHint).GetEventId()) +
                       (static_cast<const EventHint&>(rHint).GetDocument() ? " doc" : ""));
  }
};

TEST_F(FrameworkApplicationTest, HintsOnTheApplicationReachItsListeners) {
  HintRecorder aRecorder;
  ASSERT_TRUE(aRecorder.StartListening(App()));
  TestShell aDocument;
  App().Broadcast(StringHint(FRAMEWORK_HINT_OBJECT_SAVED, "C:\\DATA\\SHOP.PMB;Orders"));
  App().Broadcast(IdHint(FRAMEWORK_HINT_OBJECT_SAVED));
  // The same hint class with and without a document: the pointer adds " doc" to the recorded text,
  // and null leaves it off.
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, &aDocument));
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_SAVED, nullptr));
  EXPECT_EQ(aRecorder.aHeard,
            (std::vector<std::string>{"text 5002 C:\\DATA\\SHOP.PMB;Orders", "id 5002",
                                      "event 5004 doc", "event 5012"}));
  // A string hint is an id hint too.
  EXPECT_TRUE(StringHint(5002, "x").IsA(IdHint::StaticType()));
  EXPECT_FALSE(IdHint(5002).IsA(StringHint::StaticType()));
}

// These functions are not called. The registry hands back function pointers, and the test compares
// their addresses to see which registration was found.
UrlPane* MailPane(ViewFrame*, const String&) { return nullptr; }
UrlPane* CalendarPane(ViewFrame*, const String&) { return nullptr; }
ExplorerEntry* MakeDatabase() { return nullptr; }
ExplorerEntry* MakeTables() { return nullptr; }
ExplorerEntry* MakeQuery() { return nullptr; }
TypedObject* MakeObject() { return nullptr; }
TypedObject* MakeOtherObject() { return nullptr; }

TEST_F(FrameworkApplicationTest, UrlsFindTheirHandlersAndPatternsWithCaseIgnored) {
  FrameworkRegistry& r = App().GetRegistry();
  r.RegisterUrlHandler(std::make_unique<UrlHandler>("private:mail/*", &MailPane));
  r.RegisterUrlHandler(std::make_unique<UrlHandler>("private:calendar/*", &CalendarPane));
  // A null handler is accepted, and the lookups below must work as if it had not been passed.
  r.RegisterUrlHandler(nullptr);
  // A pattern has to cover the whole URL. "SHOP.PMB#Tables" does not end in ".pmb", so it passes
  // by the first pattern and matches the second, and "SHOP.PMBX" matches none of the three.
  r.RegisterUrlPattern(&MakeDatabase, "private:explorer/database/*.pmb");
  r.RegisterUrlPattern(&MakeTables, "private:explorer/database/*.pmb#Tables");
  r.RegisterUrlPattern(&MakeQuery, "private:explorer/database/*.pmb#Query:*");
  struct Case {
    const char* pUrl;
    UrlHandlerFunc pHandler;
    UrlEntryCreateFunc pCreate;
  };
  // Each URL is looked up among both the handlers and the patterns, and no row expects a hit in
  // both. "private:mail" finds nothing because the handler's pattern demands the slash.
  const Case aCases[] = {
      {"private:mail/header", &MailPane, nullptr},
      {"PRIVATE:MAIL/attach", &MailPane, nullptr},
      {"private:mail", nullptr, nullptr},
      {"private:calendar/date=1.1.1997&sun=255", &CalendarPane, nullptr},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB", nullptr, &MakeDatabase},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Tables", nullptr, &MakeTables},
      {"private:explorer/database/c:\\data\\shop.pmb#Query:Orders", nullptr, &MakeQuery},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Queries", nullptr, nullptr},
      {"private:explorer/database/C:\\DATA\\SHOP.PMBX", nullptr, nullptr},
      {"http://www.example.com/", nullptr, nullptr},
  };
  for (const Case& rCase : aCases) {
    SCOPED_TRACE(rCase.pUrl);
    const UrlHandler* pHandler = r.FindUrlHandler(rCase.pUrl);
    EXPECT_EQ(pHandler ? pHandler->GetFunction() : nullptr, rCase.pHandler);
    const UrlPattern* pPattern = r.FindUrlPattern(rCase.pUrl);
    EXPECT_EQ(pPattern ? pPattern->pCreate : nullptr, rCase.pCreate);
  }
  // The first star takes "XX". The second must run past the second b and take "YYbZ", so that the
  // closing c meets the end of the text.
  EXPECT_TRUE(MatchesUrlPattern("a*b*c", "aXXbYYbZc"));
  EXPECT_TRUE(MatchesUrlPattern("a?c", "abc"));
  // A question mark stands for exactly one character, whereas a star may stand for none, as the
  // next line shows.
  EXPECT_FALSE(MatchesUrlPattern("a?c", "ac"));
  EXPECT_TRUE(MatchesUrlPattern("*", ""));
  EXPECT_FALSE(MatchesUrlPattern("", "a"));
}

TEST_F(FrameworkApplicationTest, ObjectFactoriesAreFoundByClassId) {
  FrameworkRegistry& r = App().GetRegistry();
  const GlobalName aHyperlink(0xAB491740, 0xD5BF, 0x11CF, 0x94, 0xB9, 0x00, 0xA0, 0x24, 0x0B,
                              0x2A, 0xDC);
  const GlobalName aShared(0x1FBD8E21, 0x0250, 0x11D0, 0x90, 0x34, 0x00, 0xA0, 0x24, 0x3D, 0x30,
                           0x6E);
  r.RegisterObjectFactory(&MakeObject, aHyperlink);
  r.RegisterObjectFactory(&MakeObject, aShared);
  r.RegisterObjectFactory(&MakeOtherObject, aShared);  // the later one of an id holds
  // Three registrations leave two entries: the third has the id of the second and replaces it. One
  // function may serve several ids, as MakeObject did until then.
  EXPECT_EQ(r.GetObjectFactoryCount(), 2);
  EXPECT_EQ(r.FindObjectFactory(aHyperlink), &MakeObject);
  EXPECT_EQ(r.FindObjectFactory(aShared), &MakeOtherObject);
  EXPECT_EQ(r.FindObjectFactory(GlobalName()), nullptr);
}

TEST_F(FrameworkApplicationTest, DataSourceNamesConvertByTitleOrFileInAnyCase) {
  FrameworkRegistry& r = App().GetRegistry();
  r.RegisterDataSource("Address", "C:\\KNSUITE\\USER\\DATABASE\\ADDRESS.PMB");
  r.RegisterDataSource("Shop", "C:\\DATA\\SHOP.PMB");
  struct Case {
    bool bToTitle;
    const char* pName;
    const char* pConverted;
  };
  // Only the part before the separator is converted; the rest is kept, so
  // "C:\DATA\SHOP.PMB;Orders" becomes "Shop;Orders" and "Shop;" keeps its bare separator. A title
  // comes back in the spelling it was registered with, and a name that is not registered comes
  // back unchanged.
  const Case aCases[] = {
      {true, "Shop", "Shop"},
      {true, "SHOP", "Shop"},
      {true, "c:\\data\\shop.pmb", "Shop"},
      {true, "C:\\DATA\\SHOP.PMB;Orders", "Shop;Orders"},
      {true, "Unknown", "Unknown"},
      {true, "Unknown;Orders", "Unknown;Orders"},
      {true, "", ""},
      {false, "address", "C:\\KNSUITE\\USER\\DATABASE\\ADDRESS.PMB"},
      {false, "Shop;", "C:\\DATA\\SHOP.PMB;"},
  };
  for (const Case& rCase : aCases) {
    SCOPED_TRACE(rCase.pName);
    EXPECT_EQ(r.ConvertDataSourceName(rCase.bToTitle, rCase.pName, ';'),
              String(rCase.pConverted));
  }
  // The title is matched in any letter case here too. Afterwards the path is an unknown name and
  // is returned as it is.
  r.UnregisterDataSource("SHOP");
  EXPECT_EQ(r.ConvertDataSourceName(true, "C:\\DATA\\SHOP.PMB", ';'),
            String("C:\\DATA\\SHOP.PMB"));
}

TEST_F(FrameworkApplicationTest, DispatchAndMacroCallsFailCleanlyWhenMemoryRunsOut) {
  TestShell aShell;
  App().GetDispatcher().Push(aShell);
  App().GetCallLog().Enable(false);
  const StringItem aName(ARG_NAME, "n");
  const GeneralItem aValue(0, "v");
  std::unique_ptr<PoolItem> pNow;
  uint32_t nMacro = MACRO_ERROR_NONE;
  // The first function is the work that is repeated under failing allocations, and the second
  // checks the state left behind after a round.
  const uint32_t nFailed = SweepAllocationFailures(
      [&] {
        // Starts each round from zero, so that the limit of two calls holds: one from Execute and
        // one from the macro call.
        aShell.aCalls.clear();
        pNow = App().GetDispatcher().Execute(SLOT_ALPHA, CALLMODE_NOW, {&aName});
        std::unique_ptr<PoolItem> pMacro;
        const PoolItem* aArgs[] = {&aValue};
        // The temporary object, created without a shell of its own, reaches the same shell through
        // the dispatcher. The result code is kept outside the function so that the check can read
        // it.
        nMacro = MacroShellObject(nullptr).Call(".Alpha", aArgs, pMacro);
      },
      [&] {
        // Each ran whole or not at all.
        EXPECT_LE(aShell.aCalls.size(), 2u);
        // Without memory for the name's text, no slot has that name.
        EXPECT_TRUE(nMacro == MACRO_ERROR_NONE || nMacro == MACRO_ERROR_NO_MEMORY ||
                    nMacro == MACRO_ERROR_BAD_ARGUMENT || nMacro == MACRO_ERROR_NOT_FOUND)
            << nMacro;
        // Drops the result of this round, so that the next one starts without an item left over.
        pNow.reset();
      });
  EXPECT_GT(nFailed, 0u);
}

}  // namespace
