// GDI text: fonts, text metrics and text output.
#pragma once

#include "win16/types.h"

namespace win16 {

}  // namespace win16
