// The title in the bytes of a summary information stream (a property set of the summary
// format), read by the library itself: libgsf's reader of property sets loses memory on
// damaged ones, and the title is all the suite asks of them.
#pragma once

#include <cstdint>

#include "kutils/string.h"

namespace jo {

// False, with the title empty, when the bytes are no property set of the summary format or
// its title cannot be read; a set without a title reads as an empty title.
[[nodiscard]] bool ReadSummaryTitle(const uint8_t* pData, uint32_t nSize, String& rTitle);

}  // namespace jo
