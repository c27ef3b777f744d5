/*
 * Ties a document to its storage through a counted reference, which InitNew, Load and SaveAs
 * replace and HandsOff drops.
 */
#include "jopersist.h"

namespace {

// Documents are made by their own classes' factories.
JoFactory gaPersistFactory(nullptr, "JoPersist",
                           GlobalName(0x5C97D6E7, 0x2005, 0x4D13, 0xAC, 0x3F, 0x72, 0xDF, 0x05,
                                      0xAE, 0x43, 0xF8));
// Must stand after gaPersistFactory, whose constructor sets the base link to null.
const bool gbAttached = [] {
  gaPersistFactory.PutSuperClass(JoObject::ClassFactory());
  return true;
}();

}  // namespace

JoFactory* JoPersist::ClassFactory() {
  (void)gbAttached;
  return &gaPersistFactory;
}

const JoFactory* JoPersist::GetClassFactory() const { return ClassFactory(); }

void* JoPersist::Cast(const JoFactory* pFactory) {
  // Converted before it becomes void*, because JoCast turns the pointer straight back into the
  // class asked for and the virtual base may lie at another address.
  if (pFactory == nullptr || pFactory == ClassFactory()) return static_cast<JoPersist*>(this);
  return JoObject::Cast(pFactory);
}

bool JoPersist::InitNew(JoStorage* pNewStorage) {
  pStorage = pNewStorage;
  return true;
}

bool JoPersist::Load(JoStorage* pNewStorage) {
  if (pNewStorage == nullptr || pNewStorage->HasError()) return false;
  pStorage = pNewStorage;
  return true;
}

bool JoPersist::Save() { return true; }

bool JoPersist::SaveAs(JoStorage* pNewStorage) {
  if (pNewStorage == nullptr || pNewStorage->HasError()) return false;
  // Bound before saving, so that an overridden Save finds the new storage; the binding stays even
  // if Save fails.
  pStorage = pNewStorage;
  return Save();
}

void JoPersist::HandsOff() { pStorage.Reset(); }

uint32_t JoPersist::GetMiscStatus() const { return 0; }
