// UserDictionary: an entry of the linguistic service's list of user dictionaries: the file's
// name in the dictionary directory, its language, word count and flags, and its open object
// while the entry is active and loaded.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"
#include "services/lingu/dictionaryobject.h"

struct UserDictionary {
  static constexpr uint8_t NEGATIVE = 0x01;
  static constexpr uint8_t ACTIVE = 0x02;

  String aName;
  std::unique_ptr<DictionaryObject> pObject;
  uint16_t nLanguage = 0;
  uint16_t nWordCount = 0;
  uint8_t nFlags = 0;

  bool IsNegative() const { return (nFlags & NEGATIVE) != 0; }
  bool IsActive() const { return (nFlags & ACTIVE) != 0; }
};
