// LinguEngine: the outside linguistic engine "hmmw.dll", loaded by name the first time one of
// its entries is needed and bound by name. Every call goes through the bound slots: a slot the
// library left empty answers LINGU_RESULT_ERROR without a call. A failed load leaves nothing
// behind, so the next call tries the load again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "kotlib/libraryloader.h"
#include "kutils/string.h"

// The engine's results.
constexpr uint16_t LINGU_RESULT_ERROR = 8;
constexpr uint16_t LINGU_RESULT_HYPHENATED = 10;

// What the engine is given as first argument of the language and word-list calls; the engine in
// use ignores it.
constexpr intptr_t LINGU_APPLICATION_VALUE = 1;

// The directions of ConvertWordChars: into the engine's character set, and back.
constexpr uint16_t LINGU_TO_APPLICATION = 0;
constexpr uint16_t LINGU_TO_ENGINE = 1;

// The slots, numbered as the engine's entries are listed; slot 11 has no entry.
enum LinguSlot : uint16_t {
  LINGU_SLOT_ICSPL = 1,
  LINGU_SLOT_IPUSR = 2,
  LINGU_SLOT_IPINSERT = 3,
  LINGU_SLOT_IPSTRIP = 4,
  LINGU_SLOT_SLFCHCNV = 5,
  LINGU_SLOT_REAPP = 6,
  LINGU_SLOT_REDB = 7,
  LINGU_SLOT_REIDXLST = 8,
  LINGU_SLOT_REENTLST = 9,
  LINGU_SLOT_REENTRY = 10,
  LINGU_SLOT_NONE = 11,
  LINGU_SLOT_RESTRTAB = 12,
  LINGU_SLOT_REETPAR1 = 13,
  LINGU_SLOT_REETPAR2 = 14,
  LINGU_SLOT_REMEMORY = 15,
};
constexpr uint16_t LINGU_SLOT_COUNT = 15;

// The entries' types. Far pointers became pointers: the first argument is pointer-sized.
using LinguICsplEntry = uint16_t(intptr_t nFirst, void* pBlock);
using LinguIPusrEntry = uint16_t(intptr_t nFirst, uint16_t nLength, uint8_t nLanguage,
                                 void* pBlock);
using LinguIPwordEntry = uint16_t(char* pWord, void* pInfo, uint8_t nInfo);
using LinguSLfchcnvEntry = uint16_t(char* pSource, uint16_t nLength, char* pTarget,
                                    uint16_t nDirection, uint16_t nZero);
using LinguREmemoryEntry = uint16_t(uint16_t* pHandle, uint16_t, uint16_t, uint16_t, uint16_t nWhat,
                                    uint16_t);
using LinguREappEntry = uint16_t(intptr_t hThesaurus, uint16_t, uint16_t nWhat);

// The thesaurus calls' requests.
constexpr uint16_t LINGU_THESAURUS_GET = 470;
constexpr uint16_t LINGU_THESAURUS_RELEASE = 480;

class LinguEngine {
 public:
  // The longest word converted, without its terminating zero.
  static constexpr uint16_t MAX_WORD = 64;

  LinguEngine();
  LinguEngine(const LinguEngine&) = delete;
  LinguEngine& operator=(const LinguEngine&) = delete;
  ~LinguEngine();

  bool IsBound() const { return pLoader != nullptr; }
  // Null for an empty slot (and for slot numbers outside 1 to 15).
  LibraryFunction GetSlot(uint16_t nSlot) const;

  // The calls: each binds the library when it is not bound, and answers LINGU_RESULT_ERROR
  // without a call when its slot is empty.
  uint16_t ICspl(intptr_t nFirst, void* pBlock);
  uint16_t IPusr(intptr_t nFirst, uint16_t nLength, uint8_t nLanguage, void* pBlock);
  uint16_t IPInsert(char* pWord, void* pInfo, uint8_t nInfo);
  uint16_t IPStrip(char* pWord, void* pInfo, uint8_t nInfo);
  // Gets (LINGU_THESAURUS_GET) or releases a thesaurus handle through pHandle.
  uint16_t REmemory(uint16_t* pHandle, uint16_t nWhat);
  // Opens (LINGU_THESAURUS_GET) or closes the thesaurus of a handle.
  uint16_t REapp(uint16_t hThesaurus, uint16_t nWhat);

  // The first 64 characters of the word, converted in the work buffer; the buffer is
  // answered and holds the word until the next conversion.
  const char* ConvertWordChars(const char* pWord, uint16_t nDirection);

 private:
  friend bool BindLinguEngine(LinguEngine& rEngine);
  template <class F>
  F* Bound(LinguSlot eSlot);

  std::unique_ptr<LibraryLoader> pLoader;
  std::array<LibraryFunction, LINGU_SLOT_COUNT> aSlots{};
  std::array<char, MAX_WORD + 1> aWorkBuffer{};
};

// True when the library is loaded, already or now.
bool BindLinguEngine(LinguEngine& rEngine);
