#include "joobject.h"

namespace {

// The base object class has no objects of its own to make.
JoFactory gaObjectFactory(nullptr, "JoObject",
                          GlobalName(0x7B9E9A88, 0x7311, 0x43E9, 0x82, 0x59, 0x93, 0x56, 0xAA,
                                     0x86, 0x0A, 0xD9));

}  // namespace

JoFactory* JoObject::ClassFactory() { return &gaObjectFactory; }

const JoFactory* JoObject::GetClassFactory() const { return ClassFactory(); }

void* JoObject::Cast(const JoFactory* pFactory) {
  return pFactory == nullptr || pFactory == ClassFactory() ? static_cast<JoObject*>(this) : nullptr;
}
