#include "koxlib/koxentries.h"

#include <new>

#include "foundation/typedobject.h"
#include "tavfrm/suitelog.h"

namespace {

class KoxRegisteredObject final : public TypedObject {
 public:
  explicit KoxRegisteredObject(const char* pStep) { LogSuiteCall(pStep); }
  static TypeId StaticType() {
    static const char cType = 0;
    return &cType;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || TypedObject::IsA(aType); }
};

}  // namespace

void KoxInitialize() { LogSuiteCall("kox.Initialize"); }

void KoxListEntry(uint16_t nNumber) { LogSuiteCall("kox.ListEntry", nNumber); }

TypedObject* KoxCreateObject1() { return new (std::nothrow) KoxRegisteredObject("new kox.Object1"); }

TypedObject* KoxCreateObject2() { return new (std::nothrow) KoxRegisteredObject("new kox.Object2"); }
