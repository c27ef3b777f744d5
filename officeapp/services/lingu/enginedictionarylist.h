// EngineDictionaryList: the list of the user's open dictionaries that every language block
// hands the engine: pointers to the dictionaries' blocks in movable global memory, in list
// order, ending at the first empty one. It has room for 20 and one more slot that stays
// empty, so that a full list still has its end.
#pragma once

#include <cstdint>

#include "kutils/globalmemory.h"

class EngineDictionaryList {
 public:
  static constexpr uint16_t MAX_DICTIONARIES = 20;
  static constexpr uint16_t SLOTS = MAX_DICTIONARIES + 1;

  EngineDictionaryList();
  EngineDictionaryList(const EngineDictionaryList&) = delete;
  EngineDictionaryList& operator=(const EngineDictionaryList&) = delete;
  ~EngineDictionaryList();

  // What a language block points at; null when the memory could not be had (the engine then
  // sees no list).
  void* const* GetSlots() const { return ppSlots; }
  uint16_t GetCount() const { return nCount; }
  void* GetEntry(uint16_t nIndex) const;

  void Clear();
  // False when the list is full (or has no memory).
  bool Append(void* pDictionaryBlock);

  // Hides the list from the engine by emptying its first slot, and shows it again.
  void Hide();
  void Show();

 private:
  GlobalHandle hSlots = 0;
  void** ppSlots = nullptr;
  uint16_t nCount = 0;
  void* pHidden = nullptr;
};
