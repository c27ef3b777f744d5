/*
 * Fills and clears a module's application data slot. InstallStub stores the stub and then gives it
 * the document type's factory, GetSlotModule reads the slot back, LoadFor asks the bridge for the
 * library's module, and UninstallStub undoes the install through the same bridge.
 */
#include "tlvmodulestub.h"

#include "kutils/taskdata.h"
#include "tavfrm/suitelog.h"
#include "tlvdllbridge.h"
#include "tlvdocumenttype.h"

namespace {
// Only the address matters: StaticType returns it as the identity of the class.
const char cStubType = 0;
}  // namespace

TlvModuleStub::TlvModuleStub(TlvDllBridge& rBridge, ResourceManager* pResources)
    : Module(pResources, 1), rDllBridge(rBridge) {}

TlvModuleStub::~TlvModuleStub() = default;

TypeId TlvModuleStub::StaticType() { return &cStubType; }

bool TlvModuleStub::IsA(TypeId aType) const { return aType == StaticType() || Module::IsA(aType); }

Module* TlvModuleStub::GetSlotModule(uint16_t nSlot) {
  void** ppSlot = GetAppData(nSlot);
  // The slot holds a bare void*, so this cast is right only for a pointer stored as Module*, as
  // InstallStub does.
  return ppSlot ? static_cast<Module*>(*ppSlot) : nullptr;
}

Module* TlvModuleStub::LoadFor(TypeId aStubType) { return rDllBridge.LoadModule(aStubType); }

void TlvModuleStub::InstallStub(TlvModuleStub* pStub, TlvDllBridge& rBridge,
                                TlvDocumentType& rType) {
  LogSuiteCall("tlv.Install", rBridge.GetSlot());
  // What the slot held before (the formula's marker) is not a module: it is only replaced.
  if (void** ppSlot = GetAppData(rBridge.GetSlot())) *ppSlot = static_cast<Module*>(pStub);
  DocumentFactory* pTypeFactory = rType.InitFactory();
  if (pStub) pStub->pFactory = pTypeFactory;
}

void TlvModuleStub::UninstallStub(TypeId aStubType, TlvDllBridge& rBridge,
                                  TlvDocumentType& rType) {
  LogSuiteCall("tlv.Uninstall", rBridge.GetSlot());
  rBridge.Uninstall(aStubType);
  rType.ReleaseFactory();
}
