// StatusListener: hears the state of the slots it is bound to in a Bindings (StatusBinding,
// ControllerItem), whenever the state was asked again after a change: the slot, the state code
// (kotlib/itemstate.h: below 32 the slot is not available) and the state item, if any (valid
// during the call only).
#pragma once

#include <cstdint>

class PoolItem;

class StatusListener {
 public:
  virtual ~StatusListener();
  virtual void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) = 0;
};
