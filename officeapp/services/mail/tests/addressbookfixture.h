// An address book for the mail windows' tests: the data source "Adressen" of dBase files in
// C:\ADDR, registered with the database manager's engine, and its tables made with their text
// columns and rows.
#pragma once

#include <vector>

class DatabaseManager;

namespace mailtest {

// Registers the data source (once) and makes the table; false when something refused.
bool MakeAddressTable(DatabaseManager& rManager, const char* pTable,
                      const std::vector<const char*>& rColumns, const char* pInsert);

}  // namespace mailtest
