// ReadDroppedEmailAddresses: the e-mail addresses of the rows of a table or query dragged out
// of the database browser ("TBX-DATAFORMAT"): the "EMAIL" values of the rows named, in their
// order, joined by ","; every row of the object when none is named. Empty when the item has
// no such data, the data source or the object cannot be opened, the object has no "EMAIL"
// column or a row named is not there. Exported for the suite's other modules.
//
// The command that came with the drag data is another program's text: it is never run as it
// stands. The object is opened by name as a table; only when no table has that name, the
// command is opened when it is one SELECT statement (the engine's read-only cursor).
#pragma once

#include <cstdint>

#include "kutils/string.h"

class DatabaseManager;

String ReadDroppedEmailAddresses(uint16_t nItem);
// The same over a text of the format and a database manager.
String ReadEmailAddressesOf(const String& rData, DatabaseManager& rManager);
