// The module bridges: for each of the chart, image, formula and database bridges, a library
// that is there, missing, there without its init entry and there without its exit entry; what
// the stub's Load, the entry lookup, the factories' creation functions and Uninstall do then.
// The libraries here are export tables registered with the machine, whose entries count their
// calls; the chart, image and formula libraries of the suite and the database module itself
// are loaded from the module folder as the office module loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/eqmodulestub.h"
#include "app/plwmodulestub.h"
#include "app/rstmodulestub.h"
#include "app/tbxmodulestub.h"
#include "app/tlvdocumenttype.h"
#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "officefixture.h"
#include "tavfrm/documentshell.h"
#include "win16.h"

namespace {

constexpr uint32_t kBridgeFeatures = 0x40 | 0x100 | 0x200 | 0x400;

// Per slot: what the library's entries were asked.
struct Calls {
  int nInit = 0;
  int nExit = 0;
  int nCreate = 0;
  bool bModuleLive = false;
};
// Indexed by the slot number itself; the highest slot in use is 27, hence 28 elements.
Calls aCalls[28];

// The library's module: a framework module that the init entry puts in place of the stub.
class LibraryModule final : public Module {
 public:
  // The flag is set here and cleared by the destructor, so a test can still see after the run
  // whether the module was deleted.
  explicit LibraryModule(uint16_t nNewSlot) : Module(nullptr, 1), nSlot(nNewSlot) {
    aCalls[nSlot].bModuleLive = true;
  }
  ~LibraryModule() override { aCalls[nSlot].bModuleLive = false; }

 private:
  uint16_t nSlot;
};

// The slot is a template parameter because an exported entry is a bare function address that
// carries no data: each instance knows its own slot and counts there.
template <uint16_t nSlot>
void InitEntry() {
  ++aCalls[nSlot].nInit;
  // The slot holds an untyped pointer that is read back as a Module, so the new object is
  // converted to Module before it is stored. The stub is deleted first, as the slot is its only
  // place here.
  void** ppSlot = GetAppData(nSlot);
  delete static_cast<Module*>(*ppSlot);
  *ppSlot = static_cast<Module*>(new LibraryModule(nSlot));
}
template <uint16_t nSlot>
void ExitEntry() {
  ++aCalls[nSlot].nExit;
  // Deletes whatever module the slot holds at that time and clears the slot, so that nothing finds
  // the deleted one there. An empty slot is harmless, since deleting null does nothing.
  void** ppSlot = GetAppData(nSlot);
  delete static_cast<Module*>(*ppSlot);
  *ppSlot = nullptr;
}
template <uint16_t nSlot>
DocumentShell* CreateEntry(uint16_t nMode) {
  // The shell keeps the mode it was asked for, which lets a test check that the argument came
  // through the bridge. The caller has to release it.
  ++aCalls[nSlot].nCreate;
  return new DocumentShell(nMode);
}

// One row describes a bridge, with its calls wrapped in functions of the same shape, so that each
// test can run the same steps over the four of them.
struct Bridge {
  const char* pName;
  const char* pStem;
  uint16_t nSlot;
  // The export names start with an underscore. The tests ask for pInit + 1, which skips it:
  // "_INITPLWDLL" becomes "INITPLWDLL".
  const char* pInit;
  const char* pExit;
  const char* pCreate;  // the object creation entry the factory's function calls
  std::function<Module*()> aLoad;
  std::function<LibraryFunction(const char*)> aFunction;
  std::function<DocumentShell*(uint16_t)> aCreate;
  std::function<void()> aUninstall;
  std::function<void()> aDeInit;
};

Module* LoadSlot(uint16_t nSlot) {
  // The module is fetched anew at each call: before the library is bound this is the stub,
  // afterwards the library's module, whose own Load then answers.
  Module* pSlot = TlvModuleStub::GetSlotModule(nSlot);
  return pSlot ? pSlot->Load() : nullptr;
}

const std::vector<Bridge>& Bridges() {
  // The database row differs in its creation call: it uses the stub's static function for queries,
  // as that stub has two factories and no document type.
  static const std::vector<Bridge> aBridges{
      {"chart", "plwlib", 25, "_INITPLWDLL", "_DEINITPLWDLL", "_CREATEOBJPLWCHARTDOCSHELLDLL",
       [] { return LoadSlot(25); },
       [](const char* p) { return PlwModuleStub::GetPlwDllFunction(p); },
       [](uint16_t n) { return PlwModuleStub::GetDocumentType().CreateObject(n); },
       [] { PlwModuleStub::Uninstall(); }, [] { PlwModuleStub::DeInitPlwDll(); }},
      {"image", "rstlib", 26, "_INITRSTDLL", "_DEINITRSTDLL", "_CREATEOBJRSTDRAWDOCSHELLDLL",
       [] { return LoadSlot(26); },
       [](const char* p) { return RstModuleStub::GetRstDllFunction(p); },
       [](uint16_t n) { return RstModuleStub::GetDocumentType().CreateObject(n); },
       [] { RstModuleStub::Uninstall(); }, [] { RstModuleStub::DeInitRstDll(); }},
      {"formula", "eqnlib", 27, "_INITEQDLL", "_DEINITEQDLL", "_CREATEOBJEQDOCSHELLDLL",
       [] { return LoadSlot(27); },
       [](const char* p) { return EqModuleStub::GetEqDllFunction(p); },
       [](uint16_t n) { return EqModuleStub::GetDocumentType().CreateObject(n); },
       [] { EqModuleStub::Uninstall(); }, [] { EqModuleStub::DeInitEqDll(); }},
      {"database", "tbxapp", 23, "_INITTBXDLL", "_DEINITTBXDLL", "_CREATEOBJTBXQUERYDOCSHDLL",
       [] { return LoadSlot(23); },
       [](const char* p) { return TbxModuleStub::GetTbxDllFunction(p); },
       [](uint16_t n) { return TbxModuleStub::CreateObjTbxQueryDocShDll(n); },
       [] { TbxModuleStub::Uninstall(); }, [] { TbxModuleStub::DeInitTbxDll(); }},
  };
  return aBridges;
}

// The entries of a library of the slot; bInit and bExit leave those entries out.
struct Library {
  // The table points into this vector, so both are kept together and must live as long as the
  // library is registered.
  std::vector<win16::ModuleExport> aEntries;
  win16::ExportTable aTable;
};

template <uint16_t nSlot>
void AddEntries(const Bridge& r, bool bInit, bool bExit, std::vector<win16::ModuleExport>& rOut) {
  // The numbers 1 to 3 stay with their entries when one is left out: without the init entry the
  // table starts at 2.
  if (bInit) rOut.push_back({r.pInit, 1, win16::ExportAddress(&InitEntry<nSlot>)});
  if (bExit) rOut.push_back({r.pExit, 2, win16::ExportAddress(&ExitEntry<nSlot>)});
  rOut.push_back({r.pCreate, 3, win16::ExportAddress(&CreateEntry<nSlot>)});
}

std::unique_ptr<Library> MakeLibrary(const Bridge& r, bool bInit, bool bExit) {
  auto p = std::make_unique<Library>();
  // Turns the slot number known at run time into the template argument known at compile time. A
  // slot other than 23, 25 and 26 is taken as 27, the formula's.
  switch (r.nSlot) {
    case 23: AddEntries<23>(r, bInit, bExit, p->aEntries); break;
    case 25: AddEntries<25>(r, bInit, bExit, p->aEntries); break;
    case 26: AddEntries<26>(r, bInit, bExit, p->aEntries); break;
    default: AddEntries<27>(r, bInit, bExit, p->aEntries); break;
  }
  // The address is taken after the last entry is added, because a growing vector may move its
  // elements.
  p->aTable.entries = p->aEntries.data();
  p->aTable.count = p->aEntries.size();
  return p;
}

// Counts the tries, not the successes: the missing libraries add to the log as well.
int LoadAttempts(const CallLog& rLog) {
  const auto& a = rLog.GetCalls();
  return static_cast<int>(std::count_if(a.begin(), a.end(), [](const LoggedCall& c) {
    return c.aStep == "tlv.LoadLibrary";
  }));
}

win16::MachineConfig WithoutModules() {
  win16::MachineConfig aConfig;
  // A folder that does not exist keeps the real libraries from being found, so each load fails.
  aConfig.moduleDir = "/nonexistent/knsuite-modules";
  return aConfig;
}

class BridgeTest : public OfficeTest {
 protected:
  BridgeTest() : OfficeTest(kBridgeFeatures) {
    // The counters are global and would otherwise carry the calls of one test into the next.
    for (Calls& r : aCalls) r = Calls();
  }
};

class MissingBridgeTest : public OfficeTest {
 protected:
  // No table is registered in this fixture's test either, so neither the folder nor the machine
  // has a library to give.
  MissingBridgeTest() : OfficeTest(kBridgeFeatures, WithoutModules()) {
    for (Calls& r : aCalls) r = Calls();
  }
};

}  // namespace

TEST_F(BridgeTest, ALibraryThatIsThereReplacesTheStubOnceAndGoesAtTheEnd) {
  // Declared outside RunMain because the libraries are still called while the application goes
  // down. The pointers keep each table at its address when the vector grows.
  std::vector<std::unique_ptr<Library>> aLibraries;
  for (const Bridge& b : Bridges()) {
    aLibraries.push_back(MakeLibrary(b, true, true));
    Machine().RegisterModule(b.pStem, &aLibraries.back()->aTable);
  }
  RunMain([](TestOfficeApplication& rApp) {
    for (const Bridge& b : Bridges()) {
      SCOPED_TRACE(b.pName);
      Module* pStub = TlvModuleStub::GetSlotModule(b.nSlot);
      ASSERT_NE(pStub, nullptr);
      Module* pLoaded = b.aLoad();
      ASSERT_NE(pLoaded, nullptr);
      EXPECT_NE(pLoaded, pStub);
      EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), pLoaded);
      // A second Load must give the same module without another init call, as the count of 1 in
      // the next check shows.
      EXPECT_EQ(b.aLoad(), pLoaded);
      EXPECT_EQ(aCalls[b.nSlot].nInit, 1);
      // The office module asks in mixed case; the library exports in upper case.
      EXPECT_NE(b.aFunction(b.pInit + 1), nullptr);
      EXPECT_EQ(b.aFunction("NoSuchEntry"), nullptr);
      DocumentShell* pDocument = b.aCreate(2);
      ASSERT_NE(pDocument, nullptr);
      EXPECT_EQ(pDocument->GetCreateMode(), 2);
      pDocument->Release();
      EXPECT_EQ(aCalls[b.nSlot].nCreate, 1);
    }
    // One try for each of the four bridges, although each was loaded twice and asked for entries
    // and a document besides.
    EXPECT_EQ(LoadAttempts(rApp.GetCallLog()), 4);
  });
  for (const Bridge& b : Bridges()) {
    SCOPED_TRACE(b.pName);
    // By now the run has ended and taken the bridges down: one exit call each, the module deleted
    // and the slot empty.
    EXPECT_EQ(aCalls[b.nSlot].nExit, 1);
    EXPECT_FALSE(aCalls[b.nSlot].bModuleLive);
    EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), nullptr);
  }
}

TEST_F(MissingBridgeTest, AMissingLibraryLeavesTheStubIsNotTriedAgainAndCallsNothing) {
  RunMain([](TestOfficeApplication& rApp) {
    for (const Bridge& b : Bridges()) {
      SCOPED_TRACE(b.pName);
      Module* pStub = TlvModuleStub::GetSlotModule(b.nSlot);
      ASSERT_NE(pStub, nullptr);
      EXPECT_EQ(b.aLoad(), nullptr);
      // Asked twice on purpose: the second call must fail from memory, without going to the
      // library again.
      EXPECT_EQ(b.aLoad(), nullptr);
      EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), pStub);
      // A lookup and a creation also go through the bridge, and they too must answer null without
      // another try.
      EXPECT_EQ(b.aFunction(b.pInit + 1), nullptr);
      EXPECT_EQ(b.aCreate(0), nullptr);
    }
    EXPECT_EQ(LoadAttempts(rApp.GetCallLog()), 4) << "each library is tried once a run";
    // The application gets its database module through the same bridge. Two more requests leave
    // the count at 4, so the earlier failure holds for them as well.
    EXPECT_EQ(rApp.GetDatabaseModule(), nullptr);
    EXPECT_EQ(rApp.GetDatabaseModule(), nullptr);
    EXPECT_EQ(LoadAttempts(rApp.GetCallLog()), 4);
  });
  for (const Bridge& b : Bridges()) EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), nullptr);
}

TEST_F(BridgeTest, ALibraryWithoutInitEntryCountsAsLoadedButGivesNoModule) {
  std::vector<std::unique_ptr<Library>> aLibraries;
  for (const Bridge& b : Bridges()) {
    // Leaves out the init entry but keeps the exit and creation entries, so the library can be
    // bound while nothing replaces the stub.
    aLibraries.push_back(MakeLibrary(b, false, true));
    Machine().RegisterModule(b.pStem, &aLibraries.back()->aTable);
  }
  RunMain([](TestOfficeApplication& rApp) {
    for (const Bridge& b : Bridges()) {
      SCOPED_TRACE(b.pName);
      Module* pStub = TlvModuleStub::GetSlotModule(b.nSlot);
      // The stub is no loaded module: the database stub would be taken for the module.
      EXPECT_EQ(b.aLoad(), nullptr);
      EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), pStub);
      // Null from Load does not mean that there is no library: its entries are still found and its
      // documents still created.
      EXPECT_NE(b.aFunction(b.pCreate + 1), nullptr);
      DocumentShell* pDocument = b.aCreate(1);
      ASSERT_NE(pDocument, nullptr);
      pDocument->Release();
    }
    EXPECT_EQ(rApp.GetDatabaseModule(), nullptr);
  });
  for (const Bridge& b : Bridges()) {
    SCOPED_TRACE(b.pName);
    // The exit entry is called once although no init entry ever ran: what counts is that the
    // library was loaded.
    EXPECT_EQ(aCalls[b.nSlot].nExit, 1);
    EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), nullptr);
  }
}

TEST_F(BridgeTest, AModuleLeftByALibraryWithoutExitEntryIsDeletedBeforeTheLibraryIsFreed) {
  std::vector<std::unique_ptr<Library>> aLibraries;
  for (const Bridge& b : Bridges()) {
    // With an init entry and no exit entry, the library puts its module in the slot but offers no
    // way to remove it.
    aLibraries.push_back(MakeLibrary(b, true, false));
    Machine().RegisterModule(b.pStem, &aLibraries.back()->aTable);
  }
  RunMain([](TestOfficeApplication&) {
    for (const Bridge& b : Bridges()) ASSERT_NE(b.aLoad(), nullptr) << b.pName;
  });
  for (const Bridge& b : Bridges()) {
    SCOPED_TRACE(b.pName);
    EXPECT_EQ(aCalls[b.nSlot].nExit, 0);
    // With no exit call counted, the module can only have been deleted from the office side, which
    // is what this flag proves.
    EXPECT_FALSE(aCalls[b.nSlot].bModuleLive);
    EXPECT_EQ(TlvModuleStub::GetSlotModule(b.nSlot), nullptr);
  }
}

TEST_F(BridgeTest, TakingABridgeDownWithoutALoadCallsNothing) {
  std::vector<std::unique_ptr<Library>> aLibraries;
  for (const Bridge& b : Bridges()) {
    aLibraries.push_back(MakeLibrary(b, true, true));
    Machine().RegisterModule(b.pStem, &aLibraries.back()->aTable);
  }
  RunMain([](TestOfficeApplication& rApp) {
    // The take-down comes before any load, so it has to notice that there is nothing to undo, and
    // it must not load the library just to call its exit entry.
    for (const Bridge& b : Bridges()) b.aDeInit();
    EXPECT_EQ(LoadAttempts(rApp.GetCallLog()), 0);
  });
  // The counts are read after the run, so they also cover the take-down at the end of the
  // application.
  for (const Bridge& b : Bridges()) {
    EXPECT_EQ(aCalls[b.nSlot].nInit, 0) << b.pName;
    EXPECT_EQ(aCalls[b.nSlot].nExit, 0) << b.pName;
  }
}
