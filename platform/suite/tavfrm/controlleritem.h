// ControllerItem: a status listener bound to a slot of its own in a Bindings (a window that
// follows the state of the slot it offers). Further slots reach it through StatusBindings.
#pragma once

#include <cstdint>

#include "tavfrm/statusbinding.h"
#include "tavfrm/statuslistener.h"

class ControllerItem : public StatusListener {
 public:
  ControllerItem(uint16_t nSlot, Bindings& rBindings);
  ~ControllerItem() override;

  uint16_t GetSlotId() const { return aBinding.GetSlot(); }
  bool IsBound() const { return aBinding.IsBound(); }
  void Unbind() { aBinding.Unbind(); }

 private:
  StatusBinding aBinding;
};
