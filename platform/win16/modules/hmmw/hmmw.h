// The linguistic engine "hmmw.dll": spelling on Hunspell, hyphenation on hyphen, the user's
// word lists and the bookkeeping of a thesaurus handle. It is a code module of its own
// (libhmmw.so in the machine's module folder), reached through LoadLibrary and its export
// table alone; this header gives its callers the entries' types, the results and the layout
// of the two parameter blocks as far as the engine reads and writes them.
//
// A language is opened from two manifests in its data directory, our own small text files:
// the spelling manifest names the affix and the word file ("aff=EN_US.AFF", "dic=EN_US.DIC"),
// the hyphenation manifest the pattern file ("patterns=HYPH_EN.DIC"), one "key=value" a line,
// each value a plain 8.3 name beside the manifest. The engine's texts are in code page 1252;
// dictionaries in UTF-8 are converted inside the engine.
//
// Far pointers become pointers: the first argument of every entry is pointer-sized and
// carries the application value or a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace win16::hmmw {

// ---- Entries ------------------------------------------------------------------------------

// "ICspl"(application value, language block) opens or closes a language; (word, language
// block) checks or hyphenates the word.
using ICsplEntry = uint16_t(intptr_t first, void* block);
// "IPusr"(application value, 0, 0, dictionary block) opens, closes and lists a word list;
// (word, its length, engine language number, dictionary block) adds or removes a word.
using IPusrEntry = uint16_t(intptr_t first, uint16_t length, uint8_t language, void* block);
// "IPINSERT" and "IPSTRIP"(word, word information, information byte): the form of a word in a
// list file and before it is added; this engine keeps words as they are given.
using IPwordEntry = uint16_t(char* word, void* info, uint8_t infoByte);
// "_SLfchcnv"(source, length, target, direction, 0): the engine's character set is 1252, so
// the conversion copies.
using SLfchcnvEntry = uint16_t(char* source, uint16_t length, char* target, uint16_t direction,
                               uint16_t zero);
// "REmemory"(address of the handle, 0, 0, 510, 470 get / 480 release, 0).
using REmemoryEntry = uint16_t(uint16_t* handle, uint16_t, uint16_t, uint16_t, uint16_t what,
                               uint16_t);
// "REapp"(handle, 100, 470 open / 480 close).
using REappEntry = uint16_t(intptr_t handle, uint16_t, uint16_t what);
// "REdb", "REidxlst", "REentlst", "REentry", "REstrtab", "REetpar1", "REetpar2": no lookups.
using REunusedEntry = uint16_t();

// ---- Results ------------------------------------------------------------------------------

constexpr uint16_t RESULT_OK = 0;
constexpr uint16_t RESULT_ERROR = 8;
constexpr uint16_t RESULT_HYPHENATED = 10;
constexpr uint16_t RESULT_UNKNOWN_WORD = 11;

// Why an open (at LANG_ERROR_DETAIL) or a word-list call (at DICT_ERROR_DETAIL) failed.
constexpr uint16_t DETAIL_BAD_FIELD = 1;           // a text field without its zero, a bad name
constexpr uint16_t DETAIL_NO_MANIFEST = 2;         // a manifest is missing or unreadable
constexpr uint16_t DETAIL_BAD_MANIFEST = 3;        // a manifest's lines or names are wrong
constexpr uint16_t DETAIL_NO_DATA_FILE = 4;        // a file a manifest names is missing
constexpr uint16_t DETAIL_UNKNOWN_CHARSET = 5;     // data in a set other than UTF-8 or 8859-1
constexpr uint16_t DETAIL_BAD_PATTERNS = 6;        // the pattern file could not be read
constexpr uint16_t DETAIL_TABLE_FULL = 7;          // no session number left
constexpr uint16_t DETAIL_UNKNOWN_SESSION = 8;     // bytes 2-3 name no open session
constexpr uint16_t DETAIL_BAD_WORD = 9;            // a word too long or empty
constexpr uint16_t DETAIL_NOT_IN_LIST = 10;        // removing a word that is not there
constexpr uint16_t DETAIL_END_OF_LIST = 11;        // a listing has no further word
constexpr uint16_t DETAIL_UNKNOWN_OPERATION = 12;

// The longest word the engine checks or hyphenates, and the longest in a word list.
constexpr size_t kMaxWord = 64;
constexpr size_t kMaxListWord = 200;

// ---- The language block (1151 bytes, one per open language) ------------------------------

constexpr size_t LANG_BLOCK_SIZE = 1151;
constexpr size_t LANG_OPERATION = 0;  // u16: 1 open, 2 close, 3 check, 7 hyphenate
constexpr size_t LANG_SESSION = 2;    // u16: the engine's session number, written at open
constexpr size_t LANG_LANGUAGE = 4;   // byte: engine language number
constexpr size_t LANG_DIALECT = 9;    // u16
constexpr size_t LANG_DIALECT_AGAIN = 11;
constexpr size_t LANG_DIRECTORY = 13;  // 128 bytes, with its trailing separator
constexpr size_t LANG_DIRECTORY_WIDTH = 128;
constexpr size_t LANG_SPELLING_FILE = 141;  // 129 bytes: the spelling manifest
constexpr size_t LANG_FILE_WIDTH = 129;
constexpr size_t LANG_DIRECTORY_AGAIN = 270;
constexpr size_t LANG_HYPHENATION_FILE = 398;  // 129 bytes: the hyphenation manifest
constexpr size_t LANG_HYPHENATION_ALLOWED = 527;  // u16
constexpr size_t LANG_HYPHEN_FLAGS = 535;         // byte: 0x40 an alternative spelling
constexpr uint8_t LANG_HYPHEN_ALTERNATIVE = 0x40;
constexpr size_t LANG_ERROR_DETAIL = 537;  // u16, only after a failed open (it covers 538)
constexpr size_t LANG_SPELL_FLAGS = 538;   // byte: 0x10 a single replacement
constexpr uint8_t LANG_SINGLE_REPLACEMENT = 0x10;
constexpr size_t LANG_OPENED = 609;           // u16
constexpr size_t LANG_HYPHENATED_WORD = 616;  // text: the part of the word the mask leaves out
constexpr size_t LANG_HYPHENATED_WORD_WIDTH = 112;
constexpr size_t LANG_MASK = 728;  // 2 x u32: bit 31 of the first is a break after character 0
constexpr size_t LANG_SUGGESTION_COUNT = 772;  // u16
constexpr size_t LANG_SUGGESTIONS = 776;       // texts, zero-terminated each
constexpr size_t LANG_SUGGESTIONS_WIDTH = 240;
constexpr size_t LANG_SUGGESTION_OFFSETS = 1016;  // u16 each, from LANG_SUGGESTIONS
constexpr size_t kMaxSuggestions = 20;
constexpr size_t LANG_ALTERNATIVE = 1056;  // text: the alternative spelling
constexpr size_t LANG_ALTERNATIVE_WIDTH = 65;
constexpr size_t LANG_ALTERNATIVE_MASK = 1121;  // 2 x u32
constexpr size_t LANG_DICTIONARY_LIST = 1129;   // pointer to the list of word-list blocks
constexpr size_t LANG_OPEN_MODE = 1137;         // u16
// The list holds pointers to dictionary blocks up to the first null one, at most this many.
constexpr size_t kDictionaryListSlots = 21;

constexpr uint16_t OP_OPEN = 1;
constexpr uint16_t OP_CLOSE = 2;
constexpr uint16_t OP_CHECK = 3;
constexpr uint16_t OP_HYPHENATE = 7;

// ---- The dictionary block (983 bytes, one per open word list) -----------------------------

constexpr size_t DICT_BLOCK_SIZE = 983;
constexpr size_t DICT_OPERATION = 0;  // u16
constexpr size_t DICT_SESSION = 2;    // u16: the engine's list number, written at open
constexpr size_t DICT_ERROR_DETAIL = 4;
constexpr size_t DICT_NEGATIVE = 147;  // u16: 1 the words added are marked wrong
constexpr size_t DICT_WORD = 670;      // text: the word a listing answers
constexpr size_t DICT_WORD_WIDTH = DICT_BLOCK_SIZE - DICT_WORD;

constexpr uint16_t DICT_OP_OPEN = 0;
constexpr uint16_t DICT_OP_ADD = 2;
constexpr uint16_t DICT_OP_REMOVE = 3;
constexpr uint16_t DICT_OP_CLOSE = 4;
constexpr uint16_t DICT_OP_START_LISTING = 5;
constexpr uint16_t DICT_OP_END_LISTING = 6;
constexpr uint16_t DICT_OP_NEXT_WORD = 7;

// ---- The call log ------------------------------------------------------------------------

// One call as the engine saw it, with what it read of its block.
struct EngineCall {
  EngineCall() = default;
  EngineCall(std::string entryName, uint16_t op, intptr_t firstArgument, uint16_t answer = 0)
      : entry(std::move(entryName)), operation(op), first(firstArgument), result(answer) {}

  std::string entry;  // "ICspl", "IPusr", "REmemory", ...
  uint16_t operation = 0;
  intptr_t first = 0;  // the first argument as passed (an application value, a word, a handle)
  std::string word;    // the word read, for the calls that take one
  uint16_t result = 0;
  // An open: what it read of the language block, and the session it made.
  uint8_t language = 0;
  uint16_t dialect = 0;
  uint16_t dialectAgain = 0;
  std::string directory;
  std::string spellingFile;
  std::string directoryAgain;
  std::string hyphenationFile;
  uint16_t openMode = 0;
  const void* dictionaryList = nullptr;
  uint16_t session = 0;
  // Further arguments of the call, in order (IPusr's length and language, REmemory's values).
  std::vector<intptr_t> values;
};

// "HMMWCALLLOG"() answers the engine's log; a test keeps the module loaded while it reads it.
using CallLogEntry = const std::vector<EngineCall>*();

}  // namespace win16::hmmw
