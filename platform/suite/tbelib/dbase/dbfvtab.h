// The dBase table as an SQLite virtual table:
//   CREATE VIRTUAL TABLE name USING tbe_dbf(dos path, charset, show deleted, dBase IV)
// The row id is the record number. Select, insert, update and delete work; a delete sets the
// record's delete mark, and records so marked are left out unless "show deleted" is on.
#pragma once

struct sqlite3;

namespace tbe::dbase {

constexpr const char* kDbfModule = "tbe_dbf";

// SQLITE_OK, or SQLite's error code.
int RegisterDbfModule(sqlite3* pDb);

}  // namespace tbe::dbase
