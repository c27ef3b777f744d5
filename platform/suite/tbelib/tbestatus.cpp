/*
 * Fills the status record. An error code picks its SQL state in one switch, and the constructor
 * goes through SetError, so both ways of making an error agree.
 */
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
    // Codes without a state of their own, such as 1002 and 1287, answer HY000.
    default: return TBE_STATE_GENERAL;
  }
}

}  // namespace

TbeStatus::TbeStatus(uint32_t nNewCode, const String& rMessage, int32_t nNewPosition) {
  SetError(nNewCode, rMessage, nNewPosition);
}

void TbeStatus::SetSuccess(uint16_t nNewType) {
  // A status that is no error holds nothing else: cursors set it at every move.
  if (!IsError()) {
    nType = nNewType;
    return;
  }
  *this = TbeStatus();
  // Set after the reset, which would put the type back to 10.
  nType = nNewType;
}

void TbeStatus::SetError(uint32_t nNewCode, const String& rMessage, int32_t nNewPosition) {
  nType = TBE_STATUS_ERROR;
  nCode = nNewCode;
  aState = StateOf(nNewCode);
  aMessage = rMessage;
  nPosition = nNewPosition;
}
