// TlvModuleStub: the base of the stubs that stand for the chart, image and formula modules in
// their application data slots (25, 26, 27) until their libraries are bound: a framework
// module with the type's document factory in its one field. Load binds the library through
// the type's bridge and answers the module the library's init entry put into the slot in
// place of the stub, or null (no library, or one that left the stub there).
//
// Install puts a new stub into the slot (null there when it cannot be made) and initialises
// the type's factory; Uninstall takes the bridge down (exit entry, the library's module, the
// library, a stub left over) and then the factory. Both log "tlv.Install" and "tlv.Uninstall"
// with the slot.
#pragma once

#include <cstdint>

#include "tavfrm/module.h"

class DocumentFactory;
class ResourceManager;
class TlvDllBridge;
class TlvDocumentType;

class TlvModuleStub : public Module {
 public:
  ~TlvModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The module in an application data slot; null when it is empty.
  static Module* GetSlotModule(uint16_t nSlot);

  DocumentFactory* pFactory = nullptr;

 protected:
  TlvModuleStub(TlvDllBridge& rBridge, ResourceManager* pResources);

  // The loaded module, for the stub type given.
  Module* LoadFor(TypeId aStubType);
  // Puts the stub (which may be null) into the bridge's slot and initialises the type's factory.
  static void InstallStub(TlvModuleStub* pStub, TlvDllBridge& rBridge, TlvDocumentType& rType);
  static void UninstallStub(TypeId aStubType, TlvDllBridge& rBridge, TlvDocumentType& rType);

 private:
  TlvDllBridge& rDllBridge;
};
