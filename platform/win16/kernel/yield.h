// Yield hands the processor to the other tasks; what runs there is the window manager's
// business, so USER installs what Yield calls.
#pragma once

namespace win16::kernel {

void SetYieldHandler(void (*handler)());

}  // namespace win16::kernel
