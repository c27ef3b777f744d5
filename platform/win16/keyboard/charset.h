// The ANSI character set (code page 1252) as USER and KEYBOARD use it internally.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::charset {

BYTE Upper(BYTE c);
BYTE Lower(BYTE c);
bool IsAlpha(BYTE c);
bool IsUpper(BYTE c);
bool IsLower(BYTE c);
std::string UpperString(const std::string& s);
inline std::string UpperString(LPCSTR s) { return UpperString(std::string(s != nullptr ? s : "")); }

}  // namespace win16::charset
