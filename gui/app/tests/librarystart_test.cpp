/*
 * Runs the library's start and end on a win16::Machine and compares what the task's record holds
 * before, between and after them. The usual path is to make a machine, fill the task's fields with
 * PrepareTask, call LibraryStart, look at the record and call LibraryEnd. The record belongs to
 * the current task, so SwitchTask decides which one a call works on. Other tests make allocations
 * fail during the start, call the library's entry point directly, or follow an exception that ends
 * the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "allocationsweep.h"
#include "app/application.h"
#include "app/globaldata.h"
#include "app/librarystart.h"
#include "foundation/brushcache.h"
#include "foundation/dccache.h"
#include "foundation/fontcache.h"
#include "foundation/pencache.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "hostsession.h"
#include "kutils/international.h"
#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "resourcefixture.h"
#include "standincensus.h"
#include "win16.h"

namespace {

// What the host does before the start: the task's fields.
GlobalData* PrepareTask(win16::Machine& m, Application* pApplication,
                        win16::HINSTANCE hPrevInstance = 0) {
  // When the fields can't be filled the answer is null. Otherwise it is the current task's record,
  // so a second task must be switched to before the call.
  if (!FillTaskFields(m, HostTask{hPrevInstance, false, pApplication})) return nullptr;
  return GetGlobalData();
}

// The id 1 and the text are what UseResources looks up and compares.
constexpr const char* kStrings = "resource String 1 { string \"STR\" }";

// A machine whose module folder is the test's own.
win16::MachineConfig InFolder(const restest::TempFolder& rFolder) {
  // Only the module folder differs from the default settings; a library's resource file written
  // there is found when the library is loaded by name.
  win16::MachineConfig c;
  c.moduleDir = rFolder.path;
  return c;
}

void ExpectStarted(const GlobalData& r) {
  EXPECT_EQ(r.nOptions, 1);
  EXPECT_EQ(r.bAutoMenuAccel, 1);
  EXPECT_EQ(r.bCursorShown, 1);
  EXPECT_EQ(r.aFoundation.nLanguage, 0);
  EXPECT_EQ(r.aDDEClientName[0], 0);
  EXPECT_NE(r.aFoundation.pResourceData, nullptr);
  EXPECT_NE(r.aOutput.pPrinterList, nullptr);
  EXPECT_NE(r.pControlTable, nullptr);
  EXPECT_NE(r.pDialogTable, nullptr);
  EXPECT_NE(r.pMenuTable, nullptr);
  EXPECT_NE(r.pCommandTable, nullptr);
  EXPECT_NE(r.pPopupStack, nullptr);
}

// Leaves a resource of the program open and a library loaded: the end frees them.
void UseResources(const char* pLibrary) {
  // The flag in the id keeps the resource open after its string is read, which is why the depth
  // stays at 1.
  EXPECT_EQ(String(ResourceString(ResourceId(1 | RSC_DONTRELEASE))), String("STR"));
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 1);
  EXPECT_NE(AcquireResourceLibrary(pLibrary), nullptr);
}

TEST(LibraryStart, FirstAndSecondInstanceStartAndEndBackToBaseline) {
  restest::TempFolder aFolder;
  win16::Machine m(InFolder(aFolder));
  Application aApp;
  auto aContainer = restest::Compile(kStrings);
  std::ofstream(aFolder.path / "knstres.res", std::ios::binary)
      .write(reinterpret_cast<const char*>(aContainer.data()),
             static_cast<std::streamsize>(aContainer.size()));
  std::vector<win16::ContainerResource> aResources;
  ASSERT_TRUE(win16::ReadResourceContainer(aContainer, aResources));
  win16::HTASK hFirst = m.CurrentTask();
  win16::HINSTANCE hFirstInstance = m.FindTask(hFirst)->hInstance;
  ASSERT_TRUE(win16::SetModuleResources(hFirstInstance, aResources));
  // Counted before the first start, as the level to which both ends together must return.
  win16::DWORD nBlocks = win16::GlobalBlockCount();

  GlobalData* pFirst = PrepareTask(m, &aApp);
  ASSERT_TRUE(LibraryStart());
  ExpectStarted(*pFirst);
  EXPECT_EQ(GetWinVersion(), 310);
  EXPECT_FALSE(IsNewLook());
  *GetAppData(5) = &aApp;

  // The second instance of the program runs as a task of its own.
  win16::HTASK hSecond = m.StartTask(m.FindTask(hFirst)->moduleName);
  // The switch has to come before PrepareTask, which would otherwise fill the first task's record
  // again.
  m.SwitchTask(hSecond);
  GlobalData* pSecond = PrepareTask(m, &aApp, hFirstInstance);
  ASSERT_NE(pSecond, pFirst);
  ASSERT_TRUE(LibraryStart());
  ExpectStarted(*pSecond);
  EXPECT_NE(pSecond->aFoundation.pResourceData, pFirst->aFoundation.pResourceData);

  // The two tasks spell the library's name in different case, yet the usage count of 2 below shows
  // that they share one module.
  UseResources("KNSTRES.DLL");
  m.SwitchTask(hFirst);
  UseResources("knstres.dll");
  EXPECT_GT(win16::GlobalBlockCount(), nBlocks);
  EXPECT_EQ(win16::GetModuleUsage(win16::GetModuleHandle("KNSTRES")), 2);

  // The first task is current, so this releases its use alone: the count falls from 2 to 1 and the
  // second task's library stays loaded.
  LibraryEnd();
  EXPECT_EQ(win16::GetModuleUsage(win16::GetModuleHandle("KNSTRES")), 1);
  EXPECT_EQ(*GetAppData(5), nullptr) << "the task's data is gone";
  m.SwitchTask(hSecond);
  LibraryEnd();
  // The second end took the count from 1 to 0, which unloads the module, so its name gives no
  // handle any more.
  EXPECT_EQ(win16::GetModuleHandle("KNSTRES"), 0);
  EXPECT_EQ(win16::GlobalBlockCount(), nBlocks);
  EXPECT_FALSE(IsTaskKnown(hSecond));
  m.SwitchTask(hFirst);
  EXPECT_EQ(GetGlobalData()->aFoundation.pResourceData, nullptr) << "a new record, not the old one";
}

// The steps of the start and the end as the library reports them, each with what the
// record holds at that moment.
struct StepSeen {
  bool bEnd;
  uint16_t nStep;
  // bCaches needs all four caches and bTables both of its objects, so one missing object makes
  // them false. bMenuBits looks at the menu table alone.
  bool bResourceData, bColors, bHook, bCaches, bTables, bMouseTimer, bMenuBits;
};
// The step callback is a plain function pointer without a context argument, so its results are
// gathered here, and the list is cleared before use.
std::vector<StepSeen> aStepsSeen;

void SeeStep(bool bEnd, uint16_t nStep) {
  const GlobalData& r = *GetGlobalData();
  const FoundationData& f = r.aFoundation;
  aStepsSeen.push_back(
      StepSeen{bEnd, nStep, f.pResourceData != nullptr, f.hFaceBrush != 0, r.hMsgFilterHook != 0,
               f.pPenCache && f.pBrushCache && f.pFontCache && f.pDCCache,
               r.pMenuTable && r.pPopupStack, r.pMouseTimer != nullptr, r.pMenuTable != nullptr});
}

TEST(LibraryStart, StartAndEndTakeTheirStepsInOrder) {
  win16::Machine m;
  Application aApp;
  GlobalData* pData = PrepareTask(m, &aApp);
  ASSERT_NE(pData, nullptr);
  // Set after the record exists and before the start, or the first steps would go unseen.
  pData->pfnLibraryStep = &SeeStep;
  aStepsSeen.clear();
  ASSERT_TRUE(LibraryStart());
  LibraryEnd();
  std::vector<uint16_t> aStart, aEnd;
  for (const StepSeen& r : aStepsSeen) (r.bEnd ? aEnd : aStart).push_back(r.nStep);
  EXPECT_EQ(aStart, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(aEnd, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // 12 steps of the start and 15 of the end. This stops the test on a short list, because the
  // checks below index it through raw pointers.
  ASSERT_EQ(aStepsSeen.size(), 27u);
  // What each step made is there from that step on, and nothing of it before.
  const StepSeen* s = aStepsSeen.data();
  // Index i holds step i + 1. The resource data is thus first seen at step 4, the colours at 5,
  // the hook at 7, the caches at 8, the tables at 9 and the mouse timer at 11.
  EXPECT_FALSE(s[2].bResourceData);
  EXPECT_TRUE(s[3].bResourceData);
  EXPECT_FALSE(s[3].bColors);
  EXPECT_TRUE(s[4].bColors);
  EXPECT_FALSE(s[5].bHook);
  EXPECT_TRUE(s[6].bHook);
  EXPECT_FALSE(s[6].bCaches);
  EXPECT_TRUE(s[7].bCaches);
  EXPECT_FALSE(s[7].bTables);
  EXPECT_TRUE(s[8].bTables);
  EXPECT_FALSE(s[9].bMouseTimer);
  EXPECT_TRUE(s[10].bMouseTimer);
  // The end frees in its order: the hook at 3, the mouse timer at 5, the menu tables at 6,
  // the caches at 10, the system colours at 11, the resource data at 13.
  const StepSeen* e = s + 12;
  // The end's entries follow the start's twelve, so e[1] is its step 2, with the hook still set,
  // and e[2] its step 3, with the hook gone.
  EXPECT_TRUE(e[1].bHook);
  EXPECT_FALSE(e[2].bHook);
  EXPECT_TRUE(e[3].bMouseTimer);
  EXPECT_FALSE(e[4].bMouseTimer);
  EXPECT_TRUE(e[4].bMenuBits);
  EXPECT_FALSE(e[5].bMenuBits);
  EXPECT_TRUE(e[8].bCaches);
  EXPECT_FALSE(e[9].bCaches);
  EXPECT_TRUE(e[9].bColors);
  EXPECT_FALSE(e[10].bColors);
  EXPECT_TRUE(e[11].bResourceData);
  EXPECT_FALSE(e[12].bResourceData);
}

TEST(LibraryStart, AnObjectThatCannotBeMadeFailsTheStartAndLeavesNothing) {
  const uint32_t nRuns = SweepAllocationFailures([] {
    HostSession aSession{win16::MachineConfig{}};
    // Counted after the session is made, so that the session's own objects are in both counts.
    const std::vector<int64_t> aBefore = StandInCensus();
    if (aSession.Start()) {
      ExpectStarted(*GetGlobalData());
      // Only a start that succeeded is ended. After a failed one nothing else is called, so the
      // start itself must have undone its work for the counts to agree.
      aSession.End();
    }
    EXPECT_EQ(StandInCensus(), aBefore);
  });
  EXPECT_GT(nRuns, 16u) << "each object of the start is made at least once";
}

TEST(LibraryStart, TheEntryKeepsItsInstanceAndUnlocksTheDataSegmentOfAHeap) {
  win16::Machine m;
  const win16::HGLOBAL hSegment = win16::GlobalAlloc(win16::GMEM_MOVEABLE, 16);
  // The lock count is now 1, so an unlock by the entry shows as 0.
  ASSERT_NE(win16::GlobalLock(hSegment), nullptr);
  // No local heap: the segment stays locked.
  EXPECT_EQ(LibMain(0, hSegment, 0, nullptr), 1);
  EXPECT_EQ(win16::GlobalFlags(hSegment) & win16::GMEM_LOCKCOUNT, 1u);
  // The same segment with a heap size other than zero: this time the entry takes the lock away.
  EXPECT_EQ(LibMain(0, hSegment, 4096, nullptr), 1);
  EXPECT_EQ(win16::GlobalFlags(hSegment) & win16::GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(win16::GlobalFree(hSegment), 0);

  // The instance given is the module of the library's own resources.
  const win16::HINSTANCE hOwn = win16::LoadLibrary("KNGUIRES");
  // In 16-bit Windows, LoadLibrary reports failure with values below 32.
  ASSERT_GE(hOwn, 32);
  EXPECT_EQ(LibMain(hOwn, 0, 0, nullptr), 1);
  EXPECT_EQ(GetLibraryInstance(), hOwn);
  EXPECT_EQ(GetOwnModule(), hOwn);
  const win16::HBITMAP hBitmap = LoadOwnBitmap(20010);
  EXPECT_NE(hBitmap, 0);
  win16::DeleteObject(hBitmap);
  EXPECT_EQ(WEP(0), 1);
  // Linked into the program again, as the test program started.
  EXPECT_EQ(LibMain(0, 0, 0, nullptr), 1);
  // An instance of 0 replaces the stored one. This is done before the library is freed, so that no
  // handle of an unloaded module stays behind.
  EXPECT_EQ(GetLibraryInstance(), 0);
  win16::FreeLibrary(hOwn);
}

TEST(LibraryStart, VersionAndLook) {
  struct Case {
    win16::BYTE nMinor;
    uint16_t nVersion;
    bool bNewLook;
  };
  // The version is the major number times 100 plus the minor: 3 and 95 give 395. The cases 94 and
  // 95 lie on either side of the change of look.
  for (const Case& c : {Case{10, 310, false}, Case{94, 394, false}, Case{95, 395, true}}) {
    win16::MachineConfig aConfig;
    aConfig.winMinor = c.nMinor;
    win16::Machine m(aConfig);
    PrepareTask(m, nullptr);
    ASSERT_TRUE(LibraryStart());
    EXPECT_EQ(GetWinVersion(), c.nVersion);
    EXPECT_EQ(IsNewLook(), c.bNewLook);
    LibraryEnd();
  }
}

TEST(Application, DefaultExceptionIgnoresItsRangeAndEndsTheProgramOtherwise) {
  win16::Machine m;
  std::vector<std::string> aExits;
  // The handler notes the message and returns, so the test goes on after an exit that would end a
  // real program.
  m.SetFatalExitHandler([&](const char* pMessage) { aExits.emplace_back(pMessage); });
  Application aApp;
  GlobalData* pData = PrepareTask(m, &aApp);
  ASSERT_TRUE(LibraryStart());
  EXPECT_EQ(Application::GetApplication(), &aApp);

  // Both ends of the ignored range, 768 and 1023, and one value inside it; 256 lies outside and
  // causes the exit.
  aApp.Exception(768);
  aApp.Exception(800);
  aApp.Exception(1023);
  EXPECT_TRUE(aExits.empty());
  aApp.Exception(256);
  ASSERT_EQ(aExits.size(), 1u);
  char aName[64] = {};
  win16::GetModuleFileName(pData->aFoundation.hInstance, aName, sizeof aName);
  // The message holds at most 50 characters of the path, so the expected name is cut to the same
  // length.
  EXPECT_EQ(aExits[0], std::string(aName).substr(0, 50)) << "the program's file name";
  EXPECT_EQ(pData->aFoundation.pResourceData, nullptr) << "freed before the end";
  EXPECT_EQ(pData->aFoundation.pDCCache, nullptr);
  EXPECT_EQ(pData->aFoundation.pPenCache, nullptr);
  EXPECT_EQ(pData->aFoundation.pBrushCache, nullptr);
  EXPECT_EQ(pData->aFoundation.pFontCache, nullptr);
  EXPECT_EQ(pData->aFoundation.hFaceBrush, 0);

  // A failed lookup reaches the default too.
  pData->aFoundation.pResourceData.reset(CreateResourceManagerData());
  // The exception freed the resource data, hence the new manager for this lookup. The id 77 isn't
  // there, which raises the second exit; since the handler returns, the string comes back empty.
  EXPECT_EQ(String(ResourceString(ResourceId(77))), String());
  EXPECT_EQ(aExits.size(), 2u);
  Application::Abort(String("Out of memory"));
  EXPECT_EQ(aExits.back(), "Out of memory");
  // The end runs here on a record whose caches and colours the exception has already freed.
  LibraryEnd();
}

TEST(Application, InternationalSettingsAreMadeOnFirstUseAndFreedAtTheEnd) {
  win16::Machine m;
  GlobalData* pData = PrepareTask(m, nullptr);
  ASSERT_TRUE(LibraryStart());
  International* pIntn = Application::GetInternational();
  ASSERT_NE(pIntn, nullptr);
  EXPECT_EQ(pIntn->GetLanguage(), LANGUAGE_SYSTEM);
  EXPECT_EQ(Application::GetInternational(), pIntn);
  Application::SetInternational(International(LANGUAGE_GERMAN));
  EXPECT_EQ(pData->aFoundation.nLanguage, LANGUAGE_GERMAN);
  // The same object takes the new settings, so a pointer fetched before the change stays valid.
  EXPECT_EQ(Application::GetInternational(), pIntn) << "assigned, not made again";
  LibraryEnd();  // the sanitizer sees whether it was freed
}

}  // namespace
