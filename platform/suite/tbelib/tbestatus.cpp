#include "tbestatus.h"

TbeStatus::TbeStatus(uint16_t nType, const String& rState, const String& rMessage,
                     int32_t nPosition)
    : mnType(nType), maState(rState), maMessage(rMessage), mnPosition(nPosition) {}

void TbeStatus::SetSuccess(uint16_t nType) { *this = TbeStatus(nType, String(), String()); }
