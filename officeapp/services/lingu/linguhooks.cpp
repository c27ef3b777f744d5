/*
 * Fills three entries of the application's hook record, through which configuration items are made
 * and the spell flags reached.
 */
#include "services/lingu/linguhooks.h"

#include <new>

#include "app/tlvservicehooks.h"
#include "services/lingu/linguconfigitem.h"
#include "services/lingu/spellflagsconfigitem.h"

namespace {

ConfigItem* CreateLingu(const String& rDataDirectory, const String& rDictionaryDirectory) {
  return new (std::nothrow) LinguConfigItem(rDataDirectory, rDictionaryDirectory);
}

ConfigItem* CreateSpellFlags() { return new (std::nothrow) SpellFlagsConfigItem; }

// The checked cast gives null for an item of another class.
TlvSpellFlags* SpellFlagsOf(ConfigItem& rItem) {
  return dynamic_cast<SpellFlagsConfigItem*>(&rItem);
}

// This constant exists only for its initialiser, whose call does the filling.
[[maybe_unused]] const bool bFilled = [] {
  FillLinguHooks(GetTlvServiceHooks());
  return true;
}();

}  // namespace

void FillLinguHooks(TlvServiceHooks& rHooks) {
  rHooks.pCreateLingu = &CreateLingu;
  rHooks.pCreateSpellFlags = &CreateSpellFlags;
  rHooks.pGetSpellFlags = &SpellFlagsOf;
}
