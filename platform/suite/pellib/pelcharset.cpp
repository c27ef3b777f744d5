/*
 * Converts between single-byte Windows text and UTF-8. Both directions share kHigh for the range
 * 0x80 to 0x9F, where byte and code point differ; the other bytes equal their code points.
 * AnsiToUtf8 looks a byte up by index, while Utf8ToAnsi decodes and checks a sequence and has
 * AnsiOf search the same table backwards.
 */
#include "pelcharset.h"

#include <cstdint>

namespace pel {

namespace {

// Code points of 0x80 to 0x9F; the unassigned slots keep their own value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form, enough for the table's values: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& rOut, uint32_t c) {
  if (c < 0x80) {
    rOut += static_cast<char>(c);
  } else if (c < 0x800) {
    rOut += static_cast<char>(0xC0 | (c >> 6));
    rOut += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    rOut += static_cast<char>(0xE0 | (c >> 12));
    rOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    rOut += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Code points 0x80 to 0x9F go through the table as well: 0x81 is found in its own slot, but 0x80
// is not there and gives '?'.
char AnsiOf(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (uint32_t i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string AnsiToUtf8(std::string_view aAnsi) {
  std::string aOut;
  aOut.reserve(aAnsi.size() + aAnsi.size() / 8);
  for (char ch : aAnsi) {
    const auto c = static_cast<uint8_t>(ch);
    AppendUtf8(aOut, c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c);
  }
  return aOut;
}

std::string AnsiToUtf8(const String& rAnsi) { return AnsiToUtf8(View(rAnsi)); }

std::string Utf8ToAnsi(std::string_view aUtf8) {
  std::string aOut;
  aOut.reserve(aUtf8.size());
  const size_t n = aUtf8.size();
  for (size_t i = 0; i < n;) {
    const auto c = static_cast<uint8_t>(aUtf8[i]);
    if (c < 0x80) {
      aOut += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t nLen = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // Lead bytes from 0xF5 up also pass the test for three bytes above, so they are reset here.
    if (c >= 0xF5) nLen = 0;
    uint32_t nCode = nLen == 2 ? c & 0x1F : nLen == 3 ? c & 0x0F : c & 0x07;
    bool bGood = nLen != 0 && i + nLen <= n;
    for (size_t k = 1; bGood && k < nLen; ++k) {
      const auto t = static_cast<uint8_t>(aUtf8[i + k]);
      bGood = (t & 0xC0) == 0x80;
      nCode = nCode << 6 | (t & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    if (bGood && ((nLen == 3 && (nCode < 0x800 || (nCode >= 0xD800 && nCode < 0xE000))) ||
                  (nLen == 4 && (nCode < 0x10000 || nCode > 0x10FFFF))))
      bGood = false;
    if (!bGood) {
      aOut += '?';
      ++i;
      continue;
    }
    aOut += AnsiOf(nCode);
    i += nLen;
  }
  return aOut;
}

String ToString(std::string_view aAnsi) {
  // The cut must come before the narrowing to 16 bits, which would turn a length of 65537 into 1.
  const size_t n = aAnsi.size() < STRING_MAXLEN ? aAnsi.size() : STRING_MAXLEN;
  return String(aAnsi.data(), static_cast<uint16_t>(n));
}

bool UsesWindowsOnlyChars(std::string_view aAnsi) {
  for (char ch : aAnsi) {
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 0x80 && c < 0xA0) return true;
  }
  return false;
}

}  // namespace pel
