// PNG export of a surface, for tests and the host.
#pragma once

#include <cstdint>
#include <filesystem>

#include "gdi/surface.h"

namespace win16::gdi {

// Writes the surface as 8-bit RGB, or one bit of grey a pixel for black and white; a
// resolution in dots per inch above 0 is stored with it.
bool WritePng(const Surface& s, const std::filesystem::path& path, int32_t dpiX = 0,
              int32_t dpiY = 0);

}  // namespace win16::gdi
