#include "tlvmodulestub.h"

#include <new>

#include "kutils/taskdata.h"
#include "tavfrm/suitelog.h"

namespace {
const char cStubType = 0;
}  // namespace

TlvModuleStub::TlvModuleStub(uint16_t nSlot) : Module(nullptr, 1), nAppDataSlot(nSlot) {}

TlvModuleStub::~TlvModuleStub() = default;

TypeId TlvModuleStub::StaticType() { return &cStubType; }

bool TlvModuleStub::IsA(TypeId aType) const { return aType == StaticType() || Module::IsA(aType); }

TlvModuleStub* TlvModuleStub::Install(uint16_t nSlot) {
  LogSuiteCall("tlv.Install", nSlot);
  void** ppSlot = GetAppData(nSlot);
  if (!ppSlot) return nullptr;
  auto* pStub = new (std::nothrow) TlvModuleStub(nSlot);
  *ppSlot = static_cast<Module*>(pStub);
  return pStub;
}

void TlvModuleStub::Uninstall(uint16_t nSlot) {
  LogSuiteCall("tlv.Uninstall", nSlot);
  void** ppSlot = GetAppData(nSlot);
  if (!ppSlot) return;
  delete static_cast<Module*>(*ppSlot);
  *ppSlot = nullptr;
}

Module* TlvModuleStub::GetSlotModule(uint16_t nSlot) {
  void** ppSlot = GetAppData(nSlot);
  return ppSlot ? static_cast<Module*>(*ppSlot) : nullptr;
}
