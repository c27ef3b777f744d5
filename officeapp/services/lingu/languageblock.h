// LanguageBlock: the engine's parameter block of one language, 1151 bytes of movable global
// memory, zeroed, locked for its whole life. The office module fills and reads the fields
// below; the rest of the block is the engine's. Texts go in by a plain copy of a
// zero-terminated text, and a text longer than its field is refused before anything is copied.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/globalmemory.h"
#include "kutils/string.h"

class LanguageBlock {
 public:
  static constexpr uint16_t SIZE = 1151;

  // Field offsets, and the widths of the text fields with their terminating zero.
  static constexpr uint16_t OPERATION = 0;  // u16
  static constexpr uint16_t LANGUAGE = 4;   // byte: the engine's language number
  static constexpr uint16_t DIALECT = 9;    // u16
  static constexpr uint16_t DIALECT_AGAIN = 11;
  static constexpr uint16_t DIRECTORY = 13;
  static constexpr uint16_t DIRECTORY_WIDTH = 128;
  static constexpr uint16_t SPELLING_FILE = 141;
  static constexpr uint16_t FILE_WIDTH = 129;
  static constexpr uint16_t DIRECTORY_AGAIN = 270;
  static constexpr uint16_t HYPHENATION_FILE = 398;
  static constexpr uint16_t HYPHENATION_ALLOWED = 527;  // u16: hyphenation only while 1
  static constexpr uint16_t HYPHEN_FLAGS = 535;         // byte
  static constexpr uint8_t HYPHEN_ALTERNATIVE = 0x40;
  // A u16 written only by a failed open; it covers SPELL_FLAGS, which the other calls write.
  static constexpr uint16_t ERROR_DETAIL = 537;
  static constexpr uint16_t SPELL_FLAGS = 538;  // byte
  static constexpr uint8_t SINGLE_REPLACEMENT = 0x10;
  static constexpr uint16_t OPENED = 609;           // u16
  static constexpr uint16_t HYPHENATED_WORD = 616;  // text
  static constexpr uint16_t HYPHENATED_WORD_WIDTH = 112;
  static constexpr uint16_t MASK = 728;              // 2 x u32
  static constexpr uint16_t SUGGESTION_COUNT = 772;  // u16
  static constexpr uint16_t SUGGESTIONS = 776;       // texts
  static constexpr uint16_t SUGGESTIONS_WIDTH = 240;
  static constexpr uint16_t SUGGESTION_OFFSETS = 1016;  // u16 each, from SUGGESTIONS
  static constexpr uint16_t MAX_SUGGESTIONS = 20;
  static constexpr uint16_t ALTERNATIVE = 1056;  // text
  static constexpr uint16_t ALTERNATIVE_WIDTH = 65;
  static constexpr uint16_t ALTERNATIVE_MASK = 1121;  // 2 x u32
  static constexpr uint16_t DICTIONARY_LIST = 1129;   // pointer
  static constexpr uint16_t OPEN_MODE = 1137;         // u16

  // The operations.
  static constexpr uint16_t OP_OPEN = 1;
  static constexpr uint16_t OP_CLOSE = 2;
  static constexpr uint16_t OP_CHECK = 3;
  static constexpr uint16_t OP_HYPHENATE = 7;

  // Null when the memory cannot be had.
  [[nodiscard]] static std::unique_ptr<LanguageBlock> Create();
  LanguageBlock(const LanguageBlock&) = delete;
  LanguageBlock& operator=(const LanguageBlock&) = delete;
  ~LanguageBlock();

  // What the engine is handed.
  void* GetData() { return pData; }
  const void* GetData() const { return pData; }

  uint8_t GetByte(uint16_t nOffset) const;
  void SetByte(uint16_t nOffset, uint8_t n);
  uint16_t GetU16(uint16_t nOffset) const;
  void SetU16(uint16_t nOffset, uint16_t n);
  uint32_t GetU32(uint16_t nOffset) const;
  void SetPointer(uint16_t nOffset, const void* p);
  // False, with the field untouched, when the text and its zero do not fit in nWidth bytes.
  [[nodiscard]] bool SetText(uint16_t nOffset, uint16_t nWidth, const String& rText);
  // The text of a field up to its zero, or up to the end of the field when it has none.
  String GetText(uint16_t nOffset, uint16_t nWidth) const;

  // A block whose open the engine refused: it is kept, so that the language is not opened
  // again, until the language is closed.
  bool IsOpenFailed() const { return bOpenFailed; }
  void SetOpenFailed() { bOpenFailed = true; }

 private:
  LanguageBlock(GlobalHandle hMemory, uint8_t* pBytes) : hBlock(hMemory), pData(pBytes) {}

  GlobalHandle hBlock;
  uint8_t* pData;
  bool bOpenFailed = false;
};
