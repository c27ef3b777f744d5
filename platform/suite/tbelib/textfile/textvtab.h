// A text file as an SQLite virtual table:
//   CREATE VIRTUAL TABLE name USING tbe_text(dos path, 'key=value', ...)
// with the keys of the text settings (hdr, fix, del, str, decdel, thodel, datedir, datesep,
// datezero, datefour, timedel, charset). The row id is the record's place in the file, which
// stays while the table is open. Changes rewrite the whole file when they are committed.
#pragma once

struct sqlite3;

namespace tbe::textfile {

constexpr const char* kTextModule = "tbe_text";

int RegisterTextModule(sqlite3* pDb);

}  // namespace tbe::textfile
