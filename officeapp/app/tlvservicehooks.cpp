/*
 * Holds the single hook record, made on first call, and the interfaces' out-of-line destructors.
 */
#include "tlvservicehooks.h"

#include "tlvdatacontext.h"
#include "tlvlingusettings.h"

TlvLinguSettings::~TlvLinguSettings() = default;

TlvSpellFlags::~TlvSpellFlags() = default;

TlvDataContext::~TlvDataContext() = default;

TlvServiceHooks& GetTlvServiceHooks() {
  static TlvServiceHooks aHooks;
  return aHooks;
}
