// DictionaryObject: one open user dictionary: its file (dictionary directory + name) loaded
// word by word into the engine, which keeps the words in its own list, and written back from
// the engine's listing when it changed. A file that exists but could not be read to its end is
// never written back: what the user has there is kept, and words added live for the session.
// The save writes a new file beside the old one and puts it in the old one's place only when
// it is complete.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"
#include "services/lingu/userdictionaryblock.h"

class LinguShared;

class DictionaryObject {
 public:
  static constexpr uint8_t NEGATIVE = 0x01;
  static constexpr uint8_t MODIFIED = 0x02;

  // Opens the dictionary in the engine and loads its file; null only when memory cannot be
  // had. An engine that refuses the open leaves its result in the object.
  [[nodiscard]] static std::unique_ptr<DictionaryObject> Open(const String& rFile, bool bNegative,
                                                              uint16_t nLanguage,
                                                              LinguShared& rShared);
  DictionaryObject(const DictionaryObject&) = delete;
  DictionaryObject& operator=(const DictionaryObject&) = delete;
  // Closes the dictionary in the engine (without saving it).
  ~DictionaryObject();

  // Writes the dictionary when it is modified; true when there was nothing to write or the
  // file now holds it.
  [[nodiscard]] bool Save();
  // False when the engine refused it (its detail kept).
  [[nodiscard]] bool AddWord(const String& rWord, bool bConvert);
  [[nodiscard]] bool RemoveWord(const String& rWord);

  [[nodiscard]] bool StartListing();
  // The next word in the file's form; empty after the last one.
  String NextWord();
  bool EndListing();

  const String& GetFile() const { return aFile; }
  uint16_t GetLanguage() const { return nLanguage; }
  uint16_t GetWordCount() const { return nWordCount; }
  uint16_t GetLastResult() const { return nLastResult; }
  uint16_t GetErrorDetail() const { return nErrorDetail; }
  bool IsNegative() const { return (nFlags & NEGATIVE) != 0; }
  bool IsModified() const { return (nFlags & MODIFIED) != 0; }
  // The file is there but was not read whole, so it is never written.
  bool IsFileKept() const { return bKeepFile; }
  // What the engine's list of dictionaries points at.
  void* GetBlockData() { return pBlock->GetData(); }
  UserDictionaryBlock& GetBlock() { return *pBlock; }

 private:
  DictionaryObject(const String& rFile, bool bNegative, uint16_t nNewLanguage,
                   LinguShared& rNewShared, std::unique_ptr<UserDictionaryBlock> pNewBlock);
  void Load();
  // A call with an operation, keeping its result and, for 8, the engine's detail.
  uint16_t Call(uint16_t nOperation, intptr_t nFirst = 0, uint16_t nLength = 0);
  // A word of the caller's, prepared for the engine in aWord: converted when asked, then the
  // engine's IPSTRIP. False when it does not fit.
  bool PrepareWord(const String& rWord, bool bConvert);
  // Adds or removes a prepared word; marks the object modified when the engine took it.
  bool CallWithWord(uint16_t nOperation, const String& rWord, bool bConvert);
  // The word a listing left at 670, in the file's form (IPINSERT).
  String ListedWord();
  bool WriteFile(const String& rTarget);

  String aFile;
  LinguShared& rShared;
  std::unique_ptr<UserDictionaryBlock> pBlock;
  uint16_t nLanguage;
  uint16_t nEngineLanguage;
  uint16_t nWordCount = 0;
  uint16_t nLastResult = 0;
  uint16_t nErrorDetail = 0;
  uint8_t nFlags = 0;
  bool bKeepFile = false;
  char aWord[UserDictionaryBlock::WORD_WIDTH] = {};
};
