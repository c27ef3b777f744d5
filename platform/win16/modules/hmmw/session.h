// One open language of the engine: its spelling dictionary (Hunspell) and its hyphenation
// patterns (hyphen), with the settings it was opened with. Words come and go in code page
// 1252; the data's own set (UTF-8 or ISO 8859-1) is used only inside.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Hunhandle;
typedef struct _HyphenDict HyphenDict;

namespace win16::hmmw {

class UserWordList;

// What an open asks for, as read from the language block.
struct OpenRequest {
  uint8_t language = 0;
  uint16_t dialect = 0;
  uint16_t dialectAgain = 0;
  std::string directory;  // DOS path with its trailing separator
  std::string spellingFile;
  std::string directoryAgain;
  std::string hyphenationFile;
  uint16_t openMode = 0;
};

class Session {
 public:
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Reads the two manifests and the data they name; 0, or the detail of the failure.
  [[nodiscard]] static uint16_t Open(const OpenRequest& request, std::unique_ptr<Session>& out);

  const OpenRequest& Request() const { return request_; }

  // Checks a word against the dictionary and then the user's lists (a known word of a list
  // accepts, a negative one rejects); fills the suggestions of the block for an unknown word.
  // RESULT_OK or RESULT_UNKNOWN_WORD.
  uint16_t Check(std::string_view word, std::span<const UserWordList* const> lists,
                 uint8_t* block) const;
  // The breaks of a word: those of a known word of the user's lists, else the patterns'; a
  // break the patterns make by changing the spelling gives the alternative spelling.
  // RESULT_HYPHENATED when there is a break, else RESULT_OK.
  uint16_t Hyphenate(std::string_view word, std::span<const UserWordList* const> lists,
                     uint8_t* block) const;

 private:
  Session() = default;
  void Suggest(const std::string& data, uint8_t* block) const;

  OpenRequest request_;
  Hunhandle* spelling_ = nullptr;
  HyphenDict* patterns_ = nullptr;
  bool spellingUtf8_ = false;
  bool patternsUtf8_ = false;
};

}  // namespace win16::hmmw
