/*
 * Loads the engine library on demand and passes calls on to its entries. Each call goes through
 * Bound, which binds the library if needed and turns the slot into a typed function pointer, or
 * null when the load failed or the slot is empty. pLoader doubles as the sign that binding is
 * done, and it must live as long as the slots, which point into the library.
 */
#include "services/lingu/linguengine.h"

#include <cstring>
#include <new>

namespace {

// The entries in the order of their slots; slot 11 is never bound.
constexpr const char* kEntryNames[LINGU_SLOT_COUNT] = {
    "ICspl",    "IPusr",   "IPINSERT", "IPSTRIP",  "_SLfchcnv", "REapp",    "REdb",    "REidxlst",
    "REentlst", "REentry", nullptr,    "REstrtab", "REetpar1",  "REetpar2", "REmemory"};

// The thesaurus calls' fixed arguments.
constexpr uint16_t kThesaurusPool = 510;
constexpr uint16_t kThesaurusApplication = 100;

}  // namespace

LinguEngine::LinguEngine() = default;

LinguEngine::~LinguEngine() = default;

bool BindLinguEngine(LinguEngine& rEngine) {
  // Once loaded, the names are not looked up again, even if some slots stayed empty.
  if (rEngine.pLoader != nullptr) return true;
  std::unique_ptr<LibraryLoader> pLoader(new (std::nothrow) LibraryLoader("hmmw.dll"));
  if (pLoader != nullptr && pLoader->IsLoaded()) {
    for (uint16_t n = 0; n < LINGU_SLOT_COUNT; ++n)
      rEngine.aSlots[n] =
          kEntryNames[n] == nullptr ? nullptr : pLoader->GetFunction(kEntryNames[n]);
    // The loader is kept only after the slots are filled; on failure the local one is destroyed
    // and pLoader stays null, which lets a later call retry.
    rEngine.pLoader = std::move(pLoader);
    return true;
  }
  // Whatever was loaded goes with the loader.
  rEngine.aSlots.fill(nullptr);
  return false;
}

LibraryFunction LinguEngine::GetSlot(uint16_t nSlot) const {
  // Slot numbers start at 1 and the array at 0: slot 15 reads aSlots[14], while 0 and 16 answer
  // null.
  return nSlot >= 1 && nSlot <= LINGU_SLOT_COUNT ? aSlots[nSlot - 1u] : nullptr;
}

template <class F>
F* LinguEngine::Bound(LinguSlot eSlot) {
  if (!BindLinguEngine(*this)) return nullptr;
  // F must match the entry's real signature, since the cast checks nothing.
  return reinterpret_cast<F*>(GetSlot(eSlot));
}

uint16_t LinguEngine::ICspl(intptr_t nFirst, void* pBlock) {
  auto* pEntry = Bound<LinguICsplEntry>(LINGU_SLOT_ICSPL);
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(nFirst, pBlock);
}

uint16_t LinguEngine::IPusr(intptr_t nFirst, uint16_t nLength, uint8_t nLanguage, void* pBlock) {
  auto* pEntry = Bound<LinguIPusrEntry>(LINGU_SLOT_IPUSR);
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(nFirst, nLength, nLanguage, pBlock);
}

uint16_t LinguEngine::IPInsert(char* pWord, void* pInfo, uint8_t nInfo) {
  auto* pEntry = Bound<LinguIPwordEntry>(LINGU_SLOT_IPINSERT);
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(pWord, pInfo, nInfo);
}

uint16_t LinguEngine::IPStrip(char* pWord, void* pInfo, uint8_t nInfo) {
  auto* pEntry = Bound<LinguIPwordEntry>(LINGU_SLOT_IPSTRIP);
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(pWord, pInfo, nInfo);
}

uint16_t LinguEngine::REmemory(uint16_t* pHandle, uint16_t nWhat) {
  auto* pEntry = Bound<LinguREmemoryEntry>(LINGU_SLOT_REMEMORY);
  // The null test also covers a failed load, in which case pHandle is left unwritten.
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(pHandle, 0, 0, kThesaurusPool, nWhat, 0);
}

uint16_t LinguEngine::REapp(uint16_t hThesaurus, uint16_t nWhat) {
  auto* pEntry = Bound<LinguREappEntry>(LINGU_SLOT_REAPP);
  return pEntry == nullptr ? LINGU_RESULT_ERROR : pEntry(hThesaurus, kThesaurusApplication, nWhat);
}

const char* LinguEngine::ConvertWordChars(const char* pWord, uint16_t nDirection) {
  // A null word counts as empty, and a longer one is cut: of 70 characters 64 are copied, and the
  // zero goes to index 64, the buffer's last.
  const size_t nLen = pWord == nullptr ? 0 : strnlen(pWord, MAX_WORD);
  if (nLen > 0) std::memcpy(aWorkBuffer.data(), pWord, nLen);
  aWorkBuffer[nLen] = '\0';
  // Source and target are the same buffer. When the entry is missing, the caller gets the copied
  // word unconverted, and the engine's result is ignored.
  if (auto* pEntry = Bound<LinguSLfchcnvEntry>(LINGU_SLOT_SLFCHCNV))
    (void)pEntry(aWorkBuffer.data(), static_cast<uint16_t>(nLen), aWorkBuffer.data(), nDirection,
                 0);
  return aWorkBuffer.data();
}
