// KeyedTable: pointers under 32-bit keys, kept in key order, with a current entry. The table
// owns the pointers, not the objects.
#pragma once

#include <cstdint>

constexpr uint32_t KEYEDTABLE_NOKEY = 0xFFFFFFFF;

class KeyedTable {
 public:
  explicit KeyedTable(uint16_t nInitSize = 16, uint16_t nResize = 16);
  KeyedTable(const KeyedTable&) = delete;
  KeyedTable& operator=(const KeyedTable&) = delete;
  ~KeyedTable();

  // False when the key is present already (the table is unchanged) or memory is short.
  [[nodiscard]] bool Insert(uint32_t nKey, void* pObject);
  // Under a new key of 1 to 0xFFFF that no entry has; answers it, 0 when none is left.
  uint16_t InsertUnique(void* pObject);
  // Null when absent.
  void* Get(uint32_t nKey) const;
  bool IsKeyValid(uint32_t nKey) const;
  // The object that was under the key, null when absent.
  void* Remove(uint32_t nKey);
  void Clear();
  uint32_t Count() const { return nCount; }

  // In key order; null past the end.
  void* First();
  void* Next();
  void* GetCurObject() const;
  // KEYEDTABLE_NOKEY when there is no current entry.
  uint32_t GetCurKey() const;

 private:
  struct Entry {
    uint32_t nKey;
    void* pObject;
  };

  // The index of the first entry whose key is not below nKey.
  uint32_t LowerBound(uint32_t nKey) const;
  [[nodiscard]] bool InsertAt(uint32_t nIndex, uint32_t nKey, void* pObject);

  Entry* pEntries = nullptr;
  uint32_t nCount = 0;
  uint32_t nCapacity = 0;
  uint32_t nCur = 0xFFFFFFFF;
  bool bCurRemoved = false;  // the current entry went; nCur holds its follower
  uint16_t nInitSize;
  uint16_t nResize;
};
