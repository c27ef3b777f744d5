// The dialogs library's entries that the office module calls: its registrations of the
// application's start (with an id and the module they are for, null for the whole
// application) and the macro dialog. Each logs its call.
#pragma once

#include <cstdint>

class Module;

// Log "qim.RegisterControls", "qim.RegisterDialogs" and "qim.RegisterSlot" with the id.
void QimRegisterControls(uint16_t nId, Module* pModule);
void QimRegisterDialogs(uint16_t nId, Module* pModule);
void QimRegisterSlot(uint16_t nId, Module* pModule);
// Logs "qim.MacroDialog" with both values.
void QimMacroDialog(uint16_t nMode, uint16_t nValue);
