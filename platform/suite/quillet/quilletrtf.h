// QuilletRtf: the word processor's small rich text: paragraphs, tabs, the characters of the
// Windows set and links (HYPERLINK fields). Reading skips every destination it does not know
// (font and colour tables, pictures, anything marked "\*") and fails on bytes that do not
// start "{\rtf", on groups nested too deep and on words that run too long.
#pragma once

#include <cstddef>
#include <string>

#include "quilletcontent.h"

class QuilletRtf {
 public:
  [[nodiscard]] static bool Read(const char* pData, size_t nLen, QuilletContent& rOut);
  static std::string Write(const QuilletContent& rContent);
};
