// LinguBlock: a parameter block handed to the linguistic engine: movable global memory,
// zeroed, locked for its whole life. Its owner fills and reads the fields it knows; the rest
// of the block is the engine's. Texts go in by a plain copy of a zero-terminated text, and a
// text longer than its field is refused before anything is copied.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "kutils/globalmemory.h"
#include "kutils/string.h"

class LinguBlock {
 public:
  LinguBlock(const LinguBlock&) = delete;
  LinguBlock& operator=(const LinguBlock&) = delete;
  ~LinguBlock();

  // What the engine is handed.
  void* GetData() { return pData; }
  const void* GetData() const { return pData; }

  uint8_t GetByte(uint16_t nOffset) const;
  void SetByte(uint16_t nOffset, uint8_t n);
  uint16_t GetU16(uint16_t nOffset) const;
  void SetU16(uint16_t nOffset, uint16_t n);
  uint32_t GetU32(uint16_t nOffset) const;
  void SetU32(uint16_t nOffset, uint32_t n);
  void SetPointer(uint16_t nOffset, const void* p);
  void* GetPointer(uint16_t nOffset) const;
  // False, with the field untouched, when the text and its zero do not fit in nWidth bytes.
  [[nodiscard]] bool SetText(uint16_t nOffset, uint16_t nWidth, const String& rText);
  // The text of a field up to its zero, or up to the end of the field when it has none.
  String GetText(uint16_t nOffset, uint16_t nWidth) const;

 protected:
  LinguBlock(GlobalHandle hMemory, uint8_t* pBytes) : hBlock(hMemory), pData(pBytes) {}

  // A block of nSize bytes of the kind T (whose constructor takes the handle and the bytes);
  // null when the memory cannot be had.
  template <class T>
  static std::unique_ptr<T> Make(uint16_t nSize) {
    GlobalHandle h = 0;
    uint8_t* pBytes = Allocate(nSize, h);
    if (pBytes == nullptr) return nullptr;
    std::unique_ptr<T> p(new (std::nothrow) T(h, pBytes));
    if (p == nullptr) Release(h);
    return p;
  }

 private:
  static uint8_t* Allocate(uint16_t nSize, GlobalHandle& rHandle);
  static void Release(GlobalHandle h);

  GlobalHandle hBlock;
  uint8_t* pData;
};
