// TbxModuleBase: the framework module that stands for the database module in application data
// slot 23, with the "Query" and "Table" document factories of the office module. The office
// module's placeholder and the loaded TbxModule both derive from it, so that the library's
// start can take the factories over from whichever module it finds in the slot. The factories
// belong to the office module: the database module never makes or frees them.
//
// The class is in its header alone: the office module, which loads the database library at
// run time and never links it, builds its placeholder on it. The loaded module is the one that
// Load answers; a program (not a library) that links none of the library has type identities
// of the headers' classes of its own, so it tells the modules apart by Load, not by IsA.
#pragma once

#include <cstdint>

#include "kutils/taskdata.h"
#include "tavfrm/module.h"

class DocumentFactory;
class ResourceManager;

// The application data slot of the database module.
constexpr uint16_t APPDATA_TBX_MODULE = 23;

class TbxModuleBase : public Module {
 public:
  // The factories are not passed on: whoever makes the module writes them into the fields.
  TbxModuleBase(ResourceManager* pResources, DocumentFactory* pQuery, DocumentFactory* pTable)
      : Module(pResources, 0, {pQuery, pTable, nullptr}) {}
  ~TbxModuleBase() override = default;

  static TypeId StaticType() {
    static const char cType = 0;
    return &cType;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || Module::IsA(aType); }

  // The base is not the loaded module.
  Module* Load() override { return nullptr; }

  // The module in slot 23 (null when the slot is empty); SetSlotModule only writes the slot.
  static TbxModuleBase* GetSlotModule() {
    void** ppSlot = GetAppData(APPDATA_TBX_MODULE);
    return ppSlot ? static_cast<TbxModuleBase*>(*ppSlot) : nullptr;
  }
  static void SetSlotModule(TbxModuleBase* pModule) {
    if (void** ppSlot = GetAppData(APPDATA_TBX_MODULE)) *ppSlot = pModule;
  }

  DocumentFactory* pQueryFactory = nullptr;  // registered as "Query"
  DocumentFactory* pTableFactory = nullptr;  // registered as "Table"
};
