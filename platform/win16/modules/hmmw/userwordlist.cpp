/*
 * Holds words in the order they were added and compares them by a key without "=" and in small
 * letters. Add and Remove need the same key and exactly the same language, while Find also accepts
 * entries of language 0. Listing shares the cursor next_ with Remove, which keeps it in step.
 */
#include "modules/hmmw/userwordlist.h"

#include <algorithm>

#include "kernel/ansitext.h"

namespace win16::hmmw {

std::string UserWordList::Key(std::string_view word) {
  std::string key;
  key.reserve(word.size());
  for (char c : word)
    if (c != '=') key += static_cast<char>(charset::Lower(static_cast<BYTE>(c)));
  return key;
}

void UserWordList::Add(std::string_view word, uint8_t language, bool negative) {
  UserWord w{std::string(word), Key(word), language, negative};
  for (UserWord& known : words_)
    if (known.key == w.key && known.language == language) {
      // Replacing in place keeps the word's position, so a listing under way is not shifted.
      known = std::move(w);
      return;
    }
  words_.push_back(std::move(w));
}

bool UserWordList::Remove(std::string_view word, uint8_t language) {
  const std::string key = Key(word);
  const auto it = std::find_if(words_.begin(), words_.end(), [&](const UserWord& w) {
    return w.key == key && w.language == language;
  });
  if (it == words_.end()) return false;
  // Removing a word already listed moves the later ones down. With next_ at 3, removing index 1
  // must make it 2, or the listing would skip a word.
  if (static_cast<size_t>(it - words_.begin()) < next_) --next_;
  words_.erase(it);
  return true;
}

// The first match in order of adding wins. The pointer refers into the vector, so use it before
// the next Add or Remove.
const UserWord* UserWordList::Find(std::string_view word, uint8_t language) const {
  const std::string key = Key(word);
  for (const UserWord& w : words_)
    if (w.key == key && Applies(w, language)) return &w;
  return nullptr;
}

const UserWord* UserWordList::NextWord() {
  return next_ < words_.size() ? &words_[next_++] : nullptr;
}

}  // namespace win16::hmmw
