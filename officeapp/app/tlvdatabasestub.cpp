/*
 * Loads the database library on the first Load and lets it replace the stub in its slot. The
 * loader and the tried flag sit in one function-local static, not in the stub, because the stub is
 * deleted during the library's start while this state must last until Uninstall.
 */
#include "tlvdatabasestub.h"

#include <memory>
#include <new>

#include "kotlib/libraryloader.h"
#include "kutils/string.h"
#include "tavfrm/suitelog.h"

namespace {

// Only its address matters: it serves as the type id.
const char cStubType = 0;

struct LibraryState {
  std::unique_ptr<LibraryLoader> pLoader;
  bool bTried = false;
};
LibraryState& State() {
  static LibraryState aState;
  return aState;
}

using EntryFunc = void();

EntryFunc* Entry(const char* pName) {
  const LibraryState& r = State();
  if (!r.pLoader || !r.pLoader->IsLoaded()) return nullptr;
  return reinterpret_cast<EntryFunc*>(r.pLoader->GetFunction(String("_") + String(pName)));
}

}  // namespace

TlvDatabaseStub::TlvDatabaseStub() : TbxModuleBase(nullptr, nullptr, nullptr) {}

TlvDatabaseStub::~TlvDatabaseStub() = default;

TypeId TlvDatabaseStub::StaticType() { return &cStubType; }

bool TlvDatabaseStub::IsA(TypeId aType) const {
  return aType == StaticType() || TbxModuleBase::IsA(aType);
}

TlvDatabaseStub* TlvDatabaseStub::Install() {
  LogSuiteCall("tlv.Install", APPDATA_TBX_MODULE);
  auto* pStub = new (std::nothrow) TlvDatabaseStub;
  SetSlotModule(pStub);
  return pStub;
}

Module* TlvDatabaseStub::Load() {
  LibraryState& r = State();
  if (!r.bTried) {
    // Set before the library starts, so neither a failed load nor a nested Load during InitTbxDll
    // starts it again.
    r.bTried = true;
    r.pLoader.reset(new (std::nothrow) LibraryLoader(String("TBXAPP")));
    // The library's start deletes this stand-in: nothing of it is used afterwards.
    if (EntryFunc* pInit = Entry("InitTbxDll")) pInit();
  }
  // The slot is read afresh. If this stub is still in it the answer is null, since calling its
  // Load again would recurse without end.
  TbxModuleBase* pModule = GetSlotModule();
  return pModule && pModule != this ? pModule->Load() : nullptr;
}

void TlvDatabaseStub::Uninstall() {
  LogSuiteCall("tlv.Uninstall", APPDATA_TBX_MODULE);
  LibraryState& r = State();
  // Must run before the loader is reset, since Entry finds functions only in a loaded library.
  if (EntryFunc* pDeInit = Entry("DeInitTbxDll")) pDeInit();
  r.pLoader.reset();
  r.bTried = false;
  TbxModuleBase* pModule = GetSlotModule();
  SetSlotModule(nullptr);
  delete pModule;
}

bool TlvDatabaseStub::IsLibraryLoaded() {
  const LibraryState& r = State();
  return r.pLoader && r.pLoader->IsLoaded();
}
