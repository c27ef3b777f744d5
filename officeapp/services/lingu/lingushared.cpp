/*
 * Keeps the language blocks and makes the engine and the thesaurus handle when first asked.
 */
#include "services/lingu/lingushared.h"

#include <new>

LinguShared::LinguShared() = default;

LinguShared::~LinguShared() {
  // Must run here, while the engine member still exists.
  if (hThesaurus != 0 && pEngine != nullptr) {
    (void)pEngine->REapp(hThesaurus, LINGU_THESAURUS_RELEASE);
    (void)pEngine->REmemory(&hThesaurus, LINGU_THESAURUS_RELEASE);
  }
}

LanguageBlock* LinguShared::GetBlock(uint16_t nIndex) const {
  return nIndex < aBlocks.size() ? aBlocks[nIndex].get() : nullptr;
}

void LinguShared::SetBlock(uint16_t nIndex, std::unique_ptr<LanguageBlock> pBlock) {
  if (nIndex < aBlocks.size()) aBlocks[nIndex] = std::move(pBlock);
}

std::unique_ptr<LanguageBlock> LinguShared::TakeBlock(uint16_t nIndex) {
  // Moving out leaves null in the slot, which marks the language as not open.
  return nIndex < aBlocks.size() ? std::move(aBlocks[nIndex]) : nullptr;
}

LinguEngine* LinguShared::GetEngine() {
  // A failed allocation is not remembered, so the next call tries again.
  if (pEngine == nullptr) pEngine.reset(new (std::nothrow) LinguEngine);
  return pEngine.get();
}

bool LinguShared::AcquireThesaurus() {
  if (hThesaurus != 0) return true;
  LinguEngine* p = GetEngine();
  if (p == nullptr) return false;
  // The handle stays local until both steps succeed, so the destructor never releases a
  // half-opened one.
  uint16_t h = 0;
  if (p->REmemory(&h, LINGU_THESAURUS_GET) == LINGU_RESULT_ERROR || h == 0) return false;
  if (p->REapp(h, LINGU_THESAURUS_GET) == LINGU_RESULT_ERROR) {
    (void)p->REmemory(&h, LINGU_THESAURUS_RELEASE);
    return false;
  }
  hThesaurus = h;
  return true;
}
