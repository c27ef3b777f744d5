// The options services' part of the application's hook record: the makers of configuration
// items 13 and 14, the autocorrect list item 14 holds, the autocorrect, Internet and language
// options dialogs and the calendar's URL handler. They are filled as the office module's
// library loads.
#pragma once

struct TlvServiceHooks;

void FillOptionsHooks(TlvServiceHooks& rHooks);
