/*
 * Takes an interceptor off its dispatcher if it ends while registered.
 */
#include "tavfrm/slotinterceptor.h"

#include "tavfrm/dispatcher.h"

SlotInterceptor::~SlotInterceptor() {
  if (pDispatcher) pDispatcher->UnregisterInterceptor(*this);
}
