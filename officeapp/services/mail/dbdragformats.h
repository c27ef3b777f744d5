// The database browser's drag formats as the mail windows read them: 8-bit texts whose fields
// are separated by the character 11. "TBX-DATAFORMAT" names the data source, the object, the
// command and the selected rows (numbers from 1, none when every row is meant);
// "TBX-FIELDDATAFORMAT" the data source, the object, the column and the cell's text. The ids
// come from the clipboard's table by name, as the database module registers them.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

// The most row numbers a drop is taken with; further ones are not read.
constexpr uint32_t DB_DRAG_MAX_ROWS = 4096;
// The highest row number taken.
constexpr uint32_t DB_DRAG_MAX_ROW = 0x7FFFFFFF;

struct DbDragData {
  String aSource;
  String aObject;
  String aCommand;
  std::vector<uint32_t> aRows;
};

class DbDragFormats {
 public:
  static uint32_t DataFormat();
  static uint32_t FieldDataFormat();

  // The cell text of a field-data text; false unless it has exactly four fields.
  static bool ParseFieldData(const String& rText, String& rCell);
  // A data text; false when it lacks source or object, a name holds ";" or the character 255
  // (they separate a connection's key), or a row field is not a number from 1 to
  // DB_DRAG_MAX_ROW. More than DB_DRAG_MAX_ROWS rows are cut to that many.
  static bool ParseData(const String& rText, DbDragData& rData);

  // The drag item's record of the format as a text; false without one.
  static bool ReadItem(uint16_t nItem, uint32_t nFormat, String& rText);
};
