/*
 * Converts names between code page 1252 and UTF-8, decoding by hand on the way back so that bad
 * input still yields a text.
 */
#include "file/jotext.h"

#include <cstring>

#include "kernel/ansitext.h"

namespace jo {

std::string ToUtf8(const String& rText) {
  return win16::AnsiToUtf8(std::string_view(rText.GetStr(), rText.Len()));
}

namespace {

// The 1252 byte of a code point, or '?'.
char AnsiOf(uint32_t nCode) {
  // These codes equal their 1252 bytes; the rest are looked up among bytes 0x80 to 0x9F, where a
  // zero entry matches nothing.
  if (nCode < 0x80 || (nCode >= 0xA0 && nCode <= 0xFF)) return static_cast<char>(nCode);
  for (uint32_t k = 0; k < 32; ++k)
    if (win16::ansi_detail::kHigh[k] != 0 && win16::ansi_detail::kHigh[k] == nCode)
      return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

bool FromUtf8(const char* pUtf8, String& rText) {
  rText = String();
  const auto* p = reinterpret_cast<const unsigned char*>(pUtf8 != nullptr ? pUtf8 : "");
  const size_t nBytes = std::strlen(reinterpret_cast<const char*>(p));
  std::string aOut;
  aOut.reserve(nBytes);
  for (size_t i = 0; i < nBytes;) {
    const unsigned char c = p[i];
    size_t nLen = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    uint32_t nCode = nLen == 1 ? c : nLen == 2 ? c & 0x1Fu : nLen == 3 ? c & 0x0Fu : c & 0x07u;
    // A sequence cut off by the end of the text is malformed.
    bool bValid = nLen != 0 && i + nLen <= nBytes;
    for (size_t k = 1; bValid && k < nLen; ++k) {
      bValid = (p[i + k] & 0xC0) == 0x80;
      nCode = nCode << 6 | (p[i + k] & 0x3Fu);
    }
    aOut += bValid ? AnsiOf(nCode) : '?';
    i += bValid ? nLen : 1;
  }
  if (aOut.size() > STRING_MAXLEN) return false;
  rText = String(aOut.data(), static_cast<uint16_t>(aOut.size()));
  return rText.Len() == aOut.size();
}

}  // namespace jo
