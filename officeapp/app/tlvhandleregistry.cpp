/*
 * Keeps two maps that mirror each other, handle to object and object to handle, so that lookups go
 * either way; both must change together.
 */
#include "tlvhandleregistry.h"

#include <new>
#include <unordered_map>

namespace {

struct Registry {
  std::unordered_map<uint32_t, void*> aObjects;
  std::unordered_map<void*, uint32_t> aHandles;
  uint32_t nNext = 1;
};

Registry& TheRegistry() {
  static Registry aRegistry;
  return aRegistry;
}

}  // namespace

uint32_t TlvHandleRegistry::HandleOf(void* pObject) {
  if (!pObject) return 0;
  Registry& r = TheRegistry();
  if (const auto it = r.aHandles.find(pObject); it != r.aHandles.end()) return it->second;
  // Handles are never given twice, so that a withdrawn one stays dead.
  if (r.nNext == 0) return 0;
  // Handles run from 1 to 0xFFFFFFFF; the increment after the last wraps to 0, which the check
  // above then refuses.
  const uint32_t nHandle = r.nNext++;
  r.aObjects.emplace(nHandle, pObject);
  r.aHandles.emplace(pObject, nHandle);
  return nHandle;
}

void* TlvHandleRegistry::ObjectOf(uint32_t nHandle) {
  const Registry& r = TheRegistry();
  const auto it = r.aObjects.find(nHandle);
  return it == r.aObjects.end() ? nullptr : it->second;
}

void TlvHandleRegistry::Withdraw(void* pObject) {
  Registry& r = TheRegistry();
  const auto it = r.aHandles.find(pObject);
  if (it == r.aHandles.end()) return;
  // aObjects goes first, because it->second is gone once the aHandles entry is erased.
  r.aObjects.erase(it->second);
  r.aHandles.erase(it);
}
