/*
 * Binds one library per bridge and runs its entries around the life of the module in an
 * application data slot. Init, GetFunction and LoadModule load on demand, while CallExit works
 * only with a library already loaded. The library pointer carries the state: null means untried,
 * an object that is not loaded means a failed try, and FreeLibrary returns the bridge to untried.
 */
#include "tlvdllbridge.h"

#include <new>

#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "tlvapplication.h"
#include "tavfrm/suitelog.h"

namespace {

using EntryFunc = void();

}  // namespace

// The names are kept as pointers, not copied, so they must outlive the bridge; string literals do.
TlvDllBridge::TlvDllBridge(const char* pFile, const char* pInitEntry, const char* pExitEntry,
                           uint16_t nSlot)
    : pFileName(pFile), pInitName(pInitEntry), pExitName(pExitEntry), nAppDataSlot(nSlot) {}

TlvDllBridge::~TlvDllBridge() = default;

LibraryFunction TlvDllBridge::Lookup(const String& rName) const {
  if (!IsLoaded()) return nullptr;
  String aEntry("_");
  aEntry += rName;
  return pLibrary->GetFunction(aEntry);
}

bool TlvDllBridge::Init() {
  if (!pLibrary) {
    // A failed allocation leaves the bridge untried: the next call tries again.
    pLibrary.reset(new (std::nothrow) LibraryLoader(String(pFileName)));
    if (!pLibrary) return false;
    LogSuiteCall("tlv.LoadLibrary", IsLoaded() ? 1 : 0);
    // pLibrary is already set here, so a call to Init from within the entry does not run the entry
    // again.
    if (auto* pInit = reinterpret_cast<EntryFunc*>(Lookup(String(pInitName)))) pInit();
  }
  return IsLoaded();
}

LibraryFunction TlvDllBridge::GetFunction(const String& rName) {
  return Init() ? Lookup(rName) : nullptr;
}

void TlvDllBridge::CallExit() {
  if (auto* pExit = reinterpret_cast<EntryFunc*>(Lookup(String(pExitName)))) pExit();
}

void TlvDllBridge::FreeLibrary() { pLibrary.reset(); }

void TlvDllBridge::DeInit() {
  CallExit();
  FreeLibrary();
}

Module* TlvDllBridge::GetSlotModule() const {
  void** ppSlot = GetAppData(nAppDataSlot);
  return ppSlot ? static_cast<Module*>(*ppSlot) : nullptr;
}

Module* TlvDllBridge::LoadModule(TypeId aStubType) {
  if (!Init()) return nullptr;
  Module* pModule = GetSlotModule();
  return pModule && !pModule->IsA(aStubType) ? pModule : nullptr;
}

void TlvDllBridge::Uninstall(TypeId aStubType) {
  void** ppSlot = GetAppData(nAppDataSlot);
  CallExit();
  // The slot is read after the exit entry, which may have changed it. A library's module goes
  // before FreeLibrary because its destructor may be library code; a stub is left for the last
  // step.
  if (Module* pModule = GetSlotModule(); pModule && !pModule->IsA(aStubType)) {
    *ppSlot = nullptr;
    delete pModule;
  }
  FreeLibrary();
  if (Module* pStub = GetSlotModule()) {
    *ppSlot = nullptr;
    delete pStub;
  }
}

TlvDllBridge& GetPlwBridge() {
  static TlvDllBridge aBridge("PLWLIB.DLL", "InitPlwDll", "DeInitPlwDll", APPDATA_CHART);
  return aBridge;
}
TlvDllBridge& GetRstBridge() {
  static TlvDllBridge aBridge("RSTLIB.DLL", "InitRstDll", "DeInitRstDll", APPDATA_IMAGE);
  return aBridge;
}
TlvDllBridge& GetEqBridge() {
  static TlvDllBridge aBridge("EQNLIB.DLL", "InitEqDll", "DeInitEqDll", APPDATA_FORMULA);
  return aBridge;
}
TlvDllBridge& GetTbxBridge() {
  static TlvDllBridge aBridge("tbxapp.DLL", "InitTbxDll", "DeInitTbxDll", APPDATA_DATABASE);
  return aBridge;
}

