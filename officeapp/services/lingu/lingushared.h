// LinguShared: what the linguistic service shares with its user dictionaries: a block per
// language of the table (none while the language is not open), the list of dictionaries handed
// to the engine, the word cache, the thesaurus handle and the engine itself, made on first
// need.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "services/lingu/enginedictionarylist.h"
#include "services/lingu/languageblock.h"
#include "services/lingu/linguengine.h"
#include "services/lingu/lingulanguagetable.h"
#include "services/lingu/wordcache.h"

class LinguShared {
 public:
  LinguShared();
  LinguShared(const LinguShared&) = delete;
  LinguShared& operator=(const LinguShared&) = delete;
  // Releases the thesaurus handle, then the engine (unloading it).
  ~LinguShared();

  // Null while the language of the table index is not open (and for indexes outside it).
  LanguageBlock* GetBlock(uint16_t nIndex) const;
  void SetBlock(uint16_t nIndex, std::unique_ptr<LanguageBlock> pBlock);
  std::unique_ptr<LanguageBlock> TakeBlock(uint16_t nIndex);

  uint16_t GetCurrentIndex() const { return nCurrentIndex; }
  void SetCurrentIndex(uint16_t nIndex) { nCurrentIndex = nIndex; }

  EngineDictionaryList& GetDictionaryList() { return aDictionaryList; }
  WordCache& GetWordCache() { return aWordCache; }
  // Null only when the engine's record cannot be had.
  LinguEngine* GetEngine();

  // Gets a thesaurus handle from the engine and opens it; true when one is held.
  bool AcquireThesaurus();
  uint16_t GetThesaurus() const { return hThesaurus; }

 private:
  std::array<std::unique_ptr<LanguageBlock>, LinguLanguageTable::COUNT> aBlocks;
  EngineDictionaryList aDictionaryList;
  WordCache aWordCache;
  uint16_t hThesaurus = 0;
  std::unique_ptr<LinguEngine> pEngine;
  uint16_t nCurrentIndex = 0;
};
