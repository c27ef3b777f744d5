// QuilletOwnFormat: the word processor's own file format, which keeps everything a document
// holds: "QLT4", then the text, the links and the pictures, each text or byte run with its
// 32-bit length before it (little-endian). Reading checks every length and count against
// what is left of the bytes and every place against the text.
#pragma once

#include <cstddef>
#include <string>

#include "quilletcontent.h"

class QuilletOwnFormat {
 public:
  static bool Starts(const char* pData, size_t nLen);
  [[nodiscard]] static bool Read(const char* pData, size_t nLen, QuilletContent& rOut);
  static std::string Write(const QuilletContent& rContent);
};
