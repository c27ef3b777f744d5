/*
 * Passes the query for the dialog base units straight on to Windows.
 */
#include "mapconversion.h"

#include "win16.h"

uint32_t GetSystemFontUnits() { return win16::GetDialogBaseUnits(); }
