/*
 * Fills an error record from a failed operation, choosing the module message by the kind of
 * operation.
 */
#include "core/tbxerrorrecord.h"

#include "core/tbxresid.h"
#include "foundation/resourcestring.h"

uint16_t TbxErrorRecord::MessageIdOfKind(uint16_t nKind) {
  switch (nKind) {
    case TBX_ERRORKIND_WRITE: return 15729;
    case TBX_ERRORKIND_DELETE: return 15732;
    case TBX_ERRORKIND_SYNTAX: return 15730;
    case TBX_ERRORKIND_RENAME: return 15731;
    default: return 15728;
  }
}

// The hook runs last, so it sees the new state, message and status together.
void TbxErrorRecord::Fill(uint16_t nNewState, const TbeStatus& rStatus, uint16_t nKind) {
  nStatus = nNewState;
  nMessageId = MessageIdOfKind(nKind);
  aMessage = ResourceString(TbxResId(nMessageId));
  bFilled = true;
  aEngineStatus = rStatus;
  if (pNotify) pNotify(pNotifyData, *this);
}
