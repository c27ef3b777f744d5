/*
 * Keeps class numbers and their factories in one ordered map that registration, creation and
 * lookup share.
 */
#include "kutils/persistentobject.h"

#include <map>

namespace {

std::map<uint16_t, PersistentFactory>& Registry() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static std::map<uint16_t, PersistentFactory> aRegistry;
  return aRegistry;
}

}  // namespace

bool RegisterPersistentClass(uint16_t nClassId, PersistentFactory pFactory) {
  if (!pFactory) return false;
  auto [it, bNew] = Registry().emplace(nClassId, pFactory);
  return bNew || it->second == pFactory;
}

PersistentObject* CreatePersistentObject(uint16_t nClassId) {
  auto it = Registry().find(nClassId);
  return it == Registry().end() ? nullptr : it->second();
}

bool FindPersistentClass(PersistentTypeId nType, uint16_t& rClassId) {
  // A factory under several numbers answers its lowest.
  for (const auto& [nId, pFactory] : Registry()) {
    if (pFactory == nType) {
      rClassId = nId;
      return true;
    }
  }
  return false;
}
