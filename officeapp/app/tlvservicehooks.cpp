#include "tlvservicehooks.h"

#include "tlvlingusettings.h"

TlvLinguSettings::~TlvLinguSettings() = default;

TlvSpellFlags::~TlvSpellFlags() = default;

TlvServiceHooks& GetTlvServiceHooks() {
  static TlvServiceHooks aHooks;
  return aHooks;
}
