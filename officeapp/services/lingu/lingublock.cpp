/*
 * Gives parameter blocks of differing kinds their memory and their access to fields by byte
 * offset. The header's Make calls Allocate, then builds the object, which from then on owns handle
 * and lock; if that fails, Make calls Release itself. Offsets are not checked here, so each must
 * lie inside the size that was allocated.
 */
#include "services/lingu/lingublock.h"

#include <cstring>

uint8_t* LinguBlock::Allocate(uint16_t nSize, GlobalHandle& rHandle) {
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  rHandle = rMemory.Alloc(GLOBALMEM_MOVEABLE | GLOBALMEM_ZEROINIT, nSize);
  if (rHandle == 0) return nullptr;
  auto* pBytes = static_cast<uint8_t*>(rMemory.Lock(rHandle));
  // The handle is freed but rHandle keeps its old value, so a caller that gets null must not
  // release it again.
  if (pBytes == nullptr) rMemory.Free(rHandle);
  return pBytes;
}

void LinguBlock::Release(GlobalHandle h) {
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  // Expects a locked handle, which holds for each block that Allocate returned successfully.
  rMemory.Unlock(h);
  rMemory.Free(h);
}

LinguBlock::~LinguBlock() { Release(hBlock); }

uint8_t LinguBlock::GetByte(uint16_t nOffset) const { return pData[nOffset]; }

void LinguBlock::SetByte(uint16_t nOffset, uint8_t n) { pData[nOffset] = n; }

uint16_t LinguBlock::GetU16(uint16_t nOffset) const {
  uint16_t n = 0;
  std::memcpy(&n, pData + nOffset, sizeof n);
  return n;
}

void LinguBlock::SetU16(uint16_t nOffset, uint16_t n) {
  std::memcpy(pData + nOffset, &n, sizeof n);
}

uint32_t LinguBlock::GetU32(uint16_t nOffset) const {
  uint32_t n = 0;
  std::memcpy(&n, pData + nOffset, sizeof n);
  return n;
}

void LinguBlock::SetU32(uint16_t nOffset, uint32_t n) {
  std::memcpy(pData + nOffset, &n, sizeof n);
}

void LinguBlock::SetPointer(uint16_t nOffset, const void* p) {
  // Only the address is stored, at any alignment; what it points at must outlive the engine's use
  // of the block.
  std::memcpy(pData + nOffset, &p, sizeof p);
}

void* LinguBlock::GetPointer(uint16_t nOffset) const {
  void* p = nullptr;
  std::memcpy(&p, pData + nOffset, sizeof p);
  return p;
}

bool LinguBlock::SetText(uint16_t nOffset, uint16_t nWidth, const String& rText) {
  if (rText.Len() >= nWidth) return false;
  std::memcpy(pData + nOffset, rText.GetStr(), rText.Len() + 1u);
  return true;
}

String LinguBlock::GetText(uint16_t nOffset, uint16_t nWidth) const {
  const char* p = reinterpret_cast<const char*>(pData + nOffset);
  // strnlen stops at nWidth, so a field without a zero is not read past its end and the length
  // fits the cast.
  return String(p, static_cast<uint16_t>(strnlen(p, nWidth)));
}
