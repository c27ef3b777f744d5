// LinguLanguageTable: the languages the linguistic engine can open, by Windows LANGID, with
// the data files of each (in the data directory) and the engine's number and dialect bits.
// Record 0 stands for no language (LANGID 255) and is never opened.
#pragma once

#include <cstdint>

constexpr uint16_t LINGU_LANGUAGE_NONE = 255;

struct LinguLanguage {
  uint16_t nLanguage;
  const char* pSpellingFile;
  const char* pHyphenationFile;
  const char* pThesaurusFile;
  uint16_t nEngineNumber;
  uint16_t nDialect;
};

class LinguLanguageTable {
 public:
  static constexpr uint16_t COUNT = 15;

  static const LinguLanguage& GetRecord(uint16_t nIndex);
  // The index of a language, 0 when the table lacks it.
  static uint16_t LanguageIndex(uint16_t nLanguage);
  // Null when the table lacks the language.
  static const LinguLanguage* FindRecord(uint16_t nLanguage);
  // Record 0's number when the table lacks the language.
  static uint16_t EngineNumber(uint16_t nLanguage);
};
