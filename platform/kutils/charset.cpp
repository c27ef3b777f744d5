#include "kutils/charset.h"

#include <array>

namespace {

constexpr uint16_t kNoChar = 0xFFFF;

// Code points of 0x80..0x9F in the Windows set (0xA0..0xFF are those of Latin-1).
constexpr uint16_t aAnsiHigh[32] = {
    0x20AC, kNoChar, 0x201A,  0x0192, 0x201E,  0x2026,  0x2020, 0x2021,  0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152,  kNoChar, 0x017D, kNoChar, kNoChar, 0x2018, 0x2019,  0x201C, 0x201D, 0x2022,
    0x2013, 0x2014,  0x02DC,  0x2122, 0x0161,  0x203A,  0x0153, kNoChar, 0x017E, 0x0178,
};

// Code points of 0x80..0xFF in the OEM set of code page 437.
constexpr uint16_t aOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The OEM set shows pilcrow and section sign at two control positions; text converted from
// the Windows set keeps them there, as DOS programs expect.
constexpr uint8_t kOemPilcrow = 0x14;
constexpr uint8_t kOemSection = 0x15;

uint16_t AnsiToUnicode(uint8_t c) {
  if (c >= 0x80 && c < 0xA0) return aAnsiHigh[c - 0x80];
  return c;
}

uint16_t OemToUnicode(uint8_t c) {
  if (c >= 0x80) return aOemHigh[c - 0x80];
  if (c == kOemPilcrow) return 0x00B6;
  if (c == kOemSection) return 0x00A7;
  return c;
}

struct BestFit {
  uint16_t nUnicode;
  char c;
};

// Look-alikes for characters that one of the two sets lacks.
constexpr BestFit aBestFit[] = {
    // Windows characters missing from the OEM set
    {0x20AC, 'E'},
    {0x201A, ','},
    {0x201E, '"'},
    {0x2026, '.'},
    {0x2020, '+'},
    {0x2021, '+'},
    {0x02C6, '^'},
    {0x2030, '%'},
    {0x0160, 'S'},
    {0x2039, '<'},
    {0x0152, 'O'},
    {0x017D, 'Z'},
    {0x2018, '\''},
    {0x2019, '\''},
    {0x201C, '"'},
    {0x201D, '"'},
    {0x2013, '-'},
    {0x2014, '-'},
    {0x2022, static_cast<char>(0xF9)},
    {0x02DC, '~'},
    {0x2122, 'T'},
    {0x0161, 's'},
    {0x203A, '>'},
    {0x0153, 'o'},
    {0x017E, 'z'},
    {0x0178, 'Y'},
    {0x00A4, 'o'},
    {0x00A6, '|'},
    {0x00A8, '"'},
    {0x00A9, 'c'},
    {0x00AD, '-'},
    {0x00AE, 'r'},
    {0x00AF, '-'},
    {0x00B3, '3'},
    {0x00B4, '\''},
    {0x00B8, ','},
    {0x00B9, '1'},
    {0x00BE, '3'},
    {0x00C0, 'A'},
    {0x00C1, 'A'},
    {0x00C2, 'A'},
    {0x00C3, 'A'},
    {0x00C8, 'E'},
    {0x00CA, 'E'},
    {0x00CB, 'E'},
    {0x00CC, 'I'},
    {0x00CD, 'I'},
    {0x00CE, 'I'},
    {0x00CF, 'I'},
    {0x00D0, 'D'},
    {0x00D2, 'O'},
    {0x00D3, 'O'},
    {0x00D4, 'O'},
    {0x00D5, 'O'},
    {0x00D7, 'x'},
    {0x00D8, 'O'},
    {0x00D9, 'U'},
    {0x00DA, 'U'},
    {0x00DB, 'U'},
    {0x00DD, 'Y'},
    {0x00DE, 'T'},
    {0x00E3, 'a'},
    {0x00F0, 'd'},
    {0x00F5, 'o'},
    {0x00F8, 'o'},
    {0x00FD, 'y'},
    {0x00FE, 't'},
    // OEM characters missing from the Windows set
    {0x20A7, 'P'},
    {0x2310, '-'},
    {0x03B1, 'a'},
    {0x0393, 'G'},
    {0x03C0, 'p'},
    {0x03A3, 'S'},
    {0x03C3, 's'},
    {0x03C4, 't'},
    {0x03A6, 'F'},
    {0x0398, 'T'},
    {0x03A9, 'O'},
    {0x03B4, 'd'},
    {0x221E, '8'},
    {0x03C6, 'f'},
    {0x03B5, 'e'},
    {0x2229, 'n'},
    {0x2261, '='},
    {0x2265, '>'},
    {0x2264, '<'},
    {0x2320, '|'},
    {0x2321, '|'},
    {0x2248, '~'},
    {0x2219, static_cast<char>(0xB7)},
    {0x221A, 'v'},
    {0x207F, 'n'},
    {0x2591, '#'},
    {0x2592, '#'},
    {0x2593, '#'},
    {0x2588, '#'},
    {0x2584, '#'},
    {0x258C, '#'},
    {0x2590, '#'},
    {0x2580, '#'},
    {0x25A0, '#'},
    {0x2500, '-'},
    {0x2550, '='},
    {0x2502, '|'},
    {0x2551, '|'},
};

char BestFitFor(uint16_t nUnicode) {
  for (const BestFit& r : aBestFit)
    if (r.nUnicode == nUnicode) return r.c;
  if (nUnicode >= 0x2500 && nUnicode <= 0x257F)
    return '+';  // corners, tees and crossings of the frame characters
  return '?';
}

using Table = std::array<uint8_t, 256>;

// Target byte for every source byte, through the code points of both sets.
Table BuildTable(uint16_t (*pSource)(uint8_t), uint16_t (*pTarget)(uint8_t)) {
  Table aTable{};
  for (int nSrc = 0; nSrc < 256; ++nSrc) {
    const uint16_t nUnicode = pSource(static_cast<uint8_t>(nSrc));
    int nFound = -1;
    for (int nDst = 0; nDst < 256 && nFound < 0; ++nDst)
      if (pTarget(static_cast<uint8_t>(nDst)) == nUnicode) nFound = nDst;
    if (nFound < 0) nFound = static_cast<uint8_t>(nUnicode == kNoChar ? '?' : BestFitFor(nUnicode));
    aTable[nSrc] = static_cast<uint8_t>(nFound);
  }
  return aTable;
}

const Table& AnsiToOemTable() {
  static const Table aTable = BuildTable(AnsiToUnicode, OemToUnicode);
  return aTable;
}

const Table& OemToAnsiTable() {
  static const Table aTable = BuildTable(OemToUnicode, AnsiToUnicode);
  return aTable;
}

bool IsAnsi(CharSet e) {
  return e == CHARSET_ANSI || (e == CHARSET_SYSTEM && GetSystemCharSet() == CHARSET_ANSI);
}

bool IsOem(CharSet e) { return e == CHARSET_IBMPC_437; }

const Table* TableFor(CharSet eSource, CharSet eTarget) {
  if (IsAnsi(eSource) && IsOem(eTarget)) return &AnsiToOemTable();
  if (IsOem(eSource) && IsAnsi(eTarget)) return &OemToAnsiTable();
  return nullptr;
}

}  // namespace

CharSet GetSystemCharSet() { return CHARSET_ANSI; }

char ConvertChar(char c, CharSet eSource, CharSet eTarget) {
  const Table* pTable = TableFor(eSource, eTarget);
  if (!pTable) return c;
  return static_cast<char>((*pTable)[static_cast<uint8_t>(c)]);
}

void ConvertChars(char* pChars, uint32_t nLen, CharSet eSource, CharSet eTarget) {
  const Table* pTable = TableFor(eSource, eTarget);
  if (!pTable) return;
  for (uint32_t i = 0; i < nLen; ++i)
    pChars[i] = static_cast<char>((*pTable)[static_cast<uint8_t>(pChars[i])]);
}

namespace {

// Letters of the Windows set beyond ASCII that have a case partner: upper, lower.
constexpr uint8_t aCasePairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

bool IsLatin1Upper(uint8_t c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }
bool IsLatin1Lower(uint8_t c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }

}  // namespace

namespace {

// ASCII and Latin-1 partners lie 0x20 apart; the few others are listed.
char ChangeCase(char c, bool bToUpper) {
  const uint8_t n = static_cast<uint8_t>(c);
  const bool bLower = (n >= 'a' && n <= 'z') || IsLatin1Lower(n);
  const bool bUpper = (n >= 'A' && n <= 'Z') || IsLatin1Upper(n);
  if (bToUpper && bLower) return static_cast<char>(n - 0x20);
  if (!bToUpper && bUpper) return static_cast<char>(n + 0x20);
  for (const auto& rPair : aCasePairs)
    if (rPair[bToUpper ? 1 : 0] == n) return static_cast<char>(rPair[bToUpper ? 0 : 1]);
  return c;
}

}  // namespace

char ToUpperChar(char c) { return ChangeCase(c, true); }

char ToLowerChar(char c) { return ChangeCase(c, false); }

bool IsLetterChar(char c) {
  const uint8_t n = static_cast<uint8_t>(c);
  if ((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z')) return true;
  // sharp s, feminine and masculine ordinals, micro sign have no case partner
  if (n == 0xDF || n == 0xAA || n == 0xBA || n == 0xB5) return true;
  return ToUpperChar(c) != c || ToLowerChar(c) != c;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
