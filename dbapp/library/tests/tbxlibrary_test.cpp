// The library as the office module loads it: the placeholder in slot 23 loads TBXAPP through the
// machine's loader and binds its entry points by name; the library's start puts its module in
// the slot with the placeholder's document factories, adds the views' factories to them and
// registers the interfaces of the documents and views; its end takes the module down.
#include <span>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "core/tbxdocumentslots.h"
#include "core/tbxmodule.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxtabledocsh.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "tavfrm/callmode.h"
#include "tavfrm/request.h"
#include "core/tbxresid.h"
#include "core/tbxviewlayer.h"
#include "kutils/allocation.h"
#include "library/tbxlibrary.h"
#include "standincensus.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/typelibraryrecord.h"
#include "tavfrm/viewfactory.h"
#include "tbxfixture.h"
#include "tbxmodulestub.h"
#include "win16.h"

namespace {

// ---- Fake views: each registration adds its view factory or interface, and says so -------

std::vector<std::string>& Registered() {
  // The list lives as long as the program, because the fake registrations are plain functions with
  // no test object to write into. What one test logs would still be there for the next, so SetUp
  // clears it.
  static std::vector<std::string> a;
  return a;
}

ViewShell* CreateNoView(ViewFrame*, ViewShell*) { return nullptr; }
void InitNoView() {}

// The registration functions take no arguments, so the view's id and its target factory are
// template parameters. AddView<12229, true>, for instance, logs "view 12229" and adds its view
// factory to the query factory, while AddView<12235, false> adds to the table factory.
template <uint16_t nViewId, bool bQuery>
void AddView() {
  // The name is logged before the module and the factory are looked at, so the list shows that the
  // call was made even when there is no factory to add to.
  Registered().push_back("view " + std::to_string(nViewId));
  TbxModule* pModule = TbxModule::Get();
  ASSERT_NE(pModule, nullptr);
  // Without the office module's factories the views have nowhere to go.
  DocumentFactory* pFactory = bQuery ? pModule->pQueryFactory : pModule->pTableFactory;
  if (pFactory)
    pFactory->AddViewFactory(
        new ViewFactory(pModule, &CreateNoView, &InitNoView, nViewId, TbxResId(0)));
}

const SlotRecord aEmptySlots[] = {{0, 0, 0, 0, SLOT_NO_MASTER, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};

// Each instance makes an interface for one id, with the module's own interface as its parent, so
// the module must already be in the slot when this runs. The interface is registered first and
// completed afterwards, and the completion has to succeed.
template <uint16_t nId>
void AddInterface() {
  Registered().push_back("interface " + std::to_string(nId));
  TbxModule* pModule = TbxModule::Get();
  ASSERT_NE(pModule, nullptr);
  auto* pInterface = new SlotInterface(pModule, "FakeViewSh", TbxResId(0), nId,
                                       pModule->GetInterface(), nullptr, aEmptySlots, 1);
  FrameworkApplication::Get()->RegisterInterface(pInterface);
  EXPECT_TRUE(FrameworkApplication::Get()->CompleteInterface(pInterface));
}

// The order matters: the tests compare the ids in the order in which they were added. The first
// three go to the query factory and the last three to the table factory.
const TbxRegisterFunc aFactories[] = {&AddView<12229, true>,  &AddView<12228, true>,
                                      &AddView<12220, true>,  &AddView<12235, false>,
                                      &AddView<12236, false>, &AddView<12237, false>};
// The ids 360 and 364 are left out here because they are the interfaces of the two document
// shells, which the library registers by itself.
const TbxRegisterFunc aInterfaces[] = {&AddInterface<361>, &AddInterface<362>, &AddInterface<363>,
                                       &AddInterface<365>, &AddInterface<366>, &AddInterface<367>};
const TbxViewLayer aFakeViews{aFactories, aInterfaces, nullptr, nullptr, nullptr};

// The ids come back in the factory's own order, so comparing the result checks the order of
// registration as well as the set of views.
std::vector<uint16_t> ViewIds(const DocumentFactory& r) {
  std::vector<uint16_t> a;
  for (uint16_t n = 0; n < r.GetViewFactoryCount(); ++n)
    a.push_back(r.GetViewFactory(n)->GetViewId());
  return a;
}

// The two document factories are members of the test and are lent to the placeholder and the
// module. They are destroyed after TearDown has uninstalled the library, so the module never
// outlives the factories it points to.
class LibraryTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    Registered().clear();
    // The fake layer is in place before a test starts the library, since the start is what calls
    // the registration functions. Tests that want the library's own views set the layer back to
    // null first.
    SetTbxViewLayer(&aFakeViews);
    App().GetCallLog().Enable(true);
  }
  void TearDown() override {
    // The layer is a setting of the whole program, so it is put back to null here rather than left
    // pointing at the fake tables for tests of other fixtures.
    SetTbxViewLayer(nullptr);
    TbxTest::TearDown();
  }
  size_t CountLogged(const char* pStep) {
    size_t n = 0;
    // The comparison yields 0 or 1, so the sum is the number of logged calls with that step.
    for (const LoggedCall& r : App().GetCallLog().GetCalls()) n += r.aStep == pStep;
    return n;
  }
  DocumentFactory aQuery{"Query"};
  DocumentFactory aTable{"Table"};
};

// Follows one full life of the library: the placeholder installed, the library loaded by it,
// everything the start registers, and its removal. The checks before Uninstall rely on the module
// being in the slot, those after it on the slot being empty.
TEST_F(LibraryTest, ThePlaceholderLoadsTheLibraryWhichTakesItsPlaceAndRegistersItsViews) {
  TbxModuleStub* pStub = TbxModuleStub::Install(&aQuery, &aTable);
  ASSERT_NE(pStub, nullptr);
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), pStub);
  EXPECT_EQ(pStub->Load() == nullptr, false);  // (the placeholder is gone from here on)
  EXPECT_TRUE(TbxModuleStub::IsLibraryLoaded());

  // The machine loaded the library by its name, whose entries bind by name in any case.
  const win16::HMODULE hLibrary = win16::GetModuleHandle("TBXAPP");
  ASSERT_NE(hLibrary, 0);
  // The exports carry a leading underscore, and the lookup ignores letter case: "_inittbxdll"
  // finds the same entry as "_InitTbxDll".
  EXPECT_EQ(win16::GetProcAddress(hLibrary, "_inittbxdll"), win16::ExportAddress(&InitTbxDll));
  EXPECT_EQ(win16::GetProcAddress(hLibrary, "_DeInitTbxDll"), win16::ExportAddress(&DeInitTbxDll));
  // The two creation functions are looked up by ordinal, 3 for the query document and 24 for the
  // table document, so these numbers are part of what the library offers and must stay with their
  // functions.
  EXPECT_EQ(win16::GetProcAddress(hLibrary, win16::MAKEINTRESOURCE(3)),
            win16::ExportAddress(&CreateObjTbxQueryDocShDll));
  EXPECT_EQ(win16::GetProcAddress(hLibrary, win16::MAKEINTRESOURCE(24)),
            win16::ExportAddress(&CreateObjTbxTableDocShDll));
  // The placeholder's lookup adds the underscore itself, so the name is given without it:
  // "INITTBXDLL" is searched as "_INITTBXDLL".
  EXPECT_EQ(TbxModuleStub::GetTbxDllFunction("INITTBXDLL"), win16::ExportAddress(&InitTbxDll));
  EXPECT_EQ(TbxModuleStub::GetTbxDllFunction("NoSuchEntry"), nullptr);

  TbxModule* pModule = TbxModule::Get();
  ASSERT_NE(pModule, nullptr);
  // The module took the factories over from the placeholder before that was destroyed. They are
  // the same objects, not copies, which is why the addresses are compared.
  EXPECT_EQ(pModule->pQueryFactory, &aQuery);
  EXPECT_EQ(pModule->pTableFactory, &aTable);
  EXPECT_EQ(pModule->GetFactory(0), &aQuery);
  EXPECT_EQ(CountLogged("ModuleEnded"), 1u);  // the placeholder was destroyed
  EXPECT_EQ(ViewIds(aQuery), (std::vector<uint16_t>{12229, 12228, 12220}));
  EXPECT_EQ(ViewIds(aTable), (std::vector<uint16_t>{12235, 12236, 12237}));
  // The views' factories come first, then the eight interfaces in their order.
  EXPECT_EQ(Registered(), (std::vector<std::string>{
                              "view 12229", "view 12228", "view 12220", "view 12235", "view 12236",
                              "view 12237", "interface 361", "interface 362", "interface 363",
                              "interface 365", "interface 366", "interface 367"}));
  // The fake functions log just their own six ids, so the full order is read from the
  // application's call log. There 360 and 364, the document shells' interfaces, come ahead of the
  // six from the view layer.
  std::vector<uint32_t> aOrder;
  for (const LoggedCall& r : App().GetCallLog().GetCalls())
    if (r.aStep == "RegisterInterface") aOrder.push_back(r.nId);
  EXPECT_EQ(aOrder, (std::vector<uint32_t>{360, 364, 361, 362, 363, 365, 366, 367}));
  // The ids 360 to 367 have no gap, so the loop covers the two document interfaces and the six of
  // the fake views.
  for (uint16_t nId = 360; nId <= 367; ++nId) {
    SlotInterface* pInterface = App().FindInterface(nId);
    ASSERT_NE(pInterface, nullptr) << nId;
    EXPECT_TRUE(pInterface->IsComplete()) << nId;
    EXPECT_EQ(pInterface->GetModule(), pModule) << nId;
  }
  const SlotInterface& rQuery = *App().FindInterface(360);
  EXPECT_EQ(rQuery.GetName(), String("TbxQueryDocSh"));
  EXPECT_EQ(rQuery.GetParent(), nullptr);
  EXPECT_EQ(rQuery.GetSlotCount(), 5);
  EXPECT_STREQ(rQuery.GetSlot(5505)->pName, ".Save");
  EXPECT_STREQ(rQuery.GetTypeLibrary()->pLibraryId, "359757C1-6E9F-11CF-b45a-00a0243d303b");
  EXPECT_STREQ(rQuery.GetTypeLibrary()->pFileName, "tlvslots.tlb");
  EXPECT_EQ(rQuery.GetTypeLibrary()->nVersion, 1u);
  EXPECT_EQ(App().FindInterface(364)->GetName(), String("TbxTableDocSh"));
  EXPECT_EQ(App().FindInterface(364)->GetSlotCount(), 1);

  // The end takes the module down and withdraws what was registered for it.
  TbxModuleStub::Uninstall();
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
  EXPECT_EQ(App().FindInterface(360), nullptr);
  EXPECT_EQ(App().FindInterface(367), nullptr);
  // The factory belongs to the test and lives on, so the view factories added for the module have
  // to be taken out of it when the module goes.
  EXPECT_EQ(aQuery.GetViewFactoryCount(), 0);
  // No handle for the name means the library was really freed, which happens when Uninstall drops
  // its loader.
  EXPECT_EQ(win16::GetModuleHandle("TBXAPP"), 0);
}

// Runs the start with the real views instead of the fakes. The table views' interfaces are checked
// by their place at the end of the order.
TEST_F(LibraryTest, TheLibrarysOwnViewsRegisterTheTableViewsAfterTheDocuments) {
  SetTbxViewLayer(nullptr);
  TbxModuleStub* pStub = TbxModuleStub::Install(&aQuery, &aTable);
  ASSERT_NE(pStub, nullptr);
  ASSERT_NE(pStub->Load(), nullptr);
  EXPECT_EQ(ViewIds(aTable), (std::vector<uint16_t>{12235, 12236, 12237}));
  std::vector<uint32_t> aOrder;
  for (const LoggedCall& r : App().GetCallLog().GetCalls())
    if (r.aStep == "RegisterInterface") aOrder.push_back(r.nId);
  // Two document interfaces and three table views make at least five. The check must also stop the
  // test here, because the next step reads the last three entries and would run off a shorter
  // list.
  ASSERT_GE(aOrder.size(), 5u);
  EXPECT_EQ(std::vector<uint32_t>(aOrder.end() - 3, aOrder.end()),
            (std::vector<uint32_t>{365, 366, 367}));
  for (uint16_t nId = 365; nId <= 367; ++nId) {
    ASSERT_NE(App().FindInterface(nId), nullptr) << nId;
    EXPECT_TRUE(App().FindInterface(nId)->IsComplete()) << nId;
  }
  TbxModuleStub::Uninstall();
  EXPECT_EQ(App().FindInterface(366), nullptr);
  EXPECT_EQ(aTable.GetViewFactoryCount(), 0);
}

// Calls the library's entries directly, without the loader, to show that the end may run on an
// empty slot, before any start as well as a second time after one.
TEST_F(LibraryTest, TheEndWithAnEmptySlotOrTwiceDoesNothingButEmptyIt) {
  DeInitTbxDll();
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
  InitTbxDll();  // without a placeholder: no factories
  TbxModule* pModule = TbxModule::Get();
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(pModule->pQueryFactory, nullptr);
  EXPECT_EQ(pModule->pTableFactory, nullptr);
  // The documents' interfaces are registered even when there are no factories, since they depend
  // on the module alone.
  EXPECT_NE(App().FindInterface(360), nullptr);
  DeInitTbxDll();
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
  EXPECT_EQ(App().FindInterface(360), nullptr);
  DeInitTbxDll();
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
}

// A start while a module is already in the slot makes a new module. It takes over the two
// factories and nothing else of the old one's state.
TEST_F(LibraryTest, ASecondStartKeepsOnlyTheFactories) {
  Registered().clear();
  SetTbxViewLayer(nullptr);  // the library's own views
  ASSERT_NE(TbxModuleStub::Install(&aQuery, &aTable), nullptr);
  InitTbxDll();
  TbxModule* pFirst = TbxModule::Get();
  ASSERT_NE(pFirst, nullptr);
  // The busy count marks the first module: if the second start carried state over, the new module
  // would begin with 1 instead of 0. After that start pFirst must not be used any more.
  pFirst->BeginBusy();
  InitTbxDll();
  TbxModule* pSecond = TbxModule::Get();
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->pQueryFactory, &aQuery);
  EXPECT_EQ(pSecond->pTableFactory, &aTable);
  EXPECT_EQ(pSecond->GetBusyCount(), 0u);
  // With the layer set to null the fake functions are not called, so the list stays as it was
  // cleared.
  EXPECT_TRUE(Registered().empty());
  EXPECT_NE(App().FindInterface(360), nullptr);
  // The interface is now tied to the second module, so the second start registered it anew and did
  // not leave it pointing at the first.
  EXPECT_EQ(App().FindInterface(360)->GetModule(), pSecond);
  // Without the library loaded through it, the placeholder makes no document.
  EXPECT_EQ(TbxModuleStub::CreateQueryDocument(0), nullptr);
}

// Goes the whole way from a document factory through the placeholder's creation functions into the
// library, and checks that the shells it makes use the interfaces registered at the start.
TEST_F(LibraryTest, TheDocumentShellsServeTheSlotTablesTheStartRegistered) {
  SetTbxViewLayer(nullptr);
  TbxModuleStub::SetUpFactories(aQuery, aTable);
  ASSERT_NE(TbxModuleStub::Install(&aQuery, &aTable)->Load(), nullptr);
  // The library's own views: the query document's three.
  EXPECT_EQ(ViewIds(aQuery), (std::vector<uint16_t>{12229, 12228, 12220}));
  ASSERT_NE(TbxModule::Get()->GetQueryViewAccess(), nullptr);

  // The factory calls the function set by SetUpFactories, which asks the library for its creation
  // entry; without the loaded library this would give no document.
  CountedRef<DocumentShell> pQueryDoc(aQuery.CreateDocument(0));
  ASSERT_TRUE(pQueryDoc && pQueryDoc->IsA(TbxQueryDocSh::StaticType()));
  EXPECT_EQ(pQueryDoc->GetInterface(), App().FindInterface(360));
  EXPECT_EQ(pQueryDoc->GetFactory(), &aQuery);
  // The class id is the same number as the type library's id checked above, here written with
  // capital letters throughout.
  EXPECT_EQ(pQueryDoc->GetClassId().GetHexName(), String("359757C1-6E9F-11CF-B45A-00A0243D303B"));
  // The range runs from 5505 to 5505, so the set has room for the state of this one slot.
  ItemSet aState(App().GetItemPool(), {WhichRange{5505, 5505}});
  ASSERT_TRUE(pQueryDoc->GetSlotState(5505, aState));
  EXPECT_EQ(aState.GetItemState(5505), ITEM_STATE_DISABLED) << "nothing to save";
  pQueryDoc->SetModified(true);
  // A new set is used for the second query because the first already holds the disabled state,
  // which could hide a missing answer.
  ItemSet aModified(App().GetItemPool(), {WhichRange{5505, 5505}});
  ASSERT_TRUE(pQueryDoc->GetSlotState(5505, aModified));
  EXPECT_NE(aModified.GetItemState(5505), ITEM_STATE_DISABLED);
  // Undo with no step left marks the document clean.
  Request aUndo(5701, CALLMODE_NOW);
  ASSERT_TRUE(pQueryDoc->Shell::ExecuteSlot(aUndo));
  EXPECT_TRUE(aUndo.IsDone());
  EXPECT_FALSE(pQueryDoc->IsModified());

  CountedRef<DocumentShell> pTableDoc(aTable.CreateDocument(0));
  ASSERT_TRUE(pTableDoc && pTableDoc->IsA(TbxTableDocSh::StaticType()));
  EXPECT_EQ(pTableDoc->GetInterface(), App().FindInterface(364));
  EXPECT_EQ(pTableDoc->GetClassId(), pQueryDoc->GetClassId());
  // Both documents are released before the library goes, because they are objects made by it and
  // use interfaces that Uninstall withdraws.
  pQueryDoc.Reset();
  pTableDoc.Reset();
  TbxModuleStub::Uninstall();
}

// The placeholder is installed before the failure is armed, so that the first allocation to fail
// belongs to the start. The old placeholder is gone as well then, and the slot is empty.
TEST_F(LibraryTest, AModuleThatCannotBeMadeLeavesTheSlotEmptyAndRegistersNothing) {
  ASSERT_NE(TbxModuleStub::Install(&aQuery, &aTable), nullptr);
  FailAllocationAt(1);  // the module itself
  InitTbxDll();
  // Zero switches the failure off again before the checks, which may allocate memory themselves.
  FailAllocationAt(0);
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
  EXPECT_TRUE(Registered().empty());
  EXPECT_EQ(App().FindInterface(360), nullptr);
  EXPECT_EQ(aQuery.GetViewFactoryCount(), 0);
}

// Repeats a whole load and unload with failing allocations. Whatever step fails, the slot must end
// empty, with no interface and no view factory left, and the census must show no leftover.
TEST_F(LibraryTest, TheStartSurvivesEveryAllocationFailing) {
  const auto Run = [&] {
    Registered().clear();
    TbxModuleStub::Install(&aQuery, &aTable);
    // Install may itself have failed and left the slot empty, so the module is taken from the slot
    // and tested rather than taken from the return value.
    if (Module* pModule = TbxModuleBase::GetSlotModule()) pModule->Load();
    TbxModuleStub::Uninstall();
  };
  // Once as it is: the main window keeps the device context and font it then gets.
  Run();
  const uint32_t nFailed = SweepAllocationFailures(
      Run,
      [&] {
        EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
        EXPECT_EQ(App().FindInterface(360), nullptr);
        EXPECT_EQ(aQuery.GetViewFactoryCount(), 0);
      },
      &StandInCensus);
  // The lower bound makes sure that the sweep really reached the start's allocations; a run in
  // which hardly anything failed would pass without showing much.
  EXPECT_GT(nFailed, 10u);
}

TEST_F(LibraryTest, ALibraryWithoutItsEntriesGivesNoModuleAndIsNotTriedAgain) {
  // A module of that name that is not the database library: the placeholder answers none.
  win16::Machine& rMachine = Machine();
  // The table is static because the machine keeps using it after the test body has ended: TearDown
  // still looks for the library's end entry through the loader.
  static const win16::ModuleExport kNone[] = {{"_OTHER", 1, nullptr}};
  static const win16::ExportTable kEmpty{kNone};
  rMachine.RegisterModule("TBXAPP", &kEmpty);
  TbxModuleStub* pStub = TbxModuleStub::Install(&aQuery, &aTable);
  EXPECT_EQ(pStub->Load(), nullptr);
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), pStub);
  // The first call marked the library as tried, so this one skips the loading and finds the
  // placeholder still in the slot, which gives null again.
  EXPECT_EQ(pStub->Load(), nullptr);
  EXPECT_EQ(TbxModuleStub::GetTbxDllFunction("InitTbxDll"), nullptr);
  EXPECT_EQ(TbxModuleStub::CreateTableDocument(0), nullptr);
}

}  // namespace
