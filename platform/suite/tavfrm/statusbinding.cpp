/*
 * Ties a binding's registration to its lifetime: construction enters it and destruction withdraws
 * it.
 */
#include "tavfrm/statusbinding.h"

#include "tavfrm/bindings.h"

StatusBinding::StatusBinding(Bindings& rBindings, uint16_t nSlot, StatusListener& rListener)
    : pBindings(&rBindings), nSlotId(nSlot), rTarget(rListener) {
  rBindings.Bind(*this);
}

StatusBinding::~StatusBinding() { Unbind(); }

void StatusBinding::Unbind() {
  // The pointer is null once unbound, so repeating the call does nothing.
  if (pBindings) pBindings->Unbind(*this);
}
