/*
 * Ties the held object's reference to the listener's life and supplies the third variant's fixed
 * answers.
 */
#include "services/lingu/linguservicelistener.h"

#include "services/lingu/linguservice.h"

LinguServiceListener::LinguServiceListener(CountedObject* pHeld) : pHeldObject(pHeld) {
  if (pHeldObject != nullptr) pHeldObject->AddRef();
}

// The entries are emptied while the held object is still referenced.
LinguServiceListener::~LinguServiceListener() {
  aEntries.Clear();
  if (pHeldObject != nullptr) pHeldObject->Release();
}

LinguServiceListener1::~LinguServiceListener1() = default;
LinguServiceListener2::~LinguServiceListener2() = default;
LinguServiceListener3::~LinguServiceListener3() = default;

uint16_t LinguServiceListener3::Operation4() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceListener3::Operation5() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceListener3::Operation7() { return LINGU_STATUS_DONE; }
// 4096 leaves the low eight bits clear, so the state is kept whole: state 3 gives 4099, and state
// 1 gives 4097, equal to LINGU_STATUS_FAILED.
uint16_t LinguServiceListener3::Operation8() { return LINGU_STATUS_DONE | GetState(); }
uint16_t LinguServiceListener3::Operation9() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceListener3::Operation10() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceListener3::Operation12() { return LINGU_STATUS_DONE; }
