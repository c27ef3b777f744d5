/*
 * Gives the application's macro object its class identity: factory, class id and cast. Create can
 * be called directly or through the factory's creation function, and yields one object under two
 * pointer types.
 */
#include "tlvappobj.h"

#include <new>


const char* const TLV_APPOBJ_CLASS_ID = "2C569F40-3E29-11D0-89CA-008029E4B0B1";

JoFactory* pTlvAppObjFactory = nullptr;

namespace {

void* CreateAppObj(JoObject** ppObject) { return TlvAppObj::Create(ppObject); }

}  // namespace

// Made for no shell: it serves the slots of the application's current shell chain.
TlvAppObj::TlvAppObj() : MacroShellObject(static_cast<Shell*>(nullptr)) {}

TlvAppObj::~TlvAppObj() = default;

JoFactory* TlvAppObj::ClassFactory() {
  return JoFactory::Make(pTlvAppObjFactory, &CreateAppObj, "TlvAppObj", GetClassId(),
                         JoObject::ClassFactory());
}

TlvAppObj* TlvAppObj::Create(JoObject** ppObject) {
  auto* pObject = new (std::nothrow) TlvAppObj;
  // The conversion to the virtual base may change the address, so the two pointers need not be
  // equal; null stays null.
  if (ppObject) *ppObject = pObject;
  return pObject;
}

void* TlvAppObj::Cast(const JoFactory* pFactory) {
  if (!pFactory || pFactory == ClassFactory()) return this;
  return JoObject::Cast(pFactory);
}

GlobalName TlvAppObj::GetClassId() {
  GlobalName aId;
  if (!aId.MakeId(String(TLV_APPOBJ_CLASS_ID))) return GlobalName();
  return aId;
}
