/*
 * Passes Yield on to a single replaceable handler and does nothing while that is null.
 */
#include "kernel/yield.h"

#include "win16/kernel.h"

namespace win16 {

namespace {

void (*yieldHandler)() = nullptr;

}  // namespace

namespace kernel {

void SetYieldHandler(void (*handler)()) { yieldHandler = handler; }

}  // namespace kernel

void Yield() {
  if (yieldHandler != nullptr) yieldHandler();
}

}  // namespace win16
