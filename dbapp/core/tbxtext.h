// The module's texts are the utility library's strings; the engine's are std::string. These
// two convert between them (a text longer than a string holds is cut at its limit).
#pragma once

#include <string>

#include "kutils/string.h"

inline std::string TbxStd(const String& r) { return std::string(r.GetStr(), r.Len()); }

inline String TbxOwn(const std::string& r) {
  return String(r.c_str(),
                static_cast<uint16_t>(r.size() < STRING_MAXLEN ? r.size() : STRING_MAXLEN));
}
