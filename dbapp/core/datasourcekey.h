// The settings of a data source by item id (the ids of the pool "dummy" of DataSourceSettings)
// and the data source types by their place in the type list "ODBC;DBF;TXT;DB2;WSQL;FMK".
#pragma once

#include <cstdint>

enum DataSourceKey : uint16_t {
  DSK_TYP = 1,
  DSK_DSN = 2,
  DSK_UID = 3,
  DSK_PWD = 4,
  DSK_CHARSET = 5,
  DSK_FIX = 6,
  DSK_HDR = 7,
  DSK_DEL = 8,
  DSK_STR = 9,
  DSK_DATEDIR = 10,
  DSK_DATESEP = 11,
  DSK_DATEZERO = 12,
  DSK_DATEFOUR = 13,
  DSK_TIMEDEL = 14,
  DSK_DECDEL = 15,
  DSK_ISDIR = 16,
  DSK_OPTIONS = 17,
  DSK_TABLE = 18,
  DSK_PWDSAVE = 19,
  DSK_DBASE4 = 20,
  DSK_DELETED = 21,
  DSK_NAME = 22,      // the data source's name; never in a connection string
  DSK_EDITABLE = 23,  // the source may be changed; never in a connection string
  DSK_FETCHALL = 24,
  DSK_MAXROWS = 25,
  DSK_THODEL = 26,
  DSK_EXT = 27,
  DSK_FILE = 28,  // the database file; never in a connection string
};
constexpr uint16_t DSK_FIRST = DSK_TYP;
constexpr uint16_t DSK_LAST = DSK_FILE;

enum DataSourceType : uint16_t {
  DST_NONE = 0,
  DST_ODBC = 1,
  DST_DBF = 2,
  DST_TXT = 3,
  DST_DB2 = 4,
  DST_WSQL = 5,
  DST_FMK = 6,
};
constexpr const char* DST_CODES = "ODBC;DBF;TXT;DB2;WSQL;FMK";
