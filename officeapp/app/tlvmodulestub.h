// TlvModuleStub: the stand-in of the chart, image and formula modules in their application
// data slots (25, 26, 27) while their libraries are not bound: a framework module that loads
// nothing (Load answers null), so that the forwarders and document types skip their calls.
// Install puts a new one into the slot (null there when it cannot be made) and logs
// "tlv.Install" with the slot; Uninstall deletes whatever module the slot holds, clears it and
// logs "tlv.Uninstall".
#pragma once

#include <cstdint>

#include "tavfrm/module.h"

class TlvModuleStub final : public Module {
 public:
  explicit TlvModuleStub(uint16_t nSlot);
  ~TlvModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  Module* Load() override { return nullptr; }

  static TlvModuleStub* Install(uint16_t nSlot);
  static void Uninstall(uint16_t nSlot);
  // The module in the slot; null when it is empty.
  static Module* GetSlotModule(uint16_t nSlot);

 private:
  uint16_t nAppDataSlot;
};
