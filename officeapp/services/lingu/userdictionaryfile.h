// UserDictionaryFile: the file of a user's dictionary (little-endian): a tag record (u16 n, at
// most 64, then n bytes "WBQUG2"), the language (u16 LANGID, 255 for all languages; 1024 is
// read as 255), a flags byte (bit 0: negative), then word records up to the end of the file
// (u16 n, at most 200, then n bytes). Files named "*.dcn" (negative) or "*.dcp" may hold the
// word records alone; files are always written whole. A record beyond its limit ends the
// reading: what was read before it is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

class Stream;

constexpr uint16_t DICTIONARY_ALL_LANGUAGES = 255;
constexpr uint8_t DICTIONARY_NEGATIVE = 0x01;

// What reading a file gave.
enum class DictionaryRead : uint8_t {
  COMPLETE,     // read to its end
  UNREADABLE,   // not even the first record could be read (an empty file among them)
  INCOMPLETE,   // stopped before its end: a record beyond its limit, cut short, too many words
};

struct UserDictionaryContent {
  bool bTagged = false;  // the file had the tag, language and flags
  uint16_t nLanguage = DICTIONARY_ALL_LANGUAGES;
  uint8_t nFlags = 0;
  std::vector<String> aWords;
};

class UserDictionaryFile {
 public:
  static constexpr const char* TAG = "WBQUG2";
  static constexpr uint16_t TAG_LENGTH = 6;
  static constexpr uint16_t MAX_FIRST_RECORD = 64;
  static constexpr uint16_t MAX_WORD = 200;
  static constexpr uint32_t MAX_WORDS = 65535;
  // The tag record, the language and the flags.
  static constexpr uint32_t HEADER_SIZE = 2 + TAG_LENGTH + 2 + 1;

  // The language and flags of a tagged file; false (nothing set) for any other.
  [[nodiscard]] static bool ReadHeader(Stream& rStream, uint16_t& rLanguage, uint8_t& rFlags);
  // The words of a file, with its language and flags when it has the tag. A file that stopped
  // early sets the stream's error (525) unless the stream had one of its own.
  static DictionaryRead Read(Stream& rStream, UserDictionaryContent& rContent);

  static void WriteHeader(Stream& rStream, uint16_t nLanguage, uint8_t nFlags);
  // False (nothing written) for an empty word or one beyond the limit.
  static bool WriteWord(Stream& rStream, const String& rWord);
  static void Write(Stream& rStream, const UserDictionaryContent& rContent);

 private:
  // One record of at most nLimit bytes; false at the end, on an error or beyond the limit
  // (rOverLimit tells which).
  static bool ReadRecord(Stream& rStream, uint16_t nLimit, String& rRecord, bool& rOverLimit);
};
