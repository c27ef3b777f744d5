// One of the user's word lists as the engine holds it while it is open: the words as they were
// added ("=" marks where a word may be broken), each for one engine language or for all (0),
// each known or, in a negative list, marked wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win16::hmmw {

struct UserWord {
  std::string text;  // as added, with its marks
  std::string key;   // without marks, in small letters: what a word is compared by
  uint8_t language = 0;
  bool negative = false;
};

class UserWordList {
 public:
  // A word added again replaces the one it matches.
  void Add(std::string_view word, uint8_t language, bool negative);
  // False when no word matches.
  bool Remove(std::string_view word, uint8_t language);
  // The word that matches a word of a text in the given language, or null.
  const UserWord* Find(std::string_view word, uint8_t language) const;

  void StartListing() { next_ = 0; }
  // Null after the last word.
  const UserWord* NextWord();

  // The word without its marks, in small letters.
  static std::string Key(std::string_view word);

 private:
  static bool Applies(const UserWord& w, uint8_t language) {
    return w.language == 0 || w.language == language;
  }
  std::vector<UserWord> words_;
  size_t next_ = 0;
};

}  // namespace win16::hmmw
