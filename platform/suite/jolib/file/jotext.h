// Names and titles at libgsf's edge: the library's texts are code page 1252, libgsf's UTF-8.
#pragma once

#include <string>

#include "kutils/string.h"

namespace jo {

std::string ToUtf8(const String& rText);
// Characters that 1252 lacks, and malformed sequences, become '?'. False when the text does
// not fit a String or its memory cannot be had.
[[nodiscard]] bool FromUtf8(const char* pUtf8, String& rText);

}  // namespace jo
