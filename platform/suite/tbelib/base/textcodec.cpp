/*
 * Converts text between UTF-8 and two single-byte code pages, and compares or raises ASCII
 * letters. Decoding looks each upper byte up in a table built on first use; encoding reads a UTF-8
 * sequence, then searches the same page's upper half for its code point. What has no counterpart
 * becomes a question mark, so conversion does not fail but may lose characters. The FromUtf8 forms
 * all end in FromUtf8To, which writes to a buffer the caller has sized.
 */
#include "base/textcodec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tbe {

namespace {

// Code points of the upper halves, from 0x80.
constexpr char16_t kAnsiHigh[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

// This page has no zero entries, so each of its upper bytes decodes to a character.
constexpr char16_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The UTF-8 form of every byte of a page, made once: decoding a field is a table walk.
struct Utf8Table {
  // Three bytes are the longest form needed, as the page entries are 16-bit code points.
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

// Works out each byte's UTF-8 form from its code point. Byte 0x80 of the ANSI page is 0x20AC,
// which gives E2 82 AC; 0xE9 stays 0xE9 and gives C3 A9.
Utf8Table MakeTable(const char16_t* pHigh) {
  Utf8Table t;
  for (unsigned b = 0; b < 256; ++b) {
    unsigned cp = b < 0x80 ? b : pHigh[b - 0x80];
    // A zero entry marks a byte the page leaves undefined, such as 0x81 of the ANSI page.
    if (cp == 0) cp = '?';
    auto& o = t.bytes[b];
    if (cp < 0x80) {
      o[0] = static_cast<char>(cp);
      t.length[b] = 1;
    } else if (cp < 0x800) {
      o[0] = static_cast<char>(0xC0 | (cp >> 6));
      o[1] = static_cast<char>(0x80 | (cp & 0x3F));
      t.length[b] = 2;
    } else {
      o[0] = static_cast<char>(0xE0 | (cp >> 12));
      o[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      o[2] = static_cast<char>(0x80 | (cp & 0x3F));
      t.length[b] = 3;
    }
  }
  return t;
}

const Utf8Table& TableOf(CodePage cp) {
  static const Utf8Table ansi = MakeTable(kAnsiHigh);
  static const Utf8Table oem = MakeTable(kOemHigh);
  return cp == CodePage::Oem437 ? oem : ansi;
}

// Searches the page's upper half for the code point: 0xE9 is entry 2 of the OEM page, so it
// becomes byte 0x82. Zero entries cannot match, since code points below 0x80 have already
// returned.
char ByteOf(char32_t cp, CodePage page) {
  if (cp < 0x80) return static_cast<char>(cp);
  const char16_t* pHigh = page == CodePage::Oem437 ? kOemHigh : kAnsiHigh;
  for (unsigned i = 0; i < 128; ++i)
    if (pHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Changes only a to z, so accented letters match only when their bytes are equal.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

void AppendUtf8(std::string& out, std::string_view bytes, CodePage cp) {
  const Utf8Table& t = TableOf(cp);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      out.append(t.bytes[b].data(), t.length[b]);
  }
}

std::string ToUtf8(std::string_view bytes, CodePage cp) {
  std::string out;
  // A lower bound: upper bytes take two or three bytes each, and the string grows for them.
  out.reserve(bytes.size());
  AppendUtf8(out, bytes, cp);
  return out;
}

std::string FromUtf8(std::string_view s, CodePage cp) {
  std::string out;
  FromUtf8Into(s, cp, out);
  return out;
}

void FromUtf8Into(std::string_view s, CodePage cp, std::string& out) {
  // Makes room for the longest possible result, one byte for each input byte, then cuts to the
  // length written.
  out.resize(s.size());
  out.resize(FromUtf8To(s, cp, out.data()));
}

// Returns the number of bytes written, without an ending zero. The buffer must hold s.size()
// bytes, which is enough because no sequence yields more bytes than it takes.
size_t FromUtf8To(std::string_view s, CodePage cp, char* pOut) {
  // Most texts are ASCII all through: they are copied as they are, their upper bits looked at
  // eight bytes at a time.
  size_t ascii = 0;
  for (uint64_t word; ascii + 8 <= s.size(); ascii += 8) {
    std::memcpy(&word, s.data() + ascii, 8);
    // The mask tests the top bit of all eight bytes, so byte order doesn't matter. The loop after
    // this one finds where in the word the ASCII run ends.
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
  if (ascii != 0) std::memcpy(pOut, s.data(), ascii);
  size_t o = ascii;
  for (size_t i = ascii; i < s.size();) {
    auto u = static_cast<unsigned char>(s[i]);
    if (u < 0x80) {
      pOut[o++] = static_cast<char>(u);
      ++i;
      continue;
    }
    // The lead byte tells the sequence's length; 0 means a stray continuation byte or one that
    // cannot lead.
    size_t n = (u & 0xE0) == 0xC0 ? 2 : (u & 0xF0) == 0xE0 ? 3 : (u & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the text gives a mark for each byte left: E2 82 at the end
    // becomes two question marks.
    if (n == 0 || i + n > s.size()) {
      pOut[o++] = '?';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: C3 leaves 3, and A9 then adds 0x29, making 0xE9.
    char32_t cp32 = u & (0x7Fu >> n);
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      cp32 = (cp32 << 6) | (cont & 0x3Fu);
    }
    if (!ok) {
      pOut[o++] = '?';
      // Steps over the lead byte alone, so that a good character after it is kept: C3 41 becomes
      // ?A.
      ++i;
      continue;
    }
    pOut[o++] = ByteOf(cp32, cp);
    i += n;
  }
  return o;
}

CodePage CodePageOfCharset(std::string_view charset) {
  std::string u = UpperAscii(charset);
  // Any name not listed here, the empty one included, is taken as ANSI.
  return u.rfind("IBMPC", 0) == 0 || u == "OEM" || u == "437" ? CodePage::Oem437
                                                              : CodePage::Ansi1252;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

}  // namespace tbe
