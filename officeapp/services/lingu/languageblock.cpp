/*
 * Allocates, locks and finally frees one engine parameter block, and moves numbers, pointers and
 * texts in and out of it at byte offsets. Create is the way in and yields only locked blocks, so
 * the accessors use the bytes directly; the caller keeps offset plus field size within SIZE.
 */
#include "services/lingu/languageblock.h"

#include <cstring>
#include <new>

std::unique_ptr<LanguageBlock> LanguageBlock::Create() {
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  const GlobalHandle h = rMemory.Alloc(GLOBALMEM_MOVEABLE | GLOBALMEM_ZEROINIT, SIZE);
  if (h == 0) return nullptr;
  auto* pBytes = static_cast<uint8_t*>(rMemory.Lock(h));
  std::unique_ptr<LanguageBlock> p;
  if (pBytes != nullptr) p.reset(new (std::nothrow) LanguageBlock(h, pBytes));
  // Reached when either the lock or the object's allocation failed; the memory has no owner yet,
  // so it is given back here, unlocked first only if it was locked.
  if (p == nullptr) {
    if (pBytes != nullptr) rMemory.Unlock(h);
    rMemory.Free(h);
  }
  return p;
}

LanguageBlock::~LanguageBlock() {
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  rMemory.Unlock(hBlock);
  rMemory.Free(hBlock);
}

uint8_t LanguageBlock::GetByte(uint16_t nOffset) const { return pData[nOffset]; }

void LanguageBlock::SetByte(uint16_t nOffset, uint8_t n) { pData[nOffset] = n; }

uint16_t LanguageBlock::GetU16(uint16_t nOffset) const {
  uint16_t n = 0;
  // Offsets may be odd, such as 9 or 537, so values are copied bytewise instead of read through a
  // uint16_t pointer.
  std::memcpy(&n, pData + nOffset, sizeof n);
  return n;
}

void LanguageBlock::SetU16(uint16_t nOffset, uint16_t n) {
  std::memcpy(pData + nOffset, &n, sizeof n);
}

uint32_t LanguageBlock::GetU32(uint16_t nOffset) const {
  uint32_t n = 0;
  std::memcpy(&n, pData + nOffset, sizeof n);
  return n;
}

void LanguageBlock::SetPointer(uint16_t nOffset, const void* p) {
  std::memcpy(pData + nOffset, &p, sizeof p);
}

bool LanguageBlock::SetText(uint16_t nOffset, uint16_t nWidth, const String& rText) {
  // A width of 128 takes at most 127 characters, as the zero is copied with them.
  if (rText.Len() >= nWidth) return false;
  std::memcpy(pData + nOffset, rText.GetStr(), rText.Len() + 1u);
  return true;
}

String LanguageBlock::GetText(uint16_t nOffset, uint16_t nWidth) const {
  const char* p = reinterpret_cast<const char*>(pData + nOffset);
  return String(p, static_cast<uint16_t>(strnlen(p, nWidth)));
}
