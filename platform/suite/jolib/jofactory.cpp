/*
 * Keeps class factories in one list, threaded through the factories themselves, and finds them by
 * walking it. Make builds a factory once for a given pointer, attaches it to its base and
 * registers it; destruction unlinks it again. A separate chain, from a factory to its base's,
 * answers Is.
 */
#include "jofactory.h"

#include <cstring>
#include <new>

namespace {

// The registered factories, newest first; each links to the next, so that registering needs
// no memory.
JoFactory* gpRegistered = nullptr;

}  // namespace

JoFactory::JoFactory(JoCreateFunction pNewCreate, const String& rClassName,
                     const GlobalName& rClassId)
    : pCreate(pNewCreate), aClassName(rClassName), aClassId(rClassId) {}

JoFactory::~JoFactory() {
  // Walks the links rather than the factories, so that the head and a middle link are rewritten
  // alike; an unregistered factory is simply not found.
  for (JoFactory** pp = &gpRegistered; *pp != nullptr; pp = &(*pp)->pNextRegistered)
    if (*pp == this) {
      *pp = pNextRegistered;
      break;
    }
}

JoFactory* JoFactory::Make(JoFactory*& rpFactory, JoCreateFunction pCreate,
                           const char* pClassName, const GlobalName& rClassId,
                           const JoFactory* pBase) {
  if (rpFactory != nullptr) return rpFactory;
  auto* pNew = new (std::nothrow) JoFactory(pCreate, pClassName, rClassId);
  if (pNew == nullptr) return nullptr;
  // A shorter name was not taken whole; the factory is dropped before anything points to it.
  if (pNew->aClassName.Len() != std::strlen(pClassName)) {
    delete pNew;
    return nullptr;
  }
  pNew->PutSuperClass(pBase);
  pNew->Register();
  rpFactory = pNew;
  return pNew;
}

bool JoFactory::Is(const JoFactory* pOther) const {
  for (const JoFactory* p = this; p != nullptr; p = p->pSuper)
    if (p == pOther) return true;
  return false;
}

void* JoFactory::Create(JoObject** ppObject) const {
  if (ppObject != nullptr) *ppObject = nullptr;
  return pCreate != nullptr ? pCreate(ppObject) : nullptr;
}

bool JoFactory::IsRegistered() const {
  for (const JoFactory* p = gpRegistered; p != nullptr; p = p->pNextRegistered)
    if (p == this) return true;
  return false;
}

void JoFactory::Register() {
  // Linking the head a second time would make it its own successor, and walks would not end.
  if (IsRegistered()) return;
  pNextRegistered = gpRegistered;
  gpRegistered = this;
}

JoFactory* JoFactory::Find(const GlobalName& rClassId) {
  for (JoFactory* p = gpRegistered; p != nullptr; p = p->pNextRegistered)
    if (p->aClassId == rClassId) return p;
  return nullptr;
}
