// Character sets of the library's texts and the conversion between them.
//
// Texts are 8-bit. The library's character-set codes name the code page a text is in; only the
// Windows set (1252) and the OEM set of the IBM PC (437) have conversion tables. A conversion
// from or to a set without a table leaves the text as it is.
#pragma once

#include <cstdint>

using CharSet = uint16_t;

constexpr CharSet CHARSET_DONTKNOW = 0;
constexpr CharSet CHARSET_ANSI = 1;  // Windows, code page 1252
constexpr CharSet CHARSET_MAC = 2;
constexpr CharSet CHARSET_IBMPC_437 = 3;  // OEM, code page 437
constexpr CharSet CHARSET_IBMPC_850 = 4;
constexpr CharSet CHARSET_IBMPC_860 = 5;
constexpr CharSet CHARSET_IBMPC_861 = 6;
constexpr CharSet CHARSET_IBMPC_863 = 7;
constexpr CharSet CHARSET_IBMPC_865 = 8;
constexpr CharSet CHARSET_SYSTEM = 9;  // whatever the system's set is (GetSystemCharSet)
constexpr CharSet CHARSET_SYMBOL = 10;

// The set the system's texts are in: the Windows set.
CharSet GetSystemCharSet();

// One character from one set into another. A character the target set lacks becomes the
// nearest look-alike the target has, or '?' when there is none.
char ConvertChar(char c, CharSet eSource, CharSet eTarget);

// A block of characters in place.
void ConvertChars(char* pChars, uint32_t nLen, CharSet eSource, CharSet eTarget);

// Case of one character in the Windows set (letters of 1252 beyond ASCII included).
char ToUpperChar(char c);
char ToLowerChar(char c);
bool IsLetterChar(char c);
bool IsDigitChar(char c);
