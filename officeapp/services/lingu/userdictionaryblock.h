// UserDictionaryBlock: the engine's parameter block of one open user dictionary, 983 bytes
// (LinguBlock). The office module fills and reads the fields below.
#pragma once

#include <cstdint>
#include <memory>

#include "services/lingu/lingublock.h"

class UserDictionaryBlock final : public LinguBlock {
 public:
  static constexpr uint16_t SIZE = 983;

  static constexpr uint16_t OPERATION = 0;        // u16
  static constexpr uint16_t ERROR_DETAIL = 4;     // u16, when a call answered 8
  static constexpr uint16_t OPEN_VALUE = 6;       // u32
  static constexpr uint16_t OPEN_VALUE_AGAIN = 10;  // u32
  static constexpr uint32_t OPEN_VALUE_SET = 2048;
  static constexpr uint16_t OPEN_FLAG = 143;      // u16: 1
  static constexpr uint16_t NEGATIVE = 147;       // u16: 1 words added are marked wrong
  static constexpr uint16_t WORD_INFO_BYTE = 149;  // byte
  static constexpr uint16_t LISTING_VALUE = 150;  // u16, copied to LISTING_COPY
  static constexpr uint16_t WORD_INFO = 231;      // pointer; null: no IPINSERT
  static constexpr uint16_t LISTING_FIRST = 664;  // u16
  static constexpr uint16_t LISTING_FIRST_SET = 117;
  static constexpr uint16_t LISTING_COPY = 666;  // u16
  static constexpr uint16_t LISTING_LAST = 668;  // u16
  static constexpr uint16_t LISTING_LAST_SET = 102;
  static constexpr uint16_t WORD = 670;  // text
  static constexpr uint16_t WORD_WIDTH = SIZE - WORD;

  static constexpr uint16_t OP_OPEN = 0;
  static constexpr uint16_t OP_ADD = 2;
  static constexpr uint16_t OP_REMOVE = 3;
  static constexpr uint16_t OP_CLOSE = 4;
  static constexpr uint16_t OP_START_LISTING = 5;
  static constexpr uint16_t OP_END_LISTING = 6;
  static constexpr uint16_t OP_NEXT_WORD = 7;

  // Null when the memory cannot be had.
  [[nodiscard]] static std::unique_ptr<UserDictionaryBlock> Create();

 private:
  friend class LinguBlock;
  UserDictionaryBlock(GlobalHandle hMemory, uint8_t* pBytes) : LinguBlock(hMemory, pBytes) {}
};
