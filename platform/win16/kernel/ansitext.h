// ANSI (code page 1252) text: letter case and classes, and the edge to UTF-8 host names.
#pragma once

#include <string>
#include <string_view>

#include "win16/types.h"

// The one case table of code page 1252: the kernel's names, USER's class names and the
// AnsiUpper/IsCharAlpha family all go through it, so they agree on every letter.
namespace win16::charset {

inline bool IsUpper(BYTE c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A ||
         c == 0x8C || c == 0x8E || c == 0x9F;
}

inline bool IsLower(BYTE c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0x9A || c == 0x9C ||
         c == 0x9E || c == 0x83 || c == 0xAA || c == 0xBA || c == 0xB5;
}

inline bool IsAlpha(BYTE c) { return IsUpper(c) || IsLower(c); }

// Accented small letters sit 32 above their capitals (0xF7 is the division sign); the
// hacek and ligature letters of 0x8A..0x9E sit 16 apart, and y with diaeresis is alone.
inline BYTE Upper(BYTE c) {
  if (c >= 'a' && c <= 'z') return static_cast<BYTE>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<BYTE>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<BYTE>(c - 0x10);
  if (c == 0xFF) return 0x9F;
  return c;  // ß and the ordinal signs have no upper case
}

inline BYTE Lower(BYTE c) {
  if (c >= 'A' && c <= 'Z') return static_cast<BYTE>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<BYTE>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<BYTE>(c + 0x10);
  if (c == 0x9F) return 0xFF;
  return c;
}

}  // namespace win16::charset

namespace win16 {

inline char AnsiFoldUpper(char c) {
  return static_cast<char>(charset::Upper(static_cast<BYTE>(c)));
}

inline std::string AnsiUpperCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AnsiFoldUpper(c);
  return out;
}

inline std::string AnsiLowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(charset::Lower(static_cast<BYTE>(c)));
  return out;
}

inline bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AnsiFoldUpper(a[i]) != AnsiFoldUpper(b[i])) return false;
  return true;
}

// Copies text into a caller's buffer of `size` bytes, cut to fit with its terminating zero;
// answers the count copied without the zero.
inline size_t CopyToBuffer(std::string_view text, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  text.copy(buffer, n);
  buffer[n] = '\0';
  return n;
}

}  // namespace win16

namespace win16 {

// Host file names are UTF-8; DOS names are 1252. The conversion happens only at that edge.
namespace ansi_detail {
// Code points of 0x80..0x9F in 1252; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace ansi_detail

inline std::string AnsiToUtf8(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    unsigned cp = u;
    if (u >= 0x80 && u < 0xA0)
      cp = ansi_detail::kHigh[u - 0x80] ? ansi_detail::kHigh[u - 0x80] : '_';
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// False when the name holds a character that 1252 cannot show: DOS does not see such a file.
inline bool Utf8ToAnsi(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto u = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    size_t n = 0;
    if (u < 0x80) {
      cp = u;
      n = 1;
    } else if ((u & 0xE0) == 0xC0) {
      cp = u & 0x1Fu;
      n = 2;
    } else if ((u & 0xF0) == 0xE0) {
      cp = u & 0x0Fu;
      n = 3;
    } else
      return false;
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cont & 0x3Fu);
    }
    i += n;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    bool found = false;
    for (unsigned k = 0; k < 32; ++k)
      if (ansi_detail::kHigh[k] != 0 && ansi_detail::kHigh[k] == cp) {
        out += static_cast<char>(0x80 + k);
        found = true;
      }
    if (!found) return false;
  }
  return true;
}

}  // namespace win16
