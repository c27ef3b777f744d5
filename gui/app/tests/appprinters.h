// How the application layer's tests print its values in a failed comparison.
#pragma once

#include <ostream>

#include "app/pointer.h"

inline void PrintTo(const Pointer& r, std::ostream* os) { *os << "pointer " << r.GetHandle(); }
