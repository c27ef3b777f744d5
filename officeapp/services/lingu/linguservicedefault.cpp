/*
 * Answers done for the status operations without reading or changing any state, so a deriving
 * module overrides only those it really carries out, and callers see success from the rest.
 */
#include "services/lingu/linguservicedefault.h"

#include "services/lingu/linguservice.h"

LinguServiceDefault::~LinguServiceDefault() = default;

uint16_t LinguServiceDefault::Operation4() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation5() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation7() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation8() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation10() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation13() { return LINGU_STATUS_DONE; }
uint16_t LinguServiceDefault::Operation14() { return LINGU_STATUS_DONE; }
