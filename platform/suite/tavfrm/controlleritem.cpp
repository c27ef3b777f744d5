/*
 * Binds the item's slot, passing the item itself as the listener.
 */
#include "tavfrm/controlleritem.h"

ControllerItem::ControllerItem(uint16_t nSlot, Bindings& rBindings)
    : aBinding(rBindings, nSlot, *this) {}

ControllerItem::~ControllerItem() = default;
