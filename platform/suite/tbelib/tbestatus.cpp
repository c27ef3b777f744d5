#include "tbestatus.h"

namespace {

const char* StateOf(uint32_t nCode) {
  switch (nCode) {
    case TBE_ERROR_SYNTAX: return TBE_STATE_SYNTAX;
    case TBE_ERROR_TOO_COMPLEX: return TBE_STATE_TOO_COMPLEX;
    case TBE_ERROR_NO_MEMORY: return TBE_STATE_NO_MEMORY;
    case TBE_ERROR_NOT_FOUND: return TBE_STATE_NOT_FOUND;
    case TBE_ERROR_NAME_EXISTS: return TBE_STATE_NAME_EXISTS;
    case TBE_ERROR_NOT_SUPPORTED: return TBE_STATE_NOT_SUPPORTED;
    default: return TBE_STATE_GENERAL;
  }
}

}  // namespace

TbeStatus::TbeStatus(uint32_t nCode, const String& rMessage, int32_t nPosition) {
  SetError(nCode, rMessage, nPosition);
}

void TbeStatus::SetSuccess(uint16_t nType) {
  // A status that is no error holds nothing else: cursors set it at every move.
  if (!IsError()) {
    mnType = nType;
    return;
  }
  *this = TbeStatus();
  mnType = nType;
}

void TbeStatus::SetError(uint32_t nCode, const String& rMessage, int32_t nPosition) {
  mnType = TBE_STATUS_ERROR;
  mnCode = nCode;
  maState = StateOf(nCode);
  maMessage = rMessage;
  mnPosition = nPosition;
}
