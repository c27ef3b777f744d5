// The edge where the library's texts (Windows set, code page 1252) meet the UTF-8 of GMime and
// of the wire.
#pragma once

#include <string>
#include <string_view>

#include "kutils/string.h"

namespace pel {

// Every 1252 character has a code point (the five unassigned ones their C1 namesakes), so a
// text comes back unchanged.
std::string AnsiToUtf8(std::string_view aAnsi);
std::string AnsiToUtf8(const String& rAnsi);
// A code point 1252 lacks, and every byte of a malformed sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view aUtf8);

// A text of the library, cut to the longest a text may be.
String ToString(std::string_view aAnsi);
inline std::string_view View(const String& r) { return {r.GetStr(), r.Len()}; }

// True when a 1252 text uses one of the characters 0x80 to 0x9F, which ISO-8859-1 lacks.
bool UsesWindowsOnlyChars(std::string_view aAnsi);

}  // namespace pel
