// LinguService: the office module's linguistic state over the outside engine: which languages
// are open and which is current, the engine's last result, the hyphenation request and its
// limits, the suggestion list, the word lists kept for callers and the word cache. It is made
// with two folders of the suite's configuration, the data directory (path 29: the languages'
// data files) and the dictionary directory (path 32: the user's dictionaries), as DOS paths.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"
#include "services/lingu/hyphenationrequest.h"
#include "services/lingu/lingushared.h"
#include "services/lingu/linguwordlist.h"
#include "services/lingu/linguwordpairlist.h"

// LinguStatus: the engine did what it was asked, or its last call failed.
constexpr uint16_t LINGU_STATUS_DONE = 4096;
constexpr uint16_t LINGU_STATUS_FAILED = 4097;

// The service's flags.
constexpr uint8_t LINGU_DICTIONARIES_LOADED = 0x01;
constexpr uint8_t LINGU_ALTERNATIVE_MODES = 0x02;
constexpr uint8_t LINGU_OTHER_LANGUAGE_OPENED = 0x04;
constexpr uint8_t LINGU_SETTINGS_LOADED = 0x08;
constexpr uint8_t LINGU_DICTIONARY_LIST_CHANGED = 0x10;

// The open modes handed to the engine.
constexpr uint16_t LINGU_MODE_FIRST = 0x4000;
constexpr uint16_t LINGU_MODE_FIRST_ALTERNATIVE = 0x2000;
constexpr uint16_t LINGU_MODE_OTHER_ALTERNATIVE = 0x1000;

// What Hyphenate answers.
constexpr uint16_t LINGU_HYPHENATE_NOTHING = 0;
constexpr uint16_t LINGU_HYPHENATE_FOUND = 1;
constexpr uint16_t LINGU_HYPHENATE_NOT_FOUND = 2;

// The result word after CollectSuggestions.
constexpr uint16_t LINGU_RESULT_SUGGESTIONS = 2;
constexpr uint16_t LINGU_RESULT_REPLACEMENT = 3;

// Bit 2 of the option set: a single replacement is shown as such.
constexpr uint8_t LINGU_OPTION_SINGLE_REPLACEMENT = 0x04;

// Told when a language cannot be opened: (user data, language, 0).
using LinguLanguageNotifier = void (*)(void* pUserData, uint16_t nLanguage, uint16_t nZero);

class LinguService {
 public:
  LinguService(const String& rDataDirectory, const String& rDictionaryDirectory);
  LinguService(const LinguService&) = delete;
  LinguService& operator=(const LinguService&) = delete;
  // Closes every open language, then the engine goes.
  ~LinguService();

  // True when the language is current and open; 255 (no language) is always true.
  bool ActivateLanguage(uint16_t nLanguage);
  // True unless the engine failed the close; a language not open is closed already.
  bool CloseLanguage(uint16_t nIndex);
  uint16_t LinguStatus() const;

  // The character of the word after which it breaks best, within the request's leading
  // minimum and the larger of its trailing minimum and nTrailingMin: LINGU_HYPHENATE_FOUND
  // with the request's positions set, LINGU_HYPHENATE_NOT_FOUND when the request asked for a
  // hyphenation and none was found, else LINGU_HYPHENATE_NOTHING.
  uint16_t Hyphenate(const String& rWord, uint16_t nTrailingMin);
  // The last position p with its bit set and start + leading - 1 <= p < length - trailing;
  // bit 31 of the first mask word stands for start, bit 0 of the second for start + 63. -1 for
  // none.
  static int16_t LastHyphenPosition(uint32_t nMaskHigh, uint32_t nMaskLow, uint16_t nStart,
                                    uint16_t nLength, uint16_t nLeading, uint16_t nTrailing);
  // The word without its leading "{", "[" and control characters (127 to 159) and its
  // trailing "}", "]", 255 and control characters, cut to 63 characters; the parts taken off
  // go to rLeading and rTrailing.
  static String PrepareWord(const String& rWord, String& rLeading, String& rTrailing);
  // Fills the suggestion list from the current language's block after a check.
  void CollectSuggestions();

  const String& GetDataDirectory() const { return aDataDirectory; }
  const String& GetDictionaryDirectory() const { return aDictionaryDirectory; }
  uint16_t GetLastResult() const { return nLastResult; }
  uint16_t GetErrorDetail() const { return nErrorDetail; }
  uint16_t GetCurrentLanguage() const { return nCurrentLanguage; }
  uint16_t GetDefaultLanguage() const { return nDefaultLanguage; }
  void SetDefaultLanguage(uint16_t nLanguage) { nDefaultLanguage = nLanguage; }
  uint8_t GetFlags() const { return nFlags; }
  void SetFlags(uint8_t n) { nFlags = n; }
  void SetNotifier(LinguLanguageNotifier pNotify, void* pUserData);

  HyphenationRequest& GetHyphenation() { return aHyphenation; }
  uint8_t GetOptionSet() const { return nOptionSet; }
  void SetOptionSet(uint8_t n) { nOptionSet = n; }
  uint16_t GetOptionValue(uint16_t nWhich) const { return aOptionValues[nWhich & 1]; }
  void SetOptionValue(uint16_t nWhich, uint16_t n) { aOptionValues[nWhich & 1] = n; }

  LinguWordList& GetWordList() { return aWordList; }
  LinguWordPairList& GetWordPairs() { return aWordPairs; }
  const std::vector<String>& GetSuggestions() const { return aSuggestions; }
  uint16_t GetResultWord() const { return nResultWord; }

  LinguShared& GetShared() { return aShared; }
  // The block of the current language, null when none is open.
  LanguageBlock* GetCurrentBlock() const;
  // Calls the engine with a block and keeps its result.
  uint16_t CallEngine(intptr_t nFirst, LanguageBlock& rBlock);

 private:
  void ReportLanguageFailure(uint16_t nLanguage);
  // Once per language in a row: the notifier hears of a language that cannot be opened.
  void NotifyFailure(uint16_t nLanguage);
  // The open mode of the language about to be opened.
  uint16_t OpenMode(uint16_t nLanguage);
  [[nodiscard]] bool FillOpenBlock(LanguageBlock& rBlock, const LinguLanguage& rRecord,
                                   uint16_t nMode);

  LinguShared aShared;
  String aDictionaryDirectory;
  String aDataDirectory;
  uint16_t nLastResult = 0;
  uint16_t nErrorDetail = 0;
  LinguLanguageNotifier pNotifier = nullptr;
  void* pNotifierData = nullptr;
  uint16_t nCurrentLanguage = LINGU_LANGUAGE_NONE;
  uint16_t nDefaultLanguage;
  uint16_t nLastReported = 0;
  uint8_t nFlags = 0;
  HyphenationRequest aHyphenation;
  uint16_t aOptionValues[2] = {0, 0};
  uint8_t nOptionSet = 0;
  LinguWordList aWordList;
  LinguWordPairList aWordPairs;
  std::vector<String> aSuggestions;
  uint16_t nResultWord = 0;
};
