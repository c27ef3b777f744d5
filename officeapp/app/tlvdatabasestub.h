// TlvDatabaseStub: the stand-in of the database module in application data slot 23 until the
// database library is loaded. Its Load loads TBXAPP once a run (a library that cannot be
// loaded is not tried again), calls its InitTbxDll, which replaces the stand-in by the real
// module, and answers that module. Uninstall, at the end of Main, calls DeInitTbxDll while
// the library is loaded, frees the library and deletes whatever module the slot still holds.
// Install and Uninstall log "tlv.Install" and "tlv.Uninstall" with the slot.
#pragma once

#include "core/tbxmodulebase.h"

class TlvDatabaseStub final : public TbxModuleBase {
 public:
  TlvDatabaseStub();
  ~TlvDatabaseStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // Puts a new stand-in into slot 23 (null there when it cannot be made).
  static TlvDatabaseStub* Install();
  Module* Load() override;
  static void Uninstall();
  static bool IsLibraryLoaded();
};
