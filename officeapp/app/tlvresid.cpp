/*
 * Builds resource ids bound to the application's resource manager, or to null without an
 * application.
 */
#include "tlvresid.h"

#include "tlvapplication.h"

namespace {

ResourceManager* OfficeManager() {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? pApp->GetResourceManager() : nullptr;
}

}  // namespace

TlvResId::TlvResId(uint16_t nNewId) : ResourceId(nNewId, OfficeManager()) {}
