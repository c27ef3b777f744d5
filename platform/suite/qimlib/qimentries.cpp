/*
 * Turns each entry into one log line of its numbers; the registrations leave the module unused, so
 * null makes no difference.
 */
#include "qimlib/qimentries.h"

#include "tavfrm/suitelog.h"

void QimRegisterControls(uint16_t nId, Module*) { LogSuiteCall("qim.RegisterControls", nId); }

void QimRegisterDialogs(uint16_t nId, Module*) { LogSuiteCall("qim.RegisterDialogs", nId); }

void QimRegisterSlot(uint16_t nId, Module*) { LogSuiteCall("qim.RegisterSlot", nId); }

void QimMacroDialog(uint16_t nMode, uint16_t nValue) {
  LogSuiteCall("qim.MacroDialog", nMode, nValue);
}
