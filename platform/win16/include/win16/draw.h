// GDI drawing: pens, brushes, shapes, regions, clipping and mapping.
#pragma once

#include "win16/types.h"

namespace win16 {

}  // namespace win16
