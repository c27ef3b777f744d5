// KEYBOARD: the functions, structures and constants of the family.
#pragma once

#include "win16/types.h"

namespace win16 {

}  // namespace win16
