/*
 * Hands each slot call and state query to the editor, held by reference, which must outlive those
 * calls.
 */
#include "views/shells/designslotinterceptor.h"

#include "views/shells/designbrowsebox.h"

DesignSlotInterceptor::~DesignSlotInterceptor() = default;

bool DesignSlotInterceptor::Execute(uint16_t nSlot, Request&) { return rEditor.ExecuteSlot(nSlot); }

uint16_t DesignSlotInterceptor::GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) {
  return rEditor.SlotState(nSlot, rpState);
}
