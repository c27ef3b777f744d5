// AutoCorrectFile: the stored form of an autocorrect list ("autocorr.dat"): its replacement
// table and its two word lists. Little-endian:
//
//   "KNAC"   tag
//   u16      version (1)
//   u16      entry count (at most 4,096), then per entry:
//            u8 word length (1 to 30), the word; u8 text-only (0 or 1);
//            u16 replacement length (at most 255), the replacement
//   2 x      u16 word count (at most 4,096), then per word: u8 length (1 to 30), the word
//
// A reader refuses the whole file when a length or count is out of its range, a byte is not
// what it must be, a word repeats in the table or a list, or the file ends early or goes on
// after its last list; the caller then keeps what it had.
#pragma once

#include <cstdint>
#include <vector>

#include "koxlib/autocorrectwordlist.h"
#include "kutils/string.h"

class Stream;

struct AutoCorrectEntry {
  String aWord;
  String aReplacement;
  bool bTextOnly = true;
};

struct AutoCorrectContent {
  std::vector<AutoCorrectEntry> aEntries;  // sorted by word
  AutoCorrectWordList aLists[2];
};

namespace AutoCorrectFile {

constexpr uint16_t VERSION = 1;
constexpr uint16_t MAX_ENTRIES = 4096;
constexpr uint16_t MAX_WORD = 30;
constexpr uint16_t MAX_REPLACEMENT = 255;

// False (rContent untouched) when the stream holds no complete file.
[[nodiscard]] bool Read(Stream& rStream, AutoCorrectContent& rContent);
// False when the content breaks a limit (nothing is written then) or the stream failed.
[[nodiscard]] bool Write(Stream& rStream, const AutoCorrectContent& rContent);
// Whether a word and a replacement fit the file.
bool IsValidWord(const String& rWord);
bool IsValidReplacement(const String& rReplacement);

}  // namespace AutoCorrectFile
