// Main and Init in their orders, read from the call log: what each feature bit installs and
// removes, "OnlineUpdate" with a program that starts or does not, and allocations that fail
// at every point of the application's life.
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/tlvdatacontext.h"
#include "app/tlvsharedobjects.h"
#include "foundation/resourcemanager.h"
#include "hostsession.h"
#include "kutils/allocation.h"
#include "kutils/list.h"
#include "kutils/taskdata.h"
#include "officefixture.h"
#include "standincensus.h"
#include "tavfrm/configstore.h"
#include "tavfrm/slotinterface.h"
#include "win16.h"

namespace {

using StepList = std::vector<std::string>;

// Takes the steps as a list so that a braced list can be given at the call; the order of the steps
// is kept.
void Append(StepList& r, const StepList& rMore) { r.insert(r.end(), rMore.begin(), rMore.end()); }

// What a whole life logs with the features, the test's body logging nothing.
StepList ExpectedLife(uint32_t nFeatures) {
  // The bits are written as numbers here and must agree with the feature constants that Init
  // tests: 0x200 chart, 0x400 image, 0x100 formula, 0x40 database, 0x10 mail.
  const auto Has = [nFeatures](uint32_t n) { return (nFeatures & n) != 0; };
  // Main makes the seven module objects before it calls Run, and Init follows inside Run.
  StepList a = {"new kox.Module1", "new kox.Module2", "new mq.Manager",  "new qim.Module1",
             "new kox.Module3", "new qim.Module2", "new zor.Module", "Run",
             "Init",            "new tlv.DataContext"};
  // The order is that of the bridge table in Init: chart, image, formula, database. Each one logs
  // its marker first and its installation second.
  if (Has(0x200)) Append(a, {"new tlv.PlwDll", "tlv.Install 25"});
  if (Has(0x400)) Append(a, {"new tlv.RstDll", "tlv.Install 26"});
  if (Has(0x100)) Append(a, {"new tlv.EqDll", "tlv.Install 27"});
  if (Has(0x40)) Append(a, {"new tlv.TbxDll", "tlv.Install 23"});
  Append(a, {"new kox.Helper", "RegisterInterface", "CompleteInterface"});
  // The mail service registers the message document's and view's interfaces.
  if (Has(0x10))
    Append(a, {"RegisterInterface", "CompleteInterface", "RegisterInterface", "CompleteInterface"});
  // The address data and the temporary object are deleted right after they are made, because Init
  // holds them in a scope that ends at once.
  Append(a, {"qim.RegisterControls", "tlv.RegisterHyperlinkBar", "qim.RegisterDialogs", "new qim.AddressData",
             "delete qim.AddressData", "qim.RegisterSlot 5508", "qim.RegisterSlot 10144",
             "kox.Initialize", "new kox.Temporary", "delete kox.Temporary", "RunEnded",
             "delete tlv.DataContext"});
  // The teardown order is TearDown's own and no mirror of the installation: image goes first here,
  // but chart was installed first.
  if (Has(0x400)) Append(a, {"tlv.Uninstall 26", "ModuleEnded", "delete tlv.RstDll"});
  if (Has(0x200)) Append(a, {"tlv.Uninstall 25", "ModuleEnded", "delete tlv.PlwDll"});
  if (Has(0x100)) Append(a, {"tlv.Uninstall 27", "ModuleEnded", "delete tlv.EqDll"});
  if (Has(0x40)) Append(a, {"tlv.Uninstall 23", "ModuleEnded", "delete tlv.TbxDll"});
  // The module objects end in the order of the resets in TearDown. The first one made,
  // kox.Module1, is the last to go.
  Append(a, {"delete qim.Module1", "delete kox.Module3", "delete mq.Manager", "delete qim.Module2",
             "delete kox.Module2", "delete zor.Module", "delete kox.Helper", "delete kox.Module1"});
  return a;
}

class StartEndTest : public OfficeTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  // GetParam is static in GoogleTest, so it can be used here although the parameter base is not
  // constructed yet.
  StartEndTest() : OfficeTest(GetParam()) {}
};

// Compares the log of a complete life with the expected one, and looks at the state twice: from
// inside the run, where all must be in place, and after Main, where it must be gone.
TEST_P(StartEndTest, MainAndInitRunInTheirOrderAndTheTeardownReversesThem) {
  const uint32_t nFeatures = GetParam();
  struct Seen {
    bool bInterface = false;
    bool bAutomation = false;
    bool bListEntry = false;
    bool bOwnResources = false;
    void* aSlots[5] = {};
  } aSeen;
  RunMain([&aSeen](TestOfficeApplication& rApp) {
    // GetInterface falls back to the framework's interface, so it is compared with the registered
    // one. The null test is needed because two null pointers would compare equal.
    aSeen.bInterface = rApp.GetInterface() == rApp.FindInterface(TLV_INTERFACE_ID) &&
                       rApp.GetInterface() && rApp.GetInterface()->IsComplete();
    aSeen.bAutomation = rApp.GetAutomationObject() != nullptr;
    aSeen.bOwnResources = rApp.GetResourceManager() &&
                          ResourceManager::GetResourceManager() == rApp.GetResourceManager();
    const uint16_t aIds[5] = {APPDATA_DATABASE, APPDATA_CHART, APPDATA_IMAGE, APPDATA_FORMULA,
                              APPDATA_MAIN_LIST};
    // GetAppData gives the address of a slot, so one dereference yields what is stored there. The
    // values have to be taken during the run, since Main leaves the slots null.
    for (int n = 0; n < 5; ++n) aSeen.aSlots[n] = *GetAppData(aIds[n]);
    // The list slot holds the address of Main's local pointer and not the list, hence the cast to
    // List** and the second dereference.
    const List* pList = *static_cast<List**>(aSeen.aSlots[4]);
    aSeen.bListEntry = pList && pList->Count() == 1;
  });
  EXPECT_EQ(Steps(), ExpectedLife(nFeatures));
  EXPECT_EQ(App().nInitCalls, 1);
  EXPECT_TRUE(aSeen.bInterface);
  EXPECT_TRUE(aSeen.bAutomation);
  EXPECT_TRUE(aSeen.bOwnResources) << "the office module's resources are the current ones";
  EXPECT_TRUE(aSeen.bListEntry) << "Init put its entry into Main's list";
  // The indexes follow the order of aIds. With 0x100, for instance, index 3, the formula, must be
  // set and the other three null.
  EXPECT_EQ(aSeen.aSlots[0] != nullptr, (nFeatures & 0x40) != 0);
  EXPECT_EQ(aSeen.aSlots[1] != nullptr, (nFeatures & 0x200) != 0);
  EXPECT_EQ(aSeen.aSlots[2] != nullptr, (nFeatures & 0x400) != 0);
  EXPECT_EQ(aSeen.aSlots[3] != nullptr, (nFeatures & 0x100) != 0);
  // The application keeps the name, and nothing of Main's outlives it.
  EXPECT_EQ(App().GetName(), String("Tolvane"));
  for (const uint16_t nSlot : {APPDATA_DATABASE, APPDATA_CHART, APPDATA_IMAGE, APPDATA_FORMULA,
                               APPDATA_MAIN_LIST})
    EXPECT_EQ(*GetAppData(nSlot), nullptr) << nSlot;
  EXPECT_EQ(App().GetSharedObjects(), nullptr);
}

// Nothing, the database alone, the formula alone, and 0x400 + 0x200 + 0x100 + 0x40 + 0x10 = 0x750,
// which has all five bits that ExpectedLife looks at.
INSTANTIATE_TEST_SUITE_P(Features, StartEndTest, ::testing::Values(0u, 0x40u, 0x100u, 0x750u));

TEST_F(OfficeTest, AnOnlineUpdateThatStartsEndsTheSuiteBeforeTheRun) {
  // The value must be in the store before RunMain, because Main reads it before it does anything
  // else.
  App().GetConfigManager()->WriteValue(String("OnlineUpdate"), String("C:\\UPDATE.EXE -q"));
  // By the WinExec convention a result above 31 means that the program has started, so 33 is a
  // success.
  Machine().SetExecResult(33);
  RunMain();
  ASSERT_EQ(Machine().ExecLog().size(), 1u);
  // The command line ends in a blank although Main passes empty parameters.
  EXPECT_EQ(Machine().ExecLog()[0].cmdLine, "C:\\UPDATE.EXE -q ");
  EXPECT_EQ(Machine().ExecLog()[0].nCmdShow, win16::SW_SHOWNORMAL);
  // The single step shows that Main returned before it made its first module object.
  EXPECT_EQ(Steps(), (StepList{"tlv.OnlineUpdate"}));
  EXPECT_EQ(App().nInitCalls, 0);
  EXPECT_EQ(App().FindInterface(TLV_INTERFACE_ID), nullptr);
  // The quit message is what ends the task's loop.
  win16::MSG aMessage{};
  // Main returned without entering Run, so the message that Quit posted is still waiting in the
  // queue.
  EXPECT_TRUE(win16::PeekMessage(&aMessage, 0, 0, 0, win16::PM_REMOVE));
  EXPECT_EQ(aMessage.message, win16::WM_QUIT);
}

TEST_F(OfficeTest, AnOnlineUpdateThatDoesNotStartLeavesTheSuiteToRun) {
  App().GetConfigManager()->WriteValue(String("OnlineUpdate"), String("MISSING.EXE"));
  // 2 is below 32 and so counts as a failed start.
  Machine().SetExecResult(2);
  RunMain();
  ASSERT_EQ(Machine().ExecLog().size(), 1u);
  // The attempt is logged whether or not it succeeds, so its step comes ahead of an otherwise
  // ordinary life.
  StepList aWanted{"tlv.OnlineUpdate"};
  Append(aWanted, ExpectedLife(0));
  EXPECT_EQ(Steps(), aWanted);
  EXPECT_EQ(App().nInitCalls, 1);
}

// Every allocation of the application's life may fail; each run ends cleanly, leaves the
// machine as it found it and shows nothing.
TEST(OfficeAllocationTest, EveryFailedAllocationOfTheLifeIsSkipped) {
  uint32_t nRuns = 0;
  // The loop has no end condition of its own: it lets allocation 1 fail, then 2, and so on, until
  // a run finishes without reaching the n-th allocation.
  for (uint32_t n = 1;; ++n) {
    HostSession aSession(win16::MachineConfig{});
    // Counted before the application exists and again after it is destroyed, so that its own
    // objects are covered by the comparison.
    const std::vector<int64_t> aCensus = StandInCensus();
    auto pApp = std::make_unique<TestOfficeApplication>(0x750);
    ASSERT_TRUE(aSession.Start(HostTask{0, false, pApp.get()}));
    // Armed after the session has started and the application is constructed, so the failures fall
    // within Main.
    FailAllocationAt(n);
    pApp->Main(0, 1);
    const bool bFailed = HasAllocationFailed();
    // 0 matches no allocation, since counting starts at 1. The remaining messages and the end of
    // the session thus run without an induced failure.
    FailAllocationAt(0);
    while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
    aSession.End();
    EXPECT_TRUE(pApp->aExceptions.empty()) << n;
    // The application must be gone before the second count, or what it still holds would show as a
    // difference.
    pApp.reset();
    EXPECT_EQ(StandInCensus(), aCensus) << "allocation " << n;
    // A run without a failure means that n is past the last allocation. It has been through the
    // same checks as the others before the loop ends.
    if (!bFailed) break;
    ++nRuns;
    ASSERT_LT(n, 20000u) << "the life does not end";
  }
  // Guards against a test that passes for nothing: if no allocation were made to fail, the loop
  // would end at n = 1 with nRuns at 0.
  EXPECT_GT(nRuns, 20u);
}

}  // namespace
