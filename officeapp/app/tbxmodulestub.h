// TbxModuleStub: the stub of the database module in application data slot 23 until the
// database library is bound, with the "Query" and "Table" document factories in the two
// fields of TbxModuleBase, which the library's module takes over when its InitTbxDll replaces
// the stub. Load binds the library through the database bridge and answers that module; null
// while there is none (no library, or one without an init entry, which leaves the stub).
//
// The factories are made by Install and belong to the office module: Uninstall ends them
// after the library is gone. Install and Uninstall log "tlv.Install" and "tlv.Uninstall" with
// the slot; Uninstall also drops the application's cached database module.
#pragma once

#include <cstdint>

#include "core/tbxmodulebase.h"
#include "kotlib/libraryloader.h"

class DocumentFactory;
class DocumentShell;
class String;

class TbxModuleStub final : public TbxModuleBase {
 public:
  TbxModuleStub();
  ~TbxModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  Module* Load() override;

  static TbxModuleStub* Install();
  static void Uninstall();

  static bool InitTbxDll();
  static void DeInitTbxDll();
  static LibraryFunction GetTbxDllFunction(const String& rName);

  // The factories' creation functions: what the library's entry of that name makes for the
  // framework's creation mode, or null when the library or the entry is missing.
  static DocumentShell* CreateObjTbxQueryDocShDll(uint16_t nMode);
  static DocumentShell* CreateObjTbxTableDocShDll(uint16_t nMode);

  // The "Query" and "Table" factories Install made; null before and after.
  static DocumentFactory* GetQueryFactory();
  static DocumentFactory* GetTableFactory();
};
