// Modules and what is registered for them: a module library loaded by name registers an
// interface, a view factory and a child window for its module; when the module is deleted and
// the library freed, nothing of the application refers to the library any more.
#include <memory>

#include "frameworkfixture.h"
#include "kotlib/libraryloader.h"
#include "tavfrm/callmode.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/module.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewfactory.h"
#include "testslots.h"
#include "win16.h"

namespace {

using ModuleTest = FrameworkTest;

using InitEntry = int();
using DeInitEntry = void();
using ModuleEntry = Module*();

// Follows one library from load to unload. Everything it registers hangs on its Module, so
// deleting that module has to withdraw all of it while the library's code is still mapped.
TEST_F(ModuleTest, AModuleLibrarysRegistrationsGoWithItsModule) {
  // Declared outside the inner block so that it outlives the library. The init entry looks the
  // factory up by the name "TestDoc" and adds its view factory to it, and the count can still be
  // read after the module is gone.
  DocumentFactory aDocs("TestDoc");
  {
    LibraryLoader aLibrary("TAVFTEST.DLL");  // the tests' libtavftest.so
    ASSERT_TRUE(aLibrary.IsLoaded());
    // The table exports the name in upper case, so this call also relies on the lookup ignoring
    // case. The entry returns 1 only once the interface has been completed; with 0 the rest of the
    // block would have no module to work on.
    ASSERT_EQ(aLibrary.GetFunctionAs<InitEntry>("_InitTavTestDll")(), 1);
    Module* pModule = aLibrary.GetFunctionAs<ModuleEntry>("_GetTavTestModule")();
    ASSERT_NE(pModule, nullptr);
    FrameworkRegistry& rRegistry = App().GetRegistry();
    // One interface, one view factory and one child window, all registered under the same module
    // pointer.
    EXPECT_EQ(rRegistry.CountModuleRegistrations(pModule), 3u);
    ASSERT_NE(App().FindInterface(950), nullptr);
    EXPECT_EQ(App().FindInterface(950)->GetModule(), pModule);
    ASSERT_EQ(aDocs.GetViewFactoryCount(), 1);
    EXPECT_EQ(aDocs.GetViewFactory(0)->GetViewId(), 12229);
    EXPECT_NE(rRegistry.FindChildWindow(10360), nullptr);

    // Its slot runs with the module on the chain, and its state is kept in the bindings: an
    // item of the library's own class.
    App().GetDispatcher().Push(*pModule);
    std::unique_ptr<PoolItem> pResult = App().GetDispatcher().Execute(8000, CALLMODE_NOW);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetValueText(), String("module"));
    // The result is a ModuleItem, whose destructor lies in the library. It has to be destroyed
    // before the block ends and the library is freed.
    pResult.reset();
    const PoolItem* pState = nullptr;
    EXPECT_EQ(App().GetBindings().QueryState(8000, &pState), 48);
    EXPECT_TRUE(App().GetBindings().IsCached(8000));

    // Deletes the module. From here on pModule points to no live object and serves only as the key
    // to count by; it must not be dereferenced.
    aLibrary.GetFunctionAs<DeInitEntry>("_DeInitTavTestDll")();
    EXPECT_EQ(rRegistry.CountModuleRegistrations(pModule), 0u);
    EXPECT_EQ(App().FindInterface(950), nullptr);
    EXPECT_EQ(aDocs.GetViewFactoryCount(), 0);
    EXPECT_EQ(rRegistry.FindChildWindow(10360), nullptr);
    // Nothing here pops the module: deleting it is enough to take it off the chain, which leaves
    // the application in front again.
    EXPECT_EQ(App().GetDispatcher().GetShell(0), &App()) << "the module left the chain";
    // The cached state was a ModuleItem too, so the bindings have to let go of it before the
    // library is freed.
    EXPECT_FALSE(App().GetBindings().IsCached(8000)) << "no state item of the library is kept";
  }
  EXPECT_EQ(win16::GetModuleHandle("TAVFTEST.DLL"), 0);
  // The application goes on without the library.
  EXPECT_EQ(App().GetDispatcher().Execute(8000, CALLMODE_NOW), nullptr);
  std::unique_ptr<PoolItem> pResult;
  EXPECT_EQ(MacroShellObject(nullptr).Call(".ModuleSlot", {}, pResult), MACRO_ERROR_NOT_FOUND);
  EXPECT_EQ(App().GetBindings().QueryState(8000), 0);
}

// Covers three cases side by side: an interface of the module, one without a module whose parent
// is the module's, and one related to neither.
TEST_F(ModuleTest, WithdrawingTakesTheModulesInterfacesAndThoseExtendingThemOnly) {
  auto pModule = std::make_unique<Module>(nullptr, 1);
  auto* pOwn = new SlotInterface(pModule.get(), "Own", ResourceId(0), 960, nullptr, nullptr,
                                 aTestSlots, nTestSlotCount);
  // Registered for no module, yet it has pOwn as its parent. Were it to stay after pOwn is
  // withdrawn, its lookups would go on into an interface that is no longer registered.
  auto* pExtending = new SlotInterface(nullptr, "Extending", ResourceId(0), 961, pOwn, nullptr,
                                       nullptr, 0);
  auto* pOther = new SlotInterface(nullptr, "Other", ResourceId(0), 962,
                                   App().GetInterface(), nullptr, aTestSlots, nTestSlotCount);
  App().RegisterInterface(pOwn);
  App().RegisterInterface(pExtending);
  App().RegisterInterface(pOther);
  App().RegisterInterface(nullptr);  // a failed allocation registers nothing
  // Four calls, but the null one adds nothing, so 3 are counted.
  EXPECT_EQ(App().GetRegistry().GetInterfaceCount(), 3);
  App().GetRegistry().RegisterChildWindow(nullptr, ChildWindowRegistration{nullptr, 10163, 0});
  EXPECT_EQ(pModule->Load(), pModule.get());
  pModule.reset();
  EXPECT_EQ(App().FindInterface(960), nullptr);
  EXPECT_EQ(App().FindInterface(961), nullptr);
  EXPECT_EQ(App().FindInterface(962), pOther);
  // Registered with a null module, so no module's deletion takes it away.
  EXPECT_NE(App().GetRegistry().FindChildWindow(10163), nullptr);
  // No module stands behind pOther, so it has to be unregistered by hand; after that the count is
  // back to 0.
  App().UnregisterInterface(pOther);
  EXPECT_EQ(App().FindInterface(962), nullptr);
  EXPECT_EQ(App().GetRegistry().GetInterfaceCount(), 0);
}

// A slot function is a plain function pointer without room for a context, so the shell it was
// given is passed back to the test through this variable.
Shell* pRanWith = nullptr;
void RecordShell(Shell* pShell, Request& rRequest) {
  pRanWith = pShell;
  rRequest.Done();
}
const SlotRecord aModuleSlots[] = {{7100, 0, 7100, 0, SLOT_NO_MASTER, 0, &RecordShell, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};

TEST_F(ModuleTest, AModuleRunsItsSlotsWithItselfAsTheShell) {
  Module aModule(nullptr, 1);
  SlotInterface aInterface(&aModule, "M", ResourceId(0), 970, nullptr, nullptr, aModuleSlots, 1);
  aModule.SetInterface(&aInterface);
  Request aRequest(7100, CALLMODE_NOW);
  EXPECT_TRUE(aModule.ExecuteModuleSlot(aRequest, 0));
  EXPECT_EQ(pRanWith, &aModule);
  EXPECT_TRUE(aRequest.IsDone());
  Request aUnknown(4321, CALLMODE_NOW);
  // 4321 is not in the module's one-row table: the call answers false instead of running anything.
  EXPECT_FALSE(aModule.ExecuteModuleSlot(aUnknown, 0));
  EXPECT_EQ(aModule.GetResourceManager(), nullptr);
  EXPECT_EQ(FrameworkApplication::CreateResourceManager("nosuch"), nullptr);
}

}  // namespace
