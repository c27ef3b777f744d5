/*
 * Supplies the answers of operations that a module does not override; GetLinguServiceData passes a
 * null service on as null.
 */
#include "services/lingu/linguservicebase.h"

#include "services/lingu/linguservice.h"

LinguServiceBase::~LinguServiceBase() = default;

void* LinguServiceBase::Operation2() { return nullptr; }

uint16_t LinguServiceBase::Operation3() { return LINGU_STATUS_DONE; }

String LinguServiceBase::Operation11() { return String(); }

String* GetLinguServiceData(LinguServiceBase* pService) {
  return pService == nullptr ? nullptr : &pService->GetText();
}
