// The linguistic service's part of the application's hook record: the makers of configuration
// items 15 and 16 and the application's view of item 16. They are filled as the office
// module's library loads.
#pragma once

struct TlvServiceHooks;

void FillLinguHooks(TlvServiceHooks& rHooks);
